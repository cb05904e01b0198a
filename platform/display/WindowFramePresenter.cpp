// Stands in for the window side of DirectDraw: frames reach a window of the window system.
#include "platform/display/WindowFramePresenter.h"

#include "platform/display/DisplaySettings.h"

#include <cstring>

namespace platform {

namespace {

// The window system's name for a pixel layout; false for layouts it cannot show.
bool FrameFormatOf(const PixelFormat& f, FrameFormat* out) {
  // A 32-bit layout with XRGB8888's red, green and blue masks also counts. Only bitCount and those
  // three masks are compared, so its other fields may differ from the preset.
  if (f == PixelFormatXrgb8888() ||
      (f.bitCount == 32 && f.redMask == 0xFF0000 && f.greenMask == 0xFF00 && f.blueMask == 0xFF)) {
    *out = FrameFormat::XRGB8888;
  } else if (f == PixelFormatRgb565()) {
    *out = FrameFormat::RGB565;
  } else if (f == PixelFormatRgb555()) {
    *out = FrameFormat::RGB555;
  } else {
    // On false, *out is left untouched, so callers must not read it.
    return false;
  }
  return true;
}

} // namespace

// mOwner records the constructing thread. Later window calls are made only when the current thread
// matches it. The rectangle is filled at once, so other threads get a real value before the first
// frame.
WindowFramePresenter::WindowFramePresenter(Window& window)
    : mWindow(window), mOwner(std::this_thread::get_id()) {
  RefreshClientRect();
}

// A non-positive width or height leaves the display settings unchanged.
void MatchDisplayDesktop(const WindowSystem& system) {
  ScreenPoint size = system.DesktopSize();
  if (size.x > 0 && size.y > 0) {
    GetDisplaySettings().desktopWidth = size.x;
    GetDisplaySettings().desktopHeight = size.y;
  }
}

// The window is queried outside the lock, and the mutex is held only to store the result. In full
// screen the origin stays 0,0. A client area at (100,50) of 640×480 gives {100,50,740,530}.
void WindowFramePresenter::RefreshClientRect() const {
  ScreenPoint size = mWindow.ClientSize();
  ScreenPoint origin{0, 0};
  if (!mWindow.IsFullScreen()) {
    origin = mWindow.ClientToScreen({0, 0});
  }
  std::lock_guard<std::mutex> guard(mMutex);
  mClient = {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

// Only the owner thread re-reads the window. Any other thread gets the last rectangle stored by
// the owner.
DisplayRect WindowFramePresenter::GetClientScreenRect() const {
  if (OnOwnerThread()) {
    RefreshClientRect();
  }
  std::lock_guard<std::mutex> guard(mMutex);
  return mClient;
}

// An unsupported layout returns false without calling the window.
bool WindowFramePresenter::Present(const uint8_t* pixels, int width, int height, int pitch,
                                   const PixelFormat& f, const DisplayRect& changed) {
  FrameFormat format;
  if (!FrameFormatOf(f, &format)) {
    return false;
  }
  // Edges become origin plus size: changed {10,20,110,70} gives part {10,20,100,50}.
  const ScreenRect part{changed.left, changed.top, changed.Width(), changed.Height()};
  if (!mWindow.PresentFrame(pixels, width, height, pitch, format, part)) {
    return false;
  }
  std::lock_guard<std::mutex> guard(mMutex);
  // Only frames the window accepted are counted.
  ++mPresented;
  return true;
}

std::shared_ptr<SharedFrame> WindowFramePresenter::MakeSharedFrame(int width, int height,
                                                                   const PixelFormat& format) {
  FrameFormat shown;
  // Returns null on other threads, or for layouts FrameFormatOf rejects.
  if (!OnOwnerThread() || !FrameFormatOf(format, &shown)) {
    return nullptr;
  }
  return mWindow.MakeSharedFrame(width, height, shown);
}

void WindowFramePresenter::ShowFrame(const FrameView& frame) {
  // A frame with no pixels or no area is dropped and leaves any kept frame untouched.
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0) {
    return;
  }
  // On the owner thread, any kept frame is discarded in favour of this one and the frame is
  // presented directly.
  if (OnOwnerThread()) {
    DisplayRect changed = frame.changed;
    {
      std::lock_guard<std::mutex> guard(mMutex);
      // This frame is newer than any kept one, and shows what that one changed as well.
      if (mPending) {
        changed = UniteChanges(changed, mKeptChanged);
      }
      mPending = false;
      mKeptShared.reset();
    }
    // Presenting runs outside the mutex, so another thread can keep a frame meanwhile.
    Present(frame.pixels, frame.width, frame.height, frame.pitch, frame.format, changed);
    RefreshClientRect();
    return;
  }
  std::lock_guard<std::mutex> guard(mMutex);
  // A frame from another thread replaces the kept one. A non-shared frame sets mKeptShared to
  // null, so any older shared frame is released.
  mKeptShared = frame.shared;
  if (mKeptShared) {
    // The offset is a pointer difference, so frame.pixels must lie inside the shared frame's
    // memory.
    mKeptOffset = static_cast<size_t>(frame.pixels - mKeptShared->Pixels());
    mKeptPitch = frame.pitch;
  } else {
    // The copy packs rows tightly. With width 3, 4 bytes per pixel and pitch 16, 12 bytes of each
    // 16 are copied and the kept pitch becomes 12.
    int rowBytes = frame.width * frame.format.BytesPerPixel();
    mKept.resize(static_cast<size_t>(rowBytes) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
      std::memcpy(mKept.data() + static_cast<size_t>(y) * rowBytes,
                  frame.pixels + static_cast<size_t>(y) * frame.pitch, rowBytes);
    }
    mKeptPitch = rowBytes;
  }
  mKeptWidth = frame.width;
  mKeptHeight = frame.height;
  mKeptFormat = frame.format;
  // The changes are united with the replaced frame's, so regions changed only by a dropped frame
  // are still presented.
  mKeptChanged = mPending ? UniteChanges(frame.changed, mKeptChanged) : frame.changed;
  mPending = true;
}

bool WindowFramePresenter::PresentPending() {
  if (!OnOwnerThread()) {
    return false;
  }
  // The rectangle is refreshed even when nothing is pending.
  RefreshClientRect();
  std::vector<uint8_t> pixels;
  std::shared_ptr<SharedFrame> shared;
  size_t offset;
  int width, height, pitch;
  PixelFormat format;
  DisplayRect changed;
  {
    std::lock_guard<std::mutex> guard(mMutex);
    if (!mPending) {
      return false;
    }
    mPending = false;
    // The swaps take the buffers out under the lock, so Present runs unlocked. A new ShowFrame
    // meanwhile fills an empty mKept.
    pixels.swap(mKept);
    shared.swap(mKeptShared);
    offset = mKeptOffset;
    width = mKeptWidth;
    height = mKeptHeight;
    pitch = mKeptPitch;
    format = mKeptFormat;
    changed = mKeptChanged;
  }
  const uint8_t* from = shared ? shared->Pixels() + offset : pixels.data();
  bool shown = Present(from, width, height, pitch, format, changed);
  std::lock_guard<std::mutex> guard(mMutex);
  // If another thread kept a new copy during Present, that buffer stays and the swapped-out one is
  // freed.
  if (mKept.empty()) {
    mKept.swap(pixels); // keep the buffer for the next kept frame
  }
  return shown;
}

int WindowFramePresenter::PresentedCount() const {
  std::lock_guard<std::mutex> guard(mMutex);
  return mPresented;
}

} // namespace platform
