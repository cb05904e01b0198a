/*
 * Converts one saved slot between its "Slot" XML element and the player profile. FromElement and
 * ToXml are the file side: the element keeps only a career-level count, so the progress rows are
 * rebuilt from it on load, and the owner comes from the enclosing player rather than from the
 * element. CopyFrom and RestoreInto are the game side and copy the profile's fields in and out.
 */
#include "game/data/SavedSlot.h"

#include "game/data/ListFormats.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveFormats.h"
#include "lark/base/SFOperator.h"

#include <tinyxml.h>

namespace {

// A missing attribute reads as an empty string, so each reader below always gets text, even when
// the element lacks the attribute.
std::string AttributeText(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

} // namespace

SavedSlot SavedSlot::FromElement(const TiXmlElement& element, const std::string& owner) {
  SavedSlot slot;
  slot.mId = ReadSaveInt(AttributeText(element, "id"));
  slot.mName = AttributeText(element, "name");
  slot.mOwner = owner;
  slot.mCareerLevel = ReadSaveInt(AttributeText(element, "career_level"));
  slot.mLives = ReadSaveInt(AttributeText(element, "lives"));
  slot.mCash = ReadSaveInt(AttributeText(element, "cash"));
  slot.mPoints = ReadSaveInt(AttributeText(element, "points"));
  slot.mTutorialsSeen = ParseIdList(AttributeText(element, "tutorial"));
  slot.mUpgrades = ParseOwnedUpgrades(AttributeText(element, "upgrades"));
  // Progress is not an attribute. A slot read back always gets rows built from its count, whatever
  // rows it held when it was stored.
  slot.mProgress = RowsFromCareerLevel(slot.mCareerLevel);
  return slot;
}

// Owner and progress rows are not written. The owner is implied by the player element holding the
// slot, and the rows come back from career_level.
std::string SavedSlot::ToXml() const {
  TiXmlElement element("Slot");
  element.SetAttribute("id", mId);
  element.SetAttribute("name", mName);
  element.SetAttribute("cash", mCash);
  element.SetAttribute("lives", mLives);
  element.SetAttribute("career_level", mCareerLevel);
  element.SetAttribute("points", mPoints);
  element.SetAttribute("tutorial", FormatIdList(mTutorialsSeen));
  element.SetAttribute("upgrades", FormatOwnedUpgrades(mUpgrades));
  return SFOperator::XmlNodeToString(&element);
}

std::vector<ProgressRow> SavedSlot::RowsFromCareerLevel(int careerLevel) {
  std::vector<ProgressRow> rows(kRows);
  // Cell k sits in row k / kCells, column k % kCells. With careerLevel 3, cells 0..2 become 1,
  // cell 3 becomes 0 and the rest -1. A negative level leaves every cell -1; a level at or past
  // the total cell count leaves no 0 cell.
  for (int k = 0; k < kRows * ProgressRow::kCells; ++k)
    rows[k / ProgressRow::kCells][k % ProgressRow::kCells] =
        k < careerLevel ? 1 : (k == careerLevel ? 0 : -1);
  return rows;
}

void SavedSlot::CopyFrom(const PlayerProfile& profile, const std::string& label,
                         bool beforeTheDay) {
  mName = label;
  mProgress = profile.mProgress;
  mCash = profile.mCash;
  mTutorialsSeen = profile.mTutorialsSeen;
  mPoints = profile.mPoints;
  mLives = profile.mLives;
  mUpgrades = profile.mUpgrades;
  // mId and mOwner are left untouched. With beforeTheDay a count of 5 is stored as 4, so the rows
  // rebuilt on load mark cell 4, the day about to start, as open. mProgress itself stays the
  // profile's own until the slot is read back from the file.
  mCareerLevel = profile.CountReachedCells();
  if (beforeTheDay && mCareerLevel > 0)
    --mCareerLevel;
}

// Career level, name, owner and id are not copied back. For a slot read from the file, mProgress
// holds the rows rebuilt from its count.
void SavedSlot::RestoreInto(PlayerProfile& profile) const {
  profile.mProgress = mProgress;
  profile.mCash = mCash;
  profile.mTutorialsSeen = mTutorialsSeen;
  profile.mPoints = mPoints;
  profile.mLives = mLives;
  profile.mUpgrades = mUpgrades;
}
