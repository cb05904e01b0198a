/*
 * Decides whether the hardware can run the 3D path and caches the verdict in the registry. Run
 * calls RunHardwareTest, which sets up DirectDraw, checks video memory, consults the cache and
 * builds a 100 by 100 render target, a HAL device and 64 by 64 textures. On success RunBlendTests
 * draws into that target and reads it back through D3DTestImage to compare colours. A failing
 * DirectX step throws TestException through DXError; the exception is caught into mFailure with
 * mTransientFailure set, which keeps that outcome out of the cache. The result in mFailure,
 * mWarning and mFreshResult goes to the host's SyncD3DTestResult, during demo playback too.
 */
#include "lark/graphics/D3DTester.h"

#include "lark/base/Common.h"
#include "lark/graphics/D3DInterface.h"
#include "lark/graphics/TextureData.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace Lark {

using namespace platform;

// Returns quietly on success; a failure throws, so the test stops at the first bad call. The name
// comes from names when given, otherwise the code is written in hexadecimal.
void DXError(DDResult hr, const std::string& step, const DisplayHost* names) {
  if (!DDFailed(hr)) {
    return;
  }
  std::string name;
  if (names) {
    name = names->GetErrorName(hr);
  } else {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<uint32_t>(hr));
    name = text;
  }
  throw D3DTester::TestException("DXError - " + step + ": " + name);
}

// ---- test image ----

void D3DTestImage::Resize(int width, int height) {
  // A non-positive side empties the image. Pixels start as 0.
  if (width <= 0 || height <= 0) {
    width = height = 0;
  }
  mWidth = width;
  mHeight = height;
  mPixels.assign(size_t(width) * size_t(height), 0);
}

void D3DTestImage::FillColumnPattern() {
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) {
      // Odd columns are opaque white and even columns opaque black, the pattern CountPatternErrors
      // expects.
      mPixels[size_t(y) * mWidth + x] = (x % 2) ? 0xFFFFFFFF : 0xFF000000;
    }
  }
}

void D3DTestImage::Fill(uint32_t argb) { std::fill(mPixels.begin(), mPixels.end(), argb); }

namespace {

// Squared RGB distance, ignoring alpha. The threshold of 768 used below still passes a difference
// of 16 on every channel (16*16*3).
int Distance2(uint32_t a, uint32_t b) {
  int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
  int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
  int db = int(a & 0xFF) - int(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// The masked channel moved so that the mask's top bit lands on bit `top`.
uint32_t PlaceChannel(uint32_t pixel, uint32_t mask, int top) {
  if (mask == 0) {
    return 0;
  }
  // high is the index of the mask's top bit. A 5-bit red mask 0xF800 gives 15 and is shifted up by
  // 8 to bit 23, so the low bits of the byte stay zero.
  int high = 31 - std::countl_zero(mask);
  uint32_t v = pixel & mask;
  return high > top ? v >> (high - top) : v << (top - high);
}

// The locked surface's pixels of Word size read into width x height opaque 0xAARRGGBB pixels.
template <class Word>
void CopyRows(const SurfaceDesc& locked, std::vector<uint32_t>& pixels, int width, int height) {
  const PixelFormat& f = locked.pixelFormat;
  // Rows and columns stop at the smaller of the image and the locked surface, so pixels outside
  // the surface keep their previous values. Each row starts pitch bytes after the previous one.
  for (int y = 0; y < height && y < locked.height; ++y) {
    const auto* row = reinterpret_cast<const Word*>(static_cast<const uint8_t*>(locked.surface) +
                                                    size_t(y) * locked.pitch);
    for (int x = 0; x < width && x < locked.width; ++x) {
      const uint32_t p = row[x];
      pixels[size_t(y) * width + x] = 0xFF000000 | PlaceChannel(p, f.redMask, 23) |
                                      PlaceChannel(p, f.greenMask, 15) |
                                      PlaceChannel(p, f.blueMask, 7);
    }
  }
}

} // namespace

// Counts the pixels in the top-left w x h area that are more than the threshold away from
// expected. It also reports whether they all equal pixel 0 exactly, alpha included. A zero-size
// image or area gives bad 0 and true.
bool D3DTestImage::CheckColor(uint32_t expected, int& bad, int w, int h) const {
  bad = 0;
  bool uniform = true;
  w = std::min(w, mWidth);
  h = std::min(h, mHeight);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = mPixels[size_t(y) * mWidth + x];
      if (Distance2(p, expected) > 768) {
        ++bad;
      }
      if (p != mPixels[0]) {
        uniform = false;
      }
    }
  }
  return uniform;
}

// Compares a w x h window at x,y with the column pattern. Parity is counted from the window's own
// left edge, and rows and columns past the image are skipped.
int D3DTestImage::CountPatternErrors(int w, int h, int x, int y) const {
  int errors = 0;
  for (int j = 0; j < h && y + j < mHeight; ++j) {
    for (int i = 0; i < w && x + i < mWidth; ++i) {
      uint32_t expected = (i % 2) ? 0xFFFFFFFF : 0xFF000000;
      if (Distance2(mPixels[size_t(y + j) * mWidth + x + i], expected) > 768) {
        ++errors;
      }
    }
  }
  return errors;
}

void D3DTestImage::CopyFromSurface32(const SurfaceDesc& locked) {
  CopyRows<uint32_t>(locked, mPixels, mWidth, mHeight);
}

void D3DTestImage::CopyFromSurface16(const SurfaceDesc& locked) {
  CopyRows<uint16_t>(locked, mPixels, mWidth, mHeight);
}

namespace {

template <typename Texel, typename Convert>
void UploadTile(const D3DTestImage& picture, DirectDrawSurface& texture, int sx, int sy, int w,
                int h, Convert convert) {
  // Locks the texture for writing. The copy is cut to what is left of the picture and to the
  // texture size, and if anything is cut the whole texture is zeroed first. Lock and unlock
  // failures throw with hexadecimal codes, since no names are passed.
  SurfaceDesc locked;
  DXError(texture.Lock(locked, DDLOCK_WAIT | DDLOCK_WRITEONLY), "Lock Texture", nullptr);
  int cw = std::min({w, picture.mWidth - sx, locked.width});
  int ch = std::min({h, picture.mHeight - sy, locked.height});
  auto* texels = static_cast<uint8_t*>(locked.surface);
  if (cw < w || ch < h) {
    std::memset(texels, 0, size_t(locked.pitch) * locked.height);
  }
  for (int y = 0; y < ch; ++y) {
    auto* row = reinterpret_cast<Texel*>(texels + size_t(y) * locked.pitch);
    for (int x = 0; x < cw; ++x) {
      row[x] =
          static_cast<Texel>(convert(picture.mPixels[size_t(sy + y) * picture.mWidth + sx + x]));
    }
  }
  DXError(texture.Unlock(), "Texture Unlock", nullptr);
}

} // namespace

void D3DTestImage::UploadTile32(DirectDrawSurface& texture, int sx, int sy, int w, int h) const {
  UploadTile<uint32_t>(*this, texture, sx, sy, w, h, [](uint32_t c) { return c; });
}

void D3DTestImage::UploadTile16(DirectDrawSurface& texture, int sx, int sy, int w, int h) const {
  // Keeps the top four bits of each ARGB byte: 0x80FF0000 becomes 0x8F00.
  UploadTile<uint16_t>(*this, texture, sx, sy, w, h, [](uint32_t c) {
    return ((c >> 16) & 0xF000) | ((c >> 12) & 0x0F00) | ((c >> 8) & 0x00F0) | ((c >> 4) & 0x000F);
  });
}

void D3DTestImage::DrawTile(Direct3DDevice7& device,
                            const std::shared_ptr<DirectDrawSurface>& texture, int x, int y, int sx,
                            int sy, int w, int h, uint32_t color, bool sixteenBit,
                            const DisplayHost* names) const {
  // Uploads the tile, then draws it as a quad shifted by half a pixel. The texture coordinates are
  // the tile's fraction of the 64 by 64 texture, so a full 64 tile maps 0..1. The texture is
  // unbound after the draw, and any failure throws.
  if (sixteenBit) {
    UploadTile16(*texture, sx, sy, w, h);
  } else {
    UploadTile32(*texture, sx, sy, w, h);
  }
  float left = float(x) - 0.5f, top = float(y) - 0.5f;
  float u = float(w) / 64.0f, v = float(h) / 64.0f;
  auto corner = [&](float px, float py, float tu, float tv) {
    return MakeTLVertex(px, py, color, tu, tv);
  };
  TLVertex strip[4] = {corner(left, top, 0, 0), corner(left, top + float(h), 0, v),
                       corner(left + float(w), top, u, 0),
                       corner(left + float(w), top + float(h), u, v)};
  DXError(device.SetTexture(0, texture), "SetTexture theTexture", names);
  DXError(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, strip, 4, D3DDP_WAIT),
          "DrawPrimitive", names);
  DXError(device.SetTexture(0, nullptr), "SetTexture NULL", names);
}

// ---- the tester ----

D3DTester::D3DTester(D3DHost* host, const DisplayHost* names) : mHost(host), mNames(names) {}

D3DTester::~D3DTester() { Cleanup(); }

// Records the reason and returns false, so callers can return Fail(...) directly.
bool D3DTester::Fail(const std::string& text) {
  mFailure = text;
  return false;
}

// Drops this tester's references to its DirectX objects and forgets whether the registry can be
// used.
void D3DTester::Cleanup() {
  mTexture1.reset();
  mTexture2.reset();
  mDevice.reset();
  mRenderTarget.reset();
  mDirect3D.reset();
  mDirectDraw7.reset();
  mHasKey = false;
}

std::string D3DTester::CacheKey() const {
  // The cache lives in the Test3D subkey of the application's key. Without a host the key is
  // empty.
  return mHost ? mHost->GetRegistryKey() + "\\Test3D" : std::string();
}

void D3DTester::Run(std::shared_ptr<DirectDraw> directDraw7, DisplayWindow* window) {
  // During demo playback nothing is tested, and the host's SyncD3DTestResult can replace the
  // result. A passing setup goes on to the blend tests. A setup that fails without a save already
  // arranged, including the cached-result case, is saved when the registry is in use, with fresh
  // set only if no FailureReason is cached. Transient failures are never saved.
  if (!mHost || !mHost->IsPlayingDemo()) {
    mSaveResult = false;
    mTransientFailure = false;
    if (RunHardwareTest(std::move(directDraw7), window)) {
      RunBlendTests();
    } else if (mUseRegistry && !mSaveResult) {
      uint32_t length = 0;
      Registry* registry = mHasKey ? mHost->GetRegistry() : nullptr;
      mFreshResult = !registry || registry->Read(CacheKey(), "FailureReason", nullptr, nullptr,
                                                 &length) != RegStatus::Ok;
      mSaveResult = true;
    }
    if (mSaveResult && !mTransientFailure) {
      SaveResult();
    }
    Cleanup();
  }
  if (mHost) {
    mHost->SyncD3DTestResult(mFailure, mWarning, mFreshResult);
  }
}

// Each Fail return records its reason without throwing. DirectX errors thrown through DXError are
// caught at the end and marked transient.
bool D3DTester::RunHardwareTest(std::shared_ptr<DirectDraw> directDraw7, DisplayWindow* window) {
  Cleanup();
  mDriverYear = 0;
  // Registry use needs the flag, a host, a store and a non-empty key. The cache methods then check
  // mHasKey instead of asking the host again.
  mHasKey = mUseRegistry && mHost && mHost->GetRegistry() && !mHost->GetRegistryKey().empty();
  try {
    if (directDraw7) {
      mDirectDraw7 = std::move(directDraw7);
    } else {
      // Without a DirectDraw object from the caller, one is created through the entry point that
      // is looked up here.
      DirectDrawCreateFn create = FindDirectDrawEntry("DirectDrawCreateEx");
      if (!create) {
        return Fail("No DirectDrawCreateEx");
      }
      DXError(create(mDirectDraw7), "DirectDrawCreateEx", mNames);
    }
    DeviceIdentifier id;
    DXError(mDirectDraw7->GetDeviceIdentifier(0, id), "GetDeviceIdentifier", mNames);
    mDisplayGuid = id.deviceIdentifier;

    uint32_t total = 0, free = 0;
    DDResult memory = mDirectDraw7->GetAvailableVidMem(DDSCAPS_VIDEOMEMORY, total, free);
    if (DDFailed(memory)) {
      // A failed memory query only warns and skips the memory limits.
      mWarning = "GetAvailableVidMem failed: " + (mNames ? mNames->GetErrorName(memory) : "");
    } else {
      SurfaceDesc desktop;
      mDirectDraw7->GetDisplayMode(desktop);
      // Total video memory plus the size of the desktop frame: e.g. 32 MB total and a 1024 by 768
      // 32-bit desktop add 3 MB, 35 MB in all. The sum is compared in whole megabytes against the
      // minimum, then the recommendation.
      uint64_t bytes = uint64_t(total) + uint64_t(desktop.pixelFormat.bitCount / 8) *
                                             uint64_t(desktop.width) * uint64_t(desktop.height);
      uint64_t megabytes = bytes >> 20;
      if (megabytes < mMinVidMemory) {
        return Fail("Not enough video memory.");
      }
      if (megabytes < mRecVidMemory) {
        mWarning = "Low video memory.";
      }
    }

    // A cached result valid for these memory figures and this display ends the test here, with
    // false returned; a retest skips the cache. Otherwise this run's outcome is marked fresh and
    // to be saved.
    if (mUseRegistry) {
      if (!mRetest && LoadCachedResult()) {
        return false;
      }
      mFreshResult = true;
      mSaveResult = true;
    }

    std::string driver = id.driver;
    // A bare file name is looked up beside the executable; a path containing a separator is used
    // as given.
    if (driver.find('/') == std::string::npos && driver.find('\\') == std::string::npos) {
      // The system folder of this platform is the program's own folder.
      driver = GetFileDir(ExecutablePath(), true) + driver;
    }
    if (auto seconds = FileModificationTime(driver)) {
      using namespace std::chrono;
      // The driver file's modification time, in seconds since the epoch, becomes a UTC calendar
      // year for IsSupportedCard. Without a time the year stays 0.
      year_month_day day{floor<days>(sys_seconds{std::chrono::seconds{*seconds}})};
      mDriverYear = int(day.year());
    }
    // An unsupported card only warns, and the test goes on.
    if (!IsSupportedCard(id.description)) {
      mWarning = "Unsupported video card: " + id.description;
    }

    DXError(QueryDirect3D7(mDirectDraw7, mDirect3D), "QueryInterface IID_IDirect3D7", mNames);
    DXError(mDirectDraw7->SetCooperativeLevel(window, DDSCL_NORMAL), "SetCooperativeLevel", mNames);
    SurfaceDesc target;
    target.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    // A 100 by 100 off-screen render target; the test image takes the target's actual size.
    target.width = target.height = 100;
    target.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
    DXError(mDirectDraw7->CreateSurface(target, mRenderTarget), "CreateSurface (Primary)", mNames);
    mTestImage.Resize(mRenderTarget->Width(), mRenderTarget->Height());
    DXError(mDirect3D->CreateDevice(IID_IDirect3DHALDevice, mRenderTarget, mDevice), "CreateDevice",
            mNames);
    TextureFormatKind kinds = 0;
    DXError(mDevice->EnumTextureFormats([&](const PixelFormat& format) {
      kinds |= ClassifyTexturePixelFormat(format);
      return true;
    }),
            "EnumTextureFormats", mNames);
    // 32-bit ARGB textures are preferred. With only 16-bit ARGB the test goes on with a warning,
    // and with neither it fails.
    if (kinds & TEXTURE_A8R8G8B8) {
      mSixteenBitTextures = false;
    } else {
      mWarning = "A8R8G8B8 texture format not supported.";
      if (!(kinds & TEXTURE_A4R4G4B4)) {
        return Fail("A4R4G4B4 and A8R8G8B8 texture formats not supported.");
      }
      mSixteenBitTextures = true;
    }
    SurfaceDesc texture;
    texture.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    // Textures of 64 by 64, the tile size DrawTestImage uses, in the format chosen above.
    texture.width = texture.height = 64;
    texture.caps = DDSCAPS_TEXTURE;
    texture.caps2 = DDSCAPS2_TEXTUREMANAGE;
    texture.pixelFormat =
        MakeTexturePixelFormat(mSixteenBitTextures ? TEXTURE_A4R4G4B4 : TEXTURE_A8R8G8B8);
    DXError(mDirectDraw7->CreateSurface(texture, mTexture1), "CreateSurface (TextureSurface1)",
            mNames);
    DXError(mDirectDraw7->CreateSurface(texture, mTexture2), "CreateSurface (TextureSurfacd2)",
            mNames);
    return true;
  } catch (const TestException& e) {
    mTransientFailure = true;
    return Fail(e.what());
  }
}

// The cache counts only when every value reads back: version 2, both memory figures equal to this
// run's, a 16-byte display GUID matching the current display, and both strings under 4096
// characters. Any mismatch returns false with fresh still true. Only a complete entry replaces
// mFailure and mWarning and clears mFreshResult.
bool D3DTester::LoadCachedResult() {
  mFreshResult = true;
  Registry* registry = mHasKey ? mHost->GetRegistry() : nullptr;
  if (!registry) {
    return false;
  }
  std::string key = CacheKey();
  uint32_t version = 0, minimum = 0, recommended = 0;
  if (ReadDword(*registry, key, "Version", &version) != RegStatus::Ok || version != 2 ||
      ReadDword(*registry, key, "MinVidMemory", &minimum) != RegStatus::Ok ||
      minimum != mMinVidMemory ||
      ReadDword(*registry, key, "RecVidMemory", &recommended) != RegStatus::Ok ||
      recommended != mRecVidMemory) {
    return false;
  }
  std::array<uint8_t, 16> guid{};
  uint32_t type = 0, length = uint32_t(guid.size());
  if (registry->Read(key, "DisplayGUID", &type, guid.data(), &length) != RegStatus::Ok ||
      length != guid.size() || guid != mDisplayGuid) {
    return false;
  }
  std::string failure, warning;
  if (ReadString(*registry, key, "FailureReason", &failure) != RegStatus::Ok ||
      failure.size() >= 4096 || ReadString(*registry, key, "Warning", &warning) != RegStatus::Ok ||
      warning.size() >= 4096) {
    // A half-read cache entry leaves nothing behind for the fresh test.
    return false;
  }
  mFailure = failure;
  mWarning = warning;
  mFreshResult = false;
  return true;
}

// Writes the same values LoadCachedResult checks, so a later run with the same figures and display
// reuses them. Write failures are ignored.
void D3DTester::SaveResult() {
  Registry* registry = mHasKey ? mHost->GetRegistry() : nullptr;
  if (!registry) {
    return;
  }
  std::string key = CacheKey();
  WriteDword(*registry, key, "Version", 2);
  WriteDword(*registry, key, "MinVidMemory", mMinVidMemory);
  WriteDword(*registry, key, "RecVidMemory", mRecVidMemory);
  registry->Write(key, "DisplayGUID", REG_BINARY, mDisplayGuid.data(),
                  uint32_t(mDisplayGuid.size()));
  WriteString(*registry, key, "FailureReason", mFailure);
  WriteString(*registry, key, "Warning", mWarning);
}

// Each trimmed piece of a line matches when StrFindNoCase finds it within description, e.g. the
// line "abc" matches "Card ABC 100". Empty lines never match.
bool D3DTester::FileHasMatchingLine(const std::string& contents, const std::string& description) {
  size_t start = 0;
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) {
      end = contents.size();
    }
    // Lines are read in pieces of at most 3999 characters.
    for (size_t piece = start; piece < end; piece += 3999) {
      std::string line = Trim(contents.substr(piece, std::min<size_t>(3999, end - piece)));
      if (!line.empty() && StrFindNoCase(description.c_str(), line.c_str()) >= 0) {
        return true;
      }
    }
    start = end + 1;
  }
  return false;
}

// The refused list wins over everything, and if an allowed list exists only the cards on it are
// supported. With neither file, drivers dated before 2002, including the unknown year 0, are
// accepted only for the listed vendor names, and newer drivers always.
bool D3DTester::IsSupportedCard(const std::string& description) {
  if (auto refused = ReadWholeFile("vhwb.dat")) {
    if (FileHasMatchingLine(*refused, description)) {
      return false;
    }
  }
  if (auto allowed = ReadWholeFile("vhw.dat")) {
    return FileHasMatchingLine(*allowed, description);
  }
  if (mDriverYear < 2002) {
    const char* vendors[] = {"nvidia", "radeon", "ati "};
    for (const char* vendor : vendors) {
      if (StrFindNoCase(description.c_str(), vendor) >= 0) {
        return true;
      }
    }
    return false;
  }
  return true;
}

// Reads the render target back into mTestImage according to its pixel depth. For 24-bit and any
// other depth, the target is unlocked and the method throws, a transient failure.
void D3DTester::CopyRenderTarget() {
  SurfaceDesc locked;
  DXError(mRenderTarget->Lock(locked, DDLOCK_WAIT), "CopyPrimary Lock", mNames);
  switch (locked.pixelFormat.bitCount) {
  case 32:
    mTestImage.CopyFromSurface32(locked);
    break;
  case 16:
    mTestImage.CopyFromSurface16(locked);
    break;
  case 24:
    mRenderTarget->Unlock();
    throw TestException("Can't test 24-bit mode.");
  default:
    mRenderTarget->Unlock();
    throw TestException("Invalid Color Depth");
  }
  mRenderTarget->Unlock();
}

void D3DTester::DrawTestImage(const D3DTestImage& picture, int x, int y, uint32_t color) {
  // Covers the picture with 64 by 64 tiles, each uploaded into the same texture and drawn at x,y
  // plus its offset; a 64 by 64 picture is a single tile.
  for (int ty = 0; ty < picture.mHeight; ty += 64) {
    for (int tx = 0; tx < picture.mWidth; tx += 64) {
      picture.DrawTile(*mDevice, mTexture1, x + tx, y + ty, tx, ty, 64, 64, color,
                       mSixteenBitTextures, mNames);
    }
  }
}

// Render states, up to two draws, the colour expected in the top-left 10 by 10 pixels, and the
// texts for a failed check and for a non-uniform result. A picture1 of 0 selects the
// column-pattern run instead.
struct D3DTester::BlendTest {
  uint32_t srcBlend;
  uint32_t destBlend;
  bool modulateAlpha;
  // Up to two draws: picture colour and vertex colour (0 picture: no second draw).
  uint32_t picture1, vertex1, picture2, vertex2;
  uint32_t expected;
  const char* failure;
  const char* warning;
};

// EndScene runs on both paths: the inner catch ends the scene before passing any exception on, and
// the readback happens outside the scene. Every TestException from the draws or from
// CopyRenderTarget becomes a transient failure.
bool D3DTester::RunBlendTest(const BlendTest& test) {
  try {
    DXError(mDevice->BeginScene(), "", mNames);
    try {
      DXError(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), "Clear", mNames);
      DXError(mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1),
              "D3DRENDERSTATE_ALPHABLENDENABLE, TRUE", mNames);
      DXError(mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, test.srcBlend),
              test.srcBlend == D3DBLEND_ONE ? "D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE"
                                            : "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA",
              mNames);
      DXError(mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, test.destBlend),
              test.destBlend == D3DBLEND_ONE ? "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE"
                                             : "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA",
              mNames);
      DXError(mDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE),
              "D3DRENDERSTATE_CULLMODE, D3DCULL_NONE", mNames);
      if (test.modulateAlpha) {
        DXError(mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
                "D3DTSS_ALPHAOP, D3DTOP_MODULATE", mNames);
      }
      D3DTestImage picture;
      picture.Resize(64, 64);
      if (test.picture1 == 0) {
        picture.FillColumnPattern();
        // The pattern is drawn at -2,-2, so its tile runs off the top-left of the target; only the
        // 62 by 62 part left on the target is checked.
        DrawTestImage(picture, -2, -2, test.vertex1);
      } else {
        picture.Fill(test.picture1);
        DrawTestImage(picture, 0, 0, test.vertex1);
        if (test.picture2 != 0) {
          picture.Fill(test.picture2);
          DrawTestImage(picture, 0, 0, test.vertex2);
        }
      }
    } catch (...) {
      mDevice->EndScene();
      throw;
    }
    mDevice->EndScene();
    CopyRenderTarget();
  } catch (const TestException& e) {
    mTransientFailure = true;
    return Fail(e.what());
  }
  // The pattern run can only warn; errors never fail it.
  if (test.picture1 == 0) {
    if (mTestImage.CountPatternErrors(62, 62, 0, 0) > 0) {
      mWarning = test.warning;
    }
    return true;
  }
  int bad = 0;
  // Only the top-left 10 by 10 pixels are checked. Any pixel beyond the threshold fails the test,
  // while pixels that are close but unequal only warn.
  bool uniform = mTestImage.CheckColor(test.expected, bad, 10, 10);
  if (bad > 0) {
    return Fail(test.failure);
  }
  if (!uniform) {
    mWarning = test.warning;
  }
  return true;
}

bool D3DTester::TestAlphaBlend() {
  // Opaque blue is drawn, then red at alpha 0x80 over it. Red gets 128 of 255 and blue keeps 127,
  // which 0x7F007F matches within the threshold; alpha is not compared.
  return RunBlendTest({D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false, 0xFF0000FF, 0xFFFFFFFF,
                       0x80FF0000, 0xFFFFFFFF, 0x7F007F, "Alpha blend Not Supported",
                       "Alpha blend test not uniform."});
}

bool D3DTester::TestAdditiveBlend() {
  // With ONE, ONE blending, 0x404040 added onto 0x404040 gives 0x808080.
  return RunBlendTest({D3DBLEND_ONE, D3DBLEND_ONE, false, 0xFF404040, 0xFFFFFFFF, 0xFF404040,
                       0xFFFFFFFF, 0x808080, "Additive blend not supported.",
                       "Additive blend test not uniform."});
}

bool D3DTester::TestAlphaAddBlend() {
  // 0x404040 is drawn, then grey 0x80 at alpha 0x80 is added scaled by source alpha, about 0x40
  // per channel, giving about 0x808080.
  return RunBlendTest({D3DBLEND_SRCALPHA, D3DBLEND_ONE, false, 0xFF404040, 0xFFFFFFFF, 0x80808080,
                       0xFFFFFFFF, 0x808080, "AlphaAdd blend not supported.",
                       "AlphaAdd blend test not uniform."});
}

bool D3DTester::TestAlphaModulatedBlend() {
  // Here the texture is opaque red and the half alpha comes from the vertex colour 0x80FFFFFF. The
  // expected half-blue, half-red result therefore needs the texture alpha modulated by the vertex
  // alpha.
  return RunBlendTest({D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, true, 0xFF0000FF, 0xFFFFFFFF,
                       0xFFFF0000, 0x80FFFFFF, 0x7F007F, "AlphaModulated blend not supported.",
                       "AlphaModulated blend test not uniform."});
}

bool D3DTester::TestClipping() {
  // A picture1 of 0 selects the column-pattern run, which can only add the clipping warning.
  return RunBlendTest({D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false, 0, 0xFFFFFFFF, 0, 0, 0, "",
                       "Clip problem detected."});
}

// Stops at the first failing test, whose text stays in mFailure. A warning from a later test that
// passes overwrites an earlier one.
bool D3DTester::RunBlendTests() {
  return TestAlphaBlend() && TestAdditiveBlend() && TestAlphaAddBlend() &&
         TestAlphaModulatedBlend() && TestClipping();
}

} // namespace Lark
