// Stands in for the system shell and process information: opening documents, the
// executable's path and version, the working folder.
#pragma once

#include <string>

namespace platform {

// Opens a URL or file with the desktop's handler (xdg-open), waiting at most two seconds
// for it; false when the handler could not be started or reported that it could not open
// the page (no program for it).
bool OpenUrl(const std::string& url);
// The full path of the running executable ("" when unknown).
std::string ExecutablePath();
// Makes the folder the working folder; false when it cannot be entered.
bool SetWorkingFolder(const std::string& folder);
std::string GetWorkingFolder();
// The product version of a program file: the build's version for this executable, "" for
// any other file (no other file carries a version we can read).
std::string ProductVersionOf(const std::string& path);
// The build's version text ("1.0.0").
std::string OwnProductVersion();
// The folder for per-session files such as locks: $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp.
std::string RuntimeFolder();

} // namespace platform
