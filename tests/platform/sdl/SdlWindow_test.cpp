/*
 * Drives the SDL backend against a real X display and skips when none is available. The fixture
 * forces the backend through LARK_PLATFORM and restarts the platform around each test. The helpers
 * drain the shared message queue, either until a given record appears or to collect pointer moves.
 * The last test uses a second X connection and a second thread to move the pointer, both while the
 * main thread rests in WaitForInput and while it is busy, and checks that each move is handed out
 * at the next look.
 */
#include "platform/Services.h"
#include "platform/null/FakeClock.h"

#include "tests/platform/sdl/OtherXClient.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

using namespace platform;

namespace {

class SdlWindowTest : public testing::Test {
protected:
  // Stopping first drops any backend an earlier test started. StartPlatform reports the backend it
  // chose, and anything but "sdl" means no display.
  void SetUp() override {
    setenv("LARK_PLATFORM", "sdl", 1);
    StopPlatform();
    if (std::string(StartPlatform()) != "sdl")
      GTEST_SKIP() << "no X display";
  }
  void TearDown() override {
    StopPlatform();
    unsetenv("LARK_PLATFORM");
  }
  // Pumps until a record of this kind arrives (or gives up after a while).
  bool WaitFor(uint32_t message) {
    // Up to 200 rounds of 10 ms, about two seconds, with records of other kinds thrown away.
    Message m;
    for (int i = 0; i < 200; ++i) {
      while (GetWindowSystem().PeekMessage(&m))
        if (m.message == message)
          return true;
      SystemClock().Sleep(10);
    }
    return false;
  }
  // A visible framed window at (40, 30).
  static std::unique_ptr<Window> ShowWindow() {
    WindowParams params;
    params.title = "test";
    params.x = 40;
    params.y = 30;
    params.visible = true;
    return GetWindowSystem().CreateWindow(params);
  }
  // Hands out every record the window system has now; the pointer moves among them.
  std::vector<ScreenPoint> TakeMoves() {
    std::vector<ScreenPoint> moves;
    Message m;
    while (GetWindowSystem().PeekMessage(&m))
      if (m.message == WM_MOUSEMOVE)
        moves.push_back({int16_t(m.lParam & 0xFFFF), int16_t(m.lParam >> 16)});
    return moves;
  }
};

// Whether a thread is blocked waiting in poll.
bool InPoll(pid_t thread) {
  // The first field of the per-thread syscall file is the number of the call the thread is blocked
  // in. If the file cannot be read, the answer is false.
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  return in >> number && (number == SYS_poll || number == SYS_ppoll);
}

} // namespace

TEST_F(SdlWindowTest, OpensAnOutlinedClientAreaAndPresentsFrames) {
  auto window = ShowWindow();
  ASSERT_TRUE(window) << GetWindowSystem().LastError();
  // No size was given, so the client area takes the default of 800 by 600, and the frame can only
  // add to the outer rectangle.
  EXPECT_EQ(window->ClientSize(), (ScreenPoint{800, 600}));
  EXPECT_TRUE(window->IsVisible());
  ScreenRect outer = window->OuterRect();
  EXPECT_GE(outer.width, 800);
  EXPECT_GE(outer.height, 600);
  std::vector<uint32_t> frame(800 * 600, 0x00FF8000);
  // Pitches are width times bytes per pixel: 4 for XRGB8888, 2 for RGB565.
  EXPECT_TRUE(window->PresentFrame(frame.data(), 800, 600, 800 * 4, FrameFormat::XRGB8888, {}));
  std::vector<uint16_t> frame16(800 * 600, 0xF800);
  EXPECT_TRUE(window->PresentFrame(frame16.data(), 800, 600, 800 * 2, FrameFormat::RGB565, {}));

  EXPECT_TRUE(window->SetFullScreen(true));
  EXPECT_TRUE(window->IsFullScreen());
  EXPECT_EQ(window->ClientSize(), (ScreenPoint{800, 600}));
  EXPECT_TRUE(window->SetFullScreen(false));
  EXPECT_FALSE(window->IsFullScreen());
}

TEST_F(SdlWindowTest, TimerRecordsArriveForTheWindow) {
  auto window = GetWindowSystem().CreateWindow({});
  ASSERT_TRUE(window);
  GetWindowSystem().SetTimer(window->Id(), 100, 10);
  EXPECT_TRUE(WaitFor(WM_TIMER));
}

TEST_F(SdlWindowTest, CustomCursorAndClipboard) {
  auto window = GetWindowSystem().CreateWindow({});
  CursorShape shape;
  shape.hotX = 11;
  shape.hotY = 4;
  // Two 32-by-32 one-bit masks of 4 bytes a row. An all-ones AND mask with a zero XOR mask leaves
  // the screen unchanged, so the cursor is see-through.
  shape.andMask.assign(4 * 32, 0xFF);
  shape.xorMask.assign(4 * 32, 0);
  CursorId id = GetCursors().CreateCursor(shape);
  EXPECT_NE(id, 0u);
  GetCursors().SetCustomCursor(id);
  GetCursors().DestroyCursor(id);
  // A single-byte accented character round-trips through the clipboard unchanged.
  ASSERT_TRUE(GetClipboard().SetText("caf\xE9"));
  EXPECT_EQ(GetClipboard().GetText(), std::optional<std::string>("caf\xE9"));
}

TEST_F(SdlWindowTest, PointerMovesEndARestAndAreHandedOutAtTheNextLook) {
  auto window = ShowWindow();
  ASSERT_TRUE(window) << GetWindowSystem().LastError();
  larktest::OtherXClient other;
  ASSERT_TRUE(other.Connected());
  auto movePointer = [&](ScreenPoint client) {
    const ScreenPoint at = window->ClientToScreen(client);
    other.MovePointer(at.x, at.y);
  };
  // What the window's appearance brought is handed out first.
  movePointer({10, 10});
  // About 600 ms of draining and waiting clears the moves the window's appearance caused, so later
  // looks hold only the test's own moves.
  for (int i = 0; i < 30; ++i) {
    TakeMoves();
    GetWindowSystem().WaitForInput(20);
  }
  TakeMoves();

  // During a rest: the move ends it, and the look after it has the move.
  const pid_t mainThread = pid_t(syscall(SYS_gettid));
  // The sender waits, at most about five seconds, until the main thread sits in poll, so the move
  // lands during the rest and not before it.
  std::thread sender([&] {
    for (int i = 0; i < 5000 && !InPoll(mainThread); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    movePointer({200, 150});
  });
  const auto restStart = std::chrono::steady_clock::now();
  GetWindowSystem().WaitForInput(1000);
  const auto rest = std::chrono::steady_clock::now() - restStart;
  sender.join();
  // Returning before the full second shows that the pointer move ended the rest.
  EXPECT_LT(rest, std::chrono::milliseconds(1000)) << "the rest ran its full time";
  std::vector<ScreenPoint> moves = TakeMoves();
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), (ScreenPoint{200, 150}));

  // While the loop works, without resting: the next look has the move.
  movePointer({300, 250});
  // With no wait call at all, the move still has time to reach the connection before the next
  // look.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  moves = TakeMoves();
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), (ScreenPoint{300, 250}));
}
