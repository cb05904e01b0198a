/*
 * Drives PerfTimer from a fake clock: GetDuration gives milliseconds since Start while running,
 * holds its value after Stop however far the clock moves, and a new Start counts again from zero.
 */
#include "lark/base/PerfTimer.h"

#include "platform/null/FakeClock.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

TEST(PerfTimerTest, MeasuresWhileRunningAndFreezesOnStop) {
  platform::ScopedFakeClock fake(5000);
  PerfTimer timer;
  EXPECT_EQ(timer.GetDuration(), 0.0);
  timer.Start();
  fake.clock.AdvanceUs(2500);
  EXPECT_DOUBLE_EQ(timer.GetDuration(), 2.5);
  fake.clock.AdvanceMs(10);
  timer.Stop();
  fake.clock.AdvanceMs(100);
  EXPECT_DOUBLE_EQ(timer.GetDuration(), 12.5);
  timer.Start();
  fake.clock.AdvanceMs(1);
  EXPECT_DOUBLE_EQ(timer.GetDuration(), 1.0);
}

} // namespace
} // namespace Lark
