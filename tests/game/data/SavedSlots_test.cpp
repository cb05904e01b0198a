/*
 * Checks that SavedSlots keeps save slots per owner through the players file. StoreSlot fills a
 * slot from a profile, SaveSlots writes the slots of the listed players, and LoadSlots reads them
 * back with the labels of one current player. A slot's career level rebuilds the progress rows on
 * restore, and labels and restored positions come from the level and the first open cell.
 */
#include "game/data/SavedSlots.h"

#include "SaveTestStore.h"
#include "game/data/PlayerProfile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const std::string kEntry = PlayersFile::kEntryName;

// A profile with three finished days and the fourth open, and some of everything else.
PlayerProfile Ann() {
  PlayerProfile ann("Ann");
  for (int cell = 0; cell < 3; ++cell)
    ann.mProgress[0][cell] = 1;
  ann.mProgress[0][3] = 0;
  ann.mLives = 3;
  ann.mCash = 40;
  ann.mPoints = 120;
  ann.mTutorialsSeen = {0, 3};
  ann.mUpgrades = {{"g1", 2, false}, {"g2", 1, true}};
  return ann;
}

// Flattens the rows into one list of cells in row order, so a position in it counts cells from the
// start of the first row; the expected lists here hold 48 cells.
std::vector<int> Cells(const std::vector<ProgressRow>& rows) {
  std::vector<int> cells;
  for (const ProgressRow& row : rows)
    cells.insert(cells.end(), row.mCells.begin(), row.mCells.end());
  return cells;
}

} // namespace

TEST(SavedSlots, StoredSlotSurvivesTheFileAndRestoresTheProfile) {
  // The same round trip runs once with the store using packs and once without.
  for (bool packs : {true, false}) {
    SCOPED_TRACE(packs ? "pack" : "plain");
    larktest::TempFolder folder;
    SaveTestStore store(folder.Path(), packs);
    const std::vector<std::string> players = {"Ann", "Ben"};
    {
      SavedSlots slots;
      EXPECT_FALSE(slots.LoadSlots(store, kEntry, "Ann")); // no file yet: nothing created
      slots.StoreSlot(2, Ann(), SavedSlots::MakeLabel("Lane", "Day 5", 3, 40));
      PlayerProfile ben("Ben");
      // Ben's slot uses the same index 2; slots are kept per owner, so neither replaces the other.
      slots.StoreSlot(2, ben, "Ben's");
      ASSERT_TRUE(slots.SaveSlots(store, kEntry, "Ann", players));
    }
    SavedSlots slots;
    ASSERT_TRUE(slots.LoadSlots(store, kEntry, "Ann"));
    EXPECT_EQ(slots.GetLabel(2), "Lane, Day 5, 3 Lives, $40");
    // A slot index with nothing stored shows " --- " as its label.
    EXPECT_EQ(slots.GetLabel(0), " --- ");
    const SavedSlot* slot = slots.FindSlot("Ann", 2);
    ASSERT_NE(slot, nullptr);
    // Ann won three days and stands on her fourth; stored after that day (the default), the career
    // level counts it too: 3 + 1 = 4.
    EXPECT_EQ(slot->mCareerLevel, 4);
    EXPECT_EQ(slot->mLives, 3);
    EXPECT_EQ(slot->mCash, 40);
    EXPECT_EQ(slot->mPoints, 120);
    EXPECT_EQ(slot->mTutorialsSeen, (std::vector<int>{0, 3}));
    // Flashing is not kept.
    EXPECT_EQ(slot->mUpgrades, (std::vector<OwnedUpgrade>{{"g1", 2, false}, {"g2", 1, false}}));
    ASSERT_NE(slots.FindSlot("Ben", 2), nullptr);

    PlayerProfile restored("Ann");
    slot->RestoreInto(restored);
    // Career level 4 rebuilds cells 0 to 3 as won, cell 4 as open and the other 43 as -1.
    std::vector<int> expected(48, -1);
    for (int k = 0; k < 4; ++k)
      expected[static_cast<size_t>(k)] = 1;
    expected[4] = 0;
    EXPECT_EQ(Cells(restored.mProgress), expected);
    EXPECT_EQ(restored.mCash, 40);
    int level = 7, subLevel = 7;
    // The first open cell, index 4 in row 0, gives level 0 and sub-level 4.
    EXPECT_TRUE(SavedSlots::RestoredPosition(restored, level, subLevel));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(subLevel, 4);
  }
}

TEST(SavedSlots, StoreReplacesOnlyTheSameOwnersSlotAndKeepsOtherPlayers) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), true);
  SavedSlots first;
  first.StoreSlot(1, Ann(), "old");
  first.StoreSlot(1, PlayerProfile("Ben"), "Ben's");
  first.StoreSlot(4, PlayerProfile("Gone"), "no longer a player");
  // The players list decides whose slots are written: "Gone" is not in it, so its slot 4 is left
  // out of the file.
  ASSERT_TRUE(first.SaveSlots(store, kEntry, "Ann", {"Ann", "Ben", ""}));

  SavedSlots second;
  ASSERT_TRUE(second.LoadSlots(store, kEntry, "Ann"));
  EXPECT_EQ(second.FindSlot("Gone", 4), nullptr);
  // Replaces only Ann's slot 1; Ben's slot 1 survives the second save.
  second.StoreSlot(1, Ann(), "new");
  ASSERT_TRUE(second.SaveSlots(store, kEntry, "Ann", {"Ann", "Ben", ""}));

  SavedSlots third;
  ASSERT_TRUE(third.LoadSlots(store, kEntry, "Ben"));
  // Loaded as Ben, both owners' slots are present, but the labels come from the current player's
  // own slots.
  EXPECT_EQ(third.GetSlots().size(), 2u);
  EXPECT_EQ(third.FindSlot("Ann", 1)->mName, "new");
  EXPECT_EQ(third.GetLabel(1), "Ben's");
}

TEST(SavedSlots, SlotsOutsideTheTenButtonsAreSkipped) {
  larktest::TempFolder folder;
  SaveTestStore store(folder.Path(), false);
  // Ids 12 and -1 lie outside the buttons 0 to 9 and are dropped. Slot 9's career level is far
  // beyond 48, yet all 48 cells come back won instead of overflowing.
  folder.Write(kEntry,
               R"(<Players current="Ann"><Player name="Ann">)"
               R"(<Slot id="12" name="twelve" /><Slot id="-1" name="minus" />)"
               R"(<Slot id="9" name="nine" career_level="999999999999" /></Player></Players>)");
  SavedSlots slots;
  ASSERT_TRUE(slots.LoadSlots(store, kEntry, "Ann"));
  ASSERT_EQ(slots.GetSlots().size(), 1u);
  EXPECT_EQ(slots.GetLabel(9), "nine");
  EXPECT_EQ(Cells(slots.GetSlots()[0].mProgress), std::vector<int>(48, 1));
}

TEST(SavedSlots, CareerLevelRebuildsTheRows) {
  std::vector<int> zero(48, -1);
  zero[0] = 0;
  // Level 0 leaves only cell 0 open. Level 48 marks every cell won with none open. Level 13 wins
  // cells 0 to 12 and opens cell 13.
  EXPECT_EQ(Cells(SavedSlot::RowsFromCareerLevel(0)), zero);
  EXPECT_EQ(Cells(SavedSlot::RowsFromCareerLevel(48)), std::vector<int>(48, 1));
  std::vector<int> thirteen(48, -1);
  for (int k = 0; k < 13; ++k)
    thirteen[static_cast<size_t>(k)] = 1;
  thirteen[13] = 0;
  EXPECT_EQ(Cells(SavedSlot::RowsFromCareerLevel(13)), thirteen);
}

TEST(SavedSlots, LabelsNameTheNextDay) {
  // One life reads "Live"; any other count, zero included, reads "Lives".
  EXPECT_EQ(SavedSlots::MakeLabel("Lane", "Day 5", 1, 7), "Lane, Day 5, 1 Live, $7");
  EXPECT_EQ(SavedSlots::MakeLabel("Lane", "Day 5", 0, 7), "Lane, Day 5, 0 Lives, $7");
  EXPECT_EQ(SavedSlots::MakeLabel("", "", 2, 0), ", , 2 Lives, $0");
  struct Case {
    int level, subLevel;
    bool named;
    int labelLevel, labelSub;
  };
  const Case cases[] = {
      {0, 4, true, 0, 4},   // the fifth day of the same level
      {0, 12, true, 1, 0},  // after the twelfth day: the next level's first day
      {2, 12, false, 0, 0}, // after the last labelled level: no names
      {3, 2, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Starts at -9 so that a named case shows LabelPosition wrote both outputs.
    int level = -9, sub = -9;
    EXPECT_EQ(SavedSlots::LabelPosition(c.level, c.subLevel, level, sub), c.named);
    if (c.named) {
      EXPECT_EQ(level, c.labelLevel);
      EXPECT_EQ(sub, c.labelSub);
    }
  }
}

TEST(SavedSlots, RestoreWithoutAnOpenCellKeepsThePosition) {
  PlayerProfile done("Ann");
  for (ProgressRow& row : done.mProgress)
    row.mCells.fill(1);
  int level = 1, subLevel = 6;
  // With every cell won there is no open cell, so RestoredPosition answers false and leaves both
  // outputs as they were.
  EXPECT_FALSE(SavedSlots::RestoredPosition(done, level, subLevel));
  EXPECT_EQ(level, 1);
  EXPECT_EQ(subLevel, 6);
}

TEST(SavedSlots, ASlotSavedBeforeTheDayOpensThatDayAgainFromTheFile) {
  // Ann stands at the start of her fourth day (three won, the fourth open). Saved there, a
  // restore, in memory or from the file, opens the fourth day; saved after a day, the next.
  for (const bool beforeTheDay : {true, false}) {
    SCOPED_TRACE(beforeTheDay ? "before the day" : "after the day");
    larktest::TempFolder folder;
    SaveTestStore store(folder.Path(), false);
    {
      SavedSlots slots;
      // With true the slot keeps the position before the open day, so a restore reopens cell 3;
      // with false the day counts as won and cell 4 opens.
      slots.StoreSlot(0, Ann(), "Ann's", beforeTheDay);
      ASSERT_TRUE(slots.SaveSlots(store, kEntry, "Ann", {"Ann"}));
    }
    SavedSlots slots;
    ASSERT_TRUE(slots.LoadSlots(store, kEntry, "Ann"));
    const SavedSlot* slot = slots.FindSlot("Ann", 0);
    ASSERT_NE(slot, nullptr);
    PlayerProfile restored("Ann");
    slot->RestoreInto(restored);
    int level = 7, subLevel = 7;
    ASSERT_TRUE(SavedSlots::RestoredPosition(restored, level, subLevel));
    EXPECT_EQ(level, 0);
    // The first open cell: cell 3 is the fourth day.
    EXPECT_EQ(subLevel, beforeTheDay ? 3 : 4);
  }
}
