/*
 * Turns a cursor's AND/XOR masks into SDL's data/mask bytes, byte by byte.
 */
#include "platform/Cursors.h"

#include <algorithm>

namespace platform {

void CursorMasksToDataMask(const CursorShape& shape, std::vector<uint8_t>* data,
                           std::vector<uint8_t>* mask) {
  // When the masks differ in length, only the shorter length is used, so no index runs past either
  // one.
  const size_t size = std::min(shape.andMask.size(), shape.xorMask.size());
  data->resize(size);
  mask->resize(size);
  for (size_t i = 0; i < size; ++i) {
    (*data)[i] = uint8_t(~(shape.andMask[i] ^ shape.xorMask[i]));
    (*mask)[i] = uint8_t(~shape.andMask[i]);
  }
}

} // namespace platform
