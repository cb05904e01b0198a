/*
 * Implements a bit stream over a byte vector, least significant bit first. Writers append bits and
 * push a fresh zero byte whenever the write position reaches a byte boundary. Readers consume bits
 * from their own read position. Multi-byte values are little-endian sequences of WriteByte or
 * ReadByte, so any value may start at any bit offset. mBitLength records the furthest bit written
 * and is what AtEnd and GetDataLen measure against.
 */
#include "lark/base/Buffer.h"

namespace Lark {

// The bit length only ever grows; it is the highest write position reached.
void Buffer::AdvanceWrite(int bits) {
  mWritePosition += bits;
  if (mWritePosition > mBitLength)
    mBitLength = mWritePosition;
}

void Buffer::WriteNumBits(int value, int count) {
  const uint32_t bits = uint32_t(value);
  for (int i = 0; i < count; ++i) {
    // Crossing into a new byte appends a zero byte, so each bit is ORed into the last byte.
    if (mWritePosition % 8 == 0)
      mBytes.push_back(0);
    // Bits past the 32 that a uint32_t holds are written as 0 when count exceeds 32.
    if (i < 32 && (bits >> i) & 1)
      mBytes.back() |= uint8_t(1u << (mWritePosition % 8));
    AdvanceWrite(1);
  }
}

void Buffer::WriteByte(uint8_t byte) {
  const int shift = mWritePosition % 8;
  if (shift == 0) {
    mBytes.push_back(byte);
  } else {
    // When unaligned, the byte's low 8-shift bits fill the top of the current last byte and the
    // rest start a new byte. For example, with shift 3, bits 0-4 land at bits 3-7 and bits 5-7
    // become the new byte's low bits.
    mBytes.back() |= uint8_t(byte << shift);
    mBytes.push_back(uint8_t(byte >> (8 - shift)));
  }
  AdvanceWrite(8);
}

void Buffer::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }

void Buffer::WriteLong(int value) {
  const uint32_t bits = uint32_t(value);
  for (int i = 0; i < 4; ++i)
    WriteByte(uint8_t(bits >> (8 * i)));
}

void Buffer::WriteString(const std::string& text) {
  const int length = text.size() > 32767 ? 32767 : int(text.size());
  WriteByte(uint8_t(length & 0xFF));
  WriteByte(uint8_t(length >> 8));
  WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), length);
}

void Buffer::WriteBytes(const uint8_t* data, int length) {
  for (int i = 0; i < length; ++i)
    WriteByte(data[i]);
}

uint8_t Buffer::ReadByte() {
  const size_t index = size_t(mReadPosition / 8);
  const int shift = mReadPosition % 8;
  if (shift == 0) {
    if (index >= mBytes.size())
      return 0;
    mReadPosition += 8;
    return mBytes[index];
  }
  // An unaligned read straddles two bytes; if the second is missing, it yields 0 and the position
  // stays put.
  if (index + 1 >= mBytes.size())
    return 0;
  uint8_t result = uint8_t((mBytes[index] >> shift) | (mBytes[index + 1] << (8 - shift)));
  mReadPosition += 8;
  return result;
}

int Buffer::ReadNumBits(int count, bool signExtend) {
  uint32_t result = 0;
  bool lastBit = false;
  for (int i = 0; i < count; ++i) {
    const size_t index = size_t(mReadPosition / 8);
    if (index >= mBytes.size())
      break;
    lastBit = (mBytes[index] >> (mReadPosition % 8)) & 1;
    if (lastBit && i < 32)
      result |= 1u << i;
    ++mReadPosition;
  }
  // Copies the last bit read into every higher bit. For example, count 4 with bits 1011 gives 11,
  // which becomes 0xFFFFFFFB, that is -5.
  if (signExtend && lastBit && count < 32)
    result |= ~0u << count;
  return int(result);
}

bool Buffer::ReadBoolean() { return ReadByte() != 0; }

int Buffer::ReadLong() {
  uint32_t result = 0;
  for (int i = 0; i < 4; ++i)
    result |= uint32_t(ReadByte()) << (8 * i);
  return int(result);
}

std::string Buffer::ReadString() {
  const int low = ReadByte();
  const int high = ReadByte();
  // The length word is read as a signed 16-bit value, so words of 32768 and up come out negative
  // and give an empty string.
  const int length = int16_t(uint16_t(low | (high << 8)));
  if (length <= 0)
    return std::string();
  std::string text(size_t(length), '\0');
  for (int i = 0; i < length; ++i)
    text[size_t(i)] = char(ReadByte());
  return text;
}

void Buffer::ReadBytes(uint8_t* destination, int length) {
  for (int i = 0; i < length; ++i)
    destination[i] = ReadByte();
}

void Buffer::SetData(const uint8_t* data, int length) {
  // The bit length becomes 8 bits per copied byte.
  mBytes.assign(data, data + length);
  mBitLength = 8 * length;
}

void Buffer::Clear() {
  mBytes.clear();
  // shrink_to_fit asks the vector to give up its storage, not just to empty it.
  mBytes.shrink_to_fit();
  mBitLength = 0;
  mReadPosition = 0;
  mWritePosition = 0;
}

} // namespace Lark
