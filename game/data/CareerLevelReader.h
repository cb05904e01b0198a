// Reads the career: the list "MainConfig/levels_career.xml" names the level files in career
// order; each level file holds "Level" elements with their "SubLevel" days.
#pragma once

#include "game/data/CareerLevel.h"

#include <string>
#include <vector>

class ConfigSource;

class CareerLevelReader {
public:
  explicit CareerLevelReader(const ConfigSource& config) : mConfig(config) {}

  // Reads the list and every level file it names. The levels are appended to levels only
  // when every file is sound; otherwise each problem is reported and levels is unchanged.
  bool ReadCareer(const std::string& fileName, std::vector<CareerLevel>& levels);
  // Reads one level file; its levels are appended only when the whole file is sound.
  bool ReadLevelFile(const std::string& fileName, std::vector<CareerLevel>& levels);

private:
  const ConfigSource& mConfig;
};
