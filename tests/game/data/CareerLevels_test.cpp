/*
 * Tests for CareerLevelReader, which reads a career list whose Level elements name level files.
 * From each level file it appends one CareerLevel per top-level Level, with that level's SubLevel
 * days. ReadCareer walks the list in file order, and ReadLevelFile handles a single file. A
 * missing or broken file makes the whole read fail, leaves the vector unchanged, and gives one
 * report naming file, line and element. Names are looked up in the pack before the loose folder.
 */
#include "game/data/CareerLevelReader.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using datatest::DataFolder;
using datatest::Names;
using datatest::Reports;

// The Level inside Other is not a career entry; only direct children of Levels count, which is why
// three levels result, two from level_1 and one from level_2.
const char* kCareer = R"(<?xml version="1.0"?>
<Levels>
  <Level xml="MainConfig/level_1.xml"/>
  <Other><Level xml="MainConfig/not_a_level.xml"/></Other>
  <Level xml="MainConfig/level_2.xml"/>
</Levels>)";

// Level 2 omits the background, upgrades and text files and still reads, while pathes, customers
// and avatar are refused when missing, as the broken cases show.
const char* kLevel1 = R"(<Levels>
  <Level id="1" name="Uptown" name_xml_bkgrd="bk.xml" name_xml_pathes="MainConfig/pathes_1.xml"
         name_xml_upgrades="MainConfig/upgr_1.xml" name_xml_text="MainConfig/text_1.xml"
         name_xml_customers="MainConfig/cust_1.xml" name_xml_avatar="MainConfig/avatar_1.xml">
    <SubLevel id="1" name="Monday" end_time="180" bk_goal="300" music="MUSIC_DAY"
              name_xml_stuff="MainConfig/stuff_1_1.xml" name_xml_cakes="cakes_1_1.xml"/>
    <SubLevel id="2" name="Tuesday" end_time="200" name_xml_stuff="MainConfig/stuff_1_2.xml"/>
    <Extra><SubLevel id="9" end_time="5" name_xml_stuff="x"/></Extra>
  </Level>
  <Level id="2" name="Harbour" name_xml_pathes="p2.xml" name_xml_customers="c2.xml"
         name_xml_avatar="a2.xml">
    <SubLevel id="7" name="Dock" end_time="60" name_xml_stuff="s2.xml"/>
  </Level>
</Levels>)";

const char* kLevel2 = R"(<Levels>
  <Level id="3" name="Castle" name_xml_pathes="p3.xml" name_xml_customers="c3.xml"
         name_xml_avatar="a3.xml">
    <SubLevel id="1" name="Gate" end_time="90" bk_goal="50" name_xml_stuff="s3.xml"/>
  </Level>
</Levels>)";

TEST(CareerLevelsTest, ReadsLevelFilesInCareerOrderWithTheirSubLevels) {
  DataFolder data;
  data.Write("MainConfig/levels_career.xml", kCareer);
  data.Write("MainConfig/level_1.xml", kLevel1);
  data.Write("MainConfig/level_2.xml", kLevel2);
  Reports reports;
  std::vector<CareerLevel> levels;
  ASSERT_TRUE(CareerLevelReader(data.Config()).ReadCareer("MainConfig/levels_career.xml", levels));
  EXPECT_TRUE(reports.Empty());
  ASSERT_EQ(levels.size(), 3u);

  const CareerLevel& uptown = levels[0];
  EXPECT_EQ(uptown.mId, 1);
  EXPECT_EQ(uptown.mName, "Uptown");
  EXPECT_EQ(uptown.mBackgroundFile, "bk.xml");
  EXPECT_EQ(uptown.mPathsFile, "MainConfig/pathes_1.xml");
  EXPECT_EQ(uptown.mUpgradesFile, "MainConfig/upgr_1.xml");
  EXPECT_EQ(uptown.mTextFile, "MainConfig/text_1.xml");
  EXPECT_EQ(uptown.mCustomersFile, "MainConfig/cust_1.xml");
  // The SubLevel nested deeper than Levels/Level is not one of the level's days.
  ASSERT_EQ(uptown.mSubLevels.size(), 2u);
  const SubLevel& monday = uptown.mSubLevels[0];
  EXPECT_EQ(monday.mId, 1);
  EXPECT_EQ(monday.mName, "Monday");
  EXPECT_EQ(monday.mEndTime, 180);
  EXPECT_EQ(monday.mBakerGoal, 300);
  // With no goal attribute the master goal reads as 0, as a missing bk_goal does.
  EXPECT_EQ(monday.mMasterGoal, 0);
  EXPECT_EQ(monday.mMusic, "MUSIC_DAY");
  EXPECT_EQ(monday.mEquipmentFile, "MainConfig/stuff_1_1.xml");
  EXPECT_EQ(monday.mCakesFile, "cakes_1_1.xml");
  // The avatar and paths files come from the parent Level's attributes, since the SubLevel names
  // neither.
  EXPECT_EQ(monday.mHeroineFile, "MainConfig/avatar_1.xml");
  EXPECT_EQ(monday.mPathsFile, "MainConfig/pathes_1.xml");
  // None of the level's files fill mFileNames here.
  for (const std::string& name : monday.mFileNames)
    EXPECT_EQ(name, "");
  // A missing goal reads as 0.
  EXPECT_EQ(uptown.mSubLevels[1].mBakerGoal, 0);
  EXPECT_EQ(uptown.mSubLevels[1].mName, "Tuesday");

  // Each sub-level takes the files of the level read last before it.
  ASSERT_EQ(levels[1].mSubLevels.size(), 1u);
  EXPECT_EQ(levels[1].mSubLevels[0].mHeroineFile, "a2.xml");
  EXPECT_EQ(levels[1].mSubLevels[0].mPathsFile, "p2.xml");
  EXPECT_EQ(levels[2].mName, "Castle");
  // SubLevel ids restart in each level: Castle's id 1 does not clash with Monday's id 1.
  EXPECT_EQ(levels[2].mSubLevels[0].mId, 1);
}

// The loose list names only level_2, and the packed list names level_1 and level_2. Getting three
// levels shows that the packed list was used, that level_1 came from the pack alone, and that
// level_2, absent from the pack, was read from the loose file.
TEST(CareerLevelsTest, ThePackIsAskedBeforeTheLooseFile) {
  DataFolder data;
  data.Write("MainConfig/levels_career.xml",
             "<Levels><Level xml=\"MainConfig/level_2.xml\"/></Levels>");
  data.Write("MainConfig/level_2.xml", kLevel2);
  // The packed list sits under the same name as the loose one, so only the lookup order decides
  // which is read.
  data.WritePacked("MainConfig/levels_career.xml",
                   "<Levels><Level xml=\"MainConfig/level_1.xml\"/>"
                   "<Level xml=\"MainConfig/level_2.xml\"/></Levels>");
  data.WritePacked("MainConfig/level_1.xml", kLevel1);
  data.OpenPack();
  Reports reports;
  std::vector<CareerLevel> levels;
  // The list and level 1 come from the pack; level 2 is only a loose file.
  ASSERT_TRUE(CareerLevelReader(data.Config()).ReadCareer("MainConfig/levels_career.xml", levels));
  EXPECT_TRUE(reports.Empty());
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].mName, "Uptown");
  EXPECT_EQ(levels[2].mName, "Castle");
}

// Each broken level file is refused whole, with a report naming the file, line and element.
TEST(CareerLevelsTest, BrokenLevelFilesAreRefusedWithTheirPlace) {
  const std::string level =
      R"(<Level id="1" name="L" name_xml_pathes="p" name_xml_customers="c" name_xml_avatar="a">)";
  struct Case {
    const char* what;
    std::string text;
    std::vector<const char*> named;
  } cases[] = {
      {"sub-levels but no level",
       "<Levels>\n<SubLevel id=\"1\" end_time=\"5\" name_xml_stuff=\"s\"/></Levels>",
       {"level_x.xml", "no Level"}},
      {"zero day length",
       "<Levels>" + level +
           "\n<SubLevel id=\"1\" end_time=\"0\" name_xml_stuff=\"s\"/></Level></Levels>",
       {"level_x.xml", "line 2", "SubLevel", "\"end_time\" is 0"}},
      {"missing day length",
       "<Levels>" + level + "<SubLevel id=\"1\" name_xml_stuff=\"s\"/></Level></Levels>",
       {"SubLevel", "\"end_time\" is missing"}},
      {"digits followed by other text",
       "<Levels>" + level +
           "<SubLevel id=\"1\" end_time=\"90s\" name_xml_stuff=\"s\"/></Level></Levels>",
       {"SubLevel", "\"90s\", not a whole number"}},
      {"negative goal",
       "<Levels>" + level +
           "<SubLevel id=\"1\" end_time=\"9\" bk_goal=\"-5\" "
           "name_xml_stuff=\"s\"/></Level></Levels>",
       {"SubLevel", "\"bk_goal\" is -5"}},
      {"no environment file",
       "<Levels>" + level + "<SubLevel id=\"1\" end_time=\"9\"/></Level></Levels>",
       {"SubLevel", "\"name_xml_stuff\" is missing"}},
      {"level without its customers file",
       "<Levels>\n<Level id=\"1\" name_xml_pathes=\"p\" name_xml_avatar=\"a\">"
       "<SubLevel id=\"1\" end_time=\"5\" name_xml_stuff=\"s\"/></Level></Levels>",
       {"line 2", "Level", "\"name_xml_customers\" is missing"}},
      {"level without days",
       "<Levels>\n" + level + "</Level></Levels>",
       {"line 2", "Level", "has no SubLevel"}},
      {"no level at all", "<Levels></Levels>", {"level_x.xml", "no Level"}},
      {"syntax error",
       "<Levels>" + level + "\n\n<SubLevel id=\"1\" end_time=\"5\" <</Level></Levels>",
       {"level_x.xml", "line 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    data.Write("level_x.xml", c.text);
    Reports reports;
    // Pre-sized to one entry, so a refused file must neither append nor clear.
    std::vector<CareerLevel> levels(1);
    EXPECT_FALSE(CareerLevelReader(data.Config()).ReadLevelFile("level_x.xml", levels));
    EXPECT_EQ(levels.size(), 1u);
    std::string report = reports.Only();
    EXPECT_TRUE(Names(report, c.named)) << report;
  }
}

TEST(CareerLevelsTest, ALevelHoldsAtMostTwelveDays) {
  std::string text =
      R"(<Levels><Level id="1" name_xml_pathes="p" name_xml_customers="c" name_xml_avatar="a">)";
  for (int i = 1; i <= 13; ++i)
    text += "\n<SubLevel id=\"" + std::to_string(i) + "\" end_time=\"5\" name_xml_stuff=\"s\"/>";
  DataFolder data;
  data.Write("twelve.xml", text + "</Level></Levels>");
  Reports reports;
  std::vector<CareerLevel> levels;
  EXPECT_FALSE(CareerLevelReader(data.Config()).ReadLevelFile("twelve.xml", levels));
  EXPECT_TRUE(Names(reports.Only(), {"twelve.xml", "line 14", "12 sub-levels"}));
}

// level_2.xml is never written here, so the career fails on it, and the records from level_1, read
// first, are not kept either.
TEST(CareerLevelsTest, ACareerWithAMissingOrBrokenLevelFileAddsNothing) {
  DataFolder data;
  data.Write("MainConfig/levels_career.xml", kCareer);
  data.Write("MainConfig/level_1.xml", kLevel1);
  Reports reports;
  std::vector<CareerLevel> levels;
  EXPECT_FALSE(CareerLevelReader(data.Config()).ReadCareer("MainConfig/levels_career.xml", levels));
  EXPECT_TRUE(levels.empty());
  EXPECT_TRUE(Names(reports.Only(), {"MainConfig/level_2.xml", "missing"}));

  reports.Clear();
  // A career list that does not exist at all.
  EXPECT_FALSE(CareerLevelReader(data.Config()).ReadCareer("MainConfig/none.xml", levels));
  EXPECT_TRUE(Names(reports.Only(), {"MainConfig/none.xml", "missing"}));

  reports.Clear();
  data.Write("MainConfig/empty.xml", "<Levels><Level/></Levels>");
  EXPECT_FALSE(CareerLevelReader(data.Config()).ReadCareer("MainConfig/empty.xml", levels));
  EXPECT_TRUE(
      Names(reports.Only(), {"MainConfig/empty.xml", "line 1", "Level", "\"xml\" is missing"}));
  EXPECT_TRUE(levels.empty());
}

} // namespace
