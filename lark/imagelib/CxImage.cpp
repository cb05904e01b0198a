/*
 * Holds a bitmap header, a settings block and one pixel buffer that is released with free. It
 * decodes streams by handing them to a PNG or JPEG codec object. Decode copies this image's
 * settings into the codec, and on success TakeOver moves the codec's pixels and header here; on
 * failure only the error text comes back. An image marked ghost refuses to free or hand over its
 * pixels.
 */
#include "lark/imagelib/CxImage.h"

#include "lark/imagelib/CxFile.h"
#include "lark/imagelib/CxImageJPG.h"
#include "lark/imagelib/CxImagePNG.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
const char kUnknownFormat[] = "Decode: Unknown or wrong format";
}

CxImage::CxImage(int type) { ResetHeader(type); }

CxImage::~CxImage() { FreeAll(); }

// Resets fields without freeing mPixels, so any buffer must already be freed or handed off. The
// defaults are quality 90, full alpha, no background index and 96 dpi.
void CxImage::ResetHeader(int type) {
  mPixels = nullptr;
  mPixelBytes = 0;
  mHeader = BitmapHeader();
  mInfo = Info();
  mInfo.type = type;
  mInfo.jpegQuality = 90;
  mInfo.maxAlpha = 255;
  mInfo.backgroundIndex = -1;
  mInfo.enabled = true;
  SetHorizontalDpi(96);
  SetVerticalDpi(96);
}

void CxImage::SetLastError(const char* text) {
  // Cut to the buffer, always terminated.
  std::snprintf(mInfo.lastError, sizeof mInfo.lastError, "%s", text);
}

// Non-positive dpi becomes 96; pixels per metre round to nearest, so 96 gives 3780.
void CxImage::SetHorizontalDpi(int dpi) {
  if (dpi <= 0)
    dpi = 96;
  mInfo.xDpi = dpi;
  mHeader.xPelsPerMeter = static_cast<int32_t>(std::floor(dpi * 39.37007874015748 + 0.5));
}

void CxImage::SetVerticalDpi(int dpi) {
  if (dpi <= 0)
    dpi = 96;
  mInfo.yDpi = dpi;
  mHeader.yPelsPerMeter = static_cast<int32_t>(std::floor(dpi * 39.37007874015748 + 0.5));
}

// Rows are effWidth bytes apart; gives null when there are no pixels or the row is outside
// 0..height-1.
uint8_t* CxImage::RowPointer(int row) const {
  if (!mPixels || row < 0 || row >= mHeader.height)
    return nullptr;
  return reinterpret_cast<uint8_t*>(mPixels) + size_t(row) * mInfo.effWidth;
}

// Returns false without touching a ghost's pixels, and TakeOver treats that as refusal.
bool CxImage::FreeAll() {
  if (mInfo.ghost)
    return false;
  free(mPixels);
  mPixels = nullptr;
  mPixelBytes = 0;
  return true;
}

// Settings are only copied into an image with no pixels yet, such as the fresh codec in Decode.
void CxImage::CopyInfoBlock(const CxImage& other) {
  if (!mPixels)
    mInfo = other.mInfo;
}

bool CxImage::TakeOver(CxImage& other) {
  if (!FreeAll())
    return false;
  mHeader = other.mHeader;
  mInfo = other.mInfo;
  mPixels = other.mPixels;
  mPixelBytes = other.mPixelBytes;
  // Clearing the source leaves it nothing to free, so the buffer has one owner.
  other.mPixels = nullptr;
  other.mPixelBytes = 0;
  other.mHeader = BitmapHeader();
  other.mInfo = Info();
  return true;
}

uint32_t* CxImage::ReleasePixels() {
  if (mInfo.ghost)
    return nullptr;
  uint32_t* pixels = mPixels;
  mPixels = nullptr;
  mPixelBytes = 0;
  return pixels;
}

// Takes ownership of pixels, which FreeAll later passes to free; the header describes a 32-bit
// image with 4 * width bytes per row.
void CxImage::SetPixels(uint32_t* pixels, int width, int height) {
  FreeAll();
  mPixels = pixels;
  mPixelBytes = size_t(width) * size_t(height) * 4;
  mHeader.size = 40;
  mHeader.width = width;
  mHeader.height = height;
  mHeader.planes = 1;
  mHeader.bitCount = 32;
  mHeader.sizeImage = static_cast<uint32_t>(mPixelBytes);
  mInfo.effWidth = static_cast<uint32_t>(width) * 4;
}

bool CxImage::Decode(CxFile* stream, int type) {
  auto tryType = [&](int t) {
    std::unique_ptr<CxImage> codec;
    if (t == TypePNG)
      codec = std::make_unique<CxImagePNG>();
    else
      codec = std::make_unique<CxImageJPG>();
    codec->CopyInfoBlock(*this);
    codec->mInfo.type = t;
    bool ok = t == TypePNG ? static_cast<CxImagePNG*>(codec.get())->Decode(stream)
                           : static_cast<CxImageJPG*>(codec.get())->Decode(stream);
    if (ok)
      return TakeOver(*codec);
    SetLastError(codec->GetLastError());
    return false;
  };
  if (!stream) {
    SetLastError(kUnknownFormat);
    return false;
  }
  if (type == TypePNG || type == TypeJPG)
    return tryType(type);
  // An unknown type tries JPEG and then PNG, rewinding to the starting position between attempts
  // and again after both fail.
  if (type == TypeUnknown) {
    long start = stream->Tell();
    if (tryType(TypeJPG))
      return true;
    stream->Seek(start, 0);
    if (tryType(TypePNG))
      return true;
    stream->Seek(start, 0);
  }
  SetLastError(kUnknownFormat);
  return false;
}
