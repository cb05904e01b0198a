// The framework's lock: re-entrant, as the critical sections it models are.
#pragma once

#include <mutex>

namespace Lark {

class CritSect {
public:
  void lock() { mMutex.lock(); }
  void unlock() { mMutex.unlock(); }
  bool try_lock() { return mMutex.try_lock(); }

private:
  std::recursive_mutex mMutex;
};

} // namespace Lark
