#include "game/vizare/OrderBubble.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/vizare/Zeri.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kBoxColumns = 21;
// While a layer of the wanted cake is still to appear, the bubble and the layers shown
// so far are drawn faint, so that an order being built never reads as a finished one.
constexpr int kBuildingAlpha = 140;
// How far, in pixels of the cake's own pictures, its floor line lies under the bubble's middle.
constexpr float kCakeFloorBelowMiddle = 48.0f;
} // namespace

OrderBubble::OrderBubble()
    : mImage(Res::IMAGE_CIRCLE), mHighlightImage(Res::IMAGE_CIRCLE_HL),
      mBoxTopImage(Res::IMAGE_BOX_TOP), mBoxBottomImage(Res::IMAGE_BOX_BOTTOM) {
  if (mBoxTopImage) {
    mBoxTopImage->mNumCols = kBoxColumns;
    mBoxTopImage->mNumRows = 1;
  }
  mBoxFrameTime = 2.0f / float(kBoxColumns);
}

Lark::Rect OrderBubble::Bounds(float* scale) const {
  float s = mScale * 2.3f;
  if (mDisplayOrder && !mWrapping)
    s *= 1.2f;
  *scale = s;
  const float imageWidth = mImage ? float(mImage->GetWidth()) : 0.0f;
  const float imageHeight = mImage ? float(mImage->GetHeight()) : 0.0f;
  return Lark::Rect(int(mCentreX - imageWidth * s / 2), int(mCentreY - imageHeight * s / 2),
                    int(imageWidth * s), int(imageHeight * s));
}

void OrderBubble::Arrange() {
  if (!mZeri)
    return;
  if (!mWrapSoundPlayed && mBoxFrame > 4) {
    if (GameHost* host = GetGameHost())
      host->PlaySample(Res::SOUND_WRAP);
    mWrapSoundPlayed = true;
  }
  float s = 0;
  const Lark::Rect r = Bounds(&s);
  const int cakeHeight = mZeri->ScaledRect().mHeight;
  if (r.mHeight != 0 && cakeHeight != 0) {
    // The cake stands on the circle's middle line with its floor line a fixed number of its
    // own pixels under the middle: a cake's pictures are empty above the cake (room for the
    // upper tier and the decorations), so this centres one tier, two tiers or a decorated
    // cake in the circle instead of letting it sink onto the rim.
    mZeri->mX = float(r.mX + r.mWidth / 2);
    mZeri->mY = float(r.mY + r.mHeight / 2) + kCakeFloorBelowMiddle * mZeri->DepthScale();
  }
}

void OrderBubble::Draw(Lark::Graphics* g) const {
  g->SetTintImages(true);
  bool red = mRefuseTimer > 0 && mBlinkCounter <= 30;
  const bool building = mZeri && !mWrapping && int(mAssembleTimer) > 0;
  const int alpha = building ? kBuildingAlpha : 255;
  g->SetColor(red ? Lark::Color(255, 100, 100, alpha) : Lark::Color(255, 255, 255, alpha));
  float s = 0;
  const Lark::Rect r = Bounds(&s);
  const int x = r.mX;
  const int y = r.mY;
  const int h = r.mHeight;
  Lark::Image* bubble = mHighlighted ? mHighlightImage : mImage;
  if (!mWrapping && bubble)
    g->DrawImage(bubble, x, y, r.mWidth, h);
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->SetTintImages(false);

  if (!mZeri)
    return;
  if (mWrapping && mBoxFrame > 4 && mBoxFrame < 16 && mBoxBottomImage)
    g->DrawImage(mBoxBottomImage, x + 33, y + 15);
  const int cakeHeight = mZeri->ScaledRect().mHeight;
  if (h != 0 && cakeHeight != 0 && mBoxFrame < 7) {
    if (building) {
      g->SetTintImages(true);
      g->SetColor(Lark::Color(255, 255, 255, kBuildingAlpha));
    }
    mZeri->Draw(g, int(mAssembleTimer));
    if (building) {
      g->SetColor(Lark::Color(0, 0, 0, 255));
      g->SetTintImages(false);
    }
  }
  if (mWrapping && mBoxTopImage) {
    bool faint = mBoxFrame < 5 || mBoxFrame > 15;
    if (faint) {
      g->SetTintImages(true);
      g->SetColor(Lark::Color(255, 255, 255, 150));
    }
    int columns = std::max(mBoxTopImage->mNumCols, 1);
    g->DrawImageCell(
        mBoxTopImage,
        Lark::Rect(x + 5, y - 50, mBoxTopImage->GetWidth() / columns, mBoxTopImage->GetHeight()),
        mBoxFrame);
    if (faint) {
      g->SetColor(Lark::Color(0, 0, 0, 255));
      g->SetTintImages(false);
    }
  }
}

bool OrderBubble::HitTest(float x, float y) const {
  if (!mImage)
    return false;
  return std::hypot(x - mCentreX, y - mCentreY) < float(mImage->GetWidth()) * mScale;
}
