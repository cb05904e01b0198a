// Sound effects through the DirectSound stand-in: 256 loaded sounds, 32 channels.
#pragma once

#include "lark/sound/SoundManager.h"
#include "platform/audio/DirectSound.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Lark {

class DSoundInstance;

constexpr int kMaxSourceSounds = 256;
constexpr int kMaxChannels = 32;
// Static, software-mixed buffers with volume, pan and frequency control.
constexpr uint32_t kSoundBufferFlags = 0x80EA;

// DirectSound volume (hundredths of a decibel) for a linear volume p:
// (log10(p * 9 + 1) - 1) * 2333 truncated, and silence below -2000.
int32_t VolumeToDSVolume(double p);

class DSoundManager final : public SoundManager {
public:
  // A null window leaves sound unavailable (everything then succeeds silently).
  DSoundManager(void* window, bool haveFMod);
  ~DSoundManager() override;
  DSoundManager(const DSoundManager&) = delete;
  DSoundManager& operator=(const DSoundManager&) = delete;

  bool IsReady() override;
  int LoadSound(const std::string& fileName) override;
  bool LoadSound(unsigned int id, const std::string& fileName) override;
  bool LoadSound(unsigned int id, const std::string& fileName, SFOperator* pack) override;
  void ReleaseSound(unsigned int id) override;
  void SetVolume(double volume) override;
  bool SetBaseVolume(unsigned int id, double volume) override;
  bool SetBasePan(unsigned int id, int pan) override;
  SoundInstance* CreateInstance(unsigned int id) override;
  void FreeAllSounds() override;
  void FreeAllInstances() override;
  double GetMasterVolume() override;
  void SetMasterVolume(double volume) override;
  void Flush() override;
  void AttachWindow(void* window) override;
  void StopAllSounds() override;

  // The readers of each file kind; each creates the id's buffer and fills it.
  bool LoadWavFile(unsigned int id, const std::string& fileName);
  bool LoadFModSample(unsigned int id, const std::string& fileName);
  bool LoadOggFile(unsigned int id, const std::string& fileName);
  bool LoadOggFromMemory(unsigned int id, const void* data, uint32_t size);
  bool LoadAUFile(unsigned int id, const std::string& fileName);
  // Writes the id's PCM as a cached WAV file that names its source and the source's
  // last-write time.
  bool WriteWavCache(unsigned int id, const std::string& cacheName, const std::string& sourceName);
  // Last-write time as a Windows file time; false and 0 when the file cannot be opened.
  static bool GetFileWriteTime(const std::string& fileName, uint64_t& fileTime);

  // For tests and the instances.
  platform::DirectSound* GetDirectSound() { return mDirectSound.get(); }
  platform::SoundBuffer* GetSourceSound(unsigned int id);
  uint32_t GetSoundSize(unsigned int id) const;
  double GetMasterEffectsVolume() const { return mMasterVolume; }
  // Makes the id's buffer for PCM of the given shape and records its size.
  bool CreateBuffer(unsigned int id, uint16_t channels, uint32_t rate, uint16_t bits,
                    uint32_t bytes);

private:
  int FindFreeChannel();
  bool LoadSoundStart(unsigned int id);

  std::unique_ptr<platform::SoundBuffer> mSourceSounds[kMaxSourceSounds];
  std::unique_ptr<platform::SoundBuffer> mPrimaryBuffer;
  uint32_t mSourceDataSizes[kMaxSourceSounds] = {};
  double mBaseVolumes[kMaxSourceSounds];
  int mBasePans[kMaxSourceSounds] = {};
  DSoundInstance* mPlayingSounds[kMaxChannels] = {};
  double mMasterVolume = 1.0;
  uint32_t mLastReleaseTick = 0;
  std::unique_ptr<platform::DirectSound> mDirectSound;
  bool mHaveFMod = false;
};

} // namespace Lark
