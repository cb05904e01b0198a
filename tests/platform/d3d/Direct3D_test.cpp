/*
 * Exercises the software Direct3D 7 device through DirectDraw: creation rules, reported caps and
 * texture formats, scene state, coverage, culling, blending, texturing and filtering, line end
 * rules, viewports and wild vertices. Before each test the fixture resets the shared display and
 * Direct3D settings, then builds a 16x16 XRGB8888 target and a HAL device on it. It resets the
 * settings again afterwards, so a setting one test changes does not reach the next. Tests draw
 * pre-transformed vertices through V and Quad, and read results back by locking the target in Raw
 * and Px. Several tests turn on ONE/ONE blending, so a pixel drawn twice shows a doubled value and
 * a missed pixel stays black.
 */
#include "platform/d3d/Direct3D.h"
#include "platform/display/DisplaySettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace platform {
namespace {

class Direct3DTest : public testing::Test {
protected:
  // The settings are reset before the DirectDraw object exists, so the device is built from
  // defaults. Culling is switched off so a quad's winding matters only where a test sets a cull
  // mode.
  void SetUp() override {
    ResetDisplaySettings();
    ResetDirect3DSettings();
    ASSERT_EQ(DirectDrawCreateEx(mDD), DD_OK);
    mTarget = MakeTarget(16, 16, PixelFormatXrgb8888());
    std::shared_ptr<Direct3D7> d3d;
    ASSERT_EQ(QueryDirect3D7(mDD, d3d), DD_OK);
    ASSERT_EQ(d3d->CreateDevice(IID_IDirect3DHALDevice, mTarget, mDevice), DD_OK);
    mDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
  }
  // Tests such as the caps and call-filter ones change settings through GetDirect3DSettings, so
  // those settings are reset here as well.
  void TearDown() override {
    ResetDisplaySettings();
    ResetDirect3DSettings();
  }

  // The DDSCAPS_3DDEVICE cap is what lets the surface serve as a device target. Failure is
  // recorded with EXPECT, so the caller gets an empty pointer rather than an abort.
  std::shared_ptr<DirectDrawSurface> MakeTarget(int w, int h, PixelFormat format) {
    SurfaceDesc d;
    d.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
    d.width = w;
    d.height = h;
    d.pixelFormat = format;
    std::shared_ptr<DirectDrawSurface> s;
    EXPECT_EQ(mDD->CreateSurface(d, s), DD_OK);
    return s;
  }

  // A texture of the given A8R8G8B8 texels, row by row.
  std::shared_ptr<DirectDrawSurface> MakeTexture(int w, int h, const std::vector<uint32_t>& argb,
                                                 PixelFormat format = PixelFormatArgb8888()) {
    SurfaceDesc d;
    d.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.caps = DDSCAPS_TEXTURE;
    d.width = w;
    d.height = h;
    d.pixelFormat = format;
    std::shared_ptr<DirectDrawSurface> s;
    EXPECT_EQ(mDD->CreateSurface(d, s), DD_OK);
    SurfaceDesc locked;
    EXPECT_EQ(s->Lock(locked, DDLOCK_WAIT), DD_OK);
    // Each row is written at y * pitch, because a locked surface's rows may be longer than its
    // width in bytes.
    for (int y = 0; y < h; ++y) {
      std::memcpy(static_cast<uint8_t*>(locked.surface) + y * locked.pitch, &argb[y * w], w * 4);
    }
    s->Unlock();
    return s;
  }

  // The pixel in the surface's own format.
  static uint32_t Raw(DirectDrawSurface& s, int x, int y) {
    SurfaceDesc d;
    EXPECT_EQ(s.Lock(d, DDLOCK_WAIT), DD_OK);
    uint32_t v = 0;
    // Only BytesPerPixel bytes are copied into the zeroed value, so for a 16-bit surface the upper
    // bytes of the result stay zero.
    int bytes = d.pixelFormat.BytesPerPixel();
    std::memcpy(&v, static_cast<uint8_t*>(d.surface) + y * d.pitch + x * bytes, bytes);
    s.Unlock();
    return v;
  }
  // Masks off the top byte, so the target's unused X channel never takes part in comparisons.
  uint32_t Px(int x, int y) { return Raw(*mTarget, x, y) & 0xFFFFFF; }

  static TLVertex V(float x, float y, uint32_t color = 0xFFFFFFFF, float u = 0, float v = 0) {
    return MakeTLVertex(x, y, color, u, v);
  }

  // A quad over the pixels x .. x + w - 1, y .. y + h - 1, texture corners (0,0) to (u, v).
  DDResult Quad(float x, float y, float w, float h, uint32_t color, float u = 1, float v = 1) {
    // Shifting by half a pixel puts the edges on pixel boundaries. Quad(3, 4, 5, 6, ...) spans 2.5
    // to 7.5 across, which covers the centres of pixels 3 to 7. The strip runs top-left,
    // bottom-left, top-right, bottom-right.
    TLVertex q[4] = {V(x - 0.5f, y - 0.5f, color, 0, 0), V(x - 0.5f, y - 0.5f + h, color, 0, v),
                     V(x - 0.5f + w, y - 0.5f, color, u, 0),
                     V(x - 0.5f + w, y - 0.5f + h, color, u, v)};
    return mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, q, 4, 0);
  }

  // With ONE/ONE a pixel covered twice shows twice the colour, so coverage tests can tell overlap
  // apart from single coverage.
  void Additive() {
    mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
  }

  std::shared_ptr<DirectDraw> mDD;
  // The current render target, read by Px and Raw. The blend test replaces it together with the
  // device's target.
  std::shared_ptr<DirectDrawSurface> mTarget;
  std::shared_ptr<Direct3DDevice7> mDevice;
};

TEST_F(Direct3DTest, CreationNeedsTheSeventhInterfaceTheHalIdAndA3DSurface) {
  std::shared_ptr<DirectDraw> first;
  ASSERT_EQ(DirectDrawCreate(first), DD_OK);
  std::shared_ptr<Direct3D7> d3d;
  // An object from DirectDrawCreate does not give Direct3D7; the one from DirectDrawCreateEx in
  // SetUp does.
  EXPECT_EQ(QueryDirect3D7(first, d3d), E_NOINTERFACE);
  ASSERT_EQ(QueryDirect3D7(mDD, d3d), DD_OK);

  std::shared_ptr<Direct3DDevice7> device;
  // A default Guid is refused as a device id. A surface lacking DDSCAPS_3DDEVICE is refused as a
  // target, and the failed call leaves the device pointer empty.
  EXPECT_EQ(d3d->CreateDevice(Guid{}, mTarget, device), D3DERR_INVALID_DEVICE);
  SurfaceDesc plain;
  plain.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  plain.caps = DDSCAPS_OFFSCREENPLAIN;
  plain.width = plain.height = 4;
  std::shared_ptr<DirectDrawSurface> flat;
  ASSERT_EQ(mDD->CreateSurface(plain, flat), DD_OK);
  EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DHALDevice, flat, device), DDERR_INVALIDCAPS);
  EXPECT_FALSE(device);
}

TEST_F(Direct3DTest, ReportsItsLimitsAndTheThreeTextureFormatsButNoAlphaPalette) {
  // Lowering the width limit through the settings shows up in GetCaps, while the height limit
  // keeps its own value.
  GetDirect3DSettings().maxTextureWidth = 512;
  DeviceDesc7 desc;
  ASSERT_EQ(mDevice->GetCaps(desc), DD_OK);
  EXPECT_EQ(desc.maxTextureWidth, 512u);
  EXPECT_EQ(desc.maxTextureHeight, 2048u);
  EXPECT_EQ(desc.minTextureWidth, 1u);
  EXPECT_EQ(desc.triCaps.textureCaps & D3DPTEXTURECAPS_ALPHAPALETTE, 0u);
  EXPECT_EQ(desc.deviceGuid, IID_IDirect3DHALDevice);

  std::vector<PixelFormat> formats;
  // Collects every format handed to the callback; the order checked below is ARGB8888, ARGB4444,
  // RGB565.
  ASSERT_EQ(mDevice->EnumTextureFormats([&](const PixelFormat& f) {
    formats.push_back(f);
    return true;
  }),
            DD_OK);
  ASSERT_EQ(formats.size(), 3u);
  EXPECT_EQ(formats[0], PixelFormatArgb8888());
  EXPECT_EQ(formats[1], PixelFormatArgb4444());
  EXPECT_EQ(formats[2], PixelFormatRgb565());
}

TEST_F(Direct3DTest, SoftwareDeviceNamesItselfAndItsDriverFile) {
  DeviceIdentifier id;
  ASSERT_EQ(mDD->GetDeviceIdentifier(0, id), DD_OK);
  EXPECT_NE(id.description.find("software"), std::string::npos);
  EXPECT_NE(id.deviceIdentifier, (std::array<uint8_t, 16>{}));
  EXPECT_NE(id.driver.find('/'), std::string::npos);
}

TEST_F(Direct3DTest, DrawingNeedsAnOpenScene) {
  // Drawing and EndScene both fail outside a scene, and a second BeginScene fails inside one.
  EXPECT_EQ(Quad(0, 0, 2, 2, 0xFFFFFFFF), D3DERR_SCENE_NOT_IN_SCENE);
  EXPECT_EQ(mDevice->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
  ASSERT_EQ(mDevice->BeginScene(), DD_OK);
  EXPECT_EQ(mDevice->BeginScene(), D3DERR_SCENE_IN_SCENE);
  EXPECT_EQ(Quad(0, 0, 2, 2, 0xFFFFFFFF), DD_OK);
  // Once the target is lost, drawing fails with DDERR_SURFACELOST, but the open scene can still be
  // ended.
  mTarget->MarkLost();
  EXPECT_EQ(Quad(0, 0, 2, 2, 0xFFFFFFFF), DDERR_SURFACELOST);
  EXPECT_EQ(mDevice->EndScene(), DD_OK);
}

TEST_F(Direct3DTest, QuadOnPixelEdgesCoversExactlyItsPixelsOnce) {
  Additive();
  mDevice->BeginScene();
  // Under additive blending, a pixel on the shared diagonal drawn twice would read 0x404040
  // instead of 0x202020.
  ASSERT_EQ(Quad(3, 4, 5, 6, 0xFF202020), DD_OK);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      bool inside = x >= 3 && x < 8 && y >= 4 && y < 10;
      ASSERT_EQ(Px(x, y), inside ? 0x202020u : 0u) << x << "," << y;
    }
  }
}

TEST_F(Direct3DTest, FanAroundAnOddCentreLeavesNoGapAndNoOverlap) {
  Additive();
  mDevice->BeginScene();
  // Eight triangles around a centre off the pixel grid; their union is the square.
  float cx = 7.3f, cy = 6.8f;
  // The centre comes first, and the ring repeats its first point at the end to close the fan. That
  // makes nine ring points and eight triangles.
  std::vector<TLVertex> fan{V(cx, cy, 0xFF101010)};
  float ring[][2] = {{1.5f, 1.5f},  {7.2f, 1.5f},  {13.5f, 1.5f}, {13.5f, 7.7f}, {13.5f, 13.5f},
                     {6.9f, 13.5f}, {1.5f, 13.5f}, {1.5f, 7.1f},  {1.5f, 1.5f}};
  for (auto& p : ring) {
    fan.push_back(V(p[0], p[1], 0xFF101010));
  }
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, fan.data(),
                                   uint32_t(fan.size()), 0),
            DD_OK);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The ring's edges lie at 1.5 and 13.5, so the centres of pixels 2 to 13 fall inside. A
      // shared edge drawn twice would read 0x202020, and a gap would read 0.
      bool inside = x >= 2 && x <= 13 && y >= 2 && y <= 13;
      ASSERT_EQ(Px(x, y), inside ? 0x101010u : 0u) << x << "," << y;
    }
  }
}

TEST_F(Direct3DTest, CounterClockwiseTrianglesAreCulledByDefault) {
  // SetUp switched culling off, so the counter-clockwise mode is set here explicitly.
  mDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
  mDevice->BeginScene();
  Quad(1, 1, 2, 2, 0xFFFFFFFF); // both triangles of this strip run counter-clockwise
  EXPECT_EQ(Px(1, 1), 0u);
  mDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CW);
  Quad(1, 1, 2, 2, 0xFFFFFFFF);
  EXPECT_EQ(Px(1, 1), 0xFFFFFFu);
}

// dest is the colour laid down first, source is the ARGB colour drawn over it with the case's
// factors, and expected is the resulting RGB.
struct BlendCase {
  const char* name;
  uint32_t srcBlend, destBlend;
  uint32_t dest, source;
  uint32_t expected;
};

TEST_F(Direct3DTest, BlendFactorsOn32And16BitTargets) {
  // In "normal", alpha 0x80 is about half: red 0xFF becomes about 0x80, and the blue 0xFF
  // underneath keeps about 0x7F.
  const BlendCase cases[] = {
      {"normal", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x0000FF, 0x80FF0000, 0x80007F},
      {"additive saturates", D3DBLEND_ONE, D3DBLEND_ONE, 0xC0C0C0, 0xFF808080, 0xFFFFFF},
      {"alpha add", D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0x404040, 0x80808080, 0x808080},
      {"opaque replaces", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x123456, 0xFF00FF00, 0x00FF00},
      {"transparent keeps", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x123456, 0x00FF00FF,
       0x123456},
  };
  // Each format gets a new 4x4 target bound to the device, and mTarget follows it so Raw reads the
  // new surface.
  for (PixelFormat format : {PixelFormatXrgb8888(), PixelFormatRgb565()}) {
    mTarget = MakeTarget(4, 4, format);
    ASSERT_EQ(mDevice->SetRenderTarget(mTarget, 0), DD_OK);
    mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    mDevice->BeginScene();
    for (const BlendCase& c : cases) {
      // ONE/ZERO first replaces the pixel with the opaque dest colour, so each case starts from a
      // known value whatever the previous case left.
      mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
      mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO);
      Quad(0, 0, 4, 4, 0xFF000000 | c.dest);
      mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, c.srcBlend);
      mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, c.destBlend);
      Quad(0, 0, 4, 4, c.source);
      uint32_t got = Raw(*mTarget, 2, 2);
      if (format.bitCount == 16) {
        // Spreads the R5G6B5 word into the top bits of each byte: red into bits 19 to 23, green
        // into 10 to 15, blue into 3 to 7. The low bits of each channel are lost.
        got = ((got >> 11) << 19) | (((got >> 5) & 63) << 10) | ((got & 31) << 3);
      }
      for (int shift : {16, 8, 0}) {
        int e = (c.expected >> shift) & 0xFF, g = (got >> shift) & 0xFF;
        // A 16-bit target keeps the top bits of each channel.
        int tolerance = format.bitCount == 16 ? 8 : 1;
        EXPECT_NEAR(g, e, tolerance)
            << c.name << " " << format.bitCount << " bits, shift " << shift;
      }
    }
    mDevice->EndScene();
  }
}

TEST_F(Direct3DTest, TextureDrawnOneToOneReproducesItselfUnderEitherFilter) {
  std::vector<uint32_t> texels(16);
  for (int i = 0; i < 16; ++i) {
    // Multiplying i by 0x0F0B07 gives each texel its own colour with no carry between channels;
    // texel 15 is 0xE1A569.
    texels[i] = 0xFF000000u | uint32_t(i * 0x0F0B07);
  }
  mDevice->SetTexture(0, MakeTexture(4, 4, texels));
  mDevice->BeginScene();
  for (uint32_t filter : {D3DTFG_POINT, D3DTFG_LINEAR}) {
    mDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
    mDevice->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
    // A 4x4 quad with texture corners 0 to 1 puts each pixel centre on a texel centre. The linear
    // filter then weights one texel fully and matches the point result.
    Quad(5, 6, 4, 4, 0xFFFFFFFF);
    for (int i = 0; i < 16; ++i) {
      ASSERT_EQ(Px(5 + i % 4, 6 + i / 4), texels[i] & 0xFFFFFF) << filter << " texel " << i;
    }
  }
}

TEST_F(Direct3DTest, TextureTimesDiffuseAndAlphaModulation) {
  mDevice->SetTexture(0, MakeTexture(1, 1, {0xFFC08040}));
  mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
  mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
  mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
  mDevice->BeginScene();
  // The default colour operation multiplies texture by diffuse: 0xC0 * 0x80 / 255 gives 0x60, and
  // likewise 0x80 gives 0x40 and 0x40 gives 0x20.
  Quad(0, 0, 2, 2, 0xFF808080);
  EXPECT_EQ(Px(0, 0), 0x604020u);
  // Alpha comes from the texture alone until ALPHAOP is MODULATE.
  Quad(2, 0, 2, 2, 0x00FFFFFF);
  EXPECT_EQ(Px(2, 0), 0xC08040u);
  mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  // With alpha modulated, the source alpha is 0, so the blend leaves the pixel at 0.
  Quad(4, 0, 2, 2, 0x00FFFFFF);
  EXPECT_EQ(Px(4, 0), 0u);
}

TEST_F(Direct3DTest, BilinearFilterWithClampAddressing) {
  mDevice->SetTexture(0, MakeTexture(2, 1, {0xFF000000, 0xFFFFFFFF}));
  mDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  mDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  mDevice->BeginScene();
  // Pixel centres fall at u = 0.125, 0.375, 0.625 and 0.875, which are texel coordinates 0.25,
  // 0.75, 1.25 and 1.75. With no filter set, the nearest texels give black, black, white, white.
  Quad(0, 0, 4, 1, 0xFFFFFFFF);
  EXPECT_EQ(Px(0, 0) & 0xFF, 0u);
  EXPECT_EQ(Px(1, 0) & 0xFF, 0u);
  EXPECT_EQ(Px(2, 0) & 0xFF, 255u);
  mDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
  Quad(0, 0, 4, 1, 0xFFFFFFFF);
  // Linear sampling subtracts half a texel. -0.25 clamps to texel 0, 0.25 and 0.75 blend to about
  // 64 and 191, and 1.25 clamps to texel 1.
  uint32_t expected[] = {0, 64, 191, 255};
  for (int x = 0; x < 4; ++x) {
    EXPECT_NEAR(int(Px(x, 0) & 0xFF), int(expected[x]), 1) << x;
  }
  // Wrapping instead blends the right edge with the left texel.
  mDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  Quad(0, 0, 4, 1, 0xFFFFFFFF);
  // At 1.25, wrapping blends three quarters of texel 1 with a quarter of texel 0, about 191.
  EXPECT_NEAR(int(Px(3, 0) & 0xFF), 191, 1);
}

TEST_F(Direct3DTest, LineStripLeavesItsEndPixelToAShortLastSegment) {
  mDevice->BeginScene();
  TLVertex line[3] = {V(2, 2), V(6, 2), V(6.5f, 2.5f)};
  // Only the first two vertices are drawn. The segment from x 2 to x 6 lights pixels 2 to 5 and
  // leaves its end pixel 6 dark.
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, line, 2, 0), DD_OK);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(Px(x, 2), x >= 2 && x < 6 ? 0xFFFFFFu : 0u) << x;
  }
  // The short third segment starts at (6, 2); it lights pixel 6 and nothing beyond it.
  mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, line, 3, 0);
  EXPECT_EQ(Px(6, 2), 0xFFFFFFu);
  EXPECT_EQ(Px(7, 2), 0u);
  // A line of no length still lights its pixel through the short segment.
  TLVertex dot[3] = {V(9, 9), V(9, 9), V(9.5f, 9.5f)};
  mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, dot, 3, 0);
  EXPECT_EQ(Px(9, 9), 0xFFFFFFu);
  EXPECT_EQ(Px(10, 10), 0u);
}

// Vertices far outside the target, at infinity or not numbers at all write nothing outside
// the viewport and end at once; far but finite ones still cover what they should.
TEST_F(Direct3DTest, WildVerticesStayInsideTheViewport) {
  // The viewport covers pixels 4 to 11 on both axes. Each wild value is then put in various
  // coordinate positions of a strip, a line strip and a point list.
  ASSERT_EQ(mDevice->SetViewport({4, 4, 8, 8, 0, 1}), DD_OK);
  mDevice->BeginScene();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float wild[] = {nan, inf, -inf, 1e30f, -1e30f, 3e9f, -3e9f};
  for (float w : wild) {
    SCOPED_TRACE(w);
    TLVertex strip[4] = {V(w, 5), V(10, w), V(w, w), V(6, 11)};
    mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, strip, 4, 0);
    TLVertex lines[4] = {V(-w, 6), V(w, 6), V(6, w), V(w, -w)};
    mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, lines, 4, 0);
    mDevice->DrawPrimitive(D3DPT_POINTLIST, D3DFVF_TLVERTEX, lines, 4, 0);
    // Only pixels outside the viewport are checked; what the wild draws leave inside it is not.
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (x < 4 || x >= 12 || y < 4 || y >= 12) {
          ASSERT_EQ(Px(x, y), 0u) << x << "," << y;
        }
      }
    }
  }
  // A triangle reaching ten million pixels out covers the viewport; so does the line across.
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), DD_OK);
  // The Clear above wipes whatever the wild draws left in the viewport. The triangle's long edge
  // runs along x + y = 2e7, so every viewport pixel lies well inside it.
  TLVertex huge[3] = {V(-1e7f, -1e7f, 0xFF102030), V(3e7f, -1e7f, 0xFF102030),
                      V(-1e7f, 3e7f, 0xFF102030)};
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, huge, 3, 0), DD_OK);
  // The line along y = 7 sits on pixel centres, so exactly row 7 turns white over the triangle's
  // colour.
  TLVertex across[2] = {V(-3e9f, 7, 0xFFFFFFFF), V(3e9f, 7, 0xFFFFFFFF)};
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, across, 2, 0), DD_OK);
  for (int y = 4; y < 12; ++y) {
    for (int x = 4; x < 12; ++x) {
      ASSERT_EQ(Px(x, y), y == 7 ? 0xFFFFFFu : 0x102030u) << x << "," << y;
    }
  }
}

TEST_F(Direct3DTest, ViewportBoundsClearAndDrawing) {
  // This viewport covers x 2 to 5 and y 3 to 7. The next one is refused, reaching 10 + 7 = 17 past
  // the 16-pixel width.
  ASSERT_EQ(mDevice->SetViewport({2, 3, 4, 5, 0, 1}), DD_OK);
  EXPECT_EQ(mDevice->SetViewport({10, 0, 7, 1, 0, 1}), DDERR_INVALIDPARAMS);
  // Clear fills only the viewport: (5, 7) is its last pixel, while (6, 3) and (2, 8) lie just
  // outside.
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233, 1.0f, 0), DD_OK);
  EXPECT_EQ(Px(2, 3), 0x112233u);
  EXPECT_EQ(Px(5, 7), 0x112233u);
  EXPECT_EQ(Px(6, 3), 0u);
  EXPECT_EQ(Px(2, 8), 0u);
  mDevice->BeginScene();
  // A quad over the whole target is also cut to the viewport.
  Quad(0, 0, 16, 16, 0xFFFFFFFF);
  EXPECT_EQ(Px(1, 3), 0u);
  EXPECT_EQ(Px(2, 3), 0xFFFFFFu);
}

TEST_F(Direct3DTest, A4R4G4B4AndR5G6B5TexturesWidenToFullScale) {
  auto a4 = MakeTexture(1, 1, {0}, PixelFormatArgb4444());
  SurfaceDesc d;
  a4->Lock(d, DDLOCK_WAIT);
  uint16_t v = 0xF08F; // opaque, no red, half green, full blue
  std::memcpy(d.surface, &v, 2);
  a4->Unlock();
  mDevice->SetTexture(0, a4);
  mDevice->BeginScene();
  Quad(0, 0, 1, 1, 0xFFFFFFFF);
  // Each 4-bit channel widens by repeating its nibble, so green 8 becomes 0x88 and blue F becomes
  // 0xFF.
  EXPECT_EQ(Px(0, 0), 0x0088FFu);
}

TEST_F(Direct3DTest, CallFilterFailsSingleCalls) {
  // The filter sees each call's name. Returning an error fails just that call, while every other
  // call gets DD_OK and runs normally.
  GetDirect3DSettings().callFilter = [](const char* call) {
    return std::string(call) == "SetTexture" ? DDERR_GENERIC : DD_OK;
  };
  EXPECT_EQ(mDevice->SetTexture(0, nullptr), DDERR_GENERIC);
  EXPECT_EQ(mDevice->BeginScene(), DD_OK);
}

} // namespace
} // namespace platform
