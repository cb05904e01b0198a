/*
 * Tests the 3D capability tester against the software device. Each Run builds a fresh tester with
 * video memory thresholds in megabytes, and its outcome is cached in the host's registry under the
 * app key's Test3D subkey. The tests check when that cache is reused or bypassed. Injected device
 * faults must be caught by the matching rendering check, and colour distance, video memory, card
 * lists, demo playback, texture formats and desktop depths each get their own case. A final
 * display test runs the tester inside Open and compares a device-drawn frame with a software one.
 */
#include "lark/graphics/D3DTester.h"

#include "D3DTestDisplay.h"
#include "lark/graphics/MemoryImage.h"
#include "platform/Shell.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

using platform::DeviceFault;
using platform::GetDirect3DSettings;
using platform::GetDisplaySettings;

class D3DTesterTest : public testing::Test {
protected:
  void SetUp() override {
    platform::ResetDisplaySettings();
    platform::ResetDirect3DSettings();
  }
  void TearDown() override {
    platform::ResetDisplaySettings();
    platform::ResetDirect3DSettings();
  }

  // minMB and recMB are the minimum and recommended video memory; the tester is returned so its
  // outcome fields can be inspected.
  std::unique_ptr<D3DTester> Run(uint32_t minMB = 6, uint32_t recMB = 14) {
    auto tester = std::make_unique<D3DTester>(&mHost, &mNames);
    tester->mMinVidMemory = minMB;
    tester->mRecVidMemory = recMB;
    tester->Run(nullptr);
    return tester;
  }

  // Reading with null buffers only asks whether the value exists.
  bool Cached(const char* name) {
    uint32_t length = 0;
    return mHost.mRegistry.Read(std::string(kTestAppKey) + "\\Test3D", name, nullptr, nullptr,
                                &length) == platform::RegStatus::Ok;
  }

  TestD3DHost mHost;
  TestDisplayHost mNames;
};

TEST_F(D3DTesterTest, SoftwareDevicePassesAndTheOutcomeIsCached) {
  auto first = Run();
  EXPECT_EQ(first->mFailure, "");
  EXPECT_EQ(first->mWarning, "");
  EXPECT_TRUE(first->mFreshResult);
  EXPECT_GE(first->mDriverYear, 2002);
  EXPECT_TRUE(Cached("DisplayGUID"));
  EXPECT_EQ(mHost.mSyncs, 1);

  // A cache hit renders nothing: a device that could not even be made is never asked.
  GetDirect3DSettings().createDeviceResult = platform::DDERR_GENERIC;
  auto second = Run();
  EXPECT_EQ(second->mFailure, "");
  EXPECT_FALSE(second->mFreshResult);

  // A changed minimum or another card tests again.
  auto third = Run(5);
  EXPECT_TRUE(third->mFreshResult);
  EXPECT_NE(third->mFailure, "");
  GetDirect3DSettings().createDeviceResult = platform::DD_OK;
  // Flipping one byte of the device identifier makes the card look new, which forces a fresh test.
  GetDisplaySettings().identifier.deviceIdentifier[0] ^= 1;
  auto fourth = Run();
  EXPECT_TRUE(fourth->mFreshResult);
  EXPECT_EQ(fourth->mFailure, "");
}

TEST_F(D3DTesterTest, EachRenderingTestCatchesABrokenDevice) {
  struct Case {
    bool (D3DTester::*test)();
    DeviceFault fault;
    const char* failure;
    const char* warning;
  } cases[] = {
      {&D3DTester::TestAlphaBlend, DeviceFault::IgnoreAlphaBlend, "Alpha blend Not Supported", ""},
      {&D3DTester::TestAdditiveBlend, DeviceFault::IgnoreAlphaBlend,
       "Additive blend not supported.", ""},
      {&D3DTester::TestAlphaAddBlend, DeviceFault::SourceAlphaAsOne,
       "AlphaAdd blend not supported.", ""},
      {&D3DTester::TestAlphaModulatedBlend, DeviceFault::IgnoreDiffuseAlpha,
       "AlphaModulated blend not supported.", ""},
      {&D3DTester::TestClipping, DeviceFault::NoPixelCentre, "", "Clip problem detected."},
  };
  for (const Case& c : cases) {
    // Each check runs once on a healthy device and once with the fault that should break it.
    for (DeviceFault fault : {DeviceFault::None, c.fault}) {
      GetDirect3DSettings().fault = fault;
      D3DTester tester(nullptr, &mNames);
      ASSERT_TRUE(tester.RunHardwareTest(nullptr, nullptr)) << tester.mFailure;
      bool broken = fault != DeviceFault::None;
      // The clipping fault yields only a warning with an empty failure, so that check still
      // returns true on a broken device.
      EXPECT_EQ((tester.*c.test)(), !broken || *c.failure == 0) << c.failure;
      EXPECT_EQ(tester.mFailure, broken ? c.failure : "") << c.failure;
      EXPECT_EQ(tester.mWarning, broken ? c.warning : "") << c.failure;
    }
  }
}

TEST_F(D3DTesterTest, ColourDistanceLimitIs768) {
  D3DTestImage image;
  image.Resize(2, 1);
  int bad = 0;
  image.mPixels = {0xFF102030, 0xFF102030};
  // Distance is the sum of squared channel differences: 16 squared times 3 channels is 768, which
  // still passes because the limit is inclusive.
  EXPECT_TRUE(image.CheckColor(0xFF203040, bad, 2, 1)); // 16 off in each channel: 768
  EXPECT_EQ(bad, 0);
  image.mPixels = {0xFF102030, 0xFF2C2030};
  // 28 squared is 784, over the limit, so the second pixel counts as bad.
  EXPECT_FALSE(image.CheckColor(0xFF102030, bad, 2, 1)); // 28 off in red: 784
  EXPECT_EQ(bad, 1);
}

TEST_F(D3DTesterTest, VideoMemoryCountsTheDesktop) {
  GetDisplaySettings().videoMemoryBytes = 4u << 20; // plus a 3 MB 1024x768x32 desktop
  // 4 MB of video memory plus the 3 MB desktop is 7 MB: that meets a 6 MB minimum but not the 14
  // MB recommendation, so the tester only warns. An 8 MB minimum fails outright.
  auto enough = Run(6, 14);
  EXPECT_EQ(enough->mFailure, "");
  EXPECT_EQ(enough->mWarning, "Low video memory.");
  auto short_ = Run(8, 14);
  EXPECT_EQ(short_->mFailure, "Not enough video memory.");
}

TEST_F(D3DTesterTest, CardListsAndDriverDate) {
  larktest::TempFolder folder;
  std::string previous = platform::GetWorkingFolder();
  ASSERT_TRUE(platform::SetWorkingFolder(folder.Path()));
  D3DTester tester(nullptr, &mNames);
  // With a 2001 driver, only listed cards pass; from 2002 on, any card passes.
  tester.mDriverYear = 2001;
  EXPECT_TRUE(tester.IsSupportedCard("ATI RADEON 9000"));
  EXPECT_FALSE(tester.IsSupportedCard("Some Card"));
  tester.mDriverYear = 2002;
  EXPECT_TRUE(tester.IsSupportedCard("Some Card"));
  // The vhw.dat lines are matched after trimming and without regard to case, so "some card"
  // accepts "Some Card".
  folder.Write("vhw.dat", "  other card \r\nsome card\n");
  tester.mDriverYear = 2001;
  EXPECT_TRUE(tester.IsSupportedCard("Some Card"));
  EXPECT_FALSE(tester.IsSupportedCard("Radeon"));
  // A vhwb.dat entry "SOME" turns the card down even though vhw.dat lists it.
  folder.Write("vhwb.dat", "\n  SOME  \n");
  EXPECT_FALSE(tester.IsSupportedCard("Some Card"));
  // The working folder is process-wide, so it is put back for later tests.
  platform::SetWorkingFolder(previous);
}

TEST_F(D3DTesterTest, HalfReadCacheLeavesNoStaleFailure) {
  Run();
  std::string key = std::string(kTestAppKey) + "\\Test3D";
  // A failure is written while the matching Warning is erased, leaving a half-written cache.
  platform::WriteString(mHost.mRegistry, key, "FailureReason", "Alpha blend Not Supported");
  mHost.mRegistry.Erase(key, "Warning");
  // The incomplete cache is ignored: the test runs fresh and passes.
  auto tester = Run();
  EXPECT_TRUE(tester->mFreshResult);
  EXPECT_EQ(tester->mFailure, "");
}

TEST_F(D3DTesterTest, FailedCallsAreNotCachedForever) {
  GetDirect3DSettings().callFilter = [](const char* call) {
    return std::string(call) == "DrawPrimitive" ? platform::DDERR_GENERIC : platform::DD_OK;
  };
  auto failed = Run();
  // A failing device call is reported with its call name and error, and it is not cached, so the
  // next run tests afresh.
  EXPECT_EQ(failed->mFailure, "DXError - DrawPrimitive: DDERR_GENERIC");
  EXPECT_FALSE(Cached("FailureReason"));
  GetDirect3DSettings().callFilter = nullptr;
  auto again = Run();
  EXPECT_TRUE(again->mFreshResult);
  EXPECT_EQ(again->mFailure, "");

  // A wrong picture is cached, and a retest on request looks again.
  GetDirect3DSettings().fault = DeviceFault::IgnoreAlphaBlend;
  auto tester = std::make_unique<D3DTester>(&mHost, &mNames);
  tester->mMinVidMemory = 6;
  tester->mRecVidMemory = 14;
  // mRetest skips the cached pass; a wrong rendering result is then cached, so a plain Run
  // afterwards is not fresh.
  tester->mRetest = true;
  tester->Run(nullptr);
  EXPECT_EQ(tester->mFailure, "Alpha blend Not Supported");
  EXPECT_FALSE(Run()->mFreshResult);
}

TEST_F(D3DTesterTest, DemoPlaybackTakesTheRecordedOutcome) {
  mHost.mPlaying = true;
  mHost.mRecordedFailure = "Low video memory.";
  // Device creation fails, yet the outcome comes from the recording through SyncD3DTestResult, and
  // nothing is cached.
  GetDirect3DSettings().createDeviceResult = platform::DDERR_GENERIC;
  auto tester = Run();
  EXPECT_EQ(tester->mFailure, "Low video memory.");
  EXPECT_FALSE(Cached("Version"));
}

TEST_F(D3DTesterTest, MissingFormatsAndDepths) {
  GetDirect3DSettings().textureFormats = {platform::PixelFormatArgb4444()};
  auto sixteen = Run();
  EXPECT_EQ(sixteen->mFailure, "");
  EXPECT_EQ(sixteen->mWarning, "A8R8G8B8 texture format not supported.");
  GetDirect3DSettings().textureFormats = {platform::PixelFormatRgb565()};
  // Hiding the registry stops earlier runs' cached results from answering this one.
  mHost.mNoRegistry = true;
  EXPECT_EQ(Run()->mFailure, "A4R4G4B4 and A8R8G8B8 texture formats not supported.");
  GetDirect3DSettings().textureFormats = {platform::PixelFormatArgb8888()};
  // A 24-bit desktop cannot be tested even with 32-bit textures available; a 16-bit one can.
  GetDisplaySettings().desktopBitCount = 24;
  EXPECT_EQ(Run()->mFailure, "Can't test 24-bit mode.");
  GetDisplaySettings().desktopBitCount = 16;
  EXPECT_EQ(Run()->mFailure, "");
}

// With 3D on, the display runs the test, draws through the device, and a frame matches the
// software road within the test's own colour distance.
TEST_F(D3DDisplayTest, FrameThroughTheDeviceMatchesTheSoftwareRoad) {
  mDisplayHost.mWantsTest = true;
  Open();
  EXPECT_TRUE(mDisplay->mIs3D);
  EXPECT_TRUE(mDisplay->mTestRan);
  uint32_t cached = 0;
  EXPECT_EQ(platform::ReadDword(mD3DHost.mRegistry, std::string(kTestAppKey) + "\\Test3D",
                                "Version", &cached),
            platform::RegStatus::Ok);

  std::vector<uint32_t> sprite(40 * 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Alpha ramps from 0 at the left column to 255 at the right, so every blend level is
      // exercised.
      uint32_t alpha = uint32_t(x * 255 / 39);
      sprite[size_t(y) * 40 + x] =
          alpha << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | 0x40;
    }
  }
  MemoryImage reference(nullptr);
  reference.Create(160, 120);
  auto draw = [&](Image& target, Image* picture) {
    target.FillRect(Rect(0, 0, 160, 120), Color(30, 60, 90), DRAWMODE_NORMAL);
    target.FillRect(Rect(20, 10, 50, 40), Color(200, 40, 10, 100), DRAWMODE_NORMAL);
    target.Blit(picture, 5, 5, Rect(0, 0, 40, 30), Color::White, DRAWMODE_NORMAL);
    target.Blit(picture, 60, 50, Rect(5, 5, 30, 20), Color(255, 128, 255, 200), DRAWMODE_NORMAL);
    target.Blit(picture, 100, 70, Rect(0, 0, 40, 30), Color::White, DRAWMODE_ADDITIVE);
    target.DrawLine(0, 110, 150, 110, Color(255, 255, 0), DRAWMODE_NORMAL);
  };
  MemoryImage referenceSprite(nullptr);
  referenceSprite.SetBits(sprite.data(), 40, 30);
  // The reference frame is drawn entirely in software into a MemoryImage, and then the same calls
  // go through the device.
  draw(reference, &referenceSprite);
  draw(*mScreen, Picture(sprite, 40, 30));
  ASSERT_TRUE(D3DInterface::LastError().empty()) << D3DInterface::LastError();

  const uint32_t* expected = reference.GetBits();
  int worst = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      uint32_t e = expected[y * 160 + x], g = ScreenPixel(x, y);
      int dr = int((e >> 16) & 0xFF) - int((g >> 16) & 0xFF);
      int dg = int((e >> 8) & 0xFF) - int((g >> 8) & 0xFF);
      int db = int(e & 0xFF) - int(g & 0xFF);
      worst = std::max(worst, dr * dr + dg * dg + db * db);
      // Each pixel must stay within 768, the same squared colour distance the tester's CheckColor
      // accepts.
      ASSERT_LE(dr * dr + dg * dg + db * db, 768)
          << x << "," << y << " " << std::hex << e << " " << g;
    }
  }
  // After the whole frame is drawn without error, presenting still succeeds.
  EXPECT_TRUE(mDisplay->Redraw());
}

} // namespace
} // namespace Lark
