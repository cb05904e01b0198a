// Stands in for the system's file and folder calls. Paths may use '\' or '/';
// they become native paths here, at the file boundary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path with every '\' turned into '/'.
std::string NativePath(std::string_view path);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

// The entries of a folder, without "." and "..", in no particular order;
// nullopt when the folder cannot be listed.
std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
// Last-write time in seconds since 1970-01-01 UTC; nullopt when the file does not exist.
std::optional<int64_t> FileModificationTime(std::string_view path);

bool DeleteFile(std::string_view path);
// Removes an empty folder.
bool RemoveFolder(std::string_view path);

} // namespace platform
