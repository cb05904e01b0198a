/*
 * Tests the machines whose forms are FormShelf slots that each hold one Zeri: the cookie oven,
 * which bakes cookies into every slot, and the display case, which shows held cakes behind its
 * front. ShelfFixture builds the slots. Step stands in for the level, calling Start as soon as a
 * slot holds a cake with no layers yet. Take removes a cookie the way the heroine does. The
 * cookie-oven tests follow its cycle: wait for play, bake, pause while ready, fill the slots, and
 * bake again only once every slot is empty.
 */
#include "game/vizare/machines/CookieOven.h"
#include "game/vizare/machines/DisplayCase.h"
#include "game/vizare/machines/FormShelf.h"
#include "tests/game/vizare/machines/MachineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using gametest::FakeGameHost;
using gametest::MachineResources;
using gametest::ShortDraws;
using gametest::TestCatalog;
using Lark::RecordingImage;

template <class Machine> struct ShelfFixture {
  explicit ShelfFixture(int slots) {
    machine.mGlobalRect = Lark::Rect(100, 100, 120, 100);
    machine.mMainRect = Lark::Rect(0, 10, 120, 73);
    machine.mTotalTime = 4;
    for (int i = 0; i < slots; ++i) {
      auto* slot = new FormShelf;
      // Slots sit 50 px apart, each 40×30: slot 0 at x 10 and slot 1 at x 60, relative to the
      // machine.
      slot->mRect = Lark::Rect(10 + 50 * i, 20, 40, 30);
      machine.mForms.push_back(slot);
    }
  }
  ~ShelfFixture() {
    for (Form* form : machine.mForms)
      delete form;
    machine.mForms.clear();
  }
  FormShelf* Slot(int i) { return static_cast<FormShelf*>(machine.mForms[i]); }
  // The update, then the level environment's Start when a slot holds a cake without layers.
  void Step(float dt) {
    machine.Update(cakes, dt);
    for (Form* form : machine.mForms)
      if (auto* slot = static_cast<FormShelf*>(form); slot->mZeri && slot->mZeri->mLayers.empty()) {
        machine.Start(0, &cat.catalog);
        break;
      }
  }
  // The heroine takes the slot's cookie.
  void Take(int i) {
    Slot(i)->mZeri->Clear();
    delete Slot(i)->mZeri;
    Slot(i)->mZeri = nullptr;
  }

  FakeGameHost host;
  MachineResources resources;
  TestCatalog cat;
  std::vector<Zeri*> cakes;
  Machine machine;
};

// At 0.5 s steps the oven starts with its start sound and 4 s on the timer. Seven more steps reach
// 3.5 s without a sound, and the eighth sounds ready.
TEST(CookieOvenTest, BakesWhenEmptyFillsEverySlotAndWaitsForTheLastCookieTaken) {
  ShelfFixture<CookieOven> f(2);
  f.Step(1);
  EXPECT_TRUE(f.host.mSounds.empty()) << "waits for play";
  f.machine.mRunning = true;
  f.Step(0.5f);
  EXPECT_EQ(f.host.mSounds, std::vector<int>{Res::SOUND_COOKIE_START});
  EXPECT_EQ(f.machine.mRemainingTime, 4);
  for (int i = 0; i < 7; ++i)
    f.Step(0.5f);
  EXPECT_EQ(f.host.mSounds.size(), 1u);
  f.Step(0.5f); // 4 s
  EXPECT_EQ(f.host.mSounds.back(), Res::SOUND_COOKIE_READY);
  // The pause of 1 s starts running in the same update.
  EXPECT_EQ(f.machine.mReadyDelay, 0.5f);
  EXPECT_EQ(f.Slot(0)->mZeri, nullptr);
  // Both slots fill with a one-layer cookie, and the timer stays at 0 until the second cookie is
  // taken.
  f.Step(0.5f); // the pause is over
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(f.Slot(i)->mZeri, nullptr);
    EXPECT_EQ(f.Slot(i)->mZeri->mItemKind, 1);
    ASSERT_EQ(f.Slot(i)->mZeri->mLayers.size(), 1u);
    EXPECT_EQ(f.Slot(i)->mZeri->mLayers[0]->mStage, STAGE_COOKIE);
    EXPECT_EQ(f.Slot(i)->mZeri->mLayers[0]->mHeight, 8) << "the last offered cake's cookie";
  }
  EXPECT_EQ(f.machine.mRemainingTime, 0);
  f.Take(0);
  f.Step(0.5f);
  EXPECT_EQ(f.machine.mRemainingTime, 0) << "a cookie is left";
  f.Take(1);
  f.Step(0.5f);
  EXPECT_EQ(f.machine.mRemainingTime, 4);
  EXPECT_EQ(f.host.mSounds.back(), Res::SOUND_COOKIE_START);
}

TEST(CookieOvenTest, AnOvenOfNoTimeNeverBakesAndNoOfferGivesPlainCookies) {
  ShelfFixture<CookieOven> f(1);
  f.machine.mRunning = true;
  // A zero total never starts baking.
  f.machine.mTotalTime = 0;
  for (int i = 0; i < 3; ++i)
    f.Step(0.1f);
  EXPECT_TRUE(f.host.mSounds.empty());
  EXPECT_EQ(f.Slot(0)->mZeri, nullptr);

  ShelfFixture<CookieOven> g(1);
  // With no cake types offered, the cookie layer still appears but has no picture.
  g.cat.catalog.mOfferedCakes.clear();
  g.machine.mRunning = true;
  g.machine.mTotalTime = 0.01f; // shorter than one step
  for (int i = 0; i < 3 && !g.Slot(0)->mZeri; ++i)
    g.Step(0.6f);
  ASSERT_NE(g.Slot(0)->mZeri, nullptr);
  ASSERT_EQ(g.Slot(0)->mZeri->mLayers.size(), 1u);
  EXPECT_EQ(g.Slot(0)->mZeri->mLayers[0]->mImage, nullptr);
}

TEST(CookieOvenTest, DrawsIdleBakingAndReadyImages) {
  ShelfFixture<CookieOven> f(1);
  RecordingImage screen(800, 600), idle(120, 73), baking(120, 73), ready(120, 102);
  f.resources.Name(screen);
  screen.SetName(&idle, "idle");
  screen.SetName(&baking, "baking");
  screen.SetName(&ready, "ready");
  Lark::Graphics g(&screen);
  f.machine.mMainImage = &idle;
  f.machine.mSecondImage = &baking;
  f.machine.mThirdImage = &ready;
  auto first = [&] {
    screen.mCalls.clear();
    f.machine.Draw(&g, 0, 0, 1, 1);
    return ShortDraws(screen).at(0);
  };
  EXPECT_EQ(first(), "idle dst=100,110,120,73 src=0,0,120,73") << "before play";
  f.machine.mRunning = true;
  f.Step(0.1f);
  // The first running step leaves the remaining time equal to the total, which still draws the
  // idle image.
  EXPECT_EQ(first(), "idle dst=100,110,120,73 src=0,0,120,73") << "R equals T";
  f.Step(0.1f);
  EXPECT_EQ(first(), "baking dst=100,110,120,73 src=0,0,120,73");
  // The dial image is 10 rows of 30 px, so y 240 is its ninth cel.
  EXPECT_EQ(ShortDraws(screen).at(1), "dial dst=130,111,30,30 src=0,240,30,30");
  f.machine.mReadyDelay = 0.5f;
  f.machine.mRemainingTime = 0;
  // The ready image is drawn at 73 × 102/73 ≈ 101.99998 px, truncated to 101.
  EXPECT_EQ(first(), "ready dst=100,110,120,101 src=0,0,120,102")
      << "1.39726 times as tall, truncated";
}

// Slot 1 spans 160..200 by 120..150 globally, so 160,120 hits its corner and 100,100 misses both
// slots. The held cake sits at the slot's centre x, 160 + 20 = 180, and its bottom y, 120 + 30 =
// 150. The cabinet is drawn at 100 × 2 + 10 = 210 with its width doubled.
TEST(DisplayCaseTest, DrawsItsFrontAboveTheCakesAndMarksSelectionsAtItsCentre) {
  ShelfFixture<DisplayCase> f(2);
  RecordingImage screen(800, 600), cabinet(120, 100), front(120, 73), cake(30, 20);
  f.resources.Name(screen);
  screen.SetName(&cabinet, "cabinet");
  screen.SetName(&front, "front");
  screen.SetName(&cake, "cake");
  Lark::Graphics g(&screen);
  f.machine.mMainImage = &cabinet;
  f.machine.mSecondImage = &front;
  f.Slot(1)->mZeri = new Zeri;
  auto* layer = new ZeriLayer;
  layer->SetImage(&cake);
  layer->UpdateSize();
  f.Slot(1)->mZeri->AddLayer(layer);
  EXPECT_FALSE(f.machine.ClickForm(100, 100));
  EXPECT_TRUE(f.machine.ClickForm(160, 120));
  EXPECT_TRUE(f.Slot(1)->mSelected);
  f.machine.Draw(&g, 10, 0, 2, 1);
  const auto draws = ShortDraws(screen);
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0], "cabinet dst=210,110,240,100 src=0,0,120,100");
  EXPECT_EQ(draws[1].substr(0, 4), "cake");
  EXPECT_EQ(f.Slot(1)->mZeri->mX, 180);
  EXPECT_EQ(f.Slot(1)->mZeri->mY, 150);
  EXPECT_EQ(draws[2], "front dst=210,70,240,73 src=0,0,120,73") << "40 px above";
  EXPECT_EQ(draws[3], "clicked dst=315,145,30,30 src=0,0,30,30");
}

} // namespace
