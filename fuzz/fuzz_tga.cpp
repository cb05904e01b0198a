// Decodes arbitrary bytes as a TGA file.
#include "lark/imagelib/ImageLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  delete ImageLib::DecodeTGA(data, size);
  return 0;
}
