#include "tools/playrun/RunEnd.h"

#include "game/app/GameApp.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayersFile.h"
#include "game/data/SavedSlots.h"

#include <sstream>

namespace playrun {

namespace {

template <class List> std::string Joined(const List& list) {
  std::ostringstream out;
  for (const auto& item : list)
    out << ' ' << item;
  return list.empty() ? std::string(" -") : out.str();
}

} // namespace

std::string DescribeRunEnd(GameApp& app) {
  GameData& data = app.mGameData;
  std::ostringstream out;
  out << "current player: " << (data.mCurrentPlayerName.empty() ? "-" : data.mCurrentPlayerName)
      << "\n";
  out << "career position: level " << data.mLevel << ", day " << data.mSubLevel << "\n";
  if (!data.mCurrentPlayerName.empty()) {
    const PlayerProfile& player = data.GetCurrentPlayer();
    out << "lives " << player.mLives << ", cash " << player.mCash << ", points "
        << player.mPoints << "\n";
    for (size_t row = 0; row < player.mProgress.size(); ++row)
      out << "progress row " << row << ":" << Joined(player.mProgress[row].mCells) << "\n";
    out << "upgrades:";
    for (const OwnedUpgrade& upgrade : player.mUpgrades)
      out << ' ' << upgrade.mGuid << '@' << upgrade.mStep;
    out << (player.mUpgrades.empty() ? " -\n" : "\n");
    out << "tutorials seen:" << Joined(player.mTutorialsSeen) << "\n";
  }
  // The players file is read back from the disk, so what counts is what was saved.
  SavedSlots slots;
  const bool read = slots.LoadSlots(data.GetSaves(), PlayersFile::kEntryName,
                                    data.mCurrentPlayerName);
  out << "players file: " << (read ? "read" : "not readable") << "\n";
  for (const SavedSlot& slot : slots.GetSlots())
    out << "saved slot of " << slot.mOwner << ": " << slot.ToXml() << "\n";
  return out.str();
}

} // namespace playrun
