// A career level's upgrades file ("name_xml_upgrades"): under the first top-level
// "LevelAddEnv" element, one entry per upgrade step of an object, each naming the guid of
// the object it changes and the step that brings it, carrying the attributes it overrides
// and the forms it adds.
#pragma once

#include "game/data/ConfigSource.h"
#include "game/data/EquipmentDefinition.h"

#include <string>
#include <vector>

struct UpgradeEntry {
  // The element name: a machine kind, "Avatar", or another name that changes nothing
  // itself.
  std::string mKind;
  std::string mGuid;
  int mStep = 0;
  ElementAttributes mAttributes;
  // The "Form" and "FormShelf" children, in file order.
  struct Child {
    std::string mKind;
    ElementAttributes mAttributes;
  };
  std::vector<Child> mChildren;
};

// The heroine's bought upgrade: each value set only when an "Avatar" entry gives it.
struct AvatarUpgrade {
  std::optional<int> mUpgradeStep;
  std::optional<float> mSpeed;
  std::optional<std::string> mName;
  std::optional<std::string> mDescription;
  std::optional<std::string> mExtDescription;
  std::optional<int> mPurchasePoints;
  std::optional<ResourceId> mIcon;
  std::optional<ResourceId> mParticleImage;
  std::optional<float> mParticleTime;
  // Names given for the icon or particle that are no resource id.
  std::vector<std::string> mUnknownNames;
};

// Takes the values an "Avatar" entry gives into the heroine's upgrade.
void ReadAvatarUpgrade(const ElementAttributes& item, AvatarUpgrade& avatar);

class UpgradesFile {
public:
  // Reads the file from the configuration pack when it holds it, else the loose file. A file
  // that is missing or malformed leaves no entries (false); an entry with a number that is
  // none or out of range is reported with its line and the load answers false.
  bool Load(const std::string& fileName, const ConfigSource& config);
  // fileName names the file in messages.
  bool LoadText(const std::string& text, const std::string& fileName);

  std::string mFileName;
  std::vector<UpgradeEntry> mEntries;
};
