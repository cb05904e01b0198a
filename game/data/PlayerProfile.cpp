/*
 * Builds player profiles and gives access to their progress grid. The constructors differ only in
 * how many all -1 progress rows they start with. FromPlayersFile starts from the three-row base
 * and adds the name, the slot texts and the variant lives in rising order. ProgressCell grows the
 * grid on demand, and CountReachedCells tallies it.
 */
#include "game/data/PlayerProfile.h"

#include <algorithm>

PlayerProfile::PlayerProfile() : mProgress(3) {}

PlayerProfile::PlayerProfile(const std::string& name) : mName(name), mProgress(4) {}

PlayerProfile PlayerProfile::FromPlayersFile(const std::string& name,
                                             std::vector<std::string> slotXml) {
  PlayerProfile profile;
  profile.mName = name;
  profile.mChoiceLives = {3, 4, 5};
  profile.mSlotXml = std::move(slotXml);
  return profile;
}

// Asking for level 5 on a three-row profile appends rows 3, 4 and 5, each all -1, before returning
// the cell. An index outside 0..11 makes ProgressRow's at() throw std::out_of_range.
int32_t& PlayerProfile::ProgressCell(int level, int index) {
  while (mProgress.size() <= size_t(level))
    mProgress.emplace_back();
  return mProgress[size_t(level)][index];
}

int PlayerProfile::CountReachedCells() const {
  int count = 0;
  // Rows past the fourth never count, so a three-row profile has at most 36 cells to count.
  const size_t rows = std::min<size_t>(mProgress.size(), 4);
  for (size_t row = 0; row < rows; ++row)
    for (int32_t cell : mProgress[row].mCells)
      if (cell >= 0)
        ++count;
  return count;
}
