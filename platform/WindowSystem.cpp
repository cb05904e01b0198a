/*
 * Default input wait, clipping of a frame's changed rectangle, and a timer list timed by
 * GetClock() tick counts, for window systems to share.
 */
#include "platform/WindowSystem.h"

#include "platform/Clock.h"

#include <algorithm>

namespace platform {

// Sleeps the whole time: this default never ends early on input.
void WindowSystem::WaitForInput(uint32_t ms) { GetClock().Sleep(ms); }

ScreenRect TakenPart(const ScreenRect& changed, int width, int height) {
  if (changed.width <= 0 || changed.height <= 0)
    return {0, 0, width, height};
  // Example: changed {-10, 5, 30, 20} in a 100 x 100 frame gives left 0, top 5, right 20, bottom
  // 25, so {0, 5, 20, 20}.
  const int left = std::max(changed.x, 0), top = std::max(changed.y, 0);
  const int right = std::min(changed.x + changed.width, width);
  const int bottom = std::min(changed.y + changed.height, height);
  if (right <= left || bottom <= top)
    return {};
  return {left, top, right - left, bottom - top};
}

void TimerList::Set(WindowId window, uint32_t id, uint32_t periodMs) {
  Kill(window, id);
  // A period of 0 would be due at every TakeDue; the clamp makes it at least 1 ms.
  mTimers.push_back({window, id, std::max<uint32_t>(periodMs, 1), GetClock().TickCount()});
}

void TimerList::Kill(WindowId window, uint32_t id) {
  std::erase_if(mTimers, [&](const Timer& t) { return t.window == window && t.id == id; });
}

void TimerList::KillAll(WindowId window) {
  std::erase_if(mTimers, [&](const Timer& t) { return t.window == window; });
}

bool TimerList::TakeDue(Message* message) {
  const uint32_t now = GetClock().TickCount();
  for (Timer& timer : mTimers) {
    // Unsigned subtraction keeps the elapsed time right across tick-count wraparound.
    if (now - timer.lastFired >= timer.period) {
      timer.lastFired = now;
      *message = Message{timer.window, WM_TIMER, timer.id, 0};
      // Rotate so that several timers take turns.
      std::rotate(mTimers.begin(), mTimers.begin() + (&timer - mTimers.data()) + 1, mTimers.end());
      return true;
    }
  }
  return false;
}

} // namespace platform
