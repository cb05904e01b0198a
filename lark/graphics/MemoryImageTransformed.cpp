// The memory image's draws off the integer grid: the bilinear rotated blit, and the matrix
// and triangle blits through the software triangle rasterizer.
#include "lark/graphics/BlendMath.h"
#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/RotatedSpan.h"
#include "lark/graphics/TriangleStrip.h"
#include "lark/swtri/TriangleFill.h"

#include <algorithm>
#include <cmath>

namespace Lark {

namespace {

int ClampChannel(int value) { return std::clamp(value, 0, 255); }

// The destination format of a memory image: alpha kept unless forced fully opaque.
int PixelFormatOf(const MemoryImage& image) {
  // Only an image forced opaque that also has neither transparency nor partial alpha gets 888; any
  // other gets 8888.
  return image.mOpacityForced && !image.mHasTransparency && !image.mHasPartialAlpha
             ? kPixelFormat888
             : kPixelFormat8888;
}

} // namespace

// Rotates the corners of a sourceRect-sized box about (centreX, centreY), places them at (x, y),
// and clips their axis-aligned box, true when some area is left. Example: a 10 by 4 box, centre
// (0, 0), position (0, 0), angle pi/2 sends its corners to (0, 0), (0, -10), (4, -10) and (4, 0),
// so x spans 0..4 and y -10..0.
bool MemoryImage::RotatedBounds(float x, float y, const Rect& sourceRect, const Rect& clip,
                                double angle, FRect& bounds, float centreX, float centreY) {
  // A position, centre or angle that is not a finite number places the picture nowhere.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(centreX) ||
      !std::isfinite(centreY) || !std::isfinite(angle)) {
    bounds = FRect();
    return false;
  }
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double corners[4][2] = {{0, 0},
                                {double(sourceRect.mWidth), 0},
                                {double(sourceRect.mWidth), double(sourceRect.mHeight)},
                                {0, double(sourceRect.mHeight)}};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const double px = corners[i][0] - centreX;
    const double py = corners[i][1] - centreY;
    // Each corner is held within plus or minus 1e7, so the bounds BlitRotated turns into int stay
    // in range.
    const double X = std::clamp(x + centreX + px * c + py * s, -1e7, 1e7);
    const double Y = std::clamp(y + centreY - px * s + py * c, -1e7, 1e7);
    if (i == 0 || X < minX)
      minX = X;
    if (i == 0 || X > maxX)
      maxX = X;
    if (i == 0 || Y < minY)
      minY = Y;
    if (i == 0 || Y > maxY)
      maxY = Y;
  }
  bounds = FRect(minX, minY, maxX - minX, maxY - minY)
               .Intersection(FRect(clip.mX, clip.mY, clip.mWidth, clip.mHeight));
  return bounds.mWidth > 0 && bounds.mHeight > 0;
}

// Only MemoryImage sources are drawn, and only in normal mode with white or in additive mode with
// any colour; anything else draws nothing but still marks the bits changed. Each row's first pixel
// is mapped back into the source in 16.16 fixed point, then stepped by (du, dv) per pixel.
void MemoryImage::BlitRotated(Image* sourceImage, float x, float y, const Rect& sourceRect,
                              const Rect& clip, const Color& color, DrawMode mode, double angle,
                              float centreX, float centreY) {
  MemoryImage* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return;
  uint32_t* bits = GetBits();
  // Samples stay inside the source image: a source rectangle reaching past it is cut, with
  // the position moved so that the picture stays where it was.
  const Rect area = sourceRect.Intersection(Rect(0, 0, source->GetWidth(), source->GetHeight()));
  // Moving x by the cut and centreX against it keeps x + centreX, the pivot on screen, in place: a
  // sourceRect at x -3 cut to 0 adds 3 to x and takes 3 from centreX.
  x += float(area.mX - sourceRect.mX);
  y += float(area.mY - sourceRect.mY);
  centreX -= float(area.mX - sourceRect.mX);
  centreY -= float(area.mY - sourceRect.mY);
  // Writes stay inside this image.
  const Rect destClip = clip.Intersection(Rect(0, 0, mWidth, mHeight));
  FRect bounds;
  const bool white = color == Color::White;
  if (area.mWidth <= 0 || area.mHeight <= 0 ||
      !RotatedBounds(x, y, area, destClip, angle, bounds, centreX, centreY) ||
      (mode == DRAWMODE_NORMAL && !white) ||
      (mode != DRAWMODE_NORMAL && mode != DRAWMODE_ADDITIVE)) {
    MarkBitsChanged();
    return;
  }

  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // One destination pixel to the right moves cos(angle) along columns and sin(angle) along rows;
  // at angle 0, du is 65536, one whole column, and dv is 0.
  const int32_t du = int32_t(c * 65536);
  const int32_t dv = int32_t(s * 65536);
  const int x0 = int(bounds.mX);
  const int y0 = int(bounds.mY);
  const int lastPixel = int(bounds.mWidth - 1);
  const int sourceW = area.mWidth;
  const int sourceH = area.mHeight;

  const uint8_t* table = mHost ? mHost->GetSaturationTable() : ImageHost::DefaultSaturationTable();
  const uint32_t ca = uint32_t(ClampChannel(color.mAlpha));
  const uint32_t k[3] = {uint32_t(ClampChannel(color.mRed)) * ca / 255,
                         uint32_t(ClampChannel(color.mGreen)) * ca / 255,
                         uint32_t(ClampChannel(color.mBlue)) * ca / 255};

  Blend::WithSourceRows(source, [&](auto rowAt) {
    for (int row = 0; row < bounds.mHeight; ++row) {
      const int destY = y0 + row;
      // The pixel relative to the on-screen pivot, turned back by the inverse of the RotatedBounds
      // mapping, gives its position inside the area.
      const double ax = x0 - centreX - x;
      const double ay = destY - centreY - y;
      const int32_t u0 = int32_t((ax * c - ay * s + centreX) * 65536);
      const int32_t v0 = int32_t((ax * s + ay * c + centreY) * 65536);
      int first = 0;
      int last = lastPixel;
      // first and last are narrowed against the width on the column axis, then against the height
      // on the row axis; a false result or an empty range skips the row.
      if (!NarrowRotatedSpan(u0, du, sourceW, SpanAxis::Columns, first, last) ||
          !NarrowRotatedSpan(v0, dv, sourceH, SpanAxis::Rows, first, last) || first > last)
        continue;
      uint32_t u = uint32_t(u0) + uint32_t(first) * uint32_t(du);
      uint32_t v = uint32_t(v0) + uint32_t(first) * uint32_t(dv);
      uint32_t* dest = bits + size_t(destY) * mWidth + x0;
      for (int i = first; i <= last; ++i, u += uint32_t(du), v += uint32_t(dv)) {
        const int column = area.mX + int(int32_t(u) >> 16);
        const int sourceRow = area.mY + int(int32_t(v) >> 16);
        const auto top = rowAt(sourceRow);
        const auto below = rowAt(sourceRow + 1);
        const uint32_t t[4] = {top[column], top[column + 1], below[column], below[column + 1]};
        // Forcing the fraction odd keeps it in 1..65535, so each weight product is at most 65535 x
        // 65535 and fits in 32 bits, where 65536 x 65536 would wrap to 0.
        const uint32_t fx = (u & 0xFFFE) + 1;
        const uint32_t fy = (v & 0xFFFE) + 1;
        // The weights add up to about 65536; at fx 32769 and fy 1 the top texels get 32766 and
        // 32768 and the lower two get 0.
        const uint32_t area4[4] = {((65536 - fx) * (65536 - fy)) >> 16, ((65536 - fy) * fx) >> 16,
                                   ((65536 - fx) * fy) >> 16, (fx * fy) >> 16};
        uint32_t a = 0;
        uint32_t sum[3] = {0, 0, 0};
        for (int n = 0; n < 4; ++n) {
          // Scaling each weight by its texel's alpha makes a the sample's alpha (0..255) and sum
          // about 256 times the premultiplied colour, so sum >> 8 is that colour.
          const uint32_t w = area4[n] * (t[n] >> 24) >> 16;
          a += w;
          sum[0] += ((t[n] >> 16) & 0xFF) * w;
          sum[1] += ((t[n] >> 8) & 0xFF) * w;
          sum[2] += (t[n] & 0xFF) * w;
        }
        if (a == 0)
          continue;
        uint32_t& d = dest[i];
        const uint32_t dc[3] = {(d >> 16) & 0xFF, (d >> 8) & 0xFF, d & 0xFF};
        uint32_t out[3];
        uint32_t outAlpha;
        // Additive keeps the destination's alpha and indexes the saturation table by channel plus
        // amount; k is the colour premultiplied by its own alpha, so (255, 128, 0) at alpha 128
        // gives k = 128, 64, 0.
        if (mode == DRAWMODE_ADDITIVE) {
          outAlpha = d >> 24;
          if (white) {
            for (int n = 0; n < 3; ++n)
              out[n] = table[dc[n] + (sum[n] >> 8)];
          } else {
            out[0] = table[dc[0] + ((sum[0] >> 8) * k[0] >> 8)];
            out[1] = table[dc[1] + (sum[1] * k[1] >> 16)];
            out[2] = table[dc[2] + (sum[2] * k[2] >> 16)];
          }
        } else if (a >= 251) {
          outAlpha = 255;
          for (int n = 0; n < 3; ++n)
            out[n] = sum[n] >> 8;
        } else {
          // Premultiplied source over the destination.
          const uint32_t da = d >> 24;
          // inv is the destination's share and q the transparency left over; the premultiplied
          // total is divided by the output alpha. Over an opaque pixel with a 128: inv 128, q (1 x
          // 128) >> 8 = 0, alpha 255, each channel about half destination and half sample.
          const uint32_t inv = 256 - a;
          const uint32_t q = ((256 - da) * inv) >> 8;
          for (int n = 0; n < 3; ++n)
            out[n] = ((((dc[n] * da) >> 8) * inv) + (sum[n] & ~0xFFu)) / (256 - q);
          outAlpha = 255 - q;
        }
        d = Blend::Pack(outAlpha, out[0], out[1], out[2]);
      }
    }
  });
  MarkBitsChanged();
}

void MemoryImage::BlitTransformed(Image* source, float x, float y, const Transform3x3& transform,
                                  const Rect& clip, const Color& color, DrawMode mode,
                                  const Rect& sourceRect, bool bilinear) {
  uint32_t* bits = GetBits();
  // Cut to this image, the clip goes with the image's own bits at 4 bytes per pixel in the format
  // PixelFormatOf gives; the bits are marked changed after.
  BlitTransformedSoftware(source, x, y, transform, clip.Intersection(Rect(0, 0, mWidth, mHeight)),
                          color, mode, sourceRect, bilinear, bits, mWidth * 4,
                          PixelFormatOf(*this));
  MarkBitsChanged();
}

void MemoryImage::BlitTriangles(Image* source, const TriVertex (*triangles)[3], int count,
                                const Rect& clip, const Color& color, DrawMode mode, float offsetX,
                                float offsetY, bool bilinear) {
  uint32_t* bits = GetBits();
  BlitTrianglesSoftware(source, triangles, count, clip.Intersection(Rect(0, 0, mWidth, mHeight)),
                        color, mode, offsetX, offsetY, bilinear, bits, mWidth * 4,
                        PixelFormatOf(*this));
  MarkBitsChanged();
}

void MemoryImage::BlitTransformedSoftware(Image* sourceImage, float x, float y,
                                          const Transform3x3& transform, const Rect& clip,
                                          const Color& color, DrawMode mode, const Rect& sourceRect,
                                          bool bilinear, void* destBits, int destPitch,
                                          int pixelFormat) {
  MemoryImage* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return;
  // The quad is centred on the origin so the transform applies about the picture's middle; u and v
  // are fractions of the whole source, so x 16 and width 32 of a 64-wide source give u 0.25 to
  // 0.75.
  const float halfWidth = float(sourceRect.mWidth) * 0.5f;
  const float halfHeight = float(sourceRect.mHeight) * 0.5f;
  const float width = float(source->GetWidth());
  const float height = float(source->GetHeight());
  const float uLeft = float(sourceRect.mX) / width;
  const float uRight = float(sourceRect.mX + sourceRect.mWidth) / width;
  const float vTop = float(sourceRect.mY) / height;
  const float vBottom = float(sourceRect.mY + sourceRect.mHeight) / height;
  // Top-left, top-right, bottom-left, bottom-right: the strip order in which two triangles cover
  // the quad.
  const float corners[4][4] = {{-halfWidth, -halfHeight, uLeft, vTop},
                               {halfWidth, -halfHeight, uRight, vTop},
                               {-halfWidth, halfHeight, uLeft, vBottom},
                               {halfWidth, halfHeight, uRight, vBottom}};
  TriVertex strip[4];
  for (int i = 0; i < 4; ++i) {
    const auto p = transform.TransformVector(corners[i][0], corners[i][1], 1.0f);
    // Each transformed corner is moved to (x, y) and half a pixel up and left; the vertex colour
    // is white, with the call's colour passed to DrawTriangleStrip separately.
    strip[i] =
        TriVertex{p[0] + x - 0.5f, p[1] + y - 0.5f, corners[i][2], corners[i][3], 0xFFFFFFFF};
  }
  DrawTriangleStrip(strip, 4, source, color, mode, clip, destBits, destPitch, pixelFormat,
                    bilinear);
}

void MemoryImage::BlitTrianglesSoftware(Image* sourceImage, const TriVertex (*triangles)[3],
                                        int count, const Rect& clip, const Color& color,
                                        DrawMode mode, float offsetX, float offsetY, bool bilinear,
                                        void* destBits, int destPitch, int pixelFormat) {
  MemoryImage* source = dynamic_cast<MemoryImage*>(sourceImage);
  if (!source)
    return;
  const uint32_t packed = color.ToInt();
  // Each triangle is copied, so the caller's array stays as it was, then offset and drawn alone as
  // a three-vertex strip; a vertex colour of 0 takes the call's colour.
  for (int n = 0; n < count; ++n) {
    TriVertex triangle[3];
    for (int i = 0; i < 3; ++i) {
      triangle[i] = triangles[n][i];
      triangle[i].mX += offsetX;
      triangle[i].mY += offsetY;
      if (triangle[i].mColor == 0)
        triangle[i].mColor = packed;
    }
    DrawTriangleStrip(triangle, 3, source, color, mode, clip, destBits, destPitch, pixelFormat,
                      bilinear);
  }
}

} // namespace Lark
