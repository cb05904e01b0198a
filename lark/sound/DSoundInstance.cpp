/*
 * Plays one sound through its own duplicate of a source buffer, so several copies of the same
 * source can sound at once. The heard volume is the manager's master effects volume times mVolume
 * times mBaseVolume, converted by VolumeToDSVolume. The pan is mBasePan plus mPan. Play with
 * autoDiscard marks the instance so that IsDiscarded discards it after it has stopped; an explicit
 * Stop clears that mark. Each method does nothing, or returns false, when there is no buffer.
 */
#include "lark/sound/DSoundInstance.h"

#include "lark/sound/DSoundManager.h"

#include <algorithm>
#include <cmath>

namespace Lark {

using namespace platform;

DSoundInstance::DSoundInstance(DSoundManager* manager, SoundBuffer* source)
    : mSoundManagerP(manager), mSourceSoundBuffer(source) {
  // Without a source or a device no buffer is made, and the instance stays silent.
  if (source && manager->GetDirectSound()) {
    mDuplicateResult = manager->GetDirectSound()->DuplicateSoundBuffer(*source, &mSoundBuffer);
    // On failure, mSoundBuffer is left null and the method returns before RehupVolume.
    if (mDuplicateResult != DS_OK) {
      mSoundBuffer.reset();
      return;
    }
    uint32_t frequency = 0;
    // The duplicate's own frequency becomes the base for ShiftPitch; if it cannot be read, the
    // base stays at 44100.
    if (mSoundBuffer->GetFrequency(&frequency) == DS_OK)
      mDefaultFrequency = frequency;
  }
  RehupVolume();
}

DSoundInstance::~DSoundInstance() = default;

void DSoundInstance::RehupVolume() {
  if (mSoundBuffer)
    mSoundBuffer->SetVolume(
        VolumeToDSVolume(mSoundManagerP->GetMasterEffectsVolume() * mVolume * mBaseVolume));
}

void DSoundInstance::ApplyPan() {
  // The sum of the two pans is kept inside the buffer's range, so an extreme pan is
  // heard as fully to one side rather than refused.
  if (mSoundBuffer)
    mSoundBuffer->SetPan(std::clamp(mBasePan + mPan, DSBPAN_LEFT, DSBPAN_RIGHT));
}

void DSoundInstance::SetBaseVolume(double volume) {
  mBaseVolume = volume;
  RehupVolume();
}

void DSoundInstance::SetVolume(double volume) {
  mVolume = volume;
  RehupVolume();
}

void DSoundInstance::SetBasePan(int pan) {
  mBasePan = pan;
  ApplyPan();
}

void DSoundInstance::SetPan(int pan) {
  mPan = pan;
  ApplyPan();
}

void DSoundInstance::ShiftPitch(double semitones) {
  if (!mSoundBuffer)
    return;
  // Example: +12 semitones from 44100 gives about 88200. +24 gives about 176400, which the clamp
  // cuts to 100000.
  double frequency = mDefaultFrequency * std::pow(1.0594630943592953, semitones);
  frequency = std::clamp(frequency, 100.0, 100000.0);
  mSoundBuffer->SetFrequency(uint32_t(frequency));
}

bool DSoundInstance::Play(bool looping, bool autoDiscard) {
  // Stop runs first so that the sound restarts from position 0. Stop also clears mAutoRelease,
  // which is why autoDiscard is stored after it.
  Stop();
  // mHasPlayed is set even when there is no buffer; IsPlaying still returns false in that case.
  mHasPlayed = true;
  mAutoRelease = autoDiscard;
  if (!mSoundBuffer)
    return false;
  return mSoundBuffer->Play(0, 0, looping ? DSBPLAY_LOOPING : 0) == DS_OK;
}

void DSoundInstance::Stop() {
  if (mSoundBuffer) {
    mSoundBuffer->Stop();
    mSoundBuffer->SetCurrentPosition(0);
    mAutoRelease = false;
  }
}

void DSoundInstance::Discard() {
  Stop();
  mReleased = true;
}

bool DSoundInstance::IsPlaying() {
  if (!mHasPlayed || !mSoundBuffer)
    return false;
  uint32_t status = 0;
  if (mSoundBuffer->GetStatus(&status) != DS_OK)
    return false;
  return (status & DSBSTATUS_PLAYING) != 0;
}

bool DSoundInstance::IsDiscarded() {
  // The discard happens lazily here. It needs an auto-discard Play that has actually run and a
  // buffer that reports it is no longer playing.
  if (!mReleased && mAutoRelease && mHasPlayed && !IsPlaying())
    Discard();
  return mReleased;
}

double DSoundInstance::GetVolume() { return mVolume; }

} // namespace Lark
