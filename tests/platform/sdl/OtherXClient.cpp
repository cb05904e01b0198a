#include "tests/platform/sdl/OtherXClient.h"

#include <X11/Xlib.h>

namespace larktest {

OtherXClient::OtherXClient() : mDisplay(XOpenDisplay(nullptr)) {}

OtherXClient::~OtherXClient() {
  if (mDisplay)
    XCloseDisplay(mDisplay);
}

void OtherXClient::MovePointer(int x, int y) {
  XWarpPointer(mDisplay, None, DefaultRootWindow(mDisplay), 0, 0, 0, 0, x, y);
  XSync(mDisplay, False);
}

} // namespace larktest
