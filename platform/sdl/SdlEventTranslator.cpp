/*
 * Turns SDL events into Win32-style messages (window, message, wParam, lParam) appended to a
 * queue, keeping modifier and mouse-button state between calls. Key events give key-down and
 * key-up messages plus WM_CHAR for control characters built here, while SDL_TEXTINPUT supplies
 * printable characters converted to Latin-1. Mouse, wheel and window events map to their messages,
 * the wheel using the last pointer position seen, and SDL_QUIT becomes WM_ENDSESSION unless a
 * window close already arrived.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "platform/sdl/SdlKeyTable.h"

#include <string>

namespace platform::sdl {

// The MK_ flags for the wParam of mouse messages, built from buttons and modifiers tracked across
// events; Alt has no flag.
uint32_t SdlEventTranslator::ButtonFlags() const {
  return (mLeft ? MK_LBUTTON : 0) | (mRight ? MK_RBUTTON : 0) | (mMiddle ? MK_MBUTTON : 0) |
         (mShift ? MK_SHIFT : 0) | (mCtrl ? MK_CONTROL : 0);
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::deque<Message>* out) {
  switch (event.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode sym = event.key.keysym.sym;
    const uint32_t vk = VirtualKeyFromSdl(sym);
    // Modifier state is updated before the vk check, so a modifier with no virtual key is still
    // tracked.
    if (sym == SDLK_LCTRL || sym == SDLK_RCTRL)
      mCtrl = down;
    else if (sym == SDLK_LALT || sym == SDLK_RALT)
      mAlt = down;
    else if (sym == SDLK_LSHIFT || sym == SDLK_RSHIFT)
      mShift = down;
    if (vk == 0)
      return;
    const WindowId window = event.key.windowID;
    // Ctrl+Alt counts as AltGr, so only Alt without Ctrl makes a system key.
    const bool sys = vk == VK_MENU || vk == VK_F10 || (mAlt && !mCtrl);
    // lParam in the Win32 keystroke layout: repeat count 1, scancode in bits 16-23, bit 29 for
    // Alt, bits 30-31 set on release and bit 30 on auto-repeat; scancode 0x1E pressed with Alt
    // gives 0x201E0001.
    int32_t lParam = 1 | int32_t((event.key.keysym.scancode & 0xFF) << 16);
    if (mAlt)
      lParam |= 1 << 29;
    if (!down)
      lParam |= int32_t(0xC0000000u);
    else if (event.key.repeat)
      lParam |= 1 << 30;
    uint32_t message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    out->push_back({window, message, vk, lParam});
    // Releases and Alt combinations bring no character; the rest may give a control character
    // here, e.g. Ctrl+C gives 3 and Ctrl+Backspace 0x7F.
    if (!down || mAlt)
      return;
    int ch = 0;
    if (vk == VK_BACK)
      ch = mCtrl ? 0x7F : 8;
    else if (vk == VK_TAB && !mCtrl)
      ch = 9;
    else if (vk == VK_RETURN)
      ch = mCtrl ? 10 : 13;
    else if (vk == VK_ESCAPE)
      ch = 27;
    else if (mCtrl && vk >= 'A' && vk <= 'Z')
      ch = int(vk - 'A' + 1);
    if (ch)
      out->push_back({window, WM_CHAR, uint32_t(ch), lParam});
    return;
  }
  case SDL_TEXTINPUT: {
    // Ctrl combinations were sent as control characters with the key; AltGr is not Ctrl here.
    if (mCtrl && !mAlt)
      return;
    const std::string latin1 = Utf8ToLatin1(event.text.text);
    // Control characters are dropped since they came with the key event; with Alt held the rest go
    // out as WM_SYSCHAR.
    for (unsigned char c : latin1)
      if (c >= 0x20 && c != 0x7F)
        out->push_back({event.text.windowID, mAlt ? WM_SYSCHAR : WM_CHAR, c, 1});
    return;
  }
  case SDL_MOUSEMOTION:
    mLastX = event.motion.x;
    mLastY = event.motion.y;
    out->push_back(
        {event.motion.windowID, WM_MOUSEMOVE, ButtonFlags(), MakeLParam(mLastX, mLastY)});
    return;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Even click counts are double clicks: the second and fourth presses are, the third is a plain
    // button-down.
    const bool dbl = down && event.button.clicks >= 2 && event.button.clicks % 2 == 0;
    uint32_t message;
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
      mLeft = down;
      message = down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
      break;
    case SDL_BUTTON_RIGHT:
      mRight = down;
      message = down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
      break;
    case SDL_BUTTON_MIDDLE:
      mMiddle = down;
      message = down ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
      break;
    // Other buttons bring no message and leave the last pointer position as it was.
    default:
      return;
    }
    mLastX = event.button.x;
    mLastY = event.button.y;
    out->push_back({event.button.windowID, message, ButtonFlags(), MakeLParam(mLastX, mLastY)});
    return;
  }
  case SDL_MOUSEWHEEL: {
    // A flipped wheel is turned back so a positive count always means away from the user; each
    // notch is worth WHEEL_DELTA.
    int notches = event.wheel.y;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
      notches = -notches;
    if (notches == 0)
      return;
    out->push_back({event.wheel.windowID, WM_MOUSEWHEEL,
                    MakeWParam(int(ButtonFlags()), notches * WHEEL_DELTA),
                    MakeLParam(mLastX, mLastY)});
    return;
  }
  case SDL_WINDOWEVENT: {
    const WindowId window = event.window.windowID;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      out->push_back({window, WM_PAINT, 0, 0});
      return;
    case SDL_WINDOWEVENT_MOVED:
      out->push_back({window, WM_MOVE, 0, MakeLParam(event.window.data1, event.window.data2)});
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
      out->push_back({window, WM_SIZE, SIZE_MINIMIZED, 0});
      return;
    case SDL_WINDOWEVENT_RESTORED:
      out->push_back({window, WM_SIZE, SIZE_RESTORED, 0});
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out->push_back({window, WM_ACTIVATEAPP, 1, 0});
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys held when the focus went are never seen released.
      mCtrl = mAlt = mShift = false;
      out->push_back({window, WM_ACTIVATEAPP, 0, 0});
      return;
    case SDL_WINDOWEVENT_LEAVE:
      out->push_back({window, WM_MOUSELEAVE, 0, 0});
      return;
    case SDL_WINDOWEVENT_CLOSE:
      // Remembered so the SDL_QUIT that follows a window close is not reported again as the end of
      // the session.
      mCloseSeen = true;
      out->push_back({window, WM_CLOSE, 0, 0});
      return;
    default:
      return;
    }
  }
  case SDL_QUIT:
    if (!mCloseSeen)
      out->push_back({0, WM_ENDSESSION, 1, 0});
    return;
  default:
    return;
  }
}

} // namespace platform::sdl
