// Stands in for the system's window-message records: what the window procedure receives.
// Message numbers, packing of the two parameters and button codes follow the Windows
// values, so recorded input keeps its meaning across backends and runs.
#pragma once

#include <cstdint>

namespace platform {

// Message numbers.
enum : uint32_t {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_ERASEBKGND = 0x0014,
  WM_ENDSESSION = 0x0016,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_NCACTIVATE = 0x0086,
  WM_NCLBUTTONDOWN = 0x00A1,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_SYSCOMMAND = 0x0112,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_MOUSELEAVE = 0x02A3,
  // The "another instance started" notification (the registered message of Windows).
  WM_APP_NOTIFY = 0xC000,
};

// WM_SIZE kinds.
constexpr uint32_t SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;
// Button state flags in the wParam of mouse messages.
constexpr uint32_t MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08,
                   MK_MBUTTON = 0x10;
// The wheel delta of one notch.
constexpr int WHEEL_DELTA = 120;

// Windows are named by a small number that stays valid for the window's life; 0 is none.
using WindowId = uint32_t;

// One message record, as the window procedure sees it.
struct Message {
  WindowId window = 0;
  uint32_t message = WM_NULL;
  uint32_t wParam = 0;
  int32_t lParam = 0;

  bool operator==(const Message&) const = default;
};

// The two 16-bit halves of a parameter.
constexpr int32_t MakeLParam(int low, int high) {
  return int32_t((uint32_t(uint16_t(low)) | (uint32_t(uint16_t(high)) << 16)));
}
constexpr uint32_t MakeWParam(int low, int high) { return uint32_t(MakeLParam(low, high)); }
// The signed halves (mouse coordinates, wheel delta).
constexpr int SignedLow(uint32_t value) { return int16_t(uint16_t(value & 0xFFFF)); }
constexpr int SignedHigh(uint32_t value) { return int16_t(uint16_t(value >> 16)); }

// A readable form such as "WM_KEYDOWN w=0x41 l=0x1e0001", for logs and test failures.
const char* MessageName(uint32_t message);

} // namespace platform
