// The game as a recorded run plays it, both when it is recorded and when it is replayed:
// its data folder is the working folder, exactly one frame is drawn after every update and
// none in between (the screens' fades start and move as they are drawn, so both must draw
// alike whatever the rhythm of the loop), and the screens it shows are traced.
#pragma once

#include "game/app/GameApp.h"
#include "tools/playrun/RunDriver.h"
#include "tools/playrun/ScreenTrace.h"

#include <memory>
#include <string>

namespace playrun {

class RunGame : public GameApp {
public:
  bool KeepCurrentDir(const std::string&) override { return true; }
  void UpdateFrames() override;
  bool DrawIfDirty() override;
  // Where the run ended (DescribeRunEnd), then the screens it went through.
  std::string EndText();

  ScreenTrace mTrace;
  // The scripted player, while recording.
  std::unique_ptr<RunDriver> mDriver;

private:
  bool mFrameDue = false;
};

// Points the home, data, settings and runtime folders into folder (made as needed), and
// selects the screenless platform: a new player on a machine of its own.
void UseFreshHome(const std::string& folder);

} // namespace playrun
