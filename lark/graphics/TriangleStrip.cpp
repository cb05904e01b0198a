/*
 * Copies the colour, clip rectangle and image fields into the rasterizer's plain structs and hands
 * the strip to RasterizeTriangleStrip.
 */
#include "lark/graphics/TriangleStrip.h"

#include "lark/graphics/MemoryImage.h"
#include "lark/swtri/DrawTriangleStrip.h"

namespace Lark {

void DrawTriangleStrip(const TriVertex* vertices, int count, MemoryImage* texture,
                       const Color& colour, int /*drawMode*/, const Rect& clip, void* destBits,
                       int destPitch, int pixelFormat, bool bilinear) {
  const StripColor stripColour{colour.mRed, colour.mGreen, colour.mBlue, colour.mAlpha};
  const StripClip stripClip{clip.mX, clip.mY, clip.mWidth, clip.mHeight};
  // With no image, the rasterizer gets a null texture pointer.
  if (texture == nullptr) {
    RasterizeTriangleStrip(vertices, count, nullptr, stripColour, stripClip, destBits, destPitch,
                           pixelFormat, bilinear);
    return;
  }
  // The opacity flags copied below are refreshed first, so the rasterizer sees the image's current
  // state; the texel pointer is whatever GetBits returns now.
  texture->UpdateOpacityFlags();
  StripTexture strip;
  strip.texels = texture->GetBits();
  strip.width = texture->mWidth;
  strip.height = texture->mHeight;
  strip.hasTransparency = texture->mHasTransparency;
  strip.hasPartialAlpha = texture->mHasPartialAlpha;
  RasterizeTriangleStrip(vertices, count, &strip, stripColour, stripClip, destBits, destPitch,
                         pixelFormat, bilinear);
}

} // namespace Lark
