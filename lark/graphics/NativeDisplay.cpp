/*
 * Records the screen's bit count and channel masks, and derives each channel's bit width and shift
 * from its mask.
 */
#include "lark/graphics/NativeDisplay.h"

#include <bit>

namespace Lark {

namespace {

void Describe(uint32_t mask, int& bits, int& shift) {
  if (mask == 0) {
    bits = shift = 0;
    return;
  }
  shift = std::countr_zero(mask);
  // Mask 0xF800 gives shift 11 and 32 - 16 - 11 = 5 bits; a zero mask gives 0 for both.
  bits = 32 - std::countl_zero(mask) - shift;
}

} // namespace

void NativeDisplay::SetPixelFormat(int bitCount, uint32_t redMask, uint32_t greenMask,
                                   uint32_t blueMask) {
  mBitCount = bitCount;
  mRedMask = int(redMask);
  mGreenMask = int(greenMask);
  mBlueMask = int(blueMask);
  Describe(redMask, mRedBits, mRedShift);
  Describe(greenMask, mGreenBits, mGreenShift);
  Describe(blueMask, mBlueBits, mBlueShift);
}

} // namespace Lark
