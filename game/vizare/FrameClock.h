// Turns the application's active-time clock into a step in seconds for each update of a
// screen, keeps the elapsed time, and draws the day's clock dial, which slides away showing
// the closed sign when the day's time is up.
#pragma once

#include <cstdint>

namespace Lark {
class Graphics;
class Image;
} // namespace Lark

class FrameClock {
public:
  FrameClock();

  // The step since the previous call in seconds; 0 while stopped, and 0 for a step of more
  // than 2 s (a stall such as loading is not simulated).
  float Tick();
  // The dial, its hand and, while sliding, the closed sign.
  void Draw(Lark::Graphics* g);
  // Starts the dial's slide out over the given seconds.
  void StartSlide(float seconds);

  float mElapsed = 0;
  // Seconds for one turn of the hand (the day's length on a career board).
  float mTurnPeriod = 60.0f;
  float mLastTime = 0;
  // Active-time milliseconds the clock counts from; owners restart it by setting it.
  uint32_t mStartTick = 0;
  Lark::Image* mHandImage = nullptr;
  Lark::Image* mDialImage = nullptr;
  int mDialX = 685;
  int mDialY = -20;
  bool mHandFrozen = false;
  bool mStopped = false;
  float mSlideTime = 0;
  float mSlideSpeed = 0;
  bool mSliding = false;
  bool mSlidOut = false;
};
