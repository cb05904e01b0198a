/*
 * Checks how the app handles its window against a fake window system. It covers first-run and
 * saved placement, which records reach the message queue, mouse routing and capture, Alt key
 * shortcuts, muting on minimise and focus loss, timer bookkeeping, screen-saver exit and
 * display-mode fallback. Most tests call Start, hand records straight to WindowProc, and drain the
 * deferred queue with ProcessDeferredMessages before checking app state or the fixture's widget
 * event log. Pump is used where the fake window system makes the records itself, as after
 * Minimise, Restore or Move. DisplayFallbackTest resets the shared display settings around every
 * fixture so one case's refusals never reach the next.
 */
#include "tests/lark/app/AppFixture.h"

#include "platform/Keys.h"
#include "platform/display/DisplaySettings.h"

#include <array>

using namespace larktest;
using namespace platform;

namespace {

class WindowTest : public AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The area is 1024 wide and 738 high and starts 30 pixels down, so its bottom edge is at 768;
    // the centring and clamping expectations below are worked out from these numbers.
    windows.SetWorkArea({0, 30, 1024, 738});
    // Left 4 plus right 4 around an 800-wide client gives 808; top 24 plus bottom 4 around a
    // 600-high client gives 628.
    windows.SetBorders({4, 24, 4, 4}); // outer size 808 x 628
  }
  // Flags that Init reads, such as mScreenSaverMode, mWindowedRequested or the display settings,
  // must be set before this call, as the later tests do.
  void Start() {
    app->Init();
    app->mInMainLoop = true;
  }
  // Hands every record the window system has to the window procedure.
  void Pump() {
    Message m;
    while (windows.PeekMessage(&m))
      app->WindowProc(m);
  }
  // Keeps only the message kind of each queued record, so tests can compare queue order without
  // matching parameters.
  std::vector<uint32_t> QueuedKinds() const {
    std::vector<uint32_t> kinds;
    for (const Message& m : app->mMessageQueue)
      kinds.push_back(m.message);
    return kinds;
  }
};

} // namespace

TEST_F(WindowTest, FirstRunCentresAcrossWithGoldenRatioAbove) {
  Start();
  const ScreenRect outer = app->mWindow->OuterRect();
  // Centred across: (1024 - 808) / 2 = 108.
  EXPECT_EQ(outer.x, (1024 - 808) / 2);
  // Placed 0.382 of the spare height down: 30 + int(110 * 0.382) = 30 + 42 = 72.
  EXPECT_EQ(outer.y, 30 + int((738 - 628) * 0.382));
  EXPECT_EQ(app->mWindow->ClientSize(), (ScreenPoint{800, 600}));
  EXPECT_TRUE(app->mWindowed);
}

// MakeWindow is called directly, without Init, once per saved position.
TEST_F(WindowTest, SavedPositionsAreClampedInsideTheWorkArea) {
  struct Case {
    int px, py, x, y;
  } cases[] = {
      {100, 60, 100, 60},                        // inside: kept
      {-50, -50, 4, 34},                         // above and left: 4 pixels in
      {900, 700, 1024 - 4 - 808, 768 - 4 - 628}, // below and right: 4 pixels in
  };
  for (const Case& c : cases) {
    app->mPreferredX = c.px;
    app->mPreferredY = c.py;
    app->MakeWindow();
    EXPECT_EQ(app->mWindow->OuterRect().x, c.x) << c.px;
    EXPECT_EQ(app->mWindow->OuterRect().y, c.y) << c.py;
  }
}

TEST_F(WindowTest, QueueKeepsOneTimerInARowAndNothingAfterClose) {
  Start();
  const WindowId id = app->mWindow->Id();
  // The second of the two leading timers is dropped because it follows another timer. The timer
  // after the key is kept. Nothing after WM_CLOSE is queued, neither the key nor the timer.
  for (uint32_t kind : {WM_TIMER, WM_TIMER, WM_KEYDOWN, WM_TIMER, WM_CLOSE, WM_KEYDOWN, WM_TIMER})
    app->WindowProc({id, kind, 'A', 0});
  EXPECT_EQ(QueuedKinds(), (std::vector<uint32_t>{WM_TIMER, WM_KEYDOWN, WM_TIMER, WM_CLOSE}));
}

TEST_F(WindowTest, NothingIsQueuedWhileAMessageBoxIsUpInFullScreen) {
  Start();
  app->SwitchScreenModeWindowed(false);
  ASSERT_FALSE(app->mWindowed);
  // Between BeginPopup and EndPopup in full screen, even a click is left out of the queue; once
  // the popup ends, the same click is queued.
  app->BeginPopup();
  app->WindowProc({app->mWindow->Id(), WM_LBUTTONDOWN, 0, MakeLParam(5, 6)});
  EXPECT_TRUE(app->mMessageQueue.empty());
  app->EndPopup();
  app->WindowProc({app->mWindow->Id(), WM_LBUTTONDOWN, 0, MakeLParam(5, 6)});
  EXPECT_EQ(app->mMessageQueue.size(), 1u);
}

TEST_F(WindowTest, MouseRecordsReachTheWidgetsWithCaptureWhileHeld) {
  Start();
  const WindowId id = app->mWindow->Id();
  // The double click reaches the widgets as a move followed by "down" with click code 2. Its x of
  // -3 passes through unclamped.
  app->WindowProc({id, WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(-3, 40)});
  // The right button reports click code -1, and its move to 7,8 comes first.
  app->WindowProc({id, WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(7, 8)});
  // A wheel delta of -240 in the high word becomes "wheel -2", one step per 120.
  app->WindowProc({id, WM_MOUSEWHEEL, MakeWParam(0, -240), 0});
  // Deferred messages are drained until ProcessDeferredMessages reports nothing left.
  while (app->ProcessDeferredMessages(true)) {
  }
  // Capture is held while the right button is down and released by its button-up record.
  EXPECT_TRUE(app->mWindow->HasMouseCapture());
  app->WindowProc({id, WM_RBUTTONUP, 0, MakeLParam(7, 8)});
  app->ProcessDeferredMessages(false);
  EXPECT_FALSE(app->mWindow->HasMouseCapture());
  EXPECT_EQ(widgets->events,
            (std::vector<std::string>{"move -3,40", "down -3,40 2", "move 7,8", "down 7,8 -1",
                                      "wheel -2", "move 7,8", "up 7,8 -1"}));
}

TEST_F(WindowTest, AltEnterTogglesTheScreenModeAndReleasesKeys) {
  Start();
  // The first Alt+Enter goes full screen, clears mWindowedRequested, queues nothing, and sends
  // "clearkeys" so held keys are not left stuck.
  app->WindowProc({app->mWindow->Id(), WM_SYSKEYDOWN, VK_RETURN, 0});
  EXPECT_TRUE(app->mWindow->IsFullScreen());
  EXPECT_FALSE(app->mWindowedRequested);
  EXPECT_TRUE(app->mMessageQueue.empty());
  EXPECT_EQ(widgets->events.back(), "clearkeys");
  app->WindowProc({app->mWindow->Id(), WM_SYSKEYDOWN, VK_RETURN, 0});
  EXPECT_FALSE(app->mWindow->IsFullScreen());
  EXPECT_TRUE(app->mWindowedRequested);
  // Once windowed mode proved unusable, Alt+Enter does nothing.
  app->mWindowedUnavailable = true;
  app->WindowProc({app->mWindow->Id(), WM_SYSKEYDOWN, VK_RETURN, 0});
  EXPECT_FALSE(app->mWindow->IsFullScreen());
}

TEST_F(WindowTest, F10ArrivesAsASystemKeyAndStillStepsAReplay) {
  Start();
  app->mPlayingDemo = true;
  // During a demo replay, F10 arrives as WM_SYSKEYDOWN rather than WM_KEYDOWN and must still set
  // mStepMode to 1.
  app->WindowProc({app->mWindow->Id(), WM_SYSKEYDOWN, VK_F10, 0});
  EXPECT_EQ(app->mStepMode, 1);
}

TEST_F(WindowTest, AltF4ClosesAndAltRIsSwallowed) {
  Start();
  app->WindowProc({app->mWindow->Id(), WM_SYSKEYDOWN, VK_F4, 0});
  // Alt+F4 is queued as the key itself and is followed by a WM_CLOSE.
  EXPECT_EQ(QueuedKinds(), (std::vector<uint32_t>{WM_SYSKEYDOWN, WM_CLOSE}));
  // WM_SYSCHAR returns 0 for 'R' but 1 for any other character, here 'x'.
  EXPECT_EQ(app->WindowProc({app->mWindow->Id(), WM_SYSCHAR, 'R', 0}), 0);
  EXPECT_EQ(app->WindowProc({app->mWindow->Id(), WM_SYSCHAR, 'x', 0}), 1);
}

TEST_F(WindowTest, MinimisingMutesAndRestoringUnmutesAndRedraws) {
  Start();
  app->mActive = true;
  app->mHasFocus = true;
  app->mWindow->Minimise();
  Pump();
  // Pump only hands the minimise records to WindowProc; the mute, the minimised flag and
  // "lostfocus" appear only after the deferred queue is processed.
  app->ProcessDeferredMessages(false);
  EXPECT_TRUE(app->IsMuted());
  EXPECT_TRUE(app->mMinimized);
  EXPECT_EQ(widgets->events.back(), "lostfocus");
  const int dirtyBefore = widgets->markAllDirty;
  app->mWindow->Restore();
  Pump();
  app->ProcessDeferredMessages(false);
  EXPECT_FALSE(app->IsMuted());
  // Restoring must mark all widgets dirty at least once more than before, so the whole window is
  // redrawn.
  EXPECT_GT(widgets->markAllDirty, dirtyBefore);
  EXPECT_EQ(widgets->events.back(), "gotfocus");
  // A user's own mute survives focus changes.
  app->Mute(false);
  app->WindowProc({app->mWindow->Id(), WM_ACTIVATEAPP, 0, 0});
  app->WindowProc({app->mWindow->Id(), WM_ACTIVATEAPP, 1, 0});
  app->ProcessDeferredMessages(false);
  EXPECT_TRUE(app->IsMuted());
}

TEST_F(WindowTest, MovingTheWindowRemembersItsPosition) {
  Start();
  app->mWindow->Move(200, 150);
  Pump();
  // The new outer position is saved in mPreferredX and mPreferredY only when the deferred move is
  // processed. MakeWindow later clamps the saved position into the work area.
  app->ProcessDeferredMessages(false);
  EXPECT_EQ(app->mPreferredX, 200);
  EXPECT_EQ(app->mPreferredY, 150);
}

TEST_F(WindowTest, TimerStopsTheInputClockWhileInactive) {
  Start();
  // Both clocks start at the current tick, so the first timer sees 10 ms pass and brings
  // mInputClock up to the fake clock.
  app->mInputClock = app->mLastTimerTick = fake.clock.TickCount();
  fake.clock.AdvanceMs(10);
  app->WindowProc({app->mWindow->Id(), WM_TIMER, 100, 0});
  app->ProcessDeferredMessages(false);
  const uint32_t active = app->mInputClock;
  EXPECT_EQ(active, fake.clock.TickCount());
  // While inactive, a timer leaves mInputClock where it was, even though 1000 ms pass.
  app->mActive = false;
  fake.clock.AdvanceMs(1000);
  app->WindowProc({app->mWindow->Id(), WM_TIMER, 100, 0});
  app->ProcessDeferredMessages(false);
  EXPECT_EQ(app->mInputClock, active);
}

TEST_F(WindowTest, MouseLeavingTheClientAreaIsNoticedByTheTimer) {
  Start();
  windows.SetCursorPosition(app->mWindow->ClientToScreen({10, 10}));
  app->WindowProc({app->mWindow->Id(), WM_MOUSEMOVE, 0, MakeLParam(10, 10)});
  app->ProcessDeferredMessages(false);
  EXPECT_TRUE(app->mMouseInWindow);
  // x 900 lies past the 800-wide client area. No mouse-move record is sent, so only the timer's
  // check of the cursor position can clear mMouseInWindow.
  windows.SetCursorPosition(app->mWindow->ClientToScreen({900, 10}));
  app->WindowProc({app->mWindow->Id(), WM_TIMER, 100, 0});
  app->ProcessDeferredMessages(false);
  EXPECT_FALSE(app->mMouseInWindow);
}

TEST_F(WindowTest, ScreenSaverToleratesThreeMovesThenEnds) {
  app->mScreenSaverMode = true;
  Start();
  const WindowId id = app->mWindow->Id();
  // Three small moves are ignored in screen-saver mode; the fourth move queues only a WM_CLOSE.
  for (int i = 1; i <= 3; ++i)
    app->WindowProc({id, WM_MOUSEMOVE, 0, MakeLParam(i, i)});
  EXPECT_TRUE(app->mMessageQueue.empty());
  app->WindowProc({id, WM_MOUSEMOVE, 0, MakeLParam(9, 9)});
  EXPECT_EQ(QueuedKinds(), std::vector<uint32_t>{WM_CLOSE});
}

TEST_F(WindowTest, ScreenSaverEndsOnAKey) {
  app->mScreenSaverMode = true;
  Start();
  // In screen-saver mode any key queues a WM_CLOSE in place of the key itself.
  app->WindowProc({app->mWindow->Id(), WM_KEYDOWN, 'A', 0});
  EXPECT_EQ(QueuedKinds(), std::vector<uint32_t>{WM_CLOSE});
  EXPECT_EQ(app->mCursorKind, 7);
}

TEST_F(WindowTest, NotificationFromASecondInstanceBringsTheWindowBack) {
  Start();
  app->mWindow->Minimise();
  // The notification restores a minimised window and makes it active.
  app->WindowProc({app->mWindow->Id(), WM_APP_NOTIFY, 0, 0});
  EXPECT_FALSE(app->mWindow->IsMinimised());
  EXPECT_TRUE(app->mWindow->IsActive());
}

TEST_F(WindowTest, TooSmallADesktopStartsFullScreen) {
  // An 800 x 600 work area cannot hold the 808 x 628 outer window, so Init starts in full screen.
  windows.SetWorkArea({0, 0, 800, 600});
  Start();
  EXPECT_FALSE(app->mWindowed);
  EXPECT_TRUE(app->mWindow->IsFullScreen());
}

// What the display refuses decides the mode the window falls back to.
class DisplayFallbackTest : public WindowTest {
protected:
  void SetUp() override {
    // Reset runs before the base SetUp so the app is built on default display settings, and runs
    // again after TearDown so no refusal outlives its test.
    ResetDisplaySettings();
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    ResetDisplaySettings();
  }
};

TEST_F(DisplayFallbackTest, RefusedModesFallBackAndAltEnterStaysInTheWorkingOne) {
  struct Case {
    const char* what;
    bool windowedRequested;
    int desktopBits;
    DDResult exclusive, displayMode;
    bool windowed, windowedUnavailable, fullScreenFailed;
  } cases[] = {
      {"palette desktop: full screen", true, 8, DD_OK, DD_OK, false, true, false},
      {"exclusive mode refused: window", false, 32, DDERR_NOEXCLUSIVEMODE, DD_OK, true, false,
       true},
      {"mode change refused: window", false, 32, DD_OK, DDERR_UNSUPPORTED, true, false, true},
      {"nothing refused: full screen", false, 32, DD_OK, DD_OK, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rebuilds the fixture. The settings are written after SetUp because SetUp resets
    // them.
    TearDown();
    SetUp();
    GetDisplaySettings().desktopBitCount = c.desktopBits;
    GetDisplaySettings().exclusiveLevelResult = c.exclusive;
    GetDisplaySettings().displayModeResult = c.displayMode;
    app->mWindowedRequested = c.windowedRequested;
    Start();
    EXPECT_EQ(app->mWindowed, c.windowed);
    EXPECT_EQ(app->mWindow->IsFullScreen(), !c.windowed);
    EXPECT_EQ(app->mWindowedUnavailable, c.windowedUnavailable);
    EXPECT_EQ(app->mFullScreenFailed, c.fullScreenFailed);
    // A fallback to the mode that still works raises no message box.
    EXPECT_TRUE(boxes.Boxes().empty());
    // Alt+Enter only switches when both modes work.
    app->WindowProc({app->mWindow->Id(), WM_SYSKEYDOWN, VK_RETURN, 0});
    // Only the last case, where nothing is refused, expects Alt+Enter to switch modes.
    const bool toggles = !c.windowedUnavailable && !c.fullScreenFailed;
    EXPECT_EQ(app->mWindowed, toggles ? !c.windowed : c.windowed);
  }
}

TEST_F(DisplayFallbackTest, NeitherModeWorkingIsFatal) {
  // An 8-bit desktop rules out windowed mode, and a refused mode change rules out full screen, so
  // Init must exit with code 1.
  GetDisplaySettings().desktopBitCount = 8;
  GetDisplaySettings().displayModeResult = DDERR_UNSUPPORTED;
  app->mWindowedRequested = false;
  EXPECT_EXIT(
      {
        NullMessageBoxes stderrBoxes;
        SetMessageBoxes(&stderrBoxes);
        Start();
      },
      testing::ExitedWithCode(1), "Please set your desktop color depth to 16 bit.");
}

#include "lark/widgets/Widget.h"
#include "lark/widgets/WidgetManager.h"

namespace {
// Records each MouseDown as x, y and click code, so the test can check what reached the widget
// through the real manager.
struct ClickRecorder : Lark::Widget {
  void MouseDown(int x, int y, int clickCode) override { clicks.push_back({x, y, clickCode}); }
  std::vector<std::array<int, 3>> clicks;
};
} // namespace

TEST_F(AppFixture, ClicksReachTheWidgetUnderThePointerThroughTheLoop) {
  // A real WidgetManager is installed before Init in place of the fixture's recording widgets.
  app->mWidgetManager = std::make_unique<Lark::WidgetManager>(app.get());
  app->Init();
  auto* manager = static_cast<Lark::WidgetManager*>(app->mWidgetManager.get());
  ClickRecorder widget;
  widget.SetBounds(100, 100, 50, 50);
  manager->AddWidget(&widget);
  Post(WM_MOUSEMOVE, 0, MakeLParam(110, 120));
  Post(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(110, 120));
  // Ten steps give the two posted records a fixed bound to pass through the loop and the manager.
  for (int i = 0; i < 10; ++i) {
    bool updated;
    app->ProcessStep(&updated);
  }
  // Removed before the checks, so the manager never keeps a pointer to this local widget once an
  // ASSERT ends the test early.
  manager->RemoveWidget(&widget);
  ASSERT_EQ(widget.clicks.size(), 1u);
  // The click at 110,120 lands 10,20 inside the widget placed at 100,100, with click code 1 for a
  // single left click.
  EXPECT_EQ(widget.clicks[0], (std::array<int, 3>{10, 20, 1}));
}
