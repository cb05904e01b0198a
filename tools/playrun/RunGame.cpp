/*
 * Runs the game for a recorded run. After each update, the screen trace looks first and the
 * scripted player acts second. The draws the loop makes after that update are chosen per update
 * from PLAYRUN_DRAW_EVERY or PLAYRUN_DRAW_PART, which the constructor reads once.
 */
#include "tools/playrun/RunGame.h"

#include "tools/playrun/RunEnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace playrun {

RunGame::RunGame() {
  if (const char* every = std::getenv("PLAYRUN_DRAW_EVERY"))
    mDrawEvery = std::max(0, std::atoi(every));
  // Sparse draws start at none per update, and UpdateFrames then sets one or none after each
  // update. A negative switch is taken as one.
  if (mDrawEvery > 0)
    mDrawsPerUpdate = 0;
  else if (mDrawsPerUpdate < 0)
    mDrawsPerUpdate = 1;
  mDrawsInPart = mDrawsPerUpdate;
  // A malformed or out-of-range value, such as 3/2 or 0/4, leaves the run unsplit.
  if (const char* part = std::getenv("PLAYRUN_DRAW_PART")) {
    int index = 0, count = 0;
    if (std::sscanf(part, "%d/%d", &index, &count) == 2 && count > 0 && index >= 1 &&
        index <= count) {
      mPart = index;
      mParts = count;
    }
  }
}

bool RunGame::InDrawnPart(int update) const {
  if (mParts <= 1 || mDemoTotalUpdates <= 0)
    return true;
  // Part k of n holds the updates from (k-1)/n to k/n of the start's recorded length.
  const long long part = (long long)(update - 1) * mParts / mDemoTotalUpdates + 1;
  return part == mPart || (part > mParts && mPart == mParts);
}

void RunGame::UpdateFrames() {
  GameApp::UpdateFrames();
  const bool screensChanged = mTrace.AfterUpdate(*this);
  // The draws after this update (the loop's draws follow UpdateFrames).
  if (mDrawEvery > 0)
    mDrawsPerUpdate = screensChanged || mUpdateCount % mDrawEvery == 0 ? 1 : 0;
  else if (mParts > 1)
    mDrawsPerUpdate = InDrawnPart(mUpdateCount) ? mDrawsInPart : 0;
  if (mDriver)
    mDriver->AfterUpdate();
}

void RunGame::SaveSettings() {
  GameApp::SaveSettings();
  ++mSettingsSaves;
}

std::string RunGame::EndText() {
  return DescribeRunEnd(*this) + "settings saved: " + std::to_string(mSettingsSaves) +
         " times\nscreens:\n" + mTrace.mText;
}

void UseFreshHome(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path home(folder);
  for (const char* sub : {"data", "config", "runtime"})
    fs::create_directories(home / sub);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
  setenv("LARK_PLATFORM", "null", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace playrun
