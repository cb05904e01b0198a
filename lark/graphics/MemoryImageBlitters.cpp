// Rectangle fill, lines and plain blits of memory images.
#include "lark/graphics/BlendMath.h"
#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/PixelKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace Lark {

namespace {

using Blend::Mix;
using Blend::Over;
using Blend::Pack;

// Conversion to int truncates toward zero, so -0.7 becomes 0 and 2.9 becomes 2. The line code uses
// this for its start and end pixels.
int Trunc(double value) { return int(value); }

// Keeps a colour channel in 0..255. For example, 300 becomes 255 and -4 becomes 0.
int ClampChannel(int value) { return std::clamp(value, 0, 255); }

const uint8_t* SaturationTable(ImageHost* host) {
  // With no host, the default saturation table is used.
  return host ? host->GetSaturationTable() : ImageHost::DefaultSaturationTable();
}

// The source rectangle cut to the source image, then the destination area it lands on cut
// to the destination image; false when nothing is left.
bool ClipBlit(const MemoryImage& dest, const MemoryImage& source, int& x, int& y, Rect& area) {
  // Worked case: area (-3,0,10,5) on an 8-wide source gives inSource (0,0,7,5), and x moves from 5
  // to 8. The target (8,0,7,5) on a 10-wide destination gives inDest (8,0,2,5), so area becomes
  // (0,0,2,5) and x stays 8. Each source edge cut off shifts the landing point by the same amount.
  const Rect inSource = area.Intersection(Rect(0, 0, source.GetWidth(), source.GetHeight()));
  x += inSource.mX - area.mX;
  y += inSource.mY - area.mY;
  const Rect target(x, y, inSource.mWidth, inSource.mHeight);
  const Rect inDest = target.Intersection(Rect(0, 0, dest.GetWidth(), dest.GetHeight()));
  area =
      Rect(inSource.mX + inDest.mX - x, inSource.mY + inDest.mY - y, inDest.mWidth, inDest.mHeight);
  x = inDest.mX;
  y = inDest.mY;
  return area.mWidth > 0 && area.mHeight > 0;
}

} // namespace

void MemoryImage::FillRect(const Rect& rect, const Color& color, DrawMode) {
  uint32_t* bits = GetBits();
  // Only the part of the rectangle inside the image is filled, so callers may pass rectangles that
  // overhang it.
  const Rect area = rect.Intersection(Rect(0, 0, mWidth, mHeight));
  const uint32_t a = uint32_t(ClampChannel(color.mAlpha));
  // A colour with zero alpha changes no pixel, but the image is still marked as changed below.
  if (area.mWidth > 0 && area.mHeight > 0 && a > 0) {
    const uint32_t s = Pack(a, color.mRed, color.mGreen, color.mBlue);
    const auto fillOver = PixelKernels::Active().fillOver;
    for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
      uint32_t* row = bits + size_t(y) * mWidth + area.mX;
      // An opaque colour overwrites the row outright. Any other alpha goes through the active
      // fillOver kernel, which composes the packed colour over each pixel.
      if (a == 255)
        std::fill(row, row + area.mWidth, s);
      else
        fillOver(row, area.mWidth, s);
    }
  }
  MarkBitsChanged();
}

void MemoryImage::DrawLine(double startX, double startY, double endX, double endY,
                           const Color& color, DrawMode mode) {
  // Horizontal lines include both ends. From x 2.7 to 6.2 this gives left 2, right 6 and a width
  // of 5, drawn as a one-pixel-high FillRect, so any DrawMode FillRect accepts is taken.
  if (startY == endY) {
    const int left = Trunc(std::min(startX, endX));
    const int right = Trunc(std::max(startX, endX));
    FillRect(Rect(left, Trunc(startY), right - left + 1, 1), color, mode);
  } else if (startX == endX) {
    const int top = Trunc(std::min(startY, endY));
    const int bottom = Trunc(std::max(startY, endY));
    FillRect(Rect(Trunc(startX), top, 1, bottom - top + 1), color, mode);
  } else if (mode == DRAWMODE_NORMAL) {
    DrawLineNormal(startX, startY, endX, endY, color);
    MarkBitsChanged();
  } else if (mode == DRAWMODE_ADDITIVE) {
    DrawLineAdditive(startX, startY, endX, endY, color);
    MarkBitsChanged();
  }
}

namespace {

// Bresenham's walk from the truncated start towards the end along the major axis, calling
// plot(x, y) for each pixel inside the image.
template <class Plot>
void WalkLine(double x0, double y0, double x1, double y1, int width, int height, Plot plot) {
  // When |dx| equals |dy|, y becomes the major axis.
  const bool majorX = std::fabs(x1 - x0) > std::fabs(y1 - y0);
  double majorStart = majorX ? x0 : y0, majorEnd = majorX ? x1 : y1;
  double minorStart = majorX ? y0 : x0, minorEnd = majorX ? y1 : x1;
  // The endpoints are swapped so the walk always steps the major coordinate upward. The minor
  // endpoint is swapped with it so the line keeps its direction.
  if (majorEnd < majorStart) {
    std::swap(majorStart, majorEnd);
    std::swap(minorStart, minorEnd);
  }
  const double dMajor = std::fabs(majorEnd - majorStart);
  const double dMinor = std::fabs(minorEnd - minorStart);
  const int minorStep = minorEnd < minorStart ? -1 : 1;

  int major = Trunc(majorStart);
  int minor = Trunc(minorStart);
  const int majorLast = Trunc(majorEnd);
  // The minor coordinate is bounded by the truncated ends, so the walk stops rather than stepping
  // past the end's row or column.
  const int minorLow = std::min(minor, Trunc(minorEnd));
  const int minorHigh = std::max(minor, Trunc(minorEnd));

  const int twiceMinor = Trunc(2 * dMinor);
  const int twiceDiff = Trunc(2 * (dMinor - dMajor));
  const double frac = minorStart - Trunc(minorStart);
  // Worked case from (0,0) to (4,2): twiceMinor is 4, twiceDiff is -4 and error starts at 0. The
  // pixels plotted are (0,0), (1,0), (2,1), (3,1) and (4,2), with error alternating between 4 and
  // 0. A fractional minor start raises the starting error through frac.
  int error = Trunc(frac * twiceMinor + Trunc(2 * dMinor - dMajor));

  auto put = [&](int a, int b) {
    const int x = majorX ? a : b;
    const int y = majorX ? b : a;
    // Each pixel is clipped to the image here, so lines may start or end outside it.
    if (x >= 0 && y >= 0 && x < width && y < height)
      plot(x, y);
  };
  put(major, minor);
  while (++major <= majorLast) {
    if (error < 1) {
      error += twiceMinor;
    } else {
      // The walk ends when the next minor step would leave the range between the truncated
      // endpoints.
      if (minor + minorStep < minorLow || minor + minorStep > minorHigh)
        break;
      minor += minorStep;
      error += twiceDiff;
    }
    put(major, minor);
  }
}

} // namespace

void MemoryImage::DrawLineNormal(double startX, double startY, double endX, double endY,
                                 const Color& color) {
  uint32_t* bits = GetBits();
  const int a = ClampChannel(color.mAlpha);
  const int channels[3] = {ClampChannel(color.mRed), ClampChannel(color.mGreen),
                           ClampChannel(color.mBlue)};
  // An opaque colour is stored scaled by 255/256 with rounding. For example, 100 stays 100 and 255
  // becomes 254. Every plotted pixel is then overwritten with alpha 255.
  if (a == 255) {
    uint32_t stored[3];
    for (int c = 0; c < 3; ++c)
      stored[c] = uint32_t(channels[c] * 255 + 127) >> 8;
    const uint32_t pixel = Pack(255, stored[0], stored[1], stored[2]);
    WalkLine(startX, startY, endX, endY, mWidth, mHeight,
             [&](int x, int y) { bits[size_t(y) * mWidth + x] = pixel; });
    return;
  }
  uint32_t premultiplied[3];
  for (int c = 0; c < 3; ++c) {
    // The channel is premultiplied by alpha, then scaled by 255/256. For example, red 200 at alpha
    // 128 gives (25600+128)>>8 = 100, then (25500+127)>>8 = 100.
    const uint32_t p = uint32_t(channels[c] * a + 128) >> 8;
    premultiplied[c] = (p * 255 + 127) >> 8;
  }
  // Destination channels keep (256 - a)/256 of their value, and the premultiplied colour is added
  // to them.
  const uint32_t inv = uint32_t(256 - a);
  WalkLine(startX, startY, endX, endY, mWidth, mHeight, [&](int x, int y) {
    uint32_t& d = bits[size_t(y) * mWidth + x];
    const uint32_t da = d >> 24;
    // The colour channels blend as a premultiplied colour; the alpha composes as a fill's.
    const uint32_t outA = da + ((255 - da) * uint32_t(a)) / 255;
    d = Pack(outA, ((((d >> 16) & 0xFF) * inv + 127) >> 8) + premultiplied[0],
             ((((d >> 8) & 0xFF) * inv + 127) >> 8) + premultiplied[1],
             (((d & 0xFF) * inv + 127) >> 8) + premultiplied[2]);
  });
}

void MemoryImage::DrawLineAdditive(double startX, double startY, double endX, double endY,
                                   const Color& color) {
  uint32_t* bits = GetBits();
  const uint8_t* table = SaturationTable(mHost);
  const int a = ClampChannel(color.mAlpha);
  // The amounts added are the channels scaled by alpha and floored. For example, 200 at alpha 128
  // adds 100.
  const uint32_t add[3] = {uint32_t(ClampChannel(color.mRed) * a / 255),
                           uint32_t(ClampChannel(color.mGreen) * a / 255),
                           uint32_t(ClampChannel(color.mBlue) * a / 255)};
  WalkLine(startX, startY, endX, endY, mWidth, mHeight, [&](int x, int y) {
    uint32_t& d = bits[size_t(y) * mWidth + x];
    // The table is indexed by the destination channel plus the amount, up to 255 + 255. The
    // result's alpha is always 255.
    d = Pack(255, table[((d >> 16) & 0xFF) + add[0]], table[((d >> 8) & 0xFF) + add[1]],
             table[(d & 0xFF) + add[2]]);
  });
}

void MemoryImage::Blit(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                       DrawMode mode) {
  // Modes other than normal and additive draw nothing.
  if (mode == DRAWMODE_NORMAL)
    BlitNormal(source, x, y, sourceRect, color);
  else if (mode == DRAWMODE_ADDITIVE)
    BlitAdditive(source, x, y, sourceRect, color);
}

void MemoryImage::BlitNormal(Image* sourceImage, int x, int y, const Rect& sourceRect,
                             const Color& color) {
  // Only MemoryImage sources are drawn. Any other source returns without marking the image.
  MemoryImage* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return;
  uint32_t* bits = GetBits();
  Rect area = sourceRect;
  // Even when clipping leaves nothing, the image is still marked as changed.
  if (!ClipBlit(*this, *source, x, y, area)) {
    MarkBitsChanged();
    return;
  }
  const int sourceWidth = source->GetWidth();
  const bool white = color == Color::White;

  // This fast path is only taken for an untinted blit onto a destination whose flags show no
  // transparent or partial-alpha pixels.
  if (white && !mHasTransparency && !mHasPartialAlpha) {
    // Opaque destination: whole runs of the source are copied or skipped unseen.
    const uint8_t* runs = source->GetAlphaRunData();
    const auto mixOverOpaque = PixelKernels::Active().mixOverOpaque;
    Blend::WithSourceRows(source, [&](auto rowAt) {
      for (int row = 0; row < area.mHeight; ++row) {
        const auto src = rowAt(area.mY + row);
        const uint8_t* rowRuns = runs + size_t(area.mY + row) * sourceWidth;
        // The destination pointer is offset by -area.mX so that dest[i] lines up with source
        // column i.
        uint32_t* dest = bits + size_t(y + row) * mWidth + x - area.mX;
        const int end = area.mX + area.mWidth;
        for (int i = area.mX; i < end;) {
          // The run is capped at the clipped end. The first pixel's alpha decides the whole run:
          // it is copied at 255, skipped at 0, and otherwise each pixel is mixed by its own alpha.
          const int run = std::min(int(rowRuns[i]), end - i);
          const uint32_t first = src[i];
          const uint32_t alpha = first >> 24;
          if (alpha == 255) {
            // Bits rows expose contiguous mPixels and are copied with memcpy. Other row types are
            // read one pixel at a time through src[k].
            if constexpr (std::is_same_v<decltype(src), const Blend::BitsRow>)
              std::memcpy(dest + i, &src.mPixels[i], size_t(run) * 4);
            else
              for (int k = i; k < i + run; ++k)
                dest[k] = src[k];
          } else if (alpha != 0) {
            // A blit of an image onto itself keeps the pixel-by-pixel order.
            bool mixed = false;
            if constexpr (std::is_same_v<decltype(src), const Blend::BitsRow>)
              if (source != this) {
                // The mixOverOpaque kernel only runs on bits rows taken from a different image. In
                // every other case the per-pixel loop below runs.
                mixOverOpaque(dest + i, &src.mPixels[i], run);
                mixed = true;
              }
            for (int k = i; k < i + run && !mixed; ++k) {
              const uint32_t s = src[k];
              dest[k] = Mix(dest[k], s, s >> 24, 255);
            }
          }
          i += run;
        }
      }
    });
    MarkBitsChanged();
    return;
  }

  // The tint and the general path use channels clamped to 0..255. The tint array passed to
  // tintOver is ordered alpha, red, green, blue.
  const uint32_t ca = uint32_t(ClampChannel(color.mAlpha));
  const uint32_t cr = uint32_t(ClampChannel(color.mRed));
  const uint32_t cg = uint32_t(ClampChannel(color.mGreen));
  const uint32_t cb = uint32_t(ClampChannel(color.mBlue));
  const PixelKernels::Kernels& kernels = PixelKernels::Active();
  const uint32_t tint[4] = {ca, cr, cg, cb};
  Blend::WithSourceRows(source, [&](auto rowAt) {
    for (int row = 0; row < area.mHeight; ++row) {
      const auto src = rowAt(area.mY + row);
      // The destination is offset so that it is indexed by source column, as on the fast path.
      uint32_t* dest = bits + size_t(y + row) * mWidth + x - area.mX;
      // A source's own bits go through the row kernels; a blit of an image onto itself
      // keeps the pixel-by-pixel order.
      if constexpr (std::is_same_v<decltype(src), const Blend::BitsRow>) {
        if (source != this) {
          if (white)
            kernels.overRow(dest + area.mX, &src.mPixels[area.mX], area.mWidth);
          else
            kernels.tintOver(dest + area.mX, &src.mPixels[area.mX], area.mWidth, tint);
          continue;
        }
      }
      for (int i = area.mX; i < area.mX + area.mWidth; ++i) {
        const uint32_t s = src[i];
        const uint32_t sa = s >> 24;
        // Tinting scales the source alpha. For example, sa 255 with ca 128 gives 128. Pixels whose
        // result is 0 are skipped.
        const uint32_t a = white ? sa : (sa * ca) / 255;
        if (a == 0)
          continue;
        uint32_t& d = dest[i];
        if (white) {
          d = Over(d, s, a);
          continue;
        }
        uint32_t outA, w;
        // Compose yields the output alpha and a weight w out of 256. The source channels, scaled
        // by w and the tint, are added to the destination channels, which are kept at (256 -
        // w)/256.
        Blend::Compose(d >> 24, a, outA, w);
        const uint32_t inv = 256 - w;
        const uint32_t red =
            ((((s >> 16) & 0xFF) * w >> 8) * cr >> 8) + (((d >> 16) & 0xFF) * inv >> 8);
        const uint32_t green = (((s >> 8) & 0xFF) * w * cg >> 16) + (((d >> 8) & 0xFF) * inv >> 8);
        const uint32_t blue = ((s & 0xFF) * w * cb >> 16) + ((d & 0xFF) * inv >> 8);
        d = Pack(outA, red, green, blue);
      }
    }
  });
  MarkBitsChanged();
}

void MemoryImage::BlitAdditive(Image* sourceImage, int x, int y, const Rect& sourceRect,
                               const Color& color) {
  MemoryImage* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return;
  uint32_t* bits = GetBits();
  Rect area = sourceRect;
  if (!ClipBlit(*this, *source, x, y, area)) {
    MarkBitsChanged();
    return;
  }
  const uint8_t* table = SaturationTable(mHost);
  // The source's opacity flags are refreshed before mHasPartialAlpha is read. That flag decides
  // whether source alpha scales the added amounts.
  source->UpdateOpacityFlags();
  const bool partial = source->mHasPartialAlpha;
  const bool white = color == Color::White;
  const uint32_t ca = uint32_t(ClampChannel(color.mAlpha));
  // Tint channels are premultiplied by the tint alpha. For example, red 200 with alpha 128 gives
  // 100.
  const uint32_t k[3] = {uint32_t(ClampChannel(color.mRed)) * ca / 255,
                         uint32_t(ClampChannel(color.mGreen)) * ca / 255,
                         uint32_t(ClampChannel(color.mBlue)) * ca / 255};

  // The vector kernels clamp at 255, which is what the default table does; a host's own
  // table goes through the per-channel lookups.
  const bool clamping = table == ImageHost::DefaultSaturationTable() ||
                        std::memcmp(table, ImageHost::DefaultSaturationTable(), 512) == 0;
  // A blit of an image onto itself keeps the pixel-by-pixel order the lookups have.
  if (clamping && !source->HasPalette() && source != this) {
    const PixelKernels::Kernels& kernels = PixelKernels::Active();
    const uint32_t* sourceBits = source->GetBits();
    const int sourceWidth = source->GetWidth();
    for (int row = 0; row < area.mHeight; ++row) {
      const uint32_t* src = sourceBits + size_t(area.mY + row) * sourceWidth + area.mX;
      // Here both pointers start at the first pixel of the clipped window, because the kernels
      // take whole rows.
      uint32_t* dest = bits + size_t(y + row) * mWidth + x;
      if (white && !partial)
        kernels.addPlain(dest, src, area.mWidth);
      else if (white)
        kernels.addAlpha(dest, src, area.mWidth);
      else if (!partial)
        kernels.addTinted(dest, src, area.mWidth, k);
      else
        kernels.addTintedAlpha(dest, src, area.mWidth, k);
    }
    MarkBitsChanged();
    return;
  }

  // add(s) gives the three amounts a source pixel adds to the destination's channels.
  auto run = [&](auto add) {
    Blend::WithSourceRows(source, [&](auto rowAt) {
      for (int row = 0; row < area.mHeight; ++row) {
        const auto src = rowAt(area.mY + row);
        uint32_t* dest = bits + size_t(y + row) * mWidth + x - area.mX;
        for (int i = area.mX; i < area.mX + area.mWidth; ++i) {
          const uint32_t s = src[i];
          uint32_t r, g, b;
          add(s, r, g, b);
          const uint32_t d = dest[i];
          // Destination alpha is kept. Each channel is the table entry for the destination channel
          // plus the added amount.
          dest[i] = (d & 0xFF000000) | uint32_t(table[((d >> 16) & 0xFF) + r]) << 16 |
                    uint32_t(table[((d >> 8) & 0xFF) + g]) << 8 | table[(d & 0xFF) + b];
        }
      }
    });
  };
  // Worked amounts: untinted with partial alpha, channel 200 at alpha 128 adds 100. Tinted without
  // partial alpha, channel 255 with k 100 adds (25500 >> 8) = 99.
  if (white && !partial) {
    run([](uint32_t s, uint32_t& r, uint32_t& g, uint32_t& b) {
      r = (s >> 16) & 0xFF;
      g = (s >> 8) & 0xFF;
      b = s & 0xFF;
    });
  } else if (white) {
    run([](uint32_t s, uint32_t& r, uint32_t& g, uint32_t& b) {
      const uint32_t sa = s >> 24;
      r = ((s >> 16) & 0xFF) * sa >> 8;
      g = ((s >> 8) & 0xFF) * sa >> 8;
      b = (s & 0xFF) * sa >> 8;
    });
  } else if (!partial) {
    run([&k](uint32_t s, uint32_t& r, uint32_t& g, uint32_t& b) {
      r = ((s >> 16) & 0xFF) * k[0] >> 8;
      g = ((s >> 8) & 0xFF) * k[1] >> 8;
      b = (s & 0xFF) * k[2] >> 8;
    });
  } else {
    run([&k](uint32_t s, uint32_t& r, uint32_t& g, uint32_t& b) {
      const uint32_t sa = s >> 24;
      r = (((s >> 16) & 0xFF) * k[0] >> 8) * sa >> 8;
      g = (((s >> 8) & 0xFF) * k[1] >> 8) * sa >> 8;
      b = ((s & 0xFF) * k[2] >> 8) * sa >> 8;
    });
  }
  MarkBitsChanged();
}

void MemoryImage::BlitAtFloat(Image* source, float x, float y, const Rect& sourceRect,
                              const Rect& clip, const Color& color, DrawMode mode) {
  // Delegates to BlitRotated with zero for its last three arguments, so float positions share its
  // path.
  BlitRotated(source, x, y, sourceRect, clip, color, mode, 0.0, 0.0f, 0.0f);
}

} // namespace Lark
