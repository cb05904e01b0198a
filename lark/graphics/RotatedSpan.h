// The columns of one row of a rotated blit whose 2x2 samples stay inside the source: shared
// by the memory image's rotated blit and the surface image's.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Lark {

// p is the 16.16 source coordinate at the row's pixel 0 along one axis and dp its step per
// pixel; size is the source's width or height along that axis. Narrows [first, last] to the
// pixels that read coordinates 0 .. size - 1 with their next neighbour (a pixel that could
// only be sampled partly stays undrawn); false when the row reads nothing.
inline bool NarrowRotatedSpan(int32_t p, int32_t dp, int size, int& first, int& last) {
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
    last = int(std::min<int64_t>(last, -(p64 / dp)));
  } else if (p < 0 || p64 >= end - 65536) {
    return false;
  }
  return true;
}

} // namespace Lark
