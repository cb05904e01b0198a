// The application object's life cycle: construction, start-up, the background threads,
// shutdown and teardown.
#include "lark/app/LarkAppBase.h"

#include "lark/app/AppDisplayWindow.h"
#include "lark/app/DebugAids.h"
#include "lark/app/Diagnostics.h"
#include "lark/base/Common.h"
#include "lark/base/MersenneTwister.h"
#include "lark/base/SysInfo.h"
#include "lark/resources/ResourceManager.h"
#include "lark/sound/BassMusicInterface.h"
#include "lark/sound/DSoundManager.h"
#include "lark/sound/FModMusicInterface.h"
#include "lark/sound/MusicInterface.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/Crash.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <cstdio>
#include <cstdlib>

namespace Lark {

namespace {

std::atomic<LarkAppBase*> gApp{nullptr};

// The debugger output of the system: shown on stderr when LARK_DEBUG is set.
void DebugOutput(const std::string& text) {
  if (std::getenv("LARK_DEBUG"))
    std::fputs(text.c_str(), stderr);
}

// A 32x32 monochrome cursor from a picture: 'X' black, 'o' white, anything else clear.
platform::CursorShape ShapeFromArt(const char* const* rows, int hotX, int hotY) {
  platform::CursorShape shape;
  shape.hotX = hotX;
  shape.hotY = hotY;
  shape.andMask.assign(4 * 32, 0xFF);
  shape.xorMask.assign(4 * 32, 0x00);
  for (int y = 0; y < 32 && rows[y]; ++y) {
    for (int x = 0; rows[y][x] && x < 32; ++x) {
      const char c = rows[y][x];
      const uint8_t bit = uint8_t(0x80 >> (x % 8));
      if (c == 'X' || c == 'o')
        shape.andMask[y * 4 + x / 8] &= uint8_t(~bit);
      if (c == 'o')
        shape.xorMask[y * 4 + x / 8] |= bit;
    }
  }
  return shape;
}

// A pointing hand, index finger up; hot spot at the finger tip (11, 4).
const char* const kHandArt[32] = {"",
                                  "",
                                  "",
                                  "",
                                  "          XX",
                                  "         XooX",
                                  "         XooX",
                                  "         XooX",
                                  "         XooX",
                                  "         XooXXX",
                                  "         XooXooXX",
                                  "         XooXooXoXX",
                                  "      XX XooXooXooXX",
                                  "     XooXXooooooooXoX",
                                  "     XoooXoooooooooooX",
                                  "      XooXooooooooooX",
                                  "       XoooooooooooooX",
                                  "       XoooooooooooooX",
                                  "        XooooooooooooX",
                                  "        XoooooooooooX",
                                  "         XooooooooooX",
                                  "         XoooooooooX",
                                  "          XooooooooX",
                                  "          XXXXXXXXXX",
                                  nullptr};

// An open hand with four raised fingers; hot spot in the palm (15, 10).
const char* const kDragArt[32] = {"",
                                  "",
                                  "",
                                  "             XX",
                                  "          XXXooXXX",
                                  "         XooXooXooX",
                                  "         XooXooXooXX",
                                  "       XXXooXooXooXoX",
                                  "      XooXooXooXooXoX",
                                  "      XooXooooooooooX",
                                  "      XoooooooooooooX",
                                  "   XX XoooooooooooooX",
                                  "  XooXXoooooooooooooX",
                                  "  XoooXooooooooooooX",
                                  "   XoooooooooooooooX",
                                  "    XooooooooooooooX",
                                  "     XoooooooooooooX",
                                  "      XooooooooooooX",
                                  "       XooooooooooX",
                                  "        XoooooooooX",
                                  "        XXXXXXXXXXX",
                                  nullptr};

} // namespace

LarkAppBase* LarkAppBase::Get() { return gApp.load(); }

LarkAppBase::LarkAppBase() {
  mStringTable = {
      {"DIALOG_BUTTON_OK", "OK"},
      {"DIALOG_BUTTON_CANCEL", "CANCEL"},
      {"UPDATE_CHECK_TITLE", "Update Check"},
      {"UPDATE_CHECK_BODY", "Checking if there are any updates available for this product ..."},
      {"UP_TO_DATE_TITLE", "Up to Date"},
      {"UP_TO_DATE_BODY", "There are no updates available for this product at this time."},
      {"NEW_VERSION_TITLE", "New Version"},
      {"NEW_VERSION_BODY", "There is an update available for this product.  Would you like to "
                           "visit the web site to download it?"},
  };
  mProductVersion = GetProductVersion(platform::ExecutablePath());
  // The thread that makes the application is its main thread; Init confirms it.
  mMainThreadSystemId = platform::CurrentThreadId();
  mConstructionTick = platform::GetClock().TickCount();
  mLastDrawTime = mConstructionTick;
  mNextDrawAllowed = mConstructionTick;
  mDemoFileName = mDemoPrefix + ".dmo";
  if (const char* draws = std::getenv("LARK_DRAWS_PER_UPDATE");
      draws && draws[0] >= '0' && draws[0] <= '9' && draws[1] == '\0')
    mDrawsPerUpdate = draws[0] - '0';
  mWidgetManager = std::make_unique<WidgetManager>(this);
  mResourceManager = std::make_unique<ResourceManager>(this);
  gApp = this;
  SetProductVersionReader([this](const std::string& path) { return GetProductVersion(path); });
}

LarkAppBase::~LarkAppBase() {
  Shutdown();
  AskToKeep3D();
  WriteDemoFile();
  // The loading thread may still use the display and the resources: it ends first.
  WaitForLoadingThread();
  StopBackgroundThreads();
  // The dialogs leave the manager before it goes.
  DeleteDialogs();
  // Loaded resources belong to the display and the sound manager: they go while both exist.
  if (mResourceManager)
    mResourceManager->UnloadGroup("");
  if (mWidgetManager)
    mWidgetManager->SetScreenImage(nullptr);
  mWidgetManager.reset();
  mDDInterface.reset();
  mMusicInterface.reset();
  mSoundManager.reset();
  mResourceManager.reset();
  if (mWindow)
    platform::GetWindowSystem().KillTimer(mWindow->Id(), 100);
  mDisplayWindow.reset();
  mWindow.reset();
  if (mHandCursor)
    platform::GetCursors().DestroyCursor(mHandCursor);
  if (mDraggingCursor)
    platform::GetCursors().DestroyCursor(mDraggingCursor);
  SetProductVersionReader(nullptr);
  LarkAppBase* self = this;
  gApp.compare_exchange_strong(self, nullptr);
  mSingleInstance.reset();
  for (auto& entry : mSafeDeleteList)
    delete entry.second;
  mSafeDeleteList.clear();
}

void LarkAppBase::Init() {
  mMainThreadId = std::this_thread::get_id();
  mMainThreadSystemId = platform::CurrentThreadId();
  if (mShutdown)
    return;
  // The DirectDraw and DirectSound stand-ins are part of the program: they are never missing.
  if (!mCommandLineParsed)
    ParseCommandLine();
  // Demo files are named as the user sees them: from the folder the program was started in,
  // before it moves into its own folder below.
  if (!mDemoFileName.empty() && mDemoFileName[0] != '/' && mDemoFileName[0] != '\\') {
    const std::string startFolder = platform::GetWorkingFolder();
    if (!startFolder.empty())
      mDemoFileName = AddTrailingSlash(startFolder, false) + mDemoFileName;
  }
  if (mRecordingDemo) {
    const std::string folder = GetFileDir(mDemoFileName);
    if (!folder.empty() && !platform::FolderExists(folder)) {
      mRecordingDemo = false;
      FatalMessage("Cannot record the demo into " + mDemoFileName + ": the folder " + folder +
                   " does not exist.");
      DoExit(1);
    }
  }
  if (mScreenSaverMode)
    mSingleInstanceCheck = false;
  if (mSingleInstanceCheck) {
    auto outcome = platform::SingleInstance::Claim(mProdName, &mSingleInstance);
    // The first copy has been asked to come to the front; this one says why it goes.
    if (outcome == platform::SingleInstance::Outcome::AlreadyRunning) {
      const std::string text = mTitle + " is already running. Its window has been brought "
                                        "to the front; this copy closes.";
      std::fprintf(stderr, "%s\n", text.c_str());
      platform::GetMessageBoxes().Show(mTitle, text, platform::BoxButtons::Ok,
                                       platform::BoxIcon::Information);
      DoExit(0);
    }
  }
  const std::string exePath = platform::ExecutablePath();
  const size_t cut = exePath.find_last_of("\\/");
  if (cut != std::string::npos) {
    const std::string folder = exePath.substr(0, cut);
    if (!KeepCurrentDir(folder))
      platform::SetWorkingFolder(folder);
  }
  mRandSeed = platform::GetClock().TickCount();
  SRand(mRandSeed);
  if (mPlayingDemo) {
    std::string error;
    // A demo that cannot be played is refused like any other bad option.
    if (!ReadDemoFile(&error)) {
      mPlayingDemo = false;
      RefuseOption(error);
    }
  }
  BeforeSettingsHook();
  // The run-time generator starts from the same seed, so a replay draws the same numbers.
  std::srand(mRandSeed);
  LoadSettings();

  auto& cursors = platform::GetCursors();
  mHandCursor = cursors.CreateCursor(ShapeFromArt(kHandArt, 11, 4));
  mDraggingCursor = cursors.CreateCursor(ShapeFromArt(kDragArt, 15, 10));

  BeforeWindowHook();
  mWidgetManager->Resize(mWidth, mHeight);
  if (mWindowedRequested) {
    // A window that cannot fit on the desktop runs full screen instead.
    platform::WindowSystem& windows = platform::GetWindowSystem();
    platform::ScreenRect work = windows.WorkArea();
    platform::FrameBorders borders = windows.DefaultBorders();
    if (mWidth >= work.width || mHeight >= work.height - borders.top)
      mWindowedRequested = false;
  }
  MakeWindow();
  if (mPlayingDemo && DemoTakeRecord(DEMO_DISPLAY_SETUP)) {
    mWindowedRequested = mDemo.mBuffer.ReadBoolean();
    mRefreshRate = mDemo.mBuffer.ReadByte();
  }
  if (!mSoundManager)
    mSoundManager = std::make_unique<DSoundManager>(mNoSound ? nullptr : mWindow.get(), mUseFMod);
  SetSfxVolume(mSfxVolume);
  mMusicInterface.reset(CreateMusicInterface(mWindow.get()));
  SetMusicVolume(mMusicVolume);
  if (mScreenSaverMode) {
    mCursorKind = 7;
    EnforceCursor();
  }
  InitHook();
  mInitialized = true;
}

void LarkAppBase::Start() {
  if (mShutdown)
    return;
  if (!mCursorThreadRunning) {
    mCursorThreadRunning = true;
    mCursorThread = std::thread([this] { CursorThreadProc(); });
  }
  if (mStartLoadingThread)
    StartLoadingThread();
  if (mWindow) {
    mWindow->Show();
    mWindow->Raise();
  }
  const uint32_t t0 = platform::GetClock().TickCount();
  mInMainLoop = true;
  mLastInputTime = t0;
  mInputClock = t0;
  // A recorded or replayed run starts its update time at 0, so both see the same times.
  mAppClock = (mRecordingDemo || mPlayingDemo) ? 0 : t0;
  mLastTimerTick = t0;
  RunLoop();
  ProcessSafeDeleteList();
  mInMainLoop = false;
  WaitForLoadingThread();

  const uint32_t elapsed = platform::GetClock().TickCount() - t0;
  std::string stats = FormatString("Seconds       = %g\r\n", elapsed * 0.001);
  stats += FormatString("Sleep Count   = %d\r\n", mSleepCount);
  stats += FormatString("Update Count  = %d\r\n", mUpdateCount);
  stats += FormatString("Draw Count    = %d\r\n", mDrawCount.load());
  stats += FormatString("Draw Time     = %d\r\n", mDrawTimeTotal);
  stats += FormatString("Screen Blt    = %d\r\n", mLastPresentTime);
  if (mDrawTimeTotal + mLastPresentTime > 0)
    stats += FormatString("Avg FPS       = %d\r\n",
                          mDrawCount * 1000 / (mDrawTimeTotal + mLastPresentTime));
  DebugOutput(stats);
  DemoPrintOutcome();
  AfterMainLoopHook();
  SaveSettings();
}

void LarkAppBase::Shutdown() {
  if (mMainThreadId != std::thread::id() && std::this_thread::get_id() != mMainThreadId) {
    mShutdownRequested = true;
    return;
  }
  if (mShutdown)
    return;
  mLeaveStepLoop = true;
  mShutdown = true;
  WakeCursorThread();
  ShutdownHook();
  if (mCursorThread.joinable())
    mCursorThread.join();
  if (mMusicInterface)
    mMusicInterface->StopAllMusic();
  if (mPlayingDemo) {
    SetMusicVolume(mDemoSavedMusicVolume);
    SetSfxVolume(mDemoSavedSfxVolume);
  }
  if (mWindow)
    mWindow->Hide();
  if (mSettingsLoaded)
    SaveSettings();
}

void LarkAppBase::StopBackgroundThreads() {
  mShutdown = true;
  WakeCursorThread();
  if (mCursorThread.joinable() && mCursorThread.get_id() != std::this_thread::get_id())
    mCursorThread.join();
  if (mLoadingThread.joinable() && mLoadingThread.get_id() != std::this_thread::get_id())
    mLoadingThread.join();
}

void LarkAppBase::DoExit(int code) {
  if (code == 0)
    code = mExitStatus;
  // The full-screen mode is a desktop-sized window: there is no display mode to restore.
  if (mMainThreadId != std::thread::id() && std::this_thread::get_id() != mMainThreadId) {
    // Called from the loading thread: the main thread still runs and owns the threads, so
    // the process ends here without tearing down what it is using.
    mShutdown = true;
    std::fflush(nullptr);
    std::_Exit(code);
  }
  // The background threads end before the process does, so none runs into torn-down state.
  StopBackgroundThreads();
  std::exit(code);
}

void LarkAppBase::LoadResourceManifest() {
  if (!mResourceManager->ReadManifestFile("properties\\resources.xml")) {
    FatalMessage(mResourceManager->GetErrorMessage());
    DoExit(1);
  }
}

// A start that ends in the fatal box is a failure, and says so in its exit status.
void LarkAppBase::ShowResourceError(bool exit) {
  FatalMessage(mResourceManager->GetErrorMessage());
  if (exit)
    DoExit(1);
}

void LarkAppBase::HideForExit() {
  SetMusicVolume(0);
  if (mWindow)
    mWindow->Hide();
  mHiddenForExit = true;
  EnforceCursor();
}

double LarkAppBase::GetLoadingProgress() {
  if (mLoadingComplete)
    return 1.0;
  const int total = mNumLoadingSteps;
  if (!mLoadingThreadStarted || total == 0)
    return 0.0;
  return std::min(1.0, double(mLoadingStepsDone) / double(total));
}

void LarkAppBase::WaitForLoadingThread() {
  if (mLoadingThread.joinable() && mLoadingThread.get_id() != std::this_thread::get_id())
    mLoadingThread.join();
}

void LarkAppBase::StartLoadingThread() {
  if (mLoadingThreadStarted)
    return;
  mLoadingThrottle = true;
  mLoadingThreadStarted = true;
  mLoadingThread = std::thread([this] { LoadingThreadEntry(); });
}

void LarkAppBase::LoadingThreadEntry() {
  LoadingThreadProc();
  DebugOutput(FormatString("Resource Loading Time: %d\r\n",
                           int(platform::GetClock().TickCount() - mConstructionTick)));
  mLoadingThreadDone = true;
}

void LarkAppBase::CursorThreadProc() {
  int lastX = 0, lastY = 0;
  while (!mShutdown) {
    // The main thread keeps the pointer position from the input it handles; only it may
    // ask the window system.
    int x = mMouseX, y = mMouseY;
    bool waiting = x != lastX || y != lastY;
    if (mDDInterface) {
      if (mDrawCount > 0) {
        lastX = mDDInterface->mDrawnCursorX;
        lastY = mDDInterface->mDrawnCursorY;
      }
      waiting = false;
      if (x != lastX || y != lastY) {
        const uint32_t behind = platform::GetClock().TickCount() - mNextDrawAllowed;
        if (behind > uint32_t(mDDInterface->mMsPerRefresh + 5)) {
          mDDInterface->SetCursorPos(x, y);
          lastX = x;
          lastY = y;
        } else {
          mDDInterface->mCursorX = x;
          mDDInterface->mCursorY = y;
          waiting = true;
        }
      }
    }
    // A move that the main thread's frames have not shown yet is looked at again after a real
    // 10 ms pause (not game time: a test's hand-driven clock must not be moved by this
    // thread). Otherwise there is nothing to do until the pointer moves.
    std::unique_lock lock(mCursorWakeLock);
    if (waiting)
      mCursorWake.wait_for(lock, std::chrono::milliseconds(10),
                           [this] { return mShutdown.load(); });
    else
      mCursorWake.wait(lock, [&] { return mShutdown || mMouseX != x || mMouseY != y; });
  }
  mCursorThreadRunning = false;
}

void LarkAppBase::SetMousePosition(int x, int y) {
  mMouseX = x;
  mMouseY = y;
  WakeCursorThread();
}

void LarkAppBase::WakeCursorThread() {
  // Taken and let go, so the thread is either before its look at the position or waiting.
  { std::lock_guard lock(mCursorWakeLock); }
  mCursorWake.notify_all();
}

MusicInterface* LarkAppBase::CreateMusicInterface(void* window) {
  if (mNoSound)
    return new MusicInterface();
  if (mUseFMod)
    return new FModMusicInterface(window);
  return new BassMusicInterface(window);
}

std::string LarkAppBase::GetProductVersion(const std::string& path) {
  return platform::ProductVersionOf(path);
}

std::string LarkAppBase::GetString(const std::string& id, const std::string& defaultText) const {
  auto it = mStringTable.find(id);
  return it == mStringTable.end() ? defaultText : it->second;
}

void LarkAppBase::SetString(const std::string& id, const std::string& text) {
  mStringTable[id] = text;
}

std::string LarkAppBase::GetErrorName(int32_t result) const {
  return GetDirectXErrorString(result);
}

// ---- services the loop and the window use ----

void LarkAppBase::SafeDelete(DeferredDeletable* object) {
  mSafeDeleteList.push_back({mStepDepth, object});
}

void LarkAppBase::ProcessSafeDeleteList() {
  ProfilerPauser pause;
  for (auto it = mSafeDeleteList.begin(); it != mSafeDeleteList.end();) {
    if (it->first < mStepDepth) {
      ++it;
      continue;
    }
    DeferredDeletable* object = it->second;
    it = mSafeDeleteList.erase(it);
    delete object;
  }
}

void LarkAppBase::Mute(bool autoMute) {
  ++mMuteCount;
  if (autoMute)
    ++mAutoMuteCount;
  SetMusicVolume(mMusicVolume);
  SetSfxVolume(mSfxVolume);
}

void LarkAppBase::Unmute(bool autoMute) {
  if (mMuteCount <= 0)
    return;
  --mMuteCount;
  if (autoMute)
    --mAutoMuteCount;
  SetMusicVolume(mMusicVolume);
  SetSfxVolume(mSfxVolume);
}

void LarkAppBase::SetMusicVolume(double volume) {
  mMusicVolume = volume;
  if (mMusicInterface)
    mMusicInterface->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void LarkAppBase::SetSfxVolume(double volume) {
  mSfxVolume = volume;
  if (mSoundManager)
    mSoundManager->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void LarkAppBase::SetCursor(int kind) {
  mCursorKind = kind;
  EnforceCursor();
}

void LarkAppBase::CopyToClipboard(const std::string& text) {
  if (!mPlayingDemo)
    platform::GetClipboard().SetText(text);
}

std::string LarkAppBase::GetClipboardText() {
  std::string text;
  if (!mPlayingDemo)
    text = platform::GetClipboard().GetText().value_or(std::string());
  // A replay gets the text the recording got.
  DemoSyncString(&text);
  return text;
}

} // namespace Lark
