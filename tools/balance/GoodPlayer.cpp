#include "tools/balance/GoodPlayer.h"

#include "game/data/ZeriCatalog.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/Customer.h"
#include "game/vizare/Gnome.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/ZeriLayer.h"
#include "game/vizare/machines/Equipment.h"
#include "game/vizare/machines/Form.h"
#include "lark/graphics/Image.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace balance {

namespace {

bool IsOven(const Equipment* m) { return m->mType == EquipmentType::ZeriOven; }
bool IsFroster(const Equipment* m) { return m->mType == EquipmentType::Froster; }
bool IsDecorator(const Equipment* m) { return m->mType == EquipmentType::Decoration; }

bool SameLayer(const ZeriLayer* a, const ZeriLayer* b) {
  return a->mStage == b->mStage && a->mImage == b->mImage &&
         (a->mImage || a->mZeriId == b->mZeriId);
}

bool InRect(const Lark::Rect& r, float x, float y) {
  return x >= float(r.mX) && y >= float(r.mY) && x < float(r.mX + r.mWidth) &&
         y < float(r.mY + r.mHeight);
}

// The position of a form's kind in the offered list, as the machines turn a form into a
// catalogue part.
int PartOf(const std::vector<int>& offered, int kind) {
  const auto found = std::find(offered.begin(), offered.end(), kind);
  return found != offered.end() ? int(found - offered.begin()) : kind;
}

} // namespace

const std::vector<PlayerModel>& PlayerModels() {
  // name, seconds per click, waits for the whole bubble, wrong cakes, shops
  static const std::vector<PlayerModel> models = {
      {"first-time", 1.5f, true, 1.0 / 8, false},
      {"casual", 1.0f, false, 1.0 / 16, true},
      {"good", 0.6f, false, 0, true},
      {"expert", 0.3f, false, 0, true},
  };
  return models;
}

const PlayerModel* FindPlayerModel(const std::string& name) {
  for (const PlayerModel& model : PlayerModels())
    if (model.mName == name)
      return &model;
  return nullptr;
}

GoodPlayer::GoodPlayer(CareerBoard& board, float reactionSeconds)
    : GoodPlayer(board, PlayerModel{"good", reactionSeconds, false, 0, true}, 1) {}

GoodPlayer::GoodPlayer(CareerBoard& board, const PlayerModel& model, unsigned seed)
    : mBoard(board), mModel(model), mReaction(model.mReaction), mRandom(seed) {}

bool GoodPlayer::OrderShown(const Customer* c) const {
  return c->mMenuTime <= 0 && (!mModel.mReadsWholeBubble || c->mBubble.mAssembleTimer <= 0);
}

bool GoodPlayer::FoundWrong(const Zeri* cake, size_t wantedLayers) {
  if (mModel.mWrongCake <= 0 || !cake)
    return false;
  auto judged = mJudged.find(cake);
  if (judged == mJudged.end()) {
    size_t showsAt = 0;
    if (std::uniform_real_distribution<double>(0, 1)(mRandom) < mModel.mWrongCake) {
      // The wrong base, icing or topping shows once that layer is on.
      const size_t last = std::max<size_t>(wantedLayers, 1);
      showsAt = std::uniform_int_distribution<size_t>(1, last)(mRandom);
    }
    judged = mJudged.emplace(cake, showsAt).first;
  }
  return judged->second > 0 && cake->mLayers.size() >= judged->second;
}

void GoodPlayer::ForgetGoneCakes() {
  if (mJudged.empty())
    return;
  // A cake leaves the room (served, stolen, thrown away) long before it is deleted, so
  // forgetting it here, every update, keeps a later cake that comes to have its address from
  // inheriting its judgement: the draws then follow the play, not the heap's layout.
  const Zeri* held = mBoard.mHeroine->mTask.mZeri;
  std::erase_if(mJudged, [&](const auto& judged) {
    if (judged.first == held)
      return false;
    for (const Equipment* m : mBoard.mEnvironment.mObjects)
      if (m->mZeri == judged.first)
        return false;
    return true;
  });
}

void GoodPlayer::Step(float dt) {
  if (!mBoard.mPlayStarted || mBoard.mEndPanel || mBoard.mDayClosed)
    return;
  ForgetGoneCakes();
  // A click takes the player mReaction seconds, counted from the click before: the next one
  // is thought out while she walks and made as soon as she stands (one click ahead at most).
  if (mWait > 0)
    mWait -= dt;
  if (!mBoard.HeroineIdle() || mWait > 0)
    return;
  if (!Decide() && mBoard.mHeroine->mTask.mZeri)
    mStuck += mReaction;
  mWait = mReaction;
}

void GoodPlayer::Click(float x, float y, const char* why) {
  ++mClicks;
  if (mTrace)
    std::fprintf(stderr, "%7.2f s  click %3d,%3d  %s\n", double(mBoard.mClock.mElapsed), int(x),
                 int(y), why);
  if (mClickSink)
    mClickSink(int(x), int(y));
  else
    mBoard.DispatchClick(int(x), int(y));
}

bool GoodPlayer::MachineFree(const Equipment* m) const {
  return !m->mZeri && m->mRemainingTime == 0 && !m->mGnome;
}

int GoodPlayer::PrefixLength(const Piece& piece, const Zeri& wanted) const {
  if (wanted.mLayers.empty())
    return -1;
  if (!piece.mCake)
    return piece.mBakingKind == wanted.mLayers[0]->mZeriId ? 1 : -1;
  const auto& layers = piece.mCake->mLayers;
  if (layers.empty() || layers.size() > wanted.mLayers.size())
    return -1;
  for (size_t i = 0; i < layers.size(); ++i)
    if (!SameLayer(layers[i], wanted.mLayers[i]))
      return -1;
  return int(layers.size());
}

bool GoodPlayer::IsBaseOfKind(const Piece& piece, int kind) const {
  if (!piece.mCake)
    return piece.mBakingKind == kind;
  return piece.mCake->mLayers.size() == 1 && piece.mCake->mLayers[0]->mStage == STAGE_BASE &&
         piece.mCake->mLayers[0]->mZeriId == kind;
}

void GoodPlayer::FormCentre(const Equipment* m, int index, float& x, float& y) {
  const Lark::Rect& r = m->mForms[size_t(index)]->mRect;
  x = float(m->mGlobalRect.mX + r.mX) + float(r.mWidth) / 2;
  y = float(m->mGlobalRect.mY + r.mY) + float(r.mHeight) / 2;
}

int GoodPlayer::OvenForm(const Equipment* oven, int kind) const {
  for (size_t i = 0; i < oven->mForms.size(); ++i)
    if (oven->mForms[i]->mKind == kind)
      return int(i);
  return -1;
}

int GoodPlayer::FrostForm(const Equipment* froster, int baseKind, bool firstTier,
                          const Zeri& wanted, size_t layer) const {
  if (!mBoard.mCatalog || layer >= wanted.mLayers.size())
    return -1;
  for (size_t i = 0; i < froster->mForms.size(); ++i) {
    const int part = PartOf(mBoard.mCatalog->mOfferedFrosts, froster->mForms[i]->mKind);
    const auto found = mBoard.mCatalog->FindPart(baseKind, ZERI_FROST, part);
    if (found && (firstTier ? found->mImage : found->mImageSm) == wanted.mLayers[layer]->mImage)
      return int(i);
  }
  return -1;
}

int GoodPlayer::DecorForm(const Equipment* decorator, int baseKind, bool firstTier,
                          const Zeri& wanted, size_t layer) const {
  if (!mBoard.mCatalog || layer >= wanted.mLayers.size())
    return -1;
  for (size_t i = 0; i < decorator->mForms.size(); ++i) {
    const int part = PartOf(mBoard.mCatalog->mOfferedDecorations, decorator->mForms[i]->mKind);
    const auto found = mBoard.mCatalog->FindPart(baseKind, ZERI_DECORATION, part);
    if (found && (firstTier ? found->mImage : found->mImageSm) == wanted.mLayers[layer]->mImage)
      return int(i);
  }
  return -1;
}

bool GoodPlayer::FreePoint(Equipment* m, float& x, float& y) {
  // A point of the machine off its forms, nearest its middle; while a gnome sits on it,
  // also off the gnome (a click on the gnome only sends her to the machine).
  const bool gnome = m->mGnome != nullptr;
  const auto cached = mFreePoints.find(m);
  if (cached != mFreePoints.end() &&
      (!gnome || !mBoard.mEnvironment.GnomeOwnerAt(cached->second.first, cached->second.second))) {
    x = cached->second.first;
    y = cached->second.second;
    return true;
  }
  const Lark::Rect& r = m->mGlobalRect;
  const float cx = float(r.mX) + float(r.mWidth) / 2;
  const float cy = float(r.mY) + float(r.mHeight) / 2;
  float best = -1;
  for (int py = r.mY + 2; py < r.mY + r.mHeight - 1; py += 3)
    for (int px = r.mX + 2; px < r.mX + r.mWidth - 1; px += 3) {
      const float fx = float(px);
      const float fy = float(py);
      if (mBoard.mEnvironment.ObjectAt(fx, fy) != m ||
          (gnome && mBoard.mEnvironment.GnomeOwnerAt(fx, fy)))
        continue;
      bool onForm = false;
      for (const Form* form : m->mForms)
        onForm = onForm || InRect(Lark::Rect(r.mX + form->mRect.mX, r.mY + form->mRect.mY,
                                             form->mRect.mWidth + 1, form->mRect.mHeight + 1),
                                  fx, fy);
      const float d = (fx - cx) * (fx - cx) + (fy - cy) * (fy - cy);
      if (!onForm && (best < 0 || d < best)) {
        best = d;
        x = fx;
        y = fy;
      }
    }
  if (best < 0)
    return false;
  if (!gnome)
    mFreePoints[m] = {x, y};
  return true;
}

bool GoodPlayer::CustomerPoint(const Customer* target, float& x, float& y) const {
  // A point on the customer (or the bubble) that no other customer, machine or gnome
  // covers, nearest the middle of what is hit.
  std::vector<std::pair<float, float>> hits;
  for (int py = int(target->mY) - 260; py <= int(target->mY) + 10; py += 4)
    for (int px = int(target->mX) - 120; px <= int(target->mX) + 160; px += 4) {
      const float fx = float(px);
      const float fy = float(py);
      if (!target->HitTest(fx, fy))
        continue;
      bool alone =
          !mBoard.mEnvironment.ObjectAt(fx, fy) && !mBoard.mEnvironment.GnomeOwnerAt(fx, fy);
      for (const Customer* other : mBoard.mCustomers.mCustomers)
        alone = alone && (other == target || !other->HitTest(fx, fy));
      if (alone)
        hits.emplace_back(fx, fy);
    }
  if (hits.empty())
    return false;
  float sx = 0;
  float sy = 0;
  for (const auto& [hx, hy] : hits) {
    sx += hx;
    sy += hy;
  }
  sx /= float(hits.size());
  sy /= float(hits.size());
  float best = -1;
  for (const auto& [hx, hy] : hits) {
    const float d = (hx - sx) * (hx - sx) + (hy - sy) * (hy - sy);
    if (best < 0 || d < best) {
      best = d;
      x = hx;
      y = hy;
    }
  }
  return true;
}

bool GoodPlayer::MoneyPoint(const Customer* customer, float& x, float& y) const {
  // A point of the coins that no customer covers, off the machines when there is one (a
  // click on coins over a machine also collects them, after a walk to the machine).
  const MoneyIcon& money = customer->mMoney;
  const int w = money.mImage ? money.mImage->GetWidth() : 0;
  const int h = money.mImage ? money.mImage->GetHeight() : 0;
  bool found = false;
  for (int py = money.Top() + 1; py < money.Top() + h - 1; py += 2)
    for (int px = money.Left() + 1; px < money.Left() + w - 1; px += 2) {
      const float fx = float(px);
      const float fy = float(py);
      bool free = true;
      for (const Customer* other : mBoard.mCustomers.mCustomers)
        free = free && !other->HitTest(fx, fy);
      if (!free || const_cast<CareerBoard&>(mBoard).mCustomers.PickBubbleAt(fx, fy) != customer)
        continue;
      if (!found || !mBoard.mEnvironment.ObjectAt(fx, fy)) {
        x = fx;
        y = fy;
        found = true;
        if (!mBoard.mEnvironment.ObjectAt(fx, fy))
          return true;
      }
    }
  return found;
}

bool GoodPlayer::Decide() {
  CareerBoard& b = mBoard;
  LevelEnvironment& room = b.mEnvironment;
  Zeri* held = b.mHeroine->mTask.mZeri;
  float x = 0;
  float y = 0;

  // A gnome on a machine steals its cake unless she takes the cake first: a finished cake
  // under a gnome is taken off before anything else (chasing the gnome does nothing).
  if (!held)
    for (Equipment* m : room.mObjects) {
      Gnome* gnome = m->mGnome;
      if (gnome && !gnome->mLeaving && m->mZeri && m->mRemainingTime == 0 && FreePoint(m, x, y)) {
        Click(x, y, "save from gnome");
        return true;
      }
    }

  // What is in the room, and which order each piece goes to.
  std::vector<Piece> pieces;
  if (held)
    pieces.push_back(Piece{held, nullptr, true});
  for (Equipment* m : room.mObjects) {
    if (!IsOven(m) && !IsFroster(m) && !IsDecorator(m))
      continue;
    if (m->mZeri)
      pieces.push_back(Piece{m->mZeri, m});
    else if (IsOven(m) && m->mRemainingTime > 0)
      pieces.push_back(Piece{nullptr, m, false, m->mWorkKind});
  }
  std::vector<Plan> plans;
  for (Customer* c : b.mCustomers.mCustomers)
    if (c->mOrdered && c->mWantedZeri && OrderShown(c) && !c->mServed && !c->mLeaving &&
        !c->mWantedZeri->mLayers.empty())
      plans.push_back(Plan{c});
  for (Plan& plan : plans) {
    const Zeri& wanted = *plan.mCustomer->mWantedZeri;
    int bestLength = 0;
    for (Piece& piece : pieces) {
      if (piece.mFor || (piece.mCake && piece.mCake == mDiscard))
        continue;
      const int length = PrefixLength(piece, wanted);
      // A cake made wrong is found out once the faulty layer is on: nobody's any more.
      if (length > 0 && piece.mCake && FoundWrong(piece.mCake, wanted.mLayers.size()))
        continue;
      if (length > bestLength) {
        bestLength = length;
        plan.mMain = &piece;
      }
    }
    if (plan.mMain)
      plan.mMain->mFor = plan.mCustomer;
    if (plan.mMain && wanted.mLayers.size() >= 4 && bestLength <= 2)
      for (Piece& piece : pieces)
        if (!piece.mFor && !(piece.mCake && piece.mCake == mDiscard) &&
            IsBaseOfKind(piece, wanted.mLayers[2]->mZeriId)) {
          piece.mFor = plan.mCustomer;
          piece.mTopBase = true;
          plan.mTop = &piece;
          break;
        }
  }
  auto planOf = [&plans](const Customer* c) -> Plan* {
    for (Plan& plan : plans)
      if (plan.mCustomer == c)
        return &plan;
    return nullptr;
  };
  // A lower tier frosted and waiting on a froster for its upper base comes first: a bare
  // base of the kind it needs that another order took to begin with goes to it instead,
  // the one in her hands before any other, and that order takes the piece meant for the
  // upper tier, if any. Otherwise the other order's base would wait for the froster the
  // waiting tier holds while the upper base waits for her hands or the oven: for ever.
  for (Plan& plan : plans) {
    const Zeri& wanted = *plan.mCustomer->mWantedZeri;
    if (!plan.mMain || wanted.mLayers.size() < 4 || !plan.mMain->mMachine ||
        !IsFroster(plan.mMain->mMachine) || PrefixLength(*plan.mMain, wanted) != 2)
      continue;
    const int kind = wanted.mLayers[2]->mZeriId;
    auto takenBase = [&](const Piece& piece) {
      return piece.mFor && piece.mFor != plan.mCustomer && !piece.mTopBase &&
             IsBaseOfKind(piece, kind);
    };
    Piece* base = nullptr;
    if (held && takenBase(pieces[0]) && plan.mTop != &pieces[0])
      base = &pieces[0];
    else if (!plan.mTop)
      for (Piece& piece : pieces)
        if (takenBase(piece)) {
          base = &piece;
          break;
        }
    Plan* other = base ? planOf(base->mFor) : nullptr;
    if (!other || other->mMain != base)
      continue;
    other->mMain = plan.mTop;
    if (plan.mTop) {
      plan.mTop->mFor = other->mCustomer;
      plan.mTop->mTopBase = false;
    }
    base->mFor = plan.mCustomer;
    base->mTopBase = true;
    plan.mTop = base;
  }
  auto freeMachine = [&](bool (*kind)(const Equipment*)) -> Equipment* {
    for (Equipment* m : room.mObjects)
      if (kind(m) && MachineFree(m))
        return m;
    return nullptr;
  };
  // The main piece of a two-tier order waits, frosted, on a froster for its upper base.
  auto mainReadyOnFroster = [&](const Plan& plan) {
    return plan.mMain && plan.mMain->mMachine && IsFroster(plan.mMain->mMachine) &&
           plan.mMain->mMachine->mRemainingTime == 0 &&
           PrefixLength(*plan.mMain, *plan.mCustomer->mWantedZeri) == 2;
  };

  // Her cake completes an order: serve it.
  if (held && pieces[0].mFor) {
    const Zeri& wanted = *pieces[0].mFor->mWantedZeri;
    if (!pieces[0].mTopBase && PrefixLength(pieces[0], wanted) == int(wanted.mLayers.size()) &&
        CustomerPoint(pieces[0].mFor, x, y)) {
      Click(x, y, "serve");
      return true;
    }
  }

  // Orders are taken as soon as the customer is there.
  for (Customer* c : b.mCustomers.mCustomers)
    if (c->mMenuTime > 0 && !c->mOrdered && !c->mLeaving && CustomerPoint(c, x, y)) {
      Click(x, y, "take order");
      return true;
    }

  // The oven bakes the first base an order still lacks: an upper base of an order whose
  // lower tier is under way, else the base of an order nothing has been started for.
  if (Equipment* oven = freeMachine(IsOven)) {
    int kind = -1;
    for (const Plan& plan : plans) {
      const Zeri& wanted = *plan.mCustomer->mWantedZeri;
      if (plan.mMain && wanted.mLayers.size() >= 4 && !plan.mTop &&
          PrefixLength(*plan.mMain, wanted) <= 2) {
        kind = wanted.mLayers[2]->mZeriId;
        break;
      }
    }
    if (kind < 0)
      for (const Plan& plan : plans)
        if (!plan.mMain) {
          kind = plan.mCustomer->mWantedZeri->mLayers[0]->mZeriId;
          break;
        }
    const int form = kind >= 0 ? OvenForm(oven, kind) : -1;
    if (form >= 0) {
      FormCentre(oven, form, x, y);
      Click(x, y, "bake");
      return true;
    }
  }

  // Her cake goes on to the machine its order needs next. An upper base whose lower tier
  // is not on a froster only holds her up: it goes to the trash.
  bool idleTopBase = false;
  if (held) {
    Piece& piece = pieces[0];
    if (piece.mFor) {
      const Zeri& wanted = *piece.mFor->mWantedZeri;
      const size_t n = wanted.mLayers.size();
      const int length = PrefixLength(piece, wanted);
      Equipment* target = nullptr;
      int form = -1;
      if (piece.mTopBase) {
        const Plan* plan = planOf(piece.mFor);
        idleTopBase =
            !plan || !plan->mMain || !plan->mMain->mMachine || !IsFroster(plan->mMain->mMachine);
        if (plan && mainReadyOnFroster(*plan) && !plan->mMain->mMachine->mGnome) {
          target = plan->mMain->mMachine;
          form = FrostForm(target, wanted.mLayers[2]->mZeriId, false, wanted, 3);
        }
      } else if (length == 1) {
        if ((target = freeMachine(IsFroster)))
          form = FrostForm(target, wanted.mLayers[0]->mZeriId, true, wanted, 1);
      } else if (length == 2 && n == 3) {
        if ((target = freeMachine(IsDecorator)))
          form = DecorForm(target, wanted.mLayers[0]->mZeriId, true, wanted, 2);
      } else if (length == 2 && n >= 4) {
        // Set down on a froster to wait for the upper tier.
        if ((target = freeMachine(IsFroster)) && !target->mForms.empty())
          form = 0;
      } else if (length == 4 && n == 5) {
        if ((target = freeMachine(IsDecorator)))
          form = DecorForm(target, wanted.mLayers[2]->mZeriId, false, wanted, 4);
      }
      if (target && form >= 0) {
        FormCentre(target, form, x, y);
        Click(x, y, "next machine");
        mStuck = 0;
        return true;
      }
    }
  }

  // A base that has waited a while for its froster goes back into an idle oven, so her
  // hands are free for the cake that holds the froster up.
  if (held && pieces[0].mFor && held->mLayers.size() == 1 && mStuck >= 1.0f)
    if (Equipment* oven = freeMachine(IsOven))
      if (FreePoint(oven, x, y)) {
        Click(x, y, "back to oven");
        mStuck = 0;
        return true;
      }

  // Payments are collected.
  for (Customer* c : b.mCustomers.mCustomers)
    if (c->mServed && c->mEatTime < 0 && !c->mCollected && MoneyPoint(c, x, y)) {
      Click(x, y, "collect");
      return true;
    }

  // A finished cake is taken off its machine when the next step of its order can follow,
  // the most finished first; a cake nobody wants is taken to be thrown away.
  if (!held) {
    Piece* take = nullptr;
    int takeRank = -1;
    for (Piece& piece : pieces) {
      Equipment* m = piece.mMachine;
      if (!piece.mCake || !m || m->mRemainingTime != 0)
        continue;
      bool go = false;
      if (!piece.mFor) {
        go = true;
      } else {
        const Zeri& wanted = *piece.mFor->mWantedZeri;
        const size_t n = wanted.mLayers.size();
        const int length = PrefixLength(piece, wanted);
        const Plan* plan = planOf(piece.mFor);
        if (piece.mTopBase)
          go = plan && mainReadyOnFroster(*plan);
        else if (length == int(n))
          go = true;
        else if (length == 1)
          go = freeMachine(IsFroster) != nullptr;
        else if (length == 2 && n == 3)
          go = freeMachine(IsDecorator) != nullptr;
        else if (length == 2 && n >= 4)
          go = !IsFroster(m) && freeMachine(IsFroster) != nullptr;
        else if (length == 4 && n == 5)
          go = freeMachine(IsDecorator) != nullptr;
      }
      const int rank = (piece.mFor ? 10 : 0) + int(piece.mCake->mLayers.size());
      if (go && rank > takeRank) {
        take = &piece;
        takeRank = rank;
      }
    }
    if (take && FreePoint(take->mMachine, x, y)) {
      Click(x, y, "take off machine");
      mDiscard = take->mFor ? nullptr : take->mCake;
      return true;
    }
  }

  // A cake in her hands that no order wants, or that has found no place for long, goes to
  // the trash.
  if (held && (!pieces[0].mFor || idleTopBase || mStuck > 8.0f))
    for (Equipment* m : room.mObjects)
      if (m->mType == EquipmentType::Trash && !m->mZeri && FreePoint(m, x, y)) {
        Click(x, y, "trash");
        mStuck = 0;
        // The trash frees the cake: a later cake may come to have its address.
        mDiscard = nullptr;
        const auto judged = mJudged.find(held);
        if (judged != mJudged.end()) {
          mWrongCakes += judged->second > 0 ? 1 : 0;
          mJudged.erase(judged);
        }
        return true;
      }
  return false;
}

} // namespace balance
