/*
 * Tests the crash catcher: the names for exception codes, death tests that crash a forked child in
 * a temporary folder and read the crash.txt it writes, the exact layout BuildCrashReport gives a
 * CrashInfo, and the multipart body and HTTP request built to send a report. The death tests use
 * the fast style, so the forked child writes into the parent's folder, which the parent reads
 * after the child dies.
 */
#include "lark/app/CrashCatcher.h"

#include "platform/Crash.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace Lark {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(CrashCatcherTest, NamesKnownExceptionCodesOnly) {
  EXPECT_STREQ(GetExceptionName(0xC0000005), "Access Violation");
  EXPECT_STREQ(GetExceptionName(0xC0000094), "Integer Divide by Zero");
  EXPECT_STREQ(GetExceptionName(0x00000000), "Wait 0");
  // A code with no name gives nullptr; this is the code later reported as an unknown exception.
  EXPECT_EQ(GetExceptionName(0xE06D7363), nullptr);
}

// An invalid write the compiler cannot see through: a plain fault, not a trap instruction.
// Kept out of line so that its frame is in the report in optimised builds too.
[[gnu::noinline, gnu::noclone]] void WriteToBadAddress() {
  // The volatile read hides the address from the compiler, so the store is a real write that
  // faults with SIGSEGV.
  volatile uintptr_t address = 16;
  *reinterpret_cast<volatile int*>(uintptr_t(address)) = 1;
}

class CrashCatcherDeathTest : public ::testing::Test {
protected:
  void SetUp()
      override { // Forked without re-running the test, so the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
  }
  larktest::TempFolder folder;
};

TEST_F(CrashCatcherDeathTest, AccessViolationWritesCrashFileAndShowsTheReport) {
  // The child changes into the folder, installs the catcher and faults, and the parent matches the
  // text printed before the signal.
  EXPECT_EXIT(
      {
        if (chdir(folder.Path().c_str()) != 0)
          std::_Exit(3);
        InstallCrashCatcher();
        WriteToBadAddress();
      },
      ::testing::KilledBySignal(SIGSEGV),
      "Fatal Error!.*An unexpected error has occured!.*Close Now");
  const std::string report = larktest::ReadFileText(folder.File("crash.txt"));
  EXPECT_THAT(report, StartsWith("Exception: Access Violation (code 0xc0000005) at address "));
  EXPECT_THAT(report, HasSubstr("\r\nModule: "));
  EXPECT_THAT(report, HasSubstr("\r\nLogical Address: "));
  EXPECT_THAT(report, HasSubstr("RIP:"));
  // The frames name the functions, with the source lines (this file is always built with
  // line information).
  EXPECT_THAT(report, HasSubstr("WriteToBadAddress"));
  EXPECT_THAT(report, HasSubstr("CrashCatcher_test.cpp line "));
  EXPECT_THAT(report, HasSubstr("Windows Ver: "));
  // The report ends with a line break.
  EXPECT_EQ(report.back(), '\n');
}

TEST_F(CrashCatcherDeathTest, UncaughtExceptionOnAnotherThreadIsAnUnknownException) {
  EXPECT_EXIT(
      {
        if (chdir(folder.Path().c_str()) != 0)
          std::_Exit(3);
        InstallCrashCatcher();
        // Escaping a thread, the exception reaches std::terminate on that thread.
        std::thread([] { throw std::runtime_error("nobody catches this"); }).join();
      },
      ::testing::KilledBySignal(SIGABRT), "Unknown exception: \\(code 0xe06d7363\\)");
  EXPECT_THAT(larktest::ReadFileText(folder.File("crash.txt")),
              StartsWith("Unknown exception: (code 0xe06d7363) at address "));
}

TEST(CrashCatcherTest, ReportHasItsLinesInOrder) {
  platform::CrashInfo crash;
  crash.code = 0xC0000094;
  crash.address = 0x401234;
  crash.threadId = 0x2A;
  crash.location.module = "/opt/game/sugarloft";
  crash.location.section = 2;
  crash.location.offset = 0x1234;
  crash.registers = {{"RAX", 1},        {"RBX", 2},        {"RCX", 3},  {"RDX", 4},
                     {"RIP", 0x401234}, {"EFlags", 0x246}, {"CS", 0x33}};
  std::string title;
  // With nullptr as the second argument, only the title is filled in besides the report: section
  // in 4 hex digits and offset in 8.
  const std::string report = BuildCrashReport(crash, nullptr, &title);
  EXPECT_EQ(title, "Exception at 0002:00001234");
  // The module is cut to its file name and the thread id is printed in hex (0x2A gives 2A). RAX to
  // RDX share a line in 16 hex digits, RIP stands alone, CS has 4 digits, and EFlags is printed as
  // Flags with 8 digits.
  EXPECT_THAT(report, StartsWith("Exception: Integer Divide by Zero (code 0xc0000094) at address "
                                 "00401234 in thread 2A\r\n"
                                 "Module: sugarloft\r\n"
                                 "Logical Address: 0002:00001234\r\n\r\n"
                                 "\r\n"
                                 "RAX:0000000000000001 RBX:0000000000000002 "
                                 "RCX:0000000000000003 RDX:0000000000000004\r\n"
                                 "RIP:0000000000401234\r\n"
                                 "CS:0033\r\n"
                                 "Flags:00000246\r\n\r\n"
                                 "Windows Ver: "));
}

TEST(CrashReportRequestTest, MultipartBodyMatchesTheGoldenText) {
  CrashReportForm form;
  // The extra fields are given out of order and come out sorted by name, alpha before zeta, ahead
  // of the fixed fields.
  form.extraFields = {{"zeta", "z"}, {"alpha", "a"}};
  form.product = "Sugarloft";
  form.version = "1.0";
  form.userText = "it broke";
  form.errorTitle = "Exception at 0001:00000010";
  form.errorText = "line1\r\nline2";
  form.hasAttachment = true;
  // The attachment holds a NUL byte, so the body must keep all 4 binary bytes.
  form.attachment = std::string("DM\0O", 4);
  const std::string b = "-----------------------------7d3e1f30eec";
  const std::string golden =
      b + "\r\nContent-Disposition: form-data; name=\"alpha\"\r\n\r\na\r\n" + b +
      "\r\nContent-Disposition: form-data; name=\"zeta\"\r\n\r\nz\r\n" + b +
      "\r\nContent-Disposition: form-data; name=\"prod\"\r\n\r\nSugarloft\r\n" + b +
      "\r\nContent-Disposition: form-data; name=\"version\"\r\n\r\n1.0\r\n" + b +
      "\r\nContent-Disposition: form-data; name=\"usertext\"\r\n\r\nit broke\r\n" + b +
      "\r\nContent-Disposition: form-data; name=\"errortitle\"\r\n\r\nException at "
      "0001:00000010\r\n" +
      b + "\r\nContent-Disposition: form-data; name=\"errortext\"\r\n\r\nline1\r\nline2\r\n" + b +
      "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"tinsel.dmo\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n" +
      std::string("DM\0O", 4) + "\r\n" + b + "--\r\n";
  EXPECT_EQ(BuildCrashReportBody(form), golden);

  // The request headers give the server address as Host and the body size as Content-Length, then
  // the body follows.
  const std::string request = BuildCrashReportRequest("reports.example:8080", form);
  EXPECT_EQ(request, "POST /velvet_error.php HTTP/1.1\r\n"
                     "Content-Type: multipart/form-data; boundary=---------------------------"
                     "7d3e1f30eec\r\n"
                     "User-Agent: Mozilla/4.0 (compatible; tinsel)\r\n"
                     "Host: reports.example:8080\r\n"
                     "Content-Length: " +
                         std::to_string(golden.size()) +
                         "\r\n"
                         "Connection: close\r\n\r\n" +
                         golden);
}

// With no address configured, the report server address is empty.
TEST(CrashReportRequestTest, NoServerAddressIsSet) { EXPECT_EQ(GetReportServerAddress(), ""); }

} // namespace
} // namespace Lark
