// The crash report window: our own box (BoxWindow.h) in a process of its own, so it needs
// nothing of the crashed program's windows or heap, fits the screen, and ends with the
// program, on a termination request, or after a deadline when nobody is there to close it.
#include "platform/BoxWindow.h"
#include "platform/Crash.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// Long enough to read the report (it is also in crash.txt and on the clipboard); an
// unattended crash still ends in bounded time.
constexpr int kWindowDeadlineMs = 120000;

bool HasScreen() {
  const char* backend = std::getenv("LARK_PLATFORM");
  if (backend && std::strcmp(backend, "null") == 0)
    return false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::string WithoutCarriageReturns(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text)
    if (c != '\r')
      result += c;
  return result;
}

} // namespace

void ShowCrashWindow(const std::string& title, const std::string& heading,
                     const std::string& report, const std::string& closeLabel) {
  const std::string text = WithoutCarriageReturns(heading + "\r\n\r\n" + report);
  std::fprintf(stderr, "%s\n%s\n[%s]\n", title.c_str(), text.c_str(), closeLabel.c_str());
  std::fflush(stderr);
  if (!HasScreen())
    return;
  // The catcher's own deadline covers the wait for the window, with time to end after it.
  alarm(kWindowDeadlineMs / 1000 + 30);
  BoxRequest request{title, text, {closeLabel}, true};
  int choice = 0;
  ShowBoxWindow(request, kWindowDeadlineMs, &choice);
}

} // namespace platform
