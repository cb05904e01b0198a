// The career's balance on the real data: a scripted good player plays all days in order,
// buying upgrades between them, and must reach every day's baker goal with a margin; a
// slow first-time player must still win the first day, and a player who does nothing must
// not.
#include "tools/balance/BalanceSim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kMargin = 0.15;

balance::Options DataOptions() {
  balance::Options options;
  options.mDataDir = LARK_DATA_DIR;
  return options;
}

TEST(Balance, AGoodPlayerWinsEveryCareerDayWithAMarginAndGoalsRise) {
  balance::Simulation simulation;
  std::string error;
  ASSERT_TRUE(simulation.Load(DataOptions(), error)) << error;
  const std::vector<balance::DayResult> days = simulation.PlayCareer();
  const std::string report = balance::FormatReport(days);
  ASSERT_EQ(days.size(), 36u) << report;
  for (size_t i = 0; i < days.size(); ++i) {
    const balance::DayResult& day = days[i];
    EXPECT_TRUE(day.mEnded) << "day " << i + 1 << " never ended\n" << report;
    EXPECT_GE(day.Margin(), kMargin) << "day " << i + 1 << " is too tight\n" << report;
    if (i > 0) {
      EXPECT_GT(day.mBakerGoal, days[i - 1].mBakerGoal) << "day " << i + 1 << "\n" << report;
    }
  }
  std::printf("%s", report.c_str());
}

TEST(Balance, TheFirstDayIsWonBySlowHandsAndLostByIdleOnes) {
  struct Case {
    float reaction;
    bool wins;
  };
  // A first-time player pauses two seconds before each click; one who never clicks earns
  // nothing.
  for (const Case& c : {Case{2.0f, true}, Case{1e9f, false}}) {
    balance::Options options = DataOptions();
    options.mReaction = c.reaction;
    balance::Simulation simulation;
    std::string error;
    ASSERT_TRUE(simulation.Load(options, error)) << error;
    const balance::DayResult day = simulation.PlayDay(0, 1);
    EXPECT_TRUE(day.mEnded);
    EXPECT_EQ(day.Won(), c.wins) << "reaction " << c.reaction << " s\n"
                                 << balance::FormatReport({day});
  }
}

} // namespace
