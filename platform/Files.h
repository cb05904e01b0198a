// Stands in for the system's file and folder calls. Paths may use '\' or '/';
// they become native paths here, at the file boundary.
#pragma once

#include <cstdint>
#include <cstdio>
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

// The entries whose names match a shell pattern ("larkapp*.dmo"; case-sensitive).
std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder,
                                                   std::string_view pattern);

// The whole contents of a file; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(std::string_view path);
// The contents of a regular file of at most maxBytes; nullopt for anything else (a folder,
// a pipe, a device, a larger file) or when it cannot be read. Never blocks on a pipe.
std::optional<std::string> ReadRegularFile(std::string_view path, size_t maxBytes);
// Whether the path names something that is not a regular file (a pipe, a device, a folder).
bool IsSpecialFile(std::string_view path);
// Replaces the file's contents: writes a temporary file beside it, flushes it to disk and
// renames it over the old one, so a crash leaves the old or the new contents, never a mix.
bool WriteFileAtomic(std::string_view path, std::string_view contents);
// Flushes a stream opened for writing through to the disk; false when that fails.
bool SyncToDisk(std::FILE* file);
// Deletes the temporary files that interrupted WriteFileAtomic calls for this path left
// behind (those of processes that no longer run); the number deleted.
int RemoveStaleTempFiles(std::string_view path);
// Makes the folder and every missing folder above it; true when it exists afterwards.
bool MakeFolders(std::string_view path);
// The folder part of a path (before its last '/' or '\'); "" when there is none.
std::string GetFolderOf(std::string_view path);

bool DeleteFile(std::string_view path);
// Removes an empty folder.
bool RemoveFolder(std::string_view path);

} // namespace platform
