// A kind of customer as the catalogue reads it from "MainConfig/customers.xml". A customer
// in play starts as a copy of its kind; the play state is the board's.
#pragma once

#include "game/data/CustomerParts.h"
#include "game/data/ListFormats.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

struct CustomerKind {
  std::string mName = "None";
  // Most hearts the customer can show, and the hearts at arrival.
  int mMaxHearts = 1;
  int mStartHearts = 0;
  // Seconds of mood per heart; 0: the mood never falls.
  int mPatience = 0;
  // Money per heart left when the payment is collected.
  int mTip = 0;
  // Hearts gained from a cookie and when the order is taken.
  int mCookieHearts = 0;
  int mMenuHearts = 0;
  // Default size of this kind's orders.
  int mMaxLayers = 2;
  // Seconds reading the menu after the order is taken.
  float mMenuTime = 3.0f;
  // Seconds from serving to leaving (no file gives it).
  float mEatTime = 2.0f;

  // The strip of each CustomerState.
  std::array<CustomerStrip, kCustomerStates> mStrips{};

  // The hearts row: the slots of the "HeartAnimation" elements read before the kind.
  HeartAnimation mHearts;
  // Sound ids; -1 for none.
  int mAngrySound = -1;
  int mHappySound = -1;
  // Depth scale at y = 600 and at y = 0.
  float mScaleAt600 = 1.0f;
  float mScaleAt0 = 1.0f;
  // "Message" "xtime": -2 none, -1 at arrival, 0 when served, n > 0 every n seconds.
  int mMessageTime = -2;
  int mId = -1;
  std::string mGuid;
  // "tv" (kind 0) and "xtrahearts" (kind 1) rules in file order.
  std::vector<BonusRule> mBonusRules;
  // The idle motion: points of the curve, seconds of one cycle (0: no motion) and the
  // summed length of its segments.
  PointList mCurve;
  float mCurveTime = 0;
  float mCurveLength = 0;
  // Seconds of one cycle of the bored glow.
  float mPulsePeriod = 0.5f;
  // Starting mood in seconds, just below mStartHearts + 1 hearts.
  float mMood = 0;
};
