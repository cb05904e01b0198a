/*
 * Checks WriteScreenshot, which writes an image's pixels as the next numbered PNG in a folder and
 * returns its path, or an empty string when the image has no pixels.
 */
#include "lark/app/Screenshot.h"

#include "lark/graphics/MemoryImage.h"
#include "lark/imagelib/ImageLib.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace Lark {
namespace {

TEST(ScreenshotTest, PixelsBecomeTheNextNumberedPng) {
  larktest::TempFolder folder;
  const std::string shots = folder.File("_screenshots");
  // With image1 and image7 present the next name is image8, one past the highest number, not the
  // first free gap.
  folder.Write("_screenshots/image1.png", "x");
  folder.Write("_screenshots/image7.png", "x");
  MemoryImage image(nullptr);
  image.Create(3, 2);
  const uint32_t pixels[6] = {0xFF102030, 0xFF405060, 0xFF708090,
                              0xFFA0B0C0, 0xFFD0E0F0, 0xFF000000};
  std::copy(pixels, pixels + 6, image.GetBits());

  const std::string path = WriteScreenshot(image, shots);
  ASSERT_EQ(path, shots + "/image8.png");
  // The file is read back to confirm that the size and every pixel survive the PNG round trip
  // unchanged.
  std::unique_ptr<ImageLib::Image> read(ImageLib::ReadPNG(path));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->GetWidth(), 3);
  ASSERT_EQ(read->GetHeight(), 2);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(read->GetBits()[i], pixels[i]) << i;
}

TEST(ScreenshotTest, ImageWithoutPixelsWritesNothing) {
  larktest::TempFolder folder;
  MemoryImage empty(nullptr);
  EXPECT_EQ(WriteScreenshot(empty, folder.File("_screenshots")), "");
}

} // namespace
} // namespace Lark
