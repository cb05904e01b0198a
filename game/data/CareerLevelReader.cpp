/*
 * Reads the career list and the level files it names into CareerLevel records, each with its
 * SubLevel days. ReadCareer walks the list's Level elements and collects their "xml" file names,
 * then calls ReadLevelFile on each. ReadLevelFile walks one file's start elements, building levels
 * and attaching each SubLevel to the latest Level read. Both collect into a local vector and
 * append to the caller's only when everything read is sound, so a failure leaves the output
 * unchanged.
 */
#include "game/data/CareerLevelReader.h"

#include "game/data/AttributeReader.h"
#include "game/data/DataError.h"
#include "game/data/DataFileWalk.h"

bool CareerLevelReader::ReadCareer(const std::string& fileName, std::vector<CareerLevel>& levels) {
  std::vector<std::string> levelFiles;
  // Elements of other sections or names are passed over with true; a Level without "xml" is
  // reported and its callback answers false.
  bool sound = WalkStartElements(mConfig, fileName, [&](const Lark::XMLItem& item, int line) {
    if (item.section != "Levels" || item.value != "Level")
      return true;
    AttributeReader reader(fileName, line, item);
    levelFiles.push_back(reader.RequiredText("xml"));
    if (!reader.Ok())
      ReportDataError(reader.Error());
    return reader.Ok();
  });
  if (!sound)
    return false;
  if (levelFiles.empty()) {
    ReportDataError(DataErrorText(fileName, 0, "Levels", "the career names no level file"));
    return false;
  }
  std::vector<CareerLevel> read;
  for (const std::string& levelFile : levelFiles)
    sound = ReadLevelFile(levelFile, read) && sound;
  if (!sound)
    return false;
  levels.insert(levels.end(), read.begin(), read.end());
  return true;
}

bool CareerLevelReader::ReadLevelFile(const std::string& fileName,
                                      std::vector<CareerLevel>& levels) {
  std::vector<CareerLevel> read;
  // lines holds each Level's line in step with read, for the message about a level with no
  // SubLevel.
  std::vector<int> lines;
  // The level's heroine and paths files go into each of its sub-levels.
  std::string heroineFile;
  std::string pathsFile;
  bool sound = WalkStartElements(mConfig, fileName, [&](const Lark::XMLItem& item, int line) {
    AttributeReader reader(fileName, line, item);
    if (item.section == "Levels" && item.value == "Level") {
      CareerLevel level;
      level.mId = reader.Int("id", 0);
      level.mName = reader.Text("name");
      level.mBackgroundFile = reader.Text("name_xml_bkgrd");
      level.mPathsFile = reader.RequiredText("name_xml_pathes");
      level.mUpgradesFile = reader.Text("name_xml_upgrades");
      level.mTextFile = reader.Text("name_xml_text");
      level.mCustomersFile = reader.RequiredText("name_xml_customers");
      heroineFile = reader.RequiredText("name_xml_avatar");
      // Each SubLevel copies these two names when it is read, so it takes them from the nearest
      // Level above it in the file.
      pathsFile = level.mPathsFile;
      read.push_back(level);
      lines.push_back(line);
    } else if (item.section == "Levels/Level" && item.value == "SubLevel") {
      if (read.empty()) {
        reader.Fail("a SubLevel comes before any Level of the file");
      } else if (read.back().mSubLevels.size() >= kProgressCells) {
        reader.Fail("the level already has " + std::to_string(kProgressCells) +
                    " sub-levels, the most a level can have");
      }
      // The attributes are still read after an order or count refusal, but only the first problem
      // is kept, and the record is added only when nothing was refused.
      SubLevel sub;
      sub.mId = reader.Int("id", 0);
      sub.mName = reader.Text("name");
      // end_time must be 1 to 86400 seconds; bk_goal defaults to 0 and may run from 0 to
      // kMaxDataMoney.
      sub.mEndTime = reader.RequiredInt("end_time", 1, kMaxDataSeconds);
      sub.mEquipmentFile = reader.RequiredText("name_xml_stuff");
      sub.mCakesFile = reader.Text("name_xml_cakes");
      sub.mBakerGoal = reader.Int("bk_goal", 0, 0, kMaxDataMoney);
      sub.mMasterGoal = 0;
      sub.mHeroineFile = heroineFile;
      sub.mPathsFile = pathsFile;
      sub.mMusic = reader.Text("music");
      if (reader.Ok())
        read.back().mSubLevels.push_back(sub);
    }
    if (!reader.Ok())
      ReportDataError(reader.Error());
    return reader.Ok();
  });
  if (!sound)
    return false;
  if (read.empty()) {
    ReportDataError(DataErrorText(fileName, 0, "Levels", "the file holds no Level"));
    return false;
  }
  // Every Level needs at least one SubLevel; the first empty one is reported at its own line and
  // the whole file is refused.
  for (size_t i = 0; i < read.size(); ++i) {
    const CareerLevel& level = read[i];
    if (level.mSubLevels.empty()) {
      ReportDataError(DataErrorText(fileName, lines[i], "Level",
                                    "level " + std::to_string(level.mId) + " (\"" + level.mName +
                                        "\") has no SubLevel"));
      return false;
    }
  }
  levels.insert(levels.end(), read.begin(), read.end());
  return true;
}
