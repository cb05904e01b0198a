// The headless backend's windows, cursors, message boxes and clipboard.
#include "platform/null/NullBackend.h"

#include "platform/Clock.h"
#include "platform/Termination.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

// Visibility starts from the params.
NullWindow::NullWindow(NullWindowSystem* system, WindowId id, const WindowParams& params)
    : mSystem(system), mId(id), mParams(params), mVisible(params.visible) {}

// Forget also drops the window's timers and queued messages, so none outlive it.
NullWindow::~NullWindow() { mSystem->Forget(mId); }

// WM_SIZE is posted only on a change of state.
void NullWindow::Minimise() {
  if (mMinimised)
    return;
  mMinimised = true;
  mSystem->Post({mId, WM_SIZE, SIZE_MINIMIZED, 0});
}

void NullWindow::Restore() {
  if (!mMinimised)
    return;
  mMinimised = false;
  // lParam packs the client width and height.
  mSystem->Post(
      {mId, WM_SIZE, SIZE_RESTORED, MakeLParam(mParams.clientWidth, mParams.clientHeight)});
}

void NullWindow::Raise() {
  mVisible = true;
  mSystem->SetActiveWindow(mId);
}

// Ignored in full screen. x and y are the outer position, while WM_MOVE reports the client origin:
// at 100,50 with borders left 3 and top 22, that is 103,72.
void NullWindow::Move(int x, int y) {
  if (mParams.fullScreen)
    return;
  mParams.x = x;
  mParams.y = y;
  FrameBorders b = Borders();
  mSystem->Post({mId, WM_MOVE, 0, MakeLParam(x + b.left, y + b.top)});
}

// In full screen the window covers the whole desktop, with no borders.
ScreenRect NullWindow::OuterRect() const {
  if (mParams.fullScreen)
    return {0, 0, mSystem->mDesktop.x, mSystem->mDesktop.y};
  FrameBorders b = Borders();
  return {mParams.x, mParams.y, mParams.clientWidth + b.left + b.right,
          mParams.clientHeight + b.top + b.bottom};
}

bool NullWindow::IsActive() const { return mSystem->mActive == mId; }

// Only the flag changes; no message is posted.
bool NullWindow::SetFullScreen(bool fullScreen) {
  mParams.fullScreen = fullScreen;
  return true;
}

ScreenPoint NullWindow::ClientToScreen(ScreenPoint client) const {
  if (mParams.fullScreen)
    return client;
  FrameBorders b = Borders();
  return {mParams.x + b.left + client.x, mParams.y + b.top + client.y};
}

// The client area is tested half-open: the right and bottom edges are outside.
bool NullWindow::IsMouseInside() const {
  ScreenPoint origin = ClientToScreen({0, 0});
  ScreenPoint cursor = mSystem->mCursor;
  return mVisible && !mMinimised && cursor.x >= origin.x && cursor.y >= origin.y &&
         cursor.x < origin.x + mParams.clientWidth && cursor.y < origin.y + mParams.clientHeight;
}

// Keeps a tightly packed copy, whatever the caller's pitch. When size and format are unchanged,
// only the part from TakenPart is copied; otherwise the whole frame is. mLastChanged records what
// was copied.
bool NullWindow::PresentFrame(const void* pixels, int width, int height, int pitch,
                              FrameFormat format, ScreenRect changed) {
  if (!pixels || width <= 0 || height <= 0)
    return false;
  // XRGB8888 is 4 bytes per pixel, and any other format is taken as 2.
  const int bytes = format == FrameFormat::XRGB8888 ? 4 : 2;
  if (pitch < width * bytes)
    return false;
  const bool sameShape = width == mFrameWidth && height == mFrameHeight && bytes == mFrameBytes;
  const ScreenRect part =
      sameShape ? TakenPart(changed, width, height) : ScreenRect{0, 0, width, height};
  mFrame.resize(size_t(width) * bytes * height);
  mFrameWidth = width;
  mFrameHeight = height;
  mFrameBytes = bytes;
  for (int y = part.y; y < part.y + part.height; ++y)
    std::memcpy(&mFrame[(size_t(y) * width + part.x) * bytes],
                static_cast<const uint8_t*>(pixels) + size_t(y) * pitch + size_t(part.x) * bytes,
                size_t(part.width) * bytes);
  mLastChanged = part;
  ++mFrameCount;
  return true;
}

FrameBorders NullWindow::Borders() const {
  return mParams.fullScreen ? FrameBorders{} : mSystem->mBorders;
}

std::unique_ptr<Window> NullWindowSystem::CreateWindow(const WindowParams& params) {
  // A one-shot failure: the next creation fails with this error, then it is cleared.
  if (!mFailCreate.empty()) {
    mLastError = mFailCreate;
    mFailCreate.clear();
    return nullptr;
  }
  // Registered by raw pointer; the NullWindow destructor removes the entry through Forget.
  auto window = std::make_unique<NullWindow>(this, mNextId++, params);
  mWindows[window->Id()] = window.get();
  return window;
}

// mLater stays sorted by due time. The unsigned difference l.due - now measures time still to
// wait, and equal waits insert after, keeping posting order. Example: now 100, due 150 and 300, ms
// 100: the new entry (due 200) goes before 300.
void NullWindowSystem::PostLater(uint32_t ms, const Message& message) {
  const uint32_t now = GetClock().TickCount();
  auto at =
      std::find_if(mLater.begin(), mLater.end(), [&](const Later& l) { return l.due - now > ms; });
  mLater.insert(at, Later{now + ms, message});
}

void NullWindowSystem::TakeLaterRecords() {
  const uint32_t now = GetClock().TickCount();
  // The signed difference counts a due time as reached once it is not in the future, even after
  // the tick count wraps.
  while (!mLater.empty() && int32_t(now - mLater.front().due) >= 0) {
    mQueue.push_back(mLater.front().message);
    mLater.pop_front();
  }
}

// Returns at once when something is queued; otherwise it sleeps at most until the earliest later
// record. A fake clock's Sleep just advances time.
void NullWindowSystem::WaitForInput(uint32_t ms) {
  TakeLaterRecords();
  if (!mQueue.empty())
    return;
  if (!mLater.empty())
    ms = std::min(ms, mLater.front().due - GetClock().TickCount());
  GetClock().Sleep(ms);
}

// Order of delivery: a termination request, as WM_ENDSESSION with window 0 and wParam 1, then
// queued messages including due later records, then due timers.
bool NullWindowSystem::PeekMessage(Message* message) {
  if (TakeTerminationRequest()) {
    *message = Message{0, WM_ENDSESSION, 1, 0};
    return true;
  }
  TakeLaterRecords();
  if (!mQueue.empty()) {
    *message = mQueue.front();
    mQueue.pop_front();
    return true;
  }
  return mTimers.TakeDue(message);
}

void NullWindowSystem::SetActiveWindow(WindowId window) {
  if (window == mActive)
    return;
  // The old window is told it lost activation only if it still exists.
  if (mActive != 0 && mWindows.count(mActive))
    Post({mActive, WM_ACTIVATEAPP, 0, 0});
  mActive = window;
  if (window != 0)
    Post({window, WM_ACTIVATEAPP, 1, 0});
}

NullWindow* NullWindowSystem::Find(WindowId id) const {
  auto it = mWindows.find(id);
  return it == mWindows.end() ? nullptr : it->second;
}

void NullWindowSystem::Forget(WindowId id) {
  mWindows.erase(id);
  mTimers.KillAll(id);
  if (mActive == id)
    mActive = 0;
  // Removes every queued message for this window, leaving the others in order.
  std::erase_if(mQueue, [id](const Message& m) { return m.window == id; });
}

void NullCursors::SetSystemCursor(SystemCursor cursor) {
  mSystem = cursor;
  mCustom = 0;
}

// The masks are monochrome, one bit per pixel, so the width must be a multiple of 8: 32x32 needs
// 128 bytes per mask. A bad shape gives 0.
CursorId NullCursors::CreateCursor(const CursorShape& shape) {
  const size_t bytes = size_t(shape.width / 8) * shape.height;
  if (shape.width <= 0 || shape.height <= 0 || shape.width % 8 != 0 ||
      shape.andMask.size() != bytes || shape.xorMask.size() != bytes)
    return 0;
  mShapes[mNextId] = shape;
  return mNextId++;
}

// Unknown ids are ignored.
void NullCursors::SetCustomCursor(CursorId id) {
  if (mShapes.count(id))
    mCustom = id;
}

// Destroying the cursor in use falls back to the arrow.
void NullCursors::DestroyCursor(CursorId id) {
  if (mShapes.erase(id) && mCustom == id)
    SetSystemCursor(SystemCursor::Arrow);
}

// Prints the box to stderr and answers with the default for its buttons.
int NullMessageBoxes::Show(const std::string& title, const std::string& text, BoxButtons buttons,
                           BoxIcon) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  return DefaultAnswer(buttons);
}

// Records every box. Answers queued by the test are used in order, then the default.
int RecordingMessageBoxes::Show(const std::string& title, const std::string& text,
                                BoxButtons buttons, BoxIcon icon) {
  mBoxes.push_back({title, text, buttons, icon});
  if (mAnswers.empty())
    return DefaultAnswer(buttons);
  int answer = mAnswers.front();
  mAnswers.pop_front();
  return answer;
}

// Stored as given, and always succeeds.
bool NullClipboard::SetText(const std::string& latin1) {
  mText = latin1;
  return true;
}

} // namespace platform
