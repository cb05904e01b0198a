// Prints the balance report: scripted players of each model (first-time, casual, good,
// expert) play the whole career on the staged data folder and the tables show, per day,
// the cash reached against the day's goal; then the balance targets that fail.
//   balance [--data DIR] [--model NAME|all] [--seed N] [--reaction SECONDS] [--levels N]
//           [--verbose] [--trace] [--day LEVEL-DAY]
// --levels plays the first N levels of the career only; --day plays one day (level and day counted
// from 1) without upgrades. With every model the exit status is 0 when every target holds; with one
// model, 0 when every day reaches its goal; 1 otherwise, 2 on bad input.
#include "tools/balance/BalanceSim.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef LARK_DATA_DIR
#define LARK_DATA_DIR "."
#endif

namespace {

const char* const kUsage =
    "usage: balance [--data DIR] [--model NAME|all] [--seed N] "
    "[--reaction SECONDS] [--levels N] [--verbose] [--trace] [--day LEVEL-DAY]\n";

void PrintModel(const balance::PlayerModel& model) {
  std::printf("== %s player: %.1f s a click%s, %s wrong cakes, %s\n", model.mName.c_str(),
              double(model.mReaction),
              model.mReadsWholeBubble ? ", reads an order once its bubble is complete" : "",
              model.mWrongCake > 0
                  ? ("1 in " + std::to_string(int(1 / model.mWrongCake + 0.5))).c_str()
                  : "no",
              model.mShops ? "buys upgrades" : "buys nothing");
}

} // namespace

int main(int argc, char** argv) {
  balance::Options options;
  int onlyLevel = 0;
  int onlyDay = 0;
  float reaction = -1;
  std::string modelName = "all";
  options.mDataDir = LARK_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) {
      // Absolute now: a loaded game works inside the data folder, so a relative path would
      // no longer lead there when a second game loads while the first is still open.
      std::error_code ec;
      const std::filesystem::path dir = std::filesystem::absolute(argv[++i], ec);
      options.mDataDir = ec ? std::string(argv[i]) : dir.string();
    } else if (arg == "--model" && hasValue) {
      modelName = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      options.mSeed = unsigned(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--reaction" && hasValue) {
      reaction = std::strtof(argv[++i], nullptr);
    } else if (arg == "--day" && hasValue &&
               std::sscanf(argv[i + 1], "%d-%d", &onlyLevel, &onlyDay) == 2) {
      ++i;
    } else if (arg == "--verbose") {
      options.mVerbose = true;
    } else if (arg == "--levels" && hasValue) {
      options.mLevels = std::atoi(argv[++i]);
    } else if (arg == "--trace") {
      options.mTrace = true;
    } else {
      std::fprintf(stderr, "balance: unknown or incomplete option '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  std::vector<balance::PlayerModel> models;
  if (modelName == "all") {
    models = balance::PlayerModels();
  } else if (const balance::PlayerModel* model = balance::FindPlayerModel(modelName)) {
    models.push_back(*model);
  } else {
    std::fprintf(stderr, "balance: no player model '%s' (first-time, casual, good, expert, all)\n",
                 modelName.c_str());
    return 2;
  }
  if (reaction > 0)
    for (balance::PlayerModel& model : models)
      model.mReaction = reaction;

  std::vector<balance::ModelCareer> careers;
  bool allWon = true;
  for (const balance::PlayerModel& model : models) {
    options.mModel = model;
    balance::Simulation simulation;
    std::string error;
    if (!simulation.Load(options, error)) {
      std::fprintf(stderr, "balance: %s\n", error.c_str());
      return 2;
    }
    // One day alone is played without upgrades.
    std::vector<balance::DayResult> days =
        onlyDay > 0 ? std::vector<balance::DayResult>{simulation.PlayDay(onlyLevel - 1, onlyDay)}
                    : simulation.PlayCareer();
    PrintModel(model);
    // With every model, the first-time player's first level is held to its targets by its
    // typical day: the median of three runs.
    if (models.size() > 1 && onlyDay == 0 && model.mName == "first-time") {
      std::vector<std::vector<balance::DayResult>> runs = {days};
      balance::Options again = options;
      again.mLevels = 1;
      for (unsigned more = 1; more <= 2; ++more) {
        again.mSeed = options.mSeed + more;
        balance::Simulation other;
        if (!other.Load(again, error)) {
          std::fprintf(stderr, "balance: %s\n", error.c_str());
          return 2;
        }
        runs.push_back(other.PlayCareer());
      }
      runs.front().resize(runs.back().size());
      std::fputs(balance::FormatReport(days).c_str(), stdout);
      std::printf("== first-time player, the first level's median of three runs\n");
      days = balance::MedianDays(runs);
    }
    std::fputs(balance::FormatReport(days).c_str(), stdout);
    std::fflush(stdout);
    for (const balance::DayResult& day : days)
      allWon = allWon && day.Won();
    careers.push_back({model, days});
  }
  if (models.size() == 1 || onlyDay > 0)
    return allWon ? 0 : 1;
  const std::vector<std::string> failed = balance::CheckTargets(careers);
  std::printf("== targets: %s\n", failed.empty() ? "all hold" : "failed");
  for (const std::string& line : failed)
    std::printf("  %s\n", line.c_str());
  return failed.empty() ? 0 : 1;
}
