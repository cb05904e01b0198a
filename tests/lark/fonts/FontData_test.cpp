/*
 * Tests FontData loading font descriptors through TestFontHost, which collects error messages and
 * counts image loads. The fixture writes a 25 by 20 PNG so the prefixed commands can create the
 * main layer and give it that picture; each case's commands then fill that layer, stored under an
 * uppercase key. LoadImageWidths instead builds a single layer from a picture and a width list
 * laid out left to right.
 */
#include "lark/fonts/FontData.h"

#include "lark/imagelib/ImageLib.h"
#include "tests/lark/fonts/FontTestHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lark {
namespace {

class FontDataTest : public testing::Test {
protected:
  void SetUp() override {
    // The 25 by 20 size is what the out-of-bounds cases measure rectangles against.
    ImageLib::Image picture(25, 20);
    ASSERT_TRUE(ImageLib::WritePNG(mFolder.File("glyphs.png"), picture));
  }

  // Loads the descriptor (a main layer on a 25 x 20 picture comes first) as if read from
  // the folder.
  bool Load(FontData& data, const std::string& commands) {
    const std::string text = "CreateLayer Main; LayerSetImage Main 'glyphs.png';\n" + commands;
    // Load is expected to return true even when a command fails; mInitialized is what tells
    // whether loading succeeded.
    EXPECT_TRUE(data.Load(&mHost, text, mFolder.File("font.txt")));
    return data.mInitialized;
  }
  // at throws if no layer is stored under MAIN.
  FontLayer& Main(FontData& data) { return *data.mFontLayerMap.at("MAIN"); }

  larktest::TempFolder mFolder;
  larktest::TestFontHost mHost;
};

TEST_F(FontDataTest, CommandsFillLayers) {
  FontData data;
  ASSERT_TRUE(Load(data, R"(
    LayerSetImageMap Main ('A', 'B') ((0, 0, 10, 12), (10, 2, 15, 18));
    LayerSetCharOffsets Main ('B') ((1, -4));
    LayerSetImageMap Main ('C') ((0, 0, 1, 1));
    LayerSetDrawMode Main 1;
    LayerSetColorMult Main (1, 0.5, 0, 1);
    LayerSetColorAdd Main (0, -0.2, 0, 0);
    LayerSetKerningPairs Main ('AV', 'VA') (-300, 2);
    LayerSetCharWidths Main ('A', 'V') (9, 0x0B);
    LayerSetCharOrders Main ('A') (3);
    LayerSetOffset Main (2, -1);
    LayerPointRange Main 10 14; LayerSetPointSize Main 12; LayerSetSpacing Main -1;
    LayerSetAscent Main 15; LayerSetAscentPadding Main 2; LayerSetLineSpacingOffset Main 3;
    LayerSetBaseOrder Main -10;
    LayerRequireTags Main ('bold'); LayerExcludeTags Main ('small', "Caps");
    SetDefaultPointSize 12;
    SetCharMap ('a', 'v') ('A', 'V');
    CreateHorzSpanRectList Row (10, 20, 0, 8) (3, 4, 5);
    CreateLayerFrom Shadow Main;
  )")) << testing::PrintToString(mHost.mMessages);
  EXPECT_TRUE(mHost.mMessages.empty());
  FontLayer& main = Main(data);
  EXPECT_EQ(main.mCharData['A'].mImageRect, Rect(0, 0, 10, 12));
  EXPECT_EQ(main.mCharData['B'].mOffset, Point(1, -4));
  // B is 18 tall with a -4 offset, giving 14, more than A's 12 and C's 1.
  EXPECT_EQ(main.mHeight, 14) << "the tallest rectangle plus its offset, after the last map";
  EXPECT_EQ(main.mDrawMode, 1);
  // 0.5 of 255 is 127.5, kept as 127; for the added color, -0.2 of 255 gives -51.
  EXPECT_EQ(main.mColorMult, Color(255, 127, 0, 255));
  EXPECT_EQ(main.mColorAdd, Color(0, -51, 0, 0));
  // -300 is -256 - 44, so its low byte read as signed is -44.
  EXPECT_EQ(main.mCharData['A'].mKerning['V'], -44) << "the low byte of -300, signed";
  EXPECT_EQ(main.mCharData['V'].mKerning['A'], 2);
  EXPECT_EQ(main.mCharData['A'].mWidth, 9);
  // 0x0B reads as 11.
  EXPECT_EQ(main.mCharData['V'].mWidth, 11);
  EXPECT_EQ(main.mCharData['A'].mOrder, 3);
  EXPECT_EQ(main.mOffset, Point(2, -1));
  EXPECT_EQ(main.mMinPointSize, 10);
  EXPECT_EQ(main.mMaxPointSize, 14);
  EXPECT_EQ(main.mPointSize, 12);
  EXPECT_EQ(main.mSpacing, -1);
  EXPECT_EQ(main.mAscent, 15);
  EXPECT_EQ(main.mAscentPadding, 2);
  EXPECT_EQ(main.mLineSpacingOffset, 3);
  EXPECT_EQ(main.mBaseOrder, -10);
  // Tags are stored uppercased.
  EXPECT_EQ(main.mRequiredTags, (std::vector<std::string>{"BOLD"}));
  EXPECT_EQ(main.mExcludedTags, (std::vector<std::string>{"SMALL", "CAPS"}));
  EXPECT_EQ(data.mDefaultPointSize, 12);
  EXPECT_EQ(data.mCharMap[uint8_t('a')], 'A');
  // A character without a mapping maps to itself.
  EXPECT_EQ(data.mCharMap[uint8_t('b')], 'b');
  // The span list starts at x 10, y 20 with height 8 and lays the widths 3, 4 and 5 side by side,
  // so x runs 10, 13, 17 and each width replaces the third value given; the define is found by its
  // lowercase name.
  EXPECT_EQ(DescParser::ValueToText(data.LookupDefine("row")),
            "((10, 20, 3, 8), (13, 20, 4, 8), (17, 20, 5, 8))");
  ASSERT_EQ(data.mFontLayerList.size(), 2u);
  FontLayer& shadow = *data.mFontLayerMap.at("SHADOW");
  EXPECT_EQ(shadow.mCharData['A'].mKerning['V'], -44);
  EXPECT_EQ(shadow.mImage, main.mImage) << "the picture is shared, not copied";
  // The shared picture was loaded once.
  EXPECT_EQ(mHost.mLoads, 1);

  // A second load is refused and adds no layer.
  EXPECT_FALSE(data.Load(&mHost, "CreateLayer Again", "other")) << "loads once";
  EXPECT_EQ(data.mFontLayerList.size(), 2u);
}

TEST_F(FontDataTest, FailingCommandsComposeTheirMessages) {
  struct Case {
    const char* commands;
    std::vector<std::string> reasons;
    bool loaded;
  };
  // 10 + 20 passes the picture's width of 25, a negative width is refused, and 1 + 0x7FFFFFFF must
  // not wrap round to look in bounds. Other cases give a two-character string where one character
  // is expected, draw modes 2 and 7 where 1 is accepted, a define name starting with a digit, and
  // a default point size that does not resolve defines. A duplicate layer is reported while the
  // load still succeeds.
  const Case cases[] = {
      {"LayerSetImageMap Main ('A') ((10, 0, 20, 12));", {"Image rectangle out of bounds"}, false},
      {"LayerSetImageMap Main ('A') ((10, 0, -5, 12));", {"Image rectangle out of bounds"}, false},
      {"LayerSetImageMap Main ('A') ((1, 0, 0x7FFFFFFF, 1));",
       {"Image rectangle out of bounds"},
       false},
      {"LayerSetCharWidths Main ('A', 'B', 'C') (1, 2);", {"List Size Mismatch"}, false},
      {"LayerSetCharWidths Main ('A', 'BC') (5, 6);", {"Invalid Paramater Type"}, false},
      {"LayerSetDrawMode Main 2;", {"Invalid Paramater Type"}, false},
      {"Define 5X 1;", {"Invalid Paramater Type"}, false},
      {"Define Size 12; SetDefaultPointSize Size;", {"Invalid Paramater Type"}, false},
      {"CreateLayer Main; LayerSetAscent Main 4;", {"Layer Already Exists"}, true},
      {"LayerSetAscent Face 4;", {"Undefined Layer", "Invalid Paramater Type"}, false},
      {"LayerSetOffset Main (1, two);",
       {"Unable to Dereference \"two\"", "Invalid Paramater Type"},
       false},
      {"LayerSetOffset Main (1, 2, 3);", {"Invalid Paramater Type"}, false},
      {"LayerSetAscent Main;", {"Invalid Number of Parameters"}, false},
      {"Frobnicate Main 1;", {"Unknown Command"}, false},
      {"LayerSetImage Main 'missing.png';", {"Failed to Load Image"}, false},
      {"CreateLayer Bare; LayerSetImageMap Bare ('A') ((0, 0, 1, 1));",
       {"Layer image not set"},
       false},
      {"Define Rects ((0, 0, 2, 2)); LayerSetImageMap Main ('A') Rects;", {}, true},
      {"LayerSetColorMult Main (1, 1, 1);", {"Invalid Paramater Type"}, false},
  };
  for (const Case& c : cases) {
    mHost.mMessages.clear();
    FontData data;
    // Some failures report two reasons, the specific one first and then the parameter type.
    EXPECT_EQ(Load(data, c.commands), c.loaded) << c.commands;
    EXPECT_EQ(mHost.Reasons(), c.reasons) << c.commands;
  }

  FontData widths;
  mHost.mMessages.clear();
  Load(widths, "LayerSetCharWidths Main ('A', 'BC') (5, 6);");
  EXPECT_EQ(Main(widths).mCharData['A'].mWidth, 5) << "valid entries still apply";

  FontData twice;
  Load(twice, "CreateLayer Main;");
  EXPECT_EQ(twice.mFontLayerList.size(), 2u);

  mHost.mMessages.clear();
  FontData composed;
  Load(composed, "\n  LayerSetDrawMode\n Main 7;");
  ASSERT_EQ(mHost.mMessages.size(), 1u);
  // The message gives the file, the reason with its line, a blank line, then the command with each
  // line's leading spaces dropped and no semicolon; the message's own breaks are CR LF while the
  // quoted command keeps its LF.
  EXPECT_EQ(mHost.mMessages[0], "Font Descriptor Error in " + mFolder.File("font.txt") +
                                    "\r\nInvalid Paramater Type on Line 3:\r\n\r\n"
                                    "LayerSetDrawMode\nMain 7");
}

TEST_F(FontDataTest, PicturesWithWidthListsMakeOneLayer) {
  MemoryImage picture(nullptr);
  picture.Create(17, 17);
  FontData data;
  // The first two numbers are the space width and the ascent, followed by pairs of character and
  // width.
  ASSERT_TRUE(data.LoadImageWidths(&picture, "7 20\nA 9 B 8\n", "widths.txt"));
  ASSERT_EQ(data.mFontLayerList.size(), 1u);
  const FontLayer& layer = data.mFontLayerList.front();
  EXPECT_EQ(layer.mImage, &picture);
  EXPECT_EQ(layer.mCharData[' '].mWidth, 7);
  EXPECT_EQ(layer.mAscent, 20);
  EXPECT_EQ(layer.mHeight, 17);
  EXPECT_EQ(layer.mCharData['A'].mImageRect, Rect(0, 0, 9, 17));
  // Glyphs are laid left to right from x 0, so B starts at 9, right after A's width of 9, and each
  // spans the full picture height of 17.
  EXPECT_EQ(layer.mCharData['B'].mImageRect, Rect(9, 0, 8, 17));
  EXPECT_EQ(layer.mCharData['B'].mWidth, 8);
  EXPECT_EQ(data.mCharMap[uint8_t('a')], 'A');
  EXPECT_EQ(data.mCharMap[uint8_t('b')], 'B');
  // a and b map to the uppercase glyphs in the list; c, with no C listed, stays itself.
  EXPECT_EQ(data.mCharMap[uint8_t('c')], 'c');
  // A FontData that is already loaded refuses a second list.
  EXPECT_FALSE(data.LoadImageWidths(&picture, "1 2", "again"));

  FontData file;
  EXPECT_FALSE(file.LoadImageWidths(&picture, mFolder.File("missing.txt")));
  // The two-argument form reads the width list from a file, failing when the file is missing.
  EXPECT_TRUE(file.LoadImageWidths(&picture, mFolder.Write("w.txt", "3 4 x")));
  EXPECT_EQ(file.mFontLayerList.front().mCharData['x'].mImageRect, Rect(0, 0, 0, 17))
      << "a width that cannot be read counts as 0";
  FontData empty;
  // An empty width list fails.
  EXPECT_FALSE(empty.LoadImageWidths(&picture, "", "nothing"));
}

} // namespace
} // namespace Lark
