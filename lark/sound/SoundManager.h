// Loaded sound effects (ids 0..255) and the instances playing them (32 at once).
#pragma once

#include <string>

namespace Lark {

class SoundInstance;
} // namespace Lark

class SFOperator;

namespace Lark {

class SoundManager {
public:
  virtual ~SoundManager() = default;
  virtual bool IsReady() = 0;
  // Loads into the highest free id; -1 when none is free or the load fails.
  virtual int LoadSound(const std::string& fileName) = 0;
  virtual bool LoadSound(unsigned int id, const std::string& fileName) = 0;
  virtual bool LoadSound(unsigned int id, const std::string& fileName, SFOperator* pack) = 0;
  virtual void ReleaseSound(unsigned int id) = 0;
  virtual void SetVolume(double volume) = 0;
  virtual bool SetBaseVolume(unsigned int id, double volume) = 0;
  virtual bool SetBasePan(unsigned int id, int pan) = 0;
  // The instance stays owned by the manager; null when none can be made.
  virtual SoundInstance* CreateInstance(unsigned int id) = 0;
  virtual void FreeAllSounds() = 0;
  virtual void FreeAllInstances() = 0;
  virtual double GetMasterVolume() = 0;
  virtual void SetMasterVolume(double volume) = 0;
  virtual void Flush() = 0;
  virtual void AttachWindow(void* window) = 0;
  virtual void StopAllSounds() = 0;
};

} // namespace Lark
