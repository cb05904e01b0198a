// Every data file the game has so far loads through the game's own loaders with no report:
// the loaders refuse what would break play, so a report here is a fault of the data.
#include "game/data/ConfigSource.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/DataError.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/Heroine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameDataContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    mPrevious = SetDataErrorSink([this](const std::string& text) { mReports.push_back(text); });
    mConfig.SetLooseFolder(LARK_DATA_DIR);
  }
  void TearDown() override { SetDataErrorSink(mPrevious); }
  std::string Reports() const {
    std::string all;
    for (const std::string& r : mReports)
      all += r + "\n";
    return all;
  }
  ConfigSource mConfig;
  std::vector<std::string> mReports;
  DataErrorSink mPrevious;
};

TEST_F(GameDataContentTest, CakesHaveEveryShapeWithTheSameParts) {
  ZeriCatalog cakes;
  ASSERT_TRUE(cakes.Load(mConfig, "MainConfig/cakes.xml"));
  EXPECT_EQ(Reports(), "");
  ASSERT_EQ(cakes.mTypes.size(), 9u);
  for (size_t i = 0; i + 1 < cakes.mTypes.size(); ++i) {
    const ZeriType& type = *cakes.mTypes[i];
    EXPECT_EQ(type.mId, static_cast<int>(i));
    EXPECT_EQ(type.mBases.size(), 1u) << type.mName;
    EXPECT_EQ(type.mFrosts.size(), 4u) << type.mName;
    EXPECT_EQ(type.mDecorations.size(), 8u) << type.mName;
  }
  // The last type is the cookie the cookie oven bakes.
  EXPECT_EQ(cakes.mTypes.back()->mCookies.size(), 1u);
}

TEST_F(GameDataContentTest, CustomersLoadWithEveryStateStrip) {
  CustomerCatalog customers;
  ASSERT_TRUE(customers.Load(mConfig, "MainConfig/customers.xml"));
  EXPECT_EQ(Reports(), "");
  EXPECT_EQ(customers.mTypes.size(), 14u);
  for (const auto& kind : customers.mTypes)
    EXPECT_GT(kind->mMenuTime, 0) << kind->mName;
}

TEST_F(GameDataContentTest, AvatarHasEveryDirectionEmptyHandedAndCarrying) {
  Heroine heroine;
  // The walk graph comes from a level's paths file, which this file is not: its one report is
  // about the graph, none about the avatar.
  ASSERT_TRUE(heroine.Load(mConfig, "TutorialScreen/avatar.xml", "TutorialScreen/avatar.xml"));
  ASSERT_EQ(mReports.size(), 1u) << Reports();
  EXPECT_NE(mReports[0].find("Nodes"), std::string::npos) << Reports();
  EXPECT_EQ(heroine.mAnimations.size(), 18u);
  EXPECT_EQ(heroine.mZeriLines, 9);
}

} // namespace
