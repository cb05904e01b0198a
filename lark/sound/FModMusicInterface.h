// Music through the FMOD library: tracker modules, and samples (whole sounds in memory)
// that may be joined from an introduction played once and a part that loops.
#pragma once

#include "lark/sound/MusicInterface.h"
#include "platform/music/FmodApi.h"

#include <map>

namespace Lark {

class FModMusicInterface : public MusicInterface {
public:
  // Binds the library; the window is not used. The sound manager starts the library.
  explicit FModMusicInterface(void* window);
  ~FModMusicInterface() override;
  FModMusicInterface(const FModMusicInterface&) = delete;
  FModMusicInterface& operator=(const FModMusicInterface&) = delete;

  bool LoadMusic(int songId, const std::string& fileName) override;
  void PlayMusic(int songId, int offset = 0, bool noLoop = false) override;
  void StopMusic(int songId) override;
  void PauseMusic(int songId) override;
  void ResumeMusic(int songId) override;
  void StopAllMusic() override;
  void UnloadMusic(int songId) override;
  void UnloadAllMusic() override;
  void FadeIn(int songId, int offset = -1, double speed = 0.002, bool noLoop = false) override;
  void FadeOut(int songId, bool stopSong = true, double speed = 0.004) override;
  void FadeOutAll(bool stopSong = true, double speed = 0.004) override;
  void SetTrackVolume(int songId, double volume) override;
  bool IsPlaying(int songId) override;
  void SetVolume(double volume) override;
  void Update() override;

  // The parts are loaded from name + ".ogg" (through their converted copies); played
  // with the loop flag, the first part sounds once and the second repeats.
  virtual bool LoadJoinedSample(int songId, const std::string& firstName,
                                const std::string& secondName, bool loop);
  virtual bool LoadSample(int songId, const std::string& name, bool loop);

  // A sample from name + ".ogg", through its converted WAV copy "cached_" + file part +
  // ".wav" beside it (or in the user's cache folder when the data folder is read-only).
  // The copy is made again when the Ogg file is newer. Null when nothing loads.
  static platform::fmod::FSOUND_SAMPLE* LoadSampleCached(const std::string& name);

  const MusicTrack* GetTrack(int songId) const;

private:
  void SetTrackVolume(int songId, MusicTrack& track);
  void StopTrack(int songId, MusicTrack& track);
  void FreeTrack(MusicTrack& track);
  void AddTrack(int songId, const MusicTrack& track);

  std::map<int, MusicTrack> mMusicMap;
  double mMusicVolume = 1.0;
  int mMusicVolumeScale = 100;
  int mSampleVolumeScale = 100;
};

} // namespace Lark
