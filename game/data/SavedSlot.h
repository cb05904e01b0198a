// One saved game of a player: lives, cash, career score, progress, tutorials seen and
// upgrades at the moment it was stored, under the label its slot button shows.
#pragma once

#include "game/data/OwnedUpgrade.h"
#include "game/data/ProgressRow.h"

#include <string>
#include <vector>

class PlayerProfile;
class TiXmlElement;

struct SavedSlot {
  static constexpr int kRows = 4;

  std::string mName;
  std::string mOwner;
  // Slot number 0..9.
  int mId = 0;
  std::vector<int> mTutorialsSeen;
  std::vector<ProgressRow> mProgress;
  int mLives = 0;
  // The number of progress cells that were 0 or more when the slot was stored.
  int mCareerLevel = 0;
  int mPoints = 0;
  int mCash = 0;
  std::vector<OwnedUpgrade> mUpgrades;

  // A slot of a player's "Slot" element; its rows are rebuilt from "career_level".
  static SavedSlot FromElement(const TiXmlElement& element, const std::string& owner);
  // The "Slot" element's XML text, attributes in the file's order.
  std::string ToXml() const;

  // Four rows whose cells, numbered row by row, are 1 below careerLevel, 0 at it and -1
  // after it.
  static std::vector<ProgressRow> RowsFromCareerLevel(int careerLevel);
  // Takes the profile's state into the slot.
  // Saved before a day is played (at its start panel), that day does not count as reached:
  // the file keeps only the count, and a restore from it must open that day again.
  void CopyFrom(const PlayerProfile& profile, const std::string& label, bool beforeTheDay = false);
  // Puts the slot's state into the profile (rows, cash, tutorials, points, lives, upgrades).
  void RestoreInto(PlayerProfile& profile) const;
};
