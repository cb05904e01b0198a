/*
 * Decodes a PNG from a CxFile into the image's pixels through libpng. Decode registers ReadData,
 * OnError and OnWarning with one heap PngDecodeState, which carries the stream, the pixel buffer
 * being filled and the error text. Any libpng failure, a short read included, ends in OnError,
 * whose jump lands in Decode's cleanup branch; that branch frees the buffer and sets the last
 * error. On success the buffer passes to SetPixels.
 */
#include "lark/imagelib/CxImagePNG.h"

#include "lark/imagelib/CxFile.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

// Lives on the heap so that it keeps its values across libpng's error jumps.
struct PngDecodeState {
  CxFile* stream = nullptr;
  uint32_t* pixels = nullptr;
  char error[256] = {};
};

namespace {

void ReadData(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngDecodeState*>(png_get_io_ptr(png));
  // A short read goes through png_error, so it takes the same jump as libpng's own errors and its
  // text becomes the last error.
  if (state->stream->Read(data, 1, length) != length)
    png_error(png, "Read Error");
}

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngDecodeState*>(png_get_error_ptr(png));
  // The buffer starts zeroed and the copy stops one short of its end, so a long message stays
  // terminated.
  std::strncpy(state->error, message, sizeof state->error - 1);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

} // namespace

bool CxImagePNG::Decode(CxFile* stream) {
  PngDecodeState* state = new PngDecodeState{stream, nullptr, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state, OnError, OnWarning);
  if (!png) {
    delete state;
    SetLastError("Failed to create PNG structure");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    delete state;
    SetLastError("Failed to initialize PNG info structure");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    free(state->pixels);
    SetLastError(state->error);
    delete state;
    return false;
  }
  png_set_read_fn(png, state, ReadData);
  // libpng refuses a larger width or height while reading the header, before the combined check
  // below runs.
  png_set_user_limits(png, ImageLib::kMaxDimension, ImageLib::kMaxDimension);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
  if (!ImageLib::SizeAcceptable(width, height))
    png_error(png, "Image too large");
  // These transforms turn every colour type and depth into four 8-bit bytes per pixel in blue,
  // green, red, alpha order, with alpha 0xFF where the file has none. On a little-endian machine
  // each pixel then reads as 0xAARRGGBB.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Confirms that the transforms gave exactly four bytes per pixel, so each row fits its slot in
  // the buffer.
  if (png_get_rowbytes(png, info) != size_t(width) * 4)
    png_error(png, "Unsupported PNG layout");
  state->pixels = static_cast<uint32_t*>(calloc(size_t(width) * height, 4));
  if (!state->pixels)
    png_error(png, "Out of memory");
  // Every pass of an interlaced picture merges into the same rows.
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y)
      png_read_row(png, reinterpret_cast<png_bytep>(state->pixels + size_t(y) * width), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  SetPixels(state->pixels, static_cast<int>(width), static_cast<int>(height));
  delete state;
  return true;
}
