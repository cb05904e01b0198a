// The vector forms of the software device's span blends against the scalar reference over
// seeded random rows, for targets with and without alpha and every tail length; and the
// scalar reference against the device's own per-pixel blend.
#include "platform/d3d/SpanBlend.h"

#include "platform/d3d/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace platform::span {
namespace {

uint32_t RandomPixel(std::mt19937& random) {
  auto channel = [&random] {
    const uint32_t pick = random() % 6;
    return pick == 0 ? 0u : pick == 1 ? 255u : uint32_t(random() & 0xFF);
  };
  return channel() << 24 | channel() << 16 | channel() << 8 | channel();
}

// A texture coordinate over a side of `size` texels: ordinary ones, on texel edges, on and
// near texel centres, far outside, beyond float.
double RandomCoordinate(std::mt19937& random, int size) {
  switch (random() % 9) {
  case 0:
    return double(int(random() % 64) - 16) / 16; // on texel edges of a side of 16
  case 1:
    return (double(int(random() % 64) - 16) + 0.5) / size; // texel centres
  case 2:
    return (double(int(random() % 64) - 16) + 0.5 + (double(random() % 5) - 2) / 1024) / size;
  case 3:
    return (double(random()) - 2147483648.0) * 1e3; // far outside
  case 4:
    return (random() % 2 ? 1 : -1) * 1e39; // beyond float
  default:
    return double(random()) / 4294967296.0 * 3 - 1;
  }
}

class SpanBlendTest : public ::testing::TestWithParam<InstructionSet> {};

TEST_P(SpanBlendTest, MatchesScalarReference) {
  if (!Available(GetParam())) {
    std::printf("%s span blends: not available on this processor or build, skipped\n",
                NameOf(GetParam()));
    GTEST_SKIP();
  }
  const Blends& scalar = For(InstructionSet::Scalar);
  const Blends& blends = For(GetParam());
  std::mt19937 random(31337);
  for (int round = 0; round < 600; ++round) {
    const int n = round % 37;
    const bool withAlpha = round % 2 == 0;
    const uint32_t readAlpha = withAlpha ? 0 : 0xFF000000u;
    const uint32_t writeMask = withAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    std::vector<uint32_t> texels(size_t(n) + 1), row(size_t(n) + 1);
    for (uint32_t& t : texels)
      t = RandomPixel(random);
    for (uint32_t& p : row)
      p = RandomPixel(random);
    for (bool additive : {false, true}) {
      std::vector<uint32_t> expected = row, actual = row;
      (additive ? scalar.add : scalar.over)(expected.data(), texels.data(), n, readAlpha,
                                            writeMask);
      (additive ? blends.add : blends.over)(actual.data(), texels.data(), n, readAlpha, writeMask);
      ASSERT_EQ(expected, actual) << (additive ? "add" : "over") << " round " << round;
    }
  }
}

// The stage's modulation and the R5G6B5 widening, over every tail length.
TEST_P(SpanBlendTest, ModulateAndWidenMatchScalarReference) {
  if (!Available(GetParam()))
    GTEST_SKIP();
  const Blends& scalar = For(InstructionSet::Scalar);
  const Blends& blends = For(GetParam());
  std::mt19937 random(4242);
  for (int round = 0; round < 400; ++round) {
    const int n = round % 41;
    std::vector<uint32_t> texels(size_t(n) + 1);
    for (uint32_t& t : texels)
      t = RandomPixel(random);
    const uint32_t colour = RandomPixel(random);
    std::vector<uint32_t> expected = texels, actual = texels;
    scalar.modulate(expected.data(), n, colour);
    blends.modulate(actual.data(), n, colour);
    ASSERT_EQ(expected, actual) << "modulate round " << round;
    // Exact against the stage's (t x k + 127) / 255 on one channel.
    if (n > 0) {
      ASSERT_EQ(expected[0] & 0xFF, ((texels[0] & 0xFF) * (colour & 0xFF) + 127) / 255);
    }

    std::vector<uint16_t> wide(size_t(n) + 1);
    for (uint16_t& w : wide)
      w = uint16_t(random());
    const uint32_t writeMask = round % 2 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    std::vector<uint32_t> want(size_t(n) + 1, 0x12345678), got(size_t(n) + 1, 0x12345678);
    scalar.widen565(want.data(), wide.data(), n, writeMask);
    blends.widen565(got.data(), wide.data(), n, writeMask);
    ASSERT_EQ(want, got) << "widen565 round " << round;
  }
}

// Texel places from random coordinates.
TEST_P(SpanBlendTest, ClampedTexelsMatchScalarReference) {
  if (!Available(GetParam()))
    GTEST_SKIP();
  const Blends& scalar = For(InstructionSet::Scalar);
  const Blends& blends = For(GetParam());
  std::mt19937 random(77);
  for (int round = 0; round < 500; ++round) {
    const int n = round % 29;
    const int width = 1 + int(random() % 300), height = 1 + int(random() % 300);
    std::vector<double> u(size_t(n) + 1), v(size_t(n) + 1);
    for (size_t i = 0; i < u.size(); ++i) {
      u[i] = RandomCoordinate(random, width);
      v[i] = RandomCoordinate(random, height);
    }
    std::vector<int32_t> wantColumns(u.size()), wantRows(u.size()), columns(u.size()),
        rows(u.size());
    scalar.clampedTexels(u.data(), v.data(), n, width, height, wantColumns.data(), wantRows.data());
    blends.clampedTexels(u.data(), v.data(), n, width, height, columns.data(), rows.data());
    ASSERT_EQ(wantColumns, columns) << "round " << round;
    ASSERT_EQ(wantRows, rows) << "round " << round;
  }
}

// Bilinear taps from random coordinates (on texel centres the weight rounds to 0 or 256);
// then the mix of random texels with those taps' weights, with weights at both ends, and
// with weights out of range (a coordinate far outside), which the vector forms leave to the
// scalar one.
TEST_P(SpanBlendTest, BilinearTapsAndMixMatchScalarReference) {
  if (!Available(GetParam()))
    GTEST_SKIP();
  const Blends& scalar = For(InstructionSet::Scalar);
  const Blends& blends = For(GetParam());
  std::mt19937 random(2027);
  for (int round = 0; round < 500; ++round) {
    const int n = round % 43;
    const int width = 1 + int(random() % 300), height = 1 + int(random() % 300);
    std::vector<double> u(size_t(n) + 1), v(size_t(n) + 1);
    for (size_t i = 0; i < u.size(); ++i) {
      u[i] = RandomCoordinate(random, width);
      v[i] = RandomCoordinate(random, height);
    }
    struct Places {
      explicit Places(size_t n) : columns(n * 6, -7) {}
      std::vector<int32_t> columns;
      BilinearTaps Taps() {
        int32_t* p = columns.data();
        const size_t n = columns.size() / 6;
        return {p, p + n, p + 2 * n, p + 3 * n, p + 4 * n, p + 5 * n};
      }
    } want(u.size()), got(u.size());
    scalar.bilinearTaps(u.data(), v.data(), n, width, height, want.Taps());
    blends.bilinearTaps(u.data(), v.data(), n, width, height, got.Taps());
    ASSERT_EQ(want.columns, got.columns) << "taps round " << round;

    std::vector<uint32_t> texels(u.size() * 4);
    for (uint32_t& t : texels)
      t = RandomPixel(random);
    std::vector<int32_t> wx(want.Taps().wx, want.Taps().wx + u.size());
    std::vector<int32_t> wy(want.Taps().wy, want.Taps().wy + u.size());
    for (size_t i = 0; i < u.size(); ++i) {
      const int pick = int(random() % 8);
      if (pick == 0)
        wx[i] = int(random() % 2) * 256;
      else if (pick == 1)
        wy[i] = int(random() % 2) * 256;
      else if (pick == 2)
        wx[i] = wy[i] = 256;
    }
    const size_t k = u.size();
    const BilinearTexels four = {texels.data(), texels.data() + k, texels.data() + 2 * k,
                                 texels.data() + 3 * k};
    std::vector<uint32_t> expected(k, 0x5A5A5A5A), actual(k, 0x5A5A5A5A);
    scalar.mixBilinear(four, wx.data(), wy.data(), n, expected.data());
    blends.mixBilinear(four, wx.data(), wy.data(), n, actual.data());
    ASSERT_EQ(expected, actual) << "mix round " << round;
  }
}

// The mix itself on one channel: the rows by wx, then by wy, rounded once.
TEST(SpanBlendMixTest, MixesRowsThenColumnsRoundingOnce) {
  struct Case {
    uint32_t c00, c10, c01, c11;
    int wx, wy;
    uint32_t mixed;
  };
  const Case cases[] = {
      {0xFF, 0x00, 0x00, 0x00, 0, 0, 0xFF},   // all weight on the upper left
      {0x00, 0xFF, 0x00, 0x00, 256, 0, 0xFF}, // all on the upper right
      {0x00, 0x00, 0x00, 0xFF, 256, 256, 0xFF},
      {0xFF, 0x00, 0x00, 0x00, 128, 128, 0x40}, // 255 / 4 = 63.75
      {0xFF000000u, 0xFF000000u, 0, 0, 77, 128, 0x80000000u},
      {0x00FF0000u, 0, 0, 0, 1, 255, 0x00010000u},                       // 255 x 255 / 65536 = 0.99
      {0x0000FF00u, 0x0000FF00u, 0x0000FF00u, 0, 128, 128, 0x0000BF00u}, // 191.25
  };
  const Blends& vector = Active();
  for (const Case& c : cases) {
    EXPECT_EQ(MixBilinear(c.c00, c.c10, c.c01, c.c11, c.wx, c.wy), c.mixed)
        << std::hex << c.c00 << " " << c.wx << " " << c.wy;
    // Eight alike, so the vector form of the processor runs it too.
    std::vector<uint32_t> t[4];
    for (int i = 0; i < 4; ++i)
      t[i].assign(8, (&c.c00)[i]);
    const std::vector<int32_t> wx(8, c.wx), wy(8, c.wy);
    std::vector<uint32_t> out(8);
    vector.mixBilinear({t[0].data(), t[1].data(), t[2].data(), t[3].data()}, wx.data(), wy.data(),
                       8, out.data());
    EXPECT_EQ(out, std::vector<uint32_t>(8, c.mixed));
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, SpanBlendTest,
                         ::testing::Values(InstructionSet::Sse2, InstructionSet::Avx2),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Whole triangles through the rasterizer's span path (no device fault) and through its
// per-pixel path (a fault that changes nothing for an opaque white colour handing the texel
// on) must leave the same target: random textures of each 32- and 16-bit layout, random
// quads (stretched, shrunk, flipped, partly off the target), each addressing and blend.
PixelFormat Format(int bits, uint32_t alphaMask) {
  PixelFormat f;
  f.bitCount = bits;
  if (bits == 16) {
    f.redMask = 0xF800, f.greenMask = 0x07E0, f.blueMask = 0x001F;
  } else {
    f.redMask = 0xFF0000, f.greenMask = 0xFF00, f.blueMask = 0xFF, f.alphaMask = alphaMask;
  }
  return f;
}

// The rounds of random quads drawn both ways. colourOf gives each round's one vertex
// colour; linear filters every other round; flagged asks for the per-pixel path with the
// reference flag instead of a fault that changes nothing.
struct Rounds {
  uint32_t (*colourOf)(std::mt19937&);
  bool linear;
  bool flagged;
};

void DrawBothWays(const Rounds& rounds) {
  std::mt19937 random(8);
  const PixelFormat textureFormats[] = {Format(32, 0xFF000000), Format(32, 0), Format(16, 0)};
  const PixelFormat targetFormats[] = {Format(32, 0xFF000000), Format(32, 0)};
  const uint32_t destBlends[] = {D3DBLEND_INVSRCALPHA, D3DBLEND_ONE};
  const int kTarget = 24;
  for (int round = 0; round < 240; ++round) {
    const PixelFormat& tf = textureFormats[round % 3];
    const PixelFormat& df = targetFormats[(round / 3) % 2];
    const int tw = 1 + int(random() % 9), th = 1 + int(random() % 9);
    std::vector<uint8_t> texture(size_t(tw) * th * 4);
    for (uint8_t& b : texture)
      b = uint8_t(random() % 3 == 0 ? (random() % 2) * 255 : random());
    std::vector<uint8_t> target(size_t(kTarget) * kTarget * 4);
    for (uint8_t& b : target)
      b = uint8_t(random());

    RasterSurface t;
    t.pixels = texture.data();
    t.format = tf;
    t.width = tw;
    t.height = th;
    t.pitch = tw * tf.BytesPerPixel();
    t.Describe();
    RasterState state;
    state.target.pixels = nullptr;
    state.target.format = df;
    state.target.width = state.target.height = kTarget;
    state.target.pitch = kTarget * 4;
    state.target.Describe();
    state.clip = {0, 0, kTarget, kTarget};
    state.texture = &t;
    state.blend = round % 5 != 0;
    state.srcBlend = D3DBLEND_SRCALPHA;
    state.destBlend = destBlends[round % 2];
    state.colorOp = D3DTOP_MODULATE;
    state.colorArg1 = D3DTA_TEXTURE;
    state.colorArg2 = D3DTA_DIFFUSE;
    state.alphaOp = D3DTOP_MODULATE;
    state.alphaArg1 = D3DTA_TEXTURE;
    state.alphaArg2 = D3DTA_DIFFUSE;
    state.addressU = round % 4 == 1 ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
    state.addressV = round % 4 == 2 ? D3DTADDRESS_MIRROR : D3DTADDRESS_CLAMP;
    state.cullMode = D3DCULL_NONE;

    auto coordinate = [&random] { return float(int(random() % 40) - 8) + float(random() % 4) / 4; };
    auto texcoord = [&random] { return float(int(random() % 24) - 4) / 8; };
    TLVertex quad[4];
    for (TLVertex& v : quad) {
      v.sx = coordinate();
      v.sy = coordinate();
      v.tu = texcoord();
      v.tv = texcoord();
    }
    const uint32_t colour = rounds.colourOf(random);
    state.linearMag = state.linearMin = rounds.linear && round % 2 == 1;
    if (round % 3 == 0) {
      // Upright, as sprites are drawn: texture rows run along the screen rows.
      // A left edge on pixel centres: every row starts with the same u.
      const float left = std::floor(quad[0].sx), right = quad[1].sx, top = quad[0].sy,
                  bottom = quad[2].sy;
      const float u0 = quad[0].tu, u1 = quad[1].tu, v0 = quad[0].tv, v1 = quad[2].tv;
      quad[0] = quad[1] = quad[2] = quad[3] = TLVertex{};
      const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
      const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
      for (int i = 0; i < 4; ++i) {
        quad[i].sx = xs[i];
        quad[i].sy = ys[i];
        quad[i].tu = us[i];
        quad[i].tv = vs[i];
      }
    }
    for (TLVertex& v : quad)
      v.color = colour;
    std::vector<uint8_t> expected = target, actual = target;
    RasterState perPixel = state;
    if (rounds.flagged)
      perPixel.perPixel = true;
    else
      perPixel.fault = DeviceFault::IgnoreDiffuseAlpha;
    perPixel.target.pixels = expected.data();
    state.target.pixels = actual.data();
    // The same quad again with its right edge reaching further into the texture: rows that
    // start at the same place with another step.
    TLVertex wider[4] = {quad[0], quad[1], quad[2], quad[3]};
    wider[1].tu += 0.375f;
    wider[3].tu += 0.375f;
    for (const RasterState* s : {&perPixel, &state}) {
      RasterTriangle(*s, quad[0], quad[1], quad[2]);
      RasterTriangle(*s, quad[1], quad[3], quad[2]);
      RasterTriangle(*s, wider[0], wider[1], wider[2]);
      RasterTriangle(*s, wider[1], wider[3], wider[2]);
    }
    ASSERT_EQ(expected, actual) << "round " << round;
  }
}

TEST(SpanBlendReferenceTest, SpanPathDrawsWhatThePerPixelPathDraws) {
  DrawBothWays({[](std::mt19937&) { return 0xFFFFFFFFu; }, false, false});
}

// Tinted colours (alpha, colour or both below full) and bilinear filtering take the span
// path too, with the stage's modulation done over the whole span.
TEST(SpanBlendReferenceTest, TintedAndBilinearSpansDrawWhatThePerPixelPathDraws) {
  DrawBothWays({[](std::mt19937& random) {
                  const uint32_t pick = random() % 4;
                  return pick == 0   ? 0xFFFFFFFFu
                         : pick == 1 ? 0x80FFFFFFu | uint32_t(random() & 0x7F) << 24
                                     : uint32_t(random()) | 0x01000000u;
                },
                true, true});
}

} // namespace
} // namespace platform::span
