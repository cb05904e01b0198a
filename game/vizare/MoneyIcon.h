// The payment a served customer leaves at its seat, blinking until the heroine collects it.
#pragma once

namespace Lark {
class Graphics;
class Image;
} // namespace Lark

class MoneyIcon {
public:
  MoneyIcon();

  // Draws the icon (or its flash picture in the second half of the blink) 40 x 40 beside
  // the seat's money point.
  void Draw(Lark::Graphics* g) const;
  // Left and top of the icon's picture at the seat's money point.
  int Left() const;
  int Top() const;

  // The served cake's price, set by the board when it serves.
  int mPrice = 0;
  Lark::Image* mImage = nullptr;
  Lark::Image* mFlashImage = nullptr;
  // The blink clock, 0 to 0.7 seconds.
  float mTimer = 0;
  // The seat's money point, set by the manager.
  int mMoneyX = 0;
  int mMoneyY = 0;
};
