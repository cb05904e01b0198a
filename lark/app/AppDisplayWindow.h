// The application's main window as the display sees it: its place on the desktop, and the
// frames the display shows in it. Frames shown from another thread (the cursor thread) are
// kept and shown by the main thread at its next pump, since only it may touch the window.
#pragma once

#include "platform/display/WindowFramePresenter.h"

namespace Lark {

class AppDisplayWindow final : public platform::WindowFramePresenter {
public:
  // window is not owned and must outlive this object.
  explicit AppDisplayWindow(platform::Window* window)
      : WindowFramePresenter(*window), mWindow(window) {}
  // The client area where the window maps it on the screen, also in full screen.
  platform::DisplayRect GetClientScreenRect() const override;

private:
  platform::Window* mWindow;
};

} // namespace Lark
