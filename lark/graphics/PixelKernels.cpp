// The scalar row kernels, the choice of instruction set, and the kernel tables.
#include "lark/graphics/PixelKernels.h"

#include "lark/graphics/BlendMath.h"
#include "lark/graphics/PixelKernelsX86.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Lark::PixelKernels {

namespace Scalar {

void FillOver(uint32_t* row, int n, uint32_t colour) {
  const uint32_t a = colour >> 24;
  const uint32_t inv = 256 - a;
  // The colour's scaled parts are computed once, outside the loop; an opaque destination pixel
  // stays opaque and is scaled by inv = 256 - a before they are added, and any other pixel goes
  // through Blend::Over.
  const uint32_t redBlue = Blend::ScaleRedBlue(colour, a);
  const uint32_t green = Blend::ScaleGreen(colour, a);
  for (int i = 0; i < n; ++i) {
    const uint32_t d = row[i];
    if (d >> 24 == 255)
      row[i] = 0xFF000000 | (Blend::ScaleRedBlue(d, inv) + redBlue) |
               (Blend::ScaleGreen(d, inv) + green);
    else
      row[i] = Blend::Over(d, colour, a);
  }
}

void MixOverOpaque(uint32_t* dest, const uint32_t* source, int n) {
  for (int i = 0; i < n; ++i)
    dest[i] = Blend::Mix(dest[i], source[i], source[i] >> 24, 255);
}

// Caps a channel sum, which is at most 255 + 255 = 510, at 255.
uint32_t Clamp(uint32_t v) { return v < 255 ? v : 255; }

// The destination with amount(c, s) added to each colour channel c (0 blue, 1 green, 2 red).
template <class Amount> void AddRow(uint32_t* dest, const uint32_t* source, int n, Amount amount) {
  // The destination's alpha byte is copied; each colour channel gets its amount and is capped, so
  // 200 plus 100 becomes 255.
  for (int i = 0; i < n; ++i) {
    const uint32_t s = source[i];
    const uint32_t d = dest[i];
    uint32_t out = d & 0xFF000000;
    for (int c = 0; c < 3; ++c)
      out |= Clamp(((d >> (8 * c)) & 0xFF) + amount(c, s)) << (8 * c);
    dest[i] = out;
  }
}

uint32_t Channel(uint32_t s, int c) { return (s >> (8 * c)) & 0xFF; }

void AddPlain(uint32_t* dest, const uint32_t* source, int n) {
  AddRow(dest, source, n, [](int c, uint32_t s) { return Channel(s, c); });
}

void AddAlpha(uint32_t* dest, const uint32_t* source, int n) {
  AddRow(dest, source, n, [](int c, uint32_t s) { return Channel(s, c) * (s >> 24) >> 8; });
}

// k is red, green, blue; channels here count from blue.
void AddTinted(uint32_t* dest, const uint32_t* source, int n, const uint32_t k[3]) {
  AddRow(dest, source, n, [k](int c, uint32_t s) { return Channel(s, c) * k[2 - c] >> 8; });
}

// Tint first, then alpha: s_c 200, k 128 and alpha 128 add 200 x 128 >> 8 = 100, then 100 x 128 >>
// 8 = 50.
void AddTintedAlpha(uint32_t* dest, const uint32_t* source, int n, const uint32_t k[3]) {
  AddRow(dest, source, n,
         [k](int c, uint32_t s) { return (Channel(s, c) * k[2 - c] >> 8) * (s >> 24) >> 8; });
}

void OverRow(uint32_t* dest, const uint32_t* source, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = source[i];
    // Fully transparent source pixels are skipped.
    if (s >> 24)
      dest[i] = Blend::Over(dest[i], s, s >> 24);
  }
}

void SpreadTaps(uint16_t* cells, const uint32_t* source, const StretchTap* taps, int count) {
  for (int t = 0; t < count; ++t) {
    const StretchTap& tap = taps[t];
    // Each cell is four 16-bit slots; a first tap overwrites them, later taps add, and the cast
    // keeps the low 16 bits.
    uint16_t* cell = cells + size_t(tap.cell) * 4;
    const uint32_t p = source[tap.source];
    for (int c = 0; c < 4; ++c)
      cell[c] = uint16_t((tap.first ? 0u : cell[c]) + ((p >> (8 * c)) & 0xFF) * tap.weight);
  }
}

void GatherOver(uint32_t* dest, int n, const uint16_t* const* rows, const uint32_t* weights,
                int taps) {
  for (int i = 0; i < n; ++i) {
    uint32_t sum[4] = {0, 0, 0, 0};
    for (int t = 0; t < taps; ++t)
      for (int c = 0; c < 4; ++c)
        sum[c] += uint32_t(rows[t][size_t(i) * 4 + c]) * weights[t];
    // Alpha is capped at 255, and a pixel whose alpha comes to 0 keeps the destination.
    const uint32_t a = std::min(sum[3] >> 16, 255u);
    if (a == 0)
      continue;
    const uint32_t s = Blend::Pack(a, sum[2] >> 16, sum[1] >> 16, sum[0] >> 16);
    dest[i] = Blend::Over(dest[i], s, a);
  }
}

void TintOver(uint32_t* dest, const uint32_t* source, int n, const uint32_t tint[4]) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = source[i];
    // The source alpha scaled by the tint's alpha; a result of 0 leaves the pixel.
    const uint32_t a = (s >> 24) * tint[0] / 255;
    if (a == 0)
      continue;
    const uint32_t d = dest[i];
    uint32_t outA, w;
    Blend::Compose(d >> 24, a, outA, w);
    const uint32_t inv = 256 - w;
    const uint32_t red =
        ((((s >> 16) & 0xFF) * w >> 8) * tint[1] >> 8) + (((d >> 16) & 0xFF) * inv >> 8);
    const uint32_t green = (((s >> 8) & 0xFF) * w * tint[2] >> 16) + (((d >> 8) & 0xFF) * inv >> 8);
    const uint32_t blue = ((s & 0xFF) * w * tint[3] >> 16) + ((d & 0xFF) * inv >> 8);
    dest[i] = Blend::Pack(outA, red, green, blue);
  }
}

// Red and blue share one multiply as they sit 16 bits apart; with w at most 256 each product is at
// most 255 x 256 = 65280, inside its 16-bit lane, and the mask drops red's low product bits that
// land between the channels and clears the top byte.
uint32_t ScaleSurface(uint32_t d, uint32_t w) {
  return (((d & 0xFF00FF) * w >> 8) & 0xFF00FF) + (((d & 0xFF00) * w >> 8) & 0xFF00);
}

void SurfaceFill(uint32_t* row, int n, uint32_t premultiplied, uint32_t inv) {
  for (int i = 0; i < n; ++i)
    row[i] = premultiplied + ScaleSurface(row[i], inv);
}

void SurfaceOver(uint32_t* dest, const uint32_t* source, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = source[i];
    if (s >> 24)
      dest[i] = s + ScaleSurface(dest[i], 256 - (s >> 24));
  }
}

void SurfaceAdd(uint32_t* dest, const uint32_t* source, int n) {
  for (int i = 0; i < n; ++i) {
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c)
      out |= Clamp(Channel(dest[i], c) + Channel(source[i], c)) << (8 * c);
    dest[i] = out;
  }
}

void SurfaceTintOver(uint32_t* dest, const uint32_t* source, int n, uint32_t alpha,
                     const uint32_t k[3]) {
  // Masks go red, green, blue, the same order as k, so no index turn is needed as in AddTinted.
  constexpr uint32_t kMasks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  for (int i = 0; i < n; ++i) {
    const uint32_t s = source[i], d = dest[i];
    const uint32_t inv = 256 - (s >> 24) * alpha / 255;
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c)
      out += ((d & kMasks[c]) * inv + (s & kMasks[c]) * k[c]) >> 8 & kMasks[c];
    dest[i] = out;
  }
}

constexpr Kernels kKernels = {
    FillOver,   MixOverOpaque, AddPlain,    AddAlpha,    AddTinted,  AddTintedAlpha,  OverRow,
    SpreadTaps, GatherOver,    SurfaceFill, SurfaceOver, SurfaceAdd, SurfaceTintOver, TintOver};

} // namespace Scalar

// Scalar, and any value outside the enum, fall through to "scalar".
const char* NameOf(InstructionSet set) {
  switch (set) {
  case InstructionSet::Sse2:
    return "sse2";
  case InstructionSet::Avx2:
    return "avx2";
  case InstructionSet::Scalar:
    break;
  }
  return "scalar";
}

bool Available(InstructionSet set) {
  switch (set) {
  case InstructionSet::Scalar:
    return true;
  case InstructionSet::Sse2:
    return X86::kBuilt;
  case InstructionSet::Avx2:
    return X86::kBuilt && X86::HasAvx2();
  }
  return false;
}

InstructionSet Best() {
  InstructionSet best = Available(InstructionSet::Avx2)   ? InstructionSet::Avx2
                        : Available(InstructionSet::Sse2) ? InstructionSet::Sse2
                                                          : InstructionSet::Scalar;
  // The environment can only lower the choice: set <= best relies on the enum order Scalar < Sse2
  // < Avx2, so on an AVX2 machine "sse2" selects Sse2, while "avx2" on a machine without it fails
  // Available and leaves the best.
  if (const char* asked = std::getenv("LARK_PIXEL_KERNELS")) {
    for (InstructionSet set : {InstructionSet::Scalar, InstructionSet::Sse2, InstructionSet::Avx2})
      if (std::strcmp(asked, NameOf(set)) == 0 && Available(set) && set <= best)
        best = set;
  }
  return best;
}

const Kernels& For(InstructionSet set) {
  // An unavailable set is turned away before the switch, so a vector table is only handed out when
  // this build and processor can run it.
  if (!Available(set))
    return Scalar::kKernels;
  switch (set) {
  case InstructionSet::Sse2:
    return X86::Sse2Kernels();
  case InstructionSet::Avx2:
    return X86::Avx2Kernels();
  case InstructionSet::Scalar:
    break;
  }
  return Scalar::kKernels;
}

namespace {

struct ActiveSet {
  InstructionSet set;
  const Kernels* kernels;
};

ActiveSet& Current() {
  // A function-local static, built on the first call to Active or UseSet.
  static ActiveSet current{Best(), &For(Best())};
  return current;
}

} // namespace

const Kernels& Active() { return *Current().kernels; }

InstructionSet UseSet(InstructionSet set) {
  ActiveSet& current = Current();
  const InstructionSet before = current.set;
  // An unavailable set falls back to scalar; the returned set lets a caller restore the one used
  // before.
  current.set = Available(set) ? set : InstructionSet::Scalar;
  current.kernels = &For(current.set);
  return before;
}

} // namespace Lark::PixelKernels
