// Loads arbitrary bytes as the settings store file: every intact entry is kept, damaged lines
// are skipped and the file copied aside, and a save of what was kept loads again cleanly.
#include "platform/Files.h"
#include "platform/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lark_fuzz_settings_" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  const std::string path = folder + "/registry.txt";
  platform::DeleteFile(path + ".bad");
  if (!platform::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size)))
    return 0;
  std::fflush(stderr);
  {
    platform::FileRegistry store(path);
    if (store.IsReadOnly())
      return 0;
    // A write rewrites the store from what was kept; it must then read back without damage.
    if (!platform::WriteDword(store, "SOFTWARE\\Fuzz", "Touched", 1))
      std::abort();
  }
  platform::FileRegistry again(path);
  if (again.WasCorrupt())
    std::abort();
  return 0;
}
