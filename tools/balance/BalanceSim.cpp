/*
 * Plays a game career headlessly with a scripted player to measure its balance. Load reads the
 * game data into the headless game. PlayCareer resets the player's cash and upgrades, then for
 * each day may buy upgrades through Shop and calls PlayDay, which seeds the random generators from
 * the run's seed and the day, steps a CareerBoard in 10 ms steps while GoodPlayer acts, and
 * gathers the day's figures. FormatReport prints those results as a table, MedianDays takes each
 * day's median by cash across runs, and CheckTargets compares model careers against the limits in
 * Targets.
 */
#include "tools/balance/BalanceSim.h"

#include "game/data/GameData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/UpgradesFile.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/MoneyCounter.h"
#include "game/vizare/machines/Equipment.h"
#include "lark/base/MersenneTwister.h"
#include "lark/graphics/Graphics.h"
#include "tools/balance/GoodPlayer.h"
#include "tools/headless/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace balance {

namespace {

// kStepMs and kStepSeconds describe the same step: the host clock advances in milliseconds and the
// player in seconds.
constexpr uint32_t kStepMs = 10;
constexpr float kStepSeconds = 0.01f;
// The kinds of upgrades that speed up what the scripted player does.
const char* const kUsefulKinds[] = {"ZeriOven", "Froster", "Decoration", "Avatar"};
const char* const kPlayerName = "Balance";

// A day's seed for one source of chance, from the run's seed and the day's place in the
// career alone (splitmix64 over the three), so no day's draws depend on what ran before it
// and neighbouring seeds or days give unrelated draws.
uint32_t DaySeed(unsigned seed, int level, int subLevel, uint64_t source) {
  // The source occupies the low bits, the day's index (level * 12 + subLevel) is shifted up by 8,
  // and the seed fills the top 32 bits. Level 1, day 2 gives index 14, which becomes 0xE00 after
  // the shift.
  uint64_t z = (uint64_t(seed) << 32) ^ (uint64_t(uint32_t(level * 12 + subLevel)) << 8) ^ source;
  z += 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return uint32_t(z ^ (z >> 31));
}

// Formats upgrades as space-separated "guid:step" pairs, for example "A:2 B:1", or "-" when there
// are none.
std::string UpgradeList(const std::vector<OwnedUpgrade>& upgrades) {
  std::string text;
  for (const OwnedUpgrade& upgrade : upgrades)
    text += (text.empty() ? "" : " ") + upgrade.mGuid + ":" + std::to_string(upgrade.mStep);
  return text.empty() ? "-" : text;
}

} // namespace

struct Simulation::Impl {
  PlayerProfile& Player() { return mData.GetCurrentPlayer(); }
  // Returns null for a level outside the career list, so callers must handle a missing level.
  const CareerLevel* Level(int level) const {
    return level >= 0 && size_t(level) < mData.mCareerLevels.size()
               ? &mData.mCareerLevels[size_t(level)]
               : nullptr;
  }
  std::string Shop(int level, int subLevel);

  Options mOptions;
  headless::Game mGame;
  // These references bind to members of mGame, which is declared before them and therefore built
  // first.
  headless::Host& mHost = mGame.mHost;
  GameData& mData = mGame.mData;
};

// Impl is reached only through mImpl; the destructor is defaulted here, where Impl is a complete
// type.
Simulation::Simulation() : mImpl(std::make_unique<Impl>()) {}
Simulation::~Simulation() = default;

GameData& Simulation::Data() { return mImpl->mData; }

bool Simulation::Load(const Options& options, std::string& error) {
  mImpl->mOptions = options;
  return mImpl->mGame.Load(options.mDataDir, kPlayerName, error);
}

DayResult Simulation::PlayDay(int level, int subLevel) {
  Impl& s = *mImpl;
  GameData& data = s.mData;
  data.mMode = 0;
  // The level and day must be set before GetCurrentSubLevel and SetUpDay read them.
  data.mLevel = level;
  data.mSubLevel = subLevel;
  PlayerProfile& player = s.Player();
  // Lives are not at stake here: a missed goal only shows in the report.
  player.mLives = 4;
  const SubLevel day = data.GetCurrentSubLevel();
  const CareerLevel* careerLevel = s.Level(level);

  DayResult result;
  result.mLevel = level;
  result.mSubLevel = subLevel;
  // The day's name is prefixed with its level's name, or stands alone when the level is out of
  // range.
  result.mName = (careerLevel ? careerLevel->mName + " " : "") + day.mName;
  result.mBakerGoal = day.mBakerGoal;
  result.mMasterGoal = day.mMasterGoal;
  // Lists the upgrades held when the day starts, including any Shop has just bought.
  result.mOwned = UpgradeList(player.mUpgrades);

  // Both of the game's generators (the runtime library's for customers and orders, the
  // framework's for arrival delays and the heroine's particles) start each day afresh.
  std::srand(DaySeed(s.mOptions.mSeed, level, subLevel, 1));
  Lark::SRand(DaySeed(s.mOptions.mSeed, level, subLevel, 2));
  auto board = std::make_unique<CareerBoard>();
  // The host points at the board only while the day runs; it is cleared before the board is
  // destroyed.
  s.mHost.mBoard = board.get();
  board->SetUpDay(data, nullptr);
  // The intro and the start panel only show the day: play begins at once.
  board->mIntroTimer = 0;
  board->StartPlay();
  // The player draws from its own stream (source 3), separate from the two game generators.
  GoodPlayer good(*board, s.mOptions.mModel, DaySeed(s.mOptions.mSeed, level, subLevel, 3));
  good.mTrace = s.mOptions.mTrace;
  Lark::Graphics nowhere; // draws nothing: the day is drawn after each update, as in the game
  const int cashBefore = player.mCash;
  // The day's length, the last customers and the settling, with room to spare.
  const long maxSteps = long(day.mEndTime + 600) * long(1000 / kStepMs);
  for (long step = 0; step < maxSteps; ++step) {
    s.mHost.mTime += kStepMs;
    board->Update();
    // The loop stops right after the update that shows the end panel or closes the day, so that
    // step is neither drawn nor played.
    if (board->mEndPanel || board->mDayClosed)
      break;
    board->Draw(&nowhere);
    good.Step(kStepSeconds);
  }
  result.mCash = board->mDayStats.mDayCash;
  result.mCustomersLost = board->mDayStats.mCustomersLost;
  result.mSales = board->mDayStats.mSales;
  result.mTips = board->mDayStats.mTips;
  result.mWrongCakes = good.mWrongCakes;
  // False only when the step limit ran out first.
  result.mEnded = board->mEndPanel || board->mDayClosed;
  result.mOpenSeconds = int(board->mClock.mElapsed);
  result.mDaySeconds = day.mEndTime;
  // The end panel's button books the day as the game does (a missed goal books nothing).
  if (board->mEndPanel)
    board->CloseEndPanel(0);
  else
    player.mCash = cashBefore;
  s.mHost.mBoard = nullptr;
  board.reset();
  return result;
}

std::string Simulation::Impl::Shop(int level, int subLevel) {
  const CareerLevel* careerLevel = Level(level);
  // A level with no upgrades file has no shop: nothing is bought and the result is "".
  if (!careerLevel || careerLevel->mUpgradesFile.empty())
    return "";
  mData.mLevel = level;
  mData.mSubLevel = subLevel;
  PlayerProfile& player = Player();
  // What the day's room holds now: each object's step.
  std::map<std::string, int> owned;
  {
    // A throwaway board is set up for the day only to read what the room holds: the highest step
    // of each machine guid, plus the heroine's step.
    CareerBoard room;
    mHost.mBoard = &room;
    room.SetUpDay(mData, nullptr);
    for (const Equipment* machine : room.mEnvironment.mObjects)
      owned[machine->mGuid] = std::max(owned[machine->mGuid], machine->mUpgradeStep);
    owned[room.mHeroine->mGuid] = room.mHeroine->mUpgradeStep;
    mHost.mBoard = nullptr;
  }
  UpgradesFile file;
  file.Load(careerLevel->mUpgradesFile, mData.GetConfig());
  std::string bought;
  // Greedy buying: each pass takes the cheapest affordable useful entry that is exactly one step
  // above what is owned (step 1 for something not owned) and repeats until none fits. With cash
  // 100 and prices 80 and 50, the 50 is bought; then 80 is too dear and the loop ends.
  for (;;) {
    const UpgradeEntry* cheapest = nullptr;
    int cheapestPrice = 0;
    for (const UpgradeEntry& entry : file.mEntries) {
      if (std::find(std::begin(kUsefulKinds), std::end(kUsefulKinds), entry.mKind) ==
          std::end(kUsefulKinds))
        continue;
      if (entry.mStep != owned[entry.mGuid] + 1)
        continue;
      const auto price = entry.mAttributes.find("purchase_points");
      // An entry with no purchase_points counts as free.
      const int points = price != entry.mAttributes.end() ? std::atoi(price->second.c_str()) : 0;
      // Among equal prices the first entry in file order is kept, because an equal price is
      // skipped.
      if (points > player.mCash || (cheapest && points >= cheapestPrice))
        continue;
      cheapest = &entry;
      cheapestPrice = points;
    }
    if (!cheapest)
      break;
    player.mCash -= cheapestPrice;
    owned[cheapest->mGuid] = cheapest->mStep;
    bool recorded = false;
    // Every record with the bought guid takes the new step; an entry is appended only when none
    // matched.
    for (OwnedUpgrade& upgrade : player.mUpgrades)
      if (upgrade.mGuid == cheapest->mGuid) {
        upgrade.mStep = cheapest->mStep;
        recorded = true;
      }
    if (!recorded)
      player.mUpgrades.push_back(OwnedUpgrade{cheapest->mGuid, cheapest->mStep, false});
    bought += (bought.empty() ? "" : " ") + cheapest->mGuid + ":" + std::to_string(cheapest->mStep);
  }
  return bought;
}

std::vector<DayResult> Simulation::PlayCareer() {
  Impl& s = *mImpl;
  PlayerProfile& player = s.Player();
  // The career always starts from no cash and no upgrades, whatever the profile held before.
  player.mCash = 0;
  player.mUpgrades.clear();
  std::vector<DayResult> results;
  // Zero or a negative mLevels means every level; a larger count is clamped to the levels that
  // exist.
  const size_t levels = s.mOptions.mLevels > 0
                            ? std::min(size_t(s.mOptions.mLevels), s.mData.mCareerLevels.size())
                            : s.mData.mCareerLevels.size();
  for (size_t level = 0; level < levels; ++level) {
    const size_t days = s.mData.mCareerLevels[level].mSubLevels.size();
    // Days are numbered from 1.
    for (size_t day = 1; day <= days; ++day) {
      // The first day of the career opens without the shop.
      const std::string bought =
          (level == 0 && day == 1) || !s.mOptions.mModel.mShops ? "" : s.Shop(int(level), int(day));
      DayResult result = PlayDay(int(level), int(day));
      result.mBought = bought.empty() ? "-" : bought;
      if (s.mOptions.mVerbose)
        std::fprintf(stderr, "%s\n", FormatReport({result}).c_str());
      results.push_back(result);
    }
  }
  return results;
}

std::string FormatReport(const std::vector<DayResult>& days) {
  std::string out;
  char line[512];
  // The header and the summary line appear only when more than one day is reported.
  if (days.size() > 1) {
    std::snprintf(line, sizeof line, "%-5s %-24s %5s %6s %5s %7s %5s %5s %4s %5s %7s  %s\n", "Day",
                  "Name", "Goal", "Master", "Cash", "Margin", "Sales", "Tips", "Lost", "Wrong",
                  "Open", "Bought before the day");
    out += line;
  }
  int won = 0;
  const DayResult* tightest = nullptr;
  for (const DayResult& day : days) {
    std::snprintf(line, sizeof line,
                  "%d-%-3d %-24s %5d %6d %5d %+6.0f%% %5d %5d %4d %5d %3d/%-3d  %s%s\n",
                  day.mLevel + 1, day.mSubLevel, day.mName.c_str(), day.mBakerGoal, day.mMasterGoal,
                  day.mCash, day.Margin() * 100, day.mSales, day.mTips, day.mCustomersLost,
                  day.mWrongCakes, day.mOpenSeconds, day.mDaySeconds, day.mBought.c_str(),
                  day.Won() ? "" : (day.mEnded ? "  MISSED" : "  NEVER ENDED"));
    out += line;
    won += day.Won() ? 1 : 0;
    // The tightest day is the one with the lowest margin; because the comparison is strict, the
    // first such day wins a tie.
    if (!tightest || day.Margin() < tightest->Margin())
      tightest = &day;
  }
  if (days.size() > 1 && tightest) {
    std::snprintf(line, sizeof line,
                  "%d of %zu days reach the baker goal; the tightest is %d-%d at %+.0f%%.\n", won,
                  days.size(), tightest->mLevel + 1, tightest->mSubLevel, tightest->Margin() * 100);
    out += line;
  }
  return out;
}

std::vector<DayResult> MedianDays(const std::vector<std::vector<DayResult>>& runs) {
  std::vector<DayResult> median;
  if (runs.empty())
    return median;
  // The day count comes from the first run; shorter runs add nothing for days they lack. The
  // copied result is the middle one by cash, and the upper of the two middles when the count is
  // even (index 2 of 4), so all its other fields come from that same run.
  for (size_t day = 0; day < runs.front().size(); ++day) {
    std::vector<const DayResult*> results;
    for (const std::vector<DayResult>& run : runs)
      if (day < run.size())
        results.push_back(&run[day]);
    std::sort(results.begin(), results.end(),
              [](const DayResult* a, const DayResult* b) { return a->mCash < b->mCash; });
    median.push_back(*results[results.size() / 2]);
  }
  return median;
}

std::vector<std::string> CheckTargets(const std::vector<ModelCareer>& careers) {
  const Targets limits;
  std::vector<std::string> failed;
  char line[256];
  auto fail = [&](const DayResult& day, const char* what) {
    std::snprintf(line, sizeof line, "%d-%d: %s (goal %d, cash %d)", day.mLevel + 1, day.mSubLevel,
                  what, day.mBakerGoal, day.mCash);
    failed.emplace_back(line);
  };
  // The highest zero-based level reached by any career; the expert's check applies only to days of
  // that level.
  const int lastLevel = [&] {
    int last = 0;
    for (const ModelCareer& career : careers)
      for (const DayResult& day : career.mDays)
        last = std::max(last, day.mLevel);
    return last;
  }();
  for (const ModelCareer& career : careers) {
    const std::string& name = career.mModel.mName;
    const DayResult* previous = nullptr;
    for (const DayResult& day : career.mDays) {
      // Checks run in order: a day that never ended fails for any model. The first-time player is
      // judged only on the margin of level 0 days, every other model must win, the expert's goal
      // on the last level must reach a share of its cash, and the good player's goal share may
      // move by at most mGoodShareStep from one day to the next, with the goal rising each day.
      if (!day.mEnded) {
        fail(day, (name + " player: the day never ended").c_str());
      } else if (name == "first-time") {
        if (day.mLevel == 0 && day.Margin() < limits.mFirstTimeMargin)
          fail(day, "the first-time player wins the first level's day by less than 10%");
      } else if (!day.Won()) {
        fail(day, (name + " player misses the goal").c_str());
      } else if (name == "expert") {
        if (day.mLevel == lastLevel && day.mBakerGoal < limits.mExpertLastLevelShare * day.mCash)
          fail(day, "the expert finds the last level easy: goal under 70% of its cash");
      } else if (name == "good" && previous && previous->mCash > 0) {
        const double share = double(day.mBakerGoal) / day.mCash;
        const double before = double(previous->mBakerGoal) / previous->mCash;
        if (std::abs(share - before) > limits.mGoodShareStep) {
          char what[128];
          std::snprintf(what, sizeof what,
                        "%.0f%% of the good player's cash after %.0f%% the day before", share * 100,
                        before * 100);
          fail(day, what);
        }
        if (day.mBakerGoal <= previous->mBakerGoal)
          fail(day, "the goal does not rise");
      }
      // Every day becomes the previous one, including days that failed a check.
      previous = &day;
    }
  }
  return failed;
}

} // namespace balance
