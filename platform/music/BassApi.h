// Stands in for the BASS library's calling interface: the types and signatures of the
// exports the framework binds by name from "bass.dll". This implementation is of the
// newer generation (it exports "BASS_SetConfig").
#pragma once

#include <cstdint>

namespace platform::bass {

using DWORD = uint32_t;
using BOOL = int;
using QWORD = uint64_t;

constexpr DWORD BASS_SAMPLE_LOOP = 4;
constexpr DWORD BASS_MUSIC_RAMPS = 0x200;
constexpr DWORD BASS_CONFIG_BUFFER = 0;
constexpr DWORD BASS_CONFIG_GVOL_STREAM = 5;
constexpr DWORD BASS_CONFIG_GVOL_MUSIC = 6;
constexpr DWORD BASS_ACTIVE_STOPPED = 0;
constexpr DWORD BASS_ACTIVE_PLAYING = 1;
constexpr DWORD BASS_ACTIVE_PAUSED = 3;
// Volumes (channel, global, output) run 0..100; module amplification 0..100 (50 = as made).

using Init = BOOL (*)(int device, DWORD frequency, DWORD flags, void* window, const void* clsid);
using InitOld = BOOL (*)(int device, DWORD frequency, DWORD flags, void* window);
using Free = BOOL (*)();
using Stop = BOOL (*)();
using Start = BOOL (*)();
using SetGlobalVolumes = BOOL (*)(int music, int sample, int stream);
using SetVolume = BOOL (*)(DWORD volume);
using MusicSetAmplify = BOOL (*)(DWORD handle, DWORD amplification);
using SetConfig = DWORD (*)(DWORD option, DWORD value);
using ChannelStop = BOOL (*)(DWORD handle);
using ChannelPause = BOOL (*)(DWORD handle);
using ChannelResume = BOOL (*)(DWORD handle);
// -1 keeps the frequency or volume, -101 keeps the pan.
using ChannelSetAttributes = BOOL (*)(DWORD handle, int frequency, int volume, int pan);
// Position in bytes of the decoded 16-bit stream.
using ChannelSetPosition = BOOL (*)(DWORD handle, QWORD position);
using ChannelIsActive = DWORD (*)(DWORD handle);
using MusicLoad = DWORD (*)(BOOL memory, const void* file, DWORD offset, DWORD length, DWORD flags,
                            DWORD frequency);
using MusicLoadOld = DWORD (*)(BOOL memory, const void* file, DWORD offset, DWORD length,
                               DWORD flags);
using MusicPlay = BOOL (*)(DWORD handle);
// position: order in the low word, row in the high word; 0xFFFFFFFF keeps it.
using MusicPlayEx = BOOL (*)(DWORD handle, DWORD position, int flags, BOOL reset);
using MusicFree = void (*)(DWORD handle);
// From memory the data is copied: the caller may free it at once.
using StreamCreateFile = DWORD (*)(BOOL memory, const void* file, DWORD offset, DWORD length,
                                   DWORD flags);
using StreamFree = void (*)(DWORD handle);
using StreamPlay = BOOL (*)(DWORD handle, BOOL flush, DWORD flags);

} // namespace platform::bass
