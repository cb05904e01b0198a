// Stands in for the BASS library ("bass.dll").
#include "platform/music/StandIns.h"

namespace platform {

std::vector<ExportEntry> BassExports() { return {}; }

} // namespace platform
