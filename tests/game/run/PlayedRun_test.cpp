// The played runs kept with the tests (tools/playrun/Runs.cpp lists them): recordings of the
// real game played by a scripted player from start-up, each game start a demo of its own.
// Each run is replayed without a screen from an empty home, every start a process of its own
// as the game is, the starts of a run sharing the home. Every start must end as the game
// ends (status 0, no crash report) where its recording ended: the same career in memory,
// the same players file on the disk, the same room and orders, the same screens at the same
// updates. When the game changes on purpose, "scripts/record-run" records the runs again.
#include "tests/support/TempFolder.h"
#include "tools/playrun/PlayStart.h"
#include "tools/playrun/Runs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace playrun {
// Test names and messages show the run by its name.
void PrintTo(const PlayedRun& run, std::ostream* out) { *out << run.name; }
} // namespace playrun

namespace {

const std::string kRunsDir = std::string(LARK_TEST_DATA_DIR) + "/";
const std::string kDataDir = std::string(LARK_DATA_DIR) + "/";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Where a replay's end first differs from the recording's, with the screen it was on.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = Lines(expected);
  const std::vector<std::string> got = Lines(actual);
  std::string lastScreen = "(before the screens)";
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    if (w != g)
      return "first difference at line " + std::to_string(i + 1) + ":\n  recorded: " + w +
             "\n  replayed: " + g + "\n  last screen both saw: " + lastScreen;
    if (w.rfind("update ", 0) == 0)
      lastScreen = w;
  }
  return "no difference";
}

// The crash report's time stamp in the game's working folder; 0 when there is none.
long long CrashReportStamp() {
  struct stat info {};
  if (stat((kDataDir + "crash.txt").c_str(), &info) != 0)
    return 0;
  return (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
}

// The orders of the day a run ends in: their count; -1 when the run does not end in a day.
int OrdersAtTheEnd(const std::string& endText) {
  const size_t at = endText.find("\norders: ");
  if (at == std::string::npos)
    return -1;
  return std::atoi(endText.c_str() + at + 9);
}

// The index of the first line from `from` on that holds every one of the words; -1 if none.
int FindLine(const std::vector<std::string>& lines, size_t from,
             const std::vector<std::string>& words) {
  for (size_t i = from; i < lines.size(); ++i) {
    bool all = true;
    for (const std::string& word : words)
      all = all && lines[i].find(word) != std::string::npos;
    if (all)
      return int(i);
  }
  return -1;
}

// One replay of a run: its draws (the draws-per-update switch's value; null: the run's own
// schedule) and the part of the updates drawn, of how many.
struct Replay {
  playrun::PlayedRun run;
  const char* draws = nullptr;
  int part = 1;
  int parts = 1;
};

void PrintTo(const Replay& replay, std::ostream* out) { *out << replay.run.name; }

// Replays every start of the run.
void ReplayEveryStart(const Replay& replay) {
  const playrun::PlayedRun& run = replay.run;
  const char* draws = replay.draws;
  SCOPED_TRACE(run.name + ": " + run.walk);
  if (draws)
    setenv("LARK_DRAWS_PER_UPDATE", draws, 1);
  else
    unsetenv("LARK_DRAWS_PER_UPDATE");
  if (!draws && run.drawEvery > 0)
    setenv("PLAYRUN_DRAW_EVERY", std::to_string(run.drawEvery).c_str(), 1);
  else
    unsetenv("PLAYRUN_DRAW_EVERY");
  if (replay.parts > 1)
    setenv("PLAYRUN_DRAW_PART",
           (std::to_string(replay.part) + "/" + std::to_string(replay.parts)).c_str(), 1);
  else
    unsetenv("PLAYRUN_DRAW_PART");
  larktest::TempFolder home;
  for (int start = 1; start <= run.starts; ++start) {
    SCOPED_TRACE("game start " + std::to_string(start) + " of " + std::to_string(run.starts));
    playrun::StartSetup setup;
    setup.run = run.name;
    setup.start = start;
    setup.demo = kRunsDir + playrun::DemoFileName(run, start);
    setup.home = home.Path();
    setup.dataDir = kDataDir;
    setup.outFile = home.File("outcome.txt");
    const std::string expected = larktest::ReadFileText(setup.demo + ".end");
    ASSERT_FALSE(expected.empty()) << "no recorded end next to " << setup.demo;

    const long long crashBefore = CrashReportStamp();
    const std::string log = home.File("replay.log");
    const platform::ChildEnd end = playrun::SpawnStart(LARK_PLAYRUN, setup, log);
    const std::string output = larktest::ReadFileText(log);
    ASSERT_TRUE(end.started) << "the replay could not be started";
    ASSERT_TRUE(end.exited) << "the game died of signal " << end.code << ":\n" << output;
    EXPECT_EQ(end.code, 0) << output;
    EXPECT_EQ(CrashReportStamp(), crashBefore) << "a crash report was written:\n" << output;

    const playrun::StartOutcome outcome = playrun::ReadStartOutcome(setup.outFile);
    ASSERT_TRUE(outcome.read) << output;
    // "replayed: N of N updates", without "refused" or "failed".
    std::istringstream first(outcome.firstLine);
    std::string word, of, rest;
    int played = -1, total = -2;
    first >> word >> played >> of >> total >> rest;
    EXPECT_EQ(rest, "updates") << outcome.firstLine;
    EXPECT_EQ(played, total) << "the replay ended elsewhere: " << outcome.firstLine << "\n"
                             << FirstDifference(expected, outcome.endText);
    EXPECT_EQ(outcome.endText, expected) << FirstDifference(expected, outcome.endText);
    // The draws asked for were made: none, or on the long run's sparse schedule (every Nth
    // update and each change of the screens), so its screens are drawn, but not on every
    // update; or in the part drawn.
    if (draws && std::string(draws) == "0") {
      EXPECT_EQ(outcome.draws, 0);
    } else if (!draws && run.drawEvery > 0) {
      const int screenChanges = int(std::count(expected.begin(), expected.end(), '\n'));
      EXPECT_GE(outcome.draws, played / run.drawEvery);
      EXPECT_LE(outcome.draws, played / run.drawEvery + screenChanges);
    } else {
      const int perUpdate = draws ? std::atoi(draws) : 1;
      EXPECT_LE(outcome.draws, perUpdate * (played / replay.parts + 1));
      EXPECT_GT(outcome.draws, 0);
    }
    // Every order of the day a run ends in can be made with the room's machines; a run that
    // ends in a day ends with orders to check.
    EXPECT_EQ(outcome.endText.find("(no machine makes it)"), std::string::npos);
    EXPECT_NE(OrdersAtTheEnd(outcome.endText), 0) << "the day ends without orders to check";
  }
}

std::string ReplayName(const testing::TestParamInfo<Replay>& info) {
  const Replay& replay = info.param;
  std::string name = replay.run.name;
  if (replay.parts > 1)
    name += "_part" + std::to_string(replay.part) + "of" + std::to_string(replay.parts);
  return name;
}

// The replays of every run with the given draws, each split into its parts.
std::vector<Replay> Replays(const char* draws) {
  std::vector<Replay> replays;
  const bool everyUpdate = draws && std::string(draws) != "0";
  for (const playrun::PlayedRun& run : playrun::PlayedRuns()) {
    if (draws && run.drawEvery > 0)
      continue; // a long run is drawn on its sparse schedule only
    int parts = 1;
    if (run.drawEvery == 0 && (!draws || everyUpdate))
      parts = std::max(1, run.drawParts * (everyUpdate ? std::atoi(draws) : 1));
    for (int part = 1; part <= parts; ++part)
      replays.push_back({run, draws, part, parts});
  }
  return replays;
}

class PlayedRunTest : public testing::TestWithParam<Replay> {};

TEST_P(PlayedRunTest, EveryStartReplaysToItsRecordedEndAndEndsAsTheGameEnds) {
  ReplayEveryStart(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Runs, PlayedRunTest, testing::ValuesIn(Replays(nullptr)), ReplayName);

// The game's state moves in its updates only: a run replays to its end however often the
// screen is drawn after each update. The long runs show it too: recorded with a draw after
// every update, they replay with draws after a few updates only.
class PlayedRunWithoutDrawsTest : public testing::TestWithParam<Replay> {};

TEST_P(PlayedRunWithoutDrawsTest, EndsAlike) { ReplayEveryStart(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Runs, PlayedRunWithoutDrawsTest, testing::ValuesIn(Replays("0")),
                         ReplayName);

class PlayedRunThreeDrawsTest : public testing::TestWithParam<Replay> {};

TEST_P(PlayedRunThreeDrawsTest, EndsAlikeWithThreeDrawsAfterEachUpdate) {
  ReplayEveryStart(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Runs, PlayedRunThreeDrawsTest, testing::ValuesIn(Replays("3")),
                         ReplayName);

// What the recorded runs must walk through, checked on their recorded ends, whatever the
// recordings hold: a replay that matches a recording which missed them proves nothing.
TEST(PlayedRuns, TheRecordingsWalkWhatTheTestsRelyOn) {
  auto endOf = [](const std::string& run) {
    return Lines(larktest::ReadFileText(
        kRunsDir + playrun::DemoFileName(*playrun::FindPlayedRun(run), 1) + ".end"));
  };
  // The first day lost and tried again: "Try again" on the first day once crashed the game.
  const std::vector<std::string> lost = endOf("lost_career");
  const int lostDay = FindLine(lost, 0, {": level 1, day 1 (", ": day lost"});
  ASSERT_GE(lostDay, 0) << "lost_career never loses the first day";
  EXPECT_GE(FindLine(lost, size_t(lostDay), {": level 1, day 1 (", ": start panel"}), 0)
      << "lost_career does not try the first day again";
  EXPECT_GE(FindLine(lost, size_t(lostDay), {": level 1, day 1 (", ": day won"}), 0)
      << "lost_career does not win the first day it lost";
  // The runs that end in a day end with orders, so the check of their orders against the
  // room's machines checks something; career_day's room has its purchase in it.
  for (const char* run : {"career_day", "lost_career", "tutorials"}) {
    SCOPED_TRACE(run);
    std::string text;
    for (const std::string& line : endOf(run))
      text += line + "\n";
    EXPECT_GT(OrdersAtTheEnd(text), 0) << text;
  }
  const std::vector<std::string> career = endOf("career_day");
  EXPECT_GE(FindLine(career, 0, {"room:", "Display case"}), 0);
  EXPECT_GE(FindLine(career, 0, {": level 1, day 2 (", ": open"}), 0);
}

} // namespace
