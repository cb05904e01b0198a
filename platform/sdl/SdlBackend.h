// Starts the SDL backend: its window system, cursors, message boxes and clipboard.
#pragma once

#include "platform/Clipboard.h"
#include "platform/Cursors.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowSystem.h"

#include <memory>
#include <string>

namespace platform::sdl {

struct BackendServices {
  std::unique_ptr<WindowSystem> windows;
  std::unique_ptr<Cursors> cursors;
  std::unique_ptr<MessageBoxes> boxes;
  std::unique_ptr<Clipboard> clipboard;
};

// Whether SDL_VIDEODRIVER names one of SDL's screenless drivers (dummy, offscreen).
bool ScreenlessDriverAsked();

// Starts SDL's video; false (with SDL's reason) when it cannot. *headless is set when the
// video driver has no screen (dummy, offscreen).
bool StartSdlBackend(BackendServices* services, std::string* why, bool* headless);
// Shuts SDL's video down after the services were released.
void StopSdlBackend();

// A message box through SDL with no video started; false when it could not be shown.
bool ShowSdlMessageBox(const std::string& title, const std::string& text, BoxButtons buttons,
                       BoxIcon icon, int* answer);

} // namespace platform::sdl
