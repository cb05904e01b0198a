/*
 * Keeps a board's cash. Each change queues a floating amount at the given point; Update ages the
 * amounts and drops those that ran out, and Draw places each one by its remaining life.
 */
#include "game/vizare/MoneyCounter.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/vizare/Zeri.h"
#include "lark/graphics/Graphics.h"

#include <cmath>
#include <cstdint>
#include <string>

Lark::FPoint FloatingText::Position() const {
  if (mRemaining <= 0)
    return Lark::FPoint(-1, -1);
  // t runs from 0 to 1 over the life: one full 20-pixel wobble while rising 40 pixels, so at t =
  // 0.5 the text is near (mX, mY - 20).
  float t = mTotalTime - mRemaining;
  return Lark::FPoint(mX + 20 * std::sin(6.28f * t), mY - 40 * t);
}

std::string MoneyText(int value) {
  // Negated as 64 bits so that the most negative int still prints.
  return value < 0 ? "-$" + std::to_string(-int64_t(value)) : "$" + std::to_string(value);
}

void MoneyCounter::AddMoney(int amount, int x, int y) {
  mCash += amount;
  AddFloatingText(amount, x, y);
  if (GameHost* host = GetGameHost())
    host->PlaySample(Res::SOUND_CASH);
}

void MoneyCounter::ChargeForZeri(const Zeri* cake, int x, int y) {
  int value = -ZeriPrice(cake);
  mCash += value;
  if (mCash < 0)
    mCash = 0;
  AddFloatingText(value, x, y);
}

void MoneyCounter::ShowAmount(int amount, int x, int y) { AddFloatingText(amount, x, y); }

void MoneyCounter::Deduct(int amount) {
  mCash -= amount;
  if (mCash < 0)
    mCash = 0;
}

int MoneyCounter::ZeriPrice(const Zeri* cake) {
  int price = 0;
  if (cake) {
    for (const ZeriLayer* layer : cake->mLayers)
      price += layer->mPrice;
  }
  return price;
}

void MoneyCounter::AddFloatingText(int value, int x, int y) {
  FloatingText text;
  text.mX = x;
  text.mY = y;
  text.mValue = value;
  mTexts.push_back(text);
}

void MoneyCounter::Update(float seconds) {
  // Texts that ran out in the last update go first.
  std::erase_if(mTexts, [](const FloatingText& text) { return text.mRemaining <= 0; });
  for (FloatingText& text : mTexts) {
    text.mAccumulator += seconds;
    // At most one step per update, whatever time passed: at 60 updates a second every update
    // steps, so a text lasts 100 updates.
    if (text.mAccumulator > text.mStep) {
      text.mAccumulator = 0;
      text.mRemaining -= text.mStep;
    }
  }
}

void MoneyCounter::Draw(Lark::Graphics* g) const {
  for (const FloatingText& text : mTexts) {
    const Lark::FPoint p = text.Position();
    if (p.mX == -1 || p.mY == -1)
      continue;
    // Gains are drawn purple, zero and losses red, fading as life runs out.
    g->SetColor(text.mValue > 0 ? Lark::Color(189, 17, 183, text.Alpha())
                                : Lark::Color(255, 0, 0, text.Alpha()));
    g->DrawString(MoneyText(text.mValue), static_cast<int>(p.mX), static_cast<int>(p.mY));
  }
}
