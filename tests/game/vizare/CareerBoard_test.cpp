#include "game/vizare/CareerBoard.h"

#include "game/data/GameData.h"
#include "game/vizare/Customer.h"
#include "game/vizare/LevelEndPanel.h"
#include "game/vizare/LevelStartPanel.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/ZeriLayer.h"
#include "game/vizare/machines/Equipment.h"
#include "lark/graphics/Graphics.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/vizare/CustomerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace customertest;
using QueuedClickPoint = std::pair<float, float>;

// A cake oven, a froster, a trash can and a display case along the top of the room, and a
// floor of four nodes: 0 in the middle where she starts, 1 before the oven, 2 before the
// froster, 3 before the trash and the case.
const char* kRoom = R"(
<ZeriOvens>
  <ZeriOven name="Oven" upgr_step="1" time="6" render_after="0" associate_point="1"
            x_global="0" y_global="0" width_global="100" height_global="100">
    <Form id="0" x="0" y="0" width="20" height="20"/>
  </ZeriOven>
</ZeriOvens>
<Frosters>
  <Froster name="Froster" upgr_step="1" time="4" render_after="0" associate_point="2"
           x_global="200" y_global="0" width_global="100" height_global="100">
    <Form id="0" x="0" y="0" width="20" height="20"/>
  </Froster>
</Frosters>
<OtherStuff>
  <Trash name="Bin" time="0.5" wc="1" hc="1" upgr_step="1" render_after="0" associate_point="3"
         x_global="400" y_global="0" width_global="50" height_global="50"/>
  <DisplayCase name="Case" upgr_step="1" render_after="0" associate_point="3"
               x_global="500" y_global="0" width_global="100" height_global="50">
    <FormShelf id="0" x="0" y="0" width="30" height="30"/>
  </DisplayCase>
</OtherStuff>
)";

const char* kFloor = R"(<Nodes count="4">
  <Point id="0" x="300" y="300"/>
  <Point id="1" x="50" y="150"/>
  <Point id="2" x="250" y="150"/>
  <Point id="3" x="425" y="150"/>
</Nodes>
<Connections>
  <Connection id="0" data="1,2,3,"/>
  <Connection id="1" data="0,2,3,"/>
  <Connection id="2" data="0,1,3,"/>
  <Connection id="3" data="0,1,2,"/>
</Connections>)";

// A board in play on the fixture room: the intro is over and the start panel gone.
class BoardFixture {
public:
  BoardFixture() : cakes(res.mPictures) {
    int id = 200;
    for (int* sound : {&Res::SOUND_PICKUP, &Res::SOUND_PLACEDOWN, &Res::SOUND_CASH,
                       &Res::SOUND_PAPER, &Res::SOUND_TRASH, &Res::SOUND_LOSELIFE,
                       &Res::SOUND_WINLEVEL, &Res::SOUND_SELECT, &Res::SOUND_COOKIE_DOOROPEN}) {
      mSounds.push_back({sound, *sound});
      *sound = id++;
    }
    res.mHost.mGameData = &data;
    res.mHost.mTime = 1000;
    folder.Write("room.xml", kRoom);
    folder.Write("floor.xml", kFloor);
    board.mCatalog = &cakes.mCatalog;
    board.mEnvironment.mCatalog = &cakes.mCatalog;
    EXPECT_TRUE(board.mEnvironment.Load(folder.Config(), "room.xml", false));
    EXPECT_TRUE(board.mHeroine->mWalkGraph.Load(folder.Config(), "floor.xml"));
    board.mHeroine->mX = 300;
    board.mHeroine->mY = 300;
    board.mLives = 4;
    board.mDayLength = 100;
    board.mMoney->mBakerGoal = 100;
    board.StartPlay();
    board.mIntroTimer = 0;
    board.mCustomers.mArrivalsOn = false;
    board.mCustomers.mGnomesOn = false;
  }
  ~BoardFixture() {
    for (auto& [global, old] : mSounds)
      *global = old;
  }

  Equipment* Machine(const std::string& name) {
    for (Equipment* machine : board.mEnvironment.mObjects)
      if (machine->mName == name)
        return machine;
    return nullptr;
  }
  // A one-layer cake of type 0 (its base picture), priced 30.
  Zeri* BaseCake() {
    auto* cake = new Zeri;
    auto* layer = new ZeriLayer;
    layer->SetImage(cakes.mCatalog.mTypes[0]->mBases[0].mImage);
    layer->UpdateSize();
    layer->mPrice = 30;
    cake->AddLayer(layer);
    return cake;
  }
  void Click(int x, int y) {
    board.MouseDown(x, y, 1);
    board.MouseUp(x, y, 1);
  }
  // Runs updates until she stands still with nothing queued; where she arrived, in order.
  std::vector<std::string> Play() {
    std::vector<std::string> arrivals;
    auto apply = board.mHeroine->mArrivalCallback;
    board.mHeroine->mArrivalCallback = [&](HeroineTask task) {
      const bool toCustomer = task.mAction == ACTION_SERVE || task.mAction == ACTION_TAKE_ORDER ||
                              task.mAction == ACTION_GIVE_SPECIAL || task.mAction == ACTION_COLLECT;
      arrivals.push_back(toCustomer || !task.mTarget ? "customer" : task.mTarget->mName);
      apply(task);
    };
    for (int step = 0; step < 2000; ++step) {
      if (board.HeroineIdle() && board.mClickQueue.empty())
        break;
      board.Update();
    }
    board.mHeroine->mArrivalCallback = apply;
    return arrivals;
  }
  Customer* SeatCustomer() {
    kind = MakeKind(res.mPictures);
    auto* customer = new Customer(kind);
    customer->mX = 400;
    customer->mY = 500;
    customer->mMoney.mMoneyX = 400;
    customer->mMoney.mMoneyY = 300;
    customer->mManager = &board.mCustomers;
    board.mCustomers.mCustomers.push_back(customer);
    // Arranging places its figure and bubble for the hit tests.
    customer->Arrange();
    return customer;
  }

  CustomerResources res;
  Cakes cakes;
  GameData data;
  datatest::DataFolder folder;
  CustomerKind kind;
  CareerBoard board;

private:
  std::vector<std::pair<int*, int>> mSounds;
};

TEST(CareerBoardTest, ClicksTakeACakeFromTheOvenServeItAndCollectThePayment) {
  BoardFixture f;
  Equipment* oven = f.Machine("Oven");
  ASSERT_NE(oven, nullptr);
  Zeri* baked = f.BaseCake();
  oven->mZeri = baked;
  Customer* customer = f.SeatCustomer();
  customer->mOrdered = true;
  customer->mMenuTime = 0;
  customer->mWantedZeri = f.BaseCake();

  // The oven, beside its form: she takes the cake.
  f.Click(60, 60);
  EXPECT_EQ(f.board.mHeroine->mTask.mAction, ACTION_TAKE);
  EXPECT_EQ(f.Play(), std::vector<std::string>({"Oven"}));
  EXPECT_EQ(f.board.mHeroine->mTask.mZeri, baked);
  EXPECT_EQ(oven->mZeri, nullptr);
  EXPECT_EQ(f.res.Played(Res::SOUND_PICKUP), 1);

  // The customer who ordered it: served with the cake's price, her hands empty.
  f.Click(400, 450);
  EXPECT_EQ(f.board.mHeroine->mTask.mAction, ACTION_SERVE);
  EXPECT_EQ(f.Play(), std::vector<std::string>({"customer"}));
  EXPECT_TRUE(customer->mServed);
  EXPECT_EQ(customer->mMoney.mPrice, 30);
  EXPECT_EQ(f.board.mHeroine->mTask.mZeri, nullptr);
  EXPECT_EQ(f.board.mMoney->mCash, 0);

  // Once eaten, the payment at the seat: the price and a tip of 2 for each of 4 hearts.
  customer->mEatTime = -1;
  f.Click(420, 300);
  EXPECT_EQ(f.board.mHeroine->mTask.mAction, ACTION_COLLECT);
  f.Play();
  // (A collected customer leaves: it is not looked at again.)
  EXPECT_EQ(f.board.mMoney->mCash, 38);
  EXPECT_EQ(f.board.mDayStats.mSales, 30);
  EXPECT_EQ(f.board.mDayStats.mTips, 8);
  EXPECT_EQ(f.res.Played(Res::SOUND_CASH), 1);

  // A second click on the collected payment brings nothing more.
  f.Click(420, 300);
  f.Play();
  EXPECT_EQ(f.board.mMoney->mCash, 38);
}

TEST(CareerBoardTest, ClicksDuringAWalkAreQueuedAndAppliedInOrder) {
  BoardFixture f;
  Equipment* oven = f.Machine("Oven");
  Equipment* froster = f.Machine("Froster");
  Zeri* baked = f.BaseCake();
  oven->mZeri = baked;

  f.Click(60, 60);
  ASSERT_FALSE(f.board.HeroineIdle());
  // While she walks: the froster (beside its form) and the trash; both are only marked.
  f.Click(250, 60);
  f.Click(420, 20);
  EXPECT_TRUE(froster->mClicked);
  EXPECT_EQ(f.board.mClickQueue.size(), 2u);
  EXPECT_EQ(f.board.mHeroine->mTask.mTarget, oven);

  // Oven, then the cake put on the froster, then the (empty) trash.
  EXPECT_EQ(f.Play(), std::vector<std::string>({"Oven", "Froster", "Bin"}));
  EXPECT_EQ(froster->mZeri, baked);
  EXPECT_EQ(f.board.mHeroine->mTask.mZeri, nullptr);
  EXPECT_EQ(f.board.mDayStats.mWasted, 0);
  EXPECT_FALSE(froster->mClicked) << "selections clear once she is idle";

  // Clicks on nothing while she walks: the first starts nothing and has no floor node in
  // reach, so every queued click is dropped.
  f.Click(60, 60);
  f.Click(750, 550);
  f.Click(250, 60);
  EXPECT_EQ(f.Play(), std::vector<std::string>({"Oven"}));
  EXPECT_TRUE(f.board.mClickQueue.empty());

  // An idle click while clicks are queued sends her to the oldest one instead.
  f.board.mClickQueue.emplace_back(420.0f, 20.0f);
  f.Click(60, 60);
  EXPECT_EQ(f.board.mHeroine->mTask.mTarget, f.Machine("Bin"));
  EXPECT_TRUE(f.board.mClickQueue.empty());
  f.Play();
}

TEST(CareerBoardTest, AClickQueuedOnACustomerFollowsHerWhenSheStepsAlong) {
  BoardFixture f;
  Customer* customer = f.SeatCustomer();
  Lark::Graphics g(&f.res.mPictures.mScreen);

  // She walks to the oven; meanwhile the customer is clicked, then steps along 150 px (the
  // seats are handed out again when someone leaves).
  f.Click(60, 60);
  ASSERT_FALSE(f.board.HeroineIdle());
  f.Click(400, 450);
  ASSERT_EQ(f.board.mClickQueue.size(), 1u);
  customer->mX += 150;
  customer->mMoney.mMoneyX += 150;
  customer->Arrange();
  EXPECT_FALSE(customer->HitTest(400, 450));

  // The queued click still reaches her: she takes the order.
  EXPECT_EQ(f.Play(), std::vector<std::string>({"Oven", "customer"}));
  EXPECT_TRUE(customer->mOrdered);

  // A queued click on a customer who has left is carried out where it was made: on nothing.
  f.Click(60, 60);
  f.Click(550, 450);
  auto& customers = f.board.mCustomers.mCustomers;
  customers.erase(std::find(customers.begin(), customers.end(), customer));
  const QueuedClickPoint point = f.board.ClickPoint(f.board.mClickQueue.front());
  EXPECT_EQ(point, QueuedClickPoint(550.0f, 450.0f));
  customers.push_back(customer);
  f.Play();
}

TEST(CareerBoardTest, ArrivalsFollowThePlacementRulesAndChargeThrownCakes) {
  BoardFixture f;
  Equipment* trash = f.Machine("Bin");
  Equipment* caseMachine = f.Machine("Case");
  Equipment* froster = f.Machine("Froster");
  auto arrive = [&](Equipment* target, int action, float x, float y) {
    HeroineTask task = f.board.mHeroine->mTask;
    task.mTarget = target;
    task.mAction = action;
    task.mClickX = x;
    task.mClickY = y;
    f.board.OnHeroineArrived(task);
  };

  // Thrown away: the price is wasted and charged (the cash does not go below 0).
  f.board.mMoney->mCash = 10;
  Zeri* cake = f.BaseCake();
  f.board.mHeroine->mTask.mZeri = cake;
  arrive(trash, ACTION_PUT_INTO, 420, 20);
  EXPECT_EQ(trash->mZeri, cake);
  EXPECT_EQ(f.board.mHeroine->mTask.mZeri, nullptr);
  EXPECT_EQ(f.board.mDayStats.mWasted, 30);
  EXPECT_EQ(f.board.mMoney->mCash, 0);
  EXPECT_EQ(f.board.mHeroine->mTask.mAction, ACTION_NONE);

  // The display case takes a cake on a free slot only; a cookie nowhere.
  Zeri* shown = f.BaseCake();
  f.board.mHeroine->mTask.mZeri = shown;
  arrive(caseMachine, ACTION_PUT_INTO, 510, 10);
  EXPECT_EQ(f.board.mEnvironment.CollectDisplayedCakes(), std::vector<Zeri*>({shown}));
  Zeri* second = f.BaseCake();
  f.board.mHeroine->mTask.mZeri = second;
  arrive(caseMachine, ACTION_PUT_INTO, 510, 10);
  EXPECT_EQ(f.board.mHeroine->mTask.mZeri, second) << "an occupied slot refuses";
  EXPECT_EQ(f.res.Played(Res::SOUND_WRONG_ZERI), 1);

  // A decorated cake cannot go on the froster.
  second->mLayers.back()->mStage = STAGE_DECORATION;
  arrive(froster, ACTION_PUT_ON_MACHINE, 205, 5);
  EXPECT_EQ(froster->mZeri, nullptr);
  EXPECT_EQ(f.board.mHeroine->mTask.mZeri, second);
  EXPECT_EQ(f.res.Played(Res::SOUND_WRONG_ZERI), 2);

  // The placement rule by the top layer and the machine.
  struct Case {
    LayerStage stage;
    Equipment* target;
    bool allowed;
  } cases[] = {
      {STAGE_BASE, froster, true},
      {STAGE_FROST, froster, true},
      {STAGE_DECORATION, froster, false},
      {STAGE_DECORATION, trash, true},
  };
  for (const Case& c : cases) {
    second->mLayers.back()->mStage = c.stage;
    HeroineTask task;
    task.mZeri = second;
    task.mTarget = c.target;
    EXPECT_EQ(CanPlaceZeri(task), c.allowed) << c.stage << " on " << c.target->mName;
  }
}

TEST(CareerBoardTest, DayEndsWithLeftoversChargedTwiceAndTheEndPanelOrStraightOnTheLastLife) {
  struct Case {
    const char* what;
    int cash, goal, lives;
    bool panel;
    int cashAfter, wasted, points;
  } cases[] = {
      {"goal reached", 200, 100, 4, true, 140, 60, 140},
      {"goal missed", 70, 100, 3, true, 10, 60, 0},
      {"cash runs out", 40, 100, 3, true, 0, 60, 0},
      {"last life lost", 70, 100, 1, false, 10, 60, 0},
  };
  for (const Case& c : cases) {
    BoardFixture f;
    f.data.GetCurrentPlayer().mLives = c.lives;
    f.board.mMoney->mCash = c.cash;
    f.board.mMoney->mBakerGoal = c.goal;
    f.Machine("Froster")->mZeri = f.BaseCake();
    f.board.EndOfDay();
    EXPECT_EQ(f.board.mMoney->mCash, c.cashAfter) << c.what;
    EXPECT_EQ(f.board.mDayStats.mWasted, c.wasted) << c.what;
    EXPECT_EQ(f.board.mDayStats.mDayCash, c.cashAfter) << c.what;
    EXPECT_EQ(f.board.mEndPanel != nullptr, c.panel) << c.what;
    EXPECT_EQ(f.board.mDayClosed, !c.panel) << c.what;
    if (c.panel) {
      EXPECT_EQ(f.board.mEndPanel->mOutcome,
                c.cash - 60 >= c.goal ? LevelEndPanel::kSuccess : LevelEndPanel::kFailure)
          << c.what;
      // Continue closes the panel and the day; a missed goal books nothing.
      f.board.ButtonDepress(1);
      EXPECT_EQ(f.board.mEndPanel, nullptr);
      EXPECT_TRUE(f.board.mDayClosed);
    }
    EXPECT_EQ(f.data.GetCurrentPlayer().mPoints, c.points) << c.what;
  }
}

TEST(CareerBoardTest, TheDayClockStandsStillWhilePausedAndTheDayEndsOnceTheLastCustomerIsGone) {
  BoardFixture f;
  f.board.Update();
  f.res.mHost.mTime += 500;
  f.board.Update();
  EXPECT_FLOAT_EQ(f.board.mFrameTime, 0.5f);
  EXPECT_FLOAT_EQ(f.board.mClock.mElapsed, 0.5f);

  // Paused into the options dialog: no time passes, however long the pause.
  f.res.mHost.mOptionsDialogAvailable = true;
  f.board.KeyDown(27);
  EXPECT_TRUE(f.board.mPanelOpen);
  EXPECT_EQ(f.res.mHost.mOptionsBoard, &f.board);
  f.res.mHost.mTime += 1500;
  f.board.Update();
  EXPECT_FLOAT_EQ(f.board.mFrameTime, 0.0f);
  // Resumed: the first step is the time since the restart.
  f.board.RestartClock();
  f.board.SetOptionsOpen(false);
  f.res.mHost.mTime += 300;
  f.board.Update();
  EXPECT_FLOAT_EQ(f.board.mFrameTime, 0.3f);
  EXPECT_FLOAT_EQ(f.board.mClock.mElapsed, 0.8f);

  // Closing time with a customer still in play: no new arrivals, the day waits for her.
  Customer* customer = f.SeatCustomer();
  f.board.mCustomers.mArrivalsOn = true;
  f.board.mClock.mElapsed = 101;
  f.board.Update();
  EXPECT_FALSE(f.board.mCustomers.mArrivalsOn);
  EXPECT_EQ(f.board.mEndPanel, nullptr);
  // She has gone: the day settles and the end panel opens.
  f.board.mCustomers.mCustomers.clear();
  delete customer;
  f.board.Update();
  EXPECT_NE(f.board.mEndPanel, nullptr);
  EXPECT_TRUE(f.board.mPanelOpen);
}

TEST(CareerBoardTest, WhilePausedNobodyWalksNoQueuedClickIsCarriedOutAndNothingBakes) {
  BoardFixture f;
  Equipment* oven = f.Machine("Oven");
  Zeri* baked = f.BaseCake();
  oven->mZeri = baked;
  Equipment* froster = f.Machine("Froster");
  froster->mZeri = f.BaseCake();
  froster->mRemainingTime = 3;
  f.Click(60, 60);
  f.Click(420, 20);
  f.board.Update();
  ASSERT_FALSE(f.board.HeroineIdle());
  const float x = f.board.mHeroine->mX;
  const float y = f.board.mHeroine->mY;

  f.res.mHost.mOptionsDialogAvailable = true;
  f.board.KeyDown(27);
  ASSERT_EQ(f.res.mHost.mOptionsBoard, &f.board);
  for (int step = 0; step < 600; ++step) {
    f.res.mHost.mTime += 20;
    f.board.Update();
  }
  EXPECT_FLOAT_EQ(f.board.mHeroine->mX, x);
  EXPECT_FLOAT_EQ(f.board.mHeroine->mY, y);
  EXPECT_EQ(oven->mZeri, baked) << "she never reached the oven";
  EXPECT_EQ(f.board.mClickQueue.size(), 1u);
  EXPECT_FLOAT_EQ(froster->mRemainingTime, 3.0f);
  EXPECT_FLOAT_EQ(f.board.mClock.mElapsed, 0.0f);

  // Resumed: she goes on where she stood, and the queued click follows.
  f.board.RestartClock();
  f.board.SetOptionsOpen(false);
  EXPECT_EQ(f.Play(), std::vector<std::string>({"Oven", "Bin"}));
}

TEST(CareerBoardTest, OnceTheDayIsSettledNoClickReachesTheBakeryAndHerWorkStops) {
  BoardFixture f;
  Equipment* oven = f.Machine("Oven");
  Equipment* trash = f.Machine("Bin");
  Zeri* baked = f.BaseCake();
  oven->mZeri = baked;
  // On her way to throw a cake away, with a click on the oven queued, when the day settles.
  Zeri* held = f.BaseCake();
  f.board.mHeroine->mTask.mZeri = held;
  f.Click(420, 20);
  f.Click(60, 60);
  f.board.Update();
  ASSERT_FALSE(f.board.HeroineIdle());
  f.board.mMoney->mCash = 200;
  f.board.EndOfDay();
  ASSERT_NE(f.board.mEndPanel, nullptr);
  const int cash = f.board.mMoney->mCash;
  EXPECT_TRUE(f.board.mClickQueue.empty());
  for (int step = 0; step < 600; ++step)
    f.board.Update();
  EXPECT_EQ(trash->mZeri, nullptr);
  EXPECT_EQ(f.board.mHeroine->mTask.mZeri, held);
  EXPECT_EQ(oven->mZeri, baked);
  EXPECT_EQ(f.board.mMoney->mCash, cash) << "nothing is charged after the settlement";
  EXPECT_EQ(f.board.mDayStats.mWasted, 60);

  // With her idle, a click behind the open panel, and one after the panel has closed, sends
  // her nowhere.
  for (bool panelOpen : {true, false}) {
    BoardFixture g;
    Equipment* gOven = g.Machine("Oven");
    Zeri* gBaked = g.BaseCake();
    gOven->mZeri = gBaked;
    g.board.mMoney->mCash = 200;
    g.board.EndOfDay();
    if (!panelOpen)
      g.board.ButtonDepress(1);
    g.Click(60, 60);
    EXPECT_TRUE(g.board.HeroineIdle()) << panelOpen;
    EXPECT_EQ(g.board.mHeroine->mTask.mTarget, nullptr) << panelOpen;
    EXPECT_FALSE(gOven->mClicked) << panelOpen;
    g.board.Update();
    EXPECT_EQ(gOven->mZeri, gBaked) << panelOpen;
  }
}
TEST(CareerBoardTest, TheSaveButtonOfAShownStartPanelOpensTheSlotsToStoreTheCareer) {
  BoardFixture f;
  f.board.mStartPanel = new LevelStartPanel;
  // Only while it shows its buttons: not while it dims in or out.
  for (LevelPanelFade::State state :
       {LevelPanelFade::kDimmingIn, LevelPanelFade::kLeaving, LevelPanelFade::kShowing}) {
    f.board.mStartPanel->mFade.mState = state;
    f.res.mHost.mSlotsOpened.clear();
    f.board.ButtonDepress(2);
    EXPECT_EQ(f.res.mHost.mSlotsOpened.size(), state == LevelPanelFade::kShowing ? 1u : 0u)
        << state;
  }
  EXPECT_EQ(f.res.mHost.mSlotsOpened, std::vector<bool>({true})) << "in store mode";
  EXPECT_FALSE(f.board.mDayClosed);
  EXPECT_TRUE(f.board.mStartPanel->Showing()) << "the start panel waits for the day";
}

} // namespace
