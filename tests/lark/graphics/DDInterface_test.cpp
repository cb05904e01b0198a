/*
 * Tests DDInterface, which draws frames into a draw surface and presents them to a window. They
 * run against a headless window that records each frame it shows, and against process-wide display
 * settings that cases bend to force desktop depths, failed steps and refresh rates. A fake host
 * reports an 800x600 screen, the mode depth and popup state, and records the calls that Init makes
 * back to it. Most tests call Init, paint a known pattern, call Redraw for the whole frame or for
 * a rectangle, and then compare the window's frame pixel by pixel. The software cursor cases run
 * twice, once with the screen copied to the window and once with it shared with the window, and
 * some also move the cursor from other threads.
 */
#include "lark/graphics/DDInterface.h"

#include "FakeImageHost.h"
#include "lark/graphics/MemoryImage.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessDisplayWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <thread>

namespace Lark {
namespace {

using platform::DisplayRect;
using platform::GetDisplaySettings;

// A display host whose answers the tests set through its public fields, and which flags or counts
// the calls DDInterface makes back to it.
class FakeDisplayHost : public DisplayHost {
public:
  int GetScreenWidth() const override { return 800; }
  int GetScreenHeight() const override { return 600; }
  int GetScreenBitCount() const override { return mBitCount; }
  bool WantsD3DTest() const override { return mWantsTest; }
  bool IsShowingPopup() const override { return mPopup; }
  // Init sets this when the refresh rate it reads is out of range or cannot be read, as the
  // refresh-rate cases expect.
  void SetNoRefreshLock() override { mNoRefreshLock = true; }
  void HardwareTestDone() override { ++mTestsDone; }

  int mBitCount = 32;
  bool mWantsTest = false;
  bool mPopup = false;
  bool mNoRefreshLock = false;
  int mTestsDone = 0;
};

// Frame pixels are compared as 32-bit XRGB: the background is a pattern, the cursor red.
constexpr uint32_t kRed = 0xFF0000;
// The low 16 bits vary with position, and 0x400000 fixes red at 0x40, so no pattern pixel equals
// kRed or 0. For example, (1, 1) gives 7 + 131 = 138, which becomes 0x40008A.
uint32_t Pattern(int x, int y) {
  return static_cast<uint32_t>((x * 7 + y * 131) & 0xFFFF) | 0x400000;
}

class DDInterfaceTest : public testing::Test {
protected:
  // The display settings outlive the fixture, so they are reset on both sides to keep one test's
  // changes out of the next.
  void SetUp() override { platform::ResetDisplaySettings(); }
  void TearDown() override { platform::ResetDisplaySettings(); }

  // Fills the draw surface with the pattern (32-bit) and returns it.
  void PaintDrawSurface(DDInterface& display) {
    platform::SurfaceDesc d;
    ASSERT_EQ(display.mDrawSurface->Lock(d, platform::DDLOCK_WAIT), platform::DD_OK);
    // Pixels are written as 32-bit words, so this helper needs the default 32-bit desktop.
    ASSERT_EQ(d.pixelFormat.bitCount, 32);
    for (int y = 0; y < d.height; ++y) {
      // Each row starts pitch bytes after the previous one, which can be more than width times 4.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d.surface) + y * d.pitch);
      for (int x = 0; x < d.width; ++x) {
        row[x] = Pattern(x, y);
      }
    }
    display.mDrawSurface->Unlock();
  }

  // The positions where the frame differs from the pattern with an 8x8 cursor centred on
  // (cx, cy); cx < -100 means no cursor.
  static std::vector<std::string> FrameMismatches(const platform::HeadlessDisplayWindow& window,
                                                  int cx, int cy) {
    std::vector<std::string> bad;
    for (int y = 0; y < window.FrameHeight(); ++y) {
      for (int x = 0; x < window.FrameWidth(); ++x) {
        // The cursor covers cx-4 through cx+3 on each axis; with cx = -1000 it never overlaps the
        // frame.
        bool cursor = x >= cx - 4 && x < cx + 4 && y >= cy - 4 && y < cy + 4;
        uint32_t expected = cursor ? kRed : Pattern(x, y);
        // At most five positions are kept so a failure message stays short; the scan still visits
        // every pixel.
        if (window.FramePixel(x, y) != expected && bad.size() < 5) {
          bad.push_back(std::to_string(x) + "," + std::to_string(y));
        }
      }
    }
    return bad;
  }

  FakeDisplayHost mHost;
  // An 800x600 client area placed at (100, 50) on the screen. The four values are its edges, as
  // the later rects {0, 0, 800, 600} and {900, 0, 1700, 600} also show.
  platform::HeadlessDisplayWindow mWindow{{100, 50, 900, 650}};
};

// A windowed display takes the desktop's depth, so a 16-bit desktop gives 16 bits even when the
// mode asks for 32, and a 24-bit desktop is refused. Full screen uses the host's mode, and a
// 24-bit mode fails when the primary surface is made.
TEST_F(DDInterfaceTest, InitOnEachDesktopDepthAndModeGivesItsCode) {
  struct Case {
    int desktop;
    bool windowed;
    int mode;
    int code;
    int bitCount;
    const char* error;
  } cases[] = {
      {32, true, 32, DDInterface::RESULT_OK, 32, ""},
      {16, true, 32, DDInterface::RESULT_OK, 16, ""},
      {24, true, 32, DDInterface::RESULT_INVALID_COLORDEPTH, 0, ""},
      {32, false, 16, DDInterface::RESULT_OK, 16, ""},
      {16, false, 32, DDInterface::RESULT_OK, 32, ""},
      {24, false, 32, DDInterface::RESULT_OK, 32, ""},
      {24, false, 24, DDInterface::RESULT_SURFACE_FAIL, 0,
       "CreateSurface FullScreen Primary: DDERR_INVALIDPIXELFORMAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.desktop << (c.windowed ? " windowed " : " full ") << c.mode);
    GetDisplaySettings().desktopBitCount = c.desktop;
    mHost.mBitCount = c.mode;
    DDInterface display(&mHost);
    EXPECT_EQ(display.Init(&mWindow, c.windowed), c.code);
    // RESULT_OK is code 0, so mInitialized must be set exactly when Init succeeds.
    EXPECT_EQ(display.mInitialized, c.code == 0);
    EXPECT_EQ(display.mBitCount, c.bitCount);
    EXPECT_EQ(display.mLastError, c.error);
  }
}

// For 5-6-5 pixels, each clamp table holds twice the channel maximum plus one entries: red 2*31+1
// = 63 and green 2*63+1 = 127. Indexes up to the maximum map to themselves, and larger ones map to
// the maximum, so green[126] gives 63.
TEST_F(DDInterfaceTest, PixelFormatGivesShiftsWidthsAndClampTables) {
  GetDisplaySettings().desktopBitCount = 16;
  DDInterface display(&mHost);
  ASSERT_EQ(display.Init(&mWindow, true), 0);
  EXPECT_EQ(display.mRedShift, 11);
  EXPECT_EQ(display.mGreenShift, 5);
  EXPECT_EQ(display.mBlueShift, 0);
  EXPECT_EQ(display.mGreenBits, 6);
  EXPECT_EQ(display.mRedClamp.size(), 63u);
  EXPECT_EQ(display.mGreenClamp.size(), 127u);
  EXPECT_EQ(display.mGreenClamp[62], 62u);
  EXPECT_EQ(display.mGreenClamp[63], 63u);
  EXPECT_EQ(display.mGreenClamp[126], 63u);

  GetDisplaySettings().desktopBitCount = 32;
  // Init on the same object rebuilds everything for the new depth: blue's table becomes 2*255+1 =
  // 511 entries, and 300 clamps to 255.
  ASSERT_EQ(display.Init(&mWindow, true), 0);
  EXPECT_EQ(display.mRedShift, 16);
  EXPECT_EQ(display.mBlueClamp.size(), 511u);
  EXPECT_EQ(display.mBlueClamp[300], 255u);
}

// Each case breaks one step through the settings, then checks the code and the message naming that
// step. The codes follow ResultName's order (1 RESULT_FAIL, 2 DD_CREATE_FAIL, 3 SURFACE_FAIL, 4
// EXCLUSIVE_FAIL, 5 DISPCHANGE_FAIL); 3D failure returns 7, which has no name.
TEST_F(DDInterfaceTest, EachFailedStepNamesItselfAndReturnsItsCode) {
  using platform::DDERR_GENERIC;
  struct Case {
    const char* name;
    bool windowed;
    std::function<void(platform::DisplaySettings&, FakeDisplayHost&)> arrange;
    int code;
    const char* error;
  } cases[] = {
      {"create ex", true, [](auto& s, auto&) { s.createExResult = DDERR_GENERIC; }, 2,
       "DirectDrawCreateEx: DDERR_GENERIC"},
      {"query", true, [](auto& s, auto&) { s.queryInterfaceResult = DDERR_GENERIC; }, 2,
       "QueryrInterface IID_IDirectDraw: DDERR_GENERIC"},
      {"create", true,
       [](auto& s, auto&) {
         s.hasDirectDrawCreateEx = false;
         s.createResult = DDERR_GENERIC;
       },
       2, "DirectDrawCreate: DDERR_GENERIC"},
      {"exclusive", false, [](auto& s, auto&) { s.exclusiveLevelResult = DDERR_GENERIC; }, 4,
       "SetCooperativeLevel FullScreen: DDERR_GENERIC"},
      {"mode", false, [](auto& s, auto&) { s.displayModeResult = platform::DDERR_INVALIDMODE; }, 5,
       "SetDisplayMode FullScreen: DDERR_INVALIDMODE"},
      {"clipper windowed", true, [](auto& s, auto&) { s.createClipperResult = DDERR_GENERIC; }, 1,
       "CreateClipper Windowed: DDERR_GENERIC"},
      {"clipper full", false, [](auto& s, auto&) { s.createClipperResult = DDERR_GENERIC; }, 1,
       "CreateClipper FullScreen: DDERR_GENERIC"},
      {"draw surface", true,
       [](auto& s, auto&) {
         // This fails any surface 800 pixels wide; the expected message shows that in windowed
         // Init the first such request is the draw surface.
         s.surfaceFilter = [](const platform::SurfaceDesc& d) {
           return d.width == 800 ? platform::DDERR_OUTOFMEMORY : platform::DD_OK;
         };
       },
       3, "CreateSurface Windowed DrawSurface: DDERR_OUTOFMEMORY"},
      {"cursor area", false,
       [](auto& s, auto&) {
         // This fails a 64-wide surface, which the message names as the old cursor area.
         s.surfaceFilter = [](const platform::SurfaceDesc& d) {
           return d.width == 64 ? platform::DDERR_OUTOFMEMORY : platform::DD_OK;
         };
       },
       3, "CreateSurface OldCursorArea: DDERR_OUTOFMEMORY"},
      {"3d", true, [](auto&, auto&) {}, 7, "3D init error: Direct3D is not available."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings and the host are fresh for each case, so an earlier case's arrange cannot leak into
    // the next.
    platform::ResetDisplaySettings();
    FakeDisplayHost host;
    c.arrange(GetDisplaySettings(), host);
    DDInterface display(&host);
    // Only the "3d" case asks for 3D, which the settings cannot provide, so it gets code 7.
    display.mIs3D = std::string(c.name) == "3d";
    EXPECT_EQ(display.Init(&mWindow, c.windowed), c.code);
    EXPECT_EQ(display.mLastError, c.error);
    EXPECT_FALSE(display.mInitialized);
    // Redraw after a failed Init must fail rather than present anything.
    EXPECT_FALSE(display.Redraw());
  }
}

// Without DirectDrawCreateEx, Init goes through DirectDrawCreate. It has no version-7 object, yet
// full screen still gets its back surface.
TEST_F(DDInterfaceTest, WithoutTheNewerEntryPointTheFirstVersionMakesEverything) {
  GetDisplaySettings().hasDirectDrawCreateEx = false;
  DDInterface display(&mHost);
  ASSERT_EQ(display.Init(&mWindow, false), 0);
  EXPECT_EQ(display.mDirectDraw7, nullptr);
  ASSERT_NE(display.mDirectDraw, nullptr);
  EXPECT_NE(display.mBackSurface, nullptr);
}

// 75 Hz is kept, giving 1000/75 = 13 ms. Rates of 0 and 59 rise to 60 (16 ms), 120 falls to 100
// (10 ms), and a failed read gives 60. Every case except 75 Hz also turns off the host's refresh
// lock.
TEST_F(DDInterfaceTest, RefreshRateIsClampedAndOutOfRangeRatesStopTheRefreshLock) {
  struct Case {
    int hz;
    platform::DDResult result;
    int rate;
    int ms;
    bool noLock;
  } cases[] = {{75, platform::DD_OK, 75, 13, false},
               {0, platform::DD_OK, 60, 16, true},
               {59, platform::DD_OK, 60, 16, true},
               {120, platform::DD_OK, 100, 10, true},
               {85, platform::DDERR_UNSUPPORTED, 60, 16, true}};
  for (const Case& c : cases) {
    GetDisplaySettings().monitorFrequency = c.hz;
    GetDisplaySettings().monitorFrequencyResult = c.result;
    FakeDisplayHost host;
    DDInterface display(&host);
    ASSERT_EQ(display.Init(&mWindow, true), 0);
    EXPECT_EQ(display.mRefreshRate, c.rate) << c.hz;
    EXPECT_EQ(display.mMsPerRefresh, c.ms) << c.hz;
    EXPECT_EQ(host.mNoRefreshLock, c.noLock) << c.hz;
  }
}

// Names are indexed by code 0 to 6; codes on either side of that range give RESULT_UNKNOWN.
TEST_F(DDInterfaceTest, ResultNames) {
  const char* names[] = {"RESULT_OK",
                         "RESULT_FAIL",
                         "RESULT_DD_CREATE_FAIL",
                         "RESULT_SURFACE_FAIL",
                         "RESULT_EXCLUSIVE_FAIL",
                         "RESULT_DISPCHANGE_FAIL",
                         "RESULT_INVALID_COLORDEPTH"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_STREQ(DDInterface::ResultName(i), names[i]);
  }
  EXPECT_STREQ(DDInterface::ResultName(7), "RESULT_UNKNOWN");
  EXPECT_STREQ(DDInterface::ResultName(-1), "RESULT_UNKNOWN");
}

// A 5x5 rectangle at (10, 20) presents x 10..14 and y 20..24. Just outside it, (15, 24) and (9,
// 20) still hold 0, the frame's value before any present.
TEST_F(DDInterfaceTest, WindowedRedrawPresentsTheWholeFrameOrARectangle) {
  DDInterface display(&mHost);
  ASSERT_EQ(display.Init(&mWindow, true), 0);
  PaintDrawSurface(display);
  Rect part(10, 20, 5, 5);
  ASSERT_TRUE(display.Redraw(&part));
  ASSERT_EQ(mWindow.FrameWidth(), 800);
  EXPECT_EQ(mWindow.FramePixel(10, 20), Pattern(10, 20));
  EXPECT_EQ(mWindow.FramePixel(14, 24), Pattern(14, 24));
  EXPECT_EQ(mWindow.FramePixel(15, 24), 0u);
  EXPECT_EQ(mWindow.FramePixel(9, 20), 0u);
  ASSERT_TRUE(display.Redraw());
  EXPECT_TRUE(FrameMismatches(mWindow, -1000, 0).empty());
}

TEST_F(DDInterfaceTest, AScreenSharedWithTheWindowShowsEachPresentAsDrawnAt16And32Bits) {
  // Offering shared frames lets the primary surface live in the window's memory, so presents come
  // straight from the draw surface.
  mWindow.OfferSharedFrames(true);
  for (int bitCount : {16, 32}) {
    SCOPED_TRACE(bitCount);
    GetDisplaySettings().desktopBitCount = bitCount;
    DDInterface display(&mHost);
    ASSERT_EQ(display.Init(&mWindow, true), 0);
    ASSERT_TRUE(display.mPrimarySurface->SharesWindowMemory());
    ASSERT_TRUE(display.mPresentsDrawSurface);
    // Every present fills a rectangle of the draw surface with a value of its own; what the
    // window holds after each is the screen as drawn up to then, with older parts kept.
    const int bytes = bitCount / 8;
    // This models what the window should hold after each present.
    std::vector<uint32_t> screen(800 * 600, 0);
    auto fill = [&](const Rect& r, uint32_t value) {
      platform::SurfaceDesc d;
      ASSERT_EQ(display.mDrawSurface->Lock(d, platform::DDLOCK_WAIT), platform::DD_OK);
      for (int y = r.mY; y < r.mY + r.mHeight; ++y)
        for (int x = r.mX; x < r.mX + r.mWidth; ++x)
          std::memcpy(static_cast<uint8_t*>(d.surface) + y * d.pitch + x * bytes, &value, bytes);
      display.mDrawSurface->Unlock();
    };
    const Rect parts[] = {{0, 0, 800, 600},   {10, 20, 50, 40}, {30, 30, 200, 10},
                          {790, 590, 10, 10}, {0, 0, 800, 600}, {400, 0, 1, 600}};
    uint32_t value = 0x1234;
    for (const Rect& part : parts) {
      SCOPED_TRACE(testing::Message() << part.mX << "," << part.mY << " " << part.mWidth);
      // Multiplying by an odd constant and masking to the pixel's width gives each present a fresh
      // value that fits the pixel exactly.
      value = (value * 2654435761u) & (bitCount == 16 ? 0xFFFF : 0xFFFFFF);
      fill(part, value);
      for (int y = part.mY; y < part.mY + part.mHeight; ++y)
        for (int x = part.mX; x < part.mX + part.mWidth; ++x)
          screen[y * 800 + x] = value;
      // This square is drawn but lies outside most parts, so it must not show unless a part covers
      // it.
      fill(Rect(700, 100, 4, 4), value ^ 0xFF); // drawn, not presented
      ASSERT_TRUE(display.Redraw(&part));
      // The intersection equals the square only when the part contains all of it; here that is
      // just the two whole-screen parts, since the others miss x 700..703 or y 100..103.
      if (part.Intersection(Rect(700, 100, 4, 4)) == Rect(700, 100, 4, 4))
        for (int y = 100; y < 104; ++y)
          for (int x = 700; x < 704; ++x)
            screen[y * 800 + x] = value ^ 0xFF;
      int bad = 0;
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
          bad += mWindow.FramePixel(x, y) != screen[y * 800 + x];
      EXPECT_EQ(bad, 0);
    }
    // No frame the window read may be torn, across every present at this depth.
    EXPECT_EQ(mWindow.TornFrames(), 0);
    display.Cleanup();
  }
}

TEST_F(DDInterfaceTest, FullScreenRedrawFlipsOrBltsUnderAPopup) {
  // Full screen, the client area covers the screen from (0, 0).
  mWindow.SetClientScreenRect({0, 0, 800, 600}); // a full-screen window covers the screen
  DDInterface display(&mHost);
  ASSERT_EQ(display.Init(&mWindow, false), 0);
  PaintDrawSurface(display);
  ASSERT_TRUE(display.Redraw());
  EXPECT_TRUE(FrameMismatches(mWindow, -1000, 0).empty());
  // With a popup showing, each Redraw must still add exactly one frame that matches the draw
  // surface.
  mHost.mPopup = true;
  int frames = mWindow.FrameCount();
  ASSERT_TRUE(display.Redraw());
  EXPECT_EQ(mWindow.FrameCount(), frames + 1);
  EXPECT_TRUE(FrameMismatches(mWindow, -1000, 0).empty());
}

// After LoseSurfaces, Redraw fails with SURFACELOST. A second Init replaces the surfaces, releases
// the first primary so the weak pointer expires, and presents again.
TEST_F(DDInterfaceTest, LostSurfacesFailThePresentUntilInitRebuilds) {
  DDInterface display(&mHost);
  ASSERT_EQ(display.Init(&mWindow, true), 0);
  std::weak_ptr<platform::DirectDrawSurface> firstPrimary = display.mPrimarySurface;
  display.mDirectDraw->LoseSurfaces();
  EXPECT_FALSE(display.Redraw());
  EXPECT_EQ(display.mLastError, "Redraw Windowed: DDERR_SURFACELOST");
  ASSERT_EQ(display.Init(&mWindow, true), 0);
  EXPECT_TRUE(firstPrimary.expired());
  EXPECT_TRUE(display.Redraw());
}

// When the host asks for the hardware test, Init runs it, finds no 3D and clears mIs3D, yet still
// returns OK.
TEST_F(DDInterfaceTest, RequestedHardwareTestRunsOnceAndFindsNo3D) {
  mHost.mWantsTest = true;
  DDInterface display(&mHost);
  display.mIs3D = true;
  EXPECT_EQ(display.Init(&mWindow, true), 0);
  EXPECT_FALSE(display.mIs3D);
  EXPECT_FALSE(display.RunD3DTest(&mWindow));
}

// Each case runs with the screen copied to the window and with the screen living in memory the
// window shares, which it reads only later: there no frame may change before it is read.
class SoftwareCursorTest : public DDInterfaceTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    DDInterfaceTest::SetUp();
    mWindow.OfferSharedFrames(GetParam());
    // 0xFFFF0000 is an opaque red 8x8 picture, which must reach the frame as kRed.
    std::vector<uint32_t> red(64, 0xFFFF0000);
    mPicture.SetBits(red.data(), 8, 8);
    ASSERT_EQ(mDisplay.Init(&mWindow, true), 0);
    ASSERT_EQ(mDisplay.mPrimarySurface->SharesWindowMemory(), GetParam());
    // Shared, frames are drawn in the window's memory and shown from there.
    ASSERT_EQ(mDisplay.mPresentsDrawSurface, GetParam());
    PaintDrawSurface(mDisplay);
    EXPECT_TRUE(mDisplay.SetCursorImage(&mPicture));
    // Setting the same picture twice reports true only the first time.
    EXPECT_FALSE(mDisplay.SetCursorImage(&mPicture));
  }
  void FillDrawSurface(const Rect& r, uint32_t value) {
    platform::SurfaceDesc d;
    ASSERT_EQ(mDisplay.mDrawSurface->Lock(d, platform::DDLOCK_WAIT), platform::DD_OK);
    for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
      for (int x = r.mX; x < r.mX + r.mWidth; ++x) {
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d.surface) + y * d.pitch)[x] = value;
      }
    }
    mDisplay.mDrawSurface->Unlock();
  }
  // Whatever reads the draw surface never finds the cursor in it.
  void ExpectCleanDrawSurface() {
    platform::SurfaceDesc d;
    ASSERT_EQ(mDisplay.mDrawSurface->Lock(d, platform::DDLOCK_WAIT), platform::DD_OK);
    int bad = 0;
    for (int y = 0; y < d.height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d.surface) + y * d.pitch);
      for (int x = 0; x < d.width; ++x) {
        bad += row[x] != Pattern(x, y);
      }
    }
    mDisplay.mDrawSurface->Unlock();
    EXPECT_EQ(bad, 0);
  }

  // Every cursor case ends by checking that no frame was torn.
  void TearDown() override {
    EXPECT_EQ(mWindow.TornFrames(), 0);
    DDInterfaceTest::TearDown();
  }

  FakeImageHost mImageHost;
  MemoryImage mPicture{&mImageHost};
  // Declared last, the display is destroyed before the picture and image host it was given.
  DDInterface mDisplay{&mHost};
};

// The parameter names the suffix of each instance: copied to the window or shared with it.
INSTANTIATE_TEST_SUITE_P(Screen, SoftwareCursorTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "SharedWithTheWindow" : "CopiedToTheWindow";
                         });

// At (0, 0) only the cursor's lower-right 4x4 quarter is inside the frame. At (799, 599) only
// columns 795..799 and rows 595..599 are.
TEST_P(SoftwareCursorTest, FrameCarriesTheCursorCentredAndClippedAtTheCorner) {
  mDisplay.mCursorX = 0;
  mDisplay.mCursorY = 0;
  ASSERT_TRUE(mDisplay.Redraw());
  EXPECT_TRUE(mDisplay.mCursorDrawn);
  EXPECT_EQ(FrameMismatches(mWindow, 0, 0), std::vector<std::string>());
  ExpectCleanDrawSurface();

  mDisplay.mCursorX = 799;
  mDisplay.mCursorY = 599;
  ASSERT_TRUE(mDisplay.Redraw());
  EXPECT_EQ(FrameMismatches(mWindow, 799, 599), std::vector<std::string>());
  ExpectCleanDrawSurface();
}

// Each SetCursorPos between frames puts the cursor in the window at once. The steps cover an
// overlapping move (203 to 205), far jumps, both corners and the bottom edge.
TEST_P(SoftwareCursorTest, MovesBetweenFramesNearAndFarAndToTheEdges) {
  mDisplay.mCursorX = 200;
  mDisplay.mCursorY = 150;
  ASSERT_TRUE(mDisplay.Redraw());
  struct Step {
    int x, y;
  } steps[] = {{203, 148}, {205, 148}, {600, 400}, {0, 0}, {3, 2}, {799, 599}, {400, 599}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
    mDisplay.SetCursorPos(s.x, s.y);
    EXPECT_EQ(mDisplay.mDrawnCursorX, s.x);
    EXPECT_TRUE(mDisplay.mCursorDrawn);
    EXPECT_EQ(FrameMismatches(mWindow, s.x, s.y), std::vector<std::string>());
  }
  ExpectCleanDrawSurface();
  // The next frame carries the cursor where the thread left it.
  ASSERT_TRUE(mDisplay.Redraw());
  EXPECT_EQ(FrameMismatches(mWindow, 400, 599), std::vector<std::string>());
}

// With mPresenting set, SetCursorPos only stores the position and adds no frame; the next Redraw
// draws the cursor there.
TEST_P(SoftwareCursorTest, WhilePresentingTheThreadOnlyRecordsThePosition) {
  ASSERT_TRUE(mDisplay.Redraw());
  int frames = mWindow.FrameCount();
  mDisplay.mPresenting = true;
  mDisplay.SetCursorPos(300, 300);
  mDisplay.mPresenting = false;
  EXPECT_EQ(mWindow.FrameCount(), frames);
  EXPECT_EQ(mDisplay.mCursorX, 300);
  ASSERT_TRUE(mDisplay.Redraw());
  EXPECT_EQ(FrameMismatches(mWindow, 300, 300), std::vector<std::string>());
}

TEST_P(SoftwareCursorTest, WindowPastTheDesktopEdgeSavesTheVisiblePart) {
  // The desktop is 1024 wide: the client area's right part lies beyond it.
  mWindow.SetClientScreenRect({900, 0, 1700, 600});
  // Init runs again with the window moved, and the rebuilt display gets the pattern and picture
  // again.
  ASSERT_EQ(mDisplay.Init(&mWindow, true), 0);
  PaintDrawSurface(mDisplay);
  mDisplay.SetCursorImage(&mPicture);
  mDisplay.mCursorX = 50;
  mDisplay.mCursorY = 50;
  ASSERT_TRUE(mDisplay.Redraw());
  // At x = 120 the cursor area reaches past the desktop; only the retry clipped to the
  // screen can save it.
  mDisplay.SetCursorPos(120, 40);
  EXPECT_TRUE(mDisplay.mCursorDrawn);
  // Columns 0..123 are the ones still on the 1024-wide desktop, since 900 + 124 = 1024.
  for (int x = 0; x < 124; ++x) {
    bool cursor = x >= 116 && x < 124;
    ASSERT_EQ(mWindow.FramePixel(x, 40), cursor ? kRed : Pattern(x, 40)) << x;
  }
  // Moving back must restore the pattern over 116..123 and draw the cursor at 56..63.
  mDisplay.SetCursorPos(60, 40);
  for (int x = 0; x < 124; ++x) {
    bool cursor = x >= 56 && x < 64;
    ASSERT_EQ(mWindow.FramePixel(x, 40), cursor ? kRed : Pattern(x, 40)) << x;
  }
}

// The cursor at y = 2 is clipped at the top. SetCursorPos then moves it on the page being shown,
// without a Redraw.
TEST_P(SoftwareCursorTest, FullScreenFlipCarriesTheCursorAndTheThreadMovesItOnTheVisiblePage) {
  mWindow.SetClientScreenRect({0, 0, 800, 600});
  ASSERT_EQ(mDisplay.Init(&mWindow, false), 0);
  EXPECT_FALSE(mDisplay.mPresentsDrawSurface); // full screen flips: the copies stay
  PaintDrawSurface(mDisplay);
  mDisplay.mCursorX = 400;
  mDisplay.mCursorY = 2;
  ASSERT_TRUE(mDisplay.Redraw());
  EXPECT_EQ(FrameMismatches(mWindow, 400, 2), std::vector<std::string>());
  mDisplay.SetCursorPos(404, 5);
  EXPECT_EQ(FrameMismatches(mWindow, 404, 5), std::vector<std::string>());
  mHost.mPopup = true; // a system dialog: frames come without the cursor
  ASSERT_TRUE(mDisplay.Redraw());
  EXPECT_EQ(FrameMismatches(mWindow, -1000, 0), std::vector<std::string>());
}

// One thread moves the cursor 2000 times while this one presents 100 frames. Afterwards the draw
// surface must hold no cursor, and the last position is (100 + 199, 50 + 199) = (299, 249).
TEST_P(SoftwareCursorTest, CursorThreadAndFramesInterleaveSafely) {
  std::thread cursor([&] {
    for (int i = 0; i < 2000; ++i) {
      mDisplay.SetCursorPos(100 + i % 300, 50 + i % 200);
    }
  });
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(mDisplay.Redraw());
  }
  cursor.join();
  ExpectCleanDrawSurface();
  ASSERT_TRUE(mDisplay.Redraw());
  EXPECT_EQ(FrameMismatches(mWindow, 100 + 1999 % 300, 50 + 1999 % 200),
            std::vector<std::string>());
}

// A partial Redraw must leave the window exactly as the parts presented so far define it, with the
// cursor only at its new place, wherever that is relative to the part.
TEST_P(SoftwareCursorTest, APresentedPartShowsWhatAWholePresentWouldWhereverTheCursorGoes) {
  mDisplay.mCursorX = 200;
  mDisplay.mCursorY = 150;
  ASSERT_TRUE(mDisplay.Redraw());
  // What the screen should hold, less the cursor.
  std::vector<uint32_t> screen(800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      screen[y * 800 + x] = Pattern(x, y);
  auto change = [&](const Rect& r, uint32_t value, bool presented) {
    platform::SurfaceDesc d;
    ASSERT_EQ(mDisplay.mDrawSurface->Lock(d, platform::DDLOCK_WAIT), platform::DD_OK);
    for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
      for (int x = r.mX; x < r.mX + r.mWidth; ++x) {
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d.surface) + y * d.pitch)[x] = value;
        if (presented)
          screen[y * 800 + x] = value;
      }
    }
    mDisplay.mDrawSurface->Unlock();
  };
  auto mismatches = [&](int cx, int cy) {
    int bad = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        bool cursor = x >= cx - 4 && x < cx + 4 && y >= cy - 4 && y < cy + 4;
        bad += mWindow.FramePixel(x, y) != (cursor ? kRed : screen[y * 800 + x]);
      }
    }
    return bad;
  };
  struct Step {
    Rect part;
    int cx, cy;
  } steps[] = {
      {{500, 300, 40, 30}, 200, 150}, // the cursor stays, away from the part
      {{500, 300, 40, 30}, 700, 80},  // it jumps far
      {{10, 500, 100, 50}, 703, 84},  // it moves a little
      {{690, 70, 30, 30}, 705, 82},   // it moves inside the part
      {{}, 300, 300},                 // nothing drawn, the cursor moves
      {{780, 580, 40, 40}, 300, 300}, // a part reaching past the screen's corner
  };
  uint32_t colour = 0x123456;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message()
                 << step.part.mX << "," << step.part.mY << " cursor " << step.cx << "," << step.cy);
    // The part is clipped to the screen before drawing. The colour rises by 0x010203 each step, so
    // no two steps write the same value.
    change(step.part.Intersection(Rect(0, 0, 800, 600)), colour += 0x010203, true);
    // A change outside the part that is not presented yet.
    change(Rect(2, 2, 3, 3), colour + 1, false);
    mDisplay.mCursorX = step.cx;
    mDisplay.mCursorY = step.cy;
    ASSERT_TRUE(mDisplay.Redraw(&step.part));
    EXPECT_EQ(mismatches(step.cx, step.cy), 0);
  }
  // A whole present takes the rest.
  ASSERT_TRUE(mDisplay.Redraw());
  // No step's part covers (2..4, 2..4), so only this whole present shows the last unpresented
  // value there, colour + 1.
  EXPECT_EQ(mWindow.FramePixel(3, 3), colour + 1);
}

// The green square is drawn after the last present, under the cursor's next place.
TEST_P(SoftwareCursorTest, AFrameBeingDrawnIsNeverShownByTheCursorThread) {
  mDisplay.mCursorX = 200;
  mDisplay.mCursorY = 150;
  ASSERT_TRUE(mDisplay.Redraw());
  // The next frame is half drawn where the cursor goes when the thread moves it.
  const Rect drawn(300, 280, 40, 40);
  FillDrawSurface(drawn, 0x00FF00);
  const int frames = mWindow.FrameCount();
  mDisplay.SetCursorPos(320, 300);
  if (GetParam()) {
    // Only the frame's present may show the drawing, and it carries the cursor's new place.
    EXPECT_EQ(mWindow.FrameCount(), frames);
    // Shared, the window still shows the last present with the cursor at its old place.
    EXPECT_EQ(FrameMismatches(mWindow, 200, 150), std::vector<std::string>());
  } else {
    // Copied, the cursor moves at once over the last presented frame, without the green.
    EXPECT_EQ(FrameMismatches(mWindow, 320, 300), std::vector<std::string>());
  }
  FillDrawSurface(drawn, 0x0000FF);
  ASSERT_TRUE(mDisplay.Redraw());
  // Row 300 should hold blue over 300..339, the cursor over 316..323, and the pattern on either
  // side.
  for (int x = 290; x < 350; ++x) {
    const bool cursor = x >= 316 && x < 324;
    const bool blue = x >= 300 && x < 340;
    ASSERT_EQ(mWindow.FramePixel(x, 300), cursor ? kRed : blue ? 0x0000FF : Pattern(x, 300)) << x;
  }
  for (int x = 190; x < 210; ++x) {
    ASSERT_EQ(mWindow.FramePixel(x, 150), Pattern(x, 150)) << x; // the old cursor is gone
  }
}

// A window that, like the application's, keeps frames shown from other threads until its own
// thread presents them.
class KeepingWindow : public platform::HeadlessDisplayWindow {
public:
  using HeadlessDisplayWindow::HeadlessDisplayWindow;
  // On the owning thread, a frame is shown at once and any kept one is dropped. From other threads
  // the frame is kept, and its changed area is united with an earlier kept frame's so that one
  // later present covers both.
  void ShowFrame(const platform::FrameView& frame) override {
    if (std::this_thread::get_id() == mOwner) {
      mKept.reset();
      HeadlessDisplayWindow::ShowFrame(frame);
      return;
    }
    ASSERT_TRUE(frame.shared); // kept in place: the pixels are read when presented
    platform::FrameView kept = frame;
    if (mKept) {
      kept.changed = platform::UniteChanges(frame.changed, mKept->changed);
    }
    mKept = kept;
  }
  // Shows the kept frame only on the owning thread and reports whether it did.
  bool PresentPending() override {
    if (!mKept || std::this_thread::get_id() != mOwner) {
      return false;
    }
    HeadlessDisplayWindow::ShowFrame(*mKept);
    mKept.reset();
    return true;
  }
  bool Keeps() const { return mKept.has_value(); }

private:
  // The owner is the thread that built the window.
  std::thread::id mOwner = std::this_thread::get_id();
  std::optional<platform::FrameView> mKept;
};

TEST(SharedScreenCursorTest, AFrameKeptFromTheCursorThreadIsShownBeforeTheNextFrameIsDrawn) {
  platform::ResetDisplaySettings();
  FakeDisplayHost host;
  KeepingWindow window({100, 50, 900, 650});
  window.OfferSharedFrames(true);
  FakeImageHost imageHost;
  MemoryImage picture(&imageHost);
  std::vector<uint32_t> red(64, 0xFFFF0000);
  picture.SetBits(red.data(), 8, 8);
  {
    DDInterface display(&host);
    ASSERT_EQ(display.Init(&window, true), 0);
    ASSERT_TRUE(display.mPresentsDrawSurface);
    display.SetCursorImage(&picture);
    platform::SurfaceDesc d;
    auto fill = [&](uint32_t (*colour)(int, int)) {
      ASSERT_EQ(display.mDrawSurface->Lock(d, platform::DDLOCK_WAIT), platform::DD_OK);
      for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d.surface) + y * d.pitch)[x] =
              colour(x, y);
      display.mDrawSurface->Unlock();
    };
    fill(Pattern);
    display.mCursorX = 100;
    display.mCursorY = 100;
    ASSERT_TRUE(display.Redraw());
    // The move comes from a thread that does not own the window, so the frame is kept rather than
    // shown.
    std::thread([&] { display.SetCursorPos(400, 300); }).join();
    ASSERT_TRUE(window.Keeps());
    // The next frame's first access shows the kept frame before anything changes.
    fill([](int, int) { return 0x00FF00u; });
    // Nothing is left pending, so the kept frame was shown on this thread while fill locked the
    // draw surface, before the green went in.
    EXPECT_FALSE(window.PresentPending());
    // The kept frame shows the pattern with the cursor at 396..403 on row 300, and row 100 has
    // lost the old cursor.
    for (int x = 90; x < 410; ++x) {
      const bool cursor = x >= 396 && x < 404;
      ASSERT_EQ(window.FramePixel(x, 300), cursor ? kRed : Pattern(x, 300)) << x;
      ASSERT_EQ(window.FramePixel(x, 100), Pattern(x, 100)) << x;
    }
    EXPECT_EQ(window.TornFrames(), 0);
  }
  platform::ResetDisplaySettings();
}

// Without a picture, neither Redraw nor SetCursorPos draws a cursor.
TEST_P(SoftwareCursorTest, WithoutAPictureNothingIsDrawn) {
  mDisplay.SetCursorImage(nullptr);
  mDisplay.mCursorX = 100;
  mDisplay.mCursorY = 100;
  ASSERT_TRUE(mDisplay.Redraw());
  EXPECT_FALSE(mDisplay.mCursorDrawn);
  EXPECT_EQ(FrameMismatches(mWindow, -1000, 0), std::vector<std::string>());
  mDisplay.SetCursorPos(10, 10);
  EXPECT_FALSE(mDisplay.mCursorDrawn);
}

} // namespace
} // namespace Lark
