/*
 * Turns image files into Image objects holding 32-bit pixels, and writes Images back out as PNG or
 * JPEG. PNG and JPEG reads go through ReadCodecFile to the CxImage decoder, and their bytes come
 * from the pack set by LoadImageWithPack or, when no pack is set, from disk. TGA and GIF bytes are
 * always read from disk and decoded here. LoadImageFile picks readers by extension and can merge a
 * second "alpha" picture into the result. The one shared state is gPack, guarded by gPackLock;
 * once set, it holds for every later read until it is replaced.
 */
#include "lark/imagelib/ImageLib.h"

#include "lark/base/SFOperator.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/imagelib/CxImage.h"
#include "lark/imagelib/CxMemFile.h"
#include "platform/Files.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>

namespace ImageLib {
namespace {

// The pack PNG and JPEG pictures come from; one lock keeps two threads from reading it
// at once, since a read is a seek and a read on one shared file.
std::mutex gPackLock;
// Written only by LoadImageWithPack and read only by ReadCodecFile, both under gPackLock; null
// means that PNG and JPEG are read from disk.
SFOperator* gPack = nullptr;

// Compares whole strings without regard to case, character by character with tolower. The lengths
// must match first, so ".PNG" equals ".png" but ".pngx" does not.
bool EqualsNoCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n)
    return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool ReadFileBytes(const std::string& name, std::vector<uint8_t>* bytes) {
  // Opened at the end (ate) so that tellg reports the file size. False only when the file cannot
  // be opened or a hard read error occurs.
  std::ifstream in(platform::NativePath(name), std::ios::binary | std::ios::ate);
  if (!in)
    return false;
  // In one read when the size is known; a stream that cannot tell it is read to its end.
  const std::streamoff size = in.tellg();
  if (size >= 0 && in.seekg(0)) {
    bytes->resize(size_t(size));
    in.read(reinterpret_cast<char*>(bytes->data()), size);
    // If fewer bytes arrive than tellg promised, the vector is cut to the bytes that were actually
    // read.
    bytes->resize(size_t(in.gcount()));
    return !in.bad();
  }
  // clear drops the fail state left by tellg or seekg; without it the iterator read would get
  // nothing.
  in.clear();
  in.seekg(0);
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The decoded pixels become the image's own, without a second buffer or a copy.
Image* FromCxImage(CxImage& decoded) {
  const int width = decoded.GetWidth();
  const int height = decoded.GetHeight();
  // Takes over the decoder's malloc'd buffer when it gives one up. Otherwise a zeroed image is
  // made and filled from the decoder's bits, if both exist.
  if (uint32_t* pixels = decoded.ReleasePixels())
    return new Image(width, height, pixels);
  Image* image = new Image(width, height);
  if (image->GetBits() && decoded.GetBits())
    std::memcpy(image->GetBits(), decoded.GetBits(), size_t(width) * size_t(height) * 4);
  return image;
}

Image* DecodeWithCodec(const uint8_t* data, size_t size, int type) {
  // CxMemFile takes an int size, so data past 2^31-1 bytes is refused instead of being cut short.
  // Returns null when the decode fails.
  if (size > 0x7FFFFFFF)
    return nullptr;
  CxMemFile stream(const_cast<uint8_t*>(data), static_cast<int>(size));
  CxImage decoded;
  if (!decoded.Decode(&stream, type))
    return nullptr;
  return FromCxImage(decoded);
}

// PNG and JPEG: from the remembered pack when there is one (and only from there), else
// from disk.
Image* ReadCodecFile(const std::string& fileName, int type) {
  {
    // The lock is held through both the pack read and the decode. While a pack is set, disk is
    // never tried, even for names the pack lacks.
    std::lock_guard<std::mutex> lock(gPackLock);
    if (gPack) {
      const std::optional<std::string> data = gPack->ReadEntry(fileName);
      // An entry holding the text "error" counts as missing.
      if (!data || EqualsNoCase(data->c_str(), "error"))
        return nullptr;
      return DecodeWithCodec(reinterpret_cast<const uint8_t*>(data->data()), data->size(), type);
    }
  }
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(fileName, &bytes))
    return nullptr;
  return DecodeWithCodec(bytes.data(), bytes.size(), type);
}

} // namespace

// A width or height of zero leaves mBits null, so GetBits returns null. A failed calloc throws
// bad_alloc instead of leaving an image without pixels.
Image::Image(int width, int height) : mWidth(width), mHeight(height) {
  const size_t count = size_t(width) * size_t(height);
  if (count == 0)
    return;
  // Zeroed, as readers that do not reach every pixel expect.
  mBits.reset(static_cast<uint32_t*>(std::calloc(count, 4)));
  if (!mBits)
    throw std::bad_alloc();
}

// Takes ownership of the pixels; FreePixels frees them with free.
Image::Image(int width, int height, uint32_t* mallocPixels)
    : mWidth(width), mHeight(height), mBits(mallocPixels) {}

// The pack stays remembered after this returns. A null pack clears it, so that later PNG and JPEG
// reads go to disk.
Image* LoadImageWithPack(SFOperator* pack, const std::string& name, bool lookForAlpha) {
  {
    std::lock_guard<std::mutex> lock(gPackLock);
    gPack = pack;
  }
  return LoadImageFile(name, lookForAlpha);
}

// A dot counts only after the last slash or backslash. For "img/sky.PNG" only the PNG reader
// matches, and it reads "img/sky.png", because the reader's own lowercase extension is appended to
// the base. For "data/a.b/pic" there is no extension, so "data/a.b/pic.tga", ".jpg", ".png" and
// ".gif" are tried in turn.
Image* LoadImageFile(const std::string& name, bool lookForAlpha) {
  size_t separator = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  std::string extension, base = name;
  if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) {
    extension = name.substr(dot);
    base = name.substr(0, dot);
  }
  struct Reader {
    const char* extension;
    Image* (*read)(const std::string&);
  };
  // With no extension, the first reader in this order that returns an image wins.
  static const Reader kReaders[] = {
      {".tga", ReadTGA}, {".jpg", ReadJPEG}, {".png", ReadPNG}, {".gif", ReadGIF}};
  Image* image = nullptr;
  for (const Reader& reader : kReaders) {
    if (!extension.empty() && !EqualsNoCase(extension, reader.extension))
      continue;
    image = reader.read(base + reader.extension);
    if (image)
      break;
  }
  if (!lookForAlpha)
    return image;

  // For "img/sky.png" the alpha picture is looked for as "img/_sky.png", then as "img/sky.png_".
  // Both are loaded with lookForAlpha false, so the search goes no deeper.
  size_t filePart = separator == std::string::npos ? 0 : separator + 1;
  Image* alpha = LoadImageFile(name.substr(0, filePart) + "_" + name.substr(filePart), false);
  if (!alpha)
    alpha = LoadImageFile(name + "_", false);
  if (!alpha)
    return image;
  const uint32_t* a = alpha->GetBits();
  size_t count = size_t(alpha->GetWidth()) * size_t(alpha->GetHeight());
  // The low (blue) byte of each alpha pixel becomes the colour pixel's alpha. When the sizes
  // differ, the alpha picture is dropped and the image comes back unchanged.
  if (image) {
    if (image->GetWidth() == alpha->GetWidth() && image->GetHeight() == alpha->GetHeight()) {
      uint32_t* bits = image->GetBits();
      for (size_t i = 0; i < count; ++i)
        bits[i] = (bits[i] & 0x00FFFFFF) | (a[i] & 0xFF) << 24;
    }
    delete alpha;
    return image;
  }
  // The alpha picture alone: white with its grey level as opacity.
  uint32_t* bits = alpha->GetBits();
  for (size_t i = 0; i < count; ++i)
    bits[i] = 0x00FFFFFF | (bits[i] & 0xFF) << 24;
  return alpha;
}

Image* ReadPNG(const std::string& fileName) { return ReadCodecFile(fileName, CxImage::TypePNG); }

Image* ReadJPEG(const std::string& fileName) { return ReadCodecFile(fileName, CxImage::TypeJPG); }

// Always from disk; the pack is never used for TGA.
Image* ReadTGA(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(fileName, &bytes))
    return nullptr;
  return DecodeTGA(bytes.data(), bytes.size());
}

// Always from disk; the pack is never used for GIF.
Image* ReadGIF(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(fileName, &bytes))
    return nullptr;
  return DecodeGIF(bytes.data(), bytes.size());
}

Image* DecodeTGA(const uint8_t* data, size_t size) {
  if (size < 18)
    return nullptr;
  // Width and height are little-endian 16-bit values, and pixel data is taken to start right after
  // the 18-byte header.
  int width = data[12] | data[13] << 8;
  int height = data[14] | data[15] << 8;
  // Only 32-bit pixels with 8 alpha bits, top row first.
  if (data[16] != 32 || data[17] != 0x28)
    return nullptr;
  // Dividing the remaining bytes by 4, instead of multiplying the pixel count, keeps the check
  // from overflowing. A 2x1 image needs at least 26 bytes.
  if (!SizeAcceptable(width, height) || (size - 18) / 4 < size_t(width) * size_t(height))
    return nullptr;
  Image* image = new Image(width, height);
  uint32_t* bits = image->GetBits();
  const uint8_t* p = data + 18;
  for (size_t i = 0, n = size_t(width) * height; i < n; ++i, p += 4)
    bits[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  return image;
}

// Returns the bytes actually read, which can be fewer than the declared length when the data runs
// out. Both a 0 terminator and the end of data (-1) give 0. buffer must hold 255 bytes.
int ReadGIFSubBlock(GifInput& file, uint8_t* buffer) {
  int length = file.Get();
  if (length <= 0)
    return 0;
  int read = 0;
  for (; read < length; ++read) {
    int c = file.Get();
    if (c < 0)
      break;
    buffer[read] = static_cast<uint8_t>(c);
  }
  return read;
}

Image* DecodeGIF(const uint8_t* data, size_t size) {
  // Checks the signature, reads the global colour table, and skips extension blocks, keeping any
  // transparent index. It then reads the first image descriptor and LZW-decodes its pixels.
  if (size < 13 || (std::memcmp(data, "GIF87", 5) != 0 && std::memcmp(data, "GIF89", 5) != 0))
    return nullptr;
  GifInput in{data, size, 13};
  uint8_t block[256];

  auto readTable = [&](int flags, uint32_t* table) -> int {
    // The table has 2^(N+1) entries, where N is the low three flag bits; flags 0x87 gives 256
    // entries, or 768 bytes. Returns -1 when fewer bytes remain. Every colour is made opaque.
    int count = 1 << ((flags & 7) + 1);
    if (in.size - in.position < size_t(count) * 3)
      return -1;
    for (int i = 0; i < count; ++i, in.position += 3) {
      const uint8_t* rgb = in.data + in.position;
      table[i] = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
    }
    return count;
  };

  uint32_t globalTable[256], localTable[256];
  int globalCount = 0;
  // Byte 10 of the screen descriptor holds the packed flags; bit 0x80 means a global table
  // follows.
  if (data[10] & 0x80) {
    globalCount = readTable(data[10], globalTable);
    if (globalCount < 0)
      return nullptr;
  }

  int transparent = -1;
  for (;;) {
    int c = in.Get();
    // Reaching the trailer (0x3B) or the end before an image descriptor (0x2C) gives null. Stray
    // bytes are skipped one at a time.
    if (c < 0 || c == 0x3B)
      return nullptr;
    if (c == 0x2C)
      break;
    if (c != 0x21)
      continue;
    int label = in.Get();
    if (label < 0)
      return nullptr;
    bool first = true;
    // Only the first sub-block of a graphic control extension is checked. A later control block
    // before the image can replace the transparent index.
    while (int n = ReadGIFSubBlock(in, block)) {
      // The graphic control block: flags, delay (2 bytes), transparent index.
      if (label == 0xF9 && first && n >= 4 && (block[0] & 1))
        transparent = block[3];
      first = false;
    }
  }

  if (in.size - in.position < 9)
    return nullptr;
  const uint8_t* d = in.data + in.position;
  in.position += 9;
  // The 0x2C byte has already been read. d[0..3] hold the left and top position, which is not
  // read, and d[4..7] hold the width and height.
  int width = static_cast<int16_t>(d[4] | d[5] << 8);
  int height = static_cast<int16_t>(d[6] | d[7] << 8);
  int flags = d[8];
  if (!SizeAcceptable(width, height))
    return nullptr;
  const uint32_t* table = globalTable;
  int tableCount = globalCount;
  // A local table replaces the global one. A count of zero or less covers both a missing table and
  // a truncated local one.
  if (flags & 0x80) {
    tableCount = readTable(flags, localTable);
    table = localTable;
  }
  if (tableCount <= 0)
    return nullptr;
  bool interlaced = (flags & 0x40) != 0;

  int minCodeSize = in.Get();
  if (minCodeSize < 1 || minCodeSize > 8)
    return nullptr;
  // With a minimum code size of 8: clear is 256, end is 257, the first free entry is 258, and
  // codes start at 9 bits.
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  int nextFree = clear + 2;
  int codeSize = minCodeSize + 1;
  int previous = -1;
  int firstByte = 0;

  // A dictionary entry is its prefix code plus one suffix byte; only entries below clear start
  // filled. The stack holds the longest chain plus the extra firstByte.
  uint16_t prefix[4096];
  uint8_t suffix[4096];
  uint8_t stack[4097];
  for (int i = 0; i < clear; ++i) {
    prefix[i] = 0;
    suffix[i] = static_cast<uint8_t>(i);
  }

  // Bits come least significant first from consecutive sub-blocks.
  int blockLength = 0, blockPosition = 0;
  bool dataEnded = false;
  uint32_t accumulator = 0;
  int bitCount = 0;
  // Bits collect least significant first. With 9-bit codes, two bytes give 16 bits; the low 9 are
  // returned and 7 wait for the next call. After the terminator, every call returns -1.
  auto readCode = [&]() -> int {
    while (bitCount < codeSize) {
      if (blockPosition >= blockLength) {
        if (dataEnded)
          return -1;
        blockLength = ReadGIFSubBlock(in, block);
        blockPosition = 0;
        if (blockLength == 0) {
          dataEnded = true;
          return -1;
        }
      }
      accumulator |= uint32_t(block[blockPosition++]) << bitCount;
      bitCount += 8;
    }
    int code = static_cast<int>(accumulator & ((1u << codeSize) - 1));
    accumulator >>= codeSize;
    bitCount -= codeSize;
    return code;
  };

  Image* image = new Image(width, height);
  uint32_t* bits = image->GetBits();
  static const int kPassStart[4] = {0, 4, 2, 1};
  static const int kPassStep[4] = {8, 8, 4, 2};
  int x = 0, y = 0, pass = 0;
  bool full = false, bad = false;
  // An index past the table sets bad, and the whole image is then discarded. The transparent index
  // writes 0. For height 5 with interlacing, rows come as 0, 4, 2, 1, 3: after each pass y passes
  // the height, and the next pass begins at its start row.
  auto emit = [&](int value) {
    if (value >= tableCount) {
      bad = true;
      return;
    }
    bits[size_t(y) * width + x] = value == transparent ? 0 : table[value];
    if (++x < width)
      return;
    x = 0;
    if (!interlaced) {
      full = ++y >= height;
      return;
    }
    y += kPassStep[pass];
    while (y >= height) {
      if (++pass >= 4) {
        full = true;
        return;
      }
      y = kPassStart[pass];
    }
  };

  // Decoding ends at the end code, when the data runs out, when the image is full, or at a bad
  // index. An early stop leaves the remaining pixels zeroed, and the image is still returned.
  while (!full && !bad) {
    int code = readCode();
    if (code < 0)
      break;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      nextFree = clear + 2;
      previous = -1;
      continue;
    }
    // A code above nextFree cannot be decoded yet, so decoding stops there.
    if (code == end || code > nextFree)
      break;
    if (previous < 0) {
      // The first code after a reset must be a single byte.
      if (code >= clear)
        break;
      emit(code);
      previous = firstByte = code;
      continue;
    }
    int sp = 0;
    int current = code;
    // A code equal to the next free entry stands for the previous string plus that string's first
    // byte. firstByte is pushed first, so it comes out last.
    if (code == nextFree) {
      stack[sp++] = static_cast<uint8_t>(firstByte);
      current = previous;
    }
    // The walk pushes suffixes from last to first; the bound of 4096 keeps the stack inside its
    // array.
    while (current >= clear && sp < 4096) {
      stack[sp++] = suffix[current];
      current = prefix[current];
    }
    if (current >= clear)
      break;
    firstByte = current;
    stack[sp++] = static_cast<uint8_t>(current);
    // Popping the stack puts the string back in forward order.
    while (sp > 0 && !full && !bad)
      emit(stack[--sp]);
    // A full table stays as it is until the next clear code: encoders may go on coding
    // with it instead of clearing it at once, and the rest of the picture is still valid.
    if (nextFree < 4096) {
      // The new entry is the previous string plus the first byte of the current one. When nextFree
      // reaches a power of two the code width grows; from 9 bits it reaches 10 at 512. It stops at
      // 12 bits.
      prefix[nextFree] = static_cast<uint16_t>(previous);
      suffix[nextFree] = static_cast<uint8_t>(firstByte);
      ++nextFree;
      if ((nextFree & (nextFree - 1)) == 0 && nextFree < 4096 && codeSize < 12)
        ++codeSize;
    }
    previous = code;
  }
  if (bad) {
    delete image;
    return nullptr;
  }
  return image;
}

// Any libpng error jumps back to the setjmp branch, which frees the structures and closes the
// file. The result comes from fclose, so a failed final flush still gives false.
bool WritePNG(const std::string& fileName, const Image& image) {
  std::FILE* file = std::fopen(platform::NativePath(fileName).c_str(), "wb");
  if (!file)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    return false;
  }
  // Armed before the first libpng call that can fail, so every later error lands here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_color_8 significant = {8, 8, 8, 0, 8};
  png_set_sBIT(png, info, &significant);
  // Pixels in memory are bytes B, G, R, A, so png_set_bgr swaps them into the RGBA that PNG
  // stores. That lets each row be written straight from the image.
  png_set_bgr(png);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.GetWidth()),
               static_cast<png_uint_32>(image.GetHeight()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const uint32_t* bits = image.GetBits();
  for (int y = 0; y < image.GetHeight(); ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(bits + size_t(y) * image.GetWidth()));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

namespace {
// errors comes first so the pointer libjpeg hands back in cinfo->err can be cast to reach jump.
struct JpegWriteErrors {
  jpeg_error_mgr errors;
  jmp_buf jump;
};

// libjpeg needs error_exit not to return; the longjmp carries control back to WriteJPEG's setjmp.
void OnWriteError(j_common_ptr cinfo) {
  (*cinfo->err->output_message)(cinfo);
  longjmp(reinterpret_cast<JpegWriteErrors*>(cinfo->err)->jump, 1);
}
} // namespace

bool WriteJPEG(const std::string& fileName, const Image& image) {
  std::FILE* file = std::fopen(platform::NativePath(fileName).c_str(), "wb");
  if (!file)
    return false;
  JpegWriteErrors* errors = new JpegWriteErrors;
  jpeg_compress_struct* cinfo = new jpeg_compress_struct;
  // Each row holds three bytes per pixel, and at least one pixel's worth, so a zero-width image
  // still gets a buffer.
  JSAMPLE* row = static_cast<JSAMPLE*>(malloc(size_t(std::max(image.GetWidth(), 1)) * 3));
  cinfo->err = jpeg_std_error(&errors->errors);
  errors->errors.error_exit = OnWriteError;
  if (!row) {
    delete cinfo;
    delete errors;
    std::fclose(file);
    return false;
  }
  if (setjmp(errors->jump)) {
    jpeg_destroy_compress(cinfo);
    free(row);
    delete cinfo;
    delete errors;
    std::fclose(file);
    return false;
  }
  jpeg_create_compress(cinfo);
  jpeg_stdio_dest(cinfo, file);
  cinfo->image_width = static_cast<JDIMENSION>(image.GetWidth());
  cinfo->image_height = static_cast<JDIMENSION>(image.GetHeight());
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  // TRUE limits the quantisation tables to baseline JPEG values.
  jpeg_set_quality(cinfo, 80, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  const uint32_t* bits = image.GetBits();
  for (int y = 0; y < image.GetHeight(); ++y) {
    const uint32_t* in = bits + size_t(y) * image.GetWidth();
    for (int x = 0; x < image.GetWidth(); ++x) {
      // Splits 0xAARRGGBB into R, G, B; the alpha byte is dropped.
      row[x * 3] = static_cast<JSAMPLE>(in[x] >> 16);
      row[x * 3 + 1] = static_cast<JSAMPLE>(in[x] >> 8);
      row[x * 3 + 2] = static_cast<JSAMPLE>(in[x]);
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(cinfo, rows, 1);
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  free(row);
  delete cinfo;
  delete errors;
  return std::fclose(file) == 0;
}

void CopyToMemoryImage(const Image& image, Lark::MemoryImage* target) {
  target->SetBits(image.GetBits(), image.GetWidth(), image.GetHeight());
}

} // namespace ImageLib
