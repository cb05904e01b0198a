// A display over the DirectDraw stand-in for surface-image tests: a headless window, a
// host that answers as the application does, a Direct3D path that records the draws it
// receives, and helpers to make pictures and read surface pixels.
#pragma once

#include "lark/graphics/D3DDrawPath.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/ImageHost.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessDisplayWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Lark {

class RecordingD3D : public D3DPath, public D3DDrawPath {
public:
  bool Init(DDInterface&) override { return true; }
  void FillRect(const Rect&, const Color&, DrawMode) override { mCalls.push_back("FillRect"); }
  void DrawLine(double, double, double, double, const Color&, DrawMode) override {
    mCalls.push_back("DrawLine");
  }
  void FillPoly(const Point*, int, const Rect*, const Color&, DrawMode, int, int) override {
    mCalls.push_back("FillPoly");
  }
  void Blit(Image*, float, float, const Rect&, const Color&, DrawMode, bool linear) override {
    mCalls.push_back(linear ? "Blit linear" : "Blit");
  }
  void BlitAtFloat(Image*, float, float, const Rect&, const Color&, const Rect&,
                   DrawMode) override {
    mCalls.push_back("BlitAtFloat");
  }
  void BlitMirrored(Image*, float, float, const Rect&, const Color&, DrawMode, bool) override {
    mCalls.push_back("BlitMirrored");
  }
  void BlitStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, DrawMode, bool,
                     bool mirrored) override {
    mCalls.push_back(mirrored ? "BlitStretched mirrored" : "BlitStretched");
  }
  void BlitRotated(Image*, float, float, const Rect&, const Color&, DrawMode, double, float, float,
                   const Rect&) override {
    mCalls.push_back("BlitRotated");
  }
  void BlitTransformed(Image*, const Rect*, const Color&, DrawMode, const Rect&,
                       const Transform3x3&, bool, float, float, bool) override {
    mCalls.push_back("BlitTransformed");
  }
  void BlitTriangles(const TriVertex (*)[3], int, const Color&, DrawMode, Image*, float, float,
                     bool) override {
    mCalls.push_back("BlitTriangles");
  }

  std::vector<std::string> mCalls;
};

class SurfaceDisplayHost : public DisplayHost {
public:
  int GetScreenWidth() const override { return 800; }
  int GetScreenHeight() const override { return 600; }
  int GetScreenBitCount() const override { return 32; }
};

// The application as images see it: its display is the surface display.
class SurfaceImageHost : public ImageHost {
public:
  void AddMemoryImage(MemoryImage* image) override { mImages.insert(image); }
  void RemoveMemoryImage(MemoryImage* image) override { mImages.erase(image); }
  bool Is3DAccelerated() override { return mDisplay && mDisplay->mIs3D; }
  NativeDisplay* GetNativeDisplay() override { return mDisplay; }

  DDInterface* mDisplay = nullptr;
  std::set<MemoryImage*> mImages;
};

class SurfaceTest : public testing::Test {
protected:
  void SetUp() override { platform::ResetDisplaySettings(); }
  void TearDown() override {
    mPictures.clear();
    mScreen = nullptr;
    mDisplay.reset();
    platform::ResetDisplaySettings();
  }

  // A windowed display on a desktop of that depth, and its screen image.
  void Open(int depth, bool use555 = false, bool is3D = false) {
    platform::GetDisplaySettings().desktopBitCount = depth;
    platform::GetDisplaySettings().desktopUses555 = use555;
    auto d3d = std::make_unique<RecordingD3D>();
    mD3D = d3d.get();
    mDisplay = std::make_unique<DDInterface>(&mDisplayHost, std::move(d3d));
    mDisplay->mIs3D = is3D;
    ASSERT_EQ(mDisplay->Init(&mWindow, true), DDInterface::RESULT_OK);
    mHost.mDisplay = mDisplay.get();
    mScreen = mDisplay->GetScreenImage();
  }

  // A picture of the display holding the given pixels (owned by the fixture).
  DDImage* Picture(const std::vector<uint32_t>& pixels, int width, int height) {
    mPictures.push_back(std::make_unique<DDImage>(mDisplay.get(), &mHost));
    mPictures.back()->SetBits(pixels.data(), width, height);
    return mPictures.back().get();
  }

  // One stored pixel of a surface, as the surface holds it.
  static uint32_t SurfacePixel(platform::DirectDrawSurface* surface, int x, int y) {
    platform::SurfaceDesc d;
    if (platform::DDFailed(surface->Lock(d, platform::DDLOCK_WAIT)))
      return 0xDEADBEEF;
    const uint8_t* row = static_cast<const uint8_t*>(d.surface) + y * d.pitch;
    const uint32_t value = d.pixelFormat.bitCount == 16 ? reinterpret_cast<const uint16_t*>(row)[x]
                                                        : reinterpret_cast<const uint32_t*>(row)[x];
    surface->Unlock();
    return value;
  }

  // Writes one stored pixel of a surface.
  static void SetSurfacePixel(platform::DirectDrawSurface* surface, int x, int y, uint32_t value) {
    platform::SurfaceDesc d;
    ASSERT_FALSE(platform::DDFailed(surface->Lock(d, platform::DDLOCK_WAIT)));
    uint8_t* row = static_cast<uint8_t*>(d.surface) + y * d.pitch;
    if (d.pixelFormat.bitCount == 16)
      reinterpret_cast<uint16_t*>(row)[x] = uint16_t(value);
    else
      reinterpret_cast<uint32_t*>(row)[x] = value;
    surface->Unlock();
  }

  SurfaceDisplayHost mDisplayHost;
  platform::HeadlessDisplayWindow mWindow{{100, 50, 900, 650}};
  SurfaceImageHost mHost;
  RecordingD3D* mD3D = nullptr;
  std::unique_ptr<DDInterface> mDisplay;
  DDImage* mScreen = nullptr; // owned by the display
  std::vector<std::unique_ptr<DDImage>> mPictures;
};

} // namespace Lark
