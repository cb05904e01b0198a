// File and folder calls over POSIX.
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform {

std::string NativePath(std::string_view path) {
  std::string native(path);
  // Backslashes become slashes, so "saves\\a.dat" opens as "saves/a.dat"; every path below goes
  // through this.
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) {
  // An empty folder name lists the current directory.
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
    // lstat does not follow links, so a link to a folder is listed as not a folder; an entry that
    // cannot be examined also counts as not a folder.
    item.isFolder = lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries.push_back(std::move(item));
  }
  closedir(dir);
  return entries;
}

bool FileExists(std::string_view path) {
  struct stat st {};
  // Unlike the listing, stat follows links, so a link to a regular file counts as a file.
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
  // Whole seconds since the epoch; the nanoseconds are dropped.
  return int64_t(st.st_mtim.tv_sec);
}

std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder,
                                                   std::string_view pattern) {
  // Names are matched as shell globs with no flags, so "*" also matches names that begin with a
  // dot.
  auto entries = ListFolder(folder);
  if (!entries)
    return entries;
  const std::string glob(pattern);
  std::vector<FolderEntry> matching;
  for (FolderEntry& entry : *entries)
    if (fnmatch(glob.c_str(), entry.name.c_str(), 0) == 0)
      matching.push_back(std::move(entry));
  return matching;
}

namespace {

// Reads the open file to its end and closes it; nullopt on a read error or when it holds
// more than maxBytes.
std::optional<std::string> ReadToEnd(int fd, size_t maxBytes) {
  std::string contents;
  char buffer[65536];
  while (true) {
    ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    // The bound is checked before appending: with maxBytes 10, 8 bytes held and 5 more read, 13
    // exceeds it and nothing is returned.
    if (got < 0 || contents.size() + size_t(std::max<ssize_t>(got, 0)) > maxBytes) {
      close(fd);
      return std::nullopt;
    }
    if (got == 0)
      break;
    contents.append(buffer, size_t(got));
  }
  close(fd);
  return contents;
}

} // namespace

std::optional<std::string> ReadWholeFile(std::string_view path) {
  int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  // SIZE_MAX sets no practical bound.
  return ReadToEnd(fd, SIZE_MAX);
}

std::optional<std::string> ReadRegularFile(std::string_view path, size_t maxBytes) {
  // Opened without blocking, so a pipe in its place cannot hold the caller up.
  int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return std::nullopt;
  struct stat info;
  // A file already too large by its size is refused before any read; anything but a regular file
  // is refused.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || uint64_t(info.st_size) > maxBytes) {
    close(fd);
    return std::nullopt;
  }
  // A file that grows while it is read is held to the bound as well.
  return ReadToEnd(fd, maxBytes);
}

bool IsSpecialFile(std::string_view path) {
  struct stat info;
  return stat(NativePath(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool SyncToDisk(std::FILE* file) {
  return file && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool WriteFileAtomic(std::string_view path, std::string_view contents) {
  const std::string native = NativePath(path);
  // The temporary is "<path>.tmp<pid>", e.g. "save.dat.tmp4321", beside the target;
  // RemoveStaleTempFiles looks for this form.
  const std::string temp = native + ".tmp" + std::to_string(getpid());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  size_t done = 0;
  bool ok = true;
  while (done < contents.size()) {
    ssize_t put = write(fd, contents.data() + done, contents.size() - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0) {
      ok = false;
      break;
    }
    done += size_t(put);
  }
  // The data is flushed to disk before the rename, and a failed close also fails the save.
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  // rename replaces the target in one step, so readers see the old file or the new one, never a
  // partial one; on any failure the temporary is removed and the target is left as it was.
  if (!ok || rename(temp.c_str(), native.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

int RemoveStaleTempFiles(std::string_view path) {
  const std::string native = NativePath(path);
  const size_t slash = native.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : native.substr(0, slash);
  // "dir/save.dat" gives folder "dir" and prefix "save.dat.tmp".
  const std::string prefix =
      (slash == std::string::npos ? native : native.substr(slash + 1)) + ".tmp";
  auto entries = ListFolder(folder);
  if (!entries)
    return 0;
  int removed = 0;
  for (const FolderEntry& entry : *entries) {
    if (entry.isFolder || entry.name.compare(0, prefix.size(), prefix) != 0)
      continue;
    const std::string digits = entry.name.substr(prefix.size());
    // At most ten digits, so stoll cannot overflow.
    if (digits.empty() || digits.size() > 10 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const long long owner = std::stoll(digits);
    // A save of a process that still runs may be under way.
    if (owner > 0 && owner <= 0x7FFFFFFF && (kill(pid_t(owner), 0) == 0 || errno != ESRCH))
      continue;
    if (unlink((folder + "/" + entry.name).c_str()) == 0)
      ++removed;
  }
  return removed;
}

bool MakeFolders(std::string_view path) {
  const std::string native = NativePath(path);
  if (native.empty())
    return true;
  // Each prefix is made in turn: "a/b/c" tries "a", "a/b", then "a/b/c"; starting the search at 1
  // keeps a leading "/" from becoming an empty name.
  for (size_t slash = native.find('/', 1);; slash = native.find('/', slash + 1)) {
    std::string part = native.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos)
      break;
  }
  // EEXIST is also given when a file stands in the way, so the result is checked at the end.
  return FolderExists(native);
}

std::string GetFolderOf(std::string_view path) {
  // Both separators count, and the result is not converted; a path with neither gives "".
  size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

bool DeleteFile(std::string_view path) { return unlink(NativePath(path).c_str()) == 0; }

// rmdir removes only an empty folder.
bool RemoveFolder(std::string_view path) { return rmdir(NativePath(path).c_str()) == 0; }

} // namespace platform
