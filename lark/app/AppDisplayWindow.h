// The application's main window as the display sees it: its place on the desktop, and the
// frames the display shows in it. Frames shown from another thread (the cursor thread) are
// kept and shown by the main thread at its next pump, since only it may touch the window.
#pragma once

#include "platform/WindowSystem.h"
#include "platform/display/DisplayWindow.h"

#include <mutex>
#include <thread>
#include <vector>

namespace Lark {

class AppDisplayWindow final : public platform::DisplayWindow {
public:
  // window is not owned and must outlive this object.
  explicit AppDisplayWindow(platform::Window* window);
  platform::DisplayRect GetClientScreenRect() const override;
  void ShowFrame(const platform::FrameView& frame) override;
  // Shows a frame kept from another thread; called on the main thread.
  void PresentPending();
  int FramesShown() const { return mFramesShown; }

private:
  platform::Window* mWindow;
  std::thread::id mOwner;
  std::mutex mLock;
  std::vector<uint8_t> mPending;
  int mPendingWidth = 0, mPendingHeight = 0, mPendingPitch = 0;
  platform::FrameFormat mPendingFormat = platform::FrameFormat::XRGB8888;
  // What the kept frame changed since the last frame shown (empty: all of it).
  platform::DisplayRect mPendingChanged;
  bool mHasPending = false;
  int mFramesShown = 0;
};

} // namespace Lark
