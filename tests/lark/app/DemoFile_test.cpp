/*
 * Pins the little-endian byte layout that BuildDemoFile writes, and checks that ParseDemoFile
 * reads it back or refuses damaged input with an exact message. A version-2 file holds 19 header
 * bytes (magic, format version, seed, then a 16-bit length and the product version text), a 32-bit
 * marker block length and the block, a 4-byte field carrying the total update count, and then the
 * packed stream bytes. A version-1 file has no block. The failure cases edit single fields of a
 * good file in place.
 */
#include "lark/app/DemoFile.h"

#include <gtest/gtest.h>

using namespace Lark;

namespace {

// The marker names are 7 and 4 bytes long, and the expected block length below counts them.
DemoHeader Sample() {
  DemoHeader header;
  header.seed = 0xCAFE1234;
  header.productVersion = "1.0.3";
  header.markers = {{"Level 1", 120}, {"Boss", 4000}};
  header.totalUpdates = 5000;
  return header;
}

// 10 bits plus a 32-bit long make 42 bits, stored as 6 bytes.
Buffer SampleStream() {
  Buffer stream;
  stream.WriteNumBits(0x2A5, 10);
  stream.WriteLong(77);
  return stream;
}

// Overwrites a 32-bit field in place, lowest byte first, to match the file's byte order.
void PutU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

} // namespace

TEST(DemoFile, HeaderLayoutAndRoundTrip) {
  const std::vector<uint8_t> file = BuildDemoFile(Sample(), SampleStream());
  // magic, version 2, seed, then the version text's length and bytes.
  const std::vector<uint8_t> head = {0x78, 0xEF, 0xBE, 0x42, 2,   0,   0,   0,   0x34, 0x12,
                                     0xFE, 0xCA, 5,    0,    '1', '.', '0', '.', '3'};
  ASSERT_GT(file.size(), head.size());
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + long(head.size())), head);
  // Marker block: count, then per marker a 16-bit length, the name and the update.
  const uint32_t blockLength = 4 + (2 + 7 + 4) + (2 + 4 + 4);
  // Count 4, plus "Level 1" at 2+7+4, plus "Boss" at 2+4+4, gives 27. That is small enough for
  // byte 19 alone to equal it.
  EXPECT_EQ(file[19], blockLength);
  // 19 + 4 + 27 + 4 + 6 = 60 bytes.
  EXPECT_EQ(file.size(), 19 + 4 + blockLength + 4 + 6);

  DemoHeader read;
  Buffer stream;
  std::string error;
  ASSERT_TRUE(ParseDemoFile(file, "1.0.3", &read, &stream, &error)) << error;
  EXPECT_EQ(read.seed, 0xCAFE1234u);
  EXPECT_EQ(read.totalUpdates, 5000);
  ASSERT_EQ(read.markers.size(), 2u);
  EXPECT_EQ(read.markers[1].name, "Boss");
  EXPECT_EQ(read.markers[1].update, 4000);
  // The stream comes back rewound, ready to read from its first bit.
  EXPECT_EQ(stream.GetReadPosition(), 0);
  EXPECT_EQ(stream.ReadNumBits(10, false), 0x2A5);
  EXPECT_EQ(stream.ReadLong(), 77);
}

TEST(DemoFile, VersionOneHasNoMarkerBlock) {
  DemoHeader header = Sample();
  header.version = 1;
  const std::vector<uint8_t> file = BuildDemoFile(header, SampleStream());
  // 19 + 4 + 6 = 29 bytes: the total is there, but there is no block length and no markers.
  EXPECT_EQ(file.size(), 19 + 4 + 6u);
  DemoHeader read;
  Buffer stream;
  std::string error;
  ASSERT_TRUE(ParseDemoFile(file, "1.0.3", &read, &stream, &error)) << error;
  EXPECT_TRUE(read.markers.empty());
  EXPECT_EQ(read.totalUpdates, 5000);
}

TEST(DemoFile, DamagedOrForeignFilesAreRefusedWithTheirMessage) {
  const std::vector<uint8_t> good = BuildDemoFile(Sample(), SampleStream());
  const std::string invalid = "Invalid demo file.";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string error;
  };
  std::vector<Case> cases;
  auto edited = [&](auto edit) {
    std::vector<uint8_t> bytes = good;
    edit(bytes);
    return bytes;
  };
  cases.push_back({"empty", {}, invalid});
  cases.push_back({"wrong magic", edited([](auto& b) { b[0] ^= 1; }), invalid});
  // Byte 18 is the last character of "1.0.3". The message quotes the file's own version, "1.0.4".
  cases.push_back({"other product", edited([](auto& b) { b[18] = '4'; }),
                   "This demo file appears to be for '1.0.4'"});
  // A version length running past the file (read unsigned, checked against the size).
  cases.push_back({"text length 0xFFFF", edited([](auto& b) { b[12] = b[13] = 0xFF; }), invalid});
  cases.push_back(
      {"block longer than file", edited([](auto& b) { PutU32At(b, 19, 0x7FFFFFF0); }), invalid});
  // 0xFFFFFFFF is a block length of -1 when read as signed.
  cases.push_back(
      {"block length negative", edited([](auto& b) { PutU32At(b, 19, 0xFFFFFFFF); }), invalid});
  // Byte 23 is the marker count, the block's first field. A count of 3 asks for one marker more
  // than the 27 bytes hold.
  cases.push_back(
      {"more markers than the block holds", edited([](auto& b) { PutU32At(b, 23, 3); }), invalid});
  cases.push_back(
      {"marker count huge", edited([](auto& b) { PutU32At(b, 23, 0x80000000); }), invalid});
  // Drops the 6 stream bytes, leaving nothing after the header fields.
  cases.push_back({"no stream bytes", std::vector<uint8_t>(good.begin(), good.end() - 6), invalid});
  cases.push_back(
      {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 15), invalid});
  // Format versions this program does not write (bytes 4..7).
  cases.push_back({"version 3", edited([](auto& b) { PutU32At(b, 4, 3); }),
                   "This demo file has format version 3, which this program cannot play."});
  // The version number is printed as unsigned.
  cases.push_back({"version 0xFFFFFFFF", edited([](auto& b) { PutU32At(b, 4, 0xFFFFFFFF); }),
                   "This demo file has format version 4294967295, which this program cannot "
                   "play."});
  cases.push_back({"version 0", edited([](auto& b) { PutU32At(b, 4, 0); }),
                   "This demo file has format version 0, which this program cannot play."});
  DemoHeader negative = Sample();
  negative.totalUpdates = -5;
  cases.push_back({"negative total", BuildDemoFile(negative, SampleStream()), invalid});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoHeader read;
    Buffer stream;
    std::string error;
    // Every case must fail and leave exactly its expected message.
    EXPECT_FALSE(ParseDemoFile(c.bytes, "1.0.3", &read, &stream, &error));
    EXPECT_EQ(error, c.error);
  }
}
