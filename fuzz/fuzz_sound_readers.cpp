// Reads arbitrary bytes as a WAV file and as a Sun AU file through the sound loader.
#include "lark/sound/DSoundManager.h"
#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
int gWindow;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("lark_fuzz_sound_" + std::to_string(getpid())))
          .string();
  static Lark::DSoundManager* manager = [] {
    platform::SelectAudioOutput(platform::AudioOutputKind::None);
    return new Lark::DSoundManager(&gWindow, false);
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f)
    return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  manager->LoadWavFile(0, path);
  manager->LoadAUFile(1, path);
  manager->ReleaseSound(0);
  manager->ReleaseSound(1);
  return 0;
}
