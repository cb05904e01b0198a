/*
 * Binds the BASS library once per process and shares it by a reference count. LoadBassDLL counts
 * every call, but only the call that finds gBass null loads the library and fills the binding's
 * function slots. FreeBassDLL takes one count away and deletes the binding when the count reaches
 * zero; the binding's destructor then frees the library. Optional exports are looked up with Find
 * and required ones with Require, which reports a missing export through FatalSoundError. When
 * BASS_SetConfig is present, the Init and MusicLoad pointers move into their newer-signature
 * slots, so callers choose between the slots by checking mVersion2.
 */
#include "lark/sound/BassBinding.h"

#include "lark/sound/SoundHost.h"

#include <atomic>
#include <cstdio>

namespace Lark {

BASS_INSTANCE* gBass = nullptr;

namespace {

std::atomic<int> gBassRefs{0};

// Leaves slot null when the export is missing; the caller decides whether that matters.
template <typename F> void Find(F& slot, const char* name) {
  slot = reinterpret_cast<F>(platform::GetProcAddress(gBass->mModule, name));
}

// Returns false only when FatalSoundError returns instead of ending the process, which lets the
// chain of && calls below stop at the first missing export.
template <typename F> bool Require(F& slot, const char* name) {
  Find(slot, name);
  if (slot)
    return true;
  char text[1024];
  std::snprintf(text, sizeof text, "%s function not found in bass.dll", name);
  FatalSoundError(text, "Error", kMessageBoxIconError);
  return false;
}

} // namespace

BASS_INSTANCE::~BASS_INSTANCE() { platform::FreeLibrary(mModule); }

void LoadBassDLL() {
  // The count is taken before any early return, so each LoadBassDLL call is matched by exactly one
  // FreeBassDLL call.
  ++gBassRefs;
  if (gBass)
    return;
  platform::LibraryHandle module = platform::LoadLibrary("bass.dll");
  if (!module) {
    FatalSoundError("Can't find bass.dll.", "Error", kMessageBoxIconError);
    return;
  }
  gBass = new BASS_INSTANCE;
  gBass->mModule = module;
  BASS_INSTANCE& b = *gBass;
  Find(b.BASS_SetGlobalVolumes, "BASS_SetGlobalVolumes");
  Find(b.BASS_SetVolume, "BASS_SetVolume");
  Find(b.BASS_SetConfig, "BASS_SetConfig");
  Find(b.BASS_ChannelSetPosition, "BASS_ChannelSetPosition");
  // At least one of the two volume exports must exist; SetVolume in the music interface uses
  // whichever is present.
  if (!b.BASS_SetGlobalVolumes && !b.BASS_SetVolume) {
    FatalSoundError("Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll", "Error",
                    kMessageBoxIconError);
    return;
  }
  // Each Require ends the process when the export is missing; the chain stops there
  // when a test's exit returns instead.
  bool bound = Require(b.BASS_Init, "BASS_Init") && Require(b.BASS_Free, "BASS_Free") &&
               Require(b.BASS_Stop, "BASS_Stop") && Require(b.BASS_Start, "BASS_Start") &&
               Require(b.BASS_MusicSetAmplify, "BASS_MusicSetAmplify") &&
               Require(b.BASS_ChannelStop, "BASS_ChannelStop") &&
               Require(b.BASS_ChannelPause, "BASS_ChannelPause") &&
               Require(b.BASS_ChannelResume, "BASS_ChannelResume") &&
               Require(b.BASS_ChannelSetAttributes, "BASS_ChannelSetAttributes") &&
               Require(b.BASS_ChannelIsActive, "BASS_ChannelIsActive") &&
               Require(b.BASS_MusicLoad, "BASS_MusicLoad") &&
               Require(b.BASS_MusicPlay, "BASS_MusicPlay") &&
               Require(b.BASS_MusicPlayEx, "BASS_MusicPlayEx") &&
               Require(b.BASS_MusicFree, "BASS_MusicFree") &&
               Require(b.BASS_StreamCreateFile, "BASS_StreamCreateFile") &&
               Require(b.BASS_StreamFree, "BASS_StreamFree") &&
               Require(b.BASS_StreamPlay, "BASS_StreamPlay");
  // bound is false only when a Require call came back, which happens only when the fatal error did
  // not end the process.
  if (bound && b.BASS_SetConfig) {
    b.mVersion2 = true;
    // The cast passes through ProcAddress to convert one function-pointer type to another; the old
    // slot is then nulled so that only the matching slot is set.
    b.BASS_Init2 = reinterpret_cast<platform::bass::Init>(
        reinterpret_cast<platform::ProcAddress>(b.BASS_Init));
    b.BASS_Init = nullptr;
    b.BASS_MusicLoad2 = reinterpret_cast<platform::bass::MusicLoad>(
        reinterpret_cast<platform::ProcAddress>(b.BASS_MusicLoad));
    b.BASS_MusicLoad = nullptr;
  }
}

void FreeBassDLL() {
  // The count is reset to zero so that extra FreeBassDLL calls cannot push it below zero.
  if (--gBassRefs <= 0) {
    gBassRefs = 0;
    delete gBass;
    gBass = nullptr;
  }
}

} // namespace Lark
