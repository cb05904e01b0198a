#include "lark/sound/SoundHost.h"

#include "platform/Services.h"

#include <atomic>
#include <cstdlib>

namespace Lark {

// The platform's message box: a window on a desktop, a line on stderr without a screen.
void SoundHost::ShowMessageBox(const std::string& text, const std::string& caption,
                               unsigned style) {
  platform::GetMessageBoxes().Show(caption, text, platform::ButtonsOfStyle(style),
                                   platform::IconOfStyle(style));
}

void SoundHost::ExitProcess(int code) { std::exit(code); }

namespace {
SoundHost gDefaultHost;
std::atomic<SoundHost*> gHost{nullptr};
} // namespace

SoundHost& GetSoundHost() {
  SoundHost* host = gHost.load();
  return host ? *host : gDefaultHost;
}

void SetSoundHost(SoundHost* host) { gHost = host; }

void FatalSoundError(const std::string& text, const std::string& caption, unsigned style) {
  SoundHost& host = GetSoundHost();
  host.ShowMessageBox(text, caption, style);
  // The program cannot go on without it: a failure, not a normal end.
  host.ExitProcess(1);
}

} // namespace Lark
