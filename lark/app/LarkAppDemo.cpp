// Demo recording and playback: every input that reaches the game from outside is written to
// a record stream keyed on the update count, and played back in place of the live sources.
#include "lark/app/ClickCode.h"
#include "lark/app/DemoDialogs.h"
#include "lark/app/LarkAppBase.h"
#include "lark/base/Common.h"
#include "lark/base/MersenneTwister.h"
#include "lark/sound/SoundManager.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Lark {

using namespace platform;

namespace {

uint32_t Tick() { return GetClock().TickCount(); }

// Records read by the operation that wrote them, never by the input player.
bool IsSynchronous(int command) {
  return command == DEMO_REGISTRY_READ || command == DEMO_REGISTRY_WRITE ||
         command == DEMO_FILE_READ || command == DEMO_HTTP_RESULT || command == DEMO_SYNC;
}

// The bits a long-form input record carries after its prefix.
int InputFieldBits(int command) {
  switch (command) {
  case DEMO_MOUSE_POSITION:
    return 24;
  case DEMO_ACTIVATE:
    return 1;
  case DEMO_DISPLAY_SETUP:
    return 16;
  case DEMO_SIZE:
  case DEMO_KEY_DOWN:
  case DEMO_KEY_UP:
  case DEMO_KEY_CHAR:
  case DEMO_MOUSE_WHEEL:
    return 8;
  default:
    return 0;
  }
}

// A recorded length and that many bytes; a length the stream does not hold (a damaged
// stream) ends the replay instead of being read.
bool ReadRecordedBytes(LarkAppBase& app, Buffer* out) {
  // Reads the 32-bit length only after checking that those bits are present, so a stream that ends
  // here fails cleanly instead of being read past its end.
  Buffer& in = app.mDemo.mBuffer;
  if (!app.DemoFieldsPresent(32))
    return false;
  const int length = in.ReadLong();
  // The byte count becomes a bit count in 64-bit arithmetic and is capped at INT_MAX. A recorded
  // length of 300000000 (2.4e9 bits) is capped rather than wrapping negative, so it fails the
  // check like any other length the stream cannot hold.
  if (length < 0 || !app.DemoFieldsPresent(int(std::min<int64_t>(int64_t(length) * 8, INT_MAX))))
    return false;
  std::vector<uint8_t> bytes(size_t(length) + 1);
  in.ReadBytes(bytes.data(), length);
  // The caller's buffer is replaced, not appended to, and rewound so it reads the recorded bytes
  // from the start.
  out->Clear();
  out->WriteBytes(bytes.data(), length);
  out->SeekFront();
  return true;
}

} // namespace

// Every record writer goes through this gate. Nothing is written unless recording is on and the
// app is not shut down. The prefix carries the current update count, which lets playback release
// the record on the same update.
bool LarkAppBase::DemoBeginRecord(bool shortForm, int command) {
  if (!mRecordingDemo || mShutdown)
    return false;
  mDemo.BeginRecord(mUpdateCount, shortForm, command);
  return true;
}

// Returns whether the next record is due at this update. When mRecordNeeded is false, a prefix
// read earlier is still pending and ReadPrefix only re-checks it against the update count. Only a
// freshly read prefix is checked for length and command.
bool LarkAppBase::DemoReadRecordPrefix() {
  if (mDemoFailed)
    return false;
  if (!mDemo.mRecordNeeded)
    return mDemo.ReadPrefix(mUpdateCount);
  if (mDemo.AtEnd())
    return false;
  const int before = mDemo.BitsLeft();
  const bool due = mDemo.ReadPrefix(mUpdateCount);
  // A prefix that used fewer bits than its minimum (6 in short form, 10 in long form) means the
  // stream ran out inside it.
  if (before - mDemo.BitsLeft() < (mDemo.mShortForm ? 6 : 10)) {
    DemoPlaybackFailed("The last record is cut short");
    return false;
  }
  // Only long-form commands are checked against the known set. Short-form ones are decoded by
  // their own two cases in PlayDemoCommands.
  if (!mDemo.mShortForm && !DemoStream::IsKnownLongCommand(mDemo.mCommand)) {
    DemoPlaybackFailed(FormatString("A record holds the unknown command %d", mDemo.mCommand));
    return false;
  }
  return due;
}

// Every field read during playback is preceded by this bit-count check. On a shortfall playback
// ends, and the caller must skip the read that would have followed.
bool LarkAppBase::DemoFieldsPresent(int bits) {
  if (mDemo.BitsLeft() >= bits)
    return true;
  DemoPlaybackFailed("A record is cut short");
  return false;
}

void LarkAppBase::DemoPlaybackFailed(const std::string& reason) {
  // Only the first failure is reported. Later calls, and any call while not playing, do nothing.
  if (!mPlayingDemo || mDemoFailed)
    return;
  mDemoFailed = true;
  const std::string text =
      "Invalid demo file.\r\n\r\n" + FormatString("%s (update %d of %d); playback ends here.",
                                                  reason.c_str(), mUpdateCount, mDemoTotalUpdates);
  // A box belongs to the main thread; a reader on another thread leaves the line on stderr.
  if (mMainThreadId == std::thread::id() || std::this_thread::get_id() == mMainThreadId) {
    FatalMessage(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
    // With no box to show, the nonzero exit status is what tells the process that playback failed.
    mExitStatus = 1;
  }
  Shutdown();
}

// Watches a held-back replay for a stall. That is either a pending synchronous long record that no
// operation takes, or a recorded loading completion that the live run has not matched. While the
// loading thread runs, waiting is expected, so the count resets.
void LarkAppBase::DemoNoteHeldBack() {
  constexpr int kStallLimit = 100;
  const bool loadingRuns = mLoadingThreadStarted && !mLoadingThreadDone;
  const bool waitsForReader =
      !mDemo.mRecordNeeded && !mDemo.mShortForm && IsSynchronous(mDemo.mCommand);
  const bool waitsForLoading = mLoadingComplete != mDemoLoadingComplete;
  if (mDemoFailed || loadingRuns || !(waitsForReader || waitsForLoading)) {
    mDemoStallChecks = 0;
    return;
  }
  // The count is kept per pending record. A new prefix position restarts it, so only 101 checks in
  // a row on the same record end playback.
  if (mDemo.mPrefixPosition != mDemoStallPosition) {
    mDemoStallPosition = mDemo.mPrefixPosition;
    mDemoStallChecks = 0;
  }
  if (++mDemoStallChecks > kStallLimit)
    DemoPlaybackFailed(
        waitsForReader ? FormatString("A recorded read (command %d) is never made", mDemo.mCommand)
                       : std::string("The recorded loading never completes"));
}

std::string LarkAppBase::DemoOutcome() const {
  // Failure outranks the position test. Otherwise the update count is compared with the recorded
  // total: 500 of 800 is before the end, 800 of 800 reached it, 900 of 800 ran past it.
  if (mDemoFailed)
    return FormatString("Demo playback failed at update %d of %d.", mUpdateCount,
                        mDemoTotalUpdates);
  if (mUpdateCount == mDemoTotalUpdates)
    return FormatString("Demo playback reached its recorded end at update %d.", mUpdateCount);
  if (mUpdateCount < mDemoTotalUpdates)
    return FormatString("Demo playback ended at update %d, before its recorded end at update %d.",
                        mUpdateCount, mDemoTotalUpdates);
  return FormatString("Demo playback ran to update %d, past its recorded end at update %d.",
                      mUpdateCount, mDemoTotalUpdates);
}

void LarkAppBase::DemoPrintOutcome() {
  if (!mPlayingDemo)
    return;
  // Flushed at once so the line reaches stdout even if the process ends straight after.
  std::printf("%s\n", DemoOutcome().c_str());
  std::fflush(stdout);
}

void LarkAppBase::DemoReportEnd(const std::string& text) {
  // At most one end message is shown per run.
  if (mDemoEndReported)
    return;
  mDemoEndReported = true;
  ShowMessage(text, "Demo Playback", MB_OK | MB_ICONWARNING);
}

// Used by synchronous reads. The next record is taken only when it is long-form with the given
// command, which leaves the read position at its fields. A short record or another command stays
// pending and the caller gets false.
bool LarkAppBase::DemoTakeRecord(int command) {
  if (!mPlayingDemo || mShutdown || mClosedByWindow)
    return false;
  // With no prefix pending and the stream exhausted, there is nothing left to take.
  if (mDemo.mRecordNeeded && mDemo.AtEnd())
    return false;
  DemoReadRecordPrefix();
  if (mDemo.mShortForm || mDemo.mCommand != command)
    return false;
  mDemo.TakeRecord();
  return true;
}

void LarkAppBase::DemoRecordMessage(const Message& message) {
  if (!mRecordingDemo || mShutdown)
    return;
  Buffer& out = mDemo.mBuffer;
  // Activation and size are recorded only for the main window. Keys, close and the wheel are
  // recorded from any window.
  const bool mainWindow = mWindow && message.window == mWindow->Id();
  switch (message.message) {
  case WM_ACTIVATEAPP:
    if (mainWindow && DemoBeginRecord(false, DEMO_ACTIVATE))
      out.WriteNumBits(message.wParam != 0 ? 1 : 0, 1);
    return;
  case WM_SIZE:
    if (mainWindow && DemoBeginRecord(false, DEMO_SIZE))
      out.WriteBoolean(message.wParam == SIZE_MINIMIZED);
    return;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    if (DemoBeginRecord(false, DEMO_KEY_DOWN))
      out.WriteNumBits(int(message.wParam & 0xFF), 8);
    return;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    if (DemoBeginRecord(false, DEMO_KEY_UP))
      out.WriteNumBits(int(message.wParam & 0xFF), 8);
    return;
  case WM_CHAR:
    if (DemoBeginRecord(false, DEMO_KEY_CHAR))
      out.WriteNumBits(int(message.wParam & 0xFF), 8);
    return;
  case WM_CLOSE:
    DemoBeginRecord(false, DEMO_CLOSE);
    return;
  case WM_MOUSEWHEEL:
    if (DemoBeginRecord(false, DEMO_MOUSE_WHEEL))
      out.WriteNumBits(int(int8_t(SignedHigh(message.wParam) / WHEEL_DELTA)), 8);
    return;
  default:
    break;
  }
  // What remains is the mouse message range, which is not recorded once the window is hidden for
  // exit.
  if (message.message < WM_MOUSEMOVE || message.message > WM_MBUTTONDBLCLK || mHiddenForExit)
    return;
  // The position as the long record can carry it, so the replay follows the same path.
  const int x = std::clamp(SignedLow(uint32_t(message.lParam)), -2048, 2047);
  const int y = std::clamp(SignedHigh(uint32_t(message.lParam)), -2048, 2047);
  // The live handling moves the pointer for every mouse message, which finds the widget
  // under it anew even where it has not moved (a widget may have come or gone under it, or
  // the pointer may have left the window and come back); the replay is given the same move.
  mDemo.WriteMouseMove(mUpdateCount, mDemoMouseX, mDemoMouseY, x, y, true);
  bool down = false;
  // ClickCode gives zero for messages that are not button changes, such as plain moves, so only
  // those get no button record.
  const int code = ClickCode(message.message, &down);
  if (code != 0)
    mDemo.WriteMouseButton(mUpdateCount, down, code);
  // Kept only after the writes, because the move just written was measured from the old position.
  mDemoMouseX = x;
  mDemoMouseY = y;
}

// Applies every due asynchronous record for the current update in stream order. It stops at the
// first record not yet due, at a synchronous record, on failure, or on shutdown.
void LarkAppBase::PlayDemoCommands() {
  while (mPlayingDemo && !mShutdown) {
    if (!DemoReadRecordPrefix())
      return;
    // A synchronous record stays pending for the operation that reads it.
    if (!mDemo.mShortForm && IsSynchronous(mDemo.mCommand))
      return;
    mDemo.TakeRecord();
    Buffer& in = mDemo.mBuffer;
    // A short move is two 6-bit signed deltas (12 bits). Any other short record is a down flag
    // plus a 3-bit code (4 bits).
    const int fieldBits = mDemo.mShortForm ? (mDemo.mCommand == DEMO_SHORT_MOUSE_MOVE ? 12 : 4)
                                           : InputFieldBits(mDemo.mCommand);
    if (!DemoFieldsPresent(fieldBits))
      return;
    if (mDemo.mShortForm) {
      if (mDemo.mCommand == DEMO_SHORT_MOUSE_MOVE) {
        // Each delta lies in -32..31. For example, dx 5 and dy -3 take (100,100) to (105,97).
        const int dx = in.ReadNumBits(6, true);
        const int dy = in.ReadNumBits(6, true);
        mDemoMouseX += dx;
        mDemoMouseY += dy;
        // The system pointer is moved as well as the widgets being told, so the visible cursor
        // follows the replay.
        SetMousePosition(mDemoMouseX, mDemoMouseY);
        mWidgetManager->MouseMove(mDemoMouseX, mDemoMouseY);
      } else {
        const bool down = in.ReadNumBits(1, false) != 0;
        const int code = in.ReadNumBits(3, true);
        if (down)
          mWidgetManager->MouseDown(mDemoMouseX, mDemoMouseY, code);
        else
          mWidgetManager->MouseUp(mDemoMouseX, mDemoMouseY, code);
      }
      continue;
    }
    switch (mDemo.mCommand) {
    case DEMO_MOUSE_POSITION:
      mDemoMouseX = in.ReadNumBits(12, true);
      mDemoMouseY = in.ReadNumBits(12, true);
      SetMousePosition(mDemoMouseX, mDemoMouseY);
      mWidgetManager->MouseMove(mDemoMouseX, mDemoMouseY);
      break;
    case DEMO_ACTIVATE:
      mActive = in.ReadNumBits(1, false) != 0;
      UpdateFocusState();
      if (mActive && !mWindowedRequested)
        mWidgetManager->MarkAllDirty();
      // Deactivation while a URL open is pending counts as that URL having opened.
      if (mUrlOpenPending && !mActive)
        UrlOpenSucceeded(mUrlToOpen);
      break;
    case DEMO_SIZE: {
      const bool minimised = in.ReadBoolean();
      // Only a change of state acts, so a repeated size record does not mute or unmute twice.
      if (!mShutdown && minimised != mMinimized) {
        mMinimized = minimised;
        if (minimised) {
          Mute(true);
        } else {
          Unmute(true);
          mWidgetManager->MarkAllDirty();
        }
        UpdateFocusState();
      }
      break;
    }
    case DEMO_KEY_DOWN:
      mWidgetManager->KeyDown(in.ReadNumBits(8, false));
      break;
    case DEMO_KEY_UP:
      mWidgetManager->KeyUp(in.ReadNumBits(8, false));
      break;
    case DEMO_KEY_CHAR:
      mWidgetManager->KeyChar(char(in.ReadNumBits(8, false)));
      break;
    case DEMO_CLOSE:
      // A close before the recorded total means the run ended early. This is reported once, then
      // the app shuts down.
      if (mUpdateCount < mDemoTotalUpdates)
        DemoReportEnd(FormatString("The demo ended at update %d, before its recorded end at "
                                   "update %d.",
                                   mUpdateCount, mDemoTotalUpdates));
      Shutdown();
      break;
    case DEMO_MOUSE_ENTER:
      mMouseInWindow = true;
      EnforceCursor();
      break;
    case DEMO_MOUSE_EXIT:
      mWidgetManager->MouseExit(mDemoMouseX, mDemoMouseY);
      mMouseInWindow = false;
      EnforceCursor();
      break;
    case DEMO_LOADING_COMPLETE:
      // DemoNoteHeldBack compares this flag with the live mLoadingComplete.
      mDemoLoadingComplete = true;
      break;
    case DEMO_MOUSE_WHEEL:
      mWidgetManager->MouseWheel(in.ReadNumBits(8, true));
      break;
    case DEMO_DISPLAY_SETUP:
      mWindowedRequested = in.ReadBoolean();
      // The refresh rate was clamped to 0..255 when recorded by DemoRecordDisplaySetup.
      mRefreshRate = in.ReadByte();
      break;
    default: // the gap filler
      break;
    }
  }
}

// Recording stores the buffer as a length followed by its bytes. Playback swaps in the recorded
// bytes, so the caller goes on with the recorded value rather than the live one. If no DEMO_SYNC
// record is pending, or the record is short, the buffer keeps its live contents.
void LarkAppBase::DemoSyncBuffer(Buffer* buffer) {
  if (mRecordingDemo) {
    if (DemoBeginRecord(false, DEMO_SYNC)) {
      mDemo.mBuffer.WriteLong(buffer->GetDataLen());
      mDemo.mBuffer.WriteBytes(buffer->GetDataPtr(), buffer->GetDataLen());
    }
  } else if (DemoTakeRecord(DEMO_SYNC)) {
    ReadRecordedBytes(*this, buffer);
  }
}

void LarkAppBase::DemoSyncBool(bool* value) {
  // The value travels in a buffer so DemoSyncBuffer can replace it. Rewinding then reads back
  // whichever value the buffer now holds.
  Buffer buffer;
  buffer.WriteBoolean(*value);
  DemoSyncBuffer(&buffer);
  buffer.SeekFront();
  *value = buffer.ReadBoolean();
}

void LarkAppBase::DemoSyncString(std::string* text) {
  Buffer buffer;
  buffer.WriteString(*text);
  DemoSyncBuffer(&buffer);
  buffer.SeekFront();
  *text = buffer.ReadString();
}

bool LarkAppBase::ReadBufferFromFile(const std::string& fileName, Buffer* buffer,
                                     bool doNotRecord) {
  // During playback the disk is not touched: a 1-bit found flag and then the bytes come from the
  // record. doNotRecord skips both recording and playback and reads the live file.
  if (mPlayingDemo && !doNotRecord) {
    if (!DemoTakeRecord(DEMO_FILE_READ) || !DemoFieldsPresent(1) ||
        mDemo.mBuffer.ReadNumBits(1, false) == 0)
      return false;
    return ReadRecordedBytes(*this, buffer);
  }
  const std::optional<std::string> data = ReadWholeFile(fileName);
  // A missing file is recorded too, as a 0 flag, so the replay fails the same read.
  if (!doNotRecord && DemoBeginRecord(false, DEMO_FILE_READ)) {
    mDemo.mBuffer.WriteNumBits(data ? 1 : 0, 1);
    if (data) {
      mDemo.mBuffer.WriteLong(int(data->size()));
      mDemo.mBuffer.WriteBytes(reinterpret_cast<const uint8_t*>(data->data()), int(data->size()));
    }
  }
  if (!data)
    return false;
  buffer->Clear();
  buffer->WriteBytes(reinterpret_cast<const uint8_t*>(data->data()), int(data->size()));
  buffer->SeekFront();
  return true;
}

void LarkAppBase::DemoRecordDisplaySetup() {
  // When a display interface exists its rate is used; otherwise the current mRefreshRate is what
  // gets recorded.
  if (mDDInterface)
    mRefreshRate = mDDInterface->mRefreshRate;
  if (DemoBeginRecord(false, DEMO_DISPLAY_SETUP)) {
    mDemo.mBuffer.WriteBoolean(mWindowedRequested);
    mDemo.mBuffer.WriteByte(uint8_t(std::clamp(mRefreshRate, 0, 255)));
  }
}

void LarkAppBase::DemoRecordHttpResult(int transferId, int resultCode, const std::string& content) {
  if (!DemoBeginRecord(false, DEMO_HTTP_RESULT))
    return;
  mDemo.mBuffer.WriteLong(transferId);
  mDemo.mBuffer.WriteByte(uint8_t(resultCode));
  // Result code 2 is stored with empty content whatever was received.
  mDemo.mBuffer.WriteString(resultCode == 2 ? std::string() : content);
}

// Polled per transfer id. Unlike DemoTakeRecord, it takes only a due record, and only when the id
// inside it matches.
bool LarkAppBase::DemoTakeHttpResult(int transferId, int* resultCode, std::string* content) {
  if (!mPlayingDemo || mShutdown || mClosedByWindow || !DemoReadRecordPrefix())
    return false;
  if (mDemo.mShortForm || mDemo.mCommand != DEMO_HTTP_RESULT)
    return false;
  Buffer& in = mDemo.mBuffer;
  // This is the smallest record possible: a 32-bit id, an 8-bit code and a 16-bit string length.
  if (!DemoFieldsPresent(32 + 8 + 16))
    return false;
  // The position is saved so a mismatched id can be unread.
  const int position = in.GetReadPosition();
  if (in.ReadLong() != transferId) {
    in.SetReadPosition(position); // another transfer's result: it stays pending
    return false;
  }
  mDemo.TakeRecord();
  *resultCode = in.ReadByte();
  const int lengthPosition = in.GetReadPosition();
  // The string length is peeked as a signed 16-bit value, then the position is restored so
  // ReadString reads it again. A negative length counts as zero bits; a length of 10 needs 16 + 80
  // bits.
  const int length = int16_t(uint16_t(in.ReadNumBits(16, false)));
  in.SetReadPosition(lengthPosition);
  if (!DemoFieldsPresent(16 + std::max(length, 0) * 8))
    return false;
  *content = in.ReadString();
  return true;
}

void LarkAppBase::SyncD3DTestResult(std::string& failure, std::string& warning, bool& fresh) {
  // Playback takes the DEMO_SYNC records in recorded order, so failure, warning and fresh must
  // stay in this order.
  DemoSyncString(&failure);
  DemoSyncString(&warning);
  DemoSyncBool(&fresh);
}

bool LarkAppBase::ReadDemoFile(std::string* error) {
  const std::optional<std::string> data = ReadWholeFile(mDemoFileName);
  if (!data) {
    *error = "Demo file not found: " + mDemoFileName;
    return false;
  }
  DemoHeader header;
  Buffer stream;
  const std::vector<uint8_t> bytes(data->begin(), data->end());
  if (!ParseDemoFile(bytes, mProductVersion, &header, &stream, error))
    return false;
  // Every record is checked before the replay starts, so a damaged stream is refused here
  // rather than found half-way through.
  DemoStream check;
  // The scan runs over a separate copy, and the replayed stream is loaded only after it passes.
  check.Load(stream);
  std::string problem;
  if (!check.Scan(header.totalUpdates, &problem)) {
    *error = "Invalid demo file.\r\n\r\n" + problem + ".";
    return false;
  }
  // Both generators start from the recorded seed, so every random draw repeats.
  mRandSeed = header.seed;
  SRand(mRandSeed);
  std::srand(mRandSeed);
  mDemoMarkers = header.markers;
  mDemoTotalUpdates = header.totalUpdates;
  mDemo.Load(stream);
  return true;
}

void LarkAppBase::WriteDemoFile() {
  if (!mRecordingDemo)
    return;
  DemoHeader header;
  header.seed = mRandSeed;
  header.productVersion = mProductVersion;
  header.markers = mDemoMarkers;
  // The header total is the update count at write time, which DemoOutcome, the jump keys and the
  // jump dialog count from.
  header.totalUpdates = mUpdateCount;
  const std::vector<uint8_t> bytes = BuildDemoFile(header, mDemo.mBuffer);
  // A file that cannot be written loses the recording; there is nobody left to tell.
  WriteFileAtomic(mDemoFileName, std::string(bytes.begin(), bytes.end()));
}

int LarkAppBase::DemoJumpTargetFor(const std::string& text) const {
  // Fields separated by ':' fold as minutes and seconds: "1:30" is 90 s, "1:00:00" an hour.
  long long seconds = 0;
  size_t start = 0;
  // The loop runs once more after the last ':'. Each further field multiplies the running total by
  // 60 before adding itself.
  while (start <= text.size()) {
    size_t end = text.find(':', start);
    if (end == std::string::npos)
      end = text.size();
    int field = 0;
    StringToInt(Trim(text.substr(start, end - start)), &field);
    // Capped at 2^31 seconds, so many fields cannot overflow the total.
    seconds = std::min(seconds * 60 + field, 1LL << 31);
    start = end + 1;
  }
  // The target counts back from the recorded end. With 90 s and a 10 ms interval, back is 91 *
  // 1000 / 10 = 9100, so a 20000-update recording jumps to update 10900.
  const long long back = (seconds + 1) * 1000 / std::max(mUpdateInterval, 1);
  return int(std::max<long long>(mDemoTotalUpdates - back, INT32_MIN));
}

void LarkAppBase::DemoJumpToTime(const std::string& text) {
  // Kept for the dialog's next opening, straight in the store: a registry write through the
  // demo would take a record that belongs to the replayed run.
  if (Registry* registry = mRegKey.empty() ? nullptr : GetRegistry())
    platform::WriteString(*registry, GetRegistryKey(), "DemoJumpTime", text);
  // The target is only stored here; DemoFastForward runs the updates up to it.
  mDemoJumpTarget = DemoJumpTargetFor(text);
}

void LarkAppBase::DemoDialogsDeleter::operator()(DemoDialogs* dialogs) const { delete dialogs; }

void LarkAppBase::DemoJumpDialog() {
  // The dialogs object is created on first use and kept for later openings.
  if (!mDemoDialogs)
    mDemoDialogs.reset(new DemoDialogs(this));
  mDemoDialogs->OpenJumpDialog();
}

void LarkAppBase::DemoMarkerListDialog() {
  if (!mDemoDialogs)
    mDemoDialogs.reset(new DemoDialogs(this));
  mDemoDialogs->OpenMarkerList();
}

bool LarkAppBase::IsDemoDialogOpen() const { return mDemoDialogs && mDemoDialogs->IsOpen(); }

void LarkAppBase::DemoDialogInput(const Message& message) {
  if (mDemoDialogs)
    mDemoDialogs->HandleMessage(message);
}

bool LarkAppBase::DrawScreenAndDemoDialogs() {
  // Without dialogs the widgets draw the screen directly. Otherwise drawing goes through the
  // dialogs, which get the screen image when a display interface exists.
  if (!mDemoDialogs)
    return mWidgetManager->DrawScreen();
  return mDemoDialogs->DrawScreen(mWidgetManager.get(),
                                  mDDInterface ? mDDInterface->GetScreenImage() : nullptr);
}

bool LarkAppBase::DemoKeyChar(char key) {
  // The values are milliseconds before the recorded end. Key '4' picks 120000, which at a 10 ms
  // interval is 12000 updates back; '9' picks 5000.
  static const int kSecondsBack[] = {120000, 90000, 60000, 30000, 10000, 5000};
  const int interval = std::max(mUpdateInterval, 1);
  // Typing into a developer dialog is not a playback command.
  if (IsDemoDialogOpen())
    return false;
  switch (key) {
  case '+':
    // '+' and '-' are inverse steps, so one of each returns the speed to where it was.
    mSpeed *= 1.5;
    return true;
  case '-':
    mSpeed *= 2.0 / 3.0;
    return true;
  case '=':
    mSpeed = 1.0;
    return true;
  case '0':
    mDemoJumpTarget = mDemoTotalUpdates;
    return true;
  case '4':
  case '5':
  case '6':
  case '7':
  case '8':
  case '9':
    mDemoJumpTarget = mDemoTotalUpdates - kSecondsBack[key - '4'] / interval;
    return true;
  case 'J':
  case 'j':
    DemoJumpDialog();
    return true;
  case 'L':
  case 'l':
    DemoMarkerListDialog();
    return true;
  case 'M':
  case 'm':
    mDemoJumpToEnd = true;
    return true;
  case 'N':
  case 'n':
    // The target is the next update, and the single-step flag makes DemoFastForward draw that
    // frame at once and leave sound unmuted.
    mDemoJumpTarget = mUpdateCount + 1;
    mDemoSingleStep = true;
    return true;
  case 'P':
  case 'p':
    mPaused = !mPaused;
    ResetAccumulator();
    return true;
  case 'S':
  case 's':
    DemoSoundToggle();
    return true;
  default:
    return false;
  }
}

void LarkAppBase::DemoSoundToggle() {
  // Music and effects toggle separately: a nonzero volume is saved and zeroed, and a zero volume
  // is restored from its saved value. If only one is silent beforehand, the toggle swaps which one
  // is audible.
  if (mMusicVolume != 0) {
    mDemoSavedMusicVolume = mMusicVolume;
    SetMusicVolume(0);
  } else {
    SetMusicVolume(mDemoSavedMusicVolume);
  }
  if (mSfxVolume == 0) {
    SetSfxVolume(mDemoSavedSfxVolume);
  } else {
    mDemoSavedSfxVolume = mSfxVolume;
    SetSfxVolume(0);
  }
}

// Returns true when it has run updates itself this call and false when no jump is in progress.
// Updates run back to back without waiting on time, and the screen is drawn at most once per 1000
// ticks.
bool LarkAppBase::DemoFastForward() {
  if (!mPlayingDemo)
    return false;
  if (!(mUpdateCount < mDemoJumpTarget || mDemoJumpToEnd)) {
    // The jump is over: sounds started during it are stopped before the mute it took is released.
    if (mDemoMutedForJump) {
      mDemoMutedForJump = false;
      if (mSoundManager)
        mSoundManager->StopAllSounds();
      Unmute(true);
    }
    return false;
  }
  // A single step is not muted, and the flag shows later passes that the mute was taken here.
  if (!mDemoMutedForJump && !mDemoSingleStep) {
    Mute(true);
    mDemoMutedForJump = true;
  }
  if (mDemoDrawTimer == 0)
    mDemoDrawTimer = Tick();
  do {
    mAccumulator = 0;
    mLastAccumulation = Tick();
    PlayDemoCommands();
    // The recorded close ends the run where it was recorded: no update follows it.
    if (mShutdown)
      return true;
    const int before = mUpdateCount;
    if (DoUpdateFrames()) {
      ProcessSafeDeleteList();
      UpdateFramesF(1.0f);
      ProcessSafeDeleteList();
    }
    // If no update ran (for example, held back by a pending record), it returns to the caller
    // rather than spinning.
    if (mUpdateCount == before)
      return true;
    // Unsigned subtraction still gives the elapsed ticks when the counter wraps.
    if (Tick() - mDemoDrawTimer >= 1000 || mDemoSingleStep) {
      mDemoSingleStep = false;
      mDemoDrawTimer = Tick();
      DrawIfDirty();
      return true;
    }
  } while (!mShutdown && (mUpdateCount < mDemoJumpTarget || mDemoJumpToEnd));
  return true;
}

} // namespace Lark
