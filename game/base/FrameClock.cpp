/*
 * Derives seconds per update from the host's active-time clock. Each FrameClock measures from its
 * own start tick, and Stop and Restart move that tick.
 */
#include "game/base/FrameClock.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>

uint32_t GameUpdateTime() {
  const GameHost* host = GetGameHost();
  return host ? host->GetUpdateTime() : 0;
}

FrameClock::FrameClock()
    : mStartTick(GameUpdateTime()), mHandImage(Res::IMAGE_CLOCK_RULER),
      mDialImage(Res::IMAGE_CLOCK) {}

float FrameClock::Tick() {
  if (mStopped)
    return 0.0f;
  // The unsigned subtraction keeps the difference correct across a wrap of the tick counter.
  const float now = float(uint32_t(GameUpdateTime() - mStartTick)) * 0.001f;
  // After Restart the start tick moves forward, so now can fall below mLastTime. Resetting it
  // makes the first step simply equal now.
  if (mLastTime > now)
    mLastTime = 0.0f;
  float dt = now - mLastTime;
  mLastTime = now;
  if (dt > 2.0f)
    dt = 0.0f;
  mElapsed += dt;
  if (mSliding) {
    if (!mSlidOut)
      mDialY -= int(dt * mSlideSpeed);
    if (mDialY < -150)
      mSlidOut = true;
  }
  return dt;
}

void FrameClock::StartSlide(float seconds) {
  mSlideTime = seconds;
  mSliding = true;
  // The dial moves its own height over the given seconds; zero seconds keeps the earlier speed.
  if (mDialImage && seconds != 0.0f)
    mSlideSpeed = float(mDialImage->GetHeight()) / seconds;
}

void FrameClock::Stop() {
  mStopped = true;
  mStartTick = 0;
}

void FrameClock::Restart() {
  mStopped = false;
  mStartTick = GameUpdateTime();
}

void FrameClock::Draw(Lark::Graphics* g) {
  if (mDialImage)
    g->DrawImage(mDialImage, mDialX, mDialY);
  if (mHandImage && mDialImage) {
    const double angle = mHandFrozen ? 0.0 : -(double(mElapsed) * 6.2832 / double(mTurnPeriod));
    const int x = mDialX + int((mDialImage->GetWidth() - mHandImage->GetWidth()) * 0.5);
    const int y = mDialY + int(mDialImage->GetHeight() * 0.5) - mHandImage->GetHeight() + 23;
    g->DrawImageRotated(mHandImage, x, y, angle, 8, 38);
  }
  // The sign's top is -120 minus the dial's y. That is -100 while the dial rests at -20; the sign
  // then comes down as the dial rises and stops at 0.
  if (mSliding && Res::IMAGE_CLOSED)
    g->DrawImage(Res::IMAGE_CLOSED, mDialX, std::min(-120 - mDialY, 0), 100, 80);
}
