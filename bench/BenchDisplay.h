// What the benchmarks that draw on a headless display share: a display host answering an
// 800x600 screen of 32 bits, and an image host that takes a picture's textures off the
// display as the picture goes.
#pragma once

#include "lark/graphics/DDInterface.h"
#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"

namespace bench {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

class BenchDisplayHost : public Lark::DisplayHost {
public:
  int GetScreenWidth() const override { return kScreenWidth; }
  int GetScreenHeight() const override { return kScreenHeight; }
  int GetScreenBitCount() const override { return 32; }
};

class BenchImageHost : public Lark::ImageHost {
public:
  void AddMemoryImage(Lark::MemoryImage*) override {}
  void RemoveMemoryImage(Lark::MemoryImage* image) override { Remove3DData(image); }
  void Remove3DData(Lark::MemoryImage* image) override {
    if (mDisplay)
      mDisplay->RemoveImageTexture(image);
  }
  bool Is3DAccelerated() override { return mDisplay && mDisplay->mIs3D; }
  bool DrawsOpaqueAs565() override { return mDisplay && mDisplay->DrawsOpaqueAs565(); }
  bool CopyTexturesToImage(Lark::MemoryImage* image) override {
    return mDisplay && mDisplay->CopyTexturesToImage(image);
  }
  Lark::NativeDisplay* GetNativeDisplay() override { return mDisplay; }
  Lark::DDInterface* mDisplay = nullptr;
};

} // namespace bench
