// The vector row kernels, written once over a small vector interface (PixelKernelsBody.inc)
// and compiled twice: with 128-bit SSE2 registers and, with the AVX2 target on each
// function, with 256-bit registers. The build flags stay those of the whole project.
#include "lark/graphics/PixelKernelsX86.h"

#include "lark/graphics/BlendMath.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

namespace Lark::PixelKernels {

namespace Scalar {
// The scalar forms, for the pixels a vector loop leaves over.
void FillOver(uint32_t* row, int n, uint32_t colour);
void MixOverOpaque(uint32_t* dest, const uint32_t* source, int n);
void AddPlain(uint32_t* dest, const uint32_t* source, int n);
void AddAlpha(uint32_t* dest, const uint32_t* source, int n);
void AddTinted(uint32_t* dest, const uint32_t* source, int n, const uint32_t k[3]);
void AddTintedAlpha(uint32_t* dest, const uint32_t* source, int n, const uint32_t k[3]);
} // namespace Scalar

namespace X86 {

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

namespace Sse2 {
#define LARK_VECTOR_FN inline __attribute__((always_inline))
#define LARK_KERNEL_FN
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
  LARK_VECTOR_FN static T AddSat8(T a, T b) { return _mm_adds_epu8(a, b); }
  LARK_VECTOR_FN static T Add16(T a, T b) { return _mm_add_epi16(a, b); }
  LARK_VECTOR_FN static T Sub16(T a, T b) { return _mm_sub_epi16(a, b); }
  LARK_VECTOR_FN static T Mul16(T a, T b) { return _mm_mullo_epi16(a, b); }
  template <int n> LARK_VECTOR_FN static T Right16(T a) { return _mm_srli_epi16(a, n); }
  template <int n> LARK_VECTOR_FN static T Left16(T a) { return _mm_slli_epi16(a, n); }
  template <int n> LARK_VECTOR_FN static T Right32(T a) { return _mm_srli_epi32(a, n); }
  template <int n> LARK_VECTOR_FN static T Left32(T a) { return _mm_slli_epi32(a, n); }
  // True when every 32-bit lane of a equals the one of b.
  LARK_VECTOR_FN static bool AllEqual32(T a, T b) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF;
  }
};
#include "lark/graphics/PixelKernelsBody.inc"
#undef LARK_VECTOR_FN
#undef LARK_KERNEL_FN
} // namespace Sse2

namespace Avx2 {
#define LARK_VECTOR_FN inline __attribute__((always_inline, target("avx2")))
#define LARK_KERNEL_FN __attribute__((target("avx2")))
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
  LARK_VECTOR_FN static T AddSat8(T a, T b) { return _mm256_adds_epu8(a, b); }
  LARK_VECTOR_FN static T Add16(T a, T b) { return _mm256_add_epi16(a, b); }
  LARK_VECTOR_FN static T Sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
  LARK_VECTOR_FN static T Mul16(T a, T b) { return _mm256_mullo_epi16(a, b); }
  template <int n> LARK_VECTOR_FN static T Right16(T a) { return _mm256_srli_epi16(a, n); }
  template <int n> LARK_VECTOR_FN static T Left16(T a) { return _mm256_slli_epi16(a, n); }
  template <int n> LARK_VECTOR_FN static T Right32(T a) { return _mm256_srli_epi32(a, n); }
  template <int n> LARK_VECTOR_FN static T Left32(T a) { return _mm256_slli_epi32(a, n); }
  LARK_VECTOR_FN static bool AllEqual32(T a, T b) {
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1;
  }
};
#include "lark/graphics/PixelKernelsBody.inc"
#undef LARK_VECTOR_FN
#undef LARK_KERNEL_FN
} // namespace Avx2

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
