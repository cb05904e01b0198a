// Stands in for the per-user cache folder of converted music copies.
#include "platform/music/CacheFolder.h"

#include <cstdlib>

namespace platform {

std::string UserCacheFolder() {
  std::string base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
    base = cache;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.cache";
  else
    return "";
  return base + "/Brindle Games/Sugarloft Hearthside";
}

} // namespace platform
