// Image files into plain 32-bit pictures: TGA, JPEG, PNG and GIF readers, the alpha
// pictures stored beside a colour picture, and PNG and JPEG writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class SFOperator;

namespace Lark {
class MemoryImage;
}

namespace ImageLib {

// width x height pixels 0xAARRGGBB (bytes blue, green, red, alpha), top row first.
class Image {
public:
  Image() = default;
  Image(int width, int height);
  // Takes over width x height pixels allocated with malloc; they are freed with free.
  Image(int width, int height, uint32_t* mallocPixels);
  virtual ~Image() = default;
  Image(Image&&) = default;
  Image& operator=(Image&&) = default;

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  uint32_t* GetBits() { return mBits.get(); }
  const uint32_t* GetBits() const { return mBits.get(); }

private:
  struct FreePixels {
    void operator()(uint32_t* pixels) const { std::free(pixels); }
  };
  int mWidth = 0;
  int mHeight = 0;
  std::unique_ptr<uint32_t, FreePixels> mBits;
};

// Remembers the pack (null for none) for every later PNG and JPEG read, then loads.
Image* LoadImageWithPack(SFOperator* pack, const std::string& name, bool lookForAlpha);
// Tries the readers for the name's extension (".tga", ".jpg", ".png", ".gif", or all four
// in that order without one). With lookForAlpha, the blue channel of "_name" (or else
// "name_") becomes the picture's alpha. The caller owns the result; null when nothing
// was found.
Image* LoadImageFile(const std::string& name, bool lookForAlpha);

// PNG and JPEG come from the remembered pack when there is one, else from disk.
Image* ReadTGA(const std::string& fileName);
Image* ReadJPEG(const std::string& fileName);
Image* ReadPNG(const std::string& fileName);
Image* ReadGIF(const std::string& fileName);

// Decoders over bytes already in memory; null for anything they cannot read.
Image* DecodeTGA(const uint8_t* data, size_t size);
// The first image of a GIF87a or GIF89a file.
Image* DecodeGIF(const uint8_t* data, size_t size);

// A cursor over GIF data in memory.
struct GifInput {
  const uint8_t* data;
  size_t size;
  size_t position = 0;
  // The next byte, or -1 at the end.
  int Get() { return position < size ? data[position++] : -1; }
};
// Reads one data sub-block (at most 255 bytes) into buffer; its length, 0 at a
// terminator or at the end of the data.
int ReadGIFSubBlock(GifInput& file, uint8_t* buffer);

bool WritePNG(const std::string& fileName, const Image& image);
// Quality 80; alpha is dropped.
bool WriteJPEG(const std::string& fileName, const Image& image);

// Hands a decoded picture to a memory image, which copies the pixels.
void CopyToMemoryImage(const Image& image, Lark::MemoryImage* target);

} // namespace ImageLib
