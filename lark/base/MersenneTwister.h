// The framework's random numbers: MT19937 in its 1998 form, with a global instance.
#pragma once

#include <cstdint>

namespace Lark {

class MersenneTwister {
public:
  static constexpr int kStateSize = 624;

  MersenneTwister() { SetSeed(4357); }
  // Seed 0 stands for 4357. Seeding is state[i] = state[i-1] * 69069.
  void SetSeed(uint32_t seed);
  // The next value, 0 .. 2147483647.
  int Next();

private:
  void Regenerate();

  uint32_t mState[kStateSize];
  int mIndex = kStateSize;
};

// Reseeds the global generator; the application seeds it with the tick count at start-up
// and with the recorded seed when playing a demo, so Rand repeats exactly in a replay.
void SRand(uint32_t seed);
// The next value of the global generator (main thread only).
int Rand();

} // namespace Lark
