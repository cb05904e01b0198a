/*
 * Tests the screenless platform backend. NullWindowSystem delivers posted input and timer records
 * through PeekMessage, and its windows track geometry and state, post a record for each change,
 * and keep presented frames. NullCursors checks cursor masks, and HeadlessAskedFor reads two
 * environment variables. Drain empties the queue, so each check sees only what arrived since the
 * last one.
 */
#include "platform/Services.h"
#include "platform/null/FakeClock.h"
#include "platform/null/NullBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {
std::vector<Message> Drain(WindowSystem& system) {
  std::vector<Message> out;
  Message m;
  while (system.PeekMessage(&m))
    out.push_back(m);
  return out;
}
} // namespace

TEST(NullWindowSystemTest, TimersFireOncePerDueTimeNeverInABurst) {
  // Due times are computed across the 32-bit tick wrap.
  ScopedFakeClock fake(0xFFFFFFF0u); // across the tick wrap
  NullWindowSystem system;
  auto window = system.CreateWindow({});
  // Timer id 100 on this window, due every 10 ms.
  system.SetTimer(window->Id(), 100, 10);
  EXPECT_TRUE(Drain(system).empty());
  fake.clock.AdvanceMs(9);
  EXPECT_TRUE(Drain(system).empty());
  fake.clock.AdvanceMs(1);
  // The record carries the timer id in wParam and 0 in lParam.
  EXPECT_EQ(Drain(system), (std::vector<Message>{{window->Id(), WM_TIMER, 100, 0}}));
  fake.clock.AdvanceMs(1000); // a stall gives one record, not a hundred
  EXPECT_EQ(Drain(system).size(), 1u);
  system.KillTimer(window->Id(), 100);
  fake.clock.AdvanceMs(50);
  // After KillTimer no record comes, however much time passes.
  EXPECT_TRUE(Drain(system).empty());
}

TEST(NullWindowSystemTest, ScriptedInputComesBeforeTimersAndDiesWithItsWindow) {
  ScopedFakeClock fake;
  NullWindowSystem system;
  auto window = system.CreateWindow({});
  const WindowId id = window->Id();
  system.SetTimer(id, 1, 10);
  fake.clock.AdvanceMs(10);
  system.Post({id, WM_KEYDOWN, 'A', 1});
  auto got = Drain(system);
  // The key posted after the timer fell due is still delivered first.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_KEYDOWN);
  EXPECT_EQ(got[1].message, WM_TIMER);
  system.Post({id, WM_KEYDOWN, 'A', 1});
  // Destroying the window drops both its queued input and its timer.
  window.reset();
  fake.clock.AdvanceMs(10);
  EXPECT_TRUE(Drain(system).empty());
}

TEST(NullWindowTest, StateChangesPostTheirRecords) {
  NullWindowSystem system;
  system.SetBorders({3, 20, 3, 3});
  WindowParams params;
  params.x = 100;
  params.y = 50;
  auto window = system.CreateWindow(params);
  // Borders of 3 on the left, 20 on top and 3 on the right and bottom around an 800x600 client
  // give 806 by 623.
  EXPECT_EQ(window->OuterRect(), (ScreenRect{100, 50, 806, 623}));
  // Client (1,2) maps to (100 + 3 + 1, 50 + 20 + 2).
  EXPECT_EQ(window->ClientToScreen({1, 2}), (ScreenPoint{104, 72}));
  window->Move(10, 20);
  window->Minimise();
  window->Minimise();
  EXPECT_TRUE(window->IsMinimised());
  window->Restore();
  window->Raise();
  auto got = Drain(system);
  std::vector<uint32_t> kinds;
  for (auto& m : got)
    kinds.push_back(m.message);
  // The second Minimise posts nothing; Restore posts the other WM_SIZE, and Raise posts
  // WM_ACTIVATEAPP.
  EXPECT_EQ(kinds, (std::vector<uint32_t>{WM_MOVE, WM_SIZE, WM_SIZE, WM_ACTIVATEAPP}));
  // Moving to (10,20) reports the client origin (13,40).
  EXPECT_EQ(got[0].lParam, MakeLParam(13, 40));
  EXPECT_EQ(got[1].wParam, SIZE_MINIMIZED);
  EXPECT_TRUE(window->IsActive());
  window->SetFullScreen(true);
  // Full screen fills the whole 1024x768 desktop.
  EXPECT_EQ(window->OuterRect(), (ScreenRect{0, 0, 1024, 768}));

  system.SetCursorPosition({300, 300});
  EXPECT_TRUE(window->IsMouseInside());
  window->SetFullScreen(false);
  system.SetCursorPosition({13 + 799, 40 + 599});
  // (812,639) is the client's last pixel; one step right is outside.
  EXPECT_TRUE(window->IsMouseInside());
  system.SetCursorPosition({13 + 800, 40});
  EXPECT_FALSE(window->IsMouseInside());
}

TEST(NullWindowTest, KeepsPresentedFrames) {
  NullWindowSystem system;
  auto created = system.CreateWindow({});
  auto* window = static_cast<NullWindow*>(created.get());
  uint32_t pixels[2 * 2 + 2] = {1, 2, 0xDEAD, 0xBEEF, 3, 4};
  // pitch of 3 pixels: the third pixel of each row is padding
  ASSERT_TRUE(window->PresentFrame(pixels, 2, 2, 12, FrameFormat::XRGB8888, {}));
  EXPECT_EQ(window->FrameCount(), 1);
  ASSERT_EQ(window->LastFrame().size(), 16u);
  // The kept frame is packed at 2x2x4 = 16 bytes, so index 2 is the second row's first pixel.
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(window->LastFrame().data())[2], 0xBEEFu);
  // A 4-byte pitch is shorter than a 2-pixel row of 8 bytes and is refused.
  EXPECT_FALSE(window->PresentFrame(pixels, 2, 2, 4, FrameFormat::XRGB8888, {}));
}

TEST(NullCursorsTest, CustomCursorsNeedWellFormedMasks) {
  NullCursors cursors;
  CursorShape shape;
  shape.andMask.assign(4 * 32, 0xFF);
  shape.xorMask.assign(4 * 32, 0);
  CursorId id = cursors.CreateCursor(shape);
  EXPECT_NE(id, 0u);
  cursors.SetCustomCursor(id);
  EXPECT_EQ(cursors.CurrentCustom(), id);
  shape.xorMask.pop_back();
  // An xor mask one byte shorter than the and-mask is refused with id 0.
  EXPECT_EQ(cursors.CreateCursor(shape), 0u);
  cursors.DestroyCursor(id);
  // Destroying the current custom cursor clears it, and the system arrow takes over.
  EXPECT_EQ(cursors.CurrentCustom(), 0u);
  EXPECT_EQ(cursors.Current(), SystemCursor::Arrow);
}

// A screenless run is asked for by LARK_PLATFORM=null or one of SDL's screenless video
// drivers; anything else that ends on the null backend means no screen could be opened.
TEST(HeadlessAskedForTest, ReadsThePlatformAndTheVideoDriver) {
  struct Case {
    const char* platformName; // nullptr: unset
    const char* driver;       // nullptr: unset
    bool asked;
  };
  const Case cases[] = {
      {nullptr, nullptr, false},    {"null", nullptr, true},
      {"sdl", nullptr, false},      {nullptr, "dummy", true},
      {nullptr, "offscreen", true}, {nullptr, "x11", false},
      {"sdl", "dummy", true},       {"", "", false},
  };
  auto restore = [](const char* name, const char* old) {
    if (old)
      setenv(name, old, 1);
    else
      unsetenv(name);
  };
  const char* oldPlatform = std::getenv("LARK_PLATFORM");
  const char* oldDriver = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv and unsetenv may invalidate the pointers getenv returned.
  const std::string savedPlatform = oldPlatform ? oldPlatform : "";
  const std::string savedDriver = oldDriver ? oldDriver : "";
  for (const Case& c : cases) {
    // A null entry unsets the variable, while an empty string sets it to empty.
    restore("LARK_PLATFORM", c.platformName);
    restore("SDL_VIDEODRIVER", c.driver);
    EXPECT_EQ(HeadlessAskedFor(), c.asked)
        << "LARK_PLATFORM=" << (c.platformName ? c.platformName : "(unset)")
        << " SDL_VIDEODRIVER=" << (c.driver ? c.driver : "(unset)");
  }
  // Puts back each variable as it was, unsetting those that were unset before.
  restore("LARK_PLATFORM", oldPlatform ? savedPlatform.c_str() : nullptr);
  restore("SDL_VIDEODRIVER", oldDriver ? savedDriver.c_str() : nullptr);
}
