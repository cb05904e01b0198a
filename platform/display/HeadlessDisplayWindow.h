// Stands in for a window on a screen, without one: it keeps the last picture in memory.
#pragma once

#include "platform/display/DisplayWindow.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

// A window at a chosen place on the desktop that remembers what the display showed in it, so
// tests can read presented frames back. Like a window on a screen, it takes only the changed
// part of each frame.
class HeadlessDisplayWindow : public DisplayWindow {
public:
  explicit HeadlessDisplayWindow(DisplayRect client = {0, 0, 800, 600}) : mClient(client) {}

  void SetClientScreenRect(const DisplayRect& client);
  DisplayRect GetClientScreenRect() const override;
  void ShowFrame(const FrameView& frame) override;

  // How many pictures were shown so far.
  int FrameCount() const;
  // The last picture: its size and format, and one pixel as stored (0 outside it).
  int FrameWidth() const;
  int FrameHeight() const;
  PixelFormat FrameFormat() const;
  uint32_t FramePixel(int x, int y) const;
  // The part of the picture the last frame changed.
  DisplayRect LastChanged() const;

private:
  mutable std::mutex mMutex;
  DisplayRect mClient;
  int mFrames = 0;
  int mWidth = 0;
  int mHeight = 0;
  int mPitch = 0;
  PixelFormat mFormat;
  DisplayRect mLastChanged;
  std::vector<uint8_t> mPixels;
};

} // namespace platform
