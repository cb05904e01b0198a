// A kind of gnome as the customer catalogue reads it; a raiding gnome starts as a copy.
#pragma once

#include "game/data/CustomerParts.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

struct GnomeKind {
  static constexpr int kStates = 2; // 0 raiding ("ID_LINE"), 1 smacked ("ID_SMACK")
  std::array<Lark::Image*, kStates> mImage{};
  // The id of each state's strip, or -1 for a picture drawn by its name.
  std::array<int, kStates> mImageIds{};
  std::array<std::string, kStates> mImageNames;
  // Cel grid of each state's strip (also written into the image).
  std::array<int, kStates> mCols{};
  std::array<int, kStates> mRows{};
  std::array<std::pair<float, float>, kStates> mOffset{};
  std::array<float, kStates> mScale{};
  std::array<std::vector<FrameTiming>, kStates> mTimings;
  // Cel numbers of each state, stored last entry first.
  std::array<std::vector<int>, kStates> mSequences;
  std::string mName;
  int mId = 0;
  // "froster", "decorator" or "cakeoven".
  std::string mGuid;
  // The machine kind raided: 1 froster, 2 decoration machine, 6 cake oven.
  int mTargetType = 0;
  // The frame at which the cake is taken.
  int mStealFrame = 0;
  // Carried for the smacked state.
  float mAvatarSmack = 0;
};
