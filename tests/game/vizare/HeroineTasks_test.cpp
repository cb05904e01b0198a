/*
 * Checks how HeroineTasks turns a click in the bakery into a task for the heroine, and what
 * arriving with that task does to machines, customers, money and statistics. Each case builds a
 * fresh Bakery. It loads a small room and walk graph from XML written into a data folder. It wires
 * the heroine, room, customer manager, money counter, click queue and statistics into one
 * HeroineTasks. It also swaps the global sound ids for its lifetime. Table-driven cases set a
 * machine or customer state and put a cake or cookie in her hands. They then call Dispatch,
 * Arrive, Click or StepQueue and compare the action, target, walk goal, held layers, cash and
 * sounds that result.
 */
#include "game/vizare/HeroineTasks.h"

#include "game/vizare/Customer.h"
#include "game/vizare/CustomerManager.h"
#include "game/vizare/DayStats.h"
#include "game/vizare/LevelEnvironment.h"
#include "game/vizare/MoneyCounter.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/ZeriLayer.h"
#include "game/vizare/machines/Equipment.h"
#include "game/vizare/machines/FormShelf.h"
#include "game/vizare/machines/ZeriOven.h"
#include "lark/graphics/Graphics.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/vizare/CustomerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace customertest;

// A cake oven, a froster, a decorator, a bin and a display case with two shelves along the
// top of the room, each with its form or slots in the top left corner.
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
<Decorations>
  <Decoration name="Decorator" upgr_step="1" time="4" render_after="0" associate_point="4"
              x_global="600" y_global="0" width_global="100" height_global="100">
    <Form id="0" x="0" y="0" width="20" height="20"/>
  </Decoration>
</Decorations>
<OtherStuff>
  <Trash name="Bin" time="0.5" wc="1" hc="1" upgr_step="1" render_after="0" associate_point="3"
         x_global="400" y_global="0" width_global="50" height_global="50"/>
  <DisplayCase name="Case" upgr_step="1" render_after="0" associate_point="3"
               x_global="460" y_global="0" width_global="100" height_global="50">
    <FormShelf id="0" x="0" y="0" width="30" height="30"/>
    <FormShelf id="1" x="40" y="0" width="30" height="30"/>
  </DisplayCase>
</OtherStuff>
)";

// Node 0 where she starts, one before each machine (1 oven, 2 froster, 3 bin and case,
// 4 decorator) and 5 by the customer's stool.
const char* kFloor = R"(<Nodes count="6">
  <Point id="0" x="300" y="300"/>
  <Point id="1" x="50" y="150"/>
  <Point id="2" x="250" y="150"/>
  <Point id="3" x="425" y="150"/>
  <Point id="4" x="650" y="150"/>
  <Point id="5" x="400" y="560"/>
</Nodes>
<Connections>
  <Connection id="0" data="1,2,3,4,5,"/>
  <Connection id="1" data="0,"/>
  <Connection id="2" data="0,"/>
  <Connection id="3" data="0,"/>
  <Connection id="4" data="0,"/>
  <Connection id="5" data="0,"/>
</Connections>)";

// The parts of a board's bakery on the fixture room, with one customer kind.
class Bakery {
public:
  // Saves each listed global sound id and gives it a distinct id from 300 upward (300 to 305 for
  // the six), so res.Played can count each sound on its own; the destructor puts the saved values
  // back.
  Bakery() : cakes(res.mPictures) {
    int id = 300;
    for (int* sound : {&Res::SOUND_PICKUP, &Res::SOUND_PLACEDOWN, &Res::SOUND_CASH,
                       &Res::SOUND_PAPER, &Res::SOUND_TRASH, &Res::SOUND_COOKIE_DOOROPEN}) {
      mSounds.push_back({sound, *sound});
      *sound = id++;
    }
    folder.Write("room.xml", kRoom);
    folder.Write("floor.xml", kFloor);
    room.mCatalog = &cakes.mCatalog;
    room.mHeroine = &heroine;
    EXPECT_TRUE(room.Load(folder.Config(), "room.xml", false));
    EXPECT_TRUE(heroine.mWalkGraph.Load(folder.Config(), "floor.xml"));
    // She starts at (300, 300), the position of node 0 in kFloor.
    heroine.mX = 300;
    heroine.mY = 300;
    kind = MakeKind(res.mPictures);
    // The 100 cash is the base the later cases trace from: 80 after a 20 bin charge, 148 after a
    // 40 payment with an 8 tip.
    money.mCash = 100;
  }
  // Frees whatever cake is still in her hands at the end of a case and clears the pointer, then
  // restores every sound id the constructor replaced.
  ~Bakery() {
    delete heroine.mTask.mZeri;
    heroine.mTask.mZeri = nullptr;
    for (auto& [global, old] : mSounds)
      *global = old;
  }

  // The rules as the career board sets them (nearest node, tips, statistics), or as the
  // tutorial does (one node for every customer, no tip, no statistics).
  HeroineTasks& Tasks(bool tutorial = false) {
    // A walk point of 4 sends her to node 4 for any customer; -1 lets her pick the node nearest
    // the customer, which is node 5 for the stool.
    tasks.mCustomerWalkPoint = tutorial ? 4 : -1;
    tasks.mPaysTips = !tutorial;
    tasks.mStats = tutorial ? nullptr : &stats;
    return tasks;
  }

  // Linear search by name over the loaded equipment; an unknown name fails the test without
  // aborting and yields null.
  Equipment* Machine(const std::string& name) {
    for (Equipment* machine : room.mObjects)
      if (machine->mName == name)
        return machine;
    ADD_FAILURE() << "no machine " << name;
    return nullptr;
  }
  FormShelf* Shelf(int index) {
    // at() throws for an index past the case's two shelves; the cast gives null if that form is
    // not a FormShelf.
    return dynamic_cast<FormShelf*>(Machine("Case")->mForms.at(size_t(index)));
  }
  // A cake of type 0 with the given stages bottom up ("b" base, "f" frosting, "d"
  // decoration), 10 for each layer.
  Zeri* Cake(const std::string& stages) {
    // Any stage character other than 'b' or 'f' becomes a decoration layer, so every layer takes
    // type 0's first base, frosting or decoration image and height.
    auto* cake = new Zeri;
    const ZeriType& type = *cakes.mCatalog.mTypes[0];
    for (char stage : stages) {
      auto* layer = new ZeriLayer;
      const ZeriPart& part = stage == 'b'   ? type.mBases[0]
                             : stage == 'f' ? type.mFrosts[0]
                                            : type.mDecorations[0];
      layer->mStage = stage == 'b' ? STAGE_BASE : stage == 'f' ? STAGE_FROST : STAGE_DECORATION;
      layer->SetImage(part.mImage);
      layer->mHeight = part.mHeight;
      layer->UpdateSize();
      layer->mPrice = 10;
      // AddLayer refusing a layer fails the test and names the stage string that was asked for.
      EXPECT_TRUE(cake->AddLayer(layer)) << stages;
    }
    return cake;
  }
  Zeri* Cookie() {
    Zeri* cookie = Cake("b");
    // Item kind 1 turns a one-base cake into a cookie. Shelves, the froster's form, the bin and
    // customers handle it differently from a cake of the same layers.
    cookie->mItemKind = 1;
    return cookie;
  }
  // A customer on the stool at (400, 500) with her payment at (400, 300); she has ordered a
  // one-layer cake of type 0 and waits for it.
  Customer* SeatCustomer() {
    auto* customer = new Customer(kind);
    customer->mX = 400;
    customer->mY = 500;
    customer->mMoney.mMoneyX = 400;
    customer->mMoney.mMoneyY = 300;
    // An order already taken with no menu time left; the wanted cake is one base layer, so a held
    // "b" cake matches her and "bf" does not.
    customer->mManager = &customers;
    customer->mOrdered = true;
    customer->mMenuTime = 0;
    customer->mWantedZeri = Cake("b");
    // Being in the manager's list is what the order test treats as being in play.
    customers.mCustomers.push_back(customer);
    // Arranging places her figure and bubble for the hit tests.
    customer->Arrange();
    return customer;
  }
  // Where her walk ends: the node index, or -1 when she does not walk.
  int WalkGoal() const {
    // Only walk state 1 counts as walking here; states 0 and 2 give -1.
    if (heroine.mTask.mWalkState != 1)
      return -1;
    const auto& nodes = heroine.mWalkGraph.Nodes();
    // The first point of mPath is read as the end of the walk, or her own position when the path
    // is empty; -2 means that point matches no node.
    const Lark::FPoint goal =
        heroine.mPath.empty() ? Lark::FPoint(heroine.mX, heroine.mY) : heroine.mPath.front();
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].mX == goal.mX && nodes[i].mY == goal.mY)
        return int(i);
    return -2;
  }
  // Arrives with a task of that action at the machine (or none) and the click point.
  bool Arrive(int action, const char* machine, float x, float y, bool tutorial = false) {
    // Copies her current task so the cake and customer already on it are kept; only the action,
    // target, click point and walk state are replaced.
    HeroineTask task = heroine.mTask;
    task.mAction = action;
    task.mTarget = machine ? Machine(machine) : nullptr;
    task.mClickX = x;
    task.mClickY = y;
    // A put on a machine arrives with walk state 2, every other action with 0.
    task.mWalkState = action == ACTION_PUT_ON_MACHINE ? 2 : 0;
    // The machine cases expect false here, and the collect cases expect true only when the payment
    // is taken.
    return Tasks(tutorial).Arrive(task);
  }
  // Her cake's layer names as Layers prints them, "(none)" for empty hands.
  std::string Hands() { return Layers(res.mPictures, heroine.mTask.mZeri); }

  CustomerResources res;
  Cakes cakes;
  datatest::DataFolder folder;
  CustomerKind kind;
  Heroine heroine;
  LevelEnvironment room;
  CustomerManager customers;
  MoneyCounter money;
  std::vector<Zeri*> cakesInPlay;
  std::vector<QueuedClick> queue;
  DayStats stats;
  // HeroineTasks reads the catalogue through &catalog, so a case can set this pointer to null
  // after construction and leave the tasks without one.
  ZeriCatalog* catalog = &cakes.mCatalog;
  // Declared after every member it refers to, since members are constructed in declaration order.
  HeroineTasks tasks{heroine, room, customers, money, cakesInPlay, queue, &catalog};

private:
  // Each global sound id, paired with its value before the constructor replaced it.
  std::vector<std::pair<int*, int>> mSounds;
};

// Click points are in room coordinates. (10, 10) is on the oven's form in its top left corner,
// (60, 60) is on the oven body beside the form, (210, 10) is on the froster's form and (250, 60)
// is beside it.
TEST(HeroineTasksTest, AClickOnAMachineGivesTheTaskItsStateAndHerHandsCallFor) {
  struct Case {
    const char* what;
    const char* hands; // "" empty, "b"/"bf"... a cake, "cookie"
    std::function<void(Bakery&)> state;
    int x, y;
    int action;
    const char* target; // null: none
    int walkGoal;       // -1: she stays
  } cases[] = {
      {"idle oven's form", "", nullptr, 10, 10, ACTION_START_OVEN, "Oven", 1},
      {"baking oven's form", "", [](Bakery& b) { b.Machine("Oven")->mRemainingTime = 2; }, 10, 10,
       ACTION_NONE, nullptr, -1},
      {"oven beside its form", "", nullptr, 60, 60, ACTION_TAKE, "Oven", 1},
      {"froster's form, a cake on it", "",
       [](Bakery& b) { b.Machine("Froster")->mZeri = b.Cake("b"); }, 210, 10, ACTION_START_MACHINE,
       "Froster", 2},
      {"empty froster's form", "", nullptr, 210, 10, ACTION_NONE, nullptr, -1},
      {"display case's shelf", "", nullptr, 470, 10, ACTION_TAKE, "Case", 3},
      {"nothing", "", nullptr, 750, 550, ACTION_NONE, nullptr, -1},
      {"froster's form with a cake in hand", "b", nullptr, 210, 10, ACTION_PUT_ON_MACHINE,
       "Froster", 2},
      {"froster holding a cake, beside the form", "b",
       [](Bakery& b) { b.Machine("Froster")->mZeri = b.Cake("bf"); }, 250, 60, ACTION_STACK,
       "Froster", 2},
      {"empty froster beside the form", "b", nullptr, 250, 60, ACTION_PUT_INTO, "Froster", 2},
      {"decorator's form", "bf", nullptr, 610, 10, ACTION_PUT_ON_MACHINE, "Decorator", 4},
      {"cake on a shelf", "b", [](Bakery& b) { b.Shelf(0)->mZeri = b.Cake("bf"); }, 470, 10,
       ACTION_STACK, "Case", 3},
      {"free shelf", "b", nullptr, 470, 10, ACTION_PUT_INTO, "Case", 3},
      {"bin", "b", nullptr, 420, 20, ACTION_PUT_INTO, "Bin", 3},
      {"idle empty oven", "b", nullptr, 60, 60, ACTION_PUT_INTO, "Oven", 1},
      {"baking empty oven", "b", [](Bakery& b) { b.Machine("Oven")->mRemainingTime = 2; }, 60, 60,
       ACTION_NONE, nullptr, -1},
      {"cookie on a froster's form", "cookie", nullptr, 210, 10, ACTION_PUT_INTO, "Froster", 2},
  };
  // The same point gives different actions by state. An empty-handed click on the oven's form
  // starts the oven unless it is baking. A cake on the froster's form is put on the machine, but a
  // cookie is put into it. A baking oven refuses a cake, and an empty froster's form does nothing
  // without a cake.
  for (const Case& c : cases) {
    Bakery b;
    if (c.state)
      c.state(b);
    const std::string hands = c.hands;
    // "cookie" is tested before the stage string, since Cake would otherwise read its letters as
    // six decoration stages.
    if (hands == "cookie")
      b.heroine.mTask.mZeri = b.Cookie();
    else if (!hands.empty())
      b.heroine.mTask.mZeri = b.Cake(hands);
    // Career rules; the walk goal is the node before the target, so the bin and the case share
    // node 3.
    b.Tasks().Dispatch(c.x, c.y);
    EXPECT_EQ(b.heroine.mTask.mAction, c.action) << c.what;
    // Compares by pointer with the named machine, or with null when no target is expected.
    EXPECT_EQ(b.heroine.mTask.mTarget, c.target ? b.Machine(c.target) : nullptr) << c.what;
    EXPECT_EQ(b.WalkGoal(), c.walkGoal) << c.what;
  }
}

// Calls Arrive directly after setting the state, so each case shows what the task does against the
// machine as it stands on arrival. For example, a put-into on a froster that meanwhile got a
// frosted cake leaves both cakes where they were.
TEST(HeroineTasksTest, ArrivingAtAMachineAppliesTheTaskToTheMachineAsItIsThen) {
  struct Case {
    const char* what;
    const char* hands; // "" empty, stages of a cake, "cookie"
    std::function<void(Bakery&)> state;
    int action;
    const char* machine;
    float x, y;
    std::string handsAfter;   // her cake's layers, "(none)" for empty hands
    std::string machineAfter; // the machine's (or the first shelf's) cake
    bool started;
    int wrongSounds;
  } cases[] = {
      {"cake onto an idle froster: frosted at the form", "b", nullptr, ACTION_PUT_ON_MACHINE,
       "Froster", 210, 10, "(none)", "c0base c0frost0", true, 0},
      {"cake onto a busy froster", "b", [](Bakery& b) { b.Machine("Froster")->mRemainingTime = 1; },
       ACTION_PUT_ON_MACHINE, "Froster", 210, 10, "c0base", "(none)", true, 0},
      {"one layer onto a frosted cake: its upper tier", "b",
       [](Bakery& b) { b.Machine("Froster")->mZeri = b.Cake("bf"); }, ACTION_PUT_ON_MACHINE,
       "Froster", 210, 10, "(none)", "c0base c0frost0 c0base_sm c0frost0_sm", true, 0},
      {"an upper tier once the board has no catalogue", "b",
       [](Bakery& b) {
         b.Machine("Froster")->mZeri = b.Cake("bf");
         // Nulling the catalogue after the cake is placed leaves the tasks without one through
         // their pointer. No upper tier is built, the cake stays in her hands and the froster does
         // not start.
         b.catalog = nullptr;
       },
       ACTION_PUT_ON_MACHINE, "Froster", 210, 10, "c0base", "c0base c0frost0", false, 0},
      {"decorated cake onto the froster", "bfd", nullptr, ACTION_PUT_ON_MACHINE, "Froster", 210, 10,
       "c0base c0frost0 c0deco0", "(none)", false, 1},
      {"bare cake onto the decorator", "b", nullptr, ACTION_PUT_ON_MACHINE, "Decorator", 610, 10,
       "c0base", "(none)", false, 1},
      {"frosted cake onto the decorator", "bf", nullptr, ACTION_PUT_ON_MACHINE, "Decorator", 610,
       10, "(none)", "c0base c0frost0 c0deco0", true, 0},
      {"cake into the bin", "b", nullptr, ACTION_PUT_INTO, "Bin", 420, 20, "(none)", "c0base", true,
       0},
      {"cake onto a free shelf", "b", nullptr, ACTION_PUT_INTO, "Case", 470, 10, "(none)", "c0base",
       false, 0},
      {"cake onto a taken shelf", "bf", [](Bakery& b) { b.Shelf(0)->mZeri = b.Cake("b"); },
       ACTION_PUT_INTO, "Case", 470, 10, "c0base c0frost0", "c0base", false, 1},
      {"cookie onto a shelf", "cookie", nullptr, ACTION_PUT_INTO, "Case", 470, 10, "c0base",
       "(none)", false, 1},
      {"one layer into the idle oven", "b", nullptr, ACTION_PUT_INTO, "Oven", 60, 60, "(none)",
       "c0base", false, 0},
      {"frosted cake into the oven", "bf", nullptr, ACTION_PUT_INTO, "Oven", 60, 60,
       "c0base c0frost0", "(none)", false, 0},
      {"cake into a froster that got one meanwhile", "b",
       [](Bakery& b) { b.Machine("Froster")->mZeri = b.Cake("bf"); }, ACTION_PUT_INTO, "Froster",
       250, 60, "c0base", "c0base c0frost0", false, 0},
      {"take from the idle oven", "", [](Bakery& b) { b.Machine("Oven")->mZeri = b.Cake("b"); },
       ACTION_TAKE, "Oven", 60, 60, "c0base", "(none)", false, 0},
      {"take from the oven in its first phase", "",
       [](Bakery& b) {
         Equipment* oven = b.Machine("Oven");
         oven->mZeri = b.Cake("b");
         // A remaining time just under the total puts the bake in its first phase, where the cake
         // can still be taken; with 1 left, in the next case, it stays in.
         oven->mRemainingTime = oven->mTotalTime - 0.01f;
       },
       ACTION_TAKE, "Oven", 60, 60, "c0base", "(none)", true, 0},
      {"take from the oven late in the bake", "",
       [](Bakery& b) {
         b.Machine("Oven")->mZeri = b.Cake("b");
         b.Machine("Oven")->mRemainingTime = 1;
       },
       ACTION_TAKE, "Oven", 60, 60, "(none)", "c0base", true, 0},
      {"take from a busy froster", "",
       [](Bakery& b) {
         b.Machine("Froster")->mZeri = b.Cake("b");
         b.Machine("Froster")->mRemainingTime = 1;
       },
       ACTION_TAKE, "Froster", 250, 60, "(none)", "c0base", true, 0},
      {"take from a shelf", "", [](Bakery& b) { b.Shelf(0)->mZeri = b.Cake("bf"); }, ACTION_TAKE,
       "Case", 470, 10, "c0base c0frost0", "(none)", false, 0},
      {"take with full hands", "bf", [](Bakery& b) { b.Machine("Oven")->mZeri = b.Cake("b"); },
       ACTION_TAKE, "Oven", 60, 60, "c0base c0frost0", "c0base", false, 0},
      {"stack onto the froster's frosted cake", "b",
       [](Bakery& b) { b.Machine("Froster")->mZeri = b.Cake("bf"); }, ACTION_STACK, "Froster", 250,
       60, "(none)", "c0base c0frost0 c0base_sm", false, 0},
      {"stack onto a busy froster", "b",
       [](Bakery& b) {
         b.Machine("Froster")->mZeri = b.Cake("bf");
         b.Machine("Froster")->mRemainingTime = 1;
       },
       ACTION_STACK, "Froster", 250, 60, "c0base", "c0base c0frost0", true, 0},
      {"stack onto a shelf's frosted cake", "b",
       [](Bakery& b) { b.Shelf(0)->mZeri = b.Cake("bf"); }, ACTION_STACK, "Case", 470, 10, "(none)",
       "c0base c0frost0 c0base_sm", false, 0},
      {"start the froster on its cake", "",
       [](Bakery& b) { b.Machine("Froster")->mZeri = b.Cake("b"); }, ACTION_START_MACHINE,
       "Froster", 210, 10, "(none)", "c0base c0frost0", true, 0},
      {"start an empty froster", "", nullptr, ACTION_START_MACHINE, "Froster", 210, 10, "(none)",
       "(none)", false, 0},
      {"start the oven", "", nullptr, ACTION_START_OVEN, "Oven", 10, 10, "(none)", "(none)", true,
       0},
      {"a gnome's machine", "", [](Bakery& b) { b.Machine("Froster")->mZeri = b.Cake("b"); },
       ACTION_GNOME, "Froster", 250, 60, "(none)", "c0base", false, 0},
  };
  for (const Case& c : cases) {
    Bakery b;
    if (c.state)
      c.state(b);
    const std::string hands = c.hands;
    if (hands == "cookie")
      b.heroine.mTask.mZeri = b.Cookie();
    else if (!hands.empty())
      b.heroine.mTask.mZeri = b.Cake(hands);
    Equipment* machine = b.Machine(c.machine);
    // The time before arrival lets a busy machine's case check that the arrival left its countdown
    // as it was.
    const float before = machine->mRemainingTime;
    EXPECT_FALSE(b.Arrive(c.action, c.machine, c.x, c.y)) << c.what;
    EXPECT_EQ(b.Hands(), c.handsAfter) << c.what;
    // The display case keeps cakes on its shelves, so the first shelf's cake is read instead of
    // the case's own.
    Zeri* held = machine->mType == EquipmentType::DisplayCase ? b.Shelf(0)->mZeri : machine->mZeri;
    EXPECT_EQ(Layers(b.res.mPictures, held), c.machineAfter) << c.what;
    // Started means a remaining time above zero after arrival, so a machine that was already
    // running also counts.
    EXPECT_EQ(machine->mRemainingTime > 0, c.started) << c.what;
    if (before > 0) {
      EXPECT_EQ(machine->mRemainingTime, before) << c.what << ": a busy machine runs on";
    }
    EXPECT_EQ(b.res.Played(Res::SOUND_WRONG_ZERI), c.wrongSounds) << c.what;
    // Whatever the outcome, arrival leaves the task with no action and walk state 0.
    EXPECT_EQ(b.heroine.mTask.mAction, ACTION_NONE) << c.what;
    EXPECT_EQ(b.heroine.mTask.mWalkState, 0) << c.what;
  }
}

// A binned "bf" cake has two layers at 10, so it costs 20 of the 100 cash on both boards. Only the
// career board, which has statistics, books those 20 as waste. A cookie costs nothing, and the
// trash sound plays once in each case.
TEST(HeroineTasksTest, ABinnedCakeIsChargedAndCountedAsWasteWhereTheBoardKeepsStatistics) {
  struct Case {
    const char* what;
    bool tutorial;
    bool cookie;
    int cash;
    int wasted;
  } cases[] = {
      {"career", false, false, 80, 20},
      {"tutorial", true, false, 80, 0},
      {"a cookie", false, true, 100, 0},
  };
  for (const Case& c : cases) {
    Bakery b;
    b.heroine.mTask.mZeri = c.cookie ? b.Cookie() : b.Cake("bf");
    b.Arrive(ACTION_PUT_INTO, "Bin", 420, 20, c.tutorial);
    EXPECT_EQ(b.Hands(), "(none)") << c.what;
    EXPECT_EQ(b.money.mCash, c.cash) << c.what;
    EXPECT_EQ(b.stats.mWasted, c.wasted) << c.what;
    EXPECT_EQ(b.res.Played(Res::SOUND_TRASH), 1) << c.what;
  }
}

TEST(HeroineTasksTest, CustomersAreServedOnlyWhileTheyWaitAndPayWithATipOnlyOnTheCareerBoard) {
  // Taking the order: the menu's hearts, for a customer still in play only.
  {
    Bakery b;
    Customer* customer = b.SeatCustomer();
    customer->mOrdered = false;
    const float mood = customer->mMood;
    // For a customer in the manager's list, the arrival marks her as ordered, raises her mood and
    // plays the paper sound once.
    b.heroine.mTask.mCustomer = customer;
    b.Arrive(ACTION_TAKE_ORDER, nullptr, 400, 450);
    EXPECT_TRUE(customer->mOrdered);
    EXPECT_GT(customer->mMood, mood);
    EXPECT_EQ(b.res.Played(Res::SOUND_PAPER), 1);
    // A customer who was never added to the manager's list is skipped, so she stays unordered and
    // the paper count stays at 1.
    Customer left(b.kind);
    left.mOrdered = false;
    b.heroine.mTask.mCustomer = &left;
    b.Arrive(ACTION_TAKE_ORDER, nullptr, 400, 450);
    EXPECT_FALSE(left.mOrdered) << "she is no longer in play";
    EXPECT_EQ(b.res.Played(Res::SOUND_PAPER), 1);
  }

  struct Serve {
    const char* what;
    const char* hands;
    std::function<void(Customer*)> state;
    int action;
    bool served;
    bool keepsCake;
  } serves[] = {
      {"her cake", "b", nullptr, ACTION_SERVE, true, false},
      {"another cake", "bf", nullptr, ACTION_SERVE, false, true},
      {"to a customer leaving", "b", [](Customer* c) { c->mLeaving = true; }, ACTION_SERVE, false,
       true},
      {"a cookie", "cookie", nullptr, ACTION_GIVE_SPECIAL, false, false},
  };
  // A matching one-layer cake serves her and empties the hands. A wrong cake, or a customer
  // already leaving, leaves the cake in hand. A cookie given as a special leaves the hands without
  // marking her served.
  for (const Serve& s : serves) {
    Bakery b;
    Customer* customer = b.SeatCustomer();
    if (s.state)
      s.state(customer);
    b.heroine.mTask.mZeri = std::string(s.hands) == "cookie" ? b.Cookie() : b.Cake(s.hands);
    b.heroine.mTask.mCustomer = customer;
    b.Arrive(s.action, nullptr, 400, 450);
    EXPECT_EQ(customer->mServed, s.served) << s.what;
    EXPECT_EQ(b.heroine.mTask.mZeri != nullptr, s.keepsCake) << s.what;
    if (s.served) {
      // The price booked is the cake's own: one layer at 10.
      EXPECT_EQ(customer->mMoney.mPrice, 10) << s.what;
    }
  }

  // Collecting: once she has eaten, once; the career board adds a tip of 2 for each of her
  // 4 hearts and books the day's sales, the tutorial takes the price alone.
  struct Collect {
    const char* what;
    bool tutorial;
    float eatTime;
    bool collectedBefore;
    bool collected;
    int cash;
    int sales;
    int tips;
  } collects[] = {
      {"career", false, -1, false, true, 148, 40, 8},
      {"tutorial", true, -1, false, true, 140, 0, 0},
      {"still eating", false, 1, false, false, 100, 0, 0},
      {"collected before", false, -1, true, false, 100, 0, 0},
  };
  // With a price of 40, the career board ends at 100 + 40 + 8 = 148 and books 40 sales and 8 tips,
  // while the tutorial ends at 140 and books nothing. A meal still going or an earlier collection
  // leaves the cash at 100, and Arrive returns false.
  for (const Collect& c : collects) {
    Bakery b;
    Customer* customer = b.SeatCustomer();
    customer->mServed = true;
    customer->mMoney.mPrice = 40;
    // An eat time of -1 stands for a finished meal, 1 for one still under way.
    customer->mEatTime = c.eatTime;
    customer->mCollected = c.collectedBefore;
    b.heroine.mTask.mCustomer = customer;
    EXPECT_EQ(b.Arrive(ACTION_COLLECT, nullptr, 405, 305, c.tutorial), c.collected) << c.what;
    EXPECT_EQ(b.money.mCash, c.cash) << c.what;
    EXPECT_EQ(b.stats.mSales, c.sales) << c.what;
    EXPECT_EQ(b.stats.mTips, c.tips) << c.what;
  }
}

// The click at (400, 450) hits her figure, but the payment is clicked 5 px inside the money's top
// left corner. The career board sends her to node 5, the one nearest the stool; the tutorial sends
// her to node 4.
TEST(HeroineTasksTest, ForACustomerSheGoesToTheNearestNodeOrToTheTutorialsOwn) {
  struct Case {
    const char* what;
    bool tutorial;
    int action;
    int walkGoal;
  } cases[] = {
      {"order, career", false, ACTION_TAKE_ORDER, 5},
      {"order, tutorial", true, ACTION_TAKE_ORDER, 4},
      {"serve, career", false, ACTION_SERVE, 5},
      {"serve, tutorial", true, ACTION_SERVE, 4},
      {"cookie", false, ACTION_GIVE_SPECIAL, 5},
      {"payment, career", false, ACTION_COLLECT, 5},
      {"payment, tutorial", true, ACTION_COLLECT, 4},
  };
  for (const Case& c : cases) {
    Bakery b;
    Customer* customer = b.SeatCustomer();
    int x = 400, y = 450;
    if (c.action == ACTION_TAKE_ORDER) {
      customer->mOrdered = false;
      // No order yet and a menu time of 2 make a click on her a take-order.
      customer->mMenuTime = 2;
    } else if (c.action == ACTION_SERVE) {
      b.heroine.mTask.mZeri = b.Cake("b");
    } else if (c.action == ACTION_GIVE_SPECIAL) {
      b.heroine.mTask.mZeri = b.Cookie();
    } else {
      customer->mServed = true;
      customer->mEatTime = -1;
      x = customer->mMoney.Left() + 5;
      y = customer->mMoney.Top() + 5;
    }
    b.Tasks(c.tutorial).Dispatch(x, y);
    EXPECT_EQ(b.heroine.mTask.mAction, c.action) << c.what;
    EXPECT_EQ(b.heroine.mTask.mCustomer, customer) << c.what;
    EXPECT_EQ(b.WalkGoal(), c.walkGoal) << c.what;
    if (c.action != ACTION_COLLECT) {
      EXPECT_EQ(b.heroine.mTask.mClickX, 400) << c.what << ": the click point is hers";
    }
  }
}

TEST(HeroineTasksTest, ClicksWaitWhileSheWalksAndTheCursorShowsWhatTakesAClick) {
  Bakery b;
  Customer* customer = b.SeatCustomer();
  customer->mOrdered = false;
  customer->mMenuTime = 2;
  // Clicking the oven beside its form starts a walk, so she is no longer idle.
  b.Tasks().Click(60, 60);
  ASSERT_FALSE(b.Tasks().Idle());
  // While she walks: the froster beside its form is marked, the customer's click keeps to her.
  b.Tasks().Click(250, 60);
  b.Tasks().Click(400, 450);
  EXPECT_TRUE(b.Machine("Froster")->mClicked);
  ASSERT_EQ(b.queue.size(), 2u);
  // The queued customer click keeps the customer herself, so its point can follow her.
  EXPECT_EQ(b.queue[1].mCustomer, customer);
  // She steps along 30 px.
  customer->mX += 30;
  customer->Arrange();
  // ClickPoint recomputes the point from her moved figure: 400 + 30 gives 430, at the same y of
  // 450.
  EXPECT_EQ(b.Tasks().ClickPoint(b.queue[1]), std::make_pair(430.0f, 450.0f));

  // A settled day keeps them waiting; otherwise the oldest goes once she is idle.
  b.heroine.mTask.mWalkState = 0;
  // With false nothing is dispatched, even though walk state 0 makes her idle; the default
  // argument then dispatches the oldest click, the froster.
  b.Tasks().StepQueue(false);
  EXPECT_EQ(b.queue.size(), 2u);
  EXPECT_TRUE(b.Machine("Froster")->mClicked) << "selections stay while clicks wait";
  b.Tasks().StepQueue();
  EXPECT_EQ(b.heroine.mTask.mTarget, b.Machine("Froster"));
  EXPECT_EQ(b.queue.size(), 1u);

  // An idle click with a click queued dispatches the queued one, where she now sits.
  b.heroine.mTask = HeroineTask();
  b.Tasks().Click(750, 550);
  EXPECT_EQ(b.heroine.mTask.mAction, ACTION_TAKE_ORDER);
  EXPECT_FLOAT_EQ(b.heroine.mTask.mClickX, 430);
  EXPECT_TRUE(b.queue.empty());

  struct Cursor {
    float x, y;
    bool machines;
    int cursor;
  } cursors[] = {
      {60, 60, true, CURSOR_HAND},
      {60, 60, false, CURSOR_ARROW},
      {430, 450, false, CURSOR_HAND},
      {750, 550, true, CURSOR_ARROW},
  };
  // The hand shows over the oven only when machines count, and over the customer's moved figure
  // even when they do not; empty floor shows the arrow.
  for (const Cursor& c : cursors)
    EXPECT_EQ(b.Tasks().CursorAt(c.x, c.y, c.machines), c.cursor) << c.x << "," << c.y;
}

} // namespace
