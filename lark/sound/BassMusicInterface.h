// Music through the BASS library: streams for wav, ogg and mp3, tracker modules otherwise.
#pragma once

#include "lark/sound/MusicInterface.h"

#include <map>

namespace Lark {

class BassMusicInterface : public MusicInterface {
public:
  // Binds and starts the library for the window (not used beyond that).
  explicit BassMusicInterface(void* window);
  ~BassMusicInterface() override;
  BassMusicInterface(const BassMusicInterface&) = delete;
  BassMusicInterface& operator=(const BassMusicInterface&) = delete;

  bool LoadMusic(int songId, const std::string& fileName) override;
  bool LoadMusicFromMemory(int songId, const void* data, uint32_t size) override;
  void PlayMusic(int songId, int offset = 0, bool noLoop = false) override;
  void StopMusic(int songId) override;
  void PauseMusic(int songId) override;
  void ResumeMusic(int songId) override;
  void StopAllMusic() override;
  void UnloadMusic(int songId) override;
  void UnloadAllMusic() override;
  void PauseAllMusic() override;
  void ResumeAllMusic() override;
  void FadeIn(int songId, int offset = -1, double speed = 0.002, bool noLoop = false) override;
  void FadeOut(int songId, bool stopSong = true, double speed = 0.004) override;
  void FadeOutAll(bool stopSong = true, double speed = 0.004) override;
  void SetTrackVolume(int songId, double volume) override;
  void SetTrackVolumeCap(int songId, double volume) override;
  bool IsPlaying(int songId) override;
  void SetVolume(double volume) override;
  void SetAmplify(int songId, double amplification) override;
  void Update() override;

  // The track under the id, or null (tests).
  const MusicTrack* GetTrack(int songId) const;

private:
  static uint32_t Handle(const MusicTrack& track);
  void ApplyVolume(const MusicTrack& track);
  void StartTrack(MusicTrack& track, int offset, bool noLoop);
  void FreeTrack(const MusicTrack& track);
  bool AddTrack(int songId, uintptr_t module, uintptr_t stream);

  std::map<int, MusicTrack> mMusicMap;
  int mMaxMusicVolume = 40;
};

} // namespace Lark
