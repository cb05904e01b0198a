// Stands in for the pixel pipeline of a Direct3D 7 device: triangle, line and point
// rasterising, texture sampling, the texture stage and the frame-buffer blend.
#pragma once

#include "platform/d3d/Direct3D.h"

namespace platform {

// One channel's place in a pixel.
struct RasterChannel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
};

// Pixels that may be written or read: a locked surface. Describe fills the channel places
// and picks a fast layout once per draw.
struct RasterSurface {
  enum Layout { GENERIC, ARGB8888, XRGB8888, RGB565 };

  uint8_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  PixelFormat format;
  Layout layout = GENERIC;
  int bytes = 4;
  RasterChannel alpha, red, green, blue;

  void Describe();
};

// Everything one draw call needs. The clip rectangle lies within the target.
struct RasterState {
  RasterSurface target;
  DisplayRect clip;
  const RasterSurface* texture = nullptr; // none: the diffuse colour is drawn
  bool blend = false;
  uint32_t srcBlend = D3DBLEND_ONE;
  uint32_t destBlend = D3DBLEND_ZERO;
  uint32_t colorOp = D3DTOP_MODULATE;
  uint32_t colorArg1 = D3DTA_TEXTURE;
  uint32_t colorArg2 = D3DTA_CURRENT;
  uint32_t alphaOp = D3DTOP_SELECTARG1;
  uint32_t alphaArg1 = D3DTA_TEXTURE;
  uint32_t alphaArg2 = D3DTA_CURRENT;
  uint32_t addressU = D3DTADDRESS_WRAP;
  uint32_t addressV = D3DTADDRESS_WRAP;
  bool linearMag = false;
  bool linearMin = false;
  uint32_t cullMode = D3DCULL_CCW;
  DeviceFault fault = DeviceFault::None;
  // Every pixel through the per-pixel shader, the reference the span road is checked
  // against; the device never sets it.
  bool perPixel = false;
};

// Draws a triangle, a line segment or a point. Triangles are culled by their winding on the
// screen as cullMode says (D3DCULL_CCW removes counter-clockwise ones); a line lights the
// pixels whose diamonds it leaves, so its end pixel stays dark.
void RasterTriangle(const RasterState& state, const TLVertex& a, const TLVertex& b,
                    const TLVertex& c);
void RasterLine(const RasterState& state, const TLVertex& a, const TLVertex& b);
// Four vertices of a triangle strip (fan: false) or fan (true) that make an axis-aligned
// rectangle, whose texture coordinates follow the axes (u by column, v by row) and whose
// vertices share one colour: drawn row by row as a 2D blit over the texture's pixels, with
// the pixels the two triangles would give. False, drawing nothing, for any other quad or a
// state this road does not take (a device fault, a target that is not 32-bit, a blend other
// than none, the usual one or the additive one); the caller then draws the triangles.
bool RasterQuad(const RasterState& state, const TLVertex* vertices, bool fan);
void RasterPoint(const RasterState& state, const TLVertex& v);

// Reads and writes one pixel of a surface as 0xAARRGGBB (alpha 255 without an alpha mask).
uint32_t ReadArgb(const RasterSurface& surface, int x, int y);
void WriteArgb(const RasterSurface& surface, int x, int y, uint32_t argb);

} // namespace platform
