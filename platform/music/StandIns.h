// Stands in for the export tables of the music libraries built into the program.
#pragma once

#include "platform/music/Library.h"

#include <vector>

namespace platform {

struct ExportEntry {
  const char* name;
  ProcAddress address;
};

std::vector<ExportEntry> BassExports();
std::vector<ExportEntry> FmodExports();

} // namespace platform
