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
  ~HeadlessDisplayWindow() override;

  void SetClientScreenRect(const DisplayRect& client);
  DisplayRect GetClientScreenRect() const override;
  void ShowFrame(const FrameView& frame) override;
  // Offers memory shared with this window, as a display server does: a frame shown from it is
  // read only when the window gets to it (when its memory is waited for, at the next frame,
  // or when the picture is read).
  void OfferSharedFrames(bool offer);
  std::shared_ptr<SharedFrame> MakeSharedFrame(int width, int height,
                                               const PixelFormat& format) override;
  // Frames shown from shared memory whose pixels changed before the window read them.
  int TornFrames() const;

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
  class Shared;
  // A frame shown from shared memory, not read yet.
  struct Unread {
    FrameView frame;
    uint64_t hash = 0;
  };
  void Take(const FrameView& frame);
  // Reads the shared frames shown so far, oldest first.
  void ReadShownLocked() const;

  mutable std::mutex mMutex;
  bool mOffersShared = false;
  std::vector<std::shared_ptr<Shared>> mShared;
  mutable std::vector<Unread> mUnread;
  mutable int mTorn = 0;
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
