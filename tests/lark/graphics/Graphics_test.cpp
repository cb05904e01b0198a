/*
 * Tests the drawing context by pointing it at a recording image that writes each call it receives
 * as a string, so a test compares the calls' order, rectangles, colours and flags with expected
 * strings. The fixture gives a 100 x 80 destination and a 20 x 10 sprite that the recording image
 * names "sprite" in those strings. Each test changes the context's translation, clip, colour or
 * flags, draws, and checks `mDest.mCalls`. A last test makes the same calls on real memory images
 * and compares pixels.
 */
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Lark {
namespace {

using Calls = std::vector<std::string>;

class GraphicsTest : public testing::Test {
protected:
  GraphicsTest() : mDest(100, 80), mG(&mDest) {
    mSprite.mWidth = 20;
    mSprite.mHeight = 10;
    mDest.SetName(&mSprite, "sprite");
  }
  RecordingImage mDest;
  Image mSprite;
  Graphics mG;
};

TEST_F(GraphicsTest, NewContextCoversTheImageAndNullMeansTheEmptyImage) {
  // A new context's clip is the whole 100 x 80 image, its colour opaque black, and inline colour
  // codes are on.
  EXPECT_EQ(mG.mClipRect, Rect(0, 0, 100, 80));
  EXPECT_EQ(mG.mColor, Color(0, 0, 0, 255));
  EXPECT_TRUE(mG.mInlineColorCodes);
  Graphics none(nullptr);
  EXPECT_EQ(none.mDestImage, &Image::GetEmptyImage());
  EXPECT_EQ(none.mClipRect, Rect(0, 0, 0, 0));
}

TEST_F(GraphicsTest, TranslationIsTruncatedTowardZero) {
  mG.mTransX = 0.5f;
  mG.SetColor(Color(1, 2, 3, 255));
  // 10 + 0.5 = 10.5 truncates to 10, so the first fill is not moved.
  mG.FillRect(10, 0, 5, 5);
  mG.FillRect(-3, 0, 5, 5);
  EXPECT_EQ(mDest.mCalls,
            (Calls{"FillRect 10,0,5,5 c=1,2,3,255 m=0", "FillRect 0,0,3,5 c=1,2,3,255 m=0"}));
  // trunc(-2.5) = -2: the second fill covers -2 .. 2, clipped to 0 .. 2 (floor would give 2
  // columns).
}

TEST_F(GraphicsTest, AlphaZeroSuppressesFillsAndOutlinesButNotImages) {
  mG.SetColor(Color(9, 9, 9, 0));
  mG.FillRect(0, 0, 10, 10);
  mG.DrawRect(0, 0, 10, 10);
  mG.DrawImage(&mSprite, 1, 2);
  // The blit still carries opaque white, not the set colour, because tinting is off.
  EXPECT_EQ(mDest.mCalls, (Calls{"Blit sprite 1,2 src=0,0,20,10 c=255,255,255,255 m=0"}));
}

TEST_F(GraphicsTest, DrawRectUsesTheOutlineOnlyWhenItFitsTheClip) {
  mG.SetColor(Color::White);
  // An 11 x 11 clip holds the outline's right and bottom edges at 10, so the one outline call is
  // used.
  mG.IntersectClip(0, 0, 11, 11);
  mG.DrawRect(0, 0, 10, 10);
  EXPECT_EQ(mDest.mCalls, (Calls{"DrawRect 0,0,10,10 c=255,255,255,255 m=0"}));

  mDest.mCalls.clear();
  mG.IntersectClip(0, 0, 10, 10);
  mG.DrawRect(0, 0, 10, 10);
  // Four fills clipped on their own: the right and bottom edges vanish.
  EXPECT_EQ(mDest.mCalls, (Calls{"FillRect 0,0,10,1 c=255,255,255,255 m=0",
                                 "FillRect 0,1,1,9 c=255,255,255,255 m=0"}));
}

TEST_F(GraphicsTest, StateStackRestoresAndIgnoresAnUnmatchedPop) {
  // Nothing has been pushed yet, so this pop leaves the state as it was.
  mG.PopState();
  EXPECT_EQ(mG.mClipRect, Rect(0, 0, 100, 80));
  mG.PushState();
  mG.Translate(5, 6);
  mG.IntersectClip(0, 0, 10, 10);
  mG.SetColor(Color::White);
  // The clip is given in translated coordinates: 0,0 moved by 5,6.
  EXPECT_EQ(mG.mClipRect, Rect(5, 6, 10, 10));
  mG.PopState();
  EXPECT_EQ(mG.mTransX, 0.0f);
  EXPECT_EQ(mG.mClipRect, Rect(0, 0, 100, 80));
  EXPECT_EQ(mG.mColor, Color::Black);
  mG.PopState();
  EXPECT_EQ(mG.mClipRect, Rect(0, 0, 100, 80));

  // A copy takes the state but not the stack.
  mG.PushState();
  mG.Translate(1, 1);
  Graphics copy(mG);
  // The copy's pop has nothing to pop, so its translation of 1 stays; the original's pushed state
  // is not shared.
  copy.PopState();
  EXPECT_EQ(copy.mTransX, 1.0f);
}

TEST_F(GraphicsTest, DrawImageClipsTheSourceWithTheDestination) {
  // At -5,75 the sprite loses its 5 left columns and, with 80 - 75 = 5 rows left, its lower 5
  // rows; the second part at 10 - 5 = 5 fits as given.
  mG.Translate(-5, 75);
  mG.DrawImage(&mSprite, 0, 0);
  mG.DrawImage(&mSprite, 10, 0, Rect(2, 3, 6, 4));
  EXPECT_EQ(mDest.mCalls, (Calls{"Blit sprite 0,75 src=5,0,15,5 c=255,255,255,255 m=0",
                                 "Blit sprite 5,75 src=2,3,6,4 c=255,255,255,255 m=0"}));
}

TEST_F(GraphicsTest, DrawImageRejectsSourceRectanglesOutsideTheImage) {
  // Each rectangle reaches past an edge of the 20 x 10 sprite, by one pixel or a negative origin;
  // these are dropped, not clipped.
  const Rect outside[] = {{1, 0, 20, 10}, {0, 1, 20, 10}, {-1, 0, 5, 5}, {0, -1, 5, 5}};
  for (const Rect& source : outside)
    mG.DrawImage(&mSprite, 0, 0, source);
  mG.DrawImage(&mSprite, 200, 0); // wholly outside the clip
  EXPECT_TRUE(mDest.mCalls.empty());
}

TEST_F(GraphicsTest, TintAndStretchSettingsReachTheImage) {
  mG.SetColor(Color(10, 20, 30, 40));
  mG.SetTintImages(true);
  mG.SetUnfilteredStretch(true);
  mG.Translate(1, 2);
  // A 20 x 10 source stretched to 40 x 20 at the translated 1,2; the tint colour and the
  // unfiltered flag go with the call.
  mG.DrawImage(&mSprite, 0, 0, 40, 20);
  EXPECT_EQ(mDest.mCalls, (Calls{"BlitStretched sprite dst=1,2,40,20 src=0,0,20,10 "
                                 "clip=0,0,100,80 c=10,20,30,40 m=0 unfiltered"}));
}

TEST_F(GraphicsTest, RotatedFormsPassTheCentreAndFloatPosition) {
  mSprite.mWidth = 5;
  mG.mTransX = 0.5f;
  const Rect part(1, 1, 3, 7);
  // The position stays a float, 10.25 + 0.5 = 10.75, and the centre defaults to half the source: 5
  // / 2 = 2 and 10 / 2 = 5.
  mG.DrawImageRotated(&mSprite, 10.25f, 2.0f, 1.5);
  // A 3 x 7 part gives the centre 1,3.
  mG.DrawImageRotated(&mSprite, 10, 2, 1.5, &part);
  mG.DrawImageRotated(&mSprite, 10, 2, 1.5, 4, 6);
  EXPECT_EQ(mDest.mCalls,
            (Calls{"BlitRotated sprite 10.75,2 src=0,0,5,10 clip=0,0,100,80 c=255,255,255,255 "
                   "m=0 a=1.5 centre=2,5",
                   "BlitRotated sprite 10.5,2 src=1,1,3,7 clip=0,0,100,80 c=255,255,255,255 "
                   "m=0 a=1.5 centre=1,3",
                   "BlitRotated sprite 10.5,2 src=0,0,5,10 clip=0,0,100,80 c=255,255,255,255 "
                   "m=0 a=1.5 centre=4,6"}));
}

TEST_F(GraphicsTest, DrawImageCellPicksTheCelOrNothing) {
  mSprite.mWidth = 40;
  mSprite.mHeight = 20;
  mSprite.mNumCols = 4;
  mSprite.mNumRows = 2;
  const struct {
    int index;
    const char* source; // null: nothing drawn
  } cases[] = {
      {0, "0,0,10,10"}, {5, "10,10,10,10"}, {7, "30,10,10,10"}, {8, nullptr}, {-1, nullptr}};
  for (const auto& c : cases) {
    mDest.mCalls.clear();
    mG.DrawImageCell(&mSprite, Rect(0, 0, 5, 5), c.index);
    if (!c.source) {
      EXPECT_TRUE(mDest.mCalls.empty()) << c.index;
      continue;
    }
    ASSERT_EQ(mDest.mCalls.size(), 1u) << c.index;
    EXPECT_NE(mDest.mCalls[0].find(std::string("src=") + c.source), std::string::npos)
        << mDest.mCalls[0];
  }
  mDest.mCalls.clear();
  // Column then row: column 4 and row 2 are each one past the sheet, so none of these draw.
  mG.DrawImageCell(&mSprite, Rect(0, 0, 5, 5), -1, 0);
  mG.DrawImageCell(&mSprite, Rect(0, 0, 5, 5), 4, 0);
  mG.DrawImageCell(&mSprite, Rect(0, 0, 5, 5), 0, 2);
  EXPECT_TRUE(mDest.mCalls.empty());
}

TEST_F(GraphicsTest, NineSliceTilesEdgesAndCentreWithoutStretching) {
  mSprite.mWidth = 30;
  mSprite.mHeight = 30;
  // With 10 x 10 corners the edges span 95 - 20 = 75 pixels, 7 tiles and a 5-pixel cut, and 40 -
  // 20 = 20 pixels down, 2 tiles.
  mG.DrawTiledBox(Rect(0, 0, 95, 40), &mSprite);
  auto count = [&](const std::string& source) {
    return std::count_if(mDest.mCalls.begin(), mDest.mCalls.end(), [&](const std::string& call) {
      return call.find("src=" + source) != std::string::npos;
    });
  };
  // Corners.
  for (const char* corner : {"0,0,10,10", "20,0,10,10", "0,20,10,10", "20,20,10,10"})
    EXPECT_EQ(count(corner), 1) << corner;
  // Top edge: 8 tiles, the last cut to 5 pixels at x = 80.
  EXPECT_EQ(count("10,0,10,10"), 7);
  EXPECT_EQ(count("10,0,5,10"), 1);
  EXPECT_EQ(count("10,20,10,10"), 7);
  EXPECT_EQ(count("0,10,10,10"), 2);  // left edge
  EXPECT_EQ(count("20,10,10,10"), 2); // right edge
  EXPECT_EQ(count("10,10,10,10"), 7 * 2);
  EXPECT_EQ(count("10,10,5,10"), 2);
  EXPECT_NE(std::find(mDest.mCalls.begin(), mDest.mCalls.end(),
                      "Blit sprite 80,0 src=10,0,5,10 c=255,255,255,255 m=0"),
            mDest.mCalls.end());
  // 4 corners, 8 tiles on each of top and bottom, 2 on each side, and 7 x 2 + 2 in the centre.
  EXPECT_EQ(mDest.mCalls.size(), 4u + 16 + 4 + 16);
  // Drawing the box leaves the context's clip as it was.
  EXPECT_EQ(mG.mClipRect, Rect(0, 0, 100, 80));

  mDest.mCalls.clear();
  mG.DrawTiledBox(Rect(0, 0, 0, 5), Rect(0, 0, 50, 50), &mSprite);
  // A box of zero width draws nothing.
  EXPECT_TRUE(mDest.mCalls.empty());
}

TEST_F(GraphicsTest, DrawStringGoesToTheFontUntranslated) {
  // With no font set this call records nothing.
  mG.DrawString("none", 0, 0); // no font: nothing
  RecordingFont font;
  mG.SetFont(&font);
  mG.Translate(3, 4);
  mG.SetColor(Color::White);
  mG.DrawString("hi", 1, 2);
  ASSERT_EQ(font.mDraws->size(), 1u);
  // The font gets the position moved by the translation, 1 + 3 and 2 + 4, and the context's clip.
  EXPECT_EQ(font.mDraws->at(0),
            (RecordingFont::Draw{"hi", 4, 6, Color::White, Rect(0, 0, 100, 80)}));
}

// The same calls on a real memory image, pixel for pixel.
TEST(GraphicsPixelsTest, FillsAndBlitsLandTranslatedAndClipped) {
  MemoryImage dest(nullptr);
  dest.Create(8, 4);
  MemoryImage sprite(nullptr);
  const uint32_t spritePixels[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
  sprite.SetBits(spritePixels, 2, 2);

  Graphics g(&dest);
  g.SetColor(Color(0x11, 0x22, 0x33, 255));
  g.FillRect(0, 0, 8, 4);
  g.Translate(5, 1);
  g.IntersectClip(0, 0, 2, 2);
  // Translation 5,1 puts the clip at 5..6 x 1..2 and the sprite at 6,2, so only the sprite's
  // top-left pixel lands.
  g.DrawImage(&sprite, 1, 1);
  // The same blit made directly gives the one pixel that shows.
  MemoryImage twin(nullptr);
  twin.Create(8, 4);
  twin.FillRect(Rect(0, 0, 8, 4), Color(0x11, 0x22, 0x33, 255), DRAWMODE_NORMAL);
  twin.Blit(&sprite, 6, 2, Rect(0, 0, 1, 1), Color::White, DRAWMODE_NORMAL);
  const uint32_t* bits = dest.GetBits();
  const uint32_t* expected = twin.GetBits();
  for (int i = 0; i < 8 * 4; ++i)
    EXPECT_EQ(bits[i], i == 2 * 8 + 6 ? expected[i] : 0xFF112233u) << i;
}

} // namespace
} // namespace Lark
