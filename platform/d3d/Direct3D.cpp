// Stands in for Direct3D 7: a software device that draws pre-transformed, lit vertices into
// the DirectDraw stand-in's surfaces.
#include "platform/d3d/Direct3D.h"

#include "platform/d3d/SoftwareRasterizer.h"

#include <algorithm>
#include <optional>

namespace platform {

// The only device type CreateDevice accepts; GetCaps also reports it as the device's identifier.
const Guid IID_IDirect3DHALDevice{{0xE0, 0x3D, 0xE6, 0x84, 0xAA, 0x46, 0xCF, 0x11, 0x81, 0x6F, 0x00,
                                   0x00, 0xC0, 0x20, 0x15, 0x6E}};

namespace {

// One process-wide settings object shared by every Direct3D7 and device. Calls read it each time,
// so a change made by a test also reaches devices that already exist.
Direct3DSettings& Settings() {
  static Direct3DSettings settings;
  return settings;
}

// The depths accepted for a render target, by both CreateDevice and SetRenderTarget; an 8-bit
// surface is refused.
bool IsTargetDepth(int bitCount) { return bitCount == 16 || bitCount == 24 || bitCount == 32; }

// Holds a surface locked for the length of one call.
class LockedSurface {
public:
  // Locks in the constructor and unlocks in the destructor only if the lock succeeded, so every
  // early return in Clear and DrawPrimitive releases it. Pixels reads the description that Lock
  // filled in, so callers check Result before calling it.
  explicit LockedSurface(DirectDrawSurface* surface, uint32_t flags) : mSurface(surface) {
    mResult = surface->Lock(mDesc, flags);
  }
  ~LockedSurface() {
    if (!DDFailed(mResult)) {
      mSurface->Unlock();
    }
  }
  LockedSurface(const LockedSurface&) = delete;
  LockedSurface& operator=(const LockedSurface&) = delete;

  DDResult Result() const { return mResult; }
  // Describe works out the layout and channel shifts from the pixel format; ReadArgb, WriteArgb
  // and the fast paths of the rasterizer choose their code by that layout.
  RasterSurface Pixels() const {
    RasterSurface s;
    s.pixels = static_cast<uint8_t*>(mDesc.surface);
    s.pitch = mDesc.pitch;
    s.width = mDesc.width;
    s.height = mDesc.height;
    s.format = mDesc.pixelFormat;
    s.Describe();
    return s;
  }

private:
  DirectDrawSurface* mSurface;
  SurfaceDesc mDesc;
  DDResult mResult;
};

} // namespace

Direct3DSettings& GetDirect3DSettings() { return Settings(); }

// Assigns a default-constructed value, which restores every field, the filter and the fault
// included.
void ResetDirect3DSettings() { Settings() = Direct3DSettings(); }

// out is cleared first, so a failure never leaves an earlier object in it. The request fails for
// anything but a version-7 display object, or when the settings mark Direct3D as unavailable.
DDResult QueryDirect3D7(const std::shared_ptr<DirectDraw>& directDraw,
                        std::shared_ptr<Direct3D7>& out) {
  out.reset();
  if (!directDraw || !directDraw->IsVersion7() || !Settings().available) {
    return E_NOINTERFACE;
  }
  out = std::make_shared<Direct3D7>(directDraw);
  return DD_OK;
}

Direct3D7::Direct3D7(std::shared_ptr<DirectDraw> directDraw) : mDirectDraw(std::move(directDraw)) {}

// The checks run in order: a forced result from the settings, then the device type and a null
// target, then the caps, then the depth. A 3D-capable 8-bit surface gets D3DERR_INVALID_DEVICE; a
// 32-bit surface without DDSCAPS_3DDEVICE gets DDERR_INVALIDCAPS.
DDResult Direct3D7::CreateDevice(const Guid& deviceType, std::shared_ptr<DirectDrawSurface> target,
                                 std::shared_ptr<Direct3DDevice7>& out) {
  out.reset();
  if (DDFailed(Settings().createDeviceResult)) {
    return Settings().createDeviceResult;
  }
  if (!(deviceType == IID_IDirect3DHALDevice) || !target) {
    return D3DERR_INVALID_DEVICE;
  }
  if (!(target->Caps() & DDSCAPS_3DDEVICE)) {
    return DDERR_INVALIDCAPS;
  }
  if (!IsTargetDepth(target->Format().bitCount)) {
    return D3DERR_INVALID_DEVICE;
  }
  out = std::make_shared<Direct3DDevice7>(std::move(target));
  return DD_OK;
}

Direct3DDevice7::Direct3DDevice7(std::shared_ptr<DirectDrawSurface> target)
    : mTarget(std::move(target)) {
  // A new device draws to the whole target, with depths from 0 to 1.
  mViewport = {0, 0, uint32_t(mTarget->Width()), uint32_t(mTarget->Height()), 0.0f, 1.0f};
  // The defaults of a new device.
  mRenderStates[D3DRENDERSTATE_ZENABLE] = 0;
  mRenderStates[D3DRENDERSTATE_ZWRITEENABLE] = 1;
  mRenderStates[D3DRENDERSTATE_SRCBLEND] = D3DBLEND_ONE;
  mRenderStates[D3DRENDERSTATE_DESTBLEND] = D3DBLEND_ZERO;
  mRenderStates[D3DRENDERSTATE_CULLMODE] = D3DCULL_CCW;
  mRenderStates[D3DRENDERSTATE_DITHERENABLE] = 0;
  mRenderStates[D3DRENDERSTATE_ALPHABLENDENABLE] = 0;
  mRenderStates[D3DRENDERSTATE_SPECULARENABLE] = 0;
  mRenderStates[D3DRENDERSTATE_LIGHTING] = 1;
  mStageStates[D3DTSS_COLOROP] = D3DTOP_MODULATE;
  mStageStates[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  mStageStates[D3DTSS_COLORARG2] = D3DTA_CURRENT;
  mStageStates[D3DTSS_ALPHAOP] = D3DTOP_SELECTARG1;
  mStageStates[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
  mStageStates[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
  mStageStates[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
  mStageStates[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
  mStageStates[D3DTSS_MAGFILTER] = D3DTFG_POINT;
  mStageStates[D3DTSS_MINFILTER] = D3DTFN_POINT;
  mStageStates[D3DTSS_MIPFILTER] = D3DTFP_NONE;
}

// Each filtered call passes its own name. GetViewport, EndScene, the render-state calls and the
// stage-state getters never consult the filter.
DDResult Direct3DDevice7::Filter(const char* call) const {
  const auto& filter = Settings().callFilter;
  return filter ? filter(call) : DD_OK;
}

DDResult Direct3DDevice7::GetCaps(DeviceDesc7& out) const {
  if (DDResult r = Filter("GetCaps"); DDFailed(r)) {
    return r;
  }
  const Direct3DSettings& s = Settings();
  out = DeviceDesc7();
  out.triCaps.textureCaps = s.textureCaps;
  out.lineCaps.textureCaps = s.textureCaps;
  out.minTextureWidth = s.minTextureWidth;
  out.minTextureHeight = s.minTextureHeight;
  out.maxTextureWidth = s.maxTextureWidth;
  out.maxTextureHeight = s.maxTextureHeight;
  out.maxTextureAspectRatio = s.maxTextureAspectRatio;
  out.deviceGuid = IID_IDirect3DHALDevice;
  return DD_OK;
}

DDResult
Direct3DDevice7::EnumTextureFormats(const std::function<bool(const PixelFormat&)>& callback) const {
  if (DDResult r = Filter("EnumTextureFormats"); DDFailed(r)) {
    return r;
  }
  if (!callback) {
    return DDERR_INVALIDPARAMS;
  }
  for (const PixelFormat& format : Settings().textureFormats) {
    if (!callback(format)) {
      break;
    }
  }
  return DD_OK;
}

DDResult Direct3DDevice7::SetViewport(const Viewport7& viewport) {
  if (DDResult r = Filter("SetViewport"); DDFailed(r)) {
    return r;
  }
  // The sums are taken in 64 bits so they cannot wrap. In 32 bits, x = 10 with width 0xFFFFFFFF
  // would wrap to 9 and pass the check.
  if (uint64_t(viewport.x) + viewport.width > uint64_t(mTarget->Width()) ||
      uint64_t(viewport.y) + viewport.height > uint64_t(mTarget->Height())) {
    return DDERR_INVALIDPARAMS;
  }
  mViewport = viewport;
  return DD_OK;
}

DDResult Direct3DDevice7::GetViewport(Viewport7& out) const {
  out = mViewport;
  return DD_OK;
}

DDResult Direct3DDevice7::SetRenderTarget(std::shared_ptr<DirectDrawSurface> target, uint32_t) {
  if (DDResult r = Filter("SetRenderTarget"); DDFailed(r)) {
    return r;
  }
  if (!target || !(target->Caps() & DDSCAPS_3DDEVICE)) {
    return DDERR_INVALIDCAPS;
  }
  if (!IsTargetDepth(target->Format().bitCount)) {
    return DDERR_INVALIDPIXELFORMAT;
  }
  if (target->IsLost()) {
    return DDERR_SURFACELOST;
  }
  mTarget = std::move(target);
  // The viewport is reset to the whole new target, so a viewport kept from a larger target cannot
  // reach past the new one.
  mViewport = {0, 0, uint32_t(mTarget->Width()), uint32_t(mTarget->Height()), 0.0f, 1.0f};
  return DD_OK;
}

DDResult Direct3DDevice7::BeginScene() {
  if (DDResult r = Filter("BeginScene"); DDFailed(r)) {
    return r;
  }
  // Scenes do not nest. DrawPrimitive needs mInScene set, and Clear does not.
  if (mInScene) {
    return D3DERR_SCENE_IN_SCENE;
  }
  mInScene = true;
  return DD_OK;
}

DDResult Direct3DDevice7::EndScene() {
  if (!mInScene) {
    return D3DERR_SCENE_NOT_IN_SCENE;
  }
  mInScene = false;
  return DD_OK;
}

DDResult Direct3DDevice7::Clear(uint32_t count, const DisplayRect* rects, uint32_t flags,
                                uint32_t color, float, uint32_t) {
  if (DDResult r = Filter("Clear"); DDFailed(r)) {
    return r;
  }
  if (flags & ~D3DCLEAR_TARGET) {
    return DDERR_INVALIDPARAMS; // there is no depth or stencil buffer
  }
  // Without the target flag nothing is cleared, and the call still succeeds.
  if (!(flags & D3DCLEAR_TARGET)) {
    return DD_OK;
  }
  LockedSurface locked(mTarget.get(), DDLOCK_WAIT | DDLOCK_WRITEONLY);
  if (DDFailed(locked.Result())) {
    return locked.Result();
  }
  RasterSurface pixels = locked.Pixels();
  // The viewport as a rectangle in target pixels; every area is cut to it. For a viewport at (10,
  // 10) of size 100 x 50 this is {10, 10, 110, 60}, so a rectangle {0, 0, 20, 20} fills only
  // 10..19 by 10..19, which is 100 pixels.
  DisplayRect view{int(mViewport.x), int(mViewport.y), int(mViewport.x + mViewport.width),
                   int(mViewport.y + mViewport.height)};
  auto fill = [&](const DisplayRect& area) {
    DisplayRect r = IntersectRects(area, view);
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        WriteArgb(pixels, x, y, color);
      }
    }
  };
  // A zero count or a null array clears the whole viewport.
  if (count == 0 || !rects) {
    fill(view);
  } else {
    for (uint32_t i = 0; i < count; ++i) {
      fill(rects[i]);
    }
  }
  return DD_OK;
}

DDResult Direct3DDevice7::SetRenderState(uint32_t state, uint32_t value) {
  // Any index below 256 is stored, and no value is checked. DrawPrimitive reads only the blend and
  // cull states.
  if (state >= mRenderStates.size()) {
    return DDERR_INVALIDPARAMS;
  }
  mRenderStates[state] = value;
  return DD_OK;
}

DDResult Direct3DDevice7::GetRenderState(uint32_t state, uint32_t& value) const {
  if (state >= mRenderStates.size()) {
    return DDERR_INVALIDPARAMS;
  }
  value = mRenderStates[state];
  return DD_OK;
}

DDResult Direct3DDevice7::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  if (DDResult r = Filter("SetTextureStageState"); DDFailed(r)) {
    return r;
  }
  // Only stage 0 exists; its state indices must be below 32.
  if (stage != 0 || state >= mStageStates.size()) {
    return DDERR_INVALIDPARAMS;
  }
  mStageStates[state] = value;
  return DD_OK;
}

DDResult Direct3DDevice7::GetTextureStageState(uint32_t stage, uint32_t state,
                                               uint32_t& value) const {
  if (stage != 0 || state >= mStageStates.size()) {
    return DDERR_INVALIDPARAMS;
  }
  value = mStageStates[state];
  return DD_OK;
}

DDResult Direct3DDevice7::SetTexture(uint32_t stage, std::shared_ptr<DirectDrawSurface> texture) {
  if (DDResult r = Filter("SetTexture"); DDFailed(r)) {
    return r;
  }
  if (stage != 0) {
    return DDERR_INVALIDPARAMS;
  }
  // A null texture unbinds stage 0. A texture that is bound must carry DDSCAPS_TEXTURE.
  if (texture && !(texture->Caps() & DDSCAPS_TEXTURE)) {
    return DDERR_INVALIDCAPS;
  }
  mTexture = std::move(texture);
  return DD_OK;
}

DDResult Direct3DDevice7::DrawPrimitive(uint32_t type, uint32_t vertexFormat,
                                        const TLVertex* vertices, uint32_t count, uint32_t) {
  if (DDResult r = Filter("DrawPrimitive"); DDFailed(r)) {
    return r;
  }
  if (!mInScene) {
    return D3DERR_SCENE_NOT_IN_SCENE;
  }
  // The vertex format must equal D3DFVF_TLVERTEX exactly. A null vertex array is accepted only
  // with a count of 0.
  if (vertexFormat != D3DFVF_TLVERTEX || (!vertices && count > 0) || type < D3DPT_POINTLIST ||
      type > D3DPT_TRIANGLEFAN) {
    return DDERR_INVALIDPARAMS;
  }
  // The target is locked before the texture. If the texture lock fails, or the texture is
  // palette-indexed, the destructors still unlock whatever was locked.
  LockedSurface target(mTarget.get(), DDLOCK_WAIT);
  if (DDFailed(target.Result())) {
    return target.Result();
  }
  // The texture is locked only while it is bound, and it stays locked until the draw returns,
  // because s.texture points into texturePixels.
  std::optional<LockedSurface> texture;
  RasterSurface texturePixels;
  RasterState s;
  if (mTexture) {
    texture.emplace(mTexture.get(), DDLOCK_WAIT | DDLOCK_READONLY);
    if (DDFailed(texture->Result())) {
      return texture->Result();
    }
    texturePixels = texture->Pixels();
    if (texturePixels.format.flags & DDPF_PALETTEINDEXED8) {
      return DDERR_INVALIDPIXELFORMAT; // palette textures are not offered
    }
    s.texture = &texturePixels;
  }
  s.target = target.Pixels();
  // The clip is the viewport cut to the target's bounds.
  s.clip = IntersectRects({int(mViewport.x), int(mViewport.y), int(mViewport.x + mViewport.width),
                           int(mViewport.y + mViewport.height)},
                          {0, 0, s.target.width, s.target.height});
  s.blend = mRenderStates[D3DRENDERSTATE_ALPHABLENDENABLE] != 0;
  s.srcBlend = mRenderStates[D3DRENDERSTATE_SRCBLEND];
  s.destBlend = mRenderStates[D3DRENDERSTATE_DESTBLEND];
  s.cullMode = mRenderStates[D3DRENDERSTATE_CULLMODE];
  s.colorOp = mStageStates[D3DTSS_COLOROP];
  s.colorArg1 = mStageStates[D3DTSS_COLORARG1];
  s.colorArg2 = mStageStates[D3DTSS_COLORARG2];
  s.alphaOp = mStageStates[D3DTSS_ALPHAOP];
  s.alphaArg1 = mStageStates[D3DTSS_ALPHAARG1];
  s.alphaArg2 = mStageStates[D3DTSS_ALPHAARG2];
  s.addressU = mStageStates[D3DTSS_ADDRESSU];
  s.addressV = mStageStates[D3DTSS_ADDRESSV];
  s.linearMag = mStageStates[D3DTSS_MAGFILTER] == D3DTFG_LINEAR;
  s.linearMin = mStageStates[D3DTSS_MINFILTER] == D3DTFN_LINEAR;
  s.fault = Settings().fault;
  // A viewport with nothing inside the target draws nothing, yet the call succeeds.
  if (s.clip.IsEmpty()) {
    return DD_OK;
  }

  const TLVertex* v = vertices;
  // The common quad (a blit, a stretch, a fill) goes row by row instead of as two triangles.
  if ((type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN) && count == 4 &&
      RasterQuad(s, v, type == D3DPT_TRIANGLEFAN)) {
    return DD_OK;
  }
  switch (type) {
  case D3DPT_POINTLIST:
    for (uint32_t i = 0; i < count; ++i) {
      RasterPoint(s, v[i]);
    }
    break;
  case D3DPT_LINELIST:
    // A trailing unpaired vertex is ignored: a count of 5 draws 2 lines.
    for (uint32_t i = 0; i + 1 < count; i += 2) {
      RasterLine(s, v[i], v[i + 1]);
    }
    break;
  case D3DPT_LINESTRIP:
    for (uint32_t i = 0; i + 1 < count; ++i) {
      RasterLine(s, v[i], v[i + 1]);
    }
    break;
  case D3DPT_TRIANGLELIST:
    // Leftover vertices are ignored: a count of 7 draws 2 triangles and skips the seventh vertex.
    for (uint32_t i = 0; i + 2 < count; i += 3) {
      RasterTriangle(s, v[i], v[i + 1], v[i + 2]);
    }
    break;
  case D3DPT_TRIANGLESTRIP:
    // Every other triangle of a strip is taken in reverse, so all keep one winding.
    for (uint32_t i = 0; i + 2 < count; ++i) {
      if (i % 2 == 0) {
        RasterTriangle(s, v[i], v[i + 1], v[i + 2]);
      } else {
        // For i = 1 the triangle is (v2, v1, v3) instead of (v1, v2, v3).
        RasterTriangle(s, v[i + 1], v[i], v[i + 2]);
      }
    }
    break;
  case D3DPT_TRIANGLEFAN:
    // Every triangle shares v[0]. A count of 5 draws (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (uint32_t i = 1; i + 1 < count; ++i) {
      RasterTriangle(s, v[0], v[i], v[i + 1]);
    }
    break;
  }
  return DD_OK;
}

} // namespace platform
