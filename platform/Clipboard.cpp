/*
 * Converts text between the program's Latin-1 and UTF-8 at the clipboard boundary, one character
 * at a time, so Latin-1 text always survives the round trip unchanged.
 */
#include "platform/Clipboard.h"

#include <cstdint>

namespace platform {

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string utf8;
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      utf8 += char(c);
    } else {
      // A byte of 0x80 or more becomes two bytes: 0xE9 gives 0xC3 (0xC0 | 3), then 0xA9 (0x80 |
      // 0x29).
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

std::string Utf8ToLatin1(const std::string& utf8) {
  std::string latin1;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    int extra = c < 0x80             ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
    // A bad lead byte, or a sequence cut off by the end of the text, becomes one '?', and reading
    // goes on at the next byte.
    if (extra < 0 || i + size_t(extra) >= utf8.size()) {
      latin1 += '?';
      ++i;
      continue;
    }
    // Keeps only the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = utf8[i + k];
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      latin1 += '?';
      ++i;
      continue;
    }
    // Code points above 0xFF become one '?' for the whole sequence.
    latin1 += code <= 0xFF ? char(code) : '?';
    i += size_t(extra) + 1;
  }
  return latin1;
}

} // namespace platform
