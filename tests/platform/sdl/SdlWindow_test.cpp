#include "platform/Services.h"
#include "platform/null/FakeClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace platform;

namespace {

class SdlWindowTest : public testing::Test {
protected:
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
    Message m;
    for (int i = 0; i < 200; ++i) {
      while (GetWindowSystem().PeekMessage(&m))
        if (m.message == message)
          return true;
      SystemClock().Sleep(10);
    }
    return false;
  }
};

} // namespace

TEST_F(SdlWindowTest, OpensAnOutlinedClientAreaAndPresentsFrames) {
  WindowParams params;
  params.title = "test";
  params.x = 40;
  params.y = 30;
  params.visible = true;
  auto window = GetWindowSystem().CreateWindow(params);
  ASSERT_TRUE(window) << GetWindowSystem().LastError();
  EXPECT_EQ(window->ClientSize(), (ScreenPoint{800, 600}));
  EXPECT_TRUE(window->IsVisible());
  ScreenRect outer = window->OuterRect();
  EXPECT_GE(outer.width, 800);
  EXPECT_GE(outer.height, 600);
  std::vector<uint32_t> frame(800 * 600, 0x00FF8000);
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
  shape.andMask.assign(4 * 32, 0xFF);
  shape.xorMask.assign(4 * 32, 0);
  CursorId id = GetCursors().CreateCursor(shape);
  EXPECT_NE(id, 0u);
  GetCursors().SetCustomCursor(id);
  GetCursors().DestroyCursor(id);
  ASSERT_TRUE(GetClipboard().SetText("caf\xE9"));
  EXPECT_EQ(GetClipboard().GetText(), std::optional<std::string>("caf\xE9"));
}
