/*
 * Drops are consumed here: the update after a drop deletes the held cake and then runs the lid
 * timer down, and drawing picks the lid cel from how far that timer has come.
 */
#include "game/vizare/machines/Trash.h"

#include "lark/graphics/Image.h"

#include <algorithm>

void Trash::ApplyDefinition(const EquipmentDefinition& definition) {
  Equipment::ApplyDefinition(definition);
  // The grid is set only when the definition gives positive rows and columns; otherwise the image
  // keeps its own grid.
  if (mMainImage && definition.mMainImageRows > 0 && definition.mMainImageColumns > 0) {
    mMainImage->mNumRows = definition.mMainImageRows;
    mMainImage->mNumCols = definition.mMainImageColumns;
  }
}

void Trash::Update(std::vector<Zeri*>& cakesInPlay, float dt) {
  // The cake leaves the cakes in play on the first update after the drop, so it is never drawn
  // inside the can.
  if (mZeri) {
    RemoveZeri(cakesInPlay, mZeri);
    mZeri = nullptr;
  }
  CountDown(dt);
}

int Trash::LidCel() const {
  // No image counts as a single cel, cel 0.
  const int last = mMainImage ? mMainImage->mNumRows - 1 : 0;
  // Without a work time the lid stays at rest.
  if (last <= 0 || mTotalTime <= 0)
    return std::max(last, 0);
  // With 5 rows (last 4), a 2 s time and 1.5 s left: 0.5 × (4 / 2) = 1, so cel 1; at rest nothing
  // is left and the cel is the last.
  const int cel = static_cast<int>((mTotalTime - mRemainingTime) * (last / mTotalTime));
  return std::clamp(cel, 0, last);
}

void Trash::Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) {
  BeginDimming(g);
  // While blinking the can itself is skipped, so it flashes.
  if (!IsBlinking() && mMainImage)
    DrawCelIn(g, mMainImage,
              ScaledRect(mGlobalRect.mX, mGlobalRect.mY, mMainRect.mWidth, mMainRect.mHeight,
                         offsetX, offsetY, scaleX, scaleY),
              LidCel());
  if (mClicked)
    DrawClickMarker(g, mMainRect.mX + mMainRect.mWidth * 0.5f,
                    mMainRect.mY + mMainRect.mHeight * 0.5f);
  EndDimming(g);
}
