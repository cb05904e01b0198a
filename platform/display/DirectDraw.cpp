// Stands in for DirectDraw: the display object, its clipper and its surfaces, in CPU memory.
#include "platform/display/DirectDraw.h"

#include "platform/display/DisplaySettings.h"
#include "platform/display/PixelAccess.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

// What a display object shares with its surfaces: the mode, the window and the video memory.
struct DisplayDevice {
  // Re-entrant: a surface whose last reference goes while the device is locked (losing
  // surfaces, for one) locks it again in its destructor.
  std::recursive_mutex mutex;
  // The window given to SetCooperativeLevel; frames of the primary go to it, and a null one stops
  // them.
  DisplayWindow* window = nullptr;
  // The flags of the last accepted cooperative level. It stays 0 until one is set, and
  // CreateSurface refuses a primary while it is 0.
  uint32_t level = 0;
  int modeWidth = 0;
  int modeHeight = 0;
  PixelFormat modeFormat;
  // True only after SetDisplayMode. UseDesktopMode clears it, so going back to the desktop loses
  // surfaces once and not again.
  bool modeSet = false;
  uint32_t videoTotal = 0;
  // The sum of the video bytes of the live surfaces: added in CreateSurface and given back by each
  // surface's destructor.
  uint32_t videoUsed = 0;
  // Weak, so the device keeps no surface alive. Expired entries are pruned when a surface is
  // created.
  std::vector<std::weak_ptr<DirectDrawSurface>> surfaces;
  DirectDrawSurface* primary = nullptr; // cleared by the primary's destructor
  std::vector<uint8_t> frame;           // composes a window partly off the desktop
  DisplayRect shownClient;              // where on the desktop the window's last frame came from

  void UseDesktopMode() {
    const DisplaySettings& s = GetDisplaySettings();
    modeWidth = s.desktopWidth;
    modeHeight = s.desktopHeight;
    modeFormat = PixelFormatForDepth(s.desktopBitCount, s.desktopUses555);
    modeSet = false;
  }
  // Surfaces already destroyed fail to lock and are skipped; only live ones are marked lost.
  void LoseAll() {
    for (auto& weak : surfaces) {
      if (auto surface = weak.lock()) {
        surface->MarkLost();
      }
    }
  }
};

// Each format gives flags, bits per pixel, then the red, green, blue and alpha masks. 565 gives
// green six bits, while 555 leaves the top bit unused.
PixelFormat PixelFormatRgb565() { return {DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0}; }
PixelFormat PixelFormatRgb555() { return {DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F, 0}; }
PixelFormat PixelFormatXrgb8888() { return {DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, 0}; }
PixelFormat PixelFormatRgb888() { return {DDPF_RGB, 24, 0xFF0000, 0xFF00, 0xFF, 0}; }
PixelFormat PixelFormatArgb8888() {
  return {DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
}
PixelFormat PixelFormatArgb4444() {
  return {DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x0F00, 0x00F0, 0x000F, 0xF000};
}
PixelFormat PixelFormatPalette8() { return {DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0, 0}; }

// A 16-bit depth picks 555 or 565 by the flag. Any other unlisted depth gives a value-initialised
// format.
PixelFormat PixelFormatForDepth(int bitCount, bool use555) {
  switch (bitCount) {
  case 8:
    return PixelFormatPalette8();
  case 16:
    return use555 ? PixelFormatRgb555() : PixelFormatRgb565();
  case 24:
    return PixelFormatRgb888();
  case 32:
    return PixelFormatXrgb8888();
  default:
    return {};
  }
}

// For {0,0,10,10} and {5,5,20,20} this gives {5,5,10,10}. Disjoint rectangles give the all-zero
// rectangle, so every empty result compares equal.
DisplayRect IntersectRects(const DisplayRect& a, const DisplayRect& b) {
  DisplayRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
  if (r.IsEmpty()) {
    return {};
  }
  return r;
}

// An empty operand is ignored, so the result bounds only real areas; two empty operands give the
// all-zero rectangle.
DisplayRect UniteRects(const DisplayRect& a, const DisplayRect& b) {
  if (a.IsEmpty()) {
    return b.IsEmpty() ? DisplayRect{} : b;
  }
  if (b.IsEmpty()) {
    return a;
  }
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// An empty rectangle here stands for the whole frame, as in WholeFrame. So an empty operand wins,
// and only two real changes are united.
DisplayRect UniteChanges(const DisplayRect& a, const DisplayRect& b) {
  if (a.IsEmpty() || b.IsEmpty()) {
    return {};
  }
  return UniteRects(a, b);
}

namespace {

// A 16384-square surface of 32-bit pixels has a pitch of 65536 and 2^30 bytes in all.
constexpr int kMaxSurfaceSide = 16384;

bool IsSupportedDepth(int bitCount) {
  return bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

bool Contains(const DisplayRect& outer, const DisplayRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

} // namespace

// ---- clipper ----

DDResult DirectDrawClipper::SetHWnd(uint32_t, DisplayWindow* window) {
  // The configured result is checked before the argument, so a forced failure is returned even for
  // a null window.
  DDResult forced = GetDisplaySettings().setHWndResult;
  if (DDFailed(forced)) {
    return forced;
  }
  if (!window) {
    return DDERR_INVALIDPARAMS;
  }
  mWindow = window;
  return DD_OK;
}

// ---- display object ----

DirectDraw::DirectDraw(bool version7)
    : mVersion7(version7), mDevice(std::make_shared<DisplayDevice>()) {
  // The object starts in the desktop mode with modeSet false, so nothing is lost until a mode is
  // set.
  mDevice->UseDesktopMode();
  mDevice->videoTotal = GetDisplaySettings().videoMemoryBytes;
}

DirectDraw::~DirectDraw() = default;

// The result is this same object through shared_from_this, so the object must already be owned by
// a shared_ptr, as the create functions make it. out is reset first, so any failure leaves it
// null.
DDResult DirectDraw::QueryDirectDraw(std::shared_ptr<DirectDraw>& out) {
  out.reset();
  DDResult forced = GetDisplaySettings().queryInterfaceResult;
  if (DDFailed(forced)) {
    return forced;
  }
  out = shared_from_this();
  return DD_OK;
}

DDResult DirectDraw::SetCooperativeLevel(DisplayWindow* window, uint32_t flags) {
  bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
  bool fullScreen = (flags & DDSCL_FULLSCREEN) != 0;
  bool normal = (flags & DDSCL_NORMAL) != 0;
  // Exactly one of NORMAL alone or EXCLUSIVE with FULLSCREEN passes. EXCLUSIVE without FULLSCREEN
  // fails, all three together fail, and 0 fails.
  if (exclusive != fullScreen || (normal && exclusive) || (!normal && !exclusive)) {
    return DDERR_INVALIDPARAMS;
  }
  if (exclusive) {
    if (!window) {
      return DDERR_NOHWND;
    }
    DDResult forced = GetDisplaySettings().exclusiveLevelResult;
    if (DDFailed(forced)) {
      return forced;
    }
  }
  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  if (!exclusive && mDevice->modeSet) {
    // Giving up the screen puts the desktop mode back, which loses every surface.
    mDevice->UseDesktopMode();
    mDevice->LoseAll();
  }
  // The window is replaced at either level; at the normal level it may be null.
  mDevice->window = window;
  mDevice->level = flags;
  return DD_OK;
}

DDResult DirectDraw::SetDisplayMode(int width, int height, int bitCount) {
  // A mode needs the exclusive level. Setting one loses every surface, even when the mode is
  // unchanged.
  if (!(mDevice->level & DDSCL_EXCLUSIVE)) {
    return DDERR_NOEXCLUSIVEMODE;
  }
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
      !IsSupportedDepth(bitCount)) {
    return DDERR_INVALIDMODE;
  }
  const DisplaySettings& s = GetDisplaySettings();
  if (DDFailed(s.displayModeResult)) {
    return s.displayModeResult;
  }
  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  mDevice->modeWidth = width;
  mDevice->modeHeight = height;
  // 16 bits follows the desktop's 555 setting, as the desktop mode does.
  mDevice->modeFormat = PixelFormatForDepth(bitCount, s.desktopUses555);
  mDevice->modeSet = true;
  mDevice->LoseAll();
  return DD_OK;
}

// This loses surfaces only if a mode had been set; otherwise it is a no-op.
DDResult DirectDraw::RestoreDisplayMode() {
  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  if (mDevice->modeSet) {
    mDevice->UseDesktopMode();
    mDevice->LoseAll();
  }
  return DD_OK;
}

DDResult DirectDraw::GetDisplayMode(SurfaceDesc& out) const {
  out = SurfaceDesc();
  out.flags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH;
  out.width = mDevice->modeWidth;
  out.height = mDevice->modeHeight;
  out.pixelFormat = mDevice->modeFormat;
  // The pitch is rounded up to 4 bytes: 641 pixels of 24 bits are 1923 bytes, which gives 1924.
  out.pitch = (out.width * out.pixelFormat.BytesPerPixel() + 3) & ~3;
  return DD_OK;
}

DDResult DirectDraw::CreateClipper(uint32_t, std::shared_ptr<DirectDrawClipper>& out) {
  out.reset();
  DDResult forced = GetDisplaySettings().createClipperResult;
  if (DDFailed(forced)) {
    return forced;
  }
  out = std::make_shared<DirectDrawClipper>();
  return DD_OK;
}

DDResult DirectDraw::GetMonitorFrequency(uint32_t& hz) const {
  const DisplaySettings& s = GetDisplaySettings();
  if (DDFailed(s.monitorFrequencyResult)) {
    return s.monitorFrequencyResult;
  }
  // A negative configured frequency is reported as 0.
  hz = static_cast<uint32_t>(std::max(0, s.monitorFrequency));
  return DD_OK;
}

DDResult DirectDraw::GetAvailableVidMem(uint32_t caps, uint32_t& total, uint32_t& free) const {
  DDResult forced = GetDisplaySettings().availableVidMemResult;
  if (DDFailed(forced)) {
    return forced;
  }
  // Only video memory is counted, so a request naming system memory is refused. free is the budget
  // minus what live surfaces hold.
  if (caps & DDSCAPS_SYSTEMMEMORY) {
    return DDERR_INVALIDCAPS;
  }
  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  total = mDevice->videoTotal;
  free = mDevice->videoTotal - mDevice->videoUsed;
  return DD_OK;
}

DDResult DirectDraw::FlipToGDISurface() { return DD_OK; }

DDResult DirectDraw::GetDeviceIdentifier(uint32_t, DeviceIdentifier& out) const {
  const DisplaySettings& s = GetDisplaySettings();
  if (DDFailed(s.deviceIdentifierResult)) {
    return s.deviceIdentifierResult;
  }
  out = s.identifier;
  return DD_OK;
}

// This marks every live surface lost, just as a mode change does.
void DirectDraw::LoseSurfaces() {
  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  mDevice->LoseAll();
}

DDResult DirectDraw::CreateSurface(const SurfaceDesc& desc,
                                   std::shared_ptr<DirectDrawSurface>& out) {
  out.reset();
  // Caps count only when DDSD_CAPS says they were given. Asking for both system and video memory
  // is refused.
  uint32_t caps = (desc.flags & DDSD_CAPS) ? desc.caps : 0;
  if ((caps & DDSCAPS_SYSTEMMEMORY) && (caps & DDSCAPS_VIDEOMEMORY)) {
    return DDERR_INVALIDCAPS;
  }
  bool primary = (caps & DDSCAPS_PRIMARYSURFACE) != 0;
  SurfaceDesc made = desc;
  made.caps = caps;
  made.caps2 = desc.caps2;
  {
    std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
    if (primary) {
      // A primary takes its size and format from the current mode, so giving any of them is an
      // error. The device holds one primary at a time.
      if (desc.flags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT)) {
        return DDERR_INVALIDPARAMS;
      }
      if (mDevice->level == 0) {
        return DDERR_NOCOOPERATIVELEVELSET;
      }
      if (mDevice->primary) {
        return DDERR_PRIMARYSURFACEALREADYEXISTS;
      }
      if (caps & DDSCAPS_FLIP) {
        if (!(mDevice->level & DDSCL_EXCLUSIVE)) {
          return DDERR_NOEXCLUSIVEMODE;
        }
        // A flipping primary needs the exclusive level, COMPLEX and a count of at least 1. Only
        // one back buffer is made, whatever the count.
        if (!(caps & DDSCAPS_COMPLEX) || !(desc.flags & DDSD_BACKBUFFERCOUNT) ||
            desc.backBufferCount < 1) {
          return DDERR_INVALIDCAPS;
        }
      }
      made.width = mDevice->modeWidth;
      made.height = mDevice->modeHeight;
      made.pixelFormat = mDevice->modeFormat;
    } else {
      if (caps & (DDSCAPS_FLIP | DDSCAPS_BACKBUFFER)) {
        return DDERR_INVALIDCAPS;
      }
      // Other surfaces must give both sides, each 1 to kMaxSurfaceSide. Without a format they take
      // the mode's.
      if (!(desc.flags & DDSD_WIDTH) || !(desc.flags & DDSD_HEIGHT) || desc.width <= 0 ||
          desc.height <= 0 || desc.width > kMaxSurfaceSide || desc.height > kMaxSurfaceSide) {
        return DDERR_INVALIDPARAMS;
      }
      if (desc.flags & DDSD_PIXELFORMAT) {
        if (!IsSupportedDepth(desc.pixelFormat.bitCount)) {
          return DDERR_INVALIDPIXELFORMAT;
        }
      } else {
        made.pixelFormat = mDevice->modeFormat;
      }
    }
    if (!IsSupportedDepth(made.pixelFormat.bitCount)) {
      return DDERR_INVALIDPIXELFORMAT;
    }
  }
  // The filter runs outside the lock and sees the finished description; its failure ends creation
  // before any memory is made.
  const DisplaySettings& s = GetDisplaySettings();
  if (s.surfaceFilter) {
    DDResult forced = s.surfaceFilter(made);
    if (DDFailed(forced)) {
      return forced;
    }
  }

  auto surface = std::make_shared<DirectDrawSurface>(mDevice, made);
  // A windowed primary tries memory the window can show. UseSharedFrame ignores memory of another
  // pitch or without pixels, and the surface then keeps its own buffer.
  if (primary && !(mDevice->level & DDSCL_EXCLUSIVE) && mDevice->window) {
    // A windowed screen lives in memory the window shows without copying, where it has any.
    surface->UseSharedFrame(
        mDevice->window->MakeSharedFrame(made.width, made.height, made.pixelFormat));
  }
  std::vector<std::shared_ptr<DirectDrawSurface>> chain{surface};
  if (primary && (caps & DDSCAPS_FLIP)) {
    SurfaceDesc back = made;
    // Clearing the primary and front-buffer caps keeps ShowIfVisible from showing the back buffer.
    // A count of 0 keeps its description from reporting one.
    back.caps = (caps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER)) | DDSCAPS_BACKBUFFER;
    back.backBufferCount = 0;
    surface->mBackBuffer = std::make_shared<DirectDrawSurface>(mDevice, back);
    chain.push_back(surface->mBackBuffer);
  }

  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  // Surfaces that live in video memory take from the card's budget.
  bool inVideo = (caps & DDSCAPS_VIDEOMEMORY) || primary;
  uint32_t bytes = 0;
  if (inVideo) {
    for (auto& part : chain) {
      bytes += static_cast<uint32_t>(part->Bytes());
    }
    // On failure the new surfaces are dropped with mVideoBytes still 0, so their destructors give
    // nothing back.
    if (bytes > mDevice->videoTotal - mDevice->videoUsed) {
      return DDERR_OUTOFVIDEOMEMORY;
    }
    for (auto& part : chain) {
      part->mVideoBytes = static_cast<uint32_t>(part->Bytes());
    }
    mDevice->videoUsed += bytes;
  }
  std::erase_if(mDevice->surfaces, [](const auto& weak) { return weak.expired(); });
  for (auto& part : chain) {
    mDevice->surfaces.push_back(part);
  }
  if (primary) {
    // A raw pointer; the primary's destructor clears it, which lets a later primary be created.
    mDevice->primary = surface.get();
  }
  out = surface;
  return DD_OK;
}

DDResult DirectDrawCreate(std::shared_ptr<DirectDraw>& out) {
  out.reset();
  DDResult forced = GetDisplaySettings().createResult;
  if (DDFailed(forced)) {
    return forced;
  }
  out = std::make_shared<DirectDraw>(false);
  return DD_OK;
}

DDResult DirectDrawCreateEx(std::shared_ptr<DirectDraw>& out) {
  out.reset();
  DDResult forced = GetDisplaySettings().createExResult;
  if (DDFailed(forced)) {
    return forced;
  }
  out = std::make_shared<DirectDraw>(true);
  return DD_OK;
}

// Each entry is found only when the settings say the library has it. A null name acts as an empty
// one and finds nothing.
DirectDrawCreateFn FindDirectDrawEntry(const char* name) {
  const DisplaySettings& s = GetDisplaySettings();
  std::string entry = name ? name : "";
  if (entry == "DirectDrawCreate" && s.hasDirectDrawCreate) {
    return &DirectDrawCreate;
  }
  if (entry == "DirectDrawCreateEx" && s.hasDirectDrawCreateEx) {
    return &DirectDrawCreateEx;
  }
  return nullptr;
}

// ---- surfaces ----

DirectDrawSurface::DirectDrawSurface(std::shared_ptr<DisplayDevice> device, const SurfaceDesc& desc)
    : mDevice(std::move(device)), mCaps(desc.caps), mCaps2(desc.caps2), mWidth(desc.width),
      mHeight(desc.height), mBackBufferCount(desc.backBufferCount), mFormat(desc.pixelFormat) {
  // Rows start on 4-byte boundaries, as device-independent bitmaps do; callers must use the
  // pitch, not the width.
  mPitch = (mWidth * mFormat.BytesPerPixel() + 3) & ~3;
  // The pixels start zeroed. mData points into mPixels until UseSharedFrame or Flip repoints it.
  mPixels.assign(Bytes(), 0);
  mData = mPixels.data();
  // The source key is taken only when DDSD_CKSRCBLT says it was given.
  if (desc.flags & DDSD_CKSRCBLT) {
    mHasKey = true;
    mKey = desc.srcBltKey;
  }
}

DirectDrawSurface::~DirectDrawSurface() {
  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  // The release is clamped to what is used, so videoUsed never wraps below zero.
  mDevice->videoUsed -= std::min(mVideoBytes, mDevice->videoUsed);
  if (mDevice->primary == this) {
    mDevice->primary = nullptr;
  }
}

// Only memory with the surface's own pitch is taken. It is cleared to match a new surface, and the
// surface's own buffer is freed.
void DirectDrawSurface::UseSharedFrame(std::shared_ptr<SharedFrame> shared) {
  if (!shared || shared->Pitch() != mPitch || !shared->Pixels()) {
    return;
  }
  mShared = std::move(shared);
  mData = mShared->Pixels();
  std::memset(mData, 0, Bytes());
  mPixels = {};
}

bool DirectDrawSurface::ShareWindowMemory() {
  if (mShared) {
    return true;
  }
  // Primaries and back buffers never switch memory, nor does a surface while IsBusy reports true.
  if ((mCaps & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_BACKBUFFER)) || IsBusy()) {
    return false;
  }
  DisplayWindow* window;
  {
    std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
    // The window is read under the lock, but the shared frame is made after the lock is released.
    window = mDevice->window;
  }
  if (window) {
    UseSharedFrame(window->MakeSharedFrame(mWidth, mHeight, mFormat));
  }
  return mShared != nullptr;
}

DDResult DirectDrawSurface::ShowInWindow(const DisplayRect* changed) {
  if (!mShared) {
    return DDERR_UNSUPPORTED;
  }
  if (mLost) {
    return DDERR_SURFACELOST;
  }
  if (IsBusy()) {
    return DDERR_SURFACEBUSY;
  }
  FrameView frame;
  // A change wholly outside the surface shows nothing and still succeeds.
  if (!WholeFrame(changed, frame)) {
    return DD_OK;
  }
  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  if (!mDevice->window) {
    return DDERR_NOHWND;
  }
  mDevice->window->ShowFrame(frame);
  return DD_OK;
}

DDResult DirectDrawSurface::GetSurfaceDesc(SurfaceDesc& out) const {
  out = SurfaceDesc();
  out.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  out.width = mWidth;
  out.height = mHeight;
  out.pitch = mPitch;
  out.caps = mCaps;
  out.caps2 = mCaps2;
  out.pixelFormat = mFormat;
  // The back buffer count and the key are reported only when present, with their flags.
  if (mBackBufferCount > 0) {
    out.flags |= DDSD_BACKBUFFERCOUNT;
    out.backBufferCount = mBackBufferCount;
  }
  if (mHasKey) {
    out.flags |= DDSD_CKSRCBLT;
    out.srcBltKey = mKey;
  }
  return DD_OK;
}

DDResult DirectDrawSurface::Lock(SurfaceDesc& out, uint32_t) {
  if (mLost) {
    return DDERR_SURFACELOST;
  }
  if (IsBusy()) {
    return DDERR_SURFACEBUSY;
  }
  // WaitUntilWritable runs before the pointer is handed out, and Unlock shows a primary's whole
  // frame. The lock flags are ignored.
  WaitUntilWritable();
  GetSurfaceDesc(out);
  out.flags |= DDSD_LPSURFACE;
  out.surface = mData;
  mLocked = true;
  return DD_OK;
}

DDResult DirectDrawSurface::Unlock() {
  if (!mLocked) {
    return DDERR_NOTLOCKED;
  }
  mLocked = false;
  ShowIfVisible();
  return DD_OK;
}

DDResult DirectDrawSurface::GetDC(PixelBuffer& out) {
  if (mLost) {
    return DDERR_SURFACELOST;
  }
  // One DC at a time, and none while locked. The buffer is a view of mData with the surface's
  // pitch.
  if (mHasDC) {
    return DDERR_DCALREADYCREATED;
  }
  if (mLocked) {
    return DDERR_SURFACEBUSY;
  }
  WaitUntilWritable();
  mHasDC = true;
  out = PixelBuffer{mData, mPitch, mWidth, mHeight, mFormat};
  return DD_OK;
}

DDResult DirectDrawSurface::ReleaseDC() {
  if (!mHasDC) {
    return DDERR_NODC;
  }
  mHasDC = false;
  ShowIfVisible();
  return DD_OK;
}

DDResult DirectDrawSurface::Restore() {
  // This clears only the lost mark for the surface and its back buffer; the pixels are left as
  // they were.
  mLost = false;
  if (mBackBuffer) {
    mBackBuffer->mLost = false;
  }
  return DD_OK;
}

DDResult DirectDrawSurface::SetClipper(std::shared_ptr<DirectDrawClipper> clipper) {
  mClipper = std::move(clipper);
  return DD_OK;
}

DDResult DirectDrawSurface::SetColorKey(uint32_t flags, const ColorKey* key) {
  if (!(flags & DDCKEY_SRCBLT)) {
    return DDERR_INVALIDPARAMS;
  }
  // Only source keys are kept; a null key removes the key.
  mHasKey = key != nullptr;
  if (key) {
    mKey = *key;
  }
  return DD_OK;
}

DDResult DirectDrawSurface::GetAttachedSurface(uint32_t caps,
                                               std::shared_ptr<DirectDrawSurface>& out) {
  out.reset();
  // The back buffer matches when it has every requested cap, so caps 0 match any back buffer.
  if (mBackBuffer && (mBackBuffer->mCaps & caps) == caps) {
    out = mBackBuffer;
    return DD_OK;
  }
  return DDERR_NOTFOUND;
}

DDResult DirectDrawSurface::Flip(uint32_t) {
  if (!mBackBuffer) {
    return DDERR_NOTFLIPPABLE;
  }
  if (mLost || mBackBuffer->mLost) {
    return DDERR_SURFACELOST;
  }
  if (IsBusy() || mBackBuffer->IsBusy()) {
    return DDERR_SURFACEBUSY;
  }
  // Swapping the vectors exchanges the pixels without copying. Both data pointers are then
  // re-read, because each now points at the other buffer.
  mPixels.swap(mBackBuffer->mPixels);
  mData = mPixels.data();
  mBackBuffer->mData = mBackBuffer->mPixels.data();
  ShowIfVisible();
  return DD_OK;
}

DDResult DirectDrawSurface::Fill(const DisplayRect& rect, uint32_t value) {
  // There is no clipping, so the rectangle must lie inside the surface; Blt passes its visible
  // part.
  int bytes = mFormat.BytesPerPixel();
  for (int y = rect.top; y < rect.bottom; ++y) {
    uint8_t* p = Row(y) + static_cast<size_t>(rect.left) * bytes;
    for (int x = rect.left; x < rect.right; ++x, p += bytes) {
      WritePixel(p, bytes, value);
    }
  }
  return DD_OK;
}

void DirectDrawSurface::CopyFrom(const DirectDrawSurface& src, const DisplayRect& srcRect,
                                 const DisplayRect& destRect, const DisplayRect& visible,
                                 bool keyed) {
  int bytes = mFormat.BytesPerPixel();
  int sw = srcRect.Width(), sh = srcRect.Height();
  int dw = destRect.Width(), dh = destRect.Height();
  bool stretched = sw != dw || sh != dh;
  // The mask keeps the format's bits: 0xFFFF for 16 bits. At 32 bits it is set directly, because a
  // shift by 32 is undefined.
  uint32_t valueMask = mFormat.bitCount >= 32 ? 0xFFFFFFFFu : ((1u << mFormat.bitCount) - 1);
  uint32_t low = src.mKey.low & valueMask, high = src.mKey.high & valueMask;
  for (int y = visible.top; y < visible.bottom; ++y) {
    // Source positions follow the whole destination rectangle, so a clipped part shows
    // exactly what it would have shown unclipped.
    int sy = srcRect.top + static_cast<int>(static_cast<int64_t>(y - destRect.top) * sh / dh);
    const uint8_t* srow = src.Row(sy);
    uint8_t* drow = Row(y);
    // An unscaled, unkeyed row is one memmove, which is correct even when both rows are in the
    // same buffer.
    if (!stretched && !keyed) {
      int sx = srcRect.left + (visible.left - destRect.left);
      std::memmove(drow + static_cast<size_t>(visible.left) * bytes,
                   srow + static_cast<size_t>(sx) * bytes,
                   static_cast<size_t>(visible.Width()) * bytes);
      continue;
    }
    for (int x = visible.left; x < visible.right; ++x) {
      // Nearest sampling in 64 bits: with sw 100 and dw 200, destination offset 51 reads source
      // offset 51 x 100 / 200 = 25.
      int sx = srcRect.left + static_cast<int>(static_cast<int64_t>(x - destRect.left) * sw / dw);
      const uint8_t* sp = srow + static_cast<size_t>(sx) * bytes;
      if (keyed) {
        uint32_t v = ReadPixel(sp, bytes) & valueMask;
        // The key range is inclusive at both ends, compared on masked values; a keyed texel leaves
        // the target as it was.
        if (v >= low && v <= high) {
          continue;
        }
      }
      std::memcpy(drow + static_cast<size_t>(x) * bytes, sp, bytes);
    }
  }
}

DDResult DirectDrawSurface::Blt(const DisplayRect* destRect, DirectDrawSurface* src,
                                const DisplayRect* srcRect, uint32_t flags, const BltFx* fx) {
  if (mLost) {
    return DDERR_SURFACELOST;
  }
  if (IsBusy()) {
    return DDERR_SURFACEBUSY;
  }
  // With no rectangle the whole surface is the destination.
  DisplayRect dest = destRect ? *destRect : Bounds();
  if (dest.IsEmpty()) {
    return DDERR_INVALIDRECT;
  }
  // The clipper cuts the destination to the window; without one it must fit the surface.
  DisplayRect clip = Bounds();
  // The client rectangle is in screen coordinates and is intersected with the surface, so a
  // clipped destination may partly or wholly miss.
  if (mClipper && mClipper->GetWindow()) {
    clip = IntersectRects(clip, mClipper->GetWindow()->GetClientScreenRect());
  } else if (!Contains(Bounds(), dest)) {
    return DDERR_INVALIDRECT;
  }
  DisplayRect visible = IntersectRects(dest, clip);

  if (flags & DDBLT_COLORFILL) {
    if (!fx) {
      return DDERR_INVALIDPARAMS;
    }
    if (!visible.IsEmpty()) {
      WaitUntilWritable();
      Fill(visible, fx->fillColor);
      ShowIfVisible(&visible);
    }
    return DD_OK;
  }

  if (!src) {
    return DDERR_INVALIDPARAMS;
  }
  if (src->mLost) {
    return DDERR_SURFACELOST;
  }
  if (src->IsBusy()) {
    return DDERR_SURFACEBUSY;
  }
  // Depth and colour masks must match, because copies move raw bytes; the alpha mask is not
  // compared.
  if (src->mFormat.bitCount != mFormat.bitCount || src->mFormat.redMask != mFormat.redMask ||
      src->mFormat.greenMask != mFormat.greenMask || src->mFormat.blueMask != mFormat.blueMask) {
    return DDERR_INVALIDPIXELFORMAT;
  }
  DisplayRect from = srcRect ? *srcRect : src->Bounds();
  if (from.IsEmpty() || !Contains(src->Bounds(), from)) {
    return DDERR_INVALIDRECT;
  }
  // An off-screen destination succeeds only after every argument has been checked.
  if (visible.IsEmpty()) {
    return DD_OK;
  }
  // Keying needs both the flag and a key on the source.
  bool keyed = (flags & DDBLT_KEYSRC) && src->mHasKey;
  if (src != this) {
    src->Touch();
  }
  WaitUntilWritable();
  // Copying from the same surface where source and visible area overlap reads from a snapshot, so
  // rows are not read after they were written.
  if (src == this && !IntersectRects(from, visible).IsEmpty()) {
    // Overlapping copy within one surface: read from a snapshot.
    DirectDrawSurface snapshot(mDevice,
                               SurfaceDesc{0, mWidth, mHeight, 0, 0, 0, 0, mFormat, {}, nullptr});
    snapshot.mPixels.assign(mData, mData + Bytes());
    snapshot.mData = snapshot.mPixels.data();
    snapshot.mHasKey = mHasKey;
    snapshot.mKey = mKey;
    CopyFrom(snapshot, from, dest, visible, keyed);
  } else {
    CopyFrom(*src, from, dest, visible, keyed);
  }
  ShowIfVisible(&visible);
  return DD_OK;
}

bool DirectDrawSurface::WholeFrame(const DisplayRect* changed, FrameView& frame) const {
  frame.pixels = mData;
  frame.pitch = mPitch;
  frame.width = mWidth;
  frame.height = mHeight;
  frame.format = mFormat;
  frame.shared = mShared;
  // With no change given, frame.changed is empty, meaning the whole frame. A given change is cut
  // to the surface, and false means nothing of it is left to show.
  frame.changed = changed ? IntersectRects(*changed, Bounds()) : DisplayRect{};
  return !changed || !frame.changed.IsEmpty();
}

void DirectDrawSurface::ShowIfVisible(const DisplayRect* changed) {
  if (!(mCaps & DDSCAPS_PRIMARYSURFACE)) {
    return;
  }
  std::lock_guard<std::recursive_mutex> guard(mDevice->mutex);
  DisplayWindow* window = mDevice->window;
  // Only the device's current primary with a window shows; a primary left from an earlier device
  // state does not.
  if (mDevice->primary != this || !window) {
    return;
  }
  FrameView frame;
  frame.format = mFormat;
  // Exclusive: the whole surface is the screen.
  if (mDevice->level & DDSCL_EXCLUSIVE) {
    if (WholeFrame(changed, frame)) {
      window->ShowFrame(frame);
    }
    return;
  }
  // Windowed: the primary is the desktop, and the window shows its client area of it.
  DisplayRect client = window->GetClientScreenRect();
  if (client.IsEmpty()) {
    return;
  }
  frame.width = client.Width();
  frame.height = client.Height();
  // A window that moved shows another part of the desktop: all of it is new.
  const bool moved = client != mDevice->shownClient;
  mDevice->shownClient = client;
  if (changed && !moved) {
    // In the window's own pixels; a change outside the window shows nothing new.
    DisplayRect inClient = IntersectRects(*changed, client);
    if (inClient.IsEmpty()) {
      return;
    }
    // With client {100,50,740,530}, change {120,60,200,100} becomes {20,10,100,50}.
    frame.changed = {inClient.left - client.left, inClient.top - client.top,
                     inClient.right - client.left, inClient.bottom - client.top};
  }
  int bytes = mFormat.BytesPerPixel();
  // A client area inside the desktop is shown in place, at the surface's pitch, without copying.
  if (Contains(Bounds(), client)) {
    frame.pixels = Row(client.top) + static_cast<size_t>(client.left) * bytes;
    frame.pitch = mPitch;
    frame.shared = mShared;
  } else {
    // Otherwise the window is composed in the device's buffer: the off-desktop part stays black,
    // and the rest is copied row by row at its offset in the client area.
    frame.pitch = (frame.width * bytes + 3) & ~3;
    mDevice->frame.assign(static_cast<size_t>(frame.pitch) * frame.height, 0);
    DisplayRect part = IntersectRects(Bounds(), client);
    for (int y = part.top; y < part.bottom; ++y) {
      std::memcpy(mDevice->frame.data() + static_cast<size_t>(y - client.top) * frame.pitch +
                      static_cast<size_t>(part.left - client.left) * bytes,
                  Row(y) + static_cast<size_t>(part.left) * bytes,
                  static_cast<size_t>(part.Width()) * bytes);
    }
    frame.pixels = mDevice->frame.data();
  }
  window->ShowFrame(frame);
}

} // namespace platform
