#include "game/vizare/TutorialBoard.h"

#include "game/base/GameHelpers.h"
#include "game/data/CustomerCatalog.h"
#include "game/vizare/Customer.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/ZeriLayer.h"
#include "game/vizare/machines/Form.h"
#include "game/vizare/machines/Froster.h"
#include "game/vizare/machines/ZeriOven.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/vizare/CustomerFixture.h"
#include "tests/support/RecordingFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

using datatest::DataFolder;
using datatest::Reports;

std::string RecordingImageStr(const Lark::Rect& r) { return Lark::RecordingImage::Str(r); }

// Twelve floor points along y = 560, 60 apart from x = 20, walkable both ways; one seat with
// its money point.
std::string Paths() {
  std::ostringstream out;
  out << "<CustomerPath><Point x=\"400\" y=\"420\" x_money=\"460\" "
         "y_money=\"300\"/></CustomerPath>\n"
      << "<Nodes count=\"12\">\n";
  for (int i = 0; i < 12; ++i)
    out << "<Point id=\"" << i << "\" x=\"" << 20 + 60 * i << "\" y=\"560\"/>\n";
  out << "</Nodes>\n<Connections>\n";
  for (int i = 0; i < 12; ++i) {
    out << "<Connection id=\"" << i << "\" data=\"";
    if (i > 0)
      out << i - 1 << ",";
    if (i < 11)
      out << i + 1 << ",";
    out << "\"/>\n";
  }
  out << "</Connections>\n";
  return out.str();
}

// A board on fixture data: the customer kind 5, the small cake catalogue, the walk graph
// above and one froster standing over floor point 3, with the script given.
class TutorialFixture : public ::testing::Test {
protected:
  void Start(const std::string& events) {
    Res::FONT_DIALOG16 = &font;
    Res::FONT_DEFAULT = &font;
    customers.mTypes.push_back(
        std::make_unique<CustomerKind>(customertest::MakeKind(res.mPictures, 5)));
    data.Write("index.xml", R"(<Levels><Level id="0" seq="script.xml"/></Levels>)");
    data.Write("script.xml", "<Sequence music=\"tune.ogg\">\n" + events + "</Sequence>\n");
    data.Write("paths.xml", Paths());
    board = std::make_unique<TutorialBoard>(&res.mHost);
    board->SetBounds(0, 0, 800, 600);
    ASSERT_TRUE(board->LoadScript(data.Config(), "index.xml", 0)) << reports.Texts().size();
    board->mCatalog = &cakes.mCatalog;
    board->mEnvironment.mCatalog = &cakes.mCatalog;
    board->mCustomers.mCatalog = &customers;
    ASSERT_TRUE(board->mCustomers.LoadSeats(data.Config(), "paths.xml"));
    ASSERT_TRUE(board->mHeroine.mWalkGraph.Load(data.Config(), "paths.xml"));
    board->mHeroine.mX = 20;
    board->mHeroine.mY = 560;
    froster = new Froster;
    froster->mGlobalRect = froster->mMainRect = Lark::Rect(180, 100, 100, 100);
    froster->mWalkPoint = 3;
    froster->mTotalTime = 1;
    board->mEnvironment.mObjects.push_back(froster);
  }
  void TearDown() override {
    board.reset();
    Res::FONT_DIALOG16 = nullptr;
    Res::FONT_DEFAULT = nullptr;
  }
  // One step of 10 ms: the update, then the draw.
  void Tick() {
    res.mHost.mTime += 10;
    board->Update();
    board->Draw(&g);
  }
  // Ticks until the condition holds; false after a minute of play without it.
  bool TickUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 6000; ++i) {
      if (done())
        return true;
      Tick();
    }
    return done();
  }
  void Click(int x, int y) {
    board->MouseDown(x, y, 1);
    board->MouseUp(x, y, 1);
  }
  // Runs the opening fade-in to its end: the update after it starts the script with its
  // first event.
  void Open() {
    Tick();
    EXPECT_EQ(board->mScript.size(), ScriptLength()) << "nothing runs during the fade-in";
    ASSERT_TRUE(TickUntil([this] { return !board->mStartPending; }));
    EXPECT_EQ(board->mScript.size(), ScriptLength() - 1);
  }
  size_t ScriptLength() const { return mLength; }

  customertest::CustomerResources res;
  Lark::RecordingFont font;
  Lark::Graphics g{&res.mPictures.mScreen};
  customertest::Cakes cakes{res.mPictures};
  CustomerCatalog customers;
  DataFolder data;
  Reports reports;
  std::unique_ptr<TutorialBoard> board;
  Froster* froster = nullptr;
  size_t mLength = 0;
};

TEST_F(TutorialFixture, AScriptRunsItsEventsInOrderAndTheTutorialEndsOnThePayment) {
  mLength = 8;
  Start(R"(<Event type="DrawRectText" x="100" y="450" w="200" h="80" id="1" text="Hello there"/>
<Event type="DrawArrow" x="10" y="10" w="64" h="48" id="1" float="-1.5708"/>
<Event type="WaitForClick" x="100" y="450" w="200" h="80"/>
<Event type="RemoveRectText" id="1"/>
<Event type="RemoveArrow" id="1"/>
<Event type="Timer" float="0.5"/>
<Event type="AddCustomer" id="5" text="0,0,"/>
<Event type="WaitForCustomerClick" id="5"/>
)");
  EXPECT_EQ(board->mMusic, "tune.ogg");
  Open();

  // The two drawing events run in two consecutive updates, then the click is awaited.
  ASSERT_EQ(board->mOverlays.size(), 1u);
  EXPECT_EQ(board->mOverlays[0]->mText, "Hello there");
  Tick();
  ASSERT_EQ(board->mOverlays.size(), 2u);
  EXPECT_EQ(board->mOverlays[1]->mKind, TutorialOverlay::ARROW);
  EXPECT_FLOAT_EQ(board->mOverlays[1]->mAngle, -1.5708f);
  Tick();
  EXPECT_EQ(board->mScript.size(), 5u);
  EXPECT_EQ(RecordingImageStr(board->mClickRect), "100,450,200,80");

  // A click outside the rectangle counts for nothing, however long one waits.
  Click(700, 100);
  for (int i = 0; i < 100; ++i)
    Tick();
  EXPECT_EQ(board->mScript.size(), 5u);
  EXPECT_EQ(board->mHeroine.mTask.mWalkState, 0);

  // Inside: the next event runs in the next update; the removed overlays fade out and go.
  Click(150, 500);
  EXPECT_EQ(RecordingImageStr(board->mClickRect), "-1,-1,1,1");
  Tick();
  EXPECT_EQ(board->mScript.size(), 4u);
  EXPECT_EQ(board->mOverlays[0]->mState, TutorialOverlay::FADING_OUT);
  ASSERT_TRUE(TickUntil([this] { return board->mOverlays.empty(); }));

  // The timer, then the customer; its click is awaited wherever the click rectangle is.
  ASSERT_TRUE(TickUntil([this] { return !board->mCustomers.mCustomers.empty(); }));
  EXPECT_EQ(res.Played(Res::SOUND_CUSTOMER_ARRIVES), 1);
  Tick();
  Tick();
  EXPECT_TRUE(board->mScript.empty());
  EXPECT_EQ(board->mAwaitedCustomer, 5);
  Customer* customer = board->mCustomers.mCustomers.front();
  Click(int(customer->mCentreX), int(customer->mCentreY));
  EXPECT_EQ(board->mAwaitedCustomer, -1);
  EXPECT_TRUE(board->ScriptDone());
  EXPECT_EQ(board->mHeroine.mTask.mAction, ACTION_TAKE_ORDER);

  // She walks to floor point 11 for every customer and takes the order; the recipe makes it.
  ASSERT_TRUE(TickUntil([&] { return customer->mWantedZeri && customer->mMenuTime <= 0; }));
  EXPECT_TRUE(customer->mOrdered);
  EXPECT_FLOAT_EQ(board->mHeroine.mX, 680);

  // With the script done every click counts: she serves the wanted cake...
  auto* cake = new Zeri;
  for (const ZeriLayer* layer : customer->mWantedZeri->mLayers) {
    auto* copy = new ZeriLayer(*layer);
    copy->mPrice = 20;
    cake->mLayers.push_back(copy);
  }
  board->mHeroine.mTask.mZeri = cake;
  board->mCakesInPlay.push_back(cake);
  Click(int(customer->mCentreX), int(customer->mCentreY));
  ASSERT_TRUE(TickUntil([&] { return customer->mServed; }));
  EXPECT_EQ(board->mHeroine.mTask.mZeri, nullptr);
  EXPECT_TRUE(board->mCakesInPlay.empty());
  const int price = customer->mMoney.mPrice;
  EXPECT_GT(price, 0);

  // ... and, once it has eaten, collects the payment: the board fades out and hands back.
  ASSERT_TRUE(TickUntil([&] { return customer->mEatTime < 0; }));
  Click(customer->mMoney.Left() + 5, customer->mMoney.Top() + 5);
  ASSERT_TRUE(TickUntil([this] { return board->mFinishing; }));
  EXPECT_EQ(board->mMoney.mCash, price) << "the price, without a tip";
  EXPECT_TRUE(res.mHost.mFlow.empty());
  ASSERT_TRUE(TickUntil([this] { return !res.mHost.mFlow.empty(); }));
  Tick();
  EXPECT_EQ(res.mHost.mFlow, (std::vector<std::string>{"OnTutorialDone"})) << "handed back once";
  EXPECT_TRUE(reports.Empty());
}

TEST_F(TutorialFixture, OnlyTheAwaitedClicksReachTheBakery) {
  mLength = 4;
  Start(R"(<Event type="Timer" float="0"/>
<Event type="WaitForClick" x="180" y="100" w="100" h="100"/>
<Event type="Timer" float="5"/>
<Event type="AddCustomer" id="5" text="0,0,"/>
)");
  // Before the script waits for a click, only (0, 0) lies in the rectangle.
  EXPECT_TRUE(PointInRect(0, 0, 0, 0, 0, 0));
  Open();
  // A timer of 0: the update whose step takes it below 0 only counts it down, the next one
  // runs the next event.
  Tick();
  EXPECT_EQ(board->mScript.size(), 3u);
  Tick();
  EXPECT_EQ(board->mScript.size(), 2u);

  // A click on the froster outside the rectangle: no task, though she walks the floor when a
  // point is near.
  board->MouseDown(100, 530, 1);
  EXPECT_EQ(board->mHeroine.mTask.mAction, ACTION_NONE);
  Tick();
  board->MouseUp(100, 530, 1);
  EXPECT_EQ(board->mHeroine.mTask.mWalkState, 1) << "the floor walk follows any left click";
  ASSERT_TRUE(TickUntil([this] { return board->mHeroine.mTask.mWalkState == 0; }));
  EXPECT_FLOAT_EQ(board->mHeroine.mX, 80);

  // Inside: the click is dispatched (a take from the froster) and counted.
  Click(200, 150);
  EXPECT_EQ(board->mHeroine.mTask.mAction, ACTION_TAKE);
  EXPECT_EQ(board->mHeroine.mTask.mTarget, froster);
  Tick();
  EXPECT_EQ(board->mScript.size(), 1u) << "the timer runs";
  // The spent rectangle (-1, -1, 1, 1) still holds (0, 0): a click there counts, and cuts
  // the timer short.
  ASSERT_TRUE(TickUntil([this] { return board->mHeroine.mTask.mWalkState == 0; }));
  EXPECT_EQ(board->mScript.size(), 1u);
  Click(0, 0);
  EXPECT_TRUE(board->mAdvance);
  Tick();
  EXPECT_TRUE(board->mScript.empty());
  EXPECT_EQ(board->mCustomers.mCustomers.size(), 1u);
}

TEST_F(TutorialFixture, TheHeroineBakesTakesAndFrostsACakeAsTheHintsSay) {
  mLength = 5;
  Start(R"(<Event type="WaitForClick" x="10" y="100" w="20" h="20"/>
<Event type="WaitForClick" x="0" y="100" w="150" h="100"/>
<Event type="WaitForClick" x="180" y="100" w="100" h="100"/>
<Event type="WaitForClick" x="180" y="100" w="100" h="100"/>
<Event type="AddCustomer" id="5" text="0,0,"/>
)");
  // A cake oven over floor point 1 with the form of cake type 0; the froster has the frosting
  // form 0 in its corner.
  auto* oven = new ZeriOven;
  oven->mGlobalRect = oven->mMainRect = Lark::Rect(0, 100, 150, 100);
  oven->mWalkPoint = 1;
  oven->mTotalTime = 2;
  oven->SetupPhases();
  auto* egg = new Form;
  egg->mKind = 0;
  egg->mRect = Lark::Rect(10, 0, 20, 20);
  oven->mForms.push_back(egg);
  board->mEnvironment.mObjects.push_back(oven);
  auto* frosting = new Form;
  frosting->mKind = 0;
  frosting->mRect = Lark::Rect(0, 80, 20, 20);
  froster->mForms.push_back(frosting);
  cakes.mCatalog.mOfferedCakes = {0};
  Open();

  Click(20, 110); // the oven's form: she walks over and starts the bake
  ASSERT_TRUE(TickUntil([&] { return oven->mRemainingTime > 0; }));
  ASSERT_TRUE(TickUntil([&] { return oven->mRemainingTime == 0; }));
  ASSERT_NE(oven->mZeri, nullptr);
  EXPECT_EQ(oven->mZeri->mLayers.size(), 1u);

  Click(100, 150); // the oven: she takes the cake
  ASSERT_TRUE(TickUntil([&] { return board->mHeroine.mTask.mWalkState == 0; }));
  Tick();
  ASSERT_NE(board->mHeroine.mTask.mZeri, nullptr) << "the baked cake is in her hands";
  EXPECT_EQ(oven->mZeri, nullptr);

  Click(190, 190); // the frosting form: she sets the cake down and the froster starts
  ASSERT_TRUE(TickUntil([&] { return froster->mZeri != nullptr; }));
  EXPECT_EQ(board->mHeroine.mTask.mZeri, nullptr);
  EXPECT_EQ(froster->mZeri->mLayers.size(), 2u);
  ASSERT_TRUE(TickUntil([&] { return froster->mRemainingTime == 0; }));
  Click(250, 150); // the froster: she takes the frosted cake
  ASSERT_TRUE(TickUntil([&] { return board->mHeroine.mTask.mZeri != nullptr; }));
  EXPECT_EQ(froster->mZeri, nullptr);
  EXPECT_EQ(board->mHeroine.mTask.mZeri->mLayers.size(), 2u);
  Tick();
  EXPECT_EQ(board->mCustomers.mCustomers.size(), 1u);
}

TEST_F(TutorialFixture, ACustomerWhoLeftUnpaidComesAgainSoTheTutorialCanEnd) {
  mLength = 2;
  Start(R"(<Event type="AddCustomer" id="5" text="0,0,"/>
<Event type="WaitForCustomerClick" id="5"/>
)");
  Open();
  Tick();
  ASSERT_EQ(board->mCustomers.mCustomers.size(), 1u);
  EXPECT_EQ(board->mAwaitedCustomer, 5);
  Customer* first = board->mCustomers.mCustomers.front();
  first->mMood = 0; // out of patience: she leaves angry
  ASSERT_TRUE(TickUntil([&] {
    return board->mCustomers.mCustomers.size() == 1 &&
           board->mCustomers.mCustomers.front()->mPuff.mImage == nullptr &&
           res.Played(Res::SOUND_CUSTOMER_LOST) == 1;
  }));
  Customer* again = board->mCustomers.mCustomers.front();
  EXPECT_EQ(again->mId, 5);
  EXPECT_EQ(again->mRecipe, (std::vector<int>{0, 0}));
  EXPECT_EQ(res.Played(Res::SOUND_CUSTOMER_ARRIVES), 2);
  // Her click is still the one awaited.
  Click(int(again->mCentreX), int(again->mCentreY));
  EXPECT_TRUE(board->ScriptDone());
}

TEST_F(TutorialFixture, AnAreaOverAMachineAlsoTakesAClickOnTheCakeItHoldsButNotOnItsSlots) {
  mLength = 2;
  // The area covers the froster's upper part; its cake sits lower, beside the frosting slot.
  Start(R"(<Event type="WaitForClick" x="180" y="100" w="100" h="40"/>
<Event type="AddCustomer" id="5" text="0,0,"/>
)");
  auto* frosting = new Form;
  frosting->mRect = Lark::Rect(0, 80, 20, 20);
  froster->mForms.push_back(frosting);
  auto* cake = new Zeri;
  cake->AddLayer(new ZeriLayer);
  froster->mZeri = cake;
  Open();

  struct Case {
    int x, y;
    bool counted;
  } clicks[] = {
      {190, 190, false}, // the froster's frosting slot
      {300, 170, false}, // beside the froster
      {250, 170, true},  // the cake on the froster
  };
  for (const Case& c : clicks) {
    board->MouseMove(c.x, c.y);
    Click(c.x, c.y);
    EXPECT_EQ(board->mAdvance, c.counted) << c.x << "," << c.y;
    EXPECT_EQ(board->mHeroine.mTask.mTarget, c.counted ? froster : nullptr) << c.x << "," << c.y;
  }
  EXPECT_EQ(board->mHeroine.mTask.mAction, ACTION_TAKE);
  ASSERT_TRUE(TickUntil([&] { return board->mHeroine.mTask.mZeri == cake; }));
  EXPECT_EQ(froster->mZeri, nullptr);
}

TEST_F(TutorialFixture, ACakeBurntInTheOvenIsChargedAsInTheCareer) {
  mLength = 2;
  Start(R"(<Event type="WaitForClick" x="10" y="100" w="20" h="20"/>
<Event type="AddCustomer" id="5" text="0,0,"/>
)");
  auto* oven = new ZeriOven;
  oven->mGlobalRect = oven->mMainRect = Lark::Rect(0, 100, 150, 100);
  oven->mWalkPoint = 1;
  oven->mTotalTime = 2;
  oven->SetupPhases();
  auto* egg = new Form;
  egg->mKind = 0;
  egg->mRect = Lark::Rect(10, 0, 20, 20);
  oven->mForms.push_back(egg);
  board->mEnvironment.mObjects.push_back(oven);
  cakes.mCatalog.mOfferedCakes = {0};
  // A cake of 40 forgotten in the oven.
  auto* forgotten = new Zeri;
  auto* layer = new ZeriLayer;
  layer->mPrice = 40;
  forgotten->AddLayer(layer);
  oven->mZeri = forgotten;
  board->mMoney.mCash = 100;
  Open();

  Click(20, 110); // the egg: she starts the oven with the cake still inside
  ASSERT_TRUE(TickUntil([&] { return oven->mRemainingTime > 0; }));
  ASSERT_TRUE(TickUntil([&] { return oven->mZeri != forgotten; }));
  EXPECT_EQ(board->mMoney.mCash, 60);
  EXPECT_FALSE(board->mMoney.HasNoFloatingTexts()) << "the loss shows over the oven";

  // The loss is drawn, in the HUD's font, on a frame whose context starts without a font.
  Lark::RecordingFont hudFont;
  Res::FONT_DEFAULT = &hudFont;
  Lark::Graphics frame(&res.mPictures.mScreen);
  board->Draw(&frame);
  const auto& draws = *hudFont.mDraws;
  const auto loss =
      std::find_if(draws.begin(), draws.end(),
                   [](const Lark::RecordingFont::Draw& d) { return d.text == "-$40"; });
  ASSERT_NE(loss, draws.end()) << "the charge never shows";
  EXPECT_EQ(loss->color.mRed, 255);
  EXPECT_EQ(loss->color.mGreen, 0);
  EXPECT_GT(loss->color.mAlpha, 0);
}

// A text box's lines stay inside it, clear of the pins in its upper corners.
TEST_F(TutorialFixture, ATextBoxKeepsItsLinesInsideItClearOfItsPins) {
  mLength = 3;
  Start(
      R"(<Event type="DrawRectText" x="140" y="2" w="520" h="84" id="1" text="Welcome to your bakery! Bexa bakes, frosts, decorates and serves the cakes."/>
<Event type="Timer" float="5"/>
<Event type="AddCustomer" id="5" text="0,0,"/>
)");
  Open();
  for (int i = 0; i < 60; ++i) // the box fades in
    Tick();
  font.mDraws->clear();
  board->Draw(&g);
  const auto& lines = *font.mDraws;
  ASSERT_GE(lines.size(), 2u) << "the text wraps";
  for (const auto& line : lines) {
    const int right = line.x + font.MeasureString(line.text);
    EXPECT_GE(line.x, 140 + 20) << line.text;
    EXPECT_LE(right, 140 + 520 - 20) << line.text;
    EXPECT_GE(line.y - font.GetAscent(), 2 + 8) << line.text;
    EXPECT_LE(line.y - font.GetAscent() + font.GetHeight(), 2 + 84) << line.text;
  }
}

TEST_F(TutorialFixture, EscapePausesIntoTheOptionsAndTheDialogResumesTheTutorial) {
  mLength = 2;
  Start(R"(<Event type="Timer" float="0.3"/>
<Event type="AddCustomer" id="5" text="0,0,"/>
)");
  Open();
  Tick();
  board->KeyDown(27);
  EXPECT_EQ(res.mHost.mOptionsBoard, board.get()) << "the dialog acts on the tutorial board";
  EXPECT_TRUE(board->mOptionsOpen);
  for (int i = 0; i < 100; ++i)
    Tick();
  EXPECT_EQ(board->mScript.size(), 1u) << "no time passes while paused";
  res.mHost.mOptionsBoard = nullptr;
  board->KeyDown(27);
  EXPECT_EQ(res.mHost.mOptionsBoard, nullptr) << "one dialog at a time";

  // What the dialog's resume does.
  board->RestartClock();
  board->SetOptionsOpen(false);
  ASSERT_TRUE(TickUntil([this] { return board->mScript.empty(); }));
  EXPECT_EQ(board->mCustomers.mCustomers.size(), 1u);

  // Without an options dialog in the build the board does not pause.
  res.mHost.mOptionsDialogAvailable = false;
  board->KeyDown(27);
  EXPECT_FALSE(board->mOptionsOpen);

  // Leaving for the main menu from the dialog fades the tutorial out to the menu, once.
  board->SetQuitToMenu();
  board->StartLeaving(150);
  ASSERT_TRUE(TickUntil([this] { return !res.mHost.mFlow.empty(); }));
  Tick();
  EXPECT_EQ(res.mHost.mFlow, (std::vector<std::string>{"BackToMainMenu"}));
}

// The board is filled black only where the room leaves something of it showing.
TEST_F(TutorialFixture, TheBlackFillIsLeftOutUnderAnOpaqueRoom) {
  mLength = 2;
  Start(R"(<Event type="Timer" float="0.3"/>
<Event type="AddCustomer" id="5" text="0,0,"/>
)");
  std::vector<uint32_t> opaque(800 * 600, 0xFF336699);
  std::vector<uint32_t> holed(opaque);
  holed[1234] = 0x00336699;
  Lark::MemoryImage room(nullptr);
  auto* layer = new BackgroundImage;
  layer->mImage = &room;
  board->mEnvironment.mLayers.push_back(layer);
  const std::string fill = "FillRect 0,0,800,600 c=0,0,0,255 m=0";
  for (const auto* pixels : {&opaque, &holed}) {
    room.SetBits(pixels->data(), 800, 600);
    res.mPictures.mScreen.mCalls.clear();
    board->Draw(&g);
    const auto& calls = res.mPictures.mScreen.mCalls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), fill), pixels == &holed ? 1 : 0);
  }
}

} // namespace
