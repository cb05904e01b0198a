/*
 * Exercises the DirectDraw emulation through its public entry points, with the global display
 * settings reset around every test so changes to desktop depth, forced result codes, video memory
 * or filters never carry over. The fixture's helpers make a display object, describe system-memory
 * plain surfaces, and write or read pixels through Lock and Unlock one pixel at a time. Each test
 * then checks one area: entry lookup, primary format, lock and DC exclusivity, blits (keys,
 * stretching, overlap, clipping), flip chains and lost surfaces, video memory accounting, and the
 * queries driven by settings.
 */
#include "platform/display/DirectDraw.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessDisplayWindow.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

class DirectDrawTest : public testing::Test {
protected:
  // The display settings are shared global state that tests change, so they are reset both before
  // and after each test.
  void SetUp() override { ResetDisplaySettings(); }
  void TearDown() override { ResetDisplaySettings(); }

  // EXPECT_EQ is used because gtest's ASSERT macros only work in functions returning void; a
  // failed creation is recorded and the test goes on with whatever pointer came back.
  std::shared_ptr<DirectDraw> MakeDisplay() {
    std::shared_ptr<DirectDraw> dd;
    EXPECT_EQ(DirectDrawCreateEx(dd), DD_OK);
    return dd;
  }

  // The flags mark caps, size and format as given, so clearing DDSD_PIXELFORMAT afterwards leaves
  // the format for the display to choose.
  static SurfaceDesc Plain(int w, int h, PixelFormat format = PixelFormatXrgb8888()) {
    SurfaceDesc d;
    d.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    d.width = w;
    d.height = h;
    d.pixelFormat = format;
    return d;
  }

  // Same EXPECT-not-ASSERT pattern as MakeDisplay.
  static std::shared_ptr<DirectDrawSurface> Make(DirectDraw& dd, const SurfaceDesc& d) {
    std::shared_ptr<DirectDrawSurface> s;
    EXPECT_EQ(dd.CreateSurface(d, s), DD_OK);
    return s;
  }

  // Writes the pixels row by row (values in the surface's own format).
  static void Put(DirectDrawSurface& s, const std::vector<uint32_t>& values) {
    SurfaceDesc d;
    ASSERT_EQ(s.Lock(d, DDLOCK_WAIT), DD_OK);
    // Only BytesPerPixel bytes of each value are copied, which on a little-endian host are its
    // low-order bytes, so a 565 value such as 0xF81F lands as its two bytes.
    int bytes = d.pixelFormat.BytesPerPixel();
    for (int y = 0; y < d.height; ++y) {
      for (int x = 0; x < d.width; ++x) {
        // values must hold width x height entries in row-major order.
        uint32_t v = values[y * d.width + x];
        // Rows are stepped by the pitch Lock reports, not width x bytes, because the pitch can be
        // padded: a 3-pixel 565 row has pitch 8, not 6.
        std::memcpy(static_cast<uint8_t*>(d.surface) + y * d.pitch + x * bytes, &v, bytes);
      }
    }
    ASSERT_EQ(s.Unlock(), DD_OK);
  }

  static std::vector<uint32_t> Get(DirectDrawSurface& s) {
    SurfaceDesc d;
    EXPECT_EQ(s.Lock(d, DDLOCK_WAIT), DD_OK);
    std::vector<uint32_t> out;
    int bytes = d.pixelFormat.BytesPerPixel();
    for (int y = 0; y < d.height; ++y) {
      for (int x = 0; x < d.width; ++x) {
        // Zeroed first so the upper bytes stay zero when only two bytes are copied, letting 16-bit
        // pixels compare as plain values.
        uint32_t v = 0;
        std::memcpy(&v, static_cast<uint8_t*>(d.surface) + y * d.pitch + x * bytes, bytes);
        out.push_back(v);
      }
    }
    EXPECT_EQ(s.Unlock(), DD_OK);
    return out;
  }
};

TEST_F(DirectDrawTest, EntryPointsCanBeMissingOrFail) {
  EXPECT_NE(FindDirectDrawEntry("DirectDrawCreateEx"), nullptr);
  EXPECT_EQ(FindDirectDrawEntry("DirectDrawCreateExtra"), nullptr);
  // Clearing the setting hides the Ex entry, while DirectDrawCreate is still found and gives an
  // object that is not version 7.
  GetDisplaySettings().hasDirectDrawCreateEx = false;
  EXPECT_EQ(FindDirectDrawEntry("DirectDrawCreateEx"), nullptr);
  DirectDrawCreateFn create = FindDirectDrawEntry("DirectDrawCreate");
  ASSERT_NE(create, nullptr);
  std::shared_ptr<DirectDraw> dd;
  EXPECT_EQ(create(dd), DD_OK);
  EXPECT_FALSE(dd->IsVersion7());

  // A forced create result is passed back and the out pointer ends up null.
  GetDisplaySettings().createResult = DDERR_GENERIC;
  EXPECT_EQ(create(dd), DDERR_GENERIC);
  EXPECT_EQ(dd, nullptr);

  // The forced QueryInterface result only shows in QueryDirectDraw; creating the version-7 object
  // itself still succeeds.
  GetDisplaySettings().queryInterfaceResult = DDERR_INVALIDOBJECT;
  std::shared_ptr<DirectDraw> dd7, dd1;
  ASSERT_EQ(DirectDrawCreateEx(dd7), DD_OK);
  EXPECT_TRUE(dd7->IsVersion7());
  EXPECT_EQ(dd7->QueryDirectDraw(dd1), DDERR_INVALIDOBJECT);
}

TEST_F(DirectDrawTest, WindowedPrimaryTakesTheDesktopFormat) {
  struct Case {
    int depth;
    bool use555;
    PixelFormat expected;
  } cases[] = {{32, false, PixelFormatXrgb8888()},
               {16, false, PixelFormatRgb565()},
               {16, true, PixelFormatRgb555()},
               {24, false, PixelFormatRgb888()}};
  for (const Case& c : cases) {
    GetDisplaySettings().desktopBitCount = c.depth;
    GetDisplaySettings().desktopUses555 = c.use555;
    auto dd = MakeDisplay();
    HeadlessDisplayWindow window;
    SurfaceDesc d;
    d.flags = DDSD_CAPS;
    d.caps = DDSCAPS_PRIMARYSURFACE;
    std::shared_ptr<DirectDrawSurface> primary;
    // A primary is refused until a cooperative level has been set.
    EXPECT_EQ(dd->CreateSurface(d, primary), DDERR_NOCOOPERATIVELEVELSET);
    ASSERT_EQ(dd->SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
    ASSERT_EQ(dd->CreateSurface(d, primary), DD_OK);
    SurfaceDesc got;
    primary->GetSurfaceDesc(got);
    EXPECT_EQ(got.pixelFormat, c.expected) << c.depth;
    // The windowed primary takes the desktop width, 1024 under the default settings.
    EXPECT_EQ(got.width, 1024);
    std::shared_ptr<DirectDrawSurface> second;
    // A display object allows a single primary.
    EXPECT_EQ(dd->CreateSurface(d, second), DDERR_PRIMARYSURFACEALREADYEXISTS);
    // A surface without a format takes the display's.
    SurfaceDesc plain = Plain(3, 3);
    plain.flags &= ~DDSD_PIXELFORMAT;
    Make(*dd, plain)->GetSurfaceDesc(got);
    EXPECT_EQ(got.pixelFormat, c.expected);
  }
}

TEST_F(DirectDrawTest, LockGivesPitchPointerAndFormatAndRefusesNesting) {
  auto dd = MakeDisplay();
  auto s = Make(*dd, Plain(3, 2, PixelFormatRgb565()));
  SurfaceDesc d;
  ASSERT_EQ(s->Lock(d, DDLOCK_WAIT), DD_OK);
  EXPECT_NE(d.surface, nullptr);
  EXPECT_EQ(d.pitch, 8); // 3 x 2 bytes, rounded up to 4
  EXPECT_EQ(d.pixelFormat.greenMask, 0x07E0u);
  SurfaceDesc again;
  // While locked, a second Lock, GetDC and a colour-fill Blt are all refused as busy.
  EXPECT_EQ(s->Lock(again, DDLOCK_WAIT), DDERR_SURFACEBUSY);
  PixelBuffer dc;
  EXPECT_EQ(s->GetDC(dc), DDERR_SURFACEBUSY);
  EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, nullptr),
            DDERR_SURFACEBUSY);
  EXPECT_EQ(s->Unlock(), DD_OK);
  EXPECT_EQ(s->Unlock(), DDERR_NOTLOCKED);

  // A DC reports the same pitch and width as Lock and blocks Lock in the same way until ReleaseDC.
  ASSERT_EQ(s->GetDC(dc), DD_OK);
  EXPECT_EQ(dc.pitch, 8);
  EXPECT_EQ(dc.width, 3);
  EXPECT_EQ(s->GetDC(dc), DDERR_DCALREADYCREATED);
  EXPECT_EQ(s->Lock(d, DDLOCK_WAIT), DDERR_SURFACEBUSY);
  EXPECT_EQ(s->ReleaseDC(), DD_OK);
  EXPECT_EQ(s->ReleaseDC(), DDERR_NODC);
}

TEST_F(DirectDrawTest, BltCopiesKeysAndStretches) {
  auto dd = MakeDisplay();
  auto src = Make(*dd, Plain(2, 2, PixelFormatRgb565()));
  // Pixel 1 (0xF81F) lies in the key range (low and high both 0xF81F), so under DDBLT_KEYSRC only
  // that pixel is skipped and the fill shows through at (2,1).
  Put(*src, {0x1111, 0xF81F, 0x3333, 0x4444});
  ColorKey key{0xF81F, 0xF81F};
  ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);

  auto dest = Make(*dd, Plain(4, 4, PixelFormatRgb565()));
  BltFx fx{0x0F0F};
  // A colour fill with no rectangles covers the whole destination with fx's value.
  ASSERT_EQ(dest->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);

  // Keyed, unstretched, into the middle.
  DisplayRect at{1, 1, 3, 3};
  ASSERT_EQ(dest->Blt(&at, src.get(), nullptr, DDBLT_WAIT | DDBLT_KEYSRC), DD_OK);
  const uint32_t F = 0x0F0F;
  EXPECT_EQ(Get(*dest), (std::vector<uint32_t>{F, F, F, F,      //
                                               F, 0x1111, F, F, //
                                               F, 0x3333, 0x4444, F, F, F, F, F}));

  // Without the key flag the keyed pixel is copied too; stretched 2x2 -> 4x4.
  ASSERT_EQ(dest->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT), DD_OK);
  EXPECT_EQ(Get(*dest), (std::vector<uint32_t>{0x1111, 0x1111, 0xF81F, 0xF81F, //
                                               0x1111, 0x1111, 0xF81F, 0xF81F, //
                                               0x3333, 0x3333, 0x4444, 0x4444, //
                                               0x3333, 0x3333, 0x4444, 0x4444}));

  // Shrinking 4x4 -> 2x2 picks every second pixel.
  auto small = Make(*dd, Plain(2, 2, PixelFormatRgb565()));
  Put(*dest, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  ASSERT_EQ(small->Blt(nullptr, dest.get(), nullptr, DDBLT_WAIT), DD_OK);
  // From rows 0 and 2, columns 0 and 2 are taken: 1, 3 and 9, 11.
  EXPECT_EQ(Get(*small), (std::vector<uint32_t>{1, 3, 9, 11}));
}

TEST_F(DirectDrawTest, BltRefusesBadRectanglesAndFormats) {
  auto dd = MakeDisplay();
  auto a = Make(*dd, Plain(4, 4));
  auto b = Make(*dd, Plain(4, 4));
  // outside reaches past the 4x4 surface on both axes; empty has left equal to right, so zero
  // width.
  DisplayRect outside{2, 2, 6, 6}, empty{1, 1, 1, 3};
  EXPECT_EQ(a->Blt(&outside, b.get(), nullptr, DDBLT_WAIT), DDERR_INVALIDRECT);
  EXPECT_EQ(a->Blt(nullptr, b.get(), &outside, DDBLT_WAIT), DDERR_INVALIDRECT);
  EXPECT_EQ(a->Blt(&empty, b.get(), nullptr, DDBLT_WAIT), DDERR_INVALIDRECT);
  auto c16 = Make(*dd, Plain(4, 4, PixelFormatRgb565()));
  // Blt does not convert formats: a 565 source into an XRGB destination is refused.
  EXPECT_EQ(a->Blt(nullptr, c16.get(), nullptr, DDBLT_WAIT), DDERR_INVALIDPIXELFORMAT);
  // A blit without the colour-fill flag needs a source surface.
  EXPECT_EQ(a->Blt(nullptr, nullptr, nullptr, DDBLT_WAIT), DDERR_INVALIDPARAMS);
}

TEST_F(DirectDrawTest, OverlappingBltWithinOneSurfaceReadsTheOriginalPixels) {
  auto dd = MakeDisplay();
  auto s = Make(*dd, Plain(4, 1));
  Put(*s, {1, 2, 3, 4});
  // Source columns 0..2 overlap destination columns 1..3; copying left to right over the changing
  // pixels would give 1,1,1,1, so 1,1,2,3 shows the original pixels are read.
  DisplayRect from{0, 0, 3, 1}, to{1, 0, 4, 1};
  ASSERT_EQ(s->Blt(&to, s.get(), &from, DDBLT_WAIT), DD_OK);
  EXPECT_EQ(Get(*s), (std::vector<uint32_t>{1, 1, 2, 3}));
}

TEST_F(DirectDrawTest, WindowedPresentShowsTheClientAreaClippedToTheWindow) {
  auto dd = MakeDisplay();
  HeadlessDisplayWindow window({100, 50, 104, 53});
  ASSERT_EQ(dd->SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
  SurfaceDesc pd;
  pd.flags = DDSD_CAPS;
  pd.caps = DDSCAPS_PRIMARYSURFACE;
  auto primary = Make(*dd, pd);
  std::shared_ptr<DirectDrawClipper> clipper;
  ASSERT_EQ(dd->CreateClipper(0, clipper), DD_OK);
  ASSERT_EQ(clipper->SetHWnd(0, &window), DD_OK);
  ASSERT_EQ(primary->SetClipper(clipper), DD_OK);

  auto draw = Make(*dd, Plain(4, 3));
  Put(*draw, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // A destination reaching past the window is cut to it by the clipper.
  DisplayRect dest{99, 50, 103, 53};
  // dest starts one pixel left of the client area, so draw's column 0 is cut: client (0,0) gets
  // draw (1,0) = 2, client (2,1) gets draw (3,1) = 8, and client column 3 lies past dest's right
  // edge.
  ASSERT_EQ(primary->Blt(&dest, draw.get(), nullptr, DDBLT_WAIT), DD_OK);
  EXPECT_EQ(window.FrameCount(), 1);
  ASSERT_EQ(window.FrameWidth(), 4);
  ASSERT_EQ(window.FrameHeight(), 3);
  EXPECT_EQ(window.FramePixel(0, 0), 2u);
  EXPECT_EQ(window.FramePixel(2, 1), 8u);
  EXPECT_EQ(window.FramePixel(3, 2), 0u); // not covered by the Blt

  // A window partly off the desktop still gets a frame of its own size.
  window.SetClientScreenRect({1022, 0, 1026, 3});
  // Screen columns 1024 and 1025 lie past the 1024-wide desktop, so client column 1 shows draw's 2
  // while columns 2 and 3 stay 0.
  DisplayRect edge{1022, 0, 1026, 3};
  ASSERT_EQ(primary->Blt(&edge, draw.get(), nullptr, DDBLT_WAIT), DD_OK);
  EXPECT_EQ(window.FrameWidth(), 4);
  EXPECT_EQ(window.FramePixel(1, 0), 2u);
  EXPECT_EQ(window.FramePixel(2, 0), 0u);

  // Without the clipper a rectangle off the desktop is refused.
  primary->SetClipper(nullptr);
  EXPECT_EQ(primary->Blt(&edge, draw.get(), nullptr, DDBLT_WAIT), DDERR_INVALIDRECT);
}

TEST_F(DirectDrawTest, FullScreenFlipChainShowsTheBackBufferAndModeChangesLoseSurfaces) {
  auto dd = MakeDisplay();
  HeadlessDisplayWindow window;
  SurfaceDesc pd;
  pd.flags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  pd.caps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  pd.backBufferCount = 1;
  std::shared_ptr<DirectDrawSurface> primary;
  ASSERT_EQ(dd->SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
  // A flip chain and a mode change both need exclusive full-screen mode; the plain surface made
  // here shows what a later mode change does to it.
  EXPECT_EQ(dd->CreateSurface(pd, primary), DDERR_NOEXCLUSIVEMODE);
  EXPECT_EQ(dd->SetDisplayMode(800, 600, 16), DDERR_NOEXCLUSIVEMODE);
  auto early = Make(*dd, Plain(2, 2));

  ASSERT_EQ(dd->SetCooperativeLevel(&window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(800, 600, 16), DD_OK);
  // Changing the mode loses surfaces made before it, and a lost surface refuses Lock.
  EXPECT_TRUE(early->IsLost());
  SurfaceDesc d;
  EXPECT_EQ(early->Lock(d, DDLOCK_WAIT), DDERR_SURFACELOST);

  ASSERT_EQ(dd->CreateSurface(pd, primary), DD_OK);
  std::shared_ptr<DirectDrawSurface> back;
  ASSERT_EQ(primary->GetAttachedSurface(DDSCAPS_BACKBUFFER, back), DD_OK);
  // The back buffer takes the new mode's 800x600 size, and its 16 bits become 565.
  back->GetSurfaceDesc(d);
  EXPECT_EQ(d.width, 800);
  EXPECT_EQ(d.pixelFormat, PixelFormatRgb565());
  BltFx fx{0x07E0};
  ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  // Filling the back buffer shows nothing; only Flip hands a frame to the window.
  EXPECT_EQ(window.FrameCount(), 0);
  ASSERT_EQ(primary->Flip(DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(window.FrameCount(), 1);
  EXPECT_EQ(window.FrameWidth(), 800);
  EXPECT_EQ(window.FramePixel(799, 599), 0x07E0u);

  dd->LoseSurfaces();
  EXPECT_EQ(primary->Flip(DDFLIP_WAIT), DDERR_SURFACELOST);
  EXPECT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACELOST);
  // Restoring the primary is enough here for Flip to work again.
  ASSERT_EQ(primary->Restore(), DD_OK);
  EXPECT_EQ(primary->Flip(DDFLIP_WAIT), DD_OK);

  // Leaving exclusive mode puts the desktop mode back and loses the chain.
  ASSERT_EQ(dd->SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
  EXPECT_TRUE(primary->IsLost());
  SurfaceDesc mode;
  dd->GetDisplayMode(mode);
  // The desktop mode is back to the default 32 bits.
  EXPECT_EQ(mode.pixelFormat.bitCount, 32);
}

TEST_F(DirectDrawTest, VideoMemoryIsAccountedAndRefusedWhenExhausted) {
  GetDisplaySettings().videoMemoryBytes = 1000;
  auto dd = MakeDisplay();
  uint32_t total = 0, free = 0;
  ASSERT_EQ(dd->GetAvailableVidMem(DDSCAPS_VIDEOMEMORY, total, free), DD_OK);
  EXPECT_EQ(total, 1000u);
  EXPECT_EQ(free, 1000u);
  SurfaceDesc d = Plain(10, 10);
  d.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
  {
    auto s = Make(*dd, d);
    dd->GetAvailableVidMem(DDSCAPS_VIDEOMEMORY, total, free);
    // A 10x10 XRGB surface takes 400 bytes: 1000 - 400 = 600; a second leaves 200, too little for
    // a third.
    EXPECT_EQ(free, 600u);
    std::shared_ptr<DirectDrawSurface> more, third;
    EXPECT_EQ(dd->CreateSurface(d, more), DD_OK);
    EXPECT_EQ(dd->CreateSurface(d, third), DDERR_OUTOFVIDEOMEMORY);
  }
  // Leaving the scope drops s and more (third was never made), and all 1000 bytes are free again.
  dd->GetAvailableVidMem(DDSCAPS_VIDEOMEMORY, total, free);
  EXPECT_EQ(free, 1000u);
}

TEST_F(DirectDrawTest, SettingsDriveTheMachineQueries) {
  GetDisplaySettings().monitorFrequency = 85;
  GetDisplaySettings().identifier.description = "card";
  auto dd = MakeDisplay();
  uint32_t hz = 0;
  ASSERT_EQ(dd->GetMonitorFrequency(hz), DD_OK);
  EXPECT_EQ(hz, 85u);
  DeviceIdentifier id;
  ASSERT_EQ(dd->GetDeviceIdentifier(0, id), DD_OK);
  EXPECT_EQ(id.description, "card");
  GetDisplaySettings().monitorFrequencyResult = DDERR_UNSUPPORTED;
  EXPECT_EQ(dd->GetMonitorFrequency(hz), DDERR_UNSUPPORTED);
  GetDisplaySettings().surfaceFilter = [](const SurfaceDesc& d) {
    // Only width 64 exactly is refused, so the 63-wide surface below passes.
    return d.width == 64 ? DDERR_OUTOFMEMORY : DD_OK;
  };
  std::shared_ptr<DirectDrawSurface> s;
  EXPECT_EQ(dd->CreateSurface(Plain(64, 64), s), DDERR_OUTOFMEMORY);
  EXPECT_EQ(dd->CreateSurface(Plain(63, 64), s), DD_OK);
  std::shared_ptr<DirectDrawClipper> clipper;
  // The forced clipper result is returned from CreateClipper.
  GetDisplaySettings().createClipperResult = DDERR_GENERIC;
  EXPECT_EQ(dd->CreateClipper(0, clipper), DDERR_GENERIC);
}

} // namespace
} // namespace platform
