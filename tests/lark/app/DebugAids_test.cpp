/*
 * Exercises three debugging aids: the profiler's section timing and text report, the allocation
 * tracker's leak file, and ModVal's rereading of registered source files. Profiler time comes only
 * from ScopedFakeClock, so every millisecond in a report is exact. ModVal registrations are
 * global, so the fixture resets them and routes message boxes into a recorder around each test.
 */
#include "lark/app/DebugAids.h"

#include "platform/Services.h"
#include "platform/null/FakeClock.h"
#include "platform/null/NullBackend.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Lark;

// Trace from the start at 0 ms: the outer draw begins at 0, the nested one begins at 2 and ends at
// 5, the outer one ends at 10, and the stop comes at 20. Both begins count as calls, but only the
// outer span of 10 ms is timed. 10 of 20 is 50%, and 10 over 2 calls gives the 5.00 average.
// Ending a section that was never begun adds nothing.
TEST(ProfilerTest, NestedSectionsCountOneSpanFromOuterStartToOuterStop) {
  platform::ScopedFakeClock fake(1000);
  ProfilerStart();
  ProfilerBeginSection("draw");
  fake.clock.AdvanceMs(2);
  ProfilerBeginSection("draw");
  fake.clock.AdvanceMs(3);
  ProfilerEndSection("draw");
  fake.clock.AdvanceMs(5);
  ProfilerEndSection("draw");
  ProfilerEndSection("never started");
  fake.clock.AdvanceMs(10);
  ProfilerStop();
  EXPECT_FALSE(ProfilerIsActive());
  EXPECT_EQ(ProfilerReport(), "Total Time: 20.00\n"
                              "draw (2 calls, %50.00 time): 10.00 (5.00 avg, 10.00 longest)\n");
}

// A section begun while profiling is paused leaves no line, so only the 4 ms total is reported.
// The pause calls return 1, then 0 twice.
TEST(ProfilerTest, EmptyRunReportsOnlyTheTotalAndPausesNest) {
  platform::ScopedFakeClock fake(1000);
  ProfilerStart();
  EXPECT_EQ(ProfilerPause(), 1);
  ProfilerBeginSection("hidden");
  EXPECT_EQ(ProfilerPause(true), 0);
  EXPECT_EQ(ProfilerPause(true), 0);
  fake.clock.AdvanceMs(4);
  ProfilerStop();
  EXPECT_EQ(ProfilerReport(), "Total Time: 4.00\n");
}

// Only allocations still live when the report is written are listed, one "file(line) : Leak N
// bytes" line each, followed by a 59-dash rule and the sum.
TEST(AllocationTrackerTest, LeakReportListsLiveAllocations) {
  larktest::TempFolder temp;
  AllocationTracker tracker;
  int a, b;
  tracker.Add(&a, 1, "x.cpp", 3);
  tracker.Add(&b, 16, "y.cpp", 9);
  tracker.Remove(&a);
  ASSERT_TRUE(tracker.WriteLeakReport(temp.File("mem_leaks.txt")));
  const std::string text = larktest::ReadFileText(temp.File("mem_leaks.txt"));
  EXPECT_NE(text.find("y.cpp(9) : Leak 16 bytes\n"), std::string::npos);
  EXPECT_EQ(text.find("x.cpp"), std::string::npos);
  EXPECT_NE(text.find(std::string(59, '-') + "\nTotal Unfreed: 16 bytes\n\n"), std::string::npos);
}

class ModValTest : public testing::Test {
protected:
  void SetUp() override {
    platform::SetMessageBoxes(&boxes);
    ModValReset();
  }
  void TearDown() override {
    platform::SetMessageBoxes(nullptr);
    ModValReset();
  }
  platform::RecordingMessageBoxes boxes;
  larktest::TempFolder temp;
};

TEST_F(ModValTest, NothingRegisteredWarnsWithNone) {
  EXPECT_FALSE(ModValReparse());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].title, "MODVAL WARNING!");
  EXPECT_EQ(boxes.Boxes()[0].text, "WARNING: No file changes detected.  Files parsed: \r\n  none");
}

TEST_F(ModValTest, ReadsNumberedSitesAndSkipsNonSites) {
  const std::string path = temp.Write("tweak.cpp", "int x = M1(3) + M2(4.5f);\n"
                                                   "y = SUM(2) + M( 3);\n"
                                                   "z = M(0x10);\n");
  ModValRegister(path);
  ModValReparse(); // the source is newer than the executable or not: both are fine here
  // Registering a path again returns its table, which now holds the reread values.
  ModValTable* table = ModValRegister(path);
  ASSERT_GT((*table)[1].size(), 1u);
  EXPECT_TRUE((*table)[1][1].set);
  EXPECT_EQ((*table)[1][1].intValue, 3);
  EXPECT_DOUBLE_EQ((*table)[2][1].doubleValue, 4.5);
  EXPECT_TRUE((*table)[0].size() < 3 || !(*table)[0][2].set); // SUM(2) and M( 3)
  ASSERT_GT((*table)[0].size(), 3u);
  EXPECT_EQ((*table)[0][3].intValue, 16);
}

TEST_F(ModValTest, TwoPlainSitesOnOneLineStopTheReread) {
  const std::string path = temp.Write("bad.cpp", "\nx = M(3) + M(4);\n");
  ModValRegister(path);
  EXPECT_FALSE(ModValReparse());
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Boxes().back().title, "MODVAL ERROR");
  EXPECT_NE(boxes.Boxes().back().text.find("ERROR in " + path + " on line 2: If you want"),
            std::string::npos);
}

TEST_F(ModValTest, UnreadableFileIsReported) {
  ModValRegister(temp.File("gone.cpp"));
  EXPECT_FALSE(ModValReparse());
  EXPECT_EQ(boxes.Boxes().back().title, "MODVAL ERROR!");
  EXPECT_EQ(boxes.Boxes().back().text,
            "ERROR: Unable to open " + temp.File("gone.cpp") + " for reparsing.");
}
