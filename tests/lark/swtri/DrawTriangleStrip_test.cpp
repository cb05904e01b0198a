// The strip driver: triangle order, clipping, fixed-point conversion and the choice of filler.
#include "FillTestSupport.h"
#include "lark/swtri/DrawTriangleStrip.h"
#include "lark/swtri/TriangleClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

using namespace LarkTest;
using Lark::StripClip;
using Lark::StripColor;
using Lark::TriVertex;

constexpr int k8888 = Lark::kPixelFormat8888;
constexpr int k888 = Lark::kPixelFormat888;

TriVertex At(float x, float y, uint32_t colour = 0xFFFFFFFF, float u = 0, float v = 0) {
  return TriVertex{x, y, u, v, colour};
}

void DrawUntextured(Surface& surface, const std::vector<TriVertex>& strip, int format,
                    const StripColor& colour = StripColor{}) {
  Lark::RasterizeTriangleStrip(strip.data(), static_cast<int>(strip.size()), nullptr, colour,
                               StripClip{0, 0, surface.Width(), surface.Height()},
                               surface.Bytes().data(), surface.Width() * 4, format, false);
}

// Half-transparent white over black: a pixel filled once reads 127, twice 190.
TEST(DrawTriangleStrip, FillsTheStripTrianglesEachPixelOnce) {
  Surface surface(k888, 12, 20);
  surface.Fill(0);
  DrawUntextured(surface,
                 {At(0, 0, 0x80FFFFFF), At(8, 0, 0x80FFFFFF), At(0, 8, 0x80FFFFFF),
                  At(8, 8, 0x80FFFFFF), At(0, 16, 0x80FFFFFF)},
                 k888);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 12; ++x) {
      // (p0, p1, p2) and (p1, p3, p2) make the square; (p2, p3, p4) the triangle below it.
      const bool inside = x < 8 && (y < 8 || (y < 16 && x < 16 - y));
      EXPECT_EQ(surface.Get(x, y), inside ? 0xFF7F7F7Fu : 0u) << x << ", " << y;
    }
}

TEST(DrawTriangleStrip, FewerThanThreeVerticesOrAnUnknownFormatDrawNothing) {
  const std::vector<TriVertex> strip = {At(0, 0), At(8, 0), At(0, 8)};
  Surface surface(k888, 8, 8);
  Lark::RasterizeTriangleStrip(strip.data(), 2, nullptr, StripColor{}, StripClip{0, 0, 8, 8},
                               surface.Bytes().data(), 32, k888, false);
  Lark::RasterizeTriangleStrip(strip.data(), 3, nullptr, StripColor{}, StripClip{0, 0, 8, 8},
                               surface.Bytes().data(), 32, 0x444, false);
  for (uint8_t byte : surface.Bytes())
    ASSERT_EQ(byte, 0);
}

// Clipped at x = 799 and y = 599, and the fill leaves out right and bottom edges.
TEST(DrawTriangleStrip, FullClipLeavesTheLastColumnAndRow) {
  Surface surface(k8888, 800, 600);
  DrawUntextured(surface, {At(-10, -10), At(810, -10), At(-10, 610), At(810, 610)}, k8888);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      ASSERT_EQ(surface.Get(x, y), x < 799 && y < 599 ? 0xFFFFFFFFu : 0u) << x << ", " << y;
}

// Vertices far outside, at infinity or not numbers at all never lead to writes outside the
// clip rectangle.
TEST(DrawTriangleStrip, WildVerticesStayInsideTheClip) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  const std::vector<TriVertex> strips[] = {
      {At(nan, 3), At(12, 1), At(2, 14), At(nan, nan)},
      {At(-inf, 5), At(inf, 6), At(5, 13)},
      {At(-3e9f, 4), At(3e9f, 4.5f), At(6, 1e9f), At(7, -1e9f)},
      {At(2, 2), At(14, 2.00001f), At(8, 2.00002f)},
  };
  for (const auto& strip : strips) {
    Surface surface(k8888, 16, 16);
    surface.Fill(0x01020304);
    Lark::RasterizeTriangleStrip(strip.data(), static_cast<int>(strip.size()), nullptr,
                                 StripColor{}, StripClip{4, 4, 8, 8}, surface.Bytes().data(), 64,
                                 k8888, false);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (x < 4 || x >= 12 || y < 4 || y >= 12) {
          ASSERT_EQ(surface.Get(x, y), 0x01020304u) << x << ", " << y;
        }
  }
}

// Clipping may cut a triangle into a fan; the modulate colour scales every part alike.
TEST(DrawTriangleStrip, ClippedFanIsUniformlyModulated) {
  Surface surface(k888, 16, 16);
  DrawUntextured(surface, {At(-20, 3, 0xFFC86432), At(30, -12, 0xFFC86432), At(8, 40, 0xFFC86432)},
                 k888, StripColor{128, 128, 128, 255});
  int filled = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (surface.Get(x, y) != 0) {
        ++filled;
        EXPECT_EQ(surface.Get(x, y), 0xFF643219u) << x << ", " << y;
      }
  EXPECT_GT(filled, 150);
}

TEST(ClipPolygonToRect, KeepsAnInsideTriangleAsItIs) {
  TriVertex a = At(1, 1), b = At(9, 1), c = At(1, 9);
  const TriVertex* triangle[3] = {&a, &b, &c};
  const TriVertex* out[Lark::kClipListSize];
  ASSERT_EQ(Lark::ClipPolygonToRect(triangle, out, 1, 9, 1, 9), 3); // on the bounds: inside
  EXPECT_EQ(out[0], &a);
  EXPECT_EQ(out[1], &b);
  EXPECT_EQ(out[2], &c);
  EXPECT_EQ(out[3], nullptr);
}

TEST(ClipPolygonToRect, CutsATriangleIntoAPolygonInsideTheBounds) {
  // Every corner of the triangle lies past a different bound: all four bounds cut it.
  TriVertex a = At(-6, 4), b = At(21, -3), c = At(9, 24);
  const TriVertex* triangle[3] = {&a, &b, &c};
  const TriVertex* out[Lark::kClipListSize];
  const int n = Lark::ClipPolygonToRect(triangle, out, 0, 15, 0, 15);
  EXPECT_GE(n, 6);
  EXPECT_LE(n, 7);
  EXPECT_EQ(out[n], nullptr);
  bool onBound[4] = {};
  for (int i = 0; i < n; ++i) {
    const float x = out[i]->mX, y = out[i]->mY;
    EXPECT_TRUE(x >= -1e-4f && x <= 15 + 1e-4f && y >= -1e-4f && y <= 15 + 1e-4f) << i;
    onBound[0] |= std::abs(x) < 1e-4f;
    onBound[1] |= std::abs(x - 15) < 1e-4f;
    onBound[2] |= std::abs(y) < 1e-4f;
    onBound[3] |= std::abs(y - 15) < 1e-4f;
  }
  EXPECT_TRUE(onBound[0] && onBound[1] && onBound[2] && onBound[3]);
  TriVertex d = At(-5, -5), e = At(-1, -5), f = At(-5, 20);
  const TriVertex* outside[3] = {&d, &e, &f};
  EXPECT_EQ(Lark::ClipPolygonToRect(outside, out, 0, 15, 0, 15), 0);
}

// Both triangles of a shared edge cut at a bound get the same point: the cut runs from the
// outside vertex toward the inside one.
TEST(ClipPolygonToRect, SharedEdgesGetTheSamePoint) {
  TriVertex outside = At(-3.3f, 1.7f, 0xFF000000, 0.1f, 0.9f);
  TriVertex inside = At(7.9f, 6.1f, 0x80FF7F01, 0.7f, 0.2f);
  TriVertex p, q;
  Lark::InterpolateVertexAtX(outside, inside, 0, p);
  // The polygon that walks the edge the other way round makes the same call.
  TriVertex* list[] = {&inside, &outside, nullptr};
  const TriVertex* cut[4];
  Lark::ClipPolygonLeft(list, cut, 0);
  q = *cut[1];
  EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0);
}

TEST(InterpolateVertex, TruncatesColourBytes) {
  TriVertex p;
  Lark::InterpolateVertexAtX(At(0, 0, 0x00000000, 0, 0), At(10, 20, 0xFFFFFF00, 1, 0.5f), 5, p);
  EXPECT_EQ(p.mColor, 0x7F7F7F00u); // halfway between 0 and 255
  EXPECT_FLOAT_EQ(p.mY, 10);
  EXPECT_FLOAT_EQ(p.mU, 0.5f);
  EXPECT_FLOAT_EQ(p.mV, 0.25f);
  Lark::InterpolateVertexAtY(At(0, 0, 0xFF000000), At(8, 4, 0x00000000), 1, p);
  EXPECT_EQ(p.mColor, 0xBF000000u); // 255 - 63.75, truncated
  EXPECT_FLOAT_EQ(p.mX, 2);
}

// Each thread has its own intersection points.
TEST(ClipPolygonToRect, PoolIsPerThread) {
  TriVertex a = At(-4, 2), b = At(8, 2), c = At(2, 8);
  const TriVertex* triangle[3] = {&a, &b, &c};
  const TriVertex* out[Lark::kClipListSize];
  const int n = Lark::ClipPolygonToRect(triangle, out, 0, 15, 0, 15);
  ASSERT_EQ(n, 4);
  std::vector<TriVertex> before;
  for (int i = 0; i < n; ++i)
    before.push_back(*out[i]);
  std::thread other([] {
    TriVertex d = At(-9, -9), e = At(30, -2), f = At(3, 30);
    const TriVertex* t[3] = {&d, &e, &f};
    const TriVertex* o[Lark::kClipListSize];
    Lark::ClipPolygonToRect(t, o, 0, 15, 0, 15);
  });
  other.join();
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(std::memcmp(out[i], &before[i], sizeof(TriVertex)), 0) << i;
}

} // namespace
