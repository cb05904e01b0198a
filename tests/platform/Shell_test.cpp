#include "platform/Shell.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

TEST(RunChild, TellsHowTheChildEndedAndKeepsItsOutput) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool started, exited;
    int code;
    const char* output; // what the log holds, both streams
  };
  const Case cases[] = {
      {"status 0", {"/bin/sh", "-c", "echo out; echo err >&2"}, true, true, 0, "out\nerr\n"},
      {"status 3", {"/bin/sh", "-c", "exit 3"}, true, true, 3, ""},
      {"killed", {"/bin/sh", "-c", "kill -9 $$"}, true, false, SIGKILL, ""},
      {"no such program", {"/nonexistent/program"}, false, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    larktest::TempFolder folder;
    const std::string log = folder.File("log.txt");
    const platform::ChildEnd end = platform::RunChild(c.args, log);
    EXPECT_EQ(end.started, c.started);
    EXPECT_EQ(end.exited, c.exited);
    EXPECT_EQ(end.code, c.code);
    if (c.output) {
      EXPECT_EQ(larktest::ReadFileText(log), c.output);
    }
  }
  EXPECT_FALSE(platform::RunChild({}).started);
}
