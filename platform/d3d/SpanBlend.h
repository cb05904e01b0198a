// The frame-buffer blends of the software device's fast spans, over rows of 32-bit target
// pixels: a scalar form (the reference) and vector forms for the processor's instruction
// sets, each giving the same pixels bit for bit. Texels are 0xAARRGGBB; a target without
// alpha reads as alpha 255 (readAlpha 0xFF000000) and is written with its top byte cleared
// (writeMask 0x00FFFFFF).
#pragma once

#include <cstdint>

namespace platform::span {

enum class InstructionSet { Scalar, Sse2, Avx2 };

const char* NameOf(InstructionSet set);
bool Available(InstructionSet set);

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
};

// The blends of one set (the scalar ones for a set that is not available), and those of the
// fastest available set.
const Blends& For(InstructionSet set);
const Blends& Active();

} // namespace platform::span
