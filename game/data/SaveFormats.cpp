/*
 * Reads and writes the comma and semicolon lists the save attributes hold. The writers end every
 * item with its separator, which is what the upgrade parser needs to see an item at all.
 */
#include "game/data/SaveFormats.h"

#include "game/base/GameHelpers.h"

int ReadSaveInt(std::string_view text) { return ParseDecimal(std::string(text)); }

OwnedUpgrade ParseOwnedUpgrade(std::string_view text) {
  OwnedUpgrade upgrade;
  size_t start = 0;
  // Each comma moves the guid along: "a,b,3" sets guid "a", then "b", and the step is read from
  // "3".
  for (size_t comma = text.find(','); comma != std::string_view::npos;
       comma = text.find(',', start)) {
    upgrade.mGuid = std::string(text.substr(start, comma - start));
    start = comma + 1;
  }
  upgrade.mStep = ReadSaveInt(text.substr(start));
  return upgrade;
}

std::vector<OwnedUpgrade> ParseOwnedUpgrades(std::string_view text) {
  std::vector<OwnedUpgrade> upgrades;
  size_t start = 0;
  for (size_t semicolon = text.find(';'); semicolon != std::string_view::npos;
       semicolon = text.find(';', start)) {
    upgrades.push_back(ParseOwnedUpgrade(text.substr(start, semicolon - start)));
    start = semicolon + 1;
  }
  return upgrades;
}

std::string FormatIdList(const std::vector<int>& ids) {
  std::string text;
  // Every id is followed by a comma, so [0, 3] gives "0,3," and an empty list gives "".
  for (int id : ids)
    text += std::to_string(id) + ",";
  return text;
}

std::string FormatOwnedUpgrades(const std::vector<OwnedUpgrade>& upgrades) {
  std::string text;
  for (const OwnedUpgrade& upgrade : upgrades)
    text += upgrade.mGuid + "," + std::to_string(upgrade.mStep) + ";";
  return text;
}
