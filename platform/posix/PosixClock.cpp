// The system clock over CLOCK_MONOTONIC and nanosleep.
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace platform {

namespace {

int64_t MonotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

class PosixClock final : public Clock {
public:
  uint32_t TickCount() override { return uint32_t(MonotonicNanoseconds() / 1000000); }
  int64_t PerformanceCounter() override { return MonotonicNanoseconds(); }
  int64_t PerformanceFrequency() override { return 1000000000; }
  void Sleep(uint32_t ms) override {
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
  }
};

} // namespace

Clock& SystemClock() {
  static PosixClock clock;
  return clock;
}

} // namespace platform
