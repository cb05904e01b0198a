// The columns of one row of a rotated blit whose 2x2 samples stay inside the source: shared
// by the memory image's rotated blit and the surface image's.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Lark {

// Which source axis a span is narrowed along.
enum class SpanAxis { Columns, Rows };

// p is the 16.16 source coordinate at the row's pixel 0 along one axis and dp its step per
// pixel; size is the source's width or height along that axis. Narrows [first, last] to the
// pixels that read coordinates 0 .. size - 1 with their next neighbour (a pixel that could
// only be sampled partly stays undrawn); false when the row reads nothing. Walking the columns
// backwards, the row ends at the last pixel whose sample lies at least half a texel inside
// the left edge; walking the rows backwards, at the last one inside the top edge.
inline bool NarrowRotatedSpan(int32_t p, int32_t dp, int size, SpanAxis axis, int& first,
                              int& last) {
  const int64_t p64 = p;
  const int64_t end = int64_t(size) * 65536;
  if (dp > 0) {
    if ((p >> 16) >= size - 1)
      return false;
    first = int(std::max<int64_t>(first, (65536 - p64) / dp));
    last = int(std::min<int64_t>(last, (end - p64 - 0x17FFF) / dp));
  } else if (dp < 0) {
    if ((p >> 16) < 0)
      return false;
    first = int(std::max<int64_t>(first, (end - p64 - 0x27FFF) / dp));
    const int64_t end = axis == SpanAxis::Columns ? (0x7FFF - p64) / dp : -(p64 / dp);
    last = int(std::min<int64_t>(last, end));
  } else if (p < 0 || p64 >= end - 65536) {
    return false;
  }
  return true;
}

} // namespace Lark
