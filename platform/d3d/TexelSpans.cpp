/*
 * Scans each row of a 32-bit texture inward from both ends, past texels whose top byte is zero,
 * and keeps the first and end column of what is left as two 16-bit values per row.
 */
#include "platform/d3d/TexelSpans.h"

#include <cstring>

namespace platform {

TexelSpans::TexelSpans(const uint8_t* texels, int pitch, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxWidth) {
    return;
  }
  mWidth = width;
  mHeight = height;
  mSpans.resize(size_t(height) * 2);
  for (int y = 0; y < height; ++y) {
    const uint8_t* line = texels + size_t(y) * pitch;
    auto clear = [line](int x) {
      uint32_t texel;
      std::memcpy(&texel, line + size_t(x) * 4, 4);
      return (texel >> 24) == 0;
    };
    int first = 0, end = width;
    while (first < end && clear(first)) {
      ++first;
    }
    while (end > first && clear(end - 1)) {
      --end;
    }
    // A wholly clear row of width 8 leaves first and end both 8, so both are set to 0.
    if (first == end) {
      first = end = 0;
    }
    mSpans[size_t(y) * 2] = uint16_t(first);
    mSpans[size_t(y) * 2 + 1] = uint16_t(end);
  }
}

} // namespace platform
