/*
 * Checks the clock that GetClock returns while a ScopedFakeClock is installed: a 32-bit tick count
 * that wraps, a 64-bit performance counter advancing 1000 counts per millisecond, a Sleep that
 * only moves fake time, and a local time set by the test. The real SystemClock gets a plausibility
 * check.
 */
#include "platform/Clock.h"
#include "platform/null/FakeClock.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FakeClockTest, TickWrapsAt32BitsWhileElapsedTimeStaysRight) {
  // Starts 16 ms before the wrap, so adding 0x20 ms lands on 0x10.
  ScopedFakeClock fake(0xFFFFFFF0u);
  Clock& clock = GetClock();
  const uint32_t before = clock.TickCount();
  const int64_t counterBefore = clock.PerformanceCounter();
  fake.clock.AdvanceMs(0x20);
  EXPECT_EQ(clock.TickCount(), 0x10u);
  // Unsigned differences across the wrap are what callers use.
  EXPECT_EQ(clock.TickCount() - before, 0x20u);
  EXPECT_EQ(clock.PerformanceCounter() - counterBefore, 0x20 * 1000);
  // Sleeping on the fake advances it by 5 ms without waiting: 0x10 + 5 = 0x15.
  clock.Sleep(5);
  EXPECT_EQ(clock.TickCount(), 0x15u);
}

TEST(FakeClockTest, LocalTimeIsWhatTheTestSets) {
  ScopedFakeClock fake;
  LocalTime t;
  t.year = 2007;
  t.month = 3;
  t.day = 14;
  t.hour = 15;
  fake.clock.SetNow(t);
  EXPECT_EQ(GetClock().Now(), t);
}

TEST(SystemClockTest, LocalTimeIsPlausible) {
  LocalTime now = SystemClock().Now();
  EXPECT_GE(now.year, 2020);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.weekday >= 0 && now.weekday <= 6);
}
