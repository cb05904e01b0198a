/*
 * Tests for the level start and end panels: reading their screens through a level index or
 * straight from a panel file, filling in placeholders, the dimming overlay, and creating, placing
 * and hiding the panel buttons over time. PanelFiles writes the panel files into a temporary
 * folder that the config reads as loose files, and collects every data error reported while it
 * lives. BoardStub stands in for the board: it takes ownership of the buttons the panels create
 * and counts play starts. RunFor drives a panel the way the board does, updating and drawing while
 * the fake host's clock moves in steps of 50 ms.
 */
#include "game/vizare/LevelEndPanel.h"
#include "game/vizare/LevelStartPanel.h"

#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/vizare/DayStats.h"
#include "game/vizare/LevelPanelFade.h"
#include "game/vizare/LevelPanelHost.h"
#include "game/vizare/LevelPanelText.h"
#include "game/vizare/MoneyCounter.h"
#include "lark/graphics/Graphics.h"
#include "lark/widgets/ButtonWidget.h"
#include "tests/game/base/FakeGameHost.h"
#include "tests/support/RecordingImage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Panel files under a temporary folder, read as loose files; data errors are collected.
class PanelFiles {
public:
  // The sink lambda captures this, so the sink that was installed before is kept and put back when
  // the object is destroyed.
  PanelFiles() {
    mConfig.SetLooseFolder(mFolder.Path());
    mSavedSink = SetDataErrorSink([this](const std::string& text) { mErrors.push_back(text); });
  }
  // Restoring the saved sink keeps later reports from reaching the vector of an object that no
  // longer exists.
  ~PanelFiles() { SetDataErrorSink(mSavedSink); }
  void Write(const std::string& name, const std::string& text) { mFolder.Write(name, text); }

  larktest::TempFolder mFolder;
  ConfigSource mConfig;
  std::vector<std::string> mErrors;
  DataErrorSink mSavedSink;
};

// The board's side: keeps the panel buttons (deleting a replaced one) and counts the starts.
class BoardStub : public LevelPanelHost {
public:
  // The stub owns every button that KeepPanelButton has been given, so they are freed here and the
  // tests never delete them.
  ~BoardStub() override {
    for (auto& [id, button] : mButtons)
      delete button;
  }
  // No listener is handed out; the tests end a panel through Leave rather than through clicks.
  Lark::ButtonListener* GetPanelButtonListener() override { return nullptr; }
  // A button that is handed over again under the same id is kept, not deleted, which is what lets
  // the end panel reuse the start panel's buttons. A new id reads as nullptr from operator[], and
  // deleting nullptr does nothing.
  void KeepPanelButton(int id, Lark::ButtonWidget* button) override {
    if (mButtons[id] != button)
      delete mButtons[id];
    mButtons[id] = button;
  }
  // Counting the starts lets the tests check that play begins only after the dim-out, not when
  // Leave is called.
  void StartPlay() override { ++mStarts; }

  std::map<int, Lark::ButtonWidget*> mButtons;
  int mStarts = 0;
};

// Level 1 is listed twice, and the tests only ever write panels/second.xml, so the later entry is
// the one that gets read.
const char* kIndex = R"(<Levels>
  <Level id="0" xml="panels/first.xml"/>
  <Level id="1" xml="panels/old.xml"/>
  <Level id="1" xml="panels/second.xml"/>
</Levels>)";

// Sub-level 1 comes before sub-level 0, so a panel that picks by position would show the wrong
// text. The second Level, id 7, adds a failure screen and carries the last x_save/y_save, which
// the end panel's positions come from.
const char* kSecondLevel = R"(<Levels>
  <Level id="1" x_play="300" y_play="410" x_save="100" y_save="500" x_continue="600" y_continue="510">
    <SubLevel id="1">
      <StartScreen spacing="9"><Text text="wrong sub-level" x="1" y="1" w="1" h="1"/></StartScreen>
    </SubLevel>
    <SubLevel id="0">
      <StartScreen spacing="4">
        <Text text="Goal [%BAKER_GOAL]" x="10" y="20" w="300" h="40"/>
        <Image img="NO_SUCH_IMAGE" x="5" y="6" w="7" h="8"/>
        <Button text="Play" text_save="Save"/>
      </StartScreen>
      <StartScreen spacing="-2">
        <Text text="Master [%MASTER_BAKER_GOAL]" x="10" y="70" w="300" h="40"/>
      </StartScreen>
      <EndScreenSuccess spacing="3">
        <Text text="Earned [%TOTAL_LEVEL_MONEY] of [%TOTAL_MONEY]" x="1" y="2" w="3" h="4"/>
        <Button text="Next day" text_save="Keep"/>
      </EndScreenSuccess>
      <EndScreenFailed spacing="5">
        <Text text="Lost [%CUSTOMERS_LOST_MONEY]" x="1" y="2" w="3" h="4"/>
        <Button text="Try again" text_save="Store"/>
      </EndScreenFailed>
    </SubLevel>
  </Level>
  <Level id="7" x_save="120" y_save="520">
    <SubLevel id="0">
      <EndScreenFailed><Text text="from the second Level" x="0" y="0" w="0" h="0"/></EndScreenFailed>
    </SubLevel>
  </Level>
</Levels>)";

TEST(LevelStartPanelTest, ReadsTheSubLevelsStartScreensThroughTheIndex) {
  PanelFiles files;
  files.Write("index.xml", kIndex);
  files.Write("panels/second.xml", kSecondLevel);
  LevelStartPanel panel;
  panel.mLevel = 1;
  panel.mSubLevelIndex = 0;
  // The last argument is the mode. Mode 0 looks the level up in the index, while mode 1 (tested
  // below) treats the given name as the panel file itself.
  EXPECT_TRUE(panel.LoadDefinition("index.xml", files.mConfig, 0));

  ASSERT_EQ(panel.mTexts.size(), 2u);
  EXPECT_EQ(panel.mTexts[0].text, "Goal [%BAKER_GOAL]");
  EXPECT_EQ(panel.mTexts[0].spacing, 4);
  EXPECT_EQ(panel.mTexts[0].w, 300);
  // The second StartScreen contributes with its own spacing.
  EXPECT_EQ(panel.mTexts[1].text, "Master [%MASTER_BAKER_GOAL]");
  EXPECT_EQ(panel.mTexts[1].spacing, -2);
  // A name that is no image keeps its place without a picture, with a report.
  ASSERT_EQ(panel.mImages.size(), 1u);
  EXPECT_EQ(panel.mImages[0].image, nullptr);
  EXPECT_EQ(panel.mImages[0].h, 8);
  ASSERT_EQ(files.mErrors.size(), 1u);
  EXPECT_NE(files.mErrors[0].find("NO_SUCH_IMAGE"), std::string::npos);
  EXPECT_EQ(panel.mPlayLabel, "Play");
  EXPECT_EQ(panel.mSaveLabel, "Save");
  EXPECT_EQ(panel.mPlayX, 300.0f);
  EXPECT_EQ(panel.mPlayY, 410.0f);
  // Once a definition has been read, both the dim-in's end alpha and the dim-out's start alpha are
  // 125.
  EXPECT_EQ(panel.mFade.mDimIn.mEndAlpha, 125);
  EXPECT_EQ(panel.mDimOut.mStartAlpha, 125);

  // A second load replaces the lists; the save label stays when the file has no Button.
  files.Write("panels/second.xml", R"(<Levels><Level id="1"><SubLevel id="0"><StartScreen>
    <Text text="again" x="0" y="0" w="0" h="0"/></StartScreen></SubLevel></Level></Levels>)");
  // A reload clears the texts and images rather than adding to them.
  panel.LoadDefinition("index.xml", files.mConfig, 0);
  ASSERT_EQ(panel.mTexts.size(), 1u);
  EXPECT_EQ(panel.mTexts[0].text, "again");
  EXPECT_TRUE(panel.mImages.empty());
  EXPECT_EQ(panel.mPlayLabel, "");
  EXPECT_EQ(panel.mSaveLabel, "Save");
  // Without x_play and y_play the position stays.
  EXPECT_EQ(panel.mPlayX, 300.0f);
}

// The start panel reports success in every one of these cases and falls back to its defaults: the
// button at PanelButtonDefaultX and y 530, and a dim alpha of 125 even though nothing was read.
TEST(LevelStartPanelTest, MissingOrBrokenFilesLeaveAnEmptyPanelWithAReport) {
  PanelFiles files;
  files.Write("index.xml", kIndex);
  files.Write("panels/first.xml", R"(<Levels><Level id="0"><SubLevel id="0"><StartScreen>
    <Text text="read before the error" x="0" y="0" w="0" h="0"/>
    <Button text="Play" text_save="Save"/></StartScreen></SubLevel></Level><Level</Levels>)");
  const struct {
    int level;
    const char* index;
    int mode;
  } cases[] = {{0, "index.xml", 0},   // a broken panel file
               {1, "index.xml", 0},   // the index names a file that is missing
               {5, "index.xml", 0},   // no entry for the level
               {0, "missing.xml", 0}, // no index
               {0, "missing.xml", 1}};
  for (const auto& c : cases) {
    files.mErrors.clear();
    LevelStartPanel panel;
    panel.mLevel = c.level;
    // LoadDefinition returns true even though nothing usable was read; only the error report shows
    // that something failed.
    EXPECT_TRUE(panel.LoadDefinition(c.index, files.mConfig, c.mode));
    EXPECT_TRUE(panel.mTexts.empty()) << c.level << c.index;
    EXPECT_EQ(panel.mPlayLabel, "");
    EXPECT_EQ(panel.mPlayX, PanelButtonDefaultX());
    EXPECT_EQ(panel.mPlayY, 530.0f);
    EXPECT_EQ(panel.mFade.mDimIn.mEndAlpha, 125);
    EXPECT_FALSE(files.mErrors.empty()) << c.level << c.index;
  }
}

TEST(LevelPanelsTest, InModeOneTheGivenFileIsThePanelFile) {
  PanelFiles files;
  files.Write("panels/second.xml", kSecondLevel);
  LevelStartPanel start;
  start.mLevel = 1;
  start.LoadDefinition("panels/second.xml", files.mConfig, 1);
  EXPECT_EQ(start.mTexts.size(), 2u);
  LevelEndPanel end;
  end.mLevel = 1;
  EXPECT_TRUE(end.LoadDefinition("panels/second.xml", files.mConfig, 1));
  EXPECT_EQ(end.mTexts[LevelEndPanel::kSuccess].size(), 1u);
  // In mode 1 the level number, here 3, is ignored and the name comes back unchanged.
  EXPECT_EQ(FindPanelFile("anything.xml", files.mConfig, 1, 3), "anything.xml");
}

TEST(LevelEndPanelTest, ReadsBothOutcomesAndTheLastLevelsButtonPositions) {
  PanelFiles files;
  files.Write("index.xml", kIndex);
  files.Write("panels/second.xml", kSecondLevel);
  LevelEndPanel panel;
  panel.mLevel = 1;
  panel.mSubLevelIndex = 0;
  EXPECT_TRUE(panel.LoadDefinition("index.xml", files.mConfig, 0));

  // mTexts is indexed by outcome, with kSuccess screens in one list and kFailure screens in the
  // other.
  const auto& won = panel.mTexts[LevelEndPanel::kSuccess];
  const auto& lost = panel.mTexts[LevelEndPanel::kFailure];
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0].spacing, 3);
  // Sub-level screens come from every Level of the file.
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0].spacing, 5);
  EXPECT_EQ(lost[1].text, "from the second Level");
  EXPECT_EQ(panel.mContinueLabels[0], "Next day");
  EXPECT_EQ(panel.mContinueLabels[1], "Try again");
  // The failure button came last: its save label wins.
  EXPECT_EQ(panel.mSaveLabel, "Store");
  // Positions from the last Level; its missing attributes read 0.
  EXPECT_EQ(panel.mSaveX, 120.0f);
  EXPECT_EQ(panel.mSaveY, 520.0f);
  EXPECT_EQ(panel.mContinueX, 0.0f);
  EXPECT_EQ(panel.mFade.mDimIn.mEndAlpha, 125);
}

// Unlike the start panel, the end panel returns false when there is no file, and its dim alpha
// stays at 254.
TEST(LevelEndPanelTest, NoPanelFileLeavesThePanelAsItWas) {
  PanelFiles files;
  files.Write("index.xml", kIndex);
  LevelEndPanel panel;
  panel.mLevel = 4;
  EXPECT_EQ(panel.FindLevelFile("index.xml"), ""); // no application: loose files of "."
  EXPECT_FALSE(panel.LoadDefinition("index.xml", files.mConfig, 0));
  panel.mLevel = 1; // the index names it, but it is missing
  EXPECT_FALSE(panel.LoadDefinition("index.xml", files.mConfig, 0));
  EXPECT_TRUE(panel.mTexts[0].empty());
  EXPECT_TRUE(panel.mTexts[1].empty());
  EXPECT_EQ(panel.mSaveX, PanelButtonDefaultX());
  EXPECT_EQ(panel.mContinueY, 530.0f);
  EXPECT_EQ(panel.mFade.mDimIn.mEndAlpha, 254);

  // A syntax error keeps what came before it, and the load counts as done.
  files.Write("panels/second.xml", R"(<Levels><Level id="1" x_save="9"><SubLevel id="0">
    <EndScreenSuccess><Text text="kept" x="0" y="0" w="0" h="0"/></EndScreenSuccess><oops</Levels>)");
  // A syntax error partway through still counts as a successful load, and the screen and x_save
  // read before the error are kept.
  EXPECT_TRUE(panel.LoadDefinition("index.xml", files.mConfig, 0));
  ASSERT_EQ(panel.mTexts[0].size(), 1u);
  EXPECT_EQ(panel.mTexts[0][0].text, "kept");
  EXPECT_EQ(panel.mSaveX, 9.0f);
}

// Each placeholder is replaced only at its first occurrence. For example, "[%BAKER_GOAL] and
// [%BAKER_GOAL]" with a goal of 300 becomes "300 and [%BAKER_GOAL]".
TEST(LevelPanelsTest, PlaceholdersTakeTheDaysNumbersOnce) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"Goal [%BAKER_GOAL]", "Goal 300"},
               {"[%BAKER_GOAL] to go", "300 to go"},
               {"[%BAKER_GOAL] and [%BAKER_GOAL]", "300 and [%BAKER_GOAL]"},
               {"no goal here", "no goal here"},
               {"[%MASTER_BAKER_GOAL]/[%BAKER_GOAL]", "450/300"}};
  LevelStartPanel start;
  start.mBakerGoal = 300;
  start.mMasterGoal = 450;
  for (const auto& c : cases)
    EXPECT_EQ(start.ShownText(ScreenText{c.text}), c.shown);
  // An empty placeholder leaves the text as it is, and a negative value is written with its minus
  // sign.
  EXPECT_EQ(ReplacePlaceholder("x", "", 3), "x");
  EXPECT_EQ(ReplacePlaceholder("a[%N]b", "[%N]", -4), "a-4b");

  LevelEndPanel end;
  const ScreenText line{"[%TOTAL_MONEY] [%TOTAL_LEVEL_MONEY] [%CUSTOMER_TIP] [%CAKES_LOST] "
                        "[%CAKES_SERVED] [%CUSTOMERS_LOST_MONEY]"};
  // Without mStats the end panel has no numbers to insert, so every placeholder is left standing.
  EXPECT_EQ(end.ShownText(line), line.text);
  DayStats stats;
  stats.mTotalCash = 1;
  stats.mDayCash = 2;
  stats.mTips = 3;
  stats.mWasted = 4;
  stats.mSales = 5;
  stats.mMoneyLost = 6;
  end.mStats = &stats;
  EXPECT_EQ(end.ShownText(line), "1 2 3 4 5 6");
}

// The fade over time, one update every 50 ms: the board dims to the panel's alpha over
// 0.8 s (to 254 without a definition), holds it, and the panel shows after the first second;
// the mouse is blocked only while dimming in. Leaving ends the dimming's part.
TEST(LevelPanelFadeTest, DimsInThenShowsWhileTheBoardsClockRuns) {
  // Alphas are traced from the first update. After 9 updates, 0.4 s have passed, so the alpha is
  // 125 × 0.4 / 0.8 = 62.5, which becomes 62. Without a definition the target is 254, which gives
  // 127 at the same point.
  const struct {
    bool definitionRead;
    int updates; // updates made so far, the first at time 0
    LevelPanelFade::State state;
    int alpha;
    bool mouseBlocked;
  } cases[] = {
      {true, 0, LevelPanelFade::kDimmingIn, 0, false},
      {true, 1, LevelPanelFade::kDimmingIn, 0, true},
      {true, 9, LevelPanelFade::kDimmingIn, 62, true},   // 0.4 s: half way
      {true, 19, LevelPanelFade::kDimmingIn, 125, true}, // 0.9 s: held
      {true, 20, LevelPanelFade::kDimmingIn, 125, true},
      {true, 22, LevelPanelFade::kShowing, 125, false}, // past 1 s
      {true, 60, LevelPanelFade::kShowing, 125, false},
      {false, 9, LevelPanelFade::kDimmingIn, 127, true},
      {false, 22, LevelPanelFade::kShowing, 254, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.updates) + (c.definitionRead ? " read" : " not read"));
    gametest::FakeGameHost host;
    // Only the differences between clock readings matter here; the clock moves forward only
    // between updates.
    host.mTime = 10000;
    LevelPanelFade fade;
    if (c.definitionRead)
      fade.DefinitionRead();
    int shows = 0;
    for (int update = 0; update < c.updates; ++update) {
      // Update returns true only on the update where dimming ends, so this count is 0 or 1.
      shows += fade.Update() ? 1 : 0;
      host.mTime += 50;
    }
    EXPECT_EQ(fade.mState, c.state);
    EXPECT_EQ(fade.mDimIn.Alpha(), c.alpha);
    // With zero updates nothing has blocked the mouse yet; the first update is what starts the
    // blocking.
    EXPECT_EQ(host.mMouseBlocked, c.mouseBlocked);
    // The update that ends the dimming says so, once.
    EXPECT_EQ(shows, c.state == LevelPanelFade::kShowing ? 1 : 0);

    Lark::RecordingImage screen(800, 600);
    Lark::Graphics g(&screen);
    fade.Draw(&g);
    // A clear overlay paints nothing.
    ASSERT_EQ(screen.mCalls.size(), c.alpha == 0 ? 0u : 1u);
    if (c.alpha != 0) {
      // The overlay is black across the whole 800 × 600 screen, with the current dim alpha as its
      // alpha.
      EXPECT_NE(screen.mCalls[0].find("0,0,800,600 c=0,0,0," + std::to_string(c.alpha)),
                std::string::npos)
          << screen.mCalls[0];
    }

    // Leaving: the dimming neither moves nor draws; the panel's own fade takes over.
    fade.mState = LevelPanelFade::kLeaving;
    // While leaving, Update neither reports a show nor changes the alpha.
    EXPECT_FALSE(fade.Update());
    EXPECT_EQ(fade.mDimIn.Alpha(), c.alpha);
    screen.mCalls.clear();
    fade.Draw(&g);
    EXPECT_TRUE(screen.mCalls.empty());
  }
}

// Updates and draws the panel, as the board does, while the application's clock runs in
// steps of 50 ms; drawsPerUpdate draws follow each update.
template <typename Panel>
void RunFor(Panel& panel, gametest::FakeGameHost& host, int milliseconds, int drawsPerUpdate = 1) {
  // Each pass is one update, drawsPerUpdate draws, then 50 ms. So 600 ms means 12 updates, and
  // times that are not a multiple of 50 round up.
  Lark::RecordingImage screen(800, 600);
  Lark::Graphics g(&screen);
  for (int t = 0; t < milliseconds; t += 50) {
    panel.Update();
    for (int draw = 0; draw < drawsPerUpdate; ++draw)
      panel.Draw(&g, nullptr);
    host.mTime += 50;
  }
}

// After 600 ms (12 updates) the panel is still dimming. After 800 ms more (28 updates in all, past
// 1 s) it is showing, with play as button 1 at y 530 and save as button 2 at the same x, 50 px
// higher at y 480.
TEST(LevelStartPanelTest, DimsInShowsThePlayButtonAndStartsTheDayAfterTheDimOut) {
  gametest::FakeGameHost host;
  BoardStub board;
  LevelStartPanel panel;
  panel.mBoard = &board;
  panel.mApp = &host;
  panel.mPlayLabel = "Play";
  panel.mFade.mDimIn.mEndAlpha = 125;
  RunFor(panel, host, 600);
  EXPECT_EQ(panel.mFade.mState, LevelPanelFade::kDimmingIn);
  RunFor(panel, host, 800);
  ASSERT_EQ(panel.mFade.mState, LevelPanelFade::kShowing);
  ASSERT_EQ(board.mButtons.size(), 2u);
  Lark::ButtonWidget* play = board.mButtons[1];
  EXPECT_EQ(play, panel.mPlayButton);
  EXPECT_EQ(play->mId, 1);
  EXPECT_EQ(play->mLabel, "Play");
  EXPECT_EQ(play->mX, static_cast<int>(PanelButtonDefaultX()));
  EXPECT_EQ(play->mY, 530);
  EXPECT_EQ(board.mButtons[2]->mX, static_cast<int>(PanelButtonDefaultX()));
  EXPECT_EQ(board.mButtons[2]->mY, 480);
  // One further update makes the new buttons visible.
  RunFor(panel, host, 50);
  EXPECT_TRUE(play->mVisible);
  EXPECT_TRUE(board.mButtons[2]->mVisible) << "the save button shows with it";

  // Button 1 pressed: hidden at once, the day starts only after the 0.7 s dim-out.
  panel.Leave();
  RunFor(panel, host, 50);
  EXPECT_FALSE(play->mVisible);
  // 500 ms after Leave is still short of the 0.7 s dim-out, so play has not started. The 400 ms
  // after that pass it.
  RunFor(panel, host, 500);
  EXPECT_EQ(board.mStarts, 0);
  RunFor(panel, host, 400);
  EXPECT_GE(board.mStarts, 1);
}

// Forty draws while the clock moves 2 s still leave the panel dimming with no buttons, so the
// dim-in is timed from updates. Twenty updates (0.95 s) still leave it dimming, two more show it,
// and the same split holds for the 0.7 s dim-out.
TEST(LevelStartPanelTest, OnlyUpdatesMoveThePanelHoweverOftenItIsDrawn) {
  for (const int draws : {0, 1, 3}) {
    gametest::FakeGameHost host;
    BoardStub board;
    LevelStartPanel panel;
    panel.mBoard = &board;
    panel.mApp = &host;
    Lark::RecordingImage screen(800, 600);
    Lark::Graphics g(&screen);
    for (int frame = 0; frame < 40; ++frame) {
      panel.Draw(&g, nullptr);
      host.mTime += 50;
    }
    EXPECT_EQ(panel.mFade.mState, LevelPanelFade::kDimmingIn)
        << "drawing alone dimmed the panel in";
    EXPECT_TRUE(board.mButtons.empty());
    RunFor(panel, host, 1000, draws);
    EXPECT_EQ(panel.mFade.mState, LevelPanelFade::kDimmingIn) << draws;
    RunFor(panel, host, 100, draws);
    EXPECT_EQ(panel.mFade.mState, LevelPanelFade::kShowing) << draws;
    panel.Leave();
    RunFor(panel, host, 700, draws);
    EXPECT_EQ(board.mStarts, 0) << draws;
    RunFor(panel, host, 100, draws);
    EXPECT_GE(board.mStarts, 1) << draws;
  }
}

// The play button stands where the level file puts it; the save button has a place of its
// own under the texts: the file's "x_save" and "y_save" are the end panel's.
TEST(LevelStartPanelTest, ThePlayButtonStandsWhereTheLevelPutsItAndSaveAtItsOwnPlace) {
  // The file's x_play/y_play move only the play button to 300,410. Its x_save/y_save (100,500) are
  // left to the end panel, so save stays at the default x and y 480.
  PanelFiles files;
  files.Write("index.xml", kIndex);
  files.Write("panels/second.xml", kSecondLevel);
  gametest::FakeGameHost host;
  BoardStub board;
  LevelStartPanel panel;
  panel.mBoard = &board;
  panel.mApp = &host;
  panel.mLevel = 1;
  panel.mSubLevelIndex = 0;
  panel.LoadDefinition("index.xml", files.mConfig, 0);
  RunFor(panel, host, 1500);
  ASSERT_EQ(panel.mFade.mState, LevelPanelFade::kShowing);
  Lark::ButtonWidget* save = board.mButtons[2];
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save, panel.mSaveButton);
  EXPECT_EQ(save->mLabel, "Save");
  EXPECT_EQ(save->mX, static_cast<int>(PanelButtonDefaultX()));
  EXPECT_EQ(save->mY, 480);
  EXPECT_TRUE(save->mVisible);
  Lark::ButtonWidget* play = board.mButtons[1];
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play, panel.mPlayButton);
  EXPECT_EQ(play->mX, 300);
  EXPECT_EQ(play->mY, 410);
  EXPECT_TRUE(play->mVisible);

  // Play pressed: both go at once.
  panel.Leave();
  RunFor(panel, host, 50);
  EXPECT_FALSE(save->mVisible);
  EXPECT_FALSE(panel.mPlayButton->mVisible);
}

// The test sets the outcome itself from cash against the goal: 299 fails and 300 succeeds. The
// continue label is taken from mContinueLabels by outcome, and the save button shows only on
// success.
TEST(LevelEndPanelTest, TheOutcomeFollowsTheBakerGoal) {
  const struct {
    int cash;
    int outcome;
    bool saveShown;
  } cases[] = {{299, LevelEndPanel::kFailure, false}, {300, LevelEndPanel::kSuccess, true}};
  for (const auto& c : cases) {
    gametest::FakeGameHost host;
    BoardStub board;
    MoneyCounter money;
    money.mBakerGoal = 300;
    money.mCash = c.cash;
    LevelEndPanel panel;
    panel.mBoard = &board;
    panel.mApp = &host;
    panel.mMoney = &money;
    panel.mOutcome =
        money.mCash >= money.mBakerGoal ? LevelEndPanel::kSuccess : LevelEndPanel::kFailure;
    panel.mContinueLabels = {"Next day", "Try again"};
    panel.mTexts[0].push_back(ScreenText{"won"});
    panel.mTexts[1].push_back(ScreenText{"lost"});
    RunFor(panel, host, 1500);
    ASSERT_EQ(panel.mFade.mState, LevelPanelFade::kShowing);
    EXPECT_EQ(panel.mOutcome, c.outcome);
    EXPECT_EQ(board.mButtons[1]->mLabel, c.outcome == 0 ? "Next day" : "Try again");
    EXPECT_TRUE(board.mButtons[1]->mVisible);
    EXPECT_EQ(board.mButtons[2]->mVisible, c.saveShown) << c.cash;
  }
}

// The end panel reuses the two buttons the start panel created. Because the pointers are the same,
// BoardStub keeps them instead of deleting them.
TEST(LevelEndPanelTest, ReusesTheStartPanelsButtons) {
  gametest::FakeGameHost host;
  BoardStub board;
  LevelStartPanel start;
  start.mBoard = &board;
  start.mApp = &host;
  start.mSaveLabel = "Save";
  start.CreateButtons();
  Lark::ButtonWidget* first = board.mButtons[1];
  Lark::ButtonWidget* second = board.mButtons[2];

  LevelEndPanel end;
  end.mBoard = &board;
  end.mApp = &host;
  end.mContinueButton = first;
  end.mSaveButton = second;
  end.mContinueLabels = {"Next day", "Try again"};
  end.mSaveLabel = "Keep";
  end.mSaveX = 100;
  end.mSaveY = 500;
  // CreateButtons relabels the continue button for the outcome, while the save button only moves
  // to mSaveX/mSaveY.
  end.CreateButtons();
  EXPECT_EQ(board.mButtons[1], first);
  EXPECT_EQ(first->mLabel, "Next day");
  EXPECT_EQ(board.mButtons[2], second);
  // The save button only moves; it keeps the start panel's label.
  EXPECT_EQ(second->mLabel, "Save");
  EXPECT_EQ(second->mX, 100);
  EXPECT_EQ(second->mY, 500);
}

} // namespace
