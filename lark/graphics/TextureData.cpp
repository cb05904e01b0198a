/*
 * Cuts a memory image into a grid of Direct3D textures and draws from them. GetTextureSize and
 * PieceSizeFor choose piece sizes within the device limits. CreateTextures lays out a row-major
 * grid whose last column and last row get their own sizes. CheckCreateTextures picks a texel
 * format, rebuilds that layout when the image's size, format or hints change, and uploads pixels
 * through D3DInterface. Blit, BlitTransformed and BlitTriangles then walk the source area piece by
 * piece, mapping each part to texture coordinates through GetTexture or the mMaxU/mMaxV scale.
 */
#include "lark/graphics/TextureData.h"

#include "lark/graphics/D3DInterface.h"
#include "lark/graphics/MemoryImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Lark {

using platform::PixelFormat;
using platform::TLVertex;

// ClassifyTexturePixelFormat matches device formats against exactly these values, so any field
// changed here changes which formats are recognised; an unknown kind gives a value-initialised
// format.
PixelFormat MakeTexturePixelFormat(TextureFormatKind kind) {
  using namespace platform;
  switch (kind) {
  case TEXTURE_A8R8G8B8:
    return {DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  case TEXTURE_A4R4G4B4:
    return {DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x0F00, 0x00F0, 0x000F, 0xF000};
  case TEXTURE_R5G6B5:
    return {DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0};
  case TEXTURE_PALETTE8:
    return {DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0, 0};
  default:
    return {};
  }
}

// Tries the four kinds in order and returns the first whose whole format compares equal; 0 is no
// kind bit, so the result can be tested as a flag.
TextureFormatKind ClassifyTexturePixelFormat(const PixelFormat& format) {
  for (TextureFormatKind kind :
       {TEXTURE_A8R8G8B8, TEXTURE_A4R4G4B4, TEXTURE_R5G6B5, TEXTURE_PALETTE8}) {
    if (MakeTexturePixelFormat(kind) == format) {
      return kind;
    }
  }
  return 0;
}

// Every other kind, including an unknown one such as 0, counts as 2 bytes; the texture memory
// total in CheckCreateTextures uses this.
int TextureBytesPerPixel(TextureFormatKind kind) {
  switch (kind) {
  case TEXTURE_A8R8G8B8:
    return 4;
  case TEXTURE_PALETTE8:
    return 1;
  default:
    return 2;
  }
}

namespace {

// Smallest power of two not below s; any s of 1 or less gives 1, 100 gives 128, and 128 stays 128.
int NextPowerOfTwo(int s) {
  int c = 1;
  while (c < s) {
    c *= 2;
  }
  return c;
}

bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Built once, on first use. Side i keeps the next power of two when that pads by at most 64 texels
// (200 gives 256). Otherwise d halves from half that power while the leftover i % d is at least 64
// and not a power of two. For 300, d = 256 leaves 44, so 256. For 320, d = 256 leaves 64, a power
// of two, so 256. For 600, the leftover is 88 at 256 and 128, then 24 at 64, so 64.
const std::array<int, 1024>& PieceSizeTable() {
  static const std::array<int, 1024> table = [] {
    std::array<int, 1024> t{};
    for (int i = 0; i < 1024; ++i) {
      int c = NextPowerOfTwo(i);
      if (c - i <= 64) {
        t[i] = c;
        continue;
      }
      int d = c / 2;
      while (i % d >= 64 && !IsPowerOfTwo(i % d)) {
        d /= 2;
      }
      t[i] = d;
    }
    return t;
  }();
  return table;
}

// The image's pixel at (x, y) as 0xAARRGGBB, through the palette in palette form; a
// compact form is read a row at a time and stays as it is.
struct ImagePixels {
  // Chooses the source once. A palette image with no expanded bits reads an index and then a
  // palette entry. Any other image without a compact form reads its bits. A compact image leaves
  // both pointers null, so Row must fill the row buffer.
  explicit ImagePixels(MemoryImage& image) : image(image), width(image.GetWidth()) {
    if (image.HasPalette() && !image.HasBits()) {
      palette = image.GetPalette();
      indices = image.GetPaletteIndices();
    } else if (!image.HasCompactForm()) {
      bits = image.GetBits();
    }
  }
  // Readies row y from column x, w pixels, for At.
  void Row(int x, int y, int w) {
    // The bits and palette forms are read in place, so only the compact form needs the per-row
    // read.
    if (bits || palette)
      return;
    row.resize(size_t(w));
    image.ReadCompactRow(x, y, w, row.data());
    rowX = x;
  }
  // The flat index is only used by the bits and palette forms; the compact form reads by column
  // relative to rowX, so x must lie in the span last passed to Row.
  uint32_t At(int x, int y) const {
    size_t i = size_t(y) * width + x;
    return bits ? bits[i] : palette ? palette[indices[i]] : row[size_t(x - rowX)];
  }
  MemoryImage& image;
  int width;
  const uint32_t* bits = nullptr;
  const uint32_t* palette = nullptr;
  const uint8_t* indices = nullptr;
  std::vector<uint32_t> row;
  int rowX = 0;
};

// Texel rows start pitch bytes apart, so any padding after a row is skipped. Each row is readied
// with Row before its pixels are read, as the compact form needs. convert packs each 0xAARRGGBB
// value into one Texel.
template <typename Texel, typename Convert>
void CopyTo(uint8_t* texels, int pitch, MemoryImage& image, int x, int y, int w, int h,
            Convert convert) {
  ImagePixels pixels(image);
  for (int row = 0; row < h; ++row) {
    auto* out = reinterpret_cast<Texel*>(texels + size_t(row) * pitch);
    pixels.Row(x, y + row, w);
    for (int col = 0; col < w; ++col) {
      out[col] = static_cast<Texel>(convert(pixels.At(x + col, y + row)));
    }
  }
}

// The reverse copy. Image rows are imageWidth pixels apart and writing starts at (x, y); texel row
// r starts r * pitch bytes in. No bounds are checked, so the region must lie inside both buffers.
template <typename Texel, typename Convert>
void CopyFrom(const uint8_t* texels, int pitch, uint32_t* bits, int imageWidth, int x, int y, int w,
              int h, Convert convert) {
  for (int row = 0; row < h; ++row) {
    const auto* in = reinterpret_cast<const Texel*>(texels + size_t(row) * pitch);
    uint32_t* out = bits + size_t(y + row) * imageWidth + x;
    for (int col = 0; col < w; ++col) {
      out[col] = convert(in[col]);
    }
  }
}

} // namespace

// Sides outside 0..1023 are clamped first, so any side of 1023 or more uses the entry for 1023.
int PieceSizeFor(int s) { return PieceSizeTable()[size_t(std::clamp(s, 0, 1023))]; }

void GetTextureSize(int& width, int& height, bool powerOfTwo, uint32_t hints) {
  // Hint bit 2 gives 64 x 64 before any device limit is consulted.
  if (hints & 2) {
    width = height = 64;
    return;
  }
  const D3DLimits& limits = D3DInterface::Limits();
  // A side at or above the device maximum takes the maximum. Otherwise a power-of-two request or
  // hint bit 1 rounds up, and everything else uses the piece table.
  auto side = [&](int s, int max) {
    if (s >= max) {
      return max;
    }
    if (powerOfTwo || (hints & 1)) {
      return s <= 1 ? 1 : NextPowerOfTwo(s);
    }
    return PieceSizeFor(s);
  };
  // The device minimum is applied after the rounding, so it overrides a smaller rounded side.
  width = std::max(side(width, limits.maxTextureWidth), limits.minTextureWidth);
  height = std::max(side(height, limits.maxTextureHeight), limits.minTextureHeight);
  // Doubles the shorter side until the long side is within maxTextureAspect times it; the product
  // is 64-bit so it cannot overflow. With an aspect of 8, 256 x 16 becomes 256 x 32.
  int64_t aspect = limits.maxTextureAspect;
  if (height < width) {
    while (aspect * height < width) {
      height *= 2;
    }
  } else if (width < height) {
    while (aspect * width < height) {
      width *= 2;
    }
  }
}

void CopyToArgb32(uint8_t* texels, int pitch, MemoryImage& image, int x, int y, int w, int h) {
  CopyTo<uint32_t>(texels, pitch, image, x, y, w, h, [](uint32_t c) { return c; });
}

// Keeps the high nibble of each channel: 0xFF80C040 becomes 0xF8C4.
void CopyToArgb4444(uint8_t* texels, int pitch, MemoryImage& image, int x, int y, int w, int h) {
  CopyTo<uint16_t>(texels, pitch, image, x, y, w, h, [](uint32_t c) {
    return ((c >> 16) & 0xF000) | ((c >> 12) & 0x0F00) | ((c >> 8) & 0x00F0) | ((c >> 4) & 0x000F);
  });
}

void CopyToRgb565(uint8_t* texels, int pitch, MemoryImage& image, int x, int y, int w, int h) {
  CopyTo<uint16_t>(texels, pitch, image, x, y, w, h, [](uint32_t c) { return ToRgb565(c); });
}

void CopyFromArgb32(const uint8_t* texels, int pitch, uint32_t* bits, int imageWidth, int x, int y,
                    int w, int h) {
  CopyFrom<uint32_t>(texels, pitch, bits, imageWidth, x, y, w, h, [](uint32_t c) { return c; });
}

void CopyFromArgb4444(const uint8_t* texels, int pitch, uint32_t* bits, int imageWidth, int x,
                      int y, int w, int h) {
  // Each nibble goes to the high half of its byte with the low half zero, so 0xF8C4 comes back as
  // 0xF080C040, not the colour that was packed.
  CopyFrom<uint16_t>(texels, pitch, bits, imageWidth, x, y, w, h, [](uint16_t p) {
    return uint32_t((p >> 12) & 15) << 28 | uint32_t((p >> 8) & 15) << 20 |
           uint32_t((p >> 4) & 15) << 12 | uint32_t(p & 15) << 4;
  });
}

void CopyFromRgb565(const uint8_t* texels, int pitch, uint32_t* bits, int imageWidth, int x, int y,
                    int w, int h) {
  CopyFrom<uint16_t>(texels, pitch, bits, imageWidth, x, y, w, h,
                     [](uint16_t p) { return FromRgb565(p); });
}

// ---- texture data ----

TextureData::~TextureData() { Release(); }

// Drops the piece texture references but keeps the piece list and its sizes, so
// CheckCreateTextures can recreate each null texture in place.
void TextureData::Release() {
  for (TexturePiece& piece : mPieces) {
    piece.texture.reset();
  }
  mTextureMemory = 0;
}

// Grid cells are pw x ph from the table. The last column and last row hold only the leftover width
// or height, so they get their own power-of-two sizes. A leftover of zero means the image divides
// evenly, and those pieces keep the full cell.
void TextureData::CreateTextures(MemoryImage& image) {
  int width = image.GetWidth(), height = image.GetHeight();
  int pw = width, ph = height;
  GetTextureSize(pw, ph, false, mTextureHints);
  // GetTextureSize rewrites a and b in place, so the corner starts from their rounded values. With
  // limits wide enough, a 300 x 200 image gets 256 x 256 cells in 2 columns and 1 row, and the 44
  // left over makes the last column 64 wide.
  int a = width % pw, hc = ph;
  if (a == 0) {
    a = pw;
  } else {
    GetTextureSize(a, hc, true, mTextureHints);
  }
  int wr = pw, b = height % ph;
  if (b == 0) {
    b = ph;
  } else {
    GetTextureSize(wr, b, true, mTextureHints);
  }
  int cornerW = a, cornerH = b;
  GetTextureSize(cornerW, cornerH, true, mTextureHints);

  mPieceWidth = pw;
  mPieceHeight = ph;
  mColumns = (width + pw - 1) / pw;
  mRows = (height + ph - 1) / ph;
  // The writes go last column, then last row, then corner, so the corner piece, which is in both,
  // ends up with the corner size.
  mPieces.assign(size_t(mColumns) * mRows, TexturePiece{nullptr, pw, ph});
  for (int row = 0; row < mRows; ++row) {
    mPieces[size_t(mColumns - 1 + row * mColumns)].width = a;
    mPieces[size_t(mColumns - 1 + row * mColumns)].height = hc;
  }
  for (int column = 0; column < mColumns; ++column) {
    mPieces[size_t(column + (mRows - 1) * mColumns)].width = wr;
    mPieces[size_t(column + (mRows - 1) * mColumns)].height = b;
  }
  if (!mPieces.empty()) {
    mPieces.back().width = cornerW;
    mPieces.back().height = cornerH;
  }
  // The image's extent in cell units, e.g. 300 / 256 = 1.17; BlitTriangles scales 0..1 coordinates
  // by these to get a cell index plus a fraction.
  mMaxU = float(width) / float(pw);
  mMaxV = float(height) / float(ph);
}

// Picks the kind from the image's opacity and the device's supported kinds, and rebuilds the
// layout only when something it depends on changed. It re-uploads every piece on every call and
// records the image's change count.
void TextureData::CheckCreateTextures(MemoryImage& image, D3DInterface& d3d) {
  image.FreeDerivedData();
  // The opacity flags are refreshed before the kind choice below reads them.
  image.UpdateOpacityFlags();
  D3DLimits& limits = D3DInterface::Limits();
  uint32_t hints = image.mTextureHints;
  TextureFormatKind kind = TEXTURE_A8R8G8B8;
  // 16-bit RGB is only chosen for an image with no transparent or partly transparent pixels, when
  // the device has it and hint bit 8 is clear.
  if (!image.mHasTransparency && !image.mHasPartialAlpha &&
      (limits.supportedTextureKinds & TEXTURE_R5G6B5) && !(hints & 8)) {
    kind = TEXTURE_R5G6B5;
  }
  // The DirectDraw stand-in makes no palettes, so a palette texture can never be filled:
  // the palette kind goes for the rest of the process, as after a failed palette.
  if (image.HasPalette() && (limits.supportedTextureKinds & TEXTURE_PALETTE8)) {
    limits.supportedTextureKinds &= ~TEXTURE_PALETTE8;
  }
  // Still 32-bit here means the image has alpha. Hint bit 4 asks for the smaller 4444 format when
  // the device has it. A device without 32-bit falls back to 4444 either way.
  if (kind == TEXTURE_A8R8G8B8 &&
      (((hints & 4) && (limits.supportedTextureKinds & TEXTURE_A4R4G4B4)) ||
       !(limits.supportedTextureKinds & TEXTURE_A8R8G8B8))) {
    kind = TEXTURE_A4R4G4B4;
  }
  int width = image.GetWidth(), height = image.GetHeight();
  bool create = false;
  // Any change in size, kind or hints, or no layout yet, discards every texture and rebuilds;
  // otherwise existing textures are kept and only their contents rewritten.
  if (mWidth != width || mHeight != height || mKind != kind || mTextureHints != hints ||
      mPieces.empty()) {
    Release();
    mKind = kind;
    mTextureHints = hints;
    // An empty image leaves no textures and mKind 0, with mWidth and mHeight unchanged.
    if (width <= 0 || height <= 0) {
      mKind = 0;
      return;
    }
    CreateTextures(image);
    create = true;
  }
  // index walks the pieces row-major, matching the grid CreateTextures built from the same cell
  // sizes and ceiling divisions.
  int index = 0;
  for (int y = 0; y < height; y += mPieceHeight) {
    for (int x = 0; x < width; x += mPieceWidth, ++index) {
      TexturePiece& piece = mPieces[size_t(index)];
      // A texture is created on rebuild or when Release cleared it. A failed creation sets mKind 0
      // and stops before mWidth and mHeight are updated, so the next call compares against their
      // old values.
      if (create || !piece.texture) {
        piece.texture = d3d.CreateTextureSurface(piece.width, piece.height, kind);
        if (!piece.texture) {
          mKind = 0;
          return;
        }
        // Counts the piece's whole texture area, not just the image part: 64 x 256 at 4 bytes adds
        // 65536.
        mTextureMemory += piece.width * piece.height * TextureBytesPerPixel(kind);
      }
      d3d.CopyImageToTexture(piece.texture.get(), image, x, y, mPieceWidth, mPieceHeight, kind);
    }
  }
  mWidth = width;
  mHeight = height;
  mChangeCount = image.GetChangeCount();
  mKind = kind;
}

// (x, y) must lie inside the image, since the index is not checked. With 256-wide cells, x = 300
// is column 1 with lx = 44. On a 64-wide last piece, a w of 100 is cut to 20 and u runs from
// 0.6875 to 1.
TexturePiece& TextureData::GetTexture(int x, int y, int& w, int& h, float& uLeft, float& vTop,
                                      float& uRight, float& vBottom) {
  TexturePiece& piece = mPieces[size_t(x / mPieceWidth + (y / mPieceHeight) * mColumns)];
  int lx = x % mPieceWidth, ly = y % mPieceHeight;
  // A piece made taller or wider than the grid by the aspect limit holds nothing past the
  // grid cell, so a draw never crosses the cell's edge.
  int right = std::min(lx + w, std::min(piece.width, mPieceWidth));
  int bottom = std::min(ly + h, std::min(piece.height, mPieceHeight));
  w = right - lx;
  h = bottom - ly;
  // Texture coordinates divide by the piece's own size, which can exceed the cell, so the covered
  // part maps to its share of the texture.
  uLeft = float(lx) / float(piece.width);
  vTop = float(ly) / float(piece.height);
  uRight = float(right) / float(piece.width);
  vBottom = float(bottom) / float(piece.height);
  return piece;
}

namespace {

// The source rectangle cut to the image, so the piece walk never leaves the grid.
Rect CutToImage(const Rect& source, int width, int height) {
  return source.Intersection(Rect(0, 0, width, height));
}

} // namespace

void TextureData::Blit(D3DInterface& d3d, float x, float y, const Rect& sourceRect,
                       uint32_t color) {
  using namespace platform;
  Rect source = CutToImage(sourceRect, mWidth, mHeight);
  if (source.mWidth <= 0 || source.mHeight <= 0) {
    return; // nothing to draw, and the piece walk below would never advance
  }
  // Where the source is cut at the left or top, the draw position moves by the same amount, so the
  // remaining pixels land where they would have.
  float px = x + float(source.mX - sourceRect.mX), py = y + float(source.mY - sourceRect.mY);
  float startX = px;
  int h = 0;
  // Each row of pieces advances by the h left by the last piece drawn in that row.
  for (int sy = source.mY; sy < source.mY + source.mHeight; sy += h) {
    int w = 0;
    for (int sx = source.mX; sx < source.mX + source.mWidth; sx += w) {
      float uL, vT, uR, vB;
      // w and h start as everything remaining, and GetTexture shrinks them to what this piece
      // covers.
      w = source.mX + source.mWidth - sx;
      h = source.mY + source.mHeight - sy;
      const TexturePiece& piece = GetTexture(sx, sy, w, h, uL, vT, uR, vB);
      // The half-pixel shift lines texel centres up with pixel centres for pre-transformed
      // vertices. The order top-left, bottom-left, top-right, bottom-right makes the strip two
      // triangles covering the quad.
      TLVertex v[4] = {MakeTLVertex(px - 0.5f, py - 0.5f, color, uL, vT),
                       MakeTLVertex(px - 0.5f, py - 0.5f + h, color, uL, vB),
                       MakeTLVertex(px - 0.5f + w, py - 0.5f, color, uR, vT),
                       MakeTLVertex(px - 0.5f + w, py - 0.5f + h, color, uR, vB)};
      d3d.CheckResult(d3d.mDevice->SetTexture(0, piece.texture), "SetTexture gTexture");
      d3d.CheckResult(d3d.mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, v, 4, 0),
                      "DrawPrimitive (Tri) 1");
      px += float(w);
    }
    py += float(h);
    px = startX;
  }
}

// Corners are built in source-local coordinates, transformed by matrix, and then offset by (x, y).
void TextureData::BlitTransformed(D3DInterface& d3d, const Transform3x3& matrix,
                                  const Rect& sourceRect, uint32_t color, const Rect* clip, float x,
                                  float y, bool centred) {
  using namespace platform;
  Rect source = CutToImage(sourceRect, mWidth, mHeight);
  if (source.mWidth <= 0 || source.mHeight <= 0) {
    return;
  }
  // With centred set, the origin is the middle of the whole requested rectangle (100 wide gives
  // lx0 = -49.5), so the matrix acts about the centre; any cut offset is added afterwards.
  float lx0 = centred ? 0.5f - float(sourceRect.mWidth) * 0.5f : 0.0f;
  float ly = centred ? 0.5f - float(sourceRect.mHeight) * 0.5f : 0.0f;
  lx0 += float(source.mX - sourceRect.mX);
  ly += float(source.mY - sourceRect.mY);
  int h = 0;
  for (int sy = source.mY; sy < source.mY + source.mHeight; sy += h, ly += float(h)) {
    float lx = lx0;
    int w = 0;
    for (int sx = source.mX; sx < source.mX + source.mWidth; sx += w, lx += float(w)) {
      float uL, vT, uR, vB;
      w = source.mX + source.mWidth - sx;
      h = source.mY + source.mHeight - sy;
      const TexturePiece& piece = GetTexture(sx, sy, w, h, uL, vT, uR, vB);
      FPoint corners[4] = {matrix.TransformPoint({lx, ly}),
                           matrix.TransformPoint({lx, ly + float(h)}),
                           matrix.TransformPoint({lx + float(w), ly}),
                           matrix.TransformPoint({lx + float(w), ly + float(h)})};
      float us[4] = {uL, uL, uR, uR}, vs[4] = {vT, vB, vT, vB};
      TLVertex v[4];
      bool outside = false;
      for (int i = 0; i < 4; ++i) {
        v[i] =
            MakeTLVertex(corners[i].mX + x - 0.5f, corners[i].mY + y - 0.5f, color, us[i], vs[i]);
        // A vertex at or past the clip's right or bottom edge counts as outside, so the clip is
        // half-open; with no clip nothing is outside.
        if (clip && (v[i].sx < float(clip->mX) || v[i].sx >= float(clip->mX + clip->mWidth) ||
                     v[i].sy < float(clip->mY) || v[i].sy >= float(clip->mY + clip->mHeight))) {
          outside = true;
        }
      }
      d3d.CheckResult(d3d.mDevice->SetTexture(0, piece.texture), "SetTexture gTexture");
      if (outside) {
        // The polygon takes the corners in perimeter order 0, 1, 3, 2 rather than strip order, so
        // the clipper gets the quad's outline.
        VertexList polygon;
        polygon.Add(v[0]);
        polygon.Add(v[1]);
        polygon.Add(v[3]);
        polygon.Add(v[2]);
        d3d.DrawClippedPolygon(polygon, *clip);
      } else {
        d3d.CheckResult(d3d.mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, v, 4, 0),
                        "DrawPrimitive (Tri) 3");
      }
    }
  }
}

void TextureData::BlitTriangles(D3DInterface& d3d, const TriVertex (*triangles)[3], int count,
                                uint32_t color, float offsetX, float offsetY) {
  using namespace platform;
  if (!triangles || count <= 0 || mPieces.empty()) {
    return;
  }
  // A vertex colour of 0 means the call's colour; u and v are scaled from the image's 0..1 into
  // cell units.
  auto vertexOf = [&](const TriVertex& t) {
    return MakeTLVertex(offsetX + t.mX, offsetY + t.mY, t.mColor ? t.mColor : color, t.mU * mMaxU,
                        t.mV * mMaxV);
  };
  // When the image fits one cell, every triangle uses the first texture. They go out in batches of
  // 300 vertices (100 triangles), plus a final partial batch.
  if (mMaxU <= 1.0f && mMaxV <= 1.0f) {
    d3d.CheckResult(d3d.mDevice->SetTexture(0, mPieces[0].texture), "SetTexture gTexture");
    std::vector<TLVertex> batch;
    batch.reserve(300);
    for (int i = 0; i < count; ++i) {
      for (int k = 0; k < 3; ++k) {
        batch.push_back(vertexOf(triangles[i][k]));
      }
      if (batch.size() == 300 || i == count - 1) {
        d3d.CheckResult(d3d.mDevice->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX,
                                                   batch.data(), uint32_t(batch.size()), 0),
                        "DrawPrimitive (TriList)");
        batch.clear();
      }
    }
    return;
  }
  // Otherwise each triangle is drawn once for each cell its texture bounding box touches.
  for (int i = 0; i < count; ++i) {
    TLVertex v[3];
    float minU = 1e30f, maxU = -1e30f, minV = 1e30f, maxV = -1e30f;
    for (int k = 0; k < 3; ++k) {
      v[k] = vertexOf(triangles[i][k]);
      minU = std::min(minU, v[k].tu);
      maxU = std::max(maxU, v[k].tu);
      minV = std::min(minV, v[k].tv);
      maxV = std::max(maxV, v[k].tv);
    }
    // A NaN or infinite coordinate makes the sum non-finite, so the triangle is skipped because it
    // has no usable cell range.
    if (!std::isfinite(minU + maxU + minV + maxV)) {
      continue;
    }
    // Bounded while still floats: coordinates beyond int range reach no further piece.
    auto bound = [](float value, int count) { return int(std::clamp(value, 0.0f, float(count))); };
    // The ranges are half-open: u from 0.3 to 1.2 gives columns 0 and 1, and a maximum of exactly
    // 1.0 stays in column 0.
    int c0 = bound(std::floor(minU), mColumns);
    int c1 = bound(std::ceil(maxU), mColumns);
    int r0 = bound(std::floor(minV), mRows);
    int r1 = bound(std::ceil(maxV), mRows);
    for (int row = r0; row < r1; ++row) {
      for (int column = c0; column < c1; ++column) {
        TexturePiece& piece = mPieces[size_t(column + row * mColumns)];
        VertexList list;
        for (int k = 0; k < 3; ++k) {
          // Subtracting the cell index puts this cell at 0..1. The last column or row then scales
          // by cell size over piece size, because that piece has its own size: 44 texels of a 256
          // cell on a 64 piece go from 0.17 to 0.69.
          TLVertex t = v[k];
          t.tu -= float(column);
          t.tv -= float(row);
          if (column == mColumns - 1) {
            t.tu *= float(mPieceWidth) / float(piece.width);
          }
          if (row == mRows - 1) {
            t.tv *= float(mPieceHeight) / float(piece.height);
          }
          list.Add(t);
        }
        ClipToTextureSquare(list);
        // Fewer than three vertices after clipping means nothing of the triangle falls on this
        // piece, so nothing is bound or drawn.
        if (list.Count() > 2) {
          d3d.CheckResult(d3d.mDevice->SetTexture(0, piece.texture), "SetTexture gTexture");
          d3d.CheckResult(d3d.mDevice->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX,
                                                     list.Data(), uint32_t(list.Count()), 0),
                          "DrawPrimitive (Tri) 4");
        }
      }
    }
  }
}

} // namespace Lark
