// The clock a recorded run is made and replayed on: time moves only when the game sleeps,
// by at least one step, so the main loop updates and draws in the same rhythm in both,
// however fast the machine is. The game's own time counts updates while it records or
// replays; this clock only paces the loop.
#pragma once

#include "platform/null/FakeClock.h"

#include <chrono>
#include <thread>

namespace playrun {

// The loop's step in the recorded run.
constexpr uint32_t kRunClockStep = 10;

class RunClock final : public platform::Clock {
public:
  explicit RunClock(uint32_t stepMs) : mStep(stepMs) { platform::SetClock(this); }
  ~RunClock() override { platform::SetClock(nullptr); }
  RunClock(const RunClock&) = delete;
  RunClock& operator=(const RunClock&) = delete;

  uint32_t TickCount() override { return mInner.TickCount(); }
  int64_t PerformanceCounter() override { return mInner.PerformanceCounter(); }
  int64_t PerformanceFrequency() override { return mInner.PerformanceFrequency(); }
  // A moment of real sleep lets the loading thread take the locks the drawing holds.
  void Sleep(uint32_t ms) override {
    mInner.AdvanceMs(ms > mStep ? ms : mStep);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }

private:
  uint32_t mStep;
  platform::FakeClock mInner{1000};
};

} // namespace playrun
