// A colour of four int channels. The type never clamps: callers keep the channels in 0..255.
#pragma once

#include <cstdint>

namespace Lark {

class Color {
public:
  // Opaque black.
  constexpr Color() = default;
  // From a packed 0xAARRGGBB value; an alpha byte of 0 means opaque, so a packed value
  // cannot describe a fully transparent colour.
  explicit constexpr Color(uint32_t packed)
      : mRed((packed >> 16) & 0xFF), mGreen((packed >> 8) & 0xFF), mBlue(packed & 0xFF),
        mAlpha(packed >> 24 ? int(packed >> 24) : 255) {}
  constexpr Color(int red, int green, int blue) : mRed(red), mGreen(green), mBlue(blue) {}
  constexpr Color(int red, int green, int blue, int alpha)
      : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}

  // The colour's red, green and blue at full opacity.
  static constexpr Color Opaque(const Color& other) {
    return Color(other.mRed, other.mGreen, other.mBlue, 255);
  }

  constexpr int GetRed() const { return mRed; }
  constexpr int GetGreen() const { return mGreen; }
  constexpr int GetBlue() const { return mBlue; }
  constexpr int GetAlpha() const { return mAlpha; }

  // alpha << 24 | red << 16 | green << 8 | blue, each channel cut to its byte.
  constexpr uint32_t ToInt() const {
    return uint32_t(mAlpha & 0xFF) << 24 | uint32_t(mRed & 0xFF) << 16 |
           uint32_t(mGreen & 0xFF) << 8 | uint32_t(mBlue & 0xFF);
  }

  constexpr bool operator==(const Color& other) const = default;

  // White, compared on all four channels, means an untinted draw.
  static const Color Black;
  static const Color White;

  int mRed = 0;
  int mGreen = 0;
  int mBlue = 0;
  int mAlpha = 255;
};

inline constexpr Color Color::Black{0, 0, 0, 255};
inline constexpr Color Color::White{255, 255, 255, 255};

} // namespace Lark
