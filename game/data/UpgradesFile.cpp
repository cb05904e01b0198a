#include "game/data/UpgradesFile.h"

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
  if (it == item.end() || it->second.empty())
    return;
  if constexpr (std::is_same_v<T, ResourceId>)
    static_assert(sizeof(T) == 0, "resource names are read by IfGivenId");
  else if constexpr (std::is_same_v<T, int>)
    field = ReadSaveInt(it->second);
  else if constexpr (std::is_same_v<T, float>)
    field = static_cast<float>(std::strtod(it->second.c_str(), nullptr));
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
    mFileName = fileName;
    mEntries.clear();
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
  if (!root)
    return true;
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    UpgradeEntry entry;
    entry.mKind = e->ValueStr();
    entry.mAttributes = AttributesOf(*e);
    const char* guid = e->Attribute("guid");
    entry.mGuid = guid ? guid : "";
    const char* step = e->Attribute("upgr_step");
    entry.mStep = ReadSaveInt(step ? step : "");
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
      if (c->ValueStr() == "Form" || c->ValueStr() == "FormShelf")
        entry.mChildren.push_back({c->ValueStr(), AttributesOf(*c)});
    mEntries.push_back(std::move(entry));
  }
  return true;
}
