// Stands in for a sound card when none can be opened: pulls the mixer at the rate a device
// would and throws the samples away, so sounds still run their course and end.
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

constexpr int kPullFrames = kUnheardPullFrames;

class SilentAudioOutput final : public AudioOutput {
public:
  ~SilentAudioOutput() override { Close(); }

  bool Open(Mixer& mixer) override {
    Close();
    mRunning = true;
    mThread = std::thread([this, &mixer] { Run(mixer); });
    return true;
  }

  void Close() override {
    {
      std::lock_guard lock(mLock);
      mRunning = false;
    }
    mWake.notify_all();
    if (mThread.joinable())
      mThread.join();
  }

private:
  void Run(Mixer& mixer) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(kPullFrames) / kMixRate));
    std::vector<int16_t> discard(size_t(kPullFrames) * kMixChannels);
    auto next = Clock::now();
    std::unique_lock lock(mLock);
    while (mRunning) {
      next += period;
      // After a long stall (a stopped process) the pace starts afresh instead of catching up.
      if (Clock::now() - next > std::chrono::seconds(1))
        next = Clock::now() + period;
      if (mWake.wait_until(lock, next, [this] { return !mRunning; }))
        break;
      lock.unlock();
      mixer.Render(discard.data(), kPullFrames);
      lock.lock();
    }
  }

  std::mutex mLock;
  std::condition_variable mWake;
  bool mRunning = false;
  std::thread mThread;
};

} // namespace

std::unique_ptr<AudioOutput> CreateSilentAudioOutput() {
  return std::make_unique<SilentAudioOutput>();
}

} // namespace platform
