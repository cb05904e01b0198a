// The balance simulation: a scripted player of a given model (first-time, casual, good,
// expert) plays the whole career on the real data, headless and on a synthetic clock, and
// reports per day the cash reached against the day's goals. The days are set up by the career board
// exactly as the game sets them up; between days the player buys upgrades in the career shop with
// the day's earnings.
#pragma once

#include "tools/balance/GoodPlayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameData;

namespace balance {

struct DayResult {
  int mLevel = 0;    // 0-based career level
  int mSubLevel = 0; // 1-based day of the level
  std::string mName;
  int mBakerGoal = 0;
  int mMasterGoal = 0;
  // The day's cash after the leftover cakes were charged, as the end panel books it.
  int mCash = 0;
  int mSales = 0;
  int mTips = 0;
  int mCustomersLost = 0;
  // Cakes the player made wrong and threw away.
  int mWrongCakes = 0;
  // Seconds the day ran on its clock, and its set length (a day ends early once its
  // scripted customers have come and the room is empty).
  int mOpenSeconds = 0;
  int mDaySeconds = 0;
  // The day came to its end panel within the time allowed.
  bool mEnded = false;
  // The upgrades owned while the day was played ("guid:step", ...) and those bought in the
  // shop just before it.
  std::string mOwned;
  std::string mBought;

  bool Won() const { return mEnded && mCash >= mBakerGoal; }
  // How far above the goal the cash is, as a fraction of the goal.
  double Margin() const { return mBakerGoal > 0 ? double(mCash - mBakerGoal) / mBakerGoal : 0; }
};

struct Options {
  // The staged data folder ("properties/resources.xml", "MainConfig/...").
  std::string mDataDir;
  // Seed of the run's chances: each day seeds the game's generators (customers, orders,
  // arrival delays) and the player's own from it and the day's place in the career alone.
  unsigned mSeed = 1;
  // The player: seconds a click, mistakes, shopping.
  PlayerModel mModel = *FindPlayerModel("expert");
  // Print a line per day while the career runs.
  bool mVerbose = false;
  // Print each click of the scripted player with its reason.
  bool mTrace = false;
  // Levels of the career played (from the first); 0 plays them all.
  int mLevels = 0;
};

class Simulation {
public:
  Simulation();
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Loads the resources the boards need and the game data from the data folder. False,
  // with the reason in error, when something is missing.
  bool Load(const Options& options, std::string& error);
  // Plays every day of the career in order, shopping between days.
  std::vector<DayResult> PlayCareer();
  // Plays one day (level 0-based, sub-level 1-based) with the upgrades the player owns now.
  DayResult PlayDay(int level, int subLevel);

  GameData& Data();

private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

// The report table: a line per day with goal, cash and margin, and a summary.
std::string FormatReport(const std::vector<DayResult>& days);

// Day by day, the result whose cash is the median of the runs (each a career of the same
// days, played with other seeds): what a kind of player typically reaches.
std::vector<DayResult> MedianDays(const std::vector<std::vector<DayResult>>& runs);

// A whole career played by each model.
struct ModelCareer {
  PlayerModel mModel;
  std::vector<DayResult> mDays;
};

// What the balance must give the players, checked over their careers (models missing from
// careers are not checked): the first-time player wins every day of the first level with a
// margin; the others win every day; the expert still finds the last level tight; and from
// day to day the goal rises and its share of what the good player reaches rises smoothly.
// Each failed target is one line of the result.
std::vector<std::string> CheckTargets(const std::vector<ModelCareer>& careers);

// The limits CheckTargets holds the careers to.
struct Targets {
  double mFirstTimeMargin = 0.10;
  // Least share of the expert's cash the goal of each last-level day takes.
  double mExpertLastLevelShare = 0.70;
  // Largest change of the goal's share of the good player's cash from one day to the next.
  double mGoodShareStep = 0.10;
};

} // namespace balance
