/*
 * Keeps a picture in memory and, where it can, also in a DirectDraw surface, and sends each draw
 * by one of three roads: the 3D device when the image's surface is the display's draw surface, the
 * surface blitters when a surface exists or can be made and the picture's opacity allows it, or
 * the memory image's software code. GenerateSurface builds the surface from the bits, choosing a
 * colour key for transparent pixels, and GetBits reads a surface back when the bits are gone. A
 * surface draw frees the memory copies, and changing the bits drops an unattached surface, so only
 * one copy is current. Locks are counted in mLockCount, with mLockedDesc shared by every reader
 * and writer of the locked pixels.
 */
#include "lark/graphics/DDImage.h"

#include "lark/graphics/D3DDrawPath.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/ImageHost.h"
#include "lark/graphics/SurfaceBlitters.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <vector>

namespace Lark {

using platform::DDFailed;
using platform::DisplayRect;

namespace {

// Truncates toward zero, so -0.5 gives 0, not -1.
int Trunc(double value) { return int(value); }

// Turns a box into edges one past its last pixel: (10, 20, 5, 3) gives left 10, top 20, right 15,
// bottom 23.
DisplayRect ToDisplayRect(int x, int y, int width, int height) {
  return {x, y, x + width, y + height};
}

} // namespace

// With no display the image stays memory-only, because every surface and 3D road checks mDisplay
// first.
DDImage::DDImage(DDInterface* display, ImageHost* host) : MemoryImage(host), mDisplay(display) {
  if (mDisplay)
    mDisplay->AddImage(this);
}

DDImage::~DDImage() {
  // The surface, and any lock still open on it, is released while the display is still known.
  ReleaseSurface();
  if (mDisplay)
    mDisplay->RemoveImage(this);
}

// ---- roads ----

bool DDImage::Is3DOn() const { return mDisplay && mDisplay->mIs3D; }

// Only the image drawn on by the display's 3D device takes the 3D road; other images on a 3D
// display are mostly drawn in software.
bool DDImage::Is3DHere() const {
  return Is3DOn() && mSurface && mSurface == mDisplay->mDrawSurface;
}

// Null when there is no display or its 3D object is not a D3DDrawPath; the dispatchers then draw
// nothing and still return.
D3DDrawPath* DDImage::D3D() const {
  return mDisplay ? dynamic_cast<D3DDrawPath*>(mDisplay->mD3D.get()) : nullptr;
}

// Cursor area images keep their surface blits even while the display runs in 3D (see Blit).
bool DDImage::IsCursorImage() const {
  return mDisplay && mSurface &&
         (mSurface == mDisplay->mOldCursorArea || mSurface == mDisplay->mNewCursorArea);
}

// Makes the surface on demand; false when none can be made, such as with no display or with
// partial alpha.
bool DDImage::SurfaceRoadAvailable() { return mSurface || GenerateSurface(); }

bool DDImage::BlitsPicturesInSoftware() const {
  // Partial alpha, and transparency not keyed from the first pixel, cannot be reproduced by a
  // keyed surface blit, so such pictures are blitted into memory.
  return mForceSoftware || mHasPartialAlpha || (mHasTransparency && !mColorKeyFromFirstPixel);
}

// ---- surface management ----

platform::DirectDrawSurface* DDImage::GetSurface() {
  if (!mSurface)
    GenerateSurface();
  // Still null when generation failed.
  return mSurface.get();
}

void DDImage::ReleaseSurface() {
  // One Unlock undoes any depth of nesting, because LockSurface locks the surface only at depth
  // zero.
  if (mSurface && mLockCount > 0)
    mSurface->Unlock();
  mLockCount = 0;
  mSurface.reset();
}

void DDImage::ForgetDisplay() {
  ReleaseSurface();
  mDisplay = nullptr;
}

// Replaces any surface; the image then never drops it in the purge and delete calls below, which
// return early for attached surfaces.
void DDImage::AttachSurface(std::shared_ptr<platform::DirectDrawSurface> surface) {
  ReleaseSurface();
  mSurfaceAttached = true;
  mSurface = std::move(surface);
  platform::SurfaceDesc desc;
  // The size follows the surface only when its description can be read; otherwise the old size
  // stays.
  if (mSurface && !DDFailed(mSurface->GetSurfaceDesc(desc))) {
    mWidth = desc.width;
    mHeight = desc.height;
  }
  mVideoOnly = false;
}

void DDImage::DeleteSurface() {
  if (!mSurface || mSurfaceAttached)
    return;
  // Before the surface goes, the picture is read back into bits unless bits or texture data
  // already hold it, so nothing is lost.
  if (!HasPixels() && !mTextureData)
    GetBits();
  ReleaseSurface();
}

void DDImage::DiscardMemoryData() {
  // Called after a surface draw: every memory form would still show the picture from before that
  // draw.
  FreeBits();
  FreePaletteForm();
  FreeCompactForm();
  FreeNativeAndRunData();
}

bool DDImage::LockSurface() {
  // The 3D draw surface is never locked here; callers treat false as no pixel access.
  if (Is3DHere())
    return false;
  if (mLockCount == 0) {
    // Cleared before the lock so a failed lock leaves no stale pixel pointer; the count is not
    // raised on failure.
    mLockedDesc = platform::SurfaceDesc();
    if (!mSurface)
      GenerateSurface();
    if (!mSurface || DDFailed(mSurface->Lock(mLockedDesc, platform::DDLOCK_WAIT)))
      return false;
  }
  ++mLockCount;
  return true;
}

bool DDImage::UnlockSurface() {
  // False when nothing is locked; the surface is unlocked only when the outermost lock ends.
  if (Is3DHere() || mLockCount <= 0)
    return false;
  if (--mLockCount == 0 && mSurface)
    mSurface->Unlock();
  return true;
}

// Packs 8-bit ARGB into the locked format, keeping each channel's top bits and dropping alpha. For
// 565 (red 5 bits at 11, green 6 at 5, blue 5 at 0), 0xFFFF8040 gives 0xF800 | 0x400 | 0x08 =
// 0xFC08. Needs a display and a locked description for the masks.
uint32_t DDImage::ToSurfacePixel(uint32_t c) const {
  const NativeDisplay& d = *mDisplay;
  const platform::PixelFormat& f = mLockedDesc.pixelFormat;
  return (((c >> (24 - d.mRedBits)) << d.mRedShift) & f.redMask) |
         (((c >> (16 - d.mGreenBits)) << d.mGreenShift) & f.greenMask) |
         (((c >> (8 - d.mBlueBits)) << d.mBlueShift) & f.blueMask);
}

// A pixel whose alpha is not 255 is written as the key, so the key must be a value no visible
// pixel converts to, or that pixel would vanish in keyed blits.
uint32_t DDImage::ChooseColorKey() {
  const uint32_t* bits = MemoryImage::GetBits();
  const size_t count = size_t(mWidth) * size_t(mHeight);
  // An empty picture gets key 0.
  if (count == 0)
    return 0;
  if (mColorKeyFromFirstPixel)
    return ToSurfacePixel(bits[0]);
  const bool wide = mLockedDesc.pixelFormat.bitCount == 32;
  // Only 16 and 32 bits are told apart; the 32-bit mask covers the 24 colour bits.
  const uint32_t valueMask = wide ? 0xFFFFFF : 0xFFFF;
  uint32_t key = 0;
  // The candidate is the first pixel not fully opaque; with none it stays 0.
  for (size_t i = 0; i < count; ++i)
    if (bits[i] >> 24 != 255) {
      key = ToSurfacePixel(bits[i]);
      break;
    }
  bool taken = false;
  for (size_t i = 0; i < count && !taken; ++i)
    taken = bits[i] >> 24 != 0 && (ToSurfacePixel(bits[i]) & valueMask) == (key & valueMask);
  if (!taken)
    return key;
  // One bit per display value, marking those an opaque pixel uses.
  std::vector<uint32_t> used((size_t(valueMask) + 1) / 32, 0);
  for (size_t i = 0; i < count; ++i)
    if (bits[i] >> 24 != 0) {
      const uint32_t value = ToSurfacePixel(bits[i]) & valueMask;
      used[value / 32] |= 1u << (value % 32);
    }
  // 16 bits: the lowest free value of the highest block of 32 that has one; 32 bits: the
  // lowest free value.
  auto freeIn = [&used](size_t block) {
    // countr_one gives the index of the lowest clear bit: a block of 0b0111 at index 5 yields 5 *
    // 32 + 3 = 163.
    return uint32_t(block * 32 + size_t(std::countr_one(used[block])));
  };
  if (wide) {
    for (size_t block = 0; block < used.size(); ++block)
      if (used[block] != ~0u)
        return freeIn(block);
  } else {
    for (size_t block = used.size(); block-- > 0;)
      if (used[block] != ~0u)
        return freeIn(block);
  }
  // Every value is in use, so the candidate is returned even though a visible pixel shares it.
  return key;
}

// With keyTransparent each pixel whose alpha is below 255 is written as key; other pixels are
// converted by ToSurfacePixel.
void DDImage::WriteBitsToSurface(bool keyTransparent, uint32_t key) {
  const uint32_t* bits = MemoryImage::GetBits();
  const SurfacePixels::Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
  // Only the overlap of the picture and the locked surface is written.
  const int width = std::min(mWidth, canvas.mWidth);
  const int height = std::min(mHeight, canvas.mHeight);
  auto write = [&](auto* row, const uint32_t* from) {
    using Pixel = std::remove_pointer_t<decltype(row)>;
    for (int x = 0; x < width; ++x) {
      const uint32_t c = from[x];
      row[x] = Pixel(keyTransparent && c >> 24 != 255 ? key : ToSurfacePixel(c));
    }
  };
  for (int y = 0; y < height; ++y) {
    uint8_t* row = canvas.mPixels + std::ptrdiff_t(y) * canvas.mPitch;
    const uint32_t* from = bits + size_t(y) * mWidth;
    // Formats other than 16 and 32 bits get no pixels written.
    if (mLockedDesc.pixelFormat.bitCount == 16)
      write(reinterpret_cast<uint16_t*>(row), from);
    else if (mLockedDesc.pixelFormat.bitCount == 32)
      write(reinterpret_cast<uint32_t*>(row), from);
  }
}

// Sets mWantSurface, which ApplyPendingChanges and ReleaseBits read to make the surface again
// after it is dropped.
bool DDImage::GenerateSurface() {
  if (mSurface)
    return true;
  if (!mDisplay)
    return false;
  UpdateOpacityFlags();
  // Partial alpha cannot live on a keyed surface, so such images never get one.
  if (mHasPartialAlpha)
    return false;
  mWantSurface = true;
  // The picture may be held as palette, native data or textures: the surface is made from
  // bits, so a purged picture does not turn into an empty surface.
  MemoryImage::GetBits();

  platform::SurfaceDesc desc;
  desc.flags = platform::DDSD_CAPS | platform::DDSD_HEIGHT | platform::DDSD_WIDTH;
  desc.width = mWidth;
  desc.height = mHeight;
  // mUseVideoMemory picks video or system memory; SetUseVideoMemory drops the surface so the next
  // call honours the change.
  desc.caps = mUseVideoMemory ? platform::DDSCAPS_VIDEOMEMORY : platform::DDSCAPS_SYSTEMMEMORY;

  // The display lock is held through creation, fill and keying.
  std::lock_guard<CritSect> guard(mDisplay->mLock);
  if (DDFailed(mDisplay->CreateSurface(desc, mSurface)) || !mSurface) {
    mSurface.reset();
    return false;
  }
  // A surface that cannot be locked never received the picture: it must not stand for it.
  if (!LockSurface()) {
    mSurface.reset();
    return false;
  }
  const bool keyed = mHasTransparency;
  const uint32_t key = keyed ? ChooseColorKey() : 0;
  // In first-pixel mode the pixels are written unkeyed: the first pixel's own colour becomes the
  // key, so every pixel of that colour turns transparent.
  WriteBitsToSurface(keyed && !mColorKeyFromFirstPixel, key);
  if (keyed) {
    // Low and high are equal: exactly one value is transparent.
    const platform::ColorKey colorKey{key, key};
    mSurface->SetColorKey(platform::DDCKEY_SRCBLT, &colorKey);
  }
  UnlockSurface();
  return true;
}

// Re-keys the surface from its stored first pixel, read at the primary surface's depth of 16 or 32
// bits.
bool DDImage::SetColorKeyFromFirstPixel() {
  if (!GenerateSurface())
    return false;
  // Video-only images report success without any change.
  if (mVideoOnly)
    return true;
  if (!mHasTransparency || !mColorKeyFromFirstPixel)
    return false;
  platform::SurfaceDesc primary;
  const bool known = mDisplay->mPrimarySurface &&
                     !DDFailed(mDisplay->mPrimarySurface->GetSurfaceDesc(primary)) &&
                     (primary.pixelFormat.bitCount == 16 || primary.pixelFormat.bitCount == 32);
  if (known && LockSurface()) {
    const void* first = mLockedDesc.surface;
    const uint32_t value = primary.pixelFormat.bitCount == 16
                               ? *static_cast<const uint16_t*>(first)
                               : *static_cast<const uint32_t*>(first);
    const platform::ColorKey colorKey{value, value};
    mSurface->SetColorKey(platform::DDCKEY_SRCBLT, &colorKey);
    UnlockSurface();
  }
  // True even when the primary's format is unknown or the lock fails and no key was set.
  return true;
}

bool DDImage::PlainSurfaceBlt(DDImage* source, const DisplayRect& from, const DisplayRect& to) {
  // An open lock is lifted for the blit and taken again afterwards, so callers holding a lock see
  // the same count.
  const bool relock = mLockCount > 0 && mSurface;
  if (relock)
    mSurface->Unlock();
  platform::DirectDrawSurface* fromSurface = source->GetSurface();
  platform::DirectDrawSurface* toSurface = GetSurface();
  if (fromSurface && toSurface) {
    // The source key is used whenever the source has transparency; the Blt result is not checked.
    const uint32_t flags =
        platform::DDBLT_WAIT | (source->mHasTransparency ? platform::DDBLT_KEYSRC : 0u);
    toSurface->Blt(&to, fromSurface, &from, flags);
  }
  // An open lock stays valid; its pointer may have moved.
  if (relock && DDFailed(mSurface->Lock(mLockedDesc, platform::DDLOCK_WAIT)))
    return false;
  // True when both surfaces existed and any relock succeeded, whether or not the blit drew.
  return fromSurface && toSurface;
}

// ---- memory operations ----

uint32_t* DDImage::GetBits() {
  // Reading back happens only when the bits are gone and a surface holds the picture.
  if (HasBits() || !mSurface)
    return MemoryImage::GetBits();
  // Video-only images get bits allocated but not read from the surface.
  const bool locked = !mVideoOnly && LockSurface();
  AllocateBits();
  uint32_t* bits = MemoryImage::GetBits();
  if (!locked)
    return bits;
  const SurfacePixels::Canvas canvas = SurfacePixels::CanvasOf(mLockedDesc);
  const NativeDisplay& d = *mDisplay;
  // Pixel values from low to high are the key range: they read back as fully transparent black.
  const bool keyed = (mLockedDesc.flags & platform::DDSD_CKSRCBLT) != 0;
  const uint32_t low = mLockedDesc.srcBltKey.low, high = mLockedDesc.srcBltKey.high;
  const int width = std::min(mWidth, canvas.mWidth);
  const int height = std::min(mHeight, canvas.mHeight);
  auto read = [&](const auto* row, uint32_t* to) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      // Pixels in the colour key are the picture's transparent ones.
      if (keyed && p >= low && p <= high) {
        to[x] = 0;
        continue;
      }
      // Channels are widened by shifting alone: 565 red 0xF800 gives (0x1F << 3) = 0xF8, so full
      // red reads back as 0xF8, not 0xFF.
      const uint32_t red = ((p >> d.mRedShift) << (8 - d.mRedBits)) & 0xFF;
      const uint32_t green = ((p >> d.mGreenShift) << (8 - d.mGreenBits)) & 0xFF;
      const uint32_t blue = ((p >> d.mBlueShift) << (8 - d.mBlueBits)) & 0xFF;
      to[x] = 0xFF000000 | red << 16 | green << 8 | blue;
    }
  };
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = canvas.mPixels + std::ptrdiff_t(y) * canvas.mPitch;
    uint32_t* to = bits + size_t(y) * mWidth;
    // Other depths leave the allocated bits unread.
    if (mLockedDesc.pixelFormat.bitCount == 16)
      read(reinterpret_cast<const uint16_t*>(row), to);
    else if (mLockedDesc.pixelFormat.bitCount == 32)
      read(reinterpret_cast<const uint32_t*>(row), to);
  }
  UnlockSurface();
  return bits;
}

// An unattached surface is dropped so the next surface draw remakes it from the new bits.
void DDImage::MarkBitsChanged() {
  MemoryImage::MarkBitsChanged();
  if (!mSurface)
    return;
  if (!mSurfaceAttached) {
    ReleaseSurface();
    return;
  }
  // An attached surface is the picture for life: the changed bits go onto it.
  if (HasBits() && LockSurface()) {
    WriteBitsToSurface(false, 0);
    UnlockSurface();
  }
}

// Once a surface exists the flags are no longer recomputed from the bits.
void DDImage::UpdateOpacityFlags() {
  // The flags of a surface image describe the picture its surface was made from.
  if (mSurface)
    return;
  MemoryImage::UpdateOpacityFlags();
}

// Negative sizes become 0; MarkBitsChanged drops an unattached surface that still shows the old
// picture.
void DDImage::Create(int width, int height) {
  FreeBits();
  FreePaletteForm();
  FreeCompactForm();
  mWidth = std::max(width, 0);
  mHeight = std::max(height, 0);
  MarkBitsChanged();
  FreeTextureData();
}

void DDImage::FreeNativeData() {
  // An attached surface is never freed here.
  if (mSurfaceAttached)
    return;
  MemoryImage::FreeNativeData();
  DeleteSurface();
}

void DDImage::FreeDerivedAndTextureData() {
  if (mSurfaceAttached)
    return;
  FreeDerivedData();
  FreeTextureData();
  DeleteSurface();
}

void DDImage::ApplyPendingChanges() {
  // Runs palette conversion, then purging, then surface creation: ConvertToPalette deletes the
  // surface, so making it last leaves one in place when wanted.
  if (mPalettePending)
    ConvertToPalette();
  if (mPurgePending)
    ReleaseBits();
  if (mWantSurface)
    GenerateSurface();
}

// Where the host is 3D accelerated, surfaces are read back and deleted and the memory forms are
// purged as usual; elsewhere a wanted surface, once made, holds the picture and the bits and
// palette form are freed.
void DDImage::ReleaseBits() {
  if (mSurfaceAttached)
    return;
  mPurgePending = true;
  UpdateOpacityFlags();
  ImageHost* host = GetHost();
  if (host && host->Is3DAccelerated()) {
    if (mSurface) {
      GetBits();
      DeleteSurface();
    }
    MemoryImage::ReleaseBits();
    return;
  }
  if (mWantSurface && GenerateSurface()) {
    FreeBits();
    FreePaletteForm();
    return;
  }
  MemoryImage::ReleaseBits();
}

bool DDImage::ConvertToPalette() {
  // After a successful conversion the surface is dropped; the next GenerateSurface remakes it from
  // the bits.
  if (!MemoryImage::ConvertToPalette())
    return false;
  DeleteSurface();
  return true;
}

void DDImage::SetUseVideoMemory(bool useVideoMemory) {
  if (useVideoMemory == mUseVideoMemory)
    return;
  mUseVideoMemory = useVideoMemory;
  // The picture is saved to bits and the surface dropped; the next GenerateSurface places it in
  // the newly chosen memory.
  GetBits();
  DeleteSurface();
}

// ---- draw dispatch ----

bool DDImage::FillPolygonHardware(const Point* vertices, int count, const Rect& clip,
                                  const Color& color, DrawMode mode, int offsetX, int offsetY) {
  // False only off the 3D draw surface; on it the call counts as handled even when there is no
  // D3DDrawPath.
  if (!Is3DHere())
    return false;
  if (D3DDrawPath* d3d = D3D())
    d3d->FillPoly(vertices, count, &clip, color, mode, offsetX, offsetY);
  return true;
}

void DDImage::FillRect(const Rect& rect, const Color& color, DrawMode mode) {
  if (Is3DHere()) {
    if (D3DDrawPath* d3d = D3D())
      d3d->FillRect(rect, color, mode);
    return;
  }
  UpdateOpacityFlags();
  // On a 3D display images other than the draw surface fill in memory.
  const bool software = mForceSoftware || mHasPartialAlpha ||
                        (mHasTransparency && !mColorKeyFromFirstPixel) || Is3DOn();
  if (software || !SurfaceRoadAvailable()) {
    MemoryImage::FillRect(rect, color, mode);
    return;
  }
  // Only normal and additive fills have surface forms; any other mode draws nothing on this road.
  bool drawn = false;
  if (mode == DRAWMODE_NORMAL)
    drawn = FillRectNormal(rect, color);
  else if (mode == DRAWMODE_ADDITIVE)
    drawn = FillRectAdditive(rect, color);
  if (drawn)
    DiscardMemoryData();
}

void DDImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                       DrawMode mode) {
  if (Is3DHere()) {
    if (D3DDrawPath* d3d = D3D())
      d3d->DrawLine(startX, startY, endX, endY, color, mode);
    return;
  }
  UpdateOpacityFlags();
  // Straight lines in software go to the memory image's line code; on the surface road they become
  // rectangle fills below.
  const bool straight = startY == endY || startX == endX;
  // Any transparency sends lines to software, stricter than fills, which allow first-pixel keying.
  const bool software = mForceSoftware || mHasPartialAlpha || mHasTransparency || Is3DOn();
  if (software || !SurfaceRoadAvailable()) {
    if (straight) {
      MemoryImage::DrawLine(startX, startY, endX, endY, color, mode);
      return;
    }
    // The memory image's own walkers, not this image's surface ones.
    if (mode == DRAWMODE_NORMAL)
      MemoryImage::DrawLineNormal(startX, startY, endX, endY, color);
    else if (mode == DRAWMODE_ADDITIVE)
      MemoryImage::DrawLineAdditive(startX, startY, endX, endY, color);
    else
      return;
    // The walkers changed the bits directly, so the stale surface is dropped.
    MarkBitsChanged();
    return;
  }
  // A horizontal line becomes a one-pixel-tall fill: (3.7, 5) to (10.2, 5) gives left 3, width 10
  // - 3 + 1 = 8.
  if (startY == endY) {
    const int left = Trunc(std::min(startX, endX));
    FillRect(Rect(left, Trunc(startY), Trunc(std::max(startX, endX)) - left + 1,
                  Trunc(endY) - Trunc(startY) + 1),
             color, mode);
    return;
  }
  // A vertical line is the same fill turned on its side, one pixel wide.
  if (startX == endX) {
    const int top = Trunc(std::min(startY, endY));
    FillRect(Rect(Trunc(startX), top, Trunc(endX) - Trunc(startX) + 1,
                  Trunc(std::max(startY, endY)) - top + 1),
             color, mode);
    return;
  }
  bool drawn = false;
  if (mode == DRAWMODE_NORMAL || mode == DRAWMODE_ADDITIVE)
    drawn = SurfaceDrawLine(startX, startY, endX, endY, color, mode == DRAWMODE_ADDITIVE);
  if (drawn)
    DiscardMemoryData();
}

void DDImage::Blit(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                   DrawMode mode) {
  UpdateOpacityFlags();
  if (Is3DHere()) {
    // A surface-backed source in normal mode, untinted and without partial alpha, is copied by a
    // plain Blt after clipping; every other blit goes to the 3D device.
    auto* surfaceSource = dynamic_cast<DDImage*>(source);
    if (surfaceSource && surfaceSource->HasSurface() && mode == DRAWMODE_NORMAL &&
        color == Color::White && !surfaceSource->mHasPartialAlpha) {
      Rect area = sourceRect;
      if (SurfacePixels::ClipBlit(mWidth, mHeight, source->GetWidth(), source->GetHeight(), false,
                                  x, y, area))
        PlainSurfaceBlt(surfaceSource, ToDisplayRect(area.mX, area.mY, area.mWidth, area.mHeight),
                        ToDisplayRect(x, y, area.mWidth, area.mHeight));
    } else if (D3DDrawPath* d3d = D3D()) {
      d3d->Blit(source, float(x), float(y), sourceRect, color, mode, false);
    }
    return;
  }
  // On a 3D display only cursor area images keep their surface blits.
  const bool software = BlitsPicturesInSoftware() || (Is3DOn() && !IsCursorImage());
  if (software || !SurfaceRoadAvailable()) {
    // The memory image's own blitters, not this image's surface ones.
    if (mode == DRAWMODE_NORMAL)
      MemoryImage::BlitNormal(source, x, y, sourceRect, color);
    else if (mode == DRAWMODE_ADDITIVE)
      MemoryImage::BlitAdditive(source, x, y, sourceRect, color);
    return;
  }
  bool drawn = false;
  if (mode == DRAWMODE_NORMAL)
    drawn = SurfaceBlitNormal(source, x, y, sourceRect, color);
  else if (mode == DRAWMODE_ADDITIVE)
    drawn = SurfaceBlitRuns(source, x, y, sourceRect, color, true, false);
  if (drawn)
    DiscardMemoryData();
}

void DDImage::BlitAtFloat(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                          const Color& color, DrawMode mode) {
  // Off the 3D draw surface this is a rotation by zero.
  if (!Is3DHere()) {
    BlitRotated(source, x, y, sourceRect, clip, color, mode, 0.0, 0.0f, 0.0f);
    return;
  }
  D3DDrawPath* d3d = D3D();
  if (!d3d)
    return;
  const FRect place(x, y, sourceRect.mWidth, sourceRect.mHeight);
  const FRect part = place.Intersection(FRect(clip.mX, clip.mY, clip.mWidth, clip.mHeight));
  // Fully inside the clip it is a plain blit; partly inside, a clipped one; fully outside,
  // nothing. Place (10.5, 4, 20, 20) with clip (0, 0, 25, 100) has part width 14.5, so it is
  // clipped.
  if (part.mWidth == place.mWidth && part.mHeight == place.mHeight)
    d3d->Blit(source, x, y, sourceRect, color, mode, true);
  else if (part.mWidth > 0 && part.mHeight > 0)
    d3d->BlitAtFloat(source, x, y, sourceRect, color, clip, mode);
}

// The draws off the integer grid take the software road as fills do (rotated, filtered
// stretch) or never (unfiltered and mirrored stretches, matrix and triangle blits); their
// surface forms are in DDImageTransformed.cpp. A surface draw leaves the surface as the only
// copy of the picture, so the memory copies go: a later software draw must not bring back
// the picture from before it.
void DDImage::BlitRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                          const Color& color, DrawMode mode, double angle, float centreX,
                          float centreY) {
  // Video-only images skip rotated draws entirely.
  if (mVideoOnly)
    return;
  UpdateOpacityFlags();
  if (Is3DHere()) {
    if (D3DDrawPath* d3d = D3D())
      d3d->BlitRotated(source, x, y, clip, color, mode, angle, centreX, centreY, sourceRect);
    return;
  }
  const bool software = mForceSoftware || mHasPartialAlpha ||
                        (mHasTransparency && !mColorKeyFromFirstPixel) || Is3DOn();
  if (software || !SurfaceRoadAvailable()) {
    MemoryImage::BlitRotated(source, x, y, sourceRect, clip, color, mode, angle, centreX, centreY);
    return;
  }
  if (SurfaceBlitRotated(source, x, y, sourceRect, clip, color, mode, angle, centreX, centreY))
    DiscardMemoryData();
}

void DDImage::BlitStretched(Image* source, const Rect& destRect, const Rect& sourceRect,
                            const Rect& clip, const Color& color, DrawMode mode, bool unfiltered) {
  UpdateOpacityFlags();
  // A stretch to the source's own size (a tinted cel, its tint changing every frame) is a
  // blit where the blit road gives the same pixels: on the 3D device, and unfiltered where
  // both take the surface road.
  if (destRect.mWidth == sourceRect.mWidth && destRect.mHeight == sourceRect.mHeight && source &&
      sourceRect.mWidth > 0 && sourceRect.mHeight > 0 &&
      Rect(0, 0, source->GetWidth(), source->GetHeight()).Intersection(sourceRect) == sourceRect &&
      (Is3DHere() ||
       (unfiltered && !Is3DOn() && !BlitsPicturesInSoftware() && SurfaceRoadAvailable()))) {
    // Example: destRect (50, 60, 20, 10) clipped from x = 55 gives part (55, 60, 15, 10), and the
    // source rectangle moves right by 5.
    const Rect part = destRect.Intersection(clip).Intersection(Rect(0, 0, mWidth, mHeight));
    if (part.mWidth > 0 && part.mHeight > 0)
      Blit(source, part.mX, part.mY,
           Rect(sourceRect.mX + part.mX - destRect.mX, sourceRect.mY + part.mY - destRect.mY,
                part.mWidth, part.mHeight),
           color, mode);
    return;
  }
  if (Is3DHere()) {
    if (D3DDrawPath* d3d = D3D())
      d3d->BlitStretched(source, destRect, sourceRect, clip, color, mode, unfiltered, false);
    return;
  }
  // Unfiltered stretches go to software only when no surface can be made.
  const bool software =
      !unfiltered && (mForceSoftware || mHasPartialAlpha || mHasTransparency || Is3DOn());
  if (software || !SurfaceRoadAvailable()) {
    MemoryImage::BlitStretched(source, destRect, sourceRect, clip, color, mode, unfiltered);
    return;
  }
  if (SurfaceBlitStretched(source, destRect, sourceRect, clip, color, mode, unfiltered, false))
    DiscardMemoryData();
}

void DDImage::BlitStretchedMirrored(Image* source, const Rect& destRect, const Rect& sourceRect,
                                    const Rect& clip, const Color& color, DrawMode mode,
                                    bool unfiltered) {
  UpdateOpacityFlags();
  if (Is3DHere()) {
    if (D3DDrawPath* d3d = D3D())
      d3d->BlitStretched(source, destRect, sourceRect, clip, color, mode, unfiltered, true);
    return;
  }
  // Mirrored stretches take the surface road whatever the picture's opacity.
  if (!SurfaceRoadAvailable()) {
    MemoryImage::BlitStretchedMirrored(source, destRect, sourceRect, clip, color, mode, unfiltered);
    return;
  }
  if (SurfaceBlitStretched(source, destRect, sourceRect, clip, color, mode, unfiltered, true))
    DiscardMemoryData();
}

void DDImage::BlitTransformed(Image* source, float x, float y, const Transform3x3& transform,
                              const Rect& clip, const Color& color, DrawMode mode,
                              const Rect& sourceRect, bool bilinear) {
  if (Is3DHere()) {
    if (D3DDrawPath* d3d = D3D())
      d3d->BlitTransformed(source, &clip, color, mode, sourceRect, transform, bilinear, x, y, true);
    return;
  }
  if (!SurfaceRoadAvailable()) {
    MemoryImage::BlitTransformed(source, x, y, transform, clip, color, mode, sourceRect, bilinear);
    return;
  }
  if (SurfaceBlitTransformed(source, x, y, transform, clip, color, mode, sourceRect, bilinear))
    DiscardMemoryData();
}

void DDImage::BlitTriangles(Image* source, const TriVertex (*triangles)[3], int count,
                            const Rect& clip, const Color& color, DrawMode mode, float offsetX,
                            float offsetY, bool bilinear) {
  if (Is3DHere()) {
    // The 3D call is given no clip rectangle.
    if (D3DDrawPath* d3d = D3D())
      d3d->BlitTriangles(triangles, count, color, mode, source, offsetX, offsetY, bilinear);
    return;
  }
  if (!SurfaceRoadAvailable()) {
    MemoryImage::BlitTriangles(source, triangles, count, clip, color, mode, offsetX, offsetY,
                               bilinear);
    return;
  }
  if (SurfaceBlitTriangles(source, triangles, count, clip, color, mode, offsetX, offsetY, bilinear))
    DiscardMemoryData();
}

void DDImage::BlitMirrored(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                           DrawMode mode) {
  UpdateOpacityFlags();
  if (Is3DHere()) {
    if (D3DDrawPath* d3d = D3D())
      d3d->BlitMirrored(source, float(x), float(y), sourceRect, color, mode, false);
    return;
  }
  // Memory images have no mirrored blit: without a surface nothing is drawn, and nothing
  // is lost.
  if (!SurfaceRoadAvailable())
    return;
  bool drawn = false;
  if (mode == DRAWMODE_NORMAL || mode == DRAWMODE_ADDITIVE)
    drawn = SurfaceBlitRuns(source, x, y, sourceRect, color, mode == DRAWMODE_ADDITIVE, true);
  if (drawn)
    DiscardMemoryData();
}

// ---- the surface blitters' entry points (kernels in SurfaceBlitters.cpp) ----

void DDImage::BlitNormal(Image* source, int x, int y, const Rect& sourceRect, const Color& color) {
  // Goes straight to the surface kernel: unlike the dispatchers above, no road is chosen and the
  // memory copies are kept.
  SurfaceBlitNormal(source, x, y, sourceRect, color);
}

void DDImage::BlitAdditive(Image* source, int x, int y, const Rect& sourceRect,
                           const Color& color) {
  SurfaceBlitRuns(source, x, y, sourceRect, color, true, false);
}

void DDImage::BlitMirroredNormal(Image* source, int x, int y, const Rect& sourceRect,
                                 const Color& color) {
  SurfaceBlitRuns(source, x, y, sourceRect, color, false, true);
}

void DDImage::BlitMirroredAdditive(Image* source, int x, int y, const Rect& sourceRect,
                                   const Color& color) {
  SurfaceBlitRuns(source, x, y, sourceRect, color, true, true);
}

void DDImage::DrawLineNormal(double startX, double startY, double endX, double endY,
                             const Color& color) {
  SurfaceDrawLine(startX, startY, endX, endY, color, false);
}

void DDImage::DrawLineAdditive(double startX, double startY, double endX, double endY,
                               const Color& color) {
  SurfaceDrawLine(startX, startY, endX, endY, color, true);
}

} // namespace Lark
