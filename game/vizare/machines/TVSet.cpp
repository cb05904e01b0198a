/*
 * The TV set's switching and screen: a click on the first form's rectangle starts a one-second
 * switch to the first programme, and each further click during that second moves to the next
 * programme and restarts it. When the second ends, the programme runs for mTotalTime, its guid
 * goes into mPendingBonus and its sound plays; when that time ends the set returns to its noise
 * strip. Update advances the timer and the screen frame, and Draw paints the strip, the grey still
 * with the number, or the programme.
 */
#include "game/vizare/machines/TVSet.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/vizare/machines/Form.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"

#include <memory>

void TVSet::ApplyDefinition(const EquipmentDefinition& definition) {
  Equipment::ApplyDefinition(definition);
  // The noise strip is read as one column of rows, and only when the definition gives a positive
  // count.
  if (mSecondImage && definition.mSecondImageRows && *definition.mSecondImageRows > 0) {
    mSecondImage->mNumRows = *definition.mSecondImageRows;
    mSecondImage->mNumCols = 1;
  }
}

bool TVSet::ClickForm(float x, float y) {
  // A set without programmes has nothing to click.
  if (mForms.empty())
    return false;
  const Lark::Rect& area = mForms.front()->mRect;
  if (!PointInRect(mGlobalRect.mX + area.mX, mGlobalRect.mY + area.mY, area.mWidth, area.mHeight, x,
                   y))
    return false;
  if (mSwitching) {
    if (mProgramme) {
      for (size_t i = 0; i < mForms.size(); ++i) {
        if (mForms[i]->mGuid == mProgramme->mGuid) {
          // The current programme is found by guid, and the next one wraps: with 3 forms the third
          // goes to the first; an unknown guid keeps the current one.
          mProgramme = mForms[(i + 1) % mForms.size()];
          break;
        }
      }
    }
    mRemainingTime = 1.0f;
    PlaySound(Res::SOUND_TV_NOISE);
  } else if (mRemainingTime == 0) {
    mProgramme = mForms.front();
    mSwitching = true;
    mRemainingTime = 1.0f;
    PlaySound(Res::SOUND_TV_NOISE);
  }
  return true;
}

void TVSet::Update(std::vector<Zeri*>& /*cakesInPlay*/, float dt) {
  if (mRemainingTime != 0) {
    mRemainingTime -= dt;
    // Exactly 0 also ends the second or the programme in this update.
    if (mRemainingTime == 0)
      mRemainingTime = -1;
  }
  // Reaching or passing 0 ends the period: the switch second gives way to the programme, and the
  // end of the programme clears it.
  if (mRemainingTime < 0) {
    mRemainingTime = 0;
    if (mSwitching) {
      mRemainingTime = mTotalTime;
      mSwitching = false;
      if (mProgramme) {
        mPendingBonus = mProgramme->mGuid;
        if (!mProgramme->mSound.empty()) {
          // A name that is no sound plays nothing.
          const int sound = ResourceSound(ResourceNameToId(mProgramme->mSound));
          if (sound >= 0)
            PlaySound(sound);
        }
      }
    } else {
      mProgramme = nullptr;
    }
  }
  // The picture on the screen moves on once an update: the idle strip, the grey still of a
  // programme being switched to, or the programme.
  if (!mRunning || !mMainImage || IsBlinking())
    return;
  Lark::Image* strip = nullptr;
  float step = 0.0f;
  if (mSecondImage && !mSwitching && mRemainingTime == 0) {
    strip = mSecondImage;
    step = 0.3f;
  } else if (mSwitching && mProgramme) {
    // The switch leaves mFrame at 1, so the programme then starts from cel 1.
    mFrame = 1.0f;
  } else if (!mSwitching && mRemainingTime != 0 && mProgramme && mProgramme->mAnimImage) {
    strip = mProgramme->mAnimImage;
    step = 0.2f;
  }
  if (strip) {
    mFrame += step;
    // The frame wraps to 0: with 4 rows and a step of 0.3 it goes 0, 0.3, ..., 3.9, then 0.
    if (mFrame >= strip->mNumRows)
      mFrame = 0;
  }
}

uint32_t TVSet::GreyPixel(uint32_t argb) {
  const uint32_t red = (argb >> 16) & 0xff;
  const uint32_t green = (argb >> 8) & 0xff;
  const uint32_t blue = argb & 0xff;
  // Weights are 0.3 red, 0.59 green and 0.11 blue, and alpha is kept: red 200, green 100 and blue
  // 50 give 124.5, truncated to 124.
  const auto grey = static_cast<uint32_t>(0.11 * blue + 0.59 * green + 0.3 * red);
  return (argb & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
}

void TVSet::DrawGreyStill(Lark::Graphics* g, const Lark::Rect& screen) const {
  GameHost* host = GetGameHost();
  auto* picture = dynamic_cast<Lark::MemoryImage*>(mProgramme->mAnimImage);
  // The still is a grey copy; when no copy can be made there is none.
  if (!host || !picture)
    return;
  // A new grey copy is made on every draw of the switch second and freed when this returns; only a
  // MemoryImage picture can be copied.
  std::unique_ptr<Lark::MemoryImage> copy(host->CopyMemoryImage(picture));
  if (!copy)
    return;
  // The cel grid is copied so that cel 1 picks the same cell as in the picture.
  copy->mNumRows = picture->mNumRows;
  copy->mNumCols = picture->mNumCols;
  if (uint32_t* bits = copy->GetBits()) {
    const size_t count = static_cast<size_t>(copy->GetWidth()) * copy->GetHeight();
    for (size_t i = 0; i < count; ++i)
      bits[i] = GreyPixel(bits[i]);
    copy->MarkBitsChanged();
  }
  DrawCelIn(g, copy.get(), screen, 1);
}

void TVSet::Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) {
  BeginDimming(g);
  if (!mMainImage || IsBlinking()) {
    // Ending the dimming before returning keeps the tint from reaching later drawing.
    EndDimming(g);
    return;
  }
  const float gx = static_cast<float>(mGlobalRect.mX);
  const float gy = static_cast<float>(mGlobalRect.mY);
  DrawImageIn(g, mMainImage,
              ScaledRect(gx, gy, mGlobalRect.mWidth, mGlobalRect.mHeight, offsetX, offsetY, scaleX,
                         scaleY));
  if (mRunning) {
    const Lark::Rect& m = mMainRect;
    const Lark::Rect screen =
        ScaledRect(gx + m.mX, gy + m.mY, m.mWidth, m.mHeight, offsetX, offsetY, scaleX, scaleY);
    const Form* first = mForms.empty() ? nullptr : mForms.front();
    if (first && first->mHover)
      DrawImageIn(g, first->mCurrentHighlight,
                  UnscaledRect(gx + first->mRect.mX, gy + first->mRect.mY, first->mRect.mWidth,
                               first->mRect.mHeight));
    if (mSecondImage && !mSwitching && mRemainingTime == 0)
      DrawCelIn(g, mSecondImage, screen, static_cast<int>(mFrame));
    if (mSwitching && mProgramme) {
      DrawGreyStill(g, screen);
      // The programme number is drawn in red at 70% across and 40% down the screen, and the font
      // and colour are restored after it.
      const Lark::Color colour = g->GetColor();
      Lark::Font* font = g->GetFont();
      g->SetFont(Res::FONT_CONTINUUM12);
      g->SetColor(Lark::Color(255, 0, 0, 255));
      g->DrawString(std::to_string(mProgramme->mKind),
                    static_cast<int>(screen.mX + 0.7f * screen.mWidth),
                    static_cast<int>(screen.mY + 0.4f * screen.mHeight));
      g->SetFont(font);
      g->SetColor(colour);
    }
    if (!mSwitching && mRemainingTime != 0 && mProgramme) {
      Lark::Image* picture = mProgramme->mAnimImage;
      if (picture)
        DrawCelIn(g, picture, screen, static_cast<int>(mFrame));
      // The programme's image is drawn unscaled over the first form's rectangle.
      if (first)
        DrawImageIn(g, mProgramme->mImage,
                    UnscaledRect(gx + first->mRect.mX, gy + first->mRect.mY, first->mRect.mWidth,
                                 first->mRect.mHeight));
    }
  }
  EndDimming(g);
}
