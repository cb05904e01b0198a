/*
 * Computes, one pixel at a time, what a triangle fill should write, and the differential test
 * compares every filler against it byte for byte. ReferenceFillTriangle sorts the three vertices
 * by y and derives edge slopes and attribute gradients with 16.16 reciprocals and wrapping 32-bit
 * arithmetic. It rebuilds each covered pixel's a, r, g, b, u and v values from the top vertex.
 * ShadePixel then uses the flags and alpha to choose between skipping, an unblended write, or a
 * blend through BlendInto, which has one formula per pixel format. ReferenceBilinearSample serves
 * both ShadePixel and the sampling test, and nothing is kept between calls.
 */
#include "ReferenceFill.h"

#include <algorithm>
#include <cstring>

namespace LarkTest {

using Lark::FillColor;
using Lark::FillTarget;
using Lark::FillTexture;
using Lark::FillVertex;

namespace {

// Everything is computed in 64 bits; Wrap takes the low 32 bits, as the real walk's
// wrapping 32-bit arithmetic leaves them.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint64_t>(value)); }
// Ceiling of a 16.16 value as a whole number: 65536 gives 1, and 65537 gives 2.
int64_t CeilInt(int64_t v) { return (v + 65535) >> 16; }
// Scaled so that High32(delta, Recip(d)) is delta / d in 16.16. An x change of 8 << 16 over a y
// change of 4 << 16 gives 2^30, and 2^49 >> 32 = 2 << 16. The early returns in
// ReferenceFillTriangle keep d nonzero.
int64_t Recip(int64_t d) { return (int64_t{1} << 48) / d; }
// The product is taken in unsigned 64 bits so it wraps instead of overflowing; the top half is
// then kept as a signed 32-bit value.
int32_t High32(int64_t a, int64_t b) {
  return Wrap(static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)) >> 32);
}
int32_t Mul16(int64_t a, int64_t b) { return Wrap((a * b) >> 16); }

struct Rgb {
  uint32_t r, g, b;
};
Rgb Channels(uint32_t word) { return {(word >> 16) & 255, (word >> 8) & 255, word & 255}; }

bool Is16Bit(int format) {
  return format == Lark::kPixelFormat565 || format == Lark::kPixelFormat555;
}

// Rows step by the pitch rounded down to a whole pixel, so a 69-byte pitch in a 16-bit format
// moves 68 bytes.
uint32_t ReadPixel(const FillTarget& target, int x, int y) {
  const int size = Is16Bit(target.pixelFormat) ? 2 : 4;
  const int stride = target.pitch / size * size;
  const auto* p = static_cast<const uint8_t*>(target.bits) + y * stride + x * size;
  if (size == 2) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void WritePixel(const FillTarget& target, int x, int y, uint32_t value) {
  const int size = Is16Bit(target.pixelFormat) ? 2 : 4;
  const int stride = target.pitch / size * size;
  auto* p = static_cast<uint8_t*>(target.bits) + y * stride + x * size;
  if (size == 2) {
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(p, &v, 2);
  } else {
    std::memcpy(p, &value, 4);
  }
}

// 16-bit layouts: shift and width of the red, green and blue fields.
struct Field {
  int shift, bits;
};
// Any format other than 565 gets the 555 layout; only 16-bit formats reach this function.
void Layout(int format, Field out[3]) {
  if (format == Lark::kPixelFormat565) {
    out[0] = {11, 5};
    out[1] = {5, 6};
    out[2] = {0, 5};
  } else {
    out[0] = {10, 5};
    out[1] = {5, 5};
    out[2] = {0, 5};
  }
}

// Keeps the top bits of each byte: red 200 in 565 is 200 >> 3 = 25, shifted to bit 11.
uint32_t Pack16(int format, Rgb c) {
  Field f[3];
  Layout(format, f);
  const uint32_t v[3] = {c.r, c.g, c.b};
  uint32_t out = 0;
  for (int i = 0; i < 3; ++i)
    out |= (v[i] >> (8 - f[i].bits)) << f[i].shift;
  return out;
}

// An unblended write of the colour c with the given top byte (ignored by 16-bit formats).
void WriteColour(const FillTarget& target, int x, int y, uint32_t top, Rgb c) {
  if (Is16Bit(target.pixelFormat))
    WritePixel(target, x, y, Pack16(target.pixelFormat, c));
  else
    WritePixel(target, x, y, top << 24 | c.r << 16 | c.g << 8 | c.b);
}

// Blends the source term s (already weighted by w) into the pixel.
void BlendInto(const FillTarget& target, int x, int y, Rgb s, uint32_t w) {
  // In 888 the result is s + d * (255 - w) / 256, with the top byte forced to 0xFF. In 16-bit
  // formats each field is scaled by k / 32, so w = 128 gives k = 15.
  const uint32_t d = ReadPixel(target, x, y);
  const uint32_t src[3] = {s.r, s.g, s.b};
  if (target.pixelFormat == Lark::kPixelFormat888) {
    const Rgb dc = Channels(d);
    const uint32_t dst[3] = {dc.r, dc.g, dc.b};
    uint32_t out[3];
    for (int i = 0; i < 3; ++i)
      out[i] = src[i] + dst[i] * (255 - w) / 256;
    WritePixel(target, x, y, 0xFF000000u | out[0] << 16 | out[1] << 8 | out[2]);
  } else if (target.pixelFormat == Lark::kPixelFormat8888) {
    const uint32_t da = d >> 24;
    // The divisor is one more than the resulting alpha. With da = 0 and w = 128 it is 128, so each
    // channel is twice the source term and the alpha byte becomes 127. It reaches 0 only when da
    // and w are both 0.
    const uint32_t divisor = 256 - (256 - da) * (256 - w) / 256;
    if (divisor == 0)
      return; // nothing to add to nothing: the pixel stays
    const Rgb dc = Channels(d);
    const uint32_t dst[3] = {dc.r, dc.g, dc.b};
    uint32_t out[3];
    for (int i = 0; i < 3; ++i)
      out[i] = (dst[i] * da / 256 * (256 - w) + src[i] * 256) / divisor;
    WritePixel(target, x, y, (divisor - 1) << 24 | out[0] << 16 | out[1] << 8 | out[2]);
  } else {
    Field f[3];
    Layout(target.pixelFormat, f);
    const uint32_t k = (255 - w) / 8;
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
      const uint32_t field = (d >> f[i].shift) & ((1u << f[i].bits) - 1);
      out |= ((src[i] >> (8 - f[i].bits)) + field * k / 32) << f[i].shift;
    }
    WritePixel(target, x, y, out);
  }
}

// The index is unsigned, and any index at or past texelCount reads as 0.
uint32_t NearestTexel(const FillTexture& texture, int32_t u, int32_t v) {
  const uint32_t column = static_cast<uint32_t>(u) / 65536;
  const uint32_t row = static_cast<uint32_t>(v) / 65536;
  const uint32_t index = row * static_cast<uint32_t>(texture.width) + column;
  return index < texture.texelCount ? texture.texels[index] : 0;
}

// The pixel at (x, y) with the attribute values a, r, g, b, u, v there.
void ShadePixel(int flags, const FillTarget& target, int x, int y, const int32_t* q,
                const FillTexture& texture, const FillColor& colour) {
  const bool textured = flags & Lark::kFillTextured;
  const bool gouraud = flags & Lark::kFillGouraud;
  const bool alphaBlend = flags & Lark::kFillAlphaBlend;
  const bool modulate = flags & Lark::kFillModulate;
  const bool bilinear = flags & Lark::kFillBilinear;
  // qa keeps the full 16.16 alpha, so a negative interpolated alpha becomes a large unsigned value
  // and takes the opaque path below. The colour channels keep only the low byte of their whole
  // part.
  const uint32_t qa = static_cast<uint32_t>(q[0]);
  const Rgb qc = {(static_cast<uint32_t>(q[1]) >> 16) & 255,
                  (static_cast<uint32_t>(q[2]) >> 16) & 255,
                  (static_cast<uint32_t>(q[3]) >> 16) & 255};

  if (!textured) {
    // The vertex colours were already scaled by the modulate colour.
    if (qa <= 8)
      return;
    // Both cutoffs test the raw 16.16 alpha: 8 is a tiny fraction of one step, while 240 * 65536
    // is alpha 240.
    if (qa > 240u * 65536) {
      WriteColour(target, x, y, 255, qc);
      return;
    }
    // Between the cutoffs, the whole alpha weights a source that is premultiplied by it.
    const uint32_t weight = qa >> 16;
    BlendInto(target, x, y, {qc.r * weight / 256, qc.g * weight / 256, qc.b * weight / 256},
              weight);
    return;
  }

  // A bilinear sample is already premultiplied by its alpha; a nearest texel is the raw word.
  const uint32_t t =
      bilinear ? ReferenceBilinearSample(texture, q[4], q[5]) : NearestTexel(texture, q[4], q[5]);
  const uint32_t ta = t >> 24;
  const Rgb tc = Channels(t);

  if (!gouraud && !modulate) {
    // Without blending, the texel is copied as it is, alpha byte included for 32-bit formats; with
    // blending, the same copy happens once its alpha reaches 240.
    if (!alphaBlend) {
      if (Is16Bit(target.pixelFormat))
        WriteColour(target, x, y, 0, tc);
      else
        WritePixel(target, x, y, t);
      return;
    }
    if (ta <= 8)
      return;
    if (ta >= 240) {
      if (Is16Bit(target.pixelFormat))
        WriteColour(target, x, y, 0, tc);
      else
        WritePixel(target, x, y, t);
      return;
    }
    // Only the nearest texel is premultiplied here, because the bilinear sample already is.
    const Rgb source = bilinear ? tc : Rgb{tc.r * ta / 256, tc.g * ta / 256, tc.b * ta / 256};
    BlendInto(target, x, y, source, ta);
    return;
  }

  if (alphaBlend && ta <= 8)
    return;
  uint32_t f[4];
  const int ch[4] = {colour.alpha, colour.red, colour.green, colour.blue};
  // Per-channel factors in 0..255: the constant colour, the interpolated byte, or both multiplied
  // together. With colour 128 and q = 255 << 16, 128 * (255 << 16) >> 24 is 127.
  for (int i = 0; i < 4; ++i) {
    const uint32_t qi = static_cast<uint32_t>(q[i]);
    if (!gouraud)
      f[i] = static_cast<uint32_t>(ch[i]);
    else if (!modulate)
      f[i] = (qi >> 16) & 255;
    else
      f[i] = (static_cast<uint32_t>(ch[i]) * qi) >> 24;
  }
  const Rgb m = {tc.r * f[1] / 256, tc.g * f[2] / 256, tc.b * f[3] / 256};
  // The blend weight: texel alpha 200 with f[0] of 255 gives 199. Without blending, the texel
  // alpha counts as 255.
  const uint32_t w = (alphaBlend ? ta : 255) * f[0] / 256;
  if (w >= 240) {
    // Opaque enough to overwrite: 8888 stores w as its alpha byte, while 888 gets a top byte of 0,
    // unlike the 0xFF that a blend writes.
    WriteColour(target, x, y, target.pixelFormat == Lark::kPixelFormat8888 ? w : 0, m);
    return;
  }
  Rgb source;
  // The bilinear sample already carries the texel alpha, so only the factor alpha is applied, and
  // each term is held below w.
  if (alphaBlend && bilinear) {
    // The premultiplied sample weighted by the factor's alpha, held below w.
    auto term = [&](uint32_t c) { return w == 0 ? 0 : std::min(c * f[0] / 256, w - 1); };
    source = {term(m.r), term(m.g), term(m.b)};
  } else {
    source = {m.r * w / 256, m.g * w / 256, m.b * w / 256};
  }
  BlendInto(target, x, y, source, w);
}

} // namespace

uint32_t ReferenceBilinearSample(const FillTexture& texture, int32_t u, int32_t v) {
  // The half-texel shift puts texel centres on whole coordinates. u = 98304 (1.5 texels) becomes
  // 65536: column 1 with fraction 1, so nearly all the weight falls on column 1.
  const int64_t us = int64_t{u} - 32768;
  const int64_t vs = int64_t{v} - 32768;
  // floor division by 65536
  const int64_t column = us >= 0 ? us / 65536 : -((-us + 65535) / 65536);
  const int64_t row = vs >= 0 ? vs / 65536 : -((-vs + 65535) / 65536);
  // Forcing each fraction odd makes all four area products odd, so every floored area loses
  // something. The areas then sum to at most 65535, and the returned alpha to at most 254.
  const uint64_t fu = (static_cast<uint64_t>(us) & 0xFFFE) | 1;
  const uint64_t fv = (static_cast<uint64_t>(vs) & 0xFFFE) | 1;
  // Negative rows and columns wrap: column -1 in row 0 gives base 0xFFFFFFFF, which reads as 0,
  // while base + 1 wraps to texel 0.
  const uint32_t base = static_cast<uint32_t>(row * texture.width + column);
  const uint32_t index[4] = {base, base + 1, base + static_cast<uint32_t>(texture.width),
                             base + static_cast<uint32_t>(texture.width) + 1};
  const uint64_t area[4] = {(65536 - fu) * (65536 - fv) / 65536, fu * (65536 - fv) / 65536,
                            (65536 - fu) * fv / 65536, fu * fv / 65536};
  uint64_t alpha = 0, sum[3] = {0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    const uint32_t t = index[k] < texture.texelCount ? texture.texels[index[k]] : 0;
    // Channels are summed weighted by area times texel alpha, so after division by 256 the result
    // comes out premultiplied.
    const uint64_t weight = area[k] * (t >> 24) / 65536;
    alpha += weight;
    const Rgb c = Channels(t);
    sum[0] += c.r * weight;
    sum[1] += c.g * weight;
    sum[2] += c.b * weight;
  }
  return static_cast<uint32_t>(alpha << 24 | (sum[0] / 256) << 16 | (sum[1] / 256) << 8 |
                               sum[2] / 256);
}

void ReferenceFillTriangle(int flags, const FillVertex* input, const FillTarget& target,
                           const FillTexture& texture, const FillColor& colour) {
  const bool textured = flags & Lark::kFillTextured;
  const bool gouraud = flags & Lark::kFillGouraud;
  // Fills with neither texture nor Gouraud, and unknown formats, draw nothing.
  if (!textured && !gouraud)
    return;
  if (target.pixelFormat != Lark::kPixelFormat888 && target.pixelFormat != Lark::kPixelFormat8888 &&
      target.pixelFormat != Lark::kPixelFormat565 && target.pixelFormat != Lark::kPixelFormat555)
    return;

  // Attributes in the order a, r, g, b, u, v; untextured modulated fills scale the colours
  // of the vertices first.
  struct Corner {
    int64_t x, y;
    int64_t p[6];
  };
  Corner c[3];
  const int ch[4] = {colour.alpha, colour.red, colour.green, colour.blue};
  for (int i = 0; i < 3; ++i) {
    const FillVertex& in = input[i];
    c[i] = {in.x, in.y, {in.a, in.r, in.g, in.b, in.u, in.v}};
    // Untextured modulation scales each 16.16 channel by the colour byte in wrapping 32-bit
    // arithmetic: 255 << 16 times 128, shifted down by 8, is 127.5 in 16.16.
    if (!textured && (flags & Lark::kFillModulate))
      for (int k = 0; k < 4; ++k)
        c[i].p[k] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint32_t>(c[i].p[k]) *
                                                               static_cast<uint32_t>(ch[k])) >>
                                         8);
  }
  int order[3] = {0, 1, 2};
  // The sort is stable, so vertices with equal y keep their input order as top, middle and bottom.
  std::stable_sort(order, order + 3, [&](int l, int r) { return c[l].y < c[r].y; });
  const Corner& T = c[order[0]];
  const Corner& M = c[order[1]];
  const Corner& B = c[order[2]];

  // Row r is drawn when T.y <= r < B.y, so T.y = 0.5 and B.y = 3 cover rows 1 and 2. Returning
  // when no row is covered also guarantees B.y > T.y before Recip is called.
  const int64_t firstRow = CeilInt(T.y);
  const int64_t endRow = CeilInt(B.y);
  const int64_t midRow = CeilInt(M.y);
  if (firstRow == endRow)
    return;
  const int64_t longRecip = Recip(B.y - T.y);
  const int32_t dxLong = High32(B.x - T.x, longRecip);
  int32_t dpLong[6];
  for (int i = 0; i < 6; ++i)
    dpLong[i] = High32(B.p[i] - T.p[i], longRecip);
  // The long edge's x at the middle vertex's height. When it equals M.x the triangle has no width,
  // and returning keeps the width reciprocal off zero.
  const int32_t xAtMid = Wrap(T.x + Mul16(dxLong, M.y - T.y));
  if (M.x == xAtMid)
    return;
  // The 16.16 distance from the top vertex down to the first row: T.y = 0.25 gives 49152.
  const int64_t pre = firstRow * 65536 - T.y;
  const int64_t widthRecip = Recip(M.x - xAtMid);
  int32_t dpdx[6];
  for (int i = 0; i < 6; ++i)
    dpdx[i] = High32(M.p[i] - (T.p[i] + ((int64_t{dpLong[i]} * (M.y - T.y)) >> 16)), widthRecip);
  const bool longIsLeft = xAtMid < M.x;

  const int64_t minX = std::min({T.x, M.x, B.x});
  const int64_t maxX = std::max({T.x, M.x, B.x});
  const int64_t columnsFrom = std::max<int64_t>(target.clipLeft, CeilInt(minX));
  const int64_t columnsTo = std::min<int64_t>(target.clipRight, CeilInt(maxX));

  for (int64_t row = firstRow; row < endRow; ++row) {
    const int64_t k = row - firstRow;
    // Edge positions are rebuilt from the top vertex on every row in wrapping 32-bit steps. The
    // upper short edge runs from T to M, the lower one from M to B starting at midRow, and each
    // half is reached only when its height is nonzero.
    const int32_t xLong = Wrap(T.x + Mul16(dxLong, pre) + k * dxLong);
    int32_t xShort;
    if (row < midRow) {
      const int32_t dx = High32(M.x - T.x, Recip(M.y - T.y));
      xShort = Wrap(T.x + Mul16(dx, pre) + k * dx);
    } else {
      const int32_t dx = High32(B.x - M.x, Recip(B.y - M.y));
      xShort = Wrap(M.x + Mul16(dx, midRow * 65536 - M.y) + (row - midRow) * dx);
    }
    if (row < target.clipTop || row >= target.clipBottom)
      continue;
    const int32_t xl = longIsLeft ? xLong : xShort;
    const int32_t xr = longIsLeft ? xShort : xLong;
    // Attributes are stepped from the long edge's x to the first column, even when the long edge
    // is on the right.
    const int64_t left = CeilInt(xl);
    const int32_t fromLong = Wrap(left * 65536 - xLong);
    // Pixel x is drawn when xl <= x < xr and it lies inside the clip, so xl = 2.3 and xr = 5 give
    // columns 3 and 4; right and bottom edges are left out.
    for (int64_t x = std::max(left, columnsFrom); x < std::min(CeilInt(xr), columnsTo); ++x) {
      int32_t q[6];
      for (int i = 0; i < 6; ++i) {
        const int32_t pLong = Wrap(T.p[i] + Mul16(dpLong[i], pre) + k * dpLong[i]);
        q[i] = Wrap(int64_t{pLong} + Mul16(dpdx[i], fromLong) + (x - left) * dpdx[i]);
      }
      ShadePixel(flags, target, static_cast<int>(x), static_cast<int>(row), q, texture, colour);
    }
  }
}

} // namespace LarkTest
