// What the framework asks about the system it runs on: names of DirectX result codes, the
// system text of crash reports and the Windows version class.
#pragma once

#include "platform/SystemFacts.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Lark {

// The symbolic name of a DirectDraw, Direct3D 7 or DirectSound result code, or the code in
// lower-case hexadecimal ("1234") when it has none.
std::string GetDirectXErrorString(int32_t result);

// The Windows version a program would read. This platform is no Windows; it reports a fixed
// version (NT 5.1, build 2600, "Service Pack 3" unless a test sets another), never Vista.
struct WindowsVersion {
  int platformId = 2; // 0 Win32s, 1 Windows 9x, 2 NT
  int major = 5, minor = 1, build = 2600;
  std::string servicePack = "Service Pack 3";
};
WindowsVersion GetReportedWindowsVersion();
void SetReportedWindowsVersion(const WindowsVersion& version);

// The version class 0 to 8 of a version record (8: Windows Vista, where written stream files
// grant everyone full access); 0 for anything not listed.
int ClassifyVersion(const WindowsVersion& version);
// The class of the reported version.
int ClassifyWindowsVersion();

// The system text of crash reports, lines ending in CR LF, in the layout the reports have
// always had: the "Windows Ver:" line names this system (kernel and distribution); while an
// application has registered its product-version reader, the "DDraw Ver:" and "DSound Ver:"
// lines name the library that stands in for them (SDL, its version) and its video and audio
// drivers ("none" while not running).
std::string GetSystemInfoText();
std::string SystemInfoText(const platform::SystemFacts& facts, bool withLibraries);
// Installed by the application object for its lifetime; an empty function removes it.
void SetProductVersionReader(std::function<std::string(const std::string&)> reader);

} // namespace Lark
