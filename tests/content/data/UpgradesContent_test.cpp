// The career shop's wares as the data folder holds them: every level's upgrades file loads,
// every machine a room sells has its first step there, every step the shop can sell applies
// to the room with nothing refused and has a name, an icon and a price; the tutorial's room
// and the debug start file are checked the same way.
#include "game/data/CareerLevelReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/EnvironmentFile.h"
#include "game/data/UpgradesFile.h"
#include "game/vizare/WalkGraph.h"
#include "lark/resources/XMLParser.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class UpgradesContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    mPrevious = SetDataErrorSink([this](const std::string& text) { mReports.push_back(text); });
    mConfig.SetLooseFolder(LARK_DATA_DIR);
    ASSERT_TRUE(CareerLevelReader(mConfig).ReadCareer("MainConfig/levels_career.xml", mLevels));
  }
  void TearDown() override { SetDataErrorSink(mPrevious); }

  std::string Reports() const {
    std::string all;
    for (const std::string& r : mReports)
      all += r + "\n";
    return all;
  }

  // The highest step of each guid the file defines.
  static std::map<std::string, int> LastSteps(const UpgradesFile& file) {
    std::map<std::string, int> last;
    for (const UpgradeEntry& entry : file.mEntries)
      last[entry.mGuid] = std::max(last[entry.mGuid], entry.mStep);
    return last;
  }

  ConfigSource mConfig;
  std::vector<std::string> mReports;
  DataErrorSink mPrevious;
  std::vector<CareerLevel> mLevels;
};

TEST_F(UpgradesContentTest, EveryRoomSellsOnlyWhatItsLevelsUpgradesFileDefines) {
  ASSERT_EQ(mLevels.size(), 3u);
  for (const CareerLevel& level : mLevels) {
    SCOPED_TRACE(level.mUpgradesFile);
    UpgradesFile upgrades;
    ASSERT_TRUE(upgrades.Load(level.mUpgradesFile, mConfig)) << Reports();
    const std::map<std::string, int> last = LastSteps(upgrades);
    // Bexa's shoes are sold in every level.
    EXPECT_GE(last.count("bexa") ? last.at("bexa") : 0, 1);
    std::set<std::string> rooms;
    for (const SubLevel& day : level.mSubLevels)
      rooms.insert(day.mEquipmentFile);
    for (const std::string& name : rooms) {
      SCOPED_TRACE(name);
      EnvironmentFile room;
      ASSERT_TRUE(room.Load(name, mConfig));
      EXPECT_TRUE(room.mMessages.empty()) << Reports();
      std::set<std::string> guids = {"bexa"};
      for (const EquipmentDefinition& machine : room.mObjects) {
        guids.insert(machine.mGuid);
        // A machine is there from the start (step 1) or waits in the shop (step 0), and then
        // the shop must be able to sell its step 1.
        EXPECT_TRUE(machine.mUpgradeStep == 0 || machine.mUpgradeStep == 1) << machine.mName;
        if (machine.mUpgradeStep == 0) {
          EXPECT_GE(last.count(machine.mGuid) ? last.at(machine.mGuid) : 0, 1) << machine.mName;
        }
      }
      // An entry for a guid no room object carries would never apply.
      for (const auto& [guid, step] : last)
        EXPECT_EQ(guids.count(guid), 1u) << "upgrade \"" << guid << "\" changes nothing here";
    }
  }
}

// The shop sells, for each object, its owned step + 1 as the file defines it: buying every
// step in turn must leave each machine usable, and each step sold has what the shop shows.
TEST_F(UpgradesContentTest, EveryStepTheShopSellsAppliesWholeAndHasNameIconAndPrice) {
  for (const CareerLevel& level : mLevels) {
    UpgradesFile upgrades;
    ASSERT_TRUE(upgrades.Load(level.mUpgradesFile, mConfig));
    const std::map<std::string, int> last = LastSteps(upgrades);
    for (const SubLevel& day : level.mSubLevels) {
      SCOPED_TRACE(level.mUpgradesFile + " on " + day.mEquipmentFile);
      EnvironmentFile room;
      ASSERT_TRUE(room.Load(day.mEquipmentFile, mConfig));
      const std::vector<int> offeredCakes = room.mOfferedCakes;
      std::vector<OwnedUpgrade> owned;
      for (const EquipmentDefinition& machine : room.mObjects) {
        if (machine.mGuid.empty() || !last.count(machine.mGuid))
          continue;
        for (int step = machine.mUpgradeStep + 1; step <= last.at(machine.mGuid); ++step) {
          SCOPED_TRACE(machine.mGuid + " step " + std::to_string(step));
          EnvironmentFile preview;
          ASSERT_TRUE(preview.Load(day.mEquipmentFile, mConfig));
          AvatarUpgrade avatar;
          preview.ApplyUpgrade({machine.mGuid, step, false}, upgrades, true, &avatar);
          EXPECT_TRUE(preview.mMessages.empty()) << Reports();
          const EquipmentDefinition* sold = nullptr;
          for (const EquipmentDefinition& other : preview.mObjects)
            if (other.mGuid == machine.mGuid)
              sold = &other;
          ASSERT_NE(sold, nullptr);
          EXPECT_EQ(sold->mUpgradeStep, step);
          EXPECT_FALSE(sold->mName.empty());
          EXPECT_FALSE(sold->mDescription.empty());
          EXPECT_NE(sold->mIcon, RESOURCE_ID_MAX);
          EXPECT_GT(sold->mPurchasePoints, 0);
          // An upgrade never takes a form away: the room offers what it offered.
          EXPECT_EQ(preview.mOfferedCakes, offeredCakes);
        }
        owned.push_back({machine.mGuid, last.at(machine.mGuid), true});
      }
      room.ApplyUpgrades(owned, upgrades, true, nullptr);
      EXPECT_TRUE(room.mMessages.empty()) << Reports();
      for (const EquipmentDefinition& machine : room.mObjects)
        EXPECT_GE(machine.mUpgradeStep, 1) << machine.mName << " cannot be bought";
    }
  }
}

TEST_F(UpgradesContentTest, BexasShoesQuickenHerStepByStep) {
  for (const CareerLevel& level : mLevels) {
    SCOPED_TRACE(level.mUpgradesFile);
    UpgradesFile upgrades;
    ASSERT_TRUE(upgrades.Load(level.mUpgradesFile, mConfig));
    EnvironmentFile room;
    ASSERT_TRUE(room.Load(level.mSubLevels.front().mEquipmentFile, mConfig));
    float previous = 0.0f;
    for (int step = 1; step <= LastSteps(upgrades).at("bexa"); ++step) {
      AvatarUpgrade bexa;
      room.ApplyUpgrade({"bexa", step, false}, upgrades, false, &bexa);
      EXPECT_EQ(bexa.mUpgradeStep.value_or(0), step);
      ASSERT_TRUE(bexa.mSpeed.has_value());
      EXPECT_GT(*bexa.mSpeed, previous) << "step " << step;
      previous = *bexa.mSpeed;
      EXPECT_TRUE(bexa.mIcon.has_value());
      EXPECT_GT(bexa.mPurchasePoints.value_or(0), 0);
      EXPECT_TRUE(bexa.mUnknownNames.empty());
    }
  }
  EXPECT_EQ(Reports(), "");
}

// The tutorial loads its room alone (no upgrades, nothing pruned) and walks on the first
// level's floor.
TEST_F(UpgradesContentTest, TutorialRoomLoadsWholeWithEveryMachineAtHandOnTheFirstFloor) {
  EnvironmentFile room;
  ASSERT_TRUE(room.Load("TutorialScreen/level_env.xml", mConfig));
  EXPECT_TRUE(room.mMessages.empty()) << Reports();
  EXPECT_FALSE(room.mLayers.empty());
  EXPECT_FALSE(room.mOfferedCakes.empty());
  EXPECT_FALSE(room.mOfferedFrosts.empty());
  EXPECT_FALSE(room.mOfferedDecorations.empty());
  WalkGraph graph;
  ASSERT_TRUE(graph.Load(mConfig, mLevels.at(0).mPathsFile));
  std::set<EquipmentType> types;
  for (const EquipmentDefinition& machine : room.mObjects) {
    types.insert(machine.mType);
    EXPECT_EQ(machine.mUpgradeStep, 1) << machine.mName;
    EXPECT_LT(machine.mWalkPoint, static_cast<int>(graph.Nodes().size())) << machine.mName;
  }
  EXPECT_EQ(types, (std::set<EquipmentType>{EquipmentType::ZeriOven, EquipmentType::Froster,
                                            EquipmentType::Decoration, EquipmentType::Trash}));
}

// The debug start is read in every loose-file run: as shipped it must start nothing, so the
// main menu comes up (the last "Level" counts; a missing attribute reads as 0).
TEST_F(UpgradesContentTest, DebugStartFileStartsNothing) {
  std::string text;
  ASSERT_TRUE(mConfig.ReadText("MainConfig/debug_level.xml", text));
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  int tutorial = -1, level = -1, sublevel = -1;
  auto value = [&](const char* name) {
    auto it = item.attributes.find(name);
    return it == item.attributes.end() ? 0 : std::atoi(it->second.c_str());
  };
  while (parser.ReadElement(&item)) {
    if (item.type == Lark::XMLItem::TagStart && item.value == "Level") {
      tutorial = value("tutorial");
      level = value("level");
      sublevel = value("sublevel");
    }
  }
  EXPECT_FALSE(parser.failed) << parser.GetErrorMessage();
  EXPECT_EQ(tutorial, -1);
  EXPECT_TRUE(level == -1 || sublevel == -1);
}

} // namespace
