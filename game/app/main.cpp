// Entry point of the game.
#include "BuildInfo.h"
#include "lark/app/Common.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <cstdio>

int main() {
  // Until the application object arrives, the program opens its window and reports the
  // input it receives, one message record per line, until the window is closed.
  platform::StartPlatform();
  platform::WindowParams params;
  params.title = LARK_PRODUCT_NAME;
  params.x = 64;
  params.y = 64;
  params.visible = true;
  auto window = platform::GetWindowSystem().CreateWindow(params);
  if (!window) {
    std::fprintf(stderr, "cannot open the window: %s\n",
                 platform::GetWindowSystem().LastError().c_str());
    return 1;
  }
  std::printf("%s %s: window %u open (%s backend)\n", LARK_PRODUCT_NAME, LARK_PRODUCT_VERSION,
              window->Id(), platform::GetWindowSystem().Name());
  for (bool running = true; running;) {
    platform::Message m;
    while (platform::GetWindowSystem().PeekMessage(&m)) {
      std::printf("%s window=%u w=0x%x l=0x%x\n", platform::MessageName(m.message), m.window,
                  m.wParam, uint32_t(m.lParam));
      if (m.message == platform::WM_CLOSE || m.message == platform::WM_ENDSESSION)
        running = false;
    }
    std::fflush(stdout);
    platform::GetClock().Sleep(10);
  }
  window.reset();
  platform::StopPlatform();
  return 0;
}
