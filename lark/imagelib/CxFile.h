// An abstract byte stream read and written by the image codecs, the XML parser and
// the sound decoders.
#pragma once

#include <cstddef>

class CxFile {
public:
  virtual ~CxFile() = default;

  virtual bool Close() = 0;
  // Element counts, as the C library's fread and fwrite count them.
  virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
  // origin: 0 from the start, 1 from the current position, 2 from the end.
  virtual bool Seek(long offset, int origin) = 0;
  virtual long Tell() = 0;
  virtual long Size() = 0;
  virtual bool Flush() = 0;
  virtual bool Eof() = 0;
  virtual long Error() = 0;
  virtual bool PutC(unsigned char c) { return Write(&c, 1, 1) == 1; }
  // The next byte (0..255), or -1 at the end.
  virtual long GetC() = 0;
};
