/*
 * Tests MemoryImage, a pixel buffer that registers with its host and keeps the picture in one or
 * more forms: 32-bit bits followed by a guard word, a palette with one-byte indices, premultiplied
 * native data in the display's format, a compact form, or 3D textures. Each test makes images on a
 * fresh FakeImageHost and moves them between forms with SetBits, Create, ConvertToPalette,
 * ReleaseBits, ApplyPendingChanges and FreeDerivedData. It then checks which forms exist, the
 * bytes held, the opacity flags and the run tables. GetBits rebuilds the bits from whichever form
 * is held, so reading pixels is itself a step that changes the state.
 */
#include "lark/graphics/MemoryImage.h"

#include "tests/lark/graphics/FakeImageHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Lark {
namespace {

// Copies width times height words, so the guard word after the last pixel is left out; GetBits may
// first rebuild the bits from another form.
std::vector<uint32_t> Pixels(MemoryImage& image) {
  const uint32_t* bits = image.GetBits();
  return std::vector<uint32_t>(bits, bits + image.GetWidth() * image.GetHeight());
}

class MemoryImageTest : public ::testing::Test {
protected:
  // A fresh host per test, so registrations, call counts and the display format set in one test
  // never reach another.
  FakeImageHost mHost;
};

TEST_F(MemoryImageTest, ImagesRegisterWithTheHostForTheirLifetime) {
  {
    MemoryImage image(&mHost);
    // The temporary vector lives only until the end of this statement, so SetBits has to take its
    // own copy of the four pixels.
    image.SetBits(std::vector<uint32_t>(4, 0xFF123456).data(), 2, 2);
    // The copy constructor registers the new image with the same host as well.
    MemoryImage copy(image);
    EXPECT_EQ(mHost.mImages, (std::set<MemoryImage*>{&image, &copy}));
    EXPECT_EQ(Pixels(copy), Pixels(image));
  }
  // Leaving the scope destroys both images; each one removes itself from the host and makes one
  // Remove3DData call, hence two.
  EXPECT_TRUE(mHost.mImages.empty());
  EXPECT_EQ(mHost.mRemove3DDataCalls, 2);

  // An image with a null host still takes pixels and writes the guard word right after them, at
  // index 3 for a 3 by 1 image.
  MemoryImage orphan(nullptr);
  orphan.SetBits(std::vector<uint32_t>(3, 0xFF000000).data(), 3, 1);
  EXPECT_EQ(orphan.GetBits()[3], MemoryImage::GUARD_WORD);
}

TEST_F(MemoryImageTest, SetBitsMayTakeTheImagesOwnPixels) {
  MemoryImage image(&mHost);
  const uint32_t pixels[] = {0xFF000001, 0xFF000002, 0x00000003, 0xFF000004};
  image.SetBits(pixels, 2, 2);
  // The source is the image's own buffer. Reshaped to 3 by 1, the image keeps the first three
  // pixels, so SetBits must read them before it frees or reuses that buffer.
  image.SetBits(image.GetBits(), 3, 1);
  EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0xFF000001, 0xFF000002, 0x00000003}));
  EXPECT_EQ(image.GetBits()[3], MemoryImage::GUARD_WORD);
  // The third pixel kept has alpha 0, so the flag is worked out from the new pixels.
  EXPECT_TRUE(image.mHasTransparency);
}

TEST_F(MemoryImageTest, CreateGivesZeroPixelsFollowedByTheGuard) {
  MemoryImage image(&mHost);
  // Six zero pixels are followed by the guard at index 6; zero has alpha 0, so the flags say
  // transparent but not partial.
  image.Create(3, 2);
  const uint32_t* bits = image.GetBits();
  EXPECT_EQ(std::vector<uint32_t>(bits, bits + 7),
            (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, MemoryImage::GUARD_WORD}));
  image.UpdateOpacityFlags();
  EXPECT_TRUE(image.mHasTransparency);
  EXPECT_FALSE(image.mHasPartialAlpha);
}

TEST_F(MemoryImageTest, OpacityFlagsFollowThePixels) {
  // Each case puts one pixel between an opaque white one and an opaque black one. Alpha 0xFF sets
  // neither flag, 0x00 sets only transparency, and 0x80 sets only partial alpha.
  const struct {
    uint32_t odd;
    bool transparent, partial;
  } cases[] = {
      {0xFF102030, false, false},
      {0x00102030, true, false},
      {0x80102030, false, true},
  };
  for (const auto& c : cases) {
    MemoryImage image(&mHost);
    const uint32_t pixels[] = {0xFFFFFFFF, c.odd, 0xFF000000};
    image.SetBits(pixels, 3, 1);
    EXPECT_EQ(image.mHasTransparency, c.transparent) << std::hex << c.odd;
    EXPECT_EQ(image.mHasPartialAlpha, c.partial) << std::hex << c.odd;
  }

  MemoryImage forced(&mHost);
  forced.SetBits(std::vector<uint32_t>(4, 0xFFFFFFFF).data(), 2, 2);
  // Forced flags outlast later changes: pixel 1 is made clear and the bits are marked changed, yet
  // UpdateOpacityFlags leaves both flags false.
  forced.ForceOpacityFlags(false, false);
  forced.GetBits()[1] = 0;
  forced.MarkBitsChanged();
  forced.UpdateOpacityFlags();
  EXPECT_FALSE(forced.mHasTransparency);
  EXPECT_FALSE(forced.mHasPartialAlpha);
}

TEST_F(MemoryImageTest, AlphaRunsCountToTheEndOfEachRun) {
  std::vector<uint32_t> row(300, 0x00000000);
  row.push_back(0xFF000000);
  row.push_back(0xFF000000);
  MemoryImage image(&mHost);
  image.SetBits(row.data(), 302, 1);
  const uint8_t* runs = image.GetAlphaRunData();
  // A run entry counts the pixels left to the end of its run, capped at 255. Pixel 0 of the 300
  // clear ones has 300 left, so pixels 0 to 45 read 255, pixel 46 reads 254 and pixel 299 reads 1.
  // The two opaque pixels then read 2 and 1.
  std::vector<uint8_t> expected(46, 255);
  for (int n = 254; n >= 1; --n)
    expected.push_back(uint8_t(n));
  expected.push_back(2);
  expected.push_back(1);
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 302), expected);

  // Runs stop at row ends and at every class change, partial alpha being its own class.
  const uint32_t grid[] = {0xFF000000, 0xFF000000, 0x80000000, 0x40000000, 0x00000000,
                           0x00000000, 0x00000000, 0x00000000, 0x00000000, 0xFFFFFFFF};
  MemoryImage small(&mHost);
  // Row 0 is opaque, opaque, partial, partial, clear, giving 2, 1, 2, 1, 1; row 1 is four clear
  // then one opaque, giving 4, 3, 2, 1, 1.
  small.SetBits(grid, 5, 2);
  const uint8_t* smallRuns = small.GetAlphaRunData();
  EXPECT_EQ(std::vector<uint8_t>(smallRuns, smallRuns + 10),
            (std::vector<uint8_t>{2, 1, 2, 1, 1, 4, 3, 2, 1, 1}));

  MemoryImage column(&mHost);
  // With width 1 every row is one pixel long, so each run stops at its row end and reads 1.
  column.SetBits(grid, 1, 10);
  const uint8_t* columnRuns = column.GetAlphaRunData();
  EXPECT_EQ(std::vector<uint8_t>(columnRuns, columnRuns + 10), std::vector<uint8_t>(10, 1));
}

TEST_F(MemoryImageTest, AdditiveRunsSeparateBlackFromColouredPixels) {
  // Alpha 0 premultiplies any colour to black.
  const uint32_t pixels[] = {0xFF000000, 0x00FFFFFF, 0xFF000001, 0x80FF0000, 0xFF000000};
  MemoryImage image(&mHost);
  image.SetBits(pixels, 5, 1);
  const uint8_t* runs = image.GetAdditiveRunData(&mHost.mDisplay);
  // The pixels are black, black (clear), coloured, coloured, black: a run of two black, a run of
  // two coloured, then a single black.
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 5), (std::vector<uint8_t>{2, 1, 2, 1, 1}));

  // The table comes out the same when it is taken from the palette form.
  ASSERT_TRUE(image.ConvertToPalette());
  runs = image.GetAdditiveRunData(&mHost.mDisplay);
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 5), (std::vector<uint8_t>{2, 1, 2, 1, 1}));
}

TEST_F(MemoryImageTest, PaletteFormHoldsAtMost256ExactColours) {
  std::vector<uint32_t> colours;
  for (uint32_t i = 0; i < 257; ++i)
    colours.push_back(0xFF000000 | (i * 0x010307));
  MemoryImage tooMany(&mHost);
  tooMany.SetBits(colours.data(), 257, 1);
  // A failed conversion leaves the image as it was: bits kept, no palette, nothing pending.
  EXPECT_FALSE(tooMany.ConvertToPalette());
  EXPECT_TRUE(tooMany.HasBits());
  EXPECT_FALSE(tooMany.HasPalette());
  EXPECT_FALSE(tooMany.mPalettePending);

  // 256 colours, each used twice, in an order the sorted lookup must not disturb.
  colours[7] = 0x00000000;
  // Takes colours[255] down to colours[0], then colours[0] up to colours[255]: 512 pixels for 64
  // by 8, with colours[256] left out.
  std::vector<uint32_t> pixels(colours.rbegin() + 1, colours.rend());
  pixels.insert(pixels.end(), colours.begin(), colours.end() - 1);
  MemoryImage image(&mHost);
  image.SetBits(pixels.data(), 64, 8);
  const std::vector<uint32_t> before = Pixels(image);
  ASSERT_TRUE(image.ConvertToPalette());
  EXPECT_FALSE(image.HasBits());
  EXPECT_TRUE(image.mPalettePending);
  // Palette entries follow first appearance: entry 0 is the first pixel's colour and the second
  // pixel gets index 1.
  EXPECT_EQ(image.GetPalette()[0], pixels[0]);
  EXPECT_EQ(image.GetPaletteIndices()[1], 1);
  // Reading the bits back rebuilds the same pixels, and the image leaves the palette form, as the
  // next check shows.
  EXPECT_EQ(Pixels(image), before);
  EXPECT_FALSE(image.HasPalette());
}

TEST_F(MemoryImageTest, NativeDataIsPremultipliedInTheDisplayFormat) {
  // Premultiplied 32-bit half red keeps 0x80 in red and comes back as 0xFE. The 16-bit formats put
  // the packed colour in the low 16 bits under the alpha byte: 5-5-5 takes 0x80, 0x40, 0xFF to
  // 0x10, 0x08, 0x1F, packed as 0x411F, and gives back 0x80, 0x40, 0xF8.
  const struct {
    const char* name;
    int bitCount;
    uint32_t r, g, b;
    uint32_t pixel, native, back;
  } cases[] = {
      {"8888 half red", 32, 0xFF0000, 0xFF00, 0xFF, 0x80FF0000, 0x80800000, 0x80FE0000},
      {"8888 opaque", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF123456, 0xFF123456, 0xFF123456},
      {"8888 clear", 32, 0xFF0000, 0xFF00, 0xFF, 0x00FFFFFF, 0x00000000, 0x00000000},
      {"565 opaque", 16, 0xF800, 0x07E0, 0x1F, 0xFFFFFFFF, 0xFF00FFFF, 0xFFF8FCF8},
      {"555 opaque", 16, 0x7C00, 0x03E0, 0x1F, 0xFF8040FF, 0xFF00411F, 0xFF8040F8},
  };
  for (const auto& c : cases) {
    mHost.mDisplay.SetPixelFormat(c.bitCount, c.r, c.g, c.b);
    MemoryImage image(&mHost);
    image.SetBits(&c.pixel, 1, 1);
    EXPECT_EQ(image.GetPremultipliedNativeData(&mHost.mDisplay)[0], c.native) << c.name;
    // ReleaseBits keeps only the native form, so GetBits has to rebuild the pixel from it; the low
    // bits cut by a 16-bit format stay lost.
    image.ReleaseBits();
    EXPECT_FALSE(image.HasBits()) << c.name;
    EXPECT_EQ(image.GetBits()[0], c.back) << c.name;
  }
}

TEST_F(MemoryImageTest, PurgedPixelsComeBackInTheFormatTheyWereKeptIn) {
  mHost.mDisplay.SetPixelFormat(16, 0xF800, 0x07E0, 0x1F);
  const uint32_t pixel = 0xFFFFFFFF;
  MemoryImage image(&mHost);
  image.SetBits(&pixel, 1, 1);
  image.ReleaseBits();
  mHost.mDisplay.SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF);
  // The bits come back from the 5-6-5 data kept at release, not in the display's current format,
  // so white loses its low bits to 0xF8, 0xFC, 0xF8.
  EXPECT_EQ(image.GetBits()[0], 0xFFF8FCF8u);
  // The native data follows the display's new format.
  EXPECT_EQ(image.GetPremultipliedNativeData(&mHost.mDisplay)[0], 0xFFF8FCF8u);
}

// Which copies of the picture exist after each operation.
TEST_F(MemoryImageTest, DerivedCopiesFollowEachOperation) {
  const uint32_t pixels[] = {0xFF102030, 0xFF405060, 0x00000000, 0xFF102030};
  MemoryImage image(&mHost);
  const NativeDisplay* display = &mHost.mDisplay;
  // Reports which of the bits, the palette and the native data exist.
  auto state = [&] {
    return std::vector<bool>{image.HasBits(), image.HasPalette(), image.HasNativeData()};
  };
  using S = std::vector<bool>;

  image.SetBits(pixels, 2, 2);
  EXPECT_EQ(state(), (S{true, false, false}));
  const int count = image.GetChangeCount();
  // Building native data adds a derived form without counting as a change.
  image.GetPremultipliedNativeData(display);
  EXPECT_EQ(state(), (S{true, false, true}));
  EXPECT_EQ(image.GetChangeCount(), count);

  // Converting drops the bits and the native data built from them.
  ASSERT_TRUE(image.ConvertToPalette());
  EXPECT_EQ(state(), (S{false, true, false}));
  image.GetPremultipliedNativeData(display);
  EXPECT_EQ(state(), (S{false, true, true}));

  image.ReleaseBits(); // the palette form stays and keeps the picture
  EXPECT_TRUE(image.mPurgePending);
  EXPECT_EQ(state(), (S{false, true, true}));

  // Rebuilding the bits from the palette drops both the palette and the native forms.
  image.GetBits();
  EXPECT_EQ(state(), (S{true, false, false}));
  EXPECT_EQ(Pixels(image), std::vector<uint32_t>(pixels, pixels + 4));

  // With bits and no palette, releasing keeps only the native form.
  image.ReleaseBits();
  EXPECT_EQ(state(), (S{false, false, true}));
  image.ApplyPendingChanges(); // back to the palette form, then purged again
  EXPECT_EQ(state(), (S{false, true, true}));

  // The native data goes and the palette stays as the only form.
  image.FreeDerivedData();
  EXPECT_EQ(state(), (S{false, true, false}));
  image.GetBits()[0] = 0xFFFFFFFF;
  image.GetPremultipliedNativeData(display);
  // Editing through GetBits rebuilt the bits. MarkBitsChanged then drops the native data built
  // from the old pixels and raises the change count by one.
  image.MarkBitsChanged();
  EXPECT_EQ(state(), (S{true, false, false}));
  EXPECT_EQ(image.GetChangeCount(), count + 1);

  // An image that lives only as native data is copied without losing that form.
  image.ReleaseBits();
  // The copy is built from the native data: it gets bits, with white at 0 and the guard at 4,
  // while the source stays native only.
  MemoryImage copy(image);
  EXPECT_EQ(state(), (S{false, false, true}));
  EXPECT_TRUE(copy.HasBits());
  EXPECT_EQ(copy.GetBits()[0], 0xFFFFFFFF);
  EXPECT_EQ(copy.GetBits()[4], MemoryImage::GUARD_WORD);
}

TEST_F(MemoryImageTest, FreedFormsGiveTheirMemoryBack) {
  // 100 by 50 pixels of only two colours, so the palette conversion can succeed.
  constexpr size_t kCount = 100 * 50;
  std::vector<uint32_t> pixels(kCount, 0xFF102030);
  pixels[7] = 0xFF405060;
  MemoryImage image(&mHost);
  const NativeDisplay* display = &mHost.mDisplay;
  image.SetBits(pixels.data(), 100, 50);
  // The bits hold one guard word past the pixels, and the palette form holds 256 four-byte entries
  // plus a one-byte index per pixel. Native data takes four bytes per pixel, and the run table one
  // byte per pixel.
  const size_t bits = (kCount + 1) * 4, palette = 1024 + kCount, native = kCount * 4;
  struct Step {
    const char* what;
    std::function<void()> run;
    size_t held;
  } steps[] = {
      {"set", [] {}, bits},
      {"native and runs",
       [&] { image.GetAlphaRunData(), image.GetPremultipliedNativeData(display); },
       bits + native + kCount},
      {"palette", [&] { image.ConvertToPalette(); }, palette + kCount},
      {"bits from the palette", [&] { image.GetBits(); }, bits + kCount},
      {"released to the display form", [&] { image.ReleaseBits(); }, native + kCount},
      {"derived freed", [&] { image.FreeDerivedData(); }, bits},
  };
  // Once built, the alpha run table counts in every later step. FreeDerivedData at the end
  // rebuilds the bits from the native form, then drops it and the runs, leaving only the bits.
  for (const Step& step : steps) {
    step.run();
    EXPECT_EQ(image.GetHeldBytes(), step.held) << step.what;
  }
  EXPECT_EQ(Pixels(image), pixels);
}

TEST_F(MemoryImageTest, ReleaseWithoutADisplayKeepsThePixels) {
  // No display at all, and a display not yet set up (no pixel format to convert into).
  for (bool hasDisplay : {false, true}) {
    mHost.mHasDisplay = hasDisplay;
    // Resetting to a default NativeDisplay leaves it with no pixel format.
    mHost.mDisplay = NativeDisplay();
    const uint32_t pixel = 0xFF112233;
    MemoryImage image(&mHost);
    image.SetBits(&pixel, 1, 1);
    // With nothing to convert into, release keeps the 32-bit bits unchanged.
    image.ReleaseBits();
    EXPECT_TRUE(image.HasBits()) << hasDisplay;
    EXPECT_EQ(image.GetBits()[0], pixel) << hasDisplay;
  }
}

TEST_F(MemoryImageTest, In3DModeTexturesStandInForReleasedPixels) {
  mHost.m3D = true;
  const uint32_t pixels[] = {0xFF010203, 0xFF040506};
  MemoryImage image(&mHost);
  image.SetBits(pixels, 2, 1);
  image.ReleaseBits(); // no textures yet: nothing happens
  EXPECT_TRUE(image.HasBits());
  EXPECT_TRUE(image.mPurgePending);

  // The texture pointer is set to the fake host's address; the checks below show the rebuilt
  // pixels then come from mTexturePixels.
  TextureData* textures = reinterpret_cast<TextureData*>(&mHost);
  image.mTextureData = textures;
  mHost.mTexturePixels = {0xFF0A0B0C, 0xFF0D0E0F};
  // Now that textures are present, the pending release goes ahead and drops the bits.
  image.ApplyPendingChanges();
  EXPECT_FALSE(image.HasBits());
  EXPECT_EQ(Pixels(image), mHost.mTexturePixels);

  // A new picture never reads the old one's textures back.
  image.Create(2, 1);
  // Create clears the texture pointer, so reads give the new zero pixels.
  EXPECT_EQ(image.mTextureData, nullptr);
  EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0, 0}));
}

// A picture kept compact until it is drawn: its rows cut to their spans of pixels that are
// not clear black, or, for an opaque picture whose textures would be 5-6-5, its 5-6-5
// pixels. Reads of any part of a row, copies and the bits given back hold the picture (the
// 5-6-5 one for the latter); dropping derived data or releasing the bits keeps the form.
TEST_F(MemoryImageTest, CompactFormsHoldThePictureInLessMemory) {
  constexpr int kW = 40, kH = 30;
  // A soft-edged disc on clear black, with a clear but coloured pixel left of it in row 14:
  // clear pixels inside a span keep their colour.
  auto sprite = [](int x, int y) -> uint32_t {
    if (x == 3 && y == 14)
      return 0x00FF0000;
    // Squared distance from (20, 14): up to 120 gives opaque, 121 to 160 gives half alpha, and
    // beyond that the pixel is clear black.
    const int d = (x - 20) * (x - 20) + (y - 14) * (y - 14);
    if (d > 160)
      return 0;
    return uint32_t(d > 120 ? 0x80 : 0xFF) << 24 | uint32_t(x * 5) << 16 | uint32_t(y * 7) << 8 |
           0x40;
  };
  auto opaque = [](int x, int y) {
    return 0xFF000000u | uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 |
           uint32_t((x ^ y) * 9 & 0xFF);
  };
  // Every pixel has alpha 0x80, so none is clear and there is nothing to cut.
  auto soft = [](int x, int) { return 0x80102030u | uint32_t(x); };
  const struct Case {
    const char* name;
    std::function<uint32_t(int, int)> fill;
    bool host565;
    uint32_t hints;
    bool compacts, rgb565;
  } cases[] = {
      {"sprite", sprite, false, 0, true, false},
      {"sprite, 5-6-5 textures", sprite, true, 0, true, false},
      {"opaque, 5-6-5 textures", opaque, true, 0, true, true},
      {"opaque, full colour asked for", opaque, true, 8, false, false},
      {"opaque, 32-bit textures", opaque, false, 0, false, false},
      {"no clear pixels to cut", soft, true, 0, false, false},
  };
  for (const Case& c : cases) {
    mHost.m565 = c.host565;
    std::vector<uint32_t> pixels(kW * kH), want(kW * kH);
    for (int i = 0; i < kW * kH; ++i) {
      pixels[i] = c.fill(i % kW, i / kW);
      // In the 5-6-5 case the expected pixel keeps 5, 6 and 5 bits of its channels and is made
      // opaque.
      want[i] = c.rgb565 ? 0xFF000000u | (pixels[i] & 0xF8FCF8) : pixels[i];
    }
    MemoryImage image(&mHost);
    image.SetBits(pixels.data(), kW, kH);
    // Hints set after SetBits still govern Compact: hint value 8 keeps the opaque picture
    // uncompacted.
    image.mTextureHints = c.hints;
    const bool transparent = image.mHasTransparency, partial = image.mHasPartialAlpha;
    ASSERT_EQ(image.Compact(), c.compacts) << c.name;
    if (!c.compacts) {
      EXPECT_TRUE(image.HasBits()) << c.name;
      EXPECT_EQ(Pixels(image), pixels) << c.name;
      continue;
    }
    EXPECT_FALSE(image.HasBits()) << c.name;
    EXPECT_TRUE(image.HasCompactForm()) << c.name;
    // The compact form must take less than seven eighths of the 4800 bytes of full bits.
    EXPECT_LT(image.GetHeldBytes(), size_t(kW * kH * 4) * 7 / 8) << c.name;
    image.MarkBitsChanged();
    image.UpdateOpacityFlags(); // from the compact form
    EXPECT_EQ(image.mHasTransparency, transparent) << c.name;
    EXPECT_EQ(image.mHasPartialAlpha, partial) << c.name;

    // Rows 0 and 29 lie wholly outside the disc and rows 4 and 14 cross it. The windows take a
    // full row, its left edge, the middle, a two-pixel span at the centre and its right end.
    for (int y : {0, 4, 14, 29})
      for (auto [x, w] : {std::pair{0, kW}, {0, 3}, {2, 20}, {19, 2}, {30, 10}}) {
        // Prefilled so that a slot the read does not write shows up as a mismatch.
        std::vector<uint32_t> row(size_t(w), 0xDEADBEEF);
        image.ReadCompactRow(x, y, w, row.data());
        EXPECT_EQ(row, std::vector<uint32_t>(&want[y * kW + x], &want[y * kW + x + w]))
            << c.name << " row " << y << " from " << x << ", " << w;
      }
    image.FreeDerivedData();
    image.ReleaseBits(); // 2D: a display form would be no smaller
    EXPECT_TRUE(image.HasCompactForm()) << c.name;
    // Release in 2D keeps the compact form and builds no native data.
    EXPECT_FALSE(image.HasNativeData()) << c.name;

    MemoryImage copy(image), replaced(image);
    EXPECT_TRUE(copy.HasCompactForm()) << c.name;
    EXPECT_EQ(Pixels(copy), want) << c.name;
    // Reading the original's bits expands it and drops its compact form, while the copy keeps its
    // own.
    EXPECT_EQ(Pixels(image), want) << c.name;
    EXPECT_FALSE(image.HasCompactForm()) << c.name;
    EXPECT_EQ(image.GetBits()[kW * kH], MemoryImage::GUARD_WORD) << c.name;

    // New pixels replace the form.
    ASSERT_TRUE(replaced.HasCompactForm());
    // One row of new pixels at a new size replaces the compact form.
    replaced.SetBits(pixels.data(), kW, 1);
    EXPECT_FALSE(replaced.HasCompactForm()) << c.name;
    EXPECT_EQ(Pixels(replaced), std::vector<uint32_t>(pixels.begin(), pixels.begin() + kW))
        << c.name;
  }
}

TEST_F(MemoryImageTest, ClearAndClearRectStayInsideTheImage) {
  MemoryImage image(&mHost);
  image.SetBits(std::vector<uint32_t>(12, 0xFFFFFFFF).data(), 4, 3);
  // Rect is x, y, width, height, clipped to the image: here columns 2 and 3 of rows 1 and 2, which
  // are pixels 6, 7, 10 and 11.
  image.ClearRect(Rect(2, 1, 10, 10));
  EXPECT_EQ(Pixels(image),
            (std::vector<uint32_t>{~0u, ~0u, ~0u, ~0u, ~0u, ~0u, 0, 0, ~0u, ~0u, 0, 0}));
  // Clipped to 0 on each axis from -5, it clears only pixel 0 and leaves the guard at 12
  // untouched.
  image.ClearRect(Rect(-5, -5, 6, 6));
  EXPECT_EQ(image.GetBits()[0], 0u);
  EXPECT_EQ(image.GetBits()[1], ~0u);
  EXPECT_EQ(image.GetBits()[12], MemoryImage::GUARD_WORD);

  image.Clear();
  EXPECT_EQ(Pixels(image), std::vector<uint32_t>(12, 0));
  EXPECT_EQ(image.GetBits()[12], MemoryImage::GUARD_WORD);
}

} // namespace
} // namespace Lark
