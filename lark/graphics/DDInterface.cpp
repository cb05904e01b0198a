/*
 * Sets up a DirectDraw display in a window or full screen, presents finished frames from an
 * off-screen draw surface, and keeps a software cursor on top. Init builds the primary surface,
 * draw surface, a back buffer for full screen, and two cursor-sized system-memory areas; Redraw
 * then copies or flips frames by one of four paths. The cursor is drawn by saving the pixels under
 * it into mOldCursorArea, composing in mNewCursorArea, and copying the saved pixels back to erase
 * it. Every public step takes mLock; Init calls Cleanup and CreateSurface while already holding
 * it, so the lock must be re-entrant.
 */
#include "lark/graphics/DDInterface.h"

#include "lark/graphics/DDImage.h"
#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Lark {

using platform::DDFailed;
using platform::DDResult;
using platform::DirectDrawSurface;
using platform::DisplayRect;
using platform::SurfaceDesc;

namespace {

// Shifts a rectangle by dx, dy, for example {10,20,30,40} moved by (5,-5) gives {15,15,35,35};
// used to turn draw-surface coordinates into screen coordinates by the client origin, and back
// with negated offsets.
DisplayRect Moved(const DisplayRect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Only 16- and 32-bit screens are accepted; any other depth makes CreateSurface refuse surfaces
// and Init return RESULT_INVALID_COLORDEPTH.
bool IsScreenDepth(int bitCount) { return bitCount == 16 || bitCount == 32; }

} // namespace

// Looks the code up in a fixed table by linear search; an unlisted code comes back as uppercase
// hex of its unsigned bits, so -1 gives "FFFFFFFF", and the 16-byte buffer holds all 8 digits plus
// the terminator.
std::string DisplayHost::GetErrorName(int32_t result) const {
  static const struct {
    DDResult code;
    const char* name;
  } names[] = {
      {platform::DDERR_UNSUPPORTED, "DDERR_UNSUPPORTED"},
      {platform::DDERR_GENERIC, "DDERR_GENERIC"},
      {platform::DDERR_NOTINITIALIZED, "DDERR_NOTINITIALIZED"},
      {platform::DDERR_OUTOFMEMORY, "DDERR_OUTOFMEMORY"},
      {platform::DDERR_INVALIDPARAMS, "DDERR_INVALIDPARAMS"},
      {platform::DDERR_INVALIDCAPS, "DDERR_INVALIDCAPS"},
      {platform::DDERR_INVALIDMODE, "DDERR_INVALIDMODE"},
      {platform::DDERR_INVALIDOBJECT, "DDERR_INVALIDOBJECT"},
      {platform::DDERR_INVALIDPIXELFORMAT, "DDERR_INVALIDPIXELFORMAT"},
      {platform::DDERR_INVALIDRECT, "DDERR_INVALIDRECT"},
      {platform::DDERR_NOCOOPERATIVELEVELSET, "DDERR_NOCOOPERATIVELEVELSET"},
      {platform::DDERR_NOEXCLUSIVEMODE, "DDERR_NOEXCLUSIVEMODE"},
      {platform::DDERR_NOTFOUND, "DDERR_NOTFOUND"},
      {platform::DDERR_OUTOFVIDEOMEMORY, "DDERR_OUTOFVIDEOMEMORY"},
      {platform::DDERR_SURFACEBUSY, "DDERR_SURFACEBUSY"},
      {platform::DDERR_SURFACELOST, "DDERR_SURFACELOST"},
      {platform::DDERR_PRIMARYSURFACEALREADYEXISTS, "DDERR_PRIMARYSURFACEALREADYEXISTS"},
      {platform::DDERR_NOHWND, "DDERR_NOHWND"},
      {platform::DDERR_NOTFLIPPABLE, "DDERR_NOTFLIPPABLE"},
      {platform::DDERR_NOTLOCKED, "DDERR_NOTLOCKED"},
      {platform::DDERR_NODC, "DDERR_NODC"},
      {platform::DDERR_DCALREADYCREATED, "DDERR_DCALREADYCREATED"},
  };
  for (const auto& entry : names) {
    if (entry.code == result) {
      return entry.name;
    }
  }
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<uint32_t>(result));
  return text;
}

// This path fails every time and leaves its message for Init, which then returns RESULT_3D_FAIL
// whenever mIs3D is set.
bool D3DPath::Init(DDInterface&) {
  mLastError = "Direct3D is not available.";
  return false;
}

// Only failure is filled in, so RunD3DTest turns 3D off whatever the host's settings are.
D3DTestResult D3DPath::RunTest(DDInterface&, int, int) {
  D3DTestResult result;
  result.failure = "Direct3D is not available.";
  return result;
}

// A null d3d is replaced by the default path, so mD3D is never null and no method here checks it
// before use.
DDInterface::DDInterface(DisplayHost* host, std::unique_ptr<D3DPath> d3d)
    : mHost(host), mD3D(d3d ? std::move(d3d) : std::make_unique<D3DPath>()) {
  // Either entry point may be missing from the library.
  mDirectDrawCreate = platform::FindDirectDrawEntry("DirectDrawCreate");
  // Either pointer may be null; Init tries the Ex entry first and treats both missing as a
  // creation failure.
  mDirectDrawCreateEx = platform::FindDirectDrawEntry("DirectDrawCreateEx");
}

DDInterface::~DDInterface() {
  // Releases the surfaces and owned images first, so nothing below can still present or draw.
  Cleanup();
  std::lock_guard<CritSect> guard(mLock);
  // Pictures may outlive the display: they must not reach back into it.
  const std::set<DDImage*> images = mImages;
  // The loop runs over a copy, so the loop stays valid even if ForgetDisplay removes the image
  // from mImages.
  for (DDImage* image : images) {
    image->ForgetDisplay();
  }
  mImages.clear();
}

// The caller owns the returned image; Cleanup deletes the cursor and screen images made here. When
// the host is not an ImageHost the cast gives null and the image gets no host.
DDImage* DDInterface::MakeAttachedImage(const std::shared_ptr<DirectDrawSurface>& surface) {
  // Registered with the application's image set when the application keeps one.
  auto* image = new DDImage(this, dynamic_cast<ImageHost*>(mHost));
  image->AttachSurface(surface);
  image->ForceOpacityFlags(false, false);
  return image;
}

// Names each Init result code for logging; any code not listed in the switch gives
// "RESULT_UNKNOWN".
const char* DDInterface::ResultName(int code) {
  switch (code) {
  case RESULT_OK:
    return "RESULT_OK";
  case RESULT_FAIL:
    return "RESULT_FAIL";
  case RESULT_DD_CREATE_FAIL:
    return "RESULT_DD_CREATE_FAIL";
  case RESULT_SURFACE_FAIL:
    return "RESULT_SURFACE_FAIL";
  case RESULT_EXCLUSIVE_FAIL:
    return "RESULT_EXCLUSIVE_FAIL";
  case RESULT_DISPCHANGE_FAIL:
    return "RESULT_DISPCHANGE_FAIL";
  case RESULT_INVALID_COLORDEPTH:
    return "RESULT_INVALID_COLORDEPTH";
  default:
    return "RESULT_UNKNOWN";
  }
}

// Returns true on failure, not success, and then records "step: name" in mLastError, for example
// "SetDisplayMode FullScreen: DDERR_INVALIDMODE"; a success leaves the previous error text in
// place.
bool DDInterface::CheckResult(DDResult result, const char* step) {
  if (!DDFailed(result)) {
    return false;
  }
  mLastError = std::string(step) + ": " + mHost->GetErrorName(result);
  return true;
}

void DDInterface::AddImage(DDImage* image) {
  std::lock_guard<CritSect> guard(mLock);
  // A set, so adding the same image twice keeps one entry, and erasing an unknown one does
  // nothing.
  mImages.insert(image);
}

void DDInterface::RemoveImage(DDImage* image) {
  std::lock_guard<CritSect> guard(mLock);
  mImages.erase(image);
}

void DDInterface::RemoveImageTexture(MemoryImage* image) {
  std::lock_guard<CritSect> guard(mLock);
  // Forwarded under mLock so the 3D path's textures are not changed while Init, Cleanup or Redraw
  // use them.
  mD3D->RemoveImageTexture(image);
}

bool DDInterface::CopyTexturesToImage(MemoryImage* image) {
  std::lock_guard<CritSect> guard(mLock);
  return mD3D->CopyTexturesToImage(image);
}

// Tears down in an order where nothing freed later is still referenced: the draw-surface callback
// goes first, then the 3D path, owned images, surfaces, and last the DirectDraw objects. mIs3D and
// mTestRan survive, so a later Init keeps the earlier 3D decision and does not rerun the test.
void DDInterface::Cleanup() {
  std::lock_guard<CritSect> guard(mLock);
  mInitialized = false;
  if (mDrawSurface) {
    mDrawSurface->SetBeforeAccess(nullptr); // the surface may outlive the display
  }
  mPresentsDrawSurface = false;
  mD3D->Cleanup();
  delete mOldCursorImage;
  delete mNewCursorImage;
  mOldCursorImage = mNewCursorImage = nullptr;
  mOldCursorArea.reset();
  mNewCursorArea.reset();
  delete mScreenImage;
  mScreenImage = nullptr;
  mDrawSurface.reset();
  mBackSurface.reset();
  mPrimarySurface.reset();
  if (mDirectDraw) {
    // The cooperative level is returned to normal before the interface is released, which undoes
    // the exclusive full-screen mode.
    mDirectDraw->SetCooperativeLevel(mWindow, platform::DDSCL_NORMAL);
    mDirectDraw.reset();
  }
  mDirectDraw7.reset();
}

// Creates through the newer interface when there is one. After a success it checks the screen
// depth on mPrimarySurface; when Init passes mPrimarySurface itself as out, the new primary is
// checked against its own depth and is reset if refused.
DDResult DDInterface::CreateSurface(const SurfaceDesc& desc,
                                    std::shared_ptr<DirectDrawSurface>& out) {
  std::lock_guard<CritSect> guard(mLock);
  DDResult result;
  if (mDirectDraw7) {
    result = mDirectDraw7->CreateSurface(desc, out);
  } else if (mDirectDraw) {
    // The first interface version knows one capability word only.
    SurfaceDesc older = desc;
    // caps2 is cleared on a copy, so the caller's description is left unchanged.
    older.caps2 = 0;
    result = mDirectDraw->CreateSurface(older, out);
  } else {
    out.reset();
    return platform::DDERR_NOTINITIALIZED;
  }
  if (DDFailed(result)) {
    return result;
  }
  // Every surface is refused while the screen is neither 16 nor 32 bits; with no primary
  // surface the depth cannot be known, which counts as a refusal too.
  SurfaceDesc primary;
  if (!mPrimarySurface || DDFailed(mPrimarySurface->GetSurfaceDesc(primary)) ||
      !IsScreenDepth(primary.pixelFormat.bitCount)) {
    out.reset();
    return platform::DDERR_INVALIDPIXELFORMAT;
  }
  return result;
}

// Runs the 3D test at most once per object and returns true only on the call that ran it. With
// AutoD3DTest, 3D is on exactly when there is neither failure nor warning; a failure always turns
// it off; a fresh warning turns it off too. For example, a cached warning with WantsD3DTest but
// not AutoD3DTest leaves mIs3D as it was.
bool DDInterface::RunD3DTest(platform::DisplayWindow*) {
  if (mTestRan) {
    return false;
  }
  if (!mHost->WantsD3DTest() && !mHost->AutoD3DTest()) {
    return false;
  }
  mTestRan = true;
  D3DTestResult result = mD3D->RunTest(*this, mHost->GetMinVidMemory(), mHost->GetRecVidMemory());
  mTestResult = result;
  if (mHost->AutoD3DTest()) {
    mIs3D = result.failure.empty() && result.warning.empty();
  }
  if (!result.failure.empty()) {
    mIs3D = false;
  }
  // A warning read from the cache leaves a 3D setting the user chose in place.
  if (result.fresh && (!result.failure.empty() || !result.warning.empty())) {
    mIs3D = false;
  }
  mLastTestFresh = result.fresh;
  return true;
}

// Each table has 2*max+1 entries where entry i is min(i, max), so any index from 0 to 2*max maps
// to a valid channel value; with 5 bits, max is 31, the table has 63 entries and entry 40 holds
// 31. Zero bits give a one-entry table holding 0.
void DDInterface::BuildClampTables() {
  auto build = [](std::vector<uint32_t>& table, int bits) {
    uint32_t max = bits > 0 ? (1u << bits) - 1 : 0;
    table.assign(2 * max + 1, 0);
    for (uint32_t i = 0; i < table.size(); ++i) {
      table[i] = std::min(i, max);
    }
  };
  build(mRedClamp, mRedBits);
  build(mGreenClamp, mGreenBits);
  build(mBlueClamp, mBlueBits);
}

// Builds the whole display from scratch under mLock. The plain DirectDrawCreate result is only
// checked after the 3D test has run and the size and mode fields are set, so those happen even
// when that creation failed; the Ex path returns before them. Returns a RESULT_ code with the
// reason in mLastError, and mInitialized becomes true only at the very end.
int DDInterface::Init(platform::DisplayWindow* window, bool windowed) {
  using namespace platform;
  std::lock_guard<CritSect> guard(mLock);
  mInitialized = false;
  Cleanup();

  DDResult createResult = DD_OK;
  if (mDirectDrawCreateEx) {
    if (CheckResult(mDirectDrawCreateEx(mDirectDraw7), "DirectDrawCreateEx")) {
      return RESULT_DD_CREATE_FAIL;
    }
    if (CheckResult(mDirectDraw7->QueryDirectDraw(mDirectDraw),
                    "QueryrInterface IID_IDirectDraw")) {
      return RESULT_DD_CREATE_FAIL;
    }
  } else if (mDirectDrawCreate) {
    createResult = mDirectDrawCreate(mDirectDraw);
  } else {
    createResult = DDERR_NOTINITIALIZED; // the library exports neither entry point
  }

  mLastTestFresh = false;
  // mLastTestFresh was cleared first, so the host is told only when this call ran the test and its
  // result was not read from the cache.
  if (RunD3DTest(window) && mLastTestFresh) {
    mHost->HardwareTestDone();
  }

  mWindow = window;
  mWidth = mHost->GetScreenWidth();
  mHeight = mHost->GetScreenHeight();
  mModeBitCount = mHost->GetScreenBitCount();
  mWindowed = windowed;
  mCursorDrawn = false;
  mCursorShown = false;
  mFrameOpen = true;

  if (CheckResult(createResult, "DirectDrawCreate")) {
    return RESULT_DD_CREATE_FAIL;
  }

  SurfaceDesc primaryDesc;
  primaryDesc.flags = DDSD_CAPS;
  // The 3D flag must be decided before any surface is made, which is why the test runs above.
  primaryDesc.caps = DDSCAPS_PRIMARYSURFACE | (mIs3D ? DDSCAPS_3DDEVICE : 0);
  SurfaceDesc drawDesc;
  drawDesc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  drawDesc.width = mWidth;
  drawDesc.height = mHeight;
  // 3D drawing needs the draw surface in video memory; software drawing keeps it in system memory.
  drawDesc.caps = mIs3D ? DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY
                        : DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  std::shared_ptr<DirectDrawClipper> clipper;

  if (windowed) {
    mDirectDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
    DDResult r = CreateSurface(primaryDesc, mPrimarySurface);
    // CreateSurface reports an unsupported screen depth this way, and it maps to its own result
    // code rather than a surface failure.
    if (r == DDERR_INVALIDPIXELFORMAT) {
      return RESULT_INVALID_COLORDEPTH;
    }
    if (CheckResult(r, "CreateSurface Windowed Primary")) {
      return RESULT_SURFACE_FAIL;
    }
    if (CheckResult(CreateSurface(drawDesc, mDrawSurface), "CreateSurface Windowed DrawSurface")) {
      return RESULT_SURFACE_FAIL;
    }
    // Where the window shares memory in the screen's layout, frames are drawn straight into
    // it and shown from there.
    mPresentsDrawSurface = mDrawSurface->ShareWindowMemory();
    if (mPresentsDrawSurface) {
      // Any access to the draw surface first reopens the frame, restoring the cursor area; the
      // callback holds this, so Cleanup clears it before the surface goes.
      mDrawSurface->SetBeforeAccess([this, surface = mDrawSurface.get()] { OpenFrame(surface); });
    }
    if (CheckResult(mDirectDraw->CreateClipper(0, clipper), "CreateClipper Windowed")) {
      return RESULT_FAIL;
    }
  } else {
    if (CheckResult(mDirectDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE),
                    "SetCooperativeLevel FullScreen")) {
      return RESULT_EXCLUSIVE_FAIL;
    }
    if (CheckResult(mDirectDraw->SetDisplayMode(mWidth, mHeight, mModeBitCount),
                    "SetDisplayMode FullScreen")) {
      return RESULT_DISPCHANGE_FAIL;
    }
    // Full screen uses a flip chain with one back buffer, which Redraw fills and flips.
    primaryDesc.flags |= DDSD_BACKBUFFERCOUNT;
    primaryDesc.backBufferCount = 1;
    primaryDesc.caps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    if (CheckResult(CreateSurface(primaryDesc, mPrimarySurface),
                    "CreateSurface FullScreen Primary")) {
      return RESULT_SURFACE_FAIL;
    }
    if (CheckResult(mPrimarySurface->GetAttachedSurface(DDSCAPS_BACKBUFFER, mBackSurface),
                    "GetAttachedSurface")) {
      return RESULT_SURFACE_FAIL;
    }
    if (CheckResult(CreateSurface(drawDesc, mDrawSurface),
                    "CreateSurface FullScreen DrawSurface")) {
      return RESULT_SURFACE_FAIL;
    }
    if (CheckResult(mDirectDraw->CreateClipper(0, clipper), "CreateClipper FullScreen")) {
      return RESULT_FAIL;
    }
  }

  // The primary keeps the clipper; the local reference goes at the end of the scope.
  if (!DDFailed(clipper->SetHWnd(0, window))) {
    mPrimarySurface->SetClipper(clipper);
  }

  uint32_t hz = 0;
  DDResult freq = mDirectDraw->GetMonitorFrequency(hz);
  // The rate is capped at 1000 before the cast and then kept within 60 to 100. A failed query or 0
  // Hz gives 60, 144 Hz gives 100, and in both cases the host drops refresh locking; 75 Hz stays
  // 75 with 13 ms per refresh.
  int rate = static_cast<int>(std::min<uint32_t>(hz, 1000));
  if (DDFailed(freq) || rate < 60) {
    rate = 60;
    mHost->SetNoRefreshLock();
  } else if (rate > 100) {
    rate = 100;
    mHost->SetNoRefreshLock();
  }
  mRefreshRate = rate;
  mMsPerRefresh = 1000 / rate;

  SurfaceDesc areaDesc;
  areaDesc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  areaDesc.width = mCursorAreaWidth;
  areaDesc.height = mCursorAreaHeight;
  areaDesc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  // Both cursor areas share one size: the old area keeps the pixels under the cursor, and the new
  // area is used for composing.
  if (CheckResult(CreateSurface(areaDesc, mOldCursorArea), "CreateSurface OldCursorArea")) {
    return RESULT_SURFACE_FAIL;
  }
  if (CheckResult(CreateSurface(areaDesc, mNewCursorArea), "CreateSurface NewCursorArea")) {
    return RESULT_SURFACE_FAIL;
  }
  mOldCursorImage = MakeAttachedImage(mOldCursorArea);
  mNewCursorImage = MakeAttachedImage(mNewCursorArea);

  SurfaceDesc format;
  mPrimarySurface->GetSurfaceDesc(format);
  // The depth is checked once more on the final primary before its masks become the display's
  // pixel format.
  if (!IsScreenDepth(format.pixelFormat.bitCount)) {
    return RESULT_INVALID_COLORDEPTH;
  }
  // Sets the channel bit counts that BuildClampTables reads next.
  SetPixelFormat(format.pixelFormat.bitCount, format.pixelFormat.redMask,
                 format.pixelFormat.greenMask, format.pixelFormat.blueMask);
  BuildClampTables();
  delete mScreenImage;
  mScreenImage = MakeAttachedImage(mDrawSurface);

  // 3D starts last, after every surface it may need exists; if it fails, mInitialized stays false.
  if (mIs3D && !mD3D->Init(*this)) {
    mLastError = "3D init error: " + mD3D->GetLastError();
    return RESULT_3D_FAIL;
  }
  mInitialized = true;
  return RESULT_OK;
}

// Gives a zero-size rectangle at the client area's screen top-left; callers use only left and top,
// as offsets. With no window both are 0.
DisplayRect DDInterface::ClientOrigin() const {
  DisplayRect client = mWindow ? mWindow->GetClientScreenRect() : DisplayRect{};
  return {client.left, client.top, client.left, client.top};
}

// Presents the frame, or the part in rect clipped to the screen. For example, x 10, y 10, width
// 2000, height 20 on an 800x600 screen gives {10,10,800,30}. Returns false when not initialized,
// when the 3D path holds an error (which also turns 3D off), or when the copy fails. mPresenting
// keeps SetCursorPos from drawing during the present.
bool DDInterface::Redraw(const Rect* rect) {
  using namespace platform;
  std::lock_guard<CritSect> guard(mLock);
  if (!mInitialized) {
    return false;
  }
  mPresenting = true;
  if (mIs3D) {
    if (!mD3D->GetLastError().empty()) {
      mPresenting = false;
      mIs3D = false;
      return false;
    }
    mD3D->EndScene();
  }
  const DisplayRect screen{0, 0, mWidth, mHeight};
  DisplayRect source =
      rect ? IntersectRects({rect->mX, rect->mY, rect->mX + rect->mWidth, rect->mY + rect->mHeight},
                            screen)
           : screen;
  DisplayRect origin = ClientOrigin();
  DDResult result = DD_OK;
  const char* step;
  if (mPresentsDrawSurface) {
    step = "Redraw Windowed";
    result = RedrawShared(source);
  } else if (mWindowed) {
    step = "Redraw Windowed";
    // Draws the cursor into the draw surface; the second copy is needed only when the cursor's old
    // and new places are not already inside source.
    const DisplayRect cursorPart = DrawCursorForPresent(mCursorDrawn);
    if (!source.IsEmpty()) {
      DisplayRect dest = Moved(source, origin.left, origin.top);
      result = mPrimarySurface->Blt(&dest, mDrawSurface.get(), &source, DDBLT_WAIT);
    }
    if (!DDFailed(result) && !cursorPart.IsEmpty() &&
        IntersectRects(cursorPart, source) != cursorPart) {
      DisplayRect dest = Moved(cursorPart, origin.left, origin.top);
      result = mPrimarySurface->Blt(&dest, mDrawSurface.get(), &cursorPart, DDBLT_WAIT);
    }
    if (mCursorDrawn) {
      // The frame is on the screen with the cursor; the draw surface must not keep it.
      RestoreCursorArea(mDrawSurface.get(), false);
      // RestoreCursorArea cleared the flag, but the cursor is still on the screen, where
      // SetCursorPos moves it and the next present erases its old place.
      mCursorDrawn = true;
    }
  } else if (mHost->IsShowingPopup()) {
    step = "Redraw FullScreen Blt";
    DisplayRect dest = Moved(source, origin.left, origin.top);
    if (!source.IsEmpty()) {
      result = mPrimarySurface->Blt(&dest, mDrawSurface.get(), &source, DDBLT_WAIT);
    }
  } else {
    // A flip shows the back buffer whole, and it holds an older frame: all of it is copied.
    step = "Redraw FullScreen Flip";
    DisplayRect dest = Moved(screen, origin.left, origin.top);
    result = mBackSurface->Blt(&dest, mDrawSurface.get(), &screen, DDBLT_WAIT);
    mDrawnCursorX = mCursorX.load();
    mDrawnCursorY = mCursorY.load();
    // The cursor goes onto the back buffer before the flip, so it appears with the frame.
    DrawCursorImage(mBackSurface.get(), true);
    result = mPrimarySurface->Flip(DDFLIP_WAIT);
  }
  mPresenting = false;
  return !CheckResult(result, step);
}

// shown tells whether a cursor is already in the window at mDrawnCursorX/Y. Returns the union of
// the old and new cursor places when the cursor moved or its image changed, and an empty rect
// otherwise. With a 32x32 area, a move from (100,100) to (110,100) gives was {84,84,116,116}, is
// {94,84,126,116} and part {84,84,126,116}.
DisplayRect DDInterface::DrawCursorForPresent(bool shown) {
  // A part of the screen is presented: where the cursor was and is go too, when it moved or
  // changed since the window got it.
  DisplayRect cursorWas, cursorIs, unused;
  if (shown) {
    CursorRects(mDrawnCursorX, mDrawnCursorY, false, cursorWas, unused);
  }
  mDrawnCursorX = mCursorX.load();
  mDrawnCursorY = mCursorY.load();
  DrawCursorImage(mDrawSurface.get(), false);
  if (mCursorDrawn) {
    // Only a cursor that was actually drawn has a new place to show.
    CursorRects(mDrawnCursorX, mDrawnCursorY, false, cursorIs, unused);
  }
  DisplayRect cursorPart;
  if (cursorWas != cursorIs || mCursorImage != mPresentedCursorImage) {
    cursorPart = platform::UniteRects(cursorWas, cursorIs);
  }
  mPresentedCursorImage = mCursorImage;
  return cursorPart;
}

// Presents by letting the window read the draw surface directly. OpenFrame first takes the
// previous cursor out, if the frame was not already open; then the cursor is drawn in and the
// parts are shown. Clearing mFrameOpen makes the next access to the surface reopen the frame
// through the callback set in Init.
DDResult DDInterface::RedrawShared(const DisplayRect& source) {
  OpenFrame(mDrawSurface.get());
  const DisplayRect cursorPart = DrawCursorForPresent(mCursorShown);
  DDResult result = platform::DD_OK;
  if (!source.IsEmpty()) {
    result = mDrawSurface->ShowInWindow(&source);
  }
  if (!DDFailed(result) && !cursorPart.IsEmpty() &&
      platform::IntersectRects(cursorPart, source) != cursorPart) {
    result = mDrawSurface->ShowInWindow(&cursorPart);
  }
  // The window may read the frame until the next one's first access: the cursor stays in it
  // till then, and the cursor thread may move it there.
  mCursorShown = mCursorDrawn;
  mFrameOpen = false;
  return result;
}

// The first check is made without the lock so that most surface accesses return at once; it is
// repeated under the lock. While mCursorWriting is set, the cursor code's own writes do not count
// as the start of a new frame.
void DDInterface::OpenFrame(DirectDrawSurface* surface) {
  if (mFrameOpen) {
    return;
  }
  std::lock_guard<CritSect> guard(mLock);
  if (mFrameOpen || mCursorWriting) {
    return;
  }
  mFrameOpen = true;
  if (mWindow) {
    mWindow->PresentPending();
  }
  // Waits for the window's reads before writing; the window keeps showing the cursor.
  RestoreCursorArea(surface, false);
}

// Runs with mLock held, from SetCursorPos, and only while the frame is closed. The cursor is moved
// inside the draw surface the window is showing, and both its old and new places are shown again.
void DDInterface::MoveCursorShared(int x, int y) {
  if (mFrameOpen) {
    return; // the frame being drawn carries the new position
  }
  if (!mCursorImage) {
    return; // the next present takes a cursor that went away out of the window
  }
  DisplayRect was, is, unused;
  // Keeps OpenFrame, reached through the surface callback, from restoring the cursor area during
  // these writes.
  mCursorWriting = true;
  if (mCursorDrawn) {
    CursorRects(mDrawnCursorX, mDrawnCursorY, false, was, unused);
    MoveCursorImage(mDrawSurface.get(), false, x, y);
  } else {
    mDrawnCursorX = x;
    mDrawnCursorY = y;
    DrawCursorImage(mDrawSurface.get(), false);
  }
  mCursorWriting = false;
  if (mCursorDrawn) {
    CursorRects(x, y, false, is, unused);
  }
  mCursorShown = mCursorDrawn;
  for (const DisplayRect& part : {was, is}) {
    if (!part.IsEmpty()) {
      mDrawSurface->ShowInWindow(&part);
    }
  }
}

// ---- software cursor ----

bool DDInterface::SetCursorImage(Image* image) {
  // Returns true only when the image changes. Nothing is redrawn here; the next present sees the
  // new image because it differs from mPresentedCursorImage.
  std::lock_guard<CritSect> guard(mLock);
  if (image == mCursorImage) {
    return false;
  }
  mCursorImage = image;
  return true;
}

// The position is stored before any check, so a present already running picks it up. Otherwise the
// cursor is moved at once: inside the draw surface on the shared path, or on the primary surface
// in screen coordinates.
void DDInterface::SetCursorPos(int x, int y) {
  mCursorX = x;
  mCursorY = y;
  if (mPresenting) {
    return; // the frame being presented carries the new position
  }
  std::lock_guard<CritSect> guard(mLock);
  if (!mInitialized) {
    return;
  }
  if (mPresentsDrawSurface) {
    MoveCursorShared(x, y);
  } else if (mCursorDrawn) {
    MoveCursorImage(mPrimarySurface.get(), true, x, y);
  } else {
    mDrawnCursorX = x;
    mDrawnCursorY = y;
    DrawCursorImage(mPrimarySurface.get(), true);
  }
}

// The primary's own size, which can differ from the window's client area; SaveUnderCursor clips to
// it.
DisplayRect DDInterface::PrimaryRect() const {
  SurfaceDesc desc;
  mPrimarySurface->GetSurfaceDesc(desc);
  return {0, 0, desc.width, desc.height};
}

// Centres the cursor area on (cx, cy) and clips it to the display. With a 32x32 area, a cursor at
// (5,100) and an 800x600 display: area {-11,84,21,116}, visible {0,84,21,116}, inArea
// {11,0,32,32}. When toScreen is set, visible is moved by the client origin.
void DDInterface::CursorRects(int cx, int cy, bool toScreen, DisplayRect& visible,
                              DisplayRect& inArea) const {
  int left = cx - mCursorAreaWidth / 2;
  int top = cy - mCursorAreaHeight / 2;
  DisplayRect area{left, top, left + mCursorAreaWidth, top + mCursorAreaHeight};
  visible = platform::IntersectRects(area, {0, 0, mWidth, mHeight});
  inArea = visible.IsEmpty() ? DisplayRect{} : Moved(visible, -left, -top);
  if (toScreen) {
    DisplayRect origin = ClientOrigin();
    visible = Moved(visible, origin.left, origin.top);
  }
}

// Copies the pixels under the cursor into the area. If that copy fails, both rects are cut to the
// primary and the copy is tried again; they are changed in place so the caller restores the same
// pixels later. For example, visible {790,100,822,132} on an 800-wide primary becomes
// {790,100,800,132}, and inArea's right edge moves in by 22.
bool DDInterface::SaveUnderCursor(DirectDrawSurface* from, DirectDrawSurface* area,
                                  DisplayRect& visible, DisplayRect& inArea) {
  if (!DDFailed(area->Blt(&inArea, from, &visible, platform::DDBLT_WAIT))) {
    return true;
  }
  // The window may reach beyond the screen: try again with the part on the screen.
  DisplayRect cut = platform::IntersectRects(visible, PrimaryRect());
  inArea = {inArea.left + (cut.left - visible.left), inArea.top + (cut.top - visible.top),
            inArea.right - (visible.right - cut.right),
            inArea.bottom - (visible.bottom - cut.bottom)};
  visible = cut;
  return !DDFailed(area->Blt(&inArea, from, &visible, platform::DDBLT_WAIT));
}

// Draws the cursor at mDrawnCursorX/Y and sets mCursorDrawn to whether the background was saved
// first. The picture is centred in the area, so a 16x16 image in a 32x32 area sits at offset 8.
void DDInterface::DrawCursorImage(DirectDrawSurface* surface, bool toScreen) {
  using namespace platform;
  if (!mCursorImage || !mPrimarySurface || !mOldCursorArea) {
    mCursorDrawn = false;
    return;
  }
  int cx = mDrawnCursorX, cy = mDrawnCursorY;
  DisplayRect visible, inArea;
  CursorRects(cx, cy, toScreen, visible, inArea);
  mCursorDrawn = SaveUnderCursor(surface, mOldCursorArea.get(), visible, inArea);
  if (!mCursorDrawn) {
    return; // a cursor drawn over unsaved pixels could never be taken away again
  }
  int pictureX = (mCursorAreaWidth - mCursorImage->GetWidth()) / 2;
  int pictureY = (mCursorAreaHeight - mCursorImage->GetHeight()) / 2;
  // The software draw surface is not on screen while it is drawn, so the picture can be painted
  // into it directly, at area position plus picture offset.
  if (surface == mDrawSurface.get() && !mIs3D) {
    DrawCursorPicture(surface, cx - mCursorAreaWidth / 2 + pictureX,
                      cy - mCursorAreaHeight / 2 + pictureY);
    return;
  }
  // Compose off screen, then put the finished area on the surface in one copy.
  mNewCursorArea->Blt(&inArea, mOldCursorArea.get(), &inArea, DDBLT_WAIT);
  DrawCursorPicture(mNewCursorArea.get(), pictureX, pictureY);
  surface->Blt(&visible, mNewCursorArea.get(), &inArea, DDBLT_WAIT);
}

// Copies the saved pixels back over the cursor's last place. mCursorDrawn is cleared even when
// that place lies off the display.
void DDInterface::RestoreCursorArea(DirectDrawSurface* surface, bool toScreen) {
  if (!mCursorDrawn || !mPrimarySurface || !mOldCursorArea) {
    return;
  }
  DisplayRect visible, inArea;
  CursorRects(mDrawnCursorX, mDrawnCursorY, toScreen, visible, inArea);
  if (!visible.IsEmpty()) {
    surface->Blt(&visible, mOldCursorArea.get(), &inArea, platform::DDBLT_WAIT);
  }
  mCursorDrawn = false;
}

// Requires the cursor to be drawn at mDrawnCursorX/Y, with its background in mOldCursorArea. Saves
// under the new place, erases the old place, then draws at the new one, fixing up where the two
// areas overlap. Moving a 32x32 area by (+10,0) gives overlap {10,0,32,32} in old-area
// coordinates, and inNew {0,0,22,32}.
void DDInterface::MoveCursorImage(DirectDrawSurface* surface, bool toScreen, int x, int y) {
  using namespace platform;
  if (!mCursorImage || !mPrimarySurface || !mOldCursorArea) {
    mCursorDrawn = false;
    return;
  }
  int dx = mDrawnCursorX, dy = mDrawnCursorY;
  DisplayRect oldVisible, oldArea, newVisible, newArea;
  CursorRects(dx, dy, toScreen, oldVisible, oldArea);
  CursorRects(x, y, toScreen, newVisible, newArea);
  SaveUnderCursor(surface, mNewCursorArea.get(), newVisible, newArea);

  int pictureX = (mCursorAreaWidth - mCursorImage->GetWidth()) / 2;
  int pictureY = (mCursorAreaHeight - mCursorImage->GetHeight()) / 2;
  DisplayRect whole{0, 0, mCursorAreaWidth, mCursorAreaHeight};
  DisplayRect overlap = IntersectRects(Moved(whole, x - dx, y - dy), whole);
  if (!overlap.IsEmpty()) {
    // Where the old cursor covers the new place, the saved background is the true one; and
    // the part of the new cursor inside the old area goes into what is put back.
    DisplayRect inNew = Moved(overlap, dx - x, dy - y);
    mNewCursorArea->Blt(&inNew, mOldCursorArea.get(), &overlap, DDBLT_WAIT);
    DrawCursorPicture(mOldCursorArea.get(), pictureX + x - dx, pictureY + y - dy);
  }
  if (!oldVisible.IsEmpty()) {
    surface->Blt(&oldVisible, mOldCursorArea.get(), &oldArea, DDBLT_WAIT);
  }
  // The new place's background becomes the saved one, for the next move or restore.
  mOldCursorArea->Blt(nullptr, mNewCursorArea.get(), nullptr, DDBLT_WAIT);
  DrawCursorPicture(mNewCursorArea.get(), pictureX, pictureY);
  if (!newVisible.IsEmpty()) {
    surface->Blt(&newVisible, mNewCursorArea.get(), &newArea, DDBLT_WAIT);
  }
  mDrawnCursorX = x;
  mDrawnCursorY = y;
}

// Only MemoryImage cursors with pixel data are drawn. Pixels are 32-bit ARGB with alpha in the top
// byte and are clipped to the locked surface; channel positions come from the surface's own masks.
// Red is read from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
void DDInterface::DrawCursorPicture(DirectDrawSurface* surface, int x, int y) {
  auto* picture = dynamic_cast<MemoryImage*>(mCursorImage);
  if (!picture || !surface) {
    return;
  }
  const uint32_t* bits = picture->GetBits();
  int pw = picture->GetWidth(), ph = picture->GetHeight();
  SurfaceDesc locked;
  if (!bits || DDFailed(surface->Lock(locked, platform::DDLOCK_WAIT))) {
    return;
  }
  const platform::PixelFormat& f = locked.pixelFormat;
  int bytes = f.BytesPerPixel();
  NativeDisplay place;
  place.SetPixelFormat(f.bitCount, f.redMask, f.greenMask, f.blueMask);
  struct Channel {
    int shift, bits;
  } channels[3] = {{place.mRedShift, place.mRedBits},
                   {place.mGreenShift, place.mGreenBits},
                   {place.mBlueShift, place.mBlueBits}};
  int x0 = std::max(0, -x), y0 = std::max(0, -y);
  int x1 = std::min(pw, locked.width - x), y1 = std::min(ph, locked.height - y);
  for (int py = y0; py < y1; ++py) {
    uint8_t* row =
        static_cast<uint8_t*>(locked.surface) + static_cast<size_t>(y + py) * locked.pitch;
    for (int px = x0; px < x1; ++px) {
      uint32_t c = bits[py * pw + px];
      // A fully transparent pixel leaves the surface untouched.
      uint32_t alpha = c >> 24;
      if (alpha == 0) {
        continue;
      }
      uint8_t* p = row + static_cast<size_t>(x + px) * bytes;
      uint32_t pixel = 0;
      std::copy(p, p + bytes, reinterpret_cast<uint8_t*>(&pixel));
      uint32_t out = 0;
      for (int i = 0; i < 3; ++i) {
        const Channel& ch = channels[i];
        uint32_t max = (1u << ch.bits) - 1;
        uint32_t under = (pixel >> ch.shift) & max;
        // Scales the 8-bit source to the channel's width: 255 in a 5-bit channel gives 31. With
        // alpha 128 over 0, the mix is (31*128)>>8 = 15, and alpha 255 copies the value exactly.
        uint32_t over = ((c >> (16 - 8 * i)) & 0xFF) * max / 255;
        // The framework's blend: destination weighted by 256 - alpha, shifted right by 8.
        uint32_t mixed = alpha == 255 ? over : (over * alpha + under * (256 - alpha)) >> 8;
        out |= std::min(mixed, max) << ch.shift;
      }
      std::copy(reinterpret_cast<uint8_t*>(&out), reinterpret_cast<uint8_t*>(&out) + bytes, p);
    }
  }
  // Unlocks only after a successful lock, since the failed-lock case returned earlier.
  surface->Unlock();
}

} // namespace Lark
