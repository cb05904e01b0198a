/*
 * Binds the FMOD library once per process: LoadFmodDLL loads fmod.dll, stores its handle in a new
 * FMOD_INSTANCE and looks up each export by its decorated name into that instance's function
 * pointers. An atomic count lets the sound manager and the music code share one binding. Every
 * LoadFmodDLL is matched by a FreeFmodDLL, and the call that drops the count to zero deletes the
 * instance, whose destructor unloads the library.
 */
#include "lark/sound/FmodBinding.h"

#include "lark/sound/SoundHost.h"

#include <atomic>
#include <cstdio>

namespace Lark {

FMOD_INSTANCE* gFMod = nullptr;

namespace {

// Incremented before the load is tried, so a call whose load failed still owes a FreeFmodDLL.
std::atomic<int> gFModRefs{0};

// Returns false only when the host's exit returns, so the caller's && chain stops at the first
// missing export.
template <typename F> bool Bind(F& slot, const char* name) {
  slot = reinterpret_cast<F>(platform::GetProcAddress(gFMod->mModule, name));
  if (slot)
    return true;
  char text[1024];
  std::snprintf(text, sizeof text, "\"%s\" function not found in fmod.dll", name);
  FatalSoundError(text, "Error", kMessageBoxIconError);
  return false;
}

} // namespace

FMOD_INSTANCE::~FMOD_INSTANCE() { platform::FreeLibrary(mModule); }

void LoadFmodDLL() {
  ++gFModRefs;
  if (gFMod)
    return;
  platform::LibraryHandle module = platform::LoadLibrary("fmod.dll");
  if (!module) {
    FatalSoundError("Can't find fmod.dll.", "Error", kMessageBoxIconError);
    return;
  }
  // Published before the lookups, so slots the chain does not reach stay null.
  gFMod = new FMOD_INSTANCE;
  gFMod->mModule = module;
  FMOD_INSTANCE& f = *gFMod;
  // Each Bind ends the process when the export is missing; the chain stops there
  // when a test's exit returns instead.
  Bind(f.FSOUND_SetBufferSize, "_FSOUND_SetBufferSize@4") &&
      Bind(f.FSOUND_SetHWND, "_FSOUND_SetHWND@4") && Bind(f.FSOUND_Init, "_FSOUND_Init@12") &&
      Bind(f.FSOUND_Close, "_FSOUND_Close@0") &&
      Bind(f.FSOUND_Sample_Load, "_FSOUND_Sample_Load@16") &&
      Bind(f.FSOUND_Sample_Alloc, "_FSOUND_Sample_Alloc@28") &&
      Bind(f.FSOUND_Sample_Free, "_FSOUND_Sample_Free@4") &&
      Bind(f.FSOUND_Sample_Lock, "_FSOUND_Sample_Lock@28") &&
      Bind(f.FSOUND_Sample_Unlock, "_FSOUND_Sample_Unlock@20") &&
      Bind(f.FSOUND_Sample_SetLoopPoints, "_FSOUND_Sample_SetLoopPoints@12") &&
      Bind(f.FSOUND_Sample_GetLength, "_FSOUND_Sample_GetLength@4") &&
      Bind(f.FSOUND_Sample_GetDefaults, "_FSOUND_Sample_GetDefaults@20") &&
      Bind(f.FSOUND_Sample_GetMode, "_FSOUND_Sample_GetMode@4") &&
      Bind(f.FSOUND_PlaySound, "_FSOUND_PlaySound@8") &&
      Bind(f.FSOUND_StopSound, "_FSOUND_StopSound@4") &&
      Bind(f.FSOUND_SetVolume, "_FSOUND_SetVolume@8") &&
      Bind(f.FSOUND_SetPaused, "_FSOUND_SetPaused@8") &&
      Bind(f.FSOUND_SetLoopMode, "_FSOUND_SetLoopMode@8") &&
      Bind(f.FSOUND_IsPlaying, "_FSOUND_IsPlaying@4") &&
      Bind(f.FSOUND_Stream_OpenFile, "_FSOUND_Stream_OpenFile@12") &&
      Bind(f.FSOUND_Stream_Close, "_FSOUND_Stream_Close@4") &&
      Bind(f.FSOUND_Stream_Play, "_FSOUND_Stream_Play@8") &&
      Bind(f.FMUSIC_LoadSong, "_FMUSIC_LoadSong@4") &&
      Bind(f.FMUSIC_PlaySong, "_FMUSIC_PlaySong@4") &&
      Bind(f.FMUSIC_StopSong, "_FMUSIC_StopSong@4") &&
      Bind(f.FMUSIC_SetLooping, "_FMUSIC_SetLooping@8") &&
      Bind(f.FMUSIC_SetOrder, "_FMUSIC_SetOrder@8") &&
      Bind(f.FMUSIC_SetPaused, "_FMUSIC_SetPaused@8") &&
      Bind(f.FMUSIC_SetMasterVolume, "_FMUSIC_SetMasterVolume@8") &&
      Bind(f.FMUSIC_IsPlaying, "_FMUSIC_IsPlaying@4");
  // Looked up without Bind, so a missing export leaves the slot null instead of ending the
  // process.
  f.FMUSIC_FreeSong = reinterpret_cast<platform::fmod::Music_FreeSong>(
      platform::GetProcAddress(module, "_FMUSIC_FreeSong@4"));
}

void FreeFmodDLL() {
  // An unmatched call takes the count below 0; it is reset to 0, and deleting a null gFMod does
  // nothing. Example: two loads and then one free leave the count at 1 and keep the binding.
  if (--gFModRefs <= 0) {
    gFModRefs = 0;
    delete gFMod;
    gFMod = nullptr;
  }
}

} // namespace Lark
