// libjpeg's source and destination managers over a CxFile.
#pragma once

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

class CxFile;

struct CxJpegStream {
  static constexpr size_t kBufferSize = 4096;

  explicit CxJpegStream(CxFile* stream);
  ~CxJpegStream();
  CxJpegStream(const CxJpegStream&) = delete;
  CxJpegStream& operator=(const CxJpegStream&) = delete;

  // Makes the decompressor read from the stream; this object must outlive the reading.
  void AttachSource(j_decompress_ptr cinfo);
  // Makes the compressor write to the stream.
  void AttachDestination(j_compress_ptr cinfo);

  // The source manager comes first, so libjpeg's pointer to it is this object.
  jpeg_source_mgr source;
  jpeg_destination_mgr destination;
  CxFile* stream;
  JOCTET* buffer;
  bool startOfFile = true;
};
