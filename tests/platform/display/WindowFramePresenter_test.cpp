/*
 * Checks the presenter that hands frames to a window of the null window system: its client
 * rectangle, that frames shown from another thread wait until PresentPending runs on the test
 * thread, that frames in a window's shared memory are shown from there, and that layouts the
 * window cannot show are dropped. The fixture owns the NullWindowSystem and finds a window's
 * NullWindow by id to count and read the frames it received.
 */
#include "platform/display/WindowFramePresenter.h"

#include "platform/display/DisplaySettings.h"
#include "platform/null/NullBackend.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

class WindowFramePresenterTest : public testing::Test {
protected:
  void SetUp() override { ResetDisplaySettings(); }
  void TearDown() override { ResetDisplaySettings(); }

  std::unique_ptr<Window> Make(bool fullScreen) {
    WindowParams params;
    params.x = 30;
    params.y = 20;
    params.fullScreen = fullScreen;
    return mSystem.CreateWindow(params);
  }
  NullWindow& Null(Window& w) { return *mSystem.Find(w.Id()); }

  NullWindowSystem mSystem;
};

TEST_F(WindowFramePresenterTest, ClientAreaIsTheWindowsOrTheWholeScreenInFullScreen) {
  auto windowed = Make(false);
  WindowFramePresenter a(*windowed);
  // Borders of the null window system: 4 left, 24 top.
  EXPECT_EQ(a.GetClientScreenRect(), (DisplayRect{34, 44, 834, 644}));
  auto full = Make(true);
  WindowFramePresenter b(*full);
  EXPECT_EQ(b.GetClientScreenRect(), (DisplayRect{0, 0, 800, 600}));

  // MatchDisplayDesktop copies the window system's desktop size into the display settings.
  mSystem.SetDesktopSize({1600, 900});
  MatchDisplayDesktop(mSystem);
  EXPECT_EQ(GetDisplaySettings().desktopWidth, 1600);
  EXPECT_EQ(GetDisplaySettings().desktopHeight, 900);
}

TEST_F(WindowFramePresenterTest, FramesFromTheMainThreadShowAtOnceOthersWaitForIt) {
  auto window = Make(false);
  WindowFramePresenter presenter(*window);
  std::vector<uint16_t> pixels(4 * 2, 0xF800);
  FrameView frame{
      reinterpret_cast<const uint8_t*>(pixels.data()), 8, 4, 2, PixelFormatRgb565(), {}, {}};
  // Called on the test thread, the frame reaches the window at once and leaves nothing pending.
  presenter.ShowFrame(frame);
  EXPECT_EQ(Null(*window).FrameCount(), 1);
  EXPECT_FALSE(presenter.PresentPending());

  std::vector<uint16_t> later(4 * 2, 0x001F);
  FrameView other{
      reinterpret_cast<const uint8_t*>(later.data()), 8, 4, 2, PixelFormatRgb565(), {}, {}};
  // From another thread the frame is only kept; it reaches the window when PresentPending runs
  // here, which returns true and raises the count to 2.
  std::thread([&] { presenter.ShowFrame(other); }).join();
  later.assign(later.size(), 0); // the presenter kept its own copy
  EXPECT_EQ(Null(*window).FrameCount(), 1);
  EXPECT_TRUE(presenter.PresentPending());
  EXPECT_EQ(Null(*window).FrameCount(), 2);
  // 4x2 pixels of two bytes are 16 bytes; 0x001F stored little-endian puts 0x1F first.
  ASSERT_EQ(Null(*window).LastFrame().size(), 16u);
  EXPECT_EQ(Null(*window).LastFrame()[0], 0x1F);
  EXPECT_FALSE(presenter.PresentPending());
  EXPECT_EQ(presenter.PresentedCount(), 2);
}

TEST_F(WindowFramePresenterTest, AFrameKeptInTheWindowsSharedMemoryShowsFromThereUncopied) {
  auto window = Make(false);
  WindowFramePresenter presenter(*window);
  // Memory is a SharedFrame whose pixels live in a vector, pitch 8 for four 565 pixels a row.
  struct Memory : SharedFrame {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(4 * 2, 0xF800);
    uint8_t* Pixels() override { return reinterpret_cast<uint8_t*>(pixels.data()); }
    int Pitch() const override { return 8; }
    void WaitUntilFree() override {}
  };
  auto memory = std::make_shared<Memory>();
  // A 3x2 frame from the second pixel on, shown from the cursor thread.
  FrameView frame{memory->Pixels() + 2, 8, 3, 2, PixelFormatRgb565(), {}, memory};
  std::thread([&] { presenter.ShowFrame(frame); }).join();
  // Nothing is shown yet because the frame came from another thread.
  EXPECT_EQ(Null(*window).FrameCount(), 0);
  memory->pixels[1] = 0x07E0; // drawn after the frame was kept: the newer pixel shows
  EXPECT_TRUE(presenter.PresentPending());
  const std::vector<uint8_t> shown = Null(*window).LastFrame();
  // 3x2 pixels of two bytes are 12; bytes 0-1 are memory pixel 1, since the view starts 2 bytes
  // in, and bytes 10-11 are memory pixel 7, still 0xF800.
  ASSERT_EQ(shown.size(), 12u);
  EXPECT_EQ(shown[0] | shown[1] << 8, 0x07E0);
  EXPECT_EQ(shown[10] | shown[11] << 8, 0xF800);
  EXPECT_FALSE(presenter.PresentPending());
}

TEST_F(WindowFramePresenterTest, LayoutsTheWindowCannotShowAreNotPresented) {
  auto window = Make(false);
  WindowFramePresenter presenter(*window);
  std::vector<uint8_t> pixels(3 * 2 * 2, 0x7F);
  // RGB888 packs three bytes a pixel (pitch 6 for width 2); nothing is shown and the presented
  // count stays 0.
  presenter.ShowFrame({pixels.data(), 6, 2, 2, PixelFormatRgb888(), {}, {}});
  EXPECT_EQ(Null(*window).FrameCount(), 0);
  EXPECT_EQ(presenter.PresentedCount(), 0);
}

} // namespace
} // namespace platform
