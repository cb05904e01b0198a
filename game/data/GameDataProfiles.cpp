// The players of GameData: finding, adding and persisting the profiles.
#include "game/data/GameData.h"

#include "game/base/GameHost.h"

#include <algorithm>

namespace {

// Stands for the current player whenever mCurrentPlayerName is empty, both when a profile is made
// for it and when progress is looked up.
const char* const kNewPlayer = PlayersFile::kDefaultName;

} // namespace

std::vector<std::string> GameData::GetPlayerNames() const {
  std::vector<std::string> names;
  for (const auto& player : mPlayers)
    names.push_back(player->mName);
  return names;
}

// Only the first profile with that name is removed; an unknown name changes nothing.
void GameData::RemovePlayer(const std::string& name) {
  auto it = std::find_if(mPlayers.begin(), mPlayers.end(),
                         [&](const auto& player) { return player->mName == name; });
  if (it != mPlayers.end())
    mPlayers.erase(it);
}

// The name comparison is exact. A new profile is always appended, which GetCurrentPlayer relies
// on.
bool GameData::AddPlayer(const std::string& name) {
  for (const auto& player : mPlayers)
    if (player->mName == name)
      return false;
  mPlayers.push_back(std::make_unique<PlayerProfile>(name));
  return true;
}

// Never fails, and may change state: an empty current name is stored as kNewPlayer, and a name
// without a profile gets one appended.
PlayerProfile& GameData::GetCurrentPlayer() {
  if (mCurrentPlayerName.empty())
    mCurrentPlayerName = kNewPlayer;
  for (const auto& player : mPlayers)
    if (player->mName == mCurrentPlayerName)
      return *player;
  // The loop just found no match, so AddPlayer cannot refuse and back() is the new profile.
  AddPlayer(mCurrentPlayerName);
  return *mPlayers.back();
}

void GameData::StoreCurrentLevel() { GetCurrentPlayer().mLevel = mLevel; }

// Unlike GetCurrentPlayer this creates nothing. All cells stay -1 when no profile matches or the
// level is out of range: with three progress entries, level 3 or -1 gives all -1.
GameData::ProgressCells GameData::CurrentProgressCells(int level) const {
  ProgressCells cells;
  cells.fill(-1);
  const std::string& name = mCurrentPlayerName.empty() ? kNewPlayer : mCurrentPlayerName;
  for (const auto& player : mPlayers) {
    if (player->mName != name)
      continue;
    if (level >= 0 && size_t(level) < player->mProgress.size())
      cells = player->mProgress[size_t(level)].mCells;
    break;
  }
  return cells;
}

PlayersFile::Contents GameData::WriteProfiles() const {
  PlayersFile::Contents contents;
  contents.mCurrent = mCurrentPlayerName;
  // Profiles with an empty name are left out, but the current name is written even when empty.
  for (const auto& player : mPlayers)
    if (!player->mName.empty())
      contents.mPlayers.push_back({player->mName, player->mSlotXml});
  return contents;
}

bool GameData::SaveProfiles(const std::string& entryName, const std::string& packPath) {
  return PlayersFile::Save(GetSaves(), entryName, packPath, WriteProfiles());
}

// The current name is cleared first, so the file names no current player while the profiles are
// still written.
bool GameData::SaveEmptyProfiles(const std::string& packPath) {
  mCurrentPlayerName.clear();
  return SaveProfiles(PlayersFile::kEntryName, packPath);
}

std::string GameData::ChoosePlayersPack() {
  return GetSaves().ChooseWritablePack(PlayersFile::kSharedPack, PlayersFile::kLimitedPack);
}

namespace {

// Reads the players file the way the profile loader does: a missing shared file is
// written from the present list (with no current player when the list is being replaced),
// a missing limited one empty.
bool OpenPlayers(GameData& data, const std::string& entryName, bool keepCurrent,
                 PlayersFile::Contents& contents) {
  return PlayersFile::Open(
      data.GetSaves(), entryName,
      [&](const std::string& path) {
        // Clearing before the save is what keeps the current player out of the newly created
        // shared file.
        if (!keepCurrent)
          data.mCurrentPlayerName.clear();
        data.SaveProfiles(entryName, path);
      },
      [&](const std::string& path) { data.SaveEmptyProfiles(path); }, contents);
}

} // namespace

bool GameData::LoadProfiles(const std::string& entryName) {
  // Cleared before opening, so a failed load leaves no profiles.
  mPlayers.clear();
  PlayersFile::Contents contents;
  if (!OpenPlayers(*this, entryName, false, contents))
    return false;
  mCurrentPlayerName = contents.mCurrent;
  // mNoPlayer is only ever set here, never cleared.
  if (mCurrentPlayerName.empty())
    mNoPlayer = true;
  for (PlayersFile::Player& player : contents.mPlayers)
    mPlayers.push_back(std::make_unique<PlayerProfile>(
        PlayerProfile::FromPlayersFile(player.mName, std::move(player.mSlotXml))));
  // With no current player this creates the kNewPlayer profile when absent, so mLevel then comes
  // from a fresh profile.
  mLevel = GetCurrentPlayer().mLevel;
  return true;
}

bool GameData::LoadSavedProfiles() { return LoadProfiles(PlayersFile::kEntryName); }

// Only the slot XML of an entry named like the current player is copied; if several match, the
// last wins.
bool GameData::ReloadCurrentPlayerSlots(const std::string& entryName) {
  PlayersFile::Contents contents;
  // Only the slots are asked for: the current player stays who it is.
  if (!OpenPlayers(*this, entryName, true, contents))
    return false;
  PlayerProfile& current = GetCurrentPlayer();
  for (PlayersFile::Player& player : contents.mPlayers) {
    if (player.mName == current.mName)
      current.mSlotXml = std::move(player.mSlotXml);
  }
  return true;
}

// The store is built once, on first use; without a host it gets an empty folder and packs count as
// present.
SaveStore& GameData::GetSaves() {
  if (!mSaves) {
    GameHost* host = GetGameHost();
    mSaves = std::make_unique<SaveStore>(host ? host->GetUserDataFolder() : std::string(),
                                         host ? host->ArePacksPresent() : true);
  }
  return *mSaves;
}

// Unlike GetSaves, this asks the host on every call.
std::string GameData::GetSaveFolder() const {
  GameHost* host = GetGameHost();
  return host ? host->GetUserDataFolder() : std::string();
}
