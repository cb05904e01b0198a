/*
 * Measures frame time from the host's update clock in seconds and keeps the total elapsed. It also
 * slides the clock dial up at the end and draws the dial, its turning hand and the closed sign.
 */
#include "game/vizare/FrameClock.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>

namespace {

uint32_t ActiveTime() {
  GameHost* host = GetGameHost();
  return host ? host->GetUpdateTime() : 0;
}

} // namespace

// The start tick is taken at construction; without a host it is 0.
FrameClock::FrameClock()
    : mStartTick(ActiveTime()), mHandImage(Res::IMAGE_CLOCK_RULER), mDialImage(Res::IMAGE_CLOCK) {}

float FrameClock::Tick() {
  if (mStopped)
    return 0;
  // Unsigned, so the wrap of the millisecond clock gives the right difference.
  float now = static_cast<float>(static_cast<uint32_t>(ActiveTime() - mStartTick)) * 0.001f;
  // A clock that went backwards restarts the count from 0. A gap over 2 seconds counts as 0, so a
  // long stall adds no time.
  if (mLastTime > now)
    mLastTime = 0;
  float dt = now - mLastTime;
  mLastTime = now;
  if (dt > 2.0f)
    dt = 0;
  mElapsed += dt;
  if (mSliding) {
    if (!mSlidOut)
      mDialY -= static_cast<int>(dt * mSlideSpeed);
    // The dial rises by dt × speed until it is above -150, then stops.
    if (mDialY < -150)
      mSlidOut = true;
  }
  return dt;
}

void FrameClock::StartSlide(float seconds) {
  mSlideTime = seconds;
  mSliding = true;
  // Speed is dial height over seconds: a 300-pixel dial over 2 seconds slides 150 pixels per
  // second.
  if (mDialImage && seconds != 0)
    mSlideSpeed = mDialImage->GetHeight() / seconds;
}

void FrameClock::Draw(Lark::Graphics* g) {
  if (mDialImage) {
    g->DrawImage(mDialImage, mDialX, mDialY);
    if (mHandImage) {
      // One full turn every mTurnPeriod seconds, in the negative direction.
      double angle = mHandFrozen ? 0.0 : -(mElapsed * 6.2832 / mTurnPeriod);
      int x = mDialX + static_cast<int>((mDialImage->GetWidth() - mHandImage->GetWidth()) * 0.5);
      int y =
          mDialY + static_cast<int>(mDialImage->GetHeight() * 0.5) - mHandImage->GetHeight() + 23;
      g->DrawImageRotated(mHandImage, x, y, angle, 8, 38);
    }
  }
  if (mSliding && Res::IMAGE_CLOSED)
    g->DrawImage(Res::IMAGE_CLOSED, mDialX, std::min(-120 - mDialY, 0), 100, 80);
}
