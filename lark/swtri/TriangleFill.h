// The fill stage of the software triangle rasterizer: fixed-point vertices, the texture and
// destination as the fillers see them, and the dispatch to one filler per feature set and
// destination pixel format.
#pragma once

#include <cstdint>

namespace Lark {

// Destination pixel format codes.
constexpr int kPixelFormat888 = 0x888;   // 32-bit xRGB, the top byte is no part of the colour
constexpr int kPixelFormat8888 = 0x8888; // 32-bit ARGB with straight alpha
constexpr int kPixelFormat565 = 0x565;   // 16-bit
constexpr int kPixelFormat555 = 0x555;   // 16-bit, bit 15 always written 0

// One triangle corner in 16.16 fixed point (value x 65536). A textured strip fills u and v
// (in texel units), an untextured one the colour channels a, r, g, b (each 0..255).
struct FillVertex {
  int32_t x;
  int32_t y;
  int32_t a;
  int32_t r;
  int32_t g;
  int32_t b;
  int32_t u;
  int32_t v;
};

// The texture: 0xAARRGGBB words with straight alpha, row after row, width words per row.
// Reads are bounded only by texelCount: an index at or past it reads as transparent black.
struct FillTexture {
  const uint32_t* texels = nullptr;
  int32_t width = 0;
  uint32_t texelCount = 0;
};

// The destination. Rows advance by the pitch rounded down to whole pixels. The fillers write
// only pixels inside the clip rectangle [clipLeft, clipRight) x [clipTop, clipBottom), which
// the caller keeps inside the buffer.
struct FillTarget {
  void* bits = nullptr;
  int pitch = 0;
  int pixelFormat = kPixelFormat8888;
  int clipLeft = 0;
  int clipTop = 0;
  int clipRight = 0;
  int clipBottom = 0;
};

// The modulate colour, each channel 0..255.
struct FillColor {
  int alpha = 255;
  int red = 255;
  int green = 255;
  int blue = 255;
};

// Feature bits of one fill.
enum TriangleFillFlags : int {
  kFillModulate = 1,
  kFillGouraud = 2,
  kFillAlphaBlend = 4,
  kFillTextured = 8,
  kFillBilinear = 16,
};

// A filler reads its three vertices and the texture, keeps nothing between calls and writes
// only the destination pixels that the triangle covers (top-left fill rule on integer sample
// points).
using TriangleFiller = void (*)(const FillVertex* vertices, const FillTarget& target,
                                const FillTexture& texture, const FillColor& colour);

// Draws nothing: the flag sets that are neither textured nor gouraud.
void NoFillTriangle(const FillVertex* vertices, const FillTarget& target,
                    const FillTexture& texture, const FillColor& colour);

// The filler for a set of TriangleFillFlags (0..31) and a format code; NoFillTriangle for an
// unknown format.
TriangleFiller GetTriangleFiller(int flags, int pixelFormat);

// Fills one triangle with the filler of the flags and the target's pixel format.
void DispatchTriangleFill(bool textured, bool alphaBlend, bool gouraud, bool modulate,
                          const FillVertex* vertices, const FillTarget& target,
                          const FillTexture& texture, const FillColor& colour, bool bilinear);

// The 2x2 filtered sample at (u, v) (16.16 texel units, texel centres at k + 0.5), in
// premultiplied ARGB with an alpha of at most 254. Texels outside the buffer read as 0.
uint32_t FetchBilinearTexel(const uint32_t* texels, int32_t width, uint32_t texelCount, int32_t u,
                            int32_t v);

} // namespace Lark
