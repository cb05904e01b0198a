#include "platform/Shell.h"

#include "tests/support/FakeUrlOpener.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Polls until the handler's verdict has come (a bound, not a timing: the script ends as soon
// as it is released).
platform::UrlOpenState AwaitVerdict(int opener) {
  platform::UrlOpenState state = platform::UrlOpenState::Running;
  for (int tries = 0; tries < 600 && state == platform::UrlOpenState::Running; ++tries) {
    state = platform::PollUrlOpen(opener);
    if (state == platform::UrlOpenState::Running)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return state;
}

} // namespace

// Starting a page returns while the handler is still at work; its verdict is taken later,
// whenever it comes.
TEST(ShellTest, OpeningAPageDoesNotWaitForTheHandlersVerdict) {
  const struct {
    int status;
    platform::UrlOpenState verdict;
  } cases[] = {{3, platform::UrlOpenState::Failed}, {0, platform::UrlOpenState::Opened}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    larktest::FakeUrlOpener handler(c.status);
    const int opener = platform::StartOpenUrl("/games/help/introduction.htm");
    ASSERT_GT(opener, 0);
    // The handler cannot end before it is released, and the start has returned.
    EXPECT_EQ(platform::PollUrlOpen(opener), platform::UrlOpenState::Running);
    handler.Release();
    EXPECT_EQ(AwaitVerdict(opener), c.verdict);
    EXPECT_EQ(handler.Page(), "/games/help/introduction.htm");
  }
}

TEST(ShellTest, NoHandlerAtAllIsAFailure) {
  larktest::TempFolder empty;
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  setenv("PATH", empty.Path().c_str(), 1);
  const int opener = platform::StartOpenUrl("/games/help/introduction.htm");
  setenv("PATH", saved.c_str(), 1);
  ASSERT_GT(opener, 0);
  EXPECT_EQ(AwaitVerdict(opener), platform::UrlOpenState::Failed);
}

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
