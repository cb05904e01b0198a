// Screenshots: the pixels of an image, normally the display's screen image, as the next
// numbered PNG file.
#pragma once

#include <string>

namespace Lark {

class MemoryImage;

// Writes the image's 32-bit pixels to NextScreenshotPath (folder); the path written, or ""
// when the image has no pixels or the file could not be written.
std::string WriteScreenshot(MemoryImage& image, const std::string& folder = "_screenshots");

} // namespace Lark
