// Stands in for Direct3D 7: a software device that draws pre-transformed, lit vertices into
// the DirectDraw stand-in's surfaces.
#pragma once

#include "platform/display/DirectDraw.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// An interface or device identifier.
struct Guid {
  std::array<uint8_t, 16> bytes{};
  bool operator==(const Guid&) const = default;
};

// The hardware-device identifier asked for by CreateDevice. This software device answers to
// it, since it is the only device of this machine.
extern const Guid IID_IDirect3DHALDevice;

inline constexpr DDResult E_NOINTERFACE = static_cast<int32_t>(0x80004002u);
inline constexpr DDResult D3DERR_INVALID_DEVICE = MakeDDResult(705);
inline constexpr DDResult D3DERR_SCENE_IN_SCENE = MakeDDResult(770);
inline constexpr DDResult D3DERR_SCENE_NOT_IN_SCENE = MakeDDResult(771);

// Render states and their values.
inline constexpr uint32_t D3DRENDERSTATE_ZENABLE = 7;
inline constexpr uint32_t D3DRENDERSTATE_ZWRITEENABLE = 14;
inline constexpr uint32_t D3DRENDERSTATE_SRCBLEND = 19;
inline constexpr uint32_t D3DRENDERSTATE_DESTBLEND = 20;
inline constexpr uint32_t D3DRENDERSTATE_CULLMODE = 22;
inline constexpr uint32_t D3DRENDERSTATE_DITHERENABLE = 26;
inline constexpr uint32_t D3DRENDERSTATE_ALPHABLENDENABLE = 27;
inline constexpr uint32_t D3DRENDERSTATE_SPECULARENABLE = 29;
inline constexpr uint32_t D3DRENDERSTATE_LIGHTING = 137;

inline constexpr uint32_t D3DBLEND_ZERO = 1;
inline constexpr uint32_t D3DBLEND_ONE = 2;
inline constexpr uint32_t D3DBLEND_SRCCOLOR = 3;
inline constexpr uint32_t D3DBLEND_INVSRCCOLOR = 4;
inline constexpr uint32_t D3DBLEND_SRCALPHA = 5;
inline constexpr uint32_t D3DBLEND_INVSRCALPHA = 6;
inline constexpr uint32_t D3DBLEND_DESTALPHA = 7;
inline constexpr uint32_t D3DBLEND_INVDESTALPHA = 8;
inline constexpr uint32_t D3DBLEND_DESTCOLOR = 9;
inline constexpr uint32_t D3DBLEND_INVDESTCOLOR = 10;

inline constexpr uint32_t D3DCULL_NONE = 1;
inline constexpr uint32_t D3DCULL_CW = 2;
inline constexpr uint32_t D3DCULL_CCW = 3;

// Texture-stage states and their values.
inline constexpr uint32_t D3DTSS_COLOROP = 1;
inline constexpr uint32_t D3DTSS_COLORARG1 = 2;
inline constexpr uint32_t D3DTSS_COLORARG2 = 3;
inline constexpr uint32_t D3DTSS_ALPHAOP = 4;
inline constexpr uint32_t D3DTSS_ALPHAARG1 = 5;
inline constexpr uint32_t D3DTSS_ALPHAARG2 = 6;
inline constexpr uint32_t D3DTSS_ADDRESSU = 13;
inline constexpr uint32_t D3DTSS_ADDRESSV = 14;
inline constexpr uint32_t D3DTSS_MAGFILTER = 16;
inline constexpr uint32_t D3DTSS_MINFILTER = 17;
inline constexpr uint32_t D3DTSS_MIPFILTER = 18;

inline constexpr uint32_t D3DTOP_DISABLE = 1;
inline constexpr uint32_t D3DTOP_SELECTARG1 = 2;
inline constexpr uint32_t D3DTOP_SELECTARG2 = 3;
inline constexpr uint32_t D3DTOP_MODULATE = 4;

inline constexpr uint32_t D3DTA_DIFFUSE = 0;
inline constexpr uint32_t D3DTA_CURRENT = 1;
inline constexpr uint32_t D3DTA_TEXTURE = 2;

inline constexpr uint32_t D3DTADDRESS_WRAP = 1;
inline constexpr uint32_t D3DTADDRESS_MIRROR = 2;
inline constexpr uint32_t D3DTADDRESS_CLAMP = 3;

// Magnification and minification filters; the mip filter counts one further (1 none,
// 2 point, 3 linear) and has nothing to act on here, since textures have no mip levels.
inline constexpr uint32_t D3DTFG_POINT = 1;
inline constexpr uint32_t D3DTFG_LINEAR = 2;
inline constexpr uint32_t D3DTFN_POINT = 1;
inline constexpr uint32_t D3DTFN_LINEAR = 2;
inline constexpr uint32_t D3DTFP_NONE = 1;
inline constexpr uint32_t D3DTFP_POINT = 2;

// Primitive types, the vertex format and the draw and clear flags.
inline constexpr uint32_t D3DPT_POINTLIST = 1;
inline constexpr uint32_t D3DPT_LINELIST = 2;
inline constexpr uint32_t D3DPT_LINESTRIP = 3;
inline constexpr uint32_t D3DPT_TRIANGLELIST = 4;
inline constexpr uint32_t D3DPT_TRIANGLESTRIP = 5;
inline constexpr uint32_t D3DPT_TRIANGLEFAN = 6;

inline constexpr uint32_t D3DFVF_XYZRHW = 0x4;
inline constexpr uint32_t D3DFVF_DIFFUSE = 0x40;
inline constexpr uint32_t D3DFVF_SPECULAR = 0x80;
inline constexpr uint32_t D3DFVF_TEX1 = 0x100;
inline constexpr uint32_t D3DFVF_TLVERTEX = 0x1C4;
inline constexpr uint32_t D3DDP_WAIT = 0x1;

inline constexpr uint32_t D3DCLEAR_TARGET = 0x1;
inline constexpr uint32_t D3DCLEAR_ZBUFFER = 0x2;

// Texture capabilities of the triangle capabilities.
inline constexpr uint32_t D3DPTEXTURECAPS_PERSPECTIVE = 0x1;
inline constexpr uint32_t D3DPTEXTURECAPS_POW2 = 0x2;
inline constexpr uint32_t D3DPTEXTURECAPS_ALPHA = 0x4;
inline constexpr uint32_t D3DPTEXTURECAPS_ALPHAPALETTE = 0x80;

// A transformed and lit vertex (32 bytes): screen position, 1 / w, packed A8R8G8B8 diffuse
// and specular colours and one texture coordinate pair.
struct TLVertex {
  float sx = 0.0f;
  float sy = 0.0f;
  float sz = 0.0f;
  float rhw = 1.0f;
  uint32_t color = 0;
  uint32_t specular = 0;
  float tu = 0.0f;
  float tv = 0.0f;
};
static_assert(sizeof(TLVertex) == 32);

// A vertex at screen position (x, y), depth 0, with its colour and texture coordinates.
inline TLVertex MakeTLVertex(float x, float y, uint32_t color, float u = 0.0f, float v = 0.0f) {
  TLVertex t;
  t.sx = x;
  t.sy = y;
  t.color = color;
  t.tu = u;
  t.tv = v;
  return t;
}

struct PrimitiveCaps {
  uint32_t textureCaps = 0;
};

// What GetCaps reports of the device.
struct DeviceDesc7 {
  PrimitiveCaps lineCaps;
  PrimitiveCaps triCaps;
  uint32_t minTextureWidth = 0;
  uint32_t minTextureHeight = 0;
  uint32_t maxTextureWidth = 0;
  uint32_t maxTextureHeight = 0;
  uint32_t maxTextureAspectRatio = 0; // 0: no limit
  Guid deviceGuid;
};

// The area of the render target that is drawn to and cleared.
struct Viewport7 {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  float minZ = 0.0f;
  float maxZ = 1.0f;
};

// Deliberate faults, so tests can show that a check catches a device that draws wrongly.
enum class DeviceFault {
  None,
  IgnoreAlphaBlend,   // ALPHABLENDENABLE has no effect: sources are copied
  SourceAlphaAsOne,   // the SRCALPHA source factor acts as ONE
  IgnoreDiffuseAlpha, // an alpha MODULATE takes the texture alpha only
  NoPixelCentre,      // pixel centres at half-integer coordinates instead of integers
};

// What this machine's Direct3D offers. Tests change it to reach other limits and failure
// paths; ResetDirect3DSettings restores the defaults.
struct Direct3DSettings {
  bool available = true; // IDirect3D7 can be reached from IDirectDraw7
  DDResult createDeviceResult = DD_OK;
  uint32_t minTextureWidth = 1;
  uint32_t minTextureHeight = 1;
  uint32_t maxTextureWidth = 2048;
  uint32_t maxTextureHeight = 2048;
  uint32_t maxTextureAspectRatio = 0;
  uint32_t textureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA;
  // The formats EnumTextureFormats lists, in that order.
  std::vector<PixelFormat> textureFormats{PixelFormatArgb8888(), PixelFormatArgb4444(),
                                          PixelFormatRgb565()};
  DeviceFault fault = DeviceFault::None;
  // Consulted by each device call with its name ("DrawPrimitive", "SetTexture", ...); a
  // failure it returns is the call's result.
  std::function<DDResult(const char* call)> callFilter;
};

Direct3DSettings& GetDirect3DSettings();
void ResetDirect3DSettings();

class Direct3DDevice7;

// The Direct3D object of a display object.
class Direct3D7 {
public:
  explicit Direct3D7(std::shared_ptr<DirectDraw> directDraw);
  // A device drawing into target, which must be a 3D-capable (DDSCAPS_3DDEVICE) surface of
  // 16, 24 or 32 bits.
  DDResult CreateDevice(const Guid& deviceType, std::shared_ptr<DirectDrawSurface> target,
                        std::shared_ptr<Direct3DDevice7>& out);

private:
  std::shared_ptr<DirectDraw> mDirectDraw;
};

// QueryInterface(IID_IDirect3D7) of a display object: only the seventh interface version
// has one.
DDResult QueryDirect3D7(const std::shared_ptr<DirectDraw>& directDraw,
                        std::shared_ptr<Direct3D7>& out);

// The device. No depth buffer, no lighting and no transformation: vertices arrive in screen
// coordinates. Pixel centres lie on integer coordinates and triangle edges follow the
// top-left rule, so a quad from (x - 0.5, y - 0.5) of size w x h covers exactly w x h pixels.
class Direct3DDevice7 {
public:
  explicit Direct3DDevice7(std::shared_ptr<DirectDrawSurface> target);

  DDResult GetCaps(DeviceDesc7& out) const;
  // Calls back with each texture format until the callback returns false.
  DDResult EnumTextureFormats(const std::function<bool(const PixelFormat&)>& callback) const;
  DDResult SetViewport(const Viewport7& viewport);
  DDResult GetViewport(Viewport7& out) const;
  // The viewport becomes the whole new target.
  DDResult SetRenderTarget(std::shared_ptr<DirectDrawSurface> target, uint32_t flags);
  DDResult BeginScene();
  DDResult EndScene();
  // Fills the viewport (or the given rectangles within it) with an A8R8G8B8 colour.
  DDResult Clear(uint32_t count, const DisplayRect* rects, uint32_t flags, uint32_t color, float z,
                 uint32_t stencil);
  DDResult SetRenderState(uint32_t state, uint32_t value);
  DDResult GetRenderState(uint32_t state, uint32_t& value) const;
  DDResult SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value);
  DDResult GetTextureStageState(uint32_t stage, uint32_t state, uint32_t& value) const;
  // Stage 0 only; none unbinds. The device keeps a reference.
  DDResult SetTexture(uint32_t stage, std::shared_ptr<DirectDrawSurface> texture);
  // Only the transformed-and-lit format D3DFVF_TLVERTEX; only inside a scene.
  DDResult DrawPrimitive(uint32_t type, uint32_t vertexFormat, const TLVertex* vertices,
                         uint32_t count, uint32_t flags);

private:
  DDResult Filter(const char* call) const;

  std::shared_ptr<DirectDrawSurface> mTarget;
  std::shared_ptr<DirectDrawSurface> mTexture;
  Viewport7 mViewport;
  bool mInScene = false;
  std::array<uint32_t, 256> mRenderStates{};
  std::array<uint32_t, 32> mStageStates{};
};

} // namespace platform
