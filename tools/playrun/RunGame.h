// The game as a recorded run plays it, both when it is recorded and when it is replayed:
// its data folder is the working folder, every update is followed by the same number of
// draws (the framework's draws-per-update switch: one unless LARK_DRAWS_PER_UPDATE says
// otherwise; the game's state moves in its updates only, so a replay ends alike at any
// number), and the screens it shows are traced.
// A long run may be drawn sparsely instead: with PLAYRUN_DRAW_EVERY=N (N from 1), the screen
// is drawn once after every Nth update and after each update that changed the screens
// shown, so every screen the run passes is drawn, and the run's draws cost a fraction.
// Or a replay may draw one part of each start only: with PLAYRUN_DRAW_PART=k/n, the updates
// in the k-th n-th of the start's recorded length are drawn as the switch says, the others
// not at all; the n parts together draw every update, and they can run side by side.
#pragma once

#include "game/app/GameApp.h"
#include "tools/playrun/RunDriver.h"
#include "tools/playrun/ScreenTrace.h"

#include <memory>
#include <string>

namespace playrun {

class RunGame : public GameApp {
public:
  RunGame();
  bool KeepCurrentDir(const std::string&) override { return true; }
  void UpdateFrames() override;
  // Counts the saves, so the end tells whether the game kept its settings as it ended.
  void SaveSettings() override;
  // Where the run ended (DescribeRunEnd), then the screens it went through.
  std::string EndText();

  ScreenTrace mTrace;
  // The scripted player, while recording.
  std::unique_ptr<RunDriver> mDriver;

private:
  int mSettingsSaves = 0;
  // Whether the update lies in the part drawn (every update when the run is not split).
  bool InDrawnPart(int update) const;
  // The sparse draws' period; 0: the draws-per-update switch holds.
  int mDrawEvery = 0;
  // The part drawn (from 1) of mParts; the draws per update in it.
  int mPart = 1;
  int mParts = 1;
  int mDrawsInPart = 1;
};

// Points the home, data, settings and runtime folders into folder (made as needed), and
// selects the screenless platform: a new player on a machine of its own.
void UseFreshHome(const std::string& folder);

} // namespace playrun
