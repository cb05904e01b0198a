// The screens' own definition files read through the screens' loaders.
#include "game/data/GameData.h"
#include "game/screens/HighScoresScreen.h"
#include "lark/widgets/ButtonWidget.h"
#include "platform/Files.h"
#include "tests/game/base/FakeGameHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads the high scores screen's definition from the real data folder through the screen's own
// loader. The screen is built on a fake host whose game data saves into a temporary folder. The
// test checks the pages, the button labels, and that ten rows of the board fit on an 800 by 600
// screen.
class ScreensContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    data.GetConfig().SetLooseFolder(LARK_DATA_DIR);
    // Saves go to the temporary folder, so loading the screen reads and writes no real save files.
    data.SetSaves(std::make_unique<SaveStore>(saves.Path() + "/", false, saves.Path()));
    host.mGameData = &data;
  }
  larktest::TempFolder saves;
  GameData data;
  gametest::FakeGameHost host;
};

TEST_F(ScreensContentTest, HighScoresHaveAPagePerListLabelsAndTenRowsOnTheBoard) {
  HighScoresScreen screen(&host);
  ASSERT_TRUE(screen.LoadDefinition("HighScoresScreen/hscores_screen.xml"));
  ASSERT_EQ(screen.mPages.size(), 5u);
  for (const ScreenPage& page : screen.mPages) {
    EXPECT_EQ(page.images.size(), 1u);
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_FALSE(page.texts[0].text.empty());
  }
  for (Lark::Widget* widget : screen.mButtons)
    EXPECT_FALSE(static_cast<Lark::ButtonWidget*>(widget)->mLabel.empty());
  EXPECT_GT(screen.mRowWidth, 300);
  EXPECT_GT(screen.mRowSpacing, 0);
  EXPECT_GT(screen.mRowY, 100);
  // The ten rows start at mRowY and lie mRowSpacing apart, so the tenth row's top is at mRowY + 9
  // * spacing. For example, Y 120 with spacing 40 gives 480, which is under 560.
  EXPECT_LT(screen.mRowY + 9 * screen.mRowSpacing, 560);
  EXPECT_LE(screen.mRowX + screen.mRowWidth, 800);
  EXPECT_TRUE(platform::FileExists(std::string(LARK_DATA_DIR) + "/" + screen.mFadeIn.mMusicName))
      << screen.mFadeIn.mMusicName;
}

} // namespace
