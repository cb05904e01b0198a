// File and folder calls over POSIX.
#include "platform/Files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) {
  const std::string native = folder.empty() ? std::string(".") : NativePath(folder);
  DIR* dir = opendir(native.c_str());
  if (!dir)
    return std::nullopt;
  std::vector<FolderEntry> entries;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
      continue;
    FolderEntry item;
    item.name = entry->d_name;
    struct stat st {};
    std::string full = native + "/" + item.name;
    item.isFolder = lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries.push_back(std::move(item));
  }
  closedir(dir);
  return entries;
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view path) {
  struct stat st {};
  return stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<int64_t> FileModificationTime(std::string_view path) {
  struct stat st {};
  if (stat(NativePath(path).c_str(), &st) != 0)
    return std::nullopt;
  return int64_t(st.st_mtim.tv_sec);
}

bool DeleteFile(std::string_view path) { return unlink(NativePath(path).c_str()) == 0; }

bool RemoveFolder(std::string_view path) { return rmdir(NativePath(path).c_str()) == 0; }

} // namespace platform
