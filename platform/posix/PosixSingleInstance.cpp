// The single-instance lock over flock and a Unix datagram socket.
#include "platform/SingleInstance.h"

#include "platform/Shell.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Maps each byte other than letters, digits, '-' and '_' to '_', so "my app/1" becomes "my_app_1";
// an empty name falls back to "lark".
std::string SafeFileName(const std::string& name) {
  std::string safe;
  for (char c : name)
    safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return safe.empty() ? std::string("lark") : safe;
}

// False when the path plus its terminating NUL does not fit in sun_path.
bool MakeAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof(address->sun_path))
    return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

} // namespace

SingleInstance::Outcome SingleInstance::Claim(const std::string& name,
                                              std::unique_ptr<SingleInstance>* instance,
                                              const std::string& folder) {
  const std::string base = (folder.empty() ? RuntimeFolder() : folder) + "/" + SafeFileName(name);
  const std::string lockPath = base + ".lock";
  const std::string socketPath = base + ".sock";
  int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd < 0)
    return Outcome::Failed;
  // An flock lock belongs to the open file, so the kernel drops it when the holder closes it or
  // dies, and a later Claim succeeds with no cleanup.
  if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    bool held = errno == EWOULDBLOCK;
    close(lockFd);
    if (!held)
      return Outcome::Failed;
    // Tell the holder; if it is not listening (yet), the notification is simply lost.
    sockaddr_un address;
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && MakeAddress(socketPath, &address)) {
      const char note = 'N';
      // MSG_DONTWAIT keeps a full holder queue from blocking the second instance.
      sendto(fd, &note, 1, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    if (fd >= 0)
      close(fd);
    return Outcome::AlreadyRunning;
  }
  std::unique_ptr<SingleInstance> holder(new SingleInstance());
  holder->mLockFd = lockFd;
  sockaddr_un address;
  // The socket is optional: when the address does not fit or bind fails, the claim still returns
  // First and TakeNotification then always answers false.
  if (MakeAddress(socketPath, &address)) {
    // A socket file left by a holder that crashed is stale: we hold the lock now.
    unlink(socketPath.c_str());
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
      holder->mSocketFd = fd;
      holder->mSocketPath = socketPath;
    } else if (fd >= 0) {
      close(fd);
    }
  }
  *instance = std::move(holder);
  return Outcome::First;
}

// The socket file is removed before the lock is released, so a holder that claims the lock
// afterwards never has its fresh socket unlinked by this one.
SingleInstance::~SingleInstance() {
  if (mSocketFd >= 0) {
    close(mSocketFd);
    unlink(mSocketPath.c_str());
  }
  if (mLockFd >= 0)
    close(mLockFd);
}

bool SingleInstance::TakeNotification() {
  if (mSocketFd < 0)
    return false;
  char note;
  bool any = false;
  // Drains every queued datagram so several notifications collapse into one true; the non-blocking
  // recv fails once the queue is empty.
  while (recv(mSocketFd, &note, 1, MSG_DONTWAIT) >= 0)
    any = true;
  return any;
}

} // namespace platform
