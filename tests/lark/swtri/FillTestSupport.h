// Destination buffers and triangle builders shared by the rasterizer tests.
#pragma once

#include "lark/swtri/TriangleFill.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace LarkTest {

// A destination of any of the four formats, with every pixel read and written as a word.
class Surface {
public:
  // Two bytes per pixel for 565 and 555, four otherwise; extraPitch pads each row, so a 32-pixel
  // 565 surface with extraPitch 4 has a 68-byte pitch. The buffer starts zeroed.
  Surface(int format, int width, int height, int extraPitch = 0)
      : mFormat(format), mWidth(width), mHeight(height),
        mPixelSize(format == Lark::kPixelFormat565 || format == Lark::kPixelFormat555 ? 2 : 4),
        mPitch(width * mPixelSize + extraPitch),
        mBits(static_cast<std::size_t>(mPitch) * height, 0) {}

  // Only the right and bottom clip bounds are set here, to the surface size; callers that want an
  // inner rectangle set clipLeft and clipTop and narrow the others afterwards.
  Lark::FillTarget Target() {
    Lark::FillTarget target;
    target.bits = mBits.data();
    target.pitch = mPitch;
    target.pixelFormat = mFormat;
    target.clipRight = mWidth;
    target.clipBottom = mHeight;
    return target;
  }
  // Reads through memcpy so no alignment is assumed; row padding is never reached, and 16-bit
  // pixels come back zero-extended.
  uint32_t Get(int x, int y) const {
    const uint8_t* p = &mBits[static_cast<std::size_t>(y) * mPitch + x * mPixelSize];
    if (mPixelSize == 2) {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  // 16-bit formats keep only the low half of value.
  void Set(int x, int y, uint32_t value) {
    uint8_t* p = &mBits[static_cast<std::size_t>(y) * mPitch + x * mPixelSize];
    if (mPixelSize == 2) {
      const uint16_t v = static_cast<uint16_t>(value);
      std::memcpy(p, &v, 2);
    } else {
      std::memcpy(p, &value, 4);
    }
  }
  void Fill(uint32_t value) {
    for (int y = 0; y < mHeight; ++y)
      for (int x = 0; x < mWidth; ++x)
        Set(x, y, value);
  }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  const std::vector<uint8_t>& Bytes() const { return mBits; }
  std::vector<uint8_t>& Bytes() { return mBits; }

private:
  int mFormat;
  int mWidth;
  int mHeight;
  int mPixelSize;
  int mPitch;
  std::vector<uint8_t> mBits;
};

// Truncates toward zero into 16.16: 2.25 becomes 147456, that is 2 << 16 plus 16384.
constexpr int32_t Fixed(double value) { return static_cast<int32_t>(value * 65536.0); }

// A vertex at pixel (x, y) with 16.16 texel coordinates and 16.16 colour channels.
inline Lark::FillVertex Vertex(double x, double y, int32_t u = 0, int32_t v = 0,
                               int32_t a = 255 << 16, int32_t r = 255 << 16, int32_t g = 255 << 16,
                               int32_t b = 255 << 16) {
  return Lark::FillVertex{Fixed(x), Fixed(y), a, r, g, b, u, v};
}

// Byte-wise equality over the whole struct, used to check that fillers leave their input vertices
// untouched.
inline bool operator==(const Lark::FillVertex& l, const Lark::FillVertex& r) {
  return std::memcmp(&l, &r, sizeof l) == 0;
}

} // namespace LarkTest
