// Stands in for the FMOD library's calling interface: the types and signatures of the
// exports the framework binds by name from "fmod.dll".
#pragma once

namespace platform::fmod {

// FSOUND_SAMPLE, FSOUND_STREAM and FMUSIC_MODULE reach callers only as pointers; the stream
// exports here never create an FSOUND_STREAM, so callers only ever get null or a failure from
// them.
struct FSOUND_SAMPLE;
struct FSOUND_STREAM;
struct FMUSIC_MODULE;

// Passed as the channel to PlaySound to ask for the lowest channel number not in use; any other
// negative channel number is refused there.
constexpr int FSOUND_FREE = -1;
// Mode bits are combined with |. Looping is decided by the LOOP_NORMAL bit alone, so a mode
// carrying neither loop bit plays once.
constexpr unsigned FSOUND_LOOP_OFF = 0x01;
constexpr unsigned FSOUND_LOOP_NORMAL = 0x02;
// 8BITS chooses 8-bit samples only in Sample_Alloc; Sample_Load clears it, so a loaded file is
// always 16-bit, and a mode with neither depth bit gives 16-bit.
constexpr unsigned FSOUND_8BITS = 0x08;
constexpr unsigned FSOUND_16BITS = 0x10;
// STEREO gives two channels in Sample_Alloc, and MONO or neither gives one. MakeSample rewrites
// both pairs of bits in the stored mode to match the buffer it made, so Sample_GetMode reports,
// for example, STEREO|16BITS for a stereo WAV loaded with mode 0.
constexpr unsigned FSOUND_MONO = 0x20;
constexpr unsigned FSOUND_STEREO = 0x40;
// Volumes of channels and modules run 0..100 in this implementation (100 = full).
constexpr int kFullVolume = 100;

using SetBufferSize = signed char (*)(int ms);
using SetHWND = signed char (*)(void* window);
using Init = signed char (*)(int mixRate, int maxChannels, unsigned flags);
using Close = void (*)();
using Sample_Load = FSOUND_SAMPLE* (*)(int index, const char* name, unsigned mode, int length);
using Sample_Alloc = FSOUND_SAMPLE* (*)(int index, int length, unsigned mode, int frequency,
                                        int volume, int pan, int priority);
using Sample_Free = void (*)(FSOUND_SAMPLE* sample);
using Sample_Lock = signed char (*)(FSOUND_SAMPLE* sample, int offset, int length, void** part1,
                                    void** part2, unsigned* bytes1, unsigned* bytes2);
using Sample_Unlock = signed char (*)(FSOUND_SAMPLE* sample, void* part1, void* part2,
                                      unsigned bytes1, unsigned bytes2);
// The loop end is the last frame of the loop (inclusive).
using Sample_SetLoopPoints = signed char (*)(FSOUND_SAMPLE* sample, int loopStart, int loopEnd);
using Sample_GetLength = unsigned (*)(FSOUND_SAMPLE* sample);
using Sample_GetDefaults = signed char (*)(FSOUND_SAMPLE* sample, int* frequency, int* volume,
                                           int* pan, int* priority);
using Sample_GetMode = unsigned (*)(FSOUND_SAMPLE* sample);
using PlaySound = int (*)(int channel, FSOUND_SAMPLE* sample);
using StopSound = signed char (*)(int channel);
using SetVolume = signed char (*)(int channel, int volume);
using SetPaused = signed char (*)(int channel, signed char paused);
using SetLoopMode = signed char (*)(int channel, unsigned mode);
using IsPlaying = signed char (*)(int channel);
using Stream_OpenFile = FSOUND_STREAM* (*)(const char* name, unsigned mode, int length);
using Stream_Close = signed char (*)(FSOUND_STREAM* stream);
using Stream_Play = int (*)(int channel, FSOUND_STREAM* stream);
using Music_LoadSong = FMUSIC_MODULE* (*)(const char* name);
using Music_PlaySong = signed char (*)(FMUSIC_MODULE* module);
using Music_StopSong = signed char (*)(FMUSIC_MODULE* module);
using Music_SetLooping = signed char (*)(FMUSIC_MODULE* module, signed char looping);
using Music_SetOrder = signed char (*)(FMUSIC_MODULE* module, int order);
using Music_SetPaused = signed char (*)(FMUSIC_MODULE* module, signed char paused);
using Music_SetMasterVolume = signed char (*)(FMUSIC_MODULE* module, int volume);
using Music_IsPlaying = signed char (*)(FMUSIC_MODULE* module);
// Beyond the exports the framework requires: releases a module.
using Music_FreeSong = signed char (*)(FMUSIC_MODULE* module);

} // namespace platform::fmod
