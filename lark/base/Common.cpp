/*
 * Implements string, path, number-parsing and memory helpers on std::string and C strings. The
 * path helpers accept both '\' and '/'. Only DeleteFolderTree and GetFileDate touch the disk, both
 * through the platform file layer. The number parsers share two prefix scanners in the anonymous
 * namespace; the public wrappers differ in what must follow the number (end of text or ')') and in
 * what they store on failure.
 */
#include "lark/base/Common.h"

#include "platform/Files.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Lark {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

// Gives the value of one hex digit in either case, or -1 for anything else, which ends a hex scan.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads an optional '-', then decimal digits or (without a sign) "0x" and hex digits,
// up to the first character that is none of these. Returns the end position. A number that
// does not fit sets *overflow: decimal must lie within int's range, hex may use all 32 bits
// (it is a bit pattern, "0xFFFFFFFF" reads as -1).
size_t ParseIntPrefix(const char* text, int* value, bool* overflow) {
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    i = 1;
  }
  *overflow = false;
  unsigned long long accumulated = 0;
  // Hex is recognised only without a sign. "-0x10" reads the '0' as decimal, stops at 'x' and
  // yields 0.
  if (!negative && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    i = 2;
    for (int digit; (digit = HexDigitValue(text[i])) >= 0; ++i) {
      accumulated = accumulated * 16 + unsigned(digit);
      // Saturating stops accumulated from growing without bound over long digit runs, while the
      // overflow flag is still raised.
      if (accumulated > 0xFFFFFFFFull) {
        *overflow = true;
        accumulated = 0xFFFFFFFFull;
      }
    }
  } else {
    // The negative limit is one larger so that "-2147483648" fits. 0u - 2147483648u turns into
    // INT_MIN as an int, with no signed overflow along the way.
    const unsigned long long limit = negative ? 2147483648ull : 2147483647ull;
    for (; text[i] >= '0' && text[i] <= '9'; ++i) {
      accumulated = accumulated * 10 + unsigned(text[i] - '0');
      if (accumulated > limit) {
        *overflow = true;
        accumulated = limit;
      }
    }
  }
  const unsigned bits = unsigned(accumulated);
  *value = int(negative ? 0u - bits : bits);
  return i;
}

// Reads an optional '-', digits, and optionally '.' and more digits.
size_t ParseDoublePrefix(const char* text, double* value) {
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    i = 1;
  }
  // Digits are accumulated straight into a double and no exponent form is read. For "1.5", the
  // result is 1, then 1 + 5 * 0.1.
  double result = 0.0;
  for (; text[i] >= '0' && text[i] <= '9'; ++i)
    result = result * 10 + (text[i] - '0');
  if (text[i] == '.') {
    ++i;
    double factor = 0.1;
    for (; text[i] >= '0' && text[i] <= '9'; ++i) {
      result += (text[i] - '0') * factor;
      factor *= 0.1;
    }
  }
  *value = negative ? -result : result;
  return i;
}

} // namespace

std::string StringToUpper(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string StringToLower(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  // An all-space text leaves begin equal to end, and the result is empty.
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
    ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
    --end;
  return text.substr(begin, end - begin);
}

int StrFindNoCase(const char* haystack, const char* needle) {
  // Tries each start position in turn. The inner loop also stops at the haystack's end, so a
  // needle that runs past it fails at that start.
  for (int start = 0; haystack[start] != 0; ++start) {
    int i = 0;
    while (needle[i] != 0 && haystack[start + i] != 0 &&
           std::tolower(static_cast<unsigned char>(haystack[start + i])) ==
               std::tolower(static_cast<unsigned char>(needle[i])))
      ++i;
    if (needle[i] == 0)
      return start;
  }
  return -1;
}

std::string CommaSeparate(int n) {
  if (n < 0)
    return "";
  std::string digits = std::to_string(n);
  std::string result;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit whose count of remaining digits is a multiple of three. For
    // 1234567, i=1 and i=4 leave 6 and 3 digits, which gives 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0)
      result += ',';
    result += digits[i];
  }
  return result;
}

std::string VFormat(const char* format, va_list args) {
  constexpr int kLocalSize = 160;
  constexpr int kGrowthLimit = 1000000;
  char local[kLocalSize + 1];
  va_list attempt;
  va_copy(attempt, args);
  // The first attempt goes into a 161-byte stack buffer. vsnprintf returns the full length it
  // needs, so results up to 160 characters take a single pass.
  int length = std::vsnprintf(local, sizeof local, format, attempt);
  va_end(attempt);
  if (length >= 0 && length <= kLocalSize)
    return std::string(local, size_t(length));

  // Each retry formats from a fresh copy: a va_list is consumed by use.
  int size = kLocalSize;
  std::vector<char> heap;
  bool fits = false;
  // The size doubles from 160 to 320, 640 and so on, up to 1,310,720, the first size past the
  // limit. Output longer than that is cut to the buffer.
  while (!fits && size < kGrowthLimit) {
    size *= 2;
    heap.assign(size_t(size) + 1, 0);
    va_copy(attempt, args);
    length = std::vsnprintf(heap.data(), heap.size(), format, attempt);
    va_end(attempt);
    fits = length >= 0 && length <= size;
  }
  if (length < 0)
    return std::string();
  // When the text never fit, the buffer holds size characters before the terminator that vsnprintf
  // wrote.
  return std::string(heap.data(), size_t(fits ? length : size));
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string result = VFormat(format, args);
  va_end(args);
  return result;
}

std::string XmlDecode(const std::string& text) {
  static const struct {
    const char* name;
    char character;
  } kEntities[] = {{"lt", '<'},    {"amp", '&'},  {"gt", '>'}, {"quot", '"'},
                   {"apos", '\''}, {"nbsp", ' '}, {"cr", '\n'}};
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    size_t semicolon;
    // A '&' with no later ';' is copied unchanged. Otherwise everything up to the next ';' is
    // taken as the entity name, even across spaces.
    if (text[i] != '&' || (semicolon = text.find(';', i + 1)) == std::string::npos) {
      result += text[i];
      continue;
    }
    std::string name = text.substr(i + 1, semicolon - i - 1);
    char replacement = '&';
    for (const auto& entity : kEntities)
      if (name == entity.name)
        replacement = entity.character;
    result += replacement;
    // Jumps to the ';' so that the loop's increment resumes after the entity. "&foo;" yields a
    // single '&'.
    i = semicolon;
  }
  return result;
}

std::string PathFileName(const std::string& path) {
  size_t separator = LastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string GetFileName(const std::string& path, bool noExtension) {
  std::string name = PathFileName(path);
  if (noExtension) {
    // Only the last dot of the file name counts, never a dot in a folder name: "a.tar.gz" becomes
    // "a.tar".
    size_t dot = name.rfind('.');
    if (dot != std::string::npos)
      name.resize(dot);
  }
  return name;
}

std::string GetFileDir(const std::string& path, bool withSlash) {
  size_t separator = LastSeparator(path);
  if (separator == std::string::npos)
    return "";
  return path.substr(0, withSlash ? separator + 1 : separator);
}

std::string RemoveTrailingSlash(const std::string& path) {
  if (!path.empty() && IsSeparator(path.back()))
    return path.substr(0, path.size() - 1);
  return path;
}

std::string AddTrailingSlash(const std::string& path, bool backslash) {
  // An empty path stays empty rather than turning into a root separator.
  if (path.empty() || IsSeparator(path.back()))
    return path;
  return path + (backslash ? '\\' : '/');
}

std::string ResolveRelativePath(const std::string& path, const std::string& baseFolder) {
  // A ':' as the second character marks a drive-qualified path, which is returned unchanged.
  if (path.size() >= 2 && path[1] == ':')
    return path;
  const bool anyBackslash =
      path.find('\\') != std::string::npos || baseFolder.find('\\') != std::string::npos;
  // The result uses backslashes if either input contains one, and slashes otherwise; every
  // separator is rewritten to that character at the end.
  const char separator = anyBackslash ? '\\' : '/';

  std::string drive;
  std::string folder = baseFolder;
  if (folder.size() >= 2 && folder[1] == ':') {
    drive = folder.substr(0, 2);
    folder = folder.substr(2);
  }
  if (!folder.empty() && !IsSeparator(folder.back()))
    folder += separator;

  std::string rest = path;
  size_t next;
  // Consumes path's leading components one at a time. It stops at the first ordinary component,
  // which is appended, or at a leading separator. An emptied folder also ends resolution, leaving
  // the rest of path untouched; for example, base "a/b/" with "../../c" gives "c".
  while (!folder.empty() && (next = rest.find_first_of("\\/")) != std::string::npos) {
    std::string component = rest.substr(0, next);
    rest = rest.substr(next + 1);
    if (component == "..") {
      // The folder part ends with a separator; find its last component.
      size_t end = folder.size() - 1;
      // end is the folder's trailing separator; the search starts just before it to find where the
      // last component begins.
      size_t start = folder.find_last_of("\\/", end == 0 ? std::string::npos : end - 1);
      start = start == std::string::npos ? 0 : start + 1;
      // Going up cannot cancel a component that is itself "..", so another ".." is stacked
      // instead. Base "../" with "../x" gives "../../x".
      if (folder.compare(start, end - start, "..") == 0)
        folder += std::string("..") + separator;
      else
        folder.resize(start);
    } else if (component == ".") {
      continue;
    } else if (component.empty()) {
      // A leading separator in path makes the result absolute: the folder becomes the root,
      // keeping any drive.
      folder = std::string(1, separator);
      break;
    } else {
      folder += component + separator;
      break;
    }
  }

  std::string result = drive + folder + rest;
  for (char& c : result)
    if (IsSeparator(c))
      c = separator;
  return result;
}

bool DeleteFolderTree(const std::string& folder) {
  if (folder.size() < 2)
    return false;
  const std::string prefix = AddTrailingSlash(folder, true);
  auto entries = platform::ListFolder(prefix);
  if (!entries)
    return false;
  bool allRemoved = true;
  for (const platform::FolderEntry& entry : *entries) {
    const std::string full = prefix + entry.name;
    if (entry.isFolder)
      allRemoved = DeleteFolderTree(full) && allRemoved;
    else
      allRemoved = platform::DeleteFile(full) && allRemoved;
  }
  // The folder itself is removed last, once emptied, and its own result counts too.
  return platform::RemoveFolder(prefix) && allRemoved;
}

int GetFileDate(const std::string& path) {
  auto seconds = platform::FileModificationTime(path);
  // The platform's seconds are narrowed to int.
  return seconds ? int(*seconds) : 0;
}

bool StringToInt(const std::string& text, int* value) {
  *value = 0;
  if (text.empty())
    return false;
  int parsed;
  bool overflow;
  if (ParseIntPrefix(text.c_str(), &parsed, &overflow) != text.size() || overflow)
    return false;
  *value = parsed;
  return true;
}

bool StringToDouble(const std::string& text, double* value) {
  *value = 0.0;
  if (text.empty())
    return false;
  double parsed;
  // A run of digits too long for a double reads as infinity: refused like any bad text.
  if (ParseDoublePrefix(text.c_str(), &parsed) != text.size() || !std::isfinite(parsed))
    return false;
  *value = parsed;
  return true;
}

bool CStringToInt(const char* text, int* value) {
  int parsed;
  bool overflow;
  size_t end = ParseIntPrefix(text, &parsed, &overflow);
  // Only a ')' directly after the digits is accepted; "12 )" fails on the space.
  const bool ok = text[end] == ')' && !overflow;
  *value = ok ? parsed : 0;
  return ok;
}

bool CStringToDouble(const char* text, double* value) {
  double parsed;
  size_t end = ParseDoublePrefix(text, &parsed);
  // One 'f' suffix, as in "1.5f)", is skipped before the ')' check.
  if (text[end] == 'f')
    ++end;
  *value = text[end] == ')' ? parsed : 0.0;
  return text[end] == ')';
}

bool HexStringToUInt(const std::string& text, unsigned* value) {
  *value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int digit = HexDigitValue(text[i]);
    // At most eight digits (32 bits) are accepted; an empty text gives true with 0.
    if (digit < 0 || i >= 8)
      return false;
    *value = *value * 16 + unsigned(digit);
  }
  return true;
}

void ReturnFreeMemoryToSystem() {
#if defined(__GLIBC__)
  // glibc's malloc_trim(0) releases free heap pages; on other C libraries this function does
  // nothing.
  malloc_trim(0);
#endif
}

} // namespace Lark
