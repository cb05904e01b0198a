/*
 * Tests loading a walk graph from a paths file and finding shortest routes on it. Load reads Point
 * coordinates under Nodes and comma-ended neighbour lists under Connections. It refuses, with one
 * report naming the file, a graph with a bad count, id or list, a node without a Point, or a node
 * that cannot be reached from another. FindPath snaps both points to their nearest nodes and
 * returns node coordinates from the goal back to the start, or nothing when both snap to one node.
 */
#include "game/vizare/WalkGraph.h"

#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using datatest::DataFolder;
using datatest::Reports;

// A square with a diagonal, walkable both ways, plus a one-way spur 0 -> 4 -> 3:
//   0 (0,0) --- 1 (100,0)
//   |        /  |
//   3 (0,100) - 2 (100,100)      4 (50,50) lies on the diagonal's middle
// The seats come first in the same file, as in the game's paths files.
const char* kSquare = R"(<CustomerPath><Point x="5" y="5" x_money="0" y_money="0"/></CustomerPath>
<Nodes count="5">
  <Point id="0" x="0" y="0"/>
  <Point id="1" x="100" y="0"/>
  <Point id="2" x="100" y="100"/>
  <Point id="3" x="0" y="100"/>
  <Point id="4" x="50" y="50"/>
</Nodes>
<Connections>
  <Connection id="0" data="1,3,4,"/>
  <Connection id="1" data="0,2,3,"/>
  <Connection id="2" data="1,3,"/>
  <Connection id="3" data="0,1,2,"/>
  <Connection id="4" data="3,"/>
</Connections>
)";

Lark::FPoint P(float x, float y) { return Lark::FPoint{x, y}; }

// Turns a path into pairs, which compare with == and print in gtest messages.
std::vector<std::pair<float, float>> Coords(const std::vector<Lark::FPoint>& path) {
  std::vector<std::pair<float, float>> out;
  for (const Lark::FPoint& p : path)
    out.emplace_back(p.mX, p.mY);
  return out;
}

class WalkGraphTest : public ::testing::Test {
protected:
  // Every load writes the same file name, so a test can load again over what it loaded before.
  bool Load(const std::string& text) {
    data.Write("paths.xml", text);
    return graph.Load(data.Config(), "paths.xml");
  }
  DataFolder data;
  Reports reports;
  WalkGraph graph;
};

TEST_F(WalkGraphTest, ShortestPathsRunFromGoalToStart) {
  ASSERT_TRUE(Load(kSquare)) << reports.Texts().front();
  EXPECT_TRUE(reports.Empty());
  ASSERT_EQ(graph.Nodes().size(), 5u);
  // Distance is the straight-line length of a listed connection. Node 1's list lacks 4, so that
  // pair gives kNoEdge.
  EXPECT_FLOAT_EQ(graph.Distance(0, 1), 100.0f);
  EXPECT_EQ(graph.Distance(1, 4), WalkGraph::kNoEdge);

  using Path = std::vector<std::pair<float, float>>;
  // Same node: arrived at once.
  EXPECT_TRUE(graph.FindPath(P(100, 0), P(100, 0)).empty());
  // The diagonal 1 -> 3 beats going round.
  EXPECT_EQ(Coords(graph.FindPath(P(100, 0), P(0, 100))), (Path{{0, 100}, {100, 0}}));
  // 0 -> 3 directly (100) beats the one-way spur through 4 (2 x 70.7).
  EXPECT_EQ(Coords(graph.FindPath(P(0, 0), P(0, 100))), (Path{{0, 100}, {0, 0}}));
  // The spur is one-way: from 3 to 4 goes 3 -> 0 -> 4, never 3 -> 4.
  EXPECT_EQ(Coords(graph.FindPath(P(0, 100), P(50, 50))), (Path{{50, 50}, {0, 0}, {0, 100}}));
}

TEST_F(WalkGraphTest, EqualRoutesKeepTheFirstNodeThatReachedTheGoal) {
  // 0 -> 2 costs 200 through 1 and through 3; node 1 is relaxed first and keeps it.
  ASSERT_TRUE(Load(R"(<Nodes count="4">
<Point id="0" x="0" y="0"/><Point id="1" x="100" y="0"/>
<Point id="2" x="100" y="100"/><Point id="3" x="0" y="100"/>
</Nodes>
<Connections>
<Connection id="0" data="1,3,"/><Connection id="1" data="0,2,"/>
<Connection id="2" data="1,3,"/><Connection id="3" data="0,2,"/>
</Connections>)"));
  using Path = std::vector<std::pair<float, float>>;
  EXPECT_EQ(Coords(graph.FindPath(P(0, 0), P(100, 100))), (Path{{100, 100}, {100, 0}, {0, 0}}));
}

TEST_F(WalkGraphTest, PointsOffTheGraphStandForTheNearestNode) {
  ASSERT_TRUE(Load(kSquare));
  using Path = std::vector<std::pair<float, float>>;
  // (3,96) is 5 from node 3 and (98,2) about 2.8 from node 1, both nearer than any other node. The
  // route is therefore the diagonal 3 -> 1, given as node coordinates, not the points passed in.
  EXPECT_EQ(Coords(graph.FindPath(P(3, 96), P(98, 2))), (Path{{100, 0}, {0, 100}}));
}

TEST_F(WalkGraphTest, GraphsThatCouldStrandTheHeroineAreRefused) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected; // part of the report
  };
  // In the unreachable case only 0 -> 1 exists, so node 1 has no way back to node 0.
  const Case cases[] = {
      {"no count", R"(<Nodes><Point id="0" x="0" y="0"/></Nodes>)", "count"},
      {"count past the table", R"(<Nodes count="100"/>)", "count"},
      {"point id past the count", R"(<Nodes count="1"><Point id="1" x="0" y="0"/></Nodes>)", "id"},
      {"connection past the count",
       R"(<Nodes count="1"><Point id="0" x="0" y="0"/></Nodes>
          <Connections><Connection id="0" data="3,"/></Connections>)",
       "node 3 is past the count"},
      {"node without a point",
       R"(<Nodes count="2"><Point id="0" x="0" y="0"/></Nodes>
          <Connections><Connection id="0" data="1,"/><Connection id="1" data="0,"/></Connections>)",
       "node 1 has no Point"},
      {"goal unreachable",
       R"(<Nodes count="2"><Point id="0" x="0" y="0"/><Point id="1" x="9" y="0"/></Nodes>
          <Connections><Connection id="0" data="1,"/></Connections>)",
       "node 0 cannot be reached from node 1"},
      {"bad id list",
       R"(<Nodes count="1"><Point id="0" x="0" y="0"/></Nodes>
          <Connections><Connection id="0" data="a,"/></Connections>)",
       "not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's reports outlive each case, so they are emptied before every load.
    reports.Clear();
    EXPECT_FALSE(Load(c.text));
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_NE(reports.Texts()[0].find("paths.xml"), std::string::npos) << reports.Texts()[0];
    EXPECT_NE(reports.Texts()[0].find(c.expected), std::string::npos) << reports.Texts()[0];
    // A refused load leaves the graph empty, so no route is found either.
    EXPECT_TRUE(graph.Nodes().empty());
    EXPECT_TRUE(graph.FindPath(P(0, 0), P(9, 0)).empty());
  }
}

TEST_F(WalkGraphTest, GraphIsReadFromTheConfigurationPackFirst) {
  data.Write("paths.xml", R"(<Nodes count="1"><Point id="0" x="1" y="1"/></Nodes>)");
  // The loose file holds one node and the pack five, so a count of 5 shows the pack was read.
  data.WritePacked("paths.xml", kSquare);
  data.OpenPack();
  ASSERT_TRUE(graph.Load(data.Config(), "paths.xml"));
  EXPECT_EQ(graph.Nodes().size(), 5u);
}

} // namespace
