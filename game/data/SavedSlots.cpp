/*
 * Keeps every player's saved slots in one list and the current player's ten button labels.
 * LoadSlots parses each slot's XML text into a SavedSlot. StoreSlot changes or appends the
 * in-memory slot and its label. SaveSlots then turns the whole list into players-file contents
 * through WritePlayers. The static helpers compose a slot's label and find where a restored
 * profile continues.
 */
#include "game/data/SavedSlots.h"

#include "game/data/PlayerProfile.h"
#include "game/data/SavePack.h"
#include "game/data/SaveStore.h"

#include <tinyxml.h>

namespace {

// Labels name days of the first three career levels.
constexpr int kLabelledLevels = 3;

} // namespace

// Every button starts empty, so a button whose slot is absent or belongs to another player keeps
// this label after a load.
SavedSlots::SavedSlots() { mLabels.fill(kEmptyLabel); }

bool SavedSlots::LoadSlots(SaveStore& store, const std::string& entryName,
                           const std::string& currentPlayer) {
  PlayersFile::Contents contents;
  if (!PlayersFile::OpenForSlots(store, entryName, contents))
    return false;
  for (const PlayersFile::Player& player : contents.mPlayers) {
    for (const std::string& slotXml : player.mSlotXml) {
      TiXmlDocument document;
      // A slot whose text does not parse as a "Slot" document is skipped, and so it is left out of
      // the next write.
      if (!ParseSaveDocument(slotXml, "Slot", document))
        continue;
      SavedSlot slot = SavedSlot::FromElement(*document.RootElement(), player.mName);
      // Only the ten buttons' numbers exist.
      if (slot.mId < 0 || slot.mId >= kSlotCount)
        continue;
      // When the current player has two slots with the same id, the later one's label wins, while
      // FindSlot returns the earlier one.
      if (slot.mOwner == currentPlayer)
        mLabels[static_cast<size_t>(slot.mId)] = slot.mName;
      mSlots.push_back(std::move(slot));
    }
  }
  return true;
}

const std::string& SavedSlots::GetLabel(int id) const {
  return mLabels.at(static_cast<size_t>(id));
}

const SavedSlot* SavedSlots::FindSlot(const std::string& owner, int id) const {
  for (const SavedSlot& slot : mSlots)
    if (slot.mOwner == owner && slot.mId == id)
      return &slot;
  return nullptr;
}

void SavedSlots::StoreSlot(int id, const PlayerProfile& profile, const std::string& label,
                           bool beforeTheDay) {
  bool found = false;
  // Every matching slot is overwritten, not only the first, so duplicates read from the file end
  // up equal.
  for (SavedSlot& slot : mSlots) {
    if (slot.mId == id && slot.mOwner == profile.mName) {
      slot.CopyFrom(profile, label, beforeTheDay);
      found = true;
    }
  }
  if (!found) {
    SavedSlot slot;
    slot.mOwner = profile.mName;
    slot.mId = id;
    slot.CopyFrom(profile, label, beforeTheDay);
    mSlots.push_back(std::move(slot));
  }
  // An id outside 0..9 still adds or changes a slot, but it sets no label.
  if (id >= 0 && id < kSlotCount)
    mLabels[static_cast<size_t>(id)] = label;
}

PlayersFile::Contents SavedSlots::WritePlayers(const std::string& currentPlayer,
                                               const std::vector<std::string>& playerNames) const {
  PlayersFile::Contents contents;
  contents.mCurrent = currentPlayer;
  for (const std::string& name : playerNames) {
    PlayersFile::Player player;
    player.mName = name;
    for (const SavedSlot& slot : mSlots)
      if (slot.mOwner == name)
        player.mSlotXml.push_back(slot.ToXml());
    contents.mPlayers.push_back(std::move(player));
  }
  return contents;
}

bool SavedSlots::SaveSlots(SaveStore& store, const std::string& entryName,
                           const std::string& currentPlayer,
                           const std::vector<std::string>& playerNames) const {
  const std::string packPath =
      store.PacksPresent()
          ? store.ChooseWritablePack(PlayersFile::kSharedPack, PlayersFile::kLimitedPack)
          : std::string();
  return PlayersFile::Save(store, entryName, packPath, WritePlayers(currentPlayer, playerNames));
}

std::string SavedSlots::MakeLabel(const std::string& levelName, const std::string& subLevelName,
                                  int lives, int cash) {
  // For example ("Park", "Day 3", 1, 250) gives "Park, Day 3, 1 Live, $250"; 0 or 2 lives give
  // "Lives".
  return levelName + ", " + subLevelName + ", " + std::to_string(lives) +
         (lives == 1 ? " Live, $" : " Lives, $") + std::to_string(cash);
}

bool SavedSlots::LabelPosition(int level, int subLevel, int& labelLevel, int& labelSubIndex) {
  // Below kCells, the 1-based current day doubles as the 0-based index of the next day: level 1,
  // sub-level 4 names level 1, index 4. At kCells or more the count runs into the next level, so
  // sub-level kCells on level 0 names level 1, index 0. A level past 2 names nothing.
  if (subLevel < ProgressRow::kCells) {
    if (level < 0 || level >= kLabelledLevels || subLevel < 0)
      return false;
    labelLevel = level;
    labelSubIndex = subLevel;
    return true;
  }
  const int nextSub = subLevel - ProgressRow::kCells;
  if (level + 1 < 0 || level + 1 >= kLabelledLevels || nextSub >= ProgressRow::kCells)
    return false;
  labelLevel = level + 1;
  labelSubIndex = nextSub;
  return true;
}

bool SavedSlots::RestoredPosition(const PlayerProfile& profile, int& level, int& subLevel) {
  bool found = false;
  // Only rows 0..2 are read, although a slot holds four, and the break leaves only the inner loop.
  // Rows rebuilt from a count hold at most one 0, so for them the result is that cell.
  for (int row = 0; row < 3 && row < static_cast<int>(profile.mProgress.size()); ++row) {
    for (int cell = 0; cell < ProgressRow::kCells; ++cell) {
      if (profile.mProgress[static_cast<size_t>(row)][cell] == 0) {
        level = row;
        subLevel = cell;
        found = true;
        break;
      }
    }
  }
  return found;
}
