/*
 * Linear scans over a day's arrival levels: one finds the level governing a moment plus the next
 * start, the other finds a level's position by id.
 */
#include "game/data/ArrivalLevel.h"

int FindArrivalLevelAtTime(const std::vector<ArrivalLevel>& levels, float seconds,
                           float& nextStart) {
  int current = -1;
  nextStart = -1;
  for (size_t i = 0; i < levels.size(); ++i) {
    float start = float(levels[i].mStartTime);
    // The second test makes level 0 answer before its own start. For starts 10 and 60, second 5
    // gives 0 with nextStart 60.
    if (seconds >= start || (i == 0 && seconds < start)) {
      current = int(i);
      if (i + 1 < levels.size())
        nextStart = float(levels[i + 1].mStartTime);
    }
  }
  return current;
}

int FindArrivalLevelById(const std::vector<ArrivalLevel>& levels, int id) {
  int found = -1;
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].mId == id)
      found = int(i);
  return found;
}
