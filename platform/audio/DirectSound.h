// Stands in for DirectSound: the sound object and its secondary buffers, mixed by our
// own mixer. Result codes, flags and units are those the framework expects.
#pragma once

#include "platform/audio/Mixer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

using HRESULT = int32_t;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_INVALIDPARAM = HRESULT(0x80070057); // also E_INVALIDARG
constexpr HRESULT DSERR_OUTOFMEMORY = HRESULT(0x8007000E);  // also E_OUTOFMEMORY
constexpr HRESULT DSERR_UNSUPPORTED = HRESULT(0x80004001);
constexpr HRESULT DSERR_ALLOCATED = HRESULT(0x8878000A);
constexpr HRESULT DSERR_CONTROLUNAVAIL = HRESULT(0x8878001E);
constexpr HRESULT DSERR_INVALIDCALL = HRESULT(0x88780032);
constexpr HRESULT DSERR_BADFORMAT = HRESULT(0x88780064);
constexpr HRESULT DSERR_BUFFERLOST = HRESULT(0x88780096);
constexpr HRESULT DSERR_UNINITIALIZED = HRESULT(0x887800AA);

constexpr uint32_t DSSCL_NORMAL = 1;
constexpr uint32_t DSSCL_PRIORITY = 2;

constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr uint32_t DSBCAPS_STATIC = 0x2;
constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x8;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;

constexpr uint32_t DSBPLAY_LOOPING = 0x1;
constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr uint32_t DSBSTATUS_LOOPING = 0x4;
constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x2;

constexpr int32_t DSBVOLUME_MIN = -10000;
constexpr int32_t DSBVOLUME_MAX = 0;
constexpr int32_t DSBPAN_LEFT = -10000;
constexpr int32_t DSBPAN_RIGHT = 10000;
constexpr uint32_t DSBFREQUENCY_ORIGINAL = 0;
constexpr uint32_t DSBFREQUENCY_MIN = 100;
constexpr uint32_t DSBFREQUENCY_MAX = 100000;
constexpr uint32_t DSBSIZE_MIN = 4;
constexpr uint32_t DSBSIZE_MAX = 0x0FFFFFFF;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct WaveFormat {
  uint16_t formatTag = WAVE_FORMAT_PCM;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

struct BufferDesc {
  uint32_t size = 20;
  uint32_t flags = 0;
  uint32_t bufferBytes = 0;
  const WaveFormat* format = nullptr;
};

// DirectSound's gain for a volume in hundredths of a decibel: 10^(v/2000); -10000 is silence.
float VolumeToGain(int32_t volume);

// A static sound buffer: PCM in memory (shared with its duplicates), played by the
// mixer with its own volume, pan, frequency, position and looping. Also the primary
// buffer, which holds only the output format.
class SoundBuffer final : public MixerVoice {
public:
  ~SoundBuffer() override;
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  HRESULT GetFormat(WaveFormat* format) const;
  // Primary buffer only.
  HRESULT SetFormat(const WaveFormat* format);
  HRESULT SetVolume(int32_t volume);
  HRESULT GetVolume(int32_t* volume) const;
  HRESULT SetPan(int32_t pan);
  HRESULT GetPan(int32_t* pan) const;
  // DSBFREQUENCY_ORIGINAL restores the format's rate; other values 100..100000 Hz.
  HRESULT SetFrequency(uint32_t frequency);
  HRESULT GetFrequency(uint32_t* frequency) const;
  // Plays from the current position; DSBPLAY_LOOPING repeats until Stop.
  HRESULT Play(uint32_t reserved, uint32_t priority, uint32_t flags);
  // Stops, keeping the position (so Play resumes).
  HRESULT Stop();
  // Position in bytes from the start of the buffer.
  HRESULT SetCurrentPosition(uint32_t bytes);
  HRESULT GetCurrentPosition(uint32_t* play, uint32_t* write) const;
  HRESULT GetStatus(uint32_t* status) const;
  // The buffer's own memory: a static buffer is never split, so the second part is
  // always empty. DSBLOCK_ENTIREBUFFER ignores offset and bytes.
  HRESULT Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
               uint32_t* bytes2, uint32_t flags);
  HRESULT Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

  // Beyond DirectSound, for the music stand-ins: the looping region, in frames
  // [start, end); by default the whole buffer.
  void SetLoopRegion(uint32_t startFrame, uint32_t endFrame);
  uint32_t FrameCount() const;
  uint32_t SizeBytes() const;

  bool MixInto(float* mix, int frames) override;

private:
  friend class DirectSound;
  SoundBuffer() = default;
  float SampleAt(uint64_t frame, int channel) const;
  uint32_t ClampFrame(uint64_t frame) const;

  bool mPrimary = false;
  WaveFormat mFormat;
  std::shared_ptr<std::vector<uint8_t>> mData;
  int32_t mVolume = 0;
  int32_t mPan = 0;
  uint32_t mFrequency = 0;
  bool mPlaying = false;
  bool mLooping = false;
  bool mLocked = false;
  // Play position in frames, 32.32 fixed point.
  uint64_t mPosition = 0;
  uint32_t mLoopStart = 0;
  uint32_t mLoopEnd = 0;
};

// The DirectSound object: makes and duplicates buffers. While it exists the audio
// device is open (when there is one).
class DirectSound {
public:
  DirectSound();
  ~DirectSound();
  DirectSound(const DirectSound&) = delete;
  DirectSound& operator=(const DirectSound&) = delete;

  HRESULT SetCooperativeLevel(void* window, uint32_t level);
  HRESULT CreateSoundBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>* buffer);
  // The copy shares the PCM memory and starts stopped at position 0 with the
  // original's format, volume, pan and frequency.
  HRESULT DuplicateSoundBuffer(const SoundBuffer& original, std::unique_ptr<SoundBuffer>* copy);

  // Makes the next calls of one kind fail with the given result (tests); DS_OK clears.
  void FailCreate(HRESULT result) { mFailCreate = result; }
  void FailDuplicate(HRESULT result) { mFailDuplicate = result; }
  void FailCooperativeLevel(uint32_t level, HRESULT result) {
    mFailLevel = level;
    mFailLevelResult = result;
  }

private:
  uint32_t mLevel = 0;
  HRESULT mFailCreate = DS_OK;
  HRESULT mFailDuplicate = DS_OK;
  uint32_t mFailLevel = 0;
  HRESULT mFailLevelResult = DS_OK;
};

// Creates the DirectSound object for the default device; the device may be absent.
HRESULT DirectSoundCreate(const void* device, std::unique_ptr<DirectSound>* object);

} // namespace platform
