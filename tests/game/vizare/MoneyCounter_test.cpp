#include "game/vizare/MoneyCounter.h"

#include "game/base/ResourceIds.h"
#include "game/vizare/Zeri.h"
#include "tests/game/base/FakeGameHost.h"

#include <gtest/gtest.h>

namespace {

Zeri* CakeWorth(int price) {
  Zeri* cake = new Zeri;
  auto* layer = new ZeriLayer;
  layer->mPrice = price;
  cake->AddLayer(layer);
  return cake;
}

TEST(MoneyCounterTest, AmountsReadAsMoneyWithALossSignedBeforeTheDollar) {
  const std::pair<int, const char*> cases[] = {
      {30, "$30"}, {0, "$0"}, {-50, "-$50"}, {-2147483647 - 1, "-$2147483648"}};
  for (const auto& [value, text] : cases)
    EXPECT_EQ(MoneyText(value), text) << value;
}

TEST(MoneyCounterTest, CashNeverFallsBelowZeroAndEachChangeShowsItsAmount) {
  gametest::FakeGameHost host;
  MoneyCounter money;
  money.AddMoney(30, 100, 200);
  EXPECT_EQ(money.mCash, 30);
  EXPECT_EQ(host.mSounds, std::vector<int>{Res::SOUND_CASH});

  std::unique_ptr<Zeri> cake(CakeWorth(45));
  money.ChargeForZeri(cake.get(), 10, 20);
  EXPECT_EQ(money.mCash, 0);
  money.AddMoney(5, 0, 0);
  money.Deduct(8);
  EXPECT_EQ(money.mCash, 0);
  money.ShowAmount(-7, 0, 0);

  std::vector<int> shown;
  for (const FloatingText& t : money.mTexts)
    shown.push_back(t.mValue);
  EXPECT_EQ(shown, (std::vector<int>{30, -45, 5, -7}));
  EXPECT_EQ(host.mSounds.size(), 2u); // only the gains ring the register
}

TEST(MoneyCounterTest, TextsAgeOneStepPerUpdatePastTheirStepAndThenRunOut) {
  MoneyCounter money;
  money.AddFloatingText(10, 100, 300);
  money.Update(0);
  EXPECT_FLOAT_EQ(money.mTexts[0].mRemaining, 1.0f);
  money.Update(5.0f); // however long the update, one step of life
  EXPECT_FLOAT_EQ(money.mTexts[0].mRemaining, 0.99f);
  money.Update(0.01f); // exactly the step: not past it on its own
  EXPECT_FLOAT_EQ(money.mTexts[0].mRemaining, 0.99f);
  money.Update(0.005f); // past it with the earlier remainder
  EXPECT_FLOAT_EQ(money.mTexts[0].mRemaining, 0.98f);

  FloatingText& text = money.mTexts[0];
  Lark::FPoint p = text.Position();
  EXPECT_NEAR(p.mY, 300 - 40 * 0.02f, 1e-3);
  EXPECT_EQ(text.Alpha(), static_cast<int>(0.98f * 255));
  // A text that has run out goes at the next update, drawn or not.
  int updates = 2;
  while (!money.mTexts.empty() && updates < 200) {
    money.Update(0.02f);
    ++updates;
  }
  EXPECT_GE(updates, 100);
  EXPECT_LE(updates, 102);
}

} // namespace
