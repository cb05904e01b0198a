// Stands in for the system shell and process information: opening documents, the
// executable's path and version, the working folder.
#pragma once

#include <string>
#include <vector>

namespace platform {

// What became of a page handed to the desktop's handler.
enum class UrlOpenState { Running, Opened, Failed };
// Starts opening a URL or file with the desktop's handler (xdg-open) and returns at once:
// the handler may take seconds to find that there is no program for the page. The id to
// ask PollUrlOpen with, or -1 when nothing could be started.
int StartOpenUrl(const std::string& url);
// The handler's verdict, without waiting: Running until it is known; Opened when the handler
// handed the page on (or was still at it after 30 seconds); Failed when it could not be run
// or found no program for the page. Once Opened or Failed, the id is spent.
UrlOpenState PollUrlOpen(int opener);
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

// How a child process ended.
struct ChildEnd {
  bool started = false; // false: it could not be started
  bool exited = false;  // it ended by itself: code is its exit status; else the signal's
  int code = 0;
};
// Runs a program (args[0] is its path; PATH is not searched) as a child process with this
// process's environment and waits for it to end. Its output and errors go to logFile
// (made or emptied) when one is given.
ChildEnd RunChild(const std::vector<std::string>& args, const std::string& logFile = {});
// This process's id.
int ProcessId();

} // namespace platform
