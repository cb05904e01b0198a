// Stands in for the FMOD library ("fmod.dll"): samples held as sound buffers, channels
// that play them, and tracker modules through libopenmpt, all through our mixer.
#include "platform/audio/DirectSound.h"
#include "platform/music/Decoders.h"
#include "platform/music/FmodApi.h"
#include "platform/music/StandIns.h"
#include "platform/music/StreamVoice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace platform::fmod {

// The object behind each FSOUND_SAMPLE* from Sample_Load or Sample_Alloc. It owns the buffer
// holding the PCM and is destroyed only by Sample_Free. PlaySound passes volume through
// ToBufferVolume, which clamps to 0..100, so the default 255 plays at full volume.
struct FSOUND_SAMPLE {
  std::unique_ptr<SoundBuffer> buffer;
  unsigned mode = 0;
  int frequency = 44100, volume = 255, pan = 128, priority = 0;
};

// Made by LoadSong and destroyed by FreeSong; the voice pulls the module decoder into the mixer.
// looping starts true and is handed to every PlaySong.
struct FMUSIC_MODULE {
  std::unique_ptr<StreamVoice> voice;
  bool looping = true;
};

namespace {

// One playing instance of a sample, holding its own duplicate of the sample's buffer. Erasing the
// channel from the map destroys that duplicate. paused is kept apart from the buffer's status
// because pausing stops the buffer, while IsPlaying must still count the channel.
struct Channel {
  std::unique_ptr<SoundBuffer> buffer;
  bool looping = false;
  bool paused = false;
};

// Shared by every export. Channels are keyed by number, and PlaySound only accepts numbers
// 0..maxChannels-1.
struct State {
  std::unique_ptr<DirectSound> sound;
  std::map<int, Channel> channels;
  int maxChannels = 64;

  // Creates the device on first use, so exports called before Init still find one.
  DirectSound& Sound() {
    if (!sound) {
      DirectSoundCreate(nullptr, &sound);
      sound->SetCooperativeLevel(nullptr, DSSCL_NORMAL);
    }
    return *sound;
  }
};

State& S() {
  static State state;
  return state;
}

// A 0..100 volume as DirectSound hundredths of a decibel.
int32_t ToBufferVolume(int volume) {
  // Worked values: volume 50 gives gain 0.5 and 2000*log10(0.5), about -602 hundredths of a
  // decibel; 100 gives 0; 0 or less gives DSBVOLUME_MIN, and any result below that minimum is
  // raised to it.
  double gain = std::clamp(volume, 0, kFullVolume) / double(kFullVolume);
  if (gain <= 0.0)
    return DSBVOLUME_MIN;
  return std::max(DSBVOLUME_MIN, int32_t(std::lround(2000.0 * std::log10(gain))));
}

// Linear rather than in decibels, for the module voice: 50 becomes 0.5.
float ToGain(int volume) { return float(std::clamp(volume, 0, kFullVolume)) / kFullVolume; }

// Makes a static buffer of `bytes` bytes that is 8-bit only when the mode has 8BITS. For stereo
// 16-bit at 44100 Hz, blockAlign is 4 and avgBytesPerSec is 176400. The caller owns the returned
// pointer; it is null when the buffer cannot be created.
FSOUND_SAMPLE* MakeSample(unsigned mode, uint16_t channels, uint32_t rate, uint32_t bytes) {
  WaveFormat format{WAVE_FORMAT_PCM, channels, rate, 0, 0, uint16_t(mode & FSOUND_8BITS ? 8 : 16)};
  format.blockAlign = uint16_t(channels * format.bitsPerSample / 8);
  format.avgBytesPerSec = rate * format.blockAlign;
  BufferDesc desc{20, DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY,
                  bytes, &format};
  auto sample = std::make_unique<FSOUND_SAMPLE>();
  if (S().Sound().CreateSoundBuffer(desc, &sample->buffer) != DS_OK)
    return nullptr;
  // The caller's channel and depth bits are replaced by those of the buffer actually made, and all
  // other bits, such as the loop bits, are kept.
  sample->mode = (mode & ~(FSOUND_MONO | FSOUND_STEREO | FSOUND_8BITS | FSOUND_16BITS)) |
                 (channels == 1 ? FSOUND_MONO : FSOUND_STEREO) |
                 (format.bitsPerSample == 8 ? FSOUND_8BITS : FSOUND_16BITS);
  sample->frequency = int(rate);
  return sample.release();
}

Channel* FindChannel(int channel) {
  auto it = S().channels.find(channel);
  return it == S().channels.end() ? nullptr : &it->second;
}

// Only the range 25..2000 ms is checked; the value itself is not kept.
signed char SetBufferSizeImpl(int ms) { return ms >= 25 && ms <= 2000; }
signed char SetHWNDImpl(void*) { return 1; }
// Only maxChannels is recorded; mixRate and the flags are not used beyond the check that mixRate
// is positive.
signed char InitImpl(int mixRate, int maxChannels, unsigned) {
  if (mixRate <= 0 || maxChannels <= 0)
    return 0;
  S().maxChannels = maxChannels;
  S().Sound();
  return 1;
}
// Clearing the map destroys every channel's duplicate buffer, while samples, modules and the
// device remain.
void CloseImpl() { S().channels.clear(); }

// The index and length arguments are ignored. The whole file is decoded to 16-bit PCM here, before
// the buffer is made.
FSOUND_SAMPLE* SampleLoadImpl(int, const char* name, unsigned mode, int) {
  if (!name)
    return nullptr;
  auto bytes = ReadWholeFile(name);
  if (!bytes)
    return nullptr;
  auto decoder = OpenSampleDecoder(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)));
  // A rate outside DirectSound's frequency range cannot be given to a buffer, so such a file is
  // refused.
  if (!decoder || decoder->Rate() < int(DSBFREQUENCY_MIN) ||
      decoder->Rate() > int(DSBFREQUENCY_MAX))
    return nullptr;
  // Capping the output at DSBSIZE_MAX bytes keeps the PCM within one buffer: a longer decode gives
  // nullopt, and an empty one is refused as well.
  auto pcm = DecodeAll(*decoder, DSBSIZE_MAX);
  if (!pcm || pcm->empty())
    return nullptr;
  // 8BITS is cleared because the PCM is 16-bit; the size in bytes is the sample count times 2.
  FSOUND_SAMPLE* sample = MakeSample(mode & ~FSOUND_8BITS, uint16_t(decoder->Channels()),
                                     uint32_t(decoder->Rate()), uint32_t(pcm->size() * 2));
  if (!sample)
    return nullptr;
  void* p = nullptr;
  uint32_t n = 0;
  // The whole buffer is locked at once and the PCM is copied in a single pass.
  if (sample->buffer->Lock(0, 0, &p, &n, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) == DS_OK) {
    std::copy(pcm->begin(), pcm->end(), static_cast<int16_t*>(p));
    sample->buffer->Unlock(p, n, nullptr, 0);
  }
  return sample;
}

FSOUND_SAMPLE* SampleAllocImpl(int, int length, unsigned mode, int frequency, int volume, int pan,
                               int priority) {
  // length counts frames, and frameBytes is 1, 2 or 4. For stereo 16-bit with length 1000, that is
  // 4000 bytes. The 64-bit product keeps a large length from overflowing before it is compared
  // with DSBSIZE_MAX.
  if (length <= 0 || frequency < int(DSBFREQUENCY_MIN) || frequency > int(DSBFREQUENCY_MAX))
    return nullptr;
  const uint64_t frameBytes =
      uint64_t(mode & FSOUND_STEREO ? 2 : 1) * (mode & FSOUND_8BITS ? 1 : 2);
  if (uint64_t(length) * frameBytes > DSBSIZE_MAX)
    return nullptr;
  FSOUND_SAMPLE* sample = MakeSample(mode, mode & FSOUND_STEREO ? 2 : 1, uint32_t(frequency),
                                     uint32_t(uint64_t(length) * frameBytes));
  if (sample) {
    // These values are only stored for Sample_GetDefaults, and MakeSample has already stored the
    // frequency.
    sample->volume = volume;
    sample->pan = pan;
    sample->priority = priority;
  }
  return sample;
}

void SampleFreeImpl(FSOUND_SAMPLE* sample) { delete sample; }

// offset and length are in bytes. As with DirectSound, part2 and bytes2 receive a second region
// when the lock wraps; both are optional.
signed char SampleLockImpl(FSOUND_SAMPLE* sample, int offset, int length, void** part1,
                           void** part2, unsigned* bytes1, unsigned* bytes2) {
  if (!sample || offset < 0 || length <= 0 || !part1 || !bytes1)
    return 0;
  uint32_t n1 = 0, n2 = 0;
  if (sample->buffer->Lock(uint32_t(offset), uint32_t(length), part1, &n1, part2, &n2, 0) != DS_OK)
    return 0;
  *bytes1 = n1;
  if (bytes2)
    *bytes2 = n2;
  return 1;
}

signed char SampleUnlockImpl(FSOUND_SAMPLE* sample, void* part1, void* part2, unsigned bytes1,
                             unsigned bytes2) {
  return sample && sample->buffer->Unlock(part1, bytes1, part2, bytes2) == DS_OK;
}

// loopEnd is the inclusive last frame and must lie inside the sample. It becomes an exclusive end
// for SetLoopRegion, so 0..99 sets the region [0, 100).
signed char SampleSetLoopPointsImpl(FSOUND_SAMPLE* sample, int loopStart, int loopEnd) {
  if (!sample || loopStart < 0 || loopEnd < loopStart ||
      uint32_t(loopEnd) >= sample->buffer->FrameCount())
    return 0;
  sample->buffer->SetLoopRegion(uint32_t(loopStart), uint32_t(loopEnd) + 1);
  return 1;
}

unsigned SampleGetLengthImpl(FSOUND_SAMPLE* sample) {
  return sample ? sample->buffer->FrameCount() : 0;
}

signed char SampleGetDefaultsImpl(FSOUND_SAMPLE* sample, int* frequency, int* volume, int* pan,
                                  int* priority) {
  if (!sample)
    return 0;
  if (frequency)
    *frequency = sample->frequency;
  if (volume)
    *volume = sample->volume;
  if (pan)
    *pan = sample->pan;
  if (priority)
    *priority = sample->priority;
  return 1;
}

unsigned SampleGetModeImpl(FSOUND_SAMPLE* sample) { return sample ? sample->mode : 0; }

// Used for the first start, for unpausing and for a change of loop mode; DSBPLAY_LOOPING is passed
// only when the channel loops.
void StartChannel(Channel& c) { c.buffer->Play(0, 0, c.looping ? DSBPLAY_LOOPING : 0); }

int PlaySoundImpl(int channel, FSOUND_SAMPLE* sample) {
  State& s = S();
  if (!sample)
    return -1;
  // Finds the lowest number not in the map: with 0, 1 and 3 in use it picks 2. When every number
  // below maxChannels is taken, the scan stops at maxChannels, which the next check refuses.
  if (channel == FSOUND_FREE) {
    channel = 0;
    while (s.channels.count(channel) && channel < s.maxChannels)
      ++channel;
  }
  // A channel number already in use is taken over, because assigning into the map destroys the old
  // duplicate.
  if (channel < 0 || channel >= s.maxChannels)
    return -1;
  Channel c;
  if (s.Sound().DuplicateSoundBuffer(*sample->buffer, &c.buffer) != DS_OK)
    return -1;
  // The loop setting comes from the sample's mode at start; SetLoopMode changes it for this
  // channel only.
  c.looping = (sample->mode & FSOUND_LOOP_NORMAL) != 0;
  c.buffer->SetVolume(ToBufferVolume(sample->volume));
  StartChannel(c);
  s.channels[channel] = std::move(c);
  return channel;
}

// Returns 1 only when the channel existed; erasing it destroys its duplicate buffer.
signed char StopSoundImpl(int channel) { return S().channels.erase(channel) > 0; }

signed char SetVolumeImpl(int channel, int volume) {
  Channel* c = FindChannel(channel);
  return c && c->buffer->SetVolume(ToBufferVolume(volume)) == DS_OK;
}

signed char SetPausedImpl(int channel, signed char paused) {
  Channel* c = FindChannel(channel);
  if (!c)
    return 0;
  // Only a real change acts, so pausing twice stops once, and unpausing starts the buffer again
  // through StartChannel.
  if (paused && !c->paused)
    c->buffer->Stop();
  else if (!paused && c->paused)
    StartChannel(*c);
  c->paused = paused != 0;
  return 1;
}

signed char SetLoopModeImpl(int channel, unsigned mode) {
  Channel* c = FindChannel(channel);
  if (!c)
    return 0;
  c->looping = (mode & FSOUND_LOOP_NORMAL) != 0;
  // A playing buffer is started again so the new looping flag takes effect now; a paused or
  // finished channel picks the flag up at its next StartChannel.
  uint32_t status = 0;
  c->buffer->GetStatus(&status);
  if (status & DSBSTATUS_PLAYING)
    StartChannel(*c);
  return 1;
}

// A paused channel counts as playing. A one-shot that has finished stays in the map but reports 0,
// because its buffer's status is no longer playing.
signed char IsPlayingImpl(int channel) {
  Channel* c = FindChannel(channel);
  if (!c)
    return 0;
  uint32_t status = 0;
  c->buffer->GetStatus(&status);
  return c->paused || (status & DSBSTATUS_PLAYING);
}

// Streams are bound by the framework but never used; they refuse politely.
FSOUND_STREAM* StreamOpenFileImpl(const char*, unsigned, int) { return nullptr; }
signed char StreamCloseImpl(FSOUND_STREAM*) { return 0; }
int StreamPlayImpl(int, FSOUND_STREAM*) { return -1; }

// The decoder is opened with repeat on, and the device is created here if it does not exist yet,
// before the voice can join the mixer.
FMUSIC_MODULE* LoadSongImpl(const char* name) {
  if (!name)
    return nullptr;
  auto bytes = ReadWholeFile(name);
  if (!bytes)
    return nullptr;
  auto decoder =
      OpenModuleDecoder(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), true);
  if (!decoder)
    return nullptr;
  S().Sound();
  auto module = std::make_unique<FMUSIC_MODULE>();
  module->voice = std::make_unique<StreamVoice>(std::move(decoder));
  return module.release();
}

signed char PlaySongImpl(FMUSIC_MODULE* module) {
  if (!module)
    return 0;
  // restart is true, so every PlaySong starts from the beginning.
  module->voice->Play(module->looping, true);
  return 1;
}

signed char StopSongImpl(FMUSIC_MODULE* module) {
  if (!module)
    return 0;
  module->voice->Stop();
  return 1;
}

signed char SetLoopingImpl(FMUSIC_MODULE* module, signed char looping) {
  if (!module)
    return 0;
  module->looping = looping != 0;
  // The decoder is told too, so a module repeats inside the decoder rather than being rewound by
  // the voice.
  module->voice->SetLooping(module->looping);
  return 1;
}

signed char SetOrderImpl(FMUSIC_MODULE* module, int order) {
  // The order number is handed to the decoder as its seek position, and negative orders are
  // refused.
  return module && order >= 0 && module->voice->Seek(uint64_t(order));
}

signed char MusicSetPausedImpl(FMUSIC_MODULE* module, signed char paused) {
  if (!module)
    return 0;
  module->voice->SetPaused(paused != 0);
  return 1;
}

signed char SetMasterVolumeImpl(FMUSIC_MODULE* module, int volume) {
  if (!module)
    return 0;
  module->voice->SetGain(ToGain(volume));
  return 1;
}

signed char MusicIsPlayingImpl(FMUSIC_MODULE* module) {
  // A paused module counts as playing, as a paused channel does in IsPlayingImpl.
  return module && (module->voice->IsPlaying() || module->voice->IsPaused());
}

// Deleting null does nothing, so null only returns 0.
signed char FreeSongImpl(FMUSIC_MODULE* module) {
  delete module;
  return module != nullptr;
}

// F is given explicitly as the signature typedef, so each implementation must convert to exactly
// that pointer type. Callers must cast the ProcAddress back to the same type before calling it.
template <typename F> ProcAddress Export(F f) { return reinterpret_cast<ProcAddress>(f); }

} // namespace

} // namespace platform::fmod

namespace platform {

// The names use stdcall decoration: an underscore, the name, then @ and the bytes of arguments.
// Sample_Alloc takes seven 4-byte arguments, hence @28. Library.cpp stores them and looks them up
// by exact name.
std::vector<ExportEntry> FmodExports() {
  using namespace fmod;
  return {
      {"_FSOUND_SetBufferSize@4", Export<SetBufferSize>(SetBufferSizeImpl)},
      {"_FSOUND_SetHWND@4", Export<SetHWND>(SetHWNDImpl)},
      {"_FSOUND_Init@12", Export<Init>(InitImpl)},
      {"_FSOUND_Close@0", Export<Close>(CloseImpl)},
      {"_FSOUND_Sample_Load@16", Export<Sample_Load>(SampleLoadImpl)},
      {"_FSOUND_Sample_Alloc@28", Export<Sample_Alloc>(SampleAllocImpl)},
      {"_FSOUND_Sample_Free@4", Export<Sample_Free>(SampleFreeImpl)},
      {"_FSOUND_Sample_Lock@28", Export<Sample_Lock>(SampleLockImpl)},
      {"_FSOUND_Sample_Unlock@20", Export<Sample_Unlock>(SampleUnlockImpl)},
      {"_FSOUND_Sample_SetLoopPoints@12", Export<Sample_SetLoopPoints>(SampleSetLoopPointsImpl)},
      {"_FSOUND_Sample_GetLength@4", Export<Sample_GetLength>(SampleGetLengthImpl)},
      {"_FSOUND_Sample_GetDefaults@20", Export<Sample_GetDefaults>(SampleGetDefaultsImpl)},
      {"_FSOUND_Sample_GetMode@4", Export<Sample_GetMode>(SampleGetModeImpl)},
      {"_FSOUND_PlaySound@8", Export<PlaySound>(PlaySoundImpl)},
      {"_FSOUND_StopSound@4", Export<StopSound>(StopSoundImpl)},
      {"_FSOUND_SetVolume@8", Export<SetVolume>(SetVolumeImpl)},
      {"_FSOUND_SetPaused@8", Export<SetPaused>(SetPausedImpl)},
      {"_FSOUND_SetLoopMode@8", Export<SetLoopMode>(SetLoopModeImpl)},
      {"_FSOUND_IsPlaying@4", Export<IsPlaying>(IsPlayingImpl)},
      {"_FSOUND_Stream_OpenFile@12", Export<Stream_OpenFile>(StreamOpenFileImpl)},
      {"_FSOUND_Stream_Close@4", Export<Stream_Close>(StreamCloseImpl)},
      {"_FSOUND_Stream_Play@8", Export<Stream_Play>(StreamPlayImpl)},
      {"_FMUSIC_LoadSong@4", Export<Music_LoadSong>(LoadSongImpl)},
      {"_FMUSIC_PlaySong@4", Export<Music_PlaySong>(PlaySongImpl)},
      {"_FMUSIC_StopSong@4", Export<Music_StopSong>(StopSongImpl)},
      {"_FMUSIC_SetLooping@8", Export<Music_SetLooping>(SetLoopingImpl)},
      {"_FMUSIC_SetOrder@8", Export<Music_SetOrder>(SetOrderImpl)},
      {"_FMUSIC_SetPaused@8", Export<Music_SetPaused>(MusicSetPausedImpl)},
      {"_FMUSIC_SetMasterVolume@8", Export<Music_SetMasterVolume>(SetMasterVolumeImpl)},
      {"_FMUSIC_IsPlaying@4", Export<Music_IsPlaying>(MusicIsPlayingImpl)},
      {"_FMUSIC_FreeSong@4", Export<Music_FreeSong>(FreeSongImpl)},
  };
}

} // namespace platform
