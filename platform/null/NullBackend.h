// The headless backend: windows without a screen, input scripted by the test in memory,
// message boxes on stderr, a clipboard in memory. A real backend, used by tests and when
// no display exists.
#pragma once

#include "platform/Clipboard.h"
#include "platform/Cursors.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowSystem.h"

#include <deque>
#include <map>
#include <vector>

namespace platform {

class NullWindowSystem;

class NullWindow final : public Window {
public:
  NullWindow(NullWindowSystem* system, WindowId id, const WindowParams& params);
  ~NullWindow() override;

  WindowId Id() const override { return mId; }
  void Show() override { mVisible = true; }
  void Hide() override { mVisible = false; }
  void Minimise() override;
  void Restore() override;
  void Raise() override;
  void Move(int x, int y) override;
  ScreenRect OuterRect() const override;
  ScreenPoint ClientSize() const override { return {mParams.clientWidth, mParams.clientHeight}; }
  bool IsMinimised() const override { return mMinimised; }
  bool IsVisible() const override { return mVisible; }
  bool IsActive() const override;
  bool IsFullScreen() const override { return mParams.fullScreen; }
  bool SetFullScreen(bool fullScreen) override;
  ScreenPoint ClientToScreen(ScreenPoint client) const override;
  bool IsMouseInside() const override;
  void CaptureMouse() override { mCaptured = true; }
  void ReleaseMouse() override { mCaptured = false; }
  bool HasMouseCapture() const override { return mCaptured; }
  bool PresentFrame(const void* pixels, int width, int height, int pitch, FrameFormat format,
                    ScreenRect changed) override;
  FrameBorders Borders() const override;

  // The picture the presented frames built up, rows packed (width x bytes per pixel), how many
  // frames were presented, and the part the last one took (the whole frame if it was whole).
  const std::vector<uint8_t>& LastFrame() const { return mFrame; }
  int FrameCount() const { return mFrameCount; }
  ScreenRect LastChanged() const { return mLastChanged; }
  const WindowParams& Params() const { return mParams; }

private:
  NullWindowSystem* mSystem;
  WindowId mId;
  WindowParams mParams;
  bool mVisible;
  bool mMinimised = false;
  bool mCaptured = false;
  std::vector<uint8_t> mFrame;
  int mFrameWidth = 0, mFrameHeight = 0, mFrameBytes = 0;
  int mFrameCount = 0;
  ScreenRect mLastChanged;
};

class NullWindowSystem final : public WindowSystem {
public:
  const char* Name() const override { return "null"; }
  std::unique_ptr<Window> CreateWindow(const WindowParams& params) override;
  bool PeekMessage(Message* message) override;
  // Sleeps on GetClock(), until the first record posted for later if it comes sooner.
  void WaitForInput(uint32_t ms) override;
  void SetTimer(WindowId window, uint32_t id, uint32_t periodMs) override {
    mTimers.Set(window, id, periodMs);
  }
  void KillTimer(WindowId window, uint32_t id) override { mTimers.Kill(window, id); }
  ScreenRect WorkArea() const override { return mWorkArea; }
  ScreenPoint DesktopSize() const override { return mDesktop; }
  FrameBorders DefaultBorders() const override { return mBorders; }
  ScreenPoint CursorPosition() const override { return mCursor; }
  int RefreshRate() const override { return 60; }
  // Nobody sees its frames, unless a test says otherwise.
  bool ShowsFrames() const override { return mShowsFrames; }
  ScreenSaverState ScreenSaver() const override { return mScreenSaver; }
  std::string LastError() const override { return mLastError; }

  // Script: queue a record as if the system had produced it.
  void Post(const Message& message) { mQueue.push_back(message); }
  // Script: a record the system produces once GetClock() has moved on by ms.
  void PostLater(uint32_t ms, const Message& message);
  // Script: the screen the windows live on.
  void SetWorkArea(ScreenRect area) { mWorkArea = area; }
  void SetDesktopSize(ScreenPoint size) { mDesktop = size; }
  void SetBorders(FrameBorders borders) { mBorders = borders; }
  void SetCursorPosition(ScreenPoint position) { mCursor = position; }
  void SetScreenSaver(ScreenSaverState saver) { mScreenSaver = saver; }
  // Script: the frames are seen, as on a real screen.
  void SetShowsFrames(bool shows) { mShowsFrames = shows; }
  // Script: which window has the focus (0 none); posts the activation records.
  void SetActiveWindow(WindowId window);
  // Script: the next CreateWindow fails with this reason ("" to stop failing).
  void FailNextCreate(const std::string& reason) { mFailCreate = reason; }

  WindowId ActiveWindow() const { return mActive; }
  NullWindow* Find(WindowId id) const;
  size_t PendingCount() const { return mQueue.size(); }

private:
  friend class NullWindow;
  void Forget(WindowId id);

  // Moves the records posted for later whose time has come into the queue.
  void TakeLaterRecords();

  std::deque<Message> mQueue;
  struct Later {
    uint32_t due;
    Message message;
  };
  std::deque<Later> mLater; // by due time
  TimerList mTimers;
  std::map<WindowId, NullWindow*> mWindows;
  WindowId mNextId = 1;
  WindowId mActive = 0;
  ScreenRect mWorkArea{0, 0, 1024, 768};
  ScreenPoint mDesktop{1024, 768};
  FrameBorders mBorders{4, 24, 4, 4};
  ScreenPoint mCursor{-1, -1};
  ScreenSaverState mScreenSaver;
  bool mShowsFrames = false;
  std::string mFailCreate;
  std::string mLastError;
};

class NullCursors final : public Cursors {
public:
  void SetSystemCursor(SystemCursor cursor) override;
  CursorId CreateCursor(const CursorShape& shape) override;
  void SetCustomCursor(CursorId id) override;
  void DestroyCursor(CursorId id) override;

  // What shows now: a stock cursor, or a custom one (custom != 0).
  SystemCursor Current() const { return mSystem; }
  CursorId CurrentCustom() const { return mCustom; }

private:
  SystemCursor mSystem = SystemCursor::Arrow;
  CursorId mCustom = 0;
  CursorId mNextId = 1;
  std::map<CursorId, CursorShape> mShapes;
};

// Writes each box to stderr and answers with DefaultAnswer.
class NullMessageBoxes final : public MessageBoxes {
public:
  int Show(const std::string& title, const std::string& text, BoxButtons buttons,
           BoxIcon icon) override;
};

// A test fake: records every box and answers from a script (DefaultAnswer when it runs out).
class RecordingMessageBoxes final : public MessageBoxes {
public:
  struct Box {
    std::string title, text;
    BoxButtons buttons;
    BoxIcon icon;
  };
  int Show(const std::string& title, const std::string& text, BoxButtons buttons,
           BoxIcon icon) override;
  void QueueAnswer(int answer) { mAnswers.push_back(answer); }
  const std::vector<Box>& Boxes() const { return mBoxes; }

private:
  std::vector<Box> mBoxes;
  std::deque<int> mAnswers;
};

class NullClipboard final : public Clipboard {
public:
  bool SetText(const std::string& latin1) override;
  std::optional<std::string> GetText() override { return mText; }

private:
  std::optional<std::string> mText;
};

} // namespace platform
