/*
 * Checks the surface blitters (fills, lines, and normal, additive and mirrored blits) in the 565,
 * 555 and 888 formats by comparing what lands on a surface with slow references. Ref recomputes
 * each blend per pixel from the format's channel masks, and LinePixels replays the line walk to
 * find which pixels a line touches. The fixture builds destination pictures and reads back either
 * their colour bits or their whole stored words. Each test reopens the display per format with
 * TearDown followed by Open, and one test also runs the vector row kernels against the scalar ones
 * word for word.
 */
#include "lark/graphics/SurfaceBlitters.h"

#include "lark/graphics/PixelKernels.h"
#include "tests/lark/graphics/SurfaceTestDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Lark {
namespace {

// The three surface formats, as the tests open them.
struct FormatCase {
  const char* name;
  int depth;
  bool use555;
};
// Both 16-bit cases share a depth; only use555 picks the 5-5-5 layout over 5-6-5.
const FormatCase kFormats[] = {{"565", 16, false}, {"555", 16, true}, {"888", 32, false}};

// A slow per-pixel reference written straight from the blitter formulas, with the format
// as run-time values. Pixels are raw surface values; only the colour bits are compared.
struct Ref {
  // Channel order in M, S and W is red, green, blue; wide selects the 32-bit rounding variants.
  explicit Ref(const platform::PixelFormat& f) : wide(f.bitCount == 32) {
    const uint32_t masks[3] = {f.redMask, f.greenMask, f.blueMask};
    for (int c = 0; c < 3; ++c) {
      M[c] = masks[c];
      // S is the channel's lowest bit and W its width: 565 red 0xF800 gives S 11 and W 5.
      S[c] = uint32_t(std::countr_zero(masks[c]));
      W[c] = uint32_t(std::popcount(masks[c]));
    }
  }
  // Clamps a channel value to the channel's maximum, so with W 5 anything above 31 becomes 31.
  uint32_t T(int c, uint32_t i) const { return std::min(i, (1u << W[c]) - 1); }
  uint32_t ColorBits() const { return wide ? 0xFFFFFF : 0xFFFF; }

  // Opaque fills scale each mask by the colour: in 888, white red gives (0xFF0000 x 255) >> 8 &
  // 0xFF0000 = 0xFE0000, hence 0xFEFEFE, while 16-bit uses col + 1 so white fills to 0xFFFF.
  uint32_t FillNormal(uint32_t d, const Color& k) const {
    const uint32_t a = uint32_t(k.mAlpha),
                   col[3] = {uint32_t(k.mRed), uint32_t(k.mGreen), uint32_t(k.mBlue)};
    uint32_t v = 0;
    if (a == 255) {
      for (int c = 0; c < 3; ++c)
        v += wide ? (M[c] * col[c]) >> 8 & M[c] : (M[c] * (col[c] + 1)) >> 8 & M[c];
      return v;
    }
    // Translucent fills add the alpha-scaled colour, plus one step, to the destination kept at 256
    // - a; with alpha 0 both terms reduce to d & M, so the pixel is unchanged in every format.
    for (int c = 0; c < 3; ++c)
      v += (M[c] * (((a * col[c] + (wide ? 127 : 128)) >> 8) + 1)) >> 8 & M[c];
    for (int c = 0; c < 3; ++c)
      v += ((d & M[c]) * (256 - a) + (wide ? 0 : M[c])) >> 8 & M[c];
    return v;
  }
  // The colour is scaled by alpha over 255, cut to the channel width and added to the destination
  // channel, then clamped: opaque white adds 31 to a 5-bit channel and saturates it, while black
  // adds nothing.
  uint32_t Additive(uint32_t d, const Color& k) const {
    const uint32_t a = uint32_t(k.mAlpha),
                   col[3] = {uint32_t(k.mRed), uint32_t(k.mGreen), uint32_t(k.mBlue)};
    uint32_t v = 0;
    for (int c = 0; c < 3; ++c)
      v |= T(c, ((a * col[c] / 255) >> (8 - W[c])) + ((d & M[c]) >> S[c])) << S[c];
    return v;
  }
  // M >> 1 rounds each product; opaque white red in 565 gives (0x7C00 + 0xF800 x 255) >> 8 &
  // 0xF800 = 0xF000, so a white 565 line is 0xF7DE rather than 0xFFFF.
  uint32_t LineNormal(uint32_t d, const Color& k) const {
    const uint32_t a = uint32_t(k.mAlpha),
                   col[3] = {uint32_t(k.mRed), uint32_t(k.mGreen), uint32_t(k.mBlue)};
    uint32_t v = 0;
    if (a == 255) {
      for (int c = 0; c < 3; ++c)
        v += ((M[c] >> 1) + M[c] * col[c]) >> 8 & M[c];
      return v;
    }
    for (int c = 0; c < 3; ++c)
      v += ((M[c] >> 1) + M[c] * ((a * col[c] + 128) >> 8)) >> 8 & M[c];
    for (int c = 0; c < 3; ++c)
      v += ((M[c] >> 1) + (d & M[c]) * (256 - a)) >> 8 & M[c];
    return v;
  }
  // One source native word s onto d; nullopt-like false when the pixel is left alone.
  bool BlitNormal(uint32_t& d, uint32_t s, const Color& k) const {
    // Source words are premultiplied native pixels with their alpha in the top byte.
    const uint32_t sa = s >> 24;
    if (sa == 0)
      return false;
    uint32_t v = 0;
    // Untinted: an opaque source is stored as it is, and a partial one adds the destination scaled
    // by 256 - sa to the premultiplied source.
    if (k == Color::White) {
      if (sa == 255) {
        d = s;
        return true;
      }
      v = s;
      for (int c = 0; c < 3; ++c)
        v += (d & M[c]) * (256 - sa) >> 8 & M[c];
      d = v;
      return true;
    }
    const uint32_t a = uint32_t(k.mAlpha);
    const uint32_t f[3] = {a * uint32_t(k.mRed) / 255, a * uint32_t(k.mGreen) / 255,
                           a * uint32_t(k.mBlue) / 255};
    // Tinted: each channel factor is alpha x colour / 255; at half alpha over an opaque source, i
    // = 256 - 255 x 128 / 255 = 128 and f = 128, so both sides weigh 128.
    if (sa == 255 && a == 255) {
      for (int c = 0; c < 3; ++c)
        v += ((s & M[c]) * f[c]) >> 8 & M[c];
    } else {
      const uint32_t i = 256 - sa * a / 255;
      for (int c = 0; c < 3; ++c)
        v += ((d & M[c]) * i + (s & M[c]) * f[c]) >> 8 & M[c];
    }
    d = v;
    return true;
  }
  bool BlitAdditive(uint32_t& d, uint32_t s, const Color& k) const {
    // A source with no colour bits adds nothing, so its destination word is not rewritten.
    if ((s & 0xFFFFFF) == 0)
      return false;
    const uint32_t a = uint32_t(k.mAlpha);
    const uint32_t f[3] = {a * uint32_t(k.mRed) / 255, a * uint32_t(k.mGreen) / 255,
                           a * uint32_t(k.mBlue) / 255};
    uint32_t v = 0;
    for (int c = 0; c < 3; ++c) {
      // White adds the raw channels; a tint first scales the source channel by f / 256, and T
      // clamps the sum before it is shifted back into place.
      const uint32_t sum = k == Color::White
                               ? ((d & M[c]) + (s & M[c])) >> S[c]
                               : ((d & M[c]) >> S[c]) + f[c] * ((s & M[c]) >> S[c]) / 256;
      v |= T(c, sum) << S[c];
    }
    d = v;
    return true;
  }
  // p is the picture's own ARGB word, not the native one; ch takes red, green and blue from bits
  // 16, 8 and 0 and blends them over d by a, rounded by M >> 1.
  uint32_t FromBits(uint32_t d, uint32_t p) const {
    const uint32_t a = p >> 24;
    uint32_t v = 0;
    for (int c = 0; c < 3; ++c) {
      const uint32_t ch = (p >> (16 - 8 * c)) & 0xFF;
      v += wide ? ((d & M[c]) * (256 - a) + M[c] * ((ch * a) >> 8) + (M[c] >> 1)) >> 8 & M[c]
                : ((d & M[c]) * (256 - a) + (M[c] >> 1) + ((ch * a * M[c]) >> 8)) >> 8 & M[c];
    }
    return v;
  }

  bool wide;
  uint32_t M[3], S[3], W[3];
};

// The pixels the line walk draws, following the walk's description step by step.
std::vector<std::pair<int, int>> LinePixels(double x1, double y1, double x2, double y2) {
  std::vector<std::pair<int, int>> out;
  // The axis with the larger extent is walked one pixel at a time; ties go to y.
  const bool xMajor = std::fabs(x2 - x1) > std::fabs(y2 - y1);
  double A0 = xMajor ? x1 : y1, B0 = xMajor ? y1 : x1, A1 = xMajor ? x2 : y2, B1 = xMajor ? y2 : x2;
  // The endpoints are swapped so the walk always goes up the major axis.
  if (A1 < A0) {
    std::swap(A0, A1);
    std::swap(B0, B1);
  }
  const double dA = A1 - A0, dB = std::fabs(B1 - B0);
  const int minor = B1 - B0 >= 0 ? 1 : -1;
  int Ai = int(A0), Bi = int(B0);
  auto add = [&](int a, int b) { out.push_back(xMajor ? std::pair{a, b} : std::pair{b, a}); };
  add(Ai, Bi);
  // For (0, 4) to (4, 6): dA 4 and dB 2 give inc0 4, inc1 -4 and a start error 0, so the walk
  // steps the minor axis at A 2 and 4, lighting (0,4) (1,4) (2,5) (3,5) (4,6).
  const int inc0 = int(2 * dB), inc1 = int(2 * (dB - dA));
  int e = int((B0 - Bi) * inc0 + int(2 * dB - dA));
  // A single point has dA 0 and no pass of this loop, so only the starting pixel is drawn.
  for (int A = Ai + 1; A <= A1; ++A) {
    if (e < 1) {
      e += inc0;
    } else {
      Bi += minor;
      // The walk ends once a minor step would leave the span between the two endpoints.
      if (A < std::min(A0, A1) || A > std::max(A0, A1) || Bi < std::min(B0, B1) ||
          Bi > std::max(B0, B1))
        break;
      e += inc1;
    }
    add(A, Bi);
  }
  return out;
}

class SurfaceBlittersTest : public SurfaceTest {
protected:
  // A destination picture with its surface, every pixel the given ARGB colour.
  DDImage* Destination(int width, int height, uint32_t argb) {
    // Picture builds a DDImage from the pixel vector, and the surface must exist before anything
    // can be drawn on it.
    DDImage* dest = Picture(std::vector<uint32_t>(size_t(width) * height, argb), width, height);
    EXPECT_TRUE(dest->GenerateSurface());
    return dest;
  }
  uint32_t Pixel(DDImage* dest, int x, int y) {
    // Only the colour bits are kept, so the alpha or unused bits of a stored word never affect a
    // comparison.
    return SurfacePixel(dest->GetSurface(), x, y) & (mDisplay->mBitCount == 32 ? 0xFFFFFF : 0xFFFF);
  }
  // Every pixel's colour bits, row by row.
  std::vector<uint32_t> Snapshot(DDImage* dest) {
    std::vector<uint32_t> out;
    EXPECT_TRUE(dest->LockSurface());
    const platform::SurfaceDesc& d = dest->GetLockedDesc();
    const uint32_t bits = d.pixelFormat.bitCount == 32 ? 0xFFFFFF : 0xFFFF;
    for (int y = 0; y < d.height; ++y) {
      // Rows are stepped by the surface pitch, which may be wider than the pixels themselves.
      const uint8_t* row = static_cast<const uint8_t*>(d.surface) + y * d.pitch;
      for (int x = 0; x < d.width; ++x)
        out.push_back((d.pixelFormat.bitCount == 16 ? reinterpret_cast<const uint16_t*>(row)[x]
                                                    : reinterpret_cast<const uint32_t*>(row)[x]) &
                      bits);
    }
    dest->UnlockSurface();
    return out;
  }
  // Built from the draw surface's format, so the masks match whatever Open chose.
  Ref Reference() {
    platform::SurfaceDesc desc;
    mDisplay->mDrawSurface->GetSurfaceDesc(desc);
    return Ref(desc.pixelFormat);
  }
};

// Every stored word of a surface, top byte included, row by row.
std::vector<uint32_t> Words(DDImage* dest) {
  // Unlike Snapshot, the whole stored word is returned, so the top byte is compared too.
  std::vector<uint32_t> out;
  EXPECT_TRUE(dest->LockSurface());
  const platform::SurfaceDesc& d = dest->GetLockedDesc();
  for (int y = 0; y < d.height; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(d.surface) + y * d.pitch;
    for (int x = 0; x < d.width; ++x)
      out.push_back(d.pixelFormat.bitCount == 16 ? reinterpret_cast<const uint16_t*>(row)[x]
                                                 : reinterpret_cast<const uint32_t*>(row)[x]);
  }
  dest->UnlockSurface();
  return out;
}

void SetWords(DDImage* dest, const std::vector<uint32_t>& words) {
  ASSERT_TRUE(dest->LockSurface());
  const platform::SurfaceDesc& d = dest->GetLockedDesc();
  for (int y = 0; y < d.height; ++y) {
    uint8_t* row = static_cast<uint8_t*>(d.surface) + y * d.pitch;
    for (int x = 0; x < d.width; ++x) {
      // words must hold width x height entries in row order; a 16-bit surface keeps only the low
      // half of each.
      const uint32_t v = words[size_t(y) * d.width + x];
      if (d.pixelFormat.bitCount == 16)
        reinterpret_cast<uint16_t*>(row)[x] = uint16_t(v);
      else
        reinterpret_cast<uint32_t*>(row)[x] = v;
    }
  }
  dest->UnlockSurface();
}

// The blits that go through the row kernels store the same words, top byte included, with
// every instruction set as with the scalar one: sprites of odd and even widths with clear,
// opaque and partial runs (short and past a register), from their own pixels and from a
// palette, white and tinted, plain and mirrored, placed across every edge, onto 16- and
// 32-bit surfaces whose words start random. Untinted 32-bit blits also match the blend
// written per pixel: a clear source pixel leaves the word, any other gives
// s + scale(d, 256 - s_a), the source itself when opaque.
TEST_F(SurfaceBlittersTest, EveryInstructionSetStoresTheSameWords) {
  using PixelKernels::InstructionSet;
  // The current set is remembered and put back at the end, so later tests run with whatever set
  // was chosen before.
  const InstructionSet before = PixelKernels::UseSet(InstructionSet::Scalar);
  for (InstructionSet set : {InstructionSet::Sse2, InstructionSet::Avx2}) {
    // Sets the CPU lacks are skipped instead of failing.
    if (!PixelKernels::Available(set))
      continue;
    for (const FormatCase& format : kFormats) {
      SCOPED_TRACE(testing::Message() << PixelKernels::NameOf(set) << " " << format.name);
      TearDown();
      Open(format.depth, format.use555);
      const bool wide = format.depth == 32;
      // A fixed seed makes each draw, and so each failure, repeatable.
      std::mt19937 rng(777);
      auto pick = [&rng](int n) { return int(rng() % uint32_t(n)); };
      // An odd width makes row ends fall in the middle of vector registers.
      const int W = 67, H = 9;
      DDImage* scalar = Destination(W, H, 0xFF000000);
      DDImage* vector = Destination(W, H, 0xFF000000);
      std::vector<uint32_t> start(size_t(W) * H);
      // Random starting words, limited to 16 bits on 16-bit surfaces, mean any stray write shows
      // up.
      for (uint32_t& v : start)
        v = wide ? uint32_t(rng()) : rng() & 0xFFFF;
      SetWords(scalar, start);
      SetWords(vector, start);
      for (int draw = 0; draw < 300; ++draw) {
        const int sw = 1 + pick(77), sh = 1 + pick(4);
        std::vector<uint32_t> pixels(size_t(sw) * sh);
        const bool fewColours = pick(3) == 0; // so a palette form can be made
        for (size_t i = 0; i < pixels.size();) {
          const int kind = pick(3);
          // With few colours there are only three (0x404040, 0x808080, 0xC0C0C0), so the sprite
          // can be turned into a palette form.
          const uint32_t colour = fewColours ? 0x404040u * uint32_t(1 + pick(3)) : rng() & 0xFFFFFF;
          // Kind 0 gives clear pixels, 1 opaque and 2 a partial alpha from 1 to 254.
          const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + uint32_t(pick(254));
          // One run in four is 16 to 45 pixels long, past a register's width; the rest are 1 to 9.
          const int n = pick(4) == 0 ? 16 + pick(30) : 1 + pick(9);
          for (int k = 0; k < n && i < pixels.size(); ++k, ++i)
            pixels[i] = alpha << 24 | (kind == 0 && pick(2) ? 0 : colour);
        }
        MemoryImage source(&mHost);
        source.SetBits(pixels.data(), sw, sh);
        if (fewColours && pick(2) == 0)
          source.ConvertToPalette();
        const Color color = pick(3)
                                ? Color::White
                                : Color(pick(256), pick(256), pick(256), pick(2) ? 255 : pick(256));
        // The source rectangle can start one pixel left of the sprite and run past its right edge;
        // its top is 0 or 1.
        const Rect sourceRect(pick(3) - 1, pick(2), sw + 1 - pick(4), sh);
        // x runs from 2 - sw to W + 1 and y from -1 to H, so draws cross every edge.
        const int x = pick(W + sw) - sw + 2, y = pick(H + 2) - 1;
        const bool mirrored = pick(4) == 0;
        SCOPED_TRACE(testing::Message() << "draw " << draw << ": " << sw << "x" << sh << " at " << x
                                        << "," << y << " colour " << color.ToInt() << " mirrored "
                                        << mirrored << " palette " << source.HasPalette());
        // The words from before the draw seed the per-pixel model below.
        const std::vector<uint32_t> was = Words(scalar);
        // Both destinations start equal and take the same draw, one with scalar kernels and one
        // with the set under test.
        for (auto [dest, kernels] : {std::pair{scalar, InstructionSet::Scalar}, {vector, set}}) {
          PixelKernels::UseSet(kernels);
          mirrored ? dest->BlitMirroredNormal(&source, x, y, sourceRect, color)
                   : dest->BlitNormal(&source, x, y, sourceRect, color);
        }
        PixelKernels::UseSet(InstructionSet::Scalar);
        const std::vector<uint32_t> want = Words(scalar), got = Words(vector);
        for (size_t i = 0; i < want.size(); ++i)
          ASSERT_EQ(want[i], got[i]) << "pixel " << i % W << "," << i / W;
        // The per-pixel model below covers only untinted, unmirrored 32-bit draws.
        if (!wide || mirrored || !(color == Color::White))
          continue;
        const uint32_t* native = source.GetPremultipliedNativeData(mDisplay.get());
        const uint8_t* indices = source.GetPaletteIndices();
        std::vector<uint32_t> model = was;
        for (int j = 0; j < sourceRect.mHeight; ++j)
          for (int i = 0; i < sourceRect.mWidth; ++i) {
            const int sx = sourceRect.mX + i, sy = sourceRect.mY + j;
            // sy is never negative here because the source rectangle's top is 0 or 1.
            if (x + i < 0 || x + i >= W || y + j < 0 || y + j >= H || sx < 0 || sx >= sw ||
                sy >= sh)
              continue;
            const size_t at = size_t(sy) * sw + sx;
            // A palette source looks each pixel up through its index into the native entries.
            const uint32_t s = indices ? native[indices[at]] : native[at];
            uint32_t& d = model[size_t(y + j) * W + x + i];
            const uint32_t inv = 256 - (s >> 24);
            // Red and blue are scaled together under 0xFF00FF and green alone: d 0x804020 at inv
            // 128 becomes 0x402010 before s is added.
            if (s >> 24)
              d = s +
                  ((((d & 0xFF00FF) * inv >> 8) & 0xFF00FF) + (((d & 0xFF00) * inv >> 8) & 0xFF00));
          }
        for (size_t i = 0; i < want.size(); ++i)
          ASSERT_EQ(want[i], model[i]) << "model, pixel " << i % W << "," << i / W;
      }
    }
  }
  PixelKernels::UseSet(before);
}

// The worked values, in every format.
TEST_F(SurfaceBlittersTest, WorkedFillAndLineValues) {
  // Per format, in kFormats order: a white fill and a white line on an opaque background.
  struct Expect {
    uint32_t whiteFill, whiteLine;
  } expected[] = {{0xFFFF, 0xF7DE}, {0x7FFF, 0x7BDE}, {0xFEFEFE, 0xFEFEFE}};
  for (size_t f = 0; f < 3; ++f) {
    SCOPED_TRACE(kFormats[f].name);
    TearDown();
    Open(kFormats[f].depth, kFormats[f].use555);
    DDImage* dest = Destination(8, 8, 0xFF336699);
    const uint32_t background = Pixel(dest, 0, 0);
    dest->FillRectNormal(Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(Pixel(dest, 1, 0), expected[f].whiteFill);
    // Zero alpha must leave the background as it was.
    dest->FillRectNormal(Rect(0, 1, 2, 1), Color(255, 255, 255, 0));
    EXPECT_EQ(Pixel(dest, 0, 1), background);
    dest->FillRectAdditive(Rect(0, 2, 2, 1), Color(0, 0, 0, 255));
    EXPECT_EQ(Pixel(dest, 0, 2), background);
    // Opaque white added saturates every channel: 0xFFFF in 565, 0x7FFF in 555, 0xFFFFFF in 888.
    dest->FillRectAdditive(Rect(0, 3, 2, 1), Color::White);
    EXPECT_EQ(Pixel(dest, 0, 3), f == 2 ? 0xFFFFFFu : f == 1 ? 0x7FFFu : 0xFFFFu);
    // A line from (0, 0) to (4, 2): error 0, inc0 4, inc1 -4.
    DDImage* lines = Destination(8, 8, 0xFF000000);
    lines->DrawLineNormal(0, 4, 4, 6, Color::White);
    // A zero-length line still lights its single point.
    lines->DrawLineNormal(6, 6, 6, 6, Color::White);
    const std::set<std::pair<int, int>> lit{{0, 4}, {1, 4}, {2, 5}, {3, 5}, {4, 6}, {6, 6}};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(Pixel(lines, x, y), lit.count({x, y}) ? expected[f].whiteLine : 0u)
            << x << "," << y;
  }
}

TEST_F(SurfaceBlittersTest, WorkedBlitValues) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.name);
    TearDown();
    Open(format.depth, format.use555);
    const Ref ref = Reference();
    // A row of 300 transparent pixels, then opaque red: runs of 255 and 45 are skipped.
    std::vector<uint32_t> row(302, 0x00FFFFFF);
    // Only the last two pixels are opaque red; 300 clear ones come first.
    row[300] = row[301] = 0xFFFF0000;
    MemoryImage source(&mHost);
    source.SetBits(row.data(), 302, 1);
    DDImage* dest = Destination(310, 2, 0xFF0000FF);
    const uint32_t blue = Pixel(dest, 0, 0);
    // Alpha 254 makes the colour differ from white, so the tinted path runs, and clear pixels stay
    // blue.
    dest->BlitNormal(&source, 0, 0, Rect(0, 0, 302, 1), Color(255, 255, 255, 254));
    EXPECT_EQ(Pixel(dest, 299, 0), blue);
    EXPECT_NE(Pixel(dest, 300, 0), blue);
    // One run entry holds at most 255, so 300 clear pixels are stored as 255 followed by 45 at
    // index 255.
    EXPECT_EQ(source.GetAlphaRunData()[0], 255);
    EXPECT_EQ(source.GetAlphaRunData()[255], 45);
    // Half strength over an opaque source: ((d & M) x 128 + (s & M) x 128) >> 8 per channel.
    const uint32_t s = source.GetPremultipliedNativeData(mDisplay.get())[300];
    dest->BlitNormal(&source, 0, 1, Rect(300, 0, 1, 1), Color(255, 255, 255, 128));
    uint32_t half = 0;
    for (int c = 0; c < 3; ++c)
      half += ((blue & ref.M[c]) * 128 + (s & ref.M[c]) * 128) >> 8 & ref.M[c];
    EXPECT_EQ(Pixel(dest, 0, 1), half);
    // Black adds nothing.
    MemoryImage black(&mHost);
    const std::vector<uint32_t> blacks(4, 0xFF000000);
    black.SetBits(blacks.data(), 4, 1);
    // The black source pixels have no colour bits, so neither the blended pixel 0 nor the
    // untouched pixel 3 of that row changes.
    dest->BlitAdditive(&black, 0, 1, Rect(0, 0, 4, 1), Color::White);
    EXPECT_EQ(Pixel(dest, 0, 1), half);
    EXPECT_EQ(Pixel(dest, 3, 1), blue);
  }
}

// Mirrored blits draw the source flipped with its left edge at x.
TEST_F(SurfaceBlittersTest, MirroredBlitFlipsLeftToRight) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.name);
    TearDown();
    Open(format.depth, format.use555);
    MemoryImage source(&mHost);
    // Each pixel has a different red, so its mirrored position can be told apart.
    const std::vector<uint32_t> ramp{0xFF100000, 0xFF200000, 0xFF400000, 0xFF800000};
    source.SetBits(ramp.data(), 4, 1);
    DDImage* dest = Destination(8, 1, 0xFF000000);
    DDImage* plain = Destination(8, 1, 0xFF000000);
    dest->BlitMirroredNormal(&source, 2, 0, Rect(0, 0, 4, 1), Color::White);
    plain->BlitNormal(&source, 2, 0, Rect(0, 0, 4, 1), Color::White);
    // Pixel 2 + i of the mirrored draw must match pixel 5 - i of the plain one.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Pixel(dest, 2 + i, 0), Pixel(plain, 5 - i, 0)) << i;
    // The neighbours on both sides stay black.
    EXPECT_EQ(Pixel(dest, 1, 0), 0u);
    EXPECT_EQ(Pixel(dest, 6, 0), 0u);
  }
}

// Draws cut at each edge of the destination and the source leave everything outside
// untouched and draw the part inside exactly as an uncut draw would.
TEST_F(SurfaceBlittersTest, ClipsAtAllFourEdges) {
  Open(32);
  std::vector<uint32_t> pixels(16);
  // Red is the pixel's index plus one, so every drawn pixel shows which source pixel it came from.
  for (int i = 0; i < 16; ++i)
    pixels[size_t(i)] = 0xFF000000 | uint32_t(i + 1) << 16;
  MemoryImage source(&mHost);
  source.SetBits(pixels.data(), 4, 4);
  struct Case {
    int x, y;
    Rect sourceRect;
  } cases[] = {
      {-2, 1, Rect(0, 0, 4, 4)}, {6, 1, Rect(0, 0, 4, 4)},  {2, -3, Rect(0, 0, 4, 4)},
      {2, 5, Rect(0, 0, 4, 4)},  {-9, 0, Rect(0, 0, 4, 4)}, {1, 1, Rect(-1, -2, 4, 4)},
      {1, 1, Rect(2, 1, 4, 4)},
  };
  for (bool mirrored : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (mirrored ? "mirrored " : "") << c.x << "," << c.y);
      DDImage* dest = Destination(8, 6, 0xFF000000);
      if (mirrored)
        dest->BlitMirroredNormal(&source, c.x, c.y, c.sourceRect, Color::White);
      else
        dest->BlitNormal(&source, c.x, c.y, c.sourceRect, Color::White);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
          // Mirrored draws read the source from its right end: j is the column counted back from
          // the rectangle's last one.
          const int j = mirrored ? c.sourceRect.mWidth - 1 - (x - c.x) : x - c.x;
          const int sx = c.sourceRect.mX + j, sy = c.sourceRect.mY + (y - c.y);
          const bool inside = x - c.x >= 0 && x - c.x < c.sourceRect.mWidth && y - c.y >= 0 &&
                              y - c.y < c.sourceRect.mHeight && sx >= 0 && sx < 4 && sy >= 0 &&
                              sy < 4;
          EXPECT_EQ(Pixel(dest, x, y), inside ? uint32_t(sy * 4 + sx + 1) << 16 : 0u)
              << x << "," << y;
        }
    }
  }
  DDImage* dest = Destination(8, 6, 0xFF000000);
  // The fill covers rows 4 and 5 across the whole width, so (7, 5) gets the 888 white fill value
  // 0xFEFEFE.
  dest->FillRectNormal(Rect(-3, 4, 20, 9), Color::White);
  // The diagonal runs through (2, 2) but not (3, 2) and is clipped at both ends.
  dest->DrawLineNormal(-5, -5, 20, 20, Color::White);
  EXPECT_EQ(Pixel(dest, 7, 5), 0xFEFEFEu);
  EXPECT_EQ(Pixel(dest, 2, 2), 0xFEFEFEu);
  EXPECT_EQ(Pixel(dest, 3, 2), 0u);
}

// Thousands of seeded draws of every kind, checked pixel by pixel against the reference in
// each format: fills, lines and blits (normal, additive, mirrored; bits, palette, from
// bits; white, opaque and translucent colours; runs cut at row ends; clipped at the edges).
TEST_F(SurfaceBlittersTest, RandomDrawsMatchTheReference) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.name);
    TearDown();
    Open(format.depth, format.use555);
    const Ref ref = Reference();
    std::mt19937 rng(1234);
    auto pick = [&rng](int n) { return int(rng() % uint32_t(n)); };
    // Rows 300 wide let runs longer than 255 fit on the surface.
    const int W = 300, H = 12;
    DDImage* dest = Destination(W, H, 0xFF000000);
    // The model holds what each surface pixel should be and is updated with every draw.
    std::vector<uint32_t> model(size_t(W) * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint32_t v = rng() & ref.ColorBits();
        SetSurfacePixel(dest->GetSurface(), x, y, v);
        model[size_t(y) * W + x] = v;
      }
    // Entries include a clear pixel with colour bits, opaque black and white, and several partial
    // alphas.
    const uint32_t palette[] = {0x00000000, 0x00FF00FF, 0xFF000000, 0xFFFFFFFF, 0xFF102030,
                                0xFF80FF10, 0x80FFFFFF, 0x40102030, 0xC0FF0000, 0x01000000};
    auto randomColor = [&]() {
      switch (pick(4)) {
      case 0:
        return Color::White;
      case 1:
        return Color(pick(256), pick(256), pick(256), 255);
      default:
        return Color(pick(256), pick(256), pick(256), pick(256));
      }
    };
    for (int draw = 0; draw < 600; ++draw) {
      // Ops 0 to 1 are fills, 2 to 3 lines, and 4 to 7 blits, where 5 and 7 are additive and 6 and
      // 7 mirrored.
      const int op = pick(8);
      SCOPED_TRACE(testing::Message() << "draw " << draw << " op " << op);
      const Color color = randomColor();
      std::string info;
      if (op <= 1) {
        const Rect rect(pick(W + 20) - 10, pick(H + 6) - 3, pick(60), pick(8));
        op == 0 ? dest->FillRectNormal(rect, color) : dest->FillRectAdditive(rect, color);
        // Fills are clipped to the surface, so only the overlap changes in the model.
        const Rect area = rect.Intersection(Rect(0, 0, W, H));
        for (int y = area.mY; y < area.mY + area.mHeight; ++y)
          for (int x = area.mX; x < area.mX + area.mWidth; ++x) {
            uint32_t& d = model[size_t(y) * W + x];
            d = op == 0 ? ref.FillNormal(d, color) : ref.Additive(d, color);
          }
      } else if (op <= 3) {
        // Quarter-pixel endpoints, partly off the surface, test the walk's truncation and start
        // error.
        const double x1 = pick(W * 4) / 4.0 - 5, y1 = pick(H * 4) / 4.0 - 1;
        const double x2 = pick(W * 4) / 4.0 - 5, y2 = pick(H * 4) / 4.0 - 1;
        op == 2 ? dest->DrawLineNormal(x1, y1, x2, y2, color)
                : dest->DrawLineAdditive(x1, y1, x2, y2, color);
        // LinePixels does not clip, so points off the surface are skipped here.
        for (auto [x, y] : LinePixels(x1, y1, x2, y2)) {
          if (x < 0 || y < 0 || x >= W || y >= H)
            continue;
          uint32_t& d = model[size_t(y) * W + x];
          d = op == 2 ? ref.LineNormal(d, color) : ref.Additive(d, color);
        }
      } else {
        // A source of runs of one palette colour, up to 290 wide so runs pass 255.
        const int sw = 1 + pick(290), sh = 1 + pick(4);
        std::vector<uint32_t> pixels(size_t(sw) * sh);
        const int kinds = 1 + pick(10); // how many palette colours this source uses
        for (size_t i = 0; i < pixels.size();) {
          const uint32_t p = palette[pick(kinds)];
          for (int n = 1 + pick(40); n > 0 && i < pixels.size(); --n)
            pixels[i++] = p;
        }
        MemoryImage source(&mHost);
        source.SetBits(pixels.data(), sw, sh);
        // One source in four is drawn from its own bits instead of from native pixels.
        source.SetDrawFromBits(pick(4) == 0);
        if (pick(3) == 0)
          source.ConvertToPalette();
        // The rectangle can start up to two pixels before the source and run past it; it is always
        // at least one row tall.
        const Rect sourceRect(pick(sw + 4) - 2, pick(sh + 2) - 1, pick(sw + 2), 1 + pick(sh));
        const int x = pick(W + 40) - 20 - sourceRect.mWidth / 2, y = pick(H + 4) - 2;
        const bool additive = op == 5 || op == 7;
        const bool mirrored = op >= 6;
        if (mirrored)
          additive ? dest->BlitMirroredAdditive(&source, x, y, sourceRect, color)
                   : dest->BlitMirroredNormal(&source, x, y, sourceRect, color);
        else
          additive ? dest->BlitAdditive(&source, x, y, sourceRect, color)
                   : dest->BlitNormal(&source, x, y, sourceRect, color);
        // The opacity flags must be current before mHasPartialAlpha and mHasTransparency pick the
        // blit path below.
        source.UpdateOpacityFlags();
        const uint32_t* native = source.GetPremultipliedNativeData(mDisplay.get());
        const uint8_t* indices = source.GetPaletteIndices();
        // Drawing from bits applies only to unmirrored, normal, untinted blits.
        const bool fromBits =
            !mirrored && !additive && source.mDrawFromBits && color == Color::White;
        // Without partial alpha and with white, a normal blit is a straight copy of the native
        // word.
        const bool copy = !mirrored && !additive && !fromBits && !source.mHasPartialAlpha &&
                          color == Color::White;
        info = (testing::Message()
                << "fromBits " << fromBits << " copy " << copy << " palette "
                << (indices != nullptr) << " color " << color.ToInt() << " rect " << sourceRect.mX
                << "," << sourceRect.mY << "," << sourceRect.mWidth << "," << sourceRect.mHeight
                << " at " << x << "," << y << " size " << sw << "x" << sh)
                   .GetString();
        for (int j = 0; j < sourceRect.mHeight; ++j)
          for (int i = 0; i < sourceRect.mWidth; ++i) {
            const int sx = sourceRect.mX + (mirrored ? sourceRect.mWidth - 1 - i : i);
            const int sy = sourceRect.mY + j;
            if (x + i < 0 || x + i >= W || y + j < 0 || y + j >= H || sx < 0 || sx >= sw ||
                sy < 0 || sy >= sh)
              continue;
            const size_t at = size_t(sy) * sw + sx;
            const uint32_t s = indices ? native[indices[at]] : native[at];
            uint32_t& d = model[size_t(y + j) * W + x + i];
            if (fromBits)
              d = ref.FromBits(d, pixels[at]);
            else if (copy) {
              // Clear pixels are skipped only when the source has transparency at all; otherwise
              // every word is copied.
              if (!source.mHasTransparency || s >> 24 != 0)
                d = s;
            } else if (additive)
              ref.BlitAdditive(d, s, color);
            else
              ref.BlitNormal(d, s, color);
          }
      }
      const std::vector<uint32_t> shown = Snapshot(dest);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          ASSERT_EQ(shown[size_t(y) * W + x], model[size_t(y) * W + x] & ref.ColorBits())
              << x << "," << y << " " << info;
      // Copies store the whole word, alpha included, so the model is cut back to colour bits
      // before the next draw blends over it.
      for (uint32_t& d : model)
        d &= ref.ColorBits();
    }
  }
}

} // namespace
} // namespace Lark
