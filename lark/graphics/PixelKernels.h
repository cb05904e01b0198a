// Row kernels of the hot blitter loops, each in a plain scalar form (the reference) and in
// vector forms for the processor's instruction sets. Every form gives the same pixels, bit
// for bit; the blitters call the set chosen once at start-up for the running processor.
// Pixels are 0xAARRGGBB, not premultiplied.
#pragma once

#include <cstdint>

namespace Lark::PixelKernels {

enum class InstructionSet { Scalar, Sse2, Avx2 };

const char* NameOf(InstructionSet set);

// Whether this build and the running processor can run the set.
bool Available(InstructionSet set);

// The fastest available set; LARK_PIXEL_KERNELS=scalar|sse2|avx2 in the environment asks for
// a slower one (for comparing), an unknown or unavailable name is ignored.
InstructionSet Best();

struct Kernels {
  // A colour of alpha a (1..254) filled over n pixels: over an opaque pixel the colour's
  // share is fixed, other pixels compose as Blend::Over. colour holds the colour's channels
  // with alpha a on top.
  void (*fillOver)(uint32_t* row, int n, uint32_t colour);

  // Each source pixel mixed over an opaque destination by its own alpha w:
  // (d x (256 - w) >> 8) + (s x w >> 8) per colour channel, alpha 255. Meant for the partial
  // runs of a sprite (alpha 1..254) over an opaque picture.
  void (*mixOverOpaque)(uint32_t* dest, const uint32_t* source, int n);

  // Additive blits with a clamp at 255; the destination's alpha stays. The amount a source
  // pixel adds per colour channel c (k[c] each at most 255):
  //   addPlain:         s_c
  //   addAlpha:         s_c x s_a >> 8
  //   addTinted:        s_c x k_c >> 8
  //   addTintedAlpha:   (s_c x k_c >> 8) x s_a >> 8
  void (*addPlain)(uint32_t* dest, const uint32_t* source, int n);
  void (*addAlpha)(uint32_t* dest, const uint32_t* source, int n);
  void (*addTinted)(uint32_t* dest, const uint32_t* source, int n, const uint32_t k[3]);
  void (*addTintedAlpha)(uint32_t* dest, const uint32_t* source, int n, const uint32_t k[3]);
};

// The kernels of one set; the scalar set for one that is not available.
const Kernels& For(InstructionSet set);

// The kernels of Best(), chosen on the first call.
const Kernels& Active();

} // namespace Lark::PixelKernels
