// A memory image drawn as a triangle strip: the texture handed to the rasterizer, its
// opacity flags and the draw colour.
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/TriangleStrip.h"
#include "lark/swtri/TriangleFill.h"
#include "tests/lark/swtri/FillTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace LarkTest;
using Lark::Color;
using Lark::Rect;
using Lark::TriVertex;

constexpr int k8888 = Lark::kPixelFormat8888;

// An image drawn as the transformed draw does it: corners moved by -0.5, u and v 0..1. The
// destination is one pixel larger, as the clip's last column and row stay unwritten.
class TexturedStrip : public testing::Test {
protected:
  static constexpr int kSize = 4;
  static constexpr int kDest = kSize + 1;

  void SetUp() override {
    for (int i = 0; i < kSize * kSize; ++i)
      mTexels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0A0B0C);
    mImage.SetBits(mTexels, kSize, kSize);
  }
  // Corners top-left, top-right, bottom-left, bottom-right at the given destination points.
  void Draw(Surface& surface, const float (&corners)[4][2], const Color& colour,
            bool bilinear = false) {
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    TriVertex strip[4];
    for (int i = 0; i < 4; ++i)
      strip[i] = TriVertex{corners[i][0], corners[i][1], uv[i][0], uv[i][1], 0xFFFFFFFF};
    Lark::DrawTriangleStrip(strip, 4, &mImage, colour, 0, Rect(0, 0, kDest, kDest),
                            surface.Bytes().data(), kDest * 4, k8888, bilinear);
  }

  uint32_t mTexels[kSize * kSize];
  Lark::MemoryImage mImage{nullptr};
};

constexpr float kUpright[4][2] = {{-0.5f, -0.5f}, {3.5f, -0.5f}, {-0.5f, 3.5f}, {3.5f, 3.5f}};

TEST_F(TexturedStrip, OpaqueImageIsCopiedPixelForPixel) {
  Surface surface(k8888, kDest, kDest);
  Draw(surface, kUpright, Color::White);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      EXPECT_EQ(surface.Get(x, y), mTexels[y * kSize + x]) << x << ", " << y;
}

TEST_F(TexturedStrip, QuarterTurnMovesEveryTexel) {
  // The source's top edge runs down the right side.
  const float turned[4][2] = {{3.5f, -0.5f}, {3.5f, 3.5f}, {-0.5f, -0.5f}, {-0.5f, 3.5f}};
  Surface surface(k8888, kDest, kDest);
  Draw(surface, turned, Color::White);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      EXPECT_EQ(surface.Get(x, y), mTexels[(kSize - 1 - x) * kSize + y]) << x << ", " << y;
}

TEST_F(TexturedStrip, ColourAndFilteringPickTheFiller) {
  Surface surface(k8888, kDest, kDest);
  // Alpha 254 is not white: tinted, written with w = 253 as alpha (flag 9). Texel (2, 1) is
  // 0xFF3C4248.
  Draw(surface, kUpright, Color(255, 255, 255, 254));
  EXPECT_EQ(surface.Get(2, 1), 0xFD3B4147u);
  // Bilinear on an opaque image still blends (flag 28): texel centres sample at 254.
  surface.Fill(0xFF000000);
  Draw(surface, kUpright, Color::White, true);
  EXPECT_EQ(surface.Get(1, 1) >> 24, 0xFEu);
}

// The texture's opacity flags are brought up to date before the flags are chosen.
TEST_F(TexturedStrip, StaleOpacityIsRecomputed) {
  mImage.GetBits()[5] = 0x00FFFFFF; // texel (1, 1) now transparent
  mImage.MarkBitsChanged();
  Surface surface(k8888, kDest, kDest);
  surface.Fill(0x11223344);
  Draw(surface, kUpright, Color::White);
  EXPECT_EQ(surface.Get(1, 1), 0x11223344u); // skipped, not copied
  EXPECT_EQ(surface.Get(2, 1), mTexels[6]);
}

} // namespace
