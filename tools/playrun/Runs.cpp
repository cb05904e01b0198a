#include "tools/playrun/Runs.h"

namespace playrun {

const std::vector<PlayedRun>& PlayedRuns() {
  static const std::vector<PlayedRun> runs = {
      {"career_day", 1,
       "a new player, New Game, the comics, the first tutorial, a won first day saved into a "
       "slot, the shop's pages, a purchase in the shop and the next day's room with it"},
      {"menus", 2,
       "a day saved at its start panel, paused and left by Back to Main Menu, Continue of the "
       "saved slot, New Game, the players page and Quit; then a restart with the slot still "
       "there and Quit from the main menu"},
  };
  return runs;
}

const PlayedRun* FindPlayedRun(const std::string& name) {
  for (const PlayedRun& run : PlayedRuns())
    if (run.name == name)
      return &run;
  return nullptr;
}

std::string DemoFileName(const PlayedRun& run, int start) {
  if (run.starts == 1)
    return run.name + ".dmo";
  return run.name + "." + std::to_string(start) + ".dmo";
}

} // namespace playrun
