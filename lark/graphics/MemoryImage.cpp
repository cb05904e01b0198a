#include "lark/graphics/MemoryImage.h"

#include "lark/graphics/ImageHost.h"
#include "lark/graphics/NativeDisplay.h"
#include "lark/graphics/ScaledImageCache.h"

#include <algorithm>
#include <utility>

namespace Lark {

namespace {

// Fills one byte per pixel with the number of pixels from it to the end of its run of equal
// class within the row, capped at 255.
template <class Table, class ClassOf>
void BuildRunTable(Table& table, int width, int height, ClassOf classOf) {
  table.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const int rowStart = y * width;
    int run = 0;
    int nextClass = 0;
    for (int x = width - 1; x >= 0; --x) {
      const int pixelClass = classOf(rowStart + x);
      run = (x == width - 1 || pixelClass != nextClass) ? 1 : run + 1;
      nextClass = pixelClass;
      table[rowStart + x] = uint8_t(std::min(run, 255));
    }
  }
}

int AlphaClass(uint32_t alpha) { return alpha == 0 ? 0 : alpha == 255 ? 1 : 2; }

// Empties a buffer and gives its memory back (assigning {} would keep the capacity).
template <class Buffer> void Drop(Buffer& buffer) { Buffer().swap(buffer); }

} // namespace

bool QuantizeToPalette(const uint32_t* pixels, int width, int height, uint8_t* indices,
                       uint32_t* palette) {
  const int count = width * height;
  if (count <= 0)
    return true;
  // Colours seen so far, sorted by value, with their palette index.
  std::vector<std::pair<uint32_t, uint8_t>> seen;
  seen.reserve(256);
  seen.emplace_back(pixels[0], 0);
  palette[0] = pixels[0];
  indices[0] = 0;
  for (int i = 1; i < count; ++i) {
    const uint32_t color = pixels[i];
    // Runs of one colour are the rule in the pictures that fit a palette.
    if (color == pixels[i - 1]) {
      indices[i] = indices[i - 1];
      continue;
    }
    auto it =
        std::lower_bound(seen.begin(), seen.end(), color,
                         [](const auto& entry, uint32_t value) { return entry.first < value; });
    if (it != seen.end() && it->first == color) {
      indices[i] = it->second;
      continue;
    }
    if (seen.size() == 256)
      return false;
    const uint8_t index = uint8_t(seen.size());
    seen.insert(it, {color, index});
    palette[index] = color;
    indices[i] = index;
  }
  return true;
}

MemoryImage::MemoryImage(ImageHost* host) : mHost(host) {
  if (mHost)
    mHost->AddMemoryImage(this);
}

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), mHasTransparency(other.mHasTransparency),
      mHasPartialAlpha(other.mHasPartialAlpha), mOpacityForced(other.mOpacityForced),
      mDrawFromBits(other.mDrawFromBits), mPurgePending(other.mPurgePending),
      mPalettePending(other.mPalettePending), mTextureHints(other.mTextureHints),
      mHost(other.mHost), mChangeCount(other.mChangeCount), mOpacityStale(other.mOpacityStale) {
  // Building the other's bits changes only its caches, never its picture.
  MemoryImage& source = const_cast<MemoryImage&>(other);
  const bool buildBits = !source.HasPixels();
  if (buildBits)
    source.GetBits();
  mBits = source.mBits;
  mPalette = source.mPalette;
  mPaletteIndices = source.mPaletteIndices;
  mCompact565 = source.mCompact565;
  mCompactRows = source.mCompactRows;
  mCompactPixels = source.mCompactPixels;
  mNativeData = source.mNativeData;
  mNativeFormat = source.mNativeFormat;
  mAlphaRunData = source.mAlphaRunData;
  mAdditiveRunData = source.mAdditiveRunData;
  if (buildBits)
    source.FreeBits();
  if (mHost)
    mHost->AddMemoryImage(this);
}

MemoryImage::~MemoryImage() {
  ScaledImageCache::Shared().Forget(this);
  if (mHost)
    mHost->RemoveMemoryImage(this);
}

MemoryImage::NativeFormat MemoryImage::FormatOf(const NativeDisplay* display) {
  NativeFormat format;
  if (!display) {
    // No display yet: the 32-bit layout of the bits themselves.
    format.mMask[0] = 0xFF0000;
    format.mMask[1] = 0xFF00;
    format.mMask[2] = 0xFF;
    format.mBits[0] = format.mBits[1] = format.mBits[2] = 8;
    format.mShift[0] = 16;
    format.mShift[1] = 8;
    return format;
  }
  const int masks[3] = {display->mRedMask, display->mGreenMask, display->mBlueMask};
  const int bits[3] = {display->mRedBits, display->mGreenBits, display->mBlueBits};
  const int shifts[3] = {display->mRedShift, display->mGreenShift, display->mBlueShift};
  for (int c = 0; c < 3; ++c) {
    format.mMask[c] = uint32_t(masks[c]);
    // Channels come from 8-bit values; wider or odd fields cannot be filled.
    format.mBits[c] = std::clamp(bits[c], 0, 8);
    format.mShift[c] = std::clamp(shifts[c], 0, 24);
  }
  return format;
}

const NativeDisplay* MemoryImage::HostDisplay() const {
  return mHost ? mHost->GetNativeDisplay() : nullptr;
}

void MemoryImage::AllocateBits() {
  mBits.assign(size_t(mWidth) * size_t(mHeight) + 1, 0);
  mBits.back() = GUARD_WORD;
}

void MemoryImage::FreeBits() { Drop(mBits); }

size_t MemoryImage::GetHeldBytes() const {
  return (mBits.capacity() + mPalette.capacity() + mNativeData.capacity() +
          mCompactPixels.capacity()) *
             4 +
         mCompact565.capacity() * 2 + mCompactRows.capacity() * sizeof(CompactRow) +
         mPaletteIndices.capacity() + mAlphaRunData.capacity() + mAdditiveRunData.capacity();
}

void MemoryImage::FreeNativeAndRunData() {
  Drop(mNativeData);
  Drop(mAlphaRunData);
  Drop(mAdditiveRunData);
}

void MemoryImage::FreePaletteForm() {
  // Native data that exists beside the palette form was built from the palette.
  if (HasPalette())
    Drop(mNativeData);
  Drop(mPalette);
  Drop(mPaletteIndices);
}

void MemoryImage::FreeCompactForm() {
  Drop(mCompact565);
  Drop(mCompactRows);
  Drop(mCompactPixels);
}

void MemoryImage::ReadCompactRow(int x, int y, int w, uint32_t* out) const {
  if (!mCompact565.empty()) {
    const uint16_t* in = mCompact565.data() + size_t(y) * mWidth + x;
    for (int i = 0; i < w; ++i)
      out[i] = FromRgb565(in[i]);
    return;
  }
  const CompactRow& row = mCompactRows[size_t(y)];
  // The wanted columns [x, x + w) against the span [first, first + count).
  const int first = std::clamp(int(row.mFirst), x, x + w);
  const int end = std::clamp(int(row.mFirst) + int(row.mCount), first, x + w);
  std::fill(out, out + (first - x), 0u);
  if (end > first)
    std::copy_n(mCompactPixels.data() + row.mOffset + (first - row.mFirst), end - first,
                out + (first - x));
  std::fill(out + (end - x), out + w, 0u);
}

bool MemoryImage::Compact() {
  if (!HasBits() || mWidth <= 0 || mHeight <= 0)
    return false;
  UpdateOpacityFlags();
  const size_t count = size_t(mWidth) * size_t(mHeight);
  const uint32_t* bits = mBits.data();
  if (!mHasTransparency && !mHasPartialAlpha) {
    // Opaque: the textures would be 5-6-5 only where the host says so and the picture does
    // not ask for full colour.
    if ((mTextureHints & 8) || !mHost || !mHost->DrawsOpaqueAs565())
      return false;
    std::vector<uint16_t> packed(count);
    for (size_t i = 0; i < count; ++i)
      packed[i] = ToRgb565(bits[i]);
    FreeBits();
    FreeNativeAndRunData();
    mCompact565 = std::move(packed);
    return true;
  }
  if (mWidth > 0xFFFF)
    return false;
  std::vector<CompactRow> rows(static_cast<size_t>(mHeight));
  size_t kept = 0;
  for (int y = 0; y < mHeight; ++y) {
    const uint32_t* row = bits + size_t(y) * mWidth;
    int first = 0, end = mWidth;
    while (first < end && row[first] == 0)
      ++first;
    while (end > first && row[end - 1] == 0)
      --end;
    rows[size_t(y)] = {uint32_t(kept), uint16_t(first), uint16_t(end - first)};
    kept += size_t(end - first);
  }
  const size_t rowBytes = rows.size() * sizeof(CompactRow);
  if ((kept * 4 + rowBytes) * 8 > count * 4 * 7)
    return false;
  std::vector<uint32_t> pixels;
  pixels.reserve(kept);
  for (int y = 0; y < mHeight; ++y) {
    const CompactRow& r = rows[size_t(y)];
    const uint32_t* from = bits + size_t(y) * mWidth + r.mFirst;
    pixels.insert(pixels.end(), from, from + r.mCount);
  }
  FreeBits();
  FreeNativeAndRunData();
  mCompactRows = std::move(rows);
  mCompactPixels = std::move(pixels);
  return true;
}

uint32_t* MemoryImage::GetBits() {
  if (HasBits())
    return mBits.data();
  AllocateBits();
  const size_t count = size_t(mWidth) * size_t(mHeight);
  if (HasPalette()) {
    for (size_t i = 0; i < count; ++i)
      mBits[i] = mPalette[mPaletteIndices[i]];
    FreePaletteForm();
  } else if (HasCompactForm()) {
    for (int y = 0; y < mHeight; ++y)
      ReadCompactRow(0, y, mWidth, mBits.data() + size_t(y) * mWidth);
    FreeCompactForm();
  } else if (mNativeData.size() >= count && count > 0) {
    const NativeFormat& f = mNativeFormat;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t v = mNativeData[i];
      const uint32_t a = v >> 24;
      uint32_t channel[3];
      for (int c = 0; c < 3; ++c)
        channel[c] =
            ((((v & f.mMask[c]) << 8) / (a + 1)) & f.mMask[c]) << 8 >> (f.mBits[c] + f.mShift[c]);
      mBits[i] =
          a << 24 | (channel[0] & 0xFF) << 16 | (channel[1] & 0xFF) << 8 | (channel[2] & 0xFF);
    }
  } else if (mTextureData && mHost) {
    if (!mHost->CopyTexturesToImage(this)) {
      std::fill(mBits.begin(), mBits.end() - 1, 0u);
      mBits.back() = GUARD_WORD;
    }
  }
  return mBits.data();
}

void MemoryImage::SetBits(const uint32_t* bits, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Copied before the old bits go: the caller may hand this image's own pixels.
  // The pixels are copied in (not zeroed first), and their opacity noted from the copy.
  const size_t count = size_t(width) * size_t(height);
  std::vector<uint32_t> fresh;
  fresh.reserve(count + 1);
  bool clear = false, partial = false;
  if (bits) {
    fresh.assign(bits, bits + count);
    // In blocks, so the test runs as vector code and stops once both kinds are seen (most
    // sprites show a clear and a partial pixel within their first rows).
    size_t i = 0;
    while (i < count && !(clear && partial)) {
      const size_t end = std::min(count, i + 1024);
      bool blockClear = false, blockPartial = false;
      for (; i < end; ++i) {
        const uint32_t alpha = fresh[i] >> 24;
        blockClear |= alpha == 0;
        blockPartial |= alpha - 1 < 254u;
      }
      clear |= blockClear;
      partial |= blockPartial;
    }
  } else {
    fresh.assign(count, 0u);
    clear = count > 0;
  }
  fresh.push_back(GUARD_WORD);
  FreePaletteForm();
  FreeCompactForm();
  mWidth = width;
  mHeight = height;
  mBits = std::move(fresh);
  MarkBitsChanged();
  if (!mOpacityForced) {
    mHasTransparency = clear;
    mHasPartialAlpha = partial;
    mOpacityStale = false;
  }
}

void MemoryImage::Create(int width, int height) {
  FreeBits();
  FreePaletteForm();
  FreeCompactForm();
  mWidth = std::max(width, 0);
  mHeight = std::max(height, 0);
  mHasTransparency = true;
  mHasPartialAlpha = true;
  MarkBitsChanged();
  // Textures of the old picture must not be read back as the new one.
  FreeTextureData();
}

void MemoryImage::MarkBitsChanged() {
  ++mChangeCount;
  mOpacityStale = true;
  // Emptied with their memory kept: an image drawn into again and again rebuilds them.
  mNativeData.clear();
  mAlphaRunData.clear();
  mAdditiveRunData.clear();
}

void MemoryImage::UpdateOpacityFlags() {
  if (!mOpacityStale || mOpacityForced)
    return;
  mHasPartialAlpha = false;
  auto scan = [this](const uint32_t* pixels, size_t count) {
    mHasTransparency = false;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t alpha = pixels[i] >> 24;
      if (alpha == 0)
        mHasTransparency = true;
      else if (alpha != 255)
        mHasPartialAlpha = true;
    }
  };
  if (HasBits()) {
    scan(mBits.data(), mBits.size() - 1);
  } else if (HasPalette()) {
    scan(mPalette.data(), mPalette.size());
  } else if (!mCompact565.empty()) {
    mHasTransparency = false;
  } else if (HasCompactForm()) {
    scan(mCompactPixels.data(), mCompactPixels.size());
    // The pixels cut off the rows are clear.
    for (const CompactRow& row : mCompactRows)
      mHasTransparency |= row.mCount < mWidth;
  } else {
    mHasTransparency = true;
  }
  mOpacityStale = false;
}

void MemoryImage::ForceOpacityFlags(bool hasTransparency, bool hasPartialAlpha) {
  mHasTransparency = hasTransparency;
  mHasPartialAlpha = hasPartialAlpha;
  mOpacityForced = true;
}

void MemoryImage::SetDrawFromBits(bool drawFromBits) { mDrawFromBits = drawFromBits; }

void MemoryImage::Clear() {
  uint32_t* bits = GetBits();
  std::fill(bits, bits + size_t(mWidth) * size_t(mHeight), 0u);
  MarkBitsChanged();
  NoteClearedPixels();
}

void MemoryImage::NoteClearedPixels() {
  // Blits onto an image whose flags say opaque take a path that writes opaque pixels; the
  // flags are not rescanned per blit, so cleared pixels must not leave them saying so.
  if (!mOpacityForced && mWidth > 0 && mHeight > 0)
    mHasTransparency = true;
}

void MemoryImage::ClearRect(const Rect& rect) {
  const Rect area = rect.Intersection(Rect(0, 0, mWidth, mHeight));
  if (area.mWidth <= 0 || area.mHeight <= 0)
    return;
  uint32_t* bits = GetBits();
  for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
    uint32_t* row = bits + size_t(y) * mWidth + area.mX;
    std::fill(row, row + area.mWidth, 0u);
  }
  MarkBitsChanged();
  NoteClearedPixels();
}

uint32_t* MemoryImage::GetPremultipliedNativeData(const NativeDisplay* display) {
  UpdateOpacityFlags();
  const NativeFormat format = FormatOf(display);
  if (HasNativeData()) {
    if (format == mNativeFormat)
      return mNativeData.data();
    // Built for another screen format: rebuild from the picture (kept by FreeNativeData).
    FreeNativeData();
  }
  const uint32_t* source;
  size_t count;
  if (HasPalette()) {
    source = mPalette.data();
    count = mPalette.size();
  } else {
    source = GetBits();
    count = size_t(mWidth) * size_t(mHeight);
  }
  mNativeData.resize(count);
  mNativeFormat = format;
  const NativeFormat& f = format;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = source[i];
    const uint32_t a1 = (c >> 24) + 1;
    const uint32_t red =
        (((c & 0xFF0000) * a1) >> 8 >> (24 - f.mBits[0]) << f.mShift[0]) & f.mMask[0];
    const uint32_t green =
        (((c & 0xFF00) * a1) >> 8 >> (16 - f.mBits[1]) << f.mShift[1]) & f.mMask[1];
    const uint32_t blue = (((c & 0xFF) * a1) >> 8 >> (8 - f.mBits[2]) << f.mShift[2]) & f.mMask[2];
    mNativeData[i] = red | green | blue | (c & 0xFF000000);
  }
  if (mNativeData.empty())
    return nullptr;
  return mNativeData.data();
}

const uint8_t* MemoryImage::GetAlphaRunData() {
  UpdateOpacityFlags();
  if (!mAlphaRunData.empty())
    return mAlphaRunData.data();
  if (HasPalette()) {
    BuildRunTable(mAlphaRunData, mWidth, mHeight,
                  [this](int i) { return AlphaClass(mPalette[mPaletteIndices[i]] >> 24); });
  } else if (HasNativeData()) {
    BuildRunTable(mAlphaRunData, mWidth, mHeight,
                  [this](int i) { return AlphaClass(mNativeData[i] >> 24); });
  } else {
    const uint32_t* bits = GetBits();
    BuildRunTable(mAlphaRunData, mWidth, mHeight,
                  [bits](int i) { return AlphaClass(bits[i] >> 24); });
  }
  return mAlphaRunData.empty() ? nullptr : mAlphaRunData.data();
}

const uint8_t* MemoryImage::GetAdditiveRunData(const NativeDisplay* display) {
  UpdateOpacityFlags();
  const bool current =
      !mAdditiveRunData.empty() && HasNativeData() && mNativeFormat == FormatOf(display);
  if (current)
    return mAdditiveRunData.data();
  const uint32_t* native = GetPremultipliedNativeData(display);
  if (HasPalette()) {
    BuildRunTable(mAdditiveRunData, mWidth, mHeight,
                  [this, native](int i) { return (native[mPaletteIndices[i]] & 0xFFFFFF) != 0; });
  } else {
    BuildRunTable(mAdditiveRunData, mWidth, mHeight,
                  [native](int i) { return (native[i] & 0xFFFFFF) != 0; });
  }
  return mAdditiveRunData.empty() ? nullptr : mAdditiveRunData.data();
}

void MemoryImage::FreeDerivedData() {
  if (!HasPixels())
    GetBits();
  Drop(mNativeData);
  Drop(mAdditiveRunData);
  Drop(mAlphaRunData);
}

void MemoryImage::FreeNativeData() {
  if (!HasPixels())
    GetBits();
  Drop(mNativeData);
  Drop(mAdditiveRunData);
}

void MemoryImage::FreeTextureData() {
  if (mHost)
    mHost->Remove3DData(this);
}

void MemoryImage::FreeDerivedAndTextureData() {
  FreeDerivedData();
  FreeTextureData();
}

void MemoryImage::ReleaseBits() {
  mPurgePending = true;
  if (mHost && mHost->Is3DAccelerated()) {
    // The textures hold the picture once they exist.
    if (mTextureData) {
      FreeBits();
      FreePaletteForm();
      FreeCompactForm();
    }
    return;
  }
  // The compact form is smaller than a native form would be: it stays.
  if (!HasBits() && !HasPalette())
    return;
  // Without a display, or before it has a pixel format, there is no native form to stand in
  // for the bits: keep them.
  const NativeDisplay* display = HostDisplay();
  if (!display || display->mBitCount == 0)
    return;
  GetPremultipliedNativeData(display);
  FreeBits();
}

void MemoryImage::ApplyPendingChanges() {
  if (mPalettePending)
    ConvertToPalette();
  if (mPurgePending)
    ReleaseBits();
}

bool MemoryImage::ConvertToPalette() {
  UpdateOpacityFlags();
  if (HasPalette())
    return true;
  const uint32_t* bits = GetBits();
  const size_t count = size_t(mWidth) * size_t(mHeight);
  std::vector<uint8_t> indices(count);
  // Unused entries repeat the first colour, so a scan of all 256 entries sees only the
  // picture's own colours.
  std::vector<uint32_t> palette(256, count ? bits[0] : 0u);
  if (!QuantizeToPalette(bits, mWidth, mHeight, indices.data(), palette.data())) {
    mPalettePending = false;
    return false;
  }
  mPalette = std::move(palette);
  mPaletteIndices = std::move(indices);
  FreeBits();
  Drop(mNativeData);
  mPalettePending = true;
  return true;
}

} // namespace Lark
