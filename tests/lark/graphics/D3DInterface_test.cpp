/*
 * Exercises the Direct3D drawing path, from its standalone helpers up to whole frames. The early
 * tests call the texture sizing, pixel conversion and polygon clipping functions directly. Where
 * those depend on D3DInterface::Limits(), the tests set the limits by hand and restore them
 * afterwards, because the limits are shared state. The D3DDisplayTest cases open a display over
 * the software device, draw through a DDImage screen and read pixels back with ScreenPixel; device
 * calls and texture surface creation are counted or made to fail through the platform settings'
 * filter callbacks. The last group covers pictures that give their pixels up to their textures,
 * and scaled copies made from them.
 */
#include "lark/graphics/D3DInterface.h"

#include "D3DTestDisplay.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/ScaledImageCache.h"
#include "lark/graphics/TextureData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Lark {
namespace {

using platform::TLVertex;

// Each row pairs an image dimension with the piece size PieceSizeFor must choose for it; the
// dimension is streamed into the failure message so a bad row names itself.
TEST(TextureSizeTest, PieceSizeTableKeepsWasteUnder64Texels) {
  const int rows[][2] = {{65, 128},  {129, 128}, {192, 256}, {300, 256}, {350, 64},  {400, 128},
                         {448, 512}, {600, 64},  {640, 512}, {700, 128}, {800, 256}, {960, 1024}};
  for (auto& row : rows) {
    EXPECT_EQ(PieceSizeFor(row[0]), row[1]) << row[0];
  }
}

class TextureGridTest : public testing::Test {
protected:
  // Limits() hands out a mutable reference to shared state, so every grid test starts from the
  // same limits with only R5G6B5 textures supported, and TearDown puts back a default D3DLimits so
  // later tests are not affected.
  void SetUp() override { D3DInterface::Limits() = {1024, 1024, 1, 1, 8, TEXTURE_R5G6B5}; }
  void TearDown() override { D3DInterface::Limits() = D3DLimits(); }
};

// Each case maps an image size, an aspect limit and hint bits to the grid TextureData builds. For
// 640x480 the image is covered by 512-wide pieces and the last column shrinks to 640 - 512 = 128.
// Hint 2 forces 64x64 pieces, giving ceil(800 / 64) = 13 columns and ceil(600 / 64) = 10 rows. A
// 100x100 image fits in one 128x128 piece.
TEST_F(TextureGridTest, WorkedGrids) {
  struct Case {
    int width, height, aspect;
    uint32_t hints;
    int pieceW, pieceH, columns, rows, lastW, lastH;
  } cases[] = {
      {640, 480, 8, 0, 512, 512, 2, 1, 128, 512},
      {800, 600, 1, 0, 256, 256, 4, 3, 256, 256},
      {800, 600, 8, 2, 64, 64, 13, 10, 64, 64},
      {100, 100, 8, 0, 128, 128, 1, 1, 128, 128},
  };
  for (const Case& c : cases) {
    // Only the aspect field changes per case; the rest of the limits come from SetUp.
    D3DInterface::Limits().maxTextureAspect = c.aspect;
    MemoryImage image(nullptr);
    image.Create(c.width, c.height);
    TextureData data;
    data.mTextureHints = c.hints;
    data.CreateTextures(image);
    EXPECT_EQ(data.mPieceWidth, c.pieceW) << c.width;
    EXPECT_EQ(data.mPieceHeight, c.pieceH) << c.width;
    EXPECT_EQ(data.mColumns, c.columns) << c.width;
    EXPECT_EQ(data.mRows, c.rows) << c.width;
    EXPECT_EQ(data.mPieces.back().width, c.lastW) << c.width;
    EXPECT_EQ(data.mPieces.back().height, c.lastH) << c.width;
    // mMaxU is the image width measured in piece widths, e.g. 640 / 512 = 1.25 or 100 / 128 =
    // 0.78125.
    EXPECT_FLOAT_EQ(data.mMaxU, float(c.width) / float(c.pieceW));
  }
}

TEST_F(TextureGridTest, AspectAndMinimumWidenPieces) {
  // With aspect 1, an 800x600 request comes back as 256x256, the same square pieces WorkedGrids
  // expects for that case.
  D3DInterface::Limits().maxTextureAspect = 1;
  int w = 800, h = 600;
  GetTextureSize(w, h, false, 0);
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);
  // A minimum width of 16 widens a 2x8 request to 16x8 while the height stays, since 16:8 is
  // within the aspect limit of 8.
  D3DInterface::Limits().minTextureWidth = 16;
  D3DInterface::Limits().maxTextureAspect = 8;
  w = 2, h = 8;
  GetTextureSize(w, h, true, 0);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
}

TEST(TextureConvertTest, UpAndDownConverters) {
  MemoryImage image(nullptr);
  // 0x80FF4020 has alpha 0x80, red 0xFF, green 0x40 and blue 0x20.
  const uint32_t pixels[] = {0x80FF4020, 0x12345678};
  image.SetBits(pixels, 2, 1);
  uint16_t texels[2];
  uint32_t back[2];
  // The pitch of 4 bytes holds two 16-bit texels. ARGB4444 keeps the top nibble of each channel,
  // so 8, F, 4, 2 give 0x8F42.
  CopyToArgb4444(reinterpret_cast<uint8_t*>(texels), 4, image, 0, 0, 2, 1);
  EXPECT_EQ(texels[0], 0x8F42);
  CopyFromArgb4444(reinterpret_cast<uint8_t*>(texels), 4, back, 2, 0, 0, 2, 1);
  EXPECT_EQ(back[0] >> 24, 0x80u);
  // Reading back shifts each nibble up with a zero low nibble, so red 0xFF returns as 0xF0 while
  // 0x80, 0x40 and 0x20 survive exactly.
  EXPECT_EQ(back[0], 0x80F04020u);
  CopyToRgb565(reinterpret_cast<uint8_t*>(texels), 4, image, 0, 0, 2, 1);
  CopyFromRgb565(reinterpret_cast<uint8_t*>(texels), 4, back, 2, 0, 0, 2, 1);
  // In 5-6-5, red keeps 5 bits (0xFF becomes 0xF8), green 0x40 and blue 0x20 fit exactly, and
  // alpha comes back as 0xFF because the format has none.
  EXPECT_EQ(back[0], 0xFFF84020u);
  EXPECT_EQ(ClassifyTexturePixelFormat(MakeTexturePixelFormat(TEXTURE_A4R4G4B4)), TEXTURE_A4R4G4B4);
  // A format that matches no texture kind classifies as 0.
  EXPECT_EQ(ClassifyTexturePixelFormat(platform::PixelFormatXrgb8888()), 0u);
}

// Builds a transformed vertex at a screen position; the default colour is opaque black.
TLVertex At(float x, float y, uint32_t color = 0xFF000000) {
  return platform::MakeTLVertex(x, y, color);
}

TEST(PolygonClipTest, EdgesAndInterpolation) {
  VertexList one, out;
  one.Add(At(5, 5));
  // A lone vertex is not a polygon, so clipping it yields no vertices at all.
  ClipPolygonMin(0, 0.0f, one, out);
  EXPECT_EQ(out.Count(), 0);

  // Halfway between red 200 and red 100, the interpolated red is 150 and x is 5.
  TLVertex cut = InterpolateVertex(At(0, 0, 0xFFC80000), At(10, 0, 0xFF640000), 0.5f);
  EXPECT_EQ((cut.color >> 16) & 0xFF, 150u);
  EXPECT_FLOAT_EQ(cut.sx, 5.0f);

  // A square from -5 to 5 cut at x >= 0 keeps its right half.
  VertexList square;
  square.Add(At(-5, -5));
  square.Add(At(5, -5));
  square.Add(At(5, 5));
  square.Add(At(-5, 5));
  // The result is the four corners (0,-5), (5,-5), (5,5) and (0,5): two new vertices on the cut
  // line replace the two left corners.
  ClipPolygonMin(0, 0.0f, square, out);
  ASSERT_EQ(out.Count(), 4);
  for (int i = 0; i < out.Count(); ++i) {
    EXPECT_GE(out[i].sx, 0.0f);
  }
  // The inline room grows without losing vertices.
  VertexList many;
  for (int i = 0; i < 250; ++i) {
    many.Add(At(float(i), 0));
  }
  // Copying after growth must carry all 250 vertices, checked at the last index.
  VertexList copy = many;
  EXPECT_EQ(copy.Count(), 250);
  EXPECT_FLOAT_EQ(copy[249].sx, 249.0f);
}

// A zero maximum width comes out as 64, together with a minimum height of 64 and aspect 1. A 2048
// width is capped at 1024, a zero minimum height becomes 1 and a zero aspect becomes 65536.
// In-range values pass unchanged.
TEST_F(D3DDisplayTest, DeviceLimitsAreBoundedAtSetUp) {
  struct Case {
    uint32_t maxW, minH, aspect;
    int wantMaxW, wantMinH, wantAspect;
  } cases[] = {{0, 1, 4, 64, 64, 1}, {2048, 0, 0, 1024, 1, 65536}, {512, 2, 8, 512, 2, 8}};
  for (const Case& c : cases) {
    platform::GetDirect3DSettings().maxTextureWidth = c.maxW;
    platform::GetDirect3DSettings().minTextureHeight = c.minH;
    platform::GetDirect3DSettings().maxTextureAspectRatio = c.aspect;
    Open();
    const D3DLimits& limits = D3DInterface::Limits();
    EXPECT_EQ(limits.maxTextureWidth, c.wantMaxW) << c.maxW;
    EXPECT_EQ(limits.minTextureHeight, c.wantMinH) << c.maxW;
    EXPECT_EQ(limits.maxTextureAspect, c.wantAspect) << c.maxW;
    EXPECT_EQ(limits.supportedTextureKinds, TEXTURE_A8R8G8B8 | TEXTURE_A4R4G4B4 | TEXTURE_R5G6B5);
    // The screen and display are dropped so that the next Open reads the changed settings into a
    // fresh device.
    mScreen.reset();
    mDisplay.reset();
  }
}

TEST_F(D3DDisplayTest, FillsAndLinesReachTheDrawSurface) {
  Open();
  mScreen->FillRect(Rect(10, 20, 5, 4), Color(255, 0, 0), DRAWMODE_NORMAL);
  // Half-alpha blue over red gives red 255 * 127 / 255 = 0x7F and blue 255 * 128 / 255 = 0x80.
  mScreen->FillRect(Rect(10, 20, 5, 4), Color(0, 0, 255, 128), DRAWMODE_NORMAL);
  EXPECT_EQ(ScreenPixel(10, 20), 0x7F0080u);
  EXPECT_EQ(ScreenPixel(14, 23), 0x7F0080u);
  // Rect(10, 20, 5, 4) covers x 10 to 14 and y 20 to 23, so (15, 23) and (14, 24) lie just outside
  // it.
  EXPECT_EQ(ScreenPixel(15, 23), 0u);
  EXPECT_EQ(ScreenPixel(14, 24), 0u);
  // Additive green 200 (0xC8) adds onto 0x7F0080 without touching red or blue.
  mScreen->FillRect(Rect(10, 20, 1, 1), Color(0, 200, 0), DRAWMODE_ADDITIVE);
  EXPECT_EQ(ScreenPixel(10, 20), 0x7FC880u);

  // A line whose ends coincide still lights its single pixel.
  mScreen->DrawLine(30, 30, 30, 30, Color::White, DRAWMODE_NORMAL);
  EXPECT_EQ(ScreenPixel(30, 30), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(31, 31), 0u);

  Point two[2] = {{0, 0}, {5, 5}};
  // Two points make no polygon; the call still reports success, draws nothing at the 50,50 offset
  // and records no error.
  EXPECT_TRUE(mScreen->FillPolygonHardware(two, 2, Rect(0, 0, 160, 120), Color::White,
                                           DRAWMODE_NORMAL, 50, 50));
  EXPECT_EQ(ScreenPixel(52, 52), 0u);
  EXPECT_TRUE(D3DInterface::LastError().empty());
}

TEST_F(D3DDisplayTest, MinimisedWindowLeavesTheDeviceAlone) {
  Open();
  int calls = 0;
  // The filter sees every device call by name; counting all of them shows whether the device was
  // touched.
  platform::GetDirect3DSettings().callFilter = [&](const char*) {
    ++calls;
    return platform::DD_OK;
  };
  mD3DHost.mMinimized = true;
  mScreen->FillRect(Rect(0, 0, 4, 4), Color::White, DRAWMODE_NORMAL);
  EXPECT_EQ(calls, 0);
  mD3DHost.mMinimized = false;
  mScreen->FillRect(Rect(0, 0, 4, 4), Color::White, DRAWMODE_NORMAL);
  EXPECT_GT(calls, 0);
}

TEST_F(D3DDisplayTest, FilterStatesChangeOnlyWhenTheFilterDoes) {
  Open();
  ASSERT_TRUE(mD3D->PreDraw());
  int sets = 0;
  // Only texture stage state changes are counted here, after PreDraw has readied the device.
  platform::GetDirect3DSettings().callFilter = [&](const char* call) {
    sets += std::string(call) == "SetTextureStageState";
    return platform::DD_OK;
  };
  mD3D->SetLinearFilter(true);
  mD3D->SetLinearFilter(true);
  // The first switch to linear sets three stage states, and repeating the same filter sets none.
  EXPECT_EQ(sets, 3);
  mD3D->SetLinearFilter(false);
  EXPECT_EQ(sets, 6);
}

TEST_F(D3DDisplayTest, FailedCallNamesItsStepAndIsRecordedInTheRegistry) {
  Open();
  // Only DrawPrimitive fails, so the error is attributed to the fill's draw step.
  platform::GetDirect3DSettings().callFilter = [](const char* call) {
    return std::string(call) == "DrawPrimitive" ? platform::DDERR_GENERIC : platform::DD_OK;
  };
  mScreen->FillRect(Rect(0, 0, 4, 4), Color::White, DRAWMODE_NORMAL);
  EXPECT_EQ(D3DInterface::LastError(), "DrawPrimitive (Rect): DDERR_GENERIC");
  std::string stored;
  // The runtime error is also written under the app key's Test3D subkey as RuntimeError.
  EXPECT_EQ(platform::ReadString(mD3DHost.mRegistry, std::string(kTestAppKey) + "\\Test3D",
                                 "RuntimeError", &stored),
            platform::RegStatus::Ok);
  EXPECT_EQ(stored, "DrawPrimitive (Rect): DDERR_GENERIC");
  // The next present sees the error and turns 3D off.
  EXPECT_FALSE(mDisplay->Redraw());
  EXPECT_FALSE(mDisplay->mIs3D);
}

TEST_F(D3DDisplayTest, TexturesUploadOnceAndAgainWhenThePictureChanges) {
  Open();
  std::vector<uint32_t> red(8 * 8, 0xFFFF0000);
  DDImage* picture = Picture(red, 8, 8);
  int creates = 0;
  // Counts only surfaces created with texture caps, so other surfaces do not disturb the upload
  // count.
  platform::GetDisplaySettings().surfaceFilter = [&](const platform::SurfaceDesc& d) {
    creates += (d.caps & platform::DDSCAPS_TEXTURE) != 0;
    return platform::DD_OK;
  };
  mScreen->Blit(picture, 4, 4, Rect(0, 0, 8, 8), Color::White, DRAWMODE_NORMAL);
  ASSERT_NE(picture->mTextureData, nullptr);
  EXPECT_EQ(picture->mTextureData->mKind, TEXTURE_R5G6B5); // opaque
  EXPECT_EQ(ScreenPixel(4, 4), 0xFF0000u);
  // An 8x8 picture drawn at (4, 4) covers up to (11, 11), so (12, 12) stays black.
  EXPECT_EQ(ScreenPixel(11, 11), 0xFF0000u);
  EXPECT_EQ(ScreenPixel(12, 12), 0u);
  int changes = picture->GetChangeCount();
  mScreen->Blit(picture, 20, 4, Rect(0, 0, 8, 8), Color::White, DRAWMODE_NORMAL);
  // A second draw of an unchanged picture reuses its texture: the change count stays put and only
  // one texture surface is ever created.
  EXPECT_EQ(picture->GetChangeCount(), changes);
  EXPECT_EQ(creates, 1);

  std::vector<uint32_t> blue(8 * 8, 0x800000FF);
  picture->SetBits(blue.data(), 8, 8);
  mScreen->Blit(picture, 40, 4, Rect(0, 0, 8, 8), Color::White, DRAWMODE_NORMAL);
  EXPECT_EQ(picture->mTextureData->mKind, TEXTURE_A8R8G8B8); // now with partial alpha
  // Half-alpha blue over black gives 255 * 128 / 255 = 0x80 blue.
  EXPECT_EQ(ScreenPixel(40, 4), 0x000080u);
  // Dropping the picture drops its textures.
  mPictures.clear();
  // Destroying the pictures must also remove their entries from the device's textured image set.
  EXPECT_TRUE(mD3D->mTexturedImages.empty());
}

TEST_F(D3DDisplayTest, ReleasedBitsComeBackFromTheTextures) {
  Open();
  std::vector<uint32_t> pixels(70 * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Multiplying by 0x010305 steps red, green and blue at different rates, so a pixel read from
    // the wrong place shows up.
    pixels[i] = 0xFF000000u | uint32_t(i * 0x010305);
  }
  DDImage* picture = Picture(pixels, 70, 3);
  picture->mTextureHints = 2 | 8; // 64 x 64 pieces, full colour
  mScreen->Blit(picture, 0, 0, Rect(0, 0, 70, 3), Color::White, DRAWMODE_NORMAL);
  // With 64-wide pieces, a 70-wide picture needs two columns, so the read-back must stitch both
  // pieces together.
  ASSERT_EQ(picture->mTextureData->mColumns, 2);
  picture->ReleaseBits();
  EXPECT_FALSE(picture->HasBits());
  // GetBits rebuilds the pixels from the textures; the full-colour hint keeps that exact.
  const uint32_t* back = picture->GetBits();
  for (size_t i = 0; i < pixels.size(); ++i) {
    ASSERT_EQ(back[i], pixels[i]) << i;
  }
}

TEST_F(D3DDisplayTest, TriangleAcrossTwoPiecesLeavesNoSeam) {
  Open();
  std::vector<uint32_t> pixels(128 * 64, 0xFF20A040);
  DDImage* picture = Picture(pixels, 128, 64);
  picture->mTextureHints = 2; // two 64 x 64 pieces side by side
  // Two triangles make a 128x64 quad with texture coordinates from 0 to 1 across the whole
  // picture.
  TriVertex quad[2][3] = {{{0, 0, 0, 0, 0}, {128, 0, 1, 0, 0}, {0, 64, 0, 1, 0}},
                          {{128, 0, 1, 0, 0}, {128, 64, 1, 1, 0}, {0, 64, 0, 1, 0}}};
  mScreen->BlitTriangles(picture, quad, 2, Rect(0, 0, 160, 120), Color::White, DRAWMODE_NORMAL,
                         10.5f, 20.5f, false);
  ASSERT_EQ(picture->mTextureData->mColumns, 2);
  // With the 10.5, 20.5 offset, every pixel from x 11 to 137 and y 21 to 83 must be covered,
  // including the column where the two 64-wide pieces meet.
  for (int y = 21; y < 84; ++y) {
    for (int x = 11; x < 138; ++x) {
      ASSERT_NE(ScreenPixel(x, y), 0u) << x << "," << y;
    }
  }
  EXPECT_EQ(ScreenPixel(10, 40), 0u);
  EXPECT_EQ(ScreenPixel(139, 40), 0u);
}

// A source rectangle with no width (an empty bar) or lying past the picture's edge draws
// nothing and returns.
TEST_F(D3DDisplayTest, EmptySourceRectanglesDrawNothing) {
  Open();
  std::vector<uint32_t> pixels(150 * 70, 0xFFFFFFFF);
  DDImage* picture = Picture(pixels, 150, 70);
  picture->mTextureHints = 2; // 64 x 64 pieces
  // Zero width; zero height; starting at x 150, which is the right edge of a 150-wide picture; and
  // x -60 with width 40, which ends at -20, left of the picture.
  const Rect sources[] = {Rect(0, 0, 0, 20), Rect(10, 5, 30, 0), Rect(150, 2, 49, 30),
                          Rect(-60, 0, 40, 20)};
  for (const Rect& source : sources) {
    SCOPED_TRACE(testing::Message()
                 << source.mX << "," << source.mY << " " << source.mWidth << "x" << source.mHeight);
    mScreen->Blit(picture, 20, 20, source, Color::White, DRAWMODE_NORMAL);
    mScreen->BlitRotated(picture, 20, 20, source, Rect(0, 0, 160, 120), Color::White,
                         DRAWMODE_NORMAL, 0.5, 0, 0);
    // Drawing nothing is not a failure, so no error is recorded.
    EXPECT_TRUE(D3DInterface::LastError().empty());
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 160; ++x) {
        ASSERT_EQ(ScreenPixel(x, y), 0u) << x << "," << y;
      }
    }
  }
}

TEST_F(D3DDisplayTest, StretchedMirroredAndRotatedBlitsCoverTheirArea) {
  Open();
  std::vector<uint32_t> pixels(4 * 4, 0xFFFFFFFF);
  pixels[0] = 0xFFFF0000; // top-left red
  DDImage* picture = Picture(pixels, 4, 4);
  // Mirrored, the top-left red pixel lands on the right end of the row: 10 + 3 = 13.
  mScreen->BlitMirrored(picture, 10, 10, Rect(0, 0, 4, 4), Color::White, DRAWMODE_NORMAL);
  EXPECT_EQ(ScreenPixel(13, 10), 0xFF0000u);
  EXPECT_EQ(ScreenPixel(10, 10), 0xFFFFFFu);
  // The 4x4 source is doubled into an 8x8 area at (20, 10), so red fills (20..21, 10..11). The
  // clip rectangle ends at x 24, which cuts off the rest.
  mScreen->BlitStretched(picture, Rect(20, 10, 8, 8), Rect(0, 0, 4, 4), Rect(0, 0, 24, 120),
                         Color::White, DRAWMODE_NORMAL, true);
  EXPECT_EQ(ScreenPixel(21, 11), 0xFF0000u);
  EXPECT_EQ(ScreenPixel(23, 17), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(24, 17), 0u); // clipped
}

class TexturePicturesTest : public D3DDisplayTest {
protected:
  // The picture drawn at (5, 7) on a black screen: its area's pixels.
  std::vector<uint32_t> DrawnAlone(MemoryImage* picture, int width, int height) {
    // The screen is cleared to black first so that earlier draws cannot leak into the area read
    // back.
    mScreen->FillRect(Rect(0, 0, 160, 120), Color(0, 0, 0), DRAWMODE_NORMAL);
    mScreen->Blit(picture, 5, 7, Rect(0, 0, width, height), Color::White, DRAWMODE_NORMAL);
    std::vector<uint32_t> out;
    for (int y = 7; y < 7 + height; ++y)
      for (int x = 5; x < 5 + width; ++x)
        out.push_back(ScreenPixel(x, y));
    return out;
  }
};

// A picture asked to give its pixels up (as the resource manager asks for "nobits3d") keeps
// them only until its textures hold them: it draws as a picture that kept them, draws again
// without reading them back, and a read gives the textures' pixels: the same pixels where the
// texture is 32-bit, 5-6-5 ones for an opaque picture in an R5G6B5 texture.
TEST_F(TexturePicturesTest, PicturesWhosePixelsLiveInTheirTexturesDrawAndReadAsBefore) {
  Open();
  constexpr int kW = 21, kH = 13;
  struct Case {
    const char* name;
    uint32_t alphaMask; // 0: opaque
    TextureFormatKind kind;
  } cases[] = {{"partial alpha", 0xFF000000, TEXTURE_A8R8G8B8}, {"opaque", 0, TEXTURE_R5G6B5}};
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels(kW * kH);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = ((uint32_t(i * 29) << 24 & c.alphaMask) | (c.alphaMask ? 0 : 0xFF000000)) |
                  uint32_t(i * 0x030507 & 0xFFFFFF);
    DDImage* kept = Picture(pixels, kW, kH);
    DDImage* purged = Picture(pixels, kW, kH);
    purged->ReleaseBits(); // no textures yet: the pixels stay until they exist
    ASSERT_TRUE(purged->HasBits()) << c.name;

    // The picture that kept its pixels gives the reference drawing for both the first and the
    // repeat draw of the purged one.
    const std::vector<uint32_t> want = DrawnAlone(kept, kW, kH);
    EXPECT_EQ(DrawnAlone(purged, kW, kH), want) << c.name;
    ASSERT_NE(purged->mTextureData, nullptr);
    EXPECT_EQ(purged->mTextureData->mKind, c.kind) << c.name;
    EXPECT_FALSE(purged->HasBits()) << c.name;
    // Once the textures hold the pixels, the picture holds no pixel memory of its own.
    EXPECT_EQ(purged->GetHeldBytes(), 0u) << c.name;
    EXPECT_EQ(DrawnAlone(purged, kW, kH), want) << c.name;
    EXPECT_FALSE(purged->HasBits()) << c.name;

    const uint32_t* back = purged->GetBits();
    for (size_t i = 0; i < pixels.size(); ++i) {
      uint32_t expected = pixels[i];
      if (c.kind == TEXTURE_R5G6B5)
        expected = 0xFF000000 | (expected & 0xF80000) | (expected & 0xFC00) | (expected & 0xF8);
      ASSERT_EQ(back[i], expected) << c.name << " pixel " << i;
    }
  }
}

// A scaled copy of such a picture is made from its pixels, which it gives up again; the copy
// keeps its own pixels only until its textures hold them, and draws the stretch's pixels.
TEST_F(TexturePicturesTest, ScaledCopiesLeaveTheirPictureInItsTextures) {
  Open();
  constexpr int kW = 12, kH = 10;
  std::vector<uint32_t> pixels(kW * kH);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint32_t(i * 53 & 0xFF) << 24 | uint32_t(i * 0x070301 & 0xFFFFFF);
  DDImage* kept = Picture(pixels, kW, kH);
  DDImage* purged = Picture(pixels, kW, kH);
  purged->ReleaseBits();
  // Drawing once creates the textures, which is what lets the released pixels actually go.
  DrawnAlone(purged, kW, kH);
  ASSERT_FALSE(purged->HasBits());

  ScaledImageCache cache;
  const Rect source(1, 2, 8, 6);
  // Source (1, 2) of size 8x6, scaled to 20x15. The cache makes a copy only on the second request
  // for the same source and size.
  EXPECT_EQ(cache.Find(purged, source, 20, 15, false), nullptr); // seen once
  MemoryImage* copy = cache.Find(purged, source, 20, 15, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(purged->HasBits());
  cache.Find(kept, source, 20, 15, false);
  MemoryImage* keptCopy = cache.Find(kept, source, 20, 15, false);
  ASSERT_NE(keptCopy, nullptr);
  // A copy made from a purged picture is marked to give up its own pixels once drawn; a copy of
  // the kept picture is not.
  EXPECT_TRUE(copy->mPurgePending);
  EXPECT_FALSE(keptCopy->mPurgePending);

  EXPECT_EQ(DrawnAlone(copy, 20, 15), DrawnAlone(keptCopy, 20, 15));
  EXPECT_FALSE(copy->HasBits());
  EXPECT_TRUE(keptCopy->HasBits());
}

} // namespace
} // namespace Lark
