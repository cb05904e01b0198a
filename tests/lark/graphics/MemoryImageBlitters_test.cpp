/*
 * Tests MemoryImage's software drawing on 32-bit ARGB buffers: rectangle fills, lines, normal and
 * additive blits, clipping against both images, and stretch blits with and without filtering,
 * along with ClipStretch's source window. A fixture owning a FakeImageHost builds images from
 * pixel vectors. Each test draws, then reads pixels back through Pixels, which also checks the
 * guard word after the buffer. Expected values are worked from alpha-weighted blending, the 255 >>
 * 8 scaling of opaque colours and saturating additive sums. Draws that must do nothing are also
 * checked against the change count.
 */
#include "lark/graphics/MemoryImage.h"

#include "tests/lark/graphics/FakeImageHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Lark {
namespace {

class BlitterTest : public ::testing::Test {
protected:
  // An image of the given pixels, width w.
  std::unique_ptr<MemoryImage> Make(std::vector<uint32_t> pixels, int width) {
    auto image = std::make_unique<MemoryImage>(&mHost);
    // Height is the pixel count divided by width, so the vector must hold whole rows.
    image->SetBits(pixels.data(), width, int(pixels.size()) / width);
    return image;
  }
  std::unique_ptr<MemoryImage> Filled(uint32_t pixel, int width, int height) {
    return Make(std::vector<uint32_t>(size_t(width) * height, pixel), width);
  }
  static std::vector<uint32_t> Pixels(MemoryImage& image) {
    const uint32_t* bits = image.GetBits();
    // The word just past the last pixel must still be the guard value; any write beyond the buffer
    // changes it.
    EXPECT_EQ(bits[image.GetWidth() * image.GetHeight()], MemoryImage::GUARD_WORD);
    return std::vector<uint32_t>(bits, bits + image.GetWidth() * image.GetHeight());
  }

  FakeImageHost mHost;
};

TEST_F(BlitterTest, FillRectComposesOverEachPixel) {
  // The source weight is the alpha a and the destination's is 256 - a, so red is (200 x 128 + 10 x
  // 128) >> 8 = 105. Over a transparent pixel the colour is scaled by 255 >> 8 and the alpha
  // becomes 0x80. Alpha 255 copies the colour, and alpha 0 leaves the pixel as it was.
  const struct {
    uint32_t dest;
    Color color;
    uint32_t expected;
  } cases[] = {
      {0xFF0A141E, Color(200, 100, 50, 128), 0xFF693C28}, // 105, 60, 40
      {0x00000000, Color(200, 100, 50, 128), 0x80C76331}, // w = 255: 199, 99, 49
      {0xFF0A141E, Color(200, 100, 50, 255), 0xFFC86432},
      {0xFF0A141E, Color(200, 100, 50, 0), 0xFF0A141E},
  };
  for (const auto& c : cases) {
    auto image = Filled(c.dest, 1, 1);
    image->FillRect(Rect(0, 0, 1, 1), c.color, DRAWMODE_ADDITIVE);
    EXPECT_EQ(Pixels(*image)[0], c.expected) << std::hex << c.dest << " " << c.color.ToInt();
  }
}

TEST_F(BlitterTest, FillRectStaysInsideTheImage) {
  auto image = Filled(0xFF000000, 3, 2);
  // The rectangle covers rows -4 to 0 and columns 1 to 10, so only columns 1 and 2 of row 0 lie
  // inside the 3 x 2 image.
  image->FillRect(Rect(1, -4, 10, 5), Color::White, DRAWMODE_NORMAL);
  EXPECT_EQ(Pixels(*image),
            (std::vector<uint32_t>{0xFF000000, ~0u, ~0u, 0xFF000000, 0xFF000000, 0xFF000000}));
}

TEST_F(BlitterTest, LinesWalkBresenhamFromTheirStart) {
  using Points = std::vector<std::pair<int, int>>;
  // Fractional endpoints land on the pixel at or below them: 1.5 goes to 1, 3.9 to 3, 4.2 to 4 and
  // 2.7 to 2.
  const struct {
    double x0, y0, x1, y1;
    Points expected;
  } cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {2, 4, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {0, 2, 4, 0, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {1.5, 1, 1.5, 3.9, {{1, 1}, {1, 2}, {1, 3}}},
      {4.2, 1, 2.7, 1, {{2, 1}, {3, 1}, {4, 1}}},
  };
  for (const auto& c : cases) {
    auto image = Filled(0xFF000000, 5, 5);
    image->DrawLine(c.x0, c.y0, c.x1, c.y1, Color(255, 0, 0), DRAWMODE_NORMAL);
    Points drawn;
    const auto pixels = Pixels(*image);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        if (pixels[y * 5 + x] != 0xFF000000)
          drawn.emplace_back(x, y);
    // Both lists are sorted by row, then column, so the check ignores the order in which pixels
    // were drawn.
    std::sort(drawn.begin(), drawn.end(), [](auto a, auto b) {
      return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
    });
    Points expected = c.expected;
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
      return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
    });
    EXPECT_EQ(drawn, expected) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
  }
}

TEST_F(BlitterTest, LinePixelValues) {
  // Opaque colours are scaled by 255 >> 8, so 255 stores 254 and 128 stores 127, and the alpha
  // becomes 0xFF. Translucent red over (100, 100, 200) gives (255 x 128 + 100 x 128) >> 8 = 177 =
  // 0xB1. Opaque additive adds unscaled and saturates: 200 + 100 caps at 255 and 10 + 50 = 60. At
  // alpha 128 the colour is halved first, so 255 x 128 >> 8 = 127, plus 10 gives 0x8A.
  const struct {
    const char* name;
    uint32_t dest;
    Color color;
    DrawMode mode;
    uint32_t expected;
  } cases[] = {
      {"opaque white stores 254", 0xFF000000, Color::White, DRAWMODE_NORMAL, 0xFFFEFEFE},
      {"opaque 128 stores 127", 0x00000000, Color(128, 0, 255), DRAWMODE_NORMAL, 0xFF7F00FE},
      {"translucent", 0xFF000000, Color(255, 0, 0, 128), DRAWMODE_NORMAL, 0xFF7F0000},
      {"translucent over colour", 0xFF6464C8, Color(255, 0, 0, 128), DRAWMODE_NORMAL, 0xFFB13264},
      {"additive", 0x40C80A00, Color(100, 50, 0), DRAWMODE_ADDITIVE, 0xFFFF3C00},
      {"additive translucent", 0xFF0A0A0A, Color(100, 50, 255, 128), DRAWMODE_ADDITIVE, 0xFF3C238A},
  };
  for (const auto& c : cases) {
    auto image = Filled(c.dest, 2, 2);
    image->DrawLine(0, 0, 1, 1, c.color, c.mode);
    // Index 3 is pixel (1, 1), the line's end.
    EXPECT_EQ(Pixels(*image)[3], c.expected) << c.name;
  }
  auto image = Filled(0xFF000000, 2, 2);
  const int count = image->GetChangeCount();
  // Mode 2 is neither normal nor additive, so nothing is drawn and the change count stays the
  // same.
  image->DrawLine(0, 0, 1, 1, Color::White, 2);
  EXPECT_EQ(Pixels(*image), std::vector<uint32_t>(4, 0xFF000000));
  EXPECT_EQ(image->GetChangeCount(), count);
}

TEST_F(BlitterTest, LinesLeavingTheImageDrawOnlyTheirInside) {
  auto image = Filled(0xFF000000, 4, 4);
  image->DrawLine(-3, -1, 6, 2, Color::White, DRAWMODE_NORMAL);
  image->DrawLine(2, -5, 3, 9, Color::White, DRAWMODE_ADDITIVE);
  int drawn = 0;
  for (uint32_t pixel : Pixels(*image))
    drawn += pixel != 0xFF000000;
  // Lines running off every side are clipped rather than dropped, and Pixels confirms the guard
  // word survived.
  EXPECT_GT(drawn, 3);
}

TEST_F(BlitterTest, NormalBlitValues) {
  // These use the same blend as FillRect, weighted by the source pixel's alpha. A tint multiplies
  // each channel, so red is 200 x 128 x 255 >> 16 = 99 = 0x63. A tint alpha of 128 scales the
  // coverage and lands one below the source-alpha case in every channel.
  const struct {
    const char* name;
    uint32_t dest, source;
    Color color;
    uint32_t expected;
  } cases[] = {
      {"half alpha onto opaque", 0xFF0A141E, 0x80C86432, Color::White, 0xFF693C28},
      {"opaque copies", 0xFF0A141E, 0xFFC86432, Color::White, 0xFFC86432},
      {"transparent skips", 0xFF0A141E, 0x00C86432, Color::White, 0xFF0A141E},
      {"onto transparent", 0x00000000, 0x80C86432, Color::White, 0x80C76331},
      {"tinted", 0xFF000000, 0xFFC86432, Color(128, 255, 64), 0xFF63630C},
      {"tint alpha halves", 0xFF0A141E, 0xFFC86432, Color(255, 255, 255, 128), 0xFF683B27},
      {"tint alpha zero", 0xFF0A141E, 0xFFC86432, Color(255, 255, 255, 0), 0xFF0A141E},
  };
  for (const auto& c : cases) {
    auto dest = Filled(c.dest, 1, 1);
    auto source = Filled(c.source, 1, 1);
    dest->Blit(source.get(), 0, 0, Rect(0, 0, 1, 1), c.color, DRAWMODE_NORMAL);
    EXPECT_EQ(Pixels(*dest)[0], c.expected) << c.name;
  }
}

TEST_F(BlitterTest, OpaqueDestinationsTakeRunsOfTheSource) {
  // Runs longer than the rectangle, starting mid-run, and a source in palette form.
  std::vector<uint32_t> row;
  // Columns 0 to 99 are transparent, 100 to 199 opaque and 200 to 299 half-alpha. The window 90 to
  // 209 therefore puts source 90 to 99 at dest 0 to 9 (unchanged), 100 to 199 at 10 to 109
  // (copied) and 200 to 209 at 110 to 119 (blended).
  for (int i = 0; i < 300; ++i)
    row.push_back(i < 100 ? 0x00FFFFFF : i < 200 ? 0xFF123456 : 0x80C86432);
  for (bool palette : {false, true}) {
    auto source = Make(row, 300);
    if (palette) {
      // The palette form must produce the same pixels as the direct form.
      ASSERT_TRUE(source->ConvertToPalette());
    }
    auto dest = Filled(0xFF0A141E, 120, 1);
    dest->Blit(source.get(), 0, 0, Rect(90, 0, 120, 1), Color::White, DRAWMODE_NORMAL);
    const auto pixels = Pixels(*dest);
    EXPECT_EQ(pixels[9], 0xFF0A141Eu) << palette;
    EXPECT_EQ(pixels[10], 0xFF123456u) << palette;
    EXPECT_EQ(pixels[109], 0xFF123456u) << palette;
    EXPECT_EQ(pixels[110], 0xFF693C28u) << palette;
    EXPECT_EQ(pixels[119], 0xFF693C28u) << palette;
  }
}

// An image known to be opaque takes the blit path for opaque destinations; clearing pixels
// must move it off that path, or a translucent pixel drawn into the hole comes out opaque.
TEST_F(BlitterTest, ClearedPixelsAreBlendedAsTransparent) {
  auto half = Filled(0x80C86432, 1, 1);
  for (bool whole : {false, true}) {
    auto dest = Filled(0xFF0A141E, 2, 1);
    // An all-opaque fill leaves the flag clear, so only clearing can move the image off the opaque
    // path.
    ASSERT_FALSE(dest->mHasTransparency);
    if (whole)
      dest->Clear();
    else
      dest->ClearRect(Rect(0, 0, 1, 1));
    dest->Blit(half.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, DRAWMODE_NORMAL);
    // 0x80C76331 is what a half-alpha pixel becomes over a transparent one, the same value as in
    // the FillRect cases.
    EXPECT_EQ(Pixels(*dest)[0], 0x80C76331u) << whole;
  }
}

TEST_F(BlitterTest, AdditiveBlitSaturatesAndKeepsTheDestinationAlpha) {
  // The destination is (100, 10, 0). A white source adds fully: red caps at 255, green is 10 + 200
  // = 0xD2, and the alpha stays 0x40. Source alpha 0 adds as much as 0xFF, while 0x80 halves it:
  // 200 x 128 >> 8 = 100. Tinted partial red is 200 x 128 x 255 >> 16 = 99, plus 100 gives 0xC7.
  const struct {
    const char* name;
    uint32_t source;
    Color color;
    uint32_t expected;
  } cases[] = {
      {"white", 0xFFC8C8C8, Color::White, 0x40FFD2C8},
      {"alpha 0 still adds", 0x00C8C8C8, Color::White, 0x40FFD2C8},
      {"partial alpha", 0x80C8C8C8, Color::White, 0x40C86E64},
      {"tinted", 0xFFC8C8C8, Color(255, 128, 0), 0x40FF6E00},
      {"tinted partial", 0x80C8C8C8, Color(255, 128, 0, 255), 0x40C73C00},
  };
  for (const auto& c : cases) {
    auto dest = Filled(0x40640A00, 1, 1); // (100, 10, 0), alpha 0x40
    auto source = Filled(c.source, 1, 1);
    dest->Blit(source.get(), 0, 0, Rect(0, 0, 1, 1), c.color, DRAWMODE_ADDITIVE);
    EXPECT_EQ(Pixels(*dest)[0], c.expected) << c.name;
  }
}

TEST_F(BlitterTest, BlitsThatCannotDrawLeaveTheImageAlone) {
  auto dest = Filled(0xFF000000, 2, 2);
  auto source = Filled(0xFFFFFFFF, 2, 2);
  Image notMemory;
  const int count = dest->GetChangeCount();
  // An unknown mode 2, and a plain Image source in either mode, leave both the pixels and the
  // change count untouched.
  dest->Blit(source.get(), 0, 0, Rect(0, 0, 2, 2), Color::White, 2);
  dest->Blit(&notMemory, 0, 0, Rect(0, 0, 2, 2), Color::White, DRAWMODE_NORMAL);
  dest->Blit(&notMemory, 0, 0, Rect(0, 0, 2, 2), Color::White, DRAWMODE_ADDITIVE);
  EXPECT_EQ(dest->GetChangeCount(), count);
  EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(4, 0xFF000000));
}

TEST_F(BlitterTest, BlitsAreCutToBothImages) {
  // The source holds 1 to 4 in blue. The first blit reaches only dest (2, 0), which takes source
  // (0, 1), holding 3. The second, placed at x -1 with a window running past the source's edge,
  // adds nothing inside the 3 x 3 image.
  auto source = Make({0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}, 2);
  for (DrawMode mode : {DRAWMODE_NORMAL, DRAWMODE_ADDITIVE}) {
    auto dest = Filled(0xFF000000, 3, 3);
    dest->Blit(source.get(), 2, -1, Rect(0, 0, 2, 2), Color::White, mode);
    dest->Blit(source.get(), -1, 2, Rect(1, 1, 5, 5), Color::White, mode);
    EXPECT_EQ(Pixels(*dest),
              (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFF000003, 0xFF000000, 0xFF000000,
                                     0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}))
        << mode;
  }
}

TEST_F(BlitterTest, ClipStretchFindsTheSourceWindow) {
  // Stretching a 10 x 4 source onto 20 x 8 is a half scale. A clip starting at x 5 moves the
  // source window to start at 2.5, 7.5 wide, and cuts the dest to (5, 0, 15, 8). A clip that
  // misses the dest, one that only touches its right edge at x 20, and a zero-width dest all
  // return false.
  const struct {
    Rect source, clip, dest;
    bool draws;
    FRect window;
    Rect clipped;
  } cases[] = {
      {{0, 0, 10, 4}, {5, 0, 100, 100}, {0, 0, 20, 8}, true, {2.5, 0, 7.5, 4}, {5, 0, 15, 8}},
      {{2, 1, 10, 4}, {0, 0, 100, 100}, {3, 3, 5, 8}, true, {2, 1, 10, 4}, {3, 3, 5, 8}},
      {{0, 0, 10, 4}, {0, 0, 4, 2}, {0, 0, 20, 8}, true, {0, 0, 2, 1}, {0, 0, 4, 2}},
      {{0, 0, 10, 4}, {50, 50, 10, 10}, {0, 0, 20, 8}, false, {}, {}},
      {{0, 0, 10, 4}, {20, 0, 10, 10}, {0, 0, 20, 8}, false, {}, {}},
      {{0, 0, 10, 4}, {0, 0, 10, 10}, {0, 0, 0, 8}, false, {}, {}},
  };
  for (const auto& c : cases) {
    FRect window;
    Rect clipped;
    const bool draws = MemoryImage::ClipStretch(c.source, c.clip, c.dest, window, clipped);
    EXPECT_EQ(draws, c.draws) << c.clip.mX;
    if (draws) {
      EXPECT_EQ(window, c.window) << c.clip.mX;
      EXPECT_EQ(clipped, c.clipped) << c.clip.mX;
    }
  }
}

TEST_F(BlitterTest, UnfilteredStretchRepeatsSourcePixels) {
  std::vector<uint32_t> row;
  for (uint32_t i = 0; i < 10; ++i)
    row.push_back(0xFF000000 | i * 20);
  auto source = Make(row, 10);
  // Ten columns stretched to twenty repeat each source column, so pixel j takes column j / 2.
  auto dest = Filled(0xFF000000, 20, 1);
  dest->BlitStretched(source.get(), Rect(0, 0, 20, 1), Rect(0, 0, 10, 1), Rect(0, 0, 20, 1),
                      Color::White, DRAWMODE_ADDITIVE, true);
  const auto pixels = Pixels(*dest);
  // Opaque pixels compose with w = 255 too: each channel c becomes c x 255 >> 8.
  for (int j = 0; j < 20; ++j)
    EXPECT_EQ(pixels[j], 0xFF000000u | uint32_t(j / 2 * 20 * 255 >> 8)) << j;

  // A half-transparent source composes; a tinted stretch draws nothing but still counts.
  auto half = Filled(0x80C86432, 1, 1);
  auto target = Filled(0xFF0A141E, 2, 2);
  target->BlitStretched(half.get(), Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), Rect(0, 0, 2, 2),
                        Color::White, DRAWMODE_NORMAL, true);
  EXPECT_EQ(Pixels(*target), std::vector<uint32_t>(4, 0xFF693C28));
  const int count = target->GetChangeCount();
  target->BlitStretched(source.get(), Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), Rect(0, 0, 2, 2),
                        Color(255, 0, 0), DRAWMODE_NORMAL, true);
  EXPECT_EQ(Pixels(*target), std::vector<uint32_t>(4, 0xFF693C28));
  // The tinted unfiltered stretch leaves every pixel as it was, yet the change count rises by
  // exactly one.
  EXPECT_EQ(target->GetChangeCount(), count + 1);
}

TEST_F(BlitterTest, FilteredStretchResamples) {
  // Opaque 0xFF8001 becomes 254, 127 and 0 through 255 >> 8 scaling, over any destination. A
  // half-alpha source over a transparent pixel matches the plain blit's 0x80C76331.
  const struct {
    const char* name;
    uint32_t source, dest;
    uint32_t expected;
  } cases[] = {
      {"opaque onto opaque", 0xFFFF8001, 0xFF0A141E, 0xFFFE7F00},
      {"opaque onto transparent", 0xFFFF8001, 0x00000000, 0xFFFE7F00},
      {"translucent onto transparent", 0x80C86432, 0x00000000, 0x80C76331},
  };
  for (const auto& c : cases) {
    // The cases are a full, a 1 x 1 and an offset 2 x 3 destination. All three start at row 0, so
    // the inside test checks only their height.
    for (const Rect& destRect : {Rect(0, 0, 3, 3), Rect(0, 0, 1, 1), Rect(1, 0, 2, 3)}) {
      auto source = Filled(c.source, 1, 1);
      auto dest = Filled(c.dest, 3, 3);
      dest->BlitStretched(source.get(), destRect, Rect(0, 0, 1, 1), Rect(0, 0, 3, 3), Color::White,
                          DRAWMODE_NORMAL, false);
      const auto pixels = Pixels(*dest);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
          const bool inside =
              x >= destRect.mX && x < destRect.mX + destRect.mWidth && y < destRect.mHeight;
          EXPECT_EQ(pixels[y * 3 + x], inside ? c.expected : c.dest)
              << c.name << " " << destRect.mWidth << "x" << destRect.mHeight << " at " << x << ","
              << y;
        }
    }
  }
}

TEST_F(BlitterTest, FilteredStretchBlendsNeighbours) {
  // Two columns, black and white: widening to 3 puts their mean in the middle; narrowing
  // to 1 averages them.
  auto source = Make({0xFF000000, 0xFFFFFFFF}, 2);
  auto wide = Filled(0xFF000000, 3, 1);
  wide->BlitStretched(source.get(), Rect(0, 0, 3, 1), Rect(0, 0, 2, 1), Rect(0, 0, 3, 1),
                      Color::White, DRAWMODE_NORMAL, false);
  // Middle: f = trunc(0.5 x 257) = 128, white weight 129; 255 x 129 x 256 >> 16 = 128,
  // then 128 x 255 >> 8 = 127.
  EXPECT_EQ(Pixels(*wide), (std::vector<uint32_t>{0xFF000000, 0xFF7F7F7F, 0xFFFEFEFE}));

  auto narrow = Filled(0xFF000000, 1, 1);
  narrow->BlitStretched(source.get(), Rect(0, 0, 1, 1), Rect(0, 0, 2, 1), Rect(0, 0, 1, 1),
                        Color::White, DRAWMODE_NORMAL, false);
  // Each column weighs trunc(0.5 x 257) = 128: 255 x 128 x 256 >> 16 = 127, x 255 >> 8.
  EXPECT_EQ(Pixels(*narrow)[0], 0xFF7E7E7Eu);
}

// Windows at the right and bottom edges of a palette source, and windows narrower than one
// pixel, must neither read nor write outside their buffers, and a uniform source must come
// out uniform.
TEST_F(BlitterTest, FilteredStretchEdgesStayInBounds) {
  const struct {
    const char* name;
    Rect source, dest, clip;
  } cases[] = {
      {"widen to the last column", {0, 0, 4, 4}, {0, 0, 9, 9}, {0, 0, 9, 9}},
      {"sub-pixel window onto 1", {1, 1, 1, 1}, {-5, -5, 10, 10}, {0, 0, 1, 1}},
      {"sub-pixel window onto 2", {1, 1, 1, 1}, {-5, -5, 10, 10}, {0, 0, 2, 2}},
      {"sub-pixel window onto 3", {3, 3, 1, 1}, {-5, -5, 10, 10}, {0, 0, 3, 3}},
      {"narrow to 1", {0, 0, 4, 4}, {0, 0, 1, 1}, {0, 0, 9, 9}},
      // Sizes at the edge of the int range: the far edges must not wrap around.
      {"huge size", {0, 0, 4, 4}, {0, 0, 2147483647, 2147483647}, {0, 0, 9, 9}},
      {"huge size from far left",
       {0, 0, 4, 4},
       {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647},
       {0, 0, 9, 9}},
  };
  for (const auto& c : cases) {
    // The source is uniform, so every drawn pixel should be 0x8040C0 scaled by 255 >> 8, which is
    // 0x7F3FBF.
    auto source = Filled(0xFF8040C0, 4, 4);
    ASSERT_TRUE(source->ConvertToPalette());
    auto dest = Filled(0xFF000000, 9, 9);
    dest->BlitStretched(source.get(), c.dest, c.source, c.clip, Color::White, DRAWMODE_NORMAL,
                        false);
    // Only the dest rectangle cut to the clip may change; every other pixel must stay black.
    const Rect drawn = c.dest.Intersection(c.clip);
    const auto pixels = Pixels(*dest);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        const bool inside = x >= drawn.mX && x < drawn.mX + drawn.mWidth && y >= drawn.mY &&
                            y < drawn.mY + drawn.mHeight;
        EXPECT_EQ(pixels[y * 9 + x], inside ? 0xFF7F3FBFu : 0xFF000000u)
            << c.name << " at " << x << "," << y;
      }
  }
}

} // namespace
} // namespace Lark
