// Stands in for the system's millisecond tick, performance counter and sleep.
#pragma once

#include <cstdint>

namespace platform {

// A wall-clock moment in the local time zone.
struct LocalTime {
  int year = 1970, month = 1, day = 1; // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int weekday = 4; // 0 Sunday .. 6 Saturday
  bool operator==(const LocalTime&) const = default;
};

// The one clock everything reads time through, so tests can drive time by hand.
class Clock {
public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps around at 2^32.
  virtual uint32_t TickCount() = 0;
  // A high-resolution counter that only grows; PerformanceFrequency counts per second.
  virtual int64_t PerformanceCounter() = 0;
  virtual int64_t PerformanceFrequency() = 0;
  // Suspends the calling thread for about ms milliseconds.
  virtual void Sleep(uint32_t ms) = 0;
  // The current local date and time (the machine's own unless a fake clock says otherwise).
  virtual LocalTime Now();
};

// The clock in use: the system clock unless a test installed another.
Clock& GetClock();
// Installs clock (not owned; it must outlive its use); nullptr restores the system clock.
void SetClock(Clock* clock);
// The real monotonic clock of this machine.
Clock& SystemClock();
// The machine's local date and time.
LocalTime SystemLocalTime();

} // namespace platform
