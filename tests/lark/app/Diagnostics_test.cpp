/*
 * Checks the diagnostics helpers against a temporary folder and a fake clock: the error log file,
 * the next free screenshot name, and the app info text.
 */
#include "lark/app/Diagnostics.h"

#include "platform/null/FakeClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

// Each line is the text, the fake wall-clock time and the tick count. Advancing ticks by 1000
// changes only the count, from 123456 to 124456. A new ErrorLog on the same path truncates the
// file on its first write.
TEST(ErrorLogTest, FirstErrorOfARunTruncatesLaterOnesAppend) {
  larktest::TempFolder folder;
  platform::ScopedFakeClock fake(123456);
  fake.clock.SetNow({2024, 5, 6, 7, 8, 9, 0, 1});
  const std::string path = folder.Write("ScrError.txt", "old run\n");

  ErrorLog log(path);
  log.Write("first");
  EXPECT_EQ(larktest::ReadFileText(path), "first 07:08:09 123456\n");
  fake.clock.AdvanceMs(1000);
  log.Write("second");
  EXPECT_EQ(larktest::ReadFileText(path), "first 07:08:09 123456\nsecond 07:08:09 124456\n");

  ErrorLog nextRun(path);
  nextRun.Write("again");
  EXPECT_EQ(larktest::ReadFileText(path), "again 07:08:09 124456\n");
}

TEST(ErrorLogTest, UnopenableLogIsSkipped) {
  larktest::TempFolder folder;
  ErrorLog log(folder.File("missing/ScrError.txt"));
  log.Write("lost"); // no folder: nothing happens, nothing throws
  log.Write("lost");
  EXPECT_EQ(larktest::ReadFileText(folder.File("missing/ScrError.txt")), "");
}

// The highest "imageN.png" present is 7, so the next is 8. The gap below it, the .jpg and other
// names are ignored.
TEST(ScreenshotTest, NextNumberFollowsTheHighestPresent) {
  larktest::TempFolder folder;
  const std::string shots = folder.File("_screenshots");
  EXPECT_EQ(NextScreenshotPath(shots), shots + "/image1.png"); // creates the folder
  folder.Write("_screenshots/image1.png", "x");
  folder.Write("_screenshots/image7.png", "x");
  folder.Write("_screenshots/image9.jpg", "x");
  folder.Write("_screenshots/shot12.png", "x");
  EXPECT_EQ(NextScreenshotPath(shots), shots + "/image8.png");
}

TEST(AppInfoTextTest, FiveLinesWithUptimeAndThreadId) {
  // This is 26 h 3 m 4.999 s. The milliseconds are dropped, and the hours go past 24. Passing true
  // prints "Fullscreen: No", and the thread id is printed in uppercase hex.
  const uint32_t ms = ((26 * 60 + 3) * 60 + 4) * 1000 + 999; // 26:03:04.999
  EXPECT_EQ(FormatAppInfoText("Sugarloft", "1.2", ms, true, 0x1A2B),
            "Product: Sugarloft\r\nVersion: 1.2\r\nTime Loaded: 26:03:04\r\nFullscreen: No\r\n"
            "Primary ThreadId: 1A2B\r\n");
  EXPECT_NE(FormatAppInfoText("", "", 0, false, 1).find("Fullscreen: Yes\r\n"), std::string::npos);
}

} // namespace
} // namespace Lark
