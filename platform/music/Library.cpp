// Stands in for LoadLibrary/GetProcAddress over the libraries built into the program.
#include "platform/music/Library.h"

#include "platform/music/StandIns.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// name is lowercased; exports are matched exactly, with case.
struct LibraryModule {
  std::string name;
  std::map<std::string, ProcAddress> exports;
};

namespace {

// Each char goes through unsigned char so tolower stays defined for bytes above 127.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Built at the first GetTable call, and every access after that holds lock.
struct Table {
  Table() { Fill(); }
  std::mutex lock;
  // Modules are never freed, so handles stay valid whatever the tests remove.
  std::vector<std::unique_ptr<LibraryModule>> modules;
  std::map<std::string, LibraryModule*> byName;

  // Each Fill makes new module objects and appends them. Handles obtained earlier keep pointing at
  // the old objects, with any exports taken from them, while byName points at the fresh copies.
  void Fill() {
    byName.clear();
    for (auto [name, exports] :
         {std::pair{"bass.dll", BassExports()}, std::pair{"fmod.dll", FmodExports()}}) {
      auto module = std::make_unique<LibraryModule>();
      module->name = name;
      for (const ExportEntry& e : exports)
        module->exports[e.name] = e.address;
      byName[name] = module.get();
      modules.push_back(std::move(module));
    }
  }
};

Table& GetTable() {
  static Table table;
  return table;
}

} // namespace

LibraryHandle LoadLibrary(const std::string& name) {
  Table& t = GetTable();
  std::lock_guard lock(t.lock);
  auto it = t.byName.find(Lower(name));
  return it == t.byName.end() ? nullptr : it->second;
}

// The handle is checked only for null, not against the table.
ProcAddress GetProcAddress(LibraryHandle library, const std::string& exportName) {
  if (!library)
    return nullptr;
  std::lock_guard lock(GetTable().lock);
  auto it = library->exports.find(exportName);
  return it == library->exports.end() ? nullptr : it->second;
}

// Nothing is released; any non-null handle gives true.
bool FreeLibrary(LibraryHandle library) { return library != nullptr; }

// Only the name lookup goes, so handles already obtained keep working.
void RemoveLibrary(const std::string& name) {
  Table& t = GetTable();
  std::lock_guard lock(t.lock);
  t.byName.erase(Lower(name));
}

// Erases from the module registered now, so an earlier handle to that same module loses the export
// too.
void RemoveLibraryExport(const std::string& library, const std::string& exportName) {
  Table& t = GetTable();
  std::lock_guard lock(t.lock);
  auto it = t.byName.find(Lower(library));
  if (it != t.byName.end())
    it->second->exports.erase(exportName);
}

void RestoreLibraries() {
  Table& t = GetTable();
  std::lock_guard lock(t.lock);
  t.Fill();
}

} // namespace platform
