// The four destination formats of the rasterizer as policies: the unblended writes and the
// blend of a source term that is already weighted by w. Internal to the rasterizer.
#pragma once

#include <array>
#include <cstdint>

namespace Lark::SwTri {

// floor(2^32 / d) + 1 for d in 1..256: (n x kReciprocal[d]) >> 32 equals n / d for every n
// below 2^17, since the excess n x (kReciprocal[d] - 2^32 / d) / 2^32 stays below 1 / d.
inline constexpr std::array<uint64_t, 257> kReciprocal = [] {
  std::array<uint64_t, 257> table{};
  for (uint64_t d = 1; d <= 256; ++d)
    table[d] = (uint64_t{1} << 32) / d + 1;
  return table;
}();

// Each channel of the colour s multiplied by w and shifted right by 8 (red and blue in one
// product, green in another: 8-bit by 8-bit products never reach the next channel).
inline uint32_t WeightChannels(uint32_t s, uint32_t w) {
  return (((s & 0xFF00FFu) * w >> 8) & 0xFF00FFu) | (((s & 0xFF00u) * w >> 8) & 0xFF00u);
}

inline uint16_t PackTo565(uint32_t s) {
  return static_cast<uint16_t>(((s >> 8) & 0xF800u) | ((s >> 5) & 0x07E0u) | ((s >> 3) & 0x1Fu));
}
inline uint16_t PackTo555(uint32_t s) {
  return static_cast<uint16_t>(((s >> 9) & 0x7C00u) | ((s >> 6) & 0x03E0u) | ((s >> 3) & 0x1Fu));
}

// Every format offers:
//   Write(p, s)             the 32-bit colour s unblended (32-bit formats keep its top byte)
//   WriteWeighted(p, m, w)  the tinted colour m (top byte 0) unblended at weight w
//   Blend(p, S, w)          the source term S (channels already weighted by w) over p
struct Format888 {
  using Pixel = uint32_t;
  static void Write(Pixel* p, uint32_t s) { *p = s; }
  static void WriteWeighted(Pixel* p, uint32_t m, uint32_t) { *p = m; }
  static void Blend(Pixel* p, uint32_t source, uint32_t w) {
    *p = 0xFF000000u | ((source & 0xFFFFFFu) + WeightChannels(*p, 255 - w));
  }
};

struct Format8888 {
  using Pixel = uint32_t;
  static void Write(Pixel* p, uint32_t s) { *p = s; }
  static void WriteWeighted(Pixel* p, uint32_t m, uint32_t w) { *p = m | (w << 24); }
  // Straight-alpha source over destination. A zero weight over a fully transparent pixel
  // (a zero divisor) changes nothing, so that pixel is left as it is. Each quotient's
  // numerator stays below 2^17, where the reciprocal table divides exactly.
  static void Blend(Pixel* p, uint32_t source, uint32_t w) {
    const uint32_t d = *p;
    const uint32_t da = d >> 24;
    const uint32_t divisor = 256 - (((256 - da) * (256 - w)) >> 8);
    if (divisor == 0)
      return;
    const uint64_t reciprocal = kReciprocal[divisor];
    auto channel = [&](int shift) {
      const uint32_t dc = (d >> shift) & 0xFF;
      const uint32_t sc = (source >> shift) & 0xFF;
      const uint64_t numerator = ((dc * da) >> 8) * (256 - w) + sc * 256;
      return static_cast<uint32_t>((numerator * reciprocal) >> 32) << shift;
    };
    *p = ((divisor - 1) << 24) | channel(16) | channel(8) | channel(0);
  }
};

struct Format565 {
  using Pixel = uint16_t;
  static void Write(Pixel* p, uint32_t s) { *p = PackTo565(s); }
  static void WriteWeighted(Pixel* p, uint32_t m, uint32_t) { *p = PackTo565(m); }
  // The source at 8-bit precision truncated to the fields, plus the destination fields
  // weighted at 5-bit precision; no field overflows.
  static void Blend(Pixel* p, uint32_t source, uint32_t w) {
    const uint32_t k = (255 - w) >> 3;
    const uint32_t d = *p;
    const uint32_t dest =
        (((d & 0xF81Fu) * k >> 5) & 0xF81Fu) | (((d & 0x07E0u) * k >> 5) & 0x07E0u);
    *p = static_cast<uint16_t>(PackTo565(source) + dest);
  }
};

struct Format555 {
  using Pixel = uint16_t;
  static void Write(Pixel* p, uint32_t s) { *p = PackTo555(s); }
  static void WriteWeighted(Pixel* p, uint32_t m, uint32_t) { *p = PackTo555(m); }
  static void Blend(Pixel* p, uint32_t source, uint32_t w) {
    const uint32_t k = (255 - w) >> 3;
    const uint32_t d = *p;
    const uint32_t dest =
        (((d & 0x7C1Fu) * k >> 5) & 0x7C1Fu) | (((d & 0x03E0u) * k >> 5) & 0x03E0u);
    *p = static_cast<uint16_t>(PackTo555(source) + dest);
  }
};

} // namespace Lark::SwTri
