// The 2x2 bilinear sample, inline for the fillers' inner loops. Internal to the rasterizer;
// FetchBilinearTexel is its public form.
#pragma once

#include <cstdint>

namespace Lark::SwTri {

inline uint32_t SampleBilinear(const uint32_t* texels, int32_t width, uint32_t texelCount,
                               int32_t u, int32_t v) {
  const uint32_t us = static_cast<uint32_t>(u) - 32768u;
  const uint32_t vs = static_cast<uint32_t>(v) - 32768u;
  const int32_t column = static_cast<int32_t>(us) >> 16;
  const int32_t row = static_cast<int32_t>(vs) >> 16;
  // Odd fractions in 1..65535: neither a weight nor its complement is ever 0 or 65536.
  const uint32_t fu = (us & 0xFFFEu) | 1u;
  const uint32_t fv = (vs & 0xFFFEu) | 1u;
  const uint32_t step = static_cast<uint32_t>(width);
  const uint32_t index = static_cast<uint32_t>(row) * step + static_cast<uint32_t>(column);
  uint32_t t00, t10, t01, t11;
  if (index < texelCount && uint64_t{index} + step + 1 < texelCount) {
    const uint32_t* p = texels + index;
    t00 = p[0];
    t10 = p[1];
    t01 = p[step];
    t11 = p[step + 1];
  } else {
    // Near the ends of the buffer: only the linear index is bounded, outside reads 0.
    auto texel = [&](uint32_t i) { return i < texelCount ? texels[i] : 0u; };
    t00 = texel(index);
    t10 = texel(index + 1);
    t01 = texel(index + step);
    t11 = texel(index + step + 1);
  }
  const uint32_t w00 = (((65536 - fu) * (65536 - fv)) >> 16) * (t00 >> 24) >> 16;
  const uint32_t w10 = ((fu * (65536 - fv)) >> 16) * (t10 >> 24) >> 16;
  const uint32_t w01 = (((65536 - fu) * fv) >> 16) * (t01 >> 24) >> 16;
  const uint32_t w11 = ((fu * fv) >> 16) * (t11 >> 24) >> 16;
  // The alpha weights add up to at most 254, so red and blue share one word without
  // meeting (each sum stays below 65536), and green fits a word of its own.
  const uint32_t redBlue = (t00 & 0xFF00FFu) * w00 + (t10 & 0xFF00FFu) * w10 +
                           (t01 & 0xFF00FFu) * w01 + (t11 & 0xFF00FFu) * w11;
  const uint32_t green =
      (t00 & 0xFF00u) * w00 + (t10 & 0xFF00u) * w10 + (t01 & 0xFF00u) * w01 + (t11 & 0xFF00u) * w11;
  return (w00 + w10 + w01 + w11) << 24 | ((redBlue >> 8) & 0xFF0000u) | ((green >> 8) & 0xFF00u) |
         ((redBlue >> 8) & 0xFFu);
}

} // namespace Lark::SwTri
