// The vector row kernels, written once over a small vector interface (PixelKernelsBody.inc)
// and compiled twice: with 128-bit SSE2 registers and, with the AVX2 target on each
// function, with 256-bit registers. The build flags stay those of the whole project.
#include "lark/graphics/PixelKernelsX86.h"

#include "lark/graphics/BlendMath.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <vector>

namespace Lark::PixelKernels {

namespace Scalar {
// The scalar forms, for the pixels a vector loop leaves over.
void FillOver(uint32_t* row, int n, uint32_t colour);
void MixOverOpaque(uint32_t* dest, const uint32_t* source, int n);
void AddPlain(uint32_t* dest, const uint32_t* source, int n);
void AddAlpha(uint32_t* dest, const uint32_t* source, int n);
void AddTinted(uint32_t* dest, const uint32_t* source, int n, const uint32_t k[3]);
void AddTintedAlpha(uint32_t* dest, const uint32_t* source, int n, const uint32_t k[3]);
void OverRow(uint32_t* dest, const uint32_t* source, int n);
void SpreadTaps(uint16_t* cells, const uint32_t* source, const StretchTap* taps, int count);
void GatherOver(uint32_t* dest, int n, const uint16_t* const* rows, const uint32_t* weights,
                int taps);
void SurfaceFill(uint32_t* row, int n, uint32_t premultiplied, uint32_t inv);
void SurfaceOver(uint32_t* dest, const uint32_t* source, int n);
void SurfaceAdd(uint32_t* dest, const uint32_t* source, int n);
void SurfaceTintOver(uint32_t* dest, const uint32_t* source, int n, uint32_t alpha,
                     const uint32_t k[3]);
void TintOver(uint32_t* dest, const uint32_t* source, int n, const uint32_t tint[4]);
} // namespace Scalar

namespace X86 {

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

namespace {
// The stretch passes, below: one 128-bit form serves both sets.
void Sse2SpreadTaps(uint16_t* cells, const uint32_t* source, const StretchTap* taps, int count);
void Sse2GatherOver(uint32_t* dest, int n, const uint16_t* const* rows, const uint32_t* weights,
                    int taps);
__attribute__((target("avx2"))) void Avx2GatherOver(uint32_t* dest, int n,
                                                    const uint16_t* const* rows,
                                                    const uint32_t* weights, int taps);
} // namespace

namespace Sse2 {
#define LARK_VECTOR_FN inline __attribute__((always_inline))
#define LARK_KERNEL_FN
#define LARK_GATHER_OVER Sse2GatherOver
struct V {
  using T = __m128i;
  static constexpr int kPixels = 4;
  LARK_VECTOR_FN static T Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  LARK_VECTOR_FN static void Store(uint32_t* p, T v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  }
  LARK_VECTOR_FN static T Set32(uint32_t v) { return _mm_set1_epi32(int(v)); }
  LARK_VECTOR_FN static T And(T a, T b) { return _mm_and_si128(a, b); }
  LARK_VECTOR_FN static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }
  LARK_VECTOR_FN static T Or(T a, T b) { return _mm_or_si128(a, b); }
  LARK_VECTOR_FN static T Add8(T a, T b) { return _mm_add_epi8(a, b); }
  LARK_VECTOR_FN static T Add32(T a, T b) { return _mm_add_epi32(a, b); }
  LARK_VECTOR_FN static T AddSat8(T a, T b) { return _mm_adds_epu8(a, b); }
  LARK_VECTOR_FN static T Add16(T a, T b) { return _mm_add_epi16(a, b); }
  LARK_VECTOR_FN static T Sub16(T a, T b) { return _mm_sub_epi16(a, b); }
  LARK_VECTOR_FN static T Mul16(T a, T b) { return _mm_mullo_epi16(a, b); }
  LARK_VECTOR_FN static T MulHigh16(T a, T b) { return _mm_mulhi_epu16(a, b); }
  template <int n> LARK_VECTOR_FN static T Right16(T a) { return _mm_srli_epi16(a, n); }
  template <int n> LARK_VECTOR_FN static T Left16(T a) { return _mm_slli_epi16(a, n); }
  template <int n> LARK_VECTOR_FN static T Right32(T a) { return _mm_srli_epi32(a, n); }
  template <int n> LARK_VECTOR_FN static T Left32(T a) { return _mm_slli_epi32(a, n); }
  // True when every 32-bit lane of a equals the one of b.
  LARK_VECTOR_FN static bool AllEqual32(T a, T b) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF;
  }
  // All ones in each 32-bit lane where a equals b, else 0.
  LARK_VECTOR_FN static T Equal32(T a, T b) { return _mm_cmpeq_epi32(a, b); }
  // Each lane of a either all ones or 0: whether all are ones, whether none is.
  LARK_VECTOR_FN static bool All(T a) { return _mm_movemask_epi8(a) == 0xFFFF; }
  LARK_VECTOR_FN static bool None(T a) { return _mm_movemask_epi8(a) == 0; }
  // The first n pixels (0 < n < kPixels), the other lanes 0; and the first n lanes stored.
  LARK_VECTOR_FN static T LoadFirst(const uint32_t* p, int n) {
    alignas(16) uint32_t lanes[kPixels] = {};
    for (int k = 0; k < n; ++k)
      lanes[k] = p[k];
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
  }
  LARK_VECTOR_FN static void StoreFirst(uint32_t* p, T v, int n) {
    alignas(16) uint32_t lanes[kPixels];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    for (int k = 0; k < n; ++k)
      p[k] = lanes[k];
  }
};
#include "lark/graphics/PixelKernelsBody.inc"
#undef LARK_VECTOR_FN
#undef LARK_KERNEL_FN
#undef LARK_GATHER_OVER
} // namespace Sse2

namespace Avx2 {
#define LARK_VECTOR_FN inline __attribute__((always_inline, target("avx2")))
#define LARK_KERNEL_FN __attribute__((target("avx2")))
#define LARK_GATHER_OVER Avx2GatherOver
struct V {
  using T = __m256i;
  static constexpr int kPixels = 8;
  LARK_VECTOR_FN static T Load(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  LARK_VECTOR_FN static void Store(uint32_t* p, T v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  }
  LARK_VECTOR_FN static T Set32(uint32_t v) { return _mm256_set1_epi32(int(v)); }
  LARK_VECTOR_FN static T And(T a, T b) { return _mm256_and_si256(a, b); }
  LARK_VECTOR_FN static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }
  LARK_VECTOR_FN static T Or(T a, T b) { return _mm256_or_si256(a, b); }
  LARK_VECTOR_FN static T Add8(T a, T b) { return _mm256_add_epi8(a, b); }
  LARK_VECTOR_FN static T Add32(T a, T b) { return _mm256_add_epi32(a, b); }
  LARK_VECTOR_FN static T AddSat8(T a, T b) { return _mm256_adds_epu8(a, b); }
  LARK_VECTOR_FN static T Add16(T a, T b) { return _mm256_add_epi16(a, b); }
  LARK_VECTOR_FN static T Sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
  LARK_VECTOR_FN static T Mul16(T a, T b) { return _mm256_mullo_epi16(a, b); }
  LARK_VECTOR_FN static T MulHigh16(T a, T b) { return _mm256_mulhi_epu16(a, b); }
  template <int n> LARK_VECTOR_FN static T Right16(T a) { return _mm256_srli_epi16(a, n); }
  template <int n> LARK_VECTOR_FN static T Left16(T a) { return _mm256_slli_epi16(a, n); }
  template <int n> LARK_VECTOR_FN static T Right32(T a) { return _mm256_srli_epi32(a, n); }
  template <int n> LARK_VECTOR_FN static T Left32(T a) { return _mm256_slli_epi32(a, n); }
  LARK_VECTOR_FN static bool AllEqual32(T a, T b) {
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1;
  }
  LARK_VECTOR_FN static T Equal32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
  LARK_VECTOR_FN static bool All(T a) { return _mm256_movemask_epi8(a) == -1; }
  LARK_VECTOR_FN static bool None(T a) { return _mm256_movemask_epi8(a) == 0; }
  // Masked loads and stores touch no memory in the lanes left out.
  LARK_VECTOR_FN static T FirstLanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  }
  LARK_VECTOR_FN static T LoadFirst(const uint32_t* p, int n) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), FirstLanes(n));
  }
  LARK_VECTOR_FN static void StoreFirst(uint32_t* p, T v, int n) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), FirstLanes(n), v);
  }
};
#include "lark/graphics/PixelKernelsBody.inc"
#undef LARK_VECTOR_FN
#undef LARK_KERNEL_FN
#undef LARK_GATHER_OVER
} // namespace Avx2

namespace {

// One tap: the pixel's four bytes widened to 16 bits, times the weight (the low 16 bits of
// each product, which is what the 16-bit sums keep), set into or added to the cell.
void Sse2SpreadTaps(uint16_t* cells, const uint32_t* source, const StretchTap* taps, int count) {
  const __m128i zero = _mm_setzero_si128();
  for (int t = 0; t < count; ++t) {
    const StretchTap& tap = taps[t];
    auto* cell = reinterpret_cast<__m128i*>(cells + size_t(tap.cell) * 4);
    const __m128i pixel = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(source[tap.source])), zero);
    __m128i sum = _mm_mullo_epi16(pixel, _mm_set1_epi16(short(tap.weight)));
    if (!tap.first)
      sum = _mm_add_epi16(sum, _mm_loadl_epi64(cell));
    _mm_storel_epi64(cell, sum);
  }
}

// Four pixels at a time: the 16-bit sums times 16-bit weights as exact 32-bit products
// (low and high halves interleaved), the channels taken from bits 16 and up, packed back
// into pixels and composed over the destination.
void Sse2GatherOver(uint32_t* dest, int n, const uint16_t* const* rows, const uint32_t* weights,
                    int taps) {
  for (int t = 0; t < taps; ++t)
    if (weights[t] > 0xFFFF) {
      Scalar::GatherOver(dest, n, rows, weights, taps);
      return;
    }
  const __m128i alphaLane = _mm_set_epi32(-1, 0, 0, 0);
  const __m128i byteMask = _mm_set1_epi32(0xFF);
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i sums[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                       _mm_setzero_si128()};
    for (int t = 0; t < taps; ++t) {
      const __m128i w = _mm_set1_epi16(short(weights[t]));
      const uint16_t* in = rows[t] + size_t(i) * 4;
      for (int half = 0; half < 2; ++half) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + half * 8));
        const __m128i low = _mm_mullo_epi16(x, w);
        const __m128i high = _mm_mulhi_epu16(x, w);
        sums[half * 2] = _mm_add_epi32(sums[half * 2], _mm_unpacklo_epi16(low, high));
        sums[half * 2 + 1] = _mm_add_epi32(sums[half * 2 + 1], _mm_unpackhi_epi16(low, high));
      }
    }
    // Per pixel lane: colour channels (sum >> 16) & 255, alpha min(sum >> 16, 255).
    for (__m128i& sum : sums) {
      const __m128i value = _mm_srli_epi32(sum, 16);
      const __m128i small = _mm_cmpeq_epi32(_mm_srli_epi32(sum, 24), _mm_setzero_si128());
      const __m128i clamped =
          _mm_or_si128(_mm_and_si128(small, value), _mm_andnot_si128(small, byteMask));
      sum = _mm_or_si128(_mm_and_si128(alphaLane, clamped),
                         _mm_andnot_si128(alphaLane, _mm_and_si128(value, byteMask)));
    }
    const __m128i source =
        _mm_packus_epi16(_mm_packs_epi32(sums[0], sums[1]), _mm_packs_epi32(sums[2], sums[3]));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, opaque), opaque)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), Sse2::MixOpaque(d, source));
    } else {
      alignas(16) uint32_t pixels[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(pixels), source);
      Scalar::OverRow(dest + i, pixels, 4);
    }
  }
  if (i < n) {
    std::vector<const uint16_t*> rest(rows, rows + taps);
    for (const uint16_t*& row : rest)
      row += size_t(i) * 4;
    Scalar::GatherOver(dest + i, n - i, rest.data(), weights, taps);
  }
}

} // namespace

namespace {

// The 256-bit form of the vertical pass, eight pixels at a time. The 128-bit halves unpack
// and pack on their own, so the eight packed pixels come out in the order 0 1 4 5 2 3 6 7 and
// one permutation puts them back.
__attribute__((target("avx2"))) void Avx2GatherOver(uint32_t* dest, int n,
                                                    const uint16_t* const* rows,
                                                    const uint32_t* weights, int taps) {
  for (int t = 0; t < taps; ++t)
    if (weights[t] > 0xFFFF) {
      Scalar::GatherOver(dest, n, rows, weights, taps);
      return;
    }
  const __m256i alphaLane = _mm256_set_epi32(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i byteMask = _mm256_set1_epi32(0xFF);
  const __m256i opaque = _mm256_set1_epi32(int(0xFF000000));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i sums[4] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                       _mm256_setzero_si256()};
    for (int t = 0; t < taps; ++t) {
      const __m256i w = _mm256_set1_epi16(short(weights[t]));
      const uint16_t* in = rows[t] + size_t(i) * 4;
      for (int half = 0; half < 2; ++half) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + half * 16));
        const __m256i low = _mm256_mullo_epi16(x, w);
        const __m256i high = _mm256_mulhi_epu16(x, w);
        sums[half * 2] = _mm256_add_epi32(sums[half * 2], _mm256_unpacklo_epi16(low, high));
        sums[half * 2 + 1] = _mm256_add_epi32(sums[half * 2 + 1], _mm256_unpackhi_epi16(low, high));
      }
    }
    for (__m256i& sum : sums) {
      const __m256i value = _mm256_srli_epi32(sum, 16);
      const __m256i small = _mm256_cmpeq_epi32(_mm256_srli_epi32(sum, 24), _mm256_setzero_si256());
      const __m256i clamped =
          _mm256_or_si256(_mm256_and_si256(small, value), _mm256_andnot_si256(small, byteMask));
      sum = _mm256_or_si256(_mm256_and_si256(alphaLane, clamped),
                            _mm256_andnot_si256(alphaLane, _mm256_and_si256(value, byteMask)));
    }
    const __m256i packed = _mm256_packus_epi16(_mm256_packs_epi32(sums[0], sums[1]),
                                               _mm256_packs_epi32(sums[2], sums[3]));
    const __m256i source = _mm256_permute4x64_epi64(packed, 0xD8);
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(d, opaque), opaque)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + i), Avx2::MixOpaque(d, source));
    } else {
      alignas(32) uint32_t pixels[8];
      _mm256_store_si256(reinterpret_cast<__m256i*>(pixels), source);
      Scalar::OverRow(dest + i, pixels, 8);
    }
  }
  if (i < n) {
    std::vector<const uint16_t*> rest(rows, rows + taps);
    for (const uint16_t*& row : rest)
      row += size_t(i) * 4;
    Sse2GatherOver(dest + i, n - i, rest.data(), weights, taps);
  }
}

} // namespace

const Kernels& Sse2Kernels() { return Sse2::kKernels; }
const Kernels& Avx2Kernels() { return Avx2::kKernels; }

} // namespace X86
} // namespace Lark::PixelKernels

#else

namespace Lark::PixelKernels::X86 {
// Not built for this processor: Available() keeps these from being asked for.
const Kernels& Sse2Kernels() { return For(InstructionSet::Scalar); }
const Kernels& Avx2Kernels() { return For(InstructionSet::Scalar); }
} // namespace Lark::PixelKernels::X86

#endif
