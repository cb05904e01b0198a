// The hardware-acceleration test: whether this machine's video card can be trusted with the
// Direct3D path. It checks video memory, the card lists and driver date, the texture formats,
// and renders four blends and a clipped picture into a 100 x 100 target, reading the pixels
// back. Outcomes are cached in the registry under the application key + "\Test3D".
#pragma once

#include "platform/d3d/Direct3D.h"

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Lark {

class D3DHost;
class DisplayHost;

// A read-back picture of A8R8G8B8 pixels.
class D3DTestImage {
public:
  virtual ~D3DTestImage() = default;
  // Empty when either side is not positive.
  void Resize(int width, int height);
  // Odd columns white, even columns black, all opaque.
  void FillColumnPattern();
  void Fill(uint32_t argb);
  // Counts in bad the pixels of the top-left w x h block farther than 768 (squared RGB
  // distance) from expected; true when every pixel of the block equals the first pixel.
  bool CheckColor(uint32_t expected, int& bad, int w, int h) const;
  // Pixels of the w x h block at (x, y) farther than 768 from the column pattern (black in
  // even block columns, white in odd ones).
  int CountPatternErrors(int w, int h, int x, int y) const;
  // Each channel masked and shifted so its top bit lands on bit 23, 15 or 7; alpha opaque.
  void CopyFromSurface32(const platform::SurfaceDesc& locked);
  void CopyFromSurface16(const platform::SurfaceDesc& locked);
  void UploadTile32(platform::DirectDrawSurface& texture, int sx, int sy, int w, int h) const;
  void UploadTile16(platform::DirectDrawSurface& texture, int sx, int sy, int w, int h) const;
  // Uploads the tile at (sx, sy) and draws it at (x, y) as a strip.
  void DrawTile(platform::Direct3DDevice7& device,
                const std::shared_ptr<platform::DirectDrawSurface>& texture, int x, int y, int sx,
                int sy, int w, int h, uint32_t color, bool sixteenBit,
                const DisplayHost* names) const;

  std::vector<uint32_t> mPixels;
  int mWidth = 0;
  int mHeight = 0;
};

class D3DTester {
public:
  class TestException : public std::exception {
  public:
    explicit TestException(std::string message) : mMessage(std::move(message)) {}
    const char* what() const noexcept override { return mMessage.c_str(); }

  private:
    std::string mMessage;
  };

  // host gives the registry and the demo hand-over, names the error names; neither is owned
  // and either may be none.
  D3DTester(D3DHost* host, const DisplayHost* names);
  virtual ~D3DTester();
  D3DTester(const D3DTester&) = delete;
  D3DTester& operator=(const D3DTester&) = delete;

  // The whole test with the display object (or one of its own when none is given);
  // afterwards mFailure, mWarning and mFreshResult hold the outcome.
  void Run(std::shared_ptr<platform::DirectDraw> directDraw7,
           platform::DisplayWindow* window = nullptr);
  // Set-up and the checks that need no rendering; true when the blend tests are to run.
  bool RunHardwareTest(std::shared_ptr<platform::DirectDraw> directDraw7,
                       platform::DisplayWindow* window);
  bool RunBlendTests();
  bool TestAlphaBlend();
  bool TestAdditiveBlend();
  bool TestAlphaAddBlend();
  bool TestAlphaModulatedBlend();
  bool TestClipping();
  bool LoadCachedResult();
  void SaveResult();
  bool IsSupportedCard(const std::string& description);
  // Whether a trimmed, non-empty line of the text occurs in the description, ignoring case.
  static bool FileHasMatchingLine(const std::string& contents, const std::string& description);
  bool Fail(const std::string& text);
  void Cleanup();
  void CopyRenderTarget();
  void DrawTestImage(const D3DTestImage& picture, int x, int y, uint32_t color);

  // The registry key of the cache; empty when there is none.
  std::string CacheKey() const;

  D3DHost* mHost;
  const DisplayHost* mNames;
  std::shared_ptr<platform::DirectDraw> mDirectDraw7;
  std::shared_ptr<platform::Direct3D7> mDirect3D;
  std::shared_ptr<platform::Direct3DDevice7> mDevice;
  std::shared_ptr<platform::DirectDrawSurface> mRenderTarget;
  std::shared_ptr<platform::DirectDrawSurface> mTexture1;
  std::shared_ptr<platform::DirectDrawSurface> mTexture2;
  bool mHasKey = false;
  std::array<uint8_t, 16> mDisplayGuid{};
  D3DTestImage mTestImage;
  std::string mFailure;
  std::string mWarning;
  uint32_t mMinVidMemory = 0;
  uint32_t mRecVidMemory = 0;
  bool mUseRegistry = true;
  // Skips the cached outcome and tests again (the result is cached anew).
  bool mRetest = false;
  bool mSaveResult = false;
  bool mFreshResult = false;
  // A call failed rather than drew wrongly: such an outcome is not cached, so the next
  // start tests again.
  bool mTransientFailure = false;
  int mDriverYear = 0;
  bool mSixteenBitTextures = false;

private:
  struct BlendTest;
  bool RunBlendTest(const BlendTest& test);
};

// Throws D3DTester::TestException "DXError - <step>: <error name>" when hr is a failure.
void DXError(platform::DDResult hr, const std::string& step, const DisplayHost* names);

} // namespace Lark
