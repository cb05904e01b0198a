#include "tools/playrun/PlayStart.h"

#include "lark/app/AppCrashHost.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"
#include "platform/null/NullBackend.h"
#include "tools/playrun/RunClock.h"
#include "tools/playrun/RunDriver.h"
#include "tools/playrun/RunGame.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace playrun {

namespace {

// The settings the game saved when it ended, as they lie on the disk.
std::string DescribeSavedSettings(const std::string& registryKey) {
  // The file is named by the product's path, the key below "SOFTWARE\".
  const std::string product = registryKey.substr(registryKey.find('\\') + 1);
  const std::string path = platform::RegistryFileFor(product);
  if (!platform::FileExists(path))
    return "settings: not saved\n";
  platform::FileRegistry registry(path);
  std::string line = "settings:";
  for (const char* name : {"InProgress", "MusicVolume", "SfxVolume", "ScreenMode"}) {
    uint32_t value = 0;
    const bool present =
        platform::ReadDword(registry, registryKey, name, &value) == platform::RegStatus::Ok;
    line += std::string(" ") + name + "=" + (present ? std::to_string(value) : "-");
  }
  return line + "\n";
}

} // namespace

int PlayStart(const StartSetup& setup) {
  // Faults end in the crash report, as in the game itself.
  Lark::InstallAppCrashCatcher();
  UseFreshHome(setup.home);
  std::string firstLine;
  int draws = 0;
  int status = 0;
  std::string end;
  std::string registryKey;
  {
    // Time passes as the game sleeps, so a run plays as fast as the machine allows.
    RunClock clock(kRunClockStep);
    auto* windows = dynamic_cast<platform::NullWindowSystem*>(&platform::GetWindowSystem());
    if (!windows) {
      std::fprintf(stderr, "playrun: the screenless window system is not in use\n");
      return 1;
    }
    platform::SetWorkingFolder(setup.dataDir);
    auto app = std::make_unique<RunGame>();
    app->mExeFolder = setup.dataDir;
    // The settings of a player who turned 3D off: every update draws a frame, and the
    // software 3D road draws it several times slower than the 2D one.
    registryKey = app->GetRegistryKey();
    if (platform::Registry* registry = app->GetRegistry()) {
      uint32_t is3d = 0;
      if (platform::ReadDword(*registry, registryKey, "Is3D", &is3d) != platform::RegStatus::Ok)
        platform::WriteDword(*registry, registryKey, "Is3D", 0);
    }
    const std::string file = "-demofile=" + setup.demo;
    const char* args[] = {"sugarloft", setup.record ? "-record" : "-play", file.c_str()};
    app->SetCommandLine(3, args);
    app->Init();
    if (setup.record) {
      app->mDriver = std::make_unique<RunDriver>(*app, *windows, setup.run, setup.start);
      app->mDriver->mEcho = true;
      app->Start();
      firstLine = app->mDriver->Failed()     ? "recorded: gave up"
                  : app->mDriver->Finished() ? "recorded: finished"
                                             : "recorded: ended before its plan";
    } else {
      if (app->mPlayingDemo)
        app->Start();
      firstLine = "replayed: " + std::to_string(app->mUpdateCount) + " of " +
                  std::to_string(app->mDemoTotalUpdates) + " updates" +
                  (!app->mPlayingDemo && app->mUpdateCount == 0 ? ", refused" : "") +
                  (app->mDemoFailed ? ", failed" : "");
    }
    end = app->EndText();
    draws = app->mDrawCount;
    status = app->GetExitStatus();
  }
  platform::StopPlatform();
  // A replay takes the settings' reads and writes from its demo; only a recording has them
  // on the disk.
  if (setup.record)
    std::fputs(DescribeSavedSettings(registryKey).c_str(), stdout);
  std::ofstream(setup.outFile) << firstLine << "\ndrawn: " << draws << " times\n" << end;
  return status;
}

StartOutcome ReadStartOutcome(const std::string& outFile) {
  StartOutcome outcome;
  std::ifstream in(outFile);
  std::string drawn;
  if (!in || !std::getline(in, outcome.firstLine) || !std::getline(in, drawn) ||
      std::sscanf(drawn.c_str(), "drawn: %d times", &outcome.draws) != 1)
    return outcome;
  std::ostringstream rest;
  rest << in.rdbuf();
  outcome.endText = rest.str();
  outcome.read = true;
  return outcome;
}

platform::ChildEnd SpawnStart(const std::string& playrunExe, const StartSetup& setup,
                              const std::string& logFile) {
  return platform::RunChild({playrunExe, "start", setup.record ? "record" : "replay", setup.run,
                             std::to_string(setup.start), setup.demo, setup.home, setup.dataDir,
                             setup.outFile},
                            logFile);
}

} // namespace playrun
