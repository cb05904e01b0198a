/*
 * Shared work of every machine kind: loading an element's values and building its forms, selecting
 * a form under a point, disposing of cakes, and the timer, gnome, dimming, sound and drawing
 * helpers that each kind's Update and Draw call. The timer is one pair of fields: CountDown lowers
 * mRemainingTime toward 0, and DrawProgressDial and WorkAlpha read how far it has come from
 * mTotalTime. BeginDimming and EndDimming bracket a machine's drawing and do nothing unless
 * mDimmed is set.
 */
#include "game/vizare/machines/Equipment.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/vizare/Gnome.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/Form.h"
#include "game/vizare/machines/FormShelf.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>

Equipment::Equipment(EquipmentType type, bool running) : mType(type), mRunning(running) {}

// The gnome on the machine is the machine's: a day that ends during a raid leaves no gnome
// behind.
Equipment::~Equipment() { delete mGnome; }

void Equipment::ApplyDefinition(const EquipmentDefinition& definition) {
  mName = definition.mName;
  mDescription = definition.mDescription;
  mExtDescription = definition.mExtDescription;
  mMainImage = ResourceImage(definition.mMainImage);
  mSecondImage = ResourceImage(definition.mSecondImage);
  mThirdImage = ResourceImage(definition.mThirdImage);
  mIcon = ResourceImage(definition.mIcon);
  mGlobalRect = definition.mGlobalRect;
  mMainRect = definition.mMainRect;
  mWalkPoint = definition.mWalkPoint;
  mTotalTime = definition.mTotalTime;
  mZeriPoint = definition.mZeriPoint;
  mPurchasePoints = definition.mPurchasePoints;
  mRenderAfter = definition.mRenderAfter;
  mFlash = definition.mFlash;
  mGuid = definition.mGuid;
  mUpgradeStep = definition.mUpgradeStep;
  for (const FormDefinition& slot : definition.mForms) {
    // A slot marked as shelf becomes a FormShelf, which can hold a cake; any other slot becomes a
    // plain Form.
    Form* form = slot.mShelf ? new FormShelf : new Form;
    form->ApplyDefinition(slot);
    // mForms is not cleared first, so a second call appends a second set of forms.
    mForms.push_back(form);
  }
}

// Each form's rectangle is offset by mGlobalRect; only the hit form is marked, and earlier
// selections stay set.
bool Equipment::SelectFormAt(float x, float y) {
  for (Form* form : mForms) {
    if (PointInRect(mGlobalRect.mX + form->mRect.mX, mGlobalRect.mY + form->mRect.mY,
                    form->mRect.mWidth, form->mRect.mHeight, x, y)) {
      form->mSelected = true;
      return true;
    }
  }
  return false;
}

void Equipment::RemoveZeri(std::vector<Zeri*>& cakesInPlay, Zeri* cake) {
  if (!cake)
    return;
  // Only the first matching entry is erased; the cake is cleared and deleted even when the list
  // does not hold it.
  const auto found = std::find(cakesInPlay.begin(), cakesInPlay.end(), cake);
  if (found != cakesInPlay.end())
    cakesInPlay.erase(found);
  cake->Clear();
  delete cake;
}

void Equipment::BeginDimming(Lark::Graphics* g) const {
  if (!mDimmed)
    return;
  // Black at alpha 122 of 255 is about half opacity; EndDimming resets colour and tint, so mDimmed
  // must not change between the two calls.
  g->SetTintImages(true);
  g->SetColor(Lark::Color(0, 0, 0, 122));
}

void Equipment::EndDimming(Lark::Graphics* g) const {
  if (!mDimmed)
    return;
  g->SetTintImages(false);
  g->SetColor(Lark::Color(255, 255, 255, 255));
}

void Equipment::CountDown(float dt) {
  // An idle timer at 0 is left alone, and overshoot is clamped: with 0.01 s left and dt 0.016 the
  // timer ends at 0, not -0.006.
  if (mRemainingTime > 0) {
    mRemainingTime -= dt;
    if (mRemainingTime < 0)
      mRemainingTime = 0;
  }
}

void Equipment::HostGnome(std::vector<Zeri*>& cakesInPlay, float dt) {
  if (!mGnome)
    return;
  // A leaving gnome is removed without a last Update, and later updates find no gnome.
  if (mGnome->mLeaving) {
    delete mGnome;
    mGnome = nullptr;
    return;
  }
  mGnome->Update(dt, cakesInPlay);
}

void Equipment::DrawGnome(Lark::Graphics* g) const {
  if (mGnome)
    mGnome->Draw(g);
}

Lark::Rect Equipment::ScaledRect(float x, float y, float w, float h, int offsetX, int offsetY,
                                 float scaleX, float scaleY) {
  // Each value is truncated after scaling: x 101, scale 0.5 and offset 10 give 60.5, placed at 60.
  return Lark::Rect(static_cast<int>(offsetX + scaleX * x), static_cast<int>(offsetY + scaleY * y),
                    static_cast<int>(scaleX * w), static_cast<int>(scaleY * h));
}

Lark::Rect Equipment::UnscaledRect(float x, float y, float w, float h) {
  return Lark::Rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                    static_cast<int>(h));
}

void Equipment::DrawImageIn(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& rect) {
  if (image)
    DrawImageFitted(g, image, rect, Lark::Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Equipment::DrawCelIn(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& rect, int cel) {
  if (image)
    DrawImageCellFitted(g, image, rect, cel);
}

void Equipment::DrawClickMarker(Lark::Graphics* g, float cx, float cy) {
  DrawImageIn(g, Res::IMAGE_CLICKED, UnscaledRect(cx - 15, cy - 15, 30, 30));
}

void Equipment::DrawProgressDial(Lark::Graphics* g, float cx, float cy) const {
  Lark::Image* dial = Res::IMAGE_READYCIRCLE;
  if (!dial || mTotalTime <= 0)
    return;
  const int last = dial->mNumRows - 1;
  // Example: a 9-row dial (last 8) with 4 s total and 3 s left gives 8 - 2 * 1 = cel 6, and cel 0
  // at 0 s left. The clamp's upper bound is kept at 0 or above so the clamp stays valid for a dial
  // with no rows.
  const int cel = static_cast<int>(last - last / mTotalTime * (mTotalTime - mRemainingTime));
  DrawCelIn(g, dial, UnscaledRect(cx - 15, cy - 15, 30, 30), std::clamp(cel, 0, std::max(last, 0)));
}

void Equipment::DrawHeldZeri(Lark::Graphics* g, float x, float y, float alpha) const {
  if (!mZeri)
    return;
  // The cake's own position is moved to the anchor before it is drawn.
  mZeri->mX = x;
  mZeri->mY = y;
  mZeri->DrawGhost(g, 1.0f, alpha);
}

std::vector<Form*> Equipment::FormsWorkingLast() const {
  std::vector<Form*> order;
  Form* working = nullptr;
  for (Form* form : mForms) {
    if (form->mKind == mWorkKind)
      working = form;
    else
      order.push_back(form);
  }
  if (working)
    order.push_back(working);
  return order;
}

float Equipment::WorkAlpha() const {
  if (mRemainingTime > 0 && mRemainingTime < mTotalTime)
    return (mTotalTime - mRemainingTime) / mTotalTime * 254;
  return 254;
}

Lark::SoundInstance* Equipment::CreateSoundInstance(int soundId) {
  GameHost* host = GetGameHost();
  return host ? host->CreateSoundInstance(soundId) : nullptr;
}

void Equipment::PlaySound(int soundId) {
  if (GameHost* host = GetGameHost())
    host->PlaySample(soundId);
}
