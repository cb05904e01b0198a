// The loading half of the resource manager: what happens to one record when its group
// loads. Every file comes from the images pack when it is open, else from disk.
#include "lark/base/Common.h"
#include "lark/fonts/ImageFont.h"
#include "lark/graphics/DDImage.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceHost.h"
#include "lark/resources/ResourceManager.h"

#include <memory>

namespace Lark {

// Overwrites the top byte of every pixel with the low byte of the matching alpha pixel and keeps
// the low 24 bits; the alpha image must be exactly the picture's size, else an error is recorded
// and bits stay untouched.
bool ResourceManager::ApplyAlphaImage(ImageRes* res, uint32_t* bits, int width, int height) {
  std::unique_ptr<ImageLib::Image> alpha(
      ImageLib::LoadImageWithPack(mImagesPack.get(), res->mAlphaImage, true));
  if (!alpha)
    return RecordError(FormatString("Failed to load image: %s", res->mAlphaImage.c_str()) +
                       PackNote(res->mAlphaImage));
  if (alpha->GetWidth() != width || alpha->GetHeight() != height)
    return RecordError(FormatString("AlphaImage size mismatch between %s and %s",
                                    res->mPath.c_str(), res->mAlphaImage.c_str()));
  const uint32_t* from = alpha->GetBits();
  for (int i = 0; i < width * height; ++i)
    bits[i] = (bits[i] & 0x00FFFFFF) | (from[i] & 0xFF) << 24;
  return true;
}

// Stamps one alpha image into every cel of the rows by cols grid: a 120x60 picture with 2 rows and
// 3 columns has 40x30 cels, the alpha image must be 40x30, and it is copied six times; when the
// size does not divide evenly, the leftover right columns and bottom lines keep their alpha.
bool ResourceManager::ApplyAlphaGridImage(ImageRes* res, uint32_t* bits, int width, int height) {
  std::unique_ptr<ImageLib::Image> alpha(
      ImageLib::LoadImageWithPack(mImagesPack.get(), res->mAlphaGridImage, true));
  if (!alpha)
    return RecordError(FormatString("Failed to load image: %s", res->mAlphaGridImage.c_str()) +
                       PackNote(res->mAlphaGridImage));
  // A grid of 0 or fewer rows or columns has no cel to fill.
  const int rows = res->mRows;
  const int cols = res->mCols;
  const int celWidth = cols > 0 ? width / cols : 0;
  const int celHeight = rows > 0 ? height / rows : 0;
  if (alpha->GetWidth() != celWidth || alpha->GetHeight() != celHeight)
    return RecordError(FormatString("GridAlphaImage size mismatch between %s and %s",
                                    res->mPath.c_str(), res->mAlphaGridImage.c_str()));
  const uint32_t* from = alpha->GetBits();
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col)
      for (int y = 0; y < celHeight; ++y) {
        // Start of line y of cel (row, col); with 40x30 cels in a 120-wide picture, row 1, y 5,
        // col 2 gives (30+5)*120+80 = 4280.
        uint32_t* line = bits + (row * celHeight + y) * width + col * celWidth;
        const uint32_t* source = from + y * celWidth;
        for (int x = 0; x < celWidth; ++x)
          line[x] = (line[x] & 0x00FFFFFF) | (source[x] & 0xFF) << 24;
      }
  return true;
}

bool ResourceManager::LoadImageResource(ImageRes* res) {
  std::unique_ptr<ImageLib::Image> picture(
      ImageLib::LoadImageWithPack(mImagesPack.get(), res->mPath, res->mLookForAlpha));
  if (!picture || !picture->GetBits())
    return RecordError(FormatString("Failed to load image: %s", res->mPath.c_str()) +
                       PackNote(res->mPath));
  const int width = picture->GetWidth();
  const int height = picture->GetHeight();
  // Alpha is merged into the decoded bits before any DDImage exists, so a failed alpha image
  // leaves res->mImage as it was and the decoded picture is freed with picture.
  if (!res->mAlphaImage.empty() && !ApplyAlphaImage(res, picture->GetBits(), width, height))
    return false;
  if (!res->mAlphaGridImage.empty() && !ApplyAlphaGridImage(res, picture->GetBits(), width, height))
    return false;

  auto* image =
      new DDImage(mHost ? mHost->GetDisplay() : nullptr, mHost ? mHost->GetImageHost() : nullptr);
  image->SetBits(picture->GetBits(), width, height);
  res->mImage = image;

  // Bits are dropped at the end when the manifest asks for none, or when a surface image turns out
  // to have no partial alpha; one with partial alpha keeps its bits and gets no surface.
  bool purgePending = res->mNoBits;
  if (res->mDDSurface) {
    image->UpdateOpacityFlags();
    if (!image->mHasPartialAlpha) {
      image->mWantSurface = true;
      purgePending = true;
    }
  }
  if (res->mPalettize)
    image->ConvertToPalette();
  if (res->mA4R4G4B4)
    image->mTextureHints |= 4;
  if (res->mA8R8G8B8)
    image->mTextureHints |= 8;
  if (res->mMinSubdivide)
    image->mTextureHints |= 1;
  if (res->mAnimInfo.mAnimType != ANIMTYPE_NONE)
    image->mAnimInfo = std::make_unique<AnimInfo>(res->mAnimInfo);
  image->mNumRows = res->mRows;
  image->mNumCols = res->mCols;
  // Until it is drawn a picture is kept in its compact form where that is smaller; one
  // moving onto a surface of its own needs its bits.
  if (!image->HasPalette() && !image->mWantSurface)
    image->Compact();
  // Released last, after palette conversion and compaction have used the bits.
  if (purgePending)
    image->ReleaseBits();
  return true;
}

bool ResourceManager::LoadFontResource(FontRes* res) {
  std::unique_ptr<Font> font;
  std::string entry;
  // A font made from a picture: the host's picture replaces any earlier one in the record, and in
  // pack mode the description comes from the pack entry; a missing entry leaves font null, so the
  // failure below reports it.
  if (!res->mImagePath.empty()) {
    MemoryImage* picture = mHost ? mHost->LoadImage(res->mImagePath) : nullptr;
    if (!picture)
      return RecordError(FormatString("Failed to load image: %s", res->mImagePath.c_str()) +
                         PackNote(res->mImagePath));
    delete res->mFontPicture;
    res->mFontPicture = picture;
    if (!mImagesPack)
      font = std::make_unique<ImageFont>(picture, res->mPath, mHost);
    else if (ReadPackEntry(res->mPath, &entry))
      font = std::make_unique<ImageFont>(picture, entry, res->mPath, mHost);
  } else if (res->mPath.rfind("!ref:", 0) == 0) {
    // "!ref:Big" clones record "Big", whose font must already be loaded; 5 is the prefix length.
    const std::string id = res->mPath.substr(5);
    auto found = mFontMap.find(id);
    if (found == mFontMap.end() || !found->second->mFont)
      return RecordError("Ref font not found: " + id);
    font = found->second->mFont->Clone();
  } else if (!mImagesPack) {
    font = std::make_unique<ImageFont>(mHost, res->mPath);
  } else if (ReadPackEntry(res->mPath, &entry)) {
    font = std::make_unique<ImageFont>(mHost, entry, res->mPath);
  }

  // A font of another kind fails the cast and is reported as not loaded; font still owns it, so
  // this return frees it.
  auto* imageFont = dynamic_cast<ImageFont*>(font.get());
  if (!imageFont || !imageFont->IsLoaded())
    return RecordError(FormatString("Failed to load font: %s", res->mPath.c_str()) +
                       PackNote(res->mPath));
  // Tags are split on commas and whitespace, runs of separators skipped: "big, bold" adds "big"
  // then "bold"; for the last tag end is npos, substr takes the rest and the search from npos ends
  // the loop.
  size_t start = 0;
  while ((start = res->mTags.find_first_not_of(", \r\n\t", start)) != std::string::npos) {
    const size_t end = res->mTags.find_first_of(", \r\n\t", start);
    imageFont->AddTag(res->mTags.substr(start, end - start));
    start = end;
  }
  // The record takes ownership only on success.
  res->mFont = font.release();
  return true;
}

} // namespace Lark
