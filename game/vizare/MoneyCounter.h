// A board's cash and goals, and each gain or loss shown as a floating "$%d" that rises,
// wobbles and fades out over 100 counted updates.
#pragma once

#include "lark/graphics/Rect.h"

#include <string>
#include <vector>

class Zeri;
namespace Lark {
class Graphics;
}

// An amount as the floating texts show it: "$30", and a loss with its sign first, "-$50".
std::string MoneyText(int value);

struct FloatingText {
  // The text's current position, or (-1, -1) once it has run out.
  Lark::FPoint Position() const;
  // Fades with the life left: 255 when new.
  int Alpha() const { return static_cast<int>(mRemaining * 255 / mTotalTime); }

  float mRemaining = 1.0f;
  float mStep = 0.01f;
  float mAccumulator = 0;
  int mX = 0;
  int mY = 0;
  int mValue = 0;
  int mTotalTime = 1;
};

class MoneyCounter {
public:
  // Adds to the cash with a floating text and the cash register's sound.
  void AddMoney(int amount, int x, int y);
  // Takes the cake's price off the cash (never below 0) and shows it; no sound.
  void ChargeForZeri(const Zeri* cake, int x, int y);
  // Only the floating text.
  void ShowAmount(int amount, int x, int y);
  // Takes the amount off the cash, never below 0; no text.
  void Deduct(int amount);
  // The sum of the cake's layer prices.
  static int ZeriPrice(const Zeri* cake);
  void AddFloatingText(int value, int x, int y);
  // Ages the texts: each loses one step of life per update whose time passes its step; one
  // that has run out goes at the next update.
  void Update(float seconds);
  // Draws the texts in the current font.
  void Draw(Lark::Graphics* g) const;
  bool HasNoFloatingTexts() const { return mTexts.empty(); }

  std::vector<FloatingText> mTexts;
  int mCash = 0;
  int mMasterGoal = 0;
  int mBakerGoal = 0;
};
