#include "platform/SingleInstance.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// Runs a claim in a separate process; its exit code is the outcome.
int ClaimInChild(const std::string& folder) {
  pid_t pid = fork();
  if (pid == 0) {
    std::unique_ptr<SingleInstance> instance;
    _exit(int(SingleInstance::Claim("Sugarloft Hearthside", &instance, folder)));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SingleInstanceTest, SecondProcessIsRefusedAndNotifiesTheFirst) {
  larktest::TempFolder temp;
  std::unique_ptr<SingleInstance> first;
  ASSERT_EQ(SingleInstance::Claim("Sugarloft Hearthside", &first, temp.Path()),
            SingleInstance::Outcome::First);
  EXPECT_FALSE(first->TakeNotification());
  EXPECT_EQ(ClaimInChild(temp.Path()), int(SingleInstance::Outcome::AlreadyRunning));
  EXPECT_TRUE(first->TakeNotification());
  EXPECT_FALSE(first->TakeNotification());
  first.reset();
  // Once the first is gone, the next one is first again (the stale files do not matter).
  EXPECT_EQ(ClaimInChild(temp.Path()), int(SingleInstance::Outcome::First));
}

TEST(SingleInstanceTest, UnusableFolderFails) {
  std::unique_ptr<SingleInstance> instance;
  EXPECT_EQ(SingleInstance::Claim("x", &instance, "/nonexistent/folder"),
            SingleInstance::Outcome::Failed);
  EXPECT_FALSE(instance);
}
