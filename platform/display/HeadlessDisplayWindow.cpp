// Stands in for a window on a screen, without one: it keeps the last picture in memory.
#include "platform/display/HeadlessDisplayWindow.h"

#include <cstring>

namespace platform {

void HeadlessDisplayWindow::SetClientScreenRect(const DisplayRect& client) {
  std::lock_guard<std::mutex> guard(mMutex);
  mClient = client;
}

DisplayRect HeadlessDisplayWindow::GetClientScreenRect() const {
  std::lock_guard<std::mutex> guard(mMutex);
  return mClient;
}

void HeadlessDisplayWindow::ShowFrame(const FrameView& frame) {
  std::lock_guard<std::mutex> guard(mMutex);
  int bytes = frame.format.BytesPerPixel();
  int rowBytes = frame.width * bytes;
  // As on a screen, only the changed part is new: the rest of the picture stays as it was.
  const DisplayRect whole{0, 0, frame.width, frame.height};
  const bool sameShape =
      frame.width == mWidth && frame.height == mHeight && frame.format == mFormat;
  DisplayRect part = whole;
  if (sameShape && !frame.changed.IsEmpty()) {
    part = IntersectRects(frame.changed, whole);
  }
  mPixels.resize(static_cast<size_t>(rowBytes) * frame.height);
  for (int y = part.top; y < part.bottom; ++y) {
    std::memcpy(mPixels.data() + static_cast<size_t>(y) * rowBytes +
                    static_cast<size_t>(part.left) * bytes,
                frame.pixels + static_cast<size_t>(y) * frame.pitch +
                    static_cast<size_t>(part.left) * bytes,
                static_cast<size_t>(part.Width()) * bytes);
  }
  mWidth = frame.width;
  mHeight = frame.height;
  mPitch = rowBytes;
  mFormat = frame.format;
  mLastChanged = part;
  ++mFrames;
}

DisplayRect HeadlessDisplayWindow::LastChanged() const {
  std::lock_guard<std::mutex> guard(mMutex);
  return mLastChanged;
}

int HeadlessDisplayWindow::FrameCount() const {
  std::lock_guard<std::mutex> guard(mMutex);
  return mFrames;
}

int HeadlessDisplayWindow::FrameWidth() const {
  std::lock_guard<std::mutex> guard(mMutex);
  return mWidth;
}

int HeadlessDisplayWindow::FrameHeight() const {
  std::lock_guard<std::mutex> guard(mMutex);
  return mHeight;
}

PixelFormat HeadlessDisplayWindow::FrameFormat() const {
  std::lock_guard<std::mutex> guard(mMutex);
  return mFormat;
}

uint32_t HeadlessDisplayWindow::FramePixel(int x, int y) const {
  std::lock_guard<std::mutex> guard(mMutex);
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
    return 0;
  }
  int bytes = mFormat.BytesPerPixel();
  const uint8_t* p =
      mPixels.data() + static_cast<size_t>(y) * mPitch + static_cast<size_t>(x) * bytes;
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    v |= static_cast<uint32_t>(p[i]) << (8 * i);
  }
  return v;
}

} // namespace platform
