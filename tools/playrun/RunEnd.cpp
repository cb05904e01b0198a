#include "tools/playrun/RunEnd.h"

#include "game/app/GameApp.h"
#include "game/data/HighScores.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayersFile.h"
#include "game/data/SavedSlots.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/Customer.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/Equipment.h"
#include "game/vizare/machines/Form.h"

#include <algorithm>
#include <sstream>

namespace playrun {

namespace {

template <class List> std::string Joined(const List& list) {
  std::ostringstream out;
  for (const auto& item : list)
    out << ' ' << item;
  return list.empty() ? std::string(" -") : out.str();
}

// The position of a form's kind in the offered list, as the machines turn a form into a
// catalogue part.
int PartOf(const std::vector<int>& offered, int kind) {
  const auto found = std::find(offered.begin(), offered.end(), kind);
  return found != offered.end() ? int(found - offered.begin()) : kind;
}

// Whether a machine of the room makes the layer, on a tier whose base is of that cake type.
bool LayerMade(const CareerBoard& board, const ZeriLayer& layer, int baseKind) {
  const ZeriCatalog* catalog = board.mCatalog;
  for (const Equipment* machine : board.mEnvironment.mObjects) {
    for (const Form* form : machine->mForms) {
      switch (layer.mStage) {
      case STAGE_BASE:
        if (machine->mType == EquipmentType::ZeriOven && form->mKind == layer.mZeriId)
          return true;
        break;
      case STAGE_FROST:
      case STAGE_DECORATION: {
        const bool frost = layer.mStage == STAGE_FROST;
        if (!catalog ||
            machine->mType != (frost ? EquipmentType::Froster : EquipmentType::Decoration))
          break;
        const int part =
            PartOf(frost ? catalog->mOfferedFrosts : catalog->mOfferedDecorations, form->mKind);
        const auto found = catalog->FindPart(baseKind, frost ? ZERI_FROST : ZERI_DECORATION, part);
        if (found && (found->mImage == layer.mImage || found->mImageSm == layer.mImage))
          return true;
        break;
      }
      case STAGE_COOKIE:
        if (machine->mType == EquipmentType::CookieOven)
          return true;
        break;
      default:
        break;
      }
    }
  }
  return false;
}

// The room's machines and the orders of the customers in it, each order's layers marked
// with whether a machine of the room makes them.
void DescribeDay(std::ostringstream& out, const CareerBoard& board) {
  out << "room:";
  for (const Equipment* machine : board.mEnvironment.mObjects)
    out << ' ' << machine->mName << '@' << machine->mUpgradeStep;
  out << "\n";
  int orders = 0, unmakeable = 0;
  for (const Customer* customer : board.mCustomers.mCustomers) {
    if (!customer->mOrdered || !customer->mWantedZeri)
      continue;
    ++orders;
    out << "order of customer " << customer->mId << ":";
    bool made = true;
    int baseKind = 0;
    for (const ZeriLayer* layer : customer->mWantedZeri->mLayers) {
      if (layer->mStage == STAGE_BASE)
        baseKind = layer->mZeriId;
      const bool layerMade = LayerMade(board, *layer, baseKind);
      made = made && layerMade;
      static const char* const kStages[] = {"base", "fill", "frost", "decoration", "cookie"};
      const int stage = int(layer->mStage);
      out << ' ' << (stage >= 0 && stage <= 4 ? kStages[stage] : "layer") << ' ' << layer->mZeriId
          << (layerMade ? "" : " (no machine makes it)");
    }
    unmakeable += made ? 0 : 1;
    out << "\n";
  }
  out << "orders: " << orders << ", that no machine of the room makes: " << unmakeable << "\n";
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
    out << "lives " << player.mLives << ", cash " << player.mCash << ", points " << player.mPoints
        << "\n";
    for (size_t row = 0; row < player.mProgress.size(); ++row)
      out << "progress row " << row << ":" << Joined(player.mProgress[row].mCells) << "\n";
    out << "upgrades:";
    for (const OwnedUpgrade& upgrade : player.mUpgrades)
      out << ' ' << upgrade.mGuid << '@' << upgrade.mStep;
    out << (player.mUpgrades.empty() ? " -\n" : "\n");
    out << "tutorials seen:" << Joined(player.mTutorialsSeen) << "\n";
  }
  if (auto* board = dynamic_cast<CareerBoard*>(app.mBoard); board && board->mManager)
    DescribeDay(out, *board);
  // The local high scores as stored (names and scores; their dates are the day's), when the
  // run made any.
  HighScores scores;
  scores.SetStore(&data.GetSaves());
  scores.FetchScores(HighScores::kLocal);
  if (!scores.mEntries.empty()) {
    out << "high scores:";
    for (const ScoreEntry& entry : scores.GetRange(0, HighScores::kPageSize))
      out << ' ' << entry.mName << ' ' << entry.mCount;
    out << "\n";
  }
  // The players file is read back from the disk, so what counts is what was saved.
  SavedSlots slots;
  const bool read =
      slots.LoadSlots(data.GetSaves(), PlayersFile::kEntryName, data.mCurrentPlayerName);
  out << "players file: " << (read ? "read" : "not readable") << "\n";
  for (const SavedSlot& slot : slots.GetSlots())
    out << "saved slot of " << slot.mOwner << ": " << slot.ToXml() << "\n";
  return out.str();
}

} // namespace playrun
