// The framework's application object: window, message queue, fixed-step main loop,
// settings, command line, background threads and the services they share. A program derives
// its application from it, makes exactly one, calls Init, then Start, and deletes it.
#pragma once

#include "lark/app/DemoFile.h"
#include "lark/app/DemoStream.h"
#include "lark/base/CritSect.h"
#include "lark/base/PerfTimer.h"
#include "lark/fonts/SysFont.h"
#include "lark/graphics/D3DInterface.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/ImageHost.h"
#include "lark/resources/ResourceHost.h"
#include "lark/widgets/AppWidgetManager.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/WidgetHost.h"
#include "platform/Cursors.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Lark {

class MusicInterface;
class ResourceManager;
class SoundManager;
class AppDisplayWindow;
class DemoDialogs;

// An object whose deletion waits for the end of the current loop step.
class DeferredDeletable {
public:
  virtual ~DeferredDeletable() = default;
};

class DDImage;
class Dialog;
class Image;
class WidgetManager;

class LarkAppBase : public DisplayHost,
                    public D3DHost,
                    public WidgetHost,
                    public ImageHost,
                    public ResourceHost,
                    public DialogListener,
                    public ButtonListener {
public:
  LarkAppBase();
  ~LarkAppBase() override;
  LarkAppBase(const LarkAppBase&) = delete;
  LarkAppBase& operator=(const LarkAppBase&) = delete;

  // ---- life cycle ----
  // The start-up sequence: command line, single instance, working folder, seed, settings,
  // cursors, window and display, sound and music.
  virtual void Init();
  // Starts the background threads, shows the window, runs the main loop until shutdown and
  // saves the settings.
  virtual void Start();
  // Ends the main loop; from another thread it only asks the main thread to do so.
  virtual void Shutdown();
  // Restores the desktop, stops and joins the background threads, then ends the process.
  // A code of 0 after a fatal error becomes 1: a run that showed a fatal error failed.
  [[noreturn]] void DoExit(int code);
  // What the process should end with once Start returns: 1 when a fatal error was shown
  // (a resource that would not load, a demo that could not be played), else 0.
  int GetExitStatus() const { return mExitStatus; }
  virtual void HideForExit();
  virtual void InitHook() {}
  virtual void ShutdownHook() {}
  virtual void AfterMainLoopHook() {}
  virtual void BeforeSettingsHook() {}
  virtual void BeforeWindowHook() {}
  virtual void BeforeDisplayInitHook() {}
  virtual bool KeepCurrentDir(const std::string& /*folder*/) { return false; }

  // ---- resources ----
  // Reads "properties\\resources.xml" (from the images pack when one is open, else the loose
  // file) into the resource manager; on failure shows the manager's error in the FATAL ERROR
  // box and ends the process with code 1.
  void LoadResourceManifest();
  // Shows the resource manager's recorded error in the FATAL ERROR box; ends the process
  // with code 1 when exit is true, and otherwise leaves 1 as the exit status.
  void ShowResourceError(bool exit);

  // ---- loading thread ----
  virtual void LoadingThreadProc() {}
  virtual void LoadingCompleted() {}
  virtual double GetLoadingProgress();
  void StartLoadingThread();
  void WaitForLoadingThread();

  // ---- main loop ----
  virtual void RunLoop();
  virtual bool UpdateApp();
  bool ProcessStep(bool* updated) override;
  virtual bool Process(bool allowSleep = true);
  virtual bool DoUpdateFrames();
  virtual void UpdateFrames();
  virtual void UpdateFramesF(float /*fraction*/) {}
  virtual bool DrawIfDirty();
  // With the draws-per-update switch on: the whole screen, drawn mDrawsPerUpdate times.
  void DrawAfterUpdate();
  virtual void Redraw(const Rect* rect = nullptr);
  void AccumulateElapsedTime();
  // Forgets real time owed to the game (after a pause that must not become a burst).
  void ResetAccumulator();
  // Enters or leaves the idle state against the desktop's screen-saver timeout (windowed).
  void CheckScreenSaverIdle(uint32_t now);
  // Whether the loop looks for a later copy's request now (the first time, then every 250 ms).
  bool InstanceLookDue();

  // ---- window and input ----
  virtual void MakeWindow();
  // The window procedure: handles a record at once or queues it; the result of the system's
  // window procedure.
  virtual int32_t WindowProc(const platform::Message& message);
  // Handles the oldest queued record (or all with single = false); whether records remain.
  bool ProcessDeferredMessages(bool single);
  void UpdateFocusState();
  virtual bool KeyDownEarly(int /*key*/, bool /*ctrl*/, bool /*alt*/) { return false; }
  virtual bool IsAltKeyUsed(int key);
  virtual void CloseRequested() {}
  virtual void GotFocus() {}
  virtual void LostFocus() {}
  virtual void EnforceCursor();
  // Screen-saver mode: the first look at every record; true when it answered it.
  bool ScreenSaverFilter(const platform::Message& message, int32_t* result);

  // ---- screen modes ----
  virtual void SwitchScreenMode(bool windowed, bool is3D, bool force = false);
  virtual void SwitchScreenModeWindowed(bool windowed);
  // The requested mode made again (new window and display).
  virtual void ReapplyScreenMode();
  virtual void Set3DAcceleration(bool is3D, bool reinit = true);

  // ---- settings, registry, command line ----
  virtual void LoadSettings();
  virtual void SaveSettings();
  bool RegistryWrite(const std::string& valueName, uint32_t type, const void* data,
                     uint32_t length);
  bool RegistryWriteString(const std::string& valueName, const std::string& value);
  bool RegistryRead(const std::string& valueName, uint32_t* type, void* data, uint32_t* length);
  void RegistryErase(const std::string& valueName);
  // The command line as one text, rebuilt from argv (arguments with blanks quoted).
  void SetCommandLine(int argc, const char* const* argv);
  virtual void ParseCommandLine();
  virtual void ParseCommandLineText(const std::string& text);
  virtual void HandleOption(const std::string& name, const std::string& value);
  // A command-line option that cannot be followed: the text on stderr and in the fatal
  // message box, then the program ends with status 2.
  [[noreturn]] void RefuseOption(const std::string& text);
  // The highest numbered demo file (prefix + n + ".dmo") present; deletes the oldest when
  // keep or more exist (keep > 0). 0 when there is none.
  int FindDemoNumbers(int keep);

  // ---- services used by the loop and the window ----
  virtual void SafeDelete(DeferredDeletable* object);
  void ProcessSafeDeleteList();
  virtual void Mute(bool autoMute = false);
  virtual void Unmute(bool autoMute = false);
  virtual bool IsMuted() const { return mMuteCount > 0; }
  virtual void SetMusicVolume(double volume);
  virtual void SetSfxVolume(double volume);
  virtual MusicInterface* CreateMusicInterface(void* window);
  virtual std::string GetProductVersion(const std::string& path);
  std::string GetString(const std::string& id, const std::string& defaultText) const;
  void SetString(const std::string& id, const std::string& text);

  // ---- demo recording and playback ----
  // Recording: starts a record at the current update; false (nothing written) when not
  // recording or shut down. The caller writes the fields.
  bool DemoBeginRecord(bool shortForm, int command);
  // Playback: reads the next record's prefix when none is pending; whether it is due now.
  bool DemoReadRecordPrefix();
  // Playback: takes the next record when it is the long-form command a synchronous reader
  // expects. A record of another kind stays pending (the stream stays in step); false then,
  // and also after shutdown, a close through the window or at the end of the stream.
  bool DemoTakeRecord(int command);
  // Applies the input records due at the current update.
  virtual void PlayDemoCommands();
  // Playback: whether the pending record still has bits more bits of fields; a record cut
  // short ends the replay as damaged (false then).
  bool DemoFieldsPresent(int bits);
  // Ends the replay of a stream that cannot be followed: "Invalid demo file." and the reason
  // in a box, then an orderly shutdown. Once per run.
  void DemoPlaybackFailed(const std::string& reason);
  // Reports, once, a replay that ended before or ran past the recorded total.
  void DemoReportEnd(const std::string& text);
  // After a replay: whether it reached the update its recording ended at, ended before it,
  // ran past it or failed; printed on stdout when the main loop ends.
  std::string DemoOutcome() const;
  void DemoPrintOutcome();
  // Playback: an update was held back. A due record that only its reader takes, with no
  // thread left that could read it, holds the replay back for good: after a bounded number
  // of loop passes the replay ends as damaged.
  void DemoNoteHeldBack();
  // Records the input of a queued message before it is handled.
  void DemoRecordMessage(const platform::Message& message);
  void DemoSyncBuffer(Buffer* buffer);
  void DemoSyncBool(bool* value);
  void DemoSyncString(std::string* text);
  // A whole file into the buffer; during playback the recorded outcome instead.
  bool ReadBufferFromFile(const std::string& fileName, Buffer* buffer, bool doNotRecord = false);
  void DemoRecordDisplaySetup();
  bool ReadDemoFile(std::string* error);
  void WriteDemoFile();
  // HTTP results: a transfer records its changed result, and in playback asks for the due
  // result of its id (false while none is due for it).
  void DemoRecordHttpResult(int transferId, int resultCode, const std::string& content);
  bool DemoTakeHttpResult(int transferId, int* resultCode, std::string* content);
  // The playback keys; true when the character was one of them.
  bool DemoKeyChar(char key);
  // The jump of the jump dialog: text is the time before the demo's end ("m:ss", "h:mm:ss"
  // or seconds); it is kept as "DemoJumpTime" and sets the jump target.
  int DemoJumpTargetFor(const std::string& text) const;
  void DemoJumpToTime(const std::string& text);
  void DemoSoundToggle();
  // The developer dialogs of playback (the J and L keys), drawn over the game; while one is
  // open the replay stands still and the viewer's live input reaches only it.
  void DemoJumpDialog();
  void DemoMarkerListDialog();
  bool IsDemoDialogOpen() const;
  void DemoDialogInput(const platform::Message& message);
  // Draws the game's widgets, and an open developer dialog over them; whether anything was
  // drawn.
  bool DrawScreenAndDemoDialogs();
  // Runs the fast-forward toward the jump target; true when it did any work.
  bool DemoFastForward();
  // The hardware test's outcome through the demo.
  void SyncD3DTestResult(std::string& failure, std::string& warning, bool& fresh) override;

  DemoStream mDemo;
  int mDemoTotalUpdates = 0;
  int mDemoMouseX = 0;
  int mDemoMouseY = 0;
  bool mDemoLoadingComplete = false;
  std::vector<DemoMarker> mDemoMarkers;
  int mDemoJumpTarget = 0;
  bool mDemoJumpToEnd = false;
  bool mDemoSingleStep = false;
  bool mDemoMutedForJump = false;
  uint32_t mDemoDrawTimer = 0;
  double mDemoSavedMusicVolume = 0.0;
  double mDemoSavedSfxVolume = 0.0;
  int mRefreshRate = 100;
  bool mDemoFailed = false;
  bool mDemoEndReported = false;
  // Loop passes for which a due record nobody reads has held the replay back.
  int mDemoStallChecks = 0;
  int mDemoStallPosition = -1;
  struct DemoDialogsDeleter {
    void operator()(DemoDialogs* dialogs) const;
  };
  std::unique_ptr<DemoDialogs, DemoDialogsDeleter> mDemoDialogs;

  // ---- DisplayHost ----
  int GetScreenWidth() const override { return mWidth; }
  int GetScreenHeight() const override { return mHeight; }
  int GetScreenBitCount() const override { return 32; }
  bool WantsD3DTest() const override { return mD3DTestWanted; }
  bool AutoD3DTest() const override { return mAutoD3DTest; }
  bool IsShowingPopup() const override { return mShowingPopup; }
  std::string GetErrorName(int32_t result) const override;
  void HardwareTestDone() override {}

  // ---- D3DHost (GetRegistry and RegistryWriteString serve it too) ----
  std::string GetRegistryKey() const override;
  bool IsMinimized() const override { return mMinimized; }
  bool IsPlayingDemo() const override { return mPlayingDemo; }

  // ---- WidgetHost ----
  bool IsActive() override { return mActive; }
  bool IsMouseBlocked() override { return mBlockMouseButtons; }
  void SetCursor(int kind) override;
  int GetCursor() override { return mCursorKind; }
  // (ImageHost and ResourceHost ask the same.)
  bool Is3DAccelerated() override { return mDDInterface && mDDInterface->mIs3D; }
  bool DrawsOpaqueAs565() override { return mDDInterface && mDDInterface->DrawsOpaqueAs565(); }
  void CopyToClipboard(const std::string& text) override;
  std::string GetClipboardText() override;

  // ---- dialogs ----
  // A new dialog (no component images); a derived application builds its own.
  virtual Dialog* NewDialog(int id, bool modal, const std::string& header, const std::string& lines,
                            const std::string& footer, int buttonMode);
  // Replaces any dialog of that id with a new one and adds it.
  virtual Dialog* ShowDialog(int id, bool modal, const std::string& header,
                             const std::string& lines, const std::string& footer, int buttonMode);
  // Takes ownership; a dialog of width 0 is placed at the top centre of the screen.
  virtual void AddDialog(int id, Dialog* dialog);
  void AddDialogObj(Dialog* dialog);
  bool RemoveDialogObj(Dialog* dialog);
  // Takes the dialog out of the map and the manager; it is deleted after the current step.
  bool RemoveDialog(int id) override;
  Dialog* GetDialog(int id);
  int GetDialogCount() const { return int(mDialogMap.size()); }
  DialogListener* GetDialogListener() override { return this; }
  // Dialog answers arrive as ButtonPress / ButtonDepress of dialog id + 2000 (yes, OK) or
  // + 3000 (no, cancel).
  void DialogButtonPress(int dialogId, int buttonId) override;
  void DialogButtonDepress(int dialogId, int buttonId) override;
  virtual void ModalOpened() {}
  virtual void ModalClosed() {}
  // The widget tree behind the manager interface, or null when another manager is in use.
  WidgetManager* GetWidgetTree();
  // Takes the dialog out of the map, the list and the manager without deleting it.
  Dialog* DetachDialog(int id);
  // Takes every dialog out and deletes it at once (teardown).
  void DeleteDialogs();

  // ---- cursor, sound, web pages ----
  // Kinds 0 to 7; others are ignored. The image is not owned.
  void SetCursorImage(int kind, Image* image);
  void SetCustomCursorsEnabled(bool enabled);
  void PlaySample(int soundId);
  void PlaySamplePan(int soundId, int pan);
  double GetMusicVolume() const { return mMusicVolume; }
  double GetSfxVolume() const { return mSfxVolume; }
  double GetMasterVolume();
  void SetMasterVolume(double volume);
  // Called with the URL when the desktop's handler cannot open it.
  using UrlOpenFailure = std::function<void(const std::string& url)>;
  // Hands the page to the desktop's handler without waiting for it; the same URL while one
  // is pending is not opened again. When the handler cannot be started, or reports later
  // that it found no program for the page, onFailed is called: at once (and the result is
  // false), or from the timer tasks of a later step, so the loop never waits on the handler.
  bool OpenUrl(const std::string& url, bool quitWhenOpened = false,
               UrlOpenFailure onFailed = nullptr);
  // Takes the verdicts of the handlers that have finished; part of the timer tasks.
  void PollUrlOpeners();
  virtual void UrlOpenFailed(const std::string& url);
  virtual void UrlOpenSucceeded(const std::string& url);
  // The timer's judgement of a pending open: inactive for 8 s means the browser came up,
  // still active after 12 s means it did not (both only after 5 s without a stall).
  void UrlOpenTimeout(uint32_t now);
  // The hardware test ran and found no failure; and no warning either.
  // At exit: keeps a 3D setting changed during the run as "Is3D", asking first when the
  // hardware test did not vouch for it, and offers to switch 3D off after drawing problems.
  void AskToKeep3D();
  bool Is3DSupported() const;
  bool Is3DRecommended() const;
  // Stores the wish for a video-memory screen; the display always wraps its draw surface.
  void SetDisplayModeFlag(bool videoMemoryScreen) { mVideoMemoryScreen = videoMemoryScreen; }

  // ---- images ----
  // Every live memory image registers here; the set is changed under the display's lock.
  void AddMemoryImage(MemoryImage* image) override;
  void RemoveMemoryImage(MemoryImage* image) override;
  void Remove3DData(MemoryImage* image) override;
  NativeDisplay* GetNativeDisplay() override;
  void ApplyAllImagePendingChanges();
  void FreeAllNativeImageData();
  void FreeAllDerivedImageData();
  // A picture file as a new display image (the caller owns it); null when it cannot be read.
  DDImage* LoadImage(const std::string& fileName) override;
  DDImage* CopyImageRect(Image* image, const Rect& rect);
  DDImage* CopyImage(Image* image);
  bool CopyTexturesToImage(MemoryImage* image) override;

  // ---- ResourceHost (fonts and the resource manager) ----
  MemoryImage* CopyImage(MemoryImage* image) override;
  ImageHost* GetImageHost() override { return this; }
  DDInterface* GetDisplay() override { return mDDInterface.get(); }
  SoundManager* GetSoundManager() override { return mSoundManager.get(); }
  // The display's lock, or the set's own while there is no display.
  CritSect& ImageSetLock();

  std::set<MemoryImage*> mMemoryImages;
  CritSect mImageSetLock;

  std::map<int, Dialog*> mDialogMap;
  std::list<Dialog*> mDialogList;
  std::array<Image*, 8> mCursorImages{};
  // Handlers started by OpenUrl whose verdict has not come yet.
  struct UrlOpener {
    int id;
    std::string url;
    UrlOpenFailure onFailed;
  };
  std::vector<UrlOpener> mUrlOpeners;
  std::atomic<int> mExitStatus{0};
  bool mUrlOpenPending = false;
  bool mQuitWhenUrlOpened = false;
  std::string mUrlToOpen;
  uint32_t mUrlOpenTime = 0;
  bool m3DSettingChanged = false;
  bool mVideoMemoryScreen = false;

  // The single application object, or null.
  static LarkAppBase* Get();

  // ---- fields: application object ----
  uint32_t mRandSeed = 0;
  std::string mConfirmTitlePrefix;
  std::string mProdName = "Product";
  std::string mTitle = "LarkApp";
  std::string mRegKey;
  std::string mProductVersion;
  int mWidth = 640;
  int mHeight = 480;
  std::unique_ptr<platform::SingleInstance> mSingleInstance;
  bool mSingleInstanceCheck = true;
  uint32_t mLastInstanceLook = 0;
  bool mInstanceLooked = false;
  std::unique_ptr<AppWidgetManager> mWidgetManager;
  std::unique_ptr<ResourceManager> mResourceManager;
  std::unique_ptr<DDInterface> mDDInterface;
  std::unique_ptr<SoundManager> mSoundManager;
  std::unique_ptr<MusicInterface> mMusicInterface;
  std::thread::id mMainThreadId;
  uint64_t mMainThreadSystemId = 0; // as crash reports name threads
  uint32_t mConstructionTick = 0;
  bool mHiddenForExit = false;
  std::atomic<bool> mShutdown{false};
  bool mLeaveStepLoop = false;
  std::atomic<bool> mShutdownRequested{false};
  bool mInitialized = false;
  bool mInMainLoop = false;
  bool mCommandLineParsed = false;
  bool mClosedByWindow = false;
  bool mStartLoadingThread = true;
  std::atomic<bool> mLoadingThreadStarted{false};
  std::atomic<bool> mLoadingThreadDone{false};
  bool mLoadingComplete = false;
  bool mLoadingThrottle = false;
  std::atomic<int> mNumLoadingSteps{0};
  std::atomic<int> mLoadingStepsDone{0};
  std::atomic<bool> mCursorThreadRunning{false};
  platform::CursorId mHandCursor = 0;
  platform::CursorId mDraggingCursor = 0;
  std::map<std::string, std::string> mStringTable;

  // ---- fields: main loop ----
  int mUpdateInterval = 10;
  double mSpeed = 1.0;
  double mAccumulator = 0.0;
  uint32_t mLastAccumulation = 0;
  int mStepState = 0;
  int mStepDepth = 0;
  int mUpdatesSinceDraw = 0;
  bool mUpdatedSinceDraw = true;
  // What was drawn but not yet presented: the bounds of the drawn parts, or the whole screen.
  Rect mUnpresentedPart;
  bool mUnpresentedWhole = true;
  // A debug switch, LARK_DRAWS_PER_UPDATE=N (0 to 9): every update is followed by N draws
  // of the whole screen and the loop draws nothing else. -1, the default, lets the loop draw
  // when it likes. The game's state moves in its updates only, so a run (a replay above all)
  // ends the same at any N.
  int mDrawsPerUpdate = -1;
  bool mDrawDue = false;
  bool mDrawing = false;
  int mUpdateCount = 0;
  std::atomic<int> mDrawCount{0};
  int mSleepCount = 0;
  int mDrawTimeTotal = 0;
  int mLastPresentTime = 0;
  std::atomic<uint32_t> mLastDrawTime{0};
  std::atomic<uint32_t> mNextDrawAllowed{0};
  int mStepMode = 0;
  bool mPaused = false;
  bool mDisplayLost = false;
  uint32_t mLastRestoreAttempt = 0;
  bool mCursorChanged = false;
  // Updates and draws rest while the user is idle longer than the desktop's screen-saver
  // timeout; the saver's settings are read again every 10 s, the idle state once a second.
  bool mScreenSaverIdle = false;
  uint32_t mIdleThreshold = 60000;
  bool mSaverActive = true;
  uint32_t mSaverLastRefresh = 0;
  uint32_t mLastIdleCheck = 0;

  // ---- fields: window and input ----
  std::unique_ptr<platform::Window> mWindow;
  std::unique_ptr<AppDisplayWindow> mDisplayWindow;
  std::deque<platform::Message> mMessageQueue;
  bool mActive = true;
  bool mMinimized = false;
  bool mHasFocus = true;
  bool mMouseInWindow = false;
  bool mMuteOnLostFocus = true;
  bool mBlockMouseButtons = false;
  // The live keyboard's modifiers, from the window's own key records.
  bool mShiftDown = false;
  bool mCtrlDown = false;
  bool mAltDown = false;
  bool mWindowedRequested = true;
  bool mWindowed = true;
  bool mWindowedUnavailable = false;
  bool mFullScreenFailed = false;
  bool mAutoD3DTest = false;
  bool mD3DTestWanted = false;
  bool mScreenSaverMode = false;
  bool mAllowMonitorPowerOff = true;
  uint32_t mInputClock = 0;
  uint32_t mInactiveTime = 0;
  uint32_t mLastTimerTick = 0;
  uint32_t mAppClock = 0;
  uint32_t mLastInputTime = 0;
  uint32_t mLastStallTime = 0;
  std::atomic<int> mMouseX{0};
  std::atomic<int> mMouseY{0};
  // The cursor thread rests on this until the pointer moves or the application ends.
  std::mutex mCursorWakeLock;
  std::condition_variable mCursorWake;
  bool mShowingPopup = false;
  int mCursorKind = 0;

  // ---- fields: settings and command line ----
  double mMusicVolume = 0.85;
  double mSfxVolume = 0.85;
  int mMuteCount = 0;
  int mAutoMuteCount = 0;
  int mPreferredX = -1;
  int mPreferredY = -1;
  bool mCustomCursorsEnabled = false;
  bool mWaitForVSync = false;
  bool mSettingsLoaded = false;
  bool mNoSound = false;
  bool mUseFMod = false;
  bool mRecordingDemo = false;
  bool mPlayingDemo = false;
  std::string mDemoPrefix = "larkapp";
  std::string mDemoFileName;
  std::string mCommandLine;
  // Where the settings live: the file store under the configuration folder unless a test
  // or the program installs another (not owned when set through SetRegistry).
  platform::Registry* GetRegistry();
  void SetRegistry(platform::Registry* registry) { mRegistry = registry; }

  // ---- fields: services ----
  std::list<std::pair<int, DeferredDeletable*>> mSafeDeleteList;
  int mScreenSaverMoves = 0;
  bool mScreenSaverHandled = false;
  platform::ScreenPoint mScreenSaverCursor{-1, -1};
  uint32_t mLastMonitorPowerCommand = 0;

  // ---- diagnostics ----
  // Around a system dialog: in full screen the display shows the desktop's surface and
  // input is not queued while the dialog is up; afterwards the time it took is forgotten
  // and keys held when it came up are released.
  virtual void BeginPopup();
  virtual void EndPopup();
  // A message box with the system's style flags (platform::MB_OK, ...); the button chosen.
  // In screen-saver mode the text goes to the error log instead and 1 is returned.
  virtual int ShowMessage(const std::string& text, const std::string& title, unsigned flags);
  // A "FATAL ERROR" box (nothing once shut down; the log in screen-saver mode). The caller
  // ends the process afterwards; whichever way it ends, its exit status is no longer 0.
  void FatalMessage(const std::string& text) override;
  // One line in "ScrError.txt".
  virtual void LogError(const std::string& text);
  // Five CR LF lines describing the running application, for crash reports.
  virtual std::string GetAppInfoText();
  // The developer keys, read while a demo plays back; true when the key was used.
  virtual bool DebugKeyDown(int key);
  // The draw surface as the next "_screenshots/imageN.png".
  void TakeScreenshot();
  // Every image of the set as a PNG and a thumbnail, with "_dump/imagelist.html".
  void DumpImages();
  // Video and texture memory in a box.
  void ShowVideoStats();
  // The overlay images, prepared before the widgets draw; DrawIfDirty places them in the
  // lower right corner.
  void DrawFpsOverlay();
  void DrawMousePosOverlay(int x, int y);
  void DrawDemoTimeOverlay();

  bool mOverlayOn = false;
  int mOverlayKind = 0; // 0 frame rate, 1 mouse position
  // Made on first use; the frame-rate and mouse overlays share one image.
  std::unique_ptr<SysFont> mOverlayFont;
  std::unique_ptr<DDImage> mOverlayImage;
  std::unique_ptr<DDImage> mDemoTimeImage;
  PerfTimer mFpsTimer;
  int mFpsFrames = 0;
  int mFps = 0;
  bool mFpsResetPending = false;
  uint32_t mLastDemoTimeUpdate = 0;

protected:
  void CursorThreadProc();
  // Records the pointer position the main thread handled and wakes the cursor thread.
  void SetMousePosition(int x, int y);
  void WakeCursorThread();
  void LoadingThreadEntry();
  void StopBackgroundThreads();
  void HandleLiveMessage(const platform::Message& message);
  void TimerTasks(const platform::Message& message);
  void MouseInWindowCheck();

  std::thread mCursorThread;
  std::thread mLoadingThread;
  platform::Registry* mRegistry = nullptr;
  std::unique_ptr<platform::Registry> mOwnRegistry;
};

} // namespace Lark
