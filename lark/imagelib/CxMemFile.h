// A byte stream over a buffer in memory.
#pragma once

#include "lark/imagelib/CxFile.h"

#include <cstdint>

class CxMemFile : public CxFile {
public:
  // Reads and writes the caller's size bytes at buffer, which the stream never frees.
  // With a null buffer the stream allocates on the first write and owns what it allocates.
  CxMemFile(uint8_t* buffer = nullptr, int size = 0);
  ~CxMemFile() override;
  CxMemFile(const CxMemFile&) = delete;
  CxMemFile& operator=(const CxMemFile&) = delete;

  bool Close() override;
  size_t Read(void* buffer, size_t size, size_t count) override;
  size_t Write(const void* buffer, size_t size, size_t count) override;
  // A position before the start becomes 0; positions past the end are allowed.
  bool Seek(long offset, int origin) override;
  long Tell() override;
  long Size() override;
  bool Flush() override;
  bool Eof() override;
  // 1 when the position lies past the end, 0 otherwise; -1 without a buffer.
  long Error() override;
  bool PutC(unsigned char c) override;
  long GetC() override;

  uint8_t* GetBuffer() const { return mBuffer; }
  int Capacity() const { return mCapacity; }

private:
  // Grows the buffer to hold at least n bytes (4 KiB steps); false when out of memory.
  bool Alloc(int64_t n);

  uint8_t* mBuffer;
  int mSize;
  bool mOwnsBuffer;
  int mPosition;
  int mCapacity;
};
