// Stands in for the DirectSound object: buffer creation and duplication.
#include "platform/audio/DirectSound.h"

#include <new>

namespace platform {

// Each DirectSound object counts as one user of the mixer's output: the first one created opens
// the device, and the destructor below releases it so the last one destroyed closes it.
DirectSound::DirectSound() { GetMixer().AcquireOutput(); }

DirectSound::~DirectSound() { GetMixer().ReleaseOutput(); }

HRESULT DirectSound::SetCooperativeLevel(void*, uint32_t level) {
  if (level != DSSCL_NORMAL && level != DSSCL_PRIORITY && level != 3)
    return DSERR_INVALIDPARAM;
  // The test hook fires only when the requested level equals the one given to
  // FailCooperativeLevel. mLevel is left unchanged on that failure.
  if (mFailLevelResult != DS_OK && level == mFailLevel)
    return mFailLevelResult;
  mLevel = level;
  return DS_OK;
}

HRESULT DirectSound::CreateSoundBuffer(const BufferDesc& desc,
                                       std::unique_ptr<SoundBuffer>* buffer) {
  // The description must declare its size as five 32-bit words (20 bytes, the BufferDesc default).
  if (!buffer || desc.size != sizeof(uint32_t) * 5)
    return DSERR_INVALIDPARAM;
  if (mFailCreate != DS_OK)
    return mFailCreate;
  // If any check below fails, the early return frees this half-built buffer through the
  // unique_ptr.
  std::unique_ptr<SoundBuffer> made(new SoundBuffer);
  // A primary buffer takes no data or format of its own. It reports 22050 Hz stereo 16-bit: 4-byte
  // frames, so 22050 * 4 = 88200 bytes per second.
  if (desc.flags & DSBCAPS_PRIMARYBUFFER) {
    if (desc.bufferBytes != 0 || desc.format)
      return DSERR_INVALIDPARAM;
    made->mPrimary = true;
    made->mFormat = WaveFormat{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16};
    *buffer = std::move(made);
    return DS_OK;
  }
  if (!desc.format || desc.bufferBytes < DSBSIZE_MIN || desc.bufferBytes > DSBSIZE_MAX)
    return DSERR_INVALIDPARAM;
  const WaveFormat& f = *desc.format;
  // Because channels is at least 1 and bits at least 8, a matching blockAlign is at least 1.
  // SoundBuffer divides by it, and stereo 16-bit must give 4.
  if (f.formatTag != WAVE_FORMAT_PCM || f.channels < 1 || f.channels > 2 ||
      (f.bitsPerSample != 8 && f.bitsPerSample != 16) ||
      f.blockAlign != f.channels * f.bitsPerSample / 8 || f.samplesPerSec < DSBFREQUENCY_MIN ||
      f.samplesPerSec > DSBFREQUENCY_MAX)
    return DSERR_BADFORMAT;
  try {
    // Silence: 0 for 16-bit samples, 0x80 for unsigned 8-bit ones.
    made->mData =
        std::make_shared<std::vector<uint8_t>>(desc.bufferBytes, f.bitsPerSample == 8 ? 0x80 : 0);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  made->mFormat = f;
  // This is recomputed rather than taken from the caller: 11025 Hz mono 8-bit gives 11025.
  made->mFormat.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
  made->mFrequency = f.samplesPerSec;
  *buffer = std::move(made);
  return DS_OK;
}

HRESULT DirectSound::DuplicateSoundBuffer(const SoundBuffer& original,
                                          std::unique_ptr<SoundBuffer>* copy) {
  if (!copy)
    return DSERR_INVALIDPARAM;
  if (mFailDuplicate != DS_OK)
    return mFailDuplicate;
  if (original.mPrimary)
    return DSERR_INVALIDCALL;
  // The mixer lock keeps volume, pan, frequency and loop bounds from changing mid-copy. mData is
  // shared, so Lock writes on either buffer show in both.
  std::lock_guard lock(GetMixer().Lock());
  std::unique_ptr<SoundBuffer> made(new SoundBuffer);
  made->mFormat = original.mFormat;
  made->mData = original.mData;
  made->mVolume = original.mVolume;
  made->mPan = original.mPan;
  made->mFrequency = original.mFrequency;
  made->mLoopStart = original.mLoopStart;
  made->mLoopEnd = original.mLoopEnd;
  *copy = std::move(made);
  return DS_OK;
}

// The device argument is ignored, and this succeeds even when no audio device opens.
HRESULT DirectSoundCreate(const void*, std::unique_ptr<DirectSound>* object) {
  if (!object)
    return DSERR_INVALIDPARAM;
  *object = std::make_unique<DirectSound>();
  return DS_OK;
}

} // namespace platform
