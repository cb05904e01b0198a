// A window to look at by hand (not a test): opens an 800x600 window and prints every message
// record the platform makes of the input it gets, until the window is closed.
//   tests/platform/input_echo [seconds]   (0 or nothing: until closed)
#include "platform/Clock.h"
#include "platform/Services.h"

#include <cstdio>
#include <cstdlib>

using namespace platform;

int main(int argc, char** argv) {
  const uint32_t limitMs = argc > 1 ? uint32_t(std::atoi(argv[1])) * 1000u : 0;
  std::printf("backend: %s\n", StartPlatform());
  WindowSystem& windows = GetWindowSystem();
  WindowParams params;
  params.title = "input echo";
  const ScreenRect work = windows.WorkArea();
  params.x = work.x + (work.width - params.clientWidth) / 2;
  params.y = work.y + (work.height - params.clientHeight) / 2;
  params.visible = true;
  auto window = windows.CreateWindow(params);
  if (!window) {
    std::fprintf(stderr, "input_echo: cannot open a window: %s\n", windows.LastError().c_str());
    StopPlatform();
    return 1;
  }
  window->Raise();
  const ScreenPoint size = window->ClientSize();
  std::printf("window %u: %dx%d\n", window->Id(), size.x, size.y);
  std::fflush(stdout);

  Clock& clock = GetClock();
  const uint32_t start = clock.TickCount();
  bool open = true;
  while (open && (limitMs == 0 || clock.TickCount() - start < limitMs)) {
    Message m;
    while (windows.PeekMessage(&m)) {
      std::printf("%-16s window=%u w=0x%x l=0x%x\n", MessageName(m.message), m.window,
                  unsigned(m.wParam), unsigned(m.lParam));
      if (m.message == WM_CLOSE || m.message == WM_ENDSESSION)
        open = false;
    }
    std::fflush(stdout);
    clock.Sleep(10);
  }
  window.reset();
  StopPlatform();
  return 0;
}
