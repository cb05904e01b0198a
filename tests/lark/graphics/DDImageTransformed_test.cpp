// The surface image's rotated, stretched, matrix and triangle draws on its locked surface.
#include "lark/graphics/DDImage.h"

#include "tests/lark/graphics/SurfaceTestDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Lark {
namespace {

class SurfaceTransformedTest : public SurfaceTest {
protected:
  // A memory image (no surface of its own) of the given pixels.
  std::unique_ptr<MemoryImage> Memory(const std::vector<uint32_t>& pixels, int width) {
    auto image = std::make_unique<MemoryImage>(&mHost);
    image->SetBits(pixels.data(), width, int(pixels.size()) / width);
    return image;
  }
  // Distinct opaque colours, one per pixel.
  static std::vector<uint32_t> Distinct(int count) {
    std::vector<uint32_t> pixels(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      pixels[size_t(i)] =
          0xFF000000u | uint32_t(8 + 2 * i) << 16 | uint32_t(250 - 2 * i) << 8 | uint32_t(3 * i);
    return pixels;
  }
  uint32_t Screen(int x, int y) { return SurfacePixel(mDisplay->mDrawSurface.get(), x, y); }
  void ClearScreen(uint32_t value) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        SetSurfacePixel(mDisplay->mDrawSurface.get(), x, y, value);
  }
  static uint32_t Filtered(uint32_t c) {
    auto channel = [&](int shift) { return (((c >> shift) & 0xFF) * 254 >> 8) << shift; };
    return channel(16) | channel(8) | channel(0);
  }

  const Rect mAll{0, 0, 800, 600};
};

// With u stepping 1.0 the first column needs u of at least 1.0 and the last at most
// W - 1.5; with v not stepping the last row is left out.
TEST_F(SurfaceTransformedTest, FloatBlitDrawsTheInnerColumnsOfAllButTheLastRow) {
  Open(32);
  ClearScreen(0);
  const auto pixels = Distinct(100);
  auto source = Memory(pixels, 10);
  mScreen->BlitAtFloat(source.get(), 5, 6, Rect(0, 0, 10, 10), mAll, Color::White, DRAWMODE_NORMAL);
  EXPECT_FALSE(mScreen->HasBits()); // the surface road ran and the surface is the picture
  for (int j = -1; j <= 10; ++j)
    for (int i = -1; i <= 10; ++i) {
      const bool drawn = i >= 1 && i <= 8 && j >= 0 && j <= 8;
      EXPECT_EQ(Screen(5 + i, 6 + j), drawn ? Filtered(pixels[size_t(j) * 10 + i]) : 0u)
          << i << ", " << j;
    }
}

TEST_F(SurfaceTransformedTest, RotatedBlitTintsAndAdds) {
  Open(32);
  auto source = Memory(std::vector<uint32_t>(16, 0xFFC8C8C8), 4);
  ClearScreen(0);
  mScreen->BlitRotated(source.get(), 2, 2, Rect(0, 0, 4, 4), mAll, Color(255, 128, 0, 128),
                       DRAWMODE_NORMAL, 0.0, 0, 0);
  // k = 254 x 128 >> 8 = 127: red 25400 x 256 >> 16 = 99, green 25400 x 129 >> 16 = 49.
  EXPECT_EQ(Screen(3, 3), 0x00633100u);
  ClearScreen(0x00102030);
  mScreen->BlitRotated(source.get(), 2, 2, Rect(0, 0, 4, 4), mAll, Color::White, DRAWMODE_ADDITIVE,
                       0.0, 0, 0);
  // 200 x 254 x 255 >> 16 = 197 added to each channel.
  EXPECT_EQ(Screen(3, 3), 0x00D5E5F5u);
}

// After a surface draw the surface is the only copy: a later draw on the bits reads it back
// instead of restoring the picture from before.
TEST_F(SurfaceTransformedTest, SurfaceDrawsLeaveNoStaleMemoryCopy) {
  Open(32);
  auto source = Memory(std::vector<uint32_t>(4, 0xFF336699), 2);
  const TriVertex triangle[1][3] = {{{0, 0, 0, 0, 0}, {6, 0, 1, 0, 0}, {0, 6, 0, 1, 0}}};
  for (int draw = 0; draw < 2; ++draw) {
    SCOPED_TRACE(draw == 0 ? "matrix" : "triangles");
    ClearScreen(0);
    mScreen->GetBits(); // a memory copy exists before the draw
    if (draw == 0)
      mScreen->BlitTransformed(source.get(), 10, 10, Transform3x3(), mAll, Color::White,
                               DRAWMODE_NORMAL, Rect(0, 0, 2, 2), false);
    else
      mScreen->BlitTriangles(source.get(), triangle, 1, mAll, Color::White, DRAWMODE_NORMAL, 8, 8,
                             false);
    EXPECT_EQ(Screen(9, 9) & 0xFFFFFF, 0x336699u);
    mScreen->mForceSoftware = true;
    mScreen->FillRect(Rect(30, 30, 2, 2), Color(255, 0, 0), DRAWMODE_NORMAL);
    mScreen->mForceSoftware = false;
    EXPECT_EQ(Screen(31, 31) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Screen(9, 9) & 0xFFFFFF, 0x336699u);
  }
}

TEST_F(SurfaceTransformedTest, MatrixBlitPassesTheSurfaceFormat) {
  struct Case {
    bool use555;
    uint32_t expected;
  } cases[] = {{false, 0xFC00}, {true, 0x7E00}};
  for (const Case& c : cases) {
    TearDown();
    Open(16, c.use555);
    auto source = Memory(std::vector<uint32_t>(4, 0xFFFF8000), 2);
    mScreen->BlitTransformed(source.get(), 10, 10, Transform3x3(), mAll, Color::White,
                             DRAWMODE_NORMAL, Rect(0, 0, 2, 2), false);
    EXPECT_EQ(Screen(9, 9), c.expected) << (c.use555 ? "555" : "565");
  }
}

TEST_F(SurfaceTransformedTest, UnfilteredDoublingSamplesEachColumnTwice) {
  Open(32);
  const auto pixels = Distinct(4);
  auto memorySource = Memory(pixels, 4);
  DDImage* surfaceSource = Picture(pixels, 4, 1);
  struct Case {
    const char* what;
    Image* source;
    DrawMode mode;
  } cases[] = {{"memory source, normal", memorySource.get(), DRAWMODE_NORMAL},
               {"memory source, additive", memorySource.get(), DRAWMODE_ADDITIVE},
               {"surface source (DirectDraw scales)", surfaceSource, DRAWMODE_NORMAL}};
  for (const Case& c : cases) {
    ClearScreen(0);
    mScreen->BlitStretched(c.source, Rect(4, 4, 8, 2), Rect(0, 0, 4, 1), mAll, Color::White, c.mode,
                           true);
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(Screen(4 + x, 5) & 0xFFFFFF, pixels[size_t(x / 2)] & 0xFFFFFF) << c.what << x;
    EXPECT_EQ(Screen(12, 5), 0u) << c.what;
  }
}

TEST_F(SurfaceTransformedTest, MirroredStretchDropsFromTheSourceLeft) {
  FRect window;
  Rect part;
  ASSERT_TRUE(DDImage::ClipStretchMirrored(Rect(0, 0, 8, 4), Rect(0, 0, 20, 100),
                                           Rect(10, 0, 16, 8), window, part));
  EXPECT_EQ(part, Rect(10, 0, 10, 8));
  EXPECT_DOUBLE_EQ(window.mX, 3); // 6 of 16 destination columns cut on the right
  EXPECT_DOUBLE_EQ(window.mWidth, 5);
  EXPECT_DOUBLE_EQ(window.mHeight, 4);

  Open(32);
  ClearScreen(0);
  const auto pixels = Distinct(4);
  auto source = Memory(pixels, 4);
  mScreen->BlitStretchedMirrored(source.get(), Rect(4, 4, 4, 1), Rect(0, 0, 4, 1),
                                 Rect(0, 0, 7, 600), Color::White, DRAWMODE_NORMAL, false);
  // Cut at x = 7: the leftmost source column is dropped and the rest shows mirrored.
  EXPECT_EQ(Screen(4, 4) & 0xFFFFFF, pixels[3] & 0xFFFFFF);
  EXPECT_EQ(Screen(5, 4) & 0xFFFFFF, pixels[2] & 0xFFFFFF);
  EXPECT_EQ(Screen(6, 4) & 0xFFFFFF, pixels[1] & 0xFFFFFF);
  EXPECT_EQ(Screen(7, 4), 0u);
}

// The filtered stretch draws a scaled copy with the call's colour once: green halves, not
// quarters.
TEST_F(SurfaceTransformedTest, FilteredStretchTintsOnce) {
  Open(32);
  ClearScreen(0);
  auto source = Memory(std::vector<uint32_t>(4, 0xFFFFFFFF), 2);
  mScreen->BlitStretched(source.get(), Rect(4, 4, 4, 4), Rect(0, 0, 2, 2), mAll,
                         Color(255, 128, 0, 255), DRAWMODE_NORMAL, false);
  const uint32_t pixel = Screen(5, 5);
  EXPECT_GE((pixel >> 16) & 0xFF, 250u);
  EXPECT_NEAR(double((pixel >> 8) & 0xFF), 128.0, 4.0);
  EXPECT_EQ(pixel & 0xFF, 0u);
}

} // namespace
} // namespace Lark
