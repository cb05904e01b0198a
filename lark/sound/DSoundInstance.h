// A sound instance over its own duplicate of the manager's sound buffer.
#pragma once

#include "lark/sound/SoundInstance.h"
#include "platform/audio/DirectSound.h"

#include <cstdint>
#include <memory>

namespace Lark {

class DSoundManager;

class DSoundInstance final : public SoundInstance {
public:
  // Duplicates source (not owned; null when sound is unavailable). DuplicateResult
  // tells whether that worked; the manager throws a failed instance away.
  DSoundInstance(DSoundManager* manager, platform::SoundBuffer* source);
  ~DSoundInstance() override;

  void Discard() override;
  void SetBaseVolume(double volume) override;
  void SetBasePan(int pan) override;
  void ShiftPitch(double semitones) override;
  void SetVolume(double volume) override;
  void SetPan(int pan) override;
  bool Play(bool looping, bool autoDiscard) override;
  void Stop() override;
  bool IsPlaying() override;
  bool IsDiscarded() override;
  double GetVolume() override;

  platform::HRESULT DuplicateResult() const { return mDuplicateResult; }
  // The buffer this instance plays; null without sound.
  platform::SoundBuffer* PlayingBuffer() const { return mSoundBuffer.get(); }
  void RehupVolume();

private:
  friend class DSoundManager;
  void ApplyPan();

  DSoundManager* mSoundManagerP;
  platform::SoundBuffer* mSourceSoundBuffer;
  std::unique_ptr<platform::SoundBuffer> mSoundBuffer;
  bool mAutoRelease = false;
  bool mHasPlayed = false;
  bool mReleased = false;
  int mBasePan = 0;
  double mBaseVolume = 1.0;
  int mPan = 0;
  double mVolume = 1.0;
  uint32_t mDefaultFrequency = 44100;
  platform::HRESULT mDuplicateResult = platform::DS_OK;
};

} // namespace Lark
