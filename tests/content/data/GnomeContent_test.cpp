// The gnomes as the data folder holds them: one kind for each machine kind they raid, whose
// raid leaves the heroine time to save the cake and ends within a gnome's life, and every
// gnome visit of the career finds its kind.
#include "game/base/ResourceIds.h"
#include "game/data/ArrivalLevelReader.h"
#include "game/data/CareerLevelReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/DataError.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Seconds that frame f of a state lasts: 0.1 unless a timing covers it, the last one winning.
float FrameSeconds(const std::vector<FrameTiming>& timings, int frame) {
  float seconds = 0.1f;
  for (const FrameTiming& t : timings)
    if (t.mFrameStart <= frame && frame < t.mFrameEnd)
      seconds = t.mSecondsPerFrame;
  return seconds;
}

class GnomeContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    mPrevious = SetDataErrorSink([this](const std::string& text) { mReports.push_back(text); });
    mConfig.SetLooseFolder(LARK_DATA_DIR);
    ASSERT_TRUE(mCustomers.Load(mConfig, "MainConfig/customers.xml"));
  }
  void TearDown() override { SetDataErrorSink(mPrevious); }

  ConfigSource mConfig;
  std::vector<std::string> mReports;
  DataErrorSink mPrevious;
  CustomerCatalog mCustomers;
};

TEST_F(GnomeContentTest, OneGnomeForEachRaidedMachineWithATimeToSaveTheCake) {
  EXPECT_TRUE(mReports.empty()) << mReports.front();
  std::map<std::string, int> targets;
  for (const auto& gnome : mCustomers.mGnomeTypes) {
    SCOPED_TRACE(gnome->mName);
    targets[gnome->mGuid] = gnome->mTargetType;
    const int rows = gnome->mRows[0];
    ASSERT_GT(rows, 0);
    // Pictures without an id, drawn by their names.
    EXPECT_EQ(gnome->mImageNames[0], "IMAGE_GNOME_RAID");
    EXPECT_EQ(gnome->mImageNames[1], "IMAGE_GNOME_SMACKED");
    EXPECT_EQ(gnome->mImageIds[0], -1);
    EXPECT_EQ(gnome->mImageIds[1], -1);
    // The steal frame comes inside the raid, after the sneaking in.
    EXPECT_GT(gnome->mStealFrame, 0);
    EXPECT_LT(gnome->mStealFrame, rows);
    float untilSteal = 0.0f, wholeRaid = 0.0f;
    for (int f = 0; f < rows; ++f) {
      EXPECT_GT(FrameSeconds(gnome->mTimings[0], f), 0.0f) << "frame " << f;
      if (f < gnome->mStealFrame)
        untilSteal += FrameSeconds(gnome->mTimings[0], f);
      wholeRaid += FrameSeconds(gnome->mTimings[0], f);
    }
    // Long enough for the heroine to cross the room, and the strip ends before the gnome's
    // ten seconds of life.
    EXPECT_GE(untilSteal, 3.0f);
    EXPECT_LT(wholeRaid, 10.0f);
    // The strip's cels stand with their feet on the machine, not beside the screen.
    EXPECT_GE(gnome->mOffset[0].first, 0.0f);
  }
  EXPECT_EQ(targets,
            (std::map<std::string, int>{{"cakeoven", 6}, {"decorator", 2}, {"froster", 1}}));
}

TEST_F(GnomeContentTest, GnomesRaidFromTheSecondHalfOfTheFirstLevelOn) {
  std::vector<CareerLevel> levels;
  ASSERT_TRUE(CareerLevelReader(mConfig).ReadCareer("MainConfig/levels_career.xml", levels));
  int daysWithGnomes = 0;
  for (size_t l = 0; l < levels.size(); ++l) {
    std::vector<ArrivalLevel> arrivals;
    ASSERT_TRUE(
        ArrivalLevelReader(mConfig, &mCustomers).ReadLevels(levels[l].mCustomersFile, arrivals));
    for (const ArrivalLevel& day : arrivals) {
      SCOPED_TRACE(levels[l].mCustomersFile + " day " + std::to_string(day.mId));
      // The first days of the career teach the bakery without thieves.
      if (l == 0 && day.mId <= 3) {
        EXPECT_TRUE(day.mGnomeVisits.empty());
      }
      daysWithGnomes += day.mGnomeVisits.empty() ? 0 : 1;
      for (const GnomeVisit& visit : day.mGnomeVisits) {
        bool known = false;
        for (const auto& gnome : mCustomers.mGnomeTypes)
          known = known || gnome->mGuid == visit.mGuid;
        EXPECT_TRUE(known) << visit.mGuid;
        EXPECT_GT(visit.mNum, 0);
      }
    }
  }
  EXPECT_GE(daysWithGnomes, 12);
  EXPECT_TRUE(mReports.empty()) << mReports.front();
}

} // namespace
