// One named player's career state. The players file keeps only the name and the saved
// slots; everything else reaches the file inside a saved slot.
#pragma once

#include "game/data/OwnedUpgrade.h"
#include "game/data/ProgressRow.h"

#include <array>
#include <string>
#include <vector>

class PlayerProfile {
public:
  // Three rows of -1: the base of every profile read from the players file.
  PlayerProfile();
  // Four rows of -1: a player made by name.
  explicit PlayerProfile(const std::string& name);

  // The profile as the players file gives it back: three rows, lives 4, the variant lives
  // 3, 4, 5 and the stored slot texts.
  static PlayerProfile FromPlayersFile(const std::string& name, std::vector<std::string> slotXml);

  // The number of cells that are 0 or more in the first four rows.
  int CountReachedCells() const;
  // Cell index (0..11) of the level's progress row; a row the profile lacks is added first,
  // so a cell is never written past the rows.
  int32_t& ProgressCell(int level, int index);

  std::string mName;
  // Tutorial indexes (level x 12 + sub-level - 1) already seen.
  std::vector<int> mTutorialsSeen;
  std::vector<ProgressRow> mProgress;
  int mLives = 4;
  int mLevel = 0;
  // The career score.
  int mPoints = 0;
  // Money to spend in the career shop.
  int mCash = 0;
  std::vector<OwnedUpgrade> mUpgrades;
  // The player's "Slot" elements of the players file, each as its XML text.
  std::vector<std::string> mSlotXml;
  float mVariantDayTime = 0.0f;
  int mVariantResult = 0;
  // Lives of a second-list day by the choice 0..2.
  std::array<int, 3> mChoiceLives = {5, 4, 3};
};
