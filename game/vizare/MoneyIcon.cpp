/*
 * Places the blinking payment icon around the seat's money point.
 */
#include "game/vizare/MoneyIcon.h"

#include "game/base/ResourceIds.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

MoneyIcon::MoneyIcon() : mImage(Res::IMAGE_MONEY), mFlashImage(Res::IMAGE_MONEY_FL) {}

int MoneyIcon::Left() const {
  float width = mImage ? float(mImage->GetWidth()) : 0.0f;
  // Centred by the picture's own width, then moved 21 pixels right: a 60-wide picture at x 300
  // gives 291.
  return int(float(mMoneyX) - width / 2 + 21);
}

int MoneyIcon::Top() const {
  float height = mImage ? float(mImage->GetHeight()) : 0.0f;
  return int(float(mMoneyY) - height / 2);
}

void MoneyIcon::Draw(Lark::Graphics* g) const {
  Lark::Image* image = mTimer > 0.35f ? mFlashImage : mImage;
  if (image)
    g->DrawImage(image, Left(), Top(), 40, 40);
}
