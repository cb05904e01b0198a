// Each row of a 32-bit texture with alpha cut to its span from the first to the last texel
// that is not clear (alpha 0). Found once when the texture is filled, it lets the usual
// blend, which leaves the pixels under clear texels as they are, read only those spans.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class TexelSpans {
public:
  static constexpr int kMaxWidth = 65535;

  // The spans of width x height texels 0xAARRGGBB whose rows lie pitch bytes apart. A
  // texture wider than kMaxWidth gets none: Width() and Height() are 0.
  TexelSpans(const uint8_t* texels, int pitch, int width, int height);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // Row y's span: columns First(y) to End(y) - 1; both are 0 for a row wholly clear.
  int First(int y) const { return mSpans[size_t(y) * 2]; }
  int End(int y) const { return mSpans[size_t(y) * 2 + 1]; }

private:
  int mWidth = 0;
  int mHeight = 0;
  std::vector<uint16_t> mSpans; // first and end of each row
};

} // namespace platform
