// What a crash report tells about the system the program runs on.
#pragma once

#include <string>

namespace platform {

struct SystemFacts {
  std::string kernel;       // "Linux 6.1.0-18-amd64 x86_64" (uname); "" when unknown
  std::string distribution; // the os-release name ("Debian GNU/Linux 12 (bookworm)"), or ""
  std::string videoDriver;  // SDL's video driver while video runs ("x11", "dummy"), else ""
  std::string audioDriver;  // SDL's audio driver while audio runs ("pulseaudio"), else ""
  std::string sdlVersion;   // the SDL library in use ("2.26.5")
};

SystemFacts GetSystemFacts();

// The kernel and the distribution alone (POSIX), read from uname and /etc/os-release.
std::string KernelDescription();
std::string DistributionDescription();
// PRETTY_NAME of an os-release text, else NAME, unquoted; "" when neither is there.
std::string OsReleaseName(const std::string& text);

} // namespace platform
