/*
 * Holds the clock everyone reads: an installed one when set, else the system clock; the release
 * store pairs with the acquire load.
 */
#include "platform/Clock.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<Clock*> gClock{nullptr};
}

Clock& GetClock() {
  Clock* clock = gClock.load(std::memory_order_acquire);
  return clock ? *clock : SystemClock();
}

LocalTime Clock::Now() { return SystemLocalTime(); }

void SetClock(Clock* clock) { gClock.store(clock, std::memory_order_release); }

} // namespace platform
