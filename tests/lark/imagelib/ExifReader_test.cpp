#include "lark/imagelib/ExifReader.h"

#include "ImageFixtures.h"
#include "lark/imagelib/CxImageJPG.h"
#include "lark/imagelib/CxMemFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using imagefixtures::ExifTag;
using imagefixtures::Section;

const std::string kSoi = "\xFF\xD8";

std::vector<uint8_t> Le(uint64_t v, int bytes) {
  std::vector<uint8_t> out;
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

std::vector<ExifTag> CameraTags(uint16_t orientation, uint16_t iso) {
  std::vector<uint8_t> make = {'L', 'a', 'r', 'k', 'C', 'a', 'm', 0};
  std::vector<uint8_t> rational = Le(1, 4);
  auto denominator = Le(100, 4);
  rational.insert(rational.end(), denominator.begin(), denominator.end());
  return {
      {0x010F, 2, 8, make, 1},
      {0x0112, 3, 1, Le(orientation, 2), 2},
      {0x8827, 3, 1, Le(iso, 2), 2},
      {0x829A, 5, 1, rational, 4},
      {0x9209, 3, 1, Le(0x19, 2), 2},
      {0xA002, 4, 1, Le(4000, 4), 4},
      {0xA20E, 5, 1, {0xE8, 3, 0, 0, 1, 0, 0, 0}, 4},
      {0xA210, 3, 1, Le(2, 2), 2},
  };
}

struct Result {
  bool ok;
  ExifInfo info;
  std::string error;
};

Result Walk(const std::string& jpeg, int mode = ExifReader::kReadExif) {
  std::string bytes = jpeg;
  CxMemFile stream(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  Result r;
  memset(&r.info, 0, sizeof r.info);
  ExifReader reader(&r.info);
  r.ok = reader.ReadSections(&stream, mode);
  r.error = reader.GetLastError();
  return r;
}

std::string Jpeg(const std::string& sections) {
  return kSoi + sections + Section(0xC0, std::string("\x08\x00\x10\x00\x20\x03", 6)) +
         Section(0xDA, "scan") + "image data";
}

TEST(ExifReaderTest, BothByteOrdersFillTheSameRecord) {
  Result little = Walk(Jpeg(Section(0xE1, imagefixtures::ExifBlock(false, CameraTags(6, 2)))));
  Result big = Walk(Jpeg(Section(0xE1, imagefixtures::ExifBlock(true, CameraTags(6, 2)))));
  ASSERT_TRUE(little.ok) << little.error;
  ASSERT_TRUE(big.ok) << big.error;
  EXPECT_EQ(memcmp(&little.info, &big.info, sizeof(ExifInfo) - sizeof(void*) * 2), 0);
  const ExifInfo& i = little.info;
  EXPECT_TRUE(i.isExif);
  EXPECT_STREQ(i.cameraMake, "LarkCam");
  EXPECT_EQ(i.orientation, 6);
  EXPECT_EQ(i.isoEquivalent, 400);
  EXPECT_FLOAT_EQ(i.exposureTime, 0.01f);
  EXPECT_EQ(i.flashUsed, 1);
  EXPECT_EQ(i.width, 32);
  EXPECT_EQ(i.height, 16);
  EXPECT_EQ(i.isColor, 1);
  EXPECT_EQ(i.process, 0xC0);
  // 4000 pixels x 1 inch per unit / 1000 pixels per unit.
  EXPECT_FLOAT_EQ(i.ccdWidth, 4.0f);
}

TEST(ExifReaderTest, UndefinedRotationIsZeroWithErrorText) {
  Result r = Walk(Jpeg(Section(0xE1, imagefixtures::ExifBlock(false, CameraTags(9, 100)))));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.info.orientation, 0);
  EXPECT_EQ(r.info.isoEquivalent, 100);
  EXPECT_EQ(r.error, "Undefined rotation value");
}

TEST(ExifReaderTest, CommentKeepsAtMost998CharactersAndMasksControlBytes) {
  Result r = Walk(Jpeg(Section(0xFE, "a\r\nb\x01" + std::string(1500, 'x'))));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(std::string(r.info.comments, 5), "a\nb?x");
  EXPECT_EQ(strlen(r.info.comments), 997u);
}

TEST(ExifReaderTest, RefusesBrokenStructures) {
  std::string block = imagefixtures::ExifBlock(false, CameraTags(1, 100));
  std::string pointerPastEnd = block;
  pointerPastEnd[6 + 8 + 2 + 8] = '\x7F'; // the make's offset
  std::string selfLink = imagefixtures::ExifBlock(false, {{0x8769, 4, 1, Le(8, 4), 4}}, 8);
  std::string manySections;
  for (int i = 0; i < 21; ++i)
    manySections += Section(0xE2, "x");
  struct Case {
    const char* what;
    std::string jpeg;
    const char* error;
  };
  const Case cases[] = {
      {"twenty-one sections", kSoi + manySections, "Too many sections in jpg file"},
      {"bad alignment", Jpeg(Section(0xE1, std::string("Exif\0\0XX*\0\x08\0\0\0\0\0", 16))),
       "Invalid Exif alignment marker."},
      {"bad start", Jpeg(Section(0xE1, std::string("Exif\0\0II\x2B\0\x08\0\0\0\0\0", 16))),
       "Invalid Exif start (1)"},
      {"pointer past end", Jpeg(Section(0xE1, pointerPastEnd)),
       "Illegal pointer offset value in EXIF."},
      {"directory linking to itself", Jpeg(Section(0xE1, selfLink)), "Illegal subdirectory link"},
      {"directory past end", Jpeg(Section(0xE1, block.substr(0, 20))), "Illegally sized directory"},
      {"short section", kSoi + std::string("\xFF\xE1\x00\x01", 4), "invalid marker"},
      {"truncated section", kSoi + std::string("\xFF\xE1\x00\x40xx", 6), "Premature end of file?"},
  };
  for (const Case& c : cases) {
    Result r = Walk(c.jpeg);
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_FALSE(r.info.isExif) << c.what;
  }
  EXPECT_FALSE(Walk("GIF89a").ok);
}

// Sixteen directories, each linking four times to the next: a walk that followed every
// link would visit the last one 4^15 times.
TEST(ExifReaderTest, LinksFanningOutEndTheWalkInsteadOfMultiplyingIt) {
  const int kLevels = 16, kLinks = 4, kSize = 2 + 12 * kLinks + 4;
  std::string block("Exif\0\0II\x2A\0\x08\0\0\0", 14);
  for (int level = 0; level < kLevels; ++level) {
    const bool last = level == kLevels - 1;
    std::vector<uint8_t> directory = Le(last ? 0 : kLinks, 2);
    for (int i = 0; i < (last ? 0 : kLinks); ++i) {
      for (auto part : {Le(0x8769, 2), Le(4, 2), Le(1, 4), Le(8 + (level + 1) * kSize, 4)})
        directory.insert(directory.end(), part.begin(), part.end());
    }
    directory.resize(kSize, 0); // the link to a further directory stays 0
    block.append(directory.begin(), directory.end());
  }
  Result r = Walk(Jpeg(Section(0xE1, block)));
  EXPECT_EQ(r.error, "Illegal subdirectory link");
  EXPECT_FALSE(r.info.isExif);
}

TEST(ExifReaderTest, OutOfRangeNumbersAreClampedNotOverflowed) {
  auto bits = [](double v) {
    uint64_t b;
    memcpy(&b, &v, 8);
    return Le(b, 8);
  };
  Result r = Walk(
      Jpeg(Section(0xE1, imagefixtures::ExifBlock(false, {{0x0112, 12, 1, bits(1e30), 8},
                                                          {0x8827, 12, 1, bits(-1e300), 8},
                                                          {0x0201, 12, 1, bits(std::nan("")), 8},
                                                          {0x0202, 12, 1, bits(1e300), 8},
                                                          {0x829A, 12, 1, bits(1e300), 8}}))));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.info.orientation, 0);
  EXPECT_EQ(r.info.isoEquivalent, INT32_MIN);
  EXPECT_EQ(r.info.thumbnailPointer, nullptr);
}

TEST(ExifReaderTest, ImageModeKeepsTheScanData) {
  std::string bytes = Jpeg("");
  CxMemFile stream(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  ExifReader reader;
  ASSERT_TRUE(reader.ReadSections(&stream, ExifReader::kReadImage));
  EXPECT_EQ(reader.GetSectionCount(), 3);
}

TEST(ExifReaderTest, CodecReadExifReturnsToItsStartingPosition) {
  std::string bytes = Jpeg("");
  CxMemFile stream(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  CxImageJPG codec;
  EXPECT_FALSE(codec.ReadExif(&stream));
  EXPECT_EQ(stream.Tell(), 0);
  bytes = Jpeg(Section(0xE1, imagefixtures::ExifBlock(true, CameraTags(3, 100))));
  CxMemFile exif(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  EXPECT_TRUE(codec.ReadExif(&exif));
  EXPECT_EQ(exif.Tell(), 0);
  EXPECT_EQ(codec.GetExifInfo().orientation, 3);
}

} // namespace
