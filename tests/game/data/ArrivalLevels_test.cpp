/*
 * Tests for ArrivalLevelReader, which reads a file of Level elements into ArrivalLevel records and
 * a path file into CustomerSeat records, and for the lookups that pick a level by time or by id.
 * Fixture loads a catalog with kind 1 ("boy", 2 layers) and kind 3 ("granny", 3 layers). Levels()
 * writes cust.xml and reads it, by default resolving ids and guids through that catalog. Each
 * refused file must make the read fail, leave the caller's vector as it was, and produce one
 * report that carries the listed text fragments.
 */
#include "game/data/ArrivalLevelReader.h"
#include "game/data/CustomerCatalog.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using datatest::DataFolder;
using datatest::Names;
using datatest::Reports;

// Builds one catalog Customer with all five state Images, so the kind loads; kinds differ only in
// id, guid and max_layers.
std::string Kind(int id, const std::string& guid, int maxLayers) {
  std::string text = "<Customer id=\"" + std::to_string(id) + "\" guid=\"" + guid +
                     "\" max_layers=\"" + std::to_string(maxLayers) + "\">";
  for (const char* state : {"ID_NORMAL", "ID_MENU", "ID_HAPPY", "ID_BORED", "ID_EATING"})
    text += std::string("<Image id=\"") + state +
            "\" img=\"IMAGE_SAM\" cols=\"1\" rows=\"1\" xdec=\"0\" ydec=\"0\" scale=\"1\"/>";
  return text + "</Customer>";
}

struct Fixture {
  // A failed catalog load is recorded as a test failure, but construction goes on.
  Fixture() {
    folder.Write("MainConfig/customers.xml",
                 "<Customers>" + Kind(1, "boy", 2) + Kind(3, "granny", 3) + "</Customers>");
    EXPECT_TRUE(catalog.Load(folder.Config(), "MainConfig/customers.xml"));
  }
  // Each call overwrites cust.xml. With withCatalog false the reader gets nullptr, so no kind is
  // looked up and order sizes keep the default of 5, as the second test shows.
  bool Levels(const std::string& text, std::vector<ArrivalLevel>& levels, bool withCatalog = true) {
    folder.Write("cust.xml", text);
    return ArrivalLevelReader(folder.Config(), withCatalog ? &catalog : nullptr)
        .ReadLevels("cust.xml", levels);
  }
  DataFolder folder;
  Reports reports;
  CustomerCatalog catalog;
};

// An entry with both percentage and time counts twice, once as a chance and once as a scripted
// order. The Customer with neither id nor guid enters the script as kind -1 and adds no chance.
// Note inside a Level and Other under Levels are passed over without a report. The cakeoven Gnome
// has no time, yet its visit still comes 4 s after the froster visit, all of it from the Customer
// time between them.
const char* kLevels = R"(<Levels>
  <Level id="1" time="0" min_time_toarrive="2.5" max_time_toarrive="6" max_on_level="3">
    <Customer guid="boy" percentage="60" zeri="0,50;2,25;" frost="1,100;" get_display="0" time="5"/>
    <Customer id="3" percentage="40" decor="0,10;" time="3"/>
    <Gnome guid="froster" time="2" num="1"/>
    <Customer time="4" max_layers="5"/>
    <Note/>
    <Gnome guid="cakeoven" num="2"/>
  </Level>
  <Other id="9"/>
  <Level id="2" time="100" min_time_toarrive="1" max_time_toarrive="1" max_on_level="1">
    <Customer id="1" time="0"/>
  </Level>
</Levels>)";

TEST(ArrivalLevelsTest, ReadsLevelsWithTheirScriptOrdersAndGnomes) {
  Fixture f;
  std::vector<ArrivalLevel> levels;
  ASSERT_TRUE(f.Levels(kLevels, levels));
  EXPECT_TRUE(f.reports.Empty());
  ASSERT_EQ(levels.size(), 2u);
  const ArrivalLevel& level = levels[0];
  EXPECT_EQ(level.mId, 1);
  EXPECT_EQ(level.mStartTime, 0);
  EXPECT_FLOAT_EQ(level.mMinDelay, 2.5f);
  EXPECT_FLOAT_EQ(level.mMaxDelay, 6);
  EXPECT_EQ(level.mMaxOnLevel, 3);
  // Chances keep file order; the guid names kind 1.
  EXPECT_EQ(level.mChances, (std::vector<std::pair<int, int>>{{1, 60}, {3, 40}}));
  // Script, orders and gnome visits are stored last entry first.
  EXPECT_EQ(level.mScripted, (std::vector<std::pair<int, int>>{{-1, 4}, {3, 3}, {1, 5}}));
  ASSERT_EQ(level.mOrderSpecs.size(), 3u);
  // Index 2 because order specs are stored last entry first, so the first Customer in the file
  // becomes the last spec.
  const OrderSpec& boy = level.mOrderSpecs[2];
  EXPECT_EQ(boy.mCustomerId, 1);
  EXPECT_EQ(boy.mZeriWeights, (PointList{{0, 50}, {2, 25}}));
  EXPECT_EQ(boy.mFrostWeights, (PointList{{1, 100}}));
  EXPECT_TRUE(boy.mDecorWeights.empty());
  EXPECT_EQ(boy.mGetDisplay, 0);
  EXPECT_EQ(boy.mMaxLayers, 2); // the kind's
  // Kind 3 gives 3 layers; with no get_display attribute the spec keeps 20.
  EXPECT_EQ(level.mOrderSpecs[1].mMaxLayers, 3);
  EXPECT_EQ(level.mOrderSpecs[1].mGetDisplay, 20);
  // The last Customer names no kind, so it reads as -1 and keeps its own max_layers of 5.
  EXPECT_EQ(level.mOrderSpecs[0].mCustomerId, -1);
  EXPECT_EQ(level.mOrderSpecs[0].mMaxLayers, 5);
  // The first visit comes 10 s into the level (5 + 3 + 2), the second 4 s after it.
  ASSERT_EQ(level.mGnomeVisits.size(), 2u);
  EXPECT_EQ(level.mGnomeVisits[1].mTime, 10);
  EXPECT_EQ(level.mGnomeVisits[1].mGuid, "froster");
  EXPECT_EQ(level.mGnomeVisits[1].mNum, 1);
  EXPECT_EQ(level.mGnomeVisits[0].mTime, 4);
  EXPECT_EQ(level.mGnomeVisits[0].mGuid, "cakeoven");
  EXPECT_EQ(level.mGnomeVisits[0].mNum, 2);

  // Level 2's only Customer has a time and no percentage, so it adds a scripted entry and no
  // chance.
  EXPECT_EQ(levels[1].mStartTime, 100);
  EXPECT_TRUE(levels[1].mChances.empty());
  EXPECT_EQ(levels[1].mScripted, (std::vector<std::pair<int, int>>{{1, 0}}));
}

// Kind 3 in the catalog has 3 layers, but without a catalog the spec cannot take that value and
// stays at 5.
TEST(ArrivalLevelsTest, WithoutACatalogueOrderSizesKeepTheirDefault) {
  Fixture f;
  std::vector<ArrivalLevel> levels;
  ASSERT_TRUE(f.Levels(R"(<Levels><Level id="1" time="0" min_time_toarrive="1"
      max_time_toarrive="2" max_on_level="1"><Customer id="3" time="1"/></Level></Levels>)",
                       levels, false));
  EXPECT_EQ(levels[0].mOrderSpecs[0].mMaxLayers, 5);
}

TEST(ArrivalLevelsTest, BrokenLevelsAreRefusedWhole) {
  const std::string level =
      "<Levels>\n<Level id=\"1\" time=\"0\" min_time_toarrive=\"1\" max_time_toarrive=\"2\" "
      "max_on_level=\"2\">\n";
  const std::string scripted = "<Customer id=\"1\" time=\"1\"/>\n";
  struct Case {
    const char* what;
    std::string text;
    // Text fragments the single report must contain.
    std::vector<const char*> named;
  } cases[] = {
      {"no scripted customer",
       level + "<Customer id=\"1\" percentage=\"100\"/></Level></Levels>",
       {"cust.xml", "line 2", "Level", "no Customer with a \"time\""}},
      {"weights that sum to 0",
       level + scripted + "<Customer id=\"1\" time=\"2\" zeri=\"0,0;1,0;\"/></Level></Levels>",
       {"line 4", "Customer", "\"zeri\" has weights that sum to 0"}},
      {"a list without its last ';'",
       level + "<Customer id=\"1\" time=\"2\" frost=\"0,50;1,50\"/></Level></Levels>",
       {"line 3", "Customer", "\"frost\"", "after the last ';'"}},
      {"an empty part list",
       level + "<Customer id=\"1\" time=\"2\" decor=\";\"/></Level></Levels>",
       {"Customer", "\"decor\""}},
      {"a list of no entry",
       level + "<Customer id=\"1\" time=\"2\" decor=\"   \"/></Level></Levels>",
       {"Customer", "\"decor\" lists no kind"}},
      {"a negative weight",
       level + "<Customer id=\"1\" time=\"2\" zeri=\"0,-5;1,50;\"/></Level></Levels>",
       {"\"zeri\" has a negative kind or weight"}},
      {"chances that sum above 100",
       level + scripted +
           "<Customer id=\"1\" percentage=\"70\"/><Customer id=\"3\" "
           "percentage=\"40\"/></Level></Levels>",
       {"Level", "sum to 110"}},
      {"a chance of 0",
       level + scripted + "<Customer id=\"1\" percentage=\"0\"/></Level></Levels>",
       {"\"percentage\" is 0"}},
      {"a chance without a kind",
       level + scripted + "<Customer percentage=\"50\"/></Level></Levels>",
       {"needs the customer's \"id\" or \"guid\""}},
      {"an unknown guid",
       level + "<Customer guid=\"ghost\" time=\"1\"/></Level></Levels>",
       {"\"guid\" \"ghost\" is no customer"}},
      {"an unknown id",
       level + "<Customer id=\"7\" time=\"1\"/></Level></Levels>",
       {"\"id\" 7 is no customer"}},
      {"a negative time",
       level + "<Customer id=\"1\" time=\"-1\"/></Level></Levels>",
       {"\"time\" is -1"}},
      {"no room for a customer",
       "<Levels><Level id=\"1\" time=\"0\" min_time_toarrive=\"1\" max_time_toarrive=\"2\" "
       "max_on_level=\"0\">" +
           scripted + "</Level></Levels>",
       {"Level", "\"max_on_level\" is 0"}},
      {"a longest delay below the shortest",
       "<Levels><Level id=\"1\" time=\"0\" min_time_toarrive=\"3\" max_time_toarrive=\"2\" "
       "max_on_level=\"1\">" +
           scripted + "</Level></Levels>",
       {"\"max_time_toarrive\" is below"}},
      {"a missing level attribute",
       "<Levels><Level id=\"1\" min_time_toarrive=\"1\" max_time_toarrive=\"2\" "
       "max_on_level=\"1\">" +
           scripted + "</Level></Levels>",
       {"Level", "\"time\" is missing"}},
      {"a level id twice",
       level + scripted + "</Level>" + level.substr(8) + scripted + "</Level></Levels>",
       {"another Level already has the id 1"}},
      {"a gnome without a number",
       level + scripted + "<Gnome guid=\"froster\"/></Level></Levels>",
       {"Gnome", "\"num\" is missing"}},
      {"a gnome for no machine",
       level + scripted + "<Gnome guid=\"oven\" num=\"1\"/></Level></Levels>",
       {"Gnome", "\"oven\", not one of"}},
      {"a time past a day",
       level + "<Customer id=\"1\" time=\"2147483647\"/></Level></Levels>",
       {"Customer", "\"time\" is 2147483647"}},
      {"gnome times that sum past a day",
       level + scripted +
           "<Customer id=\"1\" time=\"86400\"/>"
           "<Gnome guid=\"froster\" time=\"86400\" num=\"1\"/></Level></Levels>",
       {"Gnome", "more than a day"}},
      {"a delay past a day",
       "<Levels><Level id=\"1\" time=\"0\" min_time_toarrive=\"1\" max_time_toarrive=\"1e38\" "
       "max_on_level=\"1\">" +
           scripted + "</Level></Levels>",
       {"Level", "\"max_time_toarrive\""}},
      {"no level", "<Levels/>", {"no Level"}},
      {"a syntax error",
       level + "<Customer id=\"1\" time=\"1\">\n</Level></Levels>",
       {"cust.xml", "line"}},
  };
  // Each case gets its own Fixture, so each starts with a fresh folder, catalog and report list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // Pre-sized to one entry: a refused file must leave it at that size, neither appending nor
    // clearing.
    std::vector<ArrivalLevel> levels(1);
    EXPECT_FALSE(f.Levels(c.text, levels));
    EXPECT_EQ(levels.size(), 1u);
    std::string report = f.reports.Only();
    EXPECT_TRUE(Names(report, c.named)) << report;
  }
}

TEST(ArrivalLevelsTest, ReadsSeatsAndChecksThemAgainstTheLevels) {
  Fixture f;
  // Only the CustomerPath points become seats. The Nodes point and Connections are not read as
  // seats, which gives 2.
  f.folder.Write("pathes.xml", R"(<Nodes count="2"><Point id="0" x="1" y="2"/></Nodes>
<CustomerPath>
  <Point x="100" y="400" x_money="90" y_money="300"/>
  <Point x="200" y="410" x_money="190" y_money="310"/>
</CustomerPath>
<Connections/>)");
  ArrivalLevelReader reader(f.folder.Config(), &f.catalog);
  // Pre-sized to 5 and read down to 2, so a successful read replaces the contents instead of
  // appending.
  std::vector<CustomerSeat> seats(5);
  ASSERT_TRUE(reader.ReadSeats("pathes.xml", seats));
  EXPECT_TRUE(f.reports.Empty());
  ASSERT_EQ(seats.size(), 2u);
  EXPECT_EQ(seats[1].mX, 200);
  EXPECT_EQ(seats[1].mY, 410);
  EXPECT_EQ(seats[1].mMoneyX, 190);
  EXPECT_EQ(seats[1].mMoneyY, 310);

  std::vector<ArrivalLevel> levels;
  ASSERT_TRUE(f.Levels(kLevels, levels));
  // CheckSeats compares each level's max_on_level with the seat count. Level 1 allows 3 customers
  // but there are only 2 seats, so the check fails with a report naming both files.
  EXPECT_FALSE(ArrivalLevelReader::CheckSeats("cust.xml", levels, "pathes.xml", seats));
  EXPECT_TRUE(Names(f.reports.Only(),
                    {"cust.xml", "Level 1", "\"max_on_level\" 3", "2 seats", "pathes.xml"}));
  f.reports.Clear();
  // A third seat gives 3 seats for max_on_level 3, so an equal count passes.
  seats.push_back(CustomerSeat());
  EXPECT_TRUE(ArrivalLevelReader::CheckSeats("cust.xml", levels, "pathes.xml", seats));
  EXPECT_TRUE(f.reports.Empty());
}

TEST(ArrivalLevelsTest, BrokenSeatFilesAreRefused) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<const char*> named;
  } cases[] = {
      {"a missing attribute",
       "<CustomerPath>\n<Point x=\"1\" y=\"2\" x_money=\"3\"/></CustomerPath>",
       {"seats.xml", "line 2", "Point", "\"y_money\" is missing"}},
      {"a bad number",
       "<CustomerPath><Point x=\"1\" y=\"2\" x_money=\"3\" y_money=\"4px\"/></CustomerPath>",
       {"Point", "\"4px\""}},
      {"no point", "<CustomerPath/>", {"no Point"}},
      {"no seats at all", "<Nodes/>", {"no top-level CustomerPath"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.folder.Write("seats.xml", c.text);
    std::vector<CustomerSeat> seats(1);
    // Seat reading works with a null catalog.
    EXPECT_FALSE(ArrivalLevelReader(f.folder.Config(), nullptr).ReadSeats("seats.xml", seats));
    EXPECT_EQ(seats.size(), 1u);
    std::string report = f.reports.Only();
    EXPECT_TRUE(Names(report, c.named)) << report;
  }
  // A file that does not exist is refused with a report naming it as missing.
  Fixture f;
  std::vector<CustomerSeat> seats;
  EXPECT_FALSE(ArrivalLevelReader(f.folder.Config(), nullptr).ReadSeats("none.xml", seats));
  EXPECT_TRUE(Names(f.reports.Only(), {"none.xml", "missing"}));
}

// Start times are 0, 100 and 200, with ids 10, 11 and 12.
TEST(ArrivalLevelsTest, SelectsTheLevelOfAMomentAndById) {
  std::vector<ArrivalLevel> levels(3);
  for (int i = 0; i < 3; ++i) {
    levels[size_t(i)].mStartTime = 100 * i;
    levels[size_t(i)].mId = 10 + i;
  }
  struct Case {
    float seconds;
    int level;
    float next;
  } cases[] = {{50, 0, 100}, {150, 1, 200}, {250, 2, 200}, {-5, 0, 100}, {100, 1, 200}};
  // Traced: 150 lies in [100, 200), so it picks index 1 with next start 200. At 100 exactly, level
  // 1 has begun. At -5, before any start, level 0 is still picked. At 250, in the last level, next
  // is 200, that level's own start, because no later level exists.
  for (const Case& c : cases) {
    float next = 0;
    EXPECT_EQ(FindArrivalLevelAtTime(levels, c.seconds, next), c.level) << c.seconds;
    EXPECT_FLOAT_EQ(next, c.next) << c.seconds;
  }
  float next = 0;
  // An empty list gives -1 both as the index and as the next time.
  EXPECT_EQ(FindArrivalLevelAtTime({}, 5, next), -1);
  EXPECT_FLOAT_EQ(next, -1);
  // Returns the index, not the id: id 11 sits at index 1.
  EXPECT_EQ(FindArrivalLevelById(levels, 11), 1);
  EXPECT_EQ(FindArrivalLevelById(levels, 7), -1);
}

} // namespace
