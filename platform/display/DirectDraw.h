// Stands in for DirectDraw: the display object, its clipper and its surfaces, in CPU memory.
#pragma once

#include "platform/display/DisplayTypes.h"
#include "platform/display/DisplayWindow.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class DirectDrawSurface;
struct DisplayDevice;

// Clips Blts onto the surface it is attached to against a window's client area.
class DirectDrawClipper {
public:
  DDResult SetHWnd(uint32_t flags, DisplayWindow* window);
  DisplayWindow* GetWindow() const { return mWindow; }

private:
  DisplayWindow* mWindow = nullptr;
};

// The display object. One object answers for both interface versions; IsVersion7 tells which
// entry point made it. Shared ownership stands for the reference count: a surface keeps what
// it needs of its display alive, so releasing in any order is safe.
class DirectDraw : public std::enable_shared_from_this<DirectDraw> {
public:
  explicit DirectDraw(bool version7);
  ~DirectDraw();
  DirectDraw(const DirectDraw&) = delete;
  DirectDraw& operator=(const DirectDraw&) = delete;

  bool IsVersion7() const { return mVersion7; }
  // The first-version interface of this object (QueryInterface with IID_IDirectDraw).
  DDResult QueryDirectDraw(std::shared_ptr<DirectDraw>& out);

  // DDSCL_NORMAL, or DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE for a window that owns the screen.
  // Leaving exclusive mode restores the desktop mode.
  DDResult SetCooperativeLevel(DisplayWindow* window, uint32_t flags);
  // Needs exclusive mode; every surface made before the change is lost.
  DDResult SetDisplayMode(int width, int height, int bitCount);
  DDResult RestoreDisplayMode();
  // The current mode: width, height and pixel format.
  DDResult GetDisplayMode(SurfaceDesc& out) const;
  DDResult CreateClipper(uint32_t flags, std::shared_ptr<DirectDrawClipper>& out);
  DDResult GetMonitorFrequency(uint32_t& hz) const;
  DDResult CreateSurface(const SurfaceDesc& desc, std::shared_ptr<DirectDrawSurface>& out);
  DDResult GetAvailableVidMem(uint32_t caps, uint32_t& total, uint32_t& free) const;
  // Makes the surface the desktop draws on visible, so a system dialog shows over a
  // full-screen display. Flips exchange pixels here, so the visible primary already is that
  // surface: nothing to do but answer.
  DDResult FlipToGDISurface();
  DDResult GetDeviceIdentifier(uint32_t flags, DeviceIdentifier& out) const;

  // Marks every live surface of this object lost, as a switch away from full screen or a mode
  // change by another program would.
  void LoseSurfaces();

private:
  bool mVersion7;
  std::shared_ptr<DisplayDevice> mDevice;
};

// A surface: a pixel buffer with a description. Its pixels can be reached only while locked
// (Lock or GetDC); Blt, Flip, Lock and GetDC refuse a lost or busy surface.
class DirectDrawSurface : public std::enable_shared_from_this<DirectDrawSurface> {
public:
  DirectDrawSurface(std::shared_ptr<DisplayDevice> device, const SurfaceDesc& desc);
  ~DirectDrawSurface();
  DirectDrawSurface(const DirectDrawSurface&) = delete;
  DirectDrawSurface& operator=(const DirectDrawSurface&) = delete;

  DDResult GetSurfaceDesc(SurfaceDesc& out) const;
  // Locks the whole surface; out receives the description with the top-left pixel address.
  DDResult Lock(SurfaceDesc& out, uint32_t flags);
  DDResult Unlock();
  // Copies src (srcRect, or all of it) into destRect (or all of this surface), stretching when
  // the sizes differ. DDBLT_KEYSRC leaves out source pixels in the source's colour key;
  // DDBLT_COLORFILL fills destRect with fx->fillColor instead and takes no source. With a
  // clipper the destination is cut to the clipper window's client area; without one it must
  // lie inside this surface. The source rectangle must lie inside the source.
  DDResult Blt(const DisplayRect* destRect, DirectDrawSurface* src, const DisplayRect* srcRect,
               uint32_t flags, const BltFx* fx = nullptr);
  // Shows the back buffer of a flipping primary: the two exchange their pixels.
  DDResult Flip(uint32_t flags);
  // The surface of the chain with those caps (DDSCAPS_BACKBUFFER).
  DDResult GetAttachedSurface(uint32_t caps, std::shared_ptr<DirectDrawSurface>& out);
  DDResult SetClipper(std::shared_ptr<DirectDrawClipper> clipper);
  // DDCKEY_SRCBLT; a null key removes it.
  DDResult SetColorKey(uint32_t flags, const ColorKey* key);
  // Hands text drawing the locked pixels until ReleaseDC.
  DDResult GetDC(PixelBuffer& out);
  DDResult ReleaseDC();

  bool IsLost() const { return mLost; }
  // The pixels live in memory the window shows without copying.
  bool SharesWindowMemory() const { return mShared != nullptr; }
  // Moves an off-screen surface's pixels into memory the window shows without copying, where
  // the window offers it for this size and layout; whether they live there. The pixels start
  // black. On the thread that made the window.
  bool ShareWindowMemory();
  // Shows the pixels of a surface in the window's memory as the window's whole picture,
  // without a copy; changed is the part that differs from the picture shown before (all of
  // it when null). The pixels must not change until the memory is waited for, as any Lock,
  // GetDC or Blt onto this surface does.
  DDResult ShowInWindow(const DisplayRect* changed);
  // Runs before anything reaches the pixels: Lock, GetDC, and Blt onto or from this surface.
  // Null removes it.
  void SetBeforeAccess(std::function<void()> hook) { mBeforeAccess = std::move(hook); }
  // Makes a lost surface usable again; its pixels are kept as they were.
  DDResult Restore();
  void MarkLost() { mLost = true; }

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  const PixelFormat& Format() const { return mFormat; }
  uint32_t Caps() const { return mCaps; }

private:
  friend class DirectDraw;
  bool IsBusy() const { return mLocked || mHasDC; }
  DisplayRect Bounds() const { return {0, 0, mWidth, mHeight}; }
  size_t Bytes() const { return static_cast<size_t>(mPitch) * mHeight; }
  uint8_t* Row(int y) { return mData + static_cast<size_t>(y) * mPitch; }
  const uint8_t* Row(int y) const { return mData + static_cast<size_t>(y) * mPitch; }
  // Keeps the pixels in memory the window shows without copying (when it fits the surface).
  void UseSharedFrame(std::shared_ptr<SharedFrame> shared);
  // The window may still be reading shared pixels that were shown: wait before changing them.
  void WaitUntilWritable() {
    Touch();
    if (mShared) {
      mShared->WaitUntilFree();
    }
  }
  void Touch() {
    if (mBeforeAccess) {
      mBeforeAccess();
    }
  }
  DDResult Fill(const DisplayRect& rect, uint32_t value);
  void CopyFrom(const DirectDrawSurface& src, const DisplayRect& srcRect,
                const DisplayRect& destRect, const DisplayRect& visible, bool keyed);
  // This surface as a frame that changed in changed (all of it when null); false when the
  // change misses the surface.
  bool WholeFrame(const DisplayRect* changed, FrameView& frame) const;
  // Shows the visible screen to the window when this is the visible primary surface;
  // changed is the part of this surface that changed (all of it when null).
  void ShowIfVisible(const DisplayRect* changed = nullptr);

  std::shared_ptr<DisplayDevice> mDevice;
  uint32_t mCaps = 0;
  uint32_t mCaps2 = 0;
  int mWidth = 0;
  int mHeight = 0;
  int mPitch = 0;
  int mBackBufferCount = 0;
  PixelFormat mFormat;
  std::vector<uint8_t> mPixels;
  // The pixels: in mPixels, or in the window's shared memory.
  uint8_t* mData = nullptr;
  std::shared_ptr<SharedFrame> mShared;
  std::function<void()> mBeforeAccess;
  bool mHasKey = false;
  ColorKey mKey;
  bool mLocked = false;
  bool mHasDC = false;
  bool mLost = false;
  uint32_t mVideoBytes = 0;
  std::shared_ptr<DirectDrawClipper> mClipper;
  std::shared_ptr<DirectDrawSurface> mBackBuffer; // the primary's flip chain
};

// The two creation entry points of the library.
using DirectDrawCreateFn = DDResult (*)(std::shared_ptr<DirectDraw>& out);
// Makes a first-version display object.
DDResult DirectDrawCreate(std::shared_ptr<DirectDraw>& out);
// Makes a display object that also answers as IDirectDraw7.
DDResult DirectDrawCreateEx(std::shared_ptr<DirectDraw>& out);
// Looks an entry point up by name ("DirectDrawCreate", "DirectDrawCreateEx") as the library
// exports it; null when the settings say this library lacks it.
DirectDrawCreateFn FindDirectDrawEntry(const char* name);

} // namespace platform
