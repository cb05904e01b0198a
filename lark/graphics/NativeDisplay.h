// The screen's pixel format, as drawing code reads it to turn colours into screen pixels.
// The display fills it when it is set up; all fields are zero before.
#pragma once

#include <cstdint>

namespace Lark {

class NativeDisplay {
public:
  virtual ~NativeDisplay() = default;

  // Sets the bit count and masks and derives each channel's width (lowest to highest set
  // bit) and shift (lowest set bit).
  void SetPixelFormat(int bitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

  int mBitCount = 0; // 16 or 32
  int mRedMask = 0;
  int mGreenMask = 0;
  int mBlueMask = 0;
  int mRedBits = 0;
  int mGreenBits = 0;
  int mBlueBits = 0;
  int mRedShift = 0;
  int mGreenShift = 0;
  int mBlueShift = 0;
};

} // namespace Lark
