// Our own boxes run in a process of their own: this program's executable started again in
// box mode, with the request in an anonymous file. vfork and execve keep the start safe even
// from a crash handler; the child dies with its parent (PR_SET_PDEATHSIG), and the parent
// waits for it while it watches for termination requests and the deadline.
#include "platform/BoxWindow.h"

#include "platform/Clock.h"
#include "platform/Termination.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

// The child's side (SdlBoxWindow.cpp): shows the request read from fd; the index of the
// button chosen, or kBoxUnavailable.
int RunBoxChild(int fd);

namespace {

constexpr const char kRequestVariable[] = "LARK_BOX_REQUEST";
constexpr int kChildFd = 3;
constexpr int kExecFailed = 255;

// Runs before the program's own start-up: a process started in box mode shows its box and
// ends, without ever reaching the program's main.
__attribute__((constructor)) void BoxChildEntry() {
  const char* fd = std::getenv(kRequestVariable);
  if (!fd)
    return;
  _exit(RunBoxChild(std::atoi(fd)));
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return false;
    done += size_t(put);
  }
  return true;
}

} // namespace

BoxOutcome ShowBoxWindow(const BoxRequest& request, int deadlineMs, int* choice) {
  if (request.buttons.empty() || request.buttons.size() > 8)
    return BoxOutcome::Unavailable;
  std::string bytes = "LARKBOX1";
  bytes += request.monospace ? '1' : '0';
  bytes += char('0' + request.buttons.size());
  auto field = [&](const std::string& text) { bytes += std::to_string(text.size()) + ':' + text; };
  field(request.title);
  field(request.text);
  for (const std::string& label : request.buttons)
    field(label);

  const int fd = memfd_create("lark-box", MFD_CLOEXEC);
  if (fd < 0)
    return BoxOutcome::Unavailable;
  if (!WriteAll(fd, bytes)) {
    close(fd);
    return BoxOutcome::Unavailable;
  }
  // Everything the child needs is made before it exists: between vfork and execve it may
  // only make system calls.
  std::vector<std::string> variables;
  for (char** variable = environ; variable && *variable; ++variable)
    if (std::strncmp(*variable, kRequestVariable, sizeof(kRequestVariable) - 1) != 0)
      variables.emplace_back(*variable);
  variables.push_back(std::string(kRequestVariable) + "=" + std::to_string(kChildFd));
  std::vector<char*> envp;
  for (std::string& variable : variables)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  char name[] = "lark-box";
  char* argv[] = {name, nullptr};
  const pid_t parent = getpid();
  sigset_t none;
  sigemptyset(&none);

  const pid_t child = vfork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
      _exit(kExecFailed);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (fd == kChildFd ? fcntl(fd, F_SETFD, 0) < 0 : dup2(fd, kChildFd) < 0)
      _exit(kExecFailed);
    execve("/proc/self/exe", argv, envp.data());
    _exit(kExecFailed);
  }
  close(fd);
  if (child < 0)
    return BoxOutcome::Unavailable;

  Clock& clock = SystemClock();
  const uint32_t start = clock.TickCount();
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (WIFEXITED(status) && WEXITSTATUS(status) < int(request.buttons.size())) {
        *choice = WEXITSTATUS(status);
        return BoxOutcome::Answered;
      }
      return BoxOutcome::Unavailable;
    }
    if (done < 0 && errno != EINTR)
      return BoxOutcome::Unavailable;
    const bool terminated = TerminationRequested();
    const bool late = deadlineMs >= 0 && clock.TickCount() - start >= uint32_t(deadlineMs);
    if (terminated || late) {
      kill(child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return terminated ? BoxOutcome::Terminated : BoxOutcome::TimedOut;
    }
    clock.Sleep(20);
  }
}

} // namespace platform
