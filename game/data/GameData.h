// The configuration and profile data of the running game: the players, the cake and
// customer catalogues, the two level lists and the position in the career. The
// application embeds one.
#pragma once

#include "game/data/CareerLevel.h"
#include "game/data/ConfigSource.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayersFile.h"
#include "game/data/SaveStore.h"
#include "game/data/ZeriCatalog.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameApp;
class SFOperator;

class GameData {
public:
  using ProgressCells = std::array<int, kProgressCells>;

  GameData();
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // ---- configuration files ----
  // The open configuration pack, asked before the loose files; null in loose-file mode.
  // Not owned.
  void SetConfigPack(SFOperator* pack) { mConfig.SetPack(pack); }
  ConfigSource& GetConfig() { return mConfig; }

  // The cake catalogue from its file ("MainConfig/cakes.xml"); false, reported, when the
  // file is missing or unsound.
  bool LoadCakes(const std::string& fileName);
  // The customer catalogue from its file ("MainConfig/customers.xml"); the same rule.
  bool LoadCustomers(const std::string& fileName);
  // The career list and every level file it names, appended to mCareerLevels. A missing or
  // unsound file is reported and nothing is added.
  bool LoadCareerLevels(const std::string& fileName);
  // One level file, appended to mCareerLevels when sound.
  bool LoadCareerLevelFile(const std::string& fileName);

  // ---- career position ----
  // A copy of the current sub-level of the mode's list. In a mode without a list, an empty
  // SubLevel; a position outside the list is reported and gives an empty SubLevel too.
  SubLevel GetCurrentSubLevel() const;
  // Whether the position names an existing sub-level of the mode's list.
  bool HasCurrentSubLevel() const;
  // Moves the position one sub-level on. Within a career level: an empty SubLevel (the
  // caller reads the new one when it needs it). Past a level's last sub-level: the open
  // sub-level of the next level that is not finished, returned as a copy; when every later
  // level is finished the position stays at the last level's last sub-level. In mode 1 the
  // sub-level stops at the level's last one.
  SubLevel AdvanceSubLevel();
  // The 0-based index of the last open cell (0) of the current player's row for a level;
  // -1 when none is open but some cell was never reached; -2 when every cell is done.
  int FindOpenSubLevel(int level) const;
  // The same rule on one row of cells.
  static int FindOpenCell(const ProgressCells& cells);

  // ---- players ----
  // Name of the current player; "" before any.
  std::string mCurrentPlayerName;
  // Every player, in the order read or added. Names are unique and compared exactly.
  std::vector<std::unique_ptr<PlayerProfile>> mPlayers;
  // The current player's progress row of a level, for the career position; by default the
  // row of the current player's profile (all -1 when the profile has no such row).
  std::function<ProgressCells(int level)> mProgressCells;

  // The names of the players in list order, empty names included.
  std::vector<std::string> GetPlayerNames() const;
  // Removes the first player of exactly that name; nothing when there is none.
  void RemovePlayer(const std::string& name);
  // Adds a new player (four rows of -1, four lives); false, with nothing changed, when a
  // player of exactly that name exists.
  bool AddPlayer(const std::string& name);
  // The current player's profile; an empty current name becomes "New Player", and a
  // profile of the current name is added when there is none. Never fails.
  PlayerProfile& GetCurrentPlayer();
  // The current player's mLevel = the current level.
  void StoreCurrentLevel();

  // The players document: "current" and, for every player with a name, its slot texts.
  PlayersFile::Contents WriteProfiles() const;
  // Writes the players file: at packPath with packs, else as the plain file entryName.
  // False when it could not be written (the previous file stays).
  bool SaveProfiles(const std::string& entryName, const std::string& packPath);
  // Empties the current player name, then SaveProfiles of "saved/playerslots.xml".
  bool SaveEmptyProfiles(const std::string& packPath);
  // The pack the players file is written to: "players.sav" of the user-data folder, or
  // "playerslimited.sav" when the shared one cannot be opened for update by this account.
  std::string ChoosePlayersPack();
  // Replaces the player list by the players file's players (each with default values and
  // its slot texts; the file keeps nothing else). A missing file is created from the
  // present list; a damaged one is kept aside and reported. False when no file could be
  // read; the list is then empty.
  bool LoadProfiles(const std::string& entryName);
  // LoadProfiles of "saved/playerslots.xml", at start-up.
  bool LoadSavedProfiles();
  // Replaces the current player's slot texts by those the players file now holds.
  bool ReloadCurrentPlayerSlots(const std::string& entryName);

  // Where the save files live: the application's user-data folder and file mode unless a
  // store was given (tests give one in a folder of their own).
  SaveStore& GetSaves();
  void SetSaves(std::unique_ptr<SaveStore> saves) { mSaves = std::move(saves); }
  // The user-data folder; "" without an application.
  std::string GetSaveFolder() const;

  // ---- catalogues and level lists ----
  ZeriCatalog mZeriCatalog;
  CustomerCatalog mCustomerCatalog;
  // The career, in the order of "MainConfig/levels_career.xml".
  std::vector<CareerLevel> mCareerLevels;
  // The second level list, used in mode 1. No game file fills it.
  std::vector<VariantLevel> mVariantLevels;

  // Set when the players file names no current player; the main menu reads and clears it.
  bool mNoPlayer = false;
  // Back pointer, set by the application; not owned.
  GameApp* mApp = nullptr;
  // Current level, 0-based index into the mode's list.
  int mLevel = 0;
  // Current sub-level, 1-based (0: before the first day).
  int mSubLevel = 0;
  // 0: the career list; 1: the variant list; other values: no level list.
  int mMode = 0;

private:
  ProgressCells CurrentProgressCells(int level) const;

  std::unique_ptr<SaveStore> mSaves;
  // The sub-levels of the mode's current level; null (reported when asked to) when there
  // is none.
  const std::vector<SubLevel>* CurrentSubLevels(bool report) const;

  ConfigSource mConfig;
};
