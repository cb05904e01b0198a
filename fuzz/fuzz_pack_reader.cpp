// Reads arbitrary bytes as a stream-file pack: the index, then every entry it names.
#include "lark/base/SFOperator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
      static char kError[] = "error";
      char* buffer = kError;
      int realSize = 0;
      op.ReadEntry(buffer, realSize, entry.name);
      if (buffer != kError) {
        // The whole entry and its terminating zero must be readable.
        volatile char last = buffer[realSize];
        (void)last;
        free(buffer);
      }
    }
  }
  return 0;
}
