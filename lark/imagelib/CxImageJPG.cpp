#include "lark/imagelib/CxImageJPG.h"

#include "lark/imagelib/CxFile.h"
#include "lark/imagelib/CxJpegStream.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A progressive file may hold any number of scans, and each one is a pass over every block:
// a small crafted file with thousands of empty scans would take seconds and much memory.
// Real files have around ten.
constexpr int kMaxScans = 500;

// Lives on the heap so that it keeps its values across the error jump.
struct JpegDecodeState {
  jpeg_error_mgr errors; // first: the callbacks find the state through cinfo->err
  jpeg_progress_mgr progress;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  uint32_t* pixels = nullptr;
};

void OnErrorExit(j_common_ptr cinfo) {
  auto* state = reinterpret_cast<JpegDecodeState*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, state->message);
  longjmp(state->jump, 1);
}

// Warnings (such as a premature end) are not worth a line on the console.
void OnMessage(j_common_ptr) {}

// Called as the input is consumed: refuses a file past the scan bound.
void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor)
    return;
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (decompress->input_scan_number <= kMaxScans)
    return;
  auto* state = reinterpret_cast<JpegDecodeState*>(cinfo->err);
  snprintf(state->message, sizeof state->message, "JPEG has more than %d scans", kMaxScans);
  longjmp(state->jump, 1);
}

} // namespace

CxImageJPG::CxImageJPG() : CxImage(TypeJPG) { memset(&mExifInfo, 0, sizeof mExifInfo); }

CxImageJPG::~CxImageJPG() = default;

bool CxImageJPG::ReadExif(CxFile* stream) {
  if (!mExif)
    mExif = std::make_unique<ExifReader>(&mExifInfo);
  long position = stream->Tell();
  mExif->ReadSections(stream, ExifReader::kReadExif);
  stream->Seek(position, 0);
  return mExifInfo.isExif;
}

bool CxImageJPG::Decode(CxFile* stream) {
  ReadExif(stream);

  JpegDecodeState* state = new JpegDecodeState;
  jpeg_decompress_struct* cinfo = new jpeg_decompress_struct;
  CxJpegStream* source = new CxJpegStream(stream);
  cinfo->err = jpeg_std_error(&state->errors);
  state->errors.error_exit = OnErrorExit;
  state->errors.output_message = OnMessage;
  if (setjmp(state->jump)) {
    jpeg_destroy_decompress(cinfo);
    SetLastError(state->message);
    free(state->pixels);
    delete source;
    delete cinfo;
    delete state;
    return false;
  }
  jpeg_create_decompress(cinfo);
  state->progress.progress_monitor = OnProgress;
  cinfo->progress = &state->progress;
  source->AttachSource(cinfo);
  jpeg_read_header(cinfo, TRUE);
  if (!ImageLib::SizeAcceptable(cinfo->image_width, cinfo->image_height)) {
    strcpy(state->message, "Image too large");
    longjmp(state->jump, 1);
  }
  // Greyscale becomes RGB in the library; CMYK is converted below. Where the library can
  // write blue, green, red and an opaque alpha byte itself, it decodes straight into the
  // picture's rows, which are then already 0xFF000000 | r << 16 | g << 8 | b.
  bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
#ifdef JCS_ALPHA_EXTENSIONS
  const bool direct =
      cinfo->jpeg_color_space == JCS_YCbCr || cinfo->jpeg_color_space == JCS_GRAYSCALE;
  cinfo->out_color_space = cmyk ? JCS_CMYK : direct ? JCS_EXT_BGRA : JCS_RGB;
#else
  const bool direct = false;
  cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
#endif
  jpeg_start_decompress(cinfo);
  int width = static_cast<int>(cinfo->output_width);
  int height = static_cast<int>(cinfo->output_height);
  int components = cinfo->output_components;
  if (components != (cmyk || direct ? 4 : 3) || !ImageLib::SizeAcceptable(width, height)) {
    strcpy(state->message, "Unsupported JPEG layout");
    longjmp(state->jump, 1);
  }
  JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                               static_cast<JDIMENSION>(width * components), 1);
  // Every pixel is written below before the picture is handed on.
  state->pixels = static_cast<uint32_t*>(malloc(size_t(width) * size_t(height) * 4));
  if (!state->pixels) {
    strcpy(state->message, "Out of memory");
    longjmp(state->jump, 1);
  }
  // Adobe writes CMYK inverted.
  bool inverted = cinfo->saw_Adobe_marker;
  while (cinfo->output_scanline < cinfo->output_height) {
    uint32_t* out = state->pixels + size_t(cinfo->output_scanline) * width;
    JSAMPROW target = direct ? reinterpret_cast<JSAMPROW>(out) : row[0];
    if (jpeg_read_scanlines(cinfo, &target, 1) != 1) {
      strcpy(state->message, "JPEG data ended early");
      longjmp(state->jump, 1);
    }
    if (direct)
      continue;
    const JSAMPLE* in = row[0];
    if (!cmyk) {
      for (int x = 0; x < width; ++x, in += 3)
        out[x] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
      continue;
    }
    for (int x = 0; x < width; ++x, in += components) {
      uint32_t c = in[0], m = in[1], y = in[2], k = in[3];
      if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
      }
      out[x] = 0xFF000000u | (c * k / 255) << 16 | (m * k / 255) << 8 | (y * k / 255);
    }
  }
  jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  SetPixels(state->pixels, width, height);
  delete source;
  delete cinfo;
  delete state;
  return true;
}
