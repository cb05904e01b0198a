// The played run kept with the tests: a recording of the real game from start-up through
// the main menu (a new player typed in), New Game, the comics, the first tutorial and the
// first career day, won, saved into a slot and continued through the shop's pages into the
// shop. The game replays it without a screen from an empty user-data folder and must end
// where the recording ended: the same career in memory, the same players file on the disk
// and the same screens at the same updates. When the game changes on purpose,
// "scripts/record-run" records the run again.
#include "platform/Services.h"
#include "platform/Shell.h"
#include "tests/support/TempFolder.h"
#include "tools/playrun/RunClock.h"
#include "tools/playrun/RunGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The runs kept here, each "<name>.dmo" with its "<name>.dmo.end".
const char* const kRuns[] = {"career_day"};

struct Replay {
  bool played = false;
  bool failed = false;
  int updates = 0;
  int recordedUpdates = 0;
  std::string end;
};

// Replays the run from an empty user-data folder, each update followed by drawsPerUpdate
// draws of the whole screen.
Replay ReplayRun(const std::string& demo, int drawsPerUpdate) {
  Replay replay;
  larktest::TempFolder home;
  playrun::UseFreshHome(home.Path());
  if (!platform::SetWorkingFolder(LARK_DATA_DIR))
    return replay;
  {
    // The loop runs in the rhythm the recording ran in, as fast as the machine allows.
    playrun::RunClock clock(playrun::kRunClockStep);
    auto app = std::make_unique<playrun::RunGame>();
    app->mDrawsPerUpdate = drawsPerUpdate;
    app->mExeFolder = std::string(LARK_DATA_DIR) + "/";
    const std::string file = "-demofile=" + demo;
    const char* args[] = {"sugarloft", "-play", file.c_str()};
    app->SetCommandLine(3, args);
    app->Init();
    replay.played = app->mPlayingDemo;
    if (replay.played) {
      app->Start();
      replay.failed = app->mDemoFailed;
      replay.updates = app->mUpdateCount;
      replay.recordedUpdates = app->mDemoTotalUpdates;
      replay.end = app->EndText();
    }
  }
  platform::StopPlatform();
  return replay;
}

TEST(PlayedRun, TheRecordedRunReplaysToTheDayWonTheCashAndTheSavedSlot) {
  for (const char* run : kRuns) {
    const std::string demo = std::string(LARK_TEST_DATA_DIR) + "/" + run + ".dmo";
    const std::string expected = larktest::ReadFileText(demo + ".end");
    ASSERT_FALSE(expected.empty()) << "no recorded end next to " << demo;
    const Replay replay = ReplayRun(demo, 1);
    ASSERT_TRUE(replay.played) << run << ": the demo was refused";
    EXPECT_FALSE(replay.failed) << run;
    EXPECT_EQ(replay.updates, replay.recordedUpdates) << run << ": the replay ended elsewhere";
    EXPECT_EQ(replay.end, expected) << run;
  }
}

// The game's state moves in its updates only: every run replays to its end however often
// the screen is drawn after each update.
void ExpectEveryRunEndsAlikeAt(int draws) {
  for (const char* run : kRuns) {
    const std::string demo = std::string(LARK_TEST_DATA_DIR) + "/" + run + ".dmo";
    const std::string expected = larktest::ReadFileText(demo + ".end");
    ASSERT_FALSE(expected.empty()) << "no recorded end next to " << demo;
    const Replay replay = ReplayRun(demo, draws);
    ASSERT_TRUE(replay.played) << run;
    EXPECT_FALSE(replay.failed) << run;
    EXPECT_EQ(replay.updates, replay.recordedUpdates) << run;
    EXPECT_EQ(replay.end, expected) << run << " at " << draws << " draws an update";
  }
}

TEST(PlayedRun, EveryRunEndsAlikeWithoutDraws) { ExpectEveryRunEndsAlikeAt(0); }

TEST(PlayedRun, EveryRunEndsAlikeWithThreeDrawsAfterEachUpdate) { ExpectEveryRunEndsAlikeAt(3); }

} // namespace
