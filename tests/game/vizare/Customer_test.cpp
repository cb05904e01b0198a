#include "game/vizare/Customer.h"

#include "game/vizare/CustomerManager.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "tests/game/vizare/CustomerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace customertest;

// The recorded draws of the named picture.
std::vector<std::string> DrawsOf(const RecordingImage& screen, const std::string& name) {
  std::vector<std::string> found;
  for (const std::string& call : screen.mCalls)
    if (call.find(" " + name + " ") != std::string::npos)
      found.push_back(call);
  return found;
}

// A customer seated at (400, 500) with its bubble and payment at (400, 300).
std::unique_ptr<Customer> Seated(const CustomerKind& kind) {
  auto customer = std::make_unique<Customer>(kind);
  customer->mX = 400;
  customer->mY = 500;
  customer->mMoney.mMoneyX = 400;
  customer->mMoney.mMoneyY = 300;
  return customer;
}

TEST(CustomerTest, StateStripsShowTheBottomCelFirstAndFollowTheSequence) {
  CustomerResources res;
  CustomerKind kind = MakeKind(res.mPictures);
  auto customer = Seated(kind);
  for (int frame = 0; frame < 4; ++frame)
    EXPECT_EQ(customer->CelOfFrame(ID_NORMAL, frame), 3 - frame) << frame;
  // The file's sequence 0,1,2,1 is stored reversed.
  customer->mStrips[ID_MENU].mSequence = {1, 2, 1, 0};
  const int cels[] = {3, 2, 1, 2};
  for (int frame = 0; frame < 4; ++frame)
    EXPECT_EQ(customer->CelOfFrame(ID_MENU, frame), cels[frame]) << frame;

  // Frame 0 draws the bottom cel; a frame lasts its timing, then the strip moves up.
  customer->mStrips[ID_NORMAL].mTimings = {{0, 4, 0.25f}, {2, 3, 1.0f}};
  EXPECT_FLOAT_EQ(customer->FrameDuration(ID_NORMAL, 1), 0.25f);
  EXPECT_FLOAT_EQ(customer->FrameDuration(ID_NORMAL, 2), 1.0f); // the last timing that covers it
  EXPECT_FLOAT_EQ(customer->FrameDuration(ID_NORMAL, 7), 0.1f);
  Lark::Graphics g(&res.mPictures.mScreen);
  customer->Arrange();
  customer->Draw(&g);
  ASSERT_EQ(DrawsOf(res.mPictures.mScreen, "Kind0_normal").size(), 1u);
  EXPECT_NE(DrawsOf(res.mPictures.mScreen, "Kind0_normal")[0].find("src=0,300,40,100"),
            std::string::npos);
  EXPECT_FLOAT_EQ(customer->mCentreX, 400);
  EXPECT_FLOAT_EQ(customer->mCentreY, 450);
  customer->mFrameClock = 0.3f;
  res.mPictures.mScreen.mCalls.clear();
  customer->Arrange();
  customer->Draw(&g);
  EXPECT_NE(DrawsOf(res.mPictures.mScreen, "Kind0_normal")[0].find("src=0,200,40,100"),
            std::string::npos);
  // A state's animation plays once and falls back to the idle strip.
  customer->SetState(ID_EATING);
  customer->mFrame = 3;
  customer->mFrameClock = 0.2f;
  customer->Arrange();
  customer->Draw(&g);
  EXPECT_EQ(customer->mState, ID_NORMAL);
  EXPECT_EQ(customer->mFrame, 0);
}

TEST(CustomerTest, PatienceRunsDownHeartByHeartToBoredom) {
  CustomerResources res;
  CustomerKind kind = MakeKind(res.mPictures);
  kind.mAngrySound = Res::SOUND_CUSTOMER_ANGRY;
  Customer customer(kind);
  customer.Update(0.01f);
  EXPECT_EQ(customer.mHeartsShown, 4);
  EXPECT_EQ(customer.mHearts.mCount, 4);
  EXPECT_EQ(customer.mState, ID_NORMAL);
  std::vector<int> hearts;
  for (int step = 0; step < 320; ++step) {
    customer.Update(0.1f);
    if (hearts.empty() || hearts.back() != customer.mHeartsShown)
      hearts.push_back(customer.mHeartsShown);
  }
  // 32 seconds off 49.99 of mood: one heart left, the customer is bored.
  EXPECT_EQ(hearts, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(customer.mState, ID_BORED);
  EXPECT_EQ(res.Played(Res::SOUND_CUSTOMER_ANGRY), 1);
  EXPECT_EQ(res.Played(Res::SOUND_POP), 3);
  // The hearts that went played their "out" animation and are gone.
  EXPECT_EQ(customer.mHearts.mEntries.size(), 1u);
}

TEST(CustomerTest, HeartsComeInGoOutAndFlyAwayWithBonuses) {
  CustomerResources res;
  CustomerKind kind = MakeKind(res.mPictures);
  HeartAnimation hearts = kind.mHearts;
  hearts.SetCount(1);
  ASSERT_EQ(hearts.mEntries.size(), 1u);
  // The "in" strip of 8 rows counts from 8 down to 0 in steps of 0.09 seconds.
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    frames.push_back(hearts.mEntries[0].mFrame);
    hearts.Update(0.1f);
  }
  EXPECT_EQ(frames, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(hearts.mEntries[0].mImage, kind.mHearts.mSlotImages[0]);
  EXPECT_EQ(res.Played(Res::SOUND_POP), 0);

  // A bonus of -3 on a row of one heart sends that heart away and leaves the count at -2.
  hearts.AddBonusHearts(-3);
  EXPECT_EQ(hearts.mCount, -2);
  ASSERT_EQ(hearts.mEntries.size(), 1u);
  EXPECT_EQ(hearts.mEntries[0].mImage, kind.mHearts.mSlotImages[4]);
  for (int i = 0; i < 9; ++i)
    hearts.Update(0.1f);
  EXPECT_TRUE(hearts.mEntries.empty());

  // Losing hearts pops; a heart on its way out is not sent out twice.
  hearts.mCount = 0;
  hearts.SetCount(3);
  for (int i = 0; i < 9; ++i)
    hearts.Update(0.1f);
  hearts.SetCount(2);
  hearts.SetCount(1);
  EXPECT_EQ(res.Played(Res::SOUND_POP), 2);
  for (int i = 0; i < 9; ++i)
    hearts.Update(0.1f);
  EXPECT_EQ(hearts.mEntries.size(), 1u);
}

TEST(CustomerTest, MoodGainsAreCappedJustBelowOneHeartAboveTheMost) {
  CustomerResources res;
  CustomerKind kind = MakeKind(res.mPictures);
  kind.mMaxHearts = 4;
  kind.mMood = 39.99f;
  Customer customer(kind);
  customer.AddMood(2);
  EXPECT_NEAR(customer.mMood, 49.99f, 1e-4);
  customer.Update(0.0f);
  EXPECT_EQ(customer.mHeartsShown, 4);

  customer.GiveCookie();
  EXPECT_NEAR(customer.mMood, 50.0f, 1e-4); // a cookie caps at the full heart
  EXPECT_EQ(customer.mState, ID_EATING);
  EXPECT_EQ(res.Played(Res::SOUND_CUSTOMER_EAT), 1);
  EXPECT_FALSE(customer.mServed);

  // Patience 0: the hearts are the starting hearts, the mood never falls and gains are not
  // capped.
  kind.mPatience = 0;
  kind.mStartHearts = 2;
  kind.mMood = 299.99f;
  Customer patient(kind);
  patient.AddMood(3);
  for (int i = 0; i < 100; ++i)
    patient.Update(1.0f);
  EXPECT_EQ(patient.mHeartsShown, 2);
  EXPECT_NEAR(patient.mMood, 299.99f, 1e-3);
}

TEST(CustomerTest, TakingTheOrderShowsTheMenuThenTheBubbleAssemblesTheCake) {
  CustomerResources res;
  Cakes cakes(res.mPictures);
  CustomerKind kind = MakeKind(res.mPictures);
  auto customer = Seated(kind);
  customer->mRecipe = {0, 1, 1};
  FakeBoard board;
  CustomerManager manager;
  manager.mBoard = &board;
  customer->mManager = &manager;
  customer->mOrdered = true;
  customer->MakeOrder(&cakes.mCatalog);
  customer->Update(0.5f);
  EXPECT_EQ(customer->mState, ID_MENU);
  Lark::Graphics g(&res.mPictures.mScreen);
  customer->Arrange();
  customer->Draw(&g);
  EXPECT_TRUE(DrawsOf(res.mPictures.mScreen, "circle").empty()) << "no bubble while reading";

  customer->Update(1.6f);
  EXPECT_EQ(customer->mMenuTime, 0.0f);
  EXPECT_EQ(customer->mState, ID_NORMAL);
  // The three layers appear one per second from the end of the menu time, the same update
  // already counting: 1.4 seconds left show all but the top layer.
  EXPECT_NEAR(customer->mBubble.mAssembleTimer, 1.4f, 1e-4);
  res.mPictures.mScreen.mCalls.clear();
  customer->Arrange();
  customer->Draw(&g);
  ASSERT_EQ(DrawsOf(res.mPictures.mScreen, "circle").size(), 1u);
  ASSERT_EQ(DrawsOf(res.mPictures.mScreen, "c0base").size(), 1u);
  EXPECT_EQ(DrawsOf(res.mPictures.mScreen, "c0frost1").size(), 1u);
  EXPECT_TRUE(DrawsOf(res.mPictures.mScreen, "c0deco1").empty());
  // An order still being built looks unfinished: bubble and cake faint.
  const std::string faint = "c=255,255,255,140";
  EXPECT_NE(DrawsOf(res.mPictures.mScreen, "circle")[0].find(faint), std::string::npos)
      << DrawsOf(res.mPictures.mScreen, "circle")[0];
  EXPECT_NE(DrawsOf(res.mPictures.mScreen, "c0base")[0].find(faint), std::string::npos)
      << DrawsOf(res.mPictures.mScreen, "c0base")[0];
  customer->Update(0.5f);
  res.mPictures.mScreen.mCalls.clear();
  customer->Arrange();
  customer->Draw(&g);
  ASSERT_EQ(DrawsOf(res.mPictures.mScreen, "c0deco1").size(), 1u);
  // Complete: drawn in full.
  EXPECT_NE(DrawsOf(res.mPictures.mScreen, "circle")[0].find("c=255,255,255,255"),
            std::string::npos)
      << DrawsOf(res.mPictures.mScreen, "circle")[0];
  EXPECT_EQ(DrawsOf(res.mPictures.mScreen, "c0deco1")[0].find(faint), std::string::npos)
      << DrawsOf(res.mPictures.mScreen, "c0deco1")[0];
}

TEST(CustomerTest, TheHeartsRowStandsOverItsOwnCustomerAtEverySeat) {
  // Seats in two rows of a room, with their crowd shifts: the row must follow the figure,
  // never the seat's number, and stay under the order bubble hanging above the figure,
  // inside the stool's own share of the counter (stools stand 104 px apart).
  struct Seat {
    int x, y, shift;
  };
  const Seat seats[] = {{170, 344, 0}, {630, 344, -153}, {170, 492, -230}, {400, 492, -306}};
  for (const Seat& seat : seats) {
    CustomerResources res;
    CustomerKind kind = MakeKind(res.mPictures);
    Customer customer(kind);
    customer.mX = float(seat.x);
    customer.mY = float(seat.y);
    customer.mMoney.mMoneyX = seat.x;
    customer.mMoney.mMoneyY = seat.y - 200;
    customer.mSeatShift = seat.shift;
    customer.mHearts.SetCount(5);
    for (int i = 0; i < 9; ++i)
      customer.mHearts.Update(0.1f); // the "in" strips play out into plain hearts
    Lark::Graphics g(&res.mPictures.mScreen);
    customer.Arrange();
    customer.Draw(&g);
    const std::vector<std::string> hearts = DrawsOf(res.mPictures.mScreen, "Kind0_heart");
    ASSERT_EQ(hearts.size(), 5u) << seat.x;
    const int figureTop = int(customer.mBubble.mTop);
    std::vector<int> xs;
    for (const std::string& call : hearts) {
      // "Blit NAME x,y src=..." or "BlitStretched NAME dst=x,y,w,h ..."
      std::string at = call.substr(call.find("heart ") + 6);
      if (at.rfind("dst=", 0) == 0)
        at = at.substr(4);
      const int x = std::stoi(at);
      const int y = std::stoi(at.substr(at.find(',') + 1));
      xs.push_back(x);
      EXPECT_GE(x, seat.x - 50) << call;
      EXPECT_LE(x + 20, seat.x + 50) << call;
      EXPECT_LT(y, figureTop) << call;
      EXPECT_GE(y, figureTop - 30) << call;
    }
    // Each heart reads on its own: neighbours overlap by no more than a third of a heart
    // (20 px wide here), or the row melts into one red smudge.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i)
      EXPECT_GE(xs[i] - xs[i - 1], 14) << "hearts " << i - 1 << " and " << i << " at " << seat.x;
  }
}

TEST(CustomerTest, HitTestCoversTheFigureAndTheBubbleButNotAWrappedOrder) {
  CustomerResources res;
  CustomerKind kind = MakeKind(res.mPictures);
  auto customer = Seated(kind);
  Lark::Graphics g(&res.mPictures.mScreen);
  customer->Arrange();
  customer->Draw(&g);
  // The cel 40 x 100 stands on the seat: {380, 400, 40, 100}, edges included.
  EXPECT_TRUE(customer->HitTest(380, 400));
  EXPECT_TRUE(customer->HitTest(420, 500));
  EXPECT_FALSE(customer->HitTest(421, 450));
  EXPECT_FALSE(customer->HitTest(400, 300)) << "no bubble while the menu time is left";
  customer->mMenuTime = 0;
  EXPECT_TRUE(customer->HitTest(430, 300)) << "within the bubble's radius 45";
  EXPECT_FALSE(customer->HitTest(446, 300));
  customer->mBubble.mWrapping = true;
  EXPECT_FALSE(customer->HitTest(400, 450));
  res.mHost.mActive = false;
  customer->mBubble.mWrapping = false;
  EXPECT_FALSE(customer->HitTest(400, 450)) << "nothing is hit in the background";
}

TEST(CustomerTest, CurveMovesTheCustomerOutAndBackInEveryCycle) {
  CustomerResources res;
  CustomerKind kind = MakeKind(res.mPictures);
  kind.mCurve = {{0, 0}, {0, 40}};
  kind.mCurveTime = 2;
  kind.mCurveLength = 40;
  Customer customer(kind);
  const std::pair<float, float> cases[] = {{0.5f, 10}, {1.0f, 40}, {1.5f, 10}, {0.0f, 0}};
  for (auto [elapsed, up] : cases) {
    customer.mCurveElapsed = elapsed;
    float x = 100, y = 100;
    customer.CurvePosition(x, y);
    EXPECT_FLOAT_EQ(x, 100) << elapsed;
    EXPECT_NEAR(100 - y, up, 1e-3) << elapsed;
  }
}

TEST(CustomerTest, ARefusedCakeBlinksTheBubbleRedInTheFirstHalfOfEverySixtyOneUpdates) {
  CustomerResources res;
  CustomerKind kind = MakeKind(res.mPictures);
  Customer customer(kind);
  customer.mBubble.mRefuseTimer = 1.5f;
  std::vector<bool> red;
  while (customer.mBubble.mRefuseTimer > 0) {
    customer.Update(0.01f);
    red.push_back(customer.mBubble.mRefuseTimer > 0 && customer.mBubble.mBlinkCounter <= 30);
  }
  EXPECT_NEAR(double(red.size()), 150, 1);
  EXPECT_TRUE(red[0]);
  EXPECT_TRUE(red[29]);  // counter 30
  EXPECT_FALSE(red[30]); // counter 31
  EXPECT_FALSE(red[59]); // counter 60
  EXPECT_TRUE(red[60]);  // back to 0

  Lark::Graphics g(&res.mPictures.mScreen);
  OrderBubble bubble;
  bubble.mCentreX = 400;
  bubble.mCentreY = 300;
  bubble.mRefuseTimer = 1;
  bubble.mBlinkCounter = 30;
  bubble.Draw(&g);
  bubble.mBlinkCounter = 31;
  bubble.Draw(&g);
  std::vector<std::string> draws = DrawsOf(res.mPictures.mScreen, "circle");
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_NE(draws[0].find("c=255,100,100,255"), std::string::npos) << draws[0];
  EXPECT_NE(draws[1].find("c=255,255,255,255"), std::string::npos) << draws[1];
  // The bubble is 100 x 0.45 x 2.3 = 103 pixels wide around its centre.
  EXPECT_NE(draws[0].find("dst=348,248,103,103"), std::string::npos) << draws[0];
}

TEST(CustomerTest, OutlinesAreMadeOnceAndTheHighlightWinsOverBoredom) {
  CustomerResources res;
  CustomerKind kind = MakeKind(res.mPictures);
  auto customer = Seated(kind);
  customer->SetState(ID_BORED);
  customer->mPulseAlpha = 77;
  customer->mHighlighted = true;
  Lark::Graphics g(&res.mPictures.mScreen);
  customer->Arrange();
  customer->Draw(&g);
  customer->Arrange();
  customer->Draw(&g);
  EXPECT_EQ(customer->CachedOutlines(), 1u);
  // The outline around the cel, then the cel copy at the highlight's alpha.
  auto& calls = res.mPictures.mScreen.mCalls;
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
    return c.find("dst=375,395,50,110") != std::string::npos;
  }));
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
    return c.find("dst=380,400,40,100") != std::string::npos &&
           c.find("c=255,255,255,112") != std::string::npos;
  }));
  calls.clear();
  customer->mHighlighted = false;
  customer->Arrange();
  customer->Draw(&g);
  EXPECT_EQ(customer->CachedOutlines(), 2u) << "the bored outline has its own colour";
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
    return c.find("c=255,255,255,77") != std::string::npos;
  }));
}

TEST(CustomerTest, BuildOutlineImageFillsTheShapeAndRimsItInTheEdgeColour) {
  Lark::MemoryImage source(nullptr);
  source.Create(4, 4);
  uint32_t* bits = source.GetBits();
  for (int i : {5, 6, 9, 10}) // the 2 x 2 block in the middle
    bits[i] = 0xFF123456;
  Lark::MemoryImage target(nullptr);
  target.Create(14, 14);
  BuildOutlineImage(&source, &target, 254, 255, 186, 255, 5);
  const uint32_t* out = target.GetBits();
  auto at = [&](int row, int col) { return out[(row + 5) * 14 + col + 5]; };
  const uint32_t fill = 0xFFFEFFBA, edge = 0xFF1E1E1E;
  EXPECT_EQ(at(1, 1), fill);
  EXPECT_EQ(at(2, 2), fill);
  EXPECT_EQ(at(0, 1), edge); // above the shape
  EXPECT_EQ(at(1, 0), edge); // left of it
  EXPECT_EQ(at(0, 0), 0u);   // diagonal: not written
  EXPECT_EQ(out[0], 0u);     // the margin stays empty

  // Opaque pixels on the source's border take the edge colour.
  Lark::MemoryImage full(nullptr);
  full.Create(3, 3);
  std::fill(full.GetBits(), full.GetBits() + 9, 0xFF000000u);
  Lark::MemoryImage rim(nullptr);
  rim.Create(3, 3);
  BuildOutlineImage(&full, &rim, 1, 2, 3, 200, 0);
  EXPECT_EQ(rim.GetBits()[0], edge);
  EXPECT_EQ(rim.GetBits()[4], 0xC8010203u);
}

} // namespace
