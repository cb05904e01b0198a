// A scratch folder of this fuzzing process for files the target writes and reads back: on
// the memory file system when there is one, since every input is flushed to disk.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

inline std::filesystem::path FuzzScratchFolder(const std::string& name) {
  const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  return base / ("lark_fuzz_" + name + "_" + std::to_string(getpid()));
}
