// The platform services in use, chosen once at start-up: the SDL backend, or the null
// backend (no screen, input scripted in memory) when LARK_PLATFORM=null or when SDL's video
// cannot start. LARK_PLATFORM=sdl insists on SDL.
#pragma once

#include "platform/Clipboard.h"
#include "platform/Cursors.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowSystem.h"

namespace platform {

// Chooses and starts the backend when none is chosen yet; returns its name. Later calls
// return the same. Failing to start SDL when LARK_PLATFORM=sdl demands it falls back to null
// with a line on stderr.
const char* StartPlatform();
// Releases the backend's services (windows must be gone first).
void StopPlatform();
bool IsNullPlatform();
// Whether running without a screen was asked for: LARK_PLATFORM=null, or a screenless video
// driver (SDL_VIDEODRIVER=dummy or offscreen). The null backend started without this means
// no screen could be opened.
bool HeadlessAskedFor();

// The services of the backend (StartPlatform runs on first use). A test may install its
// own (not owned; nullptr goes back to the backend's).
WindowSystem& GetWindowSystem();
Cursors& GetCursors();
MessageBoxes& GetMessageBoxes();
Clipboard& GetClipboard();
void SetWindowSystem(WindowSystem* windows);
void SetCursors(Cursors* cursors);
void SetMessageBoxes(MessageBoxes* boxes);
void SetClipboard(Clipboard* clipboard);

} // namespace platform
