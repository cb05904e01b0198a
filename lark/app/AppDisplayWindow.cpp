#include "lark/app/AppDisplayWindow.h"

#include <cstring>

namespace Lark {

namespace {
platform::FrameFormat FormatOf(const platform::PixelFormat& format) {
  if (format.bitCount == 32)
    return platform::FrameFormat::XRGB8888;
  return format.greenMask == 0x7E0 ? platform::FrameFormat::RGB565 : platform::FrameFormat::RGB555;
}

platform::ScreenRect ToScreenRect(const platform::DisplayRect& r) {
  return {r.left, r.top, r.Width(), r.Height()};
}
} // namespace

AppDisplayWindow::AppDisplayWindow(platform::Window* window)
    : mWindow(window), mOwner(std::this_thread::get_id()) {}

platform::DisplayRect AppDisplayWindow::GetClientScreenRect() const {
  platform::ScreenPoint origin = mWindow->ClientToScreen({0, 0});
  platform::ScreenPoint size = mWindow->ClientSize();
  return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

void AppDisplayWindow::ShowFrame(const platform::FrameView& frame) {
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0)
    return;
  if (std::this_thread::get_id() == mOwner) {
    platform::DisplayRect changed = frame.changed;
    {
      // This frame is newer than a kept one, and shows what that one changed as well.
      std::lock_guard guard(mLock);
      if (mHasPending)
        changed = platform::UniteChanges(changed, mPendingChanged);
      mHasPending = false;
    }
    if (mWindow->PresentFrame(frame.pixels, frame.width, frame.height, frame.pitch,
                              FormatOf(frame.format), ToScreenRect(changed)))
      ++mFramesShown;
    return;
  }
  std::lock_guard guard(mLock);
  const int rowBytes = frame.width * frame.format.BytesPerPixel();
  // A kept frame not shown yet adds its own change to this one's.
  mPendingChanged = mHasPending ? platform::UniteChanges(frame.changed, mPendingChanged) : frame.changed;
  mPending.resize(size_t(rowBytes) * frame.height);
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(&mPending[size_t(y) * rowBytes], frame.pixels + size_t(y) * frame.pitch,
                size_t(rowBytes));
  mPendingWidth = frame.width;
  mPendingHeight = frame.height;
  mPendingPitch = rowBytes;
  mPendingFormat = FormatOf(frame.format);
  mHasPending = true;
}

void AppDisplayWindow::PresentPending() {
  std::lock_guard guard(mLock);
  if (!mHasPending)
    return;
  mHasPending = false;
  if (mWindow->PresentFrame(mPending.data(), mPendingWidth, mPendingHeight, mPendingPitch,
                            mPendingFormat, ToScreenRect(mPendingChanged)))
    ++mFramesShown;
}

} // namespace Lark
