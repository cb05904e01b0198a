// The scanline walk that every triangle filler shares: sort by y, edge and attribute set-up
// in 16.16 fixed point with 64-bit intermediates, then rows top to bottom and pixels left to
// right, each covered pixel handed to the filler's pixel step. Internal to the rasterizer.
#pragma once

#include "lark/swtri/TriangleFill.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Lark::SwTri {

// 32-bit arithmetic that wraps (the walk's additions wrap by design).
inline int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t Shl16(int32_t a) { return static_cast<int32_t>(static_cast<uint32_t>(a) << 16); }

// The smallest integer not below v / 65536.
inline int32_t CeilFixed(int32_t v) { return static_cast<int32_t>((int64_t{v} + 65535) >> 16); }
// The same integer, in 16.16.
inline int32_t Ceil16(int32_t v) {
  return static_cast<int32_t>((static_cast<uint32_t>(v) + 65535u) & 0xFFFF0000u);
}
// 2^48 / d, truncated toward zero; d is never 0.
inline int64_t Recip(int32_t d) { return (int64_t{1} << 48) / d; }
// The high 32 bits of the 64-bit product a x b (wrapping when past the slope limit).
inline int32_t HighMul(int64_t a, int64_t b) {
  const uint64_t product = static_cast<uint64_t>(a) * static_cast<uint64_t>(b);
  return static_cast<int32_t>(static_cast<int64_t>(product) >> 32);
}
// a x b / 65536, floored, low 32 bits kept.
inline int32_t Mul16(int32_t a, int32_t b) {
  return static_cast<int32_t>((int64_t{a} * int64_t{b}) >> 16);
}

// Walks the triangle and calls step(pixel, values) for every covered pixel, where values
// holds the current 16.16 value of each attribute named in Step::kAttributes. Step::Pixel is
// uint32_t or uint16_t. Spans are clamped to the target's clip rectangle and to the
// triangle's bounding box, so a sliver past the 16.16 slope limit cannot write elsewhere.
template <class Step>
void WalkTriangle(const FillVertex* vertices, const FillTarget& target, const Step& step) {
  using Pixel = typename Step::Pixel;
  constexpr std::size_t kCount = Step::kAttributes.size();

  const FillVertex* top = &vertices[0];
  const FillVertex* mid = &vertices[1];
  const FillVertex* bottom = &vertices[2];
  if (top->y > mid->y)
    std::swap(top, mid);
  if (mid->y > bottom->y)
    std::swap(mid, bottom);
  if (top->y > mid->y)
    std::swap(top, mid);

  const int32_t firstRow = CeilFixed(top->y);
  const int32_t endRow = CeilFixed(bottom->y);
  if (firstRow == endRow)
    return;
  const int32_t midRow = CeilFixed(mid->y);

  const int64_t longRecip = Recip(Sub32(bottom->y, top->y));
  const int32_t dxLong = HighMul(Sub32(bottom->x, top->x), longRecip);
  int32_t dpLong[kCount];
  for (std::size_t i = 0; i < kCount; ++i) {
    auto field = Step::kAttributes[i];
    dpLong[i] = HighMul(Sub32(bottom->*field, top->*field), longRecip);
  }

  const int32_t midHeight = Sub32(mid->y, top->y);
  const int32_t xAtMid = Add32(top->x, Mul16(dxLong, midHeight));
  if (mid->x == xAtMid)
    return;

  const int32_t pre = Sub32(Shl16(firstRow), top->y);
  int32_t xLong = Add32(top->x, Mul16(dxLong, pre));
  int32_t pLong[kCount];
  int32_t dpdx[kCount];
  const int64_t widthRecip = Recip(Sub32(mid->x, xAtMid));
  for (std::size_t i = 0; i < kCount; ++i) {
    auto field = Step::kAttributes[i];
    pLong[i] = Add32(top->*field, Mul16(dpLong[i], pre));
    const int64_t longAtMid = int64_t{top->*field} + ((int64_t{dpLong[i]} * midHeight) >> 16);
    dpdx[i] = HighMul(int64_t{mid->*field} - longAtMid, widthRecip);
  }
  const bool longIsLeft = xAtMid < mid->x;

  // Columns any span may touch: the clip rectangle within the bounding box of the vertices.
  const int32_t minX = std::min({top->x, mid->x, bottom->x});
  const int32_t maxX = std::max({top->x, mid->x, bottom->x});
  const int32_t spanMin = std::max(target.clipLeft, CeilFixed(minX));
  const int32_t spanEnd = std::min(target.clipRight, CeilFixed(maxX));

  constexpr std::ptrdiff_t kPixelSize = sizeof(Pixel);
  const std::ptrdiff_t rowStride = (target.pitch / kPixelSize) * kPixelSize;
  auto* base = static_cast<unsigned char*>(target.bits);

  auto walkRows = [&](int32_t from, int32_t to, int32_t xShort, int32_t dxShort) {
    for (int32_t row = from; row < to; ++row) {
      if (row >= target.clipTop && row < target.clipBottom) {
        const int32_t xl = longIsLeft ? xLong : xShort;
        const int32_t xr = longIsLeft ? xShort : xLong;
        const int32_t left = CeilFixed(xl);
        const int32_t end = CeilFixed(xr);
        const int32_t first = std::max(left, spanMin);
        const int32_t last = std::min(end, spanEnd);
        if (first < last) {
          const int32_t fromLong = Sub32(Ceil16(xl), xLong);
          const uint32_t skipped = static_cast<uint32_t>(first) - static_cast<uint32_t>(left);
          uint32_t values[kCount];
          for (std::size_t i = 0; i < kCount; ++i)
            values[i] = static_cast<uint32_t>(Add32(pLong[i], Mul16(dpdx[i], fromLong))) +
                        static_cast<uint32_t>(dpdx[i]) * skipped;
          Pixel* pixel = reinterpret_cast<Pixel*>(base + std::ptrdiff_t{row} * rowStride) + first;
          for (int32_t n = last - first; n > 0; --n) {
            step(pixel, values);
            for (std::size_t i = 0; i < kCount; ++i)
              values[i] += static_cast<uint32_t>(dpdx[i]);
            ++pixel;
          }
        }
      }
      xLong = Add32(xLong, dxLong);
      for (std::size_t i = 0; i < kCount; ++i)
        pLong[i] = Add32(pLong[i], dpLong[i]);
      xShort = Add32(xShort, dxShort);
    }
  };

  if (midRow > firstRow) {
    const int32_t dxShort = HighMul(Sub32(mid->x, top->x), Recip(midHeight));
    walkRows(firstRow, midRow, Add32(top->x, Mul16(dxShort, pre)), dxShort);
  }
  if (endRow > midRow) {
    const int32_t dxShort = HighMul(Sub32(bottom->x, mid->x), Recip(Sub32(bottom->y, mid->y)));
    const int32_t xShort = Add32(mid->x, Mul16(dxShort, Sub32(Shl16(midRow), mid->y)));
    walkRows(midRow, endRow, xShort, dxShort);
  }
}

} // namespace Lark::SwTri
