#include "platform/Registry.h"

#include "platform/Files.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace platform {

std::string MemoryRegistry::Fold(const std::string& text) {
  std::string folded = text;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
  return folded;
}

void MemoryRegistry::SplitName(const std::string& key, const std::string& name,
                               std::string* fullKey, std::string* valueName) {
  *fullKey = key;
  *valueName = name;
  size_t slash = name.rfind('\\');
  if (slash != std::string::npos) {
    *fullKey = key.empty() ? name.substr(0, slash) : key + "\\" + name.substr(0, slash);
    *valueName = name.substr(slash + 1);
  }
  while (!fullKey->empty() && fullKey->back() == '\\')
    fullKey->pop_back();
}

RegStatus MemoryRegistry::Read(const std::string& key, const std::string& name, uint32_t* type,
                               void* data, uint32_t* length) {
  std::string fullKey, valueName;
  SplitName(key, name, &fullKey, &valueName);
  std::lock_guard guard(mLock);
  auto k = mKeys.find(Fold(fullKey));
  if (k == mKeys.end())
    return RegStatus::Missing;
  auto v = k->second.values.find(Fold(valueName));
  if (v == k->second.values.end())
    return RegStatus::Missing;
  const Value& value = v->second;
  if (type)
    *type = value.type;
  uint32_t size = uint32_t(value.bytes.size());
  if (length) {
    uint32_t room = *length;
    *length = size;
    if (data && room < size)
      return RegStatus::MoreData;
  }
  if (data && size > 0)
    std::memcpy(data, value.bytes.data(), size);
  return RegStatus::Ok;
}

bool MemoryRegistry::Write(const std::string& key, const std::string& name, uint32_t type,
                           const void* data, uint32_t length) {
  std::string fullKey, valueName;
  SplitName(key, name, &fullKey, &valueName);
  std::lock_guard guard(mLock);
  Key& k = mKeys[Fold(fullKey)];
  if (k.path.empty())
    k.path = fullKey;
  Value& value = k.values[Fold(valueName)];
  value.name = valueName;
  value.type = type;
  const auto* bytes = static_cast<const uint8_t*>(data);
  value.bytes.assign(bytes, bytes + (data ? length : 0));
  return Persist();
}

bool MemoryRegistry::Erase(const std::string& key, const std::string& name) {
  std::string fullKey, valueName;
  SplitName(key, name, &fullKey, &valueName);
  std::lock_guard guard(mLock);
  auto k = mKeys.find(Fold(fullKey));
  if (k == mKeys.end() || k->second.values.erase(Fold(valueName)) == 0)
    return false;
  return Persist();
}

bool MemoryRegistry::KeyExists(const std::string& key) {
  std::string folded = Fold(key);
  while (!folded.empty() && folded.back() == '\\')
    folded.pop_back();
  std::lock_guard guard(mLock);
  auto it = mKeys.lower_bound(folded);
  if (it == mKeys.end())
    return false;
  return it->first == folded || it->first.compare(0, folded.size() + 1, folded + "\\") == 0;
}

RegStatus ReadDword(Registry& registry, const std::string& key, const std::string& name,
                    uint32_t* value) {
  uint8_t bytes[4] = {};
  uint32_t type = REG_NONE, length = sizeof(bytes);
  RegStatus status = registry.Read(key, name, &type, bytes, &length);
  if (status == RegStatus::Ok && (type != REG_DWORD || length != 4))
    return RegStatus::WrongType;
  if (status == RegStatus::MoreData)
    return RegStatus::WrongType;
  if (status == RegStatus::Ok)
    *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
             uint32_t(bytes[3]) << 24;
  return status;
}

RegStatus ReadString(Registry& registry, const std::string& key, const std::string& name,
                     std::string* value) {
  uint32_t type = REG_NONE, length = 0;
  RegStatus status = registry.Read(key, name, &type, nullptr, &length);
  if (status != RegStatus::Ok)
    return status;
  if (type != REG_SZ)
    return RegStatus::WrongType;
  std::string bytes(length, '\0');
  status = registry.Read(key, name, &type, bytes.data(), &length);
  if (status != RegStatus::Ok)
    return status;
  bytes.resize(length);
  // Up to the terminator; a string stored without one is taken whole.
  *value = bytes.substr(0, bytes.find('\0'));
  return RegStatus::Ok;
}

bool WriteDword(Registry& registry, const std::string& key, const std::string& name,
                uint32_t value) {
  uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                      uint8_t(value >> 24)};
  return registry.Write(key, name, REG_DWORD, bytes, 4);
}

bool WriteString(Registry& registry, const std::string& key, const std::string& name,
                 const std::string& value) {
  return registry.Write(key, name, REG_SZ, value.c_str(), uint32_t(value.size() + 1));
}

// File form: a header line, then one line per key ("K", path) and per value ("V", key path,
// name, type, hex bytes), fields separated by tabs; '%', tab, CR and LF inside names are
// written as %XX.
namespace {

const char kHeader[] = "LarkRegistry 1";

std::string Escape(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      char buf[4];
      std::snprintf(buf, sizeof(buf), "%%%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

bool Unescape(const std::string& text, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      *out += text[i];
      continue;
    }
    if (i + 2 >= text.size())
      return false;
    int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0)
      return false;
    *out += char(hi * 16 + lo);
    i += 2;
  }
  return true;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos)
      break;
    start = tab + 1;
  }
  return fields;
}

} // namespace

FileRegistry::FileRegistry(std::string path) : mPath(std::move(path)) {
  // A save cut short (power loss, a kill) leaves its temporary file beside the store.
  RemoveStaleTempFiles(mPath);
  Load();
}

bool FileRegistry::ParseLine(const std::string& line) {
  std::vector<std::string> fields = SplitTabs(line);
  std::string path;
  if (fields[0] == "K" && fields.size() == 2) {
    if (!Unescape(fields[1], &path))
      return false;
    Key& key = mKeys[Fold(path)];
    key.path = path;
    return true;
  }
  if (fields[0] != "V" || fields.size() != 5)
    return false;
  Value value;
  const std::string& hex = fields[4];
  char* end = nullptr;
  unsigned long type = std::strtoul(fields[3].c_str(), &end, 10);
  if (!Unescape(fields[1], &path) || !Unescape(fields[2], &value.name) || fields[3].empty() ||
      !std::isdigit(static_cast<unsigned char>(fields[3][0])) || *end != '\0' ||
      type > 0xFFFFFFFFul || hex.size() % 2 != 0)
    return false;
  value.type = uint32_t(type);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0)
      return false;
    value.bytes.push_back(uint8_t(hi * 16 + lo));
  }
  Key& key = mKeys[Fold(path)];
  if (key.path.empty())
    key.path = path;
  key.values[Fold(value.name)] = std::move(value);
  return true;
}

void FileRegistry::Load() {
  // Only a regular file of a settings store's size is read: a pipe or a device in its place
  // would block the start or never end.
  std::optional<std::string> text = ReadRegularFile(mPath, kMaxStoreBytes);
  if (!text && IsSpecialFile(mPath)) {
    mUnreadable = true;
    std::fprintf(stderr,
                 "registry: cannot read %s: it is not a regular file; the settings keep their "
                 "defaults and it is left as it is.\n",
                 mPath.c_str());
    return;
  }
  if (!text) {
    if (FileExists(mPath) || FolderExists(mPath)) {
      // There is a store but it cannot be read: it is never replaced by one made of defaults.
      mUnreadable = true;
      std::fprintf(stderr,
                   "registry: cannot read %s; the settings keep their defaults and the file "
                   "is left as it is.\n",
                   mPath.c_str());
    }
    return; // otherwise no store yet
  }
  // Every intact line is kept; a damaged one (a line torn by an interrupted write, junk, a
  // missing header) is skipped. Every save ends its last line, so a last line without its
  // line end was torn even when what is left of it still reads.
  size_t start = 0;
  bool first = true;
  while (start < text->size()) {
    const size_t end = text->find('\n', start);
    const bool torn = end == std::string::npos;
    std::string line = text->substr(start, torn ? std::string::npos : end - start);
    // A store edited on another system may end its lines with CR LF.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    start = torn ? text->size() : end + 1;
    if (torn) {
      ++mDamaged;
    } else if (first && line != kHeader) {
      // A damaged header line; should it be an entry, the entry is kept all the same.
      ParseLine(line);
      ++mDamaged;
    } else if (!first && !line.empty() && !ParseLine(line)) {
      ++mDamaged;
    }
    first = false;
  }
  if (text->empty())
    ++mDamaged; // not even the header
  if (mDamaged == 0)
    return;
  // The damaged file is kept aside before any save replaces it; when that cannot be done,
  // the store is not replaced at all.
  const std::string aside = mPath + ".bad";
  size_t kept = 0;
  for (const auto& [folded, key] : mKeys)
    kept += key.values.size();
  if (WriteFileAtomic(aside, *text)) {
    std::fprintf(stderr,
                 "registry: %s is damaged: %d line(s) skipped, %zu value(s) kept; the damaged "
                 "file is kept as %s.\n",
                 mPath.c_str(), mDamaged, kept, aside.c_str());
  } else {
    mUnreadable = true;
    std::fprintf(stderr,
                 "registry: %s is damaged: %d line(s) skipped, %zu value(s) kept; no copy can be "
                 "written beside it, so the file is left as it is.\n",
                 mPath.c_str(), mDamaged, kept);
  }
}

bool FileRegistry::Persist() {
  if (mUnreadable)
    return false; // reported once at start; the file stays as it is
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [folded, key] : mKeys) {
    text += "K\t" + Escape(key.path) + "\n";
    for (const auto& [vfolded, value] : key.values) {
      text += "V\t" + Escape(key.path) + "\t" + Escape(value.name) + "\t" +
              std::to_string(value.type) + "\t";
      static const char digits[] = "0123456789ABCDEF";
      for (uint8_t b : value.bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
      }
      text += "\n";
    }
  }
  if (!MakeFolders(GetFolderOf(mPath)) || !WriteFileAtomic(mPath, text)) {
    if (!mWriteFailureReported)
      std::fprintf(stderr, "registry: cannot write %s\n", mPath.c_str());
    mWriteFailureReported = true;
    return false;
  }
  mWriteFailureReported = false;
  return true;
}

std::string RegistryFileFor(const std::string& productPath) {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.config";
  }
  std::string relative = NativePath(productPath);
  while (!relative.empty() && relative.front() == '/')
    relative.erase(0, 1);
  while (!relative.empty() && relative.back() == '/')
    relative.pop_back();
  return base + "/" + relative + "/registry.txt";
}

} // namespace platform
