// An equipment upgrade a player has bought.
#pragma once

#include <string>

struct OwnedUpgrade {
  // The guid of the upgradable object of the level environment.
  std::string mGuid;
  // The highest upgrade step owned.
  int mStep = 0;
  // Just bought: the upgraded machine and its forms blink.
  bool mFlash = false;

  bool operator==(const OwnedUpgrade&) const = default;
};
