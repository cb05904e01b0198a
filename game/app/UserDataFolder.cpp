/*
 * Works out the per-user data folder from the environment and creates it.
 */
#include "game/app/UserDataFolder.h"

#include "platform/Files.h"

#include <cstdlib>

const char* const kUserDataSuffix = "Brindle Games/Sugar Loft Hearthside/";

bool CreateDirectoryPath(const std::string& path) {
  if (path.empty() || path.size() > 260)
    return false;
  // The result comes from the existence check, so a path that already existed also counts as
  // success.
  platform::MakeFolders(path);
  return platform::FolderExists(path);
}

std::string CommonDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data)
    return data;
  const char* home = std::getenv("HOME");
  if (home && *home)
    return std::string(home) + "/.local/share";
  return std::string();
}

std::string JoinUserDataPath(const std::string& base) {
  // A base of /home/a/.local/share gets a '/' added; a base ending in '/' or '\\' does not.
  const bool separated = !base.empty() && (base.back() == '/' || base.back() == '\\');
  return base + (separated ? "" : "/") + kUserDataSuffix;
}
