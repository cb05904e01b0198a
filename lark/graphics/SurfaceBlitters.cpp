// The locked-surface blitters of surface images: fills, lines and blits written straight
// into a 16-bit (5-6-5, 5-5-5) or 32-bit surface in its own format. Sources are read as
// their premultiplied native words and run tables, so opaque runs are copied, transparent
// or black runs skipped, and only partly transparent pixels blended. Every kernel is a
// template over the pixel-format policy; the row walks and clipping are shared.
#include "lark/graphics/SurfaceBlitters.h"

#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/PixelKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace Lark {

namespace SurfacePixels {

bool ClipBlit(int destWidth, int destHeight, int sourceWidth, int sourceHeight, bool mirrored,
              int& x, int& y, Rect& area) {
  // Rows, and columns of unmirrored blits: the source cut moves the destination with it.
  auto clipAxis = [](int destSize, int sourceSize, int& at, int& from, int& size) {
    const int sourceStart = std::max(from, 0);
    const int sourceEnd = std::min(from + size, sourceSize);
    at += sourceStart - from;
    from = sourceStart;
    size = sourceEnd - sourceStart;
    const int destStart = std::max(at, 0);
    const int destEnd = std::min(at + size, destSize);
    from += destStart - at;
    at = destStart;
    size = destEnd - destStart;
  };
  clipAxis(destHeight, sourceHeight, y, area.mY, area.mHeight);
  if (!mirrored) {
    clipAxis(destWidth, sourceWidth, x, area.mX, area.mWidth);
  } else {
    // Destination column x + j shows source column area.x + width - 1 - j.
    const int sourceStart = std::max(area.mX, 0);
    const int sourceEnd = std::min(area.mX + area.mWidth, sourceWidth);
    const int mirror = area.mX + area.mWidth - 1 + x; // source column + destination column
    const int destStart = std::max(mirror - (sourceEnd - 1), 0);
    const int destEnd = std::min(mirror - sourceStart + 1, destWidth);
    x = destStart;
    area.mWidth = destEnd - destStart;
    area.mX = mirror - (destEnd - 1);
  }
  return area.mWidth > 0 && area.mHeight > 0;
}

} // namespace SurfacePixels

namespace {

using SurfacePixels::Canvas;
using SurfacePixels::Clamp;
using SurfacePixels::DirectWords;
using SurfacePixels::WithWords;

uint32_t Channel(int value) { return uint32_t(std::clamp(value, 0, 255)); }

struct ColorChannels {
  explicit ColorChannels(const Color& color)
      : c{Channel(color.mRed), Channel(color.mGreen), Channel(color.mBlue)},
        a(Channel(color.mAlpha)) {}
  uint32_t c[3];
  uint32_t a;
};

// Calls pixel(P&) for every pixel of the rectangle.
template <class F, class PixelFn>
void ForEachPixel(const Canvas& canvas, const Rect& area, PixelFn&& pixel) {
  for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
    typename F::Pixel* row = canvas.Row<F>(y) + area.mX;
    for (int i = 0; i < area.mWidth; ++i)
      pixel(row[i]);
  }
}

// Sum over the channels of ((d & M) x w) >> 8 & M, w at most 256. On 8-8-8, red and blue
// share one multiplication: blue x w stays below 2^16, so the fields never meet.
template <class F> uint32_t ScaleChannels(uint32_t d, uint32_t w) {
  if constexpr (std::is_same_v<F, SurfacePixels::Format888>) {
    return (((d & 0xFF00FF) * w >> 8) & 0xFF00FF) + (((d & 0xFF00) * w >> 8) & 0xFF00);
  } else {
    uint32_t v = 0;
    for (int c = 0; c < 3; ++c)
      v += (d & F::kMask[c]) * w >> 8 & F::kMask[c];
    return v;
  }
}

// ---- fills ----

template <class F> void FillNormal(const Canvas& canvas, const Rect& area, const ColorChannels& k) {
  using P = typename F::Pixel;
  if (k.a == 255) {
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c) {
      const uint32_t m = F::kMask[c];
      // The 16-bit form adds one to the channel; the 32-bit form does not (255 gives 254).
      value += F::kWide ? (m * k.c[c]) >> 8 & m : (m * (k.c[c] + 1)) >> 8 & m;
    }
    for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
      P* row = canvas.Row<F>(y) + area.mX;
      std::fill(row, row + area.mWidth, P(value));
    }
    return;
  }
  // Rounding differs between the two widths: 128 and an added mask on 16 bits, 127 on 32.
  constexpr uint32_t round = F::kWide ? 127 : 128;
  uint32_t premultiplied = 0;
  for (int c = 0; c < 3; ++c) {
    const uint32_t m = F::kMask[c];
    premultiplied += (m * (((k.a * k.c[c] + round) >> 8) + 1)) >> 8 & m;
  }
  const uint32_t inv = 256 - k.a;
  if constexpr (std::is_same_v<F, SurfacePixels::Format888>) {
    const auto surfaceFill = PixelKernels::Active().surfaceFill;
    for (int y = area.mY; y < area.mY + area.mHeight; ++y)
      surfaceFill(canvas.Row<F>(y) + area.mX, area.mWidth, premultiplied, inv);
    return;
  }
  ForEachPixel<F>(canvas, area, [&](P& pixel) {
    const uint32_t d = pixel;
    uint32_t v = premultiplied;
    if constexpr (F::kWide) {
      v += ScaleChannels<F>(d, inv);
    } else {
      for (int c = 0; c < 3; ++c) {
        const uint32_t m = F::kMask[c];
        v += ((d & m) * inv + m) >> 8 & m;
      }
    }
    pixel = P(v);
  });
}

// Per channel the amount a colour adds: (a x c / 255) cut to the channel width.
template <class F> void AdditiveSteps(const ColorChannels& k, uint32_t (&step)[3]) {
  for (int c = 0; c < 3; ++c)
    step[c] = (k.a * k.c[c] / 255) >> (8 - F::kBits[c]);
}

template <class F> uint32_t AddSaturating(uint32_t d, const uint32_t (&step)[3]) {
  uint32_t v = 0;
  for (int c = 0; c < 3; ++c)
    v |= Clamp<F>(c, step[c] + ((d & F::kMask[c]) >> F::kShift[c])) << F::kShift[c];
  return v;
}

template <class F>
void FillAdditive(const Canvas& canvas, const Rect& area, const ColorChannels& k) {
  using P = typename F::Pixel;
  uint32_t step[3];
  AdditiveSteps<F>(k, step);
  ForEachPixel<F>(canvas, area, [&](P& pixel) { pixel = P(AddSaturating<F>(pixel, step)); });
}

// ---- lines ----

// Walks the line from the end with the smaller major coordinate, calling plot(x, y) for
// each pixel, the first one unconditionally.
template <class Plot> void WalkLine(double x1, double y1, double x2, double y2, Plot&& plot) {
  const bool majorX = std::fabs(x2 - x1) > std::fabs(y2 - y1);
  double a0 = majorX ? x1 : y1, b0 = majorX ? y1 : x1;
  double a1 = majorX ? x2 : y2, b1 = majorX ? y2 : x2;
  if (a1 < a0) {
    std::swap(a0, a1);
    std::swap(b0, b1);
  }
  const double dA = a1 - a0;
  const double dB = std::fabs(b1 - b0);
  const int step = b1 - b0 >= 0 ? 1 : -1;
  const double lowB = std::min(b0, b1), highB = std::max(b0, b1);
  int ai = int(a0);
  int bi = int(b0);
  auto put = [&](int a, int b) { majorX ? plot(a, b) : plot(b, a); };
  put(ai, bi);
  const int inc0 = int(2 * dB);
  const int inc1 = int(2 * (dB - dA));
  int e = int((b0 - bi) * inc0 + int(2 * dB - dA));
  for (int a = ai + 1; a <= a1; ++a) {
    if (e < 1) {
      e += inc0;
    } else {
      bi += step;
      if (a < a0 || a > a1 || bi < lowB || bi > highB)
        break;
      e += inc1;
    }
    put(a, bi);
  }
}

template <class F>
void DrawLineOn(const Canvas& canvas, double x1, double y1, double x2, double y2,
                const ColorChannels& k, bool additive) {
  using P = typename F::Pixel;
  // Lines are not clipped by their callers: pixels off the surface are left out.
  auto walk = [&](auto&& pixel) {
    WalkLine(x1, y1, x2, y2, [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < canvas.mWidth && y < canvas.mHeight)
        pixel(canvas.Row<F>(y)[x]);
    });
  };
  if (additive) {
    uint32_t step[3];
    AdditiveSteps<F>(k, step);
    walk([&](P& pixel) { pixel = P(AddSaturating<F>(pixel, step)); });
    return;
  }
  if (k.a == 255) {
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c) {
      const uint32_t m = F::kMask[c];
      value += ((m >> 1) + m * k.c[c]) >> 8 & m;
    }
    walk([&](P& pixel) { pixel = P(value); });
    return;
  }
  uint32_t premultiplied = 0;
  for (int c = 0; c < 3; ++c) {
    const uint32_t m = F::kMask[c];
    premultiplied += ((m >> 1) + m * ((k.a * k.c[c] + 128) >> 8)) >> 8 & m;
  }
  const uint32_t inv = 256 - k.a;
  walk([&](P& pixel) {
    const uint32_t d = pixel;
    uint32_t v = premultiplied;
    for (int c = 0; c < 3; ++c) {
      const uint32_t m = F::kMask[c];
      v += ((m >> 1) + (d & m) * inv) >> 8 & m;
    }
    pixel = P(v);
  });
}

// ---- blits ----

// The row walk of run-based blits. For each run of the source rectangle (run byte cut to
// the row) kernel(words, first source index, count, destination of the first pixel) runs;
// the destination advances by Step (-1 for mirrored blits) per source pixel.
template <class F, int Step, class Words, class Kernel>
void WalkRuns(const Canvas& canvas, int x, int y, const Rect& area, int sourceWidth,
              const Words& words, const uint8_t* runs, Kernel&& kernel) {
  for (int row = 0; row < area.mHeight; ++row) {
    const size_t rowStart = size_t(area.mY + row) * size_t(sourceWidth);
    typename F::Pixel* dest = canvas.Row<F>(y + row) + (Step > 0 ? x : x + area.mWidth - 1);
    const int end = area.mX + area.mWidth;
    for (int i = area.mX; i < end;) {
      const int n = std::clamp(int(runs[rowStart + size_t(i)]), 1, end - i);
      kernel(words, rowStart + size_t(i), n, dest + Step * (i - area.mX));
      i += n;
    }
  }
}

// Untinted left-to-right blits onto a 32-bit surface: each row of the area goes to the row
// kernel whole. The kernel leaves clear pixels and copies opaque ones as the runs would, and
// skips a register of clear pixels at the cost of one load; reading a row straight through
// is faster than walking its run table, whose loads wait on each other. Palette sources are
// looked up into a buffer a piece at a time.
template <class Words>
void BlendRows(const Canvas& canvas, int x, int y, const Rect& area, int sourceWidth,
               const Words& words) {
  const auto over = PixelKernels::Active().surfaceOver;
  for (int row = 0; row < area.mHeight; ++row) {
    const size_t at = size_t(area.mY + row) * size_t(sourceWidth) + size_t(area.mX);
    uint32_t* dest = canvas.Row<SurfacePixels::Format888>(y + row) + x;
    if constexpr (std::is_same_v<Words, DirectWords>) {
      over(dest, words.mWords + at, area.mWidth);
    } else {
      uint32_t looked[256];
      for (int done = 0; done < area.mWidth;) {
        const int count = std::min(area.mWidth - done, 256);
        for (int k = 0; k < count; ++k)
          looked[k] = words[at + size_t(done + k)];
        over(dest + done, looked, count);
        done += count;
      }
    }
  }
}

template <class F, int Step> struct NormalRuns {
  using P = typename F::Pixel;
  // Left-to-right runs of a 32-bit surface from a source's own words go through the row
  // kernels.
  template <class Words>
  static constexpr bool kRowKernels = std::is_same_v<F, SurfacePixels::Format888>&& Step == 1 &&
                                      std::is_same_v<Words, SurfacePixels::DirectWords>;

  template <class Words> void operator()(const Words& words, size_t at, int n, P* dest) const {
    const uint32_t first = words[at];
    if (first < 0x1000000)
      return; // transparent run
    if (white) {
      if (first >= 0xFF000000) {
        for (int k = 0; k < n; ++k)
          dest[Step * k] = P(words[at + size_t(k)]);
        return;
      }
      for (int k = 0; k < n; ++k) {
        const uint32_t s = words[at + size_t(k)];
        const uint32_t inv = 256 - (s >> 24);
        P& pixel = dest[Step * k];
        pixel = P(s + ScaleChannels<F>(pixel, inv));
      }
      return;
    }
    if (first >= 0xFF000000 && alpha == 255) {
      // Opaque under an opaque colour: the destination is overwritten.
      for (int k = 0; k < n; ++k) {
        const uint32_t s = words[at + size_t(k)];
        uint32_t v = 0;
        for (int c = 0; c < 3; ++c)
          v += ((s & F::kMask[c]) * factor[c]) >> 8 & F::kMask[c];
        dest[Step * k] = P(v);
      }
      return;
    }
    if constexpr (kRowKernels<Words>) {
      PixelKernels::Active().surfaceTintOver(dest, words.mWords + at, n, alpha, factor);
      return;
    }
    for (int k = 0; k < n; ++k) {
      const uint32_t s = words[at + size_t(k)];
      const uint32_t inv = 256 - (s >> 24) * alpha / 255;
      P& pixel = dest[Step * k];
      const uint32_t d = pixel;
      uint32_t v = 0;
      for (int c = 0; c < 3; ++c) {
        const uint32_t m = F::kMask[c];
        v += ((d & m) * inv + (s & m) * factor[c]) >> 8 & m;
      }
      pixel = P(v);
    }
  }

  bool white;
  uint32_t alpha;
  uint32_t factor[3]; // a x channel / 255
};

template <class F, int Step> struct AdditiveRuns {
  using P = typename F::Pixel;

  template <class Words> void operator()(const Words& words, size_t at, int n, P* dest) const {
    if ((words[at] & 0xFFFFFF) == 0)
      return; // black adds nothing
    if constexpr (std::is_same_v<F, SurfacePixels::Format888> && Step == 1 &&
                  std::is_same_v<Words, SurfacePixels::DirectWords>) {
      if (white) {
        PixelKernels::Active().surfaceAdd(dest, words.mWords + at, n);
        return;
      }
    }
    for (int k = 0; k < n; ++k) {
      const uint32_t s = words[at + size_t(k)];
      P& pixel = dest[Step * k];
      const uint32_t d = pixel;
      uint32_t v = 0;
      for (int c = 0; c < 3; ++c) {
        const uint32_t m = F::kMask[c];
        const uint32_t sum =
            white ? ((d & m) + (s & m)) >> F::kShift[c]
                  : ((d & m) >> F::kShift[c]) + factor[c] * ((s & m) >> F::kShift[c]) / 256;
        v |= Clamp<F>(c, sum) << F::kShift[c];
      }
      pixel = P(v);
    }
  }

  bool white;
  uint32_t factor[3];
};

// Copies native words, leaving out runs of alpha 0 when runs are given.
template <class F, class Words>
void CopyNative(const Canvas& canvas, int x, int y, const Rect& area, int sourceWidth,
                const Words& words, const uint8_t* transparentRuns) {
  using P = typename F::Pixel;
  auto copy = [](const Words& w, size_t at, int n, P* dest) {
    if constexpr (F::kWide && std::is_same_v<Words, DirectWords>) {
      std::memcpy(dest, w.mWords + at, size_t(n) * sizeof(uint32_t));
    } else {
      for (int k = 0; k < n; ++k)
        dest[k] = P(w[at + size_t(k)]);
    }
  };
  if (!transparentRuns) {
    for (int row = 0; row < area.mHeight; ++row)
      copy(words, size_t(area.mY + row) * size_t(sourceWidth) + size_t(area.mX), area.mWidth,
           canvas.Row<F>(y + row) + x);
    return;
  }
  WalkRuns<F, 1>(canvas, x, y, area, sourceWidth, words, transparentRuns,
                 [&](const Words& w, size_t at, int n, P* dest) {
                   if (w[at] >> 24 != 0)
                     copy(w, at, n, dest);
                 });
}

// Blends 32-bit ARGB source pixels (bits or palette entries) onto the surface; every pixel
// is blended, transparent ones leaving the destination as it was.
template <class F, class Source>
void BlendBits(const Canvas& canvas, int x, int y, const Rect& area, int sourceWidth,
               const Source& source) {
  using P = typename F::Pixel;
  for (int row = 0; row < area.mHeight; ++row) {
    const size_t rowStart = size_t(area.mY + row) * size_t(sourceWidth) + size_t(area.mX);
    P* dest = canvas.Row<F>(y + row) + x;
    for (int i = 0; i < area.mWidth; ++i) {
      const uint32_t p = source[rowStart + size_t(i)];
      const uint32_t a = p >> 24;
      const uint32_t d = dest[i];
      uint32_t v = 0;
      for (int c = 0; c < 3; ++c) {
        const uint32_t m = F::kMask[c];
        const uint32_t channel = (p >> (16 - 8 * c)) & 0xFF;
        if constexpr (F::kWide)
          v += ((d & m) * (256 - a) + m * ((channel * a) >> 8) + (m >> 1)) >> 8 & m;
        else
          v += ((d & m) * (256 - a) + (m >> 1) + ((channel * a * m) >> 8)) >> 8 & m;
      }
      dest[i] = P(v);
    }
  }
}

} // namespace

// ---- DDImage's locked-surface blitters ----

bool DDImage::FillRectNormal(const Rect& rect, const Color& color) {
  return SurfaceFillRect(rect, color, false);
}

bool DDImage::FillRectAdditive(const Rect& rect, const Color& color) {
  return SurfaceFillRect(rect, color, true);
}

bool DDImage::SurfaceFillRect(const Rect& rect, const Color& color, bool additive) {
  if (mVideoOnly)
    return true;
  if (!LockSurface())
    return false;
  const Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
  const Rect area = rect.Intersection(Rect(0, 0, canvas.mWidth, canvas.mHeight));
  if (area.mWidth > 0 && area.mHeight > 0) {
    const ColorChannels k(color);
    SurfacePixels::WithFormat(mLockedDesc.pixelFormat, [&](auto format) {
      using F = decltype(format);
      if (additive)
        FillAdditive<F>(canvas, area, k);
      else
        FillNormal<F>(canvas, area, k);
    });
  }
  UnlockSurface();
  return true;
}

bool DDImage::SurfaceDrawLine(double startX, double startY, double endX, double endY,
                              const Color& color, bool additive) {
  if (mVideoOnly)
    return true;
  if (!LockSurface())
    return false;
  const Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
  const ColorChannels k(color);
  SurfacePixels::WithFormat(mLockedDesc.pixelFormat, [&](auto format) {
    DrawLineOn<decltype(format)>(canvas, startX, startY, endX, endY, k, additive);
  });
  UnlockSurface();
  return true;
}

bool DDImage::SurfaceBlitNormal(Image* sourceImage, int x, int y, const Rect& sourceRect,
                                const Color& color) {
  auto* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return false;
  source->UpdateOpacityFlags();
  const bool white = color == Color::White;
  auto* surfaceSource = dynamic_cast<DDImage*>(source);
  const bool sourceOnSurface = surfaceSource && surfaceSource->HasSurface();
  Rect area = sourceRect;
  if (!SurfacePixels::ClipBlit(mWidth, mHeight, source->GetWidth(), source->GetHeight(), false, x,
                               y, area))
    return mSurface != nullptr;
  const int sourceWidth = source->GetWidth();

  if (source->mDrawFromBits && !sourceOnSurface && !mVideoOnly && white) {
    if (!LockSurface())
      return false;
    const uint32_t* palette = source->GetPalette();
    const uint8_t* indices = source->GetPaletteIndices();
    const uint32_t* bits = palette ? nullptr : source->GetBits();
    if (mLockCount > 0) {
      const Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
      SurfacePixels::WithFormat(mLockedDesc.pixelFormat, [&](auto format) {
        WithWords(palette ? palette : bits, palette ? indices : nullptr, [&](const auto& words) {
          BlendBits<decltype(format)>(canvas, x, y, area, sourceWidth, words);
        });
      });
    }
    UnlockSurface();
    return true;
  }

  if (!source->mHasPartialAlpha && white) {
    // DirectDraw copies between surfaces, except from video memory into system memory.
    if (sourceOnSurface && !(!mUseVideoMemory && surfaceSource->mUseVideoMemory)) {
      return PlainSurfaceBlt(surfaceSource,
                             {area.mX, area.mY, area.mX + area.mWidth, area.mY + area.mHeight},
                             {x, y, x + area.mWidth, y + area.mHeight});
    }
    if (mVideoOnly)
      return true;
    if (!LockSurface())
      return false;
    const uint32_t* native = source->GetPremultipliedNativeData(mDisplay);
    const uint8_t* runs = source->mHasTransparency ? source->GetAlphaRunData() : nullptr;
    const uint8_t* indices = source->GetPaletteIndices();
    // Building the source's data must not have taken this surface away.
    if (mLockCount > 0 && native && (runs || !source->mHasTransparency)) {
      const Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
      SurfacePixels::WithFormat(mLockedDesc.pixelFormat, [&](auto format) {
        WithWords(native, indices, [&](const auto& words) {
          CopyNative<decltype(format)>(canvas, x, y, area, sourceWidth, words, runs);
        });
      });
    }
    UnlockSurface();
    return true;
  }
  return SurfaceBlitRuns(source, x, y, area, color, false, false);
}

bool DDImage::SurfaceBlitRuns(Image* sourceImage, int x, int y, const Rect& sourceRect,
                              const Color& color, bool additive, bool mirrored) {
  auto* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return false;
  if (mVideoOnly)
    return true;
  source->UpdateOpacityFlags();
  Rect area = sourceRect;
  if (!SurfacePixels::ClipBlit(mWidth, mHeight, source->GetWidth(), source->GetHeight(), mirrored,
                               x, y, area))
    return mSurface != nullptr;
  if (!LockSurface())
    return false;
  const uint32_t* native = source->GetPremultipliedNativeData(mDisplay);
  const uint8_t* runs = additive ? source->GetAdditiveRunData(mDisplay) : source->GetAlphaRunData();
  const uint8_t* indices = source->GetPaletteIndices();
  if (mLockCount > 0 && native && runs) {
    const Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
    const ColorChannels k(color);
    const bool white = color == Color::White;
    const uint32_t factor[3] = {k.a * k.c[0] / 255, k.a * k.c[1] / 255, k.a * k.c[2] / 255};
    const int sourceWidth = source->GetWidth();
    SurfacePixels::WithFormat(mLockedDesc.pixelFormat, [&](auto format) {
      using F = decltype(format);
      auto walk = [&](auto step, const auto& words) {
        constexpr int Step = decltype(step)::value;
        if constexpr (std::is_same_v<F, SurfacePixels::Format888> && Step == 1) {
          if (white && !additive) {
            BlendRows(canvas, x, y, area, sourceWidth, words);
            return;
          }
        }
        if (additive)
          WalkRuns<F, Step>(canvas, x, y, area, sourceWidth, words, runs,
                            AdditiveRuns<F, Step>{white, {factor[0], factor[1], factor[2]}});
        else
          WalkRuns<F, Step>(canvas, x, y, area, sourceWidth, words, runs,
                            NormalRuns<F, Step>{white, k.a, {factor[0], factor[1], factor[2]}});
      };
      auto withWords = [&](auto step) {
        WithWords(native, indices, [&](const auto& words) { walk(step, words); });
      };
      if (mirrored)
        withWords(std::integral_constant<int, -1>{});
      else
        withWords(std::integral_constant<int, 1>{});
    });
  }
  UnlockSurface();
  return true;
}

} // namespace Lark
