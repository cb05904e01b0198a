/*
 * The oven runs its bake on the Equipment timer. Update starts the looping work sound when a bake
 * starts, burns and charges a cake still inside between phase times 3 and 4, and makes the new
 * cake once the elapsed time passes phase time 4. Draw chooses the tray cel, flame, door and cake
 * position by the phase the elapsed time is in. The phase times depend on mTotalTime, so
 * SetupPhases has to run again whenever that time changes, as ApplyDefinition does.
 */
#include "game/vizare/machines/ZeriOven.h"

#include "game/base/GameHelpers.h"
#include "game/base/ResourceIds.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/MoneyCounter.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/Form.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/sound/SoundInstance.h"

#include <algorithm>

ZeriOven::ZeriOven() : Equipment(EquipmentType::ZeriOven, true) { SetupPhases(); }

ZeriOven::~ZeriOven() { StopWorkSound(); }

void ZeriOven::ApplyDefinition(const EquipmentDefinition& definition) {
  Equipment::ApplyDefinition(definition);
  mTrashImage = ResourceImage(definition.mTrashImage);
  mDoorImage = ResourceImage(definition.mDoorImage);
  SetupPhases();
}

void ZeriOven::SetAccounts(MoneyCounter* money, int* wasted) {
  mMoney = money;
  mWasted = wasted;
}

void ZeriOven::SetupPhases() {
  // The tray and flame strips are shared resource images, so their grids are set on every call (9
  // and 19 cels, one column).
  if (Lark::Image* tray = Res::IMAGE_CAKEOVEN_TRAY) {
    tray->mNumRows = 9;
    tray->mNumCols = 1;
  }
  if (Lark::Image* flame = Res::IMAGE_CAKEOVEN_FLAME) {
    flame->mNumRows = 19;
    flame->mNumCols = 1;
  }
  const float t = mTotalTime;
  // A time of 10 s gives 8, 8.2, 8.4, 9.4 and 9.6, so every stage takes its fixed length near the
  // end.
  if (t - 2.0f >= 0) {
    mPhaseTime[0] = t - 2.0f;
    mPhaseTime[1] = mPhaseTime[0] + 0.2f;
    mPhaseTime[2] = mPhaseTime[1] + 0.2f;
    mPhaseTime[3] = mPhaseTime[2] + 1.0f;
    mPhaseTime[4] = mPhaseTime[3] + 0.2f;
  } else {
    // A time under 2 s is split in proportion instead: 1 s gives 0, 0.2, 0.6, 0.65 and 0.85.
    mPhaseTime[0] = 0;
    mPhaseTime[1] = 0.2f * t;
    mPhaseTime[2] = mPhaseTime[1] + 0.4f * t;
    mPhaseTime[3] = mPhaseTime[2] + 0.05f * t;
    mPhaseTime[4] = mPhaseTime[3] + 0.2f * t;
  }
}

// The first form under the point wins, and it is selected even while a bake runs.
bool ZeriOven::ClickForm(float x, float y) {
  for (Form* form : mForms) {
    if (PointInRect(mGlobalRect.mX + form->mRect.mX, mGlobalRect.mY + form->mRect.mY,
                    form->mRect.mWidth, form->mRect.mHeight, x, y)) {
      form->mSelected = true;
      if (mRemainingTime == 0)
        mWorkKind = form->mKind;
      return true;
    }
  }
  return false;
}

void ZeriOven::Start(int kind, ZeriCatalog* catalog) {
  // Without a cake in the oven there is nothing to give a layer to.
  if (!mZeri)
    return;
  ZeriLayer* layer = new ZeriLayer(STAGE_BASE);
  // When several forms share the kind, the last one's price is used; with none the layer keeps its
  // default price.
  for (const Form* form : mForms)
    if (form->mKind == kind)
      layer->mPrice = form->mPrice;
  layer->mZeriId = kind;
  // A part the catalogue lacks is reported there; the layer then counts without a picture,
  // so the oven does not ask again every frame.
  if (catalog) {
    if (const auto part = catalog->FindPart(kind, ZERI_BASE, 0)) {
      layer->SetImage(part->mImage);
      layer->UpdateSize();
      layer->mHeight = part->mHeight;
      layer->mHeightD = part->mHeightD;
    }
  }
  // The layer is deleted here only when the cake refuses it.
  if (!mZeri->AddLayer(layer))
    delete layer;
}

void ZeriOven::StopWorkSound() {
  if (mWorkSound) {
    mWorkSound->Stop();
    mWorkSound->Discard();
    mWorkSound = nullptr;
  }
}

void ZeriOven::Update(std::vector<Zeri*>& cakesInPlay, float dt) {
  // A bake of no length would start the sound of an idle oven.
  if (mTotalTime > 0 && mRemainingTime == mTotalTime && !mWorkSound) {
    mWorkSound = CreateSoundInstance(Res::SOUND_CAKEOVEN_WORK);
    if (mWorkSound)
      mWorkSound->Play(true, false);
  }
  const bool wasBaking = mRemainingTime > 0;
  CountDown(dt);
  float elapsed = mTotalTime - mRemainingTime;
  // A bake that ends within this update (a time shorter than one step, or a long step)
  // still makes its cake.
  if ((mRemainingTime != 0 || wasBaking) && elapsed > mPhaseTime[4] && !mZeri) {
    StopWorkSound();
    mZeri = new Zeri;
    mZeri->mItemKind = 0;
    PlaySound(Res::SOUND_CAKEOVEN_DOOROPEN);
    PlaySound(Res::SOUND_GCAKEREADY);
  }
  elapsed = mTotalTime - mRemainingTime;
  // A cake left inside is still there in this span; it is charged at the money counter, added to
  // the wasted value, removed and replaced by the new cake after phase time 4.
  if (mPhaseTime[3] <= elapsed && elapsed < mPhaseTime[4] && mZeri) {
    if (mMoney)
      mMoney->ChargeForZeri(mZeri, mGlobalRect.mX + mGlobalRect.mWidth / 2,
                            static_cast<int>(mGlobalRect.mY + mGlobalRect.mHeight * 0.8333333f));
    if (mWasted)
      *mWasted += MoneyCounter::ZeriPrice(mZeri);
    RemoveZeri(cakesInPlay, mZeri);
    mZeri = nullptr;
    PlaySound(Res::SOUND_TRASH);
  }
  // The work sound never outlives the bake.
  if (mRemainingTime == 0)
    StopWorkSound();
  HostGnome(cakesInPlay, dt);
  // The drawing follows the cake on the tray from the first phase until the bake is over.
  if (mRemainingTime > 0) {
    elapsed = mTotalTime - mRemainingTime;
    if (mPhaseTime[0] <= elapsed && elapsed < mPhaseTime[1] && mZeri)
      mBurning = true;
    else if (elapsed >= mPhaseTime[4])
      mBurning = false;
  }
}

void ZeriOven::DrawTray(Lark::Graphics* g, const Lark::Rect& rect, int cel) const {
  // The tray strip has 9 cels, so the cel is held to 0 to 8.
  DrawCelIn(g, Res::IMAGE_CAKEOVEN_TRAY, rect, std::clamp(cel, 0, 8));
}

void ZeriOven::Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) {
  const float gx = static_cast<float>(mMainRect.mX);
  const float gy = static_cast<float>(mMainRect.mY);
  const float w = static_cast<float>(mMainRect.mWidth);
  const float h = static_cast<float>(mMainRect.mHeight);
  const float t = mTotalTime;
  const float r = mRemainingTime;
  const float e = t - r;
  const float* p = mPhaseTime;
  // kx and ky scale the door images as the main image is scaled into the main rectangle.
  const float kx = mMainImage && mMainImage->GetWidth() > 0 ? w / mMainImage->GetWidth() : 1.0f;
  const float ky = mMainImage && mMainImage->GetHeight() > 0 ? h / mMainImage->GetHeight() : 1.0f;
  const Lark::Rect tray = ScaledRect(gx + 0.174f * w, gy + 0.522f * h, 0.714f * w, 0.357f * h,
                                     offsetX, offsetY, scaleX, scaleY);
  auto drawDoor = [&](Lark::Image* door) {
    if (door)
      DrawImageIn(g, door,
                  ScaledRect(gx + 0.14f * w, gy + 0.3f * h, door->GetWidth() * kx,
                             door->GetHeight() * ky, offsetX, offsetY, scaleX, scaleY));
  };
  // The cake sits at the rectangle's centre moved by mZeriPoint, both for drawing and for the
  // cake's own position.
  const float anchorX = gx + 0.5f * w + mZeriPoint.mX;
  const float anchorY = gy + 0.5f * h + mZeriPoint.mY;
  // Fraction of the way from a to b that the elapsed time has come (0 for an empty span).
  auto along = [e](float a, float b) { return b > a ? (e - a) / (b - a) : 0.0f; };

  BeginDimming(g);
  if (!IsBlinking())
    DrawImageIn(g, mMainImage, ScaledRect(gx, gy, w, h, offsetX, offsetY, scaleX, scaleY));
  if (r > 0) {
    if (e < p[4])
      drawDoor(mSecondImage);
    if (mZeri) {
      mZeri->mX = anchorX;
      mZeri->mY = anchorY;
    }
    // The stages in order: the tray is shut; it opens over cels 0 to 4; the burning cake slides up
    // to 40 px right; the flame plays its 19 cels; the tray shuts again from cel 5; and the new
    // cake rises into place behind the third door image.
    if (e < p[0]) {
      DrawTray(g, tray, 0);
      DrawHeldZeri(g, anchorX, anchorY, 255);
    } else if (e < p[1]) {
      if (mZeri) {
        DrawTray(g, tray, static_cast<int>(along(p[0], p[1]) * 5));
        DrawHeldZeri(g, anchorX, anchorY, 255);
      } else {
        DrawTray(g, tray, 0);
      }
    } else if (e < p[2]) {
      if (mZeri && mBurning) {
        DrawTray(g, tray, 4);
        DrawHeldZeri(g, anchorX + along(p[1], p[2]) * 40, anchorY, 255);
      } else {
        DrawTray(g, tray, 0);
      }
    } else if (e < p[3]) {
      if (mZeri && mBurning) {
        DrawTray(g, tray, 4);
        // along stays below 1 inside the span, so the cel runs from 0 to 18; the clamp guards the
        // top end.
        const int cel = std::clamp(static_cast<int>(along(p[2], p[3]) * 19), 0, 18);
        DrawCelIn(g, Res::IMAGE_CAKEOVEN_FLAME,
                  UnscaledRect(gx + 0.362f * w, gy + 0.2f * h, 0.391f * w, 0.655f * h), cel);
      } else {
        DrawTray(g, tray, 0);
      }
    } else if (e < p[4]) {
      if (mZeri || mBurning)
        DrawTray(g, tray, static_cast<int>(5 - along(p[3], p[4]) * 5));
      else
        DrawTray(g, tray, 0);
    } else {
      DrawTray(g, tray, 0);
      // The cake starts 5 px left and 25 px up of its anchor and reaches it when the bake ends; a
      // span with no length puts it there at once.
      const float rise = t > p[4] ? (e - p[4]) / (t - p[4]) : 1.0f;
      DrawHeldZeri(g, anchorX + rise * 5 - 5, anchorY + rise * 25 - 25, 255);
      drawDoor(mThirdImage);
    }
  } else if (!IsBlinking() && mDoorImage) {
    DrawTray(g, tray, 0);
    drawDoor(mDoorImage);
  }
  if (!IsBlinking() && mTrashImage)
    DrawImageIn(g, mTrashImage,
                ScaledRect(gx, gy + 0.8f * h, w, 0.2f * h, offsetX, offsetY, scaleX, scaleY));
  // A finished cake is drawn after the door and the trash image, so it is seen on top.
  if (r == 0)
    DrawHeldZeri(g, anchorX, anchorY, 255);
  // The dial shows from the first step after the start until the end.
  if (r > 0 && r < t)
    DrawProgressDial(g, mGlobalRect.mX + mGlobalRect.mWidth * 0.5f,
                     mGlobalRect.mY + mGlobalRect.mHeight * 0.5f);
  // Forms are drawn only when there is an idle door image.
  if (mDoorImage) {
    for (const Form* form : mForms) {
      const Lark::Rect& f = form->mRect;
      const Lark::Rect scaled =
          ScaledRect(gx + f.mX, gy + f.mY, f.mWidth, f.mHeight, offsetX, offsetY, scaleX, scaleY);
      const Lark::Rect lit =
          UnscaledRect(gx + f.mX - 4, gy + f.mY - 4, f.mWidth + 8, f.mHeight + 8);
      const bool working = form->mKind == mWorkKind;
      // A hovered form is lit, grown by 4 px on each side and unscaled, when the oven is idle or
      // bakes its kind; a form that is not hovered hides in the blink phase of a flash, and the
      // kind being baked is lit over it.
      if (form->mHover) {
        if (r == 0 || working)
          DrawImageIn(g, form->mHighlightImage, lit);
        else
          DrawImageIn(g, form->mImage, scaled);
      } else {
        if (!(form->mFlash && mBlinkPhase))
          DrawImageIn(g, form->mImage, scaled);
        if (r != 0 && working)
          DrawImageIn(g, form->mHighlightImage, lit);
      }
      if (form->mSelected)
        DrawClickMarker(g, gx + f.mX + f.mWidth / 2, gy + f.mY + f.mHeight / 2);
    }
  }
  // The gnome and the click marker are drawn over everything else.
  DrawGnome(g);
  if (mClicked)
    DrawClickMarker(g, gx + 0.5f * w, gy + 0.5f * h);
  EndDimming(g);
}
