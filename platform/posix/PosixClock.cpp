// The system clock over CLOCK_MONOTONIC and nanosleep.
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace platform {

namespace {

int64_t MonotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Seconds and nanoseconds are folded into one signed count, so 2 s and 5 ns give 2000000005.
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

class PosixClock final : public Clock {
public:
  // The millisecond count is cut to 32 bits and wraps about every 49.7 days; differences taken as
  // unsigned subtraction stay right across the wrap.
  uint32_t TickCount() override { return uint32_t(MonotonicNanoseconds() / 1000000); }
  int64_t PerformanceCounter() override { return MonotonicNanoseconds(); }
  int64_t PerformanceFrequency() override { return 1000000000; }
  void Sleep(uint32_t ms) override {
    // A request of 1500 ms becomes {1 s, 500000000 ns}.
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000};
    // nanosleep writes the time still left back into ts, so a wait broken by a signal resumes for
    // only the remainder.
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
  }
};

} // namespace

LocalTime SystemLocalTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  LocalTime now;
  now.year = local.tm_year + 1900;
  now.month = local.tm_mon + 1;
  now.day = local.tm_mday;
  now.hour = local.tm_hour;
  now.minute = local.tm_min;
  now.second = local.tm_sec;
  now.millisecond = int(ts.tv_nsec / 1000000);
  now.weekday = local.tm_wday;
  return now;
}

// The one clock is made on the first call, and every call returns that same object.
Clock& SystemClock() {
  static PosixClock clock;
  return clock;
}

} // namespace platform
