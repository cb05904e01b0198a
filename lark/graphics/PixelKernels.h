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

// One horizontal tap of the filtered stretch: source pixel `source` of the row, times
// `weight`, added to scratch cell `cell` (a first tap sets the cell instead).
struct StretchTap {
  int32_t cell;
  int32_t source;
  uint32_t weight;
  uint32_t first;
};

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

  // Each source pixel of alpha a > 0 composed over the destination as Blend::Over does.
  void (*overRow)(uint32_t* dest, const uint32_t* source, int n);

  // The filtered stretch's horizontal pass over one source row: cells hold four 16-bit
  // channel sums each (blue, green, red, alpha); every tap adds pixel channel x weight to its
  // cell, kept to 16 bits.
  void (*spreadTaps)(uint16_t* cells, const uint32_t* source, const StretchTap* taps, int count);

  // Its vertical pass for one destination row of n pixels: per pixel and channel the 32-bit
  // sum over the taps of rows[t][4i + c] x weights[t]; alpha a = min(sum >> 16, 255) and the
  // colour channels (sum >> 16) & 255; a pixel of alpha 0 leaves the destination, any other
  // composes over it as Blend::Over does.
  void (*gatherOver)(uint32_t* dest, int n, const uint16_t* const* rows, const uint32_t* weights,
                     int taps);

  // Locked 32-bit surfaces, whose top byte carries no channel. With
  // scale(d, w) = sum over the colour channels of ((d & mask) x w >> 8) & mask (w at most 256):
  //   surfaceFill:  each pixel becomes premultiplied + scale(d, inv), a 32-bit sum
  //   surfaceOver:  for the premultiplied source word s: alpha 0 leaves the pixel as it is,
  //                 any other makes it s + scale(d, 256 - s_a), a 32-bit sum (s itself for
  //                 alpha 255), so a sprite's clear, opaque and partial runs go in one call
  //   surfaceAdd:   each colour channel min(d + s, 255), the top byte 0
  void (*surfaceFill)(uint32_t* row, int n, uint32_t premultiplied, uint32_t inv);
  void (*surfaceOver)(uint32_t* dest, const uint32_t* source, int n);
  void (*surfaceAdd)(uint32_t* dest, const uint32_t* source, int n);
  // The premultiplied source word s under a colour of alpha `alpha` whose channels (red,
  // green, blue) give the factors k (each alpha x channel / 255): with
  // inv = 256 - s_a x alpha / 255 each pixel becomes the 32-bit sum over the colour channels
  // of ((d & mask) x inv + (s & mask) x k) >> 8 & mask, the top byte 0.
  void (*surfaceTintOver)(uint32_t* dest, const uint32_t* source, int n, uint32_t alpha,
                          const uint32_t k[3]);

  // A source tinted by a colour (tint: alpha, red, green, blue, each 0..255) over the
  // destination: a = s_a x tint_a / 255 (alpha 0 leaves the pixel); composed as
  // Blend::Compose gives alpha and weight w, then with inv = 256 - w
  //   red   = ((s_r x w >> 8) x tint_r >> 8) + (d_r x inv >> 8)
  //   green = (s_g x w x tint_g >> 16) + (d_g x inv >> 8), blue likewise,
  // each kept to 8 bits.
  void (*tintOver)(uint32_t* dest, const uint32_t* source, int n, const uint32_t tint[4]);
};

// The kernels of one set; the scalar set for one that is not available.
const Kernels& For(InstructionSet set);

// The kernels the blitters use: Best()'s, chosen on the first call, unless UseSet said
// otherwise.
const Kernels& Active();

// Makes the blitters use the kernels of `set` (the scalar ones when it is not available),
// for comparing the sets within one run; gives back the set used before. Not for use while
// other threads draw.
InstructionSet UseSet(InstructionSet set);

} // namespace Lark::PixelKernels
