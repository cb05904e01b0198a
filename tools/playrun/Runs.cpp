/*
 * Holds the list of recorded runs, built once on first use, with the lookup by name and the naming
 * of each start's demo file.
 */
#include "tools/playrun/Runs.h"

namespace playrun {

namespace {
// A lost day runs to closing time: a run of several days is long (over 100,000 updates), and
// under the sanitizers each draw costs several times an update.
constexpr int kLongRunDrawEvery = 25;
} // namespace

const std::vector<PlayedRun>& PlayedRuns() {
  // The fields go in order: name, starts, walk, drawEvery, drawParts. Omitted fields keep their
  // defaults, so menus draws after every update in one part.
  static const std::vector<PlayedRun> runs = {
      {"career_day", 1,
       "a new player, New Game, the comics, the first tutorial, a won first day saved into a "
       "slot, the shop's pages, a purchase in the shop and the next day played a while in the "
       "room with it",
       0, 2},
      {"menus", 2,
       "a day saved at its start panel, paused and left by Back to Main Menu, Continue of the "
       "saved slot, New Game, the players page and Quit; then a restart with the slot still "
       "there and Quit from the main menu"},
      {"lost_career", 1,
       "the first day lost and \"Try again\", then won; the second day lost three times "
       "(\"Try again\" twice, the last life lost), the game-over page, the high scores with "
       "the new score, back to the main menu and New Game, whose first day is played a while",
       kLongRunDrawEvery},
      {"tutorials", 1,
       "four won days from New Game, with the second tutorial before the third day and the "
       "third tutorial before the fifth, each played through; the fifth day played a while",
       kLongRunDrawEvery},
  };
  return runs;
}

const PlayedRun* FindPlayedRun(const std::string& name) {
  // The search is linear. The pointer points into the static list and stays valid for the whole
  // process.
  for (const PlayedRun& run : PlayedRuns())
    if (run.name == name)
      return &run;
  return nullptr;
}

std::string DemoFileName(const PlayedRun& run, int start) {
  // For example, career_day gives career_day.dmo, and the second start of menus gives menus.2.dmo.
  if (run.starts == 1)
    return run.name + ".dmo";
  return run.name + "." + std::to_string(start) + ".dmo";
}

} // namespace playrun
