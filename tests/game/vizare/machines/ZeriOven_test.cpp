/*
 * Tests the cake oven. SetupPhases turns mTotalTime into five elapsed phase times. An Update while
 * time remains starts a looping work sound, and once past the last phase the oven makes a cake
 * whose base layer comes from a form of the chosen kind. A cake left in the oven burns in the
 * fourth phase and is charged once to the money counter and waste count given to SetAccounts.
 * OvenFixture points the global tray and flame images at its own recorders and clears them again,
 * owns the forms and any cake, and its Step follows each update with Start on a layerless cake, as
 * the level environment would.
 */
#include "game/vizare/machines/ZeriOven.h"

#include "game/vizare/MoneyCounter.h"
#include "game/vizare/machines/Form.h"
#include "tests/game/vizare/machines/MachineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using gametest::FakeGameHost;
using gametest::MachineResources;
using gametest::ShortDraws;
using gametest::TestCatalog;
using Lark::RecordingImage;

struct OvenFixture {
  explicit OvenFixture(float time) {
    // These Res image pointers are global. They must be set before SetupPhases, which gives them
    // their row counts, and they are cleared in the destructor.
    Res::IMAGE_CAKEOVEN_TRAY = &tray;
    Res::IMAGE_CAKEOVEN_FLAME = &flame;
    // The global and main rects coincide, so clicks and draws share one origin at (100,100).
    oven.mGlobalRect = oven.mMainRect = Lark::Rect(100, 100, 120, 60);
    oven.mTotalTime = time;
    oven.SetupPhases();
    oven.SetAccounts(&money, &wasted);
    // Two forms share kind 1. Form rects sit at x = kind * 20, so both kind-1 forms cover the
    // oven's x 20 to 40.
    for (auto [kind, price] : {std::pair{0, 30}, {1, 40}, {1, 45}}) {
      Form* form = new Form;
      form->mKind = kind;
      form->mPrice = price;
      form->mRect = Lark::Rect(kind * 20, 0, 20, 20);
      oven.mForms.push_back(form);
    }
    // Starting with 100 lets the burn tests see exactly the cake's price taken off.
    money.mCash = 100;
  }
  ~OvenFixture() {
    for (Form* form : oven.mForms)
      delete form;
    if (oven.mZeri) {
      oven.mZeri->Clear();
      delete oven.mZeri;
    }
    Res::IMAGE_CAKEOVEN_TRAY = nullptr;
    Res::IMAGE_CAKEOVEN_FLAME = nullptr;
  }
  // One update, then the level environment's Start on a cake without layers.
  void Step(float dt) {
    oven.Update(cakes, dt);
    // A cake with no layers is one the oven has just made, so Start puts its base layer on.
    if (oven.mZeri && oven.mZeri->mLayers.empty())
      oven.Start(oven.mWorkKind, &cat.catalog);
  }
  // A priced cake left in the oven.
  void LeaveCake(int price) {
    oven.mZeri = new Zeri;
    ZeriLayer* layer = new ZeriLayer;
    layer->mPrice = price;
    oven.mZeri->AddLayer(layer);
    // The cake is also listed among the cakes in play, from which a burn must remove it.
    cakes.push_back(oven.mZeri);
  }

  FakeGameHost host;
  MachineResources resources;
  TestCatalog cat;
  RecordingImage tray{100, 900};
  RecordingImage flame{50, 1900};
  MoneyCounter money;
  int wasted = 0;
  std::vector<Zeri*> cakes;
  ZeriOven oven;
};

TEST(ZeriOvenTest, PhasesFollowTheBakeTime) {
  struct Case {
    float time;
    float phases[5];
  };
  // For 5 s the phases lie in the last two seconds (3.0 to 4.6 elapsed). At 2 s the first phase
  // falls to 0, at 1 s the gaps between phases shrink as well, and 0 s gives all zeros.
  const Case cases[] = {
      {5, {3.0f, 3.2f, 3.4f, 4.4f, 4.6f}},
      {2, {0, 0.2f, 0.4f, 1.4f, 1.6f}},
      {1, {0, 0.2f, 0.6f, 0.65f, 0.85f}},
      {0, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    OvenFixture f(c.time);
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(f.oven.mPhaseTime[i], c.phases[i], 1e-5) << "time " << c.time << " p" << i + 1;
    // The 900-pixel tray strip is cut into 9 rows of 100, and the 1900-pixel flame strip into 19
    // rows of 100.
    EXPECT_EQ(f.tray.mNumRows, 9);
    EXPECT_EQ(f.flame.mNumRows, 19);
  }
}

TEST(ZeriOvenTest, ABakeSoundsMakesTheCakeAfterTheLastPhaseAndPutsItsBaseOn) {
  OvenFixture f(5);
  // (125,105) is offset (25,5) into the oven, inside both kind-1 form rects.
  ASSERT_TRUE(f.oven.ClickForm(125, 105)); // the second form: kind 1
  EXPECT_EQ(f.oven.mWorkKind, 1);
  // ClickForm only chooses the kind; the bake runs once mRemainingTime is set.
  f.oven.mRemainingTime = f.oven.mTotalTime; // the heroine has arrived

  f.Step(0.5f);
  // The first baking update starts one work sound instance that loops and is not auto-discarded,
  // so the oven can stop it itself.
  ASSERT_EQ(f.host.mInstances.size(), 1u);
  const auto& work = *f.host.mInstances[0];
  EXPECT_EQ(work.mSoundId, Res::SOUND_CAKEOVEN_WORK);
  EXPECT_TRUE(work.mPlaying && work.mLooping && !work.mAutoDiscard);
  // Until past p5 = 4.6 s nothing else happens.
  for (int i = 0; i < 8; ++i)
    f.Step(0.5f);
  EXPECT_EQ(f.oven.mZeri, nullptr);
  EXPECT_TRUE(f.host.mSounds.empty());
  EXPECT_EQ(f.host.mInstances.size(), 1u) << "one work sound per bake";
  // Eight steps of 0.5 reach 4.5 s, still short of p5 = 4.6; this step reaches 4.75 and passes it.
  f.Step(0.25f); // 4.75 s
  ASSERT_NE(f.oven.mZeri, nullptr);
  EXPECT_FALSE(work.mPlaying);
  // When the cake appears, the work sound is stopped, discarded and forgotten, and the door and
  // ready sounds play.
  EXPECT_TRUE(work.mDiscarded);
  EXPECT_EQ(f.oven.mWorkSound, nullptr);
  EXPECT_EQ(f.host.mSounds,
            (std::vector<int>{Res::SOUND_CAKEOVEN_DOOROPEN, Res::SOUND_GCAKEREADY}));
  ASSERT_EQ(f.oven.mZeri->mLayers.size(), 1u);
  const ZeriLayer& base = *f.oven.mZeri->mLayers[0];
  EXPECT_EQ(base.mStage, STAGE_BASE);
  EXPECT_EQ(base.mZeriId, 1);
  // Two forms have kind 1, and the base takes its price, 45, from the later one.
  EXPECT_EQ(base.mPrice, 45) << "the later form of the kind";
  EXPECT_EQ(base.mHeight, 21);
  EXPECT_EQ(base.mImageWidth, 100);
  EXPECT_EQ(base.mXDec, 0);
  // Another second uses up the bake time, and the cake waits with its one layer and no charge.
  f.Step(1.0f);
  EXPECT_EQ(f.oven.mRemainingTime, 0);
  EXPECT_EQ(f.oven.mZeri->mLayers.size(), 1u) << "ready, waiting for the heroine";
  EXPECT_EQ(f.money.mCash, 100);
}

TEST(ZeriOvenTest, ALeftoverCakeBurnsOnceInTheFourthPhase) {
  struct Case {
    float time;
    float dt;
    float burnsAt; // elapsed time of the update that burns
  };
  // For 5 s in steps of 0.25, the first update past p4 = 4.4 is at 4.5. For 1 s in steps of 0.1,
  // the first past p4 = 0.65 is at 0.7.
  const Case cases[] = {{5, 0.25f, 4.5f}, {1, 0.1f, 0.7f}};
  for (const Case& c : cases) {
    OvenFixture f(c.time);
    f.LeaveCake(30);
    f.oven.mRemainingTime = f.oven.mTotalTime;
    const Zeri* leftover = f.oven.mZeri;
    float elapsed = 0;
    // The loop stops when the leftover is replaced and is capped at the bake time, so a missing
    // burn fails the check below instead of looping forever.
    while (f.oven.mZeri == leftover && elapsed < c.time) {
      f.Step(c.dt);
      elapsed += c.dt;
    }
    EXPECT_NEAR(elapsed, c.burnsAt, 1e-4) << "time " << c.time;
    EXPECT_EQ(f.oven.mZeri, nullptr);
    EXPECT_TRUE(f.cakes.empty()) << "disposed of through the cakes in play";
    // 100 - 30 = 70, the waste count gets the same 30, and one trash sound and one floating text
    // mark the burn.
    EXPECT_EQ(f.money.mCash, 70);
    EXPECT_EQ(f.wasted, 30);
    EXPECT_EQ(f.host.mSounds, std::vector<int>{Res::SOUND_TRASH});
    EXPECT_EQ(f.money.mTexts.size(), 1u);
    // Running on until the next cake is made checks that later phases never charge again.
    while (!f.oven.mZeri)
      f.Step(c.dt);
    EXPECT_EQ(f.money.mCash, 70) << "charged once";
    EXPECT_EQ(f.wasted, 30);
  }
}

TEST(ZeriOvenTest, ABurntCakeTakesTheCashToZeroAndCountsInFullWithoutABoard) {
  OvenFixture f(5);
  f.money.mCash = 10;
  f.LeaveCake(30);
  f.oven.mRemainingTime = 5;
  // One 4.5 s step passes p4. Cash of 10 against a price of 30 stops at 0, while the waste count
  // still takes the full 30.
  f.Step(4.5f);
  EXPECT_EQ(f.money.mCash, 0);
  EXPECT_EQ(f.wasted, 30);
  OvenFixture g(5);
  // With no money counter or waste count, the cake still burns.
  g.oven.SetAccounts(nullptr, nullptr);
  g.LeaveCake(30);
  g.oven.mRemainingTime = 5;
  g.Step(4.5f);
  EXPECT_EQ(g.oven.mZeri, nullptr) << "burnt even with no board to charge";
}

TEST(ZeriOvenTest, ABakeEndingWithinOneStepStillMakesItsCakeAndFallsSilent) {
  // A 0.01 s bake is shorter than one 16 ms step, so every phase falls in one update, and the work
  // sound started in it must already be discarded.
  OvenFixture f(0.01f);
  f.oven.mRemainingTime = f.oven.mTotalTime;
  f.Step(0.016f);
  ASSERT_NE(f.oven.mZeri, nullptr);
  EXPECT_EQ(f.oven.mZeri->mLayers.size(), 1u);
  EXPECT_EQ(f.host.mSounds,
            (std::vector<int>{Res::SOUND_CAKEOVEN_DOOROPEN, Res::SOUND_GCAKEREADY}));
  ASSERT_EQ(f.host.mInstances.size(), 1u);
  EXPECT_TRUE(f.host.mInstances[0]->mDiscarded);

  OvenFixture g(5);
  g.LeaveCake(30);
  g.oven.mRemainingTime = 5;
  g.Step(0.1f);
  // One 6 s step passes both the burn and the end. Remaining time stops at 0 and no work sound is
  // left.
  g.Step(6); // one long step over the whole bake
  EXPECT_EQ(g.oven.mRemainingTime, 0);
  EXPECT_EQ(g.oven.mWorkSound, nullptr);
  EXPECT_TRUE(g.host.mInstances[0]->mDiscarded) << "no work sound left looping";
}

TEST(ZeriOvenTest, ClicksStartsAndIdleOvens) {
  OvenFixture f(5);
  // The oven is already baking kind 0. A click still selects the form but keeps the working kind.
  f.oven.mRemainingTime = 2;
  f.oven.mWorkKind = 0;
  EXPECT_TRUE(f.oven.ClickForm(125, 105));
  EXPECT_TRUE(f.oven.mForms[1]->mSelected);
  EXPECT_EQ(f.oven.mWorkKind, 0) << "a baking oven keeps its kind";
  // (100,130) lies 30 pixels below the top, under the 20-pixel-high form rects.
  EXPECT_FALSE(f.oven.ClickForm(100, 130));

  // Start with no cake in the oven makes nothing.
  f.oven.Start(1, &f.cat.catalog);
  EXPECT_EQ(f.oven.mZeri, nullptr) << "no cake: nothing";

  // An oven with zero bake time never starts a work sound or makes a cake.
  OvenFixture idle(0);
  idle.Step(0.1f);
  idle.Step(0.1f);
  EXPECT_TRUE(idle.host.mInstances.empty()) << "no work sound in an oven of no time";
  EXPECT_EQ(idle.oven.mZeri, nullptr);
}

TEST(ZeriOvenTest, DrawsTheBurningStagesAndItsFormsOnlyWithADoor) {
  OvenFixture f(5);
  RecordingImage screen(800, 600), body(120, 60), door(60, 30), formImage(20, 20);
  f.resources.Name(screen);
  screen.SetName(&f.tray, "tray");
  screen.SetName(&f.flame, "flame");
  screen.SetName(&body, "body");
  screen.SetName(&door, "door");
  Lark::Graphics g(&screen);
  f.oven.mMainImage = &body;
  for (Form* form : f.oven.mForms)
    form->mImage = &formImage;
  f.LeaveCake(30);
  f.oven.mRemainingTime = 5;
  // Through p1..p2 the tray moves and the cake burns, p3..p4 the flames show.
  f.oven.mRemainingTime = 5 - 3.1f;
  f.oven.Update(f.cakes, 0);
  f.oven.Draw(&g, 0, 0, 1, 1);
  EXPECT_TRUE(f.oven.mBurning);
  screen.mCalls.clear();
  f.oven.mRemainingTime = 5 - 3.9f;
  f.oven.Draw(&g, 0, 0, 1, 1);
  auto draws = ShortDraws(screen);
  ASSERT_GE(draws.size(), 3u);
  EXPECT_EQ(draws[0], "body dst=100,100,120,60 src=0,0,120,60");
  // At 3.9 s the tray uses cel 4 (source y 400) and the flame uses cel 9 (source y 900), both with
  // 100-pixel cels.
  EXPECT_EQ(draws[1], "tray dst=120,131,85,21 src=0,400,100,100") << "tray cel 4";
  EXPECT_EQ(draws[2], "flame dst=143,112,46,39 src=0,900,50,100") << "flame cel 9";
  for (const std::string& draw : draws)
    EXPECT_EQ(draw.find("?"), std::string::npos) << "no forms without a door image: " << draw;

  f.oven.mDoorImage = &door;
  // With a door image, no time and no cake, the oven draws the body, tray and door, then one draw
  // per form.
  f.oven.mRemainingTime = 0;
  f.oven.mZeri->Clear();
  delete f.oven.mZeri;
  f.oven.mZeri = nullptr;
  f.cakes.clear();
  screen.mCalls.clear();
  f.oven.Draw(&g, 0, 0, 1, 1);
  draws = ShortDraws(screen);
  ASSERT_EQ(draws.size(), 6u) << "body, tray, door and three forms";
  // The door sits at offset (16,18) from the oven's origin.
  EXPECT_EQ(draws[2], "door dst=116,118,60,30 src=0,0,60,30");
}

} // namespace
