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

extern char** environ;

namespace platform {

bool OpenUrl(const std::string& url) {
  // Two forks: the grandchild runs the handler and is adopted by init, so nothing waits on
  // it and no zombie is left; the child reports through its exit code whether exec started.
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0)
    return false;
  pid_t child = fork();
  if (child < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      char failed = 1;
      (void)!write(pipeFds[1], &failed, 1);
      _exit(127);
    }
    if (grandchild < 0)
      _exit(1);
    // The handler hands the page to a program and ends; when the desktop has none for it
    // (no browser) it ends at once with a failing status. One still running after two
    // seconds has found a program and is left to it.
    for (int tries = 0; tries < 40; ++tries) {
      int status = 0;
      if (waitpid(grandchild, &status, WNOHANG) == grandchild)
        _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 3);
      usleep(50000);
    }
    _exit(0);
  }
  close(pipeFds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The write end closes on a successful exec (close-on-exec) or after the failure byte.
  char failed = 0;
  ssize_t got;
  while ((got = read(pipeFds[0], &failed, 1)) < 0 && errno == EINTR) {
  }
  close(pipeFds[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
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
