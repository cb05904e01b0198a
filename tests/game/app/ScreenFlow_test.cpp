/*
 * Tests how the game application moves between screens, and which screens it deletes or only
 * removes. TrackedScreens replaces the screen factory so each screen is a Tracked widget whose
 * destructor logs its name into gDeleted. ScreenFlowTest builds a fresh application for each test
 * with these screens. By default the career progress is read from mRows; AddCareer replaces that
 * with the current player's own progress rows. Focused turns the focus widget into a name to
 * compare against. The tests call the application's methods directly and call
 * ProcessSafeDeleteList where the main loop would.
 */
#include "game/app/GameApp.h"
#include "game/app/GameScreens.h"
#include "game/app/MissingScreen.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HighScoresScreen.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/PausableBoard.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/WidgetManager.h"
#include "tests/game/app/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gametest {
namespace {

// Shared by all Tracked widgets and cleared in SetUp, so it lists deletions in order for the
// current test only.
std::vector<std::string> gDeleted;

// A screen that records its deletion under its name.
class Tracked : public Lark::Widget {
public:
  explicit Tracked(std::string name) : mName(std::move(name)) {}
  ~Tracked() override { gDeleted.push_back(mName); }
  std::string mName;
};

class TrackedScreens : public GameScreens {
public:
  Lark::Widget* NewMainMenu(GameApp*, const std::vector<std::string>&,
                            const std::string& name) override {
    // Keeps the name the application hands over, so a test can check what the menu was given.
    mCurrentName = name;
    return new Tracked("menu");
  }
  // Always "Ann", so reading the menu's name back shows up as the current player's name becoming
  // "Ann".
  std::string MainMenuCurrentName(Lark::Widget*) override { return "Ann"; }
  Lark::Widget* NewHelpScreen(GameApp*, const std::string&) override { return new Tracked("help"); }
  Lark::Widget* NewComicsScreen(GameApp*, int level) override {
    return new Tracked("comics " + std::to_string(level));
  }
  Lark::Widget* NewShopTutorial(GameApp*) override { return new Tracked("shop tutorial"); }
  // The shop is built for the day it shows: the sub-level is chosen before.
  Lark::Widget* NewCareerShop(GameApp* app) override {
    // The sub-level is read at construction time, so the list shows which day each shop was built
    // for.
    mShopSubLevels.push_back(app->mGameData.mSubLevel);
    return new Tracked("shop");
  }
  bool HasTutorial(int index) override { return mTutorials.count(index) != 0; }
  Lark::Dialog* NewOptionsDialog(GameApp* app, PausableBoard* board) override {
    mOptionsBoard = board;
    // Returning null stands for a build without an options dialog; the board is recorded either
    // way.
    if (!mOptionsAvailable)
      return nullptr;
    // The 9 is the id under which the options test later finds this dialog with GetDialog(9).
    return new Lark::Dialog(app, nullptr, nullptr, 9, true, "", "Options", "Resume", 0);
  }

  std::set<int> mTutorials;
  std::vector<int> mShopSubLevels;
  bool mOptionsAvailable = false;
  PausableBoard* mOptionsBoard = nullptr;
  std::string mCurrentName;
};

class ScreenFlowTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    gDeleted.clear();
    MakeApp();
    auto screens = std::make_unique<TrackedScreens>();
    mScreens = screens.get();
    app->mScreens = std::move(screens);
    app->mMainMenuLoaded = true; // no resources in these tests
    // Only levels 0 to 2 have rows. A cell holding 0 is open and -1 is untouched.
    app->mGameData.mProgressCells = [this](int level) { return mRows[size_t(level)]; };
    for (auto& row : mRows)
      row.fill(-1);
  }
  // The name of the screen that has the focus: a tracked screen's name, or a missing
  // screen's.
  std::string Focused() {
    // The focus widget is checked against the known types in order; anything else reads as "none".
    Lark::Widget* focus = app->GetWidgetTree()->mFocusWidget;
    if (auto* tracked = dynamic_cast<Tracked*>(focus))
      return tracked->mName;
    if (auto* missing = dynamic_cast<MissingScreen*>(focus))
      return "missing " + missing->mWhat;
    if (dynamic_cast<CareerBoard*>(focus))
      return "career board";
    if (auto* over = dynamic_cast<GameOverScreen*>(focus))
      return "game over " + std::to_string(over->mPageIndex);
    return "none";
  }
  // True only for a direct child of the tree's root, and false for null.
  bool Shows(Lark::Widget* widget) { return widget && widget->mParent == app->GetWidgetTree(); }
  // Compares pointers only, so it may ask about a widget that has been deleted.
  bool InTree(const Lark::Widget* widget) {
    const auto& children = app->GetWidgetTree()->GetChildren();
    return std::find(children.begin(), children.end(), widget) != children.end();
  }

  // Three levels of twelve days, each with a baker goal of 100; the career position follows
  // the current player's own rows.
  void AddCareer() {
    for (int level = 0; level < 3; ++level) {
      CareerLevel career;
      career.mId = level;
      for (int day = 1; day <= 12; ++day) {
        SubLevel sub;
        sub.mId = day;
        sub.mEndTime = 60;
        sub.mBakerGoal = 100;
        career.mSubLevels.push_back(sub);
      }
      app->mGameData.mCareerLevels.push_back(career);
    }
    GameData& data = app->mGameData;
    // Captures the game data by reference, so progress rows set on the player drive the career
    // position from here on. A level with no row reads as all -1.
    data.mProgressCells = [&data](int level) {
      GameData::ProgressCells cells;
      cells.fill(-1);
      const PlayerProfile& player = data.GetCurrentPlayer();
      if (size_t(level) < player.mProgress.size())
        cells = player.mProgress[size_t(level)].mCells;
      return cells;
    };
  }

  TrackedScreens* mScreens = nullptr;
  std::array<GameData::ProgressCells, 3> mRows{};
};

// Each case sets the level, sub-level, seen tutorials, the factory's tutorials and the open cells
// of the current level's row, then fires one event. For example, "continue at day 2" opens cell 1
// of level 0, and continuing then moves to sub-level 2 and shows the shop tutorial.
TEST_F(ScreenFlowTest, SwitchesFollowTheCareerPosition) {
  struct Case {
    const char* what;
    int level, subLevel;
    std::vector<int> openCells; // of the current level's row
    std::set<int> tutorials;
    std::vector<int> seen;
    void (*event)(GameApp&);
    std::string screen;
    int subLevelAfter;
  } cases[] = {
      {"new game, untouched profile",
       2,
       5,
       {},
       {},
       {},
       [](GameApp& a) { a.OnMainMenuChoice(4); },
       "comics 0",
       1},
      {"comics done, tutorial 0 not yet seen",
       0,
       1,
       {},
       {0},
       {},
       [](GameApp& a) { a.ComicsDone(); },
       "missing Tutorial",
       1},
      {"continue at day 1 after its tutorial",
       0,
       1,
       {0},
       {0},
       {0},
       [](GameApp& a) { a.OnMainMenuChoice(0); },
       "career board",
       1},
      {"continue at day 2: the shop tutorial first",
       0,
       1,
       {1},
       {},
       {},
       [](GameApp& a) { a.OnMainMenuChoice(0); },
       "shop tutorial",
       2},
      {"level 1: the career shop",
       1,
       1,
       {2},
       {},
       {},
       [](GameApp& a) { a.ContinueCareer(); },
       "shop",
       3},
      {"level 1 sub-level 3 has tutorial 14",
       1,
       3,
       {},
       {14},
       {},
       [](GameApp& a) { a.ContinueToLevel(); },
       "missing Tutorial",
       3},
      {"help from the menu",
       0,
       1,
       {},
       {},
       {},
       [](GameApp& a) { a.OnMainMenuChoice(1); },
       "help",
       1},
  };
  // The same application serves every case, so all state the cases depend on is reset first.
  for (const Case& c : cases) {
    app->mGameData.mLevel = c.level;
    app->mGameData.mSubLevel = c.subLevel;
    app->mGameData.GetCurrentPlayer().mTutorialsSeen = c.seen;
    mScreens->mTutorials = c.tutorials;
    for (auto& row : mRows)
      row.fill(-1);
    // Open cells are marked 0 on a row that was just filled with -1.
    for (int cell : c.openCells)
      mRows[size_t(c.level)][size_t(cell)] = 0;
    c.event(*app);
    EXPECT_EQ(Focused(), c.screen) << c.what;
    EXPECT_EQ(app->mGameData.mSubLevel, c.subLevelAfter) << c.what;
  }
}

// For example, in "day 1 met its goal" cash 150 beats the goal of 100: cell 0 becomes 1, cell 1
// opens as 0, and the sub-level moves to 2. In "day 3 missed its goal" cash 50 falls short: lives
// go from 3 to 2 and the row is unchanged.
TEST_F(ScreenFlowTest, AnEndedDayMovesTheCareerOnOrCostsALifeOrEndsTheGame) {
  AddCareer();
  GameData& data = app->mGameData;
  struct Case {
    const char* what;
    int level, subLevel, doneCells, lives, cash;
    int levelAfter, subLevelAfter, livesAfter;
    std::vector<int> rowAfter; // the first cells of the row of levelAfter
    std::string screen;
  } cases[] = {
      {"day 1 met its goal", 0, 1, 0, 4, 150, 0, 2, 4, {1, 0, -1}, "shop tutorial"},
      {"day 3 missed its goal", 0, 3, 2, 3, 50, 0, 3, 2, {1, 1, 0, -1}, "shop"},
      {"the last life lost", 0, 3, 2, 1, 50, 0, 3, 0, {1, 1, 0, -1}, "game over 0"},
      {"the last day of level 0", 0, 12, 11, 4, 150, 1, 1, 4, {0, -1}, "shop"},
      {"the last day of the career", 2, 12, 11, 4, 150, 2, 12, 4, {}, "game over 1"},
  };
  for (const Case& c : cases) {
    PlayerProfile& player = data.GetCurrentPlayer();
    // Four rows cover the three career levels, so levelAfter can always be indexed.
    player.mProgress.assign(4, ProgressRow());
    for (int cell = 0; cell < c.doneCells; ++cell)
      player.mProgress[size_t(c.level)][cell] = 1;
    // Days are numbered from 1, so day n uses cell n - 1 and is marked open.
    player.mProgress[size_t(c.level)][c.subLevel - 1] = 0;
    player.mLives = c.lives;
    data.mLevel = c.level;
    data.mSubLevel = c.subLevel;
    app->StartCareerLevel();
    auto* board = dynamic_cast<CareerBoard*>(app->mBoard);
    ASSERT_NE(board, nullptr) << c.what;
    EXPECT_EQ(Focused(), "career board") << c.what;
    board->mMoney->mCash = c.cash;
    app->OnLevelEnded();
    EXPECT_FALSE(Shows(board)) << c.what;
    EXPECT_EQ(app->mBoard, nullptr) << c.what;
    // Run where the main loop would run it, so the checks below see the application after the
    // ended board is deleted.
    app->ProcessSafeDeleteList();
    EXPECT_EQ(data.mLevel, c.levelAfter) << c.what;
    EXPECT_EQ(data.mSubLevel, c.subLevelAfter) << c.what;
    EXPECT_EQ(player.mLives, c.livesAfter) << c.what;
    for (size_t cell = 0; cell < c.rowAfter.size(); ++cell)
      EXPECT_EQ(player.mProgress[size_t(c.levelAfter)][int(cell)], c.rowAfter[cell])
          << c.what << " cell " << cell;
    EXPECT_EQ(Focused(), c.screen) << c.what;
  }
}

// A day whose paths file holds a number past the int range does not open with nothing said:
// the application is told the file cannot be used, naming the file, the line and the number.
TEST_F(ScreenFlowTest, ADayWithABrokenPathsFileEndsInTheFatalBox) {
  AddCareer();
  GameData& game = app->mGameData;
  // The path is relative to the working folder, which SetUp made the data folder.
  game.mCareerLevels[0].mPathsFile = "MainConfig/pathes_1.xml";
  // The x value is too large for an int; the expected message quotes it unchanged.
  data.Write("MainConfig/pathes_1.xml",
             "<CustomerPath>\n<Point x=\"4294967476\" y=\"400\" x_money=\"1\" "
             "y_money=\"1\"/></CustomerPath>");
  game.GetCurrentPlayer().mProgress.assign(4, ProgressRow());
  game.mLevel = 0;
  game.mSubLevel = 1;
  app->StartCareerLevel();
  // Searches every recorded problem, since the one about this file need not be the first.
  const auto told = std::find_if(
      app->mDataProblems.begin(), app->mDataProblems.end(), [](const std::string& text) {
        return text.find("The game's data file MainConfig/pathes_1.xml cannot be used.") !=
               std::string::npos;
      });
  ASSERT_NE(told, app->mDataProblems.end());
  EXPECT_NE(told->find("MainConfig/pathes_1.xml: line 2: Point: \"x\" is \"4294967476\", not a "
                       "whole number"),
            std::string::npos)
      << *told;
}

TEST_F(ScreenFlowTest, ALostDayThatPlaysAgainAtOnceGetsANewBoardFromTheEndedOnesUpdate) {
  // Day 1 has no shop before it, so trying it again starts its new board from inside the
  // ended board's own update, as the end panel's button does.
  AddCareer();
  PlayerProfile& player = app->mGameData.GetCurrentPlayer();
  player.mProgress.assign(4, ProgressRow());
  player.mProgress[0][0] = 0;
  player.mLives = 3;
  app->mGameData.mLevel = 0;
  app->mGameData.mSubLevel = 1;
  app->StartCareerLevel();
  auto* ended = dynamic_cast<CareerBoard*>(app->mBoard);
  ASSERT_NE(ended, nullptr);
  ended->mMoney->mCash = 20;
  // Moves the close fade past its end, so the next frame treats the fade as finished.
  ended->mCloseFade.mElapsed = ended->mCloseFade.mDuration + 1.0f;
  Lark::WidgetManager* tree = app->GetWidgetTree();
  // Cash 20 is below the goal of 100, so this frame ends the day as lost and costs a life.
  tree->UpdateFrame();
  EXPECT_EQ(player.mLives, 2);
  ASSERT_NE(app->mBoard, nullptr) << "the day is played again";
  EXPECT_NE(app->mBoard, ended);
  EXPECT_TRUE(Shows(app->mBoard));
  EXPECT_EQ(Focused(), "career board");
  EXPECT_FALSE(InTree(ended));
  // The end of the step deletes the ended board only; the new one plays on.
  app->ProcessSafeDeleteList();
  Lark::Widget* again = app->mBoard;
  EXPECT_TRUE(Shows(again));
  // Two more frames must keep the same board and lives, so the lost day is handled only once.
  tree->UpdateFrame();
  tree->UpdateFrame();
  EXPECT_EQ(app->mBoard, again);
  EXPECT_EQ(player.mLives, 2);
}

// On the second call, cell index 4 is open, which is day 5: the shop is built for day 5 and the
// sub-level moves there.
TEST_F(ScreenFlowTest, TheShopIsBuiltForTheFirstOpenDayOfTheLevel) {
  app->mGameData.mLevel = 1;
  app->mGameData.mSubLevel = 3;
  // No open cell: the day stays as it is.
  app->ShowCareerShop();
  mRows[1][4] = 0;
  app->ShowCareerShop();
  EXPECT_EQ(mScreens->mShopSubLevels, (std::vector<int>{3, 5}));
  EXPECT_EQ(app->mGameData.mSubLevel, 5);
  EXPECT_EQ(Focused(), "shop");
}

// Covers three cases: a replaced comics screen is deleted, a finished shop tutorial or tutorial
// board is only removed while still held, and destroying the application deletes whatever it still
// holds.
TEST_F(ScreenFlowTest, ReplacedScreensAreDeletedAndLeftOnesOnlyRemoved) {
  app->ShowComics(0);
  app->ShowComics(1);
  EXPECT_EQ(gDeleted, (std::vector<std::string>{"comics 0"})) << "a replaced screen is deleted";
  EXPECT_EQ(Focused(), "comics 1");

  app->mGameData.mLevel = 0;
  app->mGameData.mSubLevel = 2;
  app->ShowCareerShop();
  Lark::Widget* shopTutorial = app->mShopTutorial;
  EXPECT_EQ(Focused(), "shop tutorial");
  app->ShopTutorialDone();
  EXPECT_FALSE(Shows(shopTutorial)) << "the shop tutorial leaves the manager";
  EXPECT_EQ(app->mShopTutorial, shopTutorial) << "... but is not deleted";
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), "shop tutorial"), 0);
  EXPECT_EQ(Focused(), "shop");

  app->mGameData.mLevel = 1;
  app->mGameData.mSubLevel = 1;
  app->StartTutorialBoard(12);
  Lark::Widget* tutorial = app->mTutorialBoard;
  app->OnTutorialDone();
  EXPECT_FALSE(Shows(tutorial));
  EXPECT_EQ(app->mTutorialBoard, tutorial) << "removed, deleted with the next one or at exit";
  EXPECT_EQ(app->mGameData.GetCurrentPlayer().mTutorialsSeen, (std::vector<int>{12}))
      << "kept with the player, so saved slots carry it";
  EXPECT_EQ(app->mGameData.GetCurrentPlayer().mProgress.at(1)[0], 0)
      << "the level's first day is open after its tutorial";
  EXPECT_EQ(Focused(), "shop");
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), "shop"), 1) << "the shop was replaced";
  app.reset();
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), "shop tutorial"), 1)
      << "the application deletes what it still holds";
}

TEST_F(ScreenFlowTest, TheMainMenuHandsItsNameOverAndIsNotHeldAfterAChoice) {
  app->mGameData.mCurrentPlayerName = "Bob";
  app->ShowMainMenu();
  EXPECT_EQ(mScreens->mCurrentName, "Bob");
  Lark::Widget* menu = app->mMainMenu;
  EXPECT_EQ(Focused(), "menu");
  // The menu leaves the manager, reports the choice (the application still reads its name)
  // and then queues its own deletion.
  app->GetWidgetTree()->RemoveWidget(menu);
  app->OnMainMenuChoice(1);
  app->SafeDeleteWidget(menu);
  EXPECT_EQ(app->mMainMenu, nullptr);
  EXPECT_EQ(app->mGameData.mCurrentPlayerName, "Ann");
  app->ProcessSafeDeleteList();
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), "menu"), 1);
  // A second menu is shown so that destroying the application has one to delete.
  app->ShowMainMenu();
  app.reset();
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), "menu"), 2)
      << "the menu on the screen at exit is deleted too";
}

TEST_F(ScreenFlowTest, QuittingFromTheMenuDeletesItOnce) {
  app->ShowMainMenu();
  Lark::Widget* menu = app->mMainMenu;
  // "Yes, quit": the menu leaves the manager, queues its own deletion and shuts down; the
  // main loop's last step empties the deletion list before the application goes.
  app->GetWidgetTree()->RemoveWidget(menu);
  app->SafeDeleteWidget(menu);
  // Shutting down after the queue call must not make the application keep or delete the menu
  // itself.
  app->Shutdown();
  EXPECT_EQ(app->mMainMenu, nullptr) << "a queued screen is no longer held";
  app->ProcessSafeDeleteList();
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), "menu"), 1);
  app.reset();
  // Destroying the application adds no second deletion of the already deleted menu.
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), "menu"), 1);
}

TEST_F(ScreenFlowTest, AGameThatEndsShowsTheGameOverPageOfItsOutcome) {
  // The last star lost on a failed day (no board: nothing was earned).
  app->mGameData.mLevel = 1;
  app->mGameData.mSubLevel = 4;
  app->mGameData.GetCurrentPlayer().mLives = 1;
  app->OnLevelEnded();
  EXPECT_EQ(Focused(), "game over 0");
  Lark::Widget* first = app->mGameOverScreen;

  // A variant day ends with the page of the choice made for it; a second game over replaces
  // the first screen.
  app->mGameData.mMode = 1;
  app->mGameData.mLevel = 1;
  app->mGameData.mVariantLevels.resize(2);
  app->mGameData.mVariantLevels[1].mChoice = 2;
  app->ShowGameOver(false);
  EXPECT_EQ(Focused(), "game over 2");
  EXPECT_NE(app->mGameOverScreen, first);
  EXPECT_FALSE(InTree(first)) << "the replaced screen is deleted, so it must be out of the tree";

  app->mGameData.mLevel = 5; // no such variant day: the first page
  app->ShowGameOver(false);
  EXPECT_EQ(Focused(), "game over 0");
  // Passing true goes back to the menu instead of showing a page.
  app->ShowGameOver(true);
  EXPECT_EQ(Focused(), "menu");
}

TEST_F(ScreenFlowTest, AFinishedCareerShowsItsScoreAmongTheHighScores) {
  app->mGameData.mCurrentPlayerName = "Cora";
  // The 480 points are submitted once and reset to 0, and they become the only high-score row.
  app->mGameData.GetCurrentPlayer().mPoints = 480;
  app->ShowHighScoresAfterGame();
  auto* scores = dynamic_cast<HighScoresScreen*>(app->mHighScoresScreen);
  ASSERT_NE(scores, nullptr);
  EXPECT_EQ(app->GetWidgetTree()->mFocusWidget, scores);
  EXPECT_EQ(app->mGameData.GetCurrentPlayer().mPoints, 0) << "submitted once";
  ASSERT_EQ(scores->mRows.size(), 1u);
  EXPECT_EQ(scores->mRows[0].mName, "Cora");
  EXPECT_EQ(scores->mRows[0].mCount, 480);
  // The menu's high scores read the same list back.
  app->OnMainMenuChoice(3);
  auto* again = dynamic_cast<HighScoresScreen*>(app->mHighScoresScreen);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->mRows.size(), 1u);

  app->mGameData.mMode = 1;
  app->ShowHighScoresAfterGame();
  EXPECT_EQ(Focused(), "menu") << "other modes go back to the menu";
}

TEST_F(ScreenFlowTest, TheOptionsDialogOpensAsDialogNineForThePausedBoardWhenBuilt) {
  // Stubs only; the test only checks that the options dialog receives this board.
  struct Board : PausableBoard {
    void RestartClock() override {}
    void SetOptionsOpen(bool) override {}
    void ShowMenuButton() override {}
    void SetQuitToMenu() override {}
    void StartLeaving(int) override {}
  } paused;
  PausableBoard* board = &paused;
  // The first call runs with the factory giving no dialog, so the call returns false and no dialog
  // 9 exists.
  EXPECT_FALSE(app->OpenOptionsDialog(202, 91, 396, 417, board))
      << "without a dialog in the build the board is told it did not pause";
  EXPECT_EQ(app->GetDialog(9), nullptr);

  mScreens->mOptionsAvailable = true;
  EXPECT_TRUE(app->OpenOptionsDialog(202, 91, 396, 417, board));
  EXPECT_EQ(mScreens->mOptionsBoard, board);
  Lark::Dialog* dialog = app->GetDialog(9);
  ASSERT_NE(dialog, nullptr);
  // The position and size passed to OpenOptionsDialog reach the dialog unchanged.
  EXPECT_EQ(dialog->mX, 202);
  EXPECT_EQ(dialog->mY, 91);
  EXPECT_EQ(dialog->mWidth, 396);
  EXPECT_EQ(dialog->mHeight, 417);
}

} // namespace
} // namespace gametest
