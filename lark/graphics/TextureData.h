// A memory image cut into Direct3D texture pieces: the texture formats, the piece sizes that
// waste little texture memory, the pixel converters, and the piecewise draws.
#pragma once

#include "lark/graphics/Rect.h"
#include "lark/graphics/Transform3x3.h"
#include "lark/swtri/TriVertex.h"
#include "platform/display/DirectDraw.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Lark {

class D3DInterface;
class MemoryImage;

// Texture formats as bits, so a device's set of formats is one word.
using TextureFormatKind = uint32_t;
inline constexpr TextureFormatKind TEXTURE_A8R8G8B8 = 1;
inline constexpr TextureFormatKind TEXTURE_A4R4G4B4 = 2;
inline constexpr TextureFormatKind TEXTURE_R5G6B5 = 4;
inline constexpr TextureFormatKind TEXTURE_PALETTE8 = 8;

// The pixel format of a kind (zeroed for an unknown kind), and the kind whose flags, bit
// count and masks match a format exactly (0 when none does).
platform::PixelFormat MakeTexturePixelFormat(TextureFormatKind kind);
TextureFormatKind ClassifyTexturePixelFormat(const platform::PixelFormat& format);
int TextureBytesPerPixel(TextureFormatKind kind);

// The texture piece size for a side of s texels (0 .. 1023): the next power of two when it
// wastes at most 64 texels, else a smaller power of two that divides the side into pieces
// leaving a remainder under 64 or itself a power of two.
int PieceSizeFor(int s);
// The texture size for a requested size within the device limits (D3DInterface::Limits).
// hints: 1 powers of two instead of the table, 2 always 64 x 64.
void GetTextureSize(int& width, int& height, bool powerOfTwo, uint32_t hints);

// The pixel converters. "To" writes w x h texels from the image region at (x, y) into rows
// of the given pitch (palette-form images through their palette); "From" writes image pixels
// back from texels.
void CopyToArgb32(uint8_t* texels, int pitch, MemoryImage& image, int x, int y, int w, int h);
void CopyToArgb4444(uint8_t* texels, int pitch, MemoryImage& image, int x, int y, int w, int h);
void CopyToRgb565(uint8_t* texels, int pitch, MemoryImage& image, int x, int y, int w, int h);
void CopyFromArgb32(const uint8_t* texels, int pitch, uint32_t* bits, int imageWidth, int x, int y,
                    int w, int h);
void CopyFromArgb4444(const uint8_t* texels, int pitch, uint32_t* bits, int imageWidth, int x,
                      int y, int w, int h);
void CopyFromRgb565(const uint8_t* texels, int pitch, uint32_t* bits, int imageWidth, int x, int y,
                    int w, int h);

struct TexturePiece {
  std::shared_ptr<platform::DirectDrawSurface> texture;
  int width = 64;
  int height = 64;
};

// The texture data of one image, owned by the image (MemoryImage::mTextureData) and made
// and deleted by the Direct3D path.
class TextureData {
public:
  TextureData() = default;
  ~TextureData();
  TextureData(const TextureData&) = delete;
  TextureData& operator=(const TextureData&) = delete;

  // Releases every piece texture; textureMemory becomes 0.
  void Release();
  // The piece layout for the image's size and the stored hints.
  void CreateTextures(MemoryImage& image);
  // Chooses the kind, rebuilds the layout when size, kind or hints moved, and uploads.
  void CheckCreateTextures(MemoryImage& image, D3DInterface& d3d);
  // The piece holding image point (x, y); w and h are cut to that piece, and the texture
  // coordinates of the covered part are returned.
  TexturePiece& GetTexture(int x, int y, int& w, int& h, float& uLeft, float& vTop, float& uRight,
                           float& vBottom);

  // The piecewise draws; the scene, blend mode and filter are set by the caller.
  void Blit(D3DInterface& d3d, float x, float y, const Rect& source, uint32_t color);
  void BlitTransformed(D3DInterface& d3d, const Transform3x3& matrix, const Rect& source,
                       uint32_t color, const Rect* clip, float x, float y, bool centred);
  void BlitTriangles(D3DInterface& d3d, const TriVertex (*triangles)[3], int count, uint32_t color,
                     float offsetX, float offsetY);

  std::vector<TexturePiece> mPieces; // row-major
  int mWidth = 0;
  int mHeight = 0;
  int mChangeCount = 0;
  uint32_t mTextureHints = 0;
  int mColumns = 0;
  int mRows = 0;
  int mPieceWidth = 64;
  int mPieceHeight = 64;
  int mTextureMemory = 0;
  float mMaxU = 0.0f;
  float mMaxV = 0.0f;
  TextureFormatKind mKind = 0;
};

} // namespace Lark
