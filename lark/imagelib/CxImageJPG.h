// The JPEG codec over libjpeg, with the EXIF reader.
#pragma once

#include "lark/imagelib/CxImage.h"
#include "lark/imagelib/ExifReader.h"

#include <memory>

class CxImageJPG : public CxImage {
public:
  CxImageJPG();
  ~CxImageJPG() override;

  // Colour, greyscale and CMYK pictures become opaque 0xFFRRGGBB pixels; false with the
  // library's message as last error.
  bool Decode(CxFile* stream);
  // Reads the stream's EXIF block into the record and returns to where it started;
  // true when the block was read.
  bool ReadExif(CxFile* stream);

  const ExifInfo& GetExifInfo() const { return mExifInfo; }
  const ExifReader* GetExifReader() const { return mExif.get(); }

private:
  std::unique_ptr<ExifReader> mExif;
  ExifInfo mExifInfo;
};
