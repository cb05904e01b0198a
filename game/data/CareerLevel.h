// The level records of the career: a level names its level-wide files and lists its
// sub-levels, the playable days. A SubLevel also describes the current day to the boards
// and screens, which receive copies.
#pragma once

#include <array>
#include <string>
#include <vector>

// Every level has a row of this many progress cells; cell k belongs to sub-level k + 1.
constexpr int kProgressCells = 12;

struct SubLevel {
  // Picks the arrival table of this id in the level's customers file.
  int mId = 0;
  // The day's name on the career board.
  std::string mName;
  // Created empty; no file fills them.
  std::array<std::string, 8> mFileNames;
  // The day's length in seconds.
  int mEndTime = 0;
  // The day's money goal; the day is failed when the takings stay below it.
  int mBakerGoal = 0;
  // Always 0: no file gives it.
  int mMasterGoal = 0;
  // "name_xml_cakes": read by nothing.
  std::string mCakesFile;
  // "name_xml_stuff": the day's environment file (machines and room).
  std::string mEquipmentFile;
  // The level's "name_xml_avatar".
  std::string mHeroineFile;
  // The level's "name_xml_pathes": walk graph and seats.
  std::string mPathsFile;
  // Music entry of the day's fade-in.
  std::string mMusic;
};

struct CareerLevel {
  int mId = 0;
  std::string mName;
  // "name_xml_bkgrd": read by nothing.
  std::string mBackgroundFile;
  // "name_xml_pathes": the customer seats of a career day.
  std::string mPathsFile;
  // "name_xml_text": the level start and end panels.
  std::string mTextFile;
  // "name_xml_customers": the arrival tables of a career day.
  std::string mCustomersFile;
  // "name_xml_upgrades": the equipment upgrades applied to the level's environment.
  std::string mUpgradesFile;
  // At most kProgressCells, in file order.
  std::vector<SubLevel> mSubLevels;
};

// A level of the second list (mode 1). No file of the game fills this list.
struct VariantLevel {
  std::vector<int> mValues;
  std::string mName;
  std::string mSeatsFile;
  std::string mTextFile;
  // 0..2, set by the choice dialog; picks one of the customer files.
  int mChoice = 0;
  std::array<std::string, 3> mCustomerFiles;
  std::vector<SubLevel> mSubLevels;
};
