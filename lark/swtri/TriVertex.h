// One corner of a textured triangle.
#pragma once

#include <cstdint>

namespace Lark {

struct TriVertex {
  // Destination position in pixels.
  float mX = 0.0f;
  float mY = 0.0f;
  // Texture position: 0.0 at the source's left or top edge, 1.0 at its right or bottom edge.
  float mU = 0.0f;
  float mV = 0.0f;
  // Packed 0xAARRGGBB; 0 stands for the draw colour of the call.
  uint32_t mColor = 0;
};

} // namespace Lark
