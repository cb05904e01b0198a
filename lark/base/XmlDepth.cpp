#include "lark/base/XmlDepth.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Lark {
namespace {

// Walks the text the way TinyXML reads it, counting open elements. Wherever the two could
// read a tag differently the text is refused, so the count never falls below the parser's.
class DepthScanner {
public:
  explicit DepthScanner(const std::string& text)
      : mText(text), mEnd(std::strlen(text.c_str())) {} // the parser stops at a zero byte

  std::string Run(int limit) {
    while (mPos < mEnd) {
      if (mText[mPos] != '<') {
        Advance(1);
        continue;
      }
      if (At("</")) {
        mDepth = std::max(0, mDepth - 1);
        SkipPast(">");
      } else if (At("<?xml", true)) {
        Advance(5);
        if (!SkipDeclaration())
          return Unreadable();
      } else if (At("<!--")) {
        Advance(4);
        SkipPast("-->");
      } else if (At("<![CDATA[")) {
        Advance(9);
        SkipPast("]]>");
      } else if (mPos + 1 < mEnd && IsNameStart(Byte(mPos + 1))) {
        const int startLine = mLine;
        bool open = false;
        if (!SkipStartTag(open))
          return Unreadable();
        if (open && ++mDepth > limit)
          return "elements nested deeper than " + std::to_string(limit) + " levels (line " +
                 std::to_string(startLine) + ")";
      } else {
        // "<!DOCTYPE ...>" and anything else the parser keeps as an unknown node.
        Advance(1);
        SkipPast(">");
      }
    }
    return std::string();
  }

private:
  unsigned char Byte(size_t at) const { return static_cast<unsigned char>(mText[at]); }

  static bool IsSpace(unsigned char c) { return std::isspace(c) != 0; }
  static bool IsNameStart(unsigned char c) { return c >= 127 || std::isalpha(c) || c == '_'; }
  static bool IsNameChar(unsigned char c) {
    return c >= 127 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
  }

  bool At(const char* word, bool ignoreCase = false) const {
    const size_t length = std::strlen(word);
    if (mEnd - mPos < length)
      return false;
    for (size_t k = 0; k < length; ++k) {
      unsigned char c = Byte(mPos + k);
      if (ignoreCase ? std::tolower(c) != word[k] : c != static_cast<unsigned char>(word[k]))
        return false;
    }
    return true;
  }

  void Advance(size_t count) {
    const size_t stop = std::min(mEnd, mPos + count);
    for (; mPos < stop; ++mPos)
      if (mText[mPos] == '\n')
        ++mLine;
  }

  // Moves past the next occurrence of word, or to the end when there is none.
  void SkipPast(const char* word) {
    const size_t found = mText.find(word, mPos);
    Advance(found == std::string::npos || found >= mEnd ? mEnd - mPos
                                                        : found + std::strlen(word) - mPos);
  }

  // White space, and the byte-order marks the parser skips with it.
  void SkipSpace() {
    while (mPos < mEnd) {
      if (mPos + 2 < mEnd && Byte(mPos) == 0xEF &&
          ((Byte(mPos + 1) == 0xBB && Byte(mPos + 2) == 0xBF) ||
           (Byte(mPos + 1) == 0xBF && (Byte(mPos + 2) == 0xBE || Byte(mPos + 2) == 0xBF)))) {
        Advance(3);
      } else if (IsSpace(Byte(mPos))) {
        Advance(1);
      } else {
        break;
      }
    }
  }

  bool SkipName() {
    if (mPos >= mEnd || !IsNameStart(Byte(mPos)))
      return false;
    while (mPos < mEnd && IsNameChar(Byte(mPos)))
      Advance(1);
    return true;
  }

  // name = "value", name = 'value' or name = value.
  bool SkipAttribute() {
    if (!SkipName())
      return false;
    SkipSpace();
    if (mPos >= mEnd || mText[mPos] != '=')
      return false;
    Advance(1);
    SkipSpace();
    if (mPos >= mEnd)
      return false;
    const char quote = mText[mPos];
    if (quote == '"' || quote == '\'') {
      Advance(1);
      const char end[2] = {quote, 0};
      SkipPast(end);
      return true;
    }
    while (mPos < mEnd && !IsSpace(Byte(mPos)) && mText[mPos] != '>') {
      if (mText[mPos] == '"' || mText[mPos] == '\'')
        return false;
      Advance(1);
    }
    return true;
  }

  // From "<name": true with open set for "<name ...>", clear for "<name .../>".
  bool SkipStartTag(bool& open) {
    Advance(1);
    SkipSpace();
    if (!SkipName())
      return false;
    for (;;) {
      SkipSpace();
      if (mPos >= mEnd)
        return true; // the parser stops at the end of the text
      if (mText[mPos] == '/') {
        Advance(1);
        if (mPos >= mEnd || mText[mPos] != '>')
          return false;
        Advance(1);
        return true;
      }
      if (mText[mPos] == '>') {
        Advance(1);
        open = true;
        return true;
      }
      if (!SkipAttribute())
        return false;
    }
  }

  // After "<?xml": only "version", "encoding" and "standalone" take quoted values.
  bool SkipDeclaration() {
    while (mPos < mEnd) {
      if (mText[mPos] == '>') {
        Advance(1);
        return true;
      }
      SkipSpace();
      if (At("version", true) || At("encoding", true) || At("standalone", true)) {
        if (!SkipAttribute())
          return false;
      } else {
        while (mPos < mEnd && mText[mPos] != '>' && !IsSpace(Byte(mPos)))
          Advance(1);
      }
    }
    return true;
  }

  std::string Unreadable() const {
    return "a tag that cannot be read (line " + std::to_string(mLine) + ")";
  }

  const std::string& mText;
  const size_t mEnd;
  size_t mPos = 0;
  int mLine = 1;
  int mDepth = 0;
};

} // namespace

std::string XmlDepthProblem(const std::string& text, int limit) {
  return DepthScanner(text).Run(limit);
}

} // namespace Lark
