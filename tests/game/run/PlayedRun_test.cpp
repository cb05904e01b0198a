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

// Replays every start of the run; draws, when given, is the draws-per-update switch's value.
// Without it a long run is drawn on its sparse schedule, the others after every update.
void ReplayEveryStart(const playrun::PlayedRun& run, const char* draws) {
  SCOPED_TRACE(run.name + ": " + run.walk);
  if (draws)
    setenv("LARK_DRAWS_PER_UPDATE", draws, 1);
  else
    unsetenv("LARK_DRAWS_PER_UPDATE");
  if (!draws && run.drawEvery > 0)
    setenv("PLAYRUN_DRAW_EVERY", std::to_string(run.drawEvery).c_str(), 1);
  else
    unsetenv("PLAYRUN_DRAW_EVERY");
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
    // update and each change of the screens), so its screens are drawn, but not on every update.
    if (draws && std::string(draws) == "0") {
      EXPECT_EQ(outcome.draws, 0);
    } else if (!draws && run.drawEvery > 0) {
      const int screenChanges = int(std::count(expected.begin(), expected.end(), '\n'));
      EXPECT_GE(outcome.draws, played / run.drawEvery);
      EXPECT_LE(outcome.draws, played / run.drawEvery + screenChanges);
    }
    // Every order of a day the run ends in can be made with the room's machines.
    EXPECT_EQ(outcome.endText.find("(no machine makes it)"), std::string::npos);
  }
}

std::string RunName(const testing::TestParamInfo<playrun::PlayedRun>& info) {
  return info.param.name;
}

std::vector<playrun::PlayedRun> RunsDrawnAfterEveryUpdate() {
  std::vector<playrun::PlayedRun> runs;
  for (const playrun::PlayedRun& run : playrun::PlayedRuns())
    if (run.drawEvery == 0)
      runs.push_back(run);
  return runs;
}

class PlayedRunTest : public testing::TestWithParam<playrun::PlayedRun> {};

TEST_P(PlayedRunTest, EveryStartReplaysToItsRecordedEndAndEndsAsTheGameEnds) {
  ReplayEveryStart(GetParam(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Runs, PlayedRunTest, testing::ValuesIn(playrun::PlayedRuns()), RunName);

// The game's state moves in its updates only: a run replays to its end however often the
// screen is drawn after each update. The long runs show it too: recorded with a draw after
// every update, they replay with draws after a few updates only.
class PlayedRunDrawsTest : public testing::TestWithParam<playrun::PlayedRun> {};

TEST_P(PlayedRunDrawsTest, EndsAlikeWithoutDraws) { ReplayEveryStart(GetParam(), "0"); }

TEST_P(PlayedRunDrawsTest, EndsAlikeWithThreeDrawsAfterEachUpdate) {
  ReplayEveryStart(GetParam(), "3");
}

INSTANTIATE_TEST_SUITE_P(Runs, PlayedRunDrawsTest, testing::ValuesIn(RunsDrawnAfterEveryUpdate()),
                         RunName);

} // namespace
