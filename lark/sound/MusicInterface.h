// Music tracks addressed by caller-chosen ids: play, loop, pause and fade. This plain
// class does nothing and serves when sound is off; the library implementations derive.
#pragma once

#include <cstdint>
#include <string>

namespace Lark {

// What both library implementations keep per track id.
struct MusicTrack {
  // The BASS module or the FMOD sample; 0 when none. A track with a first handle plays
  // through it, otherwise through the second.
  uintptr_t mHMusic = 0;
  // The BASS stream or the FMOD module; 0 when none.
  uintptr_t mHStream = 0;
  double mVolume = 0.0;
  double mVolumeAdd = 0.0;
  double mVolumeCap = 1.0;
  bool mStopOnFade = false;
  bool mLoop = false;
};

class MusicInterface {
public:
  virtual ~MusicInterface() = default;
  virtual bool LoadMusic(int songId, const std::string& fileName);
  virtual bool LoadMusicFromMemory(int songId, const void* data, uint32_t size);
  virtual void PlayMusic(int songId, int offset = 0, bool noLoop = false);
  virtual void StopMusic(int songId);
  virtual void PauseMusic(int songId);
  virtual void ResumeMusic(int songId);
  virtual void StopAllMusic();
  virtual void UnloadMusic(int songId);
  virtual void UnloadAllMusic();
  virtual void PauseAllMusic();
  virtual void ResumeAllMusic();
  virtual void FadeIn(int songId, int offset = -1, double speed = 0.002, bool noLoop = false);
  virtual void FadeOut(int songId, bool stopSong = true, double speed = 0.004);
  virtual void FadeOutAll(bool stopSong = true, double speed = 0.004);
  virtual void SetTrackVolume(int songId, double volume);
  virtual void SetTrackVolumeCap(int songId, double volume);
  virtual bool IsPlaying(int songId);
  virtual void SetVolume(double volume);
  virtual void SetAmplify(int songId, double amplification);
  // Advances fades; called once per logical update.
  virtual void Update();
};

} // namespace Lark
