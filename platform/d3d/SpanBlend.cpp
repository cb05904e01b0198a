// Scalar and vector forms of the software device's span blends. The vector forms work on
// channels widened to 16 bits: s x a + d x (255 - a) + 127 stays below 65153, and there
// x / 255 equals (x + 1 + (x >> 8)) >> 8 exactly. The 256-bit form runs the same steps on
// both 128-bit halves, which unpack and pack back on their own, so pixel order is kept.
#include "platform/d3d/SpanBlend.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Set only for x86-64 builds with GCC or Clang, whose __builtin_cpu_* calls and per-function
// target attributes the vector forms rely on; without it only the scalar table exists and
// Available reports nothing but Scalar.
#define LARK_SPAN_X86 1
#include <immintrin.h>
#endif

namespace platform::span {

namespace {

// Blends texels over a 32-bit row: each of the four bytes, alpha included, becomes (s x a + d x
// (255 - a) + 127) / 255, rounded to nearest. For s = 0x80FF0000 over d = 0xFF0000FF, a = 128: red
// (32640 + 127) / 255 = 128, blue (32385 + 127) / 255 = 127, alpha (16384 + 32385 + 127) / 255 =
// 191.
void OverScalar(uint32_t* row, const uint32_t* texels, int n, uint32_t readAlpha,
                uint32_t writeMask) {
  for (int i = 0; i < n; ++i) {
    const uint32_t src = texels[i];
    const uint32_t a = src >> 24;
    // A fully clear texel leaves the stored pixel exactly as it was, with neither readAlpha nor
    // writeMask applied; the vector Over keeps the same rule pixel by pixel.
    if (a == 0)
      continue;
    // ORing readAlpha into the stored pixel sets those bits before it is read as the destination;
    // 0xFF000000, for instance, makes the destination alpha 255.
    const uint32_t dst = row[i] | readAlpha;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
      out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
    }
    // writeMask clears the bits the row must not receive; only blended pixels pass through it.
    row[i] = out & writeMask;
  }
}

// Adds the texel, scaled by its own alpha, to the row, with each byte saturating at 255. Because d
// x 255 divides exactly, the quotient is d + (s x a + 127) / 255: s = 200, a = 128, d = 100 gives
// 100 + 25727 / 255 = 200. Unlike OverScalar, a clear texel is not skipped, so the row still gets
// readAlpha ORed in and writeMask applied.
void AddScalar(uint32_t* row, const uint32_t* texels, int n, uint32_t readAlpha,
               uint32_t writeMask) {
  for (int i = 0; i < n; ++i) {
    const uint32_t src = texels[i];
    const uint32_t a = src >> 24;
    const uint32_t dst = row[i] | readAlpha;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
      // The clamp stands in for byte saturation: s = 255, a = 255, d = 200 gives 455, stored as
      // 255.
      out |= std::min((sc * a + dc * 255 + 127) / 255, 255u) << shift;
    }
    row[i] = out & writeMask;
  }
}

// Multiplies each texel's four bytes, alpha included, by the matching byte of colour in place,
// rounding to nearest: 255 x 128 gives (32640 + 127) / 255 = 128. A colour byte of 255 leaves the
// texel byte unchanged.
void ModulateScalar(uint32_t* texels, int n, uint32_t colour) {
  for (int i = 0; i < n; ++i) {
    const uint32_t t = texels[i];
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t tc = (t >> shift) & 0xFF, kc = (colour >> shift) & 0xFF;
      out |= ((tc * kc + 127) / 255) << shift;
    }
    texels[i] = out;
  }
}

// Widens R5G6B5 texels to 0xFFRRGGBB by repeating each field's top bits below it, so 0 stays 0 and
// a full field gives 255; red 16 becomes 128 | 4 = 132. Alpha is 255 before writeMask is applied.
void Widen565Scalar(uint32_t* out, const uint16_t* texels, int n, uint32_t writeMask) {
  for (int i = 0; i < n; ++i) {
    const uint32_t v = texels[i];
    const uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    out[i] = (0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 |
              ((b << 3) | (b >> 2))) &
             writeMask;
  }
}

// floor() as the rasterizer takes it: the argument clamped to +-1e9 first.
int FloorOf(float f) {
  // Clamping first keeps the float inside int's range, so the truncating cast that follows is
  // defined for any finite input.
  f = std::clamp(f, -1.0e9f, 1.0e9f);
  const int i = static_cast<int>(f);
  // The cast truncates toward zero, which is one too high for negative non-integers: -1.5
  // truncates to -1, which is above -1.5, so -2 is returned.
  return f < static_cast<float>(i) ? i - 1 : i;
}

// Picks the nearest texel for each coordinate pair: floor(u x width) and floor(v x height),
// clamped into the texture rather than wrapped. The coordinates are narrowed to float before the
// multiply, as the vector forms also do. With width 64, u = 0.999 gives 63, u = 1.0 gives 64
// clamped to 63, and u = -0.01 gives -1 clamped to 0.
void ClampedTexelsScalar(const double* u, const double* v, int n, int width, int height,
                         int32_t* columns, int32_t* rows) {
  for (int i = 0; i < n; ++i) {
    columns[i] = std::clamp(FloorOf(float(u[i]) * float(width)), 0, width - 1);
    rows[i] = std::clamp(FloorOf(float(v[i]) * float(height)), 0, height - 1);
  }
}

// The coordinate is scaled and moved half a texel back so that texel centres sit on whole numbers.
// The floor gives the left and top texels, the next texels give the right and bottom, and the
// fraction becomes a weight in 256ths. With width 4 and u = 0.5: fu = 1.5, x = 1, wx = 128, left
// 1, right 2.
void BilinearTapsScalar(const double* u, const double* v, int n, int width, int height,
                        const BilinearTaps& taps) {
  for (int i = 0; i < n; ++i) {
    const float fu = float(u[i]) * float(width) - 0.5f;
    const float fv = float(v[i]) * float(height) - 0.5f;
    const int x = FloorOf(fu), y = FloorOf(fv);
    // Rounded to the nearest 256th, so a fraction of 0.998 or more gives 256. The fraction is
    // taken from fu itself, not from the value FloorOf clamped, so beyond +-1e9 the weight can
    // leave 0 to 256; MixBilinearVector sends groups holding such weights to the scalar mix.
    taps.wx[i] = static_cast<int>((fu - float(x)) * 256.0f + 0.5f);
    taps.wy[i] = static_cast<int>((fv - float(y)) * 256.0f + 0.5f);
    // At the edges both taps can land on one texel: u = 0 gives fu = -0.5, x = -1 and wx = 128,
    // and left and right both clamp to 0.
    taps.left[i] = std::clamp(x, 0, width - 1);
    taps.right[i] = std::clamp(x + 1, 0, width - 1);
    taps.top[i] = std::clamp(y, 0, height - 1);
    taps.bottom[i] = std::clamp(y + 1, 0, height - 1);
  }
}

// Hands each pixel's four texels, in the order c00, c10, c01, c11, together with its two weights,
// to MixBilinear. MixBilinearVector also calls this for its tail and for any group with a weight
// outside 0 to 256.
void MixBilinearScalar(const BilinearTexels& t, const int32_t* wx, const int32_t* wy, int n,
                       uint32_t* out) {
  for (int i = 0; i < n; ++i)
    out[i] = MixBilinear(t.c00[i], t.c10[i], t.c01[i], t.c11[i], wx[i], wy[i]);
}

// Aggregate order matters: every table lists the same seven roles in the same places. The vector
// forms end their tails in these scalar functions, the AVX2 ones by way of the SSE2 forms where
// one exists.
constexpr Blends kScalar = {OverScalar,     AddScalar,          ClampedTexelsScalar, ModulateScalar,
                            Widen565Scalar, BilinearTapsScalar, MixBilinearScalar};

#ifdef LARK_SPAN_X86

// Probes the CPU on the first call only; the function-local static is initialised once even when
// several threads call. __builtin_cpu_init prepares the data that __builtin_cpu_supports reads.
bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

// The body is shared by the SSE2 and AVX2 forms and expanded once in each namespace, with T and
// the operation macros bound to that width. UNPACKLO and UNPACKHI widen channels to 16-bit lanes
// and PACKUS narrows them back, so each pixel owns four adjacent lanes with its alpha in the
// fourth; AlphaLanes copies that lane to all four. Over skips groups that are entirely clear and
// stores groups that are entirely opaque as s masked, which is what the formula gives at a = 255.
// Mixed groups are blended, then stored pixels are put back under clear texels.
#define LARK_SPAN_BODY                                                                             \
  /* Each pixel's alpha in all four of its 16-bit channel lanes. */                                \
  LARK_SPAN_FN T AlphaLanes(T wide) { return SHUFFLE_HI(SHUFFLE_LO(wide, 0xFF), 0xFF); }           \
  /* x / 255 per 16-bit lane, for x below 65535. */                                                \
  LARK_SPAN_FN T Div255(T x) { return SRLI16(ADD16(ADD16(x, SET16(1)), SRLI16(x, 8)), 8); }        \
  LARK_SPAN_FN T OverHalf(T s, T d) {                                                              \
    const T a = AlphaLanes(s);                                                                     \
    return Div255(ADD16(ADD16(MULLO(s, a), MULLO(d, SUB16(SET16(255), a))), SET16(127)));          \
  }                                                                                                \
  LARK_SPAN_FN T AddHalf(T s) { return Div255(ADD16(MULLO(s, AlphaLanes(s)), SET16(127))); }       \
  LARK_SPAN_TARGET void Over(uint32_t* row, const uint32_t* texels, int n, uint32_t readAlpha,     \
                             uint32_t writeMask) {                                                 \
    const T zero = ZERO();                                                                         \
    const T fill = SET32(readAlpha), mask = SET32(writeMask), alpha = SET32(0xFF000000u);          \
    int i = 0;                                                                                     \
    for (; i + kPixels <= n; i += kPixels) {                                                       \
      const T s = LOAD(texels + i);                                                                \
      if (ALLSET(CMPEQ32(AND(s, alpha), alpha))) {                                                 \
        STORE(row + i, AND(s, mask)); /* opaque texels come out as they are */                     \
        continue;                                                                                  \
      }                                                                                            \
      if (ALLSET(CMPEQ32(AND(s, alpha), zero))) /* clear ones leave the row */                     \
        continue;                                                                                  \
      const T stored = LOAD(row + i);                                                              \
      const T d = OR(stored, fill);                                                                \
      const T out = PACKUS(OverHalf(UNPACKLO(s, zero), UNPACKLO(d, zero)),                         \
                           OverHalf(UNPACKHI(s, zero), UNPACKHI(d, zero)));                        \
      const T clear = CMPEQ32(AND(s, alpha), zero);                                                \
      STORE(row + i, OR(AND(clear, stored), ANDNOT(clear, AND(out, mask))));                       \
    }                                                                                              \
    OverScalar(row + i, texels + i, n - i, readAlpha, writeMask);                                  \
  }                                                                                                \
  LARK_SPAN_TARGET void Add(uint32_t* row, const uint32_t* texels, int n, uint32_t readAlpha,      \
                            uint32_t writeMask) {                                                  \
    const T zero = ZERO();                                                                         \
    const T fill = SET32(readAlpha), mask = SET32(writeMask);                                      \
    int i = 0;                                                                                     \
    for (; i + kPixels <= n; i += kPixels) {                                                       \
      const T s = LOAD(texels + i);                                                                \
      const T amount = PACKUS(AddHalf(UNPACKLO(s, zero)), AddHalf(UNPACKHI(s, zero)));             \
      STORE(row + i, AND(ADDSAT8(OR(LOAD(row + i), fill), amount), mask));                         \
    }                                                                                              \
    AddScalar(row + i, texels + i, n - i, readAlpha, writeMask);                                   \
  }                                                                                                \
  LARK_SPAN_TARGET void Modulate(uint32_t* texels, int n, uint32_t colour) {                       \
    const T zero = ZERO();                                                                         \
    const T k = UNPACKLO(SET32(colour), zero), half = SET16(127);                                  \
    int i = 0;                                                                                     \
    for (; i + kPixels <= n; i += kPixels) {                                                       \
      const T t = LOAD(texels + i);                                                                \
      STORE(texels + i, PACKUS(Div255(ADD16(MULLO(UNPACKLO(t, zero), k), half)),                   \
                               Div255(ADD16(MULLO(UNPACKHI(t, zero), k), half))));                 \
    }                                                                                              \
    ModulateScalar(texels + i, n - i, colour);                                                     \
  }                                                                                                \
  /* The lower row mixed in: top and bottom hold the rows' channels (0 to 65280) of two     */     \
  /* pixels, ny and y their weights in those lanes, first and second the (256 - wy, wy)     */     \
  /* pairs of the two pixels. madd reads lanes of 32768 or more as negative, 65536 less, so */     \
  /* each such lane's weight is added back after the shift.                                 */     \
  LARK_SPAN_FN T MixRows(T top, T bottom, T ny, T y, T first, T second) {                          \
    const T half = SET32(32768);                                                                   \
    const T a = SRAI32(ADD32(MADD(UNPACKLO16(top, bottom), first), half), 16);                     \
    const T b = SRAI32(ADD32(MADD(UNPACKHI16(top, bottom), second), half), 16);                    \
    return ADD16(PACKS32(a, b), ADD16(AND(SRAI16(top, 15), ny), AND(SRAI16(bottom, 15), y)));      \
  }                                                                                                \
  LARK_SPAN_TARGET void MixBilinearVector(const BilinearTexels& t, const int32_t* wx,              \
                                          const int32_t* wy, int n, uint32_t* out) {               \
    const T zero = ZERO(), most = SET32(256), full = SET16(256);                                   \
    int i = 0;                                                                                     \
    for (; i + kPixels <= n; i += kPixels) {                                                       \
      const T x = LOAD(wx + i), y = LOAD(wy + i);                                                  \
      const T outside =                                                                            \
          OR(OR(CMPGT32(x, most), CMPGT32(zero, x)), OR(CMPGT32(y, most), CMPGT32(zero, y)));      \
      if (!ALLCLEAR(outside)) {                                                                    \
        MixBilinearScalar({t.c00 + i, t.c10 + i, t.c01 + i, t.c11 + i}, wx + i, wy + i, kPixels,   \
                          out + i);                                                                \
        continue;                                                                                  \
      }                                                                                            \
      /* Each pixel's weights in the four 16-bit lanes of its channels. */                         \
      const T x2 = OR(x, SLLI32(x, 16)), y2 = OR(y, SLLI32(y, 16));                                \
      const T xl = UNPACKLO32(x2, x2), xh = UNPACKHI32(x2, x2);                                    \
      const T yl = UNPACKLO32(y2, y2), yh = UNPACKHI32(y2, y2);                                    \
      const T nxl = SUB16(full, xl), nxh = SUB16(full, xh);                                        \
      const T pairs = OR(SUB32(most, y), SLLI32(y, 16));                                           \
      const T c00 = LOAD(t.c00 + i), c10 = LOAD(t.c10 + i);                                        \
      const T c01 = LOAD(t.c01 + i), c11 = LOAD(t.c11 + i);                                        \
      /* The columns mixed by wx: at most 255 x 256, exact in 16 bits. */                          \
      const T topLo = ADD16(MULLO(UNPACKLO(c00, zero), nxl), MULLO(UNPACKLO(c10, zero), xl));      \
      const T topHi = ADD16(MULLO(UNPACKHI(c00, zero), nxh), MULLO(UNPACKHI(c10, zero), xh));      \
      const T bottomLo = ADD16(MULLO(UNPACKLO(c01, zero), nxl), MULLO(UNPACKLO(c11, zero), xl));   \
      const T bottomHi = ADD16(MULLO(UNPACKHI(c01, zero), nxh), MULLO(UNPACKHI(c11, zero), xh));   \
      const T lo = MixRows(topLo, bottomLo, SUB16(full, yl), yl, SHUFFLE32(pairs, 0x00),           \
                           SHUFFLE32(pairs, 0x55));                                                \
      const T hi = MixRows(topHi, bottomHi, SUB16(full, yh), yh, SHUFFLE32(pairs, 0xAA),           \
                           SHUFFLE32(pairs, 0xFF));                                                \
      STORE(out + i, PACKUS(lo, hi));                                                              \
    }                                                                                              \
    MixBilinearScalar({t.c00 + i, t.c10 + i, t.c01 + i, t.c11 + i}, wx + i, wy + i, n - i,         \
                      out + i);                                                                    \
  }

// Four coordinates of one axis: the doubles narrowed to floats, scaled, clamped to +-1e9,
// truncated and stepped down where truncation went up, then clamped to the texture.
inline __m128i Sse2Texels(const double* p, __m128 size, __m128i last) {
  // Both pairs of doubles are narrowed to floats and joined with the first pair in the low lanes,
  // so lane k holds p[k].
  const __m128 f = _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(p)), _mm_cvtpd_ps(_mm_loadu_pd(p + 2)));
  // The +-1e9 clamp keeps every lane inside the range _mm_cvttps_epi32 converts; out-of-range
  // lanes would come back as the integer indefinite value instead.
  const __m128 x =
      _mm_min_ps(_mm_max_ps(_mm_mul_ps(f, size), _mm_set1_ps(-1.0e9f)), _mm_set1_ps(1.0e9f));
  const __m128i truncated = _mm_cvttps_epi32(x);
  // Where truncation went above x, the compare mask is all ones, which is -1 as an integer, so
  // adding it steps that lane down to the floor as FloorOf does.
  __m128i i =
      _mm_add_epi32(truncated, _mm_castps_si128(_mm_cmplt_ps(x, _mm_cvtepi32_ps(truncated))));
  // SSE2 has no signed 32-bit max or min. Negative lanes are therefore zeroed by ANDing with the
  // mask of lanes above zero, and lanes above last are replaced by last through a compare and
  // select.
  i = _mm_and_si128(i, _mm_cmpgt_epi32(i, _mm_setzero_si128()));
  const __m128i over = _mm_cmpgt_epi32(i, last);
  return _mm_or_si128(_mm_and_si128(over, last), _mm_andnot_si128(over, i));
}

// Handles four coordinate pairs per iteration and sends the fewer than four left over to
// ClampedTexelsScalar, so both arrays get an entry for every index below n.
void ClampedTexelsSse2(const double* u, const double* v, int n, int width, int height,
                       int32_t* columns, int32_t* rows) {
  const __m128 w = _mm_set1_ps(float(width)), h = _mm_set1_ps(float(height));
  const __m128i lastColumn = _mm_set1_epi32(width - 1), lastRow = _mm_set1_epi32(height - 1);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + i), Sse2Texels(u + i, w, lastColumn));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + i), Sse2Texels(v + i, h, lastRow));
  }
  ClampedTexelsScalar(u + i, v + i, n - i, width, height, columns + i, rows + i);
}

// _mm256_set_m128 takes the high half first, so p + 4 is named first to keep p[0] in lane 0. AVX2
// has signed 32-bit max and min, so the clamp needs no masks.
__attribute__((target("avx2"))) inline __m256i Avx2Texels(const double* p, __m256 size,
                                                          __m256i last) {
  const __m256 f =
      _mm256_set_m128(_mm256_cvtpd_ps(_mm256_loadu_pd(p + 4)), _mm256_cvtpd_ps(_mm256_loadu_pd(p)));
  const __m256 x = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(f, size), _mm256_set1_ps(-1.0e9f)),
                                 _mm256_set1_ps(1.0e9f));
  const __m256i truncated = _mm256_cvttps_epi32(x);
  const __m256i i = _mm256_add_epi32(
      truncated, _mm256_castps_si256(_mm256_cmp_ps(x, _mm256_cvtepi32_ps(truncated), _CMP_LT_OQ)));
  return _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), last);
}

__attribute__((target("avx2"))) void ClampedTexelsAvx2(const double* u, const double* v, int n,
                                                       int width, int height, int32_t* columns,
                                                       int32_t* rows) {
  const __m256 w = _mm256_set1_ps(float(width)), h = _mm256_set1_ps(float(height));
  const __m256i lastColumn = _mm256_set1_epi32(width - 1), lastRow = _mm256_set1_epi32(height - 1);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(columns + i), Avx2Texels(u + i, w, lastColumn));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows + i), Avx2Texels(v + i, h, lastRow));
  }
  // A tail of up to seven goes through the SSE2 form: four at a time, then the scalar form for the
  // rest.
  ClampedTexelsSse2(u + i, v + i, n - i, width, height, columns + i, rows + i);
}

// Bilinear taps of four coordinates of one axis: the doubles narrowed to floats, scaled,
// moved half a texel back; the floor as Sse2Texels takes it, the weight, and both texels
// clamped to the texture.
inline void Sse2Taps(const double* p, __m128 size, __m128i last, int32_t* first, int32_t* second,
                     int32_t* weight) {
  const __m128 c = _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(p)), _mm_cvtpd_ps(_mm_loadu_pd(p + 2)));
  const __m128 f = _mm_sub_ps(_mm_mul_ps(c, size), _mm_set1_ps(0.5f));
  const __m128 x = _mm_min_ps(_mm_max_ps(f, _mm_set1_ps(-1.0e9f)), _mm_set1_ps(1.0e9f));
  const __m128i truncated = _mm_cvttps_epi32(x);
  const __m128i i =
      _mm_add_epi32(truncated, _mm_castps_si128(_mm_cmplt_ps(x, _mm_cvtepi32_ps(truncated))));
  // The weight comes from f rather than the clamped x, just as the scalar form takes fu, and is
  // rounded to the nearest 256th.
  const __m128i w = _mm_cvttps_epi32(_mm_add_ps(
      _mm_mul_ps(_mm_sub_ps(f, _mm_cvtepi32_ps(i)), _mm_set1_ps(256.0f)), _mm_set1_ps(0.5f)));
  // The same zeroing and select clamp as in Sse2Texels, since SSE2 lacks 32-bit max and min.
  auto clamp = [last](__m128i v) {
    v = _mm_and_si128(v, _mm_cmpgt_epi32(v, _mm_setzero_si128()));
    const __m128i over = _mm_cmpgt_epi32(v, last);
    return _mm_or_si128(_mm_and_si128(over, last), _mm_andnot_si128(over, v));
  };
  _mm_storeu_si128(reinterpret_cast<__m128i*>(first), clamp(i));
  // The second tap is i + 1, clamped on its own, so at the last texel both taps are last: width 4
  // and f = 3.2 give i = 3, and 4 is clamped to 3.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(second), clamp(_mm_add_epi32(i, _mm_set1_epi32(1))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(weight), w);
}

// Fills all six tap arrays, taking four coordinates per iteration; the tail goes to
// BilinearTapsScalar through a BilinearTaps whose pointers are all advanced by i.
void BilinearTapsSse2(const double* u, const double* v, int n, int width, int height,
                      const BilinearTaps& taps) {
  const __m128 w = _mm_set1_ps(float(width)), h = _mm_set1_ps(float(height));
  const __m128i lastColumn = _mm_set1_epi32(width - 1), lastRow = _mm_set1_epi32(height - 1);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Sse2Taps(u + i, w, lastColumn, taps.left + i, taps.right + i, taps.wx + i);
    Sse2Taps(v + i, h, lastRow, taps.top + i, taps.bottom + i, taps.wy + i);
  }
  BilinearTapsScalar(
      u + i, v + i, n - i, width, height,
      {taps.left + i, taps.right + i, taps.wx + i, taps.top + i, taps.bottom + i, taps.wy + i});
}

// The AVX2 version of Sse2Taps, eight coordinates at a time, with p + 4 placed in the high half
// and the clamps done by _mm256_max_epi32 and _mm256_min_epi32.
__attribute__((target("avx2"))) inline void Avx2Taps(const double* p, __m256 size, __m256i last,
                                                     int32_t* first, int32_t* second,
                                                     int32_t* weight) {
  const __m256 c =
      _mm256_set_m128(_mm256_cvtpd_ps(_mm256_loadu_pd(p + 4)), _mm256_cvtpd_ps(_mm256_loadu_pd(p)));
  const __m256 f = _mm256_sub_ps(_mm256_mul_ps(c, size), _mm256_set1_ps(0.5f));
  const __m256 x = _mm256_min_ps(_mm256_max_ps(f, _mm256_set1_ps(-1.0e9f)), _mm256_set1_ps(1.0e9f));
  const __m256i truncated = _mm256_cvttps_epi32(x);
  const __m256i i = _mm256_add_epi32(
      truncated, _mm256_castps_si256(_mm256_cmp_ps(x, _mm256_cvtepi32_ps(truncated), _CMP_LT_OQ)));
  const __m256i w = _mm256_cvttps_epi32(
      _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(f, _mm256_cvtepi32_ps(i)), _mm256_set1_ps(256.0f)),
                    _mm256_set1_ps(0.5f)));
  const __m256i zero = _mm256_setzero_si256();
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(first),
                      _mm256_min_epi32(_mm256_max_epi32(i, zero), last));
  _mm256_storeu_si256(
      reinterpret_cast<__m256i*>(second),
      _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(i, _mm256_set1_epi32(1)), zero), last));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(weight), w);
}

// Handles eight coordinates per iteration; up to seven left over go through BilinearTapsSse2,
// which passes its own remainder to the scalar form.
__attribute__((target("avx2"))) void BilinearTapsAvx2(const double* u, const double* v, int n,
                                                      int width, int height,
                                                      const BilinearTaps& taps) {
  const __m256 w = _mm256_set1_ps(float(width)), h = _mm256_set1_ps(float(height));
  const __m256i lastColumn = _mm256_set1_epi32(width - 1), lastRow = _mm256_set1_epi32(height - 1);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    Avx2Taps(u + i, w, lastColumn, taps.left + i, taps.right + i, taps.wx + i);
    Avx2Taps(v + i, h, lastRow, taps.top + i, taps.bottom + i, taps.wy + i);
  }
  BilinearTapsSse2(
      u + i, v + i, n - i, width, height,
      {taps.left + i, taps.right + i, taps.wx + i, taps.top + i, taps.bottom + i, taps.wy + i});
}

// R5G6B5 texels widened in their 16-bit lanes: blue with green above it in one lane, red
// with alpha 255 above it in another; interleaving the two gives 0xFFRRGGBB.
#define LARK_WIDEN565_LANES(V, BG, RA)                                                             \
  const auto BG =                                                                                  \
      OR16(OR16(SRLI16(SLLI16(V, 11), 8), SRLI16(SLLI16(V, 11), 13)),                              \
           SLLI16(OR16(AND16(SRLI16(V, 3), SET16(0xFC)), AND16(SRLI16(V, 9), SET16(0x03))), 8));   \
  const auto RA = OR16(OR16(AND16(SRLI16(V, 8), SET16(0xF8)), SRLI16(V, 13)), SET16(0xFF00))

// The shared lane macro is bound to SSE2 intrinsics here and unbound afterwards, so the AVX2 form
// can bind the same names.
void Widen565Sse2(uint32_t* out, const uint16_t* texels, int n, uint32_t writeMask) {
#define OR16 _mm_or_si128
#define AND16 _mm_and_si128
#define SRLI16 _mm_srli_epi16
#define SLLI16 _mm_slli_epi16
#define SET16(v) _mm_set1_epi16(short(v))
  const __m128i mask = _mm_set1_epi32(int(writeMask));
  int i = 0;
  // Eight 16-bit texels fill one register and produce two registers of 32-bit pixels.
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
    LARK_WIDEN565_LANES(v, bg, ra);
    // Interleaving bg and ra puts blue and green in the low 16 bits and red and alpha in the high
    // 16 bits, giving 0xAARRGGBB; the low interleave yields texels 0 to 3 and the high one texels
    // 4 to 7.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_and_si128(_mm_unpacklo_epi16(bg, ra), mask));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4),
                     _mm_and_si128(_mm_unpackhi_epi16(bg, ra), mask));
  }
  Widen565Scalar(out + i, texels + i, n - i, writeMask);
#undef OR16
#undef AND16
#undef SRLI16
#undef SLLI16
#undef SET16
}

// The same on 16 texels; their quarters are first put in the order 0, 2, 1, 3 so that the
// interleaving, which works within each 128-bit half, gives the pixels in order.
__attribute__((target("avx2"))) void Widen565Avx2(uint32_t* out, const uint16_t* texels, int n,
                                                  uint32_t writeMask) {
#define OR16 _mm256_or_si256
#define AND16 _mm256_and_si256
#define SRLI16 _mm256_srli_epi16
#define SLLI16 _mm256_slli_epi16
#define SET16(v) _mm256_set1_epi16(short(v))
  const __m256i mask = _mm256_set1_epi32(int(writeMask));
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    // The quarters hold texels 0-3, 4-7, 8-11 and 12-15. After 0xD8 the low half holds 0-3 and
    // 8-11 and the high half holds 4-7 and 12-15, so the low interleave gives 0-3 then 4-7 and the
    // high one gives 8-11 then 12-15.
    const __m256i v = _mm256_permute4x64_epi64(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i)), 0xD8);
    LARK_WIDEN565_LANES(v, bg, ra);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_and_si256(_mm256_unpacklo_epi16(bg, ra), mask));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8),
                        _mm256_and_si256(_mm256_unpackhi_epi16(bg, ra), mask));
  }
  // Fewer than sixteen left over go through Widen565Sse2, eight at a time, then through the scalar
  // form.
  Widen565Sse2(out + i, texels + i, n - i, writeMask);
#undef OR16
#undef AND16
#undef SRLI16
#undef SLLI16
#undef SET16
}

#undef LARK_WIDEN565_LANES

namespace sse2 {
using T = __m128i;
// Four 32-bit pixels fit one 128-bit register; a group that cannot be filled goes to the scalar
// tail.
constexpr int kPixels = 4;
// The helpers are forced inline. The SSE2 functions need no target attribute, since SSE2 is part
// of every x86-64 CPU.
#define LARK_SPAN_FN inline __attribute__((always_inline))
#define LARK_SPAN_TARGET
#define SHUFFLE_LO(x, m) _mm_shufflelo_epi16(x, m)
#define SHUFFLE_HI(x, m) _mm_shufflehi_epi16(x, m)
#define SRLI16(x, n) _mm_srli_epi16(x, n)
#define ADD16(a, b) _mm_add_epi16(a, b)
#define SUB16(a, b) _mm_sub_epi16(a, b)
#define MULLO(a, b) _mm_mullo_epi16(a, b)
#define SET16(v) _mm_set1_epi16(short(v))
#define SET32(v) _mm_set1_epi32(int(v))
#define ZERO() _mm_setzero_si128()
#define LOAD(p) _mm_loadu_si128(reinterpret_cast<const __m128i*>(p))
#define STORE(p, v) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v)
#define OR(a, b) _mm_or_si128(a, b)
#define AND(a, b) _mm_and_si128(a, b)
#define ANDNOT(a, b) _mm_andnot_si128(a, b)
#define PACKUS(a, b) _mm_packus_epi16(a, b)
#define UNPACKLO(a, b) _mm_unpacklo_epi8(a, b)
#define UNPACKHI(a, b) _mm_unpackhi_epi8(a, b)
#define CMPEQ32(a, b) _mm_cmpeq_epi32(a, b)
#define ADDSAT8(a, b) _mm_adds_epu8(a, b)
// _mm_movemask_epi8 gathers the top bit of each of the 16 bytes, so 0xFFFF means every byte of the
// compare mask is set.
#define ALLSET(a) (_mm_movemask_epi8(a) == 0xFFFF)
#define ALLCLEAR(a) (_mm_movemask_epi8(a) == 0)
#define SRAI16(x, n) _mm_srai_epi16(x, n)
#define SRAI32(x, n) _mm_srai_epi32(x, n)
#define SLLI32(x, n) _mm_slli_epi32(x, n)
#define ADD32(a, b) _mm_add_epi32(a, b)
#define SUB32(a, b) _mm_sub_epi32(a, b)
#define MADD(a, b) _mm_madd_epi16(a, b)
#define PACKS32(a, b) _mm_packs_epi32(a, b)
#define UNPACKLO16(a, b) _mm_unpacklo_epi16(a, b)
#define UNPACKHI16(a, b) _mm_unpackhi_epi16(a, b)
#define UNPACKLO32(a, b) _mm_unpacklo_epi32(a, b)
#define UNPACKHI32(a, b) _mm_unpackhi_epi32(a, b)
#define SHUFFLE32(x, m) _mm_shuffle_epi32(x, m)
#define CMPGT32(a, b) _mm_cmpgt_epi32(a, b)
// Expands the shared body for 128-bit registers. Div255 is exact across the whole range used: the
// largest Over sum, 65152, gives (65152 + 1 + 254) >> 8 = 255, and 65152 / 255 = 255.49 also
// rounds down to 255. Modulate's k holds colour's widened bytes twice, once for each pixel of an
// unpacked half, so one constant serves both halves.
LARK_SPAN_BODY
constexpr Blends kBlends = {
    Over, Add, ClampedTexelsSse2, Modulate, Widen565Sse2, BilinearTapsSse2, MixBilinearVector};
} // namespace sse2

#undef LARK_SPAN_FN
#undef LARK_SPAN_TARGET
#undef SHUFFLE_LO
#undef SHUFFLE_HI
#undef SRLI16
#undef ADD16
#undef SUB16
#undef MULLO
#undef SET16
#undef SET32
#undef ZERO
#undef LOAD
#undef STORE
#undef OR
#undef AND
#undef ANDNOT
#undef PACKUS
#undef UNPACKLO
#undef UNPACKHI
#undef CMPEQ32
#undef ADDSAT8
#undef ALLSET
#undef ALLCLEAR
#undef SRAI16
#undef SRAI32
#undef SLLI32
#undef ADD32
#undef SUB32
#undef MADD
#undef PACKS32
#undef UNPACKLO16
#undef UNPACKHI16
#undef UNPACKLO32
#undef UNPACKHI32
#undef SHUFFLE32
#undef CMPGT32

namespace avx2 {
using T = __m256i;
constexpr int kPixels = 8;
// Each function carries target("avx2") on its own, so only these are built for AVX2. They are
// reached only through avx2::kBlends, which For returns only when Available reports Avx2.
#define LARK_SPAN_FN inline __attribute__((always_inline, target("avx2")))
#define LARK_SPAN_TARGET __attribute__((target("avx2")))
#define SHUFFLE_LO(x, m) _mm256_shufflelo_epi16(x, m)
#define SHUFFLE_HI(x, m) _mm256_shufflehi_epi16(x, m)
#define SRLI16(x, n) _mm256_srli_epi16(x, n)
#define ADD16(a, b) _mm256_add_epi16(a, b)
#define SUB16(a, b) _mm256_sub_epi16(a, b)
#define MULLO(a, b) _mm256_mullo_epi16(a, b)
#define SET16(v) _mm256_set1_epi16(short(v))
#define SET32(v) _mm256_set1_epi32(int(v))
#define ZERO() _mm256_setzero_si256()
#define LOAD(p) _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))
#define STORE(p, v) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v)
#define OR(a, b) _mm256_or_si256(a, b)
#define AND(a, b) _mm256_and_si256(a, b)
#define ANDNOT(a, b) _mm256_andnot_si256(a, b)
#define PACKUS(a, b) _mm256_packus_epi16(a, b)
#define UNPACKLO(a, b) _mm256_unpacklo_epi8(a, b)
#define UNPACKHI(a, b) _mm256_unpackhi_epi8(a, b)
#define CMPEQ32(a, b) _mm256_cmpeq_epi32(a, b)
#define ADDSAT8(a, b) _mm256_adds_epu8(a, b)
// Thirty-two bytes give a 32-bit mask, which reads as -1 when every bit is set.
#define ALLSET(a) (_mm256_movemask_epi8(a) == -1)
#define ALLCLEAR(a) (_mm256_movemask_epi8(a) == 0)
#define SRAI16(x, n) _mm256_srai_epi16(x, n)
#define SRAI32(x, n) _mm256_srai_epi32(x, n)
#define SLLI32(x, n) _mm256_slli_epi32(x, n)
#define ADD32(a, b) _mm256_add_epi32(a, b)
#define SUB32(a, b) _mm256_sub_epi32(a, b)
#define MADD(a, b) _mm256_madd_epi16(a, b)
#define PACKS32(a, b) _mm256_packs_epi32(a, b)
#define UNPACKLO16(a, b) _mm256_unpacklo_epi16(a, b)
#define UNPACKHI16(a, b) _mm256_unpackhi_epi16(a, b)
#define UNPACKLO32(a, b) _mm256_unpacklo_epi32(a, b)
#define UNPACKHI32(a, b) _mm256_unpackhi_epi32(a, b)
#define SHUFFLE32(x, m) _mm256_shuffle_epi32(x, m)
#define CMPGT32(a, b) _mm256_cmpgt_epi32(a, b)
// Unpack, pack and the 32-bit shuffles work within each 128-bit half, so the low half carries
// pixels 0 to 3 and the high half pixels 4 to 7 through every step. In MixBilinearVector,
// SHUFFLE32(pairs, 0x00) therefore puts pixel 0's pair in one half and pixel 4's in the other,
// matching the lanes that UNPACKLO built.
LARK_SPAN_BODY
constexpr Blends kBlends = {
    Over, Add, ClampedTexelsAvx2, Modulate, Widen565Avx2, BilinearTapsAvx2, MixBilinearVector};
} // namespace avx2

#endif

} // namespace

// Any value other than Sse2 and Avx2 is named "scalar".
const char* NameOf(InstructionSet set) {
  return set == InstructionSet::Sse2 ? "sse2" : set == InstructionSet::Avx2 ? "avx2" : "scalar";
}

// In x86-64 GCC or Clang builds, every set other than Avx2 reports true, and Avx2 follows the CPU
// probe; in other builds only Scalar does.
bool Available(InstructionSet set) {
#ifdef LARK_SPAN_X86
  return set != InstructionSet::Avx2 || HasAvx2();
#else
  return set == InstructionSet::Scalar;
#endif
}

// An unavailable set falls back to the scalar table instead of failing, so a request for AVX2 on a
// CPU without it still gets working blends; any value not matched below also gets the scalar
// table.
const Blends& For(InstructionSet set) {
  if (!Available(set))
    return kScalar;
#ifdef LARK_SPAN_X86
  if (set == InstructionSet::Sse2)
    return sse2::kBlends;
  if (set == InstructionSet::Avx2)
    return avx2::kBlends;
#endif
  return kScalar;
}

// Picks the widest available set on the first call and keeps that table for the rest of the
// process. Going through For means it is the same table a direct request for that set would
// return.
const Blends& Active() {
  static const Blends& active = For(Available(InstructionSet::Avx2)   ? InstructionSet::Avx2
                                    : Available(InstructionSet::Sse2) ? InstructionSet::Sse2
                                                                      : InstructionSet::Scalar);
  return active;
}

} // namespace platform::span
