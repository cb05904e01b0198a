// Stands in for the system registry: a typed store of values under keys with subkeys.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Value types, numbered as the system numbers them.
enum : uint32_t { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

enum class RegStatus {
  Ok,
  // The key or the value does not exist.
  Missing,
  // The value exists but the caller's buffer is too small; the length says how much it needs.
  MoreData,
  // The value exists with another type than the typed helper asked for.
  WrongType,
};

// Keys are paths with '\' between their parts ("SOFTWARE\Maker\Product\Test3D"); a value
// name holding '\' names a subkey of the key and a value in it. Key and value names compare
// without regard to ASCII case. Every member may be called from any thread.
class Registry {
public:
  virtual ~Registry() = default;
  // Copies the value into data (length bytes at most; length becomes the value's size) and
  // reports its type. MoreData copies nothing.
  virtual RegStatus Read(const std::string& key, const std::string& name, uint32_t* type,
                         void* data, uint32_t* length) = 0;
  // Creates the key when needed and stores the value; false when it cannot be kept.
  virtual bool Write(const std::string& key, const std::string& name, uint32_t type,
                     const void* data, uint32_t length) = 0;
  // Removes a value; false when it did not exist or the change cannot be kept.
  virtual bool Erase(const std::string& key, const std::string& name) = 0;
  // True when the key or any key below it exists.
  virtual bool KeyExists(const std::string& key) = 0;
};

// Typed helpers. A DWORD is 4 bytes little-endian; a string is stored with its terminator.
RegStatus ReadDword(Registry& registry, const std::string& key, const std::string& name,
                    uint32_t* value);
RegStatus ReadString(Registry& registry, const std::string& key, const std::string& name,
                     std::string* value);
bool WriteDword(Registry& registry, const std::string& key, const std::string& name,
                uint32_t value);
bool WriteString(Registry& registry, const std::string& key, const std::string& name,
                 const std::string& value);

// A store that lives in memory only (tests, and the base of the file store).
class MemoryRegistry : public Registry {
public:
  RegStatus Read(const std::string& key, const std::string& name, uint32_t* type, void* data,
                 uint32_t* length) override;
  bool Write(const std::string& key, const std::string& name, uint32_t type, const void* data,
             uint32_t length) override;
  bool Erase(const std::string& key, const std::string& name) override;
  bool KeyExists(const std::string& key) override;

protected:
  struct Value {
    std::string name;
    uint32_t type = REG_NONE;
    std::vector<uint8_t> bytes;
  };
  struct Key {
    std::string path;
    std::map<std::string, Value> values; // by lower-case name
  };
  // Called with the lock held after every change; false undoes nothing but reports failure.
  virtual bool Persist() { return true; }
  // Splits a value name that holds '\' into the key; lower-case lookup key of a path.
  static void SplitName(const std::string& key, const std::string& name, std::string* fullKey,
                        std::string* valueName);
  static std::string Fold(const std::string& text);

  std::recursive_mutex mLock;
  std::map<std::string, Key> mKeys; // by lower-case path
};

// A store kept in one file: read at construction, rewritten after every change through a
// temporary file and a rename, so a crash leaves either the old or the new file. Temporary
// files that an interrupted save left behind are removed at construction. A damaged file
// keeps every intact entry; the damaged lines are skipped, the file is copied to
// path + ".bad" before anything replaces it, and one line on stderr says so. A file that
// cannot be read (or damaged and impossible to copy aside) is reported once on stderr and
// never replaced: the store then works in memory only and its writes report false.
class FileRegistry final : public MemoryRegistry {
public:
  // A store holds a few dozen short lines; anything larger is not one.
  static constexpr size_t kMaxStoreBytes = 1 << 20;
  explicit FileRegistry(std::string path);
  const std::string& Path() const { return mPath; }
  // True when the file existed but held damaged lines.
  bool WasCorrupt() const { return mDamaged > 0; }
  // The number of damaged lines skipped.
  int DamagedLines() const { return mDamaged; }
  // True when the file exists but is never written (unreadable, or damaged without a copy).
  bool IsReadOnly() const { return mUnreadable; }

private:
  bool Persist() override;
  void Load();
  // One entry line into the store; false when it is damaged.
  bool ParseLine(const std::string& line);

  std::string mPath;
  int mDamaged = 0;
  bool mUnreadable = false;
  bool mWriteFailureReported = false;
};

// The file that keeps the store of a product: $XDG_CONFIG_HOME (or ~/.config) + "/" +
// productPath with '\' turned into '/' + "/registry.txt".
std::string RegistryFileFor(const std::string& productPath);

} // namespace platform
