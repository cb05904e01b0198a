// The software triangle rasterizer's entry: a strip of vertices, clipped, converted to 16.16
// fixed point and filled, textured (nearest or bilinear) or with interpolated vertex
// colours, into a 32-bit (0x888, 0x8888) or 16-bit (0x565, 0x555) pixel buffer.
#pragma once

#include "lark/swtri/TriVertex.h"

#include <cstdint>

namespace Lark {

// A texture as the rasterizer reads it: straight-alpha 0xAARRGGBB texels, row after row.
struct StripTexture {
  const uint32_t* texels = nullptr;
  int width = 0;
  int height = 0;
  // Some texel has alpha 0, or an alpha between 1 and 254: the fill blends.
  bool hasTransparency = false;
  bool hasPartialAlpha = false;
};

// The draw colour: channels outside 0..255 are clamped; opaque white leaves texels untinted.
struct StripColor {
  int red = 255;
  int green = 255;
  int blue = 255;
  int alpha = 255;
};

// Columns x .. x + width - 1 and rows y .. y + height - 1 of the destination.
struct StripClip {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Fills the triangles (p0, p1, p2), (p1, p3, p2), (p2, p3, p4), (p3, p5, p4) ... of the strip,
// each clipped to the clip rectangle (its last column and row stay unwritten: the fill
// excludes right and bottom edges). The caller keeps the clip rectangle inside the
// destination. With a texture (null: untextured), u and v (0..1 across it) sample it, nearest
// or bilinear, blending when it has transparent pixels or when filtering, tinted by the colour
// when that is not opaque white; without one the vertex colours are interpolated. Fewer than
// 3 vertices, or a format code other than 0x888, 0x8888, 0x565 and 0x555, draw nothing. Runs
// on any thread; calls on different threads do not share state.
void RasterizeTriangleStrip(const TriVertex* vertices, int count, const StripTexture* texture,
                            const StripColor& colour, const StripClip& clip, void* destBits,
                            int destPitch, int pixelFormat, bool bilinear);

} // namespace Lark
