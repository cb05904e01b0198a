// The PNG codec over libpng.
#pragma once

#include "lark/imagelib/CxImage.h"

class CxImagePNG : public CxImage {
public:
  CxImagePNG() : CxImage(TypePNG) {}
  ~CxImagePNG() override = default;

  // Any bit depth, colour type and interlacing becomes 8-bit BGRA pixels; false with
  // the library's message (or "Read Error" for short data) as last error.
  bool Decode(CxFile* stream);
};
