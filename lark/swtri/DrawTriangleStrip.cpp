/*
 * Turns a strip into clipped fills: each run of three vertices is clipped to the rectangle, and
 * the corners are converted to 16.16 fixed point, with u and v scaled to texels or colours split
 * into channels. The clipped polygon is then cut into a fan of triangles for DispatchTriangleFill.
 * The blend, modulate and gouraud modes and the clamped colour are decided once per call.
 */
#include "lark/swtri/DrawTriangleStrip.h"

#include "lark/swtri/TriangleClip.h"
#include "lark/swtri/TriangleFill.h"

#include <algorithm>
#include <cmath>

namespace Lark {

namespace {

// value x 65536 truncated toward zero; saturated (NaN as 0) instead of overflowing.
int32_t ToFixed(float value) {
  const float scaled = value * 65536.0f;
  // Only NaN compares unequal to itself.
  if (!(scaled == scaled))
    return 0;
  // 2^31 is exact as a float. Example: 1.5 gives 98304 and -0.5 gives -32768.
  if (scaled >= 2147483648.0f)
    return INT32_MAX;
  if (scaled < -2147483648.0f)
    return INT32_MIN;
  return static_cast<int32_t>(scaled);
}

int ClampChannel(int value) { return std::clamp(value, 0, 255); }

} // namespace

void RasterizeTriangleStrip(const TriVertex* vertices, int count, const StripTexture* texture,
                            const StripColor& colour, const StripClip& clip, void* destBits,
                            int destPitch, int pixelFormat, bool bilinear) {
  if (count < 3 || vertices == nullptr)
    return;
  const float left = static_cast<float>(clip.x);
  const float top = static_cast<float>(clip.y);
  // The clipper takes inclusive edges, and the fill target below takes exclusive ones.
  const float right = static_cast<float>(clip.x + clip.width - 1);
  const float bottom = static_cast<float>(clip.y + clip.height - 1);

  const bool modulate =
      colour.red != 255 || colour.green != 255 || colour.blue != 255 || colour.alpha != 255;
  const bool textured = texture != nullptr;
  const bool alphaBlend =
      textured && (texture->hasTransparency || texture->hasPartialAlpha || bilinear);
  const bool gouraud = !textured;
  // Channels outside 0..255 would carry into their neighbours in the fillers.
  const FillColor fillColour{ClampChannel(colour.alpha), ClampChannel(colour.red),
                             ClampChannel(colour.green), ClampChannel(colour.blue)};

  FillTarget target;
  target.bits = destBits;
  target.pitch = destPitch;
  target.pixelFormat = pixelFormat;
  target.clipLeft = clip.x;
  target.clipTop = clip.y;
  target.clipRight = clip.x + clip.width;
  target.clipBottom = clip.y + clip.height;

  FillTexture fillTexture;
  float uScale = 0.0f;
  float vScale = 0.0f;
  if (textured) {
    const int width = std::max(texture->width, 0);
    const int height = std::max(texture->height, 0);
    fillTexture.texels = texture->texels;
    fillTexture.width = width;
    // Negative sizes count as 0, and without texels the count is 0, so every fetch reads 0.
    fillTexture.texelCount = texture->texels ? static_cast<uint32_t>(width) * height : 0;
    // Example: u of 0.5 on a width of 64 texels is 32.0, which ToFixed makes 32 << 16.
    uScale = static_cast<float>(width);
    vScale = static_cast<float>(height);
  }

  const TriVertex* polygon[kClipListSize];
  FillVertex fill[kClipListSize];
  for (int k = 0; k + 2 < count; ++k) {
    // The strip's odd triangles swap their last two vertices to keep one winding.
    const TriVertex* triangle[3] = {&vertices[k], &vertices[k + 1 + (k & 1)],
                                    &vertices[k + 2 - (k & 1)]};
    const int n = ClipPolygonToRect(triangle, polygon, left, right, top, bottom);
    // A result of fewer than three corners has no area to fill.
    if (n < 3)
      continue;
    for (int i = 0; i < n; ++i) {
      const TriVertex& v = *polygon[i];
      FillVertex& f = fill[i];
      f = FillVertex{ToFixed(v.mX), ToFixed(v.mY), 0, 0, 0, 0, 0, 0};
      if (textured) {
        f.u = ToFixed(v.mU * uScale);
        f.v = ToFixed(v.mV * vScale);
      } else {
        // Each 8-bit channel becomes the integer part of a 16.16 value, so 0x80 becomes 0x800000.
        f.a = static_cast<int32_t>((v.mColor >> 24) & 0xFF) << 16;
        f.r = static_cast<int32_t>((v.mColor >> 16) & 0xFF) << 16;
        f.g = static_cast<int32_t>((v.mColor >> 8) & 0xFF) << 16;
        f.b = static_cast<int32_t>(v.mColor & 0xFF) << 16;
      }
    }
    // A fan around the polygon's first vertex.
    for (int i = 2; i < n; ++i) {
      // Example: five corners give (0,1,2), (0,2,3) and (0,3,4).
      const FillVertex corners[3] = {fill[0], fill[i - 1], fill[i]};
      DispatchTriangleFill(textured, alphaBlend, gouraud, modulate, corners, target, fillTexture,
                           fillColour, bilinear);
    }
  }
}

} // namespace Lark
