/*
 * Measures the time from Start to Stop, or to now, in milliseconds, using the platform clock's
 * counter and its frequency.
 */
#include "lark/base/PerfTimer.h"

#include "platform/Clock.h"

namespace Lark {

void PerfTimer::Start() {
  mRunning = true;
  mStartCount = platform::GetClock().PerformanceCounter();
}

void PerfTimer::Stop() {
  if (mRunning) {
    CalcDuration();
    mRunning = false;
  }
}

double PerfTimer::GetDuration() {
  if (mRunning)
    CalcDuration();
  return mDurationMs;
}

void PerfTimer::CalcDuration() {
  platform::Clock& clock = platform::GetClock();
  // Counts times 1000, divided by counts per second, give milliseconds.
  int64_t elapsed = (clock.PerformanceCounter() - mStartCount) * 1000;
  mDurationMs = double(elapsed) / double(clock.PerformanceFrequency());
}

} // namespace Lark
