// One start of the game in a recorded run, as a process of its own: the game from the home
// as the starts before left it, without a screen, either recorded while the scripted player
// plays the run's plan or replayed from the start's demo. What the start left behind (the
// run's end text, then the settings as saved on the disk) goes into a file, after a first
// line that tells how the start went; the process then ends as the game ends.
#pragma once

#include "platform/Shell.h"

#include <string>

namespace playrun {

struct StartSetup {
  bool record = false;
  // The run's plan (its name) and this start, from 1.
  std::string run;
  int start = 1;
  std::string demo;
  // The player's home, shared by the starts of a run.
  std::string home;
  // The game's data folder.
  std::string dataDir;
  // Where the outcome goes.
  std::string outFile;
};

// Plays the start; returns the process's exit status.
int PlayStart(const StartSetup& setup);

// The first line of the outcome file: "recorded: finished", "recorded: gave up",
// "replayed: 1234 of 1234 updates" or "replayed: 1200 of 1234 updates, refused".
// A line "drawn: N times" (the frames the game drew) and the end text follow it.
struct StartOutcome {
  std::string firstLine;
  int draws = -1;
  std::string endText;
  bool read = false;
};
StartOutcome ReadStartOutcome(const std::string& outFile);

// Runs "<playrun> start ..." as a child process and waits for it; how it ended. The child's
// output goes to logFile when one is given.
platform::ChildEnd SpawnStart(const std::string& playrunExe, const StartSetup& setup,
                              const std::string& logFile = std::string());

} // namespace playrun
