// A customer's thought bubble: the wanted cake assembling layer by layer, blinking red after
// a wrong cake, and the box the served cake is wrapped in.
#pragma once

#include "lark/graphics/Rect.h"

namespace Lark {
class Graphics;
class Image;
} // namespace Lark
class Zeri;

class OrderBubble {
public:
  // Takes the bubble, box and wrapping pictures from the resources; the wrapping strip is
  // cut into 21 columns that play over 2 seconds.
  OrderBubble();

  // Each update while the bubble shows: places the wanted cake in it and plays the wrapping
  // sound once when the box closes.
  void Arrange();
  // The bubble, the wanted cake in it and, while wrapping, the box; both faint while the
  // cake is still assembling.
  void Draw(Lark::Graphics* g) const;
  // True when (x, y) is nearer to the bubble's centre than the picture's width x mScale.
  bool HitTest(float x, float y) const;

  // The customer's current cel, before the curve offset (set as the customer is arranged).
  float mLeft = 0;
  float mTop = 0;
  // The bubble's centre: the seat's money point.
  float mCentreX = 0;
  float mCentreY = 0;
  Lark::Image* mImage = nullptr;
  Lark::Image* mHighlightImage = nullptr;
  float mScale = 0.45f;
  // Counts updates 0..60 while a refusal blinks.
  int mBlinkCounter = 0;
  // Seconds of red blinking left after a wrong cake.
  float mRefuseTimer = 0;
  // Seconds of the layer-by-layer appearance left; its whole part is the number of top
  // layers not shown yet.
  float mAssembleTimer = 0;
  // The order is a cake taken from a display case: the bubble is drawn larger.
  bool mDisplayOrder = false;
  bool mHighlighted = false;
  bool mWrapping = false;
  // The wanted cake, owned by the customer.
  Zeri* mZeri = nullptr;
  Lark::Image* mBoxTopImage = nullptr;
  Lark::Image* mBoxBottomImage = nullptr;
  bool mWrapSoundPlayed = false;
  float mBoxFrameTime = 2.0f;
  float mBoxTimer = 0;
  int mBoxFrame = 0;

private:
  // The bubble's picture rectangle and its scale.
  Lark::Rect Bounds(float* scale) const;
};
