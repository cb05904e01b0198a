/*
 * The froster's frosting and its presentation: Start adds the frost layer to the held cake at
 * once; Update counts the work time down only while a cake stands on the froster, hosts any gnome
 * and keeps the three sounds in step with the working form's animation frame; Draw paints the
 * machine, the fading layer, the forms, the markers and the dial. Each sound field holds at most
 * one playing instance, made on demand and discarded when stopped.
 */
#include "game/vizare/machines/Froster.h"

#include "game/base/ResourceIds.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/Form.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/sound/SoundInstance.h"

#include <algorithm>

Froster::~Froster() {
  StopSound(mBeginSound);
  StopSound(mSpraySound);
  StopSound(mEndSound);
}

void Froster::Start(int kind, ZeriCatalog* catalog) {
  const ZeriLayer* top = mZeri && !mZeri->mLayers.empty() ? mZeri->mLayers.back() : nullptr;
  // The timer is not set here; a refused start only zeroes it.
  if (!top || top->mStage == STAGE_FROST || top->mStage == STAGE_DECORATION) {
    mRemainingTime = 0;
    return;
  }
  ZeriLayer* layer = new ZeriLayer(STAGE_FROST);
  mWorkKind = kind;
  // The catalog part is the kind's index among the offered frosts, so kind 7 in {4, 7, 9} is part
  // 1; without a catalog, or when the kind is not offered, the kind itself is used.
  int part = kind;
  if (catalog) {
    const auto& offered = catalog->mOfferedFrosts;
    const auto found = std::find(offered.begin(), offered.end(), kind);
    if (found != offered.end())
      part = static_cast<int>(found - offered.begin());
  }
  // The last form of the kind sets the price; with no such form the layer keeps its own.
  for (const Form* form : mForms)
    if (form->mKind == kind)
      layer->mPrice = form->mPrice;
  const auto found = catalog ? catalog->FindPart(top->mZeriId, ZERI_FROST, part) : std::nullopt;
  if (found) {
    // A cake with only its base layer gets the full-size frost; a taller cake gets the small
    // variant and its heights.
    const bool firstTier = mZeri->mLayers.size() == 1;
    layer->SetImage(firstTier ? found->mImage : found->mImageSm);
    layer->UpdateSize();
    layer->mHeight = firstTier ? found->mHeight : found->mHeightSm;
    layer->mHeightD = firstTier ? found->mHeightD : found->mHeightSmD;
    layer->mXDec = static_cast<float>(found->mXDec);
  }
  layer->mZeriId = top->mZeriId;
  // A layer that AddLayer turns down is deleted here.
  if (!mZeri->AddLayer(layer))
    delete layer;
}

void Froster::Update(std::vector<Zeri*>& cakesInPlay, float dt) {
  if (mZeri)
    CountDown(dt);
  // The gnome is hosted whether or not a cake stands on the froster.
  HostGnome(cakesInPlay, dt);
  for (Form* form : FormsWorkingLast())
    StepFormSounds(*form);
}

void Froster::StepFormSounds(Form& form) {
  const Lark::Image* anim = form.mAnimImage;
  if (!anim)
    return;
  const bool working = form.mKind == mWorkKind;
  const int columns = std::max(anim->mNumCols, 1);
  int frame = columns - 1;
  if (mZeri && working)
    frame = form.WorkFrameAt(mTotalTime - mRemainingTime, mTotalTime, columns, 12, 14, 1.9f);
  // Only a running animation sounds. A form at rest shows its last frame, which on a strip
  // of 32 frames or fewer lies among the sounding frames: it would start the end sound at
  // every update of an idle froster, and restart it at every frame while another form works.
  const bool sounding = mZeri && working && mRemainingTime != 0;
  // With 12 intro and 14 outro frames over 1.9 s, frames 2 to 11 play the begin sound, 12 to 20
  // the spray and 21 to 31 the end; frames 0 and 1, or any past 31, fall to the last branch, which
  // silences the working form. Each branch starts its sound only when it is not already playing.
  if (sounding && frame >= 2 && frame <= 11) {
    StartSound(mBeginSound, Res::SOUND_FROSTER_BEGIN);
    StopSound(mSpraySound);
    StopSound(mEndSound);
  } else if (sounding && frame >= 12 && frame <= 20) {
    StartSound(mSpraySound, Res::SOUND_FROSTER_SPRAY);
    StopSound(mBeginSound);
    StopSound(mEndSound);
  } else if (sounding && frame >= 21 && frame <= 31) {
    StartSound(mEndSound, Res::SOUND_FROSTER_END);
    StopSound(mSpraySound);
    StopSound(mBeginSound);
  } else if (working) {
    StopSound(mBeginSound);
    StopSound(mSpraySound);
    StopSound(mEndSound);
  }
}

void Froster::StartSound(Lark::SoundInstance*& sound, int soundId) {
  // A sound already playing is not restarted.
  if (sound)
    return;
  sound = CreateSoundInstance(soundId);
  if (sound)
    sound->Play(false, false);
}

void Froster::StopSound(Lark::SoundInstance*& sound) {
  if (!sound)
    return;
  sound->Stop();
  // Discarded and nulled so that the next StartSound makes a fresh instance.
  sound->Discard();
  sound = nullptr;
}

void Froster::DrawFormAnimation(Lark::Graphics* g, Form* form, int offsetX, int offsetY,
                                float scaleX, float scaleY) {
  const float gx = static_cast<float>(mGlobalRect.mX);
  const float gy = static_cast<float>(mGlobalRect.mY);
  const Lark::Rect& f = form->mRect;
  const bool working = form->mKind == mWorkKind;
  const bool formBlinks = form->mFlash && mBlinkPhase;
  if (Lark::Image* anim = form->mAnimImage) {
    const int columns = std::max(anim->mNumCols, 1);
    const int rows = std::max(anim->mNumRows, 1);
    int frame = columns - 1;
    if (mZeri && working)
      frame = form->WorkFrameAt(mTotalTime - mRemainingTime, mTotalTime, columns, 12, 14, 1.9f);
    // k scales the animation cel the way the main image is scaled into mMainRect: a 400-pixel
    // image in a 200-pixel rectangle gives 0.5, so a 3200-pixel strip of 32 columns draws 50 wide.
    const float k = mMainImage && mMainImage->GetWidth() != 0
                        ? float(mMainRect.mWidth) / mMainImage->GetWidth()
                        : 1.0f;
    const Lark::Rect animRect = ScaledRect(
        gx + form->mAnimPoint.mX, gy + form->mAnimPoint.mY, (anim->GetWidth() / columns) * k,
        (anim->GetHeight() / rows) * k, offsetX, offsetY, scaleX, scaleY);
    if (!formBlinks) {
      if (mRemainingTime != 0 && working)
        DrawCelIn(g, anim, animRect, frame);
      else if (form->mImage)
        DrawImageIn(g, form->mImage,
                    ScaledRect(gx + f.mX, gy + f.mY, form->mImage->GetWidth(),
                               form->mImage->GetHeight(), offsetX, offsetY, scaleX, scaleY));
    }
  }
  if (form->mHover) {
    // The highlight is unscaled, 4 pixels larger on each side than the form's image, and drawn
    // only while the froster is idle.
    if (mRemainingTime == 0 && form->mImage)
      DrawImageIn(g, form->mHighlightImage,
                  UnscaledRect(gx + f.mX - 4, gy + f.mY - 4, form->mImage->GetWidth() + 8,
                               form->mImage->GetHeight() + 8));
  } else if (!form->mAnimImage && !formBlinks && form->mImage) {
    // A form without an animation is drawn unscaled, unless it is hovered or blinking.
    DrawImageIn(
        g, form->mImage,
        UnscaledRect(gx + f.mX, gy + f.mY, form->mImage->GetWidth(), form->mImage->GetHeight()));
  }
}

void Froster::Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) {
  const float gx = static_cast<float>(mGlobalRect.mX);
  const float gy = static_cast<float>(mGlobalRect.mY);
  const Lark::Rect& m = mMainRect;
  const float centreX = gx + mGlobalRect.mWidth * 0.5f;
  const float centreY = gy + mGlobalRect.mHeight * 0.5f;
  BeginDimming(g);
  if (!IsBlinking())
    DrawImageIn(
        g, mMainImage,
        ScaledRect(gx + m.mX, gy + m.mY, m.mWidth, m.mHeight, offsetX, offsetY, scaleX, scaleY));
  DrawHeldZeri(g, gx + m.mX + 0.5f * m.mWidth + mZeriPoint.mX,
               gy + m.mY + 0.5f * m.mHeight + mZeriPoint.mY, WorkAlpha());
  if (mClicked)
    DrawClickMarker(g, centreX, centreY);
  DrawGnome(g);
  for (Form* form : FormsWorkingLast())
    DrawFormAnimation(g, form, offsetX, offsetY, scaleX, scaleY);
  for (const Form* form : mForms)
    if (form->mSelected)
      DrawClickMarker(g, gx + form->mRect.mX + form->mRect.mWidth / 2,
                      gy + form->mRect.mY + form->mRect.mHeight / 2);
  // The dial shows only mid-work with a cake, centred like the click marker on the global
  // rectangle.
  if (mZeri && mRemainingTime > 0 && mRemainingTime < mTotalTime)
    DrawProgressDial(g, centreX, centreY);
  EndDimming(g);
}
