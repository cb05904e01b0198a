// Records the played run kept with the tests: the game starts from an empty user-data folder
// without a screen, the scripted player plays it from the main menu to the shop after a won
// and saved day, and the framework's recorder writes every input into the demo file. What
// the run left behind goes next to it as "<demo file>.end"; a replay must leave the same.
//   playrun <demo file> [data folder]
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"
#include "platform/null/NullBackend.h"
#include "tools/playrun/RunClock.h"
#include "tools/playrun/RunDriver.h"
#include "tools/playrun/RunGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: playrun <demo file> [data folder]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const std::string demo = fs::absolute(argv[1]).string();
  const std::string dataDir = fs::absolute(argc > 2 ? argv[2] : LARK_DATA_DIR).string() + "/";
  if (!fs::is_directory(dataDir)) {
    std::fprintf(stderr, "playrun: no game data in %s (build the game first)\n", dataDir.c_str());
    return 2;
  }
  // A new player on a machine of its own: an empty home, no screen, no sound device.
  const fs::path home = fs::temp_directory_path() / ("playrun-" + std::to_string(getpid()));
  fs::remove_all(home);
  playrun::UseFreshHome(home.string());

  int status = 0;
  {
    // Time passes as the game sleeps, so the run records as fast as it can be played.
    playrun::RunClock clock(playrun::kRunClockStep);
    auto* windows = dynamic_cast<platform::NullWindowSystem*>(&platform::GetWindowSystem());
    if (!windows) {
      std::fprintf(stderr, "playrun: the screenless window system is not in use\n");
      return 1;
    }
    platform::SetWorkingFolder(dataDir);
    auto app = std::make_unique<playrun::RunGame>();
    app->mExeFolder = dataDir;
    // The settings of a player who turned 3D off: every update draws a frame, and the
    // software 3D road draws it several times slower than the 2D one.
    platform::MemoryRegistry registry;
    const uint8_t off[4] = {0, 0, 0, 0};
    registry.Write(app->GetRegistryKey(), "Is3D", platform::REG_DWORD, off, 4);
    app->SetRegistry(&registry);
    const std::string file = "-demofile=" + demo;
    const char* args[] = {"sugarloft", "-record", file.c_str()};
    app->SetCommandLine(3, args);
    app->Init();
    app->mDriver = std::make_unique<playrun::RunDriver>(*app, *windows, "Tester");
    app->Start();
    std::fputs(app->mDriver->mLog.c_str(), stdout);
    const std::string end = app->EndText();
    std::ofstream(demo + ".end") << end;
    std::printf("-- end of the run (%s.end):\n%s", demo.c_str(), end.c_str());
    if (app->mDriver->Failed() || !app->mDriver->Finished()) {
      std::fprintf(stderr, "playrun: the run did not reach its end\n");
      status = 1;
    }
  }
  platform::StopPlatform();
  fs::remove_all(home);
  return status;
}
