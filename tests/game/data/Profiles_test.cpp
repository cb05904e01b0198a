#include "game/data/GameData.h"
#include "game/data/HighScores.h"
#include "game/data/SavedSlots.h"

#include "SaveTestStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const std::string kEntry = PlayersFile::kEntryName;

// A game whose save files go to the folder, as after a start of the application.
struct Game {
  Game(const std::string& folder, bool packs) {
    auto saves = std::make_unique<SaveTestStore>(folder, packs);
    store = saves.get();
    data.SetSaves(std::move(saves));
  }
  GameData data;
  SaveTestStore* store;
};

std::vector<std::string> SlotLabels(Game& game) {
  SavedSlots slots;
  slots.LoadSlots(*game.store, kEntry, game.data.GetCurrentPlayer().mName);
  std::vector<std::string> labels;
  for (int id = 0; id < SavedSlots::kSlotCount; ++id)
    labels.push_back(slots.GetLabel(id));
  return labels;
}

// Stores the current player's state in a slot the way the slots dialog does.
void StoreSlot(Game& game, int id, const std::string& label) {
  SavedSlots slots;
  slots.LoadSlots(*game.store, kEntry, game.data.GetCurrentPlayer().mName);
  slots.StoreSlot(id, game.data.GetCurrentPlayer(), label);
  ASSERT_TRUE(slots.SaveSlots(*game.store, kEntry, game.data.GetCurrentPlayer().mName,
                              game.data.GetPlayerNames()));
  ASSERT_TRUE(game.data.ReloadCurrentPlayerSlots(kEntry));
}

} // namespace

TEST(Profiles, FirstRunCreatesThePlayersFileAndAsksForAName) {
  for (bool packs : {true, false}) {
    larktest::TempFolder folder;
    Game game(folder.Path(), packs);
    ASSERT_TRUE(game.data.LoadSavedProfiles());
    EXPECT_TRUE(std::filesystem::exists(packs ? folder.File("players.sav") : folder.File(kEntry)));
    EXPECT_TRUE(game.data.mNoPlayer);
    EXPECT_EQ(game.data.mCurrentPlayerName, "New Player");
    ASSERT_EQ(game.data.GetPlayerNames(), std::vector<std::string>{"New Player"});
    EXPECT_EQ(game.data.GetCurrentPlayer().mProgress.size(), 4u);
  }
}

TEST(Profiles, PlayersAreFoundByExactName) {
  GameData data;
  EXPECT_TRUE(data.AddPlayer("Ann"));
  EXPECT_FALSE(data.AddPlayer("Ann"));
  EXPECT_TRUE(data.AddPlayer("ann"));
  EXPECT_TRUE(data.AddPlayer(""));
  data.RemovePlayer("ANN");
  EXPECT_EQ(data.GetPlayerNames(), (std::vector<std::string>{"Ann", "ann", ""}));
  data.RemovePlayer("ann");
  EXPECT_EQ(data.GetPlayerNames(), (std::vector<std::string>{"Ann", ""}));
  // Players without a name are not written.
  data.mCurrentPlayerName = "Ann";
  const PlayersFile::Contents contents = data.WriteProfiles();
  ASSERT_EQ(contents.mPlayers.size(), 1u);
  EXPECT_EQ(contents.mPlayers[0].mName, "Ann");
  EXPECT_EQ(contents.mCurrent, "Ann");
}

TEST(Profiles, CareerPositionReadsTheCurrentPlayersRows) {
  GameData data;
  data.mCurrentPlayerName = "Ann";
  PlayerProfile& ann = data.GetCurrentPlayer();
  ann.mProgress[1][0] = 1;
  ann.mProgress[1][1] = 1;
  ann.mProgress[1][2] = 0;
  ann.mProgress[1][3] = 0;
  EXPECT_EQ(data.FindOpenSubLevel(1), 3);
  EXPECT_EQ(data.FindOpenSubLevel(0), -1);
  EXPECT_EQ(data.FindOpenSubLevel(9), -1);
  data.mLevel = 2;
  data.StoreCurrentLevel();
  EXPECT_EQ(ann.mLevel, 2);
}

TEST(Profiles, PlayersSlotsAndScoresSurviveARestart) {
  for (bool packs : {true, false}) {
    SCOPED_TRACE(packs ? "packs" : "loose files");
    larktest::TempFolder folder;
    {
      Game game(folder.Path(), packs);
      ASSERT_TRUE(game.data.LoadSavedProfiles());
      game.data.RemovePlayer("New Player");
      game.data.mCurrentPlayerName = "Ann";
      game.data.AddPlayer("Ann");
      game.data.AddPlayer("Ben");
      ASSERT_TRUE(game.data.SaveProfiles(kEntry, game.data.ChoosePlayersPack()));
      PlayerProfile& ann = game.data.GetCurrentPlayer();
      ann.mLives = 3;
      ann.mCash = 40;
      ann.mProgress[0][0] = 0;
      StoreSlot(game, 2, "Lane, Day 1, 3 Lives, $40");
      EXPECT_EQ(ann.mSlotXml.size(), 1u);
      HighScores scores;
      scores.SetStore(game.store);
      scores.SubmitScore("Ann", 1234);
    }
    Game game(folder.Path(), packs);
    ASSERT_TRUE(game.data.LoadSavedProfiles());
    EXPECT_FALSE(game.data.mNoPlayer);
    EXPECT_EQ(game.data.GetPlayerNames(), (std::vector<std::string>{"Ann", "Ben"}));
    const PlayerProfile& ann = game.data.GetCurrentPlayer();
    EXPECT_EQ(ann.mName, "Ann");
    // The file keeps names and slots only: the rest comes back from a slot.
    EXPECT_EQ(ann.mLives, 4);
    EXPECT_EQ(ann.mCash, 0);
    EXPECT_EQ(ann.mProgress.size(), 3u);
    EXPECT_EQ(ann.mChoiceLives, (std::array<int, 3>{3, 4, 5}));
    EXPECT_EQ(ann.mSlotXml.size(), 1u);
    EXPECT_EQ(SlotLabels(game)[2], "Lane, Day 1, 3 Lives, $40");
    HighScores scores;
    scores.SetStore(game.store);
    scores.FetchScores(HighScores::kLocal);
    ASSERT_EQ(scores.mEntries.size(), 1u);
    EXPECT_EQ(scores.mEntries[0].mCount, 1234);
    EXPECT_TRUE(game.store->GetMessages().empty());
  }
}

TEST(Profiles, TruncatedPlayersFileDoesNotLoseTheOtherPlayers) {
  for (bool packs : {true, false}) {
    SCOPED_TRACE(packs ? "packs" : "loose files");
    larktest::TempFolder folder;
    const std::string path = packs ? folder.File("players.sav") : folder.File(kEntry);
    {
      Game game(folder.Path(), packs);
      ASSERT_TRUE(game.data.LoadSavedProfiles());
      game.data.mCurrentPlayerName = "Ann";
      StoreSlot(game, 0, "Ann's day");
      game.data.mCurrentPlayerName = "Ben";
      StoreSlot(game, 1, "Ben's day");
      game.data.mCurrentPlayerName = "Cid";
      StoreSlot(game, 2, "Cid's day");
    }
    const std::string whole = larktest::ReadFileText(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << whole.substr(0, whole.size() * 2 / 3);

    Game game(folder.Path(), packs);
    ASSERT_TRUE(game.data.LoadSavedProfiles());
    // The players of the save before the last one are back; the damaged file is kept.
    EXPECT_EQ(game.data.GetPlayerNames(), (std::vector<std::string>{"New Player", "Ann", "Ben"}));
    EXPECT_EQ(game.data.mCurrentPlayerName, "Ben");
    EXPECT_EQ(SlotLabels(game)[1], "Ben's day");
    game.data.mCurrentPlayerName = "Ann";
    EXPECT_EQ(SlotLabels(game)[0], "Ann's day");
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    ASSERT_EQ(game.store->GetMessages().size(), 2u);
    EXPECT_NE(game.store->GetMessages()[0].find("damaged"), std::string::npos);
    EXPECT_NE(game.store->GetMessages()[1].find("previous save"), std::string::npos);
  }
}
