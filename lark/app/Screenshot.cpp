/*
 * Copies a memory image's 32-bit pixels into an image-library picture and saves it as a PNG at the
 * next numbered screenshot path. Returns that path, or an empty string when anything fails.
 */
#include "lark/app/Screenshot.h"

#include "lark/app/Diagnostics.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/imagelib/ImageLib.h"

#include <algorithm>

namespace Lark {

std::string WriteScreenshot(MemoryImage& image, const std::string& folder) {
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  // A zero or negative width or height counts as no pixels, and GetBits is not called at all.
  const uint32_t* bits = width > 0 && height > 0 ? image.GetBits() : nullptr;
  if (!bits)
    return "";
  const std::string path = NextScreenshotPath(folder);
  if (path.empty())
    return "";
  ImageLib::Image picture(width, height);
  std::copy(bits, bits + size_t(width) * size_t(height), picture.GetBits());
  return ImageLib::WritePNG(path, picture) ? path : "";
}

} // namespace Lark
