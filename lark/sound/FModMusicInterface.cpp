/*
 * Plays music through FMOD: tracker modules as FMUSIC handles and in-memory samples as FSOUND
 * handles, kept in a map from song id to MusicTrack. Samples are loaded from Ogg files through
 * converted WAV copies, which are reused while they are not older than their source.
 * LoadJoinedSample splices two such samples into one looping sample. A sample track plays on the
 * FSOUND channel numbered by its song id. The volume sent to the library is the track volume times
 * the music volume times a per-kind scale, and each Update call advances pending fades.
 */
#include "lark/sound/FModMusicInterface.h"

#include "lark/sound/FmodBinding.h"
#include "platform/Files.h"
#include "platform/music/CacheFolder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace Lark {

using namespace platform::fmod;

namespace {

FSOUND_SAMPLE* Sample(const MusicTrack& t) { return reinterpret_cast<FSOUND_SAMPLE*>(t.mHMusic); }
FMUSIC_MODULE* Module(const MusicTrack& t) { return reinterpret_cast<FMUSIC_MODULE*>(t.mHStream); }

// Little-endian, low byte first: 0x1234 appends 0x34 and then 0x12.
void PutU16(std::string& s, uint16_t v) {
  s += char(v);
  s += char(v >> 8);
}
void PutU32(std::string& s, uint32_t v) {
  PutU16(s, uint16_t(v));
  PutU16(s, uint16_t(v >> 16));
}

// Writes a whole file through a temporary beside it, renamed into place.
bool WriteFileAtomically(const std::string& path, const std::string& header, const void* data,
                         size_t size) {
  // Data goes to path + ".tmp" and replaces the target only when both writes and the close
  // succeed. Otherwise the temporary file is removed and the target is left as it was.
  const std::string native = platform::NativePath(path);
  const std::string temporary = native + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f)
    return false;
  bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
            std::fwrite(data, 1, size, f) == size;
  ok = std::fclose(f) == 0 && ok;
  if (ok)
    ok = std::rename(temporary.c_str(), native.c_str()) == 0;
  if (!ok)
    std::remove(temporary.c_str());
  return ok;
}

// Writes the sample as a PCM WAV file.
bool WriteConvertedCopy(FSOUND_SAMPLE* sample, const std::string& path) {
  unsigned mode = gFMod->FSOUND_Sample_GetMode(sample);
  uint16_t channels = (mode & FSOUND_MONO) ? 1 : 2;
  uint16_t bits = (mode & FSOUND_8BITS) ? 8 : 16;
  int rate = 0;
  gFMod->FSOUND_Sample_GetDefaults(sample, &rate, nullptr, nullptr, nullptr);
  uint16_t blockAlign = uint16_t(channels * bits / 8);
  // The length is in frames: a stereo 16-bit sample of 1000 frames gives 4000 bytes.
  uint32_t dataSize = gFMod->FSOUND_Sample_GetLength(sample) * blockAlign;
  void *part1 = nullptr, *part2 = nullptr;
  unsigned bytes1 = 0, bytes2 = 0;
  if (!gFMod->FSOUND_Sample_Lock(sample, 0, int(dataSize), &part1, &part2, &bytes1, &bytes2))
    return false;
  // The header is 44 bytes. The RIFF size counts everything after its own 8 bytes, so 4000 data
  // bytes give 4036.
  std::string header = "RIFF";
  PutU32(header, dataSize + 36);
  header += "WAVEfmt ";
  PutU32(header, 16);
  PutU16(header, 1);
  PutU16(header, channels);
  PutU32(header, uint32_t(rate));
  PutU32(header, uint32_t(rate) * blockAlign);
  PutU16(header, blockAlign);
  PutU16(header, bits);
  header += "data";
  PutU32(header, dataSize);
  // Only the first locked region is written, capped at dataSize.
  bool ok = WriteFileAtomically(path, header, part1, std::min<size_t>(bytes1, dataSize));
  gFMod->FSOUND_Sample_Unlock(sample, part1, part2, bytes1, bytes2);
  return ok;
}

} // namespace

FModMusicInterface::FModMusicInterface(void*) { LoadFmodDLL(); }

FModMusicInterface::~FModMusicInterface() {
  // Tracks are released here rather than left to the library's shutdown.
  UnloadAllMusic();
  // Unbinding comes after the tracks are freed, because freeing them calls into the library.
  FreeFmodDLL();
}

const MusicTrack* FModMusicInterface::GetTrack(int songId) const {
  auto it = mMusicMap.find(songId);
  return it == mMusicMap.end() ? nullptr : &it->second;
}

FSOUND_SAMPLE* FModMusicInterface::LoadSampleCached(const std::string& name) {
  // For "music/theme", dir is "music/", file is "theme", and the copy beside it is
  // "music/cached_theme.wav".
  size_t slash = name.find_last_of("\\/");
  std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::string copyName = "cached_" + file + ".wav";
  const std::string beside = dir + copyName;
  std::string userCopy;
  const std::string userFolder = platform::UserCacheFolder();
  if (!userFolder.empty()) {
    std::string relative = platform::NativePath(dir);
    // Leading slashes are stripped so that a rooted folder nests inside the user cache rather than
    // replacing it.
    while (!relative.empty() && relative[0] == '/')
      relative.erase(0, 1);
    userCopy = userFolder + "/" + relative + copyName;
  }
  const std::string source = name + ".ogg";
  const auto sourceTime = platform::FileModificationTime(platform::NativePath(source));

  // A copy older than its Ogg file is stale and made again.
  for (const std::string& copy : {beside, userCopy}) {
    if (copy.empty())
      continue;
    auto copyTime = platform::FileModificationTime(platform::NativePath(copy));
    // When the Ogg file has no time, any existing copy is accepted. A copy that fails to load
    // falls through to the next candidate, and then to the Ogg file.
    if (!copyTime || (sourceTime && *copyTime < *sourceTime))
      continue;
    if (FSOUND_SAMPLE* sample =
            gFMod->FSOUND_Sample_Load(-1, platform::NativePath(copy).c_str(), 0, 0))
      return sample;
  }
  FSOUND_SAMPLE* sample = gFMod->FSOUND_Sample_Load(-1, platform::NativePath(source).c_str(), 0, 0);
  if (!sample)
    return nullptr;
  // Beside the source when the data folder can be written, else in the user's cache.
  if (!WriteConvertedCopy(sample, beside) && !userCopy.empty()) {
    std::error_code ignored;
    // The cache subfolders may not exist yet. Errors here, and a failed second write, are ignored
    // because the sample is already loaded.
    std::filesystem::create_directories(std::filesystem::path(userCopy).parent_path(), ignored);
    WriteConvertedCopy(sample, userCopy);
  }
  return sample;
}

void FModMusicInterface::AddTrack(int songId, const MusicTrack& track) {
  // An id already in use keeps its track (it may be playing); the new one is released so
  // that it is not lost.
  if (!mMusicMap.emplace(songId, track).second) {
    MusicTrack unused = track;
    // FreeTrack needs a track it can change, so a copy is freed.
    FreeTrack(unused);
  }
}

bool FModMusicInterface::LoadMusic(int songId, const std::string& fileName) {
  FMUSIC_MODULE* module = gFMod->FMUSIC_LoadSong(platform::NativePath(fileName).c_str());
  if (!module)
    return false;
  MusicTrack track;
  track.mHStream = reinterpret_cast<uintptr_t>(module);
  AddTrack(songId, track);
  return true;
}

bool FModMusicInterface::LoadSample(int songId, const std::string& name, bool loop) {
  FSOUND_SAMPLE* sample = LoadSampleCached(name);
  if (!sample)
    return false;
  MusicTrack track;
  track.mHMusic = reinterpret_cast<uintptr_t>(sample);
  track.mLoop = loop;
  AddTrack(songId, track);
  return true;
}

bool FModMusicInterface::LoadJoinedSample(int songId, const std::string& firstName,
                                          const std::string& secondName, bool loop) {
  FSOUND_SAMPLE* first = LoadSampleCached(firstName);
  // The second part is loaded only if the first one loaded. freeParts frees whichever parts exist,
  // and every exit path calls it.
  FSOUND_SAMPLE* second = first ? LoadSampleCached(secondName) : nullptr;
  auto freeParts = [&] {
    if (first)
      gFMod->FSOUND_Sample_Free(first);
    if (second)
      gFMod->FSOUND_Sample_Free(second);
  };
  if (!first || !second) {
    freeParts();
    return false;
  }
  int rate1 = 0, rate2 = 0;
  gFMod->FSOUND_Sample_GetDefaults(first, &rate1, nullptr, nullptr, nullptr);
  gFMod->FSOUND_Sample_GetDefaults(second, &rate2, nullptr, nullptr, nullptr);
  unsigned mode1 = gFMod->FSOUND_Sample_GetMode(first);
  unsigned mode2 = gFMod->FSOUND_Sample_GetMode(second);
  unsigned length1 = gFMod->FSOUND_Sample_GetLength(first);
  unsigned length2 = gFMod->FSOUND_Sample_GetLength(second);
  // The parts must match in rate and mode: the joined sample takes the first part's rate and mode,
  // and the bytes are copied unchanged.
  if (rate1 != rate2 || mode1 != mode2) {
    freeParts();
    return false;
  }
  // The normal loop flag is always set here. The loop argument only chooses the channel's loop
  // mode when the track is played.
  FSOUND_SAMPLE* joined = gFMod->FSOUND_Sample_Alloc(
      -1, int(length1 + length2), mode1 | FSOUND_LOOP_NORMAL, rate1, 255, 128, 0);
  if (!joined) {
    freeParts();
    return false;
  }
  // Bytes per frame: mono 8-bit gives 1, stereo 16-bit gives 4.
  const unsigned frame = ((mode1 & FSOUND_MONO) ? 1 : 2) * ((mode1 & FSOUND_8BITS) ? 1 : 2);
  void *dst1 = nullptr, *dst2 = nullptr;
  unsigned dstBytes1 = 0, dstBytes2 = 0;
  if (gFMod->FSOUND_Sample_Lock(joined, 0, int((length1 + length2) * frame), &dst1, &dst2,
                                &dstBytes1, &dstBytes2)) {
    size_t at = 0;
    // Each part is copied at offset at, capped to what remains of the first destination region. at
    // advances by the part's full size even when its lock fails, so the second part always starts
    // at frame length1.
    for (auto [part, length] : {std::pair{first, length1}, std::pair{second, length2}}) {
      void *src1 = nullptr, *src2 = nullptr;
      unsigned srcBytes1 = 0, srcBytes2 = 0;
      if (gFMod->FSOUND_Sample_Lock(part, 0, int(length * frame), &src1, &src2, &srcBytes1,
                                    &srcBytes2)) {
        size_t n = std::min<size_t>(srcBytes1, dstBytes1 - at);
        std::memcpy(static_cast<char*>(dst1) + at, src1, n);
        gFMod->FSOUND_Sample_Unlock(part, src1, src2, srcBytes1, srcBytes2);
      }
      at += size_t(length) * frame;
    }
    gFMod->FSOUND_Sample_Unlock(joined, dst1, dst2, dstBytes1, dstBytes2);
  }
  // Once their bytes are copied the parts are freed. With parts of 1000 and 3000 frames, the loop
  // runs over frames 1000 to 3999.
  freeParts();
  // The loop covers the whole second part; its end is the joined sample's last frame.
  gFMod->FSOUND_Sample_SetLoopPoints(joined, int(length1), int(length1 + length2 - 1));
  MusicTrack track;
  track.mHMusic = reinterpret_cast<uintptr_t>(joined);
  track.mLoop = loop;
  AddTrack(songId, track);
  return true;
}

void FModMusicInterface::SetTrackVolume(int songId, MusicTrack& track) {
  // Track volume 0.5 with music volume 1.0 and scale 100 gives 50, truncated toward zero. Modules
  // set their own master volume; samples set the volume of channel songId.
  int volume =
      int(track.mVolume * mMusicVolume * (track.mHStream ? mMusicVolumeScale : mSampleVolumeScale));
  if (track.mHStream)
    gFMod->FMUSIC_SetMasterVolume(Module(track), volume);
  else
    gFMod->FSOUND_SetVolume(songId, volume);
}

void FModMusicInterface::PlayMusic(int songId, int offset, bool noLoop) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  MusicTrack& track = it->second;
  // Playing starts at the cap and cancels any fade in progress.
  track.mVolume = track.mVolumeCap;
  track.mVolumeAdd = 0.0;
  if (track.mHStream) {
    SetTrackVolume(songId, track);
    gFMod->FMUSIC_SetLooping(Module(track), noLoop ? 0 : 1);
    gFMod->FMUSIC_PlaySong(Module(track));
    gFMod->FMUSIC_SetOrder(Module(track), offset);
  } else {
    // Loop mode and volume are applied to channel songId after the sound starts on it.
    gFMod->FSOUND_PlaySound(songId, Sample(track));
    gFMod->FSOUND_SetLoopMode(songId, track.mLoop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF);
    SetTrackVolume(songId, track);
  }
}

void FModMusicInterface::FadeIn(int songId, int offset, double speed, bool noLoop) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  MusicTrack& track = it->second;
  // Unlike PlayMusic, this keeps the current volume, so the fade rises from where the track is (0
  // after a stop). At the default 0.002, going from 0 to a cap of 1 takes about 500 updates.
  track.mVolumeAdd = speed;
  if (track.mHStream) {
    SetTrackVolume(songId, track);
    gFMod->FMUSIC_SetLooping(Module(track), noLoop ? 0 : 1);
    // A track that is already playing is not restarted, and an offset of -1 keeps its position.
    if (!gFMod->FMUSIC_IsPlaying(Module(track)))
      gFMod->FMUSIC_PlaySong(Module(track));
    if (offset != -1)
      gFMod->FMUSIC_SetOrder(Module(track), offset);
  } else {
    if (!gFMod->FSOUND_IsPlaying(songId)) {
      gFMod->FSOUND_PlaySound(songId, Sample(track));
      gFMod->FSOUND_SetLoopMode(songId, track.mLoop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF);
    }
    SetTrackVolume(songId, track);
  }
}

void FModMusicInterface::FadeOut(int songId, bool stopSong, double speed) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  // This only marks the fade; Update lowers the volume and does the stopping.
  it->second.mStopOnFade = stopSong;
  it->second.mVolumeAdd = -speed;
}

void FModMusicInterface::FadeOutAll(bool stopSong, double speed) {
  for (auto& [id, track] : mMusicMap) {
    track.mStopOnFade = stopSong;
    track.mVolumeAdd = -speed;
  }
}

void FModMusicInterface::StopTrack(int songId, MusicTrack& track) {
  // Zeroing the volume makes a later FadeIn start from silence.
  track.mVolume = 0.0;
  if (track.mHStream)
    gFMod->FMUSIC_StopSong(Module(track));
  else
    gFMod->FSOUND_StopSound(songId);
}

void FModMusicInterface::StopMusic(int songId) {
  auto it = mMusicMap.find(songId);
  if (it != mMusicMap.end())
    StopTrack(songId, it->second);
}

void FModMusicInterface::StopAllMusic() {
  for (auto& [id, track] : mMusicMap)
    StopTrack(id, track);
}

void FModMusicInterface::PauseMusic(int songId) {
  if (const MusicTrack* track = GetTrack(songId)) {
    if (track->mHStream)
      gFMod->FMUSIC_SetPaused(Module(*track), 1);
    else
      gFMod->FSOUND_SetPaused(songId, 1);
  }
}

void FModMusicInterface::ResumeMusic(int songId) {
  if (const MusicTrack* track = GetTrack(songId)) {
    if (track->mHStream)
      gFMod->FMUSIC_SetPaused(Module(*track), 0);
    else
      gFMod->FSOUND_SetPaused(songId, 0);
  }
}

void FModMusicInterface::FreeTrack(MusicTrack& track) {
  // The module is freed only when the library bound its free call. Both handles are then zeroed,
  // so freeing the same track again does nothing.
  if (track.mHStream && gFMod->FMUSIC_FreeSong)
    gFMod->FMUSIC_FreeSong(Module(track));
  if (track.mHMusic)
    gFMod->FSOUND_Sample_Free(Sample(track));
  track.mHMusic = track.mHStream = 0;
}

void FModMusicInterface::UnloadMusic(int songId) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  StopTrack(songId, it->second);
  FreeTrack(it->second);
  mMusicMap.erase(it);
}

void FModMusicInterface::UnloadAllMusic() {
  for (auto& [id, track] : mMusicMap) {
    StopTrack(id, track);
    FreeTrack(track);
  }
  mMusicMap.clear();
}

void FModMusicInterface::SetTrackVolume(int songId, double volume) {
  auto it = mMusicMap.find(songId);
  if (it == mMusicMap.end())
    return;
  it->second.mVolume = volume;
  SetTrackVolume(songId, it->second);
}

// Modules report their own state; samples report whether channel songId is playing.
bool FModMusicInterface::IsPlaying(int songId) {
  const MusicTrack* track = GetTrack(songId);
  if (!track)
    return false;
  if (track->mHStream)
    return gFMod->FMUSIC_IsPlaying(Module(*track)) != 0;
  return gFMod->FSOUND_IsPlaying(songId) != 0;
}

void FModMusicInterface::SetVolume(double volume) {
  // The new level is applied to every track, including stopped ones.
  mMusicVolume = volume;
  for (auto& [id, track] : mMusicMap)
    SetTrackVolume(id, track);
}

// Each call moves a fading track by mVolumeAdd. From 1.0 at speed 0.004, the volume nears 0 after
// about 250 calls and is clamped on the call that takes it below zero. A rising fade ends at
// mVolumeCap.
void FModMusicInterface::Update() {
  for (auto& [id, track] : mMusicMap) {
    if (track.mVolumeAdd == 0.0)
      continue;
    track.mVolume += track.mVolumeAdd;
    if (track.mVolume > track.mVolumeCap) {
      track.mVolume = track.mVolumeCap;
      track.mVolumeAdd = 0.0;
    } else if (track.mVolume < 0.0) {
      track.mVolume = 0.0;
      track.mVolumeAdd = 0.0;
      // Without the stop flag, the track keeps playing at zero volume.
      if (track.mStopOnFade) {
        if (track.mHStream)
          gFMod->FMUSIC_StopSong(Module(track));
        else
          gFMod->FSOUND_StopSound(id);
      }
    }
    SetTrackVolume(id, track);
  }
}

} // namespace Lark
