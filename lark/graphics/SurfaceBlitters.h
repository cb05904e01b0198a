// Pixel formats of locked display surfaces, as policies for the blitters that draw straight
// into them. Each policy fixes the stored pixel type and every channel's mask, shift and
// width at compile time, so a kernel instantiated for it runs no format test per pixel.
#pragma once

#include "lark/graphics/Rect.h"
#include "platform/display/DisplayTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Lark::SurfacePixels {

// Channels are indexed 0 red, 1 green, 2 blue.
struct Format565 {
  using Pixel = uint16_t;
  static constexpr bool kWide = false;
  static constexpr uint32_t kMask[3] = {0xF800, 0x07E0, 0x001F};
  static constexpr uint32_t kShift[3] = {11, 5, 0};
  static constexpr uint32_t kBits[3] = {5, 6, 5};
};

struct Format555 {
  using Pixel = uint16_t;
  static constexpr bool kWide = false;
  static constexpr uint32_t kMask[3] = {0x7C00, 0x03E0, 0x001F};
  static constexpr uint32_t kShift[3] = {10, 5, 0};
  static constexpr uint32_t kBits[3] = {5, 5, 5};
};

// 32-bit XRGB; the top byte carries no meaning for the display.
struct Format888 {
  using Pixel = uint32_t;
  static constexpr bool kWide = true;
  static constexpr uint32_t kMask[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  static constexpr uint32_t kShift[3] = {16, 8, 0};
  static constexpr uint32_t kBits[3] = {8, 8, 8};
};

// The display's clamp table of a channel: i up to the channel's maximum, the maximum above.
template <class F> constexpr uint32_t Clamp(int channel, uint32_t i) {
  return std::min(i, (1u << F::kBits[channel]) - 1);
}

// Calls fn(Format{}) with the policy of a locked surface's format; false (nothing called)
// for a format without one.
template <class Fn> bool WithFormat(const platform::PixelFormat& format, Fn&& fn) {
  auto is = [&format](auto policy) {
    using F = decltype(policy);
    return format.bitCount == int(sizeof(typename F::Pixel) * 8) && format.redMask == F::kMask[0] &&
           format.greenMask == F::kMask[1] && format.blueMask == F::kMask[2];
  };
  if (is(Format565{}))
    fn(Format565{});
  else if (is(Format555{}))
    fn(Format555{});
  else if (is(Format888{}))
    fn(Format888{});
  else
    return false;
  return true;
}

// The pixels of a locked surface.
struct Canvas {
  uint8_t* mPixels = nullptr;
  int mPitch = 0; // bytes from one row to the next
  int mWidth = 0;
  int mHeight = 0;

  template <class F> typename F::Pixel* Row(int y) const {
    return reinterpret_cast<typename F::Pixel*>(mPixels + std::ptrdiff_t(y) * mPitch);
  }
};

inline Canvas CanvasOf(const platform::SurfaceDesc& locked) {
  return {static_cast<uint8_t*>(locked.surface), locked.pitch, locked.width, locked.height};
}

// Source words of the blitters: one per pixel, or a 256-entry table indexed through palette
// indices.
struct DirectWords {
  const uint32_t* mWords;
  uint32_t operator[](size_t i) const { return mWords[i]; }
};
struct IndexedWords {
  const uint32_t* mTable;
  const uint8_t* mIndices;
  uint32_t operator[](size_t i) const { return mTable[mIndices[i]]; }
};

// Calls fn with the source's words: through the indices when there are any.
template <class Fn> void WithWords(const uint32_t* words, const uint8_t* indices, Fn&& fn) {
  if (indices)
    fn(IndexedWords{words, indices});
  else
    fn(DirectWords{words});
}

// Cuts a blit of area (in a source of sourceWidth x sourceHeight) placed at (x, y) to both
// the source and the destination; mirrored blits show the area flipped left to right with
// its left edge at x. Afterwards the blit is the same kind of blit of the new area at the
// new (x, y). False when nothing is left.
bool ClipBlit(int destWidth, int destHeight, int sourceWidth, int sourceHeight, bool mirrored,
              int& x, int& y, Rect& area);

} // namespace Lark::SurfacePixels
