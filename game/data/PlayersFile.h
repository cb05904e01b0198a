// The players file: per player the name and the saved slots ("Slot" elements), and the
// name of the current player. A one-entry pack "players.sav" in the user-data folder (or
// "playerslimited.sav" when the shared file cannot be opened for update by this account),
// or the plain file "saved/playerslots.xml" when the game runs from loose files.
#pragma once

#include "game/data/SaveStore.h"

#include <string>
#include <vector>

class PlayersFile {
public:
  static constexpr const char* kEntryName = "saved/playerslots.xml";
  static constexpr const char* kSharedPack = "players.sav";
  static constexpr const char* kLimitedPack = "playerslimited.sav";
  // The longest name the game takes: the players page's fields take twelve characters, the
  // name prompt eight. A longer name read from the file is cut to it (at a character
  // boundary), unless the cut name is another player's; the name the game gives a player
  // itself is kept whole. Every name the game takes comes back unchanged, so its slots stay
  // with it.
  static constexpr int kMaxNameLength = 12;
  static constexpr int kMaxPromptNameLength = 8;
  static constexpr const char* kDefaultName = "New Player";

  struct Player {
    std::string mName;
    // The XML text of each of the player's "Slot" elements, in file order.
    std::vector<std::string> mSlotXml;
  };
  struct Contents {
    // The root's "current" attribute.
    std::string mCurrent;
    std::vector<Player> mPlayers;
  };

  // The players document: root "Players" with "current", one "Player" (with "name") per
  // player holding its slot elements. Slot texts that are not one XML element are dropped.
  static std::string Print(const Contents& contents, bool indented);
  // Reads a players document; false for text that is not one (damaged or hostile).
  static bool Parse(const std::string& text, Contents& contents);

  // Writes the document at packPath (with packs) or as the plain file entryName.
  static bool Save(SaveStore& store, const std::string& entryName, const std::string& packPath,
                   const Contents& contents);

  // Reads the file the way the profile loader does: a missing shared pack is written by
  // createShared and read back; when it cannot be opened for update the limited pack is
  // read instead, written by createLimited when missing. Damaged files are kept aside and
  // written anew the same way. Without packs the plain file is read, written by
  // createShared when missing or damaged.
  static bool Open(SaveStore& store, const std::string& entryName,
                   const SaveStore::Creator& createShared, const SaveStore::Creator& createLimited,
                   Contents& contents);
  // Reads the file the way the saved-slots dialog does: the shared pack, or the limited
  // one when the shared one is missing or cannot be opened for update. Nothing is created.
  static bool OpenForSlots(SaveStore& store, const std::string& entryName, Contents& contents);
};
