// Reads arbitrary bytes as a stream-file pack: the index, then every entry it names.
#include "lark/base/SFOperator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = (std::filesystem::temp_directory_path() /
                                   ("lark_fuzz_pack_" + std::to_string(getpid()) + ".dat"))
                                      .string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f)
    return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  SFOperator op;
  if (op.LoadIndex(path)) {
    for (const SFOperator::FileEntry& entry : op.GetEntries()) {
      // The whole entry must be readable, as data and as text.
      if (std::optional<std::string> data = op.ReadEntry(entry.name)) {
        volatile char last = data->empty() ? '\0' : data->back();
        (void)last;
      }
      op.ReadEntryText(entry.name);
    }
  }
  return 0;
}
