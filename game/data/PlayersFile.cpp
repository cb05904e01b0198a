#include "game/data/PlayersFile.h"

#include "game/data/SavePack.h"
#include "lark/base/SFOperator.h"
#include "platform/Files.h"

#include <tinyxml.h>

namespace {

bool ParseInto(const std::string& text, PlayersFile::Contents& contents) {
  TiXmlDocument document;
  if (!ParseSaveDocument(text, "Players", document))
    return false;
  const TiXmlElement* root = document.RootElement();
  PlayersFile::Contents read;
  if (const char* current = root->Attribute("current"))
    read.mCurrent = current;
  for (const TiXmlElement* player = root->FirstChildElement("Player"); player;
       player = player->NextSiblingElement("Player")) {
    PlayersFile::Player entry;
    if (const char* name = player->Attribute("name"))
      entry.mName = name;
    for (const TiXmlElement* slot = player->FirstChildElement("Slot"); slot;
         slot = slot->NextSiblingElement("Slot"))
      entry.mSlotXml.push_back(SFOperator::XmlNodeToString(slot));
    read.mPlayers.push_back(std::move(entry));
  }
  contents = std::move(read);
  return true;
}

} // namespace

std::string PlayersFile::Print(const Contents& contents, bool indented) {
  TiXmlDocument document;
  document.Parse(EmptySaveDocument("Players").c_str());
  TiXmlElement* root = document.RootElement();
  root->SetAttribute("current", contents.mCurrent);
  for (const Player& player : contents.mPlayers) {
    TiXmlElement element("Player");
    element.SetAttribute("name", player.mName);
    for (const std::string& slotXml : player.mSlotXml) {
      TiXmlDocument slot;
      if (!ParseSaveDocument(slotXml, "Slot", slot))
        continue;
      element.InsertEndChild(*slot.RootElement());
    }
    root->InsertEndChild(element);
  }
  return indented ? PrintIndented(document) : PrintCompact(document);
}

bool PlayersFile::Parse(const std::string& text, Contents& contents) {
  return ParseInto(text, contents);
}

bool PlayersFile::Save(SaveStore& store, const std::string& entryName, const std::string& packPath,
                       const Contents& contents) {
  return store.WriteDocument(packPath, entryName, "", Print(contents, !store.PacksPresent()));
}

bool PlayersFile::Open(SaveStore& store, const std::string& entryName,
                       const SaveStore::Creator& createShared,
                       const SaveStore::Creator& createLimited, Contents& contents) {
  const auto accept = [](const std::string& text) {
    Contents ignored;
    return ParseInto(text, ignored);
  };
  std::string text;
  return store.ReadSave(kSharedPack, kLimitedPack, entryName, createShared, createLimited, accept,
                        text) &&
         ParseInto(text, contents);
}

bool PlayersFile::OpenForSlots(SaveStore& store, const std::string& entryName, Contents& contents) {
  const auto accept = [](const std::string& text) {
    Contents ignored;
    return ParseInto(text, ignored);
  };
  std::string text;
  if (!store.PacksPresent()) {
    const std::string path = store.PlainPath(entryName);
    // Nothing is created here: a missing file simply has no slots.
    if (!platform::FileExists(path))
      return false;
    if (!store.ReadPlainFile(
            entryName, [](const std::string&) {}, accept, text))
      return false;
    return ParseInto(text, contents);
  }
  SFOperator pack;
  std::string path = store.PackPath(kSharedPack);
  if (!pack.LoadIndex(path) || !store.CanWriteFile(path))
    path = store.PackPath(kLimitedPack);
  if (!pack.LoadIndex(path))
    return false;
  if (!store.ReadPackEntry(pack, path, entryName, accept, text))
    return false;
  return ParseInto(text, contents);
}
