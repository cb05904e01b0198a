// Stands in for the pixel pipeline of a Direct3D 7 device: triangle, line and point
// rasterising, texture sampling, the texture stage and the frame-buffer blend.
#include "platform/d3d/SoftwareRasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// One channel's place in a pixel.
struct Channel {
  uint32_t mask;
  int shift;
  int bits;
};

Channel ChannelOf(uint32_t mask) {
  if (mask == 0) {
    return {0, 0, 0};
  }
  int shift = std::countr_zero(mask);
  return {mask, shift, std::popcount(mask >> shift)};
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

uint32_t ReadRaw(const uint8_t* p, int bytes) {
  switch (bytes) {
  case 1:
    return p[0];
  case 2: {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  case 3:
    return p[0] | (p[1] << 8) | (p[2] << 16);
  default: {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  }
}

void WriteRaw(uint8_t* p, int bytes, uint32_t v) {
  switch (bytes) {
  case 1:
    p[0] = static_cast<uint8_t>(v);
    break;
  case 2: {
    uint16_t w = static_cast<uint16_t>(v);
    std::memcpy(p, &w, 2);
    break;
  }
  case 3:
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    break;
  default:
    std::memcpy(p, &v, 4);
    break;
  }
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
    int x = Address(static_cast<int>(std::floor(u * t.width)), t.width, s.addressU);
    int y = Address(static_cast<int>(std::floor(v * t.height)), t.height, s.addressV);
    return ReadArgb(t, x, y);
  }
  float fu = u * t.width - 0.5f, fv = v * t.height - 0.5f;
  float x0f = std::floor(fu), y0f = std::floor(fv);
  int wx = static_cast<int>(std::lround((fu - x0f) * 256.0f));
  int wy = static_cast<int>(std::lround((fv - y0f) * 256.0f));
  int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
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
    src.r = StageOp(s.colorOp, s.colorArg1, s.colorArg2, t.r, d.r);
    src.g = StageOp(s.colorOp, s.colorArg1, s.colorArg2, t.g, d.g);
    src.b = StageOp(s.colorOp, s.colorArg1, s.colorArg2, t.b, d.b);
    uint32_t alphaOp = s.alphaOp;
    if (s.fault == DeviceFault::IgnoreDiffuseAlpha && alphaOp == D3DTOP_MODULATE) {
      alphaOp = D3DTOP_SELECTARG1;
    }
    src.a = StageOp(alphaOp, s.alphaArg1, s.alphaArg2, t.a, d.a);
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
  Rgba dst = Unpack(ReadArgb(s.target, x, y));
  auto mix = [&](int sc, int dc) {
    int sf = Factor(srcBlend, sc, src.a, dc, dst.a);
    int df = Factor(s.destBlend, sc, src.a, dc, dst.a);
    return std::min(255, (sc * sf + dc * df + 127) / 255);
  };
  Rgba out{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), mix(src.a, dst.a)};
  WriteArgb(s.target, x, y, Pack(out));
}

void ColorOf(uint32_t c, float out[4]) {
  out[0] = float((c >> 16) & 0xFF);
  out[1] = float((c >> 8) & 0xFF);
  out[2] = float(c & 0xFF);
  out[3] = float(c >> 24);
}

float CentreOffset(const RasterState& s) {
  return s.fault == DeviceFault::NoPixelCentre ? -0.5f : 0.0f;
}

bool InClip(const RasterState& s, int x, int y) {
  return x >= s.clip.left && x < s.clip.right && y >= s.clip.top && y < s.clip.bottom;
}

} // namespace

uint32_t ReadArgb(const RasterSurface& surface, int x, int y) {
  const PixelFormat& f = surface.format;
  int bytes = f.BytesPerPixel();
  uint32_t raw = ReadRaw(surface.pixels + static_cast<size_t>(y) * surface.pitch +
                             static_cast<size_t>(x) * bytes,
                         bytes);
  auto get = [&](uint32_t mask, uint32_t missing) {
    Channel c = ChannelOf(mask);
    return c.bits == 0 ? missing : Widen((raw & mask) >> c.shift, c.bits);
  };
  return get(f.alphaMask, 255) << 24 | get(f.redMask, 0) << 16 | get(f.greenMask, 0) << 8 |
         get(f.blueMask, 0);
}

void WriteArgb(const RasterSurface& surface, int x, int y, uint32_t argb) {
  const PixelFormat& f = surface.format;
  int bytes = f.BytesPerPixel();
  uint32_t raw = Narrow(argb >> 24, ChannelOf(f.alphaMask)) |
                 Narrow((argb >> 16) & 0xFF, ChannelOf(f.redMask)) |
                 Narrow((argb >> 8) & 0xFF, ChannelOf(f.greenMask)) |
                 Narrow(argb & 0xFF, ChannelOf(f.blueMask));
  WriteRaw(surface.pixels + static_cast<size_t>(y) * surface.pitch + static_cast<size_t>(x) * bytes,
           bytes, raw);
}

void RasterTriangle(const RasterState& s, const TLVertex& a, const TLVertex& b, const TLVertex& c) {
  const TLVertex* v[3] = {&a, &b, &c};
  float off = CentreOffset(s);
  // 28.4 fixed point: vertices snap to 1/16 pixel as on the hardware, and edge tests are
  // exact, so shared edges are neither drawn twice nor left open.
  int64_t X[3], Y[3];
  auto load = [&] {
    for (int i = 0; i < 3; ++i) {
      X[i] = std::llround((double(v[i]->sx) + off) * 16.0);
      Y[i] = std::llround((double(v[i]->sy) + off) * 16.0);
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

  for (int py = y0; py <= y1; ++py) {
    int64_t fy = int64_t(py) * 16;
    int64_t w[3];
    for (int i = 0; i < 3; ++i) {
      w[i] = edgeAt(i, int64_t(x0) * 16, fy);
    }
    for (int px = x0; px <= x1; ++px) {
      if (w[0] >= bias[0] && w[1] >= bias[1] && w[2] >= bias[2]) {
        double l0 = double(w[0]) * inv, l1 = double(w[1]) * inv, l2 = double(w[2]) * inv;
        float diffuse[4];
        for (int k = 0; k < 4; ++k) {
          diffuse[k] = float(l0 * col[0][k] + l1 * col[1][k] + l2 * col[2][k]);
        }
        float u = float(l0 * v[0]->tu + l1 * v[1]->tu + l2 * v[2]->tu);
        float t = float(l0 * v[0]->tv + l1 * v[1]->tv + l2 * v[2]->tv);
        ShadePixel(s, px, py, diffuse, u, t, linear);
      }
      for (int i = 0; i < 3; ++i) {
        w[i] -= ey[i] * 16;
      }
    }
  }
}

void RasterLine(const RasterState& s, const TLVertex& a, const TLVertex& b) {
  float off = CentreOffset(s);
  double ax = a.sx + off, ay = a.sy + off, bx = b.sx + off, by = b.sy + off;
  double dx = bx - ax, dy = by - ay;
  if (dx == 0.0 && dy == 0.0) {
    return;
  }
  bool xMajor = std::fabs(dx) >= std::fabs(dy);
  double ma = xMajor ? ax : ay, mb = xMajor ? bx : by;
  double na = xMajor ? ay : ax, nb = xMajor ? by : bx;
  int step = mb > ma ? 1 : -1;
  int kFirst = static_cast<int>(step > 0 ? std::ceil(ma) : std::floor(ma));
  int kLast = static_cast<int>(step > 0 ? std::floor(mb) : std::ceil(mb));
  float ca[4], cb[4];
  ColorOf(a.color, ca);
  ColorOf(b.color, cb);
  bool linear = s.linearMag;
  // The line crosses each major row or column k once; the pixel whose diamond holds that
  // crossing is lit, except a last pixel whose diamond the line never leaves.
  for (int k = kFirst; step > 0 ? k <= kLast : k >= kLast; k += step) {
    double t = (k - ma) / (mb - ma);
    double n = na + t * (nb - na);
    int minor = static_cast<int>(std::floor(n + 0.5));
    if (k == kLast && std::fabs(mb - k) + std::fabs(nb - minor) < 0.5) {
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
  int px = static_cast<int>(std::floor(v.sx + off + 0.5f));
  int py = static_cast<int>(std::floor(v.sy + off + 0.5f));
  if (!InClip(s, px, py)) {
    return;
  }
  float diffuse[4];
  ColorOf(v.color, diffuse);
  ShadePixel(s, px, py, diffuse, v.tu, v.tv, s.linearMag);
}

} // namespace platform
