// The recorded runs kept with the tests in tests/game/run, in one list: the recorder records
// each of them, the replay test replays each of them. A run is a scripted player's plan,
// named as its demo files are; a run that spans game starts (a restart, a quit) keeps one
// demo per start, all played from the same home, one process each.
#pragma once

#include <string>
#include <vector>

namespace playrun {

struct PlayedRun {
  // The plan the scripted player follows and the stem of the run's files.
  std::string name;
  // Game starts, each its own demo: "<name>.dmo" for one, "<name>.<start>.dmo" from 1 on.
  int starts = 1;
  // What the run walks, for a reader of the test's output.
  std::string walk;
  // 0: the replays draw the screen after every update (once, never, three times).
  // N: a long run, replayed once, drawn after every Nth update and after each change of
  // the screens shown (RunGame's sparse draws), so it fits the test command's time.
  int drawEvery = 0;
  // A run drawn after every update is replayed in this many parts, each drawing its share
  // of the updates (RunGame's draw parts), so the parts run side by side; the replay with
  // three draws after each update is split three times as finely.
  int drawParts = 1;
};

const std::vector<PlayedRun>& PlayedRuns();
// The run of that name; null when none.
const PlayedRun* FindPlayedRun(const std::string& name);
// The demo file of one start (counted from 1), without its folder.
std::string DemoFileName(const PlayedRun& run, int start);

} // namespace playrun
