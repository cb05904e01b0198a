// Turns SDL events into the window-message records the framework expects.
#pragma once

#include "platform/Messages.h"

#include <SDL.h>

#include <deque>

namespace platform::sdl {

class SdlEventTranslator {
public:
  // Appends the records one event stands for (often one, sometimes none or two).
  // Key records carry virtual-key codes; keys pressed while Alt is held (and Ctrl is not)
  // and Alt itself and F10 are sys keys; text becomes Latin-1 character records, WM_SYSCHAR
  // while Alt is held; Backspace, Tab, Enter, Escape and Ctrl+letter add the control
  // character a Windows keyboard sends. An even click count is a double click (no separate
  // down). The wheel reports 120 per notch. Mouse records carry client coordinates; the
  // wheel record carries the last client position. SDL_QUIT without a window close before
  // it (a signal, a logout) becomes WM_ENDSESSION for window 0.
  void Translate(const SDL_Event& event, std::deque<Message>* out);

private:
  uint32_t ButtonFlags() const;

  bool mCtrl = false, mAlt = false, mShift = false;
  bool mLeft = false, mRight = false, mMiddle = false;
  int mLastX = 0, mLastY = 0;
  bool mCloseSeen = false;
};

} // namespace platform::sdl
