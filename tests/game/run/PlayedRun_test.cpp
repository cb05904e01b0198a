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

namespace {

const std::string kDemo = std::string(LARK_TEST_DATA_DIR) + "/career_day.dmo";

TEST(PlayedRun, TheRecordedRunReplaysToTheDayWonTheCashAndTheSavedSlot) {
  const std::string expected = larktest::ReadFileText(kDemo + ".end");
  ASSERT_FALSE(expected.empty()) << "no recorded end next to " << kDemo;
  larktest::TempFolder home;
  playrun::UseFreshHome(home.Path());
  ASSERT_TRUE(platform::SetWorkingFolder(LARK_DATA_DIR));
  {
    // The loop runs in the rhythm the recording ran in, as fast as the machine allows.
    playrun::RunClock clock(playrun::kRunClockStep);
    auto app = std::make_unique<playrun::RunGame>();
    app->mExeFolder = std::string(LARK_DATA_DIR) + "/";
    const std::string file = "-demofile=" + kDemo;
    const char* args[] = {"sugarloft", "-play", file.c_str()};
    app->SetCommandLine(3, args);
    app->Init();
    ASSERT_TRUE(app->mPlayingDemo) << "the demo was refused";
    app->Start();

    EXPECT_FALSE(app->mDemoFailed);
    EXPECT_EQ(app->mUpdateCount, app->mDemoTotalUpdates) << "the replay ended elsewhere";
    EXPECT_EQ(app->EndText(), expected);
  }
  platform::StopPlatform();
}

} // namespace
