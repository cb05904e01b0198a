/*
 * Drives ScreenFadeOut, ScreenFadeIn and FrameClock with the FakeGameHost's hand-set clock. Each
 * step advances host.mTime and calls Step, whose returned alpha is the overlay's opacity. The
 * fixture's host registers itself for the whole test, so the faders read time, music and mouse
 * blocking through it; a host constructed later, like BlockHost, takes over. RecordingMusic logs
 * music calls as text so the tests compare exact sequences, and RecordingImage logs draw calls so
 * the button test can read the plate's blit colour. Widgets passed to Step receive the current
 * alpha.
 */
#include "game/base/ScreenFader.h"

#include "lark/graphics/Graphics.h"
#include "lark/sound/MusicInterface.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/Widget.h"
#include "tests/game/base/FakeGameHost.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingMusic : public Lark::MusicInterface {
public:
  bool LoadMusic(int id, const std::string& name) override {
    mLog.push_back("load " + std::to_string(id) + " " + name);
    return true;
  }
  void FadeIn(int id, int offset, double speed, bool noLoop) override {
    // std::to_string prints six decimals for a double, hence "0.007000" in the expected logs.
    mLog.push_back("fadein " + std::to_string(id) + " " + std::to_string(offset) + " " +
                   std::to_string(speed) + (noLoop ? " once" : " loop"));
    mPlaying = true;
  }
  void FadeOut(int id, bool stop, double speed) override {
    mLog.push_back("fadeout " + std::to_string(id) + (stop ? " stop " : " keep ") +
                   std::to_string(speed));
  }
  void UnloadMusic(int id) override { mLog.push_back("unload " + std::to_string(id)); }
  // mPlaying turns on with the first fade-in and never turns off, since fade-outs are only logged.
  bool IsPlaying(int) override { return mPlaying; }

  bool mPlaying = false;
  std::vector<std::string> mLog;
};

// Mixes a plain widget with FadeAlphaHolder, giving the fader an mFadeAlpha to set besides the
// widget's colours.
class GameWidget : public Lark::Widget, public FadeAlphaHolder {};

class ScreenFaderTest : public testing::Test {
protected:
  // Advances the active-time clock by ms and steps the fader once.
  template <class Fader>
  int StepAfter(Fader& fader, uint32_t ms, std::vector<Lark::Widget*>* widgets = nullptr) {
    host.mTime += ms;
    return fader.Step(widgets);
  }

  // Steps every 50 ms (short steps: none of them is dropped) for ms in all; the alpha of the
  // last step.
  template <class Fader>
  int Run(Fader& fader, uint32_t ms, std::vector<Lark::Widget*>* widgets = nullptr) {
    // Runs one 50 ms step per started 50 ms, so ms = 0 runs none and returns -1.
    int alpha = -1;
    for (uint32_t done = 0; done < ms; done += 50)
      alpha = StepAfter(fader, 50, widgets);
    return alpha;
  }

  gametest::FakeGameHost host;
  Lark::RecordingImage screen{800, 600};
  RecordingMusic music;
};

TEST_F(ScreenFaderTest, FadeOutReachesItsEndAlphaAtEightyPercentAndExpiresAfterItsLength) {
  host.mTime = 5000;
  // The fade-out's alpha rises linearly from 0 to 254 over the first 0.8 s, holds there, and
  // expires between 950 and 1050 ms.
  ScreenFadeOut fade;
  EXPECT_EQ(StepAfter(fade, 0), 0);
  EXPECT_NEAR(Run(fade, 100), 31, 1); // 254 x 0.1 / 0.8
  // At 400 ms in: 254 x 0.4 / 0.8 = 127.
  EXPECT_NEAR(Run(fade, 300), 127, 1);
  // At 750 ms: 254 x 0.75 / 0.8 ≈ 238.
  EXPECT_NEAR(Run(fade, 350), 238, 1);
  EXPECT_EQ(Run(fade, 100), 254) << "between 80 and 100 % the end value stays";
  EXPECT_EQ(Run(fade, 100), 254);
  EXPECT_FALSE(fade.IsExpired());
  EXPECT_EQ(Run(fade, 100), 254);
  EXPECT_TRUE(fade.IsExpired());
  // Expiring stops the fade's own clock, so later steps add no time.
  EXPECT_TRUE(fade.mClock.mStopped);
}

TEST_F(ScreenFaderTest, FadeInStartsBlackAndEndsClear) {
  ScreenFadeIn fade;
  EXPECT_EQ(StepAfter(fade, 0), 254);
  EXPECT_NEAR(StepAfter(fade, 70), 229, 1); // 254 - 254 / 0.7 x 0.07
  // At 670 ms: 254 - 254 x 0.67 / 0.7 ≈ 11.
  EXPECT_NEAR(Run(fade, 600), 11, 1);
  EXPECT_FALSE(fade.IsExpired());
  // At 720 ms the fade is past 0.7 s, clear and expired.
  EXPECT_EQ(Run(fade, 50), 0);
  EXPECT_TRUE(fade.IsExpired());
}

TEST_F(ScreenFaderTest, TheFirstLongStepIsDroppedOnceAndALaterOneCounts) {
  ScreenFadeOut fade;
  StepAfter(fade, 0);
  StepAfter(fade, 50);
  EXPECT_NEAR(fade.mElapsed, 0.05f, 1e-4) << "short steps before it count";
  // Alpha still reflects only the 50 ms counted: 254 x 0.05 / 0.8 ≈ 15.9.
  EXPECT_NEAR(StepAfter(fade, 500), 15, 1) << "a slow frame is not counted";
  EXPECT_NEAR(fade.mElapsed, 0.05f, 1e-4);
  StepAfter(fade, 500);
  // 0.05 + 0.5 = 0.55.
  EXPECT_NEAR(fade.mElapsed, 0.55f, 1e-4) << "the second long step counts";
}

TEST_F(ScreenFaderTest, AnInactiveWindowFreezesTheFade) {
  ScreenFadeIn fade;
  StepAfter(fade, 0);
  Run(fade, 350);
  // The application's active-time clock stands still while the window is inactive.
  EXPECT_NEAR(StepAfter(fade, 0), 127, 1);
  EXPECT_NEAR(StepAfter(fade, 0), 127, 1);
  // Another 400 ms brings the total to 750 ms, past the 0.7 s end.
  EXPECT_EQ(Run(fade, 400), 0);
  EXPECT_TRUE(fade.IsExpired());
}

TEST_F(ScreenFaderTest, TheMouseIsBlockedOnlyWhileAFadeRuns) {
  struct BlockHost : gametest::FakeGameHost {
    // Keeps the last value asked for; being constructed after the fixture's host, it becomes the
    // registered host.
    void SetMouseBlocked(bool blocked) override { mBlocked = blocked; }
    bool mBlocked = false;
  };
  BlockHost blockHost; // replaces the fixture's host while it exists
  {
    ScreenFadeIn fade;
    EXPECT_FALSE(blockHost.mBlocked);
    fade.Step();
    // The first step blocks the mouse, not the fader's construction.
    EXPECT_TRUE(blockHost.mBlocked);
    // 16 x 50 = 800 ms runs past the fade-in's end, where the block is released.
    for (int step = 0; step < 16; ++step) {
      blockHost.mTime += 50;
      fade.Step();
    }
    EXPECT_TRUE(fade.IsExpired());
    EXPECT_FALSE(blockHost.mBlocked);
  }
  {
    ScreenFadeOut fade;
    fade.Step();
    EXPECT_TRUE(blockHost.mBlocked);
  }
  // The fade-out's destructor released the block although the fade had not expired.
  EXPECT_FALSE(blockHost.mBlocked) << "a fader deleted mid-fade frees the mouse";
}

TEST_F(ScreenFaderTest, MusicFollowsTheFadesOnlyWithAnOwner) {
  host.mMusic = &music;
  ScreenFadeIn in;
  // SetMusic loads the track, and the first step starts it as track 1 at offset 0 with speed
  // 0.007, looping.
  in.SetMusic(&host, "music/day.ogg");
  StepAfter(in, 0);
  EXPECT_EQ(music.mLog,
            (std::vector<std::string>{"load 1 music/day.ogg", "fadein 1 0 0.007000 loop"}));
  music.mLog.clear();

  ScreenFadeOut silent;
  // silent has no mApp, so even a full run never touches the music.
  Run(silent, 1100);
  EXPECT_TRUE(music.mLog.empty()) << "a fade-out without an owner leaves the music playing";

  ScreenFadeOut out;
  // Setting mApp gives the fade-out an owner: its first step fades track 1 out with stop at 0.02,
  // and its end unloads the track.
  out.mApp = &host;
  StepAfter(out, 0);
  EXPECT_EQ(music.mLog, (std::vector<std::string>{"fadeout 1 stop 0.020000"}));
  Run(out, 1100);
  EXPECT_EQ(music.mLog.back(), "unload 1");
}

TEST_F(ScreenFaderTest, ListedWidgetsFollowTheFade) {
  GameWidget widget;
  widget.SetColor(0, Lark::Color(10, 20, 30, 255));
  std::vector<Lark::Widget*> widgets{&widget};
  ScreenFadeOut fade;
  StepAfter(fade, 0, &widgets);
  // The colour alpha is 254 minus the overlay and mFadeAlpha is the overlay itself, so the first
  // step gives 254 and 0 and the end gives 0 and 254.
  EXPECT_EQ(widget.GetColor(0), Lark::Color(10, 20, 30, 254));
  EXPECT_EQ(widget.mFadeAlpha, 0);
  Run(fade, 1100, &widgets);
  EXPECT_EQ(widget.GetColor(0).mAlpha, 0);
  // Colour slot 2 fades too, although only slot 0 was set.
  EXPECT_EQ(widget.GetColor(2).mAlpha, 0);
  EXPECT_EQ(widget.mFadeAlpha, 254);
}

// A listed button stands above the overlay: its plate is drawn darkened and faded by the
// overlay's alpha, as its label is, and plain again once the screen is clear.
TEST_F(ScreenFaderTest, AListedButtonsPlateFadesWithTheScreen) {
  Lark::RecordingImage plate(100, 40);
  // Naming the plate makes its recorded call start with "Blit plate".
  screen.SetName(&plate, "plate");
  Lark::ButtonWidget button(1, nullptr);
  button.mButtonImage = &plate;
  button.SetBounds(10, 20, 100, 40);
  std::vector<Lark::Widget*> widgets{&button};
  // The plate's draw as the button makes it now.
  auto platePaint = [&] {
    screen.mCalls.clear();
    Lark::Graphics g(&screen);
    button.Draw(&g);
    for (const std::string& call : screen.mCalls)
      if (call.rfind("Blit plate", 0) == 0)
        return call.substr(call.find(" c=") + 3, call.find(" m=") - call.find(" c=") - 3);
    return std::string("none");
  };

  ScreenFadeIn in;
  EXPECT_EQ(StepAfter(in, 0, &widgets), 254);
  // At overlay 254 every channel, alpha included, is 255 - 254 = 1.
  EXPECT_EQ(platePaint(), "1,1,1,1") << "black screen, black plate";
  const int alpha = Run(in, 350, &widgets);
  ASSERT_GT(alpha, 0);
  ASSERT_LT(alpha, 254);
  const std::string half = std::to_string(255 - alpha);
  // All four channels are 255 - alpha, so the plate is darkened and faded by the same amount.
  EXPECT_EQ(platePaint(), half + "," + half + "," + half + "," + half);
  EXPECT_EQ(button.GetColor(0).mAlpha, 254 - alpha) << "the label fades alike";
  Run(in, 500, &widgets);
  ASSERT_TRUE(in.IsExpired());
  // Once the fade has expired the plate draws in plain white.
  EXPECT_EQ(platePaint(), "255,255,255,255");

  ScreenFadeOut out;
  StepAfter(out, 0, &widgets);
  Run(out, 1100, &widgets);
  EXPECT_EQ(platePaint(), "1,1,1,1") << "faded out to black";
}

TEST_F(ScreenFaderTest, DrawingShowsTheLastStepAndMovesNothing) {
  GameWidget widget;
  std::vector<Lark::Widget*> widgets{&widget};
  ScreenFadeIn fade;
  Lark::Graphics g(&screen);
  // Draws alone, each 50 ms apart, must neither start the fade nor advance its time.
  for (int draw = 0; draw < 30; ++draw) {
    host.mTime += 50;
    fade.Draw(&g);
  }
  EXPECT_FALSE(fade.mStarted) << "a draw started the fade";
  EXPECT_EQ(fade.Alpha(), 254) << "before its first step the fade-in is black";
  StepAfter(fade, 0, &widgets);
  const int alpha = Run(fade, 350, &widgets);
  for (int draw = 0; draw < 30; ++draw) {
    host.mTime += 50;
    fade.Draw(&g);
  }
  EXPECT_EQ(fade.Alpha(), alpha);
  EXPECT_EQ(widget.mFadeAlpha, alpha);
  // The elapsed time comes from the steps alone; the 1.5 s of draws added none.
  EXPECT_NEAR(fade.mElapsed, 0.35f, 1e-4);
}

TEST(FrameClockTest, StepsFollowTheActiveTimeAndSkipStalls) {
  gametest::FakeGameHost host;
  host.mTime = 1000;
  FrameClock clock;
  host.mTime += 16;
  // Tick returns seconds since the previous tick, so 16 ms gives 0.016.
  EXPECT_NEAR(clock.Tick(), 0.016f, 1e-5);
  host.mTime += 2500;
  // A 2.5 s gap counts as a stall and yields 0.
  EXPECT_EQ(clock.Tick(), 0.0f) << "a stall is not simulated";
  clock.mStopped = true;
  host.mTime += 100;
  // A stopped clock ticks 0 however much time passed.
  EXPECT_EQ(clock.Tick(), 0.0f);
  clock.Restart();
  host.mTime += 50;
  EXPECT_NEAR(clock.Tick(), 0.05f, 1e-5) << "after a restart the step is the time since it";
  // Elapsed sums only the counted steps, 0.016 + 0.05; the stall and the stopped time are left
  // out.
  EXPECT_NEAR(clock.mElapsed, 0.066f, 1e-5);
}

} // namespace
