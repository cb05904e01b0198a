// The texture sampling and frame-buffer blends of the software device's fast spans, over
// rows of 32-bit target pixels: a scalar form (the reference) and vector forms for the processor's
// instruction sets, each giving the same pixels bit for bit. Texels are 0xAARRGGBB; a target
// without alpha reads as alpha 255 (readAlpha 0xFF000000) and is written with its top byte cleared
// (writeMask 0x00FFFFFF).
#pragma once

#include <cstdint>

namespace platform::span {

enum class InstructionSet { Scalar, Sse2, Avx2 };

const char* NameOf(InstructionSet set);
bool Available(InstructionSet set);

// Where n pixels sample a texture bilinearly: the two columns and the right one's weight in
// 1/256, the two rows and the lower one's weight.
struct BilinearTaps {
  int32_t* left;
  int32_t* right;
  int32_t* wx;
  int32_t* top;
  int32_t* bottom;
  int32_t* wy;
};

// The four texels (0xAARRGGBB) around each of n pixels: upper left and right, lower left and
// right.
struct BilinearTexels {
  const uint32_t* c00;
  const uint32_t* c10;
  const uint32_t* c01;
  const uint32_t* c11;
};

// The bilinear mix of four texels with the weights of the right column (wx) and the lower
// row (wy) in 1/256, each 0 to 256: per channel, the rows mixed by wx, then those by wy,
// rounded once at the end. Unsigned, so that the weights of a coordinate that is not a
// number or far outside give some colour rather than an overflow.
inline uint32_t MixBilinear(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, int wx,
                            int wy) {
  const uint32_t x = uint32_t(wx), y = uint32_t(wy);
  uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t top = ((c00 >> shift) & 0xFF) * (256 - x) + ((c10 >> shift) & 0xFF) * x;
    const uint32_t bottom = ((c01 >> shift) & 0xFF) * (256 - x) + ((c11 >> shift) & 0xFF) * x;
    mixed |= (((top * (256 - y) + bottom * y + 32768) >> 16) & 0xFF) << shift;
  }
  return mixed;
}

struct Blends {
  // The usual blend, source alpha against its inverse: per channel (alpha too)
  // (s x a + d x (255 - a) + 127) / 255; a texel of alpha 0 leaves the target unwritten.
  void (*over)(uint32_t* row, const uint32_t* texels, int n, uint32_t readAlpha,
               uint32_t writeMask);
  // The additive blend, source alpha against one: per channel
  // min(255, (s x a + d x 255 + 127) / 255).
  void (*add)(uint32_t* row, const uint32_t* texels, int n, uint32_t readAlpha, uint32_t writeMask);
  // Point sampling with clamped addressing: for each i, the texel column
  // clamp(floor(float(u[i]) x width), 0, width - 1) and likewise the row from v[i], where
  // floor first clamps its argument to +-1e9 (as the rasterizer's FastFloor does).
  void (*clampedTexels)(const double* u, const double* v, int n, int width, int height,
                        int32_t* columns, int32_t* rows);
  // The texture stage's modulation in place: per channel (alpha too) (t x k + 127) / 255,
  // k the channel of colour (0xAARRGGBB). A channel of k = 255 passes the texel's on.
  void (*modulate)(uint32_t* texels, int n, uint32_t colour);
  // R5G6B5 texels widened to opaque 0xFFRRGGBB (each channel's top bits repeated below
  // it, as the device reads them), then masked with writeMask.
  void (*widen565)(uint32_t* out, const uint16_t* texels, int n, uint32_t writeMask);
  // Bilinear sampling with clamped addressing, where the device's sampler takes it: for each
  // i, f = float(u[i]) x width - 0.5 in floats, its floor x (the argument clamped to +-1e9
  // first), the right column's weight int((f - x) x 256 + 0.5), and the columns
  // clamp(x, 0, width - 1) and clamp(x + 1, 0, width - 1); likewise the rows from v[i].
  void (*bilinearTaps)(const double* u, const double* v, int n, int width, int height,
                       const BilinearTaps& taps);
  // MixBilinear of each pixel's four texels and weights.
  void (*mixBilinear)(const BilinearTexels& texels, const int32_t* wx, const int32_t* wy, int n,
                      uint32_t* out);
};

// The blends of one set (the scalar ones for a set that is not available), and those of the
// fastest available set.
const Blends& For(InstructionSet set);
const Blends& Active();

} // namespace platform::span
