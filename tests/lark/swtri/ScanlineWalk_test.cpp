// Which pixels a triangle covers: the top-left rule on integer sample points, the vertex
// order, shared edges, the row stride and slivers past the 16.16 slope limit.
#include "FillTestSupport.h"
#include "lark/swtri/TriangleFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace LarkTest;
using Pixels = std::set<std::pair<int, int>>;

constexpr uint32_t kBackground = 0x01020304;

// Pixels that an opaque gouraud fill of the triangle writes in a 16x16 0x8888 buffer.
Pixels Covered(const std::array<std::pair<double, double>, 3>& corners) {
  Surface surface(Lark::kPixelFormat8888, 16, 16);
  surface.Fill(kBackground);
  Lark::FillVertex vertices[3];
  for (int i = 0; i < 3; ++i)
    vertices[i] = Vertex(corners[i].first, corners[i].second);
  Lark::GetTriangleFiller(Lark::kFillGouraud, Lark::kPixelFormat8888)(
      vertices, surface.Target(), Lark::FillTexture{}, Lark::FillColor{});
  Pixels covered;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (surface.Get(x, y) != kBackground)
        covered.insert({x, y});
  return covered;
}

TEST(ScanlineWalk, FillsIntegerPointsInsideWithTopLeftRule) {
  const Pixels covered = Covered({{{1, 1}, {9, 1}, {1, 9}}});
  Pixels expected;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 9 - y; ++x)
      expected.insert({x, y});
  EXPECT_EQ(expected.size(), 36u);
  EXPECT_EQ(covered, expected);
}

TEST(ScanlineWalk, EveryVertexOrderFillsTheSamePixels) {
  const std::array<std::pair<double, double>, 3> triangles[] = {
      {{{1, 1}, {9, 1}, {1, 9}}},
      {{{0.3, 2.7}, {11.6, 5.2}, {4.4, 13.9}}},
      {{{2, 2}, {10, 2}, {6, 7.5}}},  // flat top
      {{{6, 1.25}, {1, 8}, {12, 8}}}, // flat bottom
  };
  for (auto corners : triangles) {
    const Pixels first = Covered(corners);
    EXPECT_FALSE(first.empty());
    std::sort(corners.begin(), corners.end());
    do {
      EXPECT_EQ(Covered(corners), first);
    } while (std::next_permutation(corners.begin(), corners.end()));
  }
}

TEST(ScanlineWalk, TwoHalvesOfASquareFillEachPixelOnce) {
  const Pixels upper = Covered({{{0, 0}, {8, 0}, {0, 8}}});
  const Pixels lower = Covered({{{8, 0}, {8, 8}, {0, 8}}});
  Pixels both;
  std::set_intersection(upper.begin(), upper.end(), lower.begin(), lower.end(),
                        std::inserter(both, both.end()));
  EXPECT_TRUE(both.empty());
  Pixels square;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      square.insert({x, y});
  Pixels all = upper;
  all.insert(lower.begin(), lower.end());
  EXPECT_EQ(all, square);
}

TEST(ScanlineWalk, RowsAreThoseWithAnIntegerInside) {
  struct Case {
    std::array<std::pair<double, double>, 3> corners;
    std::vector<int> rows;
  } cases[] = {
      {{{{1, 2.1}, {9, 2.5}, {3, 2.9}}}, {}},  // between two rows
      {{{{1, 2.0}, {9, 2.0}, {3, 2.5}}}, {2}}, // T.y = 2.0, B.y = 2.5: row 2 only
      {{{{0, 0}, {4, 4}, {8, 8}}}, {}},        // middle vertex on the long edge
      {{{{1, 3}, {9, 3}, {5, 3}}}, {}},        // no height
  };
  for (const Case& c : cases) {
    std::set<int> rows;
    for (const auto& [x, y] : Covered(c.corners))
      rows.insert(y);
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), c.rows);
  }
}

// u runs 0..8 across the row: each pixel samples the texel of its own integer column.
TEST(ScanlineWalk, SamplesAttributesAtIntegerCoordinates) {
  std::vector<uint32_t> texels(8);
  for (uint32_t i = 0; i < 8; ++i)
    texels[i] = 0xFF000000u | (i + 1);
  Surface surface(Lark::kPixelFormat888, 16, 4);
  Lark::FillVertex vertices[3] = {Vertex(0, 0, 0), Vertex(8, 0, 8 << 16), Vertex(0, 8, 0)};
  Lark::GetTriangleFiller(Lark::kFillTextured, Lark::kPixelFormat888)(
      vertices, surface.Target(), Lark::FillTexture{texels.data(), 8, 8}, Lark::FillColor{});
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(surface.Get(x, 0), 0xFF000000u | (x + 1)) << x;
}

// Rows advance by the pitch rounded down to whole pixels.
TEST(ScanlineWalk, RowStrideIsThePitchInWholePixels) {
  for (int format : {Lark::kPixelFormat888, Lark::kPixelFormat565}) {
    const int size = format == Lark::kPixelFormat888 ? 4 : 2;
    std::vector<uint8_t> bytes(64 * 8, 0);
    Lark::FillTarget target{bytes.data(), 8 * size + size - 1, format, 0, 0, 8, 8};
    Lark::FillVertex vertices[3] = {Vertex(0, 0, 0, 0, 255 << 16, 0, 0, 0), Vertex(8, 0),
                                    Vertex(0, 8)};
    Lark::GetTriangleFiller(Lark::kFillGouraud, format)(vertices, target, Lark::FillTexture{},
                                                        Lark::FillColor{});
    // Row 3 covers pixels 0..4 and starts 3 x 8 pixels in.
    const std::size_t rowStart = 3 * 8 * size;
    EXPECT_NE(bytes[rowStart], 0) << format;
    EXPECT_NE(bytes[rowStart + 4 * size], 0) << format;
    EXPECT_EQ(bytes[rowStart + 5 * size], 0) << format;
    EXPECT_EQ(bytes[rowStart - 1], 0) << format;
  }
}

// Triangles far thinner than 1/32768 of their width make the 16.16 steps meaningless; their
// spans still stay inside the clip rectangle and the triangle's bounding box.
TEST(ScanlineWalk, SliversWriteOnlyInsideClipAndBoundingBox) {
  std::mt19937 random(22);
  std::uniform_real_distribution<double> across(-40.0, 104.0);
  std::uniform_int_distribution<int32_t> sliver(0, 3);
  std::uniform_int_distribution<int32_t> row(-8, 72);
  for (int n = 0; n < 500; ++n) {
    Surface surface(Lark::kPixelFormat8888, 64, 64);
    surface.Fill(kBackground);
    Lark::FillTarget target = surface.Target();
    target.clipLeft = 8;
    target.clipTop = 8;
    target.clipRight = 56;
    target.clipBottom = 56;
    const int32_t y = row(random) << 16;
    Lark::FillVertex vertices[3] = {Vertex(across(random), 0), Vertex(across(random), 0),
                                    Vertex(across(random), 0)};
    vertices[0].y = y + sliver(random);
    vertices[1].y = y + 1 + sliver(random);
    vertices[2].y = y + sliver(random);
    Lark::GetTriangleFiller(Lark::kFillGouraud, Lark::kPixelFormat8888)(
        vertices, target, Lark::FillTexture{}, Lark::FillColor{});
    const int32_t minX = std::min({vertices[0].x, vertices[1].x, vertices[2].x});
    const int32_t maxX = std::max({vertices[0].x, vertices[1].x, vertices[2].x});
    for (int py = 0; py < 64; ++py)
      for (int px = 0; px < 64; ++px) {
        const bool inClip = px >= 8 && px < 56 && py >= 8 && py < 56;
        const bool inBox = (int64_t{px} << 16) >= minX && (int64_t{px} << 16) < maxX;
        if (!inClip || !inBox) {
          ASSERT_EQ(surface.Get(px, py), kBackground) << "sliver " << n << " at " << px;
        }
      }
  }
}

} // namespace
