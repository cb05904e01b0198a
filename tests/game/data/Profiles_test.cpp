/*
 * Runs GameData's player profiles end to end over a SaveTestStore that writes into a temporary
 * folder, either as packs or as loose files. Most tests build a Game and let LoadSavedProfiles
 * create or read the players file. They then change players and slots through the same calls the
 * dialogs use and build a second Game on the same folder to check what a restart brings back.
 * SavedSlots and HighScores read and write through the store GameData holds. The store's messages
 * and damage notices report any file that had to be set aside, restored or refused.
 */
#include "game/data/GameData.h"
#include "game/data/HighScores.h"
#include "game/data/SavedSlots.h"
#include "lark/base/SFOperator.h"

#include "SaveTestStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

const std::string kEntry = PlayersFile::kEntryName;

// A game whose save files go to the folder, as after a start of the application.
struct Game {
  // The raw pointer is taken before the move because the unique_ptr is empty afterwards; the store
  // itself passes to GameData.
  Game(const std::string& folder, bool packs) {
    auto saves = std::make_unique<SaveTestStore>(folder, packs);
    store = saves.get();
    data.SetSaves(std::move(saves));
  }
  GameData data;
  SaveTestStore* store;
};

// Loads the slots for the current player's name from the store on each call, so the labels reflect
// what was written rather than what GameData holds in memory.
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
  // Reloads so that the current profile's mSlotXml holds the slots just written to the file.
  ASSERT_TRUE(game.data.ReloadCurrentPlayerSlots(kEntry));
}

} // namespace

TEST(Profiles, FirstRunCreatesThePlayersFileAndAsksForAName) {
  for (bool packs : {true, false}) {
    larktest::TempFolder folder;
    Game game(folder.Path(), packs);
    // In both forms the first load writes a players file and sets up a placeholder player.
    ASSERT_TRUE(game.data.LoadSavedProfiles());
    EXPECT_TRUE(std::filesystem::exists(packs ? folder.File("players.sav") : folder.File(kEntry)));
    // mNoPlayer marks that only the placeholder exists, so a name has to be asked for.
    EXPECT_TRUE(game.data.mNoPlayer);
    EXPECT_EQ(game.data.mCurrentPlayerName, "New Player");
    ASSERT_EQ(game.data.GetPlayerNames(), std::vector<std::string>{"New Player"});
    // The placeholder starts with four progress rows.
    EXPECT_EQ(game.data.GetCurrentPlayer().mProgress.size(), 4u);
  }
}

// Names match exactly: a different case is a different player, an empty name is accepted, and
// removing an absent name such as "ANN" changes nothing.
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
  // Row 1 reads 1, 1, 0, 0 and gives sub-level 3, while the untouched row 0 and row 9 both give
  // -1.
  ann.mProgress[1][0] = 1;
  ann.mProgress[1][1] = 1;
  ann.mProgress[1][2] = 0;
  ann.mProgress[1][3] = 0;
  EXPECT_EQ(data.FindOpenSubLevel(1), 3);
  EXPECT_EQ(data.FindOpenSubLevel(0), -1);
  EXPECT_EQ(data.FindOpenSubLevel(9), -1);
  // StoreCurrentLevel copies the game's mLevel into the current player's profile.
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
      // The placeholder is removed so the file saved below holds only Ann and Ben.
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
      // Scores go through the same store, so they must also survive the restart.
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
    // After loading there are three progress rows, where the first-run placeholder had four.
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
      // Each StoreSlot saves the whole players file, so the backup made by Cid's save holds the
      // file from Ben's. That file has New Player, Ann and Ben, with Ben current and his slot 1
      // stored, which is exactly what the checks below expect.
      StoreSlot(game, 0, "Ann's day");
      game.data.mCurrentPlayerName = "Ben";
      StoreSlot(game, 1, "Ben's day");
      game.data.mCurrentPlayerName = "Cid";
      StoreSlot(game, 2, "Cid's day");
    }
    const std::string whole = larktest::ReadFileText(path);
    // Keeps the first two thirds of the file's bytes, cutting into the last save.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << whole.substr(0, whole.size() * 2 / 3);

    Game game(folder.Path(), packs);
    ASSERT_TRUE(game.data.LoadSavedProfiles());
    // The players of the save before the last one are back; the damaged file is kept.
    EXPECT_EQ(game.data.GetPlayerNames(), (std::vector<std::string>{"New Player", "Ann", "Ben"}));
    EXPECT_EQ(game.data.mCurrentPlayerName, "Ben");
    EXPECT_EQ(SlotLabels(game)[1], "Ben's day");
    game.data.mCurrentPlayerName = "Ann";
    // Switching the current name is enough for SlotLabels to read Ann's slots.
    EXPECT_EQ(SlotLabels(game)[0], "Ann's day");
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    // Two messages in order: the file was damaged, then the previous save was used.
    ASSERT_EQ(game.store->GetMessages().size(), 2u);
    EXPECT_NE(game.store->GetMessages()[0].find("damaged"), std::string::npos);
    EXPECT_NE(game.store->GetMessages()[1].find("previous save"), std::string::npos);
  }
}

// The largest players files the game itself writes: many players, each with every slot
// filled, and names longer than the name prompt allows. Whatever is written is read back.
TEST(Profiles, TheLargestPlayersFilesTheGameWritesAreReadBack) {
  for (bool packs : {true, false}) {
    // Twenty-five and eighty players; at eighty the file sizes are checked below to confirm that
    // large files were written.
    for (int players : {25, 80}) {
      SCOPED_TRACE(std::string(packs ? "packs, " : "loose files, ") + std::to_string(players));
      larktest::TempFolder folder;
      std::vector<std::string> names;
      {
        Game game(folder.Path(), packs);
        ASSERT_TRUE(game.data.LoadSavedProfiles());
        game.data.RemovePlayer("New Player");
        game.data.mCurrentPlayerName = "Ann";
        PlayerProfile& ann = game.data.GetCurrentPlayer();
        ann.mCash = 123456;
        // Twelve tutorials seen and a six-digit cash amount lengthen each slot text.
        ann.mTutorialsSeen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        for (int id = 0; id < SavedSlots::kSlotCount; ++id)
          StoreSlot(game, id, "Harbour, Day " + std::to_string(id) + ", 3 Lives, $123456");
        const std::vector<std::string> slots = ann.mSlotXml;
        for (int i = 1; i < players; ++i) {
          game.data.AddPlayer("Player" + std::to_string(i));
          // Every other player gets Ann's full set of slot texts directly, without a save per
          // player.
          game.data.mPlayers.back()->mSlotXml = slots;
        }
        names = game.data.GetPlayerNames();
        ASSERT_TRUE(game.data.SaveProfiles(kEntry, game.data.ChoosePlayersPack()));
      }
      const std::string path = packs ? folder.File("players.sav") : folder.File(kEntry);
      if (players == 80) {
        // Packs compress the repeated slot texts, so the bound for a pack is far lower than the
        // bound for the plain file.
        EXPECT_GT(std::filesystem::file_size(path), packs ? 1000u : 100000u);
      }
      Game game(folder.Path(), packs);
      ASSERT_TRUE(game.data.LoadSavedProfiles());
      EXPECT_EQ(game.data.GetPlayerNames(), names);
      // Every player comes back with all kSlotCount slots.
      for (const auto& player : game.data.mPlayers)
        EXPECT_EQ(player->mSlotXml.size(), size_t(SavedSlots::kSlotCount)) << player->mName;
      // Ann stays current, so slot 9 of the restarted game is hers.
      EXPECT_EQ(SlotLabels(game)[9], "Harbour, Day 9, 3 Lives, $123456");
      EXPECT_TRUE(game.store->GetMessages().empty());
      EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    }
  }
}

TEST(Profiles, LongerNamesThanTheGameTakesAreCutNotRefused) {
  larktest::TempFolder folder;
  {
    Game game(folder.Path(), false);
    ASSERT_TRUE(game.data.LoadSavedProfiles());
    game.data.RemovePlayer("New Player");
    // Written by an older build or by hand: names no field of the game would take.
    for (const char* name : {"Annabelle Longname", "Bernadette Smith", "Bernadette S",
                             "Zo\xC3\xABZo\xC3\xABZoZ\xC3\xABZ"})
      game.data.AddPlayer(name);
    game.data.mCurrentPlayerName = "Annabelle Longname";
    game.data.GetCurrentPlayer().mSlotXml = {"<Slot id=\"1\" name=\"kept\"/>"};
    ASSERT_TRUE(game.data.SaveProfiles(kEntry, ""));
  }
  Game game(folder.Path(), false);
  // Names are cut to twelve bytes on load, so "Annabelle Longname" becomes "Annabelle Lo". The
  // last name takes bytes as Zo 2, ë 2, Zo 2, ë 2, ZoZ 3, ë 2, Z 1. Its next ë would take bytes 12
  // and 13, so only the first eleven bytes are kept.
  ASSERT_TRUE(game.data.LoadSavedProfiles());
  // "Bernadette Smith" would become another player's name, so it stays whole; the last name
  // is cut before its two-byte letter rather than through it.
  EXPECT_EQ(game.data.GetPlayerNames(),
            (std::vector<std::string>{"Annabelle Lo", "Bernadette Smith", "Bernadette S",
                                      "Zo\xC3\xABZo\xC3\xABZoZ"}));
  // The current name follows its player through the cut, and the slots stay with it.
  EXPECT_EQ(game.data.mCurrentPlayerName, "Annabelle Lo");
  EXPECT_EQ(game.data.GetCurrentPlayer().mSlotXml.size(), 1u);
  EXPECT_EQ(SlotLabels(game)[1], "kept");
  EXPECT_TRUE(game.store->GetMessages().empty());
}

TEST(Profiles, ANameTypedOnThePlayersPageKeepsItsSlotsInTheRunAndAfterARestart) {
  // The players page takes names of up to twelve letters, the name prompt eight.
  for (const char* name : {"Bea", "Bernadette", "Christopher1"}) {
    SCOPED_TRACE(name);
    larktest::TempFolder folder;
    {
      Game game(folder.Path(), true);
      ASSERT_TRUE(game.data.LoadSavedProfiles());
      game.data.AddPlayer(name);
      game.data.mCurrentPlayerName = name;
      ASSERT_TRUE(game.data.SaveProfiles(kEntry, game.data.ChoosePlayersPack()));
      StoreSlot(game, 0, "Monday");
      StoreSlot(game, 1, "Tuesday");
      const std::vector<std::string> labels = SlotLabels(game);
      EXPECT_EQ(labels[0], "Monday");
      EXPECT_EQ(labels[1], "Tuesday");
    }
    Game game(folder.Path(), true);
    ASSERT_TRUE(game.data.LoadSavedProfiles());
    EXPECT_EQ(game.data.mCurrentPlayerName, name);
    // The placeholder was never removed, so it stays first in the list.
    EXPECT_EQ(game.data.GetPlayerNames(), (std::vector<std::string>{"New Player", name}));
    const std::vector<std::string> labels = SlotLabels(game);
    EXPECT_EQ(labels[0], "Monday");
    EXPECT_EQ(labels[1], "Tuesday");
  }
}

TEST(Profiles, APlayersFileTooLargeToReadBackIsNotWrittenAndTheOldOneStays) {
  larktest::TempFolder folder;
  Game game(folder.Path(), true);
  ASSERT_TRUE(game.data.LoadSavedProfiles());
  game.data.mCurrentPlayerName = "Ann";
  StoreSlot(game, 0, "Ann's day");
  // Snapshot of the pack after a normal save, compared again after the refused one.
  const std::string before = larktest::ReadFileText(folder.File("players.sav"));
  // Slot texts of random letters, which compress little, past the pack reader's bound.
  std::mt19937 random(3);
  for (int i = 0; i < 700; ++i) {
    std::string label;
    for (int k = 0; k < 1600; ++k)
      label += char('a' + random() % 26);
    game.data.GetCurrentPlayer().mSlotXml.push_back("<Slot id=\"1\" name=\"" + label + "\"/>");
  }
  // The save is refused, and the pack on disk stays byte for byte the one written before.
  EXPECT_FALSE(game.data.SaveProfiles(kEntry, game.data.ChoosePlayersPack()));
  EXPECT_EQ(larktest::ReadFileText(folder.File("players.sav")), before);
  ASSERT_EQ(game.store->GetMessages().size(), 1u);
  EXPECT_NE(game.store->GetMessages()[0].find("could not be written"), std::string::npos);
}

// What the player is told at start-up about a damaged players file: the file, the backup
// restored and its date, or that the list starts empty; and where the damaged copy lies.
TEST(Profiles, ADamagedPlayersFileGivesTheNoticeThePlayerIsShown) {
  for (bool withBackup : {true, false}) {
    SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
    larktest::TempFolder folder;
    const std::string path = folder.File("players.sav");
    {
      Game game(folder.Path(), true);
      ASSERT_TRUE(game.data.LoadSavedProfiles());
      game.data.mCurrentPlayerName = "Ann";
      StoreSlot(game, 0, "Ann's day");
      StoreSlot(game, 1, "Ann's next day");
    }
    // Without the backup there is nothing to restore, so the notice must say the list starts
    // empty.
    if (!withBackup)
      std::filesystem::remove(path + ".bak");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a pack at all";
    Game game(folder.Path(), true);
    ASSERT_TRUE(game.data.LoadSavedProfiles());
    // TakeDamageNotices hands the notices over once; the check at the end shows a second call
    // returns none.
    const std::vector<std::string> notices = game.store->TakeDamageNotices();
    ASSERT_EQ(notices.size(), 1u);
    const std::string& notice = notices[0];
    EXPECT_NE(notice.find("\"" + path + "\" was damaged"), std::string::npos) << notice;
    EXPECT_NE(notice.find("kept as \"" + path + ".damaged\""), std::string::npos) << notice;
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    if (withBackup) {
      EXPECT_NE(notice.find("restored"), std::string::npos) << notice;
      EXPECT_NE(notice.find(" at "), std::string::npos) << "the backup's date: " << notice;
      // The backup brought Ann back as the current player.
      EXPECT_EQ(game.data.mCurrentPlayerName, "Ann");
    } else {
      EXPECT_NE(notice.find("starts empty"), std::string::npos) << notice;
    }
    EXPECT_TRUE(game.store->TakeDamageNotices().empty()) << "told once";
  }
}

// An emptied players file with a good backup beside it is damaged like any other: set aside,
// the backup put back and the player told, and the next save does not write an empty list
// over it. An empty pack without a backup is what an interrupted first write leaves: it is
// started anew without a word; an empty plain file (never written so) is told of.
TEST(Profiles, AnEmptiedPlayersFileIsDamagedWhenItHasABackup) {
  for (bool packs : {true, false}) {
    for (bool withBackup : {true, false}) {
      SCOPED_TRACE(std::string(packs ? "packs, " : "loose files, ") +
                   (withBackup ? "with a backup" : "without a backup"));
      larktest::TempFolder folder;
      const std::string path = packs ? folder.File("players.sav") : folder.File(kEntry);
      {
        Game game(folder.Path(), packs);
        ASSERT_TRUE(game.data.LoadSavedProfiles());
        game.data.mCurrentPlayerName = "Ann";
        StoreSlot(game, 0, "Ann's day");
        StoreSlot(game, 1, "Ann's next day");
      }
      // Two stores in a row leave a backup beside the players file.
      ASSERT_TRUE(std::filesystem::exists(path + ".bak"));
      if (!withBackup)
        std::filesystem::remove(path + ".bak");
      // Empties the file in place, keeping its name.
      std::filesystem::resize_file(path, 0);
      {
        Game game(folder.Path(), packs);
        ASSERT_TRUE(game.data.LoadSavedProfiles());
        const std::vector<std::string> notices = game.store->TakeDamageNotices();
        if (!withBackup) {
          EXPECT_EQ(notices.size(), packs ? 0u : 1u);
          if (!notices.empty()) {
            EXPECT_NE(notices[0].find("starts empty"), std::string::npos) << notices[0];
          }
          EXPECT_EQ(game.data.GetPlayerNames(), std::vector<std::string>{"New Player"});
          // The restore checks and the second restart apply only when a backup existed.
          continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("restored"), std::string::npos) << notices[0];
        EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
        // The backup is the file as it was before the last store.
        EXPECT_EQ(game.data.mCurrentPlayerName, "Ann");
        EXPECT_EQ(SlotLabels(game)[0], "Ann's day");
        // Saving after the restore writes Ann back. The restart below finds her with no notices,
        // so the empty file did not replace the restored list.
        ASSERT_TRUE(game.data.SaveProfiles(kEntry, game.data.ChoosePlayersPack()));
      }
      Game game(folder.Path(), packs);
      ASSERT_TRUE(game.data.LoadSavedProfiles());
      EXPECT_EQ(game.data.mCurrentPlayerName, "Ann");
      EXPECT_EQ(SlotLabels(game)[0], "Ann's day");
      EXPECT_TRUE(game.store->TakeDamageNotices().empty());
    }
  }
}

// A players file in the ordinary format, its block plainly compressed however well it
// compresses, is read back: many players with the same slots compress far more than 50 times.
TEST(Profiles, APlayersFileThatCompressesVeryWellIsReadBack) {
  larktest::TempFolder folder;
  // Built by hand: 400 players, each with ten identical slot elements, so the text repeats
  // heavily.
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Players current=\"P0\">";
  const int players = 400;
  for (int i = 0; i < players; ++i) {
    text += "<Player name=\"P" + std::to_string(i) + "\">";
    for (int id = 0; id < 10; ++id)
      text += "<Slot id=\"" + std::to_string(id) +
              "\" name=\"Harbour, Day 1, 3 Lives, $100\" cash=\"100\" lives=\"3\" "
              "career_level=\"1\" points=\"0\" tutorial=\"\" upgrades=\"\"/>";
    text += "</Player>";
  }
  text += "</Players>";
  SFOperator pack;
  // The text must be more than sixty times its compressed size.
  ASSERT_GT(int64_t(text.size()), int64_t(pack.CompressedSize(text)) * 60);
  SFOperator::PackContents contents;
  // A one-entry index naming kEntry at position 0 with the compressed size of the text.
  contents.index = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><file name=\"" + kEntry +
                   "\" real_size=\"0\" size=\"" + std::to_string(pack.CompressedSize(text)) +
                   "\" position=\"0\" path=\"\"/></root>";
  contents.entries.push_back(text);
  contents.fileName = folder.File("players.sav");
  // The pack is written directly with SFOperator, without PlayersFile, so loading must accept a
  // block written this way.
  ASSERT_TRUE(pack.WritePack(contents));

  Game game(folder.Path(), true);
  ASSERT_TRUE(game.data.LoadSavedProfiles());
  EXPECT_EQ(game.data.GetPlayerNames().size(), size_t(players));
  EXPECT_EQ(game.data.mCurrentPlayerName, "P0");
  EXPECT_EQ(SlotLabels(game)[9], "Harbour, Day 1, 3 Lives, $100");
  EXPECT_TRUE(game.store->GetMessages().empty());
  // Nothing is set aside, so the file counts as good.
  EXPECT_FALSE(std::filesystem::exists(folder.File("players.sav.damaged")));
}

TEST(Profiles, WhatKilledSavesLeftBehindIsRemovedAtStart) {
  larktest::TempFolder folder;
  // Leftovers with ".tmp" endings named after the packs and plain entry passed below, some
  // numbered and one on a backup; each is expected to be removed.
  const std::vector<std::string> left = {
      folder.Write("players.sav.tmp", "half a pack"),
      folder.Write("scores.sav.bak.tmp2147483647", "half a backup"),
      folder.Write(kEntry + ".tmp2147483647", "half a plain file"),
  };
  // Kept: the pack itself, a damaged copy, and a temporary of a pack not named in the call.
  const std::vector<std::string> kept = {
      folder.Write("players.sav", "the pack"),
      folder.Write("players.sav.damaged", "kept for the player"),
      folder.Write("other.sav.tmp", "not ours"),
  };
  SaveTestStore store(folder.Path(), true);
  // The first list names packs and the second names plain entries; only temporaries built from
  // these names are expected to go.
  store.RemoveTemporaries({"players.sav", "scores.sav"}, {kEntry});
  for (const std::string& path : left)
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  for (const std::string& path : kept)
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}
