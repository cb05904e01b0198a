// The records a customer kind is made of: its states, the frame timing of a state's strip,
// its bonus rules and its row of hearts.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Lark {
class Graphics;
class Image;
} // namespace Lark

// The state of a customer and the index of its per-state animation; the names are the
// "id" values of a customer's "Image" elements.
enum CustomerState {
  ID_NORMAL = 0, // waiting, idle
  ID_MENU = 1,   // reading the menu after the order was taken
  ID_HAPPY = 2,  // served, or cheered by a bonus
  ID_BORED = 3,  // down to one heart
  ID_EATING = 4, // eating a cookie
};
constexpr int kCustomerStates = 5;

// One "Timing" element of a state's strip: frames [start, end) last this long each.
struct FrameTiming {
  int mFrameStart = 0;
  int mFrameEnd = 0;
  float mSecondsPerFrame = 0;
};

// One state's strip: the picture, its cel grid (written into the image too), where it is
// drawn from the figure's corner, its scale, the frame timings and the frame sequence stored
// last frame first (empty: the rows bottom up).
struct CustomerStrip {
  Lark::Image* mImage = nullptr;
  int mImageId = 0;
  int mCols = 0;
  int mRows = 0;
  std::pair<float, float> mOffset{0, 0};
  float mScale = 0;
  std::vector<FrameTiming> mTimings;
  std::vector<int> mSequence;
};

// One entry of a customer's "tv" (kind 0) or "xtrahearts" (kind 1) list: the TV programme
// or customer guid that triggers it and the hearts it gives (negative: takes).
struct BonusRule {
  int mKind = 0;
  std::string mName;
  int mAmount = 0;
};

// One heart or heart animation on show.
struct HeartEntry {
  // Null marks a finished entry.
  Lark::Image* mImage = nullptr;
  int mFrame = 0;
  int mX = 0;
  int mY = 0;
  float mTimer = 0;
};

// A customer's row of hearts. The slots come from the file's "HeartAnimation" elements:
// 0 "heart", 1 "in", 2 "out", 3 "flyin", 4 "flyout".
struct HeartAnimation {
  static constexpr int kSlots = 5;
  std::array<Lark::Image*, kSlots> mSlotImages{};
  std::array<std::pair<float, float>, kSlots> mSlotPositions{};
  int mRowX = 0;
  int mRowY = 0;
  // A third of it is the step from heart to heart: a heart picture's width less its outline,
  // so the hearts touch but each one still reads.
  float mSpacing = 45.0f;
  int mCount = 0;
  float mFrameTime = 0.09f;
  std::vector<HeartEntry> mEntries;

  // Shows n hearts: the hearts beyond n play the "out" animation (with the pop sound), new
  // ones the "in" animation.
  void SetCount(int n);
  // Hearts won (n > 0, "flyin") or lost ("flyout") through a bonus, without a sound; the
  // count may fall below 0.
  void AddBonusHearts(int n);
  // Runs the animations; finished "in" hearts become plain hearts, finished "out" hearts go.
  void Update(float dt);
  // Draws the row at (mRowX, mRowY).
  void Draw(Lark::Graphics* g) const;

private:
  // Turns the last `count` entries into animations of the slot, or appends that many.
  void Animate(int slot, int count, bool append);
};
