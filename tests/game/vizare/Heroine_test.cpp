/*
 * Checks the heroine's loading from avatar and path XML, her choice of animation from the
 * direction she moves, her step-by-step walk along the node graph with its arrival callback, and
 * her upgrade particles. A fixture writes both files into a data folder and loads them, while
 * reports collects any load errors. Avatar builds avatar XML with a chosen number of animations
 * and cake lines, and its animation scales tell which animation is current.
 */
#include "game/vizare/Heroine.h"

#include "game/vizare/Zeri.h"
#include "lark/base/MersenneTwister.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using datatest::DataFolder;
using datatest::Reports;

// A line of three nodes, 0 (100,500) - 1 (200,500) - 2 (200,300), walkable both ways.
const char* kPaths = R"(<CustomerPath/>
<Nodes count="3">
  <Point id="0" x="100" y="500"/><Point id="1" x="200" y="500"/><Point id="2" x="200" y="300"/>
</Nodes>
<Connections>
  <Connection id="0" data="1,"/><Connection id="1" data="0,2,"/><Connection id="2" data="1,"/>
</Connections>
)";

// An avatar with the given number of animations; animation i has scale 1 + i / 100.
std::string Avatar(int animations, int cakeLines = 0) {
  // The scale 1 + i / 100 identifies each animation by its loaded scale; for example, index 8
  // gives 1.08.
  std::ostringstream out;
  out << "<Avatar speed=\"10\" cakelines=\"" << cakeLines << "\">\n";
  for (int i = 0; i < animations; ++i)
    out << "  <Animation id=\"" << i
        << "\" image=\"IMAGE_BEXA_SOUTH\" count=\"4\" is_vertical=\"1\""
        << " scale=\"" << 1 + i / 100.0 << "\" speed=\"1\"/>\n";
  out << "  <Upgrade id=\"3\" idupg=\"0\" image=\"NOT_AN_IMAGE\" count=\"4\"/>\n";
  out << "</Avatar>\n";
  return out.str();
}

class HeroineTest : public ::testing::Test {
protected:
  bool Load(const std::string& avatar) {
    data.Write("avatar.xml", avatar);
    data.Write("paths.xml", kPaths);
    return heroine.Load(data.Config(), "avatar.xml", "paths.xml");
  }
  DataFolder data;
  Reports reports;
  Heroine heroine;
};

TEST_F(HeroineTest, LoadPutsHerOnNodeZeroStandingStill) {
  // She stands on node 0 at (100, 500) in the standing animation, whose scale traces to 1 + 8 /
  // 100 = 1.08.
  ASSERT_TRUE(Load(Avatar(18, 9))) << (reports.Empty() ? "" : reports.Texts().front());
  EXPECT_TRUE(reports.Empty());
  EXPECT_EQ(heroine.mAnimations.size(), 18u);
  EXPECT_FLOAT_EQ(heroine.mSpeed, 10);
  EXPECT_EQ(heroine.mAnimIndex, Heroine::kStanding);
  EXPECT_FLOAT_EQ(heroine.mAnimScale, 1.08f);
  EXPECT_FLOAT_EQ(heroine.mX, 100);
  EXPECT_FLOAT_EQ(heroine.mY, 500);
}

// Nine animations cover eight directions plus standing; with cake lines set, 17 are refused for
// needing 18, the nine plus nine carrying ones. An unknown image, a missing count or a zero speed
// are refused too.
TEST_F(HeroineTest, AvatarsThatCannotShowEveryDirectionAreRefused) {
  struct Case {
    std::string avatar;
    const char* expected;
  };
  const Case cases[] = {
      {Avatar(8), "needs 9"},
      {Avatar(17, 9), "needs 18"},
      {"<Avatar speed=\"4\"><Animation image=\"NO_SUCH_IMAGE\" count=\"2\"/></Avatar>",
       "NO_SUCH_IMAGE"},
      {"<Avatar speed=\"4\"><Animation image=\"IMAGE_BEXA_SOUTH\"/></Avatar>", "count"},
      {"<Avatar speed=\"0\"/>", "speed"},
  };
  for (const Case& c : cases) {
    reports.Clear();
    EXPECT_FALSE(Load(c.avatar)) << c.avatar;
    ASSERT_FALSE(reports.Empty()) << c.avatar;
    EXPECT_NE(reports.Texts().back().find(c.expected), std::string::npos) << reports.Texts().back();
    // A refused avatar leaves no animations loaded.
    EXPECT_TRUE(heroine.mAnimations.empty());
  }
}

TEST_F(HeroineTest, DirectionsPickTheirAnimationAndCarryingShiftsThem) {
  ASSERT_TRUE(Load(Avatar(18, 9)));
  struct Case {
    float dx, dy;
    int index;
  };
  // Screen y grows downward, so dy 1 is south. North and north-east both give 7, a slight westward
  // lean from north gives 0, and no movement gives the standing index 8. Carrying adds 9 to each
  // index.
  const Case cases[] = {
      {1, 0, 3},   {1, 1, 5},  {0, 1, 1},  {-1, 1, 4},      {-1, 0, 2},
      {-1, -1, 6}, {0, -1, 7}, {1, -1, 7}, {-0.17f, -1, 0}, {0, 0, 8},
  };
  Zeri cake;
  for (bool carrying : {false, true}) {
    heroine.mTask.mZeri = carrying ? &cake : nullptr;
    for (const Case& c : cases) {
      // The first point is where she heads and the second is where she stands, both offset from
      // (10, 10).
      heroine.SetDirection(Lark::FPoint(10 + c.dx, 10 + c.dy), Lark::FPoint(10, 10));
      EXPECT_EQ(heroine.mAnimIndex, c.index + (carrying ? 9 : 0))
          << "direction " << c.dx << "," << c.dy << (carrying ? " carrying" : "");
    }
  }
  // Clears the pointer to the local cake before it goes out of scope.
  heroine.mTask.mZeri = nullptr;
}

TEST_F(HeroineTest, WalkStepsAlongThePathAndCallsBackOnceOnArrival) {
  ASSERT_TRUE(Load(Avatar(9)));
  std::vector<HeroineTask> arrivals;
  heroine.mArrivalCallback = [&](HeroineTask task) { arrivals.push_back(task); };
  // At speed 60 each StepWalk moves her 60 px along the path.
  heroine.mSpeed = 60;
  heroine.mTask.mAction = ACTION_TAKE;
  heroine.WalkTo(Lark::FPoint(200, 300));
  std::vector<std::pair<float, float>> positions;
  for (int update = 0; update < 8 && arrivals.empty(); ++update) {
    heroine.StepWalk();
    positions.emplace_back(heroine.mX, heroine.mY);
    if (update == 0) {
      EXPECT_EQ(heroine.mAnimIndex, 3); // east along the first segment
    }
  }
  // 100 east then 200 north at 60 a step: the short step that ends on node 1 is followed by
  // a whole step up the next segment in the same update; she arrives on the update after
  // she reached the goal.
  std::vector<std::pair<float, float>> expected = {{160, 500}, {200, 440}, {200, 380},
                                                   {200, 320}, {200, 300}, {200, 300}};
  EXPECT_EQ(positions, expected);
  ASSERT_EQ(arrivals.size(), 1u);
  // Arriving with a take reports walk state 0.
  EXPECT_EQ(arrivals[0].mWalkState, 0);
  EXPECT_EQ(heroine.mAnimIndex, Heroine::kStanding);
  EXPECT_TRUE(heroine.mPath.empty());

  // Sent to the node she stands on, with action 4: arrives on the next step, state 2.
  heroine.mTask.mAction = ACTION_PUT_ON_MACHINE;
  // Sent to the node she already stands on, she calls back on the next step, not at once.
  heroine.WalkTo(Lark::FPoint(200, 300));
  EXPECT_EQ(arrivals.size(), 1u);
  heroine.StepWalk();
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1].mWalkState, 2);
}

TEST_F(HeroineTest, ParticlesFollowTheSeedAndNeedAnUpgrade) {
  ASSERT_TRUE(Load(Avatar(9)));
  Lark::RecordingImage sparkle(20, 40);
  heroine.mParticleImage = &sparkle;
  heroine.mParticleTime = 0.1f;
  heroine.SpawnParticle();
  EXPECT_TRUE(heroine.mParticles.empty()); // no upgrade, no particles

  heroine.mUpgradeStep = 1;
  auto run = [&] {
    heroine.mParticles.clear();
    // Reseeding with the same value before each run makes the five spawn places repeat exactly.
    Lark::SRand(1234);
    for (int i = 0; i < 5; ++i)
      heroine.SpawnParticle();
    std::vector<std::pair<int, int>> places;
    for (const HeroineParticle& p : heroine.mParticles)
      places.emplace_back(p.mX, p.mY);
    return places;
  };
  auto first = run();
  EXPECT_EQ(first, run());
  ASSERT_EQ(first.size(), 5u);
  for (auto [x, y] : first) {
    // Particles spawn within 10 px across and 5 px up or down of her position at (100, 500).
    EXPECT_LE(std::abs(x - 100), 10);
    EXPECT_LE(std::abs(y - 500), 5);
  }
  // Each particle lives four cel periods and then dies.
  for (int i = 0; i < 4; ++i)
    heroine.Update(0.11f);
  EXPECT_EQ(heroine.mParticles.size(), 5u);
  heroine.Update(0.11f);
  EXPECT_TRUE(heroine.mParticles.empty());
}

} // namespace
