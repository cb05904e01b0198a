/*
 * Names window-message numbers for logs and test failures by returning each listed constant's own
 * identifier as text.
 */
#include "platform/Messages.h"

namespace platform {

// The result is a string literal with static storage, so the caller keeps it as long as it likes
// and never frees it.
const char* MessageName(uint32_t message) {
  switch (message) {
// Each use expands to a case that returns the constant's name spelled by the preprocessor, so a
// name cannot drift from its number.
#define LARK_NAME(m)                                                                               \
  case m:                                                                                          \
    return #m;
    // Case labels must be distinct, so listing a constant whose value equals one already here
    // stops the build.
    LARK_NAME(WM_NULL)
    LARK_NAME(WM_CREATE)
    LARK_NAME(WM_DESTROY)
    LARK_NAME(WM_MOVE)
    LARK_NAME(WM_SIZE)
    LARK_NAME(WM_ACTIVATE)
    LARK_NAME(WM_PAINT)
    LARK_NAME(WM_CLOSE)
    LARK_NAME(WM_ERASEBKGND)
    LARK_NAME(WM_ENDSESSION)
    LARK_NAME(WM_ACTIVATEAPP)
    LARK_NAME(WM_SETCURSOR)
    LARK_NAME(WM_NCACTIVATE)
    LARK_NAME(WM_NCLBUTTONDOWN)
    LARK_NAME(WM_KEYDOWN)
    LARK_NAME(WM_KEYUP)
    LARK_NAME(WM_CHAR)
    LARK_NAME(WM_SYSKEYDOWN)
    LARK_NAME(WM_SYSKEYUP)
    LARK_NAME(WM_SYSCHAR)
    LARK_NAME(WM_SYSCOMMAND)
    LARK_NAME(WM_TIMER)
    LARK_NAME(WM_MOUSEMOVE)
    LARK_NAME(WM_LBUTTONDOWN)
    LARK_NAME(WM_LBUTTONUP)
    LARK_NAME(WM_LBUTTONDBLCLK)
    LARK_NAME(WM_RBUTTONDOWN)
    LARK_NAME(WM_RBUTTONUP)
    LARK_NAME(WM_RBUTTONDBLCLK)
    LARK_NAME(WM_MBUTTONDOWN)
    LARK_NAME(WM_MBUTTONUP)
    LARK_NAME(WM_MBUTTONDBLCLK)
    LARK_NAME(WM_MOUSEWHEEL)
    LARK_NAME(WM_MOUSELEAVE)
    LARK_NAME(WM_APP_NOTIFY)
#undef LARK_NAME
  }
  // Any number not listed, including registered messages other than WM_APP_NOTIFY, gets this one
  // placeholder name.
  return "WM_?";
}

} // namespace platform
