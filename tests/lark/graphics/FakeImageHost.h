// A light stand-in for the application as memory images see it: an image set, a display
// format (32-bit 8-8-8 unless a test changes it), a 3D switch, a switch for 5-6-5 textures
// of opaque pictures and a texture store whose copy-back writes given pixels.
#pragma once

#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/NativeDisplay.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Lark {

class FakeImageHost : public ImageHost {
public:
  FakeImageHost() { mDisplay.SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF); }

  void AddMemoryImage(MemoryImage* image) override { mImages.insert(image); }
  void RemoveMemoryImage(MemoryImage* image) override {
    mImages.erase(image);
    Remove3DData(image);
  }
  void Remove3DData(MemoryImage* image) override {
    ++mRemove3DDataCalls;
    image->mTextureData = nullptr;
  }
  bool Is3DAccelerated() override { return m3D; }
  bool DrawsOpaqueAs565() override { return m565; }
  NativeDisplay* GetNativeDisplay() override { return mHasDisplay ? &mDisplay : nullptr; }
  bool CopyTexturesToImage(MemoryImage* image) override {
    if (!image->mTextureData || mTexturePixels.empty())
      return false;
    std::copy(mTexturePixels.begin(), mTexturePixels.end(), image->GetBits());
    return true;
  }

  std::set<MemoryImage*> mImages;
  NativeDisplay mDisplay;
  bool mHasDisplay = true;
  bool m3D = false;
  bool m565 = false;
  int mRemove3DDataCalls = 0;
  std::vector<uint32_t> mTexturePixels; // what a copy-back from textures yields
};

} // namespace Lark
