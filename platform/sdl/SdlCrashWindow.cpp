// The crash report window over SDL2's message box, which opens its own connection to the
// screen and so needs nothing of the program's windows.
#include "platform/Clipboard.h"
#include "platform/Crash.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// A person may read the report for a while; a box that cannot appear or hangs still ends.
constexpr unsigned kWindowDeadlineSeconds = 600;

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
  alarm(kWindowDeadlineSeconds);
  const std::string utf8 = Latin1ToUtf8(text);
  const std::string label = Latin1ToUtf8(closeLabel);
  SDL_MessageBoxButtonData button{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                                      SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                  0, label.c_str()};
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_ERROR;
  box.title = title.c_str();
  box.message = utf8.c_str();
  box.numbuttons = 1;
  box.buttons = &button;
  int pressed = -1;
  SDL_ShowMessageBox(&box, &pressed);
}

} // namespace platform
