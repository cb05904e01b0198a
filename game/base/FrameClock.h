// Turns the application's active-time clock into a step in seconds per update, keeps the
// elapsed time, and draws a career day's clock dial whose hand turns once per period and
// which slides away, showing the closed sign, when the day's time is up. Every screen,
// board and screen fader owns one.
#pragma once

#include <cstdint>

namespace Lark {
class Graphics;
class Image;
} // namespace Lark

class FrameClock {
public:
  // Starts at the application's current active time.
  FrameClock();

  // The step since the previous call in seconds; 0 while stopped, and 0 for a step above
  // 2 s (a stall is not simulated). Adds the step to mElapsed and moves a sliding dial.
  float Tick();
  // The dial, its hand and, while sliding, the closed sign.
  void Draw(Lark::Graphics* g);
  // Starts the dial's slide out of view over the given seconds.
  void StartSlide(float seconds);
  // Stops the clock (its start tick 0) or runs it again from the current active time.
  void Stop();
  void Restart();

  float mElapsed = 0.0f;
  float mTurnPeriod = 60.0f;
  float mLastTime = 0.0f;
  uint32_t mStartTick = 0;
  Lark::Image* mHandImage = nullptr;
  Lark::Image* mDialImage = nullptr;
  int mDialX = 685;
  int mDialY = -20;
  bool mHandFrozen = false;
  bool mStopped = false;
  float mSlideTime = 0.0f;
  float mSlideSpeed = 0.0f;
  bool mSliding = false;
  bool mSlidOut = false;
};

// The application's active-time clock (milliseconds), or 0 without an application.
uint32_t GameUpdateTime();
