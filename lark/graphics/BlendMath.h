// Integer pixel arithmetic shared by the memory-image blitters. Pixels are 0xAARRGGBB, not
// premultiplied; blending weighs the destination by 256 - w and shifts right by 8.
#pragma once

#include "lark/graphics/Image.h"
#include "lark/graphics/MemoryImage.h"

#include <cstdint>

namespace Lark::Blend {

inline uint32_t Pack(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

// Red and blue of a pixel scaled by w / 256, each truncated, in place: both fit one 32-bit
// product because blue x w stays below 2^16.
inline uint32_t ScaleRedBlue(uint32_t p, uint32_t w) {
  return ((p & 0xFF00FF) * w >> 8) & 0xFF00FF;
}
inline uint32_t ScaleGreen(uint32_t p, uint32_t w) { return ((p & 0xFF00) * w >> 8) & 0xFF00; }

// (d x (256 - w) >> 8) + (s x w >> 8) per colour channel (w at most 256), with the given
// alpha. The two terms of a channel never add up past 255.
inline uint32_t Mix(uint32_t d, uint32_t s, uint32_t w, uint32_t alpha) {
  const uint32_t inv = 256 - w;
  return alpha << 24 | (ScaleRedBlue(d, inv) + ScaleRedBlue(s, w)) |
         (ScaleGreen(d, inv) + ScaleGreen(s, w));
}

// The composed alpha and the source weight for a source of alpha a (1..255) over a
// destination of alpha da. An opaque destination gives (255, a) without dividing.
inline void Compose(uint32_t da, uint32_t a, uint32_t& outA, uint32_t& w) {
  if (da == 255) {
    outA = 255;
    w = a;
    return;
  }
  outA = da + ((255 - da) * a) / 255;
  w = (a * 255) / outA;
}

// A source colour with alpha a (1..255) over the destination pixel.
inline uint32_t Over(uint32_t d, uint32_t s, uint32_t a) {
  uint32_t outA, w;
  Compose(d >> 24, a, outA, w);
  return Mix(d, s, w, outA);
}

// Reads one row of a source image, from its palette form or its bits.
struct BitsRow {
  const uint32_t* mPixels;
  uint32_t operator[](int i) const { return mPixels[i]; }
};
struct PaletteRow {
  const uint8_t* mIndices;
  const uint32_t* mPalette;
  uint32_t operator[](int i) const { return mPalette[mIndices[i]]; }
};

// Calls kernel(rowAt) where rowAt(y) gives a BitsRow or a PaletteRow of the source. The
// destination's GetBits must come first: for a self-blit it replaces the palette form.
template <class Kernel> void WithSourceRows(MemoryImage* source, Kernel&& kernel) {
  const int width = source->GetWidth();
  if (source->HasPalette()) {
    const uint8_t* indices = source->GetPaletteIndices();
    const uint32_t* palette = source->GetPalette();
    kernel([=](int y) { return PaletteRow{indices + size_t(y) * width, palette}; });
  } else {
    const uint32_t* bits = source->GetBits();
    kernel([=](int y) { return BitsRow{bits + size_t(y) * width}; });
  }
}

} // namespace Lark::Blend
