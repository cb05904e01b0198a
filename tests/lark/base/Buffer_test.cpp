/*
 * Tests Buffer, a bit stream. Writes append at the bit end, and reads move a separate read
 * position from the front, so fields need not lie on byte boundaries. Longs, strings and byte runs
 * are built on the same bit reads and writes.
 */
#include "lark/base/Buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lark {
namespace {

// Returns an empty vector when there is no data, since an empty buffer has a null data pointer.
std::vector<uint8_t> Bytes(const Buffer& buffer) {
  const uint8_t* data = buffer.GetDataPtr();
  return data ? std::vector<uint8_t>(data, data + buffer.GetDataLen()) : std::vector<uint8_t>();
}

TEST(BufferTest, FieldsStraddleByteBoundaries) {
  Buffer buffer;
  buffer.WriteNumBits(5, 3);
  buffer.WriteByte(0xFF);
  // Bits fill each byte from the lowest up. The 3-bit 5 takes bits 0 to 2 and 0xFF takes bits 3 to
  // 10, so the bytes are 0x05 | 0xF8 = 0xFD and then 0x07.
  EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0xFD, 0x07}));
  EXPECT_EQ(buffer.GetBitLength(), 11);
  EXPECT_EQ(buffer.GetDataLen(), 2);

  EXPECT_EQ(buffer.ReadNumBits(3, false), 5);
  EXPECT_EQ(buffer.ReadByte(), 0xFF);
  // Reading past the end yields 0 and leaves the read position at 11.
  EXPECT_EQ(buffer.ReadByte(), 0);
  EXPECT_EQ(buffer.GetReadPosition(), 11);
  EXPECT_TRUE(buffer.AtEnd());
}

TEST(BufferTest, ReadNumBitsSignExtendsFromTheLastBitRead) {
  const struct {
    int bits;
    bool signExtend;
    int expected;
  } cases[] = {
      {0b101, true, -3},
      {0b011, true, 3},
      {0b101, false, 5},
      {0b111, true, -1},
  };
  for (const auto& c : cases) {
    Buffer buffer;
    buffer.WriteNumBits(c.bits, 3);
    // With sign extension, bit 2 acts as the sign bit, so 0b101 reads as -3 and 0b111 as -1.
    EXPECT_EQ(buffer.ReadNumBits(3, c.signExtend), c.expected) << c.bits;
  }
}

TEST(BufferTest, ReadNumBitsStopsAtTheEndOfTheData) {
  Buffer buffer;
  buffer.WriteNumBits(0x3, 2); // one byte: 0b00000011
  // Only the stored bits are returned. The read stops at bit 8, the end of the single stored byte,
  // not at the two bits written.
  EXPECT_EQ(buffer.ReadNumBits(12, false), 3);
  EXPECT_EQ(buffer.GetReadPosition(), 8);
}

TEST(BufferTest, LongsStringsAndBooleansRoundTripUnaligned) {
  Buffer buffer;
  // The leading single bit puts every later field off byte alignment.
  buffer.WriteNumBits(1, 1);
  buffer.WriteLong(-2);
  buffer.WriteBoolean(true);
  buffer.WriteString("hello");
  buffer.WriteString("");
  const uint8_t raw[] = {1, 2, 250};
  buffer.WriteBytes(raw, 3);
  buffer.WriteNumBits(-1, 32);

  EXPECT_EQ(buffer.ReadNumBits(1, false), 1);
  EXPECT_EQ(buffer.ReadLong(), -2);
  EXPECT_TRUE(buffer.ReadBoolean());
  EXPECT_EQ(buffer.ReadString(), "hello");
  EXPECT_EQ(buffer.ReadString(), "");
  uint8_t back[3] = {};
  buffer.ReadBytes(back, 3);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 3), std::vector<uint8_t>(raw, raw + 3));
  EXPECT_EQ(buffer.ReadNumBits(32, true), -1);
  EXPECT_TRUE(buffer.AtEnd());
}

TEST(BufferTest, WriteLongIsLittleEndian) {
  Buffer buffer;
  buffer.WriteLong(-2);
  EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(buffer.ReadLong(), -2);
}

// String lengths are capped at 32767, so 40000 characters come back cut to 32767.
TEST(BufferTest, LongestStringRoundTripsAndLongerIsCut) {
  Buffer buffer;
  const std::string longest(32767, 'z');
  buffer.WriteString(longest);
  buffer.WriteString(std::string(40000, 'y'));
  EXPECT_EQ(buffer.ReadString(), longest);
  EXPECT_EQ(buffer.ReadString(), std::string(32767, 'y'));
}

TEST(BufferTest, NegativeStringLengthReadsNothingMore) {
  Buffer buffer;
  const uint8_t data[] = {0x00, 0x80, 'a'}; // length word 0x8000 = -32768
  buffer.SetData(data, 3);
  EXPECT_EQ(buffer.ReadString(), "");
  // Only the 16-bit length word is consumed, and the 'a' after it is left unread.
  EXPECT_EQ(buffer.GetReadPosition(), 16);
}

TEST(BufferTest, SetDataCopiesAndClearEmpties) {
  Buffer buffer;
  EXPECT_EQ(buffer.GetDataPtr(), nullptr);
  const uint8_t data[] = {7, 8, 9};
  buffer.SetData(data, 3);
  ASSERT_NE(buffer.GetDataPtr(), nullptr);
  // SetData keeps its own copy rather than the caller's array.
  EXPECT_NE(buffer.GetDataPtr(), data);
  EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{7, 8, 9}));
  EXPECT_EQ(buffer.GetBitLength(), 24);
  buffer.SeekFront();
  EXPECT_EQ(buffer.ReadByte(), 7);
  buffer.Clear();
  EXPECT_EQ(buffer.GetDataPtr(), nullptr);
  EXPECT_EQ(buffer.GetDataLen(), 0);
  EXPECT_TRUE(buffer.AtEnd());
}

} // namespace
} // namespace Lark
