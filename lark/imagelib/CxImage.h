// A decoded picture and the dispatch to its codecs: 32-bit 0xAARRGGBB pixels, top row
// first, decoded from a CxFile by the PNG or JPEG codec.
#pragma once

#include <cstddef>
#include <cstdint>

class CxFile;

class CxImage {
public:
  enum Type { TypeUnknown = 0, TypeJPG = 1, TypePNG = 2 };

  struct BitmapHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
  };

  // Copied and cleared as a whole.
  struct Info {
    // Bytes from one row to the next.
    uint32_t effWidth = 0;
    // When set, the buffers belong to that image and FreeAll frees nothing.
    CxImage* ghost = nullptr;
    int type = TypeUnknown;
    char lastError[256] = {};
    int backgroundIndex = 0;
    int jpegQuality = 0;
    int xDpi = 0;
    int yDpi = 0;
    int maxAlpha = 0;
    bool enabled = false;
  };

  explicit CxImage(int type = TypeUnknown);
  virtual ~CxImage();
  CxImage(const CxImage&) = delete;
  CxImage& operator=(const CxImage&) = delete;

  // Decodes the stream as the given type; type 0 tries JPEG, then PNG from the same
  // position. False with a last-error text on any failure.
  bool Decode(CxFile* stream, int type);

  int GetWidth() const { return mHeader.width; }
  int GetHeight() const { return mHeader.height; }
  uint32_t* GetBits() const { return mPixels; }
  // Hands the pixel buffer (allocated with malloc) to the caller and forgets it; null when
  // there is none or the buffers are shared with another image.
  uint32_t* ReleasePixels();
  size_t GetSize() const { return mPixelBytes; }
  const char* GetLastError() const { return mInfo.lastError; }
  int GetType() const { return mInfo.type; }
  int GetXDpi() const { return mInfo.xDpi; }
  int GetYDpi() const { return mInfo.yDpi; }
  const BitmapHeader& GetHeader() const { return mHeader; }

  // A value of 0 or less stands for 96 dots per inch.
  void SetHorizontalDpi(int dpi);
  void SetVerticalDpi(int dpi);
  // The start of a row, or null without pixels or past the last row.
  uint8_t* RowPointer(int row) const;
  int PaletteBytes() const { return static_cast<int>(mHeader.clrUsed * 4); }

  bool FreeAll();
  // Takes the other image's information when this one has no pixels yet.
  void CopyInfoBlock(const CxImage& other);
  // Takes the other image's pixels and description, leaving it empty.
  bool TakeOver(CxImage& other);

protected:
  void ResetHeader(int type);
  void SetLastError(const char* text);
  // Takes ownership of a malloc'd buffer of width x height pixels.
  void SetPixels(uint32_t* pixels, int width, int height);

  uint32_t* mPixels = nullptr;
  size_t mPixelBytes = 0;
  BitmapHeader mHeader;
  Info mInfo;
};

namespace ImageLib {
// Pictures larger than this are refused by every decoder, before anything is allocated.
constexpr int kMaxDimension = 16384;
constexpr int64_t kMaxPixels = int64_t(1) << 25;
inline bool SizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
         width * height <= kMaxPixels;
}
} // namespace ImageLib
