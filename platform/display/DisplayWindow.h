// Stands in for what DirectDraw needs of a window: its place on the desktop and its picture.
#pragma once

#include "platform/WindowSystem.h"
#include "platform/display/DisplayTypes.h"

namespace platform {

// A window the display draws into. The display shows every change of the visible screen
// through ShowFrame; the window decides how the picture reaches the user.
class DisplayWindow {
public:
  virtual ~DisplayWindow() = default;
  // The client area in desktop coordinates (ClientToScreen of the client rectangle).
  virtual DisplayRect GetClientScreenRect() const = 0;
  // A new picture of the client area. Called on whichever thread changed the screen; the view
  // is valid only during the call, so the window copies what it keeps.
  virtual void ShowFrame(const FrameView& frame) = 0;
  // Memory for a screen of width x height the window shows without copying; null where it
  // cannot. The display keeps its visible screen there.
  virtual std::shared_ptr<SharedFrame> MakeSharedFrame(int width, int height,
                                                       const PixelFormat& format) {
    (void)width, (void)height, (void)format;
    return nullptr;
  }
  // Shows now a frame that waits to be shown (one shown from another thread, which a window
  // may keep for its own thread); false when none waited. Does nothing on other threads.
  virtual bool PresentPending() { return false; }
};

} // namespace platform
