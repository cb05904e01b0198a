// The outputs that pull the mixer: the SDL device (dummy and disk drivers) and the silent
// fallback used when no device opens.
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

using namespace platform;

namespace {

// A voice that adds a constant frame (1000 left, -1000 right) and counts its pulls.
class CountingVoice final : public MixerVoice {
public:
  bool MixInto(float* mix, int frames) override {
    for (int f = 0; f < frames; ++f) {
      mix[2 * f] += 1000.0f;
      mix[2 * f + 1] -= 1000.0f;
    }
    {
      std::lock_guard lock(mLock);
      ++mPulls;
      mLargestPull = std::max(mLargestPull, frames);
    }
    mPulled.notify_all();
    return true;
  }
  int LargestPull() {
    std::lock_guard lock(mLock);
    return mLargestPull;
  }

  // Waits until the voice has been pulled `count` times; false if that never happens.
  bool WaitForPulls(int count) {
    std::unique_lock lock(mLock);
    return mPulled.wait_for(lock, std::chrono::seconds(20), [&] { return mPulls >= count; });
  }

private:
  std::mutex mLock;
  std::condition_variable mPulled;
  int mPulls = 0;
  int mLargestPull = 0;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::string& value) : mName(name) {
    if (const char* old = std::getenv(name))
      mOld = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (mOld)
      setenv(mName, mOld->c_str(), 1);
    else
      unsetenv(mName);
  }

private:
  const char* mName;
  std::optional<std::string> mOld;
};

TEST(AudioOutput, SdlDeviceAndSilentFallbackPullTheMixerUntilClosed) {
  // The test runner's SDL audio driver is "dummy": a real device thread that plays nothing.
  for (bool sdl : {true, false}) {
    Mixer mixer;
    CountingVoice voice;
    mixer.AddVoice(&voice);
    auto output = sdl ? CreateSdlAudioOutput() : CreateSilentAudioOutput();
    ASSERT_TRUE(output->Open(mixer)) << sdl;
    EXPECT_TRUE(voice.WaitForPulls(3)) << sdl;
    output->Close();
    mixer.RemoveVoice(&voice);
  }
}

TEST(AudioOutput, ADeviceThatPlaysKeepsItsLatencyAndOneThatPlaysNothingIsPulledLessOften) {
  larktest::TempFolder temp;
  ScopedEnv file("SDL_DISKAUDIOFILE", temp.File("out.raw"));
  struct Case {
    const char* driver; // "" for the silent output
    int pull;
  } cases[] = {{"disk", 1024}, {"dummy", kUnheardPullFrames}, {"", kUnheardPullFrames}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    Mixer mixer;
    CountingVoice voice;
    mixer.AddVoice(&voice);
    auto output = *c.driver ? CreateSdlAudioOutput() : CreateSilentAudioOutput();
    if (!output->Open(mixer)) {
      mixer.RemoveVoice(&voice);
      continue; // no disk driver in this SDL
    }
    EXPECT_TRUE(voice.WaitForPulls(2));
    output->Close();
    mixer.RemoveVoice(&voice);
    EXPECT_EQ(voice.LargestPull(), c.pull);
  }
}

TEST(AudioOutput, TheSdlDeviceReceivesTheMixedSamples) {
  // SDL's disk driver writes what the device would play to a file.
  larktest::TempFolder temp;
  const std::string capture = temp.File("out.raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", capture);
  Mixer mixer;
  CountingVoice voice;
  mixer.AddVoice(&voice);
  mixer.SetMasterLevel(32767);
  auto output = CreateSdlAudioOutput();
  if (!output->Open(mixer))
    GTEST_SKIP() << "SDL has no disk audio driver here";
  ASSERT_TRUE(voice.WaitForPulls(3));
  output->Close();

  const std::string bytes = larktest::ReadFileText(capture);
  ASSERT_GE(bytes.size(), 4096u);
  ASSERT_EQ(bytes.size() % 4, 0u);
  // 44.1 kHz stereo 16-bit, the master level applied: (500, -500) in every frame. SDL's device
  // thread may write silence before the device is unpaused, never after.
  size_t start = 0;
  while (start < bytes.size() && bytes.compare(start, 4, std::string(4, '\0')) == 0)
    start += 4;
  ASSERT_GE(bytes.size() - start, 4096u);
  for (size_t at = start; at < bytes.size(); at += 4) {
    int16_t frame[2];
    std::memcpy(frame, bytes.data() + at, 4);
    ASSERT_EQ(frame[0], 500) << at;
    ASSERT_EQ(frame[1], -500) << at;
  }
}

TEST(AudioOutput, WithoutADeviceTheMixerFallsBackToTheSilentOutput) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  SelectAudioOutput(AudioOutputKind::Sdl);
  CountingVoice voice;
  GetMixer().AddVoice(&voice);
  GetMixer().AcquireOutput();
  // A voice that nothing pulled would play for ever.
  EXPECT_TRUE(voice.WaitForPulls(3));
  GetMixer().ReleaseOutput();
  GetMixer().RemoveVoice(&voice);
}

} // namespace
