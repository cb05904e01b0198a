// The balance simulation: a scripted good player plays the whole career on the real data,
// headless and on a synthetic clock, and reports per day the cash reached against the
// day's goals. The days are set up by the career board exactly as the game sets them up;
// between days the player buys upgrades in the career shop with the day's earnings.
#pragma once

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
  // Seed of the runtime library's generator that draws arrivals and orders; each day adds
  // its position to it.
  unsigned mSeed = 1;
  // Seconds the player waits, once the heroine is idle, before the next click.
  float mReaction = 0.3f;
  // Print a line per day while the career runs.
  bool mVerbose = false;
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

} // namespace balance
