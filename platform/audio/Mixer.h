// Stands in for the sound card's own mixing: every playing voice is summed into one
// 44.1 kHz stereo 16-bit stream that the audio device (or a test) pulls.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Something the mixer pulls: a playing sound buffer, a music stream, a module.
class MixerVoice {
public:
  virtual ~MixerVoice() = default;
  // Adds `frames` stereo frames (left, right interleaved, full scale 32768) into mix.
  // Called with the mixer lock held. Returns false once the voice has finished; the
  // mixer then drops it from its list.
  virtual bool MixInto(float* mix, int frames) = 0;
};

class AudioOutput;

class Mixer {
public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Held by the audio thread while it mixes, and by every call that changes what a voice
  // plays. Re-entrant.
  std::recursive_mutex& Lock() { return mLock; }

  // Starts and stops pulling a voice (not owned). Adding a voice twice keeps one entry.
  void AddVoice(MixerVoice* voice);
  void RemoveVoice(MixerVoice* voice);
  bool HasVoice(MixerVoice* voice);

  // Renders the next `frames` stereo frames into out (interleaved, signed 16-bit).
  void Render(int16_t* out, int frames);

  // The program-level master volume, 0..65535 (65535 = unchanged output).
  uint32_t GetMasterLevel();
  void SetMasterLevel(uint32_t level);

  // Counted use of the audio device: the first Acquire opens it, the last Release
  // closes it. Without a device everything keeps working, silently.
  void AcquireOutput();
  void ReleaseOutput();

private:
  std::recursive_mutex mLock;
  std::vector<MixerVoice*> mVoices;
  std::vector<float> mScratch;
  uint32_t mMasterLevel = 65535;
  std::mutex mOutputLock;
  int mOutputUsers = 0;
  std::unique_ptr<AudioOutput> mOutput;
};

// The process's one mixer.
Mixer& GetMixer();

} // namespace platform
