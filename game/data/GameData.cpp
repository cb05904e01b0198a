/*
 * Loads the cake and customer catalogues and the career levels through one ConfigSource, and moves
 * the position given by mMode, mLevel and mSubLevel through the mode's level list. The career rows
 * of progress cells come from mProgressCells, which the constructor points at
 * CurrentProgressCells, and FindOpenCell turns such a row into the sub-level to resume.
 */
#include "game/data/GameData.h"

#include "game/data/CareerLevelReader.h"
#include "game/data/DataError.h"

#include <algorithm>

// The lambda captures this; GameData can be neither copied nor moved, so the captured pointer
// cannot outlive its object through a copy.
GameData::GameData() : mProgressCells([this](int level) { return CurrentProgressCells(level); }) {}

GameData::~GameData() = default;

bool GameData::LoadCakes(const std::string& fileName) {
  return mZeriCatalog.Load(mConfig, fileName);
}

bool GameData::LoadCustomers(const std::string& fileName) {
  return mCustomerCatalog.Load(mConfig, fileName);
}

bool GameData::LoadCareerLevels(const std::string& fileName) {
  return CareerLevelReader(mConfig).ReadCareer(fileName, mCareerLevels);
}

bool GameData::LoadCareerLevelFile(const std::string& fileName) {
  return CareerLevelReader(mConfig).ReadLevelFile(fileName, mCareerLevels);
}

// A mode other than 0 or 1 returns null before the bounds test, so it is never reported even when
// report is true.
const std::vector<SubLevel>* GameData::CurrentSubLevels(bool report) const {
  const char* listName = mMode == 0 ? "career" : "variant";
  size_t count = mMode == 0 ? mCareerLevels.size() : mMode == 1 ? mVariantLevels.size() : 0;
  if (mMode != 0 && mMode != 1)
    return nullptr;
  if (mLevel < 0 || size_t(mLevel) >= count) {
    if (report)
      ReportDataError(std::string("No level ") + std::to_string(mLevel) + " in the " + listName +
                      " list, which has " + std::to_string(count));
    return nullptr;
  }
  return mMode == 0 ? &mCareerLevels[size_t(mLevel)].mSubLevels
                    : &mVariantLevels[size_t(mLevel)].mSubLevels;
}

// mSubLevel is 1-based, so 0 (before the first day) gives false.
bool GameData::HasCurrentSubLevel() const {
  const std::vector<SubLevel>* subLevels = CurrentSubLevels(false);
  return subLevels && mSubLevel >= 1 && size_t(mSubLevel) <= subLevels->size();
}

SubLevel GameData::GetCurrentSubLevel() const {
  const std::vector<SubLevel>* subLevels = CurrentSubLevels(true);
  if (!subLevels)
    return SubLevel();
  if (mSubLevel < 1 || size_t(mSubLevel) > subLevels->size()) {
    ReportDataError("No sub-level " + std::to_string(mSubLevel) + " in level " +
                    std::to_string(mLevel) + ", which has " + std::to_string(subLevels->size()));
    return SubLevel();
  }
  return (*subLevels)[size_t(mSubLevel) - 1];
}

SubLevel GameData::AdvanceSubLevel() {
  mSubLevel += 1;
  // Mode 1 clamps rather than moving on: with three sub-levels, position 3 becomes 4, is held at
  // 3, and the third sub-level is returned again.
  if (mMode == 1) {
    const std::vector<SubLevel>* subLevels = CurrentSubLevels(true);
    if (!subLevels || subLevels->empty())
      return SubLevel();
    mSubLevel = std::min(mSubLevel, int(subLevels->size()));
    return (*subLevels)[size_t(mSubLevel) - 1];
  }
  if (mMode != 0)
    return SubLevel();
  const std::vector<SubLevel>* subLevels = CurrentSubLevels(true);
  if (!subLevels)
    return SubLevel();
  if (size_t(mSubLevel) <= subLevels->size())
    return SubLevel();
  // On to the next level that is not finished. The last level is asked again when the
  // position is already there; when it is finished too the career has nothing left to play
  // and the position rests on its last sub-level.
  int last = int(mCareerLevels.size()) - 1;
  int level = mLevel;
  // CurrentSubLevels found mLevel in the career list, so the list is not empty and last is at
  // least 0. Each pass raises level until it reaches last, which returns in any case, so the loop
  // ends.
  while (true) {
    level = std::min(level + 1, last);
    int open = FindOpenSubLevel(level);
    const std::vector<SubLevel>& next = mCareerLevels[size_t(level)].mSubLevels;
    if (open != -2 && !next.empty()) {
      mLevel = level;
      // An open cell at index k resumes at sub-level k + 1, and -1 (never reached) starts at 1;
      // the result is held to the level's sub-level count.
      mSubLevel = std::min(open >= 0 ? open + 1 : 1, int(next.size()));
      return next[size_t(mSubLevel) - 1];
    }
    if (level == last) {
      mLevel = last;
      mSubLevel = int(next.size());
      return next.empty() ? SubLevel() : next.back();
    }
  }
}

int GameData::FindOpenSubLevel(int level) const {
  ProgressCells cells;
  cells.fill(-1);
  // Without a function the row stays all -1, which FindOpenCell reports as -1, so the level starts
  // at its first sub-level.
  if (mProgressCells)
    cells = mProgressCells(level);
  return FindOpenCell(cells);
}

// The scan runs from the highest index down, so the last 0 wins: {0, 1, 0} gives 2, {1, -1, 1}
// gives -1 and {1, 1, 1} gives -2. Any value other than 0 and -1 counts as done.
int GameData::FindOpenCell(const ProgressCells& cells) {
  bool unreached = false;
  for (int k = kProgressCells - 1; k >= 0; --k) {
    if (cells[size_t(k)] == 0)
      return k;
    if (cells[size_t(k)] == -1)
      unreached = true;
  }
  return unreached ? -1 : -2;
}
