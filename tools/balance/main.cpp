// Prints the balance report: a scripted good player plays the whole career on the staged
// data folder and the table shows, per day, the cash reached against the day's goal.
//   balance [--data DIR] [--seed N] [--reaction SECONDS] [--verbose] [--day LEVEL-DAY]
// --day plays one day (level and day counted from 1) without upgrades. Exit status 0 when every day reaches its goal, 1 when one does not, 2 on bad input.
#include "tools/balance/BalanceSim.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef LARK_DATA_DIR
#define LARK_DATA_DIR "."
#endif

int main(int argc, char** argv) {
  balance::Options options;
  int onlyLevel = 0;
  int onlyDay = 0;
  options.mDataDir = LARK_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) {
      options.mDataDir = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      options.mSeed = unsigned(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--reaction" && hasValue) {
      options.mReaction = std::strtof(argv[++i], nullptr);
    } else if (arg == "--day" && hasValue &&
               std::sscanf(argv[i + 1], "%d-%d", &onlyLevel, &onlyDay) == 2) {
      ++i;
    } else if (arg == "--verbose") {
      options.mVerbose = true;
    } else {
      std::fprintf(stderr,
                   "balance: unknown or incomplete option '%s'\n"
                   "usage: balance [--data DIR] [--seed N] [--reaction SECONDS] [--verbose] [--day LEVEL-DAY]\n",
                   arg.c_str());
      return 2;
    }
  }
  balance::Simulation simulation;
  std::string error;
  if (!simulation.Load(options, error)) {
    std::fprintf(stderr, "balance: %s\n", error.c_str());
    return 2;
  }
  // One day alone is played without upgrades.
  const std::vector<balance::DayResult> days =
      onlyDay > 0 ? std::vector<balance::DayResult>{simulation.PlayDay(onlyLevel - 1, onlyDay)}
                  : simulation.PlayCareer();
  std::fputs(balance::FormatReport(days).c_str(), stdout);
  for (const balance::DayResult& day : days)
    if (!day.Won())
      return 1;
  return 0;
}
