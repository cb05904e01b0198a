// Writes seed files for the codec fuzzer into the folder named first on the command line: a
// small PNG, a small JPEG and the same JPEG with an EXIF block and a comment; and, into a
// second folder when one is named, a pack whose index nests thousands of levels deep.
#include "lark/base/SFOperator.h"
#include "lark/imagelib/ImageLib.h"

#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3)
    return 2;
  if (argc == 3) {
    SFOperator::PackContents contents;
    contents.fileName = std::string(argv[2]) + "/deep_index.dat";
    contents.index = "<root>";
    for (int i = 0; i < 5000; ++i)
      contents.index += "<file name=\"" + std::to_string(i * 7919 % 10007) + "\">";
    contents.entries.push_back("entry");
    if (!SFOperator().WritePack(contents))
      return 1;
  }
  std::string folder = argv[1];
  ImageLib::Image image(5, 4);
  for (int i = 0; i < 20; ++i)
    image.GetBits()[i] = 0x80000000u | uint32_t(i) * 0x0A0B0C;
  if (!ImageLib::WritePNG(folder + "/a.png", image) ||
      !ImageLib::WriteJPEG(folder + "/a.jpg", image))
    return 1;
  std::ifstream in(folder + "/a.jpg", std::ios::binary);
  std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Little-endian TIFF block: one directory with an orientation and a link to a second.
  std::string tiff("II*\0\x08\0\0\0"
                   "\x02\0"
                   "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                   "\x27\x88\x03\0\x01\0\0\0\x02\0\0\0"
                   "\0\0\0\0",
                   8 + 2 + 24 + 4);
  std::string exif = std::string("Exif\0\0", 6) + tiff;
  auto section = [](int marker, const std::string& data) {
    size_t length = data.size() + 2;
    return std::string{'\xFF', char(marker), char(length >> 8), char(length & 0xFF)} + data;
  };
  std::string withExif =
      jpeg.substr(0, 2) + section(0xE1, exif) + section(0xFE, "seed comment") + jpeg.substr(2);
  std::ofstream(folder + "/exif.jpg", std::ios::binary) << withExif;
  return 0;
}
