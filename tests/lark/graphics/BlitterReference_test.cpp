// Seeded random draws through the blitters, compared pixel for pixel with direct per-pixel
// formulations of the same arithmetic.
#include "lark/graphics/MemoryImage.h"

#include "tests/lark/graphics/FakeImageHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace Lark {
namespace {

// Channels of a packed pixel: alpha in the top byte, then red, green, blue.
struct Rgba {
  uint32_t r, g, b, a;
};
Rgba Split(uint32_t p) { return {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24}; }
// Colour channels are masked to 8 bits; alpha is shifted unmasked, so it must not exceed 255.
uint32_t Join(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return a << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// Normal composition of s with alpha a over d.
uint32_t ReferenceOver(uint32_t dest, uint32_t source, uint32_t a) {
  const Rgba d = Split(dest), s = Split(source);
  const uint32_t outA = d.a + ((255 - d.a) * a) / 255;
  const uint32_t w = (a * 255) / outA;
  auto mix = [w](uint32_t dc, uint32_t sc) { return (dc * (256 - w) >> 8) + (sc * w >> 8); };
  return Join(mix(d.r, s.r), mix(d.g, s.g), mix(d.b, s.b), outA);
}

// Alpha 255 replaces the pixel outright, 0 leaves it, and any other alpha composes the colour over
// it.
void ReferenceFill(std::vector<uint32_t>& pixels, int width, const Rect& r, const Color& c) {
  for (int y = r.mY; y < r.mY + r.mHeight; ++y)
    for (int x = r.mX; x < r.mX + r.mWidth; ++x) {
      uint32_t& p = pixels[y * width + x];
      if (c.mAlpha == 255)
        p = Join(c.mRed, c.mGreen, c.mBlue, 255);
      else if (c.mAlpha > 0)
        p = ReferenceOver(p, Join(c.mRed, c.mGreen, c.mBlue, 0), c.mAlpha);
    }
}

// opaqueFlags is true when every destination pixel was made opaque. An untinted draw onto it
// copies opaque source pixels, mixes partial ones by their alpha out of 256 and keeps the result
// opaque. Otherwise the source alpha, scaled by the colour's alpha, drives ReferenceOver or, when
// tinted, the same weights with each source channel also scaled by the colour channel.
void ReferenceBlitNormal(std::vector<uint32_t>& pixels, int width, bool opaqueFlags,
                         const std::vector<uint32_t>& source, int sourceWidth, int x, int y,
                         const Rect& r, const Color& c) {
  const bool white = c == Color::White;
  for (int row = 0; row < r.mHeight; ++row)
    for (int col = 0; col < r.mWidth; ++col) {
      const uint32_t s = source[(r.mY + row) * sourceWidth + r.mX + col];
      uint32_t& d = pixels[(y + row) * width + x + col];
      const Rgba sp = Split(s), dp = Split(d);
      if (white && opaqueFlags) {
        if (sp.a == 255)
          d = s;
        else if (sp.a != 0)
          d = Join((dp.r * (256 - sp.a) >> 8) + (sp.r * sp.a >> 8),
                   (dp.g * (256 - sp.a) >> 8) + (sp.g * sp.a >> 8),
                   (dp.b * (256 - sp.a) >> 8) + (sp.b * sp.a >> 8), 255);
        continue;
      }
      // Colour alpha 128 on source alpha 200 gives 200 × 128 / 255 = 100; zero leaves the pixel
      // alone.
      const uint32_t a = white ? sp.a : (sp.a * uint32_t(c.mAlpha)) / 255;
      if (a == 0)
        continue;
      if (white) {
        d = ReferenceOver(d, s, a);
        continue;
      }
      const uint32_t outA = dp.a + ((255 - dp.a) * a) / 255;
      const uint32_t w = (a * 255) / outA;
      d = Join(((sp.r * w >> 8) * uint32_t(c.mRed) >> 8) + (dp.r * (256 - w) >> 8),
               (sp.g * w * uint32_t(c.mGreen) >> 16) + (dp.g * (256 - w) >> 8),
               (sp.b * w * uint32_t(c.mBlue) >> 16) + (dp.b * (256 - w) >> 8), outA);
    }
}

// Adds each source channel to the destination, held at 255, keeping destination alpha. Red 200
// tinted by red 255 at alpha 128 (k 128) from a source with partial alpha at 128 adds 200 × 128 >>
// 8 = 100, then 100 × 128 >> 8 = 50.
void ReferenceBlitAdditive(std::vector<uint32_t>& pixels, int width, bool sourcePartial,
                           const std::vector<uint32_t>& source, int sourceWidth, int x, int y,
                           const Rect& r, const Color& c) {
  const bool white = c == Color::White;
  const uint32_t k[3] = {uint32_t(c.mRed * c.mAlpha / 255), uint32_t(c.mGreen * c.mAlpha / 255),
                         uint32_t(c.mBlue * c.mAlpha / 255)};
  for (int row = 0; row < r.mHeight; ++row)
    for (int col = 0; col < r.mWidth; ++col) {
      const Rgba s = Split(source[(r.mY + row) * sourceWidth + r.mX + col]);
      uint32_t& d = pixels[(y + row) * width + x + col];
      const Rgba dp = Split(d);
      const uint32_t sc[3] = {s.r, s.g, s.b};
      const uint32_t dc[3] = {dp.r, dp.g, dp.b};
      uint32_t out[3];
      for (int i = 0; i < 3; ++i) {
        uint32_t add = sc[i];
        if (!white)
          add = add * k[i] >> 8;
        if (sourcePartial)
          add = add * s.a >> 8;
        out[i] = std::min(dc[i] + add, 255u);
      }
      d = Join(out[0], out[1], out[2], dp.a);
    }
}

// Nearest sampling: destination column j reads source column trunc(window x + j × window width /
// destination width), and likewise rows; a 4-wide window over 8 columns reads each column twice.
// Clear samples are skipped, others compose with their own alpha.
void ReferenceStretchUnfiltered(std::vector<uint32_t>& pixels, int width,
                                const std::vector<uint32_t>& source, int sourceWidth, const Rect& d,
                                const FRect& f) {
  const double stepX = f.mWidth / d.mWidth, stepY = f.mHeight / d.mHeight;
  for (int i = 0; i < d.mHeight; ++i)
    for (int j = 0; j < d.mWidth; ++j) {
      const uint32_t s = source[int(f.mY + i * stepY) * sourceWidth + int(f.mX + j * stepX)];
      uint32_t& p = pixels[(d.mY + i) * width + d.mX + j];
      if (s >> 24)
        p = ReferenceOver(p, s, s >> 24);
    }
}

// The two-pass filter written out directly, with whole scratch buffers.
void ReferenceStretchFiltered(std::vector<uint32_t>& pixels, int width,
                              const std::vector<uint32_t>& source, int sourceWidth,
                              int sourceHeight, const Rect& d, const FRect& f) {
  // The source cells the window touches, floor of its start to ceiling of its end, held inside the
  // picture; nothing is drawn if none remain.
  int left = int(std::floor(f.mX)), top = int(std::floor(f.mY));
  int columns = int(std::ceil(f.mX - left + f.mWidth));
  int rows = int(std::ceil(f.mY - top + f.mHeight));
  left = std::max(left, 0);
  top = std::max(top, 0);
  columns = std::min(columns, sourceWidth - left);
  rows = std::min(rows, sourceHeight - top);
  if (columns < 1 || rows < 1)
    return;
  // Cells are indexed from 1 in both passes, with spare cells past the destination's width; the
  // final loop reads from (1, 1).
  const int stride = d.mWidth + 4;
  using Sums = std::array<uint64_t, 4>;
  auto add = [](Sums& to, uint32_t pixel, uint64_t weight) {
    const Rgba p = Split(pixel);
    to[0] += p.b * weight;
    to[1] += p.g * weight;
    to[2] += p.r * weight;
    to[3] += p.a * weight;
  };
  // Gives each destination cell from floor(a) to floor(b), within count, the weight of its overlap
  // with [a, b) times scale.
  auto spread = [](double a, double b, double scale, int count, auto addTo) {
    for (int cell = std::max(int(std::floor(a)), 0);
         cell <= std::min(int(std::floor(b)), count - 1); ++cell) {
      const double overlap = std::min(b, double(cell + 1)) - std::max(a, double(cell));
      if (overlap > 0 || int(std::floor(a)) == int(std::floor(b)))
        addTo(cell, uint64_t(overlap * scale));
    }
  };
  std::vector<Sums> across(size_t(rows) * stride, Sums{});
  for (int r = 0; r < rows; ++r) {
    const uint32_t* src = &source[size_t(top + r) * sourceWidth];
    Sums* out = &across[size_t(r) * stride];
    // Enlarging: destination columns are spaced evenly from the window's first to its last sample
    // and interpolate two neighbours with weights out of 257. A window of 2 over 5 columns steps
    // 0.25, so column 2 takes 192 of sample i and 65 of i + 1.
    if (d.mWidth > f.mWidth && d.mWidth > 1) {
      const double step = std::max(0.0, (f.mWidth - 1) / (d.mWidth - 1));
      for (int j = 1; j <= d.mWidth; ++j) {
        const double p = f.mX + (j - 1) * step;
        const int i = int(p);
        const uint64_t w = uint64_t((1 - (p - i)) * 257);
        add(out[j], src[i], w);
        add(out[j], src[std::min(i + 1, left + columns - 1)], 257 - w);
      }
    } else {
      // Otherwise (shrinking, equal size or one column) each source column covers s destination
      // columns from where its edge falls and spreads its pixel over them by overlap, a box
      // filter.
      const double s = d.mWidth / f.mWidth;
      for (int k = 0; k < columns; ++k) {
        const double a = (left - f.mX) * s + 1 + k * s;
        spread(a, a + s, 257.0, stride,
               [&](int cell, uint64_t w) { add(out[cell], src[left + k], w); });
      }
    }
  }
  std::vector<Sums> down(size_t(d.mHeight + 4) * stride, Sums{});
  auto addRow = [&](int target, int row, uint64_t w) {
    for (int c = 0; c < stride; ++c)
      for (int ch = 0; ch < 4; ++ch)
        down[size_t(target) * stride + c][ch] += across[size_t(row) * stride + c][ch] * w;
  };
  // The vertical pass repeats this on rows of sums with weights out of 256, measuring rows from
  // the first touched one.
  if (d.mHeight > f.mHeight && d.mHeight > 1) {
    const double step = std::max(0.0, (f.mHeight - 1) / (d.mHeight - 1));
    for (int j = 1; j <= d.mHeight; ++j) {
      const double p = (f.mY - int(f.mY)) + (j - 1) * step;
      const int i = int(p);
      const uint64_t w = uint64_t((1 - (p - i)) * 256);
      addRow(j, i, w);
      addRow(j, std::min(i + 1, rows - 1), 256 - w);
    }
  } else {
    const double s = d.mHeight / f.mHeight;
    for (int r = 0; r < rows; ++r) {
      const double a = (top - f.mY) * s + 1 + r * s;
      spread(a, a + s, 256.0, d.mHeight + 4, [&](int cell, uint64_t w) { addRow(cell, r, w); });
    }
  }
  for (int y = 0; y < d.mHeight; ++y)
    for (int x = 0; x < d.mWidth; ++x) {
      const Sums& cell = down[size_t(y + 1) * stride + x + 1];
      // Full weight is 257 × 256 = 65792, so a channel of 255 gives 255 × 65792 >> 16 = 255.
      // Colours are summed with the same weights as alpha, not weighted by each pixel's alpha.
      const uint32_t a = uint32_t(cell[3] >> 16);
      if (a == 0)
        continue;
      uint32_t& p = pixels[(d.mY + y) * width + d.mX + x];
      p = ReferenceOver(
          p, Join(uint32_t(cell[2] >> 16), uint32_t(cell[1] >> 16), uint32_t(cell[0] >> 16), 0), a);
    }
}

class BlitterReferenceTest : public ::testing::Test {
protected:
  // A quarter of pixels are clear, a quarter opaque and half take a random alpha, so every kind
  // occurs.
  uint32_t RandomPixel() {
    const uint32_t kind = mRandom() % 4;
    const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : mRandom() % 256;
    return alpha << 24 | (mRandom() & 0xFFFFFF);
  }
  std::vector<uint32_t> RandomPixels(int count, bool opaque) {
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels)
      p = opaque ? (0xFF000000 | mRandom()) : RandomPixel();
    return pixels;
  }
  Color RandomColor() {
    // Half the colours are white, the untinted case.
    if (mRandom() % 2)
      return Color::White;
    return Color(int(mRandom() % 256), int(mRandom() % 256), int(mRandom() % 256),
                 int(mRandom() % 256));
  }
  // Inclusive of both ends: Between(1, 12) yields 1 to 12.
  int Between(int low, int high) { return low + int(mRandom() % uint32_t(high - low + 1)); }

  FakeImageHost mHost;
  // A fixed seed repeats the same draws, so a reported draw number reproduces.
  std::mt19937 mRandom{20240611};
};

TEST_F(BlitterReferenceTest, RandomFillsAndBlitsMatchTheReference) {
  constexpr int kWidth = 19, kHeight = 13;
  for (int draw = 0; draw < 3000; ++draw) {
    // A third of destinations are all opaque; the flag selects the reference's opaque path for
    // untinted normal blits.
    const bool opaqueDest = mRandom() % 3 == 0;
    std::vector<uint32_t> expected = RandomPixels(kWidth * kHeight, opaqueDest);
    MemoryImage dest(&mHost);
    dest.SetBits(expected.data(), kWidth, kHeight);

    const int sourceWidth = Between(1, 12), sourceHeight = Between(1, 9);
    std::vector<uint32_t> sourcePixels = RandomPixels(sourceWidth * sourceHeight, false);
    MemoryImage source(&mHost);
    source.SetBits(sourcePixels.data(), sourceWidth, sourceHeight);
    // The reference still reads the original pixels, so a converted source must blit the same
    // values for the comparison to hold.
    if (mRandom() % 4 == 0) {
      ASSERT_TRUE(source.ConvertToPalette());
    }
    const Rect area(Between(0, sourceWidth - 1), Between(0, sourceHeight - 1), 0, 0);
    const Rect sourceRect(area.mX, area.mY, Between(1, sourceWidth - area.mX),
                          Between(1, sourceHeight - area.mY));
    // The source rectangle lies inside the source and this position keeps the blit inside the
    // destination.
    const int x = Between(0, kWidth - sourceRect.mWidth);
    const int y = Between(0, kHeight - sourceRect.mHeight);
    const Color color = RandomColor();

    switch (mRandom() % 3) {
    case 0: {
      // Width and height may be 0, an empty fill.
      const Rect rect(x, y, Between(0, kWidth - x), Between(0, kHeight - y));
      dest.FillRect(rect, color, DRAWMODE_NORMAL);
      ReferenceFill(expected, kWidth, rect, color);
      break;
    }
    case 1:
      dest.Blit(&source, x, y, sourceRect, color, DRAWMODE_NORMAL);
      ReferenceBlitNormal(expected, kWidth, opaqueDest, sourcePixels, sourceWidth, x, y, sourceRect,
                          color);
      break;
    default:
      dest.Blit(&source, x, y, sourceRect, color, DRAWMODE_ADDITIVE);
      // The flag is read after any palette conversion, from the image actually drawn.
      ReferenceBlitAdditive(expected, kWidth, source.mHasPartialAlpha, sourcePixels, sourceWidth, x,
                            y, sourceRect, color);
      break;
    }
    const uint32_t* bits = dest.GetBits();
    ASSERT_EQ(std::vector<uint32_t>(bits, bits + kWidth * kHeight), expected) << "draw " << draw;
  }
}

TEST_F(BlitterReferenceTest, RandomStretchesMatchTheReference) {
  constexpr int kWidth = 23, kHeight = 17;
  for (int draw = 0; draw < 1500; ++draw) {
    std::vector<uint32_t> expected = RandomPixels(kWidth * kHeight, mRandom() % 2);
    MemoryImage dest(&mHost);
    dest.SetBits(expected.data(), kWidth, kHeight);

    const int sourceWidth = Between(1, 14), sourceHeight = Between(1, 14);
    std::vector<uint32_t> sourcePixels = RandomPixels(sourceWidth * sourceHeight, false);
    MemoryImage source(&mHost);
    source.SetBits(sourcePixels.data(), sourceWidth, sourceHeight);
    if (mRandom() % 4 == 0) {
      ASSERT_TRUE(source.ConvertToPalette());
    }
    const int sx = Between(0, sourceWidth - 1), sy = Between(0, sourceHeight - 1);
    const Rect sourceRect(sx, sy, Between(1, sourceWidth - sx), Between(1, sourceHeight - sy));
    // Destinations may start off the image and span 1 to 40 pixels, so both enlarging and
    // shrinking occur.
    const Rect destRect(Between(-10, kWidth - 1), Between(-10, kHeight - 1), Between(1, 40),
                        Between(1, 40));
    const Rect clip(Between(0, kWidth - 1), Between(0, kHeight - 1), Between(0, kWidth),
                    Between(0, kHeight));
    // The clip is held within the image and may be empty.
    const Rect safeClip = clip.Intersection(Rect(0, 0, kWidth, kHeight));
    const bool unfiltered = mRandom() % 2;

    dest.BlitStretched(&source, destRect, sourceRect, safeClip, Color::White, DRAWMODE_NORMAL,
                       unfiltered);
    FRect window;
    Rect clipped;
    // ClipStretch gives the clipped destination and the matching source window; when it returns
    // false the expected pixels stay as they were.
    if (MemoryImage::ClipStretch(sourceRect, safeClip, destRect, window, clipped)) {
      if (unfiltered)
        ReferenceStretchUnfiltered(expected, kWidth, sourcePixels, sourceWidth, clipped, window);
      else
        ReferenceStretchFiltered(expected, kWidth, sourcePixels, sourceWidth, sourceHeight, clipped,
                                 window);
    }
    const uint32_t* bits = dest.GetBits();
    ASSERT_EQ(std::vector<uint32_t>(bits, bits + kWidth * kHeight), expected)
        << "draw " << draw << (unfiltered ? " unfiltered" : " filtered");
  }
}

} // namespace
} // namespace Lark
