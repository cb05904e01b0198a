/*
 * Turns the players document into Contents and back, and reads or writes it through SaveStore.
 * Reading always ends in ParseInto, which refuses anything that is not a well-formed "Players"
 * document and then shortens over-long names. Open and OpenForSlots give SaveStore an acceptor
 * that parses into a throwaway Contents. A text that would not parse is therefore treated as
 * damaged and set aside, and the real parse runs only on text already accepted. Save picks the
 * indented form for plain files and the compact one for packs.
 */
#include "game/data/PlayersFile.h"

#include "game/data/SavePack.h"
#include "lark/base/SFOperator.h"
#include "platform/Files.h"

#include <tinyxml.h>

#include <set>

namespace {

// The name cut to the longest name the game takes, without splitting a UTF-8 character.
std::string CutName(const std::string& name) {
  // The limit counts bytes, not characters: kMaxNameLength is used as a byte index into the UTF-8
  // text.
  size_t length = PlayersFile::kMaxNameLength;
  if (name.size() <= length || name == PlayersFile::kDefaultName)
    return name;
  // Bytes of the form 10xxxxxx continue a character, so stepping back over them ends the cut at a
  // character's first byte. Example: if a two-byte character fills bytes 11 and 12, byte 12 is a
  // continuation, the length drops to 11 and the whole character goes.
  while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
    --length;
  return name.substr(0, length);
}

// Cuts the players' names that are longer than the game takes; a cut that would give
// two players one name keeps the longer name whole, so no player's slots are mixed up.
void CutLongNames(PlayersFile::Contents& contents) {
  // Every name as read, so a cut is also checked against players that come later in the file.
  std::set<std::string> original;
  for (const PlayersFile::Player& player : contents.mPlayers)
    original.insert(player.mName);
  std::set<std::string> taken;
  std::string current = contents.mCurrent;
  bool currentRenamed = false;
  for (PlayersFile::Player& player : contents.mPlayers) {
    std::string name = CutName(player.mName);
    // With "ABCDEFGHIJKLMN" and "ABCDEFGHIJKL" both present, the first would cut to the second, so
    // it keeps its full name. The same happens when an earlier player already took the cut name.
    if (name != player.mName && (original.count(name) || taken.count(name)))
      name = player.mName;
    taken.insert(name);
    // Only the first player whose name matches the current one decides its new name, so a later
    // duplicate cannot move the current player.
    if (!currentRenamed && player.mName == contents.mCurrent) {
      current = name;
      currentRenamed = true;
    }
    player.mName = name;
  }
  // When no player has the current name, it is cut on its own, without the clash check.
  contents.mCurrent = currentRenamed ? current : CutName(contents.mCurrent);
}

bool ParseInto(const std::string& text, PlayersFile::Contents& contents) {
  TiXmlDocument document;
  if (!ParseSaveDocument(text, "Players", document))
    return false;
  const TiXmlElement* root = document.RootElement();
  // Filled on the side and moved into contents only after the whole parse succeeds, so a refused
  // text leaves the caller's contents untouched.
  PlayersFile::Contents read;
  // A missing attribute leaves the name empty rather than failing the parse.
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
  CutLongNames(read);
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
      // A slot text that is not a single well-formed "Slot" element is skipped, so one bad slot
      // does not stop the rest of the file being written.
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
  // Plain files, used when there are no packs, are written indented; packs hold the compact form.
  // The entry path is empty.
  return store.WriteDocument(packPath, entryName, "", Print(contents, !store.PacksPresent()));
}

bool PlayersFile::Open(SaveStore& store, const std::string& entryName,
                       const SaveStore::Creator& createShared,
                       const SaveStore::Creator& createLimited, Contents& contents) {
  // The parsed result is thrown away; here only whether the text parses matters.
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
    // The creator does nothing, so a damaged file is still set aside by ReadPlainFile but no new
    // one is written.
    if (!store.ReadPlainFile(
            entryName, [](const std::string&) {}, accept, text))
      return false;
    return ParseInto(text, contents);
  }
  SFOperator pack;
  std::string path = store.PackPath(kSharedPack);
  // The shared pack serves only when its index loads and it can be opened for update; otherwise
  // the limited pack is tried.
  if (!pack.LoadIndex(path) || !store.CanWriteFile(path))
    path = store.PackPath(kLimitedPack);
  if (!pack.LoadIndex(path))
    return false;
  // A failed entry read here still sets the pack aside as damaged, even though this path never
  // creates one.
  if (!store.ReadPackEntry(pack, path, entryName, accept, text))
    return false;
  return ParseInto(text, contents);
}
