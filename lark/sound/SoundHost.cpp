#include "lark/sound/SoundHost.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Lark {

void SoundHost::ShowMessageBox(const std::string& text, const std::string& caption, unsigned) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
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
  host.ExitProcess(0);
}

} // namespace Lark
