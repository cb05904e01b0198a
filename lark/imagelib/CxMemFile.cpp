/*
 * Implements CxFile over a byte buffer with an int position, size and capacity. A stream given a
 * buffer reads and writes in place, and Alloc switches it to its own heap copy once a write
 * outgrows that buffer. A stream started without a buffer allocates on its first write. Close
 * frees only memory the stream owns.
 */
#include "lark/imagelib/CxMemFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

CxMemFile::CxMemFile(uint8_t* buffer, int size)
    : mBuffer(buffer), mSize(buffer ? std::max(size, 0) : 0), mOwnsBuffer(buffer == nullptr),
      mPosition(0), mCapacity(mSize) {}

CxMemFile::~CxMemFile() { Close(); }

bool CxMemFile::Close() {
  if (mBuffer && mOwnsBuffer)
    free(mBuffer);
  mBuffer = nullptr;
  mSize = 0;
  mCapacity = 0;
  mPosition = 0;
  return true;
}

size_t CxMemFile::Read(void* buffer, size_t size, size_t count) {
  if (!buffer || !mBuffer || mPosition >= mSize || size == 0 || count == 0)
    return 0;
  size_t wanted = size * count;
  // An overflowing product saturates, so the copy is then bounded only by the bytes left.
  if (count != 0 && wanted / count != size)
    wanted = SIZE_MAX;
  size_t copied = std::min(wanted, static_cast<size_t>(mSize - mPosition));
  memcpy(buffer, mBuffer + mPosition, copied);
  mPosition += static_cast<int>(copied);
  // Returns whole items only: with size 4, count 3 and 10 bytes left, 10 bytes are copied and the
  // position moves 10, but 2 is returned.
  return copied / size;
}

size_t CxMemFile::Write(const void* buffer, size_t size, size_t count) {
  // After Close, a stream that never owned memory has no buffer and refuses writes; one that owns
  // its buffer may allocate again.
  if (!mBuffer && !mOwnsBuffer)
    return 0;
  if (!buffer || size == 0 || count == 0)
    return 0;
  if (count > static_cast<size_t>(INT_MAX) / size)
    return 0;
  int64_t bytes = static_cast<int64_t>(size * count);
  int64_t end = static_cast<int64_t>(mPosition) + bytes;
  // The margin keeps Alloc's rounding, which adds up to 4096 bytes, within an int.
  if (end > INT_MAX - 8192)
    return 0;
  if (end > mCapacity && !Alloc(end))
    return 0;
  memcpy(mBuffer + mPosition, buffer, static_cast<size_t>(bytes));
  mPosition = static_cast<int>(end);
  mSize = std::max(mSize, mPosition);
  return count;
}

bool CxMemFile::Seek(long offset, int origin) {
  if (!mBuffer)
    return false;
  int64_t base;
  switch (origin) {
  case 0:
    base = 0;
    break;
  case 1:
    base = mPosition;
    break;
  case 2:
    base = mSize;
    break;
  default:
    return false;
  }
  int64_t target = std::clamp<int64_t>(base + offset, 0, INT_MAX);
  mPosition = static_cast<int>(target);
  return true;
}

long CxMemFile::Tell() { return mBuffer ? mPosition : -1; }
long CxMemFile::Size() { return mBuffer ? mSize : -1; }
bool CxMemFile::Flush() { return mBuffer != nullptr; }
bool CxMemFile::Eof() { return !mBuffer || mPosition >= mSize; }
long CxMemFile::Error() { return mBuffer ? (mPosition > mSize ? 1 : 0) : -1; }

bool CxMemFile::PutC(unsigned char c) {
  if (!mBuffer && !mOwnsBuffer)
    return false;
  if (mPosition >= mCapacity && !Alloc(static_cast<int64_t>(mPosition) + 1))
    return false;
  mBuffer[mPosition++] = c;
  mSize = std::max(mSize, mPosition);
  return true;
}

long CxMemFile::GetC() {
  if (Eof())
    return -1;
  return mBuffer[mPosition++];
}

bool CxMemFile::Alloc(int64_t n) {
  if (n <= mCapacity)
    return true;
  // Rounds down to a multiple of 4096 and adds one step: n = 5000 gives 8192, and n = 4096 also
  // gives 8192.
  int64_t capacity = (n & ~int64_t(0xFFF)) + 4096;
  if (capacity > INT_MAX)
    return false;
  uint8_t* grown;
  if (mOwnsBuffer) {
    grown = static_cast<uint8_t*>(realloc(mBuffer, static_cast<size_t>(capacity)));
    if (!grown)
      return false;
  } else {
    // The caller's buffer is too small: continue in an owned copy.
    grown = static_cast<uint8_t*>(malloc(static_cast<size_t>(capacity)));
    if (!grown)
      return false;
    // The caller's buffer is copied, but it is neither changed nor freed.
    if (mBuffer && mSize > 0)
      memcpy(grown, mBuffer, static_cast<size_t>(mSize));
  }
  mBuffer = grown;
  mOwnsBuffer = true;
  mCapacity = static_cast<int>(capacity);
  return true;
}
