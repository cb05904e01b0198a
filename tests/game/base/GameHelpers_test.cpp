/*
 * Checks the small game helpers against tables of cases: rectangle hit tests, a rounded linear
 * map, screen angles, text parsers, fitted image drawing and the opaque-cover test. PointInRect
 * reads the active flag through whichever FakeGameHost is alive, so the test that flips that flag
 * builds its own host. The drawing tests draw into CountingImage destinations, which count plain
 * and stretched blits while still drawing. Every pixel is then compared with a picture built by
 * Copied, or with the same draw made through Graphics::DrawImage. CelPicture supplies the source
 * picture for both the drawing and the cover tests.
 */
#include "game/base/GameHelpers.h"

#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "tests/game/base/FakeGameHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The rectangle starts at (10, 10) and is 5 wide and 5 high, so both 10 and 15 count as inside on
// each axis. The corner (15, 15) is therefore a hit, while 15.01 or 9.99 on either axis is a miss.
TEST(PointInRectTest, AllFourEdgesBelongToTheRectangle) {
  struct Case {
    float px, py;
    bool inside;
  } cases[] = {
      {10.0f, 10.0f, true},  {15.0f, 15.0f, true},   {15.0f, 10.0f, true},
      {10.0f, 15.0f, true},  {12.5f, 12.5f, true},   {15.01f, 12.0f, false},
      {9.99f, 12.0f, false}, {12.0f, 15.01f, false}, {12.0f, 9.99f, false},
  };
  // The point is streamed after a failure so that the failing case can be told apart from the
  // others.
  for (const Case& c : cases)
    EXPECT_EQ(PointInRect(10, 10, 5, 5, c.px, c.py), c.inside) << c.px << "," << c.py;
}

TEST(PointInRectTest, FindsNothingWhileTheWindowIsInactive) {
  // The host registers itself on construction, so PointInRect sees its mActive flag; with the flag
  // cleared, even a point well inside reports no hit.
  gametest::FakeGameHost host;
  EXPECT_TRUE(PointInRect(10, 10, 5, 5, 12.0f, 12.0f));
  host.mActive = false;
  EXPECT_FALSE(PointInRect(10, 10, 5, 5, 12.0f, 12.0f));
  host.mActive = true;
  // Turning the flag back on restores hits, here at the far corner, which still counts as inside.
  EXPECT_TRUE(PointInRect(10, 10, 5, 5, 15.0f, 15.0f));
}

TEST(LerpRoundedTest, RoundsHalfUpToTwoDecimals) {
  // Input 300 lies halfway along 0..600, so the result lies halfway from 0.5 to 1.0, which is
  // 0.75.
  EXPECT_FLOAT_EQ(LerpRounded(0, 600, 0.5f, 1.0f, 300), 0.75f);
  // The result is rounded half up to two decimals: 0.745 becomes 0.75 while 0.744 becomes 0.74.
  EXPECT_FLOAT_EQ(LerpRounded(0, 1, 0, 1, 0.745f), 0.75f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 1, 0, 1, 0.744f), 0.74f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 600, 0.5f, 1.0f, 0), 0.5f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 600, 0.5f, 1.0f, 600), 1.0f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 10, 1, 0, 5), 0.5f);
  // A degenerate line gives its one value instead of a division by zero.
  EXPECT_FLOAT_EQ(LerpRounded(5, 5, 0.3f, 0.9f, 7), 0.3f);
}

TEST(DirectionAngleTest, ScreenDirectionsInDegrees) {
  struct Case {
    // Angles grow from +x towards +y, so with y pointing down the screen, (0, 1) is 90 and (0, -1)
    // is 270. The zero vector gives -1 as its no-direction value.
    float dx, dy, angle;
  } cases[] = {
      {0, 0, -1}, {1, 0, 0},    {0, 1, 90},    {-1, 0, 180}, {0, -1, 270},
      {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DirectionAngle(c.dx, c.dy), c.angle, 1e-3) << c.dx << "," << c.dy;
  // A vector just below the +x axis lands a hair under a full turn; the result must still lie in
  // [0, 360) and never reach 360 itself.
  const float almostFull = DirectionAngle(1.0f, -1e-7f);
  EXPECT_GE(almostFull, 0.0f);
  EXPECT_LT(almostFull, 360.0f);
}

TEST(ParsePointTest, CommaSeparatedWholeNumbers) {
  struct Case {
    const char* text;
    // The cases fix the edge behaviour. A lone number lands in the second slot with -1 in the
    // first, and with more than two numbers the last two win. A fraction stops at its point, signs
    // and a space after the comma are read, and an unreadable field gives 0. An overflowing number
    // is clamped to the largest int.
    float first, second;
  } cases[] = {
      {"12,34", 12, 34}, {"5,x", 5, 0},
      {"12", -1, 12},    {"1,2,3", 2, 3},
      {"1.5,2", 1, 2},   {"-7, 8", -7, 8},
      {"", -1, 0},       {",", 0, 0},
      {"+3,-4", 3, -4},  {"99999999999,1", 2147483647.0f, 1},
  };
  for (const Case& c : cases) {
    const auto [first, second] = ParsePoint(c.text);
    EXPECT_FLOAT_EQ(first, c.first) << c.text;
    EXPECT_FLOAT_EQ(second, c.second) << c.text;
  }
}

TEST(ParseTripleTest, KeepsTheCallersValueTheLastTextAndTheNumber) {
  // The first argument comes back unchanged as mValue. mText is the field just before the last
  // one, as "Hello" of "3,Hello,15", and mNumber is that last field read as a number.
  ParsedTriple t = ParseTriple(7, "3,Hello,15");
  EXPECT_EQ(t.mValue, 7);
  EXPECT_EQ(t.mText, "Hello");
  EXPECT_EQ(t.mNumber, 15);

  // A non-numeric last field gives 0 and still keeps the text before it.
  t = ParseTriple(1, "Name,x");
  EXPECT_EQ(t.mText, "Name");
  EXPECT_EQ(t.mNumber, 0);

  t = ParseTriple(2, "a,b,c,-4");
  EXPECT_EQ(t.mText, "c");
  EXPECT_EQ(t.mNumber, -4);
}

TEST(ParseDecimalTest, ReadsLikeTheRuntime) {
  // Leading blanks are skipped and reading stops at the first non-digit, so "  42abc" gives 42.
  // Letters alone, or a sign with no digits, give 0.
  EXPECT_EQ(ParseDecimal("  42abc"), 42);
  EXPECT_EQ(ParseDecimal("-0012"), -12);
  EXPECT_EQ(ParseDecimal("abc"), 0);
  EXPECT_EQ(ParseDecimal("-"), 0);
  // The limit is written as -2147483647 - 1 because 2147483648 is not an int literal, so negating
  // it would not give INT_MIN as an int. Values below the int range clamp to that minimum.
  EXPECT_EQ(ParseDecimal("-99999999999"), -2147483647 - 1);
}

// A destination that counts the plain and the stretched blits it is asked for.
class CountingImage : public Lark::MemoryImage {
public:
  CountingImage(int width, int height) : Lark::MemoryImage(nullptr) {
    // The destination starts as opaque grey, the same fill Copied uses, so pixels a draw leaves
    // untouched agree in the comparison.
    const std::vector<uint32_t> grey(size_t(width) * height, 0xFF404040);
    SetBits(grey.data(), width, height);
  }
  void Blit(Lark::Image* source, int x, int y, const Lark::Rect& sourceRect,
            const Lark::Color& color, Lark::DrawMode mode) override {
    ++mBlits;
    // Counting and then forwarding to the base keeps the real drawing, so the pixel checks still
    // see what each blit produced.
    MemoryImage::Blit(source, x, y, sourceRect, color, mode);
  }
  void BlitStretched(Lark::Image* source, const Lark::Rect& destRect, const Lark::Rect& sourceRect,
                     const Lark::Rect& clip, const Lark::Color& color, Lark::DrawMode mode,
                     bool unfiltered) override {
    ++mStretches;
    // Counted apart from plain blits, so a test can tell which path DrawImageFitted chose.
    MemoryImage::BlitStretched(source, destRect, sourceRect, clip, color, mode, unfiltered);
  }
  int mBlits = 0;
  int mStretches = 0;
};

// An opaque 2 x 2 grid of 6 x 4 cels, every pixel different.
std::unique_ptr<Lark::MemoryImage> CelPicture() {
  // The picture is 12 x 8 pixels: two columns of 6-wide cels and two rows of 4-high cels.
  std::vector<uint32_t> pixels(12 * 8);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xFF000000 | uint32_t(i * 2654435761u >> 8 & 0xFFFFFF);
  auto image = std::make_unique<Lark::MemoryImage>(nullptr);
  image->SetBits(pixels.data(), 12, 8);
  // mNumCols and mNumRows split the picture into the 2 x 2 cel grid that DrawImageCellFitted
  // indexes.
  image->mNumCols = 2;
  image->mNumRows = 2;
  return image;
}

// A 24 x 20 grey picture with the source rectangle of the picture copied to (x, y), clipped.
std::vector<uint32_t> Copied(Lark::MemoryImage& picture, const Lark::Rect& source, int x, int y) {
  // The 24 x 20 size matches the CountingImage destinations, so the two pixel vectors line up
  // index for index.
  std::vector<uint32_t> pixels(24 * 20, 0xFF404040);
  for (int row = 0; row < source.mHeight; ++row)
    for (int column = 0; column < source.mWidth; ++column)
      if (x + column >= 0 && x + column < 24 && y + row >= 0 && y + row < 20)
        pixels[size_t((y + row) * 24 + x + column)] =
            picture.GetBits()[(source.mY + row) * picture.GetWidth() + source.mX + column];
  return pixels;
}

// Copies every pixel row by row, so two images compare with one vector equality.
std::vector<uint32_t> Pixels(Lark::MemoryImage& image) {
  return std::vector<uint32_t>(image.GetBits(),
                               image.GetBits() + size_t(image.GetWidth()) * image.GetHeight());
}

TEST(DrawImageFittedTest, DrawsAtOwnSizeWithThePlainBlitAndStretchesOtherwise) {
  struct Case {
    const char* name;
    Lark::Rect dest;
    Lark::Rect source;
    bool tinted;
    // A case is plain exactly when the destination size equals the source size and no tint is on;
    // a tint forces the stretched path even at own size.
    bool plain; // drawn with the plain blit rather than the stretched one
  } cases[] = {
      {"own size", {5, 3, 6, 4}, {6, 4, 6, 4}, false, true},
      {"own size, partly outside", {-2, 17, 6, 4}, {0, 0, 6, 4}, false, true},
      {"larger", {5, 3, 12, 8}, {6, 4, 6, 4}, false, false},
      {"narrower", {5, 3, 5, 4}, {6, 4, 6, 4}, false, false},
      {"own size, tinted", {5, 3, 6, 4}, {6, 4, 6, 4}, true, false},
  };
  auto picture = CelPicture();
  for (const Case& c : cases) {
    // fitted takes DrawImageFitted and stretched takes the ordinary DrawImage with the same
    // arguments, which gives the reference for the cases that stretch.
    CountingImage fitted(24, 20), stretched(24, 20);
    Lark::Graphics gf(&fitted), gs(&stretched);
    for (Lark::Graphics* g : {&gf, &gs}) {
      // The one-pixel translation checks that the plain path honours the Graphics offset, hence
      // the +1 in the expected positions.
      g->Translate(1, 1);
      if (c.tinted) {
        g->SetTintImages(true);
        // The translucent tint colour is set on both graphics so that the two destinations stay
        // comparable.
        g->SetColor(Lark::Color(200, 120, 40, 160));
      }
    }
    DrawImageFitted(&gf, picture.get(), c.dest, c.source);
    gs.DrawImage(picture.get(), c.dest, c.source);
    EXPECT_EQ(fitted.mBlits, c.plain ? 1 : 0) << c.name;
    EXPECT_EQ(fitted.mStretches, c.plain ? 0 : 1) << c.name;
    // At its own size the opaque source lands unchanged at the translated place (the
    // stretching blitter would lose a step of each channel); otherwise the stretched draw.
    EXPECT_EQ(Pixels(fitted), c.plain ? Copied(*picture, c.source, c.dest.mX + 1, c.dest.mY + 1)
                                      : Pixels(stretched))
        << c.name;
  }
}

TEST(DrawImageFittedTest, CelsCountAlongTheRowsAndOutsideTheGridDrawNothing) {
  auto picture = CelPicture();
  // Cels -1 to 4 cover one index below and one above the four valid cels 0..3.
  for (int cel = -1; cel <= 4; ++cel) {
    CountingImage fitted(24, 20);
    Lark::Graphics g(&fitted);
    DrawImageCellFitted(&g, picture.get(), Lark::Rect(2, 2, 6, 4), cel);
    const bool inside = cel >= 0 && cel < 4;
    EXPECT_EQ(fitted.mBlits, inside ? 1 : 0) << cel;
    EXPECT_EQ(fitted.mStretches, 0) << cel;
    // Cels count along rows: cel 3 is column 3 % 2 = 1 and row 3 / 2 = 1, so its source starts at
    // (6, 4). Outside the grid the rectangle has zero size, so Copied expects an untouched grey
    // frame.
    const Lark::Rect source(cel % 2 * 6, cel / 2 * 4, inside ? 6 : 0, inside ? 4 : 0);
    EXPECT_EQ(Pixels(fitted), Copied(*picture, source, 2, 2)) << cel;
  }
}

// A screen needs no fill under a picture only when the picture is opaque and reaches over
// every pixel of it.
TEST(CoversOpaquelyTest, OnlyAnOpaquePictureOverTheWholeAreaCovers) {
  auto opaque = CelPicture(); // 12 x 8, every pixel opaque
  auto seeThrough = CelPicture();
  // Index 5 lies in the first row. Each direct write through GetBits is followed by
  // MarkBitsChanged.
  seeThrough->GetBits()[5] = 0x80FFFFFF; // one pixel of partial alpha
  seeThrough->MarkBitsChanged();
  auto holed = CelPicture();
  // Index 90 is row 7, column 6, which is in the bottom row.
  holed->GetBits()[90] = 0x00000000; // one clear pixel
  holed->MarkBitsChanged();
  struct Case {
    const char* name;
    Lark::Image* image;
    int x, y, width, height;
    // By the expectations, the picture placed at (x, y) must cover the width x height area from
    // the origin. At (-2, -1) the 12 x 8 picture reaches (10, 7) and covers a 10 x 7 area, while
    // at (0, 1) it leaves row 0 bare.
    bool covers;
  } cases[] = {
      {"exactly over", opaque.get(), 0, 0, 12, 8, true},
      {"larger and moved up-left", opaque.get(), -2, -1, 10, 7, true},
      {"a column left bare on the right", opaque.get(), 0, 0, 13, 8, false},
      {"a row left bare on top", opaque.get(), 0, 1, 12, 8, false},
      {"partial alpha", seeThrough.get(), 0, 0, 12, 8, false},
      {"a clear pixel", holed.get(), 0, 0, 12, 8, false},
      {"no picture", nullptr, 0, 0, 12, 8, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CoversOpaquely(c.image, c.x, c.y, c.width, c.height), c.covers) << c.name;
}

} // namespace
