/*
 * Reads an upgrades file into entries that keep each element's kind, guid, step, attributes, and
 * its Form and FormShelf children as raw text. While loading, each number an entry or child
 * carries is also read once, onto scratch records or through LoadForm and LoadFormShelf, and every
 * problem is reported with the element's line. A refused entry is still kept, but the load answers
 * false. ReadAvatarUpgrade turns an Avatar entry's attributes into optional values.
 */
#include "game/data/UpgradesFile.h"

#include "game/data/DataError.h"
#include "game/data/SaveFormats.h"
#include "game/data/SavePack.h"

#include <cstdlib>

#include <tinyxml.h>

namespace {

ElementAttributes AttributesOf(const TiXmlElement& element) {
  ElementAttributes attributes;
  for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
    attributes[a->Name()] = a->Value();
  return attributes;
}

template <typename T>
void IfGiven(const ElementAttributes& item, const char* name, std::optional<T>& field) {
  auto it = item.find(name);
  // An absent or empty attribute leaves the field as it was, so applying several entries in turn
  // layers only the values each one gives.
  if (it == item.end() || it->second.empty())
    return;
  // The static_assert depends on T, so it fires only when this branch is instantiated, that is,
  // when a ResourceId field is passed here instead of to IfGivenId.
  if constexpr (std::is_same_v<T, ResourceId>)
    static_assert(sizeof(T) == 0, "resource names are read by IfGivenId");
  else if constexpr (std::is_same_v<T, int>)
    field = ReadMachineInt(it->second, name);
  else if constexpr (std::is_same_v<T, float>)
    field = ReadMachineFloat(it->second, name);
  else
    field = it->second;
}

void IfGivenId(const ElementAttributes& item, const char* name, std::optional<ResourceId>& field,
               std::vector<std::string>& unknownNames) {
  auto it = item.find(name);
  if (it != item.end() && !it->second.empty())
    field = ReadResourceName(it->second, unknownNames);
}

} // namespace

void ReadAvatarUpgrade(const ElementAttributes& item, AvatarUpgrade& avatar) {
  IfGiven(item, "upgr_step", avatar.mUpgradeStep);
  IfGiven(item, "speed", avatar.mSpeed);
  IfGiven(item, "name", avatar.mName);
  IfGiven(item, "description", avatar.mDescription);
  IfGiven(item, "ext_description", avatar.mExtDescription);
  IfGiven(item, "purchase_points", avatar.mPurchasePoints);
  IfGivenId(item, "icon", avatar.mIcon, avatar.mUnknownNames);
  IfGivenId(item, "particle", avatar.mParticleImage, avatar.mUnknownNames);
  IfGiven(item, "particle_time", avatar.mParticleTime);
}

bool UpgradesFile::Load(const std::string& fileName, const ConfigSource& config) {
  std::string text;
  if (!config.ReadText(fileName, text)) {
    // The name is set and old entries are cleared here too, so a failed reload keeps no entries
    // from an earlier file.
    mFileName = fileName;
    mEntries.clear();
    ReportDataError(DataErrorText(fileName, 0, "", config.MissingText(fileName)));
    return false;
  }
  return LoadText(text, fileName);
}

bool UpgradesFile::LoadText(const std::string& text, const std::string& fileName) {
  mFileName = fileName;
  mEntries.clear();
  TiXmlDocument document;
  if (!ParseDataDocument(fileName, text, document))
    return false;
  const TiXmlElement* root = document.FirstChildElement("LevelAddEnv");
  // A file without a LevelAddEnv element is accepted and yields no entries.
  if (!root)
    return true;
  bool usable = true;
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    UpgradeEntry entry;
    entry.mKind = e->ValueStr();
    entry.mAttributes = AttributesOf(*e);
    const char* guid = e->Attribute("guid");
    entry.mGuid = guid ? guid : "";
    // The entry's numbers are read now, onto scratch records, so that a bad one is refused
    // with its line when the file loads rather than when an upgrade is applied.
    MachineNumberCheck numbers;
    const char* step = e->Attribute("upgr_step");
    entry.mStep = ReadMachineInt(step ? step : "", "upgr_step");
    EquipmentType type;
    EquipmentDefinition scratch;
    AvatarUpgrade avatar;
    // Elements that are neither an equipment kind nor Avatar have their step checked, but no other
    // attribute.
    if (EquipmentTypeOfElement(entry.mKind, type))
      ReadEquipment(type, entry.mAttributes, scratch);
    else if (entry.mKind == "Avatar")
      ReadAvatarUpgrade(entry.mAttributes, avatar);
    // Take hands back the problems raised by the reads above, so each one is reported with this
    // element's line before the children are read.
    for (const std::string& problem : numbers.Take()) {
      ReportDataRefusal(DataErrorText(fileName, e->Row(), entry.mKind, problem));
      usable = false;
    }
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
      if (c->ValueStr() == "Form" || c->ValueStr() == "FormShelf") {
        entry.mChildren.push_back({c->ValueStr(), AttributesOf(*c)});
        const ElementAttributes& attributes = entry.mChildren.back().mAttributes;
        // The loaded form is discarded. The call is made only for its number checks, whose
        // problems carry the child's line.
        c->ValueStr() == "Form" ? LoadForm(attributes) : LoadFormShelf(attributes);
        for (const std::string& problem : numbers.Take()) {
          ReportDataRefusal(DataErrorText(fileName, c->Row(), c->ValueStr(), problem));
          usable = false;
        }
      }
    }
    // The entry is kept even when refused, so mEntries holds every element while the return value
    // marks the file unusable.
    mEntries.push_back(std::move(entry));
  }
  return usable;
}
