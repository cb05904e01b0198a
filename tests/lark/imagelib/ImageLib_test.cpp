/*
 * Tests for the ImageLib readers and writers. Each test builds a picture in memory with Pattern,
 * or byte-exact files with imagefixtures, and writes them into a per-test TempFolder. It reads
 * them back through the format readers, the in-memory GIF decoder or the file and pack loaders,
 * then compares 0xAARRGGBB words exactly or, for JPEG, within a tolerance or against libjpeg's own
 * decode. LoadImageWithPack remembers a pack that later LoadImageFile calls consult, so the
 * fixture forgets it before and after each test.
 */
#include "lark/imagelib/ImageLib.h"

#include "ImageFixtures.h"
#include "lark/base/SFOperator.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/imagelib/CxImage.h"
#include "lark/imagelib/CxMemFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {
namespace {

using imagefixtures::EncodeGif;
using imagefixtures::FileBytes;
using imagefixtures::GifOptions;
using imagefixtures::WriteBytes;

// Multiplying the index by 2654435761 (0x9E3779B1) makes neighbouring pixels differ in every
// channel, including alpha. Every third pixel is forced opaque, so most alpha values are neither 0
// nor 255. With seed 0, pixel 0 is 0xFF000000 and pixel 1 has alpha 0x9E.
std::unique_ptr<Image> Pattern(int width, int height, uint32_t seed = 0) {
  auto image = std::make_unique<Image>(width, height);
  for (int i = 0; i < width * height; ++i)
    image->GetBits()[i] = (uint32_t(i) * 2654435761u + seed) | (i % 3 == 0 ? 0xFF000000u : 0);
  return image;
}

// A null image gives an empty vector, so a failed read shows up as a mismatch in EXPECT_EQ instead
// of a crash.
std::vector<uint32_t> Pixels(const Image* image) {
  if (!image)
    return {};
  return std::vector<uint32_t>(image->GetBits(),
                               image->GetBits() + image->GetWidth() * image->GetHeight());
}

// Shift 0 is blue, 8 green, 16 red and 24 alpha.
int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Each byte is checked separately so one channel's error cannot hide in another. The reported
// channel number is shift/8, so channel 3 is alpha.
void ExpectNear(uint32_t actual, uint32_t expected, int tolerance, const char* what) {
  for (int shift = 0; shift < 32; shift += 8)
    EXPECT_NEAR(Channel(actual, shift), Channel(expected, shift), tolerance)
        << what << " channel " << shift / 8;
}

// Each test starts without a remembered pack.
class ImageLibTest : public ::testing::Test {
protected:
  // A null pack and an empty name make the loader forget any remembered pack; the returned
  // pointer, possibly null, is deleted. TearDown repeats this so a pack set by one test cannot
  // hide disk files from the next.
  void SetUp() override { delete LoadImageWithPack(nullptr, "", false); }
  void TearDown() override { SetUp(); }
  larktest::TempFolder folder;
};

// Pattern's varied alpha means the exact comparison also proves that PNG keeps every alpha value.
TEST_F(ImageLibTest, PngWriteThenReadKeepsEveryPixel) {
  auto image = Pattern(7, 5);
  std::string path = folder.File("p.png");
  ASSERT_TRUE(WritePNG(path, *image));
  std::unique_ptr<Image> back(ReadPNG(path));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetWidth(), 7);
  EXPECT_EQ(back->GetHeight(), 5);
  EXPECT_EQ(Pixels(back.get()), Pixels(image.get()));
  // Writing into a folder that does not exist must report failure.
  EXPECT_FALSE(WritePNG(folder.File("missing/p.png"), *image));
}

TEST_F(ImageLibTest, JpegWriteThenReadDropsAlphaAndKeepsColour) {
  Image image(16, 16);
  // Rows 0 to 7 are orange with alpha 0x80, and rows 8 to 15 dark blue with alpha 0. The expected
  // pixels are opaque, so the JPEG path drops the stored alpha.
  for (int i = 0; i < 256; ++i)
    image.GetBits()[i] = i < 128 ? 0x80FF8000u : 0x00204060u;
  std::string path = folder.File("p.jpg");
  ASSERT_TRUE(WriteJPEG(path, image));
  std::unique_ptr<Image> back(ReadJPEG(path));
  ASSERT_TRUE(back);
  // Row 3 and row 12 lie inside the two flat halves, away from the colour edge at row 8, where
  // compression blurs most.
  ExpectNear(back->GetBits()[3 * 16 + 5], 0xFFFF8000u, 4, "top");
  ExpectNear(back->GetBits()[12 * 16 + 5], 0xFF204060u, 4, "bottom");
}

TEST_F(ImageLibTest, PngLayoutsBeyondEightBitRgbDecode) {
  const int w = 5, h = 7;
  // Red is x*50 (0 to 200), green y*30 (0 to 180), blue x*y and alpha 255-x, so every value fits
  // in a byte.
  auto rgba = [](int x, int y) {
    return std::array<uint8_t, 4>{uint8_t(x * 50), uint8_t(y * 30), uint8_t(x * y),
                                  uint8_t(255 - x)};
  };
  auto expected = [&](bool alpha, bool grey) {
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto c = rgba(x, y);
        // Greyscale pixels take the red value in all three colour bytes, for example 100 becomes
        // 0x646464.
        uint32_t a = alpha ? c[3] : 255;
        if (grey)
          out.push_back(a << 24 | uint32_t(c[0]) * 0x010101u);
        else
          out.push_back(a << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
      }
    return out;
  };
  // Rows of samples for one layout: channels to take from rgba, 8 or 16 bits each.
  auto rows = [&](std::vector<int> channels, int bits) {
    std::vector<std::vector<uint8_t>> out;
    for (int y = 0; y < h; ++y) {
      std::vector<uint8_t> row;
      for (int x = 0; x < w; ++x)
        for (int ch : channels) {
          uint8_t v = rgba(x, y)[ch];
          row.push_back(v);
          // The expected pixels use only the high byte v, so the exact comparison passes only if
          // the reader keeps the high byte and ignores the low byte v^0x5A.
          if (bits == 16)
            row.push_back(v ^ 0x5A); // low byte, dropped when reduced to 8 bits
        }
      out.push_back(row);
    }
    return out;
  };
  struct Case {
    const char* what;
    std::string png;
    std::vector<uint32_t> pixels;
  };
  const Case cases[] = {
      {"rgb 16", imagefixtures::EncodePng(w, h, PNG_COLOR_TYPE_RGB, 16, false, rows({0, 1, 2}, 16)),
       expected(false, false)},
      {"rgba 16 interlaced",
       imagefixtures::EncodePng(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 16, true, rows({0, 1, 2, 3}, 16)),
       expected(true, false)},
      {"rgba 8 interlaced",
       imagefixtures::EncodePng(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, rows({0, 1, 2, 3}, 8)),
       expected(true, false)},
      {"grey 8", imagefixtures::EncodePng(w, h, PNG_COLOR_TYPE_GRAY, 8, false, rows({0}, 8)),
       expected(false, true)},
      {"grey alpha 16",
       imagefixtures::EncodePng(w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, rows({0, 3}, 16)),
       expected(true, true)},
  };
  // Each case overwrites the same file before reading it.
  for (const Case& c : cases) {
    std::string path = folder.File("layout.png");
    WriteBytes(path, c.png);
    std::unique_ptr<Image> image(ReadPNG(path));
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(Pixels(image.get()), c.pixels) << c.what;
  }

  // A 2-bit palette with a transparency entry.
  std::vector<std::vector<uint8_t>> packed = {{0b00011011}, {0b11100100}};
  // At 2 bits per pixel, each byte holds four indices, most significant first. Row 0 is 0,1,2,3
  // and row 1 is 3,2,1,0. The transparency list gives index 0 alpha 0 and index 1 alpha 128, while
  // indices 2 and 3 stay at 255. Index 1 (green) therefore reads as 0x8000FF00.
  WriteBytes(folder.File("pal.png"),
             imagefixtures::EncodePng(4, 2, PNG_COLOR_TYPE_PALETTE, 2, false, packed,
                                      {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {0, 128}));
  std::unique_ptr<Image> pal(ReadPNG(folder.File("pal.png")));
  ASSERT_TRUE(pal);
  EXPECT_EQ(Pixels(pal.get()),
            (std::vector<uint32_t>{0x00FF0000, 0x8000FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF,
                                   0xFF0000FF, 0x8000FF00, 0x00FF0000}));
}

TEST_F(ImageLibTest, GreyscaleAndCmykJpegsBecomeRgb) {
  struct Case {
    const char* what;
    std::vector<uint8_t> sample;
    uint32_t pixel;
  };
  // In the CMYK case, cyan and yellow at 255 mean no ink, magenta at 0 means full ink and black at
  // 255 means none. That leaves red and blue full and green 0, which is 0xFFFF00FF.
  const Case cases[] = {
      {"grey", {90}, 0xFF5A5A5A},
      {"rgb", {10, 200, 90}, 0xFF0AC85A},
      // Adobe's CMYK is stored inverted: 255 means no ink.
      {"cmyk", {255, 0, 255, 255}, 0xFFFF00FF},
  };
  for (const Case& c : cases) {
    std::string path = folder.File("c.jpg");
    WriteBytes(path, imagefixtures::EncodeFlatJpeg(16, 8, c.sample));
    std::unique_ptr<Image> image(ReadJPEG(path));
    ASSERT_TRUE(image) << c.what;
    // Index 40 is row 2, column 8 of the flat 16x8 picture. Any pixel would do; the tolerance of 3
    // allows for colour conversion rounding.
    ExpectNear(image->GetBits()[40], c.pixel, 3, c.what);
  }
}

// Noisy pictures (colour and greyscale, odd sizes, plain and progressive) read from disk and
// from a pack give exactly the pixels libjpeg's own RGB decode of the same bytes gives.
std::string EncodeNoisyJpeg(int width, int height, int components, bool progressive,
                            uint32_t seed) {
  // Each sample is a ramp (i*7 + y*3)/2 plus noise from 0 to 63, wrapped into a byte, so the
  // picture has both gradients and fine detail at quality 85.
  return imagefixtures::EncodeJpeg(width, height, components, 85, progressive,
                                   [&](int y, std::vector<uint8_t>& row) {
                                     for (size_t i = 0; i < row.size(); ++i) {
                                       // The lambda captures seed by reference, so the generator
                                       // carries on across rows instead of restarting, and each
                                       // row gets different noise.
                                       seed = seed * 1103515245 + 12345;
                                       row[i] = uint8_t((i * 7 + y * 3) / 2 + (seed >> 20) % 64);
                                     }
                                   });
}

// The reference decode works from the same bytes in memory. It asks libjpeg for RGB output, so
// greyscale files come out as three equal bytes, and packs each pixel as an opaque 0xFFRRGGBB
// word.
std::vector<uint32_t> LibjpegRgbPixels(const std::string& bytes) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  // The output colour space must be set between jpeg_read_header and jpeg_start_decompress for
  // libjpeg to apply it.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  std::vector<uint32_t> pixels;
  // output_width is filled in by jpeg_read_header, so the row buffer can be sized here for three
  // bytes per pixel.
  std::vector<uint8_t> row(size_t(cinfo.output_width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    for (size_t x = 0; x < cinfo.output_width; ++x)
      pixels.push_back(0xFF000000u | uint32_t(row[x * 3]) << 16 | uint32_t(row[x * 3 + 1]) << 8 |
                       row[x * 3 + 2]);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return pixels;
}

TEST_F(ImageLibTest, JpegPixelsMatchLibjpegsOwnDecode) {
  struct Case {
    int width, height, components;
    bool progressive;
  };
  // The sizes include 1x1 and widths and heights that are not multiples of 8 or 16 (17, 9, 33,
  // 129, 3), for both greyscale and progressive files.
  const Case cases[] = {{1, 1, 3, false},   {17, 9, 3, false}, {64, 33, 3, true},
                        {31, 40, 1, false}, {8, 8, 1, true},   {129, 3, 3, false}};
  // Pre-incrementing seed gives each case its own noise, while the run stays the same from one run
  // to the next.
  uint32_t seed = 5;
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " with " +
                             std::to_string(c.components) + " components" +
                             (c.progressive ? ", progressive" : "");
    const std::string bytes =
        EncodeNoisyJpeg(c.width, c.height, c.components, c.progressive, ++seed);
    const std::vector<uint32_t> expected = LibjpegRgbPixels(bytes);
    // This confirms the reference decode yielded one pixel per position before it is used as the
    // expected result.
    ASSERT_EQ(expected.size(), size_t(c.width) * c.height) << what;

    WriteBytes(folder.File("n.jpg"), bytes);
    std::unique_ptr<Image> fromDisk(ReadJPEG(folder.File("n.jpg")));
    ASSERT_TRUE(fromDisk) << what;
    EXPECT_EQ(fromDisk->GetWidth(), c.width) << what;
    EXPECT_EQ(fromDisk->GetHeight(), c.height) << what;
    EXPECT_EQ(Pixels(fromDisk.get()), expected) << what << " from disk";

    // CxMemFile wraps the same bytes, so the codec path is checked against the same reference as
    // the file reader. The const_cast only fits the constructor's non-const pointer type.
    CxMemFile stream(reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())),
                     static_cast<int>(bytes.size()));
    CxImage decoded;
    ASSERT_TRUE(decoded.Decode(&stream, CxImage::TypeJPG)) << what;
    // Only the first width*height words of the codec's bits are compared.
    EXPECT_EQ(std::vector<uint32_t>(decoded.GetBits(), decoded.GetBits() + expected.size()),
              expected)
        << what << " through the codec";
  }
}

TEST_F(ImageLibTest, TgaReadsOnlyTopLeftThirtyTwoBitPictures) {
  std::vector<uint32_t> pixels = {0x11223344, 0x80FFFFFF, 0x00000000, 0xFF0000FF, 1, 2};
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
  };
  // The default descriptor 0x28 sets bit 0x20 (top-left origin) and gives 8 alpha bits. Descriptor
  // 0x08 keeps the alpha bits but selects bottom-left origin, which must be refused.
  std::string good = imagefixtures::MakeTga(3, 2, pixels);
  // Each case must be refused: depth 24, one byte of pixels missing, a header one byte short of
  // 18, a 65535x65535 header with data for only six pixels, and zero width.
  const Case cases[] = {
      {"32-bit top-left", good, true},
      {"24-bit", imagefixtures::MakeTga(3, 2, pixels, 24), false},
      {"bottom-left", imagefixtures::MakeTga(3, 2, pixels, 32, 0x08), false},
      {"cut pixels", good.substr(0, good.size() - 1), false},
      {"cut header", good.substr(0, 17), false},
      {"huge size", imagefixtures::MakeTga(65535, 65535, pixels), false},
      {"zero width", imagefixtures::MakeTga(0, 2, {}), false},
  };
  for (const Case& c : cases) {
    WriteBytes(folder.File("t.tga"), c.bytes);
    std::unique_ptr<Image> image(ReadTGA(folder.File("t.tga")));
    EXPECT_EQ(image != nullptr, c.ok) << c.what;
    // Pixels are compared only for the accepted case; they must come back exactly, including alpha
    // 0 and the values 1 and 2.
    if (image && c.ok) {
      EXPECT_EQ(Pixels(image.get()), pixels);
    }
  }
}

TEST_F(ImageLibTest, GifDecodesFirstImageWithTablesTransparencyAndInterlace) {
  std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};
  const int w = 6, h = 5;
  std::vector<uint8_t> indices;
  for (int i = 0; i < w * h; ++i)
    indices.push_back(static_cast<uint8_t>((i / 4) % 6));
  auto expected = [&](int transparent) {
    std::vector<uint32_t> out;
    for (uint8_t i : indices)
      out.push_back(i == transparent ? 0 : 0xFF000000u | palette[i]);
    return out;
  };
  GifOptions plain;
  plain.width = w;
  plain.height = h;

  struct Case {
    const char* what;
    GifOptions options;
    std::vector<uint32_t> pixels;
  };
  GifOptions local = plain, transparent = plain, gif87 = plain;
  local.localTable = true;
  transparent.transparent = 5;
  gif87.signature = "GIF87a";
  const Case cases[] = {
      {"global table", plain, expected(-1)},
      {"local table", local, expected(-1)},
      {"index 5 transparent", transparent, expected(5)},
      {"GIF87a", gif87, expected(-1)},
  };
  for (const Case& c : cases) {
    std::string path = folder.File("g.gif");
    WriteBytes(path, EncodeGif(c.options, palette, indices));
    std::unique_ptr<Image> gif(ReadGIF(path));
    ASSERT_TRUE(gif) << c.what;
    EXPECT_EQ(gif->GetWidth(), w);
    EXPECT_EQ(Pixels(gif.get()), c.pixels) << c.what;
  }

  // Three interlaced rows are stored as 0, 2, 1.
  GifOptions interlaced = plain;
  interlaced.interlaced = true;
  interlaced.width = 2;
  interlaced.height = 3;
  // The stored rows are row 0 (index 1, red), row 2 (index 3, blue) and row 1 (index 2, green).
  // Decoded in display order, they read red, red, green, green, blue, blue.
  std::string bytes = EncodeGif(interlaced, palette, {1, 1, 3, 3, 2, 2});
  std::unique_ptr<Image> rows(
      DecodeGIF(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(Pixels(rows.get()), (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFF00FF00,
                                                       0xFF00FF00, 0xFF0000FF, 0xFF0000FF}));
}

TEST_F(ImageLibTest, GifLzwRoundTripsLargeRepetitiveAndNoisyPictures) {
  std::vector<uint32_t> palette(256);
  for (int i = 0; i < 256; ++i)
    palette[i] = uint32_t(i) * 0x010203u & 0xFFFFFF;
  const int w = 97, h = 61;
  // Kind 3 is noise coded on with a full table (its clear code deferred).
  for (int kind = 0; kind < 4; ++kind) {
    std::vector<uint8_t> indices(w * h);
    // The state restarts at 12345 for each kind, so kinds 2 and 3 code identical noise and differ
    // only in when the string table is cleared.
    uint32_t state = 12345;
    for (int i = 0; i < w * h; ++i) {
      state = state * 1103515245 + 12345;
      // Kind 0 is a single index, which builds long repeated strings. Kind 1 is runs of three over
      // five values, and it is also interlaced. Kinds 2 and 3 take bits 16 to 23 of the state,
      // covering all 256 indices.
      indices[i] = kind == 0 ? 7 : kind == 1 ? uint8_t((i / 3) % 5) : uint8_t(state >> 16);
    }
    GifOptions options;
    options.width = w;
    options.height = h;
    options.interlaced = kind == 1;
    options.deferredClear = kind == 3;
    std::vector<uint8_t> stored;
    if (options.interlaced) {
      // Only the stored copy is rearranged into pass order; expected stays in display order, so
      // the decoder must place each row back.
      for (int y : imagefixtures::InterlacedRowOrder(h))
        stored.insert(stored.end(), indices.begin() + y * w, indices.begin() + (y + 1) * w);
    } else {
      stored = indices;
    }
    std::string bytes = EncodeGif(options, palette, stored);
    std::unique_ptr<Image> image(
        DecodeGIF(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image) << kind;
    std::vector<uint32_t> expected;
    for (uint8_t i : indices)
      expected.push_back(0xFF000000u | palette[i]);
    EXPECT_EQ(Pixels(image.get()), expected) << kind;
  }
}

TEST_F(ImageLibTest, GifRefusesHostileHeadersAndKeepsRowsOfCutData) {
  std::vector<uint32_t> palette = {0x000000, 0xFFFFFF};
  std::vector<uint8_t> noise(40 * 30);
  for (size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<uint8_t>((i * 7 + i / 13) & 1);
  GifOptions cut;
  cut.width = 40;
  cut.height = 30;
  cut.cutDataAfter = 20;
  std::string bytes = EncodeGif(cut, palette, noise);
  std::unique_ptr<Image> partial(
      DecodeGIF(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // The decoder still returns the full 40x30 picture when the LZW data is cut after 20 bytes. The
  // first pixel is decoded.
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->GetHeight(), 30);
  EXPECT_EQ(partial->GetBits()[0], 0xFF000000u | palette[noise[0]]);
  // The last pixel is never reached, so it stays 0.
  EXPECT_EQ(partial->GetBits()[40 * 30 - 1], 0u);

  GifOptions base;
  base.width = 2;
  base.height = 2;
  struct Case {
    const char* what;
    GifOptions options;
    std::vector<uint8_t> indices;
  };
  GifOptions gif88 = base, noTable = base, negative = base, zero = base, huge = base;
  gif88.signature = "GIF88a";
  noTable.noTable = true;
  // 0xFFF0 is 65520, a negative value if read as a signed 16-bit number. Only one index follows,
  // so the data is far too short for it in any case.
  negative.width = 0xFFF0;
  zero.height = 0;
  // 30000x30000 is 900 million pixels, which must be refused without decoding.
  huge.width = huge.height = 30000;
  const Case cases[] = {
      {"GIF88a", gif88, {0, 1, 1, 0}},
      {"no colour table", noTable, {0, 1, 1, 0}},
      {"index past the table", base, {0, 1, 3, 0}},
      {"negative width", negative, {0}},
      {"zero height", zero, {0}},
      {"huge", huge, {0}},
  };
  for (const Case& c : cases) {
    std::string gif = EncodeGif(c.options, palette, c.indices);
    EXPECT_EQ(DecodeGIF(reinterpret_cast<const uint8_t*>(gif.data()), gif.size()), nullptr)
        << c.what;
  }
}

// Every prefix of a valid file must fail or decode without touching memory it does not own.
TEST_F(ImageLibTest, TruncatedFilesOfEveryFormatFailCleanly) {
  auto image = Pattern(9, 6);
  WritePNG(folder.File("a.png"), *image);
  WriteJPEG(folder.File("a.jpg"), *image);
  GifOptions options;
  options.width = 9;
  options.height = 6;
  std::vector<uint8_t> indices(54);
  for (int i = 0; i < 54; ++i)
    indices[i] = static_cast<uint8_t>(i % 4);
  // The palette has four entries, so the indices i%4 are all within it.
  WriteBytes(folder.File("a.gif"), EncodeGif(options, {1, 2, 3, 4}, indices));
  WriteBytes(folder.File("a.tga"), imagefixtures::MakeTga(9, 6, Pixels(image.get())));
  for (const char* name : {"a.png", "a.jpg", "a.gif", "a.tga"}) {
    std::string bytes = FileBytes(folder.File(name));
    ASSERT_FALSE(bytes.empty());
    std::string path = folder.File(std::string("cut_") + name);
    // For every byte position, the file is cut to that length (0 up to size-1), and the whole file
    // is also written with that one byte XORed with 0xA5. Results are deleted without checks; the
    // test only requires that each load returns.
    for (size_t length = 0; length < bytes.size(); ++length) {
      WriteBytes(path, bytes.substr(0, length));
      delete LoadImageFile(path, false);
      std::string flipped = bytes;
      flipped[length] = static_cast<char>(flipped[length] ^ 0xA5);
      WriteBytes(path, flipped);
      delete LoadImageFile(path, false);
    }
  }
}

TEST_F(ImageLibTest, ExtensionPicksTheReaders) {
  std::filesystem::create_directories(folder.File("images"));
  std::filesystem::create_directories(folder.File("old.images"));
  WritePNG(folder.File("images/logo.png"), *Pattern(2, 2));
  WritePNG(folder.File("old.images/logo.png"), *Pattern(3, 1));
  WriteBytes(folder.File("images/logo.tga"), imagefixtures::MakeTga(1, 1, {0xFF123456}));
  struct Case {
    std::string name;
    int width;
  };
  // Backslashes work as separators, and a .PNG extension in upper case still finds logo.png. No
  // file is named logo.jpeg. With no extension, the 1x1 TGA is chosen over the 2x2 PNG in the same
  // folder. The dot in old.images is not taken as an extension, and a name with no file gives
  // null.
  const Case cases[] = {
      {"images\\logo.png", 2}, {"images\\logo.PNG", 2}, {"images\\logo.jpeg", 0},
      {"images\\logo", 1},     {"old.images\\logo", 3}, {"images\\none", 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Image> image(LoadImageFile(folder.Path() + "/" + c.name, false));
    EXPECT_EQ(image ? image->GetWidth() : 0, c.width) << c.name;
  }
}

TEST_F(ImageLibTest, AlphaComesFromTheBlueOfTheUnderscoredPicture) {
  std::filesystem::create_directories(folder.File("a"));
  std::filesystem::create_directories(folder.File("b"));
  std::filesystem::create_directories(folder.File("c"));
  Image colour(2, 1), alpha(2, 1), small(1, 1);
  colour.GetBits()[0] = 0xFF112233;
  colour.GetBits()[1] = 0x00445566;
  alpha.GetBits()[0] = 0xFF0000C0;
  alpha.GetBits()[1] = 0xFFFFFF10;
  WritePNG(folder.File("a/logo.png"), colour);
  WritePNG(folder.File("a/_logo.png"), alpha);
  WritePNG(folder.File("b/logo.png"), colour);
  WritePNG(folder.File("b/logo_.png"), alpha);
  WritePNG(folder.File("c/logo.png"), colour);
  WritePNG(folder.File("c/_logo.png"), small);
  WritePNG(folder.File("c/_mask.png"), alpha);

  // Colour bytes come from logo.png. Alpha is the blue byte of the underscored picture (0xC0 and
  // 0x10) and replaces logo.png's own alpha of 0xFF and 0x00.
  std::vector<uint32_t> merged = {0xC0112233, 0x10445566};
  std::unique_ptr<Image> a(LoadImageFile(folder.File("a\\logo"), true));
  EXPECT_EQ(Pixels(a.get()), merged);
  std::unique_ptr<Image> b(LoadImageFile(folder.File("b\\logo"), true));
  EXPECT_EQ(Pixels(b.get()), merged);
  // c/_logo.png is 1x1 against the 2x1 colour picture, so no alpha is merged and the original
  // pixels, alpha included, come back unchanged.
  std::unique_ptr<Image> c(LoadImageFile(folder.File("c\\logo"), true));
  EXPECT_EQ(Pixels(c.get()), Pixels(&colour));
  std::unique_ptr<Image> maskOnly(LoadImageFile(folder.File("c\\mask"), true));
  // Without mask.png, _mask.png alone gives white pixels whose alpha is its blue byte.
  EXPECT_EQ(Pixels(maskOnly.get()), (std::vector<uint32_t>{0xC0FFFFFF, 0x10FFFFFF}));
}

TEST_F(ImageLibTest, RememberedPackServesPngAndJpegOnly) {
  larktest::TempFolder source;
  auto picture = Pattern(4, 3, 9);
  WritePNG(source.File("logo.png"), *picture);
  WriteJPEG(source.File("photo.jpg"), *picture);
  std::filesystem::create_directories(folder.File("images"));
  WritePNG(folder.File("images/disk.png"), *picture);
  WriteBytes(folder.File("images/icon.tga"), imagefixtures::MakeTga(1, 1, {0xFF000001}));

  SFOperator writer;
  SFOperator::PackContents contents;
  std::string index = "<root>";
  int position = 0;
  for (const char* name : {"logo.png", "photo.jpg"}) {
    std::string data = FileBytes(source.File(name));
    int size = writer.CompressedSize(data);
    // Each entry records its compressed size and its offset into the pack; position is the running
    // sum of earlier compressed sizes, so photo.jpg starts where logo.png's compressed bytes end.
    // real_size is the uncompressed length.
    index += "<file size=\"" + std::to_string(size) + "\" position=\"" + std::to_string(position) +
             "\" path=\"" + folder.Path() + "/images/\" name=\"" + name + "\" real_size=\"" +
             std::to_string(data.size()) + "\"/>";
    position += size;
    contents.entries.push_back(data);
  }
  contents.index = index + "</root>";
  contents.fileName = folder.File("images.dat");
  ASSERT_TRUE(writer.WritePack(contents));
  SFOperator pack;
  ASSERT_TRUE(pack.LoadIndex(contents.fileName));

  // This call also makes the pack the remembered one. The upper-case LOGO with backslashes still
  // finds logo.png, whose pixels match the picture exactly.
  std::unique_ptr<Image> logo(LoadImageWithPack(&pack, folder.Path() + "\\images\\LOGO", false));
  EXPECT_EQ(Pixels(logo.get()), Pixels(picture.get()));
  // With the pack remembered, a plain LoadImageFile finds the JPEG that exists only in the pack.
  std::unique_ptr<Image> photo(LoadImageFile(folder.Path() + "\\images\\photo", false));
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetWidth(), 4);
  // On disk but not in the pack: not found while the pack is remembered.
  EXPECT_EQ(LoadImageFile(folder.Path() + "/images/disk.png", false), nullptr);
  // TGA is not stored in the pack, so icon.tga is still read from disk.
  std::unique_ptr<Image> icon(LoadImageFile(folder.Path() + "/images/icon", false));
  EXPECT_TRUE(icon);
  // A null pack forgets the remembered one, and disk.png is found on disk again.
  std::unique_ptr<Image> disk(LoadImageWithPack(nullptr, folder.Path() + "/images/disk", false));
  EXPECT_TRUE(disk);
}

TEST_F(ImageLibTest, DecodedPictureBecomesAMemoryImage) {
  auto image = Pattern(3, 2);
  Lark::MemoryImage memory(nullptr);
  // The memory image must take the same width, height and every pixel word unchanged.
  CopyToMemoryImage(*image, &memory);
  EXPECT_EQ(memory.GetWidth(), 3);
  EXPECT_EQ(memory.GetHeight(), 2);
  EXPECT_EQ(std::vector<uint32_t>(memory.GetBits(), memory.GetBits() + 6), Pixels(image.get()));
}

} // namespace
} // namespace ImageLib
