// The career as the data folder holds it: every level file, paths file and arrival table
// loads through the game's loaders with no report, and the files keep the rules play relies
// on that no single loader sees (files named by another file, walk points on the graph,
// seats for every customer let in, goals that rise day by day).
#include "game/data/ArrivalLevelReader.h"
#include "game/data/CareerLevelReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/DataError.h"
#include "game/data/EnvironmentFile.h"
#include "game/vizare/WalkGraph.h"
#include "lark/resources/XMLParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every start tag of a data file, with the line it is on.
struct Tag {
  Lark::XMLItem item;
  int line = 0;
};

class CareerContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    mPrevious = SetDataErrorSink([this](const std::string& text) { mReports.push_back(text); });
    mConfig.SetLooseFolder(LARK_DATA_DIR);
    ASSERT_TRUE(CareerLevelReader(mConfig).ReadCareer("MainConfig/levels_career.xml", mLevels))
        << Reports();
    // The arrival tables name customers by guid, resolved through the real catalogue.
    ASSERT_TRUE(mCustomers.Load(mConfig, "MainConfig/customers.xml")) << Reports();
  }
  void TearDown() override { SetDataErrorSink(mPrevious); }

  std::string Reports() const {
    std::string all;
    for (const std::string& r : mReports)
      all += r + "\n";
    return all;
  }

  std::vector<Tag> Tags(const std::string& fileName) const {
    std::vector<Tag> tags;
    std::string text;
    EXPECT_TRUE(mConfig.ReadText(fileName, text)) << fileName;
    Lark::XMLParser parser;
    parser.OpenString(text);
    Lark::XMLItem item;
    while (parser.ReadElement(&item)) {
      if (item.type == Lark::XMLItem::TagStart)
        tags.push_back({item, parser.line});
    }
    EXPECT_FALSE(parser.failed) << fileName << ": " << parser.GetErrorMessage();
    return tags;
  }

  ConfigSource mConfig;
  std::vector<std::string> mReports;
  DataErrorSink mPrevious;
  std::vector<CareerLevel> mLevels;
  CustomerCatalog mCustomers;
};

TEST_F(CareerContentTest, ThreeLevelsOfTwelveDaysWithRisingGoals) {
  EXPECT_EQ(Reports(), "");
  ASSERT_EQ(mLevels.size(), 3u);
  int previousGoal = 0;
  for (size_t l = 0; l < mLevels.size(); ++l) {
    const CareerLevel& level = mLevels[l];
    SCOPED_TRACE(level.mName);
    // Levels are 0-based; the career position and the tutorial index follow from them.
    EXPECT_EQ(level.mId, static_cast<int>(l));
    ASSERT_EQ(level.mSubLevels.size(), static_cast<size_t>(kProgressCells));
    for (size_t d = 0; d < level.mSubLevels.size(); ++d) {
      const SubLevel& day = level.mSubLevels[d];
      SCOPED_TRACE(day.mName + " " + std::to_string(day.mId));
      // Sub-level k + 1 owns progress cell k and picks the arrival table of its id.
      EXPECT_EQ(day.mId, static_cast<int>(d) + 1);
      EXPECT_GT(day.mEndTime, 0);
      EXPECT_GT(day.mBakerGoal, previousGoal);
      previousGoal = day.mBakerGoal;
      EXPECT_EQ(day.mMusic.rfind("music/", 0), 0u) << day.mMusic;
      EXPECT_EQ(day.mHeroineFile, "TutorialScreen/avatar.xml");
      std::string text;
      EXPECT_TRUE(mConfig.ReadText(day.mEquipmentFile, text)) << day.mEquipmentFile;
    }
  }
}

TEST_F(CareerContentTest, WalkGraphsAreConnectedBothWaysAndReachEverySeat) {
  for (const CareerLevel& level : mLevels) {
    SCOPED_TRACE(level.mPathsFile);
    WalkGraph graph;
    ASSERT_TRUE(graph.Load(mConfig, level.mPathsFile)) << Reports();
    std::vector<CustomerSeat> seats;
    ASSERT_TRUE(ArrivalLevelReader(mConfig, nullptr).ReadSeats(level.mPathsFile, seats));
    EXPECT_EQ(Reports(), "");
    const auto& nodes = graph.Nodes();
    ASSERT_GE(nodes.size(), 1u);
    ASSERT_LE(nodes.size(), static_cast<size_t>(WalkGraph::kMaxNodes));
    // Node 0, the heroine's start, stands on the floor below the wall.
    EXPECT_GT(nodes[0].mY, 232.0f);
    // Every corridor is walked both ways: the heroine must be able to come back.
    const auto& connections = graph.Connections();
    for (size_t a = 0; a < connections.size(); ++a) {
      for (int b : connections[a]) {
        EXPECT_NE(graph.Distance(b, static_cast<int>(a)), WalkGraph::kNoEdge)
            << "node " << a << " leads to " << b << " but not back";
      }
    }
    // She serves a customer from the node nearest the seat: it must be close to the table.
    ASSERT_GE(seats.size(), 1u);
    for (const CustomerSeat& seat : seats) {
      float nearest = 1e9f;
      for (const Lark::FPoint& node : nodes)
        nearest = std::min(nearest, std::hypot(node.mX - seat.mX, node.mY - seat.mY));
      EXPECT_LE(nearest, 100.0f) << "seat at " << seat.mX << "," << seat.mY;
      EXPECT_GT(seat.mY, 232.0f) << "seat at " << seat.mX << "," << seat.mY << " is in the wall";
    }
  }
}

TEST_F(CareerContentTest, EveryDayHasItsArrivalTableWithScriptedCustomersFirstAndASeatForEach) {
  for (const CareerLevel& level : mLevels) {
    SCOPED_TRACE(level.mCustomersFile);
    std::vector<ArrivalLevel> arrivals;
    ASSERT_TRUE(ArrivalLevelReader(mConfig, &mCustomers).ReadLevels(level.mCustomersFile, arrivals))
        << Reports();
    std::vector<CustomerSeat> seats;
    ASSERT_TRUE(ArrivalLevelReader(mConfig, nullptr).ReadSeats(level.mPathsFile, seats));
    EXPECT_TRUE(
        ArrivalLevelReader::CheckSeats(level.mCustomersFile, arrivals, level.mPathsFile, seats));
    EXPECT_EQ(Reports(), "");
    std::set<int> ids;
    for (const ArrivalLevel& arrival : arrivals)
      ids.insert(arrival.mId);
    for (const SubLevel& day : level.mSubLevels)
      EXPECT_EQ(ids.count(day.mId), 1u) << "no arrival table for day " << day.mId;

    // The scripted customers (those with a "time") come before every other entry.
    bool unscripted = false;
    for (const Tag& tag : Tags(level.mCustomersFile)) {
      if (tag.item.value == "Level")
        unscripted = false;
      if (tag.item.value != "Customer")
        continue;
      bool scripted = tag.item.attributes.count("time") != 0;
      EXPECT_FALSE(scripted && unscripted) << "line " << tag.line << ": scripted after others";
      unscripted = unscripted || !scripted;
    }
  }
}

// A machine's walk point is a node id of the level's walk graph, and every machine of a
// room is there from the start (upgr_step="1") or waits to be bought in the shop
// (upgr_step="0", checked against the upgrades file by the upgrades content test).
TEST_F(CareerContentTest, MachinesWalkToNodesOfTheirLevelsGraph) {
  const std::set<std::string> machines = {"ZeriOven", "Froster",    "Decoration",  "Trash",
                                          "Shelf",    "CookieOven", "DisplayCase", "TVSet"};
  for (const CareerLevel& level : mLevels) {
    WalkGraph graph;
    ASSERT_TRUE(graph.Load(mConfig, level.mPathsFile));
    std::set<std::string> rooms;
    for (const SubLevel& day : level.mSubLevels)
      rooms.insert(day.mEquipmentFile);
    for (const std::string& room : rooms) {
      SCOPED_TRACE(room);
      std::vector<Tag> tags = Tags(room);
      ASSERT_FALSE(tags.empty());
      // The room's render layers come first: the machines are drawn after them.
      EXPECT_EQ(tags.front().item.value, "RenderBackground");
      int count = 0;
      for (const Tag& tag : tags) {
        if (!machines.count(tag.item.value) || tag.item.section.find('/') != std::string::npos)
          continue;
        ++count;
        const auto& at = tag.item.attributes;
        const std::string step = at.count("upgr_step") ? at.at("upgr_step") : "";
        EXPECT_TRUE(step == "1" || step == "0") << "line " << tag.line;
        ASSERT_EQ(at.count("associate_point"), 1u) << "line " << tag.line;
        int node = std::stoi(at.at("associate_point"));
        EXPECT_GE(node, 0) << "line " << tag.line;
        EXPECT_LT(node, static_cast<int>(graph.Nodes().size())) << "line " << tag.line;
      }
      EXPECT_GE(count, 3) << "a room needs at least an oven, a froster and a decorator";
    }
  }
}

// The day panels: the level's text file is an index whose entry of the level's id names the
// level's definitions; each day (SubLevel ids from 0) has its start panel showing the goal
// and both end panels, each with its button.
TEST_F(CareerContentTest, EveryDayHasItsStartAndEndPanels) {
  for (const CareerLevel& level : mLevels) {
    SCOPED_TRACE(level.mName);
    ASSERT_FALSE(level.mTextFile.empty());
    std::string definitions;
    for (const Tag& tag : Tags(level.mTextFile)) {
      if (tag.item.section == "Levels" && tag.item.value == "Level" &&
          tag.item.attributes.count("id") && std::stoi(tag.item.attributes.at("id")) == level.mId)
        definitions = tag.item.attributes.count("xml") ? tag.item.attributes.at("xml") : "";
    }
    ASSERT_FALSE(definitions.empty()) << "no entry of id " << level.mId;
    // Screens and their buttons, and the start screens that show the goal, by day.
    std::vector<std::set<std::string>> screens(level.mSubLevels.size());
    std::vector<bool> showsGoal(level.mSubLevels.size(), false);
    int day = -1;
    bool levelSeen = false;
    for (const Tag& tag : Tags(definitions)) {
      const auto& at = tag.item.attributes;
      if (tag.item.section == "Levels" && tag.item.value == "Level") {
        levelSeen = levelSeen || (at.count("id") && std::stoi(at.at("id")) == level.mId);
      } else if (tag.item.section == "Levels/Level" && tag.item.value == "SubLevel") {
        day = at.count("id") ? std::stoi(at.at("id")) : -1;
        ASSERT_GE(day, 0) << "line " << tag.line;
        ASSERT_LT(day, static_cast<int>(screens.size())) << "line " << tag.line;
      } else if (day >= 0 && tag.item.value == "Button") {
        screens[day].insert(tag.item.section.substr(tag.item.section.rfind('/') + 1));
      } else if (day >= 0 && tag.item.value == "Text" &&
                 tag.item.section.ends_with("/StartScreen") && at.count("text")) {
        showsGoal[day] = showsGoal[day] || at.at("text").find("[%BAKER_GOAL]") != std::string::npos;
      }
    }
    EXPECT_TRUE(levelSeen) << definitions;
    for (size_t d = 0; d < screens.size(); ++d) {
      EXPECT_EQ(screens[d],
                (std::set<std::string>{"EndScreenFailed", "EndScreenSuccess", "StartScreen"}))
          << "day " << d;
      EXPECT_TRUE(showsGoal[d]) << "day " << d;
    }
  }
}

// A customer orders only what the day's room makes: every cake kind, frosting and
// decoration an arrival table weighs is a form of that day's oven, froster or decorator, and
// every gnome raid targets a machine the room has.
TEST_F(CareerContentTest, OrdersAndRaidsNeedOnlyWhatTheDaysRoomHas) {
  for (const CareerLevel& level : mLevels) {
    std::vector<ArrivalLevel> arrivals;
    ASSERT_TRUE(
        ArrivalLevelReader(mConfig, &mCustomers).ReadLevels(level.mCustomersFile, arrivals));
    for (const SubLevel& day : level.mSubLevels) {
      SCOPED_TRACE(level.mName + " day " + std::to_string(day.mId) + " " + day.mEquipmentFile);
      std::set<int> cakes, frosts, decorations;
      std::set<std::string> guids;
      for (const Tag& tag : Tags(day.mEquipmentFile)) {
        const auto& at = tag.item.attributes;
        const std::string& section = tag.item.section;
        if (at.count("guid") && section.find('/') == std::string::npos)
          guids.insert(at.at("guid"));
        if (tag.item.value != "Form" || !at.count("id"))
          continue;
        int id = std::stoi(at.at("id"));
        if (section.ends_with("/ZeriOven"))
          cakes.insert(id);
        else if (section.ends_with("/Froster"))
          frosts.insert(id);
        else if (section.ends_with("/Decoration"))
          decorations.insert(id);
      }
      for (const ArrivalLevel& arrival : arrivals) {
        if (arrival.mId != day.mId)
          continue;
        for (const OrderSpec& spec : arrival.mOrderSpecs) {
          for (const auto& [id, weight] : spec.mZeriWeights)
            EXPECT_EQ(cakes.count(static_cast<int>(id)), 1u) << "cake kind " << id;
          for (const auto& [id, weight] : spec.mFrostWeights)
            EXPECT_EQ(frosts.count(static_cast<int>(id)), 1u) << "frosting " << id;
          for (const auto& [id, weight] : spec.mDecorWeights)
            EXPECT_EQ(decorations.count(static_cast<int>(id)), 1u) << "decoration " << id;
        }
        for (const GnomeVisit& visit : arrival.mGnomeVisits)
          EXPECT_EQ(guids.count(visit.mGuid), 1u) << "raid on " << visit.mGuid;
      }
    }
  }
}

// Every room loads through the environment loader with nothing left out, and offers the
// cake kinds, frostings and decorations its forms name.
TEST_F(CareerContentTest, RoomsLoadWholeThroughTheEnvironmentLoader) {
  std::set<std::string> rooms;
  for (const CareerLevel& level : mLevels)
    for (const SubLevel& day : level.mSubLevels)
      rooms.insert(day.mEquipmentFile);
  for (const std::string& name : rooms) {
    SCOPED_TRACE(name);
    EnvironmentFile room;
    ASSERT_TRUE(room.Load(name, mConfig));
    EXPECT_EQ(Reports(), "");
    EXPECT_TRUE(room.mMessages.empty());
    EXPECT_FALSE(room.mLayers.empty());
    EXPECT_GE(room.mObjects.size(), 4u);
    EXPECT_FALSE(room.mOfferedCakes.empty());
    EXPECT_FALSE(room.mOfferedFrosts.empty());
    EXPECT_FALSE(room.mOfferedDecorations.empty());
    mReports.clear();
  }
}

} // namespace
