// The rotated, matrix and triangle draws of memory images.
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/RotatedSpan.h"
#include "lark/swtri/TriangleFill.h"

#include "tests/lark/graphics/FakeImageHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace Lark {
namespace {

constexpr uint32_t kMarker = 0xFF102030;

class TransformedTest : public ::testing::Test {
protected:
  // A width x height picture of distinct opaque colours.
  std::unique_ptr<MemoryImage> Picture(int width, int height, uint32_t alpha = 0xFF) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = alpha << 24 | uint32_t(0x30 + 8 * i) << 16 | uint32_t(0xF0 - 4 * i) << 8 |
                  uint32_t(i * 5);
    auto image = std::make_unique<MemoryImage>(&mHost);
    image->SetBits(pixels.data(), width, height);
    return image;
  }
  std::unique_ptr<MemoryImage> Filled(uint32_t pixel, int width, int height) {
    auto image = std::make_unique<MemoryImage>(&mHost);
    std::vector<uint32_t> pixels(size_t(width) * height, pixel);
    image->SetBits(pixels.data(), width, height);
    return image;
  }
  static uint32_t At(MemoryImage& image, int x, int y) {
    return image.GetBits()[size_t(y) * image.GetWidth() + x];
  }
  // An opaque texel as the 2x2 filter gives it back at a texel's corner: coverage 254,
  // channels c x 254 >> 8.
  static uint32_t Filtered(uint32_t texel) {
    auto c = [&](int shift) { return (((texel >> shift) & 0xFF) * 254 >> 8) << shift; };
    return 0xFF000000 | c(16) | c(8) | c(0);
  }

  FakeImageHost mHost;
};

// Only samples with both neighbours inside the source are drawn: the first and last
// column and the last row stay undrawn.
TEST_F(TransformedTest, RotationByZeroDrawsTheInnerColumnsOneToOne) {
  auto source = Picture(6, 5);
  auto dest = Filled(kMarker, 20, 20);
  dest->BlitRotated(source.get(), 3, 4, Rect(0, 0, 6, 5), Rect(0, 0, 20, 20), Color::White,
                    DRAWMODE_NORMAL, 0.0, 0, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const int i = x - 3, j = y - 4;
      const bool drawn = i >= 1 && i <= 4 && j >= 0 && j <= 3;
      EXPECT_EQ(At(*dest, x, y), drawn ? Filtered(At(*source, i, j)) : kMarker) << x << ", " << y;
    }
  EXPECT_EQ(Filtered(0xFFFFFFFF), 0xFFFDFDFDu);
}

// The narrowing of a rotated row, shared by the memory and the surface images. Walking the
// columns backwards the row ends at the last sample at least half a texel inside the left edge;
// walking the rows backwards, at the last one inside the top edge.
TEST(RotatedSpanTest, RowsEndWhereTheirSamplesStayInside) {
  constexpr int32_t kOne = 65536;
  const struct {
    SpanAxis axis;
    int32_t p;
    int32_t dp;
    int first, last; // 0 .. 99 narrowed
  } cases[] = {
      {SpanAxis::Columns, 3 * kOne + 0x4000, -kOne, 0, 2}, // pixel 3 would sample u = 0.25
      {SpanAxis::Rows, 3 * kOne + 0x4000, -kOne, 0, 3},
      {SpanAxis::Columns, 3 * kOne + 0x8000, -kOne, 0, 3}, // pixel 3 samples u = 0.5
      {SpanAxis::Columns, 3 * kOne + 0x4000, -kOne / 2, 0, 5},
      {SpanAxis::Columns, 3 * kOne + 0x4000, kOne, 0, 3}, // forwards: up to u = 6.25 of 8
      {SpanAxis::Rows, 3 * kOne + 0x4000, kOne, 0, 3},
      {SpanAxis::Columns, -kOne / 2, kOne, 1, 7}, // starts inside at u = 0.5
  };
  for (const auto& c : cases) {
    int first = 0, last = 99;
    ASSERT_TRUE(NarrowRotatedSpan(c.p, c.dp, 8, c.axis, first, last)) << c.p << " " << c.dp;
    EXPECT_EQ(first, c.first) << c.p << " " << c.dp;
    EXPECT_EQ(last, c.last) << c.p << " " << c.dp << (c.axis == SpanAxis::Rows ? " rows" : "");
  }
  int first = 0, last = 99;
  EXPECT_FALSE(NarrowRotatedSpan(-1, -kOne, 8, SpanAxis::Columns, first, last));
  EXPECT_FALSE(NarrowRotatedSpan(7 * kOne, kOne, 8, SpanAxis::Rows, first, last));
}

TEST_F(TransformedTest, HalfTurnMirrorsAboutTheCentre) {
  auto source = Picture(6, 5);
  auto dest = Filled(kMarker, 30, 30);
  // The centre (3, 2.5) lands at (13, 12.5): dest (X, Y) shows source (16 - X, 15 - Y).
  dest->BlitRotated(source.get(), 10, 10, Rect(0, 0, 6, 5), Rect(0, 0, 30, 30), Color::White,
                    DRAWMODE_NORMAL, M_PI, 3, 2.5f);
  for (int y = 12; y <= 13; ++y)
    for (int x = 13; x <= 14; ++x)
      EXPECT_EQ(At(*dest, x, y), Filtered(At(*source, 16 - x, 15 - y))) << x << ", " << y;
  EXPECT_EQ(At(*dest, 9, 9), kMarker);
  EXPECT_EQ(At(*dest, 17, 16), kMarker);
}

TEST_F(TransformedTest, RotatedBlitDrawsNothingWhenItCannot) {
  auto source = Picture(6, 5);
  struct Case {
    const char* what;
    Rect clip;
    Color colour;
    DrawMode mode;
  } cases[] = {
      {"normal mode with a colour", Rect(0, 0, 20, 20), Color(255, 255, 255, 128), DRAWMODE_NORMAL},
      {"bounds outside the clip", Rect(12, 12, 5, 5), Color::White, DRAWMODE_NORMAL},
      {"unknown mode", Rect(0, 0, 20, 20), Color::White, 2},
  };
  for (const Case& c : cases) {
    auto dest = Filled(kMarker, 20, 20);
    dest->BlitRotated(source.get(), 3, 4, Rect(0, 0, 6, 5), c.clip, c.colour, c.mode, 0.3, 2, 2);
    for (int i = 0; i < 400; ++i)
      ASSERT_EQ(dest->GetBits()[i], kMarker) << c.what;
  }
  // Positions, centres and angles that are not finite numbers.
  const float nan = NAN, inf = INFINITY;
  const float places[][5] = {{nan, 4, 2, 2, 0.3f},
                             {3, 4, inf, 2, 0.3f},
                             {3, 4, 2, -inf, 0.3f},
                             {3, 4, 2, 2, nan},
                             {3, 4, 2, 2, inf}};
  for (const auto& p : places) {
    FRect bounds(1, 1, 1, 1);
    EXPECT_FALSE(MemoryImage::RotatedBounds(p[0], p[1], Rect(0, 0, 6, 5), Rect(0, 0, 20, 20), p[4],
                                            bounds, p[2], p[3]));
    EXPECT_EQ(bounds, FRect());
    auto dest = Filled(kMarker, 20, 20);
    dest->BlitRotated(source.get(), p[0], p[1], Rect(0, 0, 6, 5), Rect(0, 0, 20, 20), Color::White,
                      DRAWMODE_NORMAL, p[4], p[2], p[3]);
    for (int i = 0; i < 400; ++i)
      ASSERT_EQ(dest->GetBits()[i], kMarker);
  }
}

TEST_F(TransformedTest, RotatedBoundsAreTheTurnedCornersCutToTheClip) {
  FRect bounds;
  // A quarter turn of a 10 x 4 rectangle about its corner: it now reaches up.
  ASSERT_TRUE(MemoryImage::RotatedBounds(50, 50, Rect(0, 0, 10, 4), Rect(0, 0, 100, 100), M_PI / 2,
                                         bounds, 0, 0));
  EXPECT_NEAR(bounds.mX, 50, 1e-9);
  EXPECT_NEAR(bounds.mY, 40, 1e-9);
  EXPECT_NEAR(bounds.mWidth, 4, 1e-9);
  EXPECT_NEAR(bounds.mHeight, 10, 1e-9);
  ASSERT_TRUE(MemoryImage::RotatedBounds(50, 50, Rect(0, 0, 10, 4), Rect(0, 0, 52, 45), M_PI / 2,
                                         bounds, 0, 0));
  EXPECT_NEAR(bounds.mWidth, 2, 1e-9);
  EXPECT_NEAR(bounds.mHeight, 5, 1e-9);
  EXPECT_FALSE(MemoryImage::RotatedBounds(50, 50, Rect(0, 0, 10, 4), Rect(0, 0, 40, 40), M_PI / 2,
                                          bounds, 0, 0));
}

TEST_F(TransformedTest, AdditiveRotationAddsTheCoverage) {
  auto source = Filled(0xFF804020, 4, 4);
  auto dest = Filled(0x40A0A0A0, 10, 10);
  dest->BlitRotated(source.get(), 2, 2, Rect(0, 0, 4, 4), Rect(0, 0, 10, 10), Color::White,
                    DRAWMODE_ADDITIVE, 0.0, 0, 0);
  // 0x80 x 254 >> 8 = 127 added: saturates; 0x40 -> 63, 0x20 -> 31; the alpha stays.
  EXPECT_EQ(At(*dest, 3, 3), 0x40FFDFBFu);
  dest = Filled(0x40000000, 10, 10);
  dest->BlitRotated(source.get(), 2, 2, Rect(0, 0, 4, 4), Rect(0, 0, 10, 10),
                    Color(255, 255, 255, 128), DRAWMODE_ADDITIVE, 0.0, 0, 0);
  // k = 128: red (32512 >> 8) x 128 >> 8 = 63, green 16256 x 128 >> 16 = 31, blue 15.
  EXPECT_EQ(At(*dest, 3, 3), 0x403F1F0Fu);
}

// Random turns, positions, centres and source windows, partly outside the source and the
// destination: every read and write stays inside (checked under AddressSanitizer) and the
// guard word after the pixels survives.
TEST_F(TransformedTest, RandomRotationsStayInsideBothImages) {
  std::mt19937 random(105);
  std::uniform_real_distribution<double> angle(-7, 7);
  std::uniform_real_distribution<float> place(-12, 30);
  std::uniform_int_distribution<int> corner(-3, 6);
  auto source = Picture(7, 6, 0xC0);
  for (int n = 0; n < 300; ++n) {
    auto dest = Filled(kMarker, 24, 20);
    const Rect window(corner(random), corner(random), 1 + corner(random) + 3,
                      1 + corner(random) + 3);
    dest->BlitRotated(source.get(), place(random), place(random), window,
                      Rect(corner(random) - 4, corner(random) - 4, 40, 40), Color::White,
                      n % 2 ? DRAWMODE_NORMAL : DRAWMODE_ADDITIVE, angle(random), place(random) / 4,
                      place(random) / 4);
    ASSERT_EQ(dest->GetBits()[24 * 20], MemoryImage::GUARD_WORD);
  }
}

// The position is the centre of the drawn picture; corners sit on pixel centres.
TEST_F(TransformedTest, IdentityMatrixCentresThePictureOnThePosition) {
  auto source = Picture(4, 4);
  auto dest = Filled(kMarker, 16, 16);
  dest->BlitTransformed(source.get(), 10, 10, Transform3x3(), Rect(0, 0, 16, 16), Color::White,
                        DRAWMODE_NORMAL, Rect(0, 0, 4, 4), false);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= 8 && x < 12 && y >= 8 && y < 12;
      EXPECT_EQ(At(*dest, x, y), inside ? At(*source, x - 8, y - 8) : kMarker) << x << ", " << y;
    }
}

TEST_F(TransformedTest, MatrixBlitTurnsAndPicksTheSourceWindow) {
  auto source = Picture(6, 6);
  auto dest = Filled(kMarker, 16, 16);
  Transform3x3 quarter;
  quarter.Rotate(float(M_PI / 2)); // the window's top edge now runs up its left side
  dest->BlitTransformed(source.get(), 8, 8, quarter, Rect(0, 0, 16, 16), Color::White,
                        DRAWMODE_NORMAL, Rect(1, 2, 4, 4), false);
  // Window pixel (i, j) lands at (6 + j, 9 - i).
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(At(*dest, 6 + j, 9 - i), At(*source, 1 + i, 2 + j)) << i << ", " << j;
}

// A forced-opaque destination is drawn as 0x888: a tinted texel is written with alpha byte 0
// instead of its weight.
TEST_F(TransformedTest, ForcedOpaqueDestinationIsDrawnWithoutAlpha) {
  auto source = Filled(0xFFFFFFFF, 2, 2);
  for (bool forced : {false, true}) {
    auto dest = Filled(kMarker, 8, 8);
    if (forced)
      dest->ForceOpacityFlags(false, false);
    dest->BlitTransformed(source.get(), 4, 4, Transform3x3(), Rect(0, 0, 8, 8),
                          Color(255, 255, 255, 254), DRAWMODE_NORMAL, Rect(0, 0, 2, 2), false);
    EXPECT_EQ(At(*dest, 3, 3), forced ? 0x00FEFEFEu : 0xFDFEFEFEu);
  }
}

TEST_F(TransformedTest, TrianglesAreMovedByTheOffsetAndTinted) {
  auto source = Filled(0xFFFFFFFF, 4, 4);
  const TriVertex triangles[2][3] = {{{0, 0, 0, 0, 0}, {4, 0, 1, 0, 0}, {0, 4, 0, 1, 0}},
                                     {{4, 0, 1, 0, 0}, {4, 4, 1, 1, 0}, {0, 4, 0, 1, 0}}};
  auto dest = Filled(kMarker, 12, 12);
  dest->BlitTriangles(source.get(), triangles, 2, Rect(0, 0, 12, 12), Color(255, 128, 0, 255),
                      DRAWMODE_NORMAL, 5, 6, false);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 5 && x < 9 && y >= 6 && y < 10;
      EXPECT_EQ(At(*dest, x, y), inside ? 0xFEFE7F00u : kMarker) << x << ", " << y;
    }
}

// The software entry draws into any destination pixels, here a 16-bit 5-6-5 buffer.
TEST_F(TransformedTest, SoftwareEntryDrawsInto16BitPixels) {
  auto source = Filled(0xFFFF8000, 2, 2);
  std::vector<uint16_t> pixels(8 * 8, 0x1234);
  Lark::MemoryImage dest(&mHost);
  dest.BlitTransformedSoftware(source.get(), 4, 4, Transform3x3(), Rect(0, 0, 8, 8), Color::White,
                               DRAWMODE_NORMAL, Rect(0, 0, 2, 2), false, pixels.data(), 16,
                               kPixelFormat565);
  EXPECT_EQ(pixels[3 * 8 + 3], 0xFC00); // red 31, green 128 >> 2 = 32, blue 0
  EXPECT_EQ(pixels[3 * 8 + 5], 0x1234);
}

} // namespace
} // namespace Lark
