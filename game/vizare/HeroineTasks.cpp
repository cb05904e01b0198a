/*
 * Turns clicks into heroine tasks and carries them out when she arrives. Click dispatches at once
 * while she is idle and otherwise queues the click, remembering any customer under it so the point
 * can follow that customer; StepQueue later serves queued clicks one at a time. Dispatch chooses a
 * machine action and then a customer, payment or gnome action, writing them into the heroine's
 * task and starting her walk. Arrive runs Apply for the finished task, then clears the selection
 * and resets the action and walk state; it returns true only when a payment was collected.
 */
#include "game/vizare/HeroineTasks.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/Customer.h"
#include "game/vizare/CustomerManager.h"
#include "game/vizare/DayStats.h"
#include "game/vizare/LevelEnvironment.h"
#include "game/vizare/MoneyCounter.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/ZeriLayer.h"
#include "game/vizare/machines/CookieOven.h"
#include "game/vizare/machines/Equipment.h"
#include "game/vizare/machines/FormShelf.h"
#include "game/vizare/machines/ZeriOven.h"

#include <algorithm>
#include <cmath>

namespace {

// A floor click walks her to a node nearer than this.
constexpr float kFloorReach = 70.0f;
// No customer's nearest node lies further than this.
constexpr float kCustomerReach = 1024.0f;

void PlaySound(int sound) {
  if (GameHost* host = GetGameHost())
    host->PlaySample(sound);
}

bool IsFrosterLike(const Equipment* machine) {
  return machine->mType == EquipmentType::Froster || machine->mType == EquipmentType::Decoration;
}

bool HasShelves(const Equipment* machine) {
  return machine->mType == EquipmentType::CookieOven ||
         machine->mType == EquipmentType::DisplayCase;
}

bool IsSpecial(const Zeri* cake) { return cake && cake->mItemKind == 1; }

// The shelf slot of a cookie oven or display case under the point.
FormShelf* ShelfAt(LevelEnvironment& room, float x, float y) {
  return dynamic_cast<FormShelf*>(room.FormAt(x, y));
}

void StartMachine(Equipment* machine) { machine->mRemainingTime = machine->mTotalTime; }

} // namespace

// The decision rests on the cake's top layer: a base cannot go onto a decoration machine, and a
// decorated cake can go onto neither a decoration machine nor a froster. No cake, no layers or no
// target allows the placement.
bool CanPlaceZeri(const HeroineTask& task) {
  if (!task.mZeri || task.mZeri->mLayers.empty() || !task.mTarget)
    return true;
  const LayerStage stage = task.mZeri->mLayers.back()->mStage;
  const EquipmentType type = task.mTarget->mType;
  if (stage == STAGE_BASE && type == EquipmentType::Decoration)
    return false;
  if (stage == STAGE_DECORATION &&
      (type == EquipmentType::Decoration || type == EquipmentType::Froster))
    return false;
  return true;
}

HeroineTasks::HeroineTasks(Heroine& heroine, LevelEnvironment& room, CustomerManager& customers,
                           MoneyCounter& money, std::vector<Zeri*>& cakesInPlay,
                           std::vector<QueuedClick>& clickQueue, ZeriCatalog* const* catalog)
    : mHeroine(heroine), mRoom(room), mCustomers(customers), mMoney(money),
      mCakesInPlay(cakesInPlay), mClickQueue(clickQueue), mCatalog(catalog) {}

// ---- clicks ----

void HeroineTasks::Click(int x, int y) {
  // The oldest queued click is served instead, and this click is not kept.
  if (Idle() && !mClickQueue.empty()) {
    const auto [qx, qy] = ClickPoint(mClickQueue.front());
    mClickQueue.erase(mClickQueue.begin());
    Dispatch(int(qx), int(qy));
  } else if (Idle()) {
    Dispatch(x, y);
  } else {
    MarkClickedObject(x, y);
    const float px = float(x);
    const float py = float(y);
    const Customer* customer = mCustomers.PickAt(px, py);
    if (!customer)
      customer = mCustomers.PickBubbleAt(px, py);
    // Storing the customer and where it stood lets ClickPoint move the point along with the
    // customer if it moves before the click is served.
    if (customer)
      mClickQueue.emplace_back(px, py, customer, customer->mX, customer->mY);
    else
      mClickQueue.emplace_back(px, py);
  }
}

void HeroineTasks::StepQueue(bool carryOut) {
  if (carryOut && !mClickQueue.empty() && Idle()) {
    const auto [x, y] = ClickPoint(mClickQueue.front());
    Dispatch(int(x), int(y));
    // When the click started nothing, a floor node is tried; if that also starts nothing, the rest
    // of the queue is dropped.
    if (Idle())
      FloorWalk(x, y);
    if (Idle())
      mClickQueue.clear();
    else
      mClickQueue.erase(mClickQueue.begin());
  }
  if (Idle() && mClickQueue.empty())
    mRoom.ClearAllSelections();
}

std::pair<float, float> HeroineTasks::ClickPoint(const QueuedClick& click) const {
  // The point shifts by as much as the customer has moved. Example: a click at (300, 200) on a
  // customer then at (310, 220), now at (350, 220), gives (340, 200). For a customer no longer in
  // play the point stays as clicked.
  if (click.mCustomer && InPlay(click.mCustomer))
    return {click.mX + click.mCustomer->mX - click.mCustomerX,
            click.mY + click.mCustomer->mY - click.mCustomerY};
  return {click.mX, click.mY};
}

void HeroineTasks::Dispatch(int x, int y) {
  const float px = float(x);
  const float py = float(y);
  HeroineTask& task = mHeroine.mTask;
  Zeri* held = task.mZeri;
  const bool special = IsSpecial(held);

  // Later sends in one dispatch rewrite the task's target and action, but only the first starts a
  // path, since WalkTo refuses while she walks; the ACTION_NONE tests keep the earlier actions.
  if (Equipment* m = mRoom.ObjectAt(px, py)) {
    const bool hit = m->ClickForm(px, py);
    task.mClickX = px;
    task.mClickY = py;
    if (!hit)
      m->mClicked = true;
    if (m->mType == EquipmentType::ZeriOven && hit && m->mRemainingTime == 0)
      SendTo(m, px, py, ACTION_START_OVEN);
    if (held) {
      if (hit && IsFrosterLike(m) && !special)
        SendTo(m, px, py, ACTION_PUT_ON_MACHINE);
      if (!hit && IsFrosterLike(m) && !special && m->mZeri && task.mAction == ACTION_NONE)
        SendTo(m, px, py, ACTION_STACK);
      if (m->mType == EquipmentType::DisplayCase && !special && task.mAction == ACTION_NONE) {
        FormShelf* slot = ShelfAt(mRoom, px, py);
        if (slot && slot->mZeri)
          SendTo(m, px, py, ACTION_STACK);
      }
      // Putting a cake into an empty machine is never allowed for a cookie oven, and for a cake
      // oven only when it is not running.
      if (m->mType != EquipmentType::CookieOven && !m->mZeri && task.mAction == ACTION_NONE &&
          (m->mType != EquipmentType::ZeriOven || m->mRemainingTime <= 0))
        SendTo(m, px, py, ACTION_PUT_INTO);
    } else if (!hit || HasShelves(m)) {
      SendTo(m, px, py, ACTION_TAKE);
    } else if (m->mZeri && IsFrosterLike(m)) {
      SendTo(m, px, py, ACTION_START_MACHINE);
    }
  }

  // A customer overrides any machine action but not the path already started; with nothing held
  // and the order already taken, the action stays as it was.
  if (Customer* customer = mCustomers.PickForServe(held, px, py)) {
    task.mCustomer = customer;
    task.mClickX = px;
    task.mClickY = py;
    if (special)
      task.mAction = ACTION_GIVE_SPECIAL;
    else if (!customer->mOrdered)
      task.mAction = ACTION_TAKE_ORDER;
    else if (held)
      task.mAction = ACTION_SERVE;
    WalkToCustomer(customer);
  } else {
    task.mCustomer = mCustomers.PickBubbleAt(px, py);
    if (task.mCustomer) {
      task.mAction = ACTION_COLLECT;
      WalkToCustomer(task.mCustomer);
    }
  }

  // Apply has no case for ACTION_GNOME, so that arrival does nothing there.
  if (Equipment* raided = mRoom.GnomeOwnerAt(px, py))
    SendTo(raided, px, py, ACTION_GNOME);
}

void HeroineTasks::MarkClickedObject(int x, int y) {
  if (Equipment* m = mRoom.ObjectAt(float(x), float(y)))
    if (!m->ClickForm(float(x), float(y)))
      m->mClicked = true;
}

int HeroineTasks::CursorAt(float x, float y, bool machinesTakeClicks) {
  bool hand = false;
  if (machinesTakeClicks) {
    hand = mRoom.ObjectAt(x, y) != nullptr;
    mRoom.UpdateHover(x, y);
  } else {
    // When machines take no clicks, the hover is moved off the board with -1, -1.
    mRoom.UpdateHover(-1.0f, -1.0f);
  }
  // Both are asked: the pick also highlights the customer under the point.
  const bool onCustomer = mCustomers.PickAt(x, y) != nullptr;
  const bool onPayment = mCustomers.PickBubbleAt(x, y) != nullptr;
  return hand || onCustomer || onPayment ? CURSOR_HAND : CURSOR_ARROW;
}

// ---- walks ----

void HeroineTasks::SendTo(Equipment* machine, float x, float y, int action) {
  HeroineTask& task = mHeroine.mTask;
  task.mTarget = machine;
  task.mClickX = x;
  task.mClickY = y;
  task.mAction = action;
  const auto& nodes = mHeroine.mWalkGraph.Nodes();
  // A machine without a valid walk node gets the task but no walk.
  if (machine->mWalkPoint >= 0 && size_t(machine->mWalkPoint) < nodes.size())
    mHeroine.WalkTo(nodes[size_t(machine->mWalkPoint)]);
}

void HeroineTasks::FloorWalk(float x, float y) {
  // The first node in graph order within 70 px wins, not the nearest one.
  for (const Lark::FPoint& node : mHeroine.mWalkGraph.Nodes()) {
    const float dx = node.mX - x;
    const float dy = node.mY - y;
    if (std::sqrt(dx * dx + dy * dy) < kFloorReach) {
      mHeroine.WalkTo(node);
      return;
    }
  }
}

int HeroineTasks::NearestWalkPoint(const Customer* customer) const {
  const auto& nodes = mHeroine.mWalkGraph.Nodes();
  int best = 0;
  // Nodes 1024 px or more away are never chosen; if no node is nearer, node 0 is used.
  float bestDistance = kCustomerReach;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const float dx = nodes[i].mX - customer->mX;
    const float dy = nodes[i].mY - customer->mY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = int(i);
    }
  }
  return best;
}

void HeroineTasks::WalkToCustomer(const Customer* customer) {
  const auto& nodes = mHeroine.mWalkGraph.Nodes();
  // A set mCustomerWalkPoint sends her to that one node for every customer.
  const int node = mCustomerWalkPoint >= 0 ? mCustomerWalkPoint : NearestWalkPoint(customer);
  if (size_t(node) < nodes.size())
    mHeroine.WalkTo(nodes[size_t(node)]);
}

// ---- arrival ----

bool HeroineTasks::InPlay(const Customer* customer) const {
  const auto& inPlay = mCustomers.mCustomers;
  // Only addresses are compared, so a customer that has left is never read here.
  return std::find(inPlay.begin(), inPlay.end(), customer) != inPlay.end();
}

void HeroineTasks::RemoveHeld(Zeri* held) { LevelEnvironment::RemoveZeri(mCakesInPlay, held); }

bool HeroineTasks::Arrive(const HeroineTask& task) {
  // Apply is skipped only while the walk state is still 1, so states 0 and 2 both apply. The
  // task's target, customer and cake remain afterwards.
  const bool collected = task.mWalkState != 1 && Apply(task);
  mRoom.ClearSelectionAt(task.mClickX, task.mClickY);
  mHeroine.mTask.mAction = ACTION_NONE;
  mHeroine.mTask.mWalkState = 0;
  return collected;
}

bool HeroineTasks::Apply(const HeroineTask& task) {
  Zeri* held = task.mZeri;
  Equipment* m = task.mTarget;
  const float px = task.mClickX;
  const float py = task.mClickY;
  // The customer may have left and been removed during the walk: only one still in play
  // counts.
  Customer* customer = task.mCustomer && InPlay(task.mCustomer) ? task.mCustomer : nullptr;
  // Who takes what she brings: the customer at the click point now, unless the task's
  // customer is already leaving; nobody when the task's customer has gone.
  auto recipient = [&]() -> Customer* {
    // If the task's customer is gone, nobody takes the cake, even when another customer stands at
    // the point.
    if (!held || (task.mCustomer && !customer))
      return nullptr;
    // A leaving task customer is still returned, so SERVE can refuse it while GIVE_SPECIAL still
    // hands over the cookie.
    if (customer && customer->mLeaving)
      return customer;
    return mCustomers.PickForServe(held, px, py);
  };

  switch (task.mAction) {
  case ACTION_PUT_ON_MACHINE: {
    if (!m || !held || m->mRemainingTime != 0)
      break;
    if (m->mZeri && m->mZeri->mLayers.size() < 4) {
      // A one-layer cake on a frosted one becomes its upper tier's base.
      if (held->mLayers.size() != 1 || m->mType != EquipmentType::Froster || !Catalog())
        break;
      ZeriLayer* layer = NewUpperTierBase(*Catalog(), *held->mLayers.back());
      if (!layer)
        break;
      layer->mPrice = held->mLayers.back()->mPrice;
      if (!m->mZeri->AddLayer(layer)) {
        // AddLayer did not take the layer, so it is freed here.
        delete layer;
        break;
      }
      // held was captured before EmptyHands, so it still names the cake taken out of play.
      RemoveHeld(held);
      EmptyHands();
      StartMachine(m);
      mRoom.StartAt(px, py);
      PlaySound(Res::SOUND_PLACEDOWN);
    } else if (!CanPlaceZeri(task)) {
      PlaySound(Res::SOUND_WRONG_ZERI);
    } else if (!m->mZeri) {
      m->mZeri = held;
      EmptyHands();
      StartMachine(m);
      mRoom.StartAt(px, py);
      PlaySound(Res::SOUND_PLACEDOWN);
    }
    break;
  }
  case ACTION_PUT_INTO: {
    if (!m || !held)
      break;
    const bool special = IsSpecial(held);
    if (m->mType == EquipmentType::DisplayCase) {
      FormShelf* slot = ShelfAt(mRoom, px, py);
      if (slot && !slot->mZeri && !special) {
        slot->mZeri = held;
        EmptyHands();
        PlaySound(Res::SOUND_PLACEDOWN);
      } else {
        PlaySound(Res::SOUND_WRONG_ZERI);
      }
      break;
    }
    if (m->mZeri || m->mType == EquipmentType::TVSet)
      break;
    // Non-special cakes, including those sent to the trash, go through CanPlaceZeri, so the Trash
    // branch below is reached only by the special item.
    if (!special && m->mType != EquipmentType::ZeriOven) {
      if (CanPlaceZeri(task)) {
        m->mZeri = held;
        EmptyHands();
        PlaySound(Res::SOUND_PLACEDOWN);
      } else {
        PlaySound(Res::SOUND_WRONG_ZERI);
      }
    } else if (m->mType == EquipmentType::Trash) {
      m->mZeri = held;
      EmptyHands();
    } else if (m->mType == EquipmentType::ZeriOven && held->mLayers.size() == 1 && !special) {
      m->mZeri = held;
      EmptyHands();
      PlaySound(Res::SOUND_PLACEDOWN);
    }
    if (m->mType == EquipmentType::Trash && m->mZeri == held) {
      PlaySound(Res::SOUND_TRASH);
      StartMachine(m);
      // Throwing away a non-special cake counts its price as waste and charges it at the trash's
      // top centre; the special item costs nothing.
      if (!special) {
        if (mStats)
          mStats->mWasted += MoneyCounter::ZeriPrice(held);
        mMoney.ChargeForZeri(held,
                             int(float(m->mGlobalRect.mX) + float(m->mGlobalRect.mWidth) * 0.5f),
                             m->mGlobalRect.mY);
      }
    }
    break;
  }
  case ACTION_SERVE: {
    customer = recipient();
    if (!customer || customer->mLeaving)
      break;
    if (IsSpecial(held)) {
      customer->GiveCookie();
    } else {
      customer->mMoney.mPrice = MoneyCounter::ZeriPrice(held);
      customer->mServed = true;
      customer->SetState(ID_HAPPY);
      PlaySound(Res::SOUND_CUSTOMER_HAPPY);
    }
    EmptyHands();
    RemoveHeld(held);
    PlaySound(Res::SOUND_PLACEDOWN);
    break;
  }
  case ACTION_TAKE: {
    // This reads the live task rather than the copy, so hands that filled meanwhile block the
    // take.
    if (!m || mHeroine.mTask.mZeri)
      break;
    if (m->mZeri) {
      bool takeable = m->mRemainingTime == 0;
      if (m->mType == EquipmentType::ZeriOven) {
        // A cake oven gives its cake back while the bake is in its first phase.
        const auto* oven = static_cast<const ZeriOven*>(m);
        // Example: total 10 s and remaining 8 s means 2 s have passed, which is under a first
        // phase of 3 s, so the cake can be taken.
        takeable = takeable || m->mTotalTime - m->mRemainingTime < oven->mPhaseTime[0];
      }
      if (takeable) {
        mHeroine.mTask.mZeri = m->mZeri;
        m->mZeri = nullptr;
        PlaySound(Res::SOUND_PICKUP);
        if (m->mType == EquipmentType::CookieOven) {
          PlaySound(Res::SOUND_COOKIE_DOOROPEN);
          static_cast<CookieOven*>(m)->mReadyDelay = 1.0f;
        }
      }
    }
    // The shelf slots are tried only when the machine itself gave nothing.
    if (HasShelves(m) && !mHeroine.mTask.mZeri) {
      FormShelf* slot = ShelfAt(mRoom, px, py);
      if (slot && slot->mZeri) {
        mHeroine.mTask.mZeri = slot->mZeri;
        slot->mZeri = nullptr;
        PlaySound(Res::SOUND_PICKUP);
      }
    }
    break;
  }
  case ACTION_TAKE_ORDER:
    if (customer) {
      customer->mOrdered = true;
      customer->AddMood(customer->mMenuHearts);
      PlaySound(Res::SOUND_PAPER);
    }
    break;
  case ACTION_START_OVEN:
    if (m)
      StartMachine(m);
    break;
  case ACTION_GIVE_SPECIAL: {
    customer = recipient();
    if (!customer)
      break;
    if (IsSpecial(held))
      customer->GiveCookie();
    EmptyHands();
    RemoveHeld(held);
    break;
  }
  case ACTION_STACK: {
    // The held cake needs one to three layers, the target fewer than four, and the machine must be
    // idle; StackOnto decides the rest.
    if (!m || !held || held->mLayers.empty() || held->mLayers.size() > 3)
      break;
    Zeri* target = m->mZeri;
    // On a display case the target is the cake on the clicked shelf, not the machine's own cake.
    if (m->mType == EquipmentType::DisplayCase) {
      FormShelf* slot = ShelfAt(mRoom, px, py);
      target = slot ? slot->mZeri : nullptr;
    }
    if (target && target->mLayers.size() < 4 && m->mRemainingTime == 0 &&
        held->StackOnto(target, Catalog())) {
      RemoveHeld(held);
      EmptyHands();
      PlaySound(Res::SOUND_PLACEDOWN);
    }
    break;
  }
  case ACTION_START_MACHINE:
    if (m && m->mZeri && m->mRemainingTime == 0) {
      StartMachine(m);
      mRoom.StartAt(px, py);
    }
    break;
  case ACTION_COLLECT: {
    // Payment happens once, only after the customer was served and its eat time has dropped below
    // 0.
    if (!customer || !customer->mServed || customer->mEatTime >= 0 || customer->mCollected)
      break;
    int tip = 0;
    if (mPaysTips) {
      // Hearts are mood over patience, truncated, or the start hearts when patience is 0, clamped
      // to 0 up to the maximum. Example: mood 45, patience 10 and maximum 5 give 4 hearts, and a
      // tip of 3 makes 12.
      int hearts = customer->mPatience != 0 ? int(customer->mMood / float(customer->mPatience))
                                            : customer->mStartHearts;
      hearts = std::clamp(hearts, 0, customer->mMaxHearts);
      tip = customer->mTip * hearts;
    }
    // Price and tip are paid together at the customer's money point; the stats, when present,
    // record them separately.
    mMoney.AddMoney(customer->mMoney.mPrice + tip, customer->mMoney.mMoneyX,
                    customer->mMoney.mMoneyY);
    customer->mCollected = true;
    if (mStats) {
      mStats->mTips += tip;
      mStats->mSales += customer->mMoney.mPrice;
    }
    return true;
  }
  default:
    break;
  }
  return false;
}
