/*
 * Owns the DirectSound device, up to 256 loaded source buffers with a base volume and pan for
 * each, and up to 32 playing instances held in channel slots. CreateBuffer fills a source slot.
 * CreateInstance then takes a slot from FindFreeChannel, builds an instance from that source
 * buffer and gives it the sound's base pan and volume. Discarded instances are reclaimed only when
 * a channel is sought. Without a device, instances are still made, but with no buffer.
 */
#include "lark/sound/DSoundManager.h"

#include "lark/sound/DSoundInstance.h"
#include "lark/sound/FmodBinding.h"
#include "platform/Clock.h"

#include <cmath>
#include <cstdio>

namespace Lark {

using namespace platform;

namespace {

// Only the log line for a failed buffer duplication uses this; any code not listed prints as
// unknown.
const char* DuplicateErrorName(HRESULT result) {
  switch (result) {
  case DSERR_INVALIDPARAM:
    return "DSERR_INVALIDPARAM";
  case DSERR_OUTOFMEMORY:
    return "DSERR_OUTOFMEMORY";
  case DSERR_ALLOCATED:
    return "DSERR_ALLOCATED";
  case DSERR_UNINITIALIZED:
    return "DSERR_UNINITIALIZED";
  case DSERR_INVALIDCALL:
    return "DSERR_INVALIDCALL";
  default:
    return "DSERR_UNKNOWN";
  }
}

} // namespace

int32_t VolumeToDSVolume(double p) {
  // A negative or zero product would take the logarithm out of its domain: silence.
  if (!(p > 0.0))
    return DSBVOLUME_MIN;
  // Worked values: p = 1 gives log10(10) - 1 = 0, full volume. p = 0.5 gives (log10(5.5) - 1) *
  // 2333, about -605.6, truncated to -605. p = 0.01 gives about -2245.7, which is below -2000 and
  // so becomes silence.
  double v = (std::log10(p * 9.0 + 1.0) - 1.0) * 2333.0;
  if (v < -2000.0)
    return DSBVOLUME_MIN;
  // Above full volume the buffer would refuse the value; full volume is the ceiling.
  if (v > 0.0)
    return 0;
  return int32_t(v);
}

// Every base volume starts at 1.0. With no window, or when the device cannot be created,
// mDirectSound stays empty and IsReady reports false.
DSoundManager::DSoundManager(void* window, bool haveFMod) : mHaveFMod(haveFMod) {
  for (double& v : mBaseVolumes)
    v = 1.0;
  if (!window)
    return;
  if (DirectSoundCreate(nullptr, &mDirectSound) != DS_OK) {
    mDirectSound.reset();
    return;
  }
  // FMOD is started only once the device exists, and the destructor closes it only in that case
  // too.
  if (mHaveFMod) {
    LoadFmodDLL();
    if (gFMod) {
      gFMod->FSOUND_SetHWND(window);
      gFMod->FSOUND_SetBufferSize(200);
      gFMod->FSOUND_Init(44100, 64, 2);
    }
  }
  // If the priority level is refused, the normal level is taken instead and no primary buffer is
  // made or formatted.
  if (mDirectSound->SetCooperativeLevel(window, DSSCL_PRIORITY) != DS_OK) {
    mDirectSound->SetCooperativeLevel(window, DSSCL_NORMAL);
    return;
  }
  BufferDesc desc{20, DSBCAPS_PRIMARYBUFFER, 0, nullptr};
  if (mDirectSound->CreateSoundBuffer(desc, &mPrimaryBuffer) == DS_OK) {
    // Stereo 16-bit at 44100 Hz: 2 * 2 = 4 bytes per frame, and 44100 * 4 = 176400 bytes a second.
    WaveFormat format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16};
    mPrimaryBuffer->SetFormat(&format);
  } else {
    mPrimaryBuffer.reset();
  }
}

DSoundManager::~DSoundManager() {
  // Instances go before the source sounds, because each instance was built from a pointer to a
  // source buffer. FMOD is closed before the device is released, and unbound last.
  FreeAllInstances();
  FreeAllSounds();
  mPrimaryBuffer.reset();
  if (mDirectSound) {
    if (mHaveFMod && gFMod)
      gFMod->FSOUND_Close();
    mDirectSound.reset();
    if (mHaveFMod)
      FreeFmodDLL();
  }
}

bool DSoundManager::IsReady() { return mDirectSound != nullptr; }

void DSoundManager::ReleaseSound(unsigned int id) {
  if (id < kMaxSourceSounds)
    mSourceSounds[id].reset();
}

void DSoundManager::SetVolume(double volume) {
  mMasterVolume = volume;
  // Only instances with a playing buffer pick up the new level. An instance made without a device
  // has no buffer.
  for (DSoundInstance* instance : mPlayingSounds)
    if (instance && instance->PlayingBuffer())
      instance->RehupVolume();
}

bool DSoundManager::SetBaseVolume(unsigned int id, double volume) {
  if (id >= kMaxSourceSounds)
    return false;
  mBaseVolumes[id] = volume;
  return true;
}

bool DSoundManager::SetBasePan(unsigned int id, int pan) {
  if (id >= kMaxSourceSounds)
    return false;
  mBasePans[id] = pan;
  return true;
}

int DSoundManager::FindFreeChannel() {
  uint32_t now = GetClock().TickCount();
  // The sweep over discarded instances runs at most once per 1000 ticks. Unsigned subtraction
  // keeps the interval right when the tick counter wraps.
  if (now - mLastReleaseTick > 1000) {
    for (DSoundInstance*& instance : mPlayingSounds) {
      if (instance && instance->IsDiscarded()) {
        delete instance;
        instance = nullptr;
      }
    }
    mLastReleaseTick = now;
  }
  // The first empty or discarded slot wins. -1 means all 32 slots hold live instances.
  for (int i = 0; i < kMaxChannels; ++i) {
    if (!mPlayingSounds[i])
      return i;
    if (mPlayingSounds[i]->IsDiscarded()) {
      delete mPlayingSounds[i];
      mPlayingSounds[i] = nullptr;
      return i;
    }
  }
  return -1;
}

SoundInstance* DSoundManager::CreateInstance(unsigned int id) {
  if (id >= kMaxSourceSounds)
    return nullptr;
  int channel = FindFreeChannel();
  if (channel < 0)
    return nullptr;
  DSoundInstance* instance;
  // Without a device, the instance gets no buffer. With a device, an id that was never loaded
  // yields null.
  if (mDirectSound) {
    if (!mSourceSounds[id])
      return nullptr;
    instance = new DSoundInstance(this, mSourceSounds[id].get());
    // A buffer that cannot be duplicated is no reason to end the game: the caller gets
    // no instance, as when every channel is busy.
    if (instance->DuplicateResult() != DS_OK) {
      std::fprintf(stderr, "CreateInstance: DuplicateSoundBuffer failed: %s\n",
                   DuplicateErrorName(instance->DuplicateResult()));
      delete instance;
      return nullptr;
    }
  } else {
    instance = new DSoundInstance(this, nullptr);
  }
  // The slot now owns the instance; FindFreeChannel or FreeAllInstances deletes it.
  mPlayingSounds[channel] = instance;
  instance->SetBasePan(mBasePans[id]);
  instance->SetBaseVolume(mBaseVolumes[id]);
  return instance;
}

void DSoundManager::FreeAllSounds() {
  for (auto& sound : mSourceSounds)
    sound.reset();
}

void DSoundManager::FreeAllInstances() {
  for (DSoundInstance*& instance : mPlayingSounds) {
    delete instance;
    instance = nullptr;
  }
}

// The machine-wide wave-output volume cannot be reached here: the program's own
// master level stands in for it, with the same 0..65535 control value.
double DSoundManager::GetMasterVolume() { return GetMixer().GetMasterLevel() / 65535.0; }

void DSoundManager::SetMasterVolume(double volume) {
  double value = volume * 65535.0;
  // Clamped to the control range: 0.5 gives 32767.5, stored as 32767; 1.2 gives 65535; a negative
  // volume gives 0.
  GetMixer().SetMasterLevel(value <= 0.0 ? 0 : value >= 65535.0 ? 65535 : uint32_t(value));
}

void DSoundManager::Flush() {}

void DSoundManager::AttachWindow(void* window) {
  if (mDirectSound)
    mDirectSound->SetCooperativeLevel(window, DSSCL_NORMAL);
}

void DSoundManager::StopAllSounds() {
  for (DSoundInstance* instance : mPlayingSounds) {
    if (!instance)
      continue;
    // Whatever Stop does to the auto-release flag, the value from before the stop is put back.
    bool autoRelease = instance->mAutoRelease;
    instance->Stop();
    instance->mAutoRelease = autoRelease;
  }
}

SoundBuffer* DSoundManager::GetSourceSound(unsigned int id) {
  return id < kMaxSourceSounds ? mSourceSounds[id].get() : nullptr;
}

uint32_t DSoundManager::GetSoundSize(unsigned int id) const {
  return id < kMaxSourceSounds ? mSourceDataSizes[id] : 0;
}

bool DSoundManager::CreateBuffer(unsigned int id, uint16_t channels, uint32_t rate, uint16_t bits,
                                 uint32_t bytes) {
  if (id >= kMaxSourceSounds || !mDirectSound)
    return false;
  // Block alignment and byte rate follow from the shape. For example, 2 channels of 16 bits give 4
  // bytes per frame, and at 22050 Hz that is 88200 bytes a second.
  WaveFormat format{WAVE_FORMAT_PCM, channels, rate, 0, uint16_t(channels * bits / 8), bits};
  format.avgBytesPerSec = format.blockAlign * rate;
  BufferDesc desc{20, kSoundBufferFlags, bytes, &format};
  // Any earlier buffer for the id is released first. If creation fails, the id is left with no
  // buffer.
  mSourceSounds[id].reset();
  if (mDirectSound->CreateSoundBuffer(desc, &mSourceSounds[id]) != DS_OK) {
    mSourceSounds[id].reset();
    return false;
  }
  mSourceDataSizes[id] = bytes;
  return true;
}

} // namespace Lark
