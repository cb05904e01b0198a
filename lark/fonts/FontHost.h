// What image fonts need from the application: loading and copying pictures, a home for the
// memory images they make, and the fatal message box that shows descriptor errors. The
// application implements it; tests use a small fake.
#pragma once

#include <string>

namespace Lark {

class ImageHost;
class MemoryImage;

class FontHost {
public:
  virtual ~FontHost() = default;

  // Decodes a picture file (alpha pictures beside it merged) into a new image of the
  // display; null when nothing can be decoded. The caller owns the result.
  virtual MemoryImage* LoadImage(const std::string& fileName) = 0;
  // A new image of the display holding a copy of the picture; the caller owns it.
  virtual MemoryImage* CopyImage(MemoryImage* image) = 0;
  // The host new memory images register with (null registers nowhere).
  virtual ImageHost* GetImageHost() = 0;
  // Shows the text in the fatal message box and returns.
  virtual void FatalMessage(const std::string& text) = 0;
};

} // namespace Lark
