// Stands in for the pixel pipeline of a Direct3D 7 device: triangle, line and point
// rasterising, texture sampling, the texture stage and the frame-buffer blend.
#include "platform/d3d/SoftwareRasterizer.h"

#include "platform/d3d/SpanBlend.h"
#include "platform/display/PixelAccess.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

using Channel = RasterChannel;

Channel ChannelOf(uint32_t mask) {
  if (mask == 0) {
    return {0, 0, 0};
  }
  int shift = std::countr_zero(mask);
  // The set bits counted without a library call (the build does not assume POPCNT).
  uint32_t v = mask - ((mask >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  return {mask, shift, int((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24)};
}

// Widens an n-bit value to 8 bits by repeating its top bits, so full scale stays full.
uint32_t Widen(uint32_t v, int bits) {
  if (bits >= 8) {
    return v >> (bits - 8);
  }
  uint32_t out = 0;
  for (int filled = 0; filled < 8; filled += bits) {
    out = (out << bits) | v;
  }
  int extra = ((8 + bits - 1) / bits) * bits - 8;
  return (out >> extra) & 0xFF;
}

uint32_t Narrow(uint32_t v8, const Channel& c) {
  if (c.bits == 0) {
    return 0;
  }
  uint32_t v = c.bits >= 8 ? v8 << (c.bits - 8) : v8 >> (8 - c.bits);
  return (v << c.shift) & c.mask;
}

struct Rgba {
  int r, g, b, a;
};

Rgba Unpack(uint32_t c) {
  return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), int(c >> 24)};
}

uint32_t Pack(const Rgba& c) {
  return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
}

int Mul255(int x, int y) { return (x * y + 127) / 255; }

// floor() without the library call; coordinates far outside int range clamp first.
inline int FastFloor(float f) {
  f = std::clamp(f, -1.0e9f, 1.0e9f);
  int i = static_cast<int>(f);
  return f < static_cast<float>(i) ? i - 1 : i;
}

int Address(int i, int size, uint32_t mode) {
  switch (mode) {
  case D3DTADDRESS_CLAMP:
    return std::clamp(i, 0, size - 1);
  case D3DTADDRESS_MIRROR: {
    int period = 2 * size;
    int m = ((i % period) + period) % period;
    return m < size ? m : period - 1 - m;
  }
  default:
    return ((i % size) + size) % size;
  }
}

// Texel centres lie at (i + 0.5) / size, so a texture drawn one texel per pixel from a quad
// placed on pixel edges reproduces itself under either filter.
uint32_t Sample(const RasterState& s, float u, float v, bool linear) {
  const RasterSurface& t = *s.texture;
  if (!linear) {
    int x = Address(FastFloor(u * float(t.width)), t.width, s.addressU);
    int y = Address(FastFloor(v * float(t.height)), t.height, s.addressV);
    return ReadArgb(t, x, y);
  }
  float fu = u * float(t.width) - 0.5f, fv = v * float(t.height) - 0.5f;
  int x0 = FastFloor(fu), y0 = FastFloor(fv);
  int wx = static_cast<int>((fu - float(x0)) * 256.0f + 0.5f);
  int wy = static_cast<int>((fv - float(y0)) * 256.0f + 0.5f);
  int xa = Address(x0, t.width, s.addressU), xb = Address(x0 + 1, t.width, s.addressU);
  int ya = Address(y0, t.height, s.addressV), yb = Address(y0 + 1, t.height, s.addressV);
  Rgba c00 = Unpack(ReadArgb(t, xa, ya)), c10 = Unpack(ReadArgb(t, xb, ya));
  Rgba c01 = Unpack(ReadArgb(t, xa, yb)), c11 = Unpack(ReadArgb(t, xb, yb));
  auto mix = [&](int a00, int a10, int a01, int a11) {
    int top = a00 * (256 - wx) + a10 * wx;
    int bottom = a01 * (256 - wx) + a11 * wx;
    return (top * (256 - wy) + bottom * wy + 32768) >> 16;
  };
  return Pack({mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
               mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)});
}

int StageArg(uint32_t arg, int texel, int diffuse) {
  return (arg & 0xF) == D3DTA_TEXTURE ? texel : diffuse;
}

int StageOp(uint32_t op, uint32_t arg1, uint32_t arg2, int texel, int diffuse) {
  switch (op) {
  case D3DTOP_SELECTARG1:
    return StageArg(arg1, texel, diffuse);
  case D3DTOP_SELECTARG2:
    return StageArg(arg2, texel, diffuse);
  case D3DTOP_MODULATE:
    return Mul255(StageArg(arg1, texel, diffuse), StageArg(arg2, texel, diffuse));
  default: // disabled: the stage passes the diffuse colour on
    return diffuse;
  }
}

// Whether the stage gives the texel unchanged when the diffuse colour is opaque white.
bool GivesTexel(uint32_t op, uint32_t arg1, uint32_t arg2) {
  bool t1 = (arg1 & 0xF) == D3DTA_TEXTURE, t2 = (arg2 & 0xF) == D3DTA_TEXTURE;
  switch (op) {
  case D3DTOP_MODULATE:
    return t1 != t2;
  case D3DTOP_SELECTARG1:
    return t1;
  case D3DTOP_SELECTARG2:
    return t2;
  default:
    return false;
  }
}

int Factor(uint32_t f, int srcChannel, int srcAlpha, int destChannel, int destAlpha) {
  switch (f) {
  case D3DBLEND_ZERO:
    return 0;
  case D3DBLEND_SRCCOLOR:
    return srcChannel;
  case D3DBLEND_INVSRCCOLOR:
    return 255 - srcChannel;
  case D3DBLEND_SRCALPHA:
    return srcAlpha;
  case D3DBLEND_INVSRCALPHA:
    return 255 - srcAlpha;
  case D3DBLEND_DESTALPHA:
    return destAlpha;
  case D3DBLEND_INVDESTALPHA:
    return 255 - destAlpha;
  case D3DBLEND_DESTCOLOR:
    return destChannel;
  case D3DBLEND_INVDESTCOLOR:
    return 255 - destChannel;
  default:
    return 255;
  }
}

// The texture stage and the frame-buffer blend for one covered pixel.
void ShadePixel(const RasterState& s, int x, int y, const float diffuse[4], float u, float v,
                bool linear) {
  Rgba d{int(diffuse[0] + 0.5f), int(diffuse[1] + 0.5f), int(diffuse[2] + 0.5f),
         int(diffuse[3] + 0.5f)};
  // Without a texture the stage passes the diffuse colour on, as untextured draws expect.
  Rgba src = d;
  if (s.texture) {
    Rgba t = Unpack(Sample(s, u, v, linear));
    bool white = d.r == 255 && d.g == 255 && d.b == 255 && d.a == 255;
    if (white && GivesTexel(s.colorOp, s.colorArg1, s.colorArg2) &&
        GivesTexel(s.alphaOp, s.alphaArg1, s.alphaArg2)) {
      // Modulating by opaque white, or selecting the texture, leaves the texel as it is.
      src = t;
    } else {
      src.r = StageOp(s.colorOp, s.colorArg1, s.colorArg2, t.r, d.r);
      src.g = StageOp(s.colorOp, s.colorArg1, s.colorArg2, t.g, d.g);
      src.b = StageOp(s.colorOp, s.colorArg1, s.colorArg2, t.b, d.b);
      uint32_t alphaOp = s.alphaOp;
      if (s.fault == DeviceFault::IgnoreDiffuseAlpha && alphaOp == D3DTOP_MODULATE) {
        alphaOp = D3DTOP_SELECTARG1;
      }
      src.a = StageOp(alphaOp, s.alphaArg1, s.alphaArg2, t.a, d.a);
    }
  }

  bool blend = s.blend && s.fault != DeviceFault::IgnoreAlphaBlend;
  if (!blend) {
    WriteArgb(s.target, x, y, Pack(src));
    return;
  }
  uint32_t srcBlend = s.srcBlend;
  if (s.fault == DeviceFault::SourceAlphaAsOne && srcBlend == D3DBLEND_SRCALPHA) {
    srcBlend = D3DBLEND_ONE;
  }
  // The usual blend at full or no coverage gives the source or the destination exactly.
  if (srcBlend == D3DBLEND_SRCALPHA && s.destBlend == D3DBLEND_INVSRCALPHA) {
    if (src.a == 255) {
      WriteArgb(s.target, x, y, Pack(src));
      return;
    }
    if (src.a == 0) {
      return;
    }
  }
  Rgba dst = Unpack(ReadArgb(s.target, x, y));
  auto mix = [&](int sc, int dc) {
    int sf = Factor(srcBlend, sc, src.a, dc, dst.a);
    int df = Factor(s.destBlend, sc, src.a, dc, dst.a);
    return std::min(255, (sc * sf + dc * df + 127) / 255);
  };
  Rgba out{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), mix(src.a, dst.a)};
  WriteArgb(s.target, x, y, Pack(out));
}

// One texel of a surface row as 0xAARRGGBB.
template <RasterSurface::Layout L>
inline uint32_t TexelAt(const RasterSurface& t, const uint8_t* line, int x, int y) {
  if constexpr (L == RasterSurface::ARGB8888) {
    uint32_t v;
    std::memcpy(&v, line + size_t(x) * 4, 4);
    return v;
  } else if constexpr (L == RasterSurface::XRGB8888) {
    uint32_t v;
    std::memcpy(&v, line + size_t(x) * 4, 4);
    return v | 0xFF000000u;
  } else if constexpr (L == RasterSurface::RGB565) {
    uint16_t v;
    std::memcpy(&v, line + size_t(x) * 2, 2);
    const uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    return 0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 |
           ((b << 3) | (b >> 2));
  } else {
    return ReadArgb(t, x, y);
  }
}

using span::MixBilinear;

// How the texture stage makes a channel group (colour or alpha) of a texel and a uniform
// diffuse value: the texel's own, the texel times the diffuse value, or something else.
enum class StageKind { Texel, Modulate, Other };

StageKind StageKindOf(uint32_t op, uint32_t arg1, uint32_t arg2) {
  const bool t1 = (arg1 & 0xF) == D3DTA_TEXTURE, t2 = (arg2 & 0xF) == D3DTA_TEXTURE;
  switch (op) {
  case D3DTOP_MODULATE:
    return t1 != t2 ? StageKind::Modulate : StageKind::Other;
  case D3DTOP_SELECTARG1:
    return t1 ? StageKind::Texel : StageKind::Other;
  case D3DTOP_SELECTARG2:
    return t2 ? StageKind::Texel : StageKind::Other;
  default:
    return StageKind::Other;
  }
}

// The common textured draw in one pass per span: point or bilinear sampling of a 32-bit or
// R5G6B5 texture, one diffuse colour on every vertex with a stage that hands the texel on or
// multiplies it by that colour, a 32-bit target, no device fault, and no blend, the usual
// blend or the additive one. The pixels are those ShadePixel gives; only the per-pixel
// decisions are taken once, and the stage and the blend run over the whole span.
enum class SpanBlend { None, Over, Additive };

struct FastSpan {
  bool usable = false;
  bool linear = false;
  bool modulate = false;
  uint32_t factor = 0xFFFFFFFFu; // the colour the texels are multiplied by
  SpanBlend blend = SpanBlend::None;
};

FastSpan FastSpanOf(const RasterState& s, const TLVertex* const v[3], bool linear) {
  FastSpan fast;
  if (!s.texture || s.fault != DeviceFault::None || s.perPixel) {
    return fast;
  }
  auto wide = [](const RasterSurface& surface) {
    return surface.layout == RasterSurface::ARGB8888 || surface.layout == RasterSurface::XRGB8888;
  };
  if (!(wide(*s.texture) || s.texture->layout == RasterSurface::RGB565) || !wide(s.target)) {
    return fast;
  }
  const uint32_t diffuse = v[0]->color;
  if (v[1]->color != diffuse || v[2]->color != diffuse) {
    return fast;
  }
  const StageKind colorKind = StageKindOf(s.colorOp, s.colorArg1, s.colorArg2);
  const StageKind alphaKind = StageKindOf(s.alphaOp, s.alphaArg1, s.alphaArg2);
  if (colorKind == StageKind::Other || alphaKind == StageKind::Other) {
    return fast;
  }
  // A channel of 255 keeps the texel's: modulating by opaque white changes nothing.
  fast.factor = (colorKind == StageKind::Modulate ? diffuse & 0x00FFFFFFu : 0x00FFFFFFu) |
                (alphaKind == StageKind::Modulate ? diffuse & 0xFF000000u : 0xFF000000u);
  fast.modulate = fast.factor != 0xFFFFFFFFu;
  fast.linear = linear;
  if (!s.blend) {
    fast.blend = SpanBlend::None;
  } else if (s.srcBlend == D3DBLEND_SRCALPHA && s.destBlend == D3DBLEND_INVSRCALPHA) {
    fast.blend = SpanBlend::Over;
  } else if (s.srcBlend == D3DBLEND_SRCALPHA && s.destBlend == D3DBLEND_ONE) {
    fast.blend = SpanBlend::Additive;
  } else {
    return fast;
  }
  fast.usable = true;
  return fast;
}

// One span of texels (0xAARRGGBB) onto a 32-bit target row, as ShadePixel would write them.
void WriteSpan(const RasterSurface& target, uint32_t* row, const uint32_t* texels, int count,
               SpanBlend blend) {
  const bool keepAlpha = target.layout == RasterSurface::ARGB8888;
  const uint32_t readAlpha = keepAlpha ? 0 : 0xFF000000u;
  const uint32_t writeMask = keepAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  if (blend == SpanBlend::Over) {
    span::Active().over(row, texels, count, readAlpha, writeMask);
  } else if (blend == SpanBlend::Additive) {
    span::Active().add(row, texels, count, readAlpha, writeMask);
  } else {
    for (int i = 0; i < count; ++i) {
      row[i] = texels[i] & writeMask;
    }
  }
}

void ColorOf(uint32_t c, float out[4]) {
  out[0] = float((c >> 16) & 0xFF);
  out[1] = float((c >> 8) & 0xFF);
  out[2] = float(c & 0xFF);
  out[3] = float(c >> 24);
}

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

float CentreOffset(const RasterState& s) {
  return s.fault == DeviceFault::NoPixelCentre ? -0.5f : 0.0f;
}

bool InClip(const RasterState& s, int x, int y) {
  return x >= s.clip.left && x < s.clip.right && y >= s.clip.top && y < s.clip.bottom;
}

// How far outside the target a triangle's vertices may lie as they are. A triangle reaching
// further is first cut to this band, which keeps its 28.4 edge products far inside 64 bits.
constexpr double kGuardBand = 1 << 20;

bool IsFinite(const TLVertex& v) { return std::isfinite(v.sx) && std::isfinite(v.sy); }

// A coordinate inside the guard band in 1/16 pixel, rounded half away from zero as llround
// rounds: the value and its sum with one half are exact there, so truncation rounds right.
inline int64_t Snap(float f, float off) {
  const double x = (double(f) + off) * 16.0;
  return int64_t(x >= 0 ? x + 0.5 : x - 0.5);
}

bool InGuardBand(const TLVertex& v) {
  return std::fabs(v.sx) <= kGuardBand && std::fabs(v.sy) <= kGuardBand;
}

// The point where the edge from inside to outside crosses coordinate `bound` of the axis,
// interpolated from the inside vertex so that far-away vertices lose no precision.
TLVertex CutAt(const TLVertex& inside, const TLVertex& outside, bool yAxis, double bound) {
  double from = yAxis ? inside.sy : inside.sx;
  double to = yAxis ? outside.sy : outside.sx;
  double t = (bound - from) / (to - from);
  auto lerp = [t](double a, double b) { return a + (b - a) * t; };
  TLVertex out = inside;
  out.sx = yAxis ? float(lerp(inside.sx, outside.sx)) : float(bound);
  out.sy = yAxis ? float(bound) : float(lerp(inside.sy, outside.sy));
  out.tu = float(lerp(inside.tu, outside.tu));
  out.tv = float(lerp(inside.tv, outside.tv));
  uint32_t color = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double c = lerp((inside.color >> shift) & 0xFF, (outside.color >> shift) & 0xFF);
    color |= uint32_t(std::clamp(std::lround(c), 0L, 255L)) << shift;
  }
  out.color = color;
  return out;
}

// One Sutherland-Hodgman pass keeping side * coordinate <= kGuardBand.
int CutToGuardBand(const TLVertex* in, int count, TLVertex* out, bool yAxis, double side) {
  auto inside = [&](const TLVertex& v) { return side * (yAxis ? v.sy : v.sx) <= kGuardBand; };
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const TLVertex& a = in[i];
    const TLVertex& b = in[(i + 1) % count];
    if (inside(a)) {
      out[n++] = a;
    }
    if (inside(a) != inside(b)) {
      out[n++] =
          inside(a) ? CutAt(a, b, yAxis, side * kGuardBand) : CutAt(b, a, yAxis, side * kGuardBand);
    }
  }
  return n;
}

} // namespace

void RasterSurface::Describe() {
  bytes = format.BytesPerPixel();
  alpha = ChannelOf(format.alphaMask);
  red = ChannelOf(format.redMask);
  green = ChannelOf(format.greenMask);
  blue = ChannelOf(format.blueMask);
  layout = GENERIC;
  if (format.bitCount == 32 && format.redMask == 0xFF0000 && format.greenMask == 0xFF00 &&
      format.blueMask == 0xFF) {
    layout = format.alphaMask == 0xFF000000u ? ARGB8888
             : format.alphaMask == 0         ? XRGB8888
                                             : GENERIC;
  } else if (format.bitCount == 16 && format.redMask == 0xF800 && format.greenMask == 0x07E0 &&
             format.blueMask == 0x001F && format.alphaMask == 0) {
    layout = RGB565;
  }
}

uint32_t ReadArgb(const RasterSurface& surface, int x, int y) {
  const uint8_t* p = surface.pixels + static_cast<size_t>(y) * surface.pitch +
                     static_cast<size_t>(x) * surface.bytes;
  switch (surface.layout) {
  case RasterSurface::ARGB8888: {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  case RasterSurface::XRGB8888: {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v | 0xFF000000u;
  }
  case RasterSurface::RGB565: {
    uint16_t v;
    std::memcpy(&v, p, 2);
    uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    return 0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 |
           ((b << 3) | (b >> 2));
  }
  default:
    break;
  }
  uint32_t raw = ReadPixel(p, surface.bytes);
  auto get = [&](const Channel& c, uint32_t missing) {
    return c.bits == 0 ? missing : Widen((raw & c.mask) >> c.shift, c.bits);
  };
  return get(surface.alpha, 255) << 24 | get(surface.red, 0) << 16 | get(surface.green, 0) << 8 |
         get(surface.blue, 0);
}

void WriteArgb(const RasterSurface& surface, int x, int y, uint32_t argb) {
  uint8_t* p = surface.pixels + static_cast<size_t>(y) * surface.pitch +
               static_cast<size_t>(x) * surface.bytes;
  switch (surface.layout) {
  case RasterSurface::ARGB8888:
    std::memcpy(p, &argb, 4);
    return;
  case RasterSurface::XRGB8888: {
    uint32_t v = argb & 0xFFFFFF;
    std::memcpy(p, &v, 4);
    return;
  }
  case RasterSurface::RGB565: {
    uint16_t v = uint16_t(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x1F));
    std::memcpy(p, &v, 2);
    return;
  }
  default:
    break;
  }
  uint32_t raw = Narrow(argb >> 24, surface.alpha) | Narrow((argb >> 16) & 0xFF, surface.red) |
                 Narrow((argb >> 8) & 0xFF, surface.green) | Narrow(argb & 0xFF, surface.blue);
  WritePixel(p, surface.bytes, raw);
}

void RasterTriangle(const RasterState& s, const TLVertex& a, const TLVertex& b, const TLVertex& c) {
  if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) {
    return;
  }
  if (!InGuardBand(a) || !InGuardBand(b) || !InGuardBand(c)) {
    // Cut to the band and draw the polygon left as a fan; cutting keeps the winding.
    TLVertex polygon[2][8] = {{a, b, c}};
    int n = 3;
    for (int pass = 0; pass < 4 && n >= 3; ++pass) {
      n = CutToGuardBand(polygon[pass & 1], n, polygon[(pass + 1) & 1], pass >= 2,
                         pass & 1 ? -1.0 : 1.0);
    }
    for (int i = 1; i + 1 < n; ++i) {
      RasterTriangle(s, polygon[0][0], polygon[0][i], polygon[0][i + 1]);
    }
    return;
  }
  const TLVertex* v[3] = {&a, &b, &c};
  float off = CentreOffset(s);
  // 28.4 fixed point: vertices snap to 1/16 pixel as on the hardware, and edge tests are
  // exact, so shared edges are neither drawn twice nor left open.
  int64_t X[3], Y[3];
  auto load = [&] {
    for (int i = 0; i < 3; ++i) {
      X[i] = Snap(v[i]->sx, off);
      Y[i] = Snap(v[i]->sy, off);
    }
  };
  load();
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) {
    return;
  }
  // With y growing downwards a positive area is clockwise on the screen.
  if ((s.cullMode == D3DCULL_CW && area > 0) || (s.cullMode == D3DCULL_CCW && area < 0)) {
    return;
  }
  if (area < 0) {
    std::swap(v[1], v[2]);
    load();
    area = -area;
  }

  // Edge i runs between the two vertices other than i; its value is vertex i's weight.
  int64_t ex[3], ey[3], bias[3];
  for (int i = 0; i < 3; ++i) {
    int p = (i + 1) % 3, q = (i + 2) % 3;
    ex[i] = X[q] - X[p];
    ey[i] = Y[q] - Y[p];
    bool topLeft = (ey[i] == 0 && ex[i] > 0) || ey[i] < 0;
    bias[i] = topLeft ? 0 : 1;
  }
  auto edgeAt = [&](int i, int64_t px, int64_t py) {
    int p = (i + 1) % 3;
    return ex[i] * (py - Y[p]) - ey[i] * (px - X[p]);
  };

  int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
  int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
  int x0 = static_cast<int>(std::max<int64_t>(s.clip.left, (minX + 15) >> 4));
  int x1 = static_cast<int>(std::min<int64_t>(s.clip.right - 1, maxX >> 4));
  int y0 = static_cast<int>(std::max<int64_t>(s.clip.top, (minY + 15) >> 4));
  int y1 = static_cast<int>(std::min<int64_t>(s.clip.bottom - 1, maxY >> 4));
  if (x0 > x1 || y0 > y1) {
    return;
  }

  float col[3][4];
  for (int i = 0; i < 3; ++i) {
    ColorOf(v[i]->color, col[i]);
  }
  double inv = 1.0 / double(area);
  // Whether the texture is minified, from the texel steps per pixel (the same everywhere,
  // since the mapping is affine).
  bool linear = s.linearMag;
  if (s.texture) {
    double dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
    for (int i = 0; i < 3; ++i) {
      dudx += v[i]->tu * double(-ey[i] * 16) * inv;
      dudy += v[i]->tu * double(ex[i] * 16) * inv;
      dvdx += v[i]->tv * double(-ey[i] * 16) * inv;
      dvdy += v[i]->tv * double(ex[i] * 16) * inv;
    }
    double w = s.texture->width, h = s.texture->height;
    double rx = dudx * dudx * w * w + dvdx * dvdx * h * h;
    double ry = dudy * dudy * w * w + dvdy * dvdy * h * h;
    linear = std::max(rx, ry) > 1.0 ? s.linearMin : s.linearMag;
  }

  // Each attribute (diffuse r, g, b, a, then u, v) is a plane over the screen: its value at
  // the row start and its step per pixel.
  double values[6][3];
  for (int i = 0; i < 3; ++i) {
    values[0][i] = col[i][0];
    values[1][i] = col[i][1];
    values[2][i] = col[i][2];
    values[3][i] = col[i][3];
    values[4][i] = v[i]->tu;
    values[5][i] = v[i]->tv;
  }
  double stepX[6];
  for (int k = 0; k < 6; ++k) {
    stepX[k] = 0.0;
    for (int i = 0; i < 3; ++i) {
      stepX[k] += values[k][i] * double(-ey[i] * 16) * inv;
    }
  }
  const FastSpan fast = FastSpanOf(s, v, linear);
  thread_local std::vector<uint32_t> texels;
  thread_local std::vector<double> coordinates;
  thread_local std::vector<int32_t> places;
  thread_local std::vector<uint32_t> around;
  // The columns of the last span along a texture row, for its first u, step and width.
  thread_local struct {
    double u = 0;
    double step = 0;
    int width = 0;
    std::vector<int32_t> columns;
  } columnCache;
  for (int py = y0; py <= y1; ++py) {
    int64_t fy = int64_t(py) * 16;
    // The covered span of the row: each edge bounds it on one side (or not at all).
    int64_t kMin = 0, kMax = x1 - x0;
    for (int i = 0; i < 3 && kMin <= kMax; ++i) {
      int64_t w0 = edgeAt(i, int64_t(x0) * 16, fy);
      int64_t step = -ey[i] * 16;
      if (step == 0) {
        if (w0 < bias[i]) {
          kMin = kMax + 1;
        }
      } else if (step > 0) {
        kMin = std::max(kMin, CeilDiv(bias[i] - w0, step));
      } else {
        kMax = std::min(kMax, FloorDiv(w0 - bias[i], -step));
      }
    }
    if (kMin > kMax) {
      continue;
    }
    int start = x0 + int(kMin);
    double attr[6];
    for (int k = 0; k < 6; ++k) {
      double w0 = double(edgeAt(0, int64_t(start) * 16, fy));
      double w1 = double(edgeAt(1, int64_t(start) * 16, fy));
      double w2 = double(edgeAt(2, int64_t(start) * 16, fy));
      attr[k] = (values[k][0] * w0 + values[k][1] * w1 + values[k][2] * w2) * inv;
    }
    if (fast.usable) {
      // The texel of each pixel, stepped as the attributes are below, then the span at once.
      const RasterSurface& t = *s.texture;
      const int count = int(kMax - kMin) + 1;
      texels.resize(size_t(count));
      const bool clampU = s.addressU == D3DTADDRESS_CLAMP;
      const bool clampV = s.addressV == D3DTADDRESS_CLAMP;
      auto gather = [&](auto read) {
        double u = attr[4], tv = attr[5];
        // The coordinates of n pixels stepped one after the other (each sum rounds), the u
        // ones then the v ones.
        auto stepCoordinates = [&](int n) {
          coordinates.resize(size_t(n) * 2);
          double* us = coordinates.data();
          for (int k = 0; k < n; ++k) {
            us[k] = u;
            us[n + k] = tv;
            u += stepX[4];
            tv += stepX[5];
          }
          return us;
        };
        if (fast.linear && clampU && clampV) {
          // The coordinates stepped, then the taps of the whole span at once, the four texels
          // around each pixel, and their mix.
          const int padded = (count + 7) & ~7;
          places.resize(size_t(padded) * 6);
          around.resize(size_t(padded) * 4);
          texels.resize(size_t(padded));
          const double* us = stepCoordinates(padded);
          const double* vs = us + padded;
          int32_t* p = places.data();
          const span::BilinearTaps taps = {
              p, p + padded, p + 2 * padded, p + 3 * padded, p + 4 * padded, p + 5 * padded};
          span::Active().bilinearTaps(us, vs, padded, t.width, t.height, taps);
          // The taps past the span lie inside the texture too: mixing them as well leaves
          // no scalar tail.
          uint32_t* c = around.data();
          const span::BilinearTexels four = {c, c + padded, c + 2 * padded, c + 3 * padded};
          for (int k = 0; k < padded; ++k) {
            const uint8_t* lineA = t.pixels + size_t(taps.top[k]) * t.pitch;
            const uint8_t* lineB = t.pixels + size_t(taps.bottom[k]) * t.pitch;
            c[k] = read(lineA, taps.left[k]);
            c[padded + k] = read(lineA, taps.right[k]);
            c[2 * padded + k] = read(lineB, taps.left[k]);
            c[3 * padded + k] = read(lineB, taps.right[k]);
          }
          span::Active().mixBilinear(four, taps.wx, taps.wy, padded, texels.data());
          return;
        }
        if (fast.linear) {
          // Bilinear as Sample takes it: the coordinate narrowed to a float, scaled, moved
          // half a texel back; the four texels around and the weights in 1/256.
          for (int k = 0; k < count; ++k) {
            const float fu = float(u) * float(t.width) - 0.5f;
            const float fv = float(tv) * float(t.height) - 0.5f;
            const int x0 = FastFloor(fu), y0 = FastFloor(fv);
            const int wx = static_cast<int>((fu - float(x0)) * 256.0f + 0.5f);
            const int wy = static_cast<int>((fv - float(y0)) * 256.0f + 0.5f);
            const int xa =
                clampU ? std::clamp(x0, 0, t.width - 1) : Address(x0, t.width, s.addressU);
            const int xb =
                clampU ? std::clamp(x0 + 1, 0, t.width - 1) : Address(x0 + 1, t.width, s.addressU);
            const int ya =
                clampV ? std::clamp(y0, 0, t.height - 1) : Address(y0, t.height, s.addressV);
            const int yb = clampV ? std::clamp(y0 + 1, 0, t.height - 1)
                                  : Address(y0 + 1, t.height, s.addressV);
            const uint8_t* lineA = t.pixels + size_t(ya) * t.pitch;
            const uint8_t* lineB = t.pixels + size_t(yb) * t.pitch;
            texels[size_t(k)] = MixBilinear(read(lineA, xa), read(lineA, xb), read(lineB, xa),
                                            read(lineB, xb), wx, wy);
            u += stepX[4];
            tv += stepX[5];
          }
          return;
        }
        if (clampU && clampV) {
          // The coordinates stepped one after the other (each sum rounds), then the texel
          // places of the whole span at once.
          // Rounded up to whole registers: the places past the span are computed from the
          // continued sums and never read, so no span ends in a scalar tail.
          const int padded = (count + 7) & ~7;
          coordinates.resize(size_t(padded) * 2);
          places.resize(size_t(padded) * 2);
          double* us = coordinates.data();
          int32_t* rows = places.data() + padded;
          if (stepX[5] == 0.0) {
            // A span along one texture row. Its columns depend only on the first u, the
            // step and the width, and the next row of a triangle often starts with the
            // same u: then the columns already worked out serve again.
            const int ty = std::clamp(FastFloor(float(tv) * float(t.height)), 0, t.height - 1);
            const uint8_t* line = t.pixels + size_t(ty) * t.pitch;
            if (!(columnCache.u == u && columnCache.step == stepX[4] &&
                  columnCache.width == t.width && int(columnCache.columns.size()) >= padded)) {
              columnCache.u = u;
              columnCache.step = stepX[4];
              columnCache.width = t.width;
              columnCache.columns.resize(size_t(padded));
              for (int k = 0; k < padded; ++k) {
                us[k] = u;
                u += stepX[4];
              }
              span::Active().clampedTexels(us, us, padded, t.width, t.width,
                                           columnCache.columns.data(), rows);
            }
            const int32_t* columns = columnCache.columns.data();
            for (int k = 0; k < count; ++k) {
              texels[size_t(k)] = read(line, columns[k]);
            }
            return;
          }
          us = stepCoordinates(padded);
          int32_t* columns = places.data();
          span::Active().clampedTexels(us, us + padded, padded, t.width, t.height, columns, rows);
          for (int k = 0; k < count; ++k) {
            texels[size_t(k)] = read(t.pixels + size_t(rows[k]) * t.pitch, columns[k]);
          }
          return;
        }
        for (int k = 0; k < count; ++k) {
          const int iu = FastFloor(float(u) * float(t.width));
          const int iv = FastFloor(float(tv) * float(t.height));
          const int tx = clampU ? std::clamp(iu, 0, t.width - 1) : Address(iu, t.width, s.addressU);
          const int ty =
              clampV ? std::clamp(iv, 0, t.height - 1) : Address(iv, t.height, s.addressV);
          texels[size_t(k)] = read(t.pixels + size_t(ty) * t.pitch, tx);
          u += stepX[4];
          tv += stepX[5];
        }
      };
      if (t.layout == RasterSurface::RGB565) {
        gather([&t](const uint8_t* line, int x) {
          return TexelAt<RasterSurface::RGB565>(t, line, x, 0);
        });
      } else if (t.layout == RasterSurface::XRGB8888) {
        gather([&t](const uint8_t* line, int x) {
          return TexelAt<RasterSurface::XRGB8888>(t, line, x, 0);
        });
      } else {
        gather([&t](const uint8_t* line, int x) {
          return TexelAt<RasterSurface::ARGB8888>(t, line, x, 0);
        });
      }
      if (fast.modulate) {
        span::Active().modulate(texels.data(), count, fast.factor);
      }
      auto* row =
          reinterpret_cast<uint32_t*>(s.target.pixels + size_t(py) * s.target.pitch) + start;
      WriteSpan(s.target, row, texels.data(), count, fast.blend);
      continue;
    }
    for (int px = start; px <= x0 + int(kMax); ++px) {
      float diffuse[4] = {float(attr[0]), float(attr[1]), float(attr[2]), float(attr[3])};
      ShadePixel(s, px, py, diffuse, float(attr[4]), float(attr[5]), linear);
      for (int k = 0; k < 6; ++k) {
        attr[k] += stepX[k];
      }
    }
  }
}

namespace {

// Where one pixel column (or row) samples the texture: the texel for point sampling, the
// two texels and the weight of the second for bilinear sampling.
struct Tap {
  int32_t first;
  int32_t second;
  int32_t weight;
};

// The taps of n pixels whose coordinate starts at `start` and grows by `step` per pixel,
// taken as Sample takes them.
// The first texel of n point-sampled pixels from `start` stepping `step` when they take one
// texel each, in order, as TapsOf finds them; else -1. That holds when the span steps one
// texel per pixel, starts well inside a texel and stays inside the texture: then no rounding
// can move a texel edge across a pixel.
int OneTexelPerPixel(int n, double start, double step, int size) {
  if (n <= 1 || !(std::fabs(step * size - 1.0) < 1e-9)) {
    return -1;
  }
  const double first = start * size;
  const double fraction = first - std::floor(first);
  const double i0 = std::floor(first);
  return fraction > 0.01 && fraction < 0.99 && i0 >= 0 && i0 + n <= size ? int(i0) : -1;
}

void TapsOf(std::vector<Tap>& taps, int n, double start, double step, int size, uint32_t address,
            bool linear) {
  taps.resize(size_t(n));
  if (const int i0 = linear ? -1 : OneTexelPerPixel(n, start, step, size); i0 >= 0) {
    for (int k = 0; k < n; ++k) {
      taps[size_t(k)] = {i0 + k, i0 + k, 0};
    }
    return;
  }
  if (linear && n > 0 && size > 0 && (size & (size - 1)) == 0 && size < (1 << 22) &&
      step * size == 1.0) {
    // One texel per pixel over a texture whose side is a power of two, the first pixel on a
    // texel centre: every coordinate below is exact, so each tap lands on a centre with a
    // weight of 0 and the texels follow on.
    const double first = start * size - 0.5;
    if (first == std::floor(first) && first >= 0 && first + n <= size) {
      const int i0 = int(first);
      for (int k = 0; k < n; ++k) {
        taps[size_t(k)] = {i0 + k, i0 + k + 1, 0};
      }
      taps[size_t(n) - 1].second = Address(i0 + n, size, address);
      return;
    }
  }
  for (int k = 0; k < n; ++k) {
    const float c = float(start + step * k);
    if (!linear) {
      const int i = Address(FastFloor(c * float(size)), size, address);
      taps[size_t(k)] = {i, i, 0};
      continue;
    }
    const float f = c * float(size) - 0.5f;
    const int i0 = FastFloor(f);
    const int w = static_cast<int>((f - float(i0)) * 256.0f + 0.5f);
    taps[size_t(k)] = {Address(i0, size, address), Address(i0 + 1, size, address), w};
  }
}

// Bilinear texels of one row: the two texture rows and their weight, the column taps.
template <RasterSurface::Layout L>
void BilinearRow(const RasterSurface& t, const Tap& row, const Tap* columns, int n, uint32_t* out) {
  const uint8_t* lineA = t.pixels + size_t(row.first) * t.pitch;
  const uint8_t* lineB = t.pixels + size_t(row.second) * t.pitch;
  const int wy = row.weight;
  for (int k = 0; k < n; ++k) {
    const Tap& c = columns[k];
    const uint32_t c00 = TexelAt<L>(t, lineA, c.first, row.first);
    const uint32_t c10 = TexelAt<L>(t, lineA, c.second, row.first);
    const uint32_t c01 = TexelAt<L>(t, lineB, c.first, row.second);
    const uint32_t c11 = TexelAt<L>(t, lineB, c.second, row.second);
    out[k] = MixBilinear(c00, c10, c01, c11, c.weight, wy);
  }
}

template <RasterSurface::Layout L>
void PointRow(const RasterSurface& t, const Tap& row, const Tap* columns, int n, uint32_t* out) {
  const uint8_t* line = t.pixels + size_t(row.first) * t.pitch;
  for (int k = 0; k < n; ++k) {
    out[k] = TexelAt<L>(t, line, columns[k].first, row.first);
  }
}

using RowFetch = void (*)(const RasterSurface&, const Tap&, const Tap*, int, uint32_t*);

template <RasterSurface::Layout L> RowFetch FetchFor(bool linear) {
  return linear ? BilinearRow<L> : PointRow<L>;
}

} // namespace

bool RasterQuad(const RasterState& s, const TLVertex* v, bool fan) {
  if (s.fault != DeviceFault::None) {
    return false;
  }
  if (s.target.layout != RasterSurface::ARGB8888 && s.target.layout != RasterSurface::XRGB8888) {
    return false;
  }
  SpanBlend blend = SpanBlend::None;
  if (s.blend) {
    if (s.srcBlend == D3DBLEND_SRCALPHA && s.destBlend == D3DBLEND_INVSRCALPHA) {
      blend = SpanBlend::Over;
    } else if (s.srcBlend == D3DBLEND_SRCALPHA && s.destBlend == D3DBLEND_ONE) {
      blend = SpanBlend::Additive;
    } else {
      return false;
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (!IsFinite(v[i]) || !InGuardBand(v[i]) || v[i].color != v[0].color) {
      return false;
    }
  }
  // a and c are opposite corners, b and d the other two; the triangles (a, b, c') of the
  // strip or fan then cover the rectangle between a and c exactly once.
  const TLVertex& a = v[0];
  const TLVertex& c = fan ? v[2] : v[3];
  const TLVertex& b = v[1];
  const TLVertex& d = fan ? v[3] : v[2];
  const float off = CentreOffset(s);
  auto snap = [off](float f) { return Snap(f, off); };
  const int64_t ax = snap(a.sx), ay = snap(a.sy), cx = snap(c.sx), cy = snap(c.sy);
  const int64_t bx = snap(b.sx), by = snap(b.sy), dx = snap(d.sx), dy = snap(d.sy);
  if (ax == cx || ay == cy) {
    return false;
  }
  // b shares its column with a and its row with c (d the other way round), or the reverse;
  // texture u follows the columns and v the rows.
  const bool bUnderA = bx == ax && by == cy && dx == cx && dy == ay;
  const bool bBesideA = bx == cx && by == ay && dx == ax && dy == cy;
  if (!bUnderA && !bBesideA) {
    return false;
  }
  const TLVertex& sameColumnAsA = bUnderA ? b : d;
  const TLVertex& sameColumnAsC = bUnderA ? d : b;
  if (sameColumnAsA.tu != a.tu || sameColumnAsC.tu != c.tu || sameColumnAsA.tv != c.tv ||
      sameColumnAsC.tv != a.tv) {
    return false;
  }
  // Culling by the winding of the first triangle (the second has the same).
  const int64_t area =
      (bx - ax) * (fan ? cy - ay : dy - ay) - (by - ay) * (fan ? cx - ax : dx - ax);
  if ((s.cullMode == D3DCULL_CW && area > 0) || (s.cullMode == D3DCULL_CCW && area < 0)) {
    return true;
  }

  // Pixel centres on the left and top edges are inside, on the right and bottom ones not.
  const int64_t left = std::min(ax, cx), right = std::max(ax, cx);
  const int64_t top = std::min(ay, cy), bottom = std::max(ay, cy);
  const int x0 = int(std::max<int64_t>(s.clip.left, CeilDiv(left, 16)));
  const int x1 = int(std::min<int64_t>(s.clip.right - 1, FloorDiv(right - 1, 16)));
  const int y0 = int(std::max<int64_t>(s.clip.top, CeilDiv(top, 16)));
  const int y1 = int(std::min<int64_t>(s.clip.bottom - 1, FloorDiv(bottom - 1, 16)));
  if (x0 > x1 || y0 > y1) {
    return true;
  }
  const int count = x1 - x0 + 1;

  thread_local std::vector<uint32_t> texels;
  thread_local std::vector<Tap> columns;
  thread_local std::vector<Tap> rowTaps;
  texels.resize(size_t(count));
  const bool keepAlpha = s.target.layout == RasterSurface::ARGB8888;
  const uint32_t readAlpha = keepAlpha ? 0 : 0xFF000000u;
  const uint32_t writeMask = keepAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  const span::Blends& kernels = span::Active();
  auto write = [&](int py, const uint32_t* src) {
    auto* row = reinterpret_cast<uint32_t*>(s.target.pixels + size_t(py) * s.target.pitch) + x0;
    if (blend == SpanBlend::Over) {
      kernels.over(row, src, count, readAlpha, writeMask);
    } else if (blend == SpanBlend::Additive) {
      kernels.add(row, src, count, readAlpha, writeMask);
    } else {
      for (int k = 0; k < count; ++k) {
        row[k] = src[k] & writeMask;
      }
    }
  };

  const uint32_t diffuse = a.color;
  if (!s.texture) {
    // Without a texture the stage passes the diffuse colour on.
    std::fill(texels.begin(), texels.end(), diffuse);
    for (int py = y0; py <= y1; ++py) {
      write(py, texels.data());
    }
    return true;
  }
  const RasterSurface& t = *s.texture;
  const StageKind colorKind = StageKindOf(s.colorOp, s.colorArg1, s.colorArg2);
  const StageKind alphaKind = StageKindOf(s.alphaOp, s.alphaArg1, s.alphaArg2);
  if (colorKind == StageKind::Other || alphaKind == StageKind::Other) {
    return false;
  }
  // Opaque white, or a stage selecting the texel, leaves texels as they are; otherwise each
  // channel group is multiplied by the diffuse one (a channel of 255 keeps the texel's).
  const bool white = diffuse == 0xFFFFFFFFu;
  const uint32_t factor = (colorKind == StageKind::Modulate ? diffuse & 0x00FFFFFFu : 0x00FFFFFFu) |
                          (alphaKind == StageKind::Modulate ? diffuse & 0xFF000000u : 0xFF000000u);
  const bool modulate = !white && factor != 0xFFFFFFFFu;

  // Texture coordinates along the axes, from the snapped corners as the triangles take them.
  const int64_t spanX = cx - ax, spanY = cy - ay;
  const double dudx = double(c.tu - a.tu) * 16.0 / double(spanX);
  const double dvdy = double(c.tv - a.tv) * 16.0 / double(spanY);
  const double u0 = a.tu + (double(x0) * 16.0 - double(ax)) * dudx / 16.0;
  const double v0 = a.tv + (double(y0) * 16.0 - double(ay)) * dvdy / 16.0;
  const double w = t.width, h = t.height;
  const double rx = dudx * dudx * w * w, ry = dvdy * dvdy * h * h;
  bool linear = std::max(rx, ry) > 1.0 ? s.linearMin : s.linearMag;
  // A blit one texel per pixel, the common draw, needs only its first column and row.
  const int rows = y1 - y0 + 1;
  const int firstColumn = linear ? -1 : OneTexelPerPixel(count, u0, dudx, t.width);
  const int firstRow = linear ? -1 : OneTexelPerPixel(rows, v0, dvdy, t.height);
  if (firstColumn < 0) {
    TapsOf(columns, count, u0, dudx, t.width, s.addressU, linear);
  }
  if (firstRow < 0) {
    TapsOf(rowTaps, rows, v0, dvdy, t.height, s.addressV, linear);
  }
  if (linear) {
    // Bilinear taps that land on texel centres (a weight of 0 or 256) give one texel
    // exactly: a draw whose taps all do is point sampling.
    bool centred = true;
    for (std::vector<Tap>* taps : {&columns, &rowTaps}) {
      for (Tap& tap : *taps) {
        if (tap.weight == 256) {
          tap = {tap.second, tap.second, 0};
        } else if (tap.weight == 0) {
          tap.second = tap.first;
        } else {
          centred = false;
        }
      }
    }
    linear = !centred;
  }

  RowFetch fetch = nullptr;
  switch (t.layout) {
  case RasterSurface::ARGB8888:
    fetch = FetchFor<RasterSurface::ARGB8888>(linear);
    break;
  case RasterSurface::XRGB8888:
    fetch = FetchFor<RasterSurface::XRGB8888>(linear);
    break;
  case RasterSurface::RGB565:
    fetch = FetchFor<RasterSurface::RGB565>(linear);
    break;
  default:
    fetch = FetchFor<RasterSurface::GENERIC>(linear);
    break;
  }
  // A point-sampled texture drawn one texel per pixel: a 32-bit one's rows serve as they
  // are (tinted ones copied and modulated), and opaque texels under the usual blend (or
  // none) replace the target's pixels.
  bool followOn = !linear;
  for (int k = 1; firstColumn < 0 && followOn && k < count; ++k) {
    followOn = columns[size_t(k)].first == columns[size_t(k) - 1].first + 1;
  }
  const int c0 = firstColumn >= 0 ? firstColumn : columns[0].first;
  const bool oneToOne = followOn && !modulate;
  const bool direct = oneToOne && t.layout == RasterSurface::ARGB8888;
  const bool tintedRows = followOn && modulate && t.layout == RasterSurface::ARGB8888;
  const bool opaque = oneToOne && blend != SpanBlend::Additive &&
                      (t.layout == RasterSurface::RGB565 || t.layout == RasterSurface::XRGB8888);
  if (firstColumn >= 0 && !(direct || tintedRows || opaque)) {
    // The fetch below reads every column's tap.
    columns.resize(size_t(count));
    for (int k = 0; k < count; ++k) {
      columns[size_t(k)] = {c0 + k, c0 + k, 0};
    }
  }
  for (int py = y0; py <= y1; ++py) {
    const Tap row = firstRow >= 0 ? Tap{firstRow + (py - y0), firstRow + (py - y0), 0}
                                  : rowTaps[size_t(py - y0)];
    const uint8_t* line = t.pixels + size_t(row.first) * t.pitch;
    if (direct) {
      write(py, reinterpret_cast<const uint32_t*>(line) + c0);
      continue;
    }
    if (opaque) {
      auto* out = reinterpret_cast<uint32_t*>(s.target.pixels + size_t(py) * s.target.pitch) + x0;
      if (t.layout == RasterSurface::RGB565) {
        kernels.widen565(out, reinterpret_cast<const uint16_t*>(line) + c0, count, writeMask);
      } else {
        const auto* in = reinterpret_cast<const uint32_t*>(line) + c0;
        for (int k = 0; k < count; ++k) {
          out[k] = (in[k] | 0xFF000000u) & writeMask;
        }
      }
      continue;
    }
    if (tintedRows) {
      std::memcpy(texels.data(), line + size_t(c0) * 4, size_t(count) * 4);
    } else {
      fetch(t, row, columns.data(), count, texels.data());
    }
    if (modulate) {
      kernels.modulate(texels.data(), count, factor);
    }
    write(py, texels.data());
  }
  return true;
}

void RasterLine(const RasterState& s, const TLVertex& a, const TLVertex& b) {
  float off = CentreOffset(s);
  double ax = a.sx + off, ay = a.sy + off, bx = b.sx + off, by = b.sy + off;
  double dx = bx - ax, dy = by - ay;
  if (!IsFinite(a) || !IsFinite(b) || (dx == 0.0 && dy == 0.0)) {
    return;
  }
  bool xMajor = std::fabs(dx) >= std::fabs(dy);
  double ma = xMajor ? ax : ay, mb = xMajor ? bx : by;
  double na = xMajor ? ay : ax, nb = xMajor ? by : bx;
  int step = mb > ma ? 1 : -1;
  double first = step > 0 ? std::ceil(ma) : std::floor(ma);
  double last = step > 0 ? std::floor(mb) : std::ceil(mb);
  // Only the major rows or columns inside the clip can light a pixel: walk just those.
  double low = xMajor ? s.clip.left : s.clip.top;
  double high = (xMajor ? s.clip.right : s.clip.bottom) - 1;
  double minorLow = xMajor ? s.clip.top : s.clip.left;
  double minorHigh = (xMajor ? s.clip.bottom : s.clip.right) - 1;
  double begin = step > 0 ? std::max(first, low) : std::min(first, high);
  double end = step > 0 ? std::min(last, high) : std::max(last, low);
  if (step > 0 ? begin > end : begin < end) {
    return;
  }
  int kFirst = static_cast<int>(begin);
  int kLast = static_cast<int>(end);
  float ca[4], cb[4];
  ColorOf(a.color, ca);
  ColorOf(b.color, cb);
  bool linear = s.linearMag;
  // The line crosses each major row or column k once; the pixel whose diamond holds that
  // crossing is lit, except a last pixel whose diamond the line never leaves.
  for (int k = kFirst; step > 0 ? k <= kLast : k >= kLast; k += step) {
    double t = (k - ma) / (mb - ma);
    double nearest = std::floor(na + t * (nb - na) + 0.5);
    if (!(nearest >= minorLow && nearest <= minorHigh)) {
      continue;
    }
    int minor = static_cast<int>(nearest);
    if (k == last && std::fabs(mb - k) + std::fabs(nb - minor) < 0.5) {
      break;
    }
    int px = xMajor ? k : minor, py = xMajor ? minor : k;
    if (!InClip(s, px, py)) {
      continue;
    }
    float diffuse[4];
    for (int i = 0; i < 4; ++i) {
      diffuse[i] = float(ca[i] + t * (cb[i] - ca[i]));
    }
    ShadePixel(s, px, py, diffuse, float(a.tu + t * (b.tu - a.tu)), float(a.tv + t * (b.tv - a.tv)),
               linear);
  }
}

void RasterPoint(const RasterState& s, const TLVertex& v) {
  float off = CentreOffset(s);
  float fx = std::floor(v.sx + off + 0.5f), fy = std::floor(v.sy + off + 0.5f);
  // Also false for a coordinate that is not a number.
  if (!(fx >= float(s.clip.left) && fx < float(s.clip.right) && fy >= float(s.clip.top) &&
        fy < float(s.clip.bottom))) {
    return;
  }
  int px = static_cast<int>(fx), py = static_cast<int>(fy);
  float diffuse[4];
  ColorOf(v.color, diffuse);
  ShadePixel(s, px, py, diffuse, v.tu, v.tv, s.linearMag);
}

} // namespace platform
