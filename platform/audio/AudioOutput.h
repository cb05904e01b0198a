// Stands in for the sound card: where the mixer's output goes.
#pragma once

#include <memory>

namespace platform {

class Mixer;

// A device that pulls the mixer from its own thread while it is open.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  // Starts pulling; false when no device could be opened (the program stays silent).
  virtual bool Open(Mixer& mixer) = 0;
  // Stops pulling; no mixer call is made after it returns.
  virtual void Close() = 0;
};

enum class AudioOutputKind {
  // The SDL audio device (SDL_AUDIODRIVER picks the driver; "dummy" plays nothing); when
  // none opens, the silent output below.
  Sdl,
  // No device: only whoever calls Mixer::Render hears anything (tests).
  None,
};

// The kind of output opened by the next first user of the mixer. The environment
// variable LARK_AUDIO_OUTPUT=none selects None at start-up.
void SelectAudioOutput(AudioOutputKind kind);
AudioOutputKind SelectedAudioOutput();

// How many frames an output that no one hears (SDL's dummy driver, the silent output) pulls
// at a time; a device that plays pulls 1024.
constexpr int kUnheardPullFrames = 4096;

// The SDL implementation (platform/sdl/SdlAudioOutput.cpp).
std::unique_ptr<AudioOutput> CreateSdlAudioOutput();
// Pulls the mixer at a device's pace and discards the samples (SilentAudioOutput.cpp): what
// the mixer falls back to when no SDL device opens, so playing sounds still come to an end.
std::unique_ptr<AudioOutput> CreateSilentAudioOutput();

} // namespace platform
