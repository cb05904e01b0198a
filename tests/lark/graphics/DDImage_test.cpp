/*
 * Checks which of three roads DDImage draws take and what each leaves behind: the Direct3D device
 * (calls recorded in mD3D), the memory bits (HasBits stays true) or the surface (the bits are
 * dropped). It also covers how a colour key is chosen when a surface is made, how surfaces are
 * read back, nested locks, and when a picture loses or regains its surface. The last test checks
 * the presented frame. Tests that need another depth, pixel format or 3D mode call TearDown and
 * then Open again, so every case starts with a fresh display and an empty call log.
 */
#include "lark/graphics/DDImage.h"

#include "tests/lark/graphics/SurfaceTestDisplay.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

// Full alpha, so pictures made of it may get a surface; a single partly transparent pixel (see
// PARTIAL below) keeps a picture in memory.
constexpr uint32_t kOpaqueBlue = 0xFF2040C0;

// count must not be negative: it is cast to size_t, and a negative value would wrap to a huge
// size.
std::vector<uint32_t> Solid(int count, uint32_t pixel) {
  return std::vector<uint32_t>(size_t(count), pixel);
}

class DDImageTest : public SurfaceTest {};

// Which road a draw took, seen from the destination: the Direct3D path received it, the
// memory copy was drawn (bits remain), or the surface was drawn and the memory copies
// discarded. Rotated and filtered stretched draws go to memory as fills do; unfiltered and
// mirrored stretches, matrix and triangle draws never do, and a picture that cannot get a
// surface keeps its bits.
TEST_F(DDImageTest, DispatchChoosesTheRoadPerOperationModeAndPicture) {
  // SCREEN is the display's draw image and CURSOR an image attached to the old cursor area.
  // PICTURE is an opaque picture with only bits, SURFACED the same picture given a surface up
  // front, and PARTIAL a picture with one half-transparent pixel.
  enum Dest { SCREEN, CURSOR, PICTURE, SURFACED, PARTIAL };
  // Each value selects one call in the switch below; FSTRETCH and USTRETCH differ only in the last
  // BlitStretched argument.
  enum Op { FILL, LINE, BLIT, MIRROR, FLOAT, ROTATE, FSTRETCH, USTRETCH, MSTRETCH, MATRIX, TRIS };
  // road holds the expected result of the three-way classification after the draw: "3d", "memory"
  // or "surface".
  struct Case {
    bool is3D;
    Dest dest;
    Op op;
    const char* road;
  } cases[] = {
      {false, SCREEN, FILL, "surface"},   {false, SCREEN, LINE, "surface"},
      {false, SCREEN, BLIT, "surface"},   {false, SCREEN, MIRROR, "surface"},
      {false, CURSOR, FILL, "surface"},   {false, CURSOR, BLIT, "surface"},
      {false, PICTURE, FILL, "surface"},  {false, PICTURE, LINE, "surface"},
      {false, PICTURE, BLIT, "surface"},  {false, PICTURE, MIRROR, "surface"},
      {false, SURFACED, FILL, "surface"}, {false, SURFACED, BLIT, "surface"},
      {false, PARTIAL, FILL, "memory"},   {false, PARTIAL, LINE, "memory"},
      {false, PARTIAL, BLIT, "memory"},   {false, PARTIAL, MIRROR, "memory"},
      {true, SCREEN, FILL, "3d"},         {true, SCREEN, LINE, "3d"},
      {true, SCREEN, BLIT, "3d"},         {true, SCREEN, MIRROR, "3d"},
      {true, CURSOR, FILL, "memory"},     {true, CURSOR, LINE, "memory"},
      {true, CURSOR, BLIT, "surface"},    {true, CURSOR, MIRROR, "surface"},
      {true, PICTURE, FILL, "memory"},    {true, PICTURE, LINE, "memory"},
      {true, PICTURE, BLIT, "memory"},    {true, PICTURE, MIRROR, "surface"},
      {true, SURFACED, FILL, "memory"},   {true, SURFACED, BLIT, "memory"},
      {true, PARTIAL, FILL, "memory"},    {true, PARTIAL, BLIT, "memory"},
  };
  // The transformed operations are listed separately and only for some destinations; they are
  // appended to the grid before the loop.
  const Case offGrid[] = {
      {false, SCREEN, FLOAT, "surface"},
      {false, PICTURE, FLOAT, "surface"},
      {false, PARTIAL, FLOAT, "memory"},
      {true, SCREEN, FLOAT, "3d"},
      {true, PICTURE, FLOAT, "memory"},
      {false, SCREEN, ROTATE, "surface"},
      {false, CURSOR, ROTATE, "surface"},
      {false, PICTURE, ROTATE, "surface"},
      {false, SURFACED, ROTATE, "surface"},
      {false, PARTIAL, ROTATE, "memory"},
      {true, SCREEN, ROTATE, "3d"},
      {true, CURSOR, ROTATE, "memory"},
      {true, PICTURE, ROTATE, "memory"},
      {true, SURFACED, ROTATE, "memory"},
      {false, SCREEN, FSTRETCH, "surface"},
      {false, PICTURE, FSTRETCH, "surface"},
      {false, SURFACED, FSTRETCH, "surface"},
      {false, PARTIAL, FSTRETCH, "memory"},
      {true, SCREEN, FSTRETCH, "3d"},
      {true, CURSOR, FSTRETCH, "memory"},
      {true, PICTURE, FSTRETCH, "memory"},
      {true, SURFACED, FSTRETCH, "memory"},
      {false, SCREEN, USTRETCH, "surface"},
      {false, PICTURE, USTRETCH, "surface"},
      {false, PARTIAL, USTRETCH, "memory"},
      {true, SCREEN, USTRETCH, "3d"},
      {true, CURSOR, USTRETCH, "surface"},
      {true, PICTURE, USTRETCH, "surface"},
      {true, SURFACED, USTRETCH, "surface"},
      {true, PARTIAL, USTRETCH, "memory"},
      {false, SCREEN, MSTRETCH, "surface"},
      {false, PICTURE, MSTRETCH, "surface"},
      {false, PARTIAL, MSTRETCH, "memory"},
      {true, SCREEN, MSTRETCH, "3d"},
      {true, PICTURE, MSTRETCH, "surface"},
      {false, SCREEN, MATRIX, "surface"},
      {false, PICTURE, MATRIX, "surface"},
      {false, PARTIAL, MATRIX, "memory"},
      {true, SCREEN, MATRIX, "3d"},
      {true, CURSOR, MATRIX, "surface"},
      {true, PICTURE, MATRIX, "surface"},
      {false, SCREEN, TRIS, "surface"},
      {false, PICTURE, TRIS, "surface"},
      {false, PARTIAL, TRIS, "memory"},
      {true, SCREEN, TRIS, "3d"},
      {true, PICTURE, TRIS, "surface"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(offGrid), std::end(offGrid));
  // Both name tables are indexed by enum value, so their order must follow the enum declarations.
  const char* const destNames[] = {"screen", "cursor", "picture", "surfaced", "partial"};
  const char* const opNames[] = {"fill",     "line",     "blit",     "mirror", "float",    "rotate",
                                 "fstretch", "ustretch", "mstretch", "matrix", "triangles"};
  // Same size as the 16x16 destination pictures, so clipping never removes a whole draw.
  const Rect clip(0, 0, 16, 16);
  const TriVertex triangle[1][3] = {{{1, 1, 0, 0, 0}, {12, 1, 1, 0, 0}, {1, 12, 0, 1, 0}}};
  Transform3x3 turn;
  // A real rotation, so the matrix draw cannot be reduced to a plain copy.
  turn.Rotate(0.5f);
  for (const Case& c : all) {
    SCOPED_TRACE(testing::Message()
                 << (c.is3D ? "3D " : "2D ") << destNames[c.dest] << " " << opNames[c.op]);
    // A fresh display per case keeps surfaces and recorded device calls from the previous case out
    // of this one.
    TearDown();
    Open(32, false, c.is3D);
    DDImage* dest = nullptr;
    // Declared in the loop so it outlives the draw; only the CURSOR case attaches it to a surface.
    DDImage cursor(mDisplay.get(), &mHost);
    switch (c.dest) {
    case SCREEN:
      dest = mScreen;
      break;
    case CURSOR:
      cursor.AttachSurface(mDisplay->mOldCursorArea);
      cursor.ForceOpacityFlags(false, false);
      dest = &cursor;
      break;
    case PICTURE:
    case SURFACED:
      dest = Picture(Solid(16 * 16, kOpaqueBlue), 16, 16);
      if (c.dest == SURFACED) {
        // If surface creation failed, this case would silently test PICTURE again.
        ASSERT_TRUE(dest->GenerateSurface());
      }
      break;
    case PARTIAL: {
      auto pixels = Solid(16 * 16, kOpaqueBlue);
      // Alpha 0x80 on one pixel is enough to keep the whole picture off the surface road.
      pixels[5] = 0x80FFFFFF;
      dest = Picture(pixels, 16, 16);
      break;
    }
    }
    dest->GetBits(); // attached images read their surface back, so every road is visible
    DDImage* source = Picture(Solid(4 * 4, 0xFF804020), 4, 4);
    // Any device call recorded after this point means the draw went to Direct3D.
    const size_t callsBefore = mD3D->mCalls.size();
    switch (c.op) {
    case FILL:
      dest->FillRect(Rect(1, 1, 4, 4), Color(10, 200, 30), DRAWMODE_NORMAL);
      break;
    case LINE:
      dest->DrawLine(1, 1, 6, 3, Color(10, 200, 30), DRAWMODE_NORMAL);
      break;
    case BLIT:
      dest->Blit(source, 2, 2, Rect(0, 0, 4, 4), Color(255, 255, 255, 200), DRAWMODE_NORMAL);
      break;
    case MIRROR:
      dest->BlitMirrored(source, 2, 2, Rect(0, 0, 4, 4), Color::White, DRAWMODE_NORMAL);
      break;
    case FLOAT:
      dest->BlitAtFloat(source, 2.5f, 2.0f, Rect(0, 0, 4, 4), clip, Color::White, DRAWMODE_NORMAL);
      break;
    case ROTATE:
      dest->BlitRotated(source, 4, 4, Rect(0, 0, 4, 4), clip, Color::White, DRAWMODE_NORMAL, 0.5, 2,
                        2);
      break;
    case FSTRETCH:
    case USTRETCH:
      dest->BlitStretched(source, Rect(1, 1, 9, 9), Rect(0, 0, 4, 4), clip, Color::White,
                          DRAWMODE_NORMAL, c.op == USTRETCH);
      break;
    case MSTRETCH:
      dest->BlitStretchedMirrored(source, Rect(1, 1, 9, 9), Rect(0, 0, 4, 4), clip, Color::White,
                                  DRAWMODE_NORMAL, false);
      break;
    case MATRIX:
      dest->BlitTransformed(source, 6, 6, turn, clip, Color::White, DRAWMODE_NORMAL,
                            Rect(0, 0, 4, 4), false);
      break;
    case TRIS:
      dest->BlitTriangles(source, triangle, 1, clip, Color::White, DRAWMODE_NORMAL, 0, 0, false);
      break;
    }
    // The order matters: a device call wins, then bits still present mean memory. A surface draw
    // discards the bits, so HasBits false means surface.
    const std::string road = mD3D->mCalls.size() > callsBefore ? "3d"
                             : dest->HasBits()                 ? "memory"
                                                               : "surface";
    EXPECT_EQ(road, c.road);
    // A picture drawn in memory must have dropped its surface, or the two copies would disagree;
    // attached images keep their surface whatever happens.
    if (road == "memory" && !dest->mSurfaceAttached) {
      EXPECT_FALSE(dest->HasSurface()); // the surface no longer holds the picture
    }
    if (road == "surface") {
      EXPECT_TRUE(dest->HasSurface());
    }
  }
}

// On the 3D screen a stretch to the source's own size goes to the device as a blit of the
// clipped part; another size stays a stretch.
TEST_F(DDImageTest, SameSizeStretchReachesTheDeviceAsABlit) {
  // The third Open argument turns on the 3D screen, where draws reach the recorded device.
  Open(32, false, true);
  DDImage* source = Picture(Solid(8 * 6, 0x80804020), 8, 6);
  const Color tint(255, 255, 255, 100);
  // The destination 4x5 matches the source part 4x5, so this is a Blit even though x = -2 starts
  // left of the clip.
  mScreen->BlitStretched(source, Rect(-2, 3, 4, 5), Rect(2, 1, 4, 5), Rect(0, 0, 800, 600), tint,
                         DRAWMODE_NORMAL, false);
  // Same size with an unfiltered flag and a clip of height 5 is still a Blit.
  mScreen->BlitStretched(source, Rect(0, 3, 8, 6), Rect(0, 0, 8, 6), Rect(0, 0, 800, 5), tint,
                         DRAWMODE_NORMAL, true);
  // Nine columns from eight is a real stretch and stays BlitStretched.
  mScreen->BlitStretched(source, Rect(0, 0, 9, 6), Rect(0, 0, 8, 6), Rect(0, 0, 800, 600), tint,
                         DRAWMODE_NORMAL, false);
  mScreen->BlitStretched(source, Rect(0, 0, 8, 6), Rect(0, 0, 8, 6), Rect(0, 0, 800, 600), tint,
                         DRAWMODE_NORMAL, false);
  // The clip starts at x = 20 and the destination ends at x = 8, so nothing reaches the device;
  // that is why five calls log four entries.
  mScreen->BlitStretched(source, Rect(0, 0, 8, 6), Rect(0, 0, 8, 6), Rect(20, 0, 800, 600), tint,
                         DRAWMODE_NORMAL, false);
  EXPECT_EQ(mD3D->mCalls, (std::vector<std::string>{"Blit", "Blit", "BlitStretched", "Blit"}));
}

TEST_F(DDImageTest, TheDisplayWrapsItsScreenAndCursorSurfaces) {
  Open(32);
  ASSERT_NE(mScreen, nullptr);
  EXPECT_TRUE(mScreen->mSurfaceAttached);
  EXPECT_EQ(mScreen->GetWidth(), 800);
  EXPECT_EQ(mScreen->GetHeight(), 600);
  EXPECT_FALSE(mScreen->mHasTransparency);
  // Re-running Init below must not add a second set of wrapped images.
  EXPECT_EQ(mDisplay->mImages.size(), 3u); // the screen and the two cursor images
  // Attached images keep their surface through the memory operations.
  mScreen->FreeNativeData();
  // Neither FreeNativeData nor ReleaseBits may detach the screen from the draw surface.
  mScreen->ReleaseBits();
  EXPECT_EQ(mScreen->GetSurface(), mDisplay->mDrawSurface.get());
  ASSERT_EQ(mDisplay->Init(&mWindow, true), DDInterface::RESULT_OK);
  EXPECT_EQ(mDisplay->mImages.size(), 3u);
}

TEST_F(DDImageTest, PicturesMayOutliveTheirDisplay) {
  Open(32);
  // Made directly rather than through Picture, so the test controls when the display goes away.
  auto picture = std::make_unique<DDImage>(mDisplay.get(), &mHost);
  const std::vector<uint32_t> pixels = Solid(4, kOpaqueBlue);
  picture->SetBits(pixels.data(), 2, 2);
  ASSERT_TRUE(picture->GenerateSurface());
  // After this the surface is the only copy of the pixels.
  picture->DiscardMemoryData();
  // Cleared first because the screen image is one the display wraps.
  mScreen = nullptr;
  mDisplay.reset();
  EXPECT_EQ(picture->GetDisplay(), nullptr);
  EXPECT_FALSE(picture->HasSurface());
  // With no display and no surface, the fill still lands in the memory bits, which GetBits
  // returns.
  picture->FillRect(Rect(0, 0, 1, 1), Color(255, 0, 0), DRAWMODE_NORMAL);
  EXPECT_EQ(picture->GetBits()[0], 0xFFFF0000u);
}

TEST_F(DDImageTest, OnTheDrawSurfaceIn3DPlainCopiesStayDirectDrawBlts) {
  Open(32, false, true);
  EXPECT_FALSE(mScreen->LockSurface()); // the draw surface belongs to Direct3D
  DDImage* opaque = Picture(Solid(4, 0xFF112233), 2, 2);
  ASSERT_TRUE(opaque->GenerateSurface());
  // With a white tint and a normal mode this is a DirectDraw blt: the pixel is written and the
  // device log stays empty.
  mScreen->Blit(opaque, 10, 10, Rect(0, 0, 2, 2), Color::White, DRAWMODE_NORMAL);
  EXPECT_TRUE(mD3D->mCalls.empty());
  EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), 11, 11) & 0xFFFFFF, 0x112233u);
  // The red tint sends the blit to the device as "Blit". Below, x = 10.5 becomes "Blit linear" and
  // x = -1.0 becomes "BlitAtFloat". At x = -5.0 the two columns end at -3, wholly off screen, so
  // nothing is logged.
  mScreen->Blit(opaque, 10, 10, Rect(0, 0, 2, 2), Color(255, 0, 0), DRAWMODE_NORMAL);
  mScreen->BlitAtFloat(opaque, 10.5f, 10.0f, Rect(0, 0, 2, 2), Rect(0, 0, 800, 600), Color::White,
                       DRAWMODE_NORMAL);
  mScreen->BlitAtFloat(opaque, -1.0f, 10.0f, Rect(0, 0, 2, 2), Rect(0, 0, 800, 600), Color::White,
                       DRAWMODE_NORMAL);
  mScreen->BlitAtFloat(opaque, -5.0f, 10.0f, Rect(0, 0, 2, 2), Rect(0, 0, 800, 600), Color::White,
                       DRAWMODE_NORMAL);
  // Only the 3D screen accepts hardware polygon fills; a picture returns false below.
  EXPECT_TRUE(mScreen->FillPolygonHardware(nullptr, 0, Rect(), Color::White, 0, 0, 0));
  EXPECT_EQ(mD3D->mCalls,
            (std::vector<std::string>{"Blit", "Blit linear", "BlitAtFloat", "FillPoly"}));
  EXPECT_FALSE(opaque->FillPolygonHardware(nullptr, 0, Rect(), Color::White, 0, 0, 0));
}

TEST_F(DDImageTest, ColorKeyAvoidsEveryValueAnOpaquePixelUses) {
  // Opaque black and every 5-6-5 value 0xFFE0..0xFFFF.
  std::vector<uint32_t> topBlock{0xFF000000};
  // Red 31 and green 63 with every blue from 0 to 31 covers each 5-6-5 value from 0xFFE0 to
  // 0xFFFF.
  for (uint32_t blue = 0; blue < 32; ++blue)
    topBlock.push_back(0xFFFFFC00 | blue << 3);
  struct Case {
    int depth;
    bool use555;
    std::vector<uint32_t> opaque; // after one transparent pixel
    uint32_t transparent;
    uint32_t key;
  } cases[] = {
      {16, false, {0xFF000000, 0xFF123456}, 0x00000000, 0xFFE0},
      {16, false, topBlock, 0x00000000, 0xFFE0 - 32},
      {16, false, {0xFF123456}, 0x00FF0000, 0xF800}, // no clash: the pixel's own colour
      {16, true, {0xFF000000}, 0x00000000, 0xFFE0},  // 5-5-5 never uses the top bit
      {32, false, {0xFF000000, 0xFF000002}, 0x00000000, 1},
      {32, false, {0xFF000000, 0xFF000001}, 0x00000000, 2},
      {32, false, {0xFF000000}, 0x00808080, 0x808080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << (c.use555 ? " 555 key " : " key ") << c.key);
    TearDown();
    Open(c.depth, c.use555);
    // The transparent pixel always comes first so that column 0 is the one that must hold the key.
    std::vector<uint32_t> pixels{c.transparent};
    pixels.insert(pixels.end(), c.opaque.begin(), c.opaque.end());
    DDImage* picture = Picture(pixels, int(pixels.size()), 1);
    ASSERT_TRUE(picture->GenerateSurface());
    platform::SurfaceDesc desc;
    picture->GetSurface()->GetSurfaceDesc(desc);
    // The surface must carry a source blit key, or the keyed pixel would be copied as a colour.
    ASSERT_TRUE(desc.flags & platform::DDSD_CKSRCBLT);
    EXPECT_EQ(desc.srcBltKey.low, c.key);
    EXPECT_EQ(SurfacePixel(picture->GetSurface(), 0, 0), c.key);
    // Keyed pixels read back transparent; the others opaque in their display colour.
    picture->DiscardMemoryData();
    const uint32_t* back = picture->GetBits();
    // A keyed pixel reads back as 0, fully transparent, not as the key colour.
    EXPECT_EQ(back[0], 0u);
    for (size_t i = 1; i < pixels.size(); ++i)
      EXPECT_EQ(back[i] >> 24, 0xFFu);
  }
}

TEST_F(DDImageTest, PicturesKeyedOnTheirFirstPixelKeepTheSurfaceRoad) {
  Open(16);
  // Transparent pixels carry the first pixel's colour (magenta) and are written as they are.
  DDImage* picture = Picture({0x00FF00FF, 0xFF00FF00, 0x00FF00FF, 0x00000000}, 4, 1);
  // A surface made without the flag is not keyed on its first pixel.
  EXPECT_FALSE(picture->SetColorKeyFromFirstPixel()); // not keyed on its first pixel
  // Deleted so the next call builds a new surface with the flag set.
  picture->DeleteSurface();
  picture->mColorKeyFromFirstPixel = true;
  EXPECT_TRUE(picture->SetColorKeyFromFirstPixel());
  platform::SurfaceDesc desc;
  picture->GetSurface()->GetSurfaceDesc(desc);
  // Magenta in 5-6-5: red 0xF800 | blue 0x001F = 0xF81F.
  EXPECT_EQ(desc.srcBltKey.low, 0xF81Fu);
  // Pixel 3 is transparent black, which differs from the key, so it is written as black (0), not
  // as the key.
  EXPECT_EQ(SurfacePixel(picture->GetSurface(), 3, 0), 0u);
  // A memory copy now exists; HasBits false after the fill shows the fill ran on the surface and
  // dropped it.
  picture->GetBits();
  picture->FillRect(Rect(1, 0, 1, 1), Color(0, 0, 255), DRAWMODE_NORMAL);
  EXPECT_FALSE(picture->HasBits()); // drawn on the surface
  EXPECT_EQ(SurfacePixel(picture->GetSurface(), 1, 0), 0x001Fu);
  mScreen->Blit(picture, 0, 0, Rect(0, 0, 4, 1), Color::White, DRAWMODE_NORMAL);
  // Column 2 carries the key and is skipped, leaving the cleared screen's 0. Column 3 is written
  // as black.
  const uint32_t expected[] = {0x0000, 0x001F, 0x0000, 0x0000};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), x, 0), expected[x]) << x;
}

TEST_F(DDImageTest, KeyedSurfacePictureBlitsOnlyItsOpaquePixels) {
  Open(16);
  DDImage* picture = Picture({0x00000000, 0xFF000000, 0xFFFFFFFF, 0x00000000}, 4, 1);
  ASSERT_TRUE(picture->GenerateSurface());
  // Blue 0x001F under the picture shows which columns the blit skipped.
  mScreen->FillRect(Rect(0, 0, 8, 1), Color(0, 0, 255), DRAWMODE_NORMAL);
  mScreen->Blit(picture, 0, 0, Rect(0, 0, 4, 1), Color::White, DRAWMODE_NORMAL);
  // Transparent columns 0 and 3 keep the blue; opaque black (0x0000) and white (0xFFFF) are drawn,
  // so the key clashes with neither.
  const uint32_t expected[] = {0x001F, 0x0000, 0xFFFF, 0x001F};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), x, 0), expected[x]) << x;
}

TEST_F(DDImageTest, ReadBackWidensChannelsWithZeroLowBits) {
  Open(16);
  DDImage* picture = Picture(Solid(4, 0xFFFFFFFF), 2, 2);
  ASSERT_TRUE(picture->GenerateSurface());
  // Opaque white stored as 5-6-5 is 0xFFFF.
  EXPECT_EQ(SurfacePixel(picture->GetSurface(), 1, 1), 0xFFFFu);
  picture->DiscardMemoryData();
  EXPECT_FALSE(picture->HasBits());
  const uint32_t* bits = picture->GetBits();
  // 5-bit 31 widens to 0xF8 and 6-bit 63 to 0xFC, the low bits left zero; alpha comes back as
  // 0xFF.
  EXPECT_EQ(bits[3], 0xFFF8FCF8u);
  // The word after the last of the four pixels must still be the guard word.
  EXPECT_EQ(bits[4], MemoryImage::GUARD_WORD);
}

TEST_F(DDImageTest, MarkBitsChangedDropsTheSurfaceWithoutReadingItBack) {
  Open(32);
  DDImage* picture = Picture(Solid(4, kOpaqueBlue), 2, 2);
  ASSERT_TRUE(picture->GenerateSurface());
  picture->DiscardMemoryData();
  // Because the bits were already discarded, nothing is left afterwards; the surface is not read
  // back first.
  picture->MarkBitsChanged();
  EXPECT_FALSE(picture->HasSurface());
  EXPECT_FALSE(picture->HasBits());
}

TEST_F(DDImageTest, PicturesWithPartialAlphaNeverGetASurfaceAndBlitFromMemory) {
  Open(32);
  DDImage* glow = Picture({0x80FF0000}, 1, 1);
  EXPECT_FALSE(glow->GenerateSurface());
  EXPECT_FALSE(glow->HasSurface());
  // Even a pending purge that wants a surface cannot give a partly transparent picture one.
  glow->mWantSurface = true;
  glow->mPurgePending = true;
  glow->ApplyPendingChanges();
  EXPECT_FALSE(glow->HasSurface());
  mScreen->FillRect(Rect(0, 0, 2, 2), Color(0, 0, 255), DRAWMODE_NORMAL);
  mScreen->Blit(glow, 0, 0, Rect(0, 0, 1, 1), Color::White, DRAWMODE_NORMAL);
  // Native red 0xFF x 129 >> 8 = 0x80 plus blue 0xFE x 128 >> 8 = 0x7F.
  EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), 0, 0) & 0xFFFFFF, 0x80007Fu);
}

TEST_F(DDImageTest, PendingPurgeMovesThePictureOntoItsSurface) {
  Open(32);
  DDImage* picture = Picture(Solid(4, kOpaqueBlue), 2, 2);
  // Together these ask ApplyPendingChanges to move the picture onto a surface and drop its bits.
  picture->mWantSurface = true;
  picture->mPurgePending = true;
  picture->ApplyPendingChanges();
  EXPECT_TRUE(picture->HasSurface());
  EXPECT_FALSE(picture->HasBits());
  // Reading the bits back brings back the original colour.
  EXPECT_EQ(picture->GetBits()[0], kOpaqueBlue & 0xFFFFFFFF);
}

TEST_F(DDImageTest, NestedLocksUnlockOnTheLastUnlock) {
  Open(32);
  DDImage* picture = Picture(Solid(4, kOpaqueBlue), 2, 2);
  ASSERT_TRUE(picture->LockSurface());
  ASSERT_TRUE(picture->LockSurface());
  EXPECT_EQ(picture->GetLockCount(), 2);
  EXPECT_TRUE(picture->UnlockSurface());
  platform::SurfaceDesc desc;
  // After one of two unlocks the surface is still locked, so a direct Lock reports busy.
  EXPECT_EQ(picture->GetSurface()->Lock(desc, platform::DDLOCK_WAIT), platform::DDERR_SURFACEBUSY);
  EXPECT_TRUE(picture->UnlockSurface());
  EXPECT_EQ(picture->GetSurface()->Lock(desc, platform::DDLOCK_WAIT), platform::DD_OK);
  picture->GetSurface()->Unlock();
  // An unlock with no lock held returns false and leaves the count at 0.
  EXPECT_FALSE(picture->UnlockSurface());
  EXPECT_EQ(picture->GetLockCount(), 0);
}

TEST_F(DDImageTest, PlainBlitUnlocksAndRelocksAroundItself) {
  Open(32);
  DDImage* from = Picture(Solid(4, 0xFF00FF00), 2, 2);
  ASSERT_TRUE(from->GenerateSurface());
  // The screen is held locked before the blit, and must still be held after it.
  ASSERT_TRUE(mScreen->LockSurface());
  mScreen->BlitNormal(from, 5, 5, Rect(0, 0, 2, 2), Color::White);
  EXPECT_EQ(mScreen->GetLockCount(), 1);
  // Reads the locked memory directly: row 5 starts at surface + 5 x pitch, and in 32 bits column 6
  // is the sixth uint32 of that row.
  const auto* row = reinterpret_cast<const uint32_t*>(
      static_cast<const uint8_t*>(mScreen->GetLockedDesc().surface) +
      5 * mScreen->GetLockedDesc().pitch);
  EXPECT_EQ(row[6] & 0xFFFFFF, 0x00FF00u);
  mScreen->UnlockSurface();
}

TEST_F(DDImageTest, StraightLinesOnTheSurfaceRoadBecomeFills) {
  Open(32);
  // The span from 3.7 to 10.2 fills columns 3 to 10.
  mScreen->DrawLine(3.7, 5, 10.2, 5, Color(255, 255, 255), DRAWMODE_NORMAL);
  // The endpoints are given bottom to top (9.5 down to 2.2), yet rows 2 to 9 are still filled.
  mScreen->DrawLine(20, 9.5, 20, 2.2, Color(255, 255, 255), DRAWMODE_NORMAL);
  for (int x = 0; x < 14; ++x)
    EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), x, 5), x >= 3 && x <= 10 ? 0xFEFEFEu : 0u)
        << x;
  for (int y = 0; y < 12; ++y)
    EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), 20, y), y >= 2 && y <= 9 ? 0xFEFEFEu : 0u)
        << y;
}

TEST_F(DDImageTest, FailedSurfaceDrawsKeepTheMemoryCopies) {
  Open(32);
  // A lost surface refuses the lock: the draw is skipped and the bits stay.
  DDImage* lost = Picture(Solid(4, kOpaqueBlue), 2, 2);
  ASSERT_TRUE(lost->GenerateSurface());
  // A lost surface refuses the lock, so every following draw on it is skipped.
  lost->GetSurface()->MarkLost();
  lost->FillRect(Rect(0, 0, 2, 2), Color(255, 0, 0), DRAWMODE_NORMAL);
  lost->DrawLine(0, 0, 1.5, 1, Color(255, 0, 0), DRAWMODE_NORMAL);
  lost->Blit(lost, 0, 0, Rect(0, 0, 1, 1), Color(255, 0, 0), DRAWMODE_ADDITIVE);
  EXPECT_TRUE(lost->HasBits());
  // An unknown mode draws nothing and keeps them too.
  DDImage* picture = Picture(Solid(4, kOpaqueBlue), 2, 2);
  // Mode 2 is not one of the modes these tests use; the fill draws nothing.
  picture->FillRect(Rect(0, 0, 2, 2), Color(255, 0, 0), 2);
  EXPECT_TRUE(picture->HasBits());
  EXPECT_EQ(picture->GetBits()[0], kOpaqueBlue);
  // A picture that cannot get a surface takes the draw in memory instead of losing it.
  platform::GetDisplaySettings().surfaceFilter = [](const platform::SurfaceDesc&) {
    return platform::DDERR_OUTOFMEMORY;
  };
  DDImage* stranded = Picture(Solid(4, kOpaqueBlue), 2, 2);
  stranded->FillRect(Rect(0, 0, 1, 1), Color(255, 0, 0), DRAWMODE_NORMAL);
  EXPECT_FALSE(stranded->HasSurface());
  // Only pixel 0 was filled; pixel 1 keeps its blue, which shows the fill went to memory alone.
  EXPECT_EQ(stranded->GetBits()[0], 0xFFFF0000u);
  EXPECT_EQ(stranded->GetBits()[1], kOpaqueBlue);
}

TEST_F(DDImageTest, PurgedPictureStillReachesItsSurface) {
  Open(32);
  DDImage* picture = Picture(Solid(4, kOpaqueBlue), 2, 2);
  // The picture has no surface yet, so its bits can be released.
  picture->ReleaseBits(); // no surface wanted: native data stands in for the bits
  ASSERT_FALSE(picture->HasBits());
  // The surface is filled from the native data even though the bits are gone.
  ASSERT_TRUE(picture->GenerateSurface());
  EXPECT_EQ(SurfacePixel(picture->GetSurface(), 1, 1) & 0xFFFFFF, kOpaqueBlue & 0xFFFFFF);
}

TEST_F(DDImageTest, VideoMemorySwitchKeepsThePicture) {
  Open(32);
  DDImage* picture = Picture(Solid(4, kOpaqueBlue), 2, 2);
  ASSERT_TRUE(picture->GenerateSurface());
  // The surface becomes the only copy, so the later switch must keep the pixels.
  picture->DiscardMemoryData();
  platform::DirectDrawSurface* first = picture->GetSurface();
  picture->SetUseVideoMemory(false); // unchanged: nothing happens
  EXPECT_EQ(picture->GetSurface(), first);
  picture->SetUseVideoMemory(true);
  // Switching to video memory drops the surface; the next GenerateSurface makes one with the new
  // caps.
  EXPECT_FALSE(picture->HasSurface());
  ASSERT_TRUE(picture->GenerateSurface());
  EXPECT_TRUE(picture->GetSurface()->Caps() & platform::DDSCAPS_VIDEOMEMORY);
  // The pixels survive the switch even though the bits were discarded before it.
  EXPECT_EQ(SurfacePixel(picture->GetSurface(), 0, 1) & 0xFFFFFF, kOpaqueBlue & 0xFFFFFF);
}

TEST_F(DDImageTest, SoftwareDrawsOntoAnAttachedSurfaceReachTheSurface) {
  Open(32);
  // Even a forced software draw on an attached image must land on its surface, and the image keeps
  // that surface.
  mScreen->mForceSoftware = true;
  mScreen->FillRect(Rect(2, 2, 2, 2), Color(0, 255, 0), DRAWMODE_NORMAL);
  EXPECT_TRUE(mScreen->HasSurface());
  EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), 3, 3) & 0xFFFFFF, 0x00FF00u);
  // The 2x2 fill covers (2,2)..(3,3), so (4,4) stays 0.
  EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), 4, 4) & 0xFFFFFF, 0u);
}

TEST_F(DDImageTest, ConvertToPaletteGivesTheSurfaceUp) {
  Open(32);
  DDImage* picture = Picture({0xFF010203, 0xFF040506}, 2, 1);
  ASSERT_TRUE(picture->GenerateSurface());
  picture->DiscardMemoryData();
  // A picture with a palette gives up its surface; the bits read back unchanged.
  EXPECT_TRUE(picture->ConvertToPalette());
  EXPECT_FALSE(picture->HasSurface());
  EXPECT_TRUE(picture->HasPalette());
  EXPECT_EQ(picture->GetBits()[1], 0xFF040506u);
}

// Everything drawn through the dispatch shows in the presented frame.
TEST_F(DDImageTest, DrawsThroughTheDispatchAppearInThePresentedFrame) {
  struct Case {
    int depth;
    // Each field is the expected frame colour at one probe point, in the depth's own format.
    uint32_t background, opaque, keyedGap, blended, added, line, red, green;
  } cases[] = {
      // 32-bit: background blue 0x0000FE; blended = half a white-red sprite over it.
      {32, 0x0000FE, 0x112233, 0x0000FE, 0x80007F, 0xFF00FE, 0xFEFEFE, 0xFF0000, 0x00FF00},
      {16, 0x001F, 0x1106, 0x001F, 0x800F, 0xF81F, 0xF7DE, 0xF800, 0x07E0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    TearDown();
    Open(c.depth);
    DDImage* opaque = Picture(Solid(4, 0xFF112233), 2, 2);
    // Its second pixel is transparent, so (21,10) must keep the background.
    DDImage* keyed = Picture({0xFF112233, 0x00000000}, 2, 1);
    DDImage* glow = Picture({0x80FF0000}, 1, 1);
    DDImage* red = Picture({0xFFFF0000}, 1, 1);
    ASSERT_TRUE(opaque->GenerateSurface());
    ASSERT_TRUE(keyed->GenerateSurface());
    mScreen->FillRect(Rect(0, 0, 800, 600), Color(0, 0, 255), DRAWMODE_NORMAL);
    mScreen->Blit(opaque, 10, 10, Rect(0, 0, 2, 2), Color::White, DRAWMODE_NORMAL);
    mScreen->Blit(keyed, 20, 10, Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    mScreen->Blit(glow, 30, 10, Rect(0, 0, 1, 1), Color::White, DRAWMODE_NORMAL);
    mScreen->Blit(red, 40, 10, Rect(0, 0, 1, 1), Color::White, DRAWMODE_ADDITIVE);
    DDImage* pair = Picture({0xFFFF0000, 0xFF00FF00}, 2, 1);
    // Mirrored, so green lands at x = 50 and red at x = 51.
    mScreen->BlitMirrored(pair, 50, 10, Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    // The line must cover both endpoints and (62,11) but not (62,10).
    mScreen->DrawLine(60, 10, 64, 12, Color::White, DRAWMODE_NORMAL);
    // Redraw presents the draw surface into the window frame that FramePixel reads.
    ASSERT_TRUE(mDisplay->Redraw());
    auto frame = [&](int x, int y) {
      // Masks off alpha in 32 bits and the unused high half in 16 bits.
      return mWindow.FramePixel(x, y) & (c.depth == 32 ? 0xFFFFFF : 0xFFFF);
    };
    EXPECT_EQ(frame(0, 0), c.background);
    EXPECT_EQ(frame(11, 11), c.opaque);
    EXPECT_EQ(frame(20, 10), c.opaque);
    EXPECT_EQ(frame(21, 10), c.keyedGap);
    EXPECT_EQ(frame(30, 10), c.blended);
    EXPECT_EQ(frame(40, 10), c.added);
    EXPECT_EQ(frame(50, 10), c.green);
    EXPECT_EQ(frame(51, 10), c.red);
    EXPECT_EQ(frame(60, 10), c.line);
    EXPECT_EQ(frame(62, 11), c.line);
    EXPECT_EQ(frame(64, 12), c.line);
    EXPECT_EQ(frame(62, 10), c.background);
  }
}

} // namespace
} // namespace Lark
