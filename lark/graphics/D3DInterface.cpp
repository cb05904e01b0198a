/*
 * Turns the display's draws into Direct3D 7 primitives. Init takes the DirectDraw object and draw
 * surface from a DDInterface. InitDevice creates the HAL device, records clamped texture limits in
 * the process-wide D3DLimits and sets the viewport. Each draw calls PreDraw, which opens the scene
 * once and sets blend, filter and address state; SetupDrawMode then picks the destination blend,
 * and EndScene or Cleanup closes the scene. Textured draws go through PrepareDraw and
 * PrepareTexture, which attach TextureData to a MemoryImage and record it in mTexturedImages so
 * Cleanup and RemoveImageTexture can free it. Failing device calls go through CheckResult into
 * LastError and the registry, and a Sutherland-Hodgman clipper on VertexList cuts polygons to a
 * rectangle or to the unit texture square.
 */
#include "lark/graphics/D3DInterface.h"

#include "lark/graphics/D3DTester.h"
#include "lark/graphics/MemoryImage.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace Lark {

using platform::DDFailed;
using platform::DDResult;
using platform::TLVertex;

// Succeeds only when the host has a registry and a non-empty key. Otherwise nothing is written and
// false is returned, so CheckResult records errors only where a store exists.
bool D3DHost::RegistryWriteString(const std::string& name, const std::string& value) {
  platform::Registry* registry = GetRegistry();
  std::string key = GetRegistryKey();
  return registry && !key.empty() && platform::WriteString(*registry, key, name, value);
}

// ---- vertex lists and clipping ----

VertexList::VertexList(const VertexList& other) { *this = other; }

// Self-assignment returns early because resetting mCount first would empty the source. Copying
// through Add keeps mData pointing at this object's own inline buffer or heap block, never at the
// other list's storage, and a capacity grown earlier is kept.
VertexList& VertexList::operator=(const VertexList& other) {
  if (this == &other) {
    return *this;
  }
  mCount = 0;
  for (int i = 0; i < other.mCount; ++i) {
    Add(other.mData[i]);
  }
  return *this;
}

// When the list is full its capacity doubles: the first overflow moves 100 inline vertices into a
// 200-vertex heap block, the next one into 400. Assigning mHeap frees the previous heap block only
// after its vertices have been copied out.
void VertexList::Add(const TLVertex& v) {
  if (mCount == mCapacity) {
    auto grown = std::make_unique<TLVertex[]>(size_t(mCapacity) * 2);
    std::copy(mData, mData + mCount, grown.get());
    mHeap = std::move(grown);
    mData = mHeap.get();
    mCapacity *= 2;
  }
  mData[mCount++] = v;
}

// Maps the clip component index to a vertex field. Indexes outside 0 to 4 read as 0, so clipping
// on them compares every vertex as 0 against the limit.
float VertexComponent(const TLVertex& v, int index) {
  switch (index) {
  case 0:
    return v.sx;
  case 1:
    return v.sy;
  case 2:
    return v.sz;
  case 3:
    return v.tu;
  case 4:
    return v.tv;
  default:
    return 0.0f;
  }
}

// Blends position and texture coordinates linearly from a at t 0 to b at t 1; sz and every other
// field keep the values of a. Colour is blended byte by byte only when the two colours differ,
// e.g. bytes 0x00 and 0xFF at t 0.5 give 127.5, truncated to 127.
TLVertex InterpolateVertex(const TLVertex& a, const TLVertex& b, float t) {
  TLVertex v = a;
  v.sx = a.sx + (b.sx - a.sx) * t;
  v.sy = a.sy + (b.sy - a.sy) * t;
  v.tu = a.tu + (b.tu - a.tu) * t;
  v.tv = a.tv + (b.tv - a.tv) * t;
  if (a.color != b.color) {
    uint32_t color = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      int ca = int((a.color >> shift) & 0xFF), cb = int((b.color >> shift) & 0xFF);
      float mixed = float(ca) + float(cb - ca) * t;
      // A NaN or wild t (edges of zero length) must not reach the integer conversion.
      int byte = mixed >= 0.0f && mixed <= 255.0f ? int(mixed) : (mixed > 255.0f ? 255 : 0);
      color |= uint32_t(byte) << shift;
    }
    v.color = color;
  }
  return v;
}

namespace {

// One Sutherland-Hodgman step for the edge from previous to current. When both ends are inside,
// current is emitted; when the edge crosses the limit, the intersection is emitted, followed by
// current if the edge enters; when both are outside, nothing is emitted. Min keeps values at or
// above limit, Max keeps values strictly below it.
template <bool Min>
void ClipEdge(int c, float limit, const TLVertex& previous, const TLVertex& current,
              VertexList& out) {
  float p = VertexComponent(previous, c), q = VertexComponent(current, c);
  bool pIn = Min ? p >= limit : p < limit;
  bool qIn = Min ? q >= limit : q < limit;
  if (pIn && qIn) {
    out.Add(current);
  } else if (pIn != qIn) {
    // t is the point along the edge where the component reaches limit: p 2, q 6 and limit 3 give t
    // 0.25. p and q lie on opposite sides here, so q - p is not zero for finite values.
    float t = (limit - p) / (q - p);
    out.Add(InterpolateVertex(previous, current, t));
    if (qIn) {
      out.Add(current);
    }
  }
}

// Walks every edge, including the closing edge from the last vertex to the first. With fewer than
// two vertices, out is left empty. out must be a different list from in, because it is cleared
// first.
template <bool Min> void ClipPolygon(int c, float limit, const VertexList& in, VertexList& out) {
  out.Clear();
  if (in.Count() < 2) {
    return;
  }
  for (int i = 0; i < in.Count(); ++i) {
    const TLVertex& previous = in[i == 0 ? in.Count() - 1 : i - 1];
    ClipEdge<Min>(c, limit, previous, in[i], out);
  }
}

} // namespace

void ClipEdgeMin(int c, float limit, const TLVertex& previous, const TLVertex& current,
                 VertexList& out) {
  ClipEdge<true>(c, limit, previous, current, out);
}

void ClipEdgeMax(int c, float limit, const TLVertex& previous, const TLVertex& current,
                 VertexList& out) {
  ClipEdge<false>(c, limit, previous, current, out);
}

void ClipPolygonMin(int c, float limit, const VertexList& in, VertexList& out) {
  ClipPolygon<true>(c, limit, in, out);
}

void ClipPolygonMax(int c, float limit, const VertexList& in, VertexList& out) {
  ClipPolygon<false>(c, limit, in, out);
}

// Clips in four passes that alternate between list and the temporary: tu low, tv low, tu high, tv
// high. The last pass writes back into list, and an empty intermediate result leaves list with
// zero vertices.
void ClipToTextureSquare(VertexList& list) {
  VertexList other;
  ClipPolygonMin(3, 0.0f, list, other);
  ClipPolygonMin(4, 0.0f, other, list);
  ClipPolygonMax(3, 1.0f, list, other);
  ClipPolygonMax(4, 1.0f, other, list);
}

// ---- set-up ----

std::string& D3DInterface::LastError() {
  // Function-local statics, created on first use and shared by every D3DInterface in the process.
  static std::string text;
  return text;
}

D3DLimits& D3DInterface::Limits() {
  static D3DLimits limits;
  return limits;
}

bool& D3DInterface::RenderTargetFailed() {
  static bool failed = false;
  return failed;
}

// A null host falls back to the member default host. The shared limits are reset to their defaults
// on every construction, so until InitDevice runs no earlier device's limits are reported.
D3DInterface::D3DInterface(D3DHost* host) : mHost(host ? host : &mDefaultHost) {
  Limits() = D3DLimits();
}

D3DInterface::~D3DInterface() { Cleanup(); }

// Returns false on success without touching LastError. On failure the error name comes from the
// display's host when there is one, otherwise the code is written in uppercase hexadecimal. Each
// failure overwrites LastError and the registry value.
bool D3DInterface::CheckResult(DDResult result, const char* step) {
  if (!DDFailed(result)) {
    return false;
  }
  std::string name;
  if (mDisplay && mDisplay->mHost) {
    name = mDisplay->mHost->GetErrorName(result);
  } else {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<uint32_t>(result));
    name = text;
  }
  LastError() = std::string(step) + ": " + name;
  mHost->RegistryWriteString("Test3D\\RuntimeError", LastError());
  return true;
}

// Clears the last error, then takes the display's DirectDraw object and draw surface. Without a
// DirectDraw 7 object it returns false and records no error; a missing draw surface records an
// invalid-object error.
bool D3DInterface::Init(DDInterface& display) {
  LastError().clear();
  mDisplay = &display;
  mDirectDraw7 = display.mDirectDraw7;
  if (!mDirectDraw7) {
    return false; // the first interface version has no Direct3D
  }
  mDrawSurface = display.mDrawSurface;
  if (!mDrawSurface) {
    CheckResult(platform::DDERR_INVALIDOBJECT, "Query DrawSurface");
    return false;
  }
  return InitDevice();
}

// Any failing step returns false with the error recorded and leaves the objects made so far for
// Cleanup. The limits start from their defaults. A reported maximum width of 0 keeps all defaults;
// otherwise the maxima are clamped to 1..1024, the minima to at least 1, and an aspect of 0 means
// 65536.
bool D3DInterface::InitDevice() {
  using namespace platform;
  if (CheckResult(QueryDirect3D7(mDirectDraw7, mDirect3D), "QueryInterface IID_IDirect3D7")) {
    return false;
  }
  if (CheckResult(mDirect3D->CreateDevice(IID_IDirect3DHALDevice, mDrawSurface, mDevice),
                  "CreateDevice IID_IDirect3DHALDevice")) {
    return false;
  }
  DeviceDesc7 desc;
  if (CheckResult(mDevice->GetCaps(desc), "")) {
    return false;
  }
  D3DLimits& limits = Limits();
  limits = D3DLimits();
  if (desc.maxTextureWidth != 0) {
    // Clamps v into low..high in unsigned arithmetic before narrowing, e.g. 2048 becomes 1024 and
    // 0 becomes 1, so a huge reported size cannot overflow int.
    auto side = [](uint32_t v, int low, int high) {
      return int(std::min<uint32_t>(std::max<uint32_t>(v, uint32_t(low)), uint32_t(high)));
    };
    limits.maxTextureWidth = side(desc.maxTextureWidth, 1, 1024);
    limits.maxTextureHeight = side(desc.maxTextureHeight, 1, 1024);
    limits.minTextureWidth = side(desc.minTextureWidth, 1, 1 << 30);
    limits.minTextureHeight = side(desc.minTextureHeight, 1, 1 << 30);
    limits.maxTextureAspect =
        desc.maxTextureAspectRatio == 0 ? 65536 : side(desc.maxTextureAspectRatio, 1, 65536);
  }
  // Rebuilt as the union of the kinds of the enumerated formats.
  limits.supportedTextureKinds = 0;
  mDevice->EnumTextureFormats([&](const PixelFormat& format) {
    limits.supportedTextureKinds |= ClassifyTexturePixelFormat(format);
    return true;
  });
  // Palettised textures count as supported only when the device reports the alpha-palette
  // capability.
  if (!(desc.triCaps.textureCaps & D3DPTEXTURECAPS_ALPHAPALETTE)) {
    limits.supportedTextureKinds &= ~TEXTURE_PALETTE8;
  }
  // Recorded as point filtering to match the state PreDraw sets, so the first
  // SetLinearFilter(true) writes the stage states.
  mLinearFilter = false;
  SetViewport();
  // Clears the target to opaque black once the device exists.
  mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  return true;
}

// Uses the display's logical size when a display is attached, otherwise the surface size, and
// clamps both to the surface so the viewport never exceeds it; e.g. an 800-wide display on a
// 640-wide surface gives 640.
void D3DInterface::SetViewport() {
  if (!mDevice || !mDrawSurface) {
    return;
  }
  int width = mDisplay ? mDisplay->mWidth : mDrawSurface->Width();
  int height = mDisplay ? mDisplay->mHeight : mDrawSurface->Height();
  platform::Viewport7 viewport;
  viewport.width = uint32_t(std::clamp(width, 0, mDrawSurface->Width()));
  viewport.height = uint32_t(std::clamp(height, 0, mDrawSurface->Height()));
  mDevice->SetViewport(viewport);
}

// Returns false while the window is minimised or when there is no device. If the scene is already
// open it returns true at once, so the state below is set once per scene rather than once per
// draw. A failing SetRenderTarget sets the shared RenderTargetFailed flag and nothing is drawn; a
// success clears the flag.
bool D3DInterface::PreDraw() {
  using namespace platform;
  if (mHost->IsMinimized() || !mDevice) {
    return false;
  }
  if (mSceneOpen) {
    return true;
  }
  if (DDFailed(mDevice->SetRenderTarget(mDrawSurface, 0))) {
    RenderTargetFailed() = true;
    return false;
  }
  RenderTargetFailed() = false;
  mDevice->BeginScene();
  // Base state for 2D drawing: source-alpha blending, no lighting, point sampling without mipmaps,
  // clamped addressing, and no dithering, specular, depth test or depth writes. Culling is off, so
  // either winding draws.
  mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
  mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
  mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
  mDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
  mDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_POINT);
  mDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
  mDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
  mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  mDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  mDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  mDevice->SetRenderState(D3DRENDERSTATE_DITHERENABLE, 0);
  mDevice->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 0);
  mDevice->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 0);
  mDevice->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
  mDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
  mSceneOpen = true;
  // Matches the point filters just set, so the cache in SetLinearFilter agrees with the device.
  mLinearFilter = false;
  return true;
}

// With no scene open, only the flag is cleared.
void D3DInterface::EndScene() {
  if (mSceneOpen && mDevice) {
    mDevice->EndScene();
  }
  mSceneOpen = false;
}

// Normal mode blends over the destination by inverse source alpha; every other mode adds the
// source onto the destination. It uses mDevice without checking it, which PreDraw guarantees for
// the draws that call it.
void D3DInterface::SetupDrawMode(DrawMode mode) {
  using namespace platform;
  mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
  mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND,
                          mode != DRAWMODE_NORMAL ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
}

// Skips the device calls when the filter already matches. Each stage-state failure is recorded,
// but the cached value is updated either way.
void D3DInterface::SetLinearFilter(bool linear) {
  using namespace platform;
  if (linear == mLinearFilter) {
    return;
  }
  const char* step = linear ? "SetTextureStageState LINEAR" : "SetTextureStageState Point";
  uint32_t value = linear ? 2 : 1;
  CheckResult(mDevice->SetTextureStageState(0, D3DTSS_MINFILTER, value), step);
  CheckResult(mDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, value), step);
  CheckResult(mDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, value), step);
  mLinearFilter = linear;
}

// Ends an open scene, clearing the last error only in that case. Every image in mTexturedImages
// then loses its TextureData, and the device, Direct3D object and draw surface are released;
// mDirectDraw7 and mDisplay are kept.
void D3DInterface::Cleanup() {
  if (mSceneOpen) {
    if (mDevice) {
      mDevice->EndScene();
    }
    mSceneOpen = false;
    LastError().clear();
  }
  for (MemoryImage* image : mTexturedImages) {
    delete image->mTextureData;
    image->mTextureData = nullptr;
  }
  mTexturedImages.clear();
  mDevice.reset();
  mDirect3D.reset();
  mDrawSurface.reset();
}

// Frees texture data only for images recorded in mTexturedImages, removing them from the set. A
// null image or one never textured here is left untouched.
void D3DInterface::RemoveImageTexture(MemoryImage* image) {
  if (!image || !mTexturedImages.erase(image)) {
    return;
  }
  delete image->mTextureData;
  image->mTextureData = nullptr;
}

// Negative memory figures are treated as 0. A requested retest applies to this run only, because
// the flag is cleared before the test starts.
D3DTestResult D3DInterface::RunTest(DDInterface& display, int minVidMemory, int recVidMemory) {
  D3DTester tester(mHost, display.mHost);
  tester.mMinVidMemory = uint32_t(std::max(0, minVidMemory));
  tester.mRecVidMemory = uint32_t(std::max(0, recVidMemory));
  tester.mRetest = mRetestRequested;
  mRetestRequested = false;
  tester.Run(display.mDirectDraw7);
  D3DTestResult result;
  result.failure = tester.mFailure;
  result.warning = tester.mWarning;
  result.fresh = tester.mFreshResult;
  return result;
}

// ---- untextured draws ----

void D3DInterface::FillRect(const Rect& rect, const Color& color, DrawMode mode) {
  using namespace platform;
  if (!PreDraw()) {
    return;
  }
  SetupDrawMode(mode);
  uint32_t c = color.ToInt();
  // The half-pixel shift lines pixel centres up with the rectangle's integer edges. The strip
  // order top-left, bottom-left, top-right, bottom-right forms two triangles that cover it.
  float x0 = float(rect.mX) - 0.5f, y0 = float(rect.mY) - 0.5f;
  float w = float(rect.mWidth), h = float(rect.mHeight);
  TLVertex v[4] = {MakeTLVertex(x0, y0, c), MakeTLVertex(x0, y0 + h, c),
                   MakeTLVertex(x0 + w, y0, c), MakeTLVertex(x0 + w, y0 + h, c)};
  // Untextured draws unbind any texture, so only the vertex colour is drawn.
  CheckResult(mDevice->SetTexture(0, nullptr), "SetTexture NULL");
  CheckResult(mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, v, 4, 0),
              "DrawPrimitive (Rect)");
}

void D3DInterface::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                            DrawMode mode) {
  using namespace platform;
  if (!PreDraw()) {
    return;
  }
  SetupDrawMode(mode);
  uint32_t c = color.ToInt();
  // The third vertex, half a pixel past the end, adds a short segment after the end point so that
  // the end point itself is covered.
  TLVertex v[3] = {MakeTLVertex(float(x1), float(y1), c), MakeTLVertex(float(x2), float(y2), c),
                   MakeTLVertex(float(x2 + 0.5), float(y2 + 0.5), c)};
  CheckResult(mDevice->SetTexture(0, nullptr), "SetTexture NULL");
  CheckResult(mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, v, 3, 0),
              "DrawPrimitive (Line)");
}

void D3DInterface::FillPoly(const Point* points, int count, const Rect* clip, const Color& color,
                            DrawMode mode, int offsetX, int offsetY) {
  using namespace platform;
  // Fewer than three points cannot form a polygon, so nothing is drawn. The offsets are added as
  // integers before the conversion to float.
  if (count < 3 || !points || !PreDraw()) {
    return;
  }
  SetupDrawMode(mode);
  CheckResult(mDevice->SetTexture(0, nullptr), "SetTexture NULL");
  uint32_t c = color.ToInt();
  VertexList list;
  for (int i = 0; i < count; ++i) {
    list.Add(MakeTLVertex(float(points[i].mX + offsetX), float(points[i].mY + offsetY), c));
  }
  // With a clip rectangle the fan goes through DrawClippedPolygon; without one, the points are
  // drawn as a triangle fan as given, which covers convex polygons correctly.
  if (clip) {
    DrawClippedPolygon(list, *clip);
  } else {
    CheckResult(mDevice->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, list.Data(),
                                       uint32_t(list.Count()), 0),
                "DrawPrimitive (FillPoly)");
  }
}

// Four passes alternate between a and b and end in a. Left and top keep x >= mX and y >= mY; right
// and bottom keep x < mX + mWidth and y < mY + mHeight, e.g. clip 10,10,20,20 keeps 10 <= x < 30.
// With fewer than three vertices left, nothing is drawn.
void D3DInterface::DrawClippedPolygon(const VertexList& list, const Rect& clip) {
  VertexList a = list, b;
  ClipPolygonMin(0, float(clip.mX), a, b);
  ClipPolygonMin(1, float(clip.mY), b, a);
  ClipPolygonMax(0, float(clip.mX + clip.mWidth), a, b);
  ClipPolygonMax(1, float(clip.mY + clip.mHeight), b, a);
  if (a.Count() > 2) {
    CheckResult(mDevice->DrawPrimitive(platform::D3DPT_TRIANGLEFAN, platform::D3DFVF_TLVERTEX,
                                       a.Data(), uint32_t(a.Count()), 0),
                "DrawPrimitive (Tri) 2");
  }
}

// ---- textured draws ----

TextureData* D3DInterface::PrepareDraw(Image* image, DrawMode mode, bool linear) {
  // Only a MemoryImage can carry texture data, so any other image, a missing device or a failed
  // texture draws nothing. The scene is opened before the texture is prepared, and blend and
  // filter are set afterwards.
  auto* memory = dynamic_cast<MemoryImage*>(image);
  if (!memory || !PreDraw() || !PrepareTexture(memory)) {
    return nullptr;
  }
  SetupDrawMode(mode);
  SetLinearFilter(linear);
  return memory->mTextureData;
}

void D3DInterface::Blit(Image* image, float x, float y, const Rect& source, const Color& color,
                        DrawMode mode, bool linear) {
  if (TextureData* data = PrepareDraw(image, mode, linear)) {
    data->Blit(*this, x, y, source, color.ToInt());
  }
}

void D3DInterface::BlitTransformed(Image* image, const Rect* clip, const Color& color,
                                   DrawMode mode, const Rect& source, const Transform3x3& matrix,
                                   bool linear, float x, float y, bool centred) {
  if (TextureData* data = PrepareDraw(image, mode, linear)) {
    data->BlitTransformed(*this, matrix, source, color.ToInt(), clip, x, y, centred);
  }
}

void D3DInterface::BlitTriangles(const TriVertex (*triangles)[3], int count, const Color& color,
                                 DrawMode mode, Image* image, float offsetX, float offsetY,
                                 bool linear) {
  if (TextureData* data = PrepareDraw(image, mode, linear)) {
    data->BlitTriangles(*this, triangles, count, color.ToInt(), offsetX, offsetY);
  }
}

void D3DInterface::BlitMirrored(Image* image, float x, float y, const Rect& source,
                                const Color& color, DrawMode mode, bool linear) {
  // The steps, taken in order, shift by minus the width, flip x and move to x,y. Source x 0 then
  // lands at x + width and source x width at x, so the mirrored picture covers the same area as a
  // plain blit.
  Transform3x3 m;
  m.Translate(-float(source.mWidth), 0.0f);
  m.Scale(-1.0f, 1.0f);
  m.Translate(x, y);
  BlitTransformed(image, nullptr, color, mode, source, m, linear, 0.0f, 0.0f, false);
}

void D3DInterface::BlitAtFloat(Image* image, float x, float y, const Rect& source,
                               const Color& color, const Rect& clip, DrawMode mode) {
  Transform3x3 m;
  m.Translate(x, y);
  BlitTransformed(image, &clip, color, mode, source, m, true, 0.0f, 0.0f, false);
}

void D3DInterface::BlitStretched(Image* image, const Rect& dest, const Rect& source,
                                 const Rect& clip, const Color& color, DrawMode mode,
                                 bool unfiltered, bool mirrored) {
  // An empty source draws nothing and avoids a division by zero. The scale maps the source size to
  // the dest size, e.g. 32 to 64 wide gives sx 2. Mirroring shifts by the source width before the
  // negative scale, and unfiltered turns linear filtering off.
  if (source.mWidth <= 0 || source.mHeight <= 0) {
    return;
  }
  Transform3x3 m;
  float sx = float(dest.mWidth) / float(source.mWidth);
  float sy = float(dest.mHeight) / float(source.mHeight);
  if (mirrored) {
    m.Translate(-float(source.mWidth), 0.0f);
    sx = -sx;
  }
  m.Scale(sx, sy);
  m.Translate(float(dest.mX), float(dest.mY));
  BlitTransformed(image, &clip, color, mode, source, m, !unfiltered, 0.0f, 0.0f, false);
}

void D3DInterface::BlitRotated(Image* image, float x, float y, const Rect& clip, const Color& color,
                               DrawMode mode, double angle, float centreX, float centreY,
                               const Rect& source) {
  // Rotates about centreX,centreY of the source. That point is moved to the origin, turned by
  // angle, then moved to x + centreX, y + centreY, so it lands where an unrotated blit at x,y
  // would put it. Rotated blits are always filtered.
  Transform3x3 m;
  m.Translate(-centreX, -centreY);
  m.Rotate(float(angle));
  m.Translate(x + centreX, y + centreY);
  BlitTransformed(image, &clip, color, mode, source, m, true, 0.0f, 0.0f, false);
}

// ---- textures ----

bool D3DInterface::PrepareTexture(MemoryImage* image) {
  // New texture data is attached and recorded on first use, and the image's purge flag is read
  // only then. The textures are rebuilt when there are none yet or when size, change count or
  // hints differ from those stored in the data.
  if (!image || !mDevice) {
    return false;
  }
  bool made = false;
  bool purge = false;
  if (!image->mTextureData) {
    mTexturedImages.insert(image);
    image->mTextureData = new TextureData();
    purge = image->mPurgePending;
    made = true;
  }
  TextureData* data = image->mTextureData;
  if (data->mKind == 0 || data->mWidth != image->GetWidth() ||
      data->mHeight != image->GetHeight() || data->mChangeCount != image->GetChangeCount() ||
      data->mTextureHints != image->mTextureHints) {
    data->CheckCreateTextures(*image, *this);
  }
  // The image's pixels are released only on the call that created the data, and only if textures
  // were made.
  if (made && purge && data->mKind != 0) {
    image->ReleaseBits(); // the textures now hold the picture
  }
  // mKind 0 means no usable textures.
  return data->mKind != 0;
}

std::shared_ptr<platform::DirectDrawSurface>
D3DInterface::CreateTextureSurface(int width, int height, TextureFormatKind kind) {
  using namespace platform;
  // Unbinds the current texture before making a new surface; if that fails, null is returned with
  // the error recorded.
  if (CheckResult(mDevice->SetTexture(0, nullptr), "SetTexture NULL")) {
    return nullptr;
  }
  SurfaceDesc desc;
  desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
  desc.width = width;
  desc.height = height;
  desc.caps = DDSCAPS_TEXTURE;
  // A texture-managed surface in the pixel format of kind. A failed CreateSurface returns null
  // without recording an error.
  desc.caps2 = DDSCAPS2_D3DTEXTUREMANAGE;
  desc.pixelFormat = MakeTexturePixelFormat(kind);
  std::shared_ptr<DirectDrawSurface> texture;
  if (!mDirectDraw7 || DDFailed(mDirectDraw7->CreateSurface(desc, texture))) {
    return nullptr;
  }
  return texture;
}

void D3DInterface::CopyImageToTexture(platform::DirectDrawSurface* texture, MemoryImage& image,
                                      int x, int y, int width, int height, TextureFormatKind kind) {
  using namespace platform;
  // Copies the image rectangle at x,y of width x height into the locked texture. If the rectangle
  // runs past the image's right or bottom edge it is cut, and the whole texture is zeroed first so
  // the uncovered texels hold zero.
  SurfaceDesc locked;
  if (CheckResult(texture->Lock(locked, DDLOCK_WAIT | DDLOCK_WRITEONLY), "Lock Texture")) {
    return;
  }
  int cw = std::min(width, image.GetWidth() - x);
  int ch = std::min(height, image.GetHeight() - y);
  auto* texels = static_cast<uint8_t*>(locked.surface);
  if (cw < width || ch < height) {
    std::memset(texels, 0, size_t(locked.pitch) * locked.height);
  }
  // Never past the texture, whatever the piece layout says.
  cw = std::min(cw, locked.width);
  ch = std::min(ch, locked.height);
  // Kinds other than A4R4G4B4 and R5G6B5 are written as 32-bit ARGB. When the cut size is zero or
  // negative nothing is copied, but the texture is still unlocked.
  if (cw > 0 && ch > 0) {
    switch (kind) {
    case TEXTURE_A4R4G4B4:
      CopyToArgb4444(texels, locked.pitch, image, x, y, cw, ch);
      break;
    case TEXTURE_R5G6B5:
      CopyToRgb565(texels, locked.pitch, image, x, y, cw, ch);
      break;
    default:
      CopyToArgb32(texels, locked.pitch, image, x, y, cw, ch);
      break;
    }
  }
  CheckResult(texture->Unlock(), "Texture Unlock");
}

// Reads each piece of the grid back into the image's pixels; the piece at column c, row r starts
// at c*mPieceWidth, r*mPieceHeight. The copy size is the smallest of the piece, the rest of the
// image and the locked surface. A missing piece or a failed lock returns false at once, with the
// pieces already read left copied; failed unlocks are only recorded.
bool D3DInterface::CopyTexturesToImage(MemoryImage* image) {
  using namespace platform;
  TextureData* data = image ? image->mTextureData : nullptr;
  if (!data || data->mKind == 0) {
    return false;
  }
  uint32_t* bits = image->GetBits();
  int width = image->GetWidth(), height = image->GetHeight();
  for (int row = 0; row < data->mRows; ++row) {
    for (int column = 0; column < data->mColumns; ++column) {
      // Pieces are stored row by row: column 1 of row 2 in a 3-column grid is index 7.
      TexturePiece& piece = data->mPieces[size_t(column + row * data->mColumns)];
      if (!piece.texture) {
        return false;
      }
      SurfaceDesc locked;
      if (CheckResult(piece.texture->Lock(locked, DDLOCK_WAIT | DDLOCK_READONLY), "Lock Texture")) {
        return false;
      }
      int x = column * data->mPieceWidth, y = row * data->mPieceHeight;
      int w = std::min({piece.width, width - x, locked.width});
      int h = std::min({piece.height, height - y, locked.height});
      const auto* texels = static_cast<const uint8_t*>(locked.surface);
      if (w > 0 && h > 0) {
        switch (data->mKind) {
        case TEXTURE_A4R4G4B4:
          CopyFromArgb4444(texels, locked.pitch, bits, width, x, y, w, h);
          break;
        case TEXTURE_R5G6B5:
          CopyFromRgb565(texels, locked.pitch, bits, width, x, y, w, h);
          break;
        default:
          CopyFromArgb32(texels, locked.pitch, bits, width, x, y, w, h);
          break;
        }
      }
      CheckResult(piece.texture->Unlock(), "Texture Unlock");
    }
  }
  return true;
}

} // namespace Lark
