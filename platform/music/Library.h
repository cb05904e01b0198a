// Stands in for loading a DLL by name and finding its exports by name: the music
// libraries are built into the program and registered here under their library names.
#pragma once

#include <string>

namespace platform {

using ProcAddress = void (*)();
struct LibraryModule;
using LibraryHandle = LibraryModule*;

// The library registered under the name (compared without regard to case), or null.
LibraryHandle LoadLibrary(const std::string& name);
// The export with exactly this name, or null.
ProcAddress GetProcAddress(LibraryHandle library, const std::string& exportName);
bool FreeLibrary(LibraryHandle library);

// For tests of the missing-library and missing-export paths: take a library or one of
// its exports out of the table; RestoreLibraries puts every built-in library back.
void RemoveLibrary(const std::string& name);
void RemoveLibraryExport(const std::string& library, const std::string& exportName);
void RestoreLibraries();

} // namespace platform
