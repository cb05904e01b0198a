// The arrival tables of a day ("Levels" > "Level" of a career level's customers file) and the
// seats of its paths file ("CustomerPath" > "Point").
#pragma once

#include "game/data/ListFormats.h"

#include <string>
#include <utility>
#include <vector>

// What a customer of one level entry may order.
struct OrderSpec {
  // Size of the order: 2 one tier, 3 one tier and a decoration, 4 two tiers, 5 two tiers
  // and a decoration.
  int mMaxLayers = 5;
  // Percent chance that the customer takes a cake standing in a display case.
  int mGetDisplay = 20;
  // {kind id, percent weight} of the cake kinds, frostings and decorations.
  PointList mZeriWeights;
  PointList mFrostWeights;
  PointList mDecorWeights;
  // The customer kind the entry is for; -1 for a kind drawn at random.
  int mCustomerId = -1;
};

struct GnomeVisit {
  // Seconds after the previous visit of the level, or after the level starts.
  int mTime = 0;
  // The target word: "froster", "decorator" or "cakeoven".
  std::string mGuid;
  int mNum = 0;
};

// One phase of a day, from mStartTime on.
struct ArrivalLevel {
  // Shortest and longest seconds between arrivals.
  float mMinDelay = 0;
  float mMaxDelay = 0;
  // Most customers in play at once.
  int mMaxOnLevel = 0;
  // {kind id, percent} of the entries with a "percentage", in file order.
  std::vector<std::pair<int, int>> mChances;
  // {kind id, time} of the scripted arrivals, the last entry of the file first.
  std::vector<std::pair<int, int>> mScripted;
  // The gnome visits, the last entry of the file first.
  std::vector<GnomeVisit> mGnomeVisits;
  // Seconds into the day at which the level starts.
  int mStartTime = 0;
  int mId = 0;
  // One per "Customer" entry, the last entry of the file first.
  std::vector<OrderSpec> mOrderSpecs;
};

// Where a customer stands: mY is the feet; the money point is the centre of the order
// bubble and of the payment left behind.
struct CustomerSeat {
  int mX = 0;
  int mY = 0;
  int mMoneyX = 0;
  int mMoneyY = 0;
};

// The level that governs a moment of the day, as the customer manager selects it: walking the
// list in order, every level whose start is at or before the moment (and the first level for a
// moment before its start) is selected in turn, so the last one selected is answered; -1 for an
// empty list. nextStart is the start of the level after the last selected one that has a
// successor, -1 when none has.
int FindArrivalLevelAtTime(const std::vector<ArrivalLevel>& levels, float seconds,
                           float& nextStart);

// The position of the level with that id (the last when several have it); -1 when none has.
int FindArrivalLevelById(const std::vector<ArrivalLevel>& levels, int id);
