/*
 * Drives the decoration machine. Start adds the chosen decoration to the held frosted cake, Update
 * counts the work down and plays the working form's sounds, and Draw shows the machine, the cake,
 * each form's picture or animation, and the progress dial. mWorkKind, set by Start, ties the three
 * together by marking the form whose animation plays.
 */
#include "game/vizare/machines/Decoration.h"

#include "game/base/ResourceIds.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/Form.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>

void Decoration::Start(int kind, ZeriCatalog* catalog) {
  ZeriLayer* frost = mZeri && !mZeri->mLayers.empty() ? mZeri->mLayers.back() : nullptr;
  if (!frost || frost->mStage != STAGE_FROST) {
    mRemainingTime = 0;
    return;
  }
  ZeriLayer* layer = new ZeriLayer(STAGE_DECORATION);
  mWorkKind = kind;
  // The kind becomes the part index through its position in the offered list. A kind not offered,
  // or a missing catalogue, uses the kind itself. Offered [7, 3] with kind 3 gives part 1.
  int part = kind;
  if (catalog) {
    const auto& offered = catalog->mOfferedDecorations;
    const auto found = std::find(offered.begin(), offered.end(), kind);
    if (found != offered.end())
      part = static_cast<int>(found - offered.begin());
  }
  // The price comes from the last form of that kind.
  for (const Form* form : mForms)
    if (form->mKind == mWorkKind)
      layer->mPrice = form->mPrice;
  const auto found =
      catalog ? catalog->FindPart(frost->mZeriId, ZERI_DECORATION, part) : std::nullopt;
  if (found) {
    // Two layers or fewer means the base and frost of the first tier, which take the large
    // picture; a higher frost takes the small one.
    const bool firstTier = mZeri->mLayers.size() <= 2;
    layer->SetImage(firstTier ? found->mImage : found->mImageSm);
    layer->UpdateSize();
    layer->mHeight = firstTier ? found->mHeight : found->mHeightSm;
    layer->mHeightD = firstTier ? found->mHeightD : found->mHeightSmD;
    layer->mXDec = static_cast<float>(found->mXDec);
  }
  // The frost under the decoration also carries the part number. With no part found, the layer is
  // still added, without a picture.
  frost->mZeriId = part;
  layer->mZeriId = part;
  if (!mZeri->AddLayer(layer))
    delete layer;
}

void Decoration::Update(std::vector<Zeri*>& cakesInPlay, float dt) {
  // The work counts down only while a cake is held.
  if (mZeri)
    CountDown(dt);
  HostGnome(cakesInPlay, dt);
  // The strokes sound once each as the working form's strip reaches them.
  if (IsBlinking())
    return;
  for (Form* form : FormsWorkingLast()) {
    const Lark::Image* anim = form->mAnimImage;
    if (!anim || form->mKind != mWorkKind)
      continue;
    const int columns = std::max(anim->mNumCols, 1);
    // When no work is running, forms rest on their last column.
    const int frame = mRemainingTime != 0 ? form->WorkFrameAt(mTotalTime - mRemainingTime,
                                                              mTotalTime, columns, 1, 1, 1.8f)
                                          : columns - 1;
    // Each flag clears as soon as the frame moves off its sound frame, so each sound plays once
    // per pass over that frame.
    if (frame != 2) {
      mBigSoundPlayed = false;
    } else if (!mBigSoundPlayed) {
      PlaySound(Res::SOUND_DECORATOR_BIG);
      mBigSoundPlayed = true;
    }
    if (frame != 20) {
      mSmallSoundPlayed = false;
    } else if (!mSmallSoundPlayed) {
      PlaySound(Res::SOUND_DECORATOR_SMALL);
      mSmallSoundPlayed = true;
    }
  }
}

void Decoration::Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) {
  const float gx = static_cast<float>(mGlobalRect.mX);
  const float gy = static_cast<float>(mGlobalRect.mY);
  const Lark::Rect& m = mMainRect;
  const float t = mTotalTime;
  const float r = mRemainingTime;
  BeginDimming(g);
  if (!IsBlinking())
    DrawImageIn(
        g, mMainImage,
        ScaledRect(gx + m.mX, gy + m.mY, m.mWidth, m.mHeight, offsetX, offsetY, scaleX, scaleY));
  DrawHeldZeri(g, gx + 0.5f * m.mWidth + mZeriPoint.mX, gy + 0.5f * m.mHeight + mZeriPoint.mY,
               WorkAlpha());
  if (!IsBlinking()) {
    for (Form* form : FormsWorkingLast()) {
      const Lark::Rect& f = form->mRect;
      if (Lark::Image* anim = form->mAnimImage) {
        const int columns = std::max(anim->mNumCols, 1);
        const int rows = std::max(anim->mNumRows, 1);
        const bool working = form->mKind == mWorkKind;
        int frame = columns - 1;
        // Only the working form, and only while work runs, shows an animation cel, placed at its
        // mAnimPoint with the size of one cel. Every other form shows its still picture.
        if (r != 0 && working)
          frame = form->WorkFrameAt(t - r, t, columns, 1, 1, 1.8f);
        if (r != 0 && working)
          DrawCelIn(g, anim,
                    ScaledRect(gx + form->mAnimPoint.mX, gy + form->mAnimPoint.mY,
                               anim->GetWidth() / columns, anim->GetHeight() / rows, offsetX,
                               offsetY, scaleX, scaleY),
                    frame);
        else
          DrawImageIn(g, form->mImage,
                      ScaledRect(gx + f.mX, gy + f.mY, f.mWidth, f.mHeight, offsetX, offsetY,
                                 scaleX, scaleY));
        // The hover light shows only while the machine is idle, 4 pixels larger than the scaled
        // form on each side.
        if (form->mHover && r == 0) {
          Lark::Rect lit = ScaledRect(gx + f.mX, gy + f.mY, f.mWidth, f.mHeight, offsetX, offsetY,
                                      scaleX, scaleY);
          DrawImageIn(g, form->mHighlightImage,
                      Lark::Rect(lit.mX - 4, lit.mY - 4, lit.mWidth + 8, lit.mHeight + 8));
        }
      }
      if (form->mSelected)
        DrawClickMarker(g, gx + f.mX + f.mWidth / 2, gy + f.mY + f.mHeight / 2);
    }
  }
  if (mClicked)
    DrawClickMarker(g, gx + m.mX + 0.5f * m.mWidth, gy + m.mY + 0.5f * m.mHeight);
  // The dial shows between the start and end of work, but not at the exact start.
  if (mZeri && r > 0 && r < t)
    DrawProgressDial(g, gx + mGlobalRect.mWidth * 0.5f, gy + mGlobalRect.mHeight * 0.5f);
  DrawGnome(g);
  EndDimming(g);
}
