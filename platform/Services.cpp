/*
 * Picks one platform backend per process and hands out its services. StartPlatform fills the
 * shared State under its lock, either from the SDL backend or with null objects, and each getter
 * starts it on first use. A service installed through a setter is returned instead of the
 * backend's and is not owned. StopPlatform drops the backend's services and clears the chosen
 * name, so a later call chooses again.
 */
#include "platform/Services.h"

#include "platform/Termination.h"
#include "platform/null/NullBackend.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

struct State {
  // Recursive because each getter holds this lock while it calls StartPlatform.
  std::recursive_mutex lock;
  // Non-null once a backend is chosen; the override pointers below are never cleared by
  // StopPlatform.
  const char* name = nullptr;
  bool sdlStarted = false;
  sdl::BackendServices services;
  WindowSystem* windows = nullptr;
  Cursors* cursors = nullptr;
  MessageBoxes* boxes = nullptr;
  Clipboard* clipboard = nullptr;
};

State& TheState() {
  static State state;
  return state;
}

void UseNull(State& s) {
  s.services.windows = std::make_unique<NullWindowSystem>();
  s.services.cursors = std::make_unique<NullCursors>();
  s.services.boxes = std::make_unique<NullMessageBoxes>();
  s.services.clipboard = std::make_unique<NullClipboard>();
  s.name = "null";
}

} // namespace

const char* StartPlatform() {
  State& s = TheState();
  std::lock_guard guard(s.lock);
  if (s.name)
    return s.name;
  // Signals become WM_ENDSESSION records in every backend.
  InstallTerminationHandler();
  const char* forced = std::getenv("LARK_PLATFORM");
  const bool wantNull = forced && std::strcmp(forced, "null") == 0;
  const bool wantSdl = forced && std::strcmp(forced, "sdl") == 0;
  // SDL's screenless drivers: the null backend does the same in memory, predictably, and
  // without starting SDL at all.
  const bool screenless = sdl::ScreenlessDriverAsked();
  // Example: LARK_PLATFORM unset and SDL_VIDEODRIVER=dummy make screenless true, so SDL is never
  // started and null is used; LARK_PLATFORM=sdl still tries SDL then.
  if (!wantNull && !(screenless && !wantSdl)) {
    std::string why;
    bool headless = false;
    if (sdl::StartSdlBackend(&s.services, &why, &headless)) {
      s.sdlStarted = true;
      // SDL started but found no real screen: unless sdl was insisted on, its services are dropped
      // before SDL stops and the null backend takes over.
      if (headless && !wantSdl) {
        s.services = {};
        sdl::StopSdlBackend();
        s.sdlStarted = false;
      } else {
        s.name = "sdl";
        return s.name;
      }
    } else if (wantSdl) {
      std::fprintf(stderr, "platform: SDL video cannot start (%s); running without a screen.\n",
                   why.c_str());
    }
  }
  UseNull(s);
  return s.name;
}

void StopPlatform() {
  State& s = TheState();
  std::lock_guard guard(s.lock);
  // The backend's services are released before SDL stops; installed overrides stay in place.
  s.services = {};
  if (s.sdlStarted)
    sdl::StopSdlBackend();
  s.sdlStarted = false;
  s.name = nullptr;
}

bool IsNullPlatform() { return std::strcmp(StartPlatform(), "null") == 0; }

// Reads only the environment and never starts a backend, so it may be asked before StartPlatform.
bool HeadlessAskedFor() {
  const char* forced = std::getenv("LARK_PLATFORM");
  return (forced && std::strcmp(forced, "null") == 0) || sdl::ScreenlessDriverAsked();
}

// The getter returns an override without starting anything; otherwise StartPlatform makes sure the
// backend's service exists, even after StopPlatform cleared it.
#define LARK_SERVICE(Type, Getter, Setter, field)                                                  \
  Type& Getter() {                                                                                 \
    State& s = TheState();                                                                         \
    std::lock_guard guard(s.lock);                                                                 \
    if (s.field)                                                                                   \
      return *s.field;                                                                             \
    StartPlatform();                                                                               \
    return *s.services.field;                                                                      \
  }                                                                                                \
  void Setter(Type* service) {                                                                     \
    State& s = TheState();                                                                         \
    std::lock_guard guard(s.lock);                                                                 \
    s.field = service;                                                                             \
  }

LARK_SERVICE(WindowSystem, GetWindowSystem, SetWindowSystem, windows)
LARK_SERVICE(Cursors, GetCursors, SetCursors, cursors)
LARK_SERVICE(MessageBoxes, GetMessageBoxes, SetMessageBoxes, boxes)
LARK_SERVICE(Clipboard, GetClipboard, SetClipboard, clipboard)
#undef LARK_SERVICE

} // namespace platform
