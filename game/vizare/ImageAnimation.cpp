/*
 * Advances and draws one image animation according to its kind string. Update moves the clock and
 * frame number for "curved", "rotated", "door" and "daylight", and Draw passes to the drawer for
 * that kind, which shows a cel of the vertical strip or, for "rotated", the whole image.
 * "daylight" draws the current cel with the one above it faded in, as a single cached composed
 * picture where it can, else as two plain draws. The cache is mutable, so the const Draw may
 * rebuild it.
 */
#include "game/vizare/ImageAnimation.h"

#include "game/base/GameHelpers.h"
#include "game/base/ResourceIds.h"
#include "game/data/EnvironmentFile.h"
#include "lark/graphics/ComposedPicture.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>

namespace {

// Multiplies the two angle values held in mCurve[2] into the unit RotatedAngle returns.
constexpr double kDegreesToRadians = 0.017444444444444446;

} // namespace

ImageAnimation::ImageAnimation() = default;

ImageAnimation::~ImageAnimation() = default;

ImageAnimation* ImageAnimation::FromDefinition(const ImageAnimationDefinition& definition) {
  // Allocated with new and returned, so the caller owns the animation.
  auto* animation = new ImageAnimation;
  animation->mImage = ResourceImage(definition.mImage);
  animation->mCount = definition.mCount;
  // The grid is set on the resource image itself; a count of 0 or less leaves the grid as it was,
  // and DrawCel then draws nothing.
  if (animation->mImage != nullptr && definition.mCount > 0) {
    animation->mImage->mNumRows = definition.mCount;
    animation->mImage->mNumCols = 1;
  }
  animation->mTiming = definition.mTiming;
  for (const Lark::Point& point : definition.mCurve)
    animation->mCurve.emplace_back(static_cast<float>(point.mX), static_cast<float>(point.mY));
  animation->mPeriod = definition.mTime;
  animation->mElapsed = definition.mStartTime;
  animation->mPathLength = definition.mPathLength;
  animation->mAnimKind = definition.mType;
  animation->mTinted = definition.mTinted;
  animation->mRetired = definition.mRetired;
  return animation;
}

void ImageAnimation::Update(float dt) {
  // Both kinds loop: mElapsed drops to 0 once it passes mPeriod, and the frame steps after each
  // mTiming seconds, so with mCount 4 frame 3 steps to 0.
  if (mAnimKind == "curved" || mAnimKind == "rotated") {
    mElapsed += dt;
    if (mElapsed > mPeriod)
      mElapsed = 0;
    mFrameTimer += dt;
    if (mFrameTimer > mTiming) {
      mFrame += 1;
      mFrameTimer = 0;
      if (mFrame > mCount - 1)
        mFrame = 0;
    }
  } else if (mAnimKind == "door") {
    // A door run plays only while mElapsed is above 0; at 0 the strip stays at its last frame.
    if (mElapsed == 0)
      return;
    mElapsed -= dt;
    // Overshooting the end of the run stops it at frame 0, the bottom cel.
    if (mElapsed < 0) {
      mElapsed = 0;
      mFrame = 0;
    }
    mFrameTimer += dt;
    if (mFrameTimer > mTiming) {
      mFrameTimer = 0;
      // First half of the run opens, the second half closes.
      if (mPeriod / 2 < mElapsed)
        mFrame += 1;
      else
        mFrame -= 1;
      // Holds the frame inside the strip; the max keeps the upper bound at 0 when mCount is 0.
      mFrame = std::clamp(mFrame, 0, std::max(mCount - 1, 0));
    }
  } else if (mAnimKind == "daylight") {
    // A day of no length leaves the picture as it stands.
    if (mPeriod == 0)
      return;
    mElapsed += dt;
    // During the day the fade timer loops through one mTiming; after the day it stays at mTiming,
    // so DaylightAlpha gives 254.
    if (mElapsed < mPeriod) {
      mFrameTimer += dt;
      if (mFrameTimer >= mTiming)
        mFrameTimer = 0;
    } else {
      mFrameTimer = mTiming;
    }
    // The first half of the day shows frame 0 and the second half frame 1.
    mFrame = mElapsed < mPeriod / 2 ? 0 : 1;
  }
}

void ImageAnimation::Draw(Lark::Graphics* g) const {
  if (mImage == nullptr)
    return;
  if (mAnimKind == "curved")
    DrawCurved(g);
  else if (mAnimKind == "rotated")
    DrawRotated(g);
  else if (mAnimKind == "door")
    DrawDoor(g);
  else if (mAnimKind == "daylight")
    DrawDaylight(g);
}

void ImageAnimation::DrawCel(Lark::Graphics* g, int cel, int x, int y) const {
  // A strip without cels, or a cel index outside it, has nothing to show.
  if (mCount < 1 || cel < 0 || cel >= mCount)
    return;
  // Integer division: a 500-pixel strip of 5 cels gives 100-pixel cels, and cel 2 starts at y 200.
  const int celHeight = mImage->GetHeight() / mCount;
  const Lark::Rect source(0, cel * celHeight, mImage->GetWidth(), celHeight);
  const Lark::Rect dest(x, y, static_cast<int>(static_cast<float>(mImage->GetWidth()) * mScaleX),
                        static_cast<int>(static_cast<float>(celHeight) * mScaleY));
  DrawImageFitted(g, mImage, dest, source);
}

void ImageAnimation::DrawCelTinted(Lark::Graphics* g, int cel, int x, int y) const {
  // The tint is turned on only around this one draw and then reset to opaque white.
  if (mTinted) {
    g->SetTintImages(true);
    g->SetColor(Lark::Color(255, 255, 255, mAlpha));
  }
  DrawCel(g, cel, x, y);
  if (mTinted) {
    g->SetTintImages(false);
    g->SetColor(Lark::Color(255, 255, 255, 255));
  }
}

void ImageAnimation::DrawCurved(Lark::Graphics* g) const {
  // A period of 0 keeps the image at the start of its path.
  const float travelled = mPeriod > 0 ? mPathLength / mPeriod * mElapsed : 0.0f;
  float passed = 0;
  for (size_t i = 0; i + 1 < mCurve.size(); ++i) {
    const Lark::FPoint& from = mCurve[i];
    const Lark::FPoint& to = mCurve[i + 1];
    const float length = std::hypot(to.mX - from.mX, to.mY - from.mY);
    // Finds the segment holding that distance; a distance past the last point draws nothing.
    if (passed <= travelled && travelled <= passed + length) {
      int x;
      int y;
      // A segment of zero length would divide by zero, so its start point is used, rounded to the
      // nearest pixel.
      if (length == 0) {
        x = static_cast<int>(std::floor(mScaleX * from.mX + 0.5f)) + mOffsetX;
        y = static_cast<int>(std::floor(from.mY * mScaleY + 0.5f)) + mOffsetY;
      } else {
        const float along = travelled - passed;
        x = static_cast<int>(mScaleX * (from.mX + (to.mX - from.mX) / length * along)) + mOffsetX;
        y = static_cast<int>((from.mY + (to.mY - from.mY) / length * along) * mScaleY) + mOffsetY;
      }
      // Turns the frame into its cel, counted from the top.
      DrawCelTinted(g, mCount - 1 - mFrame, x, y);
      return;
    }
    passed += length;
  }
}

double ImageAnimation::RotatedAngle() const {
  if (mCurve.size() != 3)
    return 0;
  const double amplitude = mCurve[2].mX * kDegreesToRadians;
  const double rest = mCurve[2].mY * kDegreesToRadians;
  const double period = mPeriod;
  // Without a period there is no swing.
  if (period <= 0)
    return rest;
  const double u = mElapsed;
  // The swing is a chain of parabolas: amplitude at the start of the period, 0 at a quarter, minus
  // amplitude at half, 0 at three quarters, and amplitude again at the end.
  const double quarterSquare = period * period / 16;
  double swing;
  if (u < period / 4)
    swing = amplitude - u * (u * amplitude) / quarterSquare;
  else if (u < 3 * period / 4)
    swing = (u - period / 2) * (amplitude * (u - period / 2)) / quarterSquare - amplitude;
  else
    swing = amplitude - (u - period) * ((u - period) * amplitude) / quarterSquare;
  return rest + swing / period;
}

void ImageAnimation::DrawRotated(Lark::Graphics* g) const {
  // The first two points of mCurve give DrawImageRotated its two coordinate pairs and the third
  // holds the angle values, so exactly three are needed.
  if (mCurve.size() != 3)
    return;
  g->DrawImageRotated(mImage, static_cast<int>(mCurve[0].mX), static_cast<int>(mCurve[0].mY),
                      RotatedAngle(), static_cast<int>(mCurve[1].mX),
                      static_cast<int>(mCurve[1].mY), nullptr);
}

void ImageAnimation::DrawDoor(Lark::Graphics* g) const {
  // A door is placed by its single point, scaled and offset.
  if (mCurve.size() != 1)
    return;
  DrawCelTinted(g, mCount - 1 - mFrame, static_cast<int>(mScaleX * mCurve[0].mX) + mOffsetX,
                static_cast<int>(mCurve[0].mY * mScaleY) + mOffsetY);
}

int ImageAnimation::DaylightAlpha() const {
  // A cross-fade of no length has already ended.
  if (mTiming <= 0)
    return 254;
  // The fraction of the fade that has passed, times 254: with mTiming 2 and 0.5 seconds passed, (1
  // - 1.5 / 2) * 254 gives 63.
  return static_cast<int>((1 - (mTiming - mFrameTimer) / mTiming) * 254);
}

void ImageAnimation::DrawDaylight(Lark::Graphics* g) const {
  if (mCurve.size() != 1)
    return;
  const int x = static_cast<int>(mScaleX * mCurve[0].mX) + mOffsetX;
  const int y = static_cast<int>(mCurve[0].mY * mScaleY) + mOffsetY;
  // The current cel and the one above it: with two cels, frame 0 fades cel 0 over cel 1, while
  // frame 1 names cel -1 as the one above, which draws nothing.
  const int under = mCount - 1 - mFrame;
  const int over = mCount - 2 - mFrame;
  const int alpha = DaylightAlpha();
  if (!DrawComposedCrossFade(g, under, over, alpha, x, y)) {
    DrawCel(g, under, x, y);
    // At alpha 0 the next cel would leave every pixel as it is.
    if (alpha > 0) {
      g->SetTintImages(true);
      g->SetColor(Lark::Color(255, 255, 255, alpha));
      DrawCel(g, over, x, y);
    }
  }
  // Resets the tint after either path, since the composed path turns it off and the plain path may
  // leave it on.
  g->SetTintImages(false);
  g->SetColor(Lark::Color(255, 255, 255, 255));
}

bool ImageAnimation::DrawComposedCrossFade(Lark::Graphics* g, int under, int over, int alpha, int x,
                                           int y) const {
  auto* picture = dynamic_cast<Lark::MemoryImage*>(mImage);
  // Any of these cases falls back to the two plain draws in DrawDaylight.
  if (!picture || alpha <= 0 || g->mDrawMode != Lark::DRAWMODE_NORMAL || mCount < 2 ||
      std::min(under, over) < 0 || std::max(under, over) >= mCount)
    return false;
  const int width = picture->GetWidth();
  const int celHeight = picture->GetHeight() / mCount;
  // Scaled cels are stretched one by one, which composing first would not give.
  if (width <= 0 || celHeight <= 0 ||
      static_cast<int>(static_cast<float>(width) * mScaleX) != width ||
      static_cast<int>(static_cast<float>(celHeight) * mScaleY) != celHeight)
    return false;
  // The current cel keeps the tint the caller set, so the composed picture matches what a plain
  // draw would give.
  const Lark::Color underTint = g->mTintImages ? g->GetColor() : Lark::Color::White;
  Lark::ImageHost* host = picture->GetHost();
  const bool opaqueAs565 = host && host->DrawsOpaqueAs565();
  CrossFade& fade = mCrossFade;
  // Composes again only when something the picture was made from differs from the values saved
  // below.
  if (!fade.mPicture || fade.mSource != picture || fade.mChangeCount != picture->GetChangeCount() ||
      fade.mUnder != under || fade.mOver != over || fade.mAlpha != alpha ||
      !(fade.mUnderTint == underTint) || fade.mOpaqueAs565 != opaqueAs565 ||
      fade.mPicture->GetHost() != host) {
    // A new picture is made only when the host or the cel size changes.
    if (!fade.mPicture || fade.mPicture->GetHost() != host || fade.mPicture->GetWidth() != width ||
        fade.mPicture->GetHeight() != celHeight) {
      fade.mPicture = std::make_unique<Lark::MemoryImage>(host);
      // Full colour: the composed pixels are what the screen is to show.
      fade.mPicture->mTextureHints = 8;
      fade.mPicture->Create(width, celHeight);
    } else {
      // Drawn again in place, so its textures are refilled rather than made anew.
      fade.mPicture->ClearRect(Lark::Rect(0, 0, width, celHeight));
    }
    // A picture whose pixels live in its textures only is read back once for both cels.
    const bool hadPixels = picture->HasPixels();
    if (!hadPixels)
      picture->GetBits();
    // Current cel first with its tint, then the next cel over it at the fade's alpha.
    Lark::ComposeOver(*fade.mPicture, 0, 0, *picture,
                      Lark::Rect(0, under * celHeight, width, celHeight), underTint);
    Lark::ComposeOver(*fade.mPicture, 0, 0, *picture,
                      Lark::Rect(0, over * celHeight, width, celHeight),
                      Lark::Color(255, 255, 255, alpha));
    if (!hadPixels)
      picture->ReleaseBits();
    fade.mSource = picture;
    fade.mChangeCount = picture->GetChangeCount();
    fade.mUnder = under;
    fade.mOver = over;
    fade.mAlpha = alpha;
    fade.mUnderTint = underTint;
    fade.mOpaqueAs565 = opaqueAs565;
  }
  // The tint is already in the composed pixels, so it is not applied a second time.
  g->SetTintImages(false);
  g->DrawImage(fade.mPicture.get(), x, y);
  return true;
}
