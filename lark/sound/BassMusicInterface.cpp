/*
 * Plays music through the shared gBass binding and keeps one MusicTrack per song id in mMusicMap,
 * each holding either a module handle or a stream handle. The constructor takes a reference on the
 * binding and the destructor drops it, so the binding outlives every call made on this object.
 * Volumes are doubles that are multiplied by 100 before they reach the library. A fade only sets
 * mVolumeAdd and mStopOnFade; Update advances each fade by one step per call, so fades move only
 * while Update is called regularly.
 */
#include "lark/sound/BassMusicInterface.h"

#include "lark/sound/BassBinding.h"
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cctype>

namespace Lark {

using namespace platform::bass;

BassMusicInterface::BassMusicInterface(void* window) {
  LoadBassDLL();
  // Starting the library may change the wave-output volume; it is put back as it was.
  platform::Mixer& mixer = platform::GetMixer();
  uint32_t waveVolume = mixer.GetMasterLevel();
  if (gBass->mVersion2) {
    // Only the newer binding has SetConfig (mVersion2 is set only when it exists), so the buffer
    // length can be set only on this branch.
    gBass->BASS_Init2(1, 44100, 0, window, nullptr);
    gBass->BASS_SetConfig(BASS_CONFIG_BUFFER, 2000);
  } else {
    gBass->BASS_Init(-1, 44100, 0, window);
  }
  mixer.SetMasterLevel(waveVolume);
  gBass->BASS_Start();
}

BassMusicInterface::~BassMusicInterface() {
  gBass->BASS_Stop();
  gBass->BASS_Free();
  FreeBassDLL();
}

uint32_t BassMusicInterface::Handle(const MusicTrack& track) {
  // Only one of the two handles is ever set by AddTrack. The module handle is checked first, and
  // the result is narrowed to 32 bits for the library.
  return uint32_t(track.mHMusic ? track.mHMusic : track.mHStream);
}

const MusicTrack* BassMusicInterface::GetTrack(int songId) const {
  auto it = mMusicMap.find(songId);
  return it == mMusicMap.end() ? nullptr : &it->second;
}

void BassMusicInterface::ApplyVolume(const MusicTrack& track) {
  // The volume is scaled by 100, so 0.75 becomes 75.
  gBass->BASS_ChannelSetAttributes(Handle(track), -1, int(track.mVolume * 100), -101);
}

void BassMusicInterface::FreeTrack(const MusicTrack& track) {
  if (track.mHStream)
    gBass->BASS_StreamFree(uint32_t(track.mHStream));
  else
    gBass->BASS_MusicFree(uint32_t(track.mHMusic));
}

bool BassMusicInterface::AddTrack(int songId, uintptr_t module, uintptr_t stream) {
  // A load that returned 0 is reported as a failure here, and no entry is made for it.
  if (!module && !stream)
    return false;
  MusicTrack track;
  track.mHMusic = module;
  track.mHStream = stream;
  // An id already in use keeps its track (it may be playing); the new handle is released so
  // that it is not lost.
  if (!mMusicMap.emplace(songId, track).second)
    FreeTrack(track);
  return true;
}

bool BassMusicInterface::LoadMusic(int songId, const std::string& fileName) {
  std::string extension;
  // Matching ignores case: "Theme.OGG" gives "ogg" and loads as a stream. A name with no dot gives
  // an empty extension and falls through to the module loader.
  size_t dot = fileName.rfind('.');
  if (dot != std::string::npos)
    extension = fileName.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == "wav" || extension == "ogg" || extension == "mp3")
    return AddTrack(songId, 0, gBass->BASS_StreamCreateFile(0, fileName.c_str(), 0, 0, 0));
  uint32_t module = gBass->mVersion2 ? gBass->BASS_MusicLoad2(0, fileName.c_str(), 0, 0, 0x204, 0)
                                     : gBass->BASS_MusicLoad(0, fileName.c_str(), 0, 0, 4);
  return AddTrack(songId, module, 0);
}

bool BassMusicInterface::LoadMusicFromMemory(int songId, const void* data, uint32_t size) {
  // Data in memory is always opened as a stream, whatever its format.
  return AddTrack(songId, 0, gBass->BASS_StreamCreateFile(1, data, 0, size, 0));
}

void BassMusicInterface::StartTrack(MusicTrack& track, int offset, bool noLoop) {
  if (track.mHMusic) {
    // Example: with noLoop false on the newer binding, the flags are BASS_SAMPLE_LOOP |
    // BASS_MUSIC_RAMPS. With noLoop true on the old binding, the flags are 0.
    int flags =
        (noLoop ? 0 : int(BASS_SAMPLE_LOOP)) | (gBass->mVersion2 ? int(BASS_MUSIC_RAMPS) : 0);
    gBass->BASS_MusicPlayEx(uint32_t(track.mHMusic), uint32_t(offset), flags, 1);
    return;
  }
  uint32_t stream = uint32_t(track.mHStream);
  // An offset of -1 passes false as the second argument; any other offset passes true.
  gBass->BASS_StreamPlay(stream, offset != -1, noLoop ? 0 : BASS_SAMPLE_LOOP);
  // A start offset is a byte position in the decoded stream.
  if (offset >= 1 && gBass->BASS_ChannelSetPosition)
    gBass->BASS_ChannelSetPosition(stream, uint64_t(offset));
}

void BassMusicInterface::PlayMusic(int songId, int offset, bool noLoop) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  MusicTrack& track = it->second;
  // Playing cancels any fade in progress and starts the track at its volume cap.
  track.mVolume = track.mVolumeCap;
  track.mVolumeAdd = 0.0;
  track.mStopOnFade = noLoop;
  ApplyVolume(track);
  // The channel is stopped first so that a track already playing starts again from the offset.
  gBass->BASS_ChannelStop(Handle(track));
  StartTrack(track, offset, noLoop);
}

void BassMusicInterface::StopMusic(int songId) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  // Only the volume is zeroed; a fade that is still pending keeps its mVolumeAdd value.
  it->second.mVolume = 0.0;
  gBass->BASS_ChannelStop(Handle(it->second));
}

void BassMusicInterface::PauseMusic(int songId) {
  if (const MusicTrack* track = GetTrack(songId))
    gBass->BASS_ChannelPause(Handle(*track));
}

void BassMusicInterface::ResumeMusic(int songId) {
  if (const MusicTrack* track = GetTrack(songId))
    gBass->BASS_ChannelResume(Handle(*track));
}

void BassMusicInterface::StopAllMusic() {
  for (auto& [id, track] : mMusicMap) {
    track.mVolume = 0.0;
    gBass->BASS_ChannelStop(Handle(track));
  }
}

void BassMusicInterface::UnloadMusic(int songId) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  // The iterator stays valid because StopMusic looks up the id again and changes no map entries.
  StopMusic(songId);
  FreeTrack(it->second);
  mMusicMap.erase(it);
}

void BassMusicInterface::UnloadAllMusic() {
  StopAllMusic();
  for (auto& [id, track] : mMusicMap)
    FreeTrack(track);
  mMusicMap.clear();
}

void BassMusicInterface::PauseAllMusic() {
  for (auto& [id, track] : mMusicMap)
    gBass->BASS_ChannelPause(Handle(track));
}

void BassMusicInterface::ResumeAllMusic() {
  for (auto& [id, track] : mMusicMap)
    gBass->BASS_ChannelResume(Handle(track));
}

void BassMusicInterface::FadeIn(int songId, int offset, double speed, bool noLoop) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  MusicTrack& track = it->second;
  track.mVolumeAdd = speed;
  track.mStopOnFade = noLoop;
  gBass->BASS_ChannelStop(Handle(track));
  ApplyVolume(track);
  // FadeIn starts from the track's current volume. After StopMusic that is 0, so with the default
  // speed of 0.002 it takes 500 Update calls to reach a cap of 1.0. A module with offset -1 is
  // started through MusicPlay, which is given no loop flags.
  if (track.mHMusic && offset == -1)
    gBass->BASS_MusicPlay(uint32_t(track.mHMusic));
  else
    StartTrack(track, offset, noLoop);
}

void BassMusicInterface::FadeOut(int songId, bool stopSong, double speed) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  // A track that is already silent keeps its mVolumeAdd value, but mStopOnFade is still replaced.
  if (it->second.mVolume != 0.0)
    it->second.mVolumeAdd = -speed;
  it->second.mStopOnFade = stopSong;
}

void BassMusicInterface::FadeOutAll(bool stopSong, double speed) {
  for (auto& [id, track] : mMusicMap) {
    // Unlike FadeOut, this sets the step even for silent tracks. On the next Update such a track
    // drops below 0 and is clamped back to 0, and it is stopped if stopSong is true.
    track.mVolumeAdd = -speed;
    track.mStopOnFade = stopSong;
  }
}

void BassMusicInterface::SetTrackVolume(int songId, double volume) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  it->second.mVolume = volume;
  ApplyVolume(it->second);
}

void BassMusicInterface::SetTrackVolumeCap(int songId, double volume) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  it->second.mVolumeCap = volume;
  // Lowering the cap also lowers the current volume; raising the cap leaves the current volume
  // unchanged.
  it->second.mVolume = std::min(it->second.mVolume, volume);
  ApplyVolume(it->second);
}

bool BassMusicInterface::IsPlaying(int songId) {
  const MusicTrack* track = GetTrack(songId);
  return track && gBass->BASS_ChannelIsActive(Handle(*track)) == BASS_ACTIVE_PLAYING;
}

void BassMusicInterface::SetVolume(double volume) {
  if (gBass->mVersion2) {
    // Example: a volume of 0.5 sends 50 as both the music and the stream global volume. On the old
    // binding it sends int(40 * 0.5) = 20 for all three levels. If the old binding lacks
    // SetGlobalVolumes, nothing changes.
    uint32_t v = uint32_t(int(volume * 100));
    gBass->BASS_SetConfig(BASS_CONFIG_GVOL_MUSIC, v);
    gBass->BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, v);
  } else if (gBass->BASS_SetGlobalVolumes) {
    int s = int(mMaxMusicVolume * volume);
    gBass->BASS_SetGlobalVolumes(s, s, s);
  }
}

void BassMusicInterface::SetAmplify(int songId, double amplification) {
  if (const MusicTrack* track = GetTrack(songId))
    gBass->BASS_MusicSetAmplify(Handle(*track), uint32_t(int(amplification * 100)));
}

void BassMusicInterface::Update() {
  for (auto& [id, track] : mMusicMap) {
    // Example: a cap of 1.0, a volume of 0.999 and a step of 0.002 give 1.001, which is clamped to
    // 1.0 and ends the fade. Fading out, 0.003 - 0.004 gives -0.001, which is clamped to 0, and
    // the channel is stopped when mStopOnFade is set.
    if (track.mVolumeAdd == 0.0)
      continue;
    track.mVolume += track.mVolumeAdd;
    if (track.mVolume > track.mVolumeCap) {
      track.mVolume = track.mVolumeCap;
      track.mVolumeAdd = 0.0;
    } else if (track.mVolume < 0.0) {
      track.mVolume = 0.0;
      track.mVolumeAdd = 0.0;
      if (track.mStopOnFade)
        gBass->BASS_ChannelStop(Handle(track));
    }
    ApplyVolume(track);
  }
}

} // namespace Lark
