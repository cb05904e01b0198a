/*
 * Tests the TV set machine. A click on the first form switches the set on with a noise sound and a
 * one-second tuning delay. When the delay ends, the tuned form becomes the programme for
 * mTotalTime seconds, its guid is left in mPendingBonus, and its own sound plays if it has one.
 * TVFixture builds a set with three forms of kinds 1 to 3 and a five-second programme, owns and
 * deletes them, and its Step drives Update with an empty cake list. The other tests cover tuning
 * that wraps on repeated clicks, animation frames that advance once per update and not per draw,
 * and greyscale pixel weighting.
 */
#include "game/vizare/machines/TVSet.h"

#include "game/vizare/machines/Form.h"
#include "tests/game/vizare/machines/MachineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using gametest::FakeGameHost;
using gametest::MachineResources;
using gametest::ShortDraws;
using Lark::RecordingImage;

struct TVFixture {
  TVFixture() {
    // The main rect is relative to the global rect: the draw test expects the programme strip at
    // 100+10, 100+10 with size 60x40.
    tv.mGlobalRect = Lark::Rect(100, 100, 80, 60);
    tv.mMainRect = Lark::Rect(10, 10, 60, 40);
    tv.mTotalTime = 5;
    const char* guids[] = {"cartoon", "news", "food"};
    for (int i = 0; i < 3; ++i) {
      Form* form = new Form;
      form->mKind = i + 1;
      form->mGuid = guids[i];
      // Each form covers the whole 80x60 set, so with the global offset a click at (100,100) lands
      // inside it and one at (99,100) lands outside.
      form->mRect = Lark::Rect(0, 0, 80, 60);
      tv.mForms.push_back(form);
    }
    // Only the second form, "news", has a sound, so tuning that lands on it plays one sound more
    // than the clicks alone.
    tv.mForms[1]->mSound = "SOUND_TV_NEWS";
  }
  ~TVFixture() {
    for (Form* form : tv.mForms)
      delete form;
  }
  // Update takes the cakes in play as its first argument; the TV tests keep that list empty.
  void Step(float dt) { tv.Update(cakes, dt); }

  FakeGameHost host;
  MachineResources resources;
  std::vector<Zeri*> cakes;
  TVSet tv;
};

TEST(TVSetTest, AClickSwitchesOnAndTheProgrammeStartsAfterASecond) {
  TVFixture f;
  // x = 99 is one pixel left of the global rect, which starts at 100.
  EXPECT_FALSE(f.tv.ClickForm(99, 100)) << "outside the first form";
  EXPECT_TRUE(f.tv.ClickForm(100, 100));
  EXPECT_TRUE(f.tv.mSwitching);
  EXPECT_EQ(f.tv.mProgramme, f.tv.mForms[0]);
  EXPECT_EQ(f.host.mSounds, std::vector<int>{Res::SOUND_TV_NOISE});
  f.Step(0.5f);
  EXPECT_TRUE(f.tv.mPendingBonus.empty());
  // Two half-second steps reach exactly one second, and switching must end in the update that
  // reaches zero rather than in the next one.
  f.Step(0.5f); // exactly 0: ends the second in this update
  EXPECT_FALSE(f.tv.mSwitching);
  EXPECT_EQ(f.tv.mRemainingTime, 5);
  EXPECT_EQ(f.tv.mPendingBonus, "cartoon");
  EXPECT_EQ(f.host.mSounds.size(), 1u) << "a programme without a sound starts silently";
  f.tv.mPendingBonus.clear(); // the level environment takes it
  EXPECT_TRUE(f.tv.ClickForm(120, 120));
  EXPECT_EQ(f.tv.mRemainingTime, 5) << "a click during a programme changes nothing";
  EXPECT_EQ(f.host.mSounds.size(), 1u);
  // 4 + 1 seconds use up the five-second programme, after which the set goes dark and sets no new
  // bonus.
  f.Step(4.0f);
  f.Step(1.0f);
  EXPECT_EQ(f.tv.mProgramme, nullptr) << "dark again";
  EXPECT_EQ(f.tv.mRemainingTime, 0);
  EXPECT_TRUE(f.tv.mPendingBonus.empty());
}

TEST(TVSetTest, ClicksWhileSwitchingTuneOnAndWrap) {
  struct Case {
    int clicks;
    int programme;
  };
  // Each case makes n clicks 0.4 s apart. The first click switches on at form 0, and each click
  // made while still switching tunes to the next form, so the fourth click wraps back to form 0.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 0}}) {
    TVFixture f;
    for (int i = 0; i < c.clicks; ++i) {
      f.tv.ClickForm(110, 110);
      f.Step(0.4f);
    }
    EXPECT_EQ(f.tv.mProgramme, f.tv.mForms[c.programme]) << c.clicks << " clicks";
    // Every click resets the one-second delay, so 0.6 s remain after the last 0.4 s step.
    EXPECT_NEAR(f.tv.mRemainingTime, 0.6f, 1e-5) << "the second restarts at every click";
    f.Step(0.6f);
    EXPECT_EQ(f.tv.mPendingBonus, f.tv.mForms[c.programme]->mGuid);
    // Each click plays one noise sound, and landing on form 1 adds its news sound, so two clicks
    // give three sounds.
    EXPECT_EQ(f.host.mSounds.size(), static_cast<size_t>(c.clicks) + (c.programme == 1));
  }
  TVFixture f;
  f.tv.ClickForm(110, 110);
  Form gone;
  gone.mGuid = "gone";
  // This programme is not in mForms, so a click has no form to tune on from and must leave the
  // pointer as it is.
  f.tv.mProgramme = &gone;
  f.tv.ClickForm(110, 110);
  EXPECT_EQ(f.tv.mProgramme, &gone) << "a programme no longer listed stays";
  // gone is a local, so the pointer is cleared before gone leaves scope.
  f.tv.mProgramme = nullptr;
}

TEST(TVSetTest, NoiseAndProgrammeAnimationsAdvancePerUpdateAndWrap) {
  TVFixture f;
  RecordingImage screen(800, 600), body(80, 60), noise(60, 120), show(60, 200), logo(80, 60);
  // The noise strip has 3 rows and the show strip has 5, which bound the frame counter in each
  // mode.
  noise.mNumRows = 3;
  show.mNumRows = 5;
  screen.SetName(&body, "body");
  screen.SetName(&noise, "noise");
  screen.SetName(&show, "show");
  screen.SetName(&logo, "logo");
  Lark::Graphics g(&screen);
  f.tv.mMainImage = &body;
  f.tv.mSecondImage = &noise;
  f.tv.mForms[0]->mAnimImage = &show;
  f.tv.mForms[0]->mImage = &logo;
  f.tv.Draw(&g, 0, 0, 1, 1);
  EXPECT_EQ(ShortDraws(screen), std::vector<std::string>{"body dst=100,100,80,60 src=0,0,80,60"})
      << "only the body before play";
  // Setting mRunning lets Update animate the noise without a click.
  f.tv.mRunning = true;
  std::vector<float> frames;
  for (int i = 0; i < 12; ++i) {
    f.Step(0);
    f.tv.Draw(&g, 0, 0, 1, 1);
    // The frame grows by 0.3 per update even with dt 0, giving 0.3 and then 0.6, so it counts
    // updates rather than seconds.
    frames.push_back(f.tv.mFrame);
  }
  for (int i = 0; i < 5; ++i)
    f.tv.Draw(&g, 0, 0, 1, 1);
  EXPECT_EQ(f.tv.mFrame, frames.back()) << "drawing alone moves nothing";
  EXPECT_NEAR(frames[0], 0.3f, 1e-5);
  EXPECT_NEAR(frames[1], 0.6f, 1e-5);
  int wraps = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_LT(frames[i], 3.0f);
    wraps += i > 0 && frames[i] < frames[i - 1];
  }
  // At 0.3 per update the counter reaches 3.0 after 10 updates, so 12 updates hold exactly one
  // wrap.
  EXPECT_EQ(wraps, 1) << "back to 0 once the counter reaches the strip's 3 rows";
  f.tv.mProgramme = f.tv.mForms[0];
  // With a programme and time remaining, the programme's 5-row strip animates instead of the
  // noise.
  f.tv.mRemainingTime = 4;
  f.tv.mFrame = 0;
  screen.mCalls.clear();
  for (int i = 0; i < 25; ++i) {
    f.Step(0);
    f.tv.Draw(&g, 0, 0, 1, 1);
    EXPECT_LT(f.tv.mFrame, 5.0f);
  }
  const auto draws = ShortDraws(screen);
  // draws[0] is the body. The show strip goes into the main rect at the global offset, and its
  // source is one 40-pixel row of the 60x200 strip, row 0 for frame 0.3.
  EXPECT_EQ(draws[1], "show dst=110,110,60,40 src=0,0,60,40");
  // The form's logo is drawn over the whole set at the global rect.
  EXPECT_EQ(draws[2], "logo dst=100,100,80,60 src=0,0,80,60");
}

// The weights 0.3, 0.59 and 0.11 sum to 1, so white stays white, and the alpha byte passes through
// unchanged.
TEST(TVSetTest, GreyKeepsAlphaAndWeighsTheColours) {
  EXPECT_EQ(TVSet::GreyPixel(0x80ff0000u), 0x804c4c4cu); // 0.3 x 255 = 76
  EXPECT_EQ(TVSet::GreyPixel(0xff00ff00u), 0xff969696u); // 0.59 x 255 = 150
  EXPECT_EQ(TVSet::GreyPixel(0x000000ffu), 0x001c1c1cu); // 0.11 x 255 = 28
  EXPECT_EQ(TVSet::GreyPixel(0xffffffffu), 0xffffffffu);
}

} // namespace
