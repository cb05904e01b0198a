// The puff of smoke a customer leaves in: a five-row strip played from the top cel down.
#pragma once

namespace Lark {
class Image;
}

struct LeavePuff {
  // Null, or the happy or the angry puff.
  Lark::Image* mImage = nullptr;
  // Counts down; below 0 the puff has run out.
  int mFrame = 0;
  // Top left.
  int mX = 0;
  int mY = 0;
  float mFrameTime = 0.1f;
  float mTimer = 0;
  // The customer left angry: it goes without leaving a payment.
  bool mAngry = false;
};
