// The main window, the window procedure over the platform's message records, the deferred
// input queue, focus tracking, screen modes and the screen-saver mode.
#include "lark/app/AppDisplayWindow.h"
#include "lark/app/ClickCode.h"
#include "lark/app/LarkAppBase.h"
#include "lark/base/Common.h"
#include "lark/sound/SoundManager.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "platform/Services.h"

#include <algorithm>
#include <cctype>

namespace Lark {

using namespace platform;

namespace {
// Tick differences below are taken in uint32_t, so they stay correct when the counter wraps.
uint32_t Tick() { return GetClock().TickCount(); }

// Picks the messages handed to the main loop through the queue rather than handled inside the
// window procedure, including every mouse message from WM_MOUSEMOVE to WM_MBUTTONDBLCLK.
bool IsQueued(uint32_t message) {
  switch (message) {
  case WM_MOVE:
  case WM_SIZE:
  case WM_CLOSE:
  case WM_ACTIVATEAPP:
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_CHAR:
  case WM_SYSKEYDOWN:
  case WM_SYSKEYUP:
  case WM_TIMER:
  case WM_MOUSEWHEEL:
    return true;
  default:
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
  }
}
} // namespace

// Tears down any existing window and builds one for the requested mode, then initialises the
// display on it; the fallback paths below hand over to SwitchScreenModeWindowed or
// Set3DAcceleration and return.
void LarkAppBase::MakeWindow() {
  WindowSystem& windows = GetWindowSystem();
  // The cursor thread may be drawing through the display; the window changes under its lock.
  std::unique_lock<CritSect> displayLock;
  if (mDDInterface)
    displayLock = std::unique_lock<CritSect>(mDDInterface->mLock);
  if (mWindow) {
    // Timer 100 is killed and the screen image detached before the window goes, so nothing ticks
    // on or draws to the old window.
    windows.KillTimer(mWindow->Id(), 100);
    mWidgetManager->SetScreenImage(nullptr);
    mWindow->ReleaseMouse();
    mDisplayWindow.reset();
    mWindow.reset();
  }
  WindowParams params;
  params.title = mTitle;
  params.clientWidth = mWidth;
  params.clientHeight = mHeight;
  // Demo playback always runs windowed, whatever mode is requested.
  if (mPlayingDemo || mWindowedRequested) {
    const FrameBorders b = windows.DefaultBorders();
    const int outerW = mWidth + b.left + b.right;
    const int outerH = mHeight + b.top + b.bottom;
    const ScreenRect work = windows.WorkArea();
    int x, y;
    if (mPreferredX == -1) {
      // First run: centred across, 0.382 of the free height above the window.
      x = work.x + (work.width - outerW) / 2;
      // E.g. a work area of 1920x1040 at the origin and an outer window of 816x639 give x = 552
      // and y = int(401 * 0.382) = 153.
      y = work.y + int((work.height - outerH) * 0.382);
    } else {
      // A saved position is kept at least 4 pixels inside the work area; e.g. with work width 1920
      // and outer width 816, a saved x of 1200 gives 2016 >= 1916, so x becomes 1100.
      x = std::max(mPreferredX, work.x + 4);
      y = std::max(mPreferredY, work.y + 4);
      if (x + outerW >= work.x + work.width - 4)
        x = work.x + work.width - 4 - outerW;
      if (y + outerH >= work.y + work.height - 4)
        y = work.y + work.height - 4 - outerH;
    }
    params.x = x;
    params.y = y;
    mWindowed = true;
  } else {
    params.fullScreen = true;
    mWindowed = false;
  }
  mWindow = windows.CreateWindow(params);
  // Without a window nothing further can run, so the failure is fatal with the platform's error
  // text.
  if (!mWindow) {
    FatalMessage("Failed to create the window: " + windows.LastError());
    DoExit(1);
  }
  mDisplayWindow = std::make_unique<AppDisplayWindow>(mWindow.get());

  // The display interface is made only on the first call; later calls reuse it and its 3D choice.
  if (!mDDInterface) {
    mDDInterface = std::make_unique<DDInterface>(this, std::make_unique<D3DInterface>(this));
    displayLock = std::unique_lock<CritSect>(mDDInterface->mLock);
    uint32_t is3D = 0, type = 0, length = 4;
    uint8_t bytes[4] = {};
    // A stored Is3D that is nonzero asks for the 3D test; with mAutoD3DTest set, any stored value
    // turns that flag into one test request.
    if (RegistryRead("Is3D", &type, bytes, &length) && type == REG_DWORD && length == 4) {
      is3D = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
             uint32_t(bytes[3]) << 24;
      if (mAutoD3DTest) {
        mAutoD3DTest = false;
        mD3DTestWanted = true;
      }
      if (is3D != 0)
        mD3DTestWanted = true;
      mDDInterface->mIs3D = is3D != 0;
    }
  }
  BeforeDisplayInitHook();
  // Pixels converted for the old screen format are rebuilt for the new one on first use.
  FreeAllNativeImageData();
  const int result = mDDInterface->Init(mDisplayWindow.get(), mWindowed);
  DemoRecordDisplaySetup();
  // The lock is released before the fallbacks below, one of which re-enters MakeWindow and locks
  // again.
  displayLock = {};

  // Windowed mode refused over the colour depth switches to full screen for good; if full screen
  // had already failed, no mode is left and the program exits.
  if (mWindowedRequested && result == DDInterface::RESULT_INVALID_COLORDEPTH) {
    if (mFullScreenFailed) {
      FatalMessage("Please set your desktop color depth to 16 bit.");
      DoExit(1);
    }
    mWindowedUnavailable = true;
    SwitchScreenModeWindowed(false);
    return;
  }
  // Full-screen failure falls back to windowed; mWindowedUnavailable and mFullScreenFailed also
  // block the Alt+Enter toggle in WindowProc.
  if (!mWindowedRequested && (result == DDInterface::RESULT_EXCLUSIVE_FAIL ||
                              result == DDInterface::RESULT_DISPCHANGE_FAIL)) {
    mFullScreenFailed = true;
    SwitchScreenModeWindowed(true);
    return; // that call made the window and finished the set-up
  }
  // Retries with 3D off; Set3DAcceleration re-initialises the display and reattaches the screen
  // image itself.
  if (result == DDInterface::RESULT_3D_FAIL) {
    Set3DAcceleration(false, true);
    return;
  }
  if (result != DDInterface::RESULT_OK) {
    // Other failures with 3D on are retried without 3D; without 3D they are fatal.
    if (mDDInterface->mIs3D) {
      Set3DAcceleration(false, true);
      return;
    }
    FatalMessage(std::string("Failed to initialize DirectDraw: ") +
                 DDInterface::ResultName(result) + " " + mDDInterface->mLastError);
    DoExit(1);
  }
  // A minimised state left from the old window is cleared, undoing its mute where
  // mute-on-lost-focus applies, and focus is derived again.
  if (mMinimized) {
    if (mMuteOnLostFocus)
      Unmute(true);
    mMinimized = false;
    UpdateFocusState();
  }
  ApplyAllImagePendingChanges();
  mWidgetManager->SetScreenImage(mDDInterface->GetScreenImage());
  mWidgetManager->MarkAllDirty();
  // Timer 100 fires every mUpdateInterval and reaches TimerTasks through the queue.
  windows.SetTimer(mWindow->Id(), 100, uint32_t(mUpdateInterval));
}

int32_t LarkAppBase::WindowProc(const Message& message) {
  int32_t result = 0;
  // In screen-saver mode the filter looks first; when it returns true the message is consumed with
  // the result it set.
  if (mScreenSaverMode && ScreenSaverFilter(message, &result))
    return result;
  const bool mainWindow = mWindow && message.window == mWindow->Id();
  // Activation is recorded before queueing, so mActive is current when queued messages are
  // processed; during playback live activation leaves it unchanged.
  if (message.message == WM_ACTIVATEAPP && !mPlayingDemo && mainWindow)
    mActive = message.wParam != 0;
  if (IsQueued(message.message)) {
    // While a popup shows, queued kinds are dropped rather than kept for later.
    if (mShowingPopup)
      return 0;
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool keyUp = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    // Modifier flags are updated before KeyDownEarly, so it receives the current Ctrl and Alt
    // state.
    if (keyDown || keyUp) {
      if (message.wParam == VK_SHIFT)
        mShiftDown = keyDown;
      else if (message.wParam == VK_CONTROL)
        mCtrlDown = keyDown;
      else if (message.wParam == VK_MENU)
        mAltDown = keyDown;
    }
    // F10 and Alt combinations come as system keys; the developer keys include them.
    if (mPlayingDemo && message.message == WM_CHAR)
      DemoKeyChar(char(message.wParam));
    else if (mPlayingDemo && keyDown)
      DebugKeyDown(int(message.wParam));
    // A key KeyDownEarly takes is never queued.
    if (keyDown && KeyDownEarly(int(message.wParam), mCtrlDown, mAltDown))
      return 0;
    bool queued = false;
    // Nothing is queued behind a pending close, and a timer is not queued directly behind another
    // timer, so a slow loop does not pile up ticks.
    if (!(!mMessageQueue.empty() && mMessageQueue.back().message == WM_CLOSE) &&
        !(message.message == WM_TIMER && !mMessageQueue.empty() &&
          mMessageQueue.back().message == WM_TIMER)) {
      mMessageQueue.push_back(message);
      queued = true;
    }
    if (message.message == WM_SYSKEYDOWN) {
      // Alt+Enter switches mode at once: the key just queued is taken back and the key table
      // cleared, so widgets do not see it.
      if (message.wParam == VK_RETURN && !mWindowedUnavailable && !mFullScreenFailed) {
        if (queued)
          mMessageQueue.pop_back();
        SwitchScreenModeWindowed(!mWindowedRequested);
        mWidgetManager->ClearKeyTable();
        return 0;
      }
      if (message.wParam == VK_F4 && mWindow) {
        // The system's default answer to Alt+F4 is a close request.
        WindowProc({mWindow->Id(), WM_CLOSE, 0, 0});
      }
      return 0;
    }
    // CloseRequested runs now, but Shutdown waits until ProcessDeferredMessages reaches the queued
    // WM_CLOSE.
    if (message.message == WM_CLOSE)
      CloseRequested();
    return 0;
  }
  switch (message.message) {
  case WM_PAINT:
    // Redraws only once initialised, inside the main loop and not hidden for exit.
    if (mInitialized && !mHiddenForExit && mInMainLoop)
      Redraw(nullptr);
    return 0;
  case WM_ENDSESSION:
    // An end asked for from outside (a signal, the session): the recording ends here too.
    DemoBeginRecord(false, DEMO_CLOSE);
    Shutdown();
    return 0;
  case WM_SYSCHAR:
    // Reports Alt characters this class uses as handled and the rest as not.
    return IsAltKeyUsed(int(message.wParam)) ? 0 : 1;
  case WM_APP_NOTIFY:
    if (mWindow) {
      if (mWindow->IsMinimised())
        mWindow->Restore();
      mWindow->Raise();
    }
    return 0;
  default:
    return 0;
  }
}

// Handles queued messages in order, or only one when single is set, and reports whether any
// remain.
bool LarkAppBase::ProcessDeferredMessages(bool single) {
  while (!mMessageQueue.empty()) {
    const Message message = mMessageQueue.front();
    mMessageQueue.pop_front();
    // Each message is recorded before it is handled, except once shutdown has begun.
    if (mRecordingDemo && !mShutdown)
      DemoRecordMessage(message);
    if (!mPlayingDemo)
      HandleLiveMessage(message);
    else
      DemoDialogInput(message); // the replayed run never sees live input
    // A WM_CLOSE ends the program in playback too, and mClosedByWindow marks that the window asked
    // for it.
    if (message.message == WM_CLOSE) {
      mClosedByWindow = true;
      Shutdown();
    }
    if (single)
      break;
  }
  return !mMessageQueue.empty();
}

void LarkAppBase::HandleLiveMessage(const Message& message) {
  const bool mainWindow = mWindow && message.window == mWindow->Id();
  switch (message.message) {
  case WM_MOVE:
    // Only the windowed, non-minimised position is kept, for MakeWindow to reopen at and
    // SaveSettings to store.
    if (mainWindow && mWindowedRequested && mWindowed && !mWindow->IsMinimised()) {
      const ScreenRect outer = mWindow->OuterRect();
      mPreferredX = outer.x;
      mPreferredY = outer.y;
    }
    return;
  case WM_SIZE:
    if (mainWindow && !mShutdown) {
      const bool minimised = message.wParam == SIZE_MINIMIZED;
      // Mute and unmute follow only a change of the minimised state, so repeated size messages do
      // not stack mutes.
      if (minimised != mMinimized) {
        mMinimized = minimised;
        if (minimised) {
          if (mMuteOnLostFocus)
            Mute(true);
        } else {
          if (mMuteOnLostFocus)
            Unmute(true);
          mWidgetManager->MarkAllDirty();
        }
      }
      UpdateFocusState();
    }
    return;
  case WM_ACTIVATEAPP:
    if (mainWindow && !mHiddenForExit && !mShutdown) {
      UpdateFocusState();
      if (mActive && !mWindowedRequested)
        mWidgetManager->MarkAllDirty();
      // Losing the activation to the browser is how an opened page shows.
      if (mUrlOpenPending && !mActive)
        UrlOpenSucceeded(mUrlToOpen);
    }
    return;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    // mLastInputTime is on the input clock, which leaves out inactive time.
    mLastInputTime = mInputClock;
    mWidgetManager->KeyDown(int(message.wParam));
    return;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    mLastInputTime = mInputClock;
    mWidgetManager->KeyUp(int(message.wParam));
    return;
  case WM_CHAR:
    mLastInputTime = mInputClock;
    mWidgetManager->KeyChar(char(message.wParam));
    return;
  case WM_TIMER:
    if (!mHiddenForExit && mInMainLoop)
      TimerTasks(message);
    return;
  case WM_MOUSEWHEEL:
    // The signed high word is divided into wheel notches, e.g. -240 with a WHEEL_DELTA of 120
    // gives -2.
    mWidgetManager->MouseWheel(int8_t(SignedHigh(message.wParam) / WHEEL_DELTA));
    return;
  default:
    break;
  }
  // From here on only mouse messages are handled, and none while hidden for exit.
  if (message.message < WM_MOUSEMOVE || message.message > WM_MBUTTONDBLCLK || mHiddenForExit)
    return;
  const int x = SignedLow(uint32_t(message.lParam));
  const int y = SignedHigh(uint32_t(message.lParam));
  SetMousePosition(x, y);
  mLastInputTime = mInputClock;
  mWidgetManager->MouseMove(x, y);
  // The first mouse message after the pointer has left records an enter and reapplies the cursor.
  if (!mMouseInWindow) {
    DemoBeginRecord(false, DEMO_MOUSE_ENTER);
    mMouseInWindow = true;
    EnforceCursor();
  }
  bool down = false;
  const int click = ClickCode(message.message, &down);
  // A zero click code means no button event, so handling ends after the move.
  if (!click)
    return;
  if (down) {
    // The mouse is captured on a press and released only when no button remains held, so a drag
    // that leaves the window still reports its release.
    if (mWindow)
      mWindow->CaptureMouse();
    mWidgetManager->MouseDown(x, y, click);
  } else {
    mWidgetManager->MouseUp(x, y, click);
    if (!mWidgetManager->HasHeldButton() && mWindow)
      mWindow->ReleaseMouse();
  }
}

void LarkAppBase::TimerTasks(const Message&) {
  const uint32_t now = Tick();
  // A stall is a gap between timer messages: the program did not get to run. (The input
  // clock stands still while inactive, so it cannot tell a stall from an inactive spell.)
  if (now - mLastTimerTick > 500)
    mLastStallTime = now;
  // Time spent minimised or inactive is summed and subtracted, so mInputClock runs only while
  // focused; e.g. a tick count of 10000 after 3000 inactive gives 7000.
  if (mMinimized || !mActive)
    mInactiveTime += now - mLastTimerTick;
  mInputClock = now - mInactiveTime;
  mLastTimerTick = now;
  // URL checks run after mLastStallTime is updated, so UrlOpenTimeout sees a stall in this very
  // tick.
  PollUrlOpeners();
  UrlOpenTimeout(now);
  MouseInWindowCheck();
}

// Polled from the timer, since leaving the window can pass without a mouse message; widgets get
// the exit point in client coordinates.
void LarkAppBase::MouseInWindowCheck() {
  if (!mWindow)
    return;
  const bool inside = mWindow->IsMouseInside();
  if (inside == mMouseInWindow)
    return;
  if (!inside) {
    const ScreenPoint cursor = GetWindowSystem().CursorPosition();
    const ScreenPoint origin = mWindow->ClientToScreen({0, 0});
    mWidgetManager->MouseExit(cursor.x - origin.x, cursor.y - origin.y);
  }
  DemoBeginRecord(false, inside ? DEMO_MOUSE_ENTER : DEMO_MOUSE_EXIT);
  mMouseInWindow = inside;
  EnforceCursor();
}

void LarkAppBase::UpdateFocusState() {
  // Focus means active and not minimised; work is done only when that changes.
  const bool focused = mActive && !mMinimized;
  if (focused == mHasFocus)
    return;
  mHasFocus = focused;
  if (focused) {
    if (mMuteOnLostFocus)
      Unmute(true);
    mWidgetManager->GotFocus();
    GotFocus();
  } else {
    if (mMuteOnLostFocus)
      Mute(true);
    mWidgetManager->LostFocus();
    LostFocus();
    // On loss the capture and held buttons are released, so no button stays down while the app is
    // away.
    if (mWindow)
      mWindow->ReleaseMouse();
    mWidgetManager->ReleaseHeldButtons();
  }
}

// Only Alt+R, in either case, counts as used.
bool LarkAppBase::IsAltKeyUsed(int key) { return std::tolower(key) == 'r'; }

void LarkAppBase::EnforceCursor() {
  if (!mDDInterface)
    return;
  Cursors& cursors = GetCursors();
  // Outside the window or hidden for exit, the system arrow shows and the display draws no cursor
  // image.
  if (mHiddenForExit || !mMouseInWindow) {
    cursors.SetSystemCursor(SystemCursor::Arrow);
    if (mDDInterface->SetCursorImage(nullptr))
      mCursorChanged = true;
    return;
  }
  Image* custom = mCursorKind >= 0 && mCursorKind < int(mCursorImages.size())
                      ? mCursorImages[size_t(mCursorKind)]
                      : nullptr;
  // A custom image shows when custom cursors are on or a demo plays, with the system cursor
  // replaced by the display's drawing.
  if (custom && (mCustomCursorsEnabled || mPlayingDemo)) {
    if (mDDInterface->SetCursorImage(custom))
      mCursorChanged = true;
    // During playback the "no" sign tells the viewer that input is ignored.
    cursors.SetSystemCursor(mPlayingDemo ? SystemCursor::No : SystemCursor::Hidden);
    return;
  }
  // Without a custom image, kinds 1 and 2 use the app's own cursors, 3, 4 and 7 system shapes, and
  // any other kind the arrow.
  switch (mCursorKind) {
  case 1:
    cursors.SetCustomCursor(mHandCursor);
    break;
  case 2:
    cursors.SetCustomCursor(mDraggingCursor);
    break;
  case 3:
    cursors.SetSystemCursor(SystemCursor::IBeam);
    break;
  case 4:
    cursors.SetSystemCursor(SystemCursor::No);
    break;
  case 7:
    cursors.SetSystemCursor(SystemCursor::Hidden);
    break;
  default:
    cursors.SetSystemCursor(SystemCursor::Arrow);
    break;
  }
  // mCursorChanged is set only when the display's cursor image actually changed.
  if (mDDInterface->SetCursorImage(nullptr))
    mCursorChanged = true;
}

void LarkAppBase::SwitchScreenMode(bool windowed, bool is3D, bool force) {
  if (mWindowedUnavailable)
    windowed = false;
  // In the same mode and unforced, only the 3D choice changes, with a re-init.
  if (windowed == mWindowedRequested && !force) {
    Set3DAcceleration(is3D, true);
    return;
  }
  // 3D is set without re-init here, because MakeWindow below initialises the display with it.
  Set3DAcceleration(is3D, false);
  mWindowedRequested = windowed;
  MakeWindow();
  if (mWindow) {
    mWindow->Show();
    // A browser being opened keeps the foreground.
    if (!mUrlOpenPending)
      mWindow->Raise();
  }
  // The sound manager is attached to the new window.
  if (mSoundManager)
    mSoundManager->AttachWindow(mWindow.get());
}

void LarkAppBase::SwitchScreenModeWindowed(bool windowed) {
  SwitchScreenMode(windowed, mDDInterface ? mDDInterface->mIs3D : false, false);
}

void LarkAppBase::ReapplyScreenMode() {
  // Forcing rebuilds the window even though the mode stays the same.
  SwitchScreenMode(mWindowedRequested, mDDInterface ? mDDInterface->mIs3D : false, true);
}

void LarkAppBase::Set3DAcceleration(bool is3D, bool reinit) {
  // No-op when unchanged; m3DSettingChanged is what makes AskToKeep3D consider saving.
  if (!mDDInterface || mDDInterface->mIs3D == is3D)
    return;
  m3DSettingChanged = true;
  mDDInterface->mIs3D = is3D;
  if (!reinit)
    return;
  BeforeDisplayInitHook();
  // Textures and converted pixels belong to the old path.
  FreeAllDerivedImageData();
  const int result = mDDInterface->Init(mDisplayWindow.get(), mWindowed);
  DemoRecordDisplaySetup();
  if (result != DDInterface::RESULT_OK) {
    // A failed 3D init retries once with 3D off; a failure without 3D is fatal.
    if (is3D) {
      Set3DAcceleration(false, reinit);
      return;
    }
    FatalMessage(std::string("Failed to initialize DirectDraw: ") +
                 DDInterface::ResultName(result) + " " + mDDInterface->mLastError);
    DoExit(1);
  }
  ApplyAllImagePendingChanges();
  mWidgetManager->SetScreenImage(mDDInterface->GetScreenImage());
  mWidgetManager->MarkAllDirty();
}

bool LarkAppBase::ScreenSaverFilter(const Message& message, int32_t* result) {
  // The cursor position at the first message is the reference for counting moves.
  if (!mScreenSaverHandled) {
    mScreenSaverHandled = true;
    mScreenSaverCursor = GetWindowSystem().CursorPosition();
  }
  // Once the saver is ending, nothing more is looked at.
  if (mScreenSaverMoves < 0)
    return false;
  const uint32_t m = message.message;
  bool end = false;
  // Losing activation ends the saver, as do a close, a key or a button press.
  if (m == WM_ACTIVATE || m == WM_ACTIVATEAPP || m == WM_NCACTIVATE) {
    end = message.wParam == 0;
  } else if (m == WM_CLOSE || m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_LBUTTONDOWN ||
             m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN) {
    end = true;
  } else if (m == WM_MOUSEMOVE) {
    const ScreenPoint position{SignedLow(uint32_t(message.lParam)),
                               SignedHigh(uint32_t(message.lParam))};
    if (!(position == mScreenSaverCursor)) {
      mScreenSaverCursor = position;
      ++mScreenSaverMoves;
    }
    // Up to three moves to a new position are swallowed; the fourth change ends the saver.
    if (mScreenSaverMoves <= 3) {
      *result = 0;
      return true;
    }
    end = true;
  }
  // Only messages for the main window can end it.
  if (!end || !mWindow || message.window != mWindow->Id())
    return false;
  const bool soft = m == WM_CLOSE || m == WM_ACTIVATE || m == WM_ACTIVATEAPP ||
                    m == WM_NCACTIVATE || m == WM_MOUSEMOVE;
  // Soft ends within 1000 ticks after a monitor power command are ignored.
  if (soft && mLastMonitorPowerCommand != 0 && Tick() - mLastMonitorPowerCommand < 1000)
    return false;
  // No screen-saver password exists here: the saver ends at once.
  mScreenSaverMoves = -1;
  // The end is sent as a close through WindowProc; with the count at -1 the filter passes it on,
  // and the original message then proceeds normally too.
  WindowProc({mWindow->Id(), WM_CLOSE, 0, 0});
  return false;
}

} // namespace Lark
