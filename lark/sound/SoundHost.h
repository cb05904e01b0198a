// What the sound and music code needs from the application: a message box for fatal
// problems and the way out of the process. The default shows the platform's message box and
// exits; a test installs its own.
#pragma once

#include <string>

namespace Lark {

constexpr unsigned kMessageBoxOk = 0x00;
constexpr unsigned kMessageBoxIconError = 0x10;

class SoundHost {
public:
  virtual ~SoundHost() = default;
  // A message box without owner window; style takes the system's MB_ flags.
  virtual void ShowMessageBox(const std::string& text, const std::string& caption, unsigned style);
  // Ends the process with the code; the default does not return.
  virtual void ExitProcess(int code);
};

// The host in use; SetSoundHost(nullptr) restores the default. Not owned.
SoundHost& GetSoundHost();
void SetSoundHost(SoundHost* host);

// Shows the message, then ends the process with code 1.
void FatalSoundError(const std::string& text, const std::string& caption, unsigned style);

} // namespace Lark
