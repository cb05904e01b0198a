// Entry point of the game.
#include "game/app/GameApp.h"
#include "lark/app/AppCrashHost.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
  // Faults and uncaught exceptions from here on end in the crash report.
  Lark::InstallAppCrashCatcher();
  Lark::InstallAppHTTPDemoLink();
  if (platform::IsNullPlatform() && !platform::HeadlessAskedFor()) {
    // A game nobody can see would run on unnoticed.
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "sugarloft: no display can be opened (DISPLAY=%s); start it from a desktop "
                 "session or under xvfb-run (LARK_PLATFORM=null runs it without a screen).\n",
                 display ? display : "");
    platform::StopPlatform();
    return 1;
  }
  int status = 0;
  {
    // The game's data lies beside the executable: Init makes that folder the working folder,
    // once it has taken a relative demo file name (-demofile) from the folder the game was
    // started in.
    std::string folder = platform::ExecutablePath();
    folder.erase(folder.find_last_of('/') + 1);
    auto app = std::make_unique<GameApp>();
    app->mExeFolder = folder;
    app->SetCommandLine(argc, argv);
    app->Init();
    app->Start();
    // A run that ended through a fatal error (a resource the loading thread could not load)
    // is a failure.
    status = app->GetExitStatus();
  }
  platform::StopPlatform();
  return status;
}
