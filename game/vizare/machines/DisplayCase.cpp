/*
 * Draws the display case with the cakes on its shelf slots between its two pictures, so the second
 * picture, drawn 40 pixels higher, covers the cakes.
 */
#include "game/vizare/machines/DisplayCase.h"

#include "game/vizare/Zeri.h"
#include "game/vizare/machines/FormShelf.h"

void DisplayCase::Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) {
  const float gx = static_cast<float>(mGlobalRect.mX);
  const float gy = static_cast<float>(mGlobalRect.mY);
  const Lark::Rect& m = mMainRect;
  BeginDimming(g);
  if (!IsBlinking() && mMainImage)
    DrawImageIn(g, mMainImage,
                ScaledRect(gx + m.mX, gy + m.mY, mGlobalRect.mWidth, mGlobalRect.mHeight, offsetX,
                           offsetY, scaleX, scaleY));
  for (Form* form : mForms) {
    auto* slot = dynamic_cast<FormShelf*>(form);
    if (!slot || !slot->mZeri)
      continue;
    // Each cake is centred on its slot with its bottom on the slot's lower edge.
    slot->mZeri->mX = gx + slot->mRect.mX + 0.5f * slot->mRect.mWidth;
    slot->mZeri->mY = gy + slot->mRect.mY + slot->mRect.mHeight;
    slot->mZeri->DrawGhost(g, 1.0f, 255);
  }
  if (!IsBlinking() && mSecondImage)
    DrawImageIn(g, mSecondImage,
                ScaledRect(gx + m.mX, gy + m.mY - 40, m.mWidth, m.mHeight, offsetX, offsetY, scaleX,
                           scaleY));
  // Unlike the pictures, the marker position is mapped through the offset and scale. Several
  // selected forms draw the marker at the same centre.
  for (const Form* form : mForms)
    if (form->mSelected)
      DrawClickMarker(g, offsetX + scaleX * (gx + m.mX + 0.5f * mGlobalRect.mWidth),
                      offsetY + scaleY * (gy + m.mY + 0.5f * mGlobalRect.mHeight));
  EndDimming(g);
}
