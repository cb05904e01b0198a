// The one call the sound loader makes on a stream-file pack: read an entry by name.
#pragma once

#include <string>

namespace Lark {

class PackReader {
public:
  virtual ~PackReader() = default;
  // When the pack holds the entry, replaces buffer with a new malloc'ed block of its
  // data (the caller frees it with free) and sets realSize; otherwise leaves both as
  // they were. Always returns true.
  virtual bool ReadEntry(char*& buffer, int& realSize, const std::string& name) = 0;
};

} // namespace Lark
