// The main loop: pumping messages, fixed 10 ms updates out of accumulated real time, drawing
// when something changed (and at least once a second) and sleeping when ahead.
#include "lark/app/AppDisplayWindow.h"
#include "lark/app/DebugAids.h"
#include "lark/app/LarkAppBase.h"
#include "lark/base/Common.h"
#include "lark/graphics/Graphics.h"
#include "lark/sound/MusicInterface.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Lark {

namespace {
uint32_t Tick() { return platform::GetClock().TickCount(); }
void SleepMs(uint32_t ms) { platform::GetClock().Sleep(ms); }
// Rests until the time is up or input arrives, whichever is first.
void RestMs(uint32_t ms) { platform::GetWindowSystem().WaitForInput(ms); }
} // namespace

void LarkAppBase::RunLoop() {
  while (!mShutdown) {
    mLeaveStepLoop = false;
    UpdateApp();
  }
}

bool LarkAppBase::UpdateApp() {
  while (true) {
    bool updated = false;
    if (!ProcessStep(&updated))
      return false;
    if (updated)
      return true;
  }
}

bool LarkAppBase::ProcessStep(bool* updated) {
  if (updated)
    *updated = false;
  if (mLeaveStepLoop)
    return false;
  if (mStepState == 3)
    mStepState = 0;
  ++mStepDepth;
  if (mStepState == 0) {
    platform::WindowSystem& windows = platform::GetWindowSystem();
    platform::Message message;
    while (!mShutdown && windows.PeekMessage(&message))
      WindowProc(message);
    if (mSingleInstance && InstanceLookDue() && mSingleInstance->TakeNotification() && mWindow)
      WindowProc({mWindow->Id(), platform::WM_APP_NOTIFY, 0, 0});
    if (mDisplayWindow) {
      // The cursor thread writes the pixels of the frames it leaves here under the display's
      // lock: none may change while they are put.
      std::unique_lock<CritSect> display;
      if (mDDInterface)
        display = std::unique_lock<CritSect>(mDDInterface->mLock);
      mDisplayWindow->PresentPending();
    }
    if (mPlayingDemo)
      PlayDemoCommands();
    if (!ProcessDeferredMessages(true))
      mStepState = 1;
  } else if (mStepMode == 0) {
    const int before = mUpdateCount;
    Process(true);
    if (updated && mUpdateCount != before)
      *updated = true;
  } else if (mStepMode == 1) {
    mStepMode = 2;
    DoUpdateFrames();
    UpdateFramesF(1.0f);
    DrawIfDirty();
  } else {
    if (IsDemoDialogOpen())
      DrawIfDirty(); // a developer dialog over the frozen replay is still drawn
    SleepMs(uint32_t(mUpdateInterval));
    mStepState = 3;
  }
  --mStepDepth;
  return true;
}

bool LarkAppBase::InstanceLookDue() {
  const uint32_t now = Tick();
  if (mInstanceLooked && now - mLastInstanceLook < 250)
    return false;
  mInstanceLooked = true;
  mLastInstanceLook = now;
  return true;
}

bool LarkAppBase::Process(bool allowSleep) {
  if (mShutdownRequested) {
    mShutdownRequested = false;
    Shutdown();
  }
  if (mPlayingDemo && DemoFastForward()) {
    mStepState = 3; // back to the message pump for the records now due
    ProcessSafeDeleteList();
    return true;
  }
  const double period = mUpdateInterval / mSpeed;
  if (mPaused || mSpeed <= 0) {
    mStepState = 3;
    // A developer dialog over the stopped replay is still drawn and answered; without one
    // the loop rests until input.
    if (IsDemoDialogOpen())
      DrawIfDirty();
    if (allowSleep)
      RestMs(uint32_t(mUpdateInterval));
  } else if (mScreenSaverIdle) {
    // Idle: messages are still handled between naps, and the idle state is looked at again
    // once a second, so input ends it.
    mStepState = 3;
    const uint32_t now = Tick();
    if (now - mLastIdleCheck > 1000)
      CheckScreenSaverIdle(now);
    if (mScreenSaverIdle) {
      if (!allowSleep)
        return false;
      ++mSleepCount;
      RestMs(uint32_t(mUpdateInterval));
    }
  } else {
    const uint32_t now = Tick();
    uint32_t slept = 0;
    AccumulateElapsedTime();
    bool drawOrSleep = false;
    if (mStepState == 1) {
      ++mUpdatesSinceDraw;
      if (mLoadingComplete && mUpdatesSinceDraw >= int(std::ceil(mSpeed * 10)))
        drawOrSleep = true;
      else if (mAccumulator < period)
        drawOrSleep = true;
      else if (DoUpdateFrames()) {
        mStepState = 2;
        mUpdatedSinceDraw = true;
      } else {
        // A replay held back (records due, loading not yet where the recording had it) goes
        // back to the message pump, so a close request or a signal is still seen.
        drawOrSleep = true;
      }
    } else if (mStepState == 2) {
      mStepState = 3;
      ProcessSafeDeleteList();
      UpdateFramesF(1.0f);
      ProcessSafeDeleteList();
      mAccumulator -= period;
    } else {
      drawOrSleep = true;
    }
    if (drawOrSleep) {
      mStepState = 3;
      mUpdatesSinceDraw = 0;
      if (mUpdatedSinceDraw) {
        DrawIfDirty();
      } else {
        // Until the next update is due; input arriving meanwhile is handled at once.
        const int ms = int(period - mAccumulator);
        if (ms > 0) {
          if (!allowSleep)
            return false;
          ++mSleepCount;
          const uint32_t before = Tick();
          RestMs(uint32_t(ms));
          slept = Tick() - before;
        }
      }
    }
    if (mLoadingThrottle) {
      // Sleep about twice the time this step worked, so the loading thread gets the processor.
      int t = int(Tick() - slept - now) * 2 - int(slept);
      if (t >= 0) {
        t = std::min(t, 250);
        if (!allowSleep)
          return false;
        SleepMs(uint32_t(t));
      }
    }
  }
  ProcessSafeDeleteList();
  return true;
}

bool LarkAppBase::DoUpdateFrames() {
  if (mScreenSaverIdle)
    return false;
  if (mPlayingDemo) {
    // The replay acknowledges loading where the recording did, and applies the records of
    // this update before running the next one.
    const bool exhausted = mDemo.mRecordNeeded && mDemo.AtEnd();
    if (mLoadingThreadDone && !mLoadingComplete && (mDemoLoadingComplete || exhausted)) {
      mLoadingComplete = true;
      mLoadingThrottle = false;
      LoadingCompleted();
    }
    if (!exhausted && (mLoadingComplete != mDemoLoadingComplete || DemoReadRecordPrefix())) {
      DemoNoteHeldBack();
      return false;
    }
    if (mDemoFailed)
      return false;
    mDemoStallChecks = 0;
    if (!(mDemo.mRecordNeeded && mDemo.AtEnd()) && mUpdateCount >= mDemoTotalUpdates) {
      // Records stamped after the recorded end: the stream and its header disagree.
      DemoReportEnd(
          FormatString("The demo runs past its recorded end at update %d.", mDemoTotalUpdates));
      Shutdown();
      return false;
    }
    if (exhausted && mUpdateCount < mDemoTotalUpdates)
      DemoReportEnd(FormatString("The demo's records end at update %d, before its recorded "
                                 "end at update %d; the game runs on without input.",
                                 mUpdateCount, mDemoTotalUpdates));
  } else if (mLoadingThreadDone && !mLoadingComplete) {
    // Recorded before the game's own handler runs: what that handler reads from the demo
    // then follows the record, as it does in the replay.
    DemoBeginRecord(false, DEMO_LOADING_COMPLETE);
    mLoadingComplete = true;
    mLoadingThrottle = false;
    LoadingCompleted();
  }
  UpdateFrames();
  DrawAfterUpdate();
  return true;
}

void LarkAppBase::DrawAfterUpdate() {
  for (int draw = 0; draw < mDrawsPerUpdate; ++draw) {
    mWidgetManager->MarkAllDirty();
    mDrawDue = true;
    DrawIfDirty();
    mDrawDue = false;
  }
}

void LarkAppBase::UpdateFrames() {
  ++mUpdateCount;
  if (!mMinimized)
    mWidgetManager->UpdateFrame();
  if (mMusicInterface)
    mMusicInterface->Update();
}

void LarkAppBase::AccumulateElapsedTime() {
  const uint32_t now = Tick();
  if (mLastAccumulation == 0) {
    mLastAccumulation = now;
    return;
  }
  mAccumulator = std::min(double(now - mLastAccumulation) + mAccumulator, 200.0);
  mLastAccumulation = now;
}

void LarkAppBase::ResetAccumulator() {
  mAccumulator = 0;
  mLastAccumulation = Tick();
}

bool LarkAppBase::DrawIfDirty() {
  if (mDrawsPerUpdate >= 0 && !mDrawDue && !IsDemoDialogOpen()) {
    // The switch's draws follow the updates; the loop's own frame counts as drawn.
    mUpdatedSinceDraw = false;
    return false;
  }
  ProfilerPauser pause;
  if (mDisplayLost) {
    Redraw(nullptr);
    mUpdatedSinceDraw = false;
    return false;
  }
  if (mOverlayOn) {
    if (mOverlayKind == 0) {
      DrawFpsOverlay();
    } else {
      int x = 0, y = 0;
      mWidgetManager->GetLastMousePos(&x, &y);
      DrawMousePosOverlay(x, y);
    }
    if (mPlayingDemo)
      DrawDemoTimeOverlay();
  }
  const uint32_t now = Tick();
  if (now - mLastIdleCheck > 1000)
    CheckScreenSaverIdle(now);
  if (mScreenSaverIdle) {
    mUpdatedSinceDraw = false;
    return false;
  }
  mDrawing = true;
  const bool drew = DrawScreenAndDemoDialogs();
  mDrawing = false;
  if (drew) {
    // What reaches the window: the parts drawn since the last present. A demo dialog, an
    // overlay or a draw of unknown extent present the whole screen.
    const std::optional<Rect> part = mWidgetManager->DrawnPart();
    if (part && !IsDemoDialogOpen() && !mOverlayOn)
      mUnpresentedPart = mUnpresentedPart.Union(*part);
    else
      mUnpresentedWhole = true;
  }
  if ((!drew && now - mLastDrawTime < 1000 && !mCursorChanged) ||
      int32_t(now - mNextDrawAllowed) < 0) {
    mUpdatedSinceDraw = false;
    return false;
  }
  ++mDrawCount;
  mDrawTimeTotal += int(Tick() - now);
  if (mOverlayOn && mOverlayImage && mDDInterface && mDDInterface->GetScreenImage()) {
    // Lower right corner; the demo time above the frame rate or mouse position.
    Graphics g(mDDInterface->GetScreenImage());
    const int overlayHeight = mOverlayImage->GetHeight();
    g.DrawImage(mOverlayImage.get(), mWidth - mOverlayImage->GetWidth() - 10,
                mHeight - overlayHeight - 10);
    if (mPlayingDemo && mDemoTimeImage)
      g.DrawImage(mDemoTimeImage.get(), mWidth - mDemoTimeImage->GetWidth() - 10,
                  mHeight - overlayHeight - mDemoTimeImage->GetHeight() - 15);
  }
  // Paced to the display's refresh only where the frames are seen: a replay without a screen
  // drawing several times an update would otherwise wait a refresh at every draw.
  if (mWaitForVSync && mWindowed && mDDInterface && platform::GetWindowSystem().ShowsFrames()) {
    const uint32_t refresh = uint32_t(std::max(1, mDDInterface->mMsPerRefresh.load()));
    const uint32_t since = Tick() - mLastDrawTime;
    if (since < refresh)
      SleepMs(refresh - since);
  }
  const uint32_t t0 = Tick();
  mLastDrawTime = t0;
  // Nothing drawn: the screen is shown whole at least once a second.
  if (!drew && !mCursorChanged)
    mUnpresentedWhole = true;
  const Rect part = mUnpresentedPart;
  Redraw(mUnpresentedWhole ? nullptr : &part);
  mUnpresentedWhole = false;
  mUnpresentedPart = Rect();
  AccumulateElapsedTime();
  const uint32_t t1 = Tick();
  mLastPresentTime = int(t1 - t0);
  if (mLoadingThrottle) {
    // While loading, frames are at least 50 ms apart.
    uint32_t next = mNextDrawAllowed + std::max<uint32_t>(t1 - now, 15) + 35;
    if (int32_t(next - t1) < 0)
      next = t1;
    mNextDrawAllowed = next;
  } else {
    mNextDrawAllowed = t1;
  }
  mUpdatedSinceDraw = false;
  mCursorChanged = false;
  return true;
}

void LarkAppBase::CheckScreenSaverIdle(uint32_t now) {
  mLastIdleCheck = now;
  if (!mWindowed || mScreenSaverMode) {
    if (mScreenSaverIdle) {
      mScreenSaverIdle = false;
      ResetAccumulator();
      mWidgetManager->MarkAllDirty();
    }
    return;
  }
  platform::WindowSystem& windows = platform::GetWindowSystem();
  if (now - mSaverLastRefresh > 10000) {
    const platform::ScreenSaverState saver = windows.ScreenSaver();
    mIdleThreshold = uint32_t(std::max(saver.timeoutSeconds - 2, 1)) * 1000;
    mSaverActive = saver.active;
    mSaverLastRefresh = now;
    if (!mSaverActive)
      mScreenSaverIdle = false;
  }
  if (!mSaverActive)
    return;
  // Idle time is measured on the input clock, which stands still while the application is
  // inactive or minimised; the last input was stamped with it.
  const uint32_t idle = (now - mInactiveTime) - mLastInputTime;
  if (mScreenSaverIdle) {
    if (windows.ScreenSaver().running || idle >= mIdleThreshold)
      return;
    // Back from idle: the time away is not owed to the game.
    mScreenSaverIdle = false;
    ResetAccumulator();
    mWidgetManager->MarkAllDirty();
  } else if (idle > mIdleThreshold) {
    mScreenSaverIdle = true;
  }
}

void LarkAppBase::Redraw(const Rect* rect) {
  if (mDrawing || mShutdown || mScreenSaverIdle || !mDDInterface)
    return;
  if (mDDInterface->Redraw(rect)) {
    if (mDisplayLost) {
      mDisplayLost = false;
      mLastRestoreAttempt = 0;
    }
    return;
  }
  mDisplayLost = true;
  const uint32_t now = Tick();
  const bool minimised = mWindow && mWindow->IsMinimised();
  if (!((mActive || (mWindowed && now - mLastRestoreAttempt > 1000)) && !minimised))
    return;
  mLastRestoreAttempt = now;
  mWidgetManager->SetScreenImage(nullptr);
  BeforeDisplayInitHook();
  FreeAllNativeImageData();
  const int result = mDDInterface->Init(mDisplayWindow.get(), mWindowed);
  DemoRecordDisplaySetup();
  if (result == DDInterface::RESULT_INVALID_COLORDEPTH && mWindowedRequested) {
    if (!mActive)
      return;
    SwitchScreenModeWindowed(false);
    mWindowedUnavailable = true;
    return;
  }
  if (result == DDInterface::RESULT_3D_FAIL) {
    Set3DAcceleration(false, true);
    return;
  }
  if (result != DDInterface::RESULT_OK)
    return;
  ApplyAllImagePendingChanges();
  mWidgetManager->SetScreenImage(mDDInterface->GetScreenImage());
  mWidgetManager->MarkAllDirty();
}

} // namespace Lark
