/*
 * Gives the client area's screen rectangle as left, top, right and bottom: origin (100, 50) with
 * size 800 × 600 gives (100, 50, 900, 650).
 */
#include "lark/app/AppDisplayWindow.h"

namespace Lark {

platform::DisplayRect AppDisplayWindow::GetClientScreenRect() const {
  platform::ScreenPoint origin = mWindow->ClientToScreen({0, 0});
  platform::ScreenPoint size = mWindow->ClientSize();
  return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

} // namespace Lark
