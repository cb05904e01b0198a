/*
 * Tests how GameData moves through career and variant days, finds the open cell of a progress row,
 * reports positions outside its lists, and loads levels and catalogues through its configuration.
 * The Career helper builds a GameData whose progress-cell callback reads the test's own rows map,
 * so a test sets rows first and then calls AdvanceSubLevel or GetCurrentSubLevel. A Reports object
 * declared in a test is what the checks read reports from.
 */
#include "game/data/GameData.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using datatest::Names;
using datatest::Reports;
using Cells = GameData::ProgressCells;

// Fills every cell with rest, then overwrites the leading cells with first; Row({1, 0}) gives 1,
// 0, -1, -1 and so on. first must not hold more values than the cells have room for, since the
// writes are not bounds-checked.
Cells Row(std::initializer_list<int> first, int rest = -1) {
  Cells cells;
  cells.fill(rest);
  size_t i = 0;
  for (int v : first)
    cells[i++] = v;
  return cells;
}

// Sub-levels are numbered from 1 and named "L<id>D<day>", so the last day of Level(2, 5) is
// "L2D5"; the tests tell where advancing landed by this name.
CareerLevel Level(int id, int days) {
  CareerLevel level;
  level.mId = id;
  for (int d = 1; d <= days; ++d) {
    SubLevel sub;
    sub.mId = d;
    sub.mName = "L" + std::to_string(id) + "D" + std::to_string(d);
    level.mSubLevels.push_back(sub);
  }
  return level;
}

// A game with the given career and the player's rows by level (untouched rows: all -1).
struct Career {
  // Each level's id is its index in days, so Career({3, 12, 12}) makes levels 0, 1 and 2 with 3,
  // 12 and 12 days.
  explicit Career(std::vector<int> days) {
    for (size_t i = 0; i < days.size(); ++i)
      data.mCareerLevels.push_back(Level(int(i), days[i]));
    // The callback captures this, so a Career must stay where it was built: a copy's data would
    // still read the original's rows. Rows changed after construction are seen by the next call.
    data.mProgressCells = [this](int level) {
      auto found = rows.find(level);
      // A level with no entry in rows reads as untouched, every cell -1.
      return found == rows.end() ? Row({}) : found->second;
    };
  }
  GameData data;
  std::map<int, Cells> rows;
};

// FindOpenCell gives the index of the last 0 cell (1, 1, 0, 0 gives 3), -2 when every cell is 1,
// and -1 when no cell is 0 but some are -1.
TEST(GameDataTest, FindsTheLastOpenCellOfARow) {
  EXPECT_EQ(GameData::FindOpenCell(Row({1, 1, 0, 0, -1})), 3);
  EXPECT_EQ(GameData::FindOpenCell(Row({}, 1)), -2);
  EXPECT_EQ(GameData::FindOpenCell(Row({1, 1})), -1);
  EXPECT_EQ(GameData::FindOpenCell(Row({})), -1);
}

// Day 3 of a 12-day level moves to day 4 in the same level, and the returned SubLevel is empty
// because no level was crossed.
TEST(GameDataTest, AdvancingWithinALevelMovesOneDayAndAnswersEmpty) {
  Career career({12, 12});
  career.data.mSubLevel = 3;
  SubLevel answer = career.data.AdvanceSubLevel();
  EXPECT_EQ(answer.mName, "");
  EXPECT_EQ(career.data.mLevel, 0);
  EXPECT_EQ(career.data.mSubLevel, 4);
  EXPECT_EQ(career.data.GetCurrentSubLevel().mName, "L0D4");
}

TEST(GameDataTest, AdvancingPastALevelGoesToTheNextLevelsOpenDay) {
  // Untouched next row: its first day.
  Career fresh({12, 12});
  // Day 12 is level 0's last, and level 1's row is untouched, so advancing lands on its day 1.
  fresh.data.mSubLevel = 12;
  EXPECT_EQ(fresh.data.AdvanceSubLevel().mName, "L1D1");
  EXPECT_EQ(fresh.data.mLevel, 1);
  EXPECT_EQ(fresh.data.mSubLevel, 1);

  // Done cells and the last open cell at index 4: day 5. A finished level is skipped.
  Career resumed({3, 12, 12});
  // From day 3, the last of level 0, level 1 is all 1 and is passed over; level 2's last 0 is at
  // index 4, which is day 5.
  resumed.rows[1] = Row({}, 1);
  resumed.rows[2] = Row({1, 1, 1, 1, 0, 1}, 1);
  resumed.data.mSubLevel = 3;
  EXPECT_EQ(resumed.data.AdvanceSubLevel().mName, "L2D5");
  EXPECT_EQ(resumed.data.mLevel, 2);
  EXPECT_EQ(resumed.data.mSubLevel, 5);
}

TEST(GameDataTest, AdvancingPastAFinishedCareerStopsAtItsLastDay) {
  // Both levels are finished, so advancing from level 0's last day stops on the career's last day,
  // L1D3.
  Career career({2, 3});
  career.rows[0] = Row({}, 1);
  career.rows[1] = Row({}, 1);
  career.data.mSubLevel = 2;
  EXPECT_EQ(career.data.AdvanceSubLevel().mName, "L1D3");
  EXPECT_EQ(career.data.mLevel, 1);
  EXPECT_EQ(career.data.mSubLevel, 3);
  // Again from the last day: still there, no endless search.
  EXPECT_EQ(career.data.AdvanceSubLevel().mName, "L1D3");
  EXPECT_EQ(career.data.mSubLevel, 3);

  // From the last level with an open day left behind: back to that day.
  career.rows[1] = Row({1, 0, 1}, 1);
  EXPECT_EQ(career.data.AdvanceSubLevel().mName, "L1D2");
}

TEST(GameDataTest, TheVariantListStopsAtItsLastDay) {
  GameData data;
  VariantLevel variant;
  variant.mSubLevels = Level(5, 3).mSubLevels;
  data.mVariantLevels.push_back(variant);
  // Mode 1 reads the variant list; from day 2 of 3 it moves to day 3, and a second advance stays
  // there.
  data.mMode = 1;
  data.mSubLevel = 2;
  EXPECT_EQ(data.AdvanceSubLevel().mName, "L5D3");
  EXPECT_EQ(data.AdvanceSubLevel().mName, "L5D3");
  EXPECT_EQ(data.mSubLevel, 3);
}

// Positions outside the lists (an empty variant list, a level or day past the career)
// give an empty day with a report instead of reading past a list.
TEST(GameDataTest, PositionsOutsideTheListsAreReportedNotRead) {
  Reports reports;
  GameData data;
  data.mMode = 1;
  data.mSubLevel = 1;
  EXPECT_FALSE(data.HasCurrentSubLevel());
  EXPECT_EQ(data.GetCurrentSubLevel().mName, "");
  // With no variant entries, the single report names both the variant list and level 0.
  EXPECT_TRUE(Names(reports.Only(), {"variant", "level 0"}));
  reports.Clear();
  EXPECT_EQ(data.AdvanceSubLevel().mName, "");
  // Advancing from the same missing position gives an empty day and exactly one report.
  EXPECT_EQ(reports.Texts().size(), 1u);

  Career career({2});
  reports.Clear();
  // Day 3 of a level that has only 2 days.
  career.data.mSubLevel = 3;
  EXPECT_FALSE(career.data.HasCurrentSubLevel());
  EXPECT_EQ(career.data.GetCurrentSubLevel().mName, "");
  EXPECT_TRUE(Names(reports.Only(), {"sub-level 3", "level 0"}));

  reports.Clear();
  GameData empty;
  // A GameData with no career levels reports the career itself.
  EXPECT_EQ(empty.AdvanceSubLevel().mName, "");
  EXPECT_TRUE(Names(reports.Only(), {"career"}));

  // Other modes have no list: an empty day, nothing to report.
  reports.Clear();
  // Mode 2 reads neither list: the day is empty, mSubLevel still goes from 1 to 2, and nothing is
  // reported.
  career.data.mMode = 2;
  career.data.mSubLevel = 1;
  EXPECT_EQ(career.data.GetCurrentSubLevel().mName, "");
  EXPECT_EQ(career.data.AdvanceSubLevel().mName, "");
  EXPECT_EQ(career.data.mSubLevel, 2);
  EXPECT_TRUE(reports.Empty());
}

TEST(GameDataTest, LoadsTheCareerThroughItsConfiguration) {
  datatest::DataFolder folder;
  folder.Write("MainConfig/levels_career.xml", "<Levels><Level xml=\"l.xml\"/></Levels>");
  folder.Write("l.xml", R"(<Levels><Level id="4" name_xml_pathes="p" name_xml_customers="c"
      name_xml_avatar="a"><SubLevel id="1" name="One" end_time="5" name_xml_stuff="s"/></Level></Levels>)");
  GameData data;
  // Points the configuration at the folder's loose files, where both XML files below were written.
  data.GetConfig().SetLooseFolder(folder.LooseFolder());
  Reports reports;
  ASSERT_TRUE(data.LoadCareerLevels("MainConfig/levels_career.xml"));
  ASSERT_TRUE(data.LoadCareerLevelFile("l.xml"));
  EXPECT_TRUE(reports.Empty());
  // After both loads the career holds two levels, and level 0 day 1 is the "One" sub-level from
  // l.xml.
  ASSERT_EQ(data.mCareerLevels.size(), 2u);
  data.mSubLevel = 1;
  EXPECT_EQ(data.GetCurrentSubLevel().mName, "One");
  // Loading leaves the position at mode 0, level 0, with mNoPlayer false.
  EXPECT_EQ(data.mMode, 0);
  EXPECT_EQ(data.mLevel, 0);
  EXPECT_FALSE(data.mNoPlayer);
}

// Each catalogue is read through the data's configuration: the pack's entry before the
// loose file of the same name.
TEST(GameDataTest, LoadsTheCataloguesFromThePackBeforeTheLooseFiles) {
  // Builds five Image elements sharing one image, one per listed state, which go inside each
  // customer below.
  std::string states;
  for (const char* state : {"ID_NORMAL", "ID_MENU", "ID_HAPPY", "ID_BORED", "ID_EATING"})
    states += std::string("<Image id=\"") + state +
              "\" img=\"IMAGE_SAM\" cols=\"1\" rows=\"1\" xdec=\"0\" ydec=\"0\" scale=\"1\"/>";
  datatest::DataFolder folder;
  folder.Write("MainConfig/cakes.xml", "<Cakes><Zeri id=\"0\" name=\"Loose\"/></Cakes>");
  // The same path is written both loose and packed with different names, so the name that comes
  // back shows which source was read.
  folder.WritePacked("MainConfig/cakes.xml", "<Cakes><Zeri id=\"0\" name=\"Packed\"/></Cakes>");
  folder.Write("MainConfig/customers.xml", "<Customers><Customer id=\"1\" name=\"Loose\">" +
                                               states + "</Customer></Customers>");
  folder.WritePacked("MainConfig/customers.xml", "<Customers><Customer id=\"1\" name=\"Packed\">" +
                                                     states + "</Customer></Customers>");
  // Packed entries are written before OpenPack; the opened pack is then handed to the data below.
  folder.OpenPack();
  GameData data;
  data.SetConfigPack(folder.Config().GetPack());
  data.GetConfig().SetLooseFolder(folder.LooseFolder());
  Reports reports;
  ASSERT_TRUE(data.LoadCakes("MainConfig/cakes.xml"));
  ASSERT_TRUE(data.LoadCustomers("MainConfig/customers.xml"));
  EXPECT_TRUE(reports.Empty());
  EXPECT_EQ(data.mZeriCatalog.mTypes[0]->mName, "Packed");
  EXPECT_EQ(data.mCustomerCatalog.FindById(1)->mName, "Packed");

  // Without the pack the loose files are read.
  GameData loose;
  loose.GetConfig().SetLooseFolder(folder.LooseFolder());
  ASSERT_TRUE(loose.LoadCakes("MainConfig/cakes.xml"));
  ASSERT_TRUE(loose.LoadCustomers("MainConfig/customers.xml"));
  EXPECT_EQ(loose.mZeriCatalog.mTypes[0]->mName, "Loose");
  EXPECT_EQ(loose.mCustomerCatalog.FindById(1)->mName, "Loose");
  // A path in neither source gives false and one report naming the path and "missing".
  EXPECT_FALSE(loose.LoadCustomers("MainConfig/none.xml"));
  EXPECT_TRUE(Names(reports.Only(), {"MainConfig/none.xml", "missing"}));
}

} // namespace
