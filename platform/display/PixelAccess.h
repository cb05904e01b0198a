// Reads and writes one raw pixel of 1 to 4 bytes in a surface's memory, little-endian.
#pragma once

#include <cstdint>
#include <cstring>

namespace platform {

// The 2- and 4-byte cases use memcpy, which needs no alignment of p and gives the bytes in host
// order. The 3-byte case builds the value low byte first. Any count other than 1, 2 or 3 reads
// four bytes.
inline uint32_t ReadPixel(const uint8_t* p, int bytes) {
  switch (bytes) {
  case 1:
    return p[0];
  case 2: {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  case 3:
    // For example, bytes 0x11, 0x22, 0x33 read as 0x332211.
    return p[0] | (p[1] << 8) | (p[2] << 16);
  default: {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  }
}

// Only the low 8 × bytes bits of v are stored. With 3 bytes, v = 0x00AABBCC writes CC, BB, AA. Any
// count other than 1 to 3 writes four bytes.
inline void WritePixel(uint8_t* p, int bytes, uint32_t v) {
  switch (bytes) {
  case 1:
    p[0] = static_cast<uint8_t>(v);
    break;
  case 2: {
    uint16_t w = static_cast<uint16_t>(v);
    std::memcpy(p, &w, 2);
    break;
  }
  case 3:
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    break;
  default:
    std::memcpy(p, &v, 4);
    break;
  }
}

} // namespace platform
