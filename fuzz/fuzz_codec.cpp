// Decodes arbitrary bytes as JPEG (with its EXIF block) and then PNG, as pack entries are.
#include "lark/imagelib/CxImage.h"
#include "lark/imagelib/CxMemFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> copy(data, data + size);
  CxMemFile stream(copy.data(), static_cast<int>(copy.size()));
  CxImage image;
  image.Decode(&stream, CxImage::TypeUnknown);
  return 0;
}
