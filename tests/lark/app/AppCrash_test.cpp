/*
 * Death tests for the "-crash" command-line option. A forked child changes into a temporary
 * folder, installs the app crash catcher and parses a command line holding "-crash". The child
 * must then die with SIGSEGV after printing fatal-error text and writing crash.txt. The parent
 * reads the report and, when the app was recording a demo, the demo file from that folder.
 */
#include "lark/app/AppCrashHost.h"
#include "lark/app/LarkAppBase.h"

#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

namespace Lark {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs in the child: the application with "-crash" on its command line, in folder.
void CrashThroughTheOption(const std::string& folder, bool recording) {
  if (chdir(folder.c_str()) != 0)
    std::_Exit(3);
  InstallAppCrashCatcher();
  LarkAppBase app;
  app.mProdName = "Sugarloft";
  app.mRecordingDemo = recording;
  app.mDemoFileName = "larkapp.dmo";
  const char* argv[] = {"sugarloft", "-crash"};
  app.SetCommandLine(2, argv);
  // Parsing is where "-crash" acts, so the child dies inside this call.
  app.ParseCommandLine();
}

TEST(AppCrashDeathTest, CrashOptionReportsAnAccessViolationWithTheAppText) {
  // Forked without re-running the test, so the child writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  larktest::TempFolder folder;
  // The pattern must match the child's stderr, including the access violation name.
  EXPECT_EXIT(CrashThroughTheOption(folder.Path(), false), ::testing::KilledBySignal(SIGSEGV),
              "Fatal Error!.*Access Violation.*Close Now");
  const std::string report = larktest::ReadFileText(folder.File("crash.txt"));
  EXPECT_THAT(report, StartsWith("Exception: Access Violation (code 0xc0000005)"));
  EXPECT_THAT(report, HasSubstr("\r\nProduct: Sugarloft\r\n"));
  EXPECT_THAT(report, HasSubstr("\r\nFullscreen: No\r\n"));
  // The crash happened on the main thread: both lines name the same thread.
  const size_t at = report.find(" in thread ");
  ASSERT_NE(at, std::string::npos);
  // 11 is the length of " in thread ", so the id runs from there to the end of that line; the
  // primary thread line must name the same id.
  const std::string thread = report.substr(at + 11, report.find("\r\n", at) - at - 11);
  EXPECT_THAT(report, HasSubstr("\r\nPrimary ThreadId: " + thread + "\r\n"));
}

TEST(AppCrashDeathTest, CrashWhileRecordingKeepsTheDemo) {
  GTEST_FLAG_SET(death_test_style, "fast");
  larktest::TempFolder folder;
  EXPECT_EXIT(CrashThroughTheOption(folder.Path(), true), ::testing::KilledBySignal(SIGSEGV),
              "Access Violation");
  // With recording on, the demo file has content after the crash, next to the report.
  EXPECT_NE(larktest::ReadFileText(folder.File("larkapp.dmo")), "");
  EXPECT_NE(larktest::ReadFileText(folder.File("crash.txt")), "");
}

TEST(AppCrashDeathTest, CrashWithoutRecordingWritesNoDemo) {
  GTEST_FLAG_SET(death_test_style, "fast");
  larktest::TempFolder folder;
  EXPECT_EXIT(CrashThroughTheOption(folder.Path(), false), ::testing::KilledBySignal(SIGSEGV),
              "Access Violation");
  // Without recording, no demo content is found in the folder.
  EXPECT_EQ(larktest::ReadFileText(folder.File("larkapp.dmo")), "");
}

} // namespace
} // namespace Lark
