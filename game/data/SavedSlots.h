// The data behind the saved-slots dialog: every slot of every player as the players file
// holds them, the labels of the current player's ten slot buttons, and storing, restoring
// and writing slots. A store rewrites the whole players file from this list, so the slots
// of the other players survive it.
#pragma once

#include "game/data/PlayersFile.h"
#include "game/data/SavedSlot.h"

#include <array>
#include <string>
#include <vector>

class PlayerProfile;
class SaveStore;

class SavedSlots {
public:
  static constexpr int kSlotCount = 10;
  static constexpr const char* kEmptyLabel = " --- ";

  SavedSlots();

  // Reads every slot of the players file; the current player's slots label their buttons.
  // False (no slots, every label " --- ") when the file cannot be read.
  bool LoadSlots(SaveStore& store, const std::string& entryName, const std::string& currentPlayer);

  // The label of slot button id (0..9).
  const std::string& GetLabel(int id) const;
  // The first slot of that owner and number; null when there is none.
  const SavedSlot* FindSlot(const std::string& owner, int id) const;

  // Stores the profile in its slot id under the label, replacing the slot of that owner
  // and number, or adding one. Before the day (its start panel), the open day is the one a
  // restore plays.
  void StoreSlot(int id, const PlayerProfile& profile, const std::string& label,
                 bool beforeTheDay = false);

  // The players document from these slots: "current" and, for every player name in list
  // order, the slots whose owner it is. Slots of players no longer listed are dropped.
  PlayersFile::Contents WritePlayers(const std::string& currentPlayer,
                                     const std::vector<std::string>& playerNames) const;
  // Writes the players file from these slots (the shared pack, or the limited one when
  // the shared one cannot be opened for update).
  bool SaveSlots(SaveStore& store, const std::string& entryName, const std::string& currentPlayer,
                 const std::vector<std::string>& playerNames) const;

  // "level, sub-level, n Lives, $cash", with "Live" for exactly one life.
  static std::string MakeLabel(const std::string& levelName, const std::string& subLevelName,
                               int lives, int cash);
  // The career level and 0-based sub-level index a stored slot's label names, from the
  // current level and 1-based sub-level: the next day of this level, or the first days of
  // the next level after the twelfth. False when the label names none.
  static bool LabelPosition(int level, int subLevel, int& labelLevel, int& labelSubIndex);
  // Where a restored profile continues: for each of the rows 0..2 the first open cell sets
  // the level and sub-level, so the last row holding one wins. False (both unchanged) when
  // no row holds an open cell.
  static bool RestoredPosition(const PlayerProfile& profile, int& level, int& subLevel);

  const std::vector<SavedSlot>& GetSlots() const { return mSlots; }

private:
  std::vector<SavedSlot> mSlots;
  std::array<std::string, kSlotCount> mLabels;
};
