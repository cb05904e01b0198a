// Stands in for a DirectSound secondary buffer, played by our mixer.
#include "platform/audio/DirectSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

} // namespace

// A volume of -2000 gives 10^-1 = 0.1 and 0 gives 1.0. Anything at or below -10000 gives exactly
// 0, which MixInto treats as silent.
float VolumeToGain(int32_t volume) {
  if (volume <= DSBVOLUME_MIN)
    return 0.0f;
  return float(std::pow(10.0, double(volume) / 2000.0));
}

// RemoveVoice takes the mixer lock, which Render holds for its whole pass. Once this returns, the
// audio thread is no longer inside MixInto for this buffer.
SoundBuffer::~SoundBuffer() { GetMixer().RemoveVoice(this); }

HRESULT SoundBuffer::GetFormat(WaveFormat* format) const {
  if (!format)
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  *format = mFormat;
  return DS_OK;
}

HRESULT SoundBuffer::SetFormat(const WaveFormat* format) {
  if (!format)
    return DSERR_INVALIDPARAM;
  if (!mPrimary)
    return DSERR_INVALIDCALL;
  Guard lock(GetMixer().Lock());
  // The primary's format is stored without any checks.
  mFormat = *format;
  return DS_OK;
}

HRESULT SoundBuffer::SetVolume(int32_t volume) {
  if (mPrimary)
    return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  mVolume = volume;
  return DS_OK;
}

HRESULT SoundBuffer::GetVolume(int32_t* volume) const {
  if (!volume)
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  *volume = mVolume;
  return DS_OK;
}

HRESULT SoundBuffer::SetPan(int32_t pan) {
  if (mPrimary)
    return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT)
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  mPan = pan;
  return DS_OK;
}

HRESULT SoundBuffer::GetPan(int32_t* pan) const {
  if (!pan)
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  *pan = mPan;
  return DS_OK;
}

HRESULT SoundBuffer::SetFrequency(uint32_t frequency) {
  if (mPrimary)
    return DSERR_CONTROLUNAVAIL;
  if (frequency != DSBFREQUENCY_ORIGINAL &&
      (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  // DSBFREQUENCY_ORIGINAL is resolved here, so GetFrequency never reports 0.
  mFrequency = frequency == DSBFREQUENCY_ORIGINAL ? mFormat.samplesPerSec : frequency;
  return DS_OK;
}

HRESULT SoundBuffer::GetFrequency(uint32_t* frequency) const {
  if (!frequency)
    return DSERR_INVALIDPARAM;
  if (mPrimary)
    return DSERR_CONTROLUNAVAIL;
  Guard lock(GetMixer().Lock());
  *frequency = mFrequency;
  return DS_OK;
}

// Flags are reread on every call, and AddVoice keeps one entry. Playing a buffer that is already
// playing therefore only updates looping and keeps its position.
HRESULT SoundBuffer::Play(uint32_t, uint32_t, uint32_t flags) {
  if (mPrimary)
    return DS_OK;
  Mixer& mixer = GetMixer();
  Guard lock(mixer.Lock());
  mLooping = (flags & DSBPLAY_LOOPING) != 0;
  mPlaying = true;
  mixer.AddVoice(this);
  return DS_OK;
}

HRESULT SoundBuffer::Stop() {
  Mixer& mixer = GetMixer();
  Guard lock(mixer.Lock());
  mPlaying = false;
  mixer.RemoveVoice(this);
  return DS_OK;
}

HRESULT SoundBuffer::SetCurrentPosition(uint32_t bytes) {
  if (mPrimary)
    return DSERR_INVALIDCALL;
  if (bytes >= SizeBytes())
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  // The offset is rounded down to a whole frame and the fraction cleared: with 4-byte frames, 10
  // becomes frame 2, later reported as byte 8.
  mPosition = uint64_t(bytes / mFormat.blockAlign) << 32;
  return DS_OK;
}

HRESULT SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
  if (mPrimary)
    return DSERR_INVALIDCALL;
  Guard lock(GetMixer().Lock());
  // Only the integer frame of the 32.32 position counts, and the play and write cursors are the
  // same.
  uint32_t bytes = uint32_t(mPosition >> 32) * mFormat.blockAlign;
  if (play)
    *play = bytes;
  if (write)
    *write = bytes;
  return DS_OK;
}

HRESULT SoundBuffer::GetStatus(uint32_t* status) const {
  if (!status)
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  *status = mPlaying ? (DSBSTATUS_PLAYING | (mLooping ? DSBSTATUS_LOOPING : 0)) : 0;
  return DS_OK;
}

HRESULT SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                          void** part2, uint32_t* bytes2, uint32_t flags) {
  if (mPrimary || !part1 || !bytes1)
    return DSERR_INVALIDPARAM;
  Guard lock(GetMixer().Lock());
  uint32_t size = SizeBytes();
  if (flags & DSBLOCK_ENTIREBUFFER) {
    offset = 0;
    bytes = size;
  }
  // Comparing against size - offset, after offset < size is known, avoids overflowing offset +
  // bytes.
  if (offset >= size || bytes == 0 || bytes > size - offset)
    return DSERR_INVALIDPARAM;
  // mLocked belongs to this buffer object, not to the PCM memory it shares with duplicates.
  if (mLocked)
    return DSERR_INVALIDCALL;
  mLocked = true;
  *part1 = mData->data() + offset;
  *bytes1 = bytes;
  if (part2)
    *part2 = nullptr;
  if (bytes2)
    *bytes2 = 0;
  return DS_OK;
}

HRESULT SoundBuffer::Unlock(void* part1, uint32_t, void*, uint32_t) {
  Guard lock(GetMixer().Lock());
  // The sizes are ignored, and part1 is only checked for null, not matched against what Lock
  // returned.
  if (!mLocked || !part1)
    return DSERR_INVALIDPARAM;
  mLocked = false;
  return DS_OK;
}

void SoundBuffer::SetLoopRegion(uint32_t startFrame, uint32_t endFrame) {
  Guard lock(GetMixer().Lock());
  uint32_t frames = FrameCount();
  endFrame = std::min(endFrame, frames);
  // With 100 frames, (50, 200) becomes [50, 100), while (80, 20) or an empty range resets to [0,
  // 100).
  if (startFrame >= endFrame) {
    startFrame = 0;
    endFrame = frames;
  }
  mLoopStart = startFrame;
  mLoopEnd = endFrame;
}

uint32_t SoundBuffer::FrameCount() const {
  // Zero blockAlign (the primary) gives 0 frames instead of dividing by zero.
  return mFormat.blockAlign ? SizeBytes() / mFormat.blockAlign : 0;
}

uint32_t SoundBuffer::SizeBytes() const { return mData ? uint32_t(mData->size()) : 0; }

float SoundBuffer::SampleAt(uint64_t frame, int channel) const {
  const uint8_t* p = mData->data() + frame * mFormat.blockAlign;
  if (mFormat.channels > 1)
    p += channel * (mFormat.bitsPerSample / 8);
  if (mFormat.bitsPerSample == 8)
    return float((int(*p) - 128) * 256);
  int16_t s;
  // memcpy reads a 16-bit sample that may not be aligned.
  std::memcpy(&s, p, sizeof s);
  return float(s);
}

bool SoundBuffer::MixInto(float* mix, int frames) {
  if (!mPlaying)
    return false;
  const uint32_t total = FrameCount();
  if (total == 0) {
    mPlaying = false;
    return false;
  }
  const uint32_t loopStart = mLoopStart;
  // A loop end of 0, as left by CreateSoundBuffer until SetLoopRegion is called, means the whole
  // buffer.
  const uint32_t loopEnd = mLoopEnd ? mLoopEnd : total;
  // At 22050 Hz the step is 0x80000000, half a source frame per 44.1 kHz output frame.
  const uint64_t step = (uint64_t(mFrequency) << 32) / kMixRate;
  const float gain = VolumeToGain(mVolume);
  // Pan attenuates the opposite side: negative values the right, positive the left.
  const float left = gain * (mPan > 0 ? VolumeToGain(-mPan) : 1.0f);
  const float right = gain * (mPan < 0 ? VolumeToGain(mPan) : 1.0f);
  const bool stereo = mFormat.channels > 1;
  // A voice turned all the way down adds nothing: it only moves on (and ends) in time.
  const bool silent = left == 0.0f && right == 0.0f;

  for (int f = 0; f < frames; ++f) {
    uint64_t index = mPosition >> 32;
    // The position wraps back into the loop while keeping its fraction. For the loop [10, 20),
    // index 23 becomes 10 + 13 % 10 = 13.
    if (mLooping && index >= loopEnd) {
      index = loopStart + (index - loopStart) % (loopEnd - loopStart);
      mPosition = (index << 32) | (mPosition & 0xFFFFFFFFu);
    } else if (!mLooping && index >= total) {
      mPlaying = false;
      mPosition = 0;
      return false;
    }
    if (silent) {
      mPosition += step;
      continue;
    }
    // The interpolation partner wraps to the loop start, or repeats the last frame of a one-shot.
    uint64_t next = index + 1;
    if (mLooping && next >= loopEnd)
      next = loopStart;
    else if (!mLooping && next >= total)
      next = index;
    const float t = float(mPosition & 0xFFFFFFFFu) / 4294967296.0f;
    float l = SampleAt(index, 0);
    l += (SampleAt(next, 0) - l) * t;
    // Mono samples are sent to both sides.
    float r = l;
    if (stereo) {
      r = SampleAt(index, 1);
      r += (SampleAt(next, 1) - r) * t;
    }
    mix[2 * f] += l * left;
    mix[2 * f + 1] += r * right;
    mPosition += step;
  }
  return true;
}

} // namespace platform
