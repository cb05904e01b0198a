#include "lark/imagelib/CxImage.h"

#include "ImageFixtures.h"
#include "lark/imagelib/CxMemFile.h"

#include <gtest/gtest.h>
#include <png.h>

namespace {

using imagefixtures::EncodePng;

std::string TinyPng() {
  std::vector<std::vector<uint8_t>> rows = {{255, 0, 0, 255, 0, 255, 0, 128},
                                            {0, 0, 255, 0, 10, 20, 30, 40}};
  return EncodePng(2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rows);
}

bool Decode(CxImage& image, std::string bytes, int type) {
  CxMemFile stream(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  return image.Decode(&stream, type);
}

TEST(CxImageTest, UnknownTypeFallsBackFromJpegToPng) {
  CxImage image;
  ASSERT_TRUE(Decode(image, TinyPng(), CxImage::TypeUnknown)) << image.GetLastError();
  EXPECT_EQ(image.GetType(), CxImage::TypePNG);
  ASSERT_EQ(image.GetWidth(), 2);
  EXPECT_EQ(image.GetSize(), 16u);
  EXPECT_EQ(image.GetBits()[0], 0xFFFF0000u);
  EXPECT_EQ(image.GetBits()[1], 0x8000FF00u);
  EXPECT_EQ(image.GetBits()[3], 0x280A141Eu);
  EXPECT_EQ(image.RowPointer(1), reinterpret_cast<uint8_t*>(image.GetBits() + 2));
  EXPECT_EQ(image.RowPointer(2), nullptr);
}

TEST(CxImageTest, ReportsUnknownFormatsAndShortData) {
  CxImage image;
  EXPECT_FALSE(Decode(image, TinyPng(), 3));
  EXPECT_STREQ(image.GetLastError(), "Decode: Unknown or wrong format");
  EXPECT_FALSE(Decode(image, "not a picture at all", CxImage::TypeUnknown));
  EXPECT_STREQ(image.GetLastError(), "Decode: Unknown or wrong format");
  std::string png = TinyPng();
  EXPECT_FALSE(Decode(image, png.substr(0, png.size() - 20), CxImage::TypePNG));
  EXPECT_STREQ(image.GetLastError(), "Read Error");
  EXPECT_EQ(image.GetBits(), nullptr);
}

// A progressive file repeating a scan thousands of times would cost seconds and much memory:
// past 500 scans it is refused with a message; a few hundred still decode.
TEST(CxImageTest, ProgressiveJpegScansAreBounded) {
  for (int extra : {0, 400, 3000}) {
    CxImage image;
    const bool decoded =
        Decode(image, imagefixtures::EncodeProgressiveJpeg(16, 16, extra), CxImage::TypeJPG);
    if (extra == 3000) {
      EXPECT_FALSE(decoded);
      EXPECT_STREQ(image.GetLastError(), "JPEG has more than 500 scans");
      EXPECT_EQ(image.GetBits(), nullptr);
      continue;
    }
    ASSERT_TRUE(decoded) << extra << ": " << image.GetLastError();
    ASSERT_EQ(image.GetWidth(), 16);
    const uint32_t pixel = image.GetBits()[17];
    EXPECT_NEAR(int(pixel >> 16 & 0xFF), 0x20, 4) << extra;
    EXPECT_NEAR(int(pixel & 0xFF), 0xC0, 4) << extra;
  }
}

TEST(CxImageTest, DpiSettersStoreResolutionAndPixelsPerMetre) {
  CxImage image;
  image.SetHorizontalDpi(0);
  EXPECT_EQ(image.GetXDpi(), 96);
  EXPECT_EQ(image.GetHeader().xPelsPerMeter, 3780);
  image.SetHorizontalDpi(300);
  EXPECT_EQ(image.GetHeader().xPelsPerMeter, 11811);
  image.SetVerticalDpi(-5);
  EXPECT_EQ(image.GetYDpi(), 96);
}

} // namespace
