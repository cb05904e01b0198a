// Stands in for the BASS library ("bass.dll"): streams (WAV, Ogg Vorbis, MP3) and tracker
// modules played through our mixer, with channel and global volumes.
#include "platform/audio/Mixer.h"
#include "platform/music/BassApi.h"
#include "platform/music/Decoders.h"
#include "platform/music/StandIns.h"
#include "platform/music/StreamVoice.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace platform::bass {

namespace {

// One loaded stream or module. volume runs 0..100, and amplify runs 0..100 with 50 as unity.
// pausedByStop marks channels paused by the global stop, so that StartImpl resumes only those.
struct Channel {
  std::unique_ptr<StreamVoice> voice;
  bool module = false;
  bool looping = false;
  bool pausedByStop = false;
  int volume = 100;
  int amplify = 50;
};

// Process-wide state, created on first use. nextHandle only grows from 1, so 0 is free to mean
// failure.
struct State {
  bool initialised = false;
  DWORD nextHandle = 1;
  std::map<DWORD, Channel> channels;
  int streamVolume = 100;
  int musicVolume = 100;
  int sampleVolume = 100;
  int outputVolume = 100;
  DWORD bufferMs = 500;
};

State& S() {
  static State state;
  return state;
}

Channel* Find(DWORD handle) {
  auto it = S().channels.find(handle);
  return it == S().channels.end() ? nullptr : &it->second;
}

// The gain is channel × global (music or stream) × output, each /100, times amplify/50 for
// modules. Channel 80, music 50, output 100 and amplify 100 give 0.8 × 0.5 × 1 × 2 = 0.8.
void ApplyGain(Channel& c) {
  const State& s = S();
  float gain = c.volume / 100.0f * (c.module ? s.musicVolume : s.streamVolume) / 100.0f *
               s.outputVolume / 100.0f;
  if (c.module)
    gain *= c.amplify / 50.0f;
  c.voice->SetGain(gain);
}

void ApplyAllGains() {
  for (auto& [handle, c] : S().channels)
    ApplyGain(c);
}

int ClampVolume(int v) { return std::clamp(v, 0, 100); }

// From memory, length bytes from offset are copied, and length 0 is refused. From a file, an
// offset past the end fails, length 0 means to the end, and length is clipped at the end: a
// 100-byte file with offset 90 and length 20 gives bytes 90..99.
FileData Load(BOOL memory, const void* file, DWORD offset, DWORD length) {
  if (!file)
    return nullptr;
  if (memory) {
    if (length == 0)
      return nullptr;
    const auto* p = static_cast<const uint8_t*>(file) + offset;
    return std::make_shared<const std::vector<uint8_t>>(p, p + length);
  }
  auto bytes = ReadWholeFile(static_cast<const char*>(file));
  if (!bytes || offset > bytes->size())
    return nullptr;
  size_t end = length ? std::min<size_t>(bytes->size(), size_t(offset) + length) : bytes->size();
  return std::make_shared<const std::vector<uint8_t>>(bytes->begin() + offset,
                                                      bytes->begin() + long(end));
}

// A null decoder returns 0 without using up a handle. The gain is applied before the handle is
// returned.
DWORD Add(std::unique_ptr<StreamDecoder> decoder, bool module, bool looping) {
  if (!decoder)
    return 0;
  State& s = S();
  DWORD handle = s.nextHandle++;
  Channel& c = s.channels[handle];
  c.voice = std::make_unique<StreamVoice>(std::move(decoder));
  c.module = module;
  c.looping = looping;
  ApplyGain(c);
  return handle;
}

// device, flags, window and clsid are ignored. A second Init fails until Free, and frequency 0 is
// refused. Each successful Init acquires mixer output once, released by Free.
BOOL InitImpl(int, DWORD frequency, DWORD, void*, const void*) {
  State& s = S();
  if (s.initialised || frequency == 0)
    return 0;
  s.initialised = true;
  GetMixer().AcquireOutput();
  return 1;
}

BOOL FreeImpl() {
  State& s = S();
  if (!s.initialised)
    return 0;
  // Clearing the map destroys every channel's voice.
  s.channels.clear();
  s.initialised = false;
  GetMixer().ReleaseOutput();
  return 1;
}

// Only playing channels are paused and flagged. StartImpl resumes exactly the flagged ones.
BOOL StopImpl() {
  for (auto& [handle, c] : S().channels) {
    if (c.voice->IsPlaying()) {
      c.voice->SetPaused(true);
      c.pausedByStop = true;
    }
  }
  return 1;
}

BOOL StartImpl() {
  for (auto& [handle, c] : S().channels) {
    if (c.pausedByStop)
      c.voice->SetPaused(false);
    // The flag is cleared for every channel, resumed or not.
    c.pausedByStop = false;
  }
  return 1;
}

// A negative value keeps that volume, and values above 100 become 100.
BOOL SetGlobalVolumesImpl(int music, int sample, int stream) {
  State& s = S();
  if (music >= 0)
    s.musicVolume = ClampVolume(music);
  if (sample >= 0)
    s.sampleVolume = ClampVolume(sample);
  if (stream >= 0)
    s.streamVolume = ClampVolume(stream);
  ApplyAllGains();
  return 1;
}

BOOL SetVolumeImpl(DWORD volume) {
  // Values above 100 are refused rather than clamped.
  if (volume > 100)
    return 0;
  S().outputVolume = int(volume);
  ApplyAllGains();
  return 1;
}

BOOL MusicSetAmplifyImpl(DWORD handle, DWORD amplification) {
  Channel* c = Find(handle);
  if (!c || !c->module)
    return 0;
  c->amplify = int(std::min<DWORD>(amplification, 100));
  ApplyGain(*c);
  return 1;
}

// The buffer length is stored clamped to 10..5000 ms. Volumes are capped at 100 before the int
// cast, so large DWORDs cannot turn negative. Unknown options return 0xFFFFFFFF.
DWORD SetConfigImpl(DWORD option, DWORD value) {
  State& s = S();
  switch (option) {
  case BASS_CONFIG_BUFFER:
    s.bufferMs = std::clamp<DWORD>(value, 10, 5000);
    return s.bufferMs;
  case BASS_CONFIG_GVOL_STREAM:
    s.streamVolume = ClampVolume(int(std::min<DWORD>(value, 100)));
    ApplyAllGains();
    return DWORD(s.streamVolume);
  case BASS_CONFIG_GVOL_MUSIC:
    s.musicVolume = ClampVolume(int(std::min<DWORD>(value, 100)));
    ApplyAllGains();
    return DWORD(s.musicVolume);
  default:
    return 0xFFFFFFFFu;
  }
}

BOOL ChannelStopImpl(DWORD handle) {
  Channel* c = Find(handle);
  if (!c)
    return 0;
  c->voice->Stop();
  // Clearing the flag keeps a later Start from resuming a stopped channel.
  c->pausedByStop = false;
  return 1;
}

BOOL ChannelPauseImpl(DWORD handle) {
  Channel* c = Find(handle);
  if (!c || !c->voice->IsPlaying())
    return 0;
  c->voice->SetPaused(true);
  return 1;
}

BOOL ChannelResumeImpl(DWORD handle) {
  Channel* c = Find(handle);
  if (!c || !c->voice->IsPaused())
    return 0;
  c->voice->SetPaused(false);
  return 1;
}

// Frequency and pan are ignored. Only -1 keeps the volume; any other value, including other
// negatives, is clamped to 0..100.
BOOL ChannelSetAttributesImpl(DWORD handle, int, int volume, int) {
  Channel* c = Find(handle);
  if (!c)
    return 0;
  if (volume != -1) {
    c->volume = ClampVolume(volume);
    ApplyGain(*c);
  }
  return 1;
}

// Modules are refused.
BOOL ChannelSetPositionImpl(DWORD handle, QWORD position) {
  Channel* c = Find(handle);
  if (!c || c->module)
    return 0;
  const StreamDecoder& d = c->voice->Decoder();
  // Bytes become frames by dividing by channels × 2 (16-bit samples). In stereo, 176400 bytes is
  // frame 44100.
  return c->voice->Seek(position / QWORD(d.Channels() * 2));
}

DWORD ChannelIsActiveImpl(DWORD handle) {
  Channel* c = Find(handle);
  if (!c)
    return BASS_ACTIVE_STOPPED;
  // Paused is checked before playing.
  if (c->voice->IsPaused())
    return BASS_ACTIVE_PAUSED;
  return c->voice->IsPlaying() ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED;
}

DWORD MusicLoadImpl(BOOL memory, const void* file, DWORD offset, DWORD length, DWORD flags, DWORD) {
  FileData data = Load(memory, file, offset, length);
  if (!data)
    return 0;
  // The loop flag makes the decoder repeat and is also stored for Play. The frequency argument is
  // ignored.
  bool loop = (flags & BASS_SAMPLE_LOOP) != 0;
  return Add(OpenModuleDecoder(data, loop), true, loop);
}

BOOL MusicPlayImpl(DWORD handle) {
  Channel* c = Find(handle);
  if (!c || !c->module)
    return 0;
  c->voice->Play(c->looping, false);
  return 1;
}

BOOL MusicPlayExImpl(DWORD handle, DWORD position, int flags, BOOL reset) {
  Channel* c = Find(handle);
  if (!c || !c->module)
    return 0;
  // flags -1 keeps the current looping setting.
  if (flags != -1)
    c->looping = (DWORD(flags) & BASS_SAMPLE_LOOP) != 0;
  // A given position restarts the module and seeks to the order in the low word. The row in the
  // high word is not used. Otherwise reset decides whether to restart.
  if (position != 0xFFFFFFFFu) {
    c->voice->Play(c->looping, true);
    c->voice->Seek(position & 0xFFFF);
    return 1;
  }
  c->voice->Play(c->looping, reset != 0);
  return 1;
}

// Each free function removes only a channel of its own kind. A handle of the other kind is
// ignored.
void MusicFreeImpl(DWORD handle) {
  Channel* c = Find(handle);
  if (c && c->module)
    S().channels.erase(handle);
}

DWORD StreamCreateFileImpl(BOOL memory, const void* file, DWORD offset, DWORD length, DWORD flags) {
  FileData data = Load(memory, file, offset, length);
  if (!data)
    return 0;
  return Add(OpenSampleDecoder(data), false, (flags & BASS_SAMPLE_LOOP) != 0);
}

void StreamFreeImpl(DWORD handle) {
  Channel* c = Find(handle);
  if (c && !c->module)
    S().channels.erase(handle);
}

BOOL StreamPlayImpl(DWORD handle, BOOL flush, DWORD flags) {
  Channel* c = Find(handle);
  if (!c || c->module)
    return 0;
  // Each call replaces the looping setting from flags.
  c->looping = (flags & BASS_SAMPLE_LOOP) != 0;
  c->voice->Play(c->looping, flush != 0);
  return 1;
}

// The implementation is first converted to the signature type F, so it must match that type
// exactly.
template <typename F> ProcAddress Export(F f) { return reinterpret_cast<ProcAddress>(f); }

} // namespace

} // namespace platform::bass

namespace platform {

std::vector<ExportEntry> BassExports() {
  using namespace bass;
  return {
      {"BASS_Init", Export<Init>(InitImpl)},
      {"BASS_Free", Export<Free>(FreeImpl)},
      {"BASS_Stop", Export<Stop>(StopImpl)},
      {"BASS_Start", Export<Start>(StartImpl)},
      {"BASS_SetGlobalVolumes", Export<SetGlobalVolumes>(SetGlobalVolumesImpl)},
      {"BASS_SetVolume", Export<SetVolume>(SetVolumeImpl)},
      {"BASS_MusicSetAmplify", Export<MusicSetAmplify>(MusicSetAmplifyImpl)},
      {"BASS_SetConfig", Export<SetConfig>(SetConfigImpl)},
      {"BASS_ChannelStop", Export<ChannelStop>(ChannelStopImpl)},
      {"BASS_ChannelPause", Export<ChannelPause>(ChannelPauseImpl)},
      {"BASS_ChannelResume", Export<ChannelResume>(ChannelResumeImpl)},
      {"BASS_ChannelSetAttributes", Export<ChannelSetAttributes>(ChannelSetAttributesImpl)},
      {"BASS_ChannelSetPosition", Export<ChannelSetPosition>(ChannelSetPositionImpl)},
      {"BASS_ChannelIsActive", Export<ChannelIsActive>(ChannelIsActiveImpl)},
      {"BASS_MusicLoad", Export<MusicLoad>(MusicLoadImpl)},
      {"BASS_MusicPlay", Export<MusicPlay>(MusicPlayImpl)},
      {"BASS_MusicPlayEx", Export<MusicPlayEx>(MusicPlayExImpl)},
      {"BASS_MusicFree", Export<MusicFree>(MusicFreeImpl)},
      {"BASS_StreamCreateFile", Export<StreamCreateFile>(StreamCreateFileImpl)},
      {"BASS_StreamFree", Export<StreamFree>(StreamFreeImpl)},
      {"BASS_StreamPlay", Export<StreamPlay>(StreamPlayImpl)},
  };
}

} // namespace platform
