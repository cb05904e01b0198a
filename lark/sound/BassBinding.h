// The process's one binding of the BASS library ("bass.dll"), shared by reference count.
#pragma once

#include "platform/music/BassApi.h"
#include "platform/music/Library.h"

namespace Lark {

struct BASS_INSTANCE {
  virtual ~BASS_INSTANCE();

  platform::LibraryHandle mModule = nullptr;
  // True when the library exports "BASS_SetConfig": the newer signatures apply.
  bool mVersion2 = false;
  platform::bass::InitOld BASS_Init = nullptr;
  platform::bass::Init BASS_Init2 = nullptr;
  platform::bass::Free BASS_Free = nullptr;
  platform::bass::Stop BASS_Stop = nullptr;
  platform::bass::Start BASS_Start = nullptr;
  platform::bass::SetGlobalVolumes BASS_SetGlobalVolumes = nullptr;
  platform::bass::SetVolume BASS_SetVolume = nullptr;
  platform::bass::MusicSetAmplify BASS_MusicSetAmplify = nullptr;
  platform::bass::SetConfig BASS_SetConfig = nullptr;
  platform::bass::ChannelStop BASS_ChannelStop = nullptr;
  platform::bass::ChannelPause BASS_ChannelPause = nullptr;
  platform::bass::ChannelResume BASS_ChannelResume = nullptr;
  platform::bass::ChannelSetAttributes BASS_ChannelSetAttributes = nullptr;
  // Optional: stream start offsets are honoured only when the library has it.
  platform::bass::ChannelSetPosition BASS_ChannelSetPosition = nullptr;
  platform::bass::ChannelIsActive BASS_ChannelIsActive = nullptr;
  platform::bass::MusicLoadOld BASS_MusicLoad = nullptr;
  platform::bass::MusicLoad BASS_MusicLoad2 = nullptr;
  platform::bass::MusicPlay BASS_MusicPlay = nullptr;
  platform::bass::MusicPlayEx BASS_MusicPlayEx = nullptr;
  platform::bass::MusicFree BASS_MusicFree = nullptr;
  platform::bass::StreamCreateFile BASS_StreamCreateFile = nullptr;
  platform::bass::StreamFree BASS_StreamFree = nullptr;
  platform::bass::StreamPlay BASS_StreamPlay = nullptr;
};

// The binding, or null before the first LoadBassDLL.
extern BASS_INSTANCE* gBass;

// Takes a reference, binding the library on first use. A missing library or required
// export is fatal: a message box, then exit with code 0.
void LoadBassDLL();
// Drops a reference; the last one frees the binding.
void FreeBassDLL();

} // namespace Lark
