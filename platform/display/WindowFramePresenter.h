// Stands in for the window side of DirectDraw: frames reach a window of the window system.
#pragma once

#include "platform/WindowSystem.h"
#include "platform/display/DisplayWindow.h"

#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Makes the DirectDraw stand-in's desktop as large as the window system's, so windowed
// frames are cut from the right place.
void MatchDisplayDesktop(const WindowSystem& system);

// Shows what the display presents in a window. The window is only touched on the thread
// that made the presenter (the main thread): a frame shown from another thread (the cursor
// thread) is kept and presented by the next PresentPending or frame of the main thread.
class WindowFramePresenter : public DisplayWindow {
public:
  // The window is not owned and must outlive the presenter.
  explicit WindowFramePresenter(Window& window);

  // Windowed: the client area on the desktop. Full screen: the whole screen of the display
  // mode, whose top-left is the client origin. Read on any thread: the main thread keeps it
  // current.
  DisplayRect GetClientScreenRect() const override;
  void ShowFrame(const FrameView& frame) override;
  // The window's memory for frames it shows without copying. Main thread only.
  std::shared_ptr<SharedFrame> MakeSharedFrame(int width, int height,
                                               const PixelFormat& format) override;
  // Presents a frame kept from another thread, and refreshes the client rectangle; false
  // when nothing was waiting or the window refused it. Main thread only: elsewhere false.
  bool PresentPending() override;
  // Frames the window accepted.
  int PresentedCount() const;

private:
  bool OnOwnerThread() const { return std::this_thread::get_id() == mOwner; }
  void RefreshClientRect() const;
  bool Present(const uint8_t* pixels, int width, int height, int pitch, const PixelFormat& f,
               const DisplayRect& changed);

  Window& mWindow;
  std::thread::id mOwner;
  mutable std::mutex mMutex;
  mutable DisplayRect mClient;
  bool mPending = false;
  // The kept frame's pixels: a copy, or where they lie in the window's shared memory (which
  // holds them until they are presented, and newer ones by then).
  std::vector<uint8_t> mKept;
  std::shared_ptr<SharedFrame> mKeptShared;
  size_t mKeptOffset = 0;
  int mKeptWidth = 0;
  int mKeptHeight = 0;
  int mKeptPitch = 0;
  PixelFormat mKeptFormat;
  // What the kept frame changed since the last frame shown (empty: all of it).
  DisplayRect mKeptChanged;
  int mPresented = 0;
};

} // namespace platform
