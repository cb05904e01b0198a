// Termination requests from SIGTERM, SIGINT and SIGHUP.
#include "platform/Termination.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<bool> gRequested{false};
std::atomic<bool> gInstalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnTerminationSignal(int signal) {
  if (gRequested.exchange(true)) {
    // Asked twice: the first request was not taken, so nothing is listening any more.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
    _exit(128 + signal);
  }
}

} // namespace

void InstallTerminationHandler() {
  if (gInstalled.exchange(true))
    return;
  for (int signal : kSignals) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    // A signal the starting shell told the program to ignore (nohup) stays ignored.
    if (previous.sa_handler == SIG_IGN)
      continue;
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

bool TerminationRequested() { return gRequested.load(); }

bool TakeTerminationRequest() { return gRequested.exchange(false); }

void RequestTermination() { gRequested = true; }

} // namespace platform
