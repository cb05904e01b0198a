/*
 * Tests the saved-slots dialog against a players file in which Ann holds slots 2 and 7 and Bob
 * holds slot 2. It checks the layout and labels of the ten slot buttons, that restoring one of
 * Ann's slots fills her profile and makes the main menu continue, that Return closes the dialog
 * without restoring, and that storing writes the career into a slot and keeps every other slot.
 * SetUp writes the file to the save folder, adds both players with Ann current, and gives the host
 * a main menu. It then loads the slots and adds the dialog to the app under its dialog id, the id
 * Open looks for.
 */
#include "game/screens/SlotsDialog.h"

#include "game/screens/MainMenu.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/LevelStartPanel.h"
#include "lark/widgets/DialogButton.h"
#include "tests/game/screens/ScreenTestApp.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

// Ann has slots 2 and 7, Bob slot 2.
const char* kPlayers = R"(<?xml version="1.0"?>
<Players current="Ann">
  <Player name="Ann">
    <Slot id="2" name="Lane, Day 5, 3 Lives, $40" cash="40" lives="3" career_level="4" points="120" tutorial="0,3," upgrades="g1,2;"/>
    <Slot id="7" name="Lane, Day 2, 4 Lives, $5" cash="5" lives="4" career_level="1" points="10"/>
  </Player>
  <Player name="Bob">
    <Slot id="2" name="Bob's day" cash="999" lives="1" career_level="20" points="5"/>
  </Player>
</Players>
)";

class SlotsDialogTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    MakeImage(IMAGE_BUTTON_MMENU_NORMAL, 240, 44);
    saves.Write("saved/playerslots.xml", kPlayers);
    data.AddPlayer("Ann");
    data.AddPlayer("Bob");
    data.mCurrentPlayerName = "Ann";
    menu = std::make_unique<MainMenu>(&host);
    host.mMainMenu = menu.get();
    dialog = new SlotsDialog("Saved slots", "Please select slot", &host);
    dialog->SetBounds(136, 5, 528, 590);
    dialog->LoadSlots("saved/playerslots.xml");
    app->AddDialog(SlotsDialog::kDialogId, dialog);
  }
  bool Open() { return app->GetDialog(SlotsDialog::kDialogId) != nullptr; }

  std::unique_ptr<MainMenu> menu;
  SlotsDialog* dialog = nullptr;
};

TEST_F(SlotsDialogTest, SlotButtonsStandAboveReturnWithThePlayersLabels) {
  Lark::Widget* below = dialog->mYesButton.get();
  EXPECT_EQ(dialog->mYesButton->mLabel, "Return");
  // Walks upward from Return: slot 9 sits 5 pixels above Return, slot 8 sits 5 above slot 9, and
  // so on to slot 0, each with Return's x and width.
  for (int id = 9; id >= 0; --id) {
    Lark::DialogButton* button = dialog->mSlotButtons[size_t(id)].get();
    EXPECT_EQ(button->mX, below->mX);
    EXPECT_EQ(button->mWidth, below->mWidth);
    EXPECT_EQ(button->mY + button->mHeight + 5, below->mY) << id;
    below = button;
  }
  // The title has room between the dialog's top and the first slot.
  EXPECT_EQ(dialog->mTitle, "Saved slots");
  EXPECT_GE(dialog->mSlotButtons[0]->mY - dialog->mY, 50);
  for (int id = 0; id < 10; ++id) {
    // Only the current player's slots give labels; Bob's slot 2 does not show, and empty slots
    // read " --- ".
    const std::string expected = id == 2   ? "Lane, Day 5, 3 Lives, $40"
                                 : id == 7 ? "Lane, Day 2, 4 Lives, $5"
                                           : " --- ";
    EXPECT_EQ(dialog->mSlotButtons[size_t(id)]->mLabel, expected) << id;
  }
}

TEST_F(SlotsDialogTest, RestoringTheCurrentPlayersSlotMakesTheMenuContinue) {
  // An empty slot (another player's only) does nothing and the dialog stays.
  dialog->ButtonDepress(5);
  EXPECT_TRUE(Open());
  EXPECT_EQ(menu->mPendingChoice, MainMenu::kNoChoice);
  // Mode is set to 1 so the test can see the restore put it back to 0.
  data.mMode = 1;
  dialog->ButtonDepress(2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(menu->mPendingChoice, MainMenu::kChoiceContinue);
  const PlayerProfile& ann = data.GetCurrentPlayer();
  EXPECT_EQ(ann.mCash, 40);
  EXPECT_EQ(ann.mLives, 3);
  EXPECT_EQ(ann.mPoints, 120);
  EXPECT_EQ(ann.mTutorialsSeen, (std::vector<int>{0, 3}));
  EXPECT_EQ(data.mMode, 0);
  EXPECT_EQ(data.mLevel, 0);
  EXPECT_EQ(data.mSubLevel, 5); // the fifth day, the first cell not done
  EXPECT_EQ(host.mSounds.back(), Res::SOUND_SELECT);
  // The restore is expected to focus the board exactly once.
  EXPECT_EQ(host.mFocusBoardCalls, 1);
}

TEST_F(SlotsDialogTest, ReturnClosesWithoutRestoring) {
  dialog->ButtonDepress(Lark::Dialog::ID_YES);
  EXPECT_FALSE(Open());
  EXPECT_EQ(menu->mPendingChoice, MainMenu::kNoChoice);
  // Cash stays at a new player's 0, because nothing was restored.
  EXPECT_EQ(data.GetCurrentPlayer().mCash, 0);
}

// Stored at the end of a won day: the slot is labelled with the day a restore continues
// with, the players file keeps every other slot, and the stored career reads back whole.
TEST_F(SlotsDialogTest, StoringWritesTheCareerIntoTheSlotAndKeepsEveryOtherSlot) {
  CareerLevel lane;
  lane.mName = "Lane";
  // Twelve days named Day 1 to Day 12 give the labels their day names.
  for (int day = 0; day < 12; ++day) {
    SubLevel sub;
    sub.mName = "Day " + std::to_string(day + 1);
    lane.mSubLevels.push_back(sub);
  }
  data.mCareerLevels.push_back(lane);
  data.mLevel = 0;
  data.mSubLevel = 4; // the fourth day has just been won
  PlayerProfile& ann = data.GetCurrentPlayer();
  // Cells 0..3 of row 0 are done and cell 4 is open, so the stored career level is 5 and the label
  // names Day 5.
  ann.mProgress.assign(4, ProgressRow());
  for (int cell = 0; cell < 4; ++cell)
    ann.mProgress[0][cell] = 1;
  ann.mProgress[0][4] = 0;
  ann.mLives = 1;
  ann.mCash = 77;
  ann.mPoints = 300;
  dialog->mStore = true;

  dialog->ButtonDepress(7); // replaces Ann's slot 7
  EXPECT_FALSE(Open());
  EXPECT_EQ(menu->mPendingChoice, MainMenu::kNoChoice) << "storing never restores";

  SavedSlots reread;
  ASSERT_TRUE(reread.LoadSlots(data.GetSaves(), "saved/playerslots.xml", "Ann"));
  // One life gives the singular "1 Live".
  EXPECT_EQ(reread.GetLabel(7), "Lane, Day 5, 1 Live, $77");
  EXPECT_EQ(reread.GetLabel(2), "Lane, Day 5, 3 Lives, $40");
  const SavedSlot* stored = reread.FindSlot("Ann", 7);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->mCash, 77);
  EXPECT_EQ(stored->mLives, 1);
  EXPECT_EQ(stored->mPoints, 300);
  EXPECT_EQ(stored->mCareerLevel, 5); // four days done and the fifth open
  ASSERT_NE(reread.FindSlot("Bob", 2), nullptr) << "another player's slot survives the store";
  EXPECT_EQ(reread.FindSlot("Bob", 2)->mCash, 999);
}

TEST_F(SlotsDialogTest, StoringBeforeTheDayNamesThatDayAndLeavesTheStartPanelOpen) {
  CareerLevel lane;
  lane.mName = "Lane";
  for (int day = 0; day < 12; ++day) {
    SubLevel sub;
    sub.mName = "Day " + std::to_string(day + 1);
    lane.mSubLevels.push_back(sub);
  }
  data.mCareerLevels.push_back(lane);
  data.mLevel = 0;
  data.mSubLevel = 4; // the fourth day is about to start
  PlayerProfile& ann = data.GetCurrentPlayer();
  ann.mProgress.assign(4, ProgressRow());
  // Here only cells 0..2 are done and cell 3 is open, so the label names Day 4 and a restore
  // returns sub-level 3, which the test reads as subLevel + 1 == 4.
  for (int cell = 0; cell < 3; ++cell)
    ann.mProgress[0][cell] = 1;
  ann.mProgress[0][3] = 0;
  ann.mLives = 2;
  ann.mCash = 50;
  CareerBoard board;
  board.mStartPanel = new LevelStartPanel;
  host.mBoard = &board;
  dialog->mStore = true;

  dialog->ButtonDepress(3);
  EXPECT_FALSE(Open());
  // Storing before the day must leave the board's start panel in place.
  EXPECT_NE(board.mStartPanel, nullptr);
  EXPECT_FALSE(board.mDayClosed) << "the day is still to be played";
  SavedSlots reread;
  ASSERT_TRUE(reread.LoadSlots(data.GetSaves(), "saved/playerslots.xml", "Ann"));
  EXPECT_EQ(reread.GetLabel(3), "Lane, Day 4, 2 Lives, $50");
  // Restored, the slot plays that day again.
  int level = -1;
  int subLevel = -1;
  ASSERT_TRUE(SavedSlots::RestoredPosition(ann, level, subLevel));
  EXPECT_EQ(subLevel + 1, 4);
  // The host's board pointer is cleared because the board is a local that ends with the test.
  host.mBoard = nullptr;
}

} // namespace
} // namespace gametest
