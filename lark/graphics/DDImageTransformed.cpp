// The surface image's draws off the integer grid on its locked surface: the bilinear rotated
// blit, the point-sampled and filtered stretches (plain and mirrored), and the matrix and
// triangle blits through the software triangle rasterizer.
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/RotatedSpan.h"
#include "lark/graphics/SurfaceBlitters.h"
#include "lark/swtri/TriangleFill.h"

#include <algorithm>
#include <cmath>

namespace Lark {

using SurfacePixels::Canvas;
using SurfacePixels::WithWords;

namespace {

// Colour channels and alpha may lie outside 0..255; they are clamped before they scale pixels.
int ClampChannel(int value) { return std::clamp(value, 0, 255); }

// Sums of the four samples' channels, each weighted by k; red in 0xFF0000 units, green in
// 0xFF00 units, blue in units.
struct WeightedSums {
  // The four k add up to less than 256, so even red's sum (0xFF0000 × 255) still fits in 32 bits.
  uint32_t red = 0, green = 0, blue = 0, weight = 0;
  void Add(uint32_t s, uint32_t k) {
    red += (s & 0xFF0000) * k;
    green += (s & 0xFF00) * k;
    blue += (s & 0xFF) * k;
    weight += k;
  }
};

struct RotateParams {
  int x0 = 0, y0 = 0, lastPixel = 0;
  double rows = 0;
  double c = 0, s = 0;
  int32_t du = 0, dv = 0;
  float x = 0, y = 0, centreX = 0, centreY = 0;
  int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0, sourceStride = 0;
  DrawMode mode = DRAWMODE_NORMAL;
  bool white = true;
  uint32_t alpha = 255, tint[3] = {255, 255, 255}, additive[3] = {255, 255, 255};
};

template <class F, class Words>
void RotateOnto(const Canvas& canvas, const RotateParams& p, const Words& words) {
  // kTop is the bit just above each weighted sum's channel: red (0xFF0000 × 256) tops out at bit
  // 32, green at 24, blue at 16. Shifting by kTop minus the format's channel width leaves that
  // channel's value at the bottom. Example: 565 red, 32 - 5, is a shift of 27.
  constexpr uint32_t kTop[3] = {32, 24, 16};
  constexpr uint32_t kColourBits = F::kMask[0] | F::kMask[1] | F::kMask[2];
  // rows is the height of the rotated bounds. Each destination row runs independently.
  for (int row = 0; row < p.rows; ++row) {
    const int destY = p.y0 + row;
    // The row's left pixel, taken relative to the centre and then rotated by the angle, gives its
    // source position in 16.16 fixed point, relative to area's origin. Stepping one destination
    // pixel adds (cos, sin) to that position.
    const double ax = p.x0 - p.centreX - p.x;
    const double ay = destY - p.centreY - p.y;
    const int32_t u0 = int32_t((ax * p.c - ay * p.s + p.centreX) * 65536);
    const int32_t v0 = int32_t((ax * p.s + ay * p.c + p.centreY) * 65536);
    int first = 0;
    int last = p.lastPixel;
    // Both axes trim first..last to the span that may be sampled. A false result or an empty span
    // leaves the row untouched.
    if (!NarrowRotatedSpan(u0, p.du, p.sourceW, SpanAxis::Columns, first, last) ||
        !NarrowRotatedSpan(v0, p.dv, p.sourceH, SpanAxis::Rows, first, last) || first > last)
      continue;
    // Unsigned steps keep the wrap-around defined. int32_t(...) >> 16 then recovers the signed
    // whole pixel.
    uint32_t u = uint32_t(u0) + uint32_t(first) * uint32_t(p.du);
    uint32_t v = uint32_t(v0) + uint32_t(first) * uint32_t(p.dv);
    typename F::Pixel* dest = canvas.Row<F>(destY) + p.x0;
    for (int i = first; i <= last; ++i, u += uint32_t(p.du), v += uint32_t(p.dv)) {
      const size_t q =
          size_t(p.sourceY + (int32_t(v) >> 16)) * p.sourceStride + p.sourceX + (int32_t(u) >> 16);
      // The sample plus its right, lower and lower-right neighbours are read for the bilinear
      // weights. q uses the full source width as stride.
      const uint32_t s[4] = {words[q], words[q + 1], words[q + p.sourceStride],
                             words[q + p.sourceStride + 1]};
      if (((s[0] | s[1] | s[2] | s[3]) >> 24) == 0) {
        // Four clear samples weigh nothing: every mode keeps the colour channels as they are.
        dest[i] = typename F::Pixel(dest[i] & kColourBits);
        continue;
      }
      // Forcing the fraction odd keeps fu and gu within 1..0xFFFF, so gu * gv cannot reach
      // 0x10000². Example: fraction 0x8000 gives fu 0x8001 and gu 0x7FFF, about a quarter of
      // 0x10000 per corner.
      const uint32_t fu = (u & 0xFFFE) + 1, fv = (v & 0xFFFE) + 1;
      const uint32_t gu = 0x10000 - fu, gv = 0x10000 - fv;
      const uint32_t area[4] = {(gu * gv) >> 16, (fu * gv) >> 16, (gu * fv) >> 16, (fu * fv) >> 16};
      WeightedSums sum;
      for (int n = 0; n < 4; ++n) {
        // The corner's area times its alpha gives a weight of 0..255. A tinted normal draw scales
        // it further by the call's alpha.
        uint32_t k = (area[n] * (s[n] >> 24)) >> 16;
        if (p.mode == DRAWMODE_NORMAL && !p.white)
          k = (k * p.alpha) >> 8;
        sum.Add(s[n], k);
      }
      const uint32_t d = dest[i];
      const uint32_t sums[3] = {sum.red, sum.green, sum.blue};
      uint32_t out = 0;
      for (int c = 0; c < 3; ++c) {
        const uint32_t mask = F::kMask[c], shift = F::kShift[c], bits = F::kBits[c];
        if (p.mode == DRAWMODE_ADDITIVE) {
          uint32_t add;
          // Red's sum can reach 2^32, so it is shifted down before multiplying. Green and blue are
          // multiplied first and shifted by 8 more.
          if (c == 0)
            add = ((sums[0] >> (kTop[0] - bits)) * p.additive[0]) >> 8;
          else
            add = (sums[c] * p.additive[c]) >> (kTop[c] - bits + 8);
          out |= SurfacePixels::Clamp<F>(c, add + ((d & mask) >> shift)) << shift;
        } else {
          // The destination keeps the share the samples left, 256 minus their weight, which is at
          // least 1.
          const uint32_t n = 256 - sum.weight;
          const uint32_t source =
              p.white ? (sums[c] >> (kTop[c] - bits)) << shift
                      : ((((sums[c] >> 8) * (p.tint[c] + 1)) >> (kTop[c] - bits)) << shift);
          out |= source + ((((d & mask) * n) >> 8) & mask);
        }
      }
      dest[i] = typename F::Pixel(out);
    }
  }
}

struct StretchParams {
  int destX = 0, destY = 0, width = 0, height = 0;
  // u0, v0, du and dv are 16.16 fixed-point positions and steps in the source image's own
  // coordinates.
  int32_t u0 = 0, v0 = 0, du = 0, dv = 0;
  int sourceW = 0, sourceH = 0;
  bool mirrored = false;
  DrawMode mode = DRAWMODE_NORMAL;
  bool white = true;
  uint32_t alpha = 255, factor[3] = {255, 255, 255};
};

// Point sampling of premultiplied display words; the mirrored form walks the destination
// from its right edge.
template <class F, class Words>
void StretchOnto(const Canvas& canvas, const StretchParams& p, const Words& words) {
  uint32_t v = uint32_t(p.v0);
  for (int row = 0; row < p.height; ++row, v += uint32_t(p.dv)) {
    // Each destination row samples one source row, advancing by dv per row.
    const int sourceRow = int32_t(v) >> 16;
    typename F::Pixel* dest = canvas.Row<F>(p.destY + row);
    uint32_t u = uint32_t(p.u0);
    for (int i = 0; i < p.width; ++i, u += uint32_t(p.du)) {
      const int sourceColumn = int32_t(u) >> 16;
      // Samples outside the source (a source rectangle reaching past it) draw nothing.
      if (sourceRow < 0 || sourceRow >= p.sourceH || sourceColumn < 0 || sourceColumn >= p.sourceW)
        continue;
      // The index uses the full source width as stride, so window coordinates address the whole
      // image, not the window.
      const uint32_t s = words[size_t(sourceRow) * p.sourceW + sourceColumn];
      // Mirrored, column 0 lands on the destination's right edge, destX + width - 1.
      auto& d = dest[p.mirrored ? p.destX + p.width - 1 - i : p.destX + i];
      const uint32_t sa = s >> 24;
      uint32_t out = 0;
      if (p.mode == DRAWMODE_NORMAL && p.white) {
        if (sa == 0)
          continue;
        for (int c = 0; c < 3; ++c) {
          const uint32_t mask = F::kMask[c];
          // For premultiplied white normal, the source is added to the destination scaled by 256 -
          // sa. Example: sa 128 keeps half of the destination.
          out |= (s & mask) + ((((d & mask) * (256 - sa)) >> 8) & mask);
        }
      } else if (p.mode == DRAWMODE_NORMAL) {
        // For a tinted normal draw, the coverage is sa scaled by the call's alpha. A 64-bit mask
        // keeps products such as (d & 0xFF0000) × 256 from overflowing.
        const uint32_t a = sa * p.alpha / 255;
        if (a == 0)
          continue;
        for (int c = 0; c < 3; ++c) {
          const uint64_t mask = F::kMask[c];
          out |= uint32_t((((d & mask) * (256 - a) + (s & mask) * p.factor[c]) >> 8) & mask);
        }
      } else {
        if (s == 0)
          continue;
        for (int c = 0; c < 3; ++c) {
          const uint32_t mask = F::kMask[c], shift = F::kShift[c];
          // Additive sums are clamped per channel. The tint scales the source by factor / 256
          // before it is added.
          const uint32_t sum =
              p.white ? ((d & mask) + (s & mask)) >> shift
                      : ((s & mask) >> shift) * p.factor[c] / 256 + ((d & mask) >> shift);
          out |= SurfacePixels::Clamp<F>(c, sum) << shift;
        }
      }
      d = typename F::Pixel(out);
    }
  }
}

} // namespace

int DDImage::LockedRasterFormat() const {
  // Any 32-bit surface counts as 888. 16-bit counts only with exactly the 565 or 555 masks, and
  // everything else gets 0.
  const platform::PixelFormat& f = mLockedDesc.pixelFormat;
  if (f.bitCount == 32)
    return kPixelFormat888;
  if (f.bitCount == 16 && f.redMask == 0xF800 && f.greenMask == 0x7E0 && f.blueMask == 0x1F)
    return kPixelFormat565;
  if (f.bitCount == 16 && f.redMask == 0x7C00 && f.greenMask == 0x3E0 && f.blueMask == 0x1F)
    return kPixelFormat555;
  return 0;
}

bool DDImage::SurfaceBlitRotated(Image* sourceImage, float x, float y, const Rect& sourceRect,
                                 const Rect& clip, const Color& color, DrawMode mode, double angle,
                                 float centreX, float centreY) {
  auto* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source || (mode != DRAWMODE_NORMAL && mode != DRAWMODE_ADDITIVE))
    return false;
  // As on memory images: samples stay inside the source, writes inside this image.
  const Rect area = sourceRect.Intersection(Rect(0, 0, source->GetWidth(), source->GetHeight()));
  x += float(area.mX - sourceRect.mX);
  y += float(area.mY - sourceRect.mY);
  centreX -= float(area.mX - sourceRect.mX);
  centreY -= float(area.mY - sourceRect.mY);
  FRect bounds;
  if (area.mWidth <= 0 || area.mHeight <= 0 ||
      !RotatedBounds(x, y, area, clip.Intersection(Rect(0, 0, mWidth, mHeight)), angle, bounds,
                     centreX, centreY))
    return false;
  source->UpdateOpacityFlags();
  // A palette form, when present, is used through its indices, and the bits are then not fetched
  // at all.
  const uint32_t* palette = source->GetPalette();
  const uint8_t* indices = source->GetPaletteIndices();
  const uint32_t* bits = palette ? nullptr : source->GetBits();
  if (!palette && !bits)
    return false;

  RotateParams p;
  p.c = std::cos(angle);
  p.s = std::sin(angle);
  // Example: angle 0 gives du 65536 and dv 0, so each destination pixel steps exactly one source
  // column.
  p.du = int32_t(p.c * 65536);
  p.dv = int32_t(p.s * 65536);
  p.x0 = int(bounds.mX);
  p.y0 = int(bounds.mY);
  // lastPixel is the inclusive index of the bounds' last column.
  p.lastPixel = int(bounds.mWidth - 1.0);
  p.rows = bounds.mHeight;
  p.x = x;
  p.y = y;
  p.centreX = centreX;
  p.centreY = centreY;
  p.sourceX = area.mX;
  p.sourceY = area.mY;
  p.sourceW = area.mWidth;
  p.sourceH = area.mHeight;
  p.sourceStride = source->GetWidth();
  p.mode = mode;
  p.white = color == Color::White;
  p.alpha = uint32_t(ClampChannel(color.mAlpha));
  const int channels[3] = {color.mRed, color.mGreen, color.mBlue};
  for (int c = 0; c < 3; ++c) {
    p.tint[c] = uint32_t(ClampChannel(channels[c]));
    // additive is tint × alpha / 255. Example: tint 255 with alpha 128 gives 128.
    p.additive[c] = p.tint[c] * p.alpha / 255;
  }

  // A failed lock returns false, so the caller keeps the memory copies.
  if (!LockSurface())
    return false;
  if (mLockCount > 0) {
    const Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
    SurfacePixels::WithFormat(mLockedDesc.pixelFormat, [&](auto format) {
      WithWords(palette ? palette : bits, palette ? indices : nullptr,
                [&](const auto& words) { RotateOnto<decltype(format)>(canvas, p, words); });
    });
  }
  UnlockSurface();
  // The result is true once the lock succeeded, even when every row was skipped.
  return true;
}

// This is the mirrored clip. Example: destRect x 0 w 100 clipped to w 50, with sourceRect w 200
// (rx 2). The window starts at (100 - 50) × 2 = 100 and is 200 + 2 × (50 - 100) = 100 wide, so the
// left half shows the source's right half. destRect width and height must be nonzero.
bool DDImage::ClipStretchMirrored(const Rect& sourceRect, const Rect& clip, const Rect& destRect,
                                  FRect& sourceWindow, Rect& clippedDest) {
  clippedDest = destRect.Intersection(clip);
  const double rx = double(sourceRect.mWidth) / destRect.mWidth;
  const double ry = double(sourceRect.mHeight) / destRect.mHeight;
  sourceWindow.mX =
      (destRect.mX + destRect.mWidth - clippedDest.mWidth - clippedDest.mX) * rx + sourceRect.mX;
  sourceWindow.mY = (clippedDest.mY - destRect.mY) * ry + sourceRect.mY;
  sourceWindow.mWidth = sourceRect.mWidth + rx * (clippedDest.mWidth - destRect.mWidth);
  sourceWindow.mHeight = sourceRect.mHeight + ry * (clippedDest.mHeight - destRect.mHeight);
  return sourceWindow.mWidth > 0 && sourceWindow.mHeight > 0;
}

bool DDImage::SurfaceBlitStretched(Image* sourceImage, const Rect& destRect, const Rect& sourceRect,
                                   const Rect& clip, const Color& color, DrawMode mode,
                                   bool unfiltered, bool mirrored) {
  auto* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source || destRect.mWidth <= 0 || destRect.mHeight <= 0)
    return false;
  FRect window;
  Rect part;
  const Rect inside = clip.Intersection(Rect(0, 0, mWidth, mHeight));
  const bool clipped = mirrored ? ClipStretchMirrored(sourceRect, inside, destRect, window, part)
                                : ClipStretch(sourceRect, inside, destRect, window, part);
  if (!clipped || window.mWidth <= 0 || window.mHeight <= 0 || part.mWidth <= 0 ||
      part.mHeight <= 0)
    return false;
  const bool white = color == Color::White;
  source->UpdateOpacityFlags();

  if (!mirrored && !unfiltered) {
    // Filtered: the memory image's filtered stretch into a picture of the clipped size,
    // which is then blitted here with the call's colour and mode (dispatched again).
    MemoryImage scaled(GetHost());
    scaled.Create(part.mWidth, part.mHeight);
    scaled.BlitStretchedFiltered(source, Rect(0, 0, part.mWidth, part.mHeight), window, color,
                                 mode);
    Blit(&scaled, part.mX, part.mY, Rect(0, 0, part.mWidth, part.mHeight), color, mode);
    // The inner Blit went through the dispatch, which settles for itself which forms hold the
    // picture. Returning false keeps the caller from acting a second time.
    return false;
  }

  auto* surfaceSource = dynamic_cast<DDImage*>(source);
  // DirectDraw scales only plain, unmirrored, white, normal draws from a surface image without
  // partial alpha. The image's surface is generated here if needed.
  if (!mirrored && white && mode == DRAWMODE_NORMAL && surfaceSource &&
      !surfaceSource->mHasPartialAlpha && surfaceSource->GetSurface()) {
    // DirectDraw scales between surfaces.
    const platform::DisplayRect from{int(window.mX), int(window.mY), int(window.mX + window.mWidth),
                                     int(window.mY + window.mHeight)};
    const platform::DisplayRect to{part.mX, part.mY, part.mX + part.mWidth, part.mY + part.mHeight};
    return PlainSurfaceBlt(surfaceSource, from, to);
  }
  if (mode != DRAWMODE_NORMAL && mode != DRAWMODE_ADDITIVE)
    return false;

  // The source's premultiplied display-format words (with palette indices when it has them) are
  // what StretchOnto samples. No native data means nothing is drawn.
  const uint32_t* native = source->GetPremultipliedNativeData(mDisplay);
  const uint8_t* indices = source->GetPaletteIndices();
  if (!native)
    return false;
  StretchParams p;
  p.destX = part.mX;
  p.destY = part.mY;
  p.width = part.mWidth;
  p.height = part.mHeight;
  // The step is window size over destination size. Example: a 100-pixel window onto 50 pixels
  // gives du 2.0, that is 131072.
  p.du = int32_t(window.mWidth * 65536 / part.mWidth);
  p.dv = int32_t(window.mHeight * 65536 / part.mHeight);
  // Sampling starts at the window's edge, with no half-pixel offset.
  p.u0 = int32_t(window.mX * 65536);
  p.v0 = int32_t(window.mY * 65536);
  p.sourceW = source->GetWidth();
  p.sourceH = source->GetHeight();
  p.mirrored = mirrored;
  p.mode = mode;
  p.white = white;
  p.alpha = uint32_t(ClampChannel(color.mAlpha));
  const int channels[3] = {color.mRed, color.mGreen, color.mBlue};
  for (int c = 0; c < 3; ++c)
    p.factor[c] = p.alpha * uint32_t(ClampChannel(channels[c])) / 255;

  if (!LockSurface())
    return false;
  if (mLockCount > 0) {
    const Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
    SurfacePixels::WithFormat(mLockedDesc.pixelFormat, [&](auto format) {
      WithWords(native, indices,
                [&](const auto& words) { StretchOnto<decltype(format)>(canvas, p, words); });
    });
  }
  UnlockSurface();
  return true;
}

bool DDImage::SurfaceBlitTransformed(Image* source, float x, float y, const Transform3x3& transform,
                                     const Rect& clip, const Color& color, DrawMode mode,
                                     const Rect& sourceRect, bool bilinear) {
  // The transformed blit needs a memory-image source and a lock.
  if (!dynamic_cast<MemoryImage*>(source) || !LockSurface())
    return false;
  bool drawn = false;
  // A surface format the rasterizer lacks (code 0) draws nothing, so false keeps the memory
  // copies. The clip is narrowed to the locked surface's size.
  if (const int format = LockedRasterFormat(); format != 0 && mLockCount > 0) {
    BlitTransformedSoftware(source, x, y, transform,
                            clip.Intersection(Rect(0, 0, mLockedDesc.width, mLockedDesc.height)),
                            color, mode, sourceRect, bilinear, mLockedDesc.surface,
                            mLockedDesc.pitch, format);
    drawn = true;
  }
  UnlockSurface();
  return drawn;
}

bool DDImage::SurfaceBlitTriangles(Image* source, const TriVertex (*triangles)[3], int count,
                                   const Rect& clip, const Color& color, DrawMode mode,
                                   float offsetX, float offsetY, bool bilinear) {
  // Like the transformed blit: a memory source, a lock and a known raster format are all needed
  // before anything is drawn.
  if (!dynamic_cast<MemoryImage*>(source) || !LockSurface())
    return false;
  bool drawn = false;
  // The rasterizer writes straight into the locked pixels at their pitch, clipped to the surface.
  if (const int format = LockedRasterFormat(); format != 0 && mLockCount > 0) {
    BlitTrianglesSoftware(source, triangles, count,
                          clip.Intersection(Rect(0, 0, mLockedDesc.width, mLockedDesc.height)),
                          color, mode, offsetX, offsetY, bilinear, mLockedDesc.surface,
                          mLockedDesc.pitch, format);
    drawn = true;
  }
  UnlockSurface();
  return drawn;
}

} // namespace Lark
