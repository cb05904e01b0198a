// Stands in for the sound card: the SDL audio device, pulling the mixer from SDL's thread.
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

class SdlAudioOutput final : public AudioOutput {
public:
  ~SdlAudioOutput() override { Close(); }

  bool Open(Mixer& mixer) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "audio: no audio subsystem (%s); sound is silent\n", SDL_GetError());
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    // A device that plays nothing is pulled in larger pieces, four times less often: no one
    // hears its latency.
    const char* driver = SDL_GetCurrentAudioDriver();
    want.samples = driver && std::strcmp(driver, "dummy") == 0 ? kUnheardPullFrames : 1024;
    want.callback = &SdlAudioOutput::Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // SDL converts if the device wants something else.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mDevice == 0) {
      std::fprintf(stderr, "audio: no audio device (%s); sound is silent\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
  }

  void Close() override {
    if (mDevice == 0)
      return;
    SDL_CloseAudioDevice(mDevice);
    mDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

private:
  static void SDLCALL Pull(void* userdata, Uint8* stream, int len) {
    static_cast<Mixer*>(userdata)->Render(reinterpret_cast<int16_t*>(stream),
                                          len / int(kMixChannels * sizeof(int16_t)));
  }

  SDL_AudioDeviceID mDevice = 0;
};

} // namespace

std::unique_ptr<AudioOutput> CreateSdlAudioOutput() { return std::make_unique<SdlAudioOutput>(); }

} // namespace platform
