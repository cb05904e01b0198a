/*
 * Lowers the process's soft file-size limit and ignores SIGXFSZ while a FileSizeLimit lives. The
 * destructor puts back the saved soft limit and signal handler and keeps whatever hard limit is
 * then in force.
 */
#include "SaveTestStore.h"

#include <csignal>

#include <sys/resource.h>

FileSizeLimit::FileSizeLimit(long maxBytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  mOldSoft = static_cast<long>(limit.rlim_cur);
  // Without the signal the write itself reports the failure.
  mOldHandler = reinterpret_cast<void*>(std::signal(SIGXFSZ, SIG_IGN));
  limit.rlim_cur = static_cast<rlim_t>(maxBytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(mOldSoft);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, reinterpret_cast<void (*)(int)>(mOldHandler));
}
