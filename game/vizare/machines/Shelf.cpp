/*
 * Draws a plain shelf inside the dimming bracket: its image at the global rectangle's corner in
 * the main part's size, the held cake fully opaque, and the click marker.
 */
#include "game/vizare/machines/Shelf.h"

void Shelf::Draw(Lark::Graphics* g, int offsetX, int offsetY, float scaleX, float scaleY) {
  BeginDimming(g);
  if (!IsBlinking())
    DrawImageIn(g, mMainImage,
                ScaledRect(mGlobalRect.mX, mGlobalRect.mY, mMainRect.mWidth, mMainRect.mHeight,
                           offsetX, offsetY, scaleX, scaleY));
  DrawHeldZeri(g, mGlobalRect.mX + mGlobalRect.mWidth / 2 + mZeriPoint.mX,
               mGlobalRect.mY + mGlobalRect.mHeight / 2 + mZeriPoint.mY, 255);
  if (mClicked)
    DrawClickMarker(g, mMainRect.mX + mMainRect.mWidth * 0.5f,
                    mMainRect.mY + mMainRect.mHeight * 0.5f);
  EndDimming(g);
}
