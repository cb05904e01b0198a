/*
 * Drives the application's main loop one ProcessStep at a time against a fake clock that the
 * loop's sleeps advance, checking update pacing, when frames are drawn and presented, input during
 * rests, recovery of a lost display, screen-saver idling, requests from a later copy, shutdown,
 * deferred deletion, loading progress and the string table. MainLoopTest brings the app to a
 * running, loaded state; RunUntilSleep settles the loop or runs it until it next rests, while
 * tracking the longest run of updates between draws. Tests read the app's counters and timers
 * directly and post window messages through the fixture.
 */
#include "platform/SingleInstance.h"
#include "platform/Termination.h"
#include "platform/display/DisplaySettings.h"
#include "tests/lark/app/AppFixture.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <thread>

using namespace larktest;

namespace {

class MainLoopTest : public AppFixture {
protected:
  // Brings the app to the state of a running loop with loading done, and takes one reading of
  // elapsed time before any step runs.
  void SetUp() override {
    AppFixture::SetUp();
    app->Init();
    app->mInMainLoop = true;
    app->mLoadingComplete = true;
    app->AccumulateElapsedTime();
  }
  // Runs loop steps until the loop sleeps for the first time; counts updates and draws.
  void RunUntilSleep(int* updates, int* draws) {
    // Stops when mSleepCount changes; the limit of 1000 steps ends a loop that never sleeps.
    const int sleeps = app->mSleepCount, updates0 = app->mUpdateCount, draws0 = app->mDrawCount;
    for (int i = 0; i < 1000 && app->mSleepCount == sleeps; ++i) {
      bool updated;
      app->ProcessStep(&updated);
      // An update without a draw lengthens the current run; the longest run since a draw is kept
      // in mMostBetweenDraws.
      if (app->mUpdateCount - mLastDrawUpdates > mMostBetweenDraws && app->mDrawCount == mDraws)
        mMostBetweenDraws = app->mUpdateCount - mLastDrawUpdates;
      // On a draw, the update count is remembered so the next run is measured from it.
      if (app->mDrawCount != mDraws) {
        mDraws = app->mDrawCount;
        mLastDrawUpdates = app->mUpdateCount;
      }
    }
    *updates = app->mUpdateCount - updates0;
    *draws = app->mDrawCount - draws0;
  }
  // Kept across calls so a run can span several RunUntilSleep calls; tests clear mMostBetweenDraws
  // after settling.
  int mDraws = 0, mLastDrawUpdates = 0, mMostBetweenDraws = 0;
};

} // namespace

TEST_F(MainLoopTest, AStallOfOneSecondGivesAtMost20UpdatesWithForcedDraws) {
  int updates = 0, draws = 0;
  RunUntilSleep(&updates, &draws); // settle
  mMostBetweenDraws = 0;
  // A one-second stall would owe 100 updates at 10 ms each, but the loop runs only 20, and forces
  // a draw at least every 10 updates, so two or more frames appear.
  fake.clock.AdvanceMs(1000);
  RunUntilSleep(&updates, &draws);
  EXPECT_EQ(updates, 20);
  EXPECT_GE(draws, 2);
  EXPECT_LE(mMostBetweenDraws, 10);
  // Every counted update reached the widgets' UpdateFrame.
  EXPECT_EQ(widgets->updates, app->mUpdateCount);
}

TEST_F(MainLoopTest, DoubleSpeedHalvesTheStepAndDrawsLessOften) {
  // At double speed the step halves to 5 ms, so 100 ms owes about 20 updates, and draws come less
  // often: more than 10 but at most 20 updates in a row.
  app->mSpeed = 2.0;
  int updates = 0, draws = 0;
  RunUntilSleep(&updates, &draws);
  mMostBetweenDraws = 0;
  fake.clock.AdvanceMs(100);
  RunUntilSleep(&updates, &draws);
  EXPECT_NEAR(updates, 20, 1); // what was owed before the pause may add one
  EXPECT_GT(mMostBetweenDraws, 10);
  EXPECT_LE(mMostBetweenDraws, 20);
}

TEST_F(MainLoopTest, OnceCaughtUpOneUpdatePerTenMilliseconds) {
  int updates = 0, draws = 0;
  RunUntilSleep(&updates, &draws);
  const int before = app->mUpdateCount;
  // Every sleep moves the fake clock: 500 ms of running gives about 50 updates.
  const uint32_t start = fake.clock.TickCount();
  while (fake.clock.TickCount() - start < 500) {
    bool updated;
    app->ProcessStep(&updated);
  }
  // One update per 10 ms over 500 ms gives 50, within 2.
  EXPECT_NEAR(app->mUpdateCount - before, 50, 2);
}

TEST_F(MainLoopTest, InputDuringTheRestIsHandledWhenItComesAndTheUpdatesKeepTheirTimes) {
  // Each case starts just after a rest and runs 100 ms: a key due later must reach the widgets at
  // exactly its delay, so a rest wakes for input, and the 10 updates must stay 10 ms apart in
  // every case.
  struct Case {
    const char* name;
    uint32_t keyAfterMs; // 0: no input
  } cases[] = {
      {"no input", 0}, {"a key 3 ms into a rest", 3}, {"a key as an update falls due", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int updates = 0, draws = 0;
    RunUntilSleep(&updates, &draws); // settled: the loop has just rested up to an update
    widgets->events.clear();
    const uint32_t start = fake.clock.TickCount();
    if (c.keyAfterMs)
      windows.PostLater(c.keyAfterMs, {app->mWindow->Id(), platform::WM_KEYDOWN, 'A', 0});
    std::vector<uint32_t> updateTimes;
    int keyTime = -1;
    while (fake.clock.TickCount() - start < 100) {
      const int before = app->mUpdateCount;
      bool updated;
      app->ProcessStep(&updated);
      if (app->mUpdateCount != before)
        updateTimes.push_back(fake.clock.TickCount() - start);
      // keyTime is the first step at which the widgets saw any event.
      if (keyTime < 0 && !widgets->events.empty())
        keyTime = int(fake.clock.TickCount() - start);
    }
    EXPECT_EQ(keyTime, c.keyAfterMs ? int(c.keyAfterMs) : -1);
    ASSERT_EQ(updateTimes.size(), 10u);
    for (size_t i = 1; i < updateTimes.size(); ++i)
      EXPECT_EQ(updateTimes[i] - updateTimes[i - 1], 10u) << i;
  }
}

TEST_F(MainLoopTest, SpeedZeroRunsNoUpdatesButHandlesMessages) {
  // At speed 0 no update runs even with 500 ms owed, yet the posted key still reaches the widgets
  // as keydown 65, the code of 'A'.
  app->mSpeed = 0;
  Post(platform::WM_KEYDOWN, 'A');
  fake.clock.AdvanceMs(500);
  for (int i = 0; i < 20; ++i) {
    bool updated;
    app->ProcessStep(&updated);
  }
  EXPECT_EQ(app->mUpdateCount, 0);
  EXPECT_EQ(widgets->events, std::vector<std::string>{"keydown 65"});
}

TEST_F(MainLoopTest, MinimisedUpdatesCountButWidgetsRest) {
  // Minimised, UpdateFrames still counts each update but skips the widgets' UpdateFrame.
  app->mMinimized = true;
  app->UpdateFrames();
  app->UpdateFrames();
  EXPECT_EQ(app->mUpdateCount, 2);
  EXPECT_EQ(widgets->updates, 0);
}

TEST_F(MainLoopTest, UndirtyScreenIsStillPresentedOnceASecond) {
  // With nothing dirty DrawIfDirty draws nothing until 1000 ms after mLastDrawTime: false at 999
  // ms, a presented frame at 1000 ms.
  widgets->dirty = false;
  app->mLastDrawTime = fake.clock.TickCount();
  EXPECT_FALSE(app->DrawIfDirty());
  fake.clock.AdvanceMs(999);
  EXPECT_FALSE(app->DrawIfDirty());
  fake.clock.AdvanceMs(1);
  EXPECT_TRUE(app->DrawIfDirty());
  auto* window = windows.Find(app->mWindow->Id());
  EXPECT_GE(window->FrameCount(), 1);
}

TEST_F(MainLoopTest, DrawsWaitForTheRefreshOnlyWhereTheFramesAreSeen) {
  app->mWaitForVSync = true;
  ASSERT_TRUE(app->mWindowed);
  ASSERT_TRUE(app->mDDInterface);
  // With vertical sync on, a draw straight after the last one waits this refresh period only when
  // the window shows frames, and not at all otherwise.
  const uint32_t refresh = uint32_t(app->mDDInterface->mMsPerRefresh.load());
  for (const bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "on a screen" : "without one");
    windows.SetShowsFrames(seen);
    // A frame was just shown: the next one waits out the refresh, where it is seen.
    fake.clock.AdvanceMs(1000);
    // Both marks are set to now, so only the vsync wait can move the clock during the draw.
    app->mLastDrawTime = app->mNextDrawAllowed = fake.clock.TickCount();
    const uint32_t before = fake.clock.TickCount();
    EXPECT_TRUE(app->DrawIfDirty());
    EXPECT_EQ(fake.clock.TickCount() - before, seen ? refresh : 0u);
  }
}

TEST_F(MainLoopTest, WhileLoadingFramesAreAtLeast50MsApart) {
  // With mLoadingThrottle on, a draw 20 ms after the last is refused and one at 50 ms is allowed.
  app->mLoadingThrottle = true;
  app->mNextDrawAllowed = fake.clock.TickCount();
  EXPECT_TRUE(app->DrawIfDirty());
  fake.clock.AdvanceMs(20);
  EXPECT_FALSE(app->DrawIfDirty());
  fake.clock.AdvanceMs(30);
  EXPECT_TRUE(app->DrawIfDirty());
}

TEST_F(MainLoopTest, ALostDisplayIsRetriedWhenActiveOrOnceASecondInAnInactiveWindow) {
  struct Restore {
    // Resets the fake display settings on every exit from the test, including a failed ASSERT.
    ~Restore() { platform::ResetDisplaySettings(); }
  } restoreSettings;
  // The display is lost and cannot be rebuilt for now.
  app->mDDInterface->mPrimarySurface->MarkLost();
  platform::GetDisplaySettings().createExResult = platform::DDERR_GENERIC;
  app->mActive = false;
  // With no earlier attempt recorded, the first Redraw tries at once and stamps the time even in
  // an inactive window.
  app->mLastRestoreAttempt = 0;
  app->Redraw(nullptr);
  EXPECT_TRUE(app->mDisplayLost);
  uint32_t last = app->mLastRestoreAttempt;
  EXPECT_EQ(last, fake.clock.TickCount());
  fake.clock.AdvanceMs(500);
  app->Redraw(nullptr);
  EXPECT_EQ(app->mLastRestoreAttempt, last) << "inactive window: not again within a second";
  fake.clock.AdvanceMs(501);
  app->Redraw(nullptr);
  EXPECT_EQ(app->mLastRestoreAttempt, fake.clock.TickCount()) << "a second later: again";
  last = app->mLastRestoreAttempt;

  // Active: every draw tries again; minimised: none does.
  app->mActive = true;
  fake.clock.AdvanceMs(10);
  app->Redraw(nullptr);
  EXPECT_EQ(app->mLastRestoreAttempt, fake.clock.TickCount());
  last = app->mLastRestoreAttempt;
  app->mWindow->Minimise();
  fake.clock.AdvanceMs(2000);
  app->Redraw(nullptr);
  EXPECT_EQ(app->mLastRestoreAttempt, last);
  EXPECT_TRUE(app->mDisplayLost);

  // Once the display can be made again it is rebuilt, repainted and presents.
  app->mWindow->Restore();
  // Once creation can succeed, the first Redraw rebuilds the display and marks every widget dirty;
  // after the next one mDisplayLost is clear and mLastRestoreAttempt is back to 0.
  platform::ResetDisplaySettings();
  const int marks = widgets->markAllDirty;
  app->Redraw(nullptr);
  EXPECT_EQ(widgets->markAllDirty, marks + 1);
  app->Redraw(nullptr);
  EXPECT_FALSE(app->mDisplayLost);
  EXPECT_EQ(app->mLastRestoreAttempt, 0u);
}

TEST_F(MainLoopTest, IdleBeyondTheScreenSaverTimeoutRestsUntilInput) {
  // Windowed, a desktop saver after 60 s: idle from 58 s without input on.
  windows.SetScreenSaver({true, 60, false});
  auto steps = [this](int n) {
    for (int i = 0; i < n; ++i) {
      bool updated;
      app->ProcessStep(&updated);
    }
  };
  steps(20);
  // Input time is set to now, so the idle span counts from here: 57 s stays short of the
  // threshold, 59 s passes it.
  app->mLastInputTime = app->mInputClock;
  fake.clock.AdvanceMs(57000);
  steps(50);
  EXPECT_FALSE(app->mScreenSaverIdle);
  fake.clock.AdvanceMs(2000);
  steps(50);
  ASSERT_TRUE(app->mScreenSaverIdle);

  // Resting: no updates, no frames, and the loop naps instead of spinning.
  const int updates = app->mUpdateCount, draws = app->mDrawCount;
  const int frames = windows.Find(app->mWindow->Id())->FrameCount();
  const uint32_t start = fake.clock.TickCount();
  steps(300);
  EXPECT_EQ(app->mUpdateCount, updates);
  EXPECT_EQ(app->mDrawCount, draws);
  EXPECT_EQ(windows.Find(app->mWindow->Id())->FrameCount(), frames);
  // 300 steps covering at least one second of fake time show each rest naps instead of returning
  // at once.
  EXPECT_GE(fake.clock.TickCount() - start, 1000u);

  // A key ends it: everything is drawn again and updates go on at the normal pace.
  const int marks = widgets->markAllDirty;
  Post(platform::WM_KEYDOWN, 'A');
  steps(300);
  EXPECT_FALSE(app->mScreenSaverIdle);
  EXPECT_GT(widgets->markAllDirty, marks);
  EXPECT_GT(app->mUpdateCount, updates);
  EXPECT_GT(app->mDrawCount, draws);
}

TEST_F(MainLoopTest, ALaterCopysRequestBringsTheWindowBackWhileTheLoopRuns) {
  larktest::TempFolder runtime;
  // This copy claims the single instance first in a private runtime folder; each later Claim
  // reports AlreadyRunning and makes the request the loop must answer.
  ASSERT_EQ(platform::SingleInstance::Claim(app->mProdName, &app->mSingleInstance, runtime.Path()),
            platform::SingleInstance::Outcome::First);
  auto runFor = [this](uint32_t ms) {
    const uint32_t start = fake.clock.TickCount();
    while (fake.clock.TickCount() - start < ms) {
      bool updated;
      app->ProcessStep(&updated);
    }
  };
  // Done twice, so the loop must keep answering after the first request.
  for (int request = 0; request < 2; ++request) {
    SCOPED_TRACE(request);
    runFor(30);
    app->mWindow->Minimise();
    std::unique_ptr<platform::SingleInstance> later;
    ASSERT_EQ(platform::SingleInstance::Claim(app->mProdName, &later, runtime.Path()),
              platform::SingleInstance::Outcome::AlreadyRunning);
    // The socket is looked at a few times a second, not at every step.
    runFor(260);
    EXPECT_FALSE(app->mWindow->IsMinimised());
    EXPECT_TRUE(app->mWindow->IsActive());
  }
  // Without a request the window stays where it is.
  app->mWindow->Minimise();
  runFor(600);
  EXPECT_TRUE(app->mWindow->IsMinimised());
}

TEST_F(MainLoopTest, ShutdownFromAnotherThreadEndsTheLoopAtTheNextStep) {
  // Shutdown from another thread only sets mShutdownRequested; mShutdown is set once RunLoop acts
  // on it on this thread.
  std::thread other([this] { app->Shutdown(); });
  other.join();
  EXPECT_FALSE(app->mShutdown);
  EXPECT_TRUE(app->mShutdownRequested);
  app->RunLoop(); // returns once the main thread has acted on the request
  EXPECT_TRUE(app->mShutdown);
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheLoopAndNothingIsQueuedAfterIt) {
  // WM_CLOSE ends the loop before the key queued after it is handled, so the widgets see no events
  // and the close is recorded as coming from the window.
  Post(platform::WM_CLOSE);
  Post(platform::WM_KEYDOWN, 'B');
  app->RunLoop();
  EXPECT_TRUE(app->mShutdown);
  EXPECT_TRUE(app->mClosedByWindow);
  EXPECT_TRUE(widgets->events.empty());
}

TEST_F(MainLoopTest, DeferredDeletionWaitsForItsOwnLoopLevel) {
  struct Tracked : Lark::DeferredDeletable {
    explicit Tracked(bool* gone) : gone(gone) {}
    ~Tracked() override { *gone = true; }
    bool* gone;
  };
  bool gone = false;
  // SafeDelete is called at depth 1; processing at depth 2 keeps the object, and processing back
  // at depth 1 deletes it.
  app->mStepDepth = 1;
  app->SafeDelete(new Tracked(&gone));
  app->mStepDepth = 2; // a nested wait
  app->ProcessSafeDeleteList();
  EXPECT_FALSE(gone);
  app->mStepDepth = 1;
  app->ProcessSafeDeleteList();
  EXPECT_TRUE(gone);
}

TEST_F(AppFixture, LoadingProgressStartsAtZeroAndNeverPassesOne) {
  // Progress is 0 until the loading thread starts, then done over total capped at 1: 2 of 4 gives
  // 0.5, 9 of 4 gives 1.0; once loading is complete it is 1 whatever the counts.
  EXPECT_EQ(app->GetLoadingProgress(), 0.0);
  app->mNumLoadingSteps = 4;
  app->mLoadingStepsDone = 2;
  EXPECT_EQ(app->GetLoadingProgress(), 0.0); // not started
  std::atomic<bool> release{false};
  // Keeps the loading thread running until released, so progress is read while it is active.
  app->loadingWork = [&] {
    while (!release)
      std::this_thread::yield();
  };
  app->StartLoadingThread();
  EXPECT_EQ(app->GetLoadingProgress(), 0.5);
  app->mLoadingStepsDone = 9;
  EXPECT_EQ(app->GetLoadingProgress(), 1.0);
  release = true;
  app->WaitForLoadingThread();
  EXPECT_TRUE(app->mLoadingThreadDone);
  app->mNumLoadingSteps = 100;
  app->mLoadingStepsDone = 1;
  app->mLoadingComplete = true;
  EXPECT_EQ(app->GetLoadingProgress(), 1.0);
}

TEST_F(AppFixture, StartRunsUntilTheWindowClosesThenSavesAndJoinsItsThreads) {
  app->mRegKey = "Maker\\Game";
  app->Init();
  bool loaded = false;
  app->loadingWork = [&] { loaded = true; };
  Post(platform::WM_CLOSE);
  app->Start();
  EXPECT_TRUE(app->mShutdown);
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(app->mCursorThreadRunning);
  EXPECT_TRUE(registry.KeyExists("SOFTWARE\\Maker\\Game"));
  // Seeded with 9, so a read that stores nothing fails the check on 0.
  uint32_t inProgress = 9;
  EXPECT_EQ(platform::ReadDword(registry, "SOFTWARE\\Maker\\Game", "InProgress", &inProgress),
            platform::RegStatus::Ok);
  EXPECT_EQ(inProgress, 0u);
}

TEST_F(AppFixture, StringTableDefaultsAndReplacement) {
  // A built-in key has its own default, which SetString replaces; an unknown key falls back to the
  // default passed in.
  EXPECT_EQ(app->GetString("DIALOG_BUTTON_OK", "x"), "OK");
  EXPECT_EQ(app->GetString("NOPE", "fallback"), "fallback");
  app->SetString("DIALOG_BUTTON_OK", "Fine");
  EXPECT_EQ(app->GetString("DIALOG_BUTTON_OK", "x"), "Fine");
  EXPECT_EQ(Lark::LarkAppBase::Get(), app.get());
}

namespace {

// A box that is up when SIGTERM arrives: the signal comes while it shows.
class SignalledBoxes final : public platform::MessageBoxes {
public:
  // Raises SIGTERM from inside Show, so the signal arrives while a box is up, and answers cancel.
  int Show(const std::string&, const std::string&, platform::BoxButtons,
           platform::BoxIcon) override {
    ++shown;
    std::raise(SIGTERM);
    return platform::IDCANCEL;
  }
  int shown = 0;
};

class BoxAtUpdate5 : public RecordingWidgets {
public:
  // Opens a yes/no box from inside the fifth widget update.
  void UpdateFrame() override {
    RecordingWidgets::UpdateFrame();
    if (updates == 5)
      Lark::LarkAppBase::Get()->ShowMessage("Keep going?", "Question", platform::MB_YESNO);
  }
};

} // namespace

TEST_F(MainLoopTest, ASigtermWhileABoxIsUpEndsTheLoopInOrder) {
  SignalledBoxes signalled;
  platform::SetMessageBoxes(&signalled);
  auto game = std::make_unique<BoxAtUpdate5>();
  widgets = game.get();
  app->mWidgetManager = std::move(game);
  // With the handler installed, SIGTERM becomes a request: the loop must end with exactly one box
  // shown, no update after the fifth, and the request consumed.
  platform::InstallTerminationHandler();
  for (int i = 0; i < 2000 && !app->mShutdown; ++i) {
    bool updated;
    app->ProcessStep(&updated);
    fake.clock.AdvanceMs(1);
  }
  EXPECT_TRUE(app->mShutdown);
  EXPECT_EQ(signalled.shown, 1);
  EXPECT_EQ(widgets->updates, 5);
  EXPECT_FALSE(platform::TerminationRequested());
  // Points the global boxes back at the fixture's recorder, since the local SignalledBoxes is
  // destroyed when the test ends.
  platform::SetMessageBoxes(&boxes);
}
