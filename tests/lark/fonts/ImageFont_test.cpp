/*
 * Checks ImageFont built from a text descriptor and from one picture with a list of widths. Before
 * each test the fixture writes two blank pictures into a temporary folder, beside the descriptor
 * path Make passes, so descriptors can name face.png and shadow.png. Active reports which layers
 * apply after the latest point size and tags. The tests cover layer choice, kerning and rescaling,
 * the order and colours of layer blits seen by a RecordingImage, the cap on glyphs drawn per
 * string, and failed descriptors.
 */
#include "lark/fonts/ImageFont.h"

#include "lark/fonts/FontData.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/imagelib/ImageLib.h"
#include "tests/lark/fonts/FontTestHost.h"
#include "tests/support/RecordingImage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lark {
namespace {

// A face layer made for 16 points and a shadow layer drawn below it, on two pictures.
const char kLayeredFont[] = R"(
SetDefaultPointSize 16;
Define Glyphs ((0, 0, 10, 12), (10, 0, 10, 12));
CreateLayer Face; LayerSetImage Face 'face.png'; LayerSetPointSize Face 16;
LayerSetImageMap Face ('A', 'V') Glyphs;
LayerSetCharWidths Face ('A', 'V') (20, 21);
LayerSetKerningPairs Face ('AV') (-2); LayerSetSpacing Face 1;
LayerSetAscent Face 10; LayerSetColorMult Face (1, 0, 0, 1);
CreateLayer Shadow; LayerSetImage Shadow 'shadow.png'; LayerSetImageMap Shadow ('A', 'V') Glyphs;
LayerSetOffset Shadow (2, 3); LayerSetAscent Shadow 10; LayerSetBaseOrder Shadow -1;
LayerSetColorAdd Shadow (0.8, -0.8, 0, 0);
)";

class ImageFontTest : public testing::Test {
protected:
  void SetUp() override {
    // Only the files matter here; no test reads these pictures' pixels.
    ImageLib::Image picture(25, 20);
    ASSERT_TRUE(ImageLib::WritePNG(mFolder.File("face.png"), picture));
    ASSERT_TRUE(ImageLib::WritePNG(mFolder.File("shadow.png"), picture));
  }
  std::unique_ptr<ImageFont> Make(const std::string& descriptor) {
    auto font = std::make_unique<ImageFont>(&mHost, descriptor, mFolder.File("font.txt"));
    // A failed load does not stop the test; the messages the host collected are printed to show
    // why.
    EXPECT_TRUE(font->IsLoaded()) << testing::PrintToString(mHost.mMessages);
    return font;
  }
  // The names of the description layers that are active, in order.
  static std::vector<std::string> Active(ImageFont& font) {
    // Called first so the list reflects the latest point size and tags before it is read.
    font.EnsureActiveLayers();
    std::vector<std::string> names;
    // Each active layer is matched to its name by its base layer pointer; map keys are upper case,
    // as SMALL for the layer created as Small shows.
    for (const ActiveFontLayer& active : font.GetActiveLayers())
      for (const auto& [name, layer] : font.GetFontData()->mFontLayerMap)
        if (layer == active.mBaseFontLayer)
          names.push_back(name);
    return names;
  }

  larktest::TempFolder mFolder;
  larktest::TestFontHost mHost;
};

TEST_F(ImageFontTest, LayersFollowPointSizeAndTags) {
  auto font = Make(R"(
    CreateLayer Small; LayerPointRange Small 10 14;
    CreateLayer Bold; LayerRequireTags Bold ('bold');
    CreateLayer Plain; LayerExcludeTags Plain ('bold');
    SetDefaultPointSize 12;)");
  EXPECT_EQ(font->GetPointSize(), 12);
  // At 12 points SMALL (range 10 to 14) and PLAIN (no bold tag) apply; SetDefaultPointSize sets
  // the size even though it comes last.
  EXPECT_EQ(Active(*font), (std::vector<std::string>{"SMALL", "PLAIN"}));
  font->SetPointSize(16);
  EXPECT_EQ(Active(*font), (std::vector<std::string>{"PLAIN"}));
  EXPECT_TRUE(font->AddTag("bold"));
  // A tag already present is not added again; tags compare without case, as Bold and BOLD below
  // show.
  EXPECT_FALSE(font->AddTag("bold"));
  EXPECT_TRUE(font->HasTag("Bold"));
  EXPECT_EQ(Active(*font), (std::vector<std::string>{"BOLD"}));
  EXPECT_TRUE(font->RemoveTag("BOLD"));
  EXPECT_FALSE(font->RemoveTag("bold"));
  EXPECT_EQ(Active(*font), (std::vector<std::string>{"PLAIN"}));
  EXPECT_EQ(font->GetDefaultPointSize(), 12);
}

TEST_F(ImageFontTest, MeasuresWithKerningAndRescales) {
  auto font = Make(kLayeredFont);
  // One character measures its width alone, without the layer's spacing of 1.
  EXPECT_EQ(font->MeasureChar('A'), 20);
  EXPECT_EQ(font->MeasureString("AV"), 20 + 21 - 1) << "kerning -2 plus spacing 1";
  EXPECT_EQ(font->MeasureString(""), 0);
  EXPECT_EQ(font->GetAscent(), 10);
  // Height follows the glyph rectangles, 12 rows, not the 20-row picture.
  EXPECT_EQ(font->GetHeight(), 12);

  const FontLayer* face = font->GetFontData()->mFontLayerMap.at("FACE");
  EXPECT_EQ(font->GetActiveLayers().front().mScaledImage, face->mImage);

  // Halving scales each glyph rectangle, so V at (10, 0, 10, 12) becomes (5, 0, 5, 6), and ascent
  // 10 becomes 5.
  font->SetScale(0.5);
  EXPECT_EQ(font->MeasureChar('V'), 10) << "trunc(21 x 0.5)";
  const ActiveFontLayer& scaled = font->GetActiveLayers().front();
  ASSERT_NE(scaled.mOwnedImage, nullptr);
  EXPECT_EQ(scaled.mScaledImage->GetWidth(), 10);
  EXPECT_EQ(scaled.mScaledImage->GetHeight(), 6);
  EXPECT_EQ(scaled.mScaledCharImageRects[int('V')], Rect(5, 0, 5, 6));
  EXPECT_EQ(font->GetAscent(), 5);

  // The copy shares the description and has its own rescaled pictures.
  auto copy = font->Clone();
  EXPECT_EQ(font->GetFontData()->mRefCount, 2);
  // Face and Shadow both hold rescaled pictures, and the clone copies each through the host's
  // CopyImage.
  EXPECT_EQ(mHost.mCopies, 2) << "one picture per rescaled layer";
  EXPECT_EQ(copy->MeasureChar('V'), 10);
  copy.reset();
  EXPECT_EQ(font->GetFontData()->mRefCount, 1);

  font->SetScale(1.0);
  font->SetPointSize(12);
  // Face is made for 16 points, so at 12 its widths scale by 12/16.
  EXPECT_EQ(font->MeasureChar('A'), 15) << "trunc(20 x 12 / 16)";
  RecordingImage screen(800, 600);
  Graphics g(&screen);
  int width = 0;
  font->DrawStringLayout(&g, 0, 0, "A", Color::White, Rect(), nullptr, &width);
  EXPECT_EQ(width, 15);
}

TEST_F(ImageFontTest, DrawsShadowsBeforeFacesWithLayerColours) {
  auto font = Make(kLayeredFont);
  RecordingImage screen(800, 600);
  auto layers = font->GetActiveLayers().begin();
  screen.SetName(layers->mScaledImage, "face");
  screen.SetName(std::next(layers)->mScaledImage, "shadow");
  Graphics g(&screen);
  g.SetColor(Color(1, 2, 3, 4));
  std::vector<Rect> rects;
  int width = 0;
  // Face: colour times (1, 0, 0, 1) gives (100, 0, 0, 128) at y 50 - 10 = 40. Shadow, offset by
  // (2, 3): red 100 + 0.8 × 255 = 304 and green 100 - 204 = -104. V starts at 100 + 20 - 2 + 1 =
  // 119. Base order -1 puts every shadow blit before any face blit.
  font->DrawStringLayout(&g, 100, 50, "AV", Color(100, 100, 100, 128), Rect(), &rects, &width);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(screen.mCalls, (std::vector<std::string>{
                               "Blit shadow 102,43 src=0,0,10,12 c=255,0,100,128 m=0",
                               "Blit shadow 121,43 src=10,0,10,12 c=255,0,100,128 m=0",
                               "Blit face 100,40 src=0,0,10,12 c=100,0,0,128 m=0",
                               "Blit face 119,40 src=10,0,10,12 c=100,0,0,128 m=0",
                           }))
      << "colour add clamps at 255 and at 0";
  // Rectangles come per character, layers in list order, not in the blit order above.
  EXPECT_EQ(rects, (std::vector<Rect>{Rect(100, 40, 10, 12), Rect(102, 43, 10, 12),
                                      Rect(119, 40, 10, 12), Rect(121, 43, 10, 12)}));
  EXPECT_EQ(g.GetColor(), Color(1, 2, 3, 4));
  EXPECT_FALSE(g.mTintImages);
}

TEST_F(ImageFontTest, OrdersClampIntoTheOuterBuckets) {
  auto font = Make(std::string(kLayeredFont) + "LayerSetCharOrders Face ('A', 'V') (300, -500);");
  RecordingImage screen(800, 600);
  auto layers = font->GetActiveLayers().begin();
  screen.SetName(layers->mScaledImage, "face");
  screen.SetName(std::next(layers)->mScaledImage, "shadow");
  Graphics g(&screen);
  font->DrawString(&g, 0, 20, "AV", Color::White, Rect());
  ASSERT_EQ(screen.mCalls.size(), 4u);
  // V sits at 0 + 20 - 2 + 1 = 19 and y 20 - 10; its order -500 lies below Shadow's -1 and A's 300
  // above it, so V's face draws first and A's last, with both shadow glyphs between.
  EXPECT_EQ(screen.mCalls[0].substr(0, 16), "Blit face 19,10 ");
  EXPECT_EQ(screen.mCalls[3].substr(0, 15), "Blit face 0,10 ");
}

TEST_F(ImageFontTest, ThePoolStopsThePenAtItsLastCommand) {
  auto font = Make(R"(
    CreateLayer Face; LayerSetImage Face 'face.png';
    LayerSetImageMap Face ('A') ((0, 0, 3, 5)); LayerSetCharWidths Face ('A') (3);)");
  // Wide enough for 5000 glyphs of 3 pixels, so clipping cannot account for fewer blits.
  RecordingImage screen(20000, 600);
  Graphics g(&screen);
  std::vector<Rect> rects;
  int width = 0;
  font->DrawStringLayout(&g, 0, 0, std::string(5000, 'A'), Color::White, Rect(), &rects, &width);
  // Only 4096 glyphs are laid out and drawn, and the width counts only those.
  EXPECT_EQ(rects.size(), 4096u);
  EXPECT_EQ(screen.mCalls.size(), 4096u);
  EXPECT_EQ(width, 4096 * 3);
}

TEST_F(ImageFontTest, FailedDescriptionsMeasureAndDrawNothing) {
  ImageFont font(&mHost, "CreateLayer Face; Bogus;", "broken");
  EXPECT_FALSE(font.IsLoaded());
  EXPECT_EQ(font.MeasureString("AV"), 0);
  RecordingImage screen(100, 100);
  Graphics g(&screen);
  int width = 7;
  font.DrawStringLayout(&g, 0, 0, "AV", Color::White, Rect(), nullptr, &width);
  // A failed font sets the width to 0 over its old value of 7.
  EXPECT_EQ(width, 0);
  EXPECT_TRUE(screen.mCalls.empty());

  auto defined = Make("Define Pair (1, 2); Define One 1;");
  // Names match without case, values come back as written, and an unknown name gives an empty
  // string.
  EXPECT_EQ(defined->GetDefinedValue("pair"), "(1, 2)");
  EXPECT_EQ(defined->GetDefinedValue("one"), "1");
  EXPECT_EQ(defined->GetDefinedValue("none"), "");
}

TEST_F(ImageFontTest, PictureFontsCutGlyphsSideBySide) {
  MemoryImage picture(nullptr);
  picture.Create(17, 17);
  // The list gives 7 for a space, ascent 20, then each character and its width; A and B are cut
  // left to right, 9 + 8 spanning the 17-pixel picture.
  ImageFont font(&picture, "7 20 A 9 B 8", "widths", &mHost);
  ASSERT_TRUE(font.IsLoaded());
  // Lower case letters measure as their upper case glyphs.
  EXPECT_EQ(font.MeasureString("ab "), 9 + 8 + 7);
  EXPECT_EQ(font.GetAscent(), 20);
  font.SetScale(2.0);
  EXPECT_EQ(font.MeasureString("A"), 18);
  EXPECT_EQ(font.GetActiveLayers().front().mScaledImage->GetWidth(), 34);
}

} // namespace
} // namespace Lark
