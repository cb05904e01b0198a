// The DirectDraw display: the surfaces a frame is composed on and presented from, the
// screen's pixel format with its saturation tables, and the software cursor.
#pragma once

#include "lark/base/CritSect.h"
#include "lark/graphics/NativeDisplay.h"
#include "lark/graphics/Rect.h"
#include "platform/display/DirectDraw.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Lark {

class DDImage;
class DDInterface;
class Image;
class MemoryImage;

// What the display reads and sets of the application. The application object implements
// it; every hook but the screen size has the application's default.
class DisplayHost {
public:
  virtual ~DisplayHost() = default;
  // Size of the draw surface and of the full-screen mode; colour depth asked of that mode.
  virtual int GetScreenWidth() const = 0;
  virtual int GetScreenHeight() const = 0;
  virtual int GetScreenBitCount() const = 0;
  // The options "3D test wanted" and "automatic 3D test".
  virtual bool WantsD3DTest() const { return false; }
  virtual bool AutoD3DTest() const { return false; }
  // Video memory the hardware test asks for, in megabytes.
  virtual int GetMinVidMemory() const { return 6; }
  virtual int GetRecVidMemory() const { return 14; }
  // A hardware test ran and its result is fresh (not from the cache).
  virtual void HardwareTestDone() {}
  // True while a system dialog is shown over the full-screen display.
  virtual bool IsShowingPopup() const { return false; }
  // The refresh rate is unknown or out of range: the main loop must not lock its updates
  // to it.
  virtual void SetNoRefreshLock() {}
  // The symbolic name of a DirectX result ("DDERR_SURFACELOST").
  virtual std::string GetErrorName(int32_t result) const;
};

// What the hardware test leaves behind.
struct D3DTestResult {
  std::string failure;
  std::string warning;
  bool fresh = false; // measured now, not read from the cache
};

// What the display asks of its Direct3D path and hardware test. This base is the machine
// without a 3D device: the test reports none and setting the path up fails.
class D3DPath {
public:
  virtual ~D3DPath() = default;
  // Sets the 3D path up on the display's surfaces; false with GetLastError saying why.
  virtual bool Init(DDInterface& display);
  virtual void Cleanup() {}
  // Ends the frame's 3D scene when one is open.
  virtual void EndScene() {}
  // The last 3D failure; not empty means the 3D path is broken.
  virtual std::string GetLastError() const { return mLastError; }
  virtual D3DTestResult RunTest(DDInterface& display, int minVidMemory, int recVidMemory);
  // Deletes the image's texture data and forgets the image as textured.
  virtual void RemoveImageTexture(MemoryImage*) {}
  // Reads the image's texture pieces back into its 32-bit pixels; false without textures.
  virtual bool CopyTexturesToImage(MemoryImage*) { return false; }
  // Opaque pictures' textures are 5-6-5.
  virtual bool DrawsOpaqueAs565() const { return false; }

protected:
  std::string mLastError;
};

class DDInterface : public NativeDisplay {
public:
  // Result codes of Init.
  enum Result {
    RESULT_OK = 0,
    RESULT_FAIL = 1,
    RESULT_DD_CREATE_FAIL = 2,
    RESULT_SURFACE_FAIL = 3,
    RESULT_EXCLUSIVE_FAIL = 4,
    RESULT_DISPCHANGE_FAIL = 5,
    RESULT_INVALID_COLORDEPTH = 6,
    RESULT_3D_FAIL = 7,
  };

  // host is not owned and must outlive the display; d3d is the 3D path (none: the base).
  explicit DDInterface(DisplayHost* host, std::unique_ptr<D3DPath> d3d = nullptr);
  ~DDInterface() override;
  DDInterface(const DDInterface&) = delete;
  DDInterface& operator=(const DDInterface&) = delete;

  // Builds the display for the window, windowed or full screen; a Result. Starts from
  // Cleanup, so it may be called any number of times. After a failure what was made stays
  // until the next Init or Cleanup.
  int Init(platform::DisplayWindow* window, bool windowed);
  void Cleanup();
  // Presents the frame, or the part of it in rect (client coordinates; with the software
  // cursor's old and new places when it moved); true when the final copy or flip succeeded. A false
  // result leaves mLastError; the caller rebuilds with Init.
  bool Redraw(const Rect* rect = nullptr);
  // Makes a surface; refuses every surface while the screen is neither 16 nor 32 bits.
  platform::DDResult CreateSurface(const platform::SurfaceDesc& desc,
                                   std::shared_ptr<platform::DirectDrawSurface>& out);
  // Runs the hardware test once per display; whether it ran.
  bool RunD3DTest(platform::DisplayWindow* window);
  // The set of live surface images (not owned).
  void AddImage(DDImage* image);
  void RemoveImage(DDImage* image);
  // Drops a memory image's 3D data, under the display's lock.
  void RemoveImageTexture(MemoryImage* image);
  bool CopyTexturesToImage(MemoryImage* image);
  // 3D is on and draws opaque pictures from 5-6-5 textures.
  bool DrawsOpaqueAs565() const { return mIs3D && mD3D && mD3D->DrawsOpaqueAs565(); }
  // The image over the draw surface through which frames are drawn.
  DDImage* GetScreenImage() const { return mScreenImage; }
  // True when result is a failure; then mLastError = "<step>: <error name>".
  bool CheckResult(platform::DDResult result, const char* step);
  static const char* ResultName(int code);

  // The software cursor. The picture is not owned; none hides it. False when unchanged.
  bool SetCursorImage(Image* image);
  // The cursor thread's entry: moves the cursor on the screen between frames.
  void SetCursorPos(int x, int y);
  void DrawCursorImage(platform::DirectDrawSurface* surface, bool toScreen);
  void MoveCursorImage(platform::DirectDrawSurface* surface, bool toScreen, int x, int y);
  void RestoreCursorArea(platform::DirectDrawSurface* surface, bool toScreen);

  DisplayHost* mHost;
  std::unique_ptr<D3DPath> mD3D;
  bool mTestRan = false;
  D3DTestResult mTestResult; // what the hardware test found, once it ran
  bool mIs3D = false;
  CritSect mLock;
  std::atomic<bool> mPresenting{false}; // read by the cursor thread without the lock

  platform::DirectDrawCreateFn mDirectDrawCreate = nullptr;
  platform::DirectDrawCreateFn mDirectDrawCreateEx = nullptr;
  std::shared_ptr<platform::DirectDraw> mDirectDraw;
  std::shared_ptr<platform::DirectDraw> mDirectDraw7; // none without DirectDrawCreateEx
  std::shared_ptr<platform::DirectDrawSurface> mPrimarySurface;
  std::shared_ptr<platform::DirectDrawSurface> mBackSurface; // full screen only
  std::shared_ptr<platform::DirectDrawSurface> mDrawSurface;

  int mWidth = 0;
  int mHeight = 0;
  int mModeBitCount = 0;
  std::atomic<int> mRefreshRate{60};
  std::atomic<int> mMsPerRefresh{16}; // read by the main loop and the cursor thread
  // Saturation tables: 2 x max + 1 entries per channel, entry i = min(i, max).
  std::vector<uint32_t> mRedClamp;
  std::vector<uint32_t> mGreenClamp;
  std::vector<uint32_t> mBlueClamp;
  bool mInitialized = false;
  platform::DisplayWindow* mWindow = nullptr;
  bool mWindowed = true;
  std::set<DDImage*> mImages;
  DDImage* mScreenImage = nullptr; // owned: the image over mDrawSurface
  // Owned: the images over the two cursor area surfaces.
  DDImage* mOldCursorImage = nullptr;
  DDImage* mNewCursorImage = nullptr;

  // Software cursor. Positions are written by the cursor thread, hence atomic.
  int mCursorAreaWidth = 64;
  int mCursorAreaHeight = 64;
  std::atomic<int> mCursorX{0};
  std::atomic<int> mCursorY{0};
  std::atomic<int> mDrawnCursorX{0};
  std::atomic<int> mDrawnCursorY{0};
  Image* mCursorImage = nullptr;
  bool mCursorDrawn = false;
  // The cursor picture at the last windowed present.
  Image* mPresentedCursorImage = nullptr;
  // Windowed, with the draw surface in memory the window shows: frames are shown from it
  // without a copy to the primary, and the cursor thread moves the cursor on it.
  bool mPresentsDrawSurface = false;
  // There, the draw surface is being drawn on (or holds nothing presented yet): the cursor
  // thread leaves it alone. It closes when the frame is presented.
  std::atomic<bool> mFrameOpen{true};
  // There, the window shows the cursor at mDrawnCursorX/Y.
  bool mCursorShown = false;
  std::shared_ptr<platform::DirectDrawSurface> mOldCursorArea;
  std::shared_ptr<platform::DirectDrawSurface> mNewCursorArea;

  std::string mLastError;

protected:
  // Draws the cursor picture with its top-left at (x, y) onto a surface, blended by its
  // alpha and clipped to the surface.
  virtual void DrawCursorPicture(platform::DirectDrawSurface* surface, int x, int y);

private:
  // The visible part of the cursor area centred on (cx, cy) and the matching part of an
  // area surface; the first moved to the screen when toScreen.
  void CursorRects(int cx, int cy, bool toScreen, platform::DisplayRect& visible,
                   platform::DisplayRect& inArea) const;
  // Copies area into the surface part given, retrying once cut to the primary surface.
  bool SaveUnderCursor(platform::DirectDrawSurface* from, platform::DirectDrawSurface* area,
                       platform::DisplayRect& visible, platform::DisplayRect& inArea);
  platform::DisplayRect PrimaryRect() const;
  // Before the first access to a presented draw surface (of the road that shows it): a frame
  // the cursor thread showed from it goes out, the window's reads end, and the cursor drawn
  // for the present leaves it.
  void OpenFrame(platform::DirectDrawSurface* surface);
  // Draws the cursor into the draw surface for a windowed present at its latest place; the
  // part the present must show for it (where it was, when shown, and is).
  platform::DisplayRect DrawCursorForPresent(bool shown);
  // The draw surface the window shows without a copy, as Redraw and the cursor thread show it.
  platform::DDResult RedrawShared(const platform::DisplayRect& source);
  void MoveCursorShared(int x, int y);
  bool mCursorWriting = false; // the cursor's own accesses to the shown draw surface
  bool mLastTestFresh = false;
  platform::DisplayRect ClientOrigin() const;
  void BuildClampTables();
  // A surface image over one of the display's own surfaces, forced opaque.
  DDImage* MakeAttachedImage(const std::shared_ptr<platform::DirectDrawSurface>& surface);
};

} // namespace Lark
