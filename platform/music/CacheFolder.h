// Stands in for the per-user folder where converted copies of music go when the data
// folder cannot be written.
#pragma once

#include <string>

namespace platform {

// $XDG_CACHE_HOME (or ~/.cache) + "/Brindle Games/Sugarloft Hearthside", no trailing '/';
// "" when neither variable is set.
std::string UserCacheFolder();

} // namespace platform
