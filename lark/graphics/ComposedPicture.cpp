#include "lark/graphics/ComposedPicture.h"

#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"

#include <algorithm>
#include <vector>

namespace Lark {

namespace {

// A 5-6-5 pixel as the screen reads it from a texture: each channel's top bits repeated
// below it.
uint32_t Widened565(uint16_t p) {
  const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return 0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 |
         ((b << 3) | (b >> 2));
}

uint32_t Tinted(uint32_t texel, uint32_t tint) {
  // Colour channels tinted by 255 stay as they are: a fade tints the alpha alone.
  if ((tint & 0xFFFFFF) == 0xFFFFFF)
    return (texel & 0xFFFFFF) | (((texel >> 24) * (tint >> 24) + 127) / 255) << 24;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (((texel >> shift) & 0xFF) * ((tint >> shift) & 0xFF) + 127) / 255 << shift;
  return out;
}

// s (alpha a, 1..254) over d (alpha da, 1..254), both not premultiplied: the coverage
// 1 - (1 - a)(1 - da) and the colours weighed by what each contributes to it.
uint32_t OverPartial(uint32_t d, uint32_t s, uint32_t a, uint32_t da) {
  const uint32_t weightS = a * 255, weightD = da * (255 - a);
  const uint32_t total = weightS + weightD;
  uint32_t out = ((total + 127) / 255) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t sum = ((s >> shift) & 0xFF) * weightS + ((d >> shift) & 0xFF) * weightD;
    out |= ((sum + total / 2) / total) << shift;
  }
  return out;
}

uint32_t ComposedPixel(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24, da = d >> 24;
  if (a == 255 || da == 0)
    return s;
  if (da == 255) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
      out |= ((((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
    return out;
  }
  return OverPartial(d, s, a, da);
}

} // namespace

void ComposeOver(MemoryImage& target, int x, int y, MemoryImage& source, const Rect& sourceRect,
                 const Color& tint) {
  if (&target == &source)
    return;
  Rect from = sourceRect.Intersection(Rect(0, 0, source.GetWidth(), source.GetHeight()));
  const int atX = x + from.mX - sourceRect.mX, atY = y + from.mY - sourceRect.mY;
  const Rect to = Rect(atX, atY, from.mWidth, from.mHeight)
                      .Intersection(Rect(0, 0, target.GetWidth(), target.GetHeight()));
  if (to.mWidth <= 0 || to.mHeight <= 0)
    return;
  from = Rect(from.mX + to.mX - atX, from.mY + to.mY - atY, to.mWidth, to.mHeight);

  source.UpdateOpacityFlags();
  ImageHost* host = source.GetHost();
  const bool as565 = !source.mHasTransparency && !source.mHasPartialAlpha &&
                     !(source.mTextureHints & 8) && host && host->DrawsOpaqueAs565();
  auto clamp = [](int channel) { return uint32_t(std::clamp(channel, 0, 255)); };
  const uint32_t k = clamp(tint.mAlpha) << 24 | clamp(tint.mRed) << 16 | clamp(tint.mGreen) << 8 |
                     clamp(tint.mBlue);

  // Row parts are read from the form the source holds, without building its bits where a
  // palette or compact form has them; bits built from textures are given up again.
  const bool hadPixels = source.HasPixels();
  const bool fromBits = !source.HasPalette() && !source.HasCompactForm();
  const uint32_t* bits = fromBits ? source.GetBits() : nullptr;
  const int sourceWidth = source.GetWidth();
  uint32_t* out = target.GetBits();
  std::vector<uint32_t> row(size_t(from.mWidth));
  for (int r = 0; r < from.mHeight; ++r) {
    const int sy = from.mY + r;
    if (bits) {
      std::copy_n(bits + size_t(sy) * sourceWidth + from.mX, from.mWidth, row.begin());
    } else if (source.HasPalette()) {
      const uint8_t* indices = source.GetPaletteIndices() + size_t(sy) * sourceWidth + from.mX;
      for (int i = 0; i < from.mWidth; ++i)
        row[size_t(i)] = source.GetPalette()[indices[i]];
    } else {
      source.ReadCompactRow(from.mX, sy, from.mWidth, row.data());
    }
    uint32_t* dest = out + size_t(to.mY + r) * target.GetWidth() + to.mX;
    for (int i = 0; i < from.mWidth; ++i) {
      uint32_t s = row[size_t(i)];
      if (as565)
        s = Widened565(ToRgb565(s));
      if (k != 0xFFFFFFFFu)
        s = Tinted(s, k);
      if (s >> 24 != 0)
        dest[i] = ComposedPixel(dest[i], s);
    }
  }
  if (!hadPixels)
    source.ReleaseBits();
  target.MarkBitsChanged();
}

} // namespace Lark
