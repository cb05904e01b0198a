// Small image files made on the spot: GIF (with a real LZW encoder), TGA, PNG and JPEG in
// layouts our own writers never produce, and JPEG sections.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace imagefixtures {

struct GifOptions {
  std::string signature = "GIF89a";
  bool localTable = false;
  bool interlaced = false;
  int transparent = -1;
  // Width and height as written in the image descriptor.
  int width = 0;
  int height = 0;
  // Leave out the terminating sub-block and trailer, cut the data after this many bytes.
  size_t cutDataAfter = SIZE_MAX;
  bool noTable = false;
  // Go on coding with a full string table instead of clearing it.
  bool deferredClear = false;
};

// palette: 0xRRGGBB entries; indices in the order they are stored (interlaced pictures
// list their rows in pass order).
std::string EncodeGif(const GifOptions& options, const std::vector<uint32_t>& palette,
                      const std::vector<uint8_t>& indices);
// The rows 0..height-1 in the order an interlaced GIF stores them.
std::vector<int> InterlacedRowOrder(int height);

// An 18-byte header and the pixels as 4 bytes each (blue, green, red, alpha).
std::string MakeTga(int width, int height, const std::vector<uint32_t>& pixels, int depth = 32,
                    int descriptor = 0x28);

// Writes a PNG of the given libpng colour type and bit depth; samples per row are given
// already packed the way libpng expects them.
std::string EncodePng(int width, int height, int colorType, int bitDepth, bool interlaced,
                      const std::vector<std::vector<uint8_t>>& rows,
                      const std::vector<uint32_t>& palette = {},
                      const std::vector<uint8_t>& transparency = {});
// A JPEG in the colour space of its components (1 greyscale, 3 RGB, 4 CMYK), at the quality,
// baseline or progressive, each row of samples filled by fillRow before it is written.
std::string EncodeJpeg(int width, int height, int components, int quality, bool progressive,
                       const std::function<void(int y, std::vector<uint8_t>& row)>& fillRow);
// A JPEG of one flat colour with the given components (1 greyscale, 3 RGB, 4 CMYK).
std::string EncodeFlatJpeg(int width, int height, const std::vector<uint8_t>& sample);
// A progressive RGB JPEG of one colour whose second scan is repeated extraScans more times.
std::string EncodeProgressiveJpeg(int width, int height, int extraScans);

// A marker section: 0xFF, marker, big-endian length (counting itself), then data.
std::string Section(int marker, const std::string& data);

struct ExifTag {
  uint16_t tag;
  uint16_t format;
  uint32_t count;
  // The value bytes in little-endian order; turned around for big-endian blocks.
  std::vector<uint8_t> value;
  // Number of bytes per component when swapping (1 for texts).
  int unit = 1;
};
// "Exif\0\0" and a TIFF block with one directory at offset 8 holding the tags.
std::string ExifBlock(bool bigEndian, const std::vector<ExifTag>& tags, uint32_t nextLink = 0);

std::string FileBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

} // namespace imagefixtures
