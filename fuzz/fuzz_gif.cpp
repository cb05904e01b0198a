// Decodes arbitrary bytes as a GIF file.
#include "lark/imagelib/ImageLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  delete ImageLib::DecodeGIF(data, size);
  return 0;
}
