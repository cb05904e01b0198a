/*
 * Connects libjpeg to a CxFile. One CxJpegStream holds both a source and a destination manager
 * over the same 4096-byte buffer, and the static callbacks find the object again from the manager
 * pointer that libjpeg hands them. Reading refills the buffer from the stream and feeds libjpeg a
 * closing marker when the data runs out. Writing flushes the buffer whenever it fills, and once
 * more at the end.
 */
#include "lark/imagelib/CxJpegStream.h"

#include "lark/imagelib/CxFile.h"

#include <jerror.h>

#include <cstddef>
#include <cstdlib>

namespace {

CxJpegStream* SourceOf(j_decompress_ptr cinfo) {
  // Steps back from the embedded manager by its offset to reach the enclosing object; this holds
  // only because AttachSource pointed cinfo->src at that member.
  return reinterpret_cast<CxJpegStream*>(reinterpret_cast<char*>(cinfo->src) -
                                         offsetof(CxJpegStream, source));
}

CxJpegStream* DestinationOf(j_compress_ptr cinfo) {
  return reinterpret_cast<CxJpegStream*>(reinterpret_cast<char*>(cinfo->dest) -
                                         offsetof(CxJpegStream, destination));
}

void InitSource(j_decompress_ptr cinfo) { SourceOf(cinfo)->startOfFile = true; }

boolean FillInputBuffer(j_decompress_ptr cinfo) {
  CxJpegStream* s = SourceOf(cinfo);
  size_t n = s->stream->Read(s->buffer, 1, CxJpegStream::kBufferSize);
  if (n == 0) {
    // Getting no bytes at all is an error that leaves through the library's error exit and does
    // not return; an early end later on is only a warning.
    if (s->startOfFile)
      ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    // An end-of-image marker lets the library finish with what it has.
    s->buffer[0] = 0xFF;
    s->buffer[1] = JPEG_EOI;
    n = 2;
  }
  s->source.next_input_byte = s->buffer;
  s->source.bytes_in_buffer = n;
  s->startOfFile = false;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0)
    return;
  CxJpegStream* s = SourceOf(cinfo);
  // FillInputBuffer always returns at least two bytes, so each round shrinks count. Skipping 5000
  // bytes with 100 buffered drops those 100, refills 4096 and drops them, then advances 804 bytes
  // into the next refill.
  while (count > static_cast<long>(s->source.bytes_in_buffer)) {
    count -= static_cast<long>(s->source.bytes_in_buffer);
    FillInputBuffer(cinfo);
  }
  s->source.next_input_byte += count;
  s->source.bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

void InitDestination(j_compress_ptr cinfo) {
  CxJpegStream* s = DestinationOf(cinfo);
  s->destination.next_output_byte = s->buffer;
  s->destination.free_in_buffer = CxJpegStream::kBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  CxJpegStream* s = DestinationOf(cinfo);
  if (s->stream->Write(s->buffer, 1, CxJpegStream::kBufferSize) != CxJpegStream::kBufferSize)
    ERREXIT(cinfo, JERR_FILE_WRITE);
  s->destination.next_output_byte = s->buffer;
  s->destination.free_in_buffer = CxJpegStream::kBufferSize;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  CxJpegStream* s = DestinationOf(cinfo);
  // Writes only the filled part of the last buffer, then checks the stream's error state after
  // flushing.
  size_t count = CxJpegStream::kBufferSize - s->destination.free_in_buffer;
  if (count > 0 && s->stream->Write(s->buffer, 1, count) != count)
    ERREXIT(cinfo, JERR_FILE_WRITE);
  s->stream->Flush();
  if (s->stream->Error())
    ERREXIT(cinfo, JERR_FILE_WRITE);
}

} // namespace

CxJpegStream::CxJpegStream(CxFile* file)
    : stream(file), buffer(static_cast<JOCTET*>(malloc(kBufferSize))) {
  source.init_source = InitSource;
  source.fill_input_buffer = FillInputBuffer;
  source.skip_input_data = SkipInputData;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = TermSource;
  source.next_input_byte = nullptr;
  source.bytes_in_buffer = 0;
  destination.init_destination = InitDestination;
  destination.empty_output_buffer = EmptyOutputBuffer;
  destination.term_destination = TermDestination;
  destination.next_output_byte = nullptr;
  destination.free_in_buffer = 0;
}

CxJpegStream::~CxJpegStream() { free(buffer); }

void CxJpegStream::AttachSource(j_decompress_ptr cinfo) { cinfo->src = &source; }

void CxJpegStream::AttachDestination(j_compress_ptr cinfo) { cinfo->dest = &destination; }
