/*
 * Tests the two machines that add a layer to a held cake: Froster adds frost and Decoration adds a
 * decoration. MachineFixture gives either one two forms and a cake whose layers all belong to cake
 * type 1. It also gives a TestCatalog whose parts differ in height and picture width, so a new
 * layer shows which part and size it took. StartWith mirrors the board: it sets the timer, then
 * calls Start with a kind, and a refused start zeroes the timer. Other tests step Update and Draw
 * to follow the fade-in, the form animation and the sounds that animation sets off.
 */
#include "game/vizare/machines/Decoration.h"
#include "game/vizare/machines/Form.h"
#include "game/vizare/machines/Froster.h"
#include "tests/game/vizare/machines/MachineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using gametest::FakeGameHost;
using gametest::MachineResources;
using gametest::ShortDraws;
using gametest::TestCatalog;
using Lark::RecordingImage;

// A machine with two forms of kinds 0 and 1 priced 30 and 50, and the held cake.
template <class Machine> struct MachineFixture {
  // Form kind k sits at x = 30k in the machine, priced 30 for kind 0 and 50 for kind 1.
  MachineFixture() {
    machine.mGlobalRect = Lark::Rect(100, 100, 100, 80);
    machine.mMainRect = Lark::Rect(0, 0, 100, 80);
    machine.mTotalTime = 5;
    for (auto [kind, price] : {std::pair{0, 30}, {1, 50}}) {
      Form* form = new Form;
      form->mKind = kind;
      form->mPrice = price;
      form->mRect = Lark::Rect(kind * 30, 60, 20, 20);
      machine.mForms.push_back(form);
    }
  }
  ~MachineFixture() {
    for (Form* form : machine.mForms)
      delete form;
  }
  // Holds a cake of the layers, each of cake type 1.
  void Hold(std::initializer_list<LayerStage> stages) {
    // Every call appends to the same cake, so Hold({}) only attaches a cake without layers.
    for (LayerStage stage : stages) {
      auto* layer = new ZeriLayer(stage);
      layer->mZeriId = 1;
      cake.mLayers.push_back(layer);
    }
    machine.mZeri = &cake;
  }
  // The board's start: the timer, then the level environment's Start.
  void StartWith(int kind) {
    // The timer is set before Start, so a refusal is visible as Start putting it back to 0.
    machine.mRemainingTime = machine.mTotalTime;
    machine.Start(kind, &cat.catalog);
  }

  FakeGameHost host;
  MachineResources resources;
  TestCatalog cat;
  Zeri cake;
  Machine machine;
};

TEST(FrosterTest, StartAddsTheFrostOfTheKindOrUndoesTheStart) {
  struct Case {
    std::vector<LayerStage> cake;
    int kind;
    bool added;
    int height; // of the new layer
    int width;  // of its picture: 100 full, 60 small
  };
  // Offered frosts are 1 then 0: kind 0 sits at position 1, whose part is frost id 0.
  const Case cases[] = {
      {{}, 0, false, 0, 0},
      {{STAGE_BASE}, 0, true, 10, 100},
      {{STAGE_BASE}, 1, true, 11, 100},
      {{STAGE_BASE, STAGE_FROST, STAGE_BASE}, 1, true, 5, 60},
      {{STAGE_BASE, STAGE_FROST}, 0, false, 0, 0},
      {{STAGE_BASE, STAGE_DECORATION}, 0, false, 0, 0},
  };
  // Kind 0 takes type 1's frost 0 of height 10, and kind 1 takes frost 1 of height 11. A cake
  // already holding a frost gets the small picture of width 60 and half height, 10 / 2 = 5. A cake
  // with frost or decoration on top is refused.
  for (const Case& c : cases) {
    MachineFixture<Froster> f;
    f.cat.catalog.mOfferedFrosts = {1, 0};
    // Without layers listed no cake is held at all, so the first case starts with mZeri null.
    if (!c.cake.empty())
      f.Hold({});
    for (LayerStage stage : c.cake)
      f.Hold({stage});
    const size_t before = f.cake.mLayers.size();
    f.StartWith(c.kind);
    const std::string name =
        "kind " + std::to_string(c.kind) + " on " + std::to_string(c.cake.size()) + " layers";
    if (!c.added) {
      EXPECT_EQ(f.machine.mRemainingTime, 0) << name;
      EXPECT_EQ(f.cake.mLayers.size(), before) << name;
      continue;
    }
    EXPECT_EQ(f.machine.mRemainingTime, 5) << name;
    EXPECT_EQ(f.machine.mWorkKind, c.kind) << name;
    ASSERT_EQ(f.cake.mLayers.size(), before + 1) << name;
    const ZeriLayer& frost = *f.cake.mLayers.back();
    EXPECT_EQ(frost.mStage, STAGE_FROST) << name;
    EXPECT_EQ(frost.mHeight, c.height) << name;
    EXPECT_EQ(frost.mImageWidth, c.width) << name;
    EXPECT_EQ(frost.mPrice, c.kind == 0 ? 30 : 50) << name;
    EXPECT_EQ(frost.mZeriId, 1) << name << ": the cake type passes up";
    EXPECT_EQ(frost.mXDec, 3) << name;
  }
}

// With no cake the timer stays put. With one, the top layer fades in: 254 times the elapsed share
// of 5 s, so 2.5 s left gives 127 and 1 s left gives 4/5 × 254 = 203. Both 0 and the full 5 s draw
// at 254.
TEST(FrosterTest, CountsDownOnlyWithACakeAndDrawsItsTopLayerFadingIn) {
  MachineFixture<Froster> f;
  std::vector<Zeri*> cakes;
  f.machine.mRemainingTime = 5;
  f.machine.Update(cakes, 1);
  EXPECT_EQ(f.machine.mRemainingTime, 5) << "no cake: the timer waits";

  RecordingImage screen(800, 600), picture(40, 20);
  screen.SetName(&picture, "top");
  Lark::Graphics g(&screen);
  f.Hold({STAGE_BASE});
  f.cake.mLayers[0]->SetImage(&picture);
  f.cake.mLayers[0]->UpdateSize();
  struct Case {
    float remaining;
    int alpha;
  };
  for (const Case& c : {Case{0, 254}, Case{5, 254}, Case{2.5f, 127}, Case{1, 203}}) {
    f.machine.mRemainingTime = c.remaining;
    screen.mCalls.clear();
    f.machine.Draw(&g, 0, 0, 1, 1);
    std::string top;
    // Keeps the last draw of the top picture, in case it is drawn more than once.
    for (const std::string& draw : ShortDraws(screen))
      if (draw.rfind("top", 0) == 0)
        top = draw;
    EXPECT_NE(top.find("c=255,255,255," + std::to_string(c.alpha)), std::string::npos)
        << c.remaining << ": " << top;
  }
}

// Steps of 0.05 s through the 5 s work. The sounds must run begin, spray, end, then spray and end
// again for each repeated pass. By the end every instance must be stopped and discarded and the
// three handles cleared.
TEST(FrosterTest, TheWorkingFormsFramesPlayBeginSprayAndEndThenStopThem) {
  MachineFixture<Froster> f;
  RecordingImage screen(800, 600), strip(400, 10), formImage(20, 20);
  strip.mNumCols = 40;
  Lark::Graphics g(&screen);
  for (Form* form : f.machine.mForms) {
    form->mAnimImage = &strip;
    form->mImage = &formImage;
  }
  f.Hold({STAGE_BASE});
  f.StartWith(1);
  std::vector<Zeri*> cakes;
  // Drawing before each update makes the final state at 0 s drawn too before the loop stops.
  while (true) {
    f.machine.Draw(&g, 0, 0, 1, 1);
    if (f.machine.mRemainingTime == 0)
      break;
    f.machine.Update(cakes, 0.05f);
  }
  std::vector<int> started;
  for (const auto& instance : f.host.mInstances) {
    started.push_back(instance->mSoundId);
    EXPECT_FALSE(instance->mLooping || instance->mAutoDiscard);
    EXPECT_TRUE(instance->mDiscarded) << "every sound is stopped by the end";
    EXPECT_FALSE(instance->mPlaying);
  }
  ASSERT_GE(started.size(), 5u);
  EXPECT_EQ(started[0], Res::SOUND_FROSTER_BEGIN);
  EXPECT_EQ(started[1], Res::SOUND_FROSTER_SPRAY);
  EXPECT_EQ(started[2], Res::SOUND_FROSTER_END);
  EXPECT_EQ(started[3], Res::SOUND_FROSTER_SPRAY) << "the middle repeats";
  EXPECT_EQ(started.back(), Res::SOUND_FROSTER_END);
  EXPECT_EQ(f.machine.mBeginSound, nullptr);
  EXPECT_EQ(f.machine.mSpraySound, nullptr);
  EXPECT_EQ(f.machine.mEndSound, nullptr);
}

// An idle froster with a working kind set stays silent over repeated draws. During work roughly a
// hundred draws start fewer than 12 sounds, so sounds follow the passes rather than the draws.
TEST(FrosterTest, FormsAtRestStaySilentWhateverTheirStripLength) {
  MachineFixture<Froster> f;
  RecordingImage screen(800, 600), strip(320, 10), formImage(20, 20);
  strip.mNumCols = 32; // its last frame, shown at rest, is one of the end sound's frames
  Lark::Graphics g(&screen);
  for (Form* form : f.machine.mForms) {
    form->mAnimImage = &strip;
    form->mImage = &formImage;
  }
  f.machine.mWorkKind = 1;
  for (int i = 0; i < 3; ++i)
    f.machine.Draw(&g, 0, 0, 1, 1);
  EXPECT_TRUE(f.host.mInstances.empty()) << "an idle froster is silent";
  f.Hold({STAGE_BASE});
  f.StartWith(1);
  std::vector<Zeri*> cakes;
  int draws = 0;
  for (; f.machine.mRemainingTime > 0; ++draws) {
    f.machine.Update(cakes, 0.05f);
    f.machine.Draw(&g, 0, 0, 1, 1);
  }
  // Begin, then spray and end once per pass of the middle: far fewer than the draws.
  EXPECT_GE(f.host.mInstances.size(), 3u);
  EXPECT_LT(f.host.mInstances.size(), 12u) << draws << " draws";
  for (const auto& instance : f.host.mInstances)
    EXPECT_TRUE(instance->mDiscarded);
}

// Only a frost on top accepts a decoration. A cake that already had an earlier frost gets the 60
// px picture. Kind 0 maps through offered position 1, and the layer takes its form's price of 30.
TEST(DecorationTest, StartAddsTheDecorationOnFrostOnly) {
  struct Case {
    std::vector<LayerStage> cake;
    bool added;
    int width;
  };
  const Case cases[] = {
      {{}, false, 0},
      {{STAGE_BASE}, false, 0},
      {{STAGE_BASE, STAGE_FROST, STAGE_DECORATION}, false, 0},
      {{STAGE_BASE, STAGE_FROST}, true, 100},
      {{STAGE_BASE, STAGE_FROST, STAGE_BASE, STAGE_FROST}, true, 60},
  };
  for (const Case& c : cases) {
    MachineFixture<Decoration> f;
    f.cat.catalog.mOfferedDecorations = {1, 0};
    if (!c.cake.empty())
      f.Hold({});
    for (LayerStage stage : c.cake)
      f.Hold({stage});
    const size_t before = f.cake.mLayers.size();
    f.StartWith(0);
    if (!c.added) {
      EXPECT_EQ(f.machine.mRemainingTime, 0) << c.cake.size();
      EXPECT_EQ(f.cake.mLayers.size(), before);
      continue;
    }
    ASSERT_EQ(f.cake.mLayers.size(), before + 1) << c.cake.size();
    const ZeriLayer& deco = *f.cake.mLayers.back();
    EXPECT_EQ(deco.mStage, STAGE_DECORATION);
    EXPECT_EQ(deco.mImageWidth, c.width);
    EXPECT_EQ(deco.mPrice, 30);
    EXPECT_EQ(deco.mZeriId, 1) << "kind 0 is at offered position 1";
    EXPECT_EQ(f.cake.mLayers[before - 1]->mZeriId, 1) << "so is the frost beneath";
  }
}

TEST(DecorationTest, ItsSoundsPlayOnceEachTimeTheAnimationReachesTheirFrame) {
  MachineFixture<Decoration> f;
  RecordingImage screen(800, 600), strip(300, 10);
  strip.mNumCols = 30;
  Lark::Graphics g(&screen);
  f.machine.mForms[0]->mAnimImage = &strip;
  f.Hold({STAGE_BASE, STAGE_FROST});
  f.StartWith(0);
  // 30 frames, one of intro and outro, in 5 s: two passes of 2.44 s from frame 1 to 28,
  // frame 2 at 0.15 to 0.24 s of each pass, frame 20 at 1.78 to 1.87 s.
  // Each update sounds what the strip has reached; drawing sounds nothing.
  std::vector<Zeri*> cakes;
  // Sets the elapsed time directly. Draws, updates with zero time and draws again, so any sound
  // comes from the update, once.
  auto drawAt = [&](float elapsed) {
    f.machine.mRemainingTime = 5 - elapsed;
    f.machine.Draw(&g, 0, 0, 1, 1);
    f.machine.Update(cakes, 0);
    f.machine.Draw(&g, 0, 0, 1, 1);
  };
  // Both times fall inside frame 2's window of the first pass, so the big sound plays once.
  drawAt(0.16f);
  drawAt(0.2f);
  EXPECT_EQ(f.host.mSounds, std::vector<int>{Res::SOUND_DECORATOR_BIG}) << "once while resting";
  drawAt(1.8f);
  drawAt(1.85f);
  drawAt(2.0f);
  // 2.64 s is frame 2 of the second pass, which sounds the big sound again.
  drawAt(2.44f + 0.2f);
  EXPECT_EQ(f.host.mSounds, (std::vector<int>{Res::SOUND_DECORATOR_BIG, Res::SOUND_DECORATOR_SMALL,
                                              Res::SOUND_DECORATOR_BIG}));
}

} // namespace
