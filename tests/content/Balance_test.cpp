// The career's balance on the real data, played by scripted players of each model: the
// first-time player wins every day of the first level with a margin, the casual, good and
// expert players win the whole career with their upgrades, the expert still finds the last
// level tight, and the goals rise smoothly against what the good player reaches. A player
// who does nothing loses the first day.
#include "tools/balance/BalanceSim.h"

#include "lark/base/MersenneTwister.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

balance::Options ModelOptions(const std::string& model) {
  balance::Options options;
  options.mDataDir = LARK_DATA_DIR;
  const balance::PlayerModel* found = balance::FindPlayerModel(model);
  if (found)
    options.mModel = *found;
  return options;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// Each model plays its career and must meet its targets. The first-time player, whose
// mistakes come by chance, plays the first level (all its targets cover) three times, and its
// typical day, the median of the three, is held to them.
class BalanceModel : public testing::TestWithParam<const char*> {};

TEST_P(BalanceModel, MeetsItsTargetsOverTheCareer) {
  balance::Options options = ModelOptions(GetParam());
  ASSERT_EQ(options.mModel.mName, GetParam());
  const bool firstTime = options.mModel.mName == "first-time";
  if (firstTime)
    options.mLevels = 1;
  std::vector<std::vector<balance::DayResult>> runs;
  for (unsigned seed = 1; seed <= (firstTime ? 3u : 1u); ++seed) {
    options.mSeed = seed;
    balance::Simulation simulation;
    std::string error;
    ASSERT_TRUE(simulation.Load(options, error)) << error;
    runs.push_back(simulation.PlayCareer());
  }
  const std::vector<balance::DayResult> days = balance::MedianDays(runs);
  const std::string report = balance::FormatReport(days);
  ASSERT_EQ(days.size(), options.mLevels == 1 ? 12u : 36u) << report;
  const std::vector<std::string> failed = balance::CheckTargets({{options.mModel, days}});
  EXPECT_TRUE(failed.empty()) << Joined(failed) << report;
  std::printf("%s", report.c_str());
}

INSTANTIATE_TEST_SUITE_P(Players, BalanceModel,
                         testing::Values("first-time", "casual", "good", "expert"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name == "first-time" ? std::string("FirstTime") : name;
                         });

TEST(Balance, TheFirstDayIsLostByIdleHands) {
  balance::Options options = ModelOptions("first-time");
  options.mModel.mReaction = 1e9f;
  balance::Simulation simulation;
  std::string error;
  ASSERT_TRUE(simulation.Load(options, error)) << error;
  const balance::DayResult day = simulation.PlayDay(0, 1);
  EXPECT_TRUE(day.mEnded);
  EXPECT_FALSE(day.Won()) << balance::FormatReport({day});
}

// A day's result comes from the seed and the day alone: the same in a fresh run as after
// other days, other draws and other allocations, and with the data folder spelled relative
// to the working folder instead of absolute. The first-time player takes part for its
// chance mistakes, judged per cake. The framework generator's next draw after the day
// shows that the day began it afresh, also where no arrival of the day came by its draws.
std::string DayLine(const balance::DayResult& day) {
  return balance::FormatReport({day}) + " sales " + std::to_string(day.mSales) + " tips " +
         std::to_string(day.mTips) + " lost " + std::to_string(day.mCustomersLost) + " next draw " +
         std::to_string(Lark::Rand());
}

TEST(Balance, ADayDependsOnTheSeedAndTheDayAlone) {
  const std::vector<std::pair<int, int>> days = {{0, 1}, {0, 2}, {0, 3}, {0, 4}};
  std::vector<std::string> fresh;
  {
    balance::Options options = ModelOptions("first-time");
    balance::Simulation simulation;
    std::string error;
    ASSERT_TRUE(simulation.Load(options, error)) << error;
    for (const auto& [level, day] : days)
      fresh.push_back(DayLine(simulation.PlayDay(level, day)));
  }
  balance::Options options = ModelOptions("first-time");
  options.mDataDir =
      std::filesystem::relative(LARK_DATA_DIR, std::filesystem::current_path()).string() + "/./";
  ASSERT_NE(options.mDataDir, std::string(LARK_DATA_DIR));
  balance::Simulation simulation;
  std::string error;
  ASSERT_TRUE(simulation.Load(options, error)) << error;
  // Before each day, draws from both of the game's generators and a few allocations that
  // shift where the day's cakes come to lie.
  std::vector<std::unique_ptr<char[]>> clutter;
  for (size_t i = 0; i < days.size(); ++i) {
    for (int draw = 0; draw < 1000; ++draw) {
      Lark::Rand();
      std::rand();
    }
    for (size_t size = 16; size <= 512; size += 24)
      clutter.push_back(std::make_unique<char[]>(size));
    EXPECT_EQ(DayLine(simulation.PlayDay(days[i].first, days[i].second)), fresh[i]);
  }
}

// The targets themselves, on made-up careers: each rule fails where it should.
balance::DayResult Day(int level, int day, int goal, int cash) {
  balance::DayResult result;
  result.mLevel = level;
  result.mSubLevel = day;
  result.mBakerGoal = goal;
  result.mCash = cash;
  result.mEnded = true;
  return result;
}

TEST(Balance, TheMedianDayIsTheMiddleRunsDay) {
  std::vector<std::vector<balance::DayResult>> runs = {
      {Day(0, 1, 100, 50), Day(0, 2, 100, 300)},
      {Day(0, 1, 100, 400), Day(0, 2, 100, 100)},
      {Day(0, 1, 100, 200), Day(0, 2, 100, 200)},
  };
  const std::vector<balance::DayResult> median = balance::MedianDays(runs);
  ASSERT_EQ(median.size(), 2u);
  EXPECT_EQ(median[0].mCash, 200);
  EXPECT_EQ(median[1].mCash, 200);
  EXPECT_TRUE(balance::MedianDays({}).empty());
}

TEST(Balance, TargetsFailWhereTheCareerBreaksThem) {
  const balance::PlayerModel& firstTime = *balance::FindPlayerModel("first-time");
  const balance::PlayerModel& casual = *balance::FindPlayerModel("casual");
  const balance::PlayerModel& good = *balance::FindPlayerModel("good");
  const balance::PlayerModel& expert = *balance::FindPlayerModel("expert");
  struct Case {
    const char* what;
    balance::ModelCareer career;
    size_t failures;
  };
  const std::vector<Case> cases = {
      {"first-time wins level 1 by 10%", {firstTime, {Day(0, 1, 100, 110), Day(1, 1, 500, 0)}}, 0},
      {"first-time wins by 5% only", {firstTime, {Day(0, 1, 100, 105)}}, 1},
      {"casual misses a day", {casual, {Day(0, 1, 100, 200), Day(2, 1, 500, 499)}}, 1},
      {"expert's last level tight", {expert, {Day(0, 1, 100, 900), Day(1, 1, 700, 1000)}}, 0},
      {"expert's last level easy", {expert, {Day(0, 1, 100, 900), Day(1, 1, 690, 1000)}}, 1},
      {"good share rises smoothly", {good, {Day(0, 1, 200, 1000), Day(0, 2, 250, 1000)}}, 0},
      {"good share jumps", {good, {Day(0, 1, 200, 1000), Day(0, 2, 320, 1000)}}, 1},
      {"goal falls", {good, {Day(0, 1, 200, 1000), Day(0, 2, 190, 950)}}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> failed = balance::CheckTargets({c.career});
    EXPECT_EQ(failed.size(), c.failures) << c.what << "\n" << Joined(failed);
  }
  balance::ModelCareer unended{casual, {Day(0, 1, 100, 200)}};
  unended.mDays[0].mEnded = false;
  EXPECT_EQ(balance::CheckTargets({unended}).size(), 1u);
}

} // namespace
