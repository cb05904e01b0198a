// A clock for tests: time moves only when the test (or a Sleep) advances it.
#pragma once

#include "platform/Clock.h"

#include <atomic>

namespace platform {

class FakeClock final : public Clock {
public:
  explicit FakeClock(uint32_t startTick = 0) : mMicroseconds(startTick * 1000ull) {}

  uint32_t TickCount() override { return uint32_t(mMicroseconds.load() / 1000); }
  int64_t PerformanceCounter() override { return int64_t(mMicroseconds.load()); }
  int64_t PerformanceFrequency() override { return 1000000; }
  // Sleeping is time passing: the clock moves forward by ms at once.
  void Sleep(uint32_t ms) override { AdvanceMs(ms); }

  // A fixed local time that moves only when the test sets it.
  LocalTime Now() override { return mNow; }
  void SetNow(const LocalTime& now) { mNow = now; }

  void AdvanceMs(uint64_t ms) { mMicroseconds += ms * 1000; }
  void AdvanceUs(uint64_t us) { mMicroseconds += us; }

private:
  std::atomic<uint64_t> mMicroseconds;
  LocalTime mNow;
};

// Installs a fake clock for the lifetime of the object, then restores the previous one.
class ScopedFakeClock {
public:
  explicit ScopedFakeClock(uint32_t startTick = 0) : clock(startTick) { SetClock(&clock); }
  ~ScopedFakeClock() { SetClock(nullptr); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
  FakeClock clock;
};

} // namespace platform
