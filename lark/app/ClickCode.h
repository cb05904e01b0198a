// The widget manager's click code of a mouse button message.
#pragma once

#include "platform/Messages.h"

#include <cstdint>

namespace Lark {

// 1 left, 2 left double, -1 right, -2 right double, 3 middle; down tells press from release.
// 0 (down false) for any other message.
inline int ClickCode(uint32_t message, bool* down) {
  using namespace platform;
  *down = true;
  switch (message) {
  case WM_LBUTTONDOWN:
    return 1;
  case WM_LBUTTONDBLCLK:
    return 2;
  case WM_RBUTTONDOWN:
    return -1;
  case WM_RBUTTONDBLCLK:
    return -2;
  case WM_MBUTTONDOWN:
    return 3;
  default:
    break;
  }
  *down = false;
  switch (message) {
  case WM_LBUTTONUP:
    return 1;
  case WM_RBUTTONUP:
    return -1;
  case WM_MBUTTONUP:
    return 3;
  default:
    return 0;
  }
}

} // namespace Lark
