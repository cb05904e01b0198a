// The software device's quad road against its triangle road: the same quads (fills, plain,
// tinted, additive, scaled, mirrored and clipped blits; strips and fans; every texture and
// target layout) drawn once as a quad and once as its two triangles onto equal random
// targets must leave the same pixels. Quads the road does not take draw nothing.
#include "platform/d3d/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// Large enough for the clipped cases to reach past it: a quad at 30.5 with width 16 ends at 46.5.
constexpr int kTargetSize = 40;

// Pixels of a surface kept in memory, described as the device describes a locked surface.
struct Pixels {
  // Backing store of pitch times height bytes, including the slack at the end of each row.
  std::vector<uint8_t> bytes;
  // Points into bytes. Copying a Pixels copies this pointer as well, so a copy must repoint it at
  // its own bytes.
  RasterSurface surface;

  // Fills every byte, slack included, with 0 a fifth of the time, 255 a fifth of the time and a
  // random byte otherwise. This way extreme alphas and channel values turn up often.
  Pixels(int width, int height, const PixelFormat& format, std::mt19937& random) {
    surface.format = format;
    // Called once the format is set, and before surface.bytes is read for the pitch.
    surface.Describe();
    surface.width = width;
    surface.height = height;
    surface.pitch = width * surface.bytes + 8; // rows with slack, as surfaces may have
    bytes.resize(size_t(surface.pitch) * height);
    for (uint8_t& b : bytes) {
      const uint32_t pick = random() % 5;
      b = pick == 0 ? 0 : pick == 1 ? 255 : uint8_t(random());
    }
    surface.pixels = bytes.data();
  }
};

// The defaults give a 16x12 quad over a 16x12 texture, one texel per pixel, at integer corners. It
// is blended SRCALPHA/INVSRCALPHA, point sampled and clamped, with alpha modulated.
struct QuadCase {
  std::string name;
  bool textured = true;
  float x = 3, y = 5, w = 16, h = 12; // the quad's corner and size in pixels
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  uint32_t color = 0xFFFFFFFF;
  uint32_t srcBlend = D3DBLEND_SRCALPHA, destBlend = D3DBLEND_INVSRCALPHA;
  bool blend = true;
  bool linear = false;
  bool fan = false;
  bool swapDiagonal = false; // the strip starting at the top-right corner
  uint32_t address = D3DTADDRESS_CLAMP;
  uint32_t alphaOp = D3DTOP_MODULATE;
  int textureWidth = 16, textureHeight = 12;
};

std::vector<QuadCase> Cases() {
  std::vector<QuadCase> cases;
  // Each case starts from the defaults and applies only its own change.
  auto add = [&cases](const std::string& name, auto change) {
    QuadCase c;
    c.name = name;
    change(c);
    cases.push_back(c);
  };
  // Moving the corner back half a pixel puts the quad's edges on pixel boundaries; the unchanged
  // default instead puts pixel centres on its edges.
  add("plain blit on pixel edges", [](QuadCase& c) { c.x -= 0.5f, c.y -= 0.5f; });
  add("plain blit with centres on the edges", [](QuadCase&) {});
  add("blit at a fraction of a pixel", [](QuadCase& c) { c.x += 0.3f, c.y -= 0.7f; });
  add("bilinear blit at a fraction", [](QuadCase& c) {
    c.x += 0.3f, c.y -= 0.7f;
    c.linear = true;
  });
  add("bilinear blit on pixel edges", [](QuadCase& c) {
    c.x -= 0.5f, c.y -= 0.5f;
    c.linear = true;
  });
  add("bilinear blit on pixel edges, the right part of a power-of-two texture", [](QuadCase& c) {
    c.x -= 0.5f, c.y -= 0.5f;
    c.u0 = 0.5f, c.v0 = 0.25f;
    c.textureWidth = 32, c.textureHeight = 16;
    c.linear = true;
  });
  add("tinted blit", [](QuadCase& c) { c.color = 0xA0FF8040; });
  add("alpha-only tint", [](QuadCase& c) { c.color = 0x80FFFFFF; });
  add("tinted bilinear blit", [](QuadCase& c) {
    c.color = 0xC040A0FF;
    c.linear = true;
  });
  add("additive blit", [](QuadCase& c) { c.destBlend = D3DBLEND_ONE; });
  add("tinted additive blit", [](QuadCase& c) {
    c.destBlend = D3DBLEND_ONE;
    c.color = 0x9080FF20;
  });
  add("unblended blit", [](QuadCase& c) { c.blend = false; });
  add("alpha taken from the texture alone", [](QuadCase& c) {
    c.alphaOp = D3DTOP_SELECTARG1;
    c.color = 0x40FFFFFF;
  });
  add("one texel per pixel from inside a larger texture, odd width", [](QuadCase& c) {
    c.x -= 0.5f, c.y -= 0.5f, c.w = 13, c.h = 7;
    c.textureWidth = 64, c.textureHeight = 32;
    // A width of 13 over a 64-texel texture spans 13/64 in u, so each pixel still takes exactly
    // one texel.
    c.u0 = 0.25f, c.v0 = 0.5f, c.u1 = c.u0 + 13.0f / 64, c.v1 = c.v0 + 7.0f / 32;
  });
  add("one-to-one blit clipped on the left and top", [](QuadCase& c) { c.x = -5.5f, c.y = -3.5f; });
  // 30.5 + 16 reaches 46.5 and 33.5 + 12 reaches 45.5, both past the 40-pixel target.
  add("one-to-one blit clipped on the right and bottom",
      [](QuadCase& c) { c.x = 30.5f, c.y = 33.5f; });
  add("a single row", [](QuadCase& c) {
    c.x -= 0.5f, c.y -= 0.5f, c.h = 1;
    c.v1 = 1.0f / 12;
  });
  add("a single column", [](QuadCase& c) {
    c.x -= 0.5f, c.y -= 0.5f, c.w = 1;
    c.u1 = 1.0f / 16;
  });
  add("stretched twice as large", [](QuadCase& c) {
    c.x -= 0.5f, c.y -= 0.5f;
    // An 8x6 texture on the 16x12 quad gives each texel 2x2 pixels.
    c.textureWidth = 8, c.textureHeight = 6;
  });
  add("stretched up by an odd factor, bilinear", [](QuadCase& c) {
    c.w = 23, c.h = 17;
    c.textureWidth = 7, c.textureHeight = 5;
    c.linear = true;
  });
  add("shrunk, point", [](QuadCase& c) {
    c.w = 13, c.h = 9;
    c.textureWidth = 32, c.textureHeight = 24;
  });
  add("shrunk, bilinear", [](QuadCase& c) {
    c.w = 13, c.h = 9;
    c.textureWidth = 32, c.textureHeight = 24;
    c.linear = true;
  });
  add("part of the texture, mirrored", [](QuadCase& c) {
    // u runs from 0.75 down to 0.25, so the texture is mirrored left to right.
    c.u0 = 0.75f, c.u1 = 0.25f, c.v0 = 0.125f, c.v1 = 0.625f;
    c.w = 8, c.h = 6;
  });
  add("clipped on every side", [](QuadCase& c) {
    c.x = -6.5f, c.y = -3.25f, c.w = 52, c.h = 47;
    c.textureWidth = 26, c.textureHeight = 47;
  });
  add("wrapped texture repeated", [](QuadCase& c) {
    // Wrap addressing repeats the texture 2.5 times across and 1.5 times down.
    c.u1 = 2.5f, c.v1 = 1.5f;
    c.address = D3DTADDRESS_WRAP;
  });
  add("mirror addressing", [](QuadCase& c) {
    c.u0 = -1.0f, c.u1 = 1.0f;
    c.address = D3DTADDRESS_MIRROR;
    c.linear = true;
  });
  add("fan", [](QuadCase& c) { c.fan = true; });
  add("strip from the other diagonal", [](QuadCase& c) { c.swapDiagonal = true; });
  add("opaque fill", [](QuadCase& c) {
    c.textured = false;
    c.color = 0xFF336699;
  });
  add("translucent fill", [](QuadCase& c) {
    c.textured = false;
    c.color = 0x7F336699;
  });
  add("additive fill", [](QuadCase& c) {
    c.textured = false;
    c.color = 0x60FFC020;
    c.destBlend = D3DBLEND_ONE;
  });
  return cases;
}

// The quad's vertices in drawing order: a strip (top-left, bottom-left, top-right,
// bottom-right, or starting at the top-right) or a fan around the rectangle.
std::vector<TLVertex> Vertices(const QuadCase& c) {
  // For the default quad the corners are (3, 5) and (19, 17). u and v follow the corners, so u0 >
  // u1 mirrors the texture.
  const float l = c.x, t = c.y, r = c.x + c.w, b = c.y + c.h;
  const TLVertex tl = MakeTLVertex(l, t, c.color, c.u0, c.v0);
  const TLVertex bl = MakeTLVertex(l, b, c.color, c.u0, c.v1);
  const TLVertex tr = MakeTLVertex(r, t, c.color, c.u1, c.v0);
  const TLVertex br = MakeTLVertex(r, b, c.color, c.u1, c.v1);
  // The fan splits along the top-left to bottom-right diagonal. The default strip splits along
  // bottom-left to top-right, and the swapped strip along top-left to bottom-right.
  if (c.fan)
    return {tl, bl, br, tr};
  if (c.swapDiagonal)
    return {tr, tl, br, bl};
  return {tl, bl, tr, br};
}

// A fan splits into (0,1,2) and (0,2,3), a strip into (0,1,2) and (2,1,3). In the strip, the
// second triangle swaps its first two vertices to keep the winding of the first.
void DrawTriangles(const RasterState& s, const std::vector<TLVertex>& v, bool fan) {
  if (fan) {
    RasterTriangle(s, v[0], v[1], v[2]);
    RasterTriangle(s, v[0], v[2], v[3]);
  } else {
    RasterTriangle(s, v[0], v[1], v[2]);
    RasterTriangle(s, v[2], v[1], v[3]);
  }
}

RasterState StateOf(const QuadCase& c, const RasterSurface& target, const RasterSurface* texture) {
  RasterState s;
  s.target = target;
  // The clip rectangle is the whole target, and culling is off, so both windings draw unless a
  // test sets a mode.
  s.clip = {0, 0, target.width, target.height};
  // An untextured case passes no texture, so only the vertex colour is drawn.
  s.texture = c.textured ? texture : nullptr;
  s.blend = c.blend;
  s.srcBlend = c.srcBlend;
  s.destBlend = c.destBlend;
  s.alphaOp = c.alphaOp;
  s.addressU = s.addressV = c.address;
  s.linearMag = s.linearMin = c.linear;
  s.cullMode = D3DCULL_NONE;
  return s;
}

TEST(RasterQuadTest, DrawsTheTrianglesPixels) {
  const PixelFormat textureFormats[] = {PixelFormatArgb8888(), PixelFormatRgb565(),
                                        PixelFormatArgb4444(), PixelFormatXrgb8888()};
  const PixelFormat targetFormats[] = {PixelFormatXrgb8888(), PixelFormatArgb8888()};
  // A fixed seed keeps targets and textures the same on every run. All surfaces draw from this one
  // generator, so the order of cases also decides their contents.
  std::mt19937 random(2718);
  int compared = 0;
  for (const QuadCase& c : Cases())
    for (const PixelFormat& textureFormat : textureFormats)
      for (const PixelFormat& targetFormat : targetFormats) {
        const std::string what = c.name + ", texture " + std::to_string(textureFormat.bitCount) +
                                 " bits alpha " + std::to_string(textureFormat.alphaMask) +
                                 ", target alpha " + std::to_string(targetFormat.alphaMask);
        Pixels texture(c.textureWidth, c.textureHeight, textureFormat, random);
        Pixels expected(kTargetSize, kTargetSize, targetFormat, random);
        // The copy starts with the same bytes as expected, but its surface still points at
        // expected's bytes until the next line repoints it.
        Pixels actual = expected;
        actual.surface.pixels = actual.bytes.data();
        const std::vector<TLVertex> v = Vertices(c);
        // expected is drawn as two triangles, and actual in one RasterQuad call that must report
        // taking the quad.
        DrawTriangles(StateOf(c, expected.surface, &texture.surface), v, c.fan);
        ASSERT_TRUE(RasterQuad(StateOf(c, actual.surface, &texture.surface), v.data(), c.fan))
            << what;
        // Comparing through ReadArgb means that on the A8R8G8B8 target the written alpha must
        // match as well.
        for (int y = 0; y < kTargetSize; ++y)
          for (int x = 0; x < kTargetSize; ++x)
            ASSERT_EQ(ReadArgb(expected.surface, x, y), ReadArgb(actual.surface, x, y))
                << what << " at (" << x << ", " << y << ")";
        ++compared;
      }
  // 31 cases times four texture and two target formats give 248 comparisons; the bound catches
  // loops that ran over nothing.
  EXPECT_GT(compared, 100);
}

// A cull mode removes the quad exactly as it removes its two triangles.
TEST(RasterQuadTest, CullingFollowsTheWinding) {
  std::mt19937 random(5);
  QuadCase c;
  // Both cull modes are tried on strip and fan, and whatever a mode removes from the two
  // triangles, RasterQuad must remove alike.
  for (uint32_t cull : {D3DCULL_CW, D3DCULL_CCW})
    for (bool fan : {false, true}) {
      c.fan = fan;
      Pixels texture(c.textureWidth, c.textureHeight, PixelFormatArgb8888(), random);
      Pixels expected(kTargetSize, kTargetSize, PixelFormatXrgb8888(), random);
      Pixels actual = expected;
      actual.surface.pixels = actual.bytes.data();
      RasterState s = StateOf(c, expected.surface, &texture.surface);
      s.cullMode = cull;
      DrawTriangles(s, Vertices(c), fan);
      // The same state then draws the quad onto the copy. The bytes are compared whole, row slack
      // included.
      s.target = actual.surface;
      ASSERT_TRUE(RasterQuad(s, Vertices(c).data(), fan));
      EXPECT_EQ(expected.bytes, actual.bytes) << "cull " << cull << (fan ? " fan" : " strip");
    }
}

// Turned or sheared quads, mixed vertex colours, other blends, 16-bit targets and device
// faults are left to the triangles, untouched.
TEST(RasterQuadTest, LeavesOtherQuadsToTheTriangles) {
  std::mt19937 random(11);
  Pixels texture(16, 12, PixelFormatArgb8888(), random);
  // Each entry changes the state or the vertices so that RasterQuad must return false and write
  // nothing.
  struct Refused {
    const char* name;
    void (*change)(RasterState&, std::vector<TLVertex>&);
  } refused[] = {
      {"turned", [](RasterState&, std::vector<TLVertex>& v) { v[1].sx += 2; }},
      {"texture turned",
       [](RasterState&, std::vector<TLVertex>& v) { std::swap(v[1].tu, v[1].tv); }},
      {"gradient", [](RasterState&, std::vector<TLVertex>& v) { v[3].color = 0xFF000000; }},
      {"one/one blend",
       [](RasterState& s, std::vector<TLVertex>&) {
         // ONE/ONE is refused here, while the SRCALPHA/ONE additive quads in the case list are
         // taken.
         s.srcBlend = D3DBLEND_ONE;
         s.destBlend = D3DBLEND_ONE;
       }},
      {"diffuse selected",
       [](RasterState& s, std::vector<TLVertex>&) {
         s.colorOp = D3DTOP_SELECTARG2;
         s.colorArg2 = D3DTA_DIFFUSE;
       }},
      {"device fault",
       [](RasterState& s, std::vector<TLVertex>&) { s.fault = DeviceFault::SourceAlphaAsOne; }},
      {"flat",
       [](RasterState&, std::vector<TLVertex>& v) { v[1].sy = v[0].sy, v[3].sy = v[2].sy; }},
  };
  // Each refused quad gets a fresh random target and must leave every byte of it, slack included,
  // unchanged.
  for (const Refused& r : refused) {
    Pixels target(kTargetSize, kTargetSize, PixelFormatXrgb8888(), random);
    const std::vector<uint8_t> before = target.bytes;
    QuadCase c;
    RasterState s = StateOf(c, target.surface, &texture.surface);
    std::vector<TLVertex> v = Vertices(c);
    r.change(s, v);
    EXPECT_FALSE(RasterQuad(s, v.data(), false)) << r.name;
    EXPECT_EQ(before, target.bytes) << r.name;
  }
  // An R5G6B5 target is refused even for the default quad, which 32-bit targets accept.
  Pixels target16(kTargetSize, kTargetSize, PixelFormatRgb565(), random);
  QuadCase c;
  EXPECT_FALSE(
      RasterQuad(StateOf(c, target16.surface, &texture.surface), Vertices(c).data(), false));
}

} // namespace
} // namespace platform
