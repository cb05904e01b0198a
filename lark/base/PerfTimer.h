// A millisecond stopwatch on the platform's high-resolution counter.
#pragma once

#include <cstdint>

namespace Lark {

class PerfTimer {
public:
  // Starts (or restarts) the measurement.
  void Start();
  // Ends the measurement; the duration stays readable.
  void Stop();
  // Milliseconds measured; while running, measured up to now (the timer keeps running).
  double GetDuration();

private:
  void CalcDuration();

  int64_t mStartCount = 0;
  double mDurationMs = 0.0;
  bool mRunning = false;
};

} // namespace Lark
