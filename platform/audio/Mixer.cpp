// Stands in for the sound card's mixing of DirectSound buffers and music channels.
#include "platform/audio/Mixer.h"

#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::atomic<AudioOutputKind>& OutputKind() {
  static std::atomic<AudioOutputKind> kind{[] {
    const char* env = std::getenv("LARK_AUDIO_OUTPUT");
    return env && std::strcmp(env, "none") == 0 ? AudioOutputKind::None : AudioOutputKind::Sdl;
  }()};
  return kind;
}

} // namespace

void SelectAudioOutput(AudioOutputKind kind) { OutputKind() = kind; }
AudioOutputKind SelectedAudioOutput() { return OutputKind(); }

Mixer::Mixer() = default;

Mixer::~Mixer() {
  if (mOutput)
    mOutput->Close();
}

void Mixer::AddVoice(MixerVoice* voice) {
  std::lock_guard lock(mLock);
  if (std::find(mVoices.begin(), mVoices.end(), voice) == mVoices.end())
    mVoices.push_back(voice);
}

void Mixer::RemoveVoice(MixerVoice* voice) {
  std::lock_guard lock(mLock);
  mVoices.erase(std::remove(mVoices.begin(), mVoices.end(), voice), mVoices.end());
}

bool Mixer::HasVoice(MixerVoice* voice) {
  std::lock_guard lock(mLock);
  return std::find(mVoices.begin(), mVoices.end(), voice) != mVoices.end();
}

void Mixer::Render(int16_t* out, int frames) {
  if (frames <= 0)
    return;
  std::lock_guard lock(mLock);
  mScratch.assign(size_t(frames) * kMixChannels, 0.0f);
  // A voice may finish (and be dropped) during its own call; walk by index.
  for (size_t i = 0; i < mVoices.size();) {
    if (mVoices[i]->MixInto(mScratch.data(), frames))
      ++i;
    else
      mVoices.erase(mVoices.begin() + long(i));
  }
  const float master = float(mMasterLevel) / 65535.0f;
  for (size_t i = 0; i < mScratch.size(); ++i) {
    float v = std::nearbyint(mScratch[i] * master);
    out[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
  }
}

uint32_t Mixer::GetMasterLevel() {
  std::lock_guard lock(mLock);
  return mMasterLevel;
}

void Mixer::SetMasterLevel(uint32_t level) {
  std::lock_guard lock(mLock);
  mMasterLevel = std::min<uint32_t>(level, 65535);
}

void Mixer::AcquireOutput() {
  std::lock_guard lock(mOutputLock);
  if (mOutputUsers++ > 0 || SelectedAudioOutput() == AudioOutputKind::None)
    return;
  // The mixer lock is not held here: the device thread takes it to mix.
  auto output = CreateSdlAudioOutput();
  if (!output->Open(*this)) {
    // Without a device, sounds are still pulled at the device's pace, silently: a one-shot
    // ends and frees its channel, music keeps its place.
    output = CreateSilentAudioOutput();
    if (!output->Open(*this))
      return;
  }
  mOutput = std::move(output);
}

void Mixer::ReleaseOutput() {
  std::unique_ptr<AudioOutput> closing;
  {
    std::lock_guard lock(mOutputLock);
    if (mOutputUsers == 0 || --mOutputUsers > 0)
      return;
    closing = std::move(mOutput);
  }
  if (closing)
    closing->Close();
}

Mixer& GetMixer() {
  // Never destroyed: buffers and channels held by other statics may still reach it while
  // the program exits.
  static Mixer* mixer = new Mixer;
  return *mixer;
}

} // namespace platform
