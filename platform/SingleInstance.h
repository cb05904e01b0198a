// Stands in for the named mutex and broadcast message that keep one copy of a program
// running: a lock file (flock) and a socket beside it in the runtime folder.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SingleInstance {
public:
  enum class Outcome {
    // This process is the first; it holds the lock until the object goes away.
    First,
    // Another process holds the lock and has been told to come to the front.
    AlreadyRunning,
    // The lock file could not be made; the caller should run as if first.
    Failed,
  };

  // Claims the lock named after the product (made safe as a file name) in folder
  // (RuntimeFolder() when empty). On First, *instance receives the holder object.
  static Outcome Claim(const std::string& name, std::unique_ptr<SingleInstance>* instance,
                       const std::string& folder = "");
  ~SingleInstance();

  // True when a later instance asked this one to come forward since the last call.
  bool TakeNotification();

private:
  SingleInstance() = default;
  int mLockFd = -1;
  int mSocketFd = -1;
  std::string mSocketPath;
};

} // namespace platform
