// Reads the arrival tables of a day (a career level's "name_xml_customers") and the seats of
// its paths file ("name_xml_pathes").
#pragma once

#include "game/data/ArrivalLevel.h"

#include <string>
#include <vector>

class ConfigSource;
class CustomerCatalog;

class ArrivalLevelReader {
public:
  // catalog resolves the entries' guids and checks their ids; it may be null.
  ArrivalLevelReader(const ConfigSource& config, const CustomerCatalog* catalog)
      : mConfig(config), mCatalog(catalog) {}

  // Appends every "Level" of the file to levels. Refused whole, with a report, when the
  // file is missing or a level is unsound: a bad number, weights that sum to 0, an empty or
  // badly written list, a kind the catalogue lacks, or no scripted customer (the day would
  // end at once).
  bool ReadLevels(const std::string& fileName, std::vector<ArrivalLevel>& levels);

  // Replaces seats with the "Point" elements of the file, in file order. Refused, with a
  // report and seats unchanged, when the file is missing, has no point or a bad one.
  bool ReadSeats(const std::string& fileName, std::vector<CustomerSeat>& seats);

  // Reports each level that lets more customers in at once than there are seats; false
  // when there is one.
  static bool CheckSeats(const std::string& levelsFile, const std::vector<ArrivalLevel>& levels,
                         const std::string& seatsFile, const std::vector<CustomerSeat>& seats);

private:
  const ConfigSource& mConfig;
  const CustomerCatalog* mCatalog;
};
