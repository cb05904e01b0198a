// The process's one binding of the FMOD library ("fmod.dll"), shared by reference count
// between the sound manager and the FMOD music interface.
#pragma once

#include "platform/music/FmodApi.h"
#include "platform/music/Library.h"

namespace Lark {

struct FMOD_INSTANCE {
  ~FMOD_INSTANCE();

  platform::LibraryHandle mModule = nullptr;
  platform::fmod::SetBufferSize FSOUND_SetBufferSize = nullptr;
  platform::fmod::SetHWND FSOUND_SetHWND = nullptr;
  platform::fmod::Init FSOUND_Init = nullptr;
  platform::fmod::Close FSOUND_Close = nullptr;
  platform::fmod::Sample_Load FSOUND_Sample_Load = nullptr;
  platform::fmod::Sample_Alloc FSOUND_Sample_Alloc = nullptr;
  platform::fmod::Sample_Free FSOUND_Sample_Free = nullptr;
  platform::fmod::Sample_Lock FSOUND_Sample_Lock = nullptr;
  platform::fmod::Sample_Unlock FSOUND_Sample_Unlock = nullptr;
  platform::fmod::Sample_SetLoopPoints FSOUND_Sample_SetLoopPoints = nullptr;
  platform::fmod::Sample_GetLength FSOUND_Sample_GetLength = nullptr;
  platform::fmod::Sample_GetDefaults FSOUND_Sample_GetDefaults = nullptr;
  platform::fmod::Sample_GetMode FSOUND_Sample_GetMode = nullptr;
  platform::fmod::PlaySound FSOUND_PlaySound = nullptr;
  platform::fmod::StopSound FSOUND_StopSound = nullptr;
  platform::fmod::SetVolume FSOUND_SetVolume = nullptr;
  platform::fmod::SetPaused FSOUND_SetPaused = nullptr;
  platform::fmod::SetLoopMode FSOUND_SetLoopMode = nullptr;
  platform::fmod::IsPlaying FSOUND_IsPlaying = nullptr;
  platform::fmod::Stream_OpenFile FSOUND_Stream_OpenFile = nullptr;
  platform::fmod::Stream_Close FSOUND_Stream_Close = nullptr;
  platform::fmod::Stream_Play FSOUND_Stream_Play = nullptr;
  platform::fmod::Music_LoadSong FMUSIC_LoadSong = nullptr;
  platform::fmod::Music_PlaySong FMUSIC_PlaySong = nullptr;
  platform::fmod::Music_StopSong FMUSIC_StopSong = nullptr;
  platform::fmod::Music_SetLooping FMUSIC_SetLooping = nullptr;
  platform::fmod::Music_SetOrder FMUSIC_SetOrder = nullptr;
  platform::fmod::Music_SetPaused FMUSIC_SetPaused = nullptr;
  platform::fmod::Music_SetMasterVolume FMUSIC_SetMasterVolume = nullptr;
  platform::fmod::Music_IsPlaying FMUSIC_IsPlaying = nullptr;
  // Optional: modules are released on unload only when the library has it.
  platform::fmod::Music_FreeSong FMUSIC_FreeSong = nullptr;
};

// The binding, or null before the first LoadFmodDLL.
extern FMOD_INSTANCE* gFMod;

// Takes a reference, binding the library on first use. A missing library or export is
// fatal: a message box, then exit with code 0.
void LoadFmodDLL();
// Drops a reference; the last one frees the binding.
void FreeFmodDLL();

} // namespace Lark
