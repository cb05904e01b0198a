// Shell and process information over POSIX: fork/exec of xdg-open, /proc/self/exe, chdir,
// child processes through posix_spawn.
#include "platform/Shell.h"

#include "BuildInfo.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace platform {

int StartOpenUrl(const std::string& url) {
  // Two forks: the grandchild runs the handler and is adopted by init, so nothing is left
  // waiting on it; the child gives the handler's verdict as its own exit code and is
  // reaped by PollUrlOpen.
  pid_t child = fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (grandchild < 0)
      _exit(1);
    // The handler hands the page to a program and ends; when the desktop has none for it
    // (no browser) it ends with a failing status, which may take several seconds. One
    // still running after 30 seconds has found a program and is left to it.
    for (int tries = 0; tries < 600; ++tries) {
      int status = 0;
      if (waitpid(grandchild, &status, WNOHANG) == grandchild)
        _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 3);
      const timespec pause{0, 50 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
    _exit(0);
  }
  return static_cast<int>(child);
}

UrlOpenState PollUrlOpen(int opener) {
  if (opener <= 0)
    return UrlOpenState::Failed;
  int status = 0;
  pid_t done;
  while ((done = waitpid(static_cast<pid_t>(opener), &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (done == 0)
    return UrlOpenState::Running;
  if (done < 0)
    return UrlOpenState::Failed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? UrlOpenState::Opened
                                                       : UrlOpenState::Failed;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0)
    return std::string();
  return std::string(buffer, size_t(length));
}

bool SetWorkingFolder(const std::string& folder) { return chdir(folder.c_str()) == 0; }

std::string GetWorkingFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

std::string OwnProductVersion() { return LARK_PRODUCT_VERSION; }

std::string ProductVersionOf(const std::string& path) {
  if (path.empty())
    return std::string();
  char resolved[PATH_MAX];
  std::string own = ExecutablePath();
  if (realpath(path.c_str(), resolved) && own == resolved)
    return OwnProductVersion();
  return std::string();
}

std::string RuntimeFolder() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value == '/' && access(value, W_OK) == 0)
      return value;
  }
  return "/tmp";
}

ChildEnd RunChild(const std::vector<std::string>& args, const std::string& logFile) {
  ChildEnd end;
  if (args.empty())
    return end;
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& arg : copies)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!logFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    return end;
  end.started = true;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return end;
  }
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

int ProcessId() { return int(getpid()); }

} // namespace platform
