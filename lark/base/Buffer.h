// A growable byte array written and read bit by bit, least significant bit first.
// It carries demo streams, files read through the demo layer and recorded HTTP results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Lark {

class Buffer {
public:
  Buffer() = default;
  virtual ~Buffer() = default;

  // Writers append at the end; each raises the bit length to the write position.
  void WriteNumBits(int value, int count);
  void WriteByte(uint8_t byte);
  void WriteBoolean(bool value);
  void WriteLong(int value);
  // A 16-bit length, then the bytes. Strings longer than 32,767 bytes are cut to that
  // length, the most the reader's signed length word can describe.
  void WriteString(const std::string& text);
  void WriteBytes(const uint8_t* data, int length);

  // Readers never fail: past the data ReadByte yields 0 and does not move.
  uint8_t ReadByte();
  int ReadNumBits(int count, bool signExtend);
  bool ReadBoolean();
  int ReadLong();
  std::string ReadString();
  void ReadBytes(uint8_t* destination, int length);

  void SeekFront() { mReadPosition = 0; }
  // Moves the read position (in bits) back to where it was taken with GetReadPosition.
  void SetReadPosition(int bits) { mReadPosition = bits < 0 ? 0 : bits; }
  bool AtEnd() const { return mReadPosition >= mBitLength; }
  int GetDataLen() const { return (mBitLength + 7) / 8; }
  const uint8_t* GetDataPtr() const { return mBytes.empty() ? nullptr : mBytes.data(); }
  // Replaces the data with a copy; the positions are left as they were.
  void SetData(const uint8_t* data, int length);
  void Clear();

  int GetBitLength() const { return mBitLength; }
  int GetReadPosition() const { return mReadPosition; }
  int GetWritePosition() const { return mWritePosition; }

private:
  void AdvanceWrite(int bits);

  std::vector<uint8_t> mBytes;
  int mBitLength = 0;
  int mReadPosition = 0;
  int mWritePosition = 0;
};

} // namespace Lark
