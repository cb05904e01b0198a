/*
 * Runs the day's customers one step at a time. Each customer is updated and its bored glow pulsed.
 * Its order is built once it has been taken. It starts a happy puff when its eating time runs out,
 * or an angry puff with a money loss when its mood falls below one heart's worth. It is deleted
 * once its puff has run out and its payment is collected or it left angry. After the customers,
 * the arrival clock brings the current level's scripted or randomly drawn customer, and the gnome
 * clock queues visits that are then put on machines. Installing a level points the catalogue at
 * that level's order specs, which the destructor unhooks again.
 */
#include "game/vizare/CustomerManager.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/ArrivalLevelReader.h"
#include "game/data/CustomerCatalog.h"
#include "game/vizare/Customer.h"
#include "game/vizare/CustomerBoard.h"
#include "game/vizare/Gnome.h"
#include "game/vizare/MoneyCounter.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/Equipment.h"
#include "lark/base/MersenneTwister.h"
#include "lark/graphics/Image.h"

#include <algorithm>

namespace {

void PlaySound(int sound) {
  if (GameHost* host = GetGameHost())
    host->PlaySample(sound);
}

// Rows of the leaving puffs' strips.
constexpr int kPuffRows = 5;

} // namespace

CustomerManager::CustomerManager() = default;

// The catalogue's order-spec pointer is cleared when it points into mLevels, because those vectors
// are destroyed with this manager.
CustomerManager::~CustomerManager() {
  for (Customer* customer : mCustomers)
    delete customer;
  mCustomers.clear();
  if (mCatalog && !mLevels.empty() && mCatalog->mOrderSpecs) {
    // The catalogue must not keep pointing at this manager's levels.
    for (const ArrivalLevel& level : mLevels)
      if (mCatalog->mOrderSpecs == &level.mOrderSpecs)
        mCatalog->mOrderSpecs = nullptr;
  }
}

ArrivalLevel* CustomerManager::CurrentLevel() {
  if (mCurrentLevel < 0 || mCurrentLevel >= int(mLevels.size()))
    return nullptr;
  return &mLevels[size_t(mCurrentLevel)];
}

// The puff strip is set to 5 rows by 1 column and starts at its last row. It is centred on the
// customer's last cel centre and raised by half a row: a 100×500 image is placed 50 left and 50
// up. A null image places it at the centre itself.
void CustomerManager::StartPuff(Customer* customer, Lark::Image* image) {
  LeavePuff& puff = customer->mPuff;
  float width = 0, height = 0;
  if (image) {
    image->mNumRows = kPuffRows;
    image->mNumCols = 1;
    width = float(image->GetWidth());
    height = float(image->GetHeight());
  }
  puff.mImage = image;
  puff.mFrame = kPuffRows - 1;
  puff.mX = int(customer->mCentreX - width * 0.5f);
  puff.mY = int(customer->mCentreY - height / (kPuffRows * 2));
  puff.mFrameTime = 0.1f;
  puff.mTimer = 0;
  customer->mLeaving = true;
}

CustomerLosses CustomerManager::Update(float dt, const ZeriCatalog* zeris, MoneyCounter* money) {
  CustomerLosses losses;
  // i advances only when no customer was erased, because erasing moves the next customer into slot
  // i.
  for (size_t i = 0; i < mCustomers.size();) {
    Customer* q = mCustomers[i];
    q->Update(dt);

    // The bored glow rises from 0 to 255 and falls back in every period.
    q->mPulseElapsed += dt;
    // With a period of 2, elapsed 0.5 gives alpha int(0.25·510) = 127 and elapsed 1.5 gives
    // int(0.25·510) = 127. Past the period only the clock resets, and the alpha keeps its last
    // value for that frame.
    float period = q->mPulsePeriod;
    if (q->mPulseElapsed <= period / 2)
      q->mPulseAlpha = int(q->mPulseElapsed / period * 510);
    else if (q->mPulseElapsed <= period)
      q->mPulseAlpha = int((1 - q->mPulseElapsed / period) * 510);
    else
      q->mPulseElapsed = 0;

    // The order is built once, when mOrdered is set and no cake exists yet. The displayed cakes
    // are gathered just for MakeOrder and cleared afterwards, since the list does not own them.
    if (q->mOrdered && !q->mWantedZeri) {
      if (mBoard)
        q->mDisplayedCakes = mBoard->CollectDisplayedCakes();
      q->MakeOrder(zeris);
      q->mDisplayedCakes.clear();
    }

    // The !mLeaving guard keeps the puff and sound from restarting on every later frame.
    if (q->mEatTime <= 0 && !q->mLeaving) {
      StartPuff(q, Res::IMAGE_CUST_PUFF_HAPPY);
      PlaySound(Res::SOUND_CUSTOMER_HAPPYLEAVING);
    }

    // Less than one heart's worth of mood left before being served: the customer goes.
    if (!q->mServed && !q->mLeaving && float(q->mPatience) > q->mMood) {
      PlaySound(Res::SOUND_CUSTOMER_LOST);
      if (mBoard)
        mBoard->OpenDoors();
      losses.mCustomers += 1;
      // The loss is 25 per layer of the wanted cake, so 3 layers cost 75; a customer with no cake
      // yet costs 50.
      int lost = q->mWantedZeri ? 25 * int(q->mWantedZeri->mLayers.size()) : 50;
      losses.mMoney += float(lost);
      if (money)
        money->ShowAmount(-lost, int(q->mCentreX), int(q->mCentreY));
      StartPuff(q, Res::IMAGE_CUST_PUFF_ANGRY);
      q->mPuff.mAngry = true;
    }

    // A happy customer stays, drawn as its payment, until the payment is collected.
    if (q->mLeaving && q->mPuff.mFrame < 0 && (q->mCollected || q->mPuff.mAngry)) {
      delete q;
      // No ++i follows, so the customer moved into slot i is handled next.
      mCustomers.erase(mCustomers.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
  UpdateArrivals(dt);
  UpdateGnomeVisits(dt);
  return losses;
}

void CustomerManager::UpdateArrivals(float dt) {
  if (!mArrivalsOn)
    return;
  mArrivalElapsed += dt;
  ArrivalLevel* level = CurrentLevel();
  // While the level is full the clock keeps counting, so the next customer comes on the first step
  // a place frees.
  if (!level || mArrivalElapsed <= mNextArrival)
    return;
  if (int(mCustomers.size()) >= level->mMaxOnLevel)
    return; // the clock keeps running: the next customer comes as soon as a place frees
  // The delay is min plus a draw modulo the truncated difference: min 5 and max 12 give range 7
  // and delays 5 to 11. When max is not above min, max itself is used.
  if (level->mMaxDelay > level->mMinDelay) {
    unsigned range = unsigned(int(level->mMaxDelay - level->mMinDelay));
    mNextArrival = level->mMinDelay;
    if (range > 0)
      mNextArrival += float(unsigned(Lark::Rand()) % range);
  } else {
    mNextArrival = level->mMaxDelay;
  }
  // Scripted arrivals and their order specs are both consumed from the back, so each entry is
  // paired with the spec at the same depth. An empty spec list gives a default OrderSpec.
  if (!level->mScripted.empty()) {
    int id = level->mScripted.back().first;
    level->mScripted.pop_back();
    OrderSpec spec;
    if (!level->mOrderSpecs.empty()) {
      spec = level->mOrderSpecs.back();
      level->mOrderSpecs.pop_back();
    }
    SpawnWithSpec(id, spec);
    // The next scripted entry's time replaces the drawn delay.
    if (!level->mScripted.empty())
      mNextArrival = float(level->mScripted.back().second);
  } else {
    Spawn(-1);
  }
  if (mBoard)
    mBoard->RefreshHover();
  // The clock restarts only after a customer has come.
  mArrivalElapsed = 0;
}

// Visits are consumed from the back. Each guid adds to the pending count of one equipment type,
// and an unknown guid is dropped. The next visit's time becomes the new threshold. Pending gnomes
// are tried on every step, even when no visit is due.
void CustomerManager::UpdateGnomeVisits(float dt) {
  if (!mGnomesOn)
    return;
  mGnomeElapsed += dt;
  ArrivalLevel* level = CurrentLevel();
  if (level && mGnomeElapsed > mNextGnome) {
    if (!level->mGnomeVisits.empty()) {
      GnomeVisit visit = level->mGnomeVisits.back();
      level->mGnomeVisits.pop_back();
      if (visit.mGuid == "froster")
        mPendingGnomes[1] += visit.mNum;
      else if (visit.mGuid == "decorator")
        mPendingGnomes[2] += visit.mNum;
      else if (visit.mGuid == "cakeoven")
        mPendingGnomes[6] += visit.mNum;
      if (!level->mGnomeVisits.empty())
        mNextGnome = float(level->mGnomeVisits.back().mTime);
    }
    mGnomeElapsed = 0;
  }
  AttachPendingGnomes();
}

// A machine is skipped when its type is outside the array, nothing is pending for it, it already
// has a gnome or it holds no cake. The first catalogue gnome kind targeting that type is used.
void CustomerManager::AttachPendingGnomes() {
  if (!mBoard)
    return;
  for (Equipment* machine : mBoard->Machines()) {
    const size_t type = size_t(machine->mType);
    if (type >= mPendingGnomes.size() || mPendingGnomes[type] <= 0 || machine->mGnome ||
        !machine->mZeri)
      continue;
    const GnomeKind* kind = nullptr;
    if (mCatalog)
      for (const auto& candidate : mCatalog->mGnomeTypes)
        if (candidate->mTargetType == int(type)) {
          kind = candidate.get();
          break;
        }
    // Without a kind for the machine the visit waits; nothing can come.
    if (!kind)
      continue;
    Gnome* gnome = new Gnome(*kind);
    gnome->AttachTo(machine);
    mPendingGnomes[type] -= 1;
    // Hover is refreshed so the new gnome is seen under the mouse at once.
    mBoard->RefreshHover();
  }
}

void CustomerManager::AssignSeats() {
  float step = 0;
  // The step is the spread of the payment x positions divided by the seat count: 4 seats with
  // money x 400 and 100 give step 75, so the shifts are 0, 75, 150 and 225. With no seats the step
  // is 0.
  if (!mSeats.empty())
    step = float(mSeats.front().mMoneyX - mSeats.back().mMoneyX) / float(mSeats.size());
  for (size_t i = 0; i < mCustomers.size() && i < mSeats.size(); ++i) {
    Customer* customer = mCustomers[i];
    const CustomerSeat& seat = mSeats[i];
    customer->mX = float(seat.mX);
    customer->mY = float(seat.mY);
    customer->mMoney.mMoneyX = seat.mMoneyX;
    customer->mMoney.mMoneyY = seat.mMoneyY;
    customer->mSeatShift = int(float(i) * step);
  }
}

void CustomerManager::Arrange() {
  AssignSeats();
  for (Customer* customer : mCustomers)
    customer->Arrange();
}

void CustomerManager::Draw(Lark::Graphics* g) {
  // Walks in reverse, so the earliest arrival is drawn last, on top.
  for (auto it = mCustomers.rbegin(); it != mCustomers.rend(); ++it)
    (*it)->Draw(g);
}

Customer* CustomerManager::PickAt(float x, float y) {
  // Every highlight is cleared first, so at most one customer is highlighted after the call.
  for (Customer* customer : mCustomers)
    customer->mHighlighted = false;
  for (Customer* customer : mCustomers) {
    if (customer->HitTest(x, y)) {
      customer->mHighlighted = true;
      return customer;
    }
  }
  return nullptr;
}

Customer* CustomerManager::PickBubbleAt(float x, float y) {
  for (Customer* customer : mCustomers) {
    if (!customer->mServed)
      continue;
    const MoneyIcon& money = customer->mMoney;
    // With no payment image the rect has size 0.
    int w = money.mImage ? money.mImage->GetWidth() : 0;
    int h = money.mImage ? money.mImage->GetHeight() : 0;
    if (PointInRect(money.Left(), money.Top(), w, h, x, y))
      return customer;
  }
  return nullptr;
}

Customer* CustomerManager::PickForServe(Zeri* held, float x, float y) {
  // Item kind 1 is a cookie, which any customer under the point takes. A customer still reading
  // the menu is picked to take its order.
  bool cookie = held && held->mItemKind == 1;
  for (Customer* customer : mCustomers) {
    if (cookie && customer->HitTest(x, y))
      return customer;
    if (customer->mMenuTime > 0 && !customer->mOrdered && customer->HitTest(x, y))
      return customer;
    // A served customer takes no second cake.
    if (customer->mWantedZeri && customer->mMenuTime <= 0 && !customer->mServed &&
        customer->HitTest(x, y)) {
      // An empty hand over a waiting customer ends the search at once.
      if (!held)
        return nullptr;
      if (held->SameLayersAs(*customer->mWantedZeri))
        return customer;
      PlaySound(Res::SOUND_WRONG_ZERI);
      // A wrong cake does not end the search, so a later customer under the point can still match.
      customer->mBubble.mRefuseTimer = 1.5f;
    }
  }
  return nullptr;
}

void CustomerManager::ApplyBonus(int kind, const std::string& name) {
  for (Customer* customer : mCustomers) {
    for (const BonusRule& rule : customer->mBonusRules) {
      if (rule.mKind != kind || rule.mName != name)
        continue;
      // Mood rises by amount × patience. The cap is just under patience × (max hearts + 1):
      // patience 10, 5 hearts, amount 2 adds 20, capped at 59.99. Every matching rule applies, so
      // duplicates stack.
      customer->mMood += float(rule.mAmount * customer->mPatience);
      if (customer->mPatience != 0)
        customer->mMood = std::min(customer->mMood,
                                   float(customer->mPatience * (customer->mMaxHearts + 1)) - 0.01f);
      if (rule.mAmount > 0) {
        customer->SetState(ID_HAPPY);
        PlaySound(Res::SOUND_CUSTOMER_HAPPY);
        customer->mHappySoundPending = true;
      }
      if (kind == 1)
        customer->mHearts.AddBonusHearts(rule.mAmount);
    }
  }
}

Customer* CustomerManager::Enter(Customer* customer) {
  customer->mManager = this;
  // Appended last, so the newcomer is drawn beneath earlier customers.
  mCustomers.push_back(customer);
  PlaySound(Res::SOUND_CUSTOMER_ARRIVES);
  if (mBoard)
    mBoard->OpenDoors();
  return customer;
}

// Null when there is no catalogue or the catalogue gives no kind for the id.
Customer* CustomerManager::Spawn(int id) {
  if (!mCatalog)
    return nullptr;
  const CustomerKind* kind = id == -1 ? mCatalog->CloneRandom() : mCatalog->CloneById(id);
  if (!kind)
    return nullptr;
  auto* customer = new Customer(*kind);
  // The order specs are stored last entry first: the first of the file is found last.
  if (const std::vector<OrderSpec>* specs = mCatalog->mOrderSpecs) {
    for (auto it = specs->rbegin(); it != specs->rend(); ++it) {
      if (it->mCustomerId == customer->mId) {
        customer->mOrderSpec = std::make_unique<OrderSpec>(*it);
        break;
      }
    }
  }
  return Enter(customer);
}

Customer* CustomerManager::SpawnWithSpec(int id, const OrderSpec& spec) {
  if (!mCatalog)
    return nullptr;
  const CustomerKind* kind = id == -1 ? mCatalog->CloneRandom() : mCatalog->CloneById(id);
  if (!kind)
    return nullptr;
  auto* customer = new Customer(*kind);
  customer->mOrderSpec = std::make_unique<OrderSpec>(spec);
  return Enter(customer);
}

bool CustomerManager::LoadLevels(const ConfigSource& config, const std::string& fileName) {
  return ArrivalLevelReader(config, mCatalog).ReadLevels(fileName, mLevels);
}

bool CustomerManager::LoadSeats(const ConfigSource& config, const std::string& fileName) {
  return ArrivalLevelReader(config, mCatalog).ReadSeats(fileName, mSeats);
}

// position must index mLevels. mCurrentLevel is set even without a catalogue.
void CustomerManager::InstallLevel(int position) {
  mCurrentLevel = position;
  if (!mCatalog)
    return;
  ArrivalLevel& level = mLevels[size_t(position)];
  mCatalog->SetChances(level.mChances);
  mCatalog->mOrderSpecs = &level.mOrderSpecs;
}

float CustomerManager::SelectLevelByTime(float seconds) {
  float next = -1;
  int position = FindArrivalLevelAtTime(mLevels, seconds, next);
  if (position >= 0)
    InstallLevel(position);
  return next;
}

void CustomerManager::SelectLevelById(int id) {
  int position = FindArrivalLevelById(mLevels, id);
  if (position < 0)
    return;
  InstallLevel(position);
  const ArrivalLevel& level = mLevels[size_t(position)];
  // Scripts are consumed from the back, so the back entry's time primes the first arrival.
  if (!level.mScripted.empty())
    mNextArrival = float(level.mScripted.back().second);
  if (!level.mGnomeVisits.empty())
    mNextGnome = float(level.mGnomeVisits.back().mTime);
}
