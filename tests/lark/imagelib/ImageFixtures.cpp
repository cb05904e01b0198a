#include "ImageFixtures.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace imagefixtures {
namespace {

void Put16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

struct BitWriter {
  std::string bytes;
  uint32_t accumulator = 0;
  int count = 0;
  void Put(int code, int size) {
    accumulator |= uint32_t(code) << count;
    count += size;
    while (count >= 8) {
      bytes += static_cast<char>(accumulator & 0xFF);
      accumulator >>= 8;
      count -= 8;
    }
  }
  void Flush() {
    if (count > 0)
      bytes += static_cast<char>(accumulator & 0xFF);
    accumulator = 0;
    count = 0;
  }
};

std::string Lzw(int minCodeSize, const std::vector<uint8_t>& indices, bool deferredClear) {
  const int clear = 1 << minCodeSize, end = clear + 1;
  int next = clear + 2, size = minCodeSize + 1;
  std::map<std::pair<int, int>, int> dictionary;
  BitWriter out;
  out.Put(clear, size);
  // The decoder adds its entry one code later than the encoder, so it widens its codes
  // when next - 1 reaches a power of two.
  auto added = [&] {
    if (next < 4096) {
      ++next;
      if (next - 1 == (1 << size) && size < 12)
        ++size;
    }
  };
  int prefix = -1;
  for (uint8_t b : indices) {
    if (prefix < 0) {
      prefix = b;
      continue;
    }
    auto it = dictionary.find({prefix, b});
    if (it != dictionary.end()) {
      prefix = it->second;
      continue;
    }
    out.Put(prefix, size);
    if (next < 4096)
      dictionary[{prefix, b}] = next;
    added();
    if (!deferredClear && next >= 4000) {
      out.Put(clear, size);
      dictionary.clear();
      next = clear + 2;
      size = minCodeSize + 1;
    }
    prefix = b;
  }
  if (prefix >= 0) {
    out.Put(prefix, size);
    added();
  }
  out.Put(end, size);
  out.Flush();
  return out.bytes;
}

int TableBits(size_t entries) {
  int bits = 1;
  while ((size_t(1) << bits) < entries)
    ++bits;
  return bits;
}

} // namespace

std::vector<int> InterlacedRowOrder(int height) {
  std::vector<int> rows;
  const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < height; y += step[pass])
      rows.push_back(y);
  return rows;
}

std::string EncodeGif(const GifOptions& o, const std::vector<uint32_t>& palette,
                      const std::vector<uint8_t>& indices) {
  int bits = TableBits(palette.size());
  std::string table;
  for (int i = 0; i < (1 << bits); ++i) {
    uint32_t c = i < int(palette.size()) ? palette[i] : 0;
    table += static_cast<char>(c >> 16);
    table += static_cast<char>(c >> 8);
    table += static_cast<char>(c);
  }
  std::string out = o.signature;
  Put16(out, o.width);
  Put16(out, o.height);
  bool global = !o.localTable && !o.noTable;
  out += static_cast<char>(global ? 0x80 | (bits - 1) : 0);
  out += '\0';
  out += '\0';
  if (global)
    out += table;
  // An application extension that the reader must skip.
  out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  if (o.transparent >= 0) {
    out += std::string("\x21\xF9\x04\x01\x00\x00", 6);
    out += static_cast<char>(o.transparent);
    out += '\0';
  }
  out += '\x2C';
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, o.width);
  Put16(out, o.height);
  int flags = (o.localTable ? 0x80 | (bits - 1) : 0) | (o.interlaced ? 0x40 : 0);
  out += static_cast<char>(flags);
  if (o.localTable)
    out += table;
  int minCodeSize = std::max(2, bits);
  out += static_cast<char>(minCodeSize);
  std::string data = Lzw(minCodeSize, indices, o.deferredClear);
  bool cut = data.size() > o.cutDataAfter;
  if (cut)
    data.resize(o.cutDataAfter);
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t n = std::min<size_t>(255, data.size() - at);
    out += static_cast<char>(n);
    out += data.substr(at, n);
  }
  if (!cut)
    out += std::string("\x00\x3B", 2);
  return out;
}

std::string MakeTga(int width, int height, const std::vector<uint32_t>& pixels, int depth,
                    int descriptor) {
  std::string out(12, '\0');
  out[2] = 2;
  Put16(out, width);
  Put16(out, height);
  out += static_cast<char>(depth);
  out += static_cast<char>(descriptor);
  for (uint32_t p : pixels)
    for (int shift = 0; shift < 32; shift += 8)
      out += static_cast<char>(p >> shift);
  return out;
}

std::string EncodePng(int width, int height, int colorType, int bitDepth, bool interlaced,
                      const std::vector<std::vector<uint8_t>>& rows,
                      const std::vector<uint32_t>& palette,
                      const std::vector<uint8_t>& transparency) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), length);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, bitDepth, colorType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colors;
  for (uint32_t c : palette)
    colors.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
  if (!colors.empty())
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  if (!transparency.empty())
    png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  for (const auto& row : rows)
    pointers.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string EncodeJpeg(int width, int height, int components, int quality, bool progressive,
                       const std::function<void(int y, std::vector<uint8_t>& row)>& fillRow) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive)
    jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(width) * size_t(components));
  for (int y = 0; y < height; ++y) {
    fillRow(y, row);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<char*>(buffer), size);
  free(buffer);
  return out;
}

std::string EncodeFlatJpeg(int width, int height, const std::vector<uint8_t>& sample) {
  const int components = int(sample.size());
  return EncodeJpeg(width, height, components, 95, false, [&](int, std::vector<uint8_t>& row) {
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = sample[i % sample.size()];
  });
}

std::string EncodeProgressiveJpeg(int width, int height, int extraScans) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row;
  for (int x = 0; x < width; ++x)
    row.insert(row.end(), {0x20, 0x80, 0xC0});
  for (int y = 0; y < height; ++y) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<char*>(buffer), size);
  free(buffer);
  // Scans start at SOS markers; entropy-coded data never holds 0xFF followed by 0xDA.
  std::vector<size_t> starts;
  for (size_t at = out.find("\xFF\xDA"); at != std::string::npos; at = out.find("\xFF\xDA", at + 2))
    starts.push_back(at);
  if (starts.size() < 3)
    return out;
  const std::string second = out.substr(starts[1], starts[2] - starts[1]);
  std::string copies;
  for (int i = 0; i < extraScans; ++i)
    copies += second;
  return out.insert(starts[2], copies);
}

std::string Section(int marker, const std::string& data) {
  size_t length = data.size() + 2;
  std::string out = {'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                     static_cast<char>(length & 0xFF)};
  return out + data;
}

std::string ExifBlock(bool bigEndian, const std::vector<ExifTag>& tags, uint32_t nextLink) {
  auto put = [&](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
      out += static_cast<char>(v >> shift);
    }
  };
  auto valueBytes = [&](const ExifTag& t) {
    std::string v;
    for (size_t i = 0; i < t.value.size(); i += t.unit)
      for (int k = 0; k < t.unit; ++k)
        v += static_cast<char>(t.value[i + (bigEndian ? t.unit - 1 - k : k)]);
    return v;
  };
  std::string tiff = bigEndian ? "MM" : "II";
  put(tiff, 42, 2);
  put(tiff, 8, 4);
  uint32_t extra = 8 + 2 + 12 * uint32_t(tags.size()) + 4;
  std::string directory, data;
  put(directory, uint32_t(tags.size()), 2);
  for (const ExifTag& t : tags) {
    put(directory, t.tag, 2);
    put(directory, t.format, 2);
    put(directory, t.count, 4);
    std::string v = valueBytes(t);
    if (v.size() > 4) {
      put(directory, extra + uint32_t(data.size()), 4);
      data += v;
    } else {
      directory += v + std::string(4 - v.size(), '\0');
    }
  }
  put(directory, nextLink, 4);
  return std::string("Exif\0\0", 6) + tiff + directory + data;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace imagefixtures
