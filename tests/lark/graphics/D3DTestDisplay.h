// A display running the Direct3D path over the software device: a host with an in-memory
// registry, images whose texture data goes with them, and pixel read-back.
#pragma once

#include "lark/graphics/D3DInterface.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/ImageHost.h"
#include "platform/Registry.h"
#include "platform/d3d/Direct3D.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessDisplayWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace Lark {

inline constexpr const char* kTestAppKey = "SOFTWARE\\Brindle Games\\Test";

class TestD3DHost : public D3DHost {
public:
  // mNoRegistry hides the registry, so no test result is read from or written to it.
  platform::Registry* GetRegistry() override { return mNoRegistry ? nullptr : &mRegistry; }
  std::string GetRegistryKey() const override { return kTestAppKey; }
  bool IsMinimized() const override { return mMinimized; }
  bool IsPlayingDemo() const override { return mPlaying; }
  // Counts every sync. During demo playback it replaces the outcome with the recorded failure, an
  // empty warning and a result marked not fresh.
  void SyncD3DTestResult(std::string& failure, std::string& warning, bool& fresh) override {
    ++mSyncs;
    if (mPlaying) {
      failure = mRecordedFailure;
      warning = "";
      fresh = false;
    }
  }

  platform::MemoryRegistry mRegistry;
  bool mNoRegistry = false;
  bool mMinimized = false;
  bool mPlaying = false;
  std::string mRecordedFailure;
  int mSyncs = 0;
};

class TestDisplayHost : public DisplayHost {
public:
  // A 160x120, 32-bit screen; the tests read back pixels over exactly this area.
  int GetScreenWidth() const override { return 160; }
  int GetScreenHeight() const override { return 120; }
  int GetScreenBitCount() const override { return 32; }
  bool WantsD3DTest() const override { return mWantsTest; }
  bool mWantsTest = false;
};

// The application as images see it, with the 3D path behind it.
class TestImageHost : public ImageHost {
public:
  void AddMemoryImage(MemoryImage* image) override { mImages.insert(image); }
  // Texture data goes first, while the image is still known, and then the image is forgotten.
  void RemoveMemoryImage(MemoryImage* image) override {
    Remove3DData(image);
    mImages.erase(image);
  }
  void Remove3DData(MemoryImage* image) override {
    if (mDisplay) {
      mDisplay->RemoveImageTexture(image);
    }
  }
  bool Is3DAccelerated() override { return mDisplay && mDisplay->mIs3D; }
  bool DrawsOpaqueAs565() override { return mDisplay && mDisplay->DrawsOpaqueAs565(); }
  NativeDisplay* GetNativeDisplay() override { return mDisplay; }
  // Only a display whose 3D device is a D3DInterface can rebuild an image from textures; otherwise
  // this reports false.
  bool CopyTexturesToImage(MemoryImage* image) override {
    auto* d3d = mDisplay ? dynamic_cast<D3DInterface*>(mDisplay->mD3D.get()) : nullptr;
    return d3d && d3d->CopyTexturesToImage(image);
  }

  DDInterface* mDisplay = nullptr;
  std::set<MemoryImage*> mImages;
};

class D3DDisplayTest : public testing::Test {
protected:
  // Display and Direct3D settings are process-wide, so each test starts and ends from their
  // defaults.
  void SetUp() override {
    platform::ResetDisplaySettings();
    platform::ResetDirect3DSettings();
  }
  void TearDown() override {
    // Pictures and the screen are released before the display they were created against.
    mPictures.clear();
    mScreen.reset();
    mDisplay.reset();
    platform::ResetDisplaySettings();
    platform::ResetDirect3DSettings();
  }

  // A windowed 3D display on a desktop of that depth, and the screen image over its draw
  // surface.
  void Open(int depth = 32) {
    platform::GetDisplaySettings().desktopBitCount = depth;
    auto d3d = std::make_unique<D3DInterface>(&mD3DHost);
    mD3D = d3d.get();
    mDisplay = std::make_unique<DDInterface>(&mDisplayHost, std::move(d3d));
    // 3D is switched on before Init so that Init sets up the Direct3D path; Init's own error text
    // is shown if it fails.
    mDisplay->mIs3D = true;
    ASSERT_EQ(mDisplay->Init(&mWindow, true), DDInterface::RESULT_OK) << mDisplay->mLastError;
    // Images reach the display through mHost, so this link must exist before any picture is made.
    mHost.mDisplay = mDisplay.get();
    mScreen = std::make_unique<DDImage>(mDisplay.get(), &mHost);
    mScreen->AttachSurface(mDisplay->mDrawSurface);
    mScreen->ForceOpacityFlags(false, false);
  }

  DDImage* Picture(const std::vector<uint32_t>& pixels, int width, int height) {
    mPictures.push_back(std::make_unique<DDImage>(mDisplay.get(), &mHost));
    mPictures.back()->SetBits(pixels.data(), width, height);
    return mPictures.back().get();
  }

  // The draw surface's pixel as 0xRRGGBB.
  uint32_t ScreenPixel(int x, int y) {
    // EndScene is called first so that pending drawing reaches the surface before it is locked.
    mD3D->EndScene();
    platform::SurfaceDesc d;
    if (platform::DDFailed(mDisplay->mDrawSurface->Lock(d, platform::DDLOCK_WAIT))) {
      // A failed lock yields this marker value rather than a pixel.
      return 0xDEADBEEF;
    }
    const uint8_t* row = static_cast<const uint8_t*>(d.surface) + y * d.pitch;
    uint32_t v;
    if (d.pixelFormat.bitCount == 16) {
      uint32_t p = reinterpret_cast<const uint16_t*>(row)[x];
      // Each 5- or 6-bit field is shifted back to the top of its byte, so 0xFFFF reads as
      // 0xF8FCF8.
      v = ((p >> 11) << 19) | (((p >> 5) & 63) << 10) | ((p & 31) << 3);
    } else {
      v = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    mDisplay->mDrawSurface->Unlock();
    return v;
  }

  TestD3DHost mD3DHost;
  TestDisplayHost mDisplayHost;
  // The window rectangle spans 160x120, matching the screen size the host reports.
  platform::HeadlessDisplayWindow mWindow{{10, 10, 170, 130}};
  TestImageHost mHost;
  D3DInterface* mD3D = nullptr;
  std::unique_ptr<DDInterface> mDisplay;
  std::unique_ptr<DDImage> mScreen;
  std::vector<std::unique_ptr<DDImage>> mPictures;
};

} // namespace Lark
