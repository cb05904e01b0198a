/*
 * Runs an oven that bakes cookies by itself and shows its state. Update takes a bake from its
 * start through a one-second pause to a fresh empty cookie cake in every shelf slot, and starts
 * the next bake only once all slots are empty. Start puts the cookie layer on each stocked slot's
 * cake. Draw picks the oven picture from the bake state, then places and draws the slot cakes.
 */
#include "game/vizare/machines/CookieOven.h"

#include "game/base/ResourceIds.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/FormShelf.h"
#include "lark/graphics/Graphics.h"

CookieOven::~CookieOven() {
  for (Form* form : mForms)
    delete form;
  mForms.clear();
}

void CookieOven::Update(std::vector<Zeri*>& /*cakesInPlay*/, float dt) {
  // An oven of no bake time would start a bake every update and never finish one.
  if (!mRunning || mTotalTime <= 0)
    return;
  // A slot holding any cake blocks a new bake.
  bool stocked = false;
  for (Form* form : mForms)
    if (auto* slot = dynamic_cast<FormShelf*>(form); slot && slot->mZeri)
      stocked = true;
  if (mRemainingTime > 0) {
    mRemainingTime -= dt;
    // Clamped to exactly 0, because the start check below compares with 0.
    if (mRemainingTime <= 0) {
      PlaySound(Res::SOUND_COOKIE_READY);
      mRemainingTime = 0;
      // While this delay runs, the start check below fails, so no bake can begin.
      mReadyDelay = 1.0f;
    }
  }
  if (mReadyDelay > 0) {
    mReadyDelay -= dt;
    if (mReadyDelay <= 0) {
      for (Form* form : mForms) {
        auto* slot = dynamic_cast<FormShelf*>(form);
        if (!slot)
          continue;
        // The slot owns its cake: one still standing there is replaced, not lost.
        if (slot->mZeri) {
          slot->mZeri->Clear();
          delete slot->mZeri;
        }
        // The new cake is empty; its cookie layer comes from Start. mItemKind 1 marks it as a
        // cookie item.
        slot->mZeri = new Zeri;
        slot->mZeri->mItemKind = 1;
        stocked = true;
      }
      mReadyDelay = 0;
    }
  }
  // Trace with a total time of 3: a start sets 3. When the time reaches 0 the ready sound plays,
  // one second later every slot fills, and only after every slot is emptied does this start 3
  // again.
  if (mRemainingTime == 0 && !stocked && mReadyDelay == 0) {
    mRemainingTime = mTotalTime;
    PlaySound(Res::SOUND_COOKIE_START);
  }
}

void CookieOven::Start(int /*kind*/, ZeriCatalog* catalog) {
  for (Form* form : mForms) {
    auto* slot = dynamic_cast<FormShelf*>(form);
    if (!slot || !slot->mZeri)
      continue;
    ZeriLayer* layer = new ZeriLayer(STAGE_COOKIE);
    // The cookie's picture is the last offered cake type's; a level that offers none gets a
    // cookie without a picture, still worth taking.
    if (catalog && !catalog->mOfferedCakes.empty()) {
      // With no cookie part found, the layer keeps no picture and a size of 0.
      if (const auto part = catalog->FindPart(catalog->mOfferedCakes.back(), ZERI_COOKIE, 0)) {
        layer->SetImage(part->mImage);
        layer->UpdateSize();
        layer->mHeight = part->mHeight;
        layer->mHeightD = part->mHeightD;
      }
    }
    layer->mZeriId = 0;
    // A layer the cake refuses is not taken and is deleted here.
    if (!slot->mZeri->AddLayer(layer))
      delete layer;
  }
}

void CookieOven::Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) {
  const float gx = static_cast<float>(mGlobalRect.mX);
  const float gy = static_cast<float>(mGlobalRect.mY);
  const Lark::Rect& m = mMainRect;
  // The remaining time equals the total only on the update that started the bake, which still
  // shows the idle picture.
  const bool baking = mRemainingTime > 0 && mRemainingTime != mTotalTime;
  BeginDimming(g);
  // The ready pause shows the third picture stretched in height, a running bake shows the second,
  // and otherwise the main picture shows unless the oven is blinking.
  if (mReadyDelay != 0)
    DrawImageIn(g, mThirdImage,
                UnscaledRect(gx + m.mX, gy + m.mY, m.mWidth,
                             static_cast<float>(static_cast<int>(m.mHeight * 1.39726f))));
  else if (baking)
    DrawImageIn(g, mSecondImage, UnscaledRect(gx + m.mX, gy + m.mY, m.mWidth, m.mHeight));
  else if (!IsBlinking())
    DrawImageIn(
        g, mMainImage,
        ScaledRect(gx + m.mX, gy + m.mY, m.mWidth, m.mHeight, offsetX, offsetY, scaleX, scaleY));
  for (Form* form : mForms) {
    auto* slot = dynamic_cast<FormShelf*>(form);
    if (!slot || !slot->mZeri)
      continue;
    const Lark::Rect& f = slot->mRect;
    // Each cake stands centred on its slot with its bottom on the slot's lower edge; this also
    // sets the cake's depth scale.
    slot->mZeri->mX = gx + f.mX + 0.5f * f.mWidth;
    slot->mZeri->mY = gy + f.mY + f.mHeight;
    if (slot->mHover)
      DrawImageIn(g, Res::IMAGE_CUPCAKE_HL,
                  UnscaledRect(gx + f.mX - 4, gy + f.mY + 2, f.mWidth + 8, f.mHeight - 2));
    slot->mZeri->DrawGhost(g, 1.0f, 255);
    if (slot->mSelected)
      DrawClickMarker(g, gx + f.mX + 0.5f * f.mWidth, gy + f.mY + f.mHeight / 2);
  }
  // Dial and marker share their top-left corner; the markers are 30 wide, so the centre is
  // 15 further.
  const float cornerX = gx + 0.5f * mGlobalRect.mWidth - 30;
  const float cornerY = gy + 0.5f * mGlobalRect.mHeight - 39;
  if (baking)
    DrawProgressDial(g, cornerX + 15, cornerY + 15);
  if (mClicked)
    DrawClickMarker(g, cornerX + 15, cornerY + 15);
  EndDimming(g);
}
