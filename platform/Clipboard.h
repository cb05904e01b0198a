// Stands in for the system clipboard. Text is Latin-1 inside the program.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Clipboard {
public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with the text; false when the system refused.
  virtual bool SetText(const std::string& latin1) = 0;
  // The clipboard's text, or nullopt when it holds none.
  virtual std::optional<std::string> GetText() = 0;
};

// Conversions at the system boundary. Characters that Latin-1 cannot hold become '?'.
std::string Latin1ToUtf8(const std::string& latin1);
std::string Utf8ToLatin1(const std::string& utf8);

} // namespace platform
