// Shared by the sound and music tests: a host whose exit returns control to the test,
// and a silent audio output so the test pulls the mixer itself.
#pragma once

#include "lark/sound/SoundHost.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

#include <string>
#include <vector>

namespace larktest {

struct ExitCalled {
  int code;
};

class RecordingSoundHost : public Lark::SoundHost {
public:
  RecordingSoundHost() { Lark::SetSoundHost(this); }
  ~RecordingSoundHost() override { Lark::SetSoundHost(nullptr); }
  void ShowMessageBox(const std::string& text, const std::string& caption,
                      unsigned style) override {
    messages.push_back(text);
    captions.push_back(caption);
    styles.push_back(style);
  }
  [[noreturn]] void ExitProcess(int code) override { throw ExitCalled{code}; }
  std::vector<std::string> messages, captions;
  std::vector<unsigned> styles;
};

// Renders frames of the mixer's output; returns the left channel.
inline std::vector<int16_t> RenderLeft(int frames) {
  std::vector<int16_t> out(size_t(frames) * 2);
  platform::GetMixer().Render(out.data(), frames);
  std::vector<int16_t> left(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    left[size_t(i)] = out[size_t(2 * i)];
  return left;
}

} // namespace larktest
