// The upgrade lists inside the save files' attributes (the id lists are ParseIdList of
// ListFormats.h), and the number reader they share.
#pragma once

#include "game/data/OwnedUpgrade.h"

#include <string>
#include <string_view>
#include <vector>

// Reads a number like atoi (leading blanks, an optional sign, digits up to the first other
// character, 0 without digits), but clamps values beyond the int range instead of
// overflowing: save files may be damaged or hostile.
int ReadSaveInt(std::string_view text);

// "g1,2" gives guid g1 at step 2: the token before the last "," is the guid, the step is
// the number after it; "2" alone gives an empty guid at step 2. Never flashing.
OwnedUpgrade ParseOwnedUpgrade(std::string_view text);
// "g1,2;g2,1;": every ";" ends an upgrade; text after the last ";" is ignored.
std::vector<OwnedUpgrade> ParseOwnedUpgrades(std::string_view text);

// The writers of the same formats: "0,3," and "g1,2;g2,1;" ("" for empty lists).
std::string FormatIdList(const std::vector<int>& ids);
std::string FormatOwnedUpgrades(const std::vector<OwnedUpgrade>& upgrades);
