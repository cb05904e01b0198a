// The display on a real X screen: frames drawn into the draw surface reach the window,
// windowed and full screen, at 16 and 32 bits. The screen is read back with X11.
#include "ScreenGrab.h"
#include "lark/graphics/DDInterface.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/WindowFramePresenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Lark {
namespace {

class ScreenHost : public DisplayHost {
public:
  int GetScreenWidth() const override { return 800; }
  int GetScreenHeight() const override { return 600; }
  int GetScreenBitCount() const override { return mBitCount; }
  int mBitCount = 32;
};

struct Quadrant {
  int x, y;     // a point inside it, in client coordinates
  uint32_t rgb; // 0xRRGGBB
};
// Four coloured quadrants and a yellow square in the middle.
const Quadrant kPattern[] = {{200, 150, 0xFF0000},
                             {600, 150, 0x00FF00},
                             {200, 450, 0x0000FF},
                             {600, 450, 0xFFFFFF},
                             {400, 300, 0xFFFF00}};

uint32_t PatternAt(int x, int y) {
  if (x >= 380 && x < 420 && y >= 280 && y < 320) {
    return 0xFFFF00;
  }
  return kPattern[(y >= 300 ? 2 : 0) + (x >= 400 ? 1 : 0)].rgb;
}

uint32_t ToScreenPixel(uint32_t rgb, int bitCount) {
  if (bitCount == 32) {
    return rgb;
  }
  return ((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x001F);
}

class DisplayOnScreenTest : public testing::Test {
protected:
  void SetUp() override {
    setenv("LARK_PLATFORM", "sdl", 1);
    // The test main picks SDL's screenless driver unless told otherwise; this test needs X.
    if (std::getenv("DISPLAY")) {
      setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    platform::StopPlatform();
    if (std::string(platform::StartPlatform()) != "sdl") {
      GTEST_SKIP() << "no X display";
    }
    if (!mGrab.IsOpen()) {
      GTEST_SKIP() << "no X display";
    }
    platform::ResetDisplaySettings();
    platform::MatchDisplayDesktop(platform::GetWindowSystem());
  }
  void TearDown() override {
    platform::ResetDisplaySettings();
    platform::StopPlatform();
    unsetenv("LARK_PLATFORM");
  }

  static void Paint(DDInterface& display) {
    platform::SurfaceDesc d;
    ASSERT_EQ(display.mDrawSurface->Lock(d, platform::DDLOCK_WAIT), platform::DD_OK);
    int bytes = d.pixelFormat.BytesPerPixel();
    for (int y = 0; y < d.height; ++y) {
      for (int x = 0; x < d.width; ++x) {
        uint32_t v = ToScreenPixel(PatternAt(x, y), d.pixelFormat.bitCount);
        std::memcpy(static_cast<uint8_t*>(d.surface) + y * d.pitch + x * bytes, &v, bytes);
      }
    }
    display.mDrawSurface->Unlock();
  }

  void SaveScreenshot(platform::Window& window, const std::string& name) {
    platform::ScreenPoint origin = window.ClientToScreen({0, 0});
    platform::ScreenPoint corner = window.ClientToScreen({800, 600});
    mGrab.Save(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y, name);
  }

  // Each coloured part shows at its place; 16-bit colours may lose their low bits.
  bool PatternShows(platform::Window& window) {
    for (const Quadrant& q : kPattern) {
      platform::ScreenPoint at = window.ClientToScreen({q.x, q.y});
      uint32_t seen = mGrab.Pixel(at.x, at.y);
      for (int shift = 0; shift < 24; shift += 8) {
        int a = (seen >> shift) & 0xFF, b = (q.rgb >> shift) & 0xFF;
        if (a - b > 8 || b - a > 8) {
          return false;
        }
      }
    }
    return true;
  }

  // Presents whole frames until the pattern shows; false if it never does.
  bool ShowPattern(DDInterface& display, platform::Window& window) {
    for (int attempt = 0; attempt < 500; ++attempt) {
      platform::Message m;
      while (platform::GetWindowSystem().PeekMessage(&m)) {
      }
      if (!display.Redraw()) {
        return false;
      }
      window.FinishPresents(); // puts may still be on their way to the server
      mGrab.Sync();
      if (PatternShows(window)) {
        return true;
      }
      platform::SystemClock().Sleep(20);
    }
    return false;
  }

  // Fills a part of the draw surface with one colour (0xRRGGBB).
  static void Fill(DDInterface& display, const Rect& r, uint32_t rgb) {
    platform::SurfaceDesc d;
    ASSERT_EQ(display.mDrawSurface->Lock(d, platform::DDLOCK_WAIT), platform::DD_OK);
    int bytes = d.pixelFormat.BytesPerPixel();
    uint32_t v = ToScreenPixel(rgb, d.pixelFormat.bitCount);
    for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
      for (int x = r.mX; x < r.mX + r.mWidth; ++x) {
        std::memcpy(static_cast<uint8_t*>(d.surface) + y * d.pitch + x * bytes, &v, bytes);
      }
    }
    display.mDrawSurface->Unlock();
  }

  // Client pixels that differ from what expected gives (16-bit colours may lose low bits).
  template <typename Expected> int ClientMismatches(platform::Window& window, Expected expected) {
    platform::ScreenPoint origin = window.ClientToScreen({0, 0});
    std::vector<uint32_t> seen = mGrab.Pixels(origin.x, origin.y, 800, 600);
    if (seen.size() != 800u * 600u) {
      return -1;
    }
    int bad = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        uint32_t a = seen[y * 800 + x], b = expected(x, y);
        for (int shift = 0; shift < 24; shift += 8) {
          int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
          if (d > 8 || d < -8) {
            ++bad;
            break;
          }
        }
      }
    }
    return bad;
  }

  ScreenGrab mGrab;
};

TEST_F(DisplayOnScreenTest, APresentedPartReachesTheScreenAndNothingElseDoes) {
  for (int bitCount : {32, 16}) {
    SCOPED_TRACE(bitCount);
    platform::GetDisplaySettings().desktopBitCount = bitCount;
    platform::WindowParams params;
    params.title = "display part";
    params.x = 40;
    params.y = 30;
    params.visible = true;
    auto window = platform::GetWindowSystem().CreateWindow(params);
    ASSERT_TRUE(window) << platform::GetWindowSystem().LastError();
    platform::WindowFramePresenter presenter(*window);
    ScreenHost host;
    host.mBitCount = bitCount;
    DDInterface display(&host);
    ASSERT_EQ(display.Init(&presenter, true), DDInterface::RESULT_OK) << display.mLastError;
    // Where the X screen shares memory at this depth the screen is put from there.
    SCOPED_TRACE(display.mPrimarySurface->SharesWindowMemory() ? "shared" : "copied");
    // There frames are drawn in the shared memory and put from it.
    EXPECT_EQ(display.mPresentsDrawSurface, display.mPrimarySurface->SharesWindowMemory());
    Paint(display);
    ASSERT_TRUE(ShowPattern(display, *window));

    // A changed cell is presented alone; a change outside it waits for a whole present.
    const Rect cell(150, 420, 64, 48);
    const Rect elsewhere(700, 40, 20, 20);
    auto inside = [](const Rect& r, int x, int y) {
      return x >= r.mX && x < r.mX + r.mWidth && y >= r.mY && y < r.mY + r.mHeight;
    };
    Fill(display, cell, 0xFF00FF);
    Fill(display, elsewhere, 0x000000);
    ASSERT_TRUE(display.Redraw(&cell));
    window->FinishPresents();
    mGrab.Sync();
    EXPECT_EQ(
        ClientMismatches(
            *window, [&](int x, int y) { return inside(cell, x, y) ? 0xFF00FF : PatternAt(x, y); }),
        0);
    ASSERT_TRUE(display.Redraw());
    window->FinishPresents();
    mGrab.Sync();
    EXPECT_EQ(ClientMismatches(*window,
                               [&](int x, int y) {
                                 return inside(cell, x, y)        ? 0xFF00FF
                                        : inside(elsewhere, x, y) ? 0
                                                                  : PatternAt(x, y);
                               }),
              0);
    display.Cleanup();
  }
}

TEST_F(DisplayOnScreenTest, AFrameDrawnIntoTheDrawSurfaceShowsInTheWindow) {
  struct Case {
    bool windowed;
    int bitCount;
  } cases[] = {{true, 32}, {true, 16}, {false, 32}, {false, 16}};
  for (const Case& c : cases) {
    std::string name =
        std::string(c.windowed ? "windowed" : "fullscreen") + "-" + std::to_string(c.bitCount);
    SCOPED_TRACE(name);
    // A windowed display takes the desktop's depth; full screen sets its own mode.
    platform::GetDisplaySettings().desktopBitCount = c.windowed ? c.bitCount : 32;
    platform::WindowParams params;
    params.title = "display " + name;
    params.x = 40;
    params.y = 30;
    params.fullScreen = !c.windowed;
    params.visible = true;
    auto window = platform::GetWindowSystem().CreateWindow(params);
    ASSERT_TRUE(window) << platform::GetWindowSystem().LastError();
    platform::WindowFramePresenter presenter(*window);
    ScreenHost host;
    host.mBitCount = c.bitCount;
    DDInterface display(&host);
    ASSERT_EQ(display.Init(&presenter, c.windowed), DDInterface::RESULT_OK) << display.mLastError;
    EXPECT_EQ(display.mBitCount, c.bitCount);
    Paint(display);

    // The window may take a moment to appear on the screen (longer on a busy machine): present
    // until it shows.
    bool shown = false;
    for (int attempt = 0; attempt < 500 && !shown; ++attempt) {
      platform::Message m;
      while (platform::GetWindowSystem().PeekMessage(&m)) {
      }
      ASSERT_TRUE(display.Redraw()) << display.mLastError;
      window->FinishPresents();
      mGrab.Sync();
      shown = PatternShows(*window);
      if (!shown) {
        platform::SystemClock().Sleep(20);
      }
    }
    EXPECT_GT(presenter.PresentedCount(), 0);
    // Without a window manager an SDL full-screen window may keep its framed size on the
    // screen; there only the frames' arrival can be required.
    if (c.windowed || mGrab.HasWindowManager()) {
      EXPECT_TRUE(shown);
    } else if (!shown) {
      RecordProperty("unchecked-" + name, "full-screen window does not cover the screen");
    }
    SaveScreenshot(*window, "display-" + name + ".ppm");
    display.Cleanup();
  }
}

} // namespace
} // namespace Lark
