/*
 * Appends timestamped error lines to a log file under a lock, builds the application's part of a
 * crash report, and picks the next free screenshot file name.
 */
#include "lark/app/Diagnostics.h"

#include "lark/base/Common.h"
#include "platform/Clock.h"
#include "platform/Files.h"

#include <cstdio>

namespace Lark {

void ErrorLog::Write(const std::string& text) {
  platform::Clock& clock = platform::GetClock();
  const platform::LocalTime now = clock.Now();
  // The time is formatted before the lock is taken, so the lock covers only the file work.
  const std::string time = FormatString("%02d:%02d:%02d", now.hour, now.minute, now.second);
  std::lock_guard guard(mLock);
  std::FILE* file = std::fopen(platform::NativePath(mPath).c_str(), mFirstError ? "w" : "a+");
  // This flag is cleared even when the open fails, so a later error appends rather than
  // truncating.
  mFirstError = false;
  if (!file)
    return;
  std::fprintf(file, "%s %s %u\n", text.c_str(), time.c_str(), unsigned(clock.TickCount()));
  std::fclose(file);
}

ErrorLog& GetErrorLog() {
  static ErrorLog log;
  return log;
}

std::string FormatAppInfoText(const std::string& product, const std::string& version,
                              uint32_t msSinceStart, bool windowedRequested,
                              uint64_t mainThreadId) {
  // For example, 3725000 ms gives 3725 s and the text 01:02:05. Hours do not wrap, so 90000 s
  // shows as 25:00:00.
  const uint32_t seconds = msSinceStart / 1000;
  std::string text = "Product: " + product + "\r\n";
  text += "Version: " + version + "\r\n";
  text += "Time Loaded: " +
          FormatString("%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60),
                       int(seconds % 60)) +
          "\r\n";
  text += std::string("Fullscreen: ") + (windowedRequested ? "No" : "Yes") + "\r\n";
  text +=
      "Primary ThreadId: " + FormatString("%llX", static_cast<unsigned long long>(mainThreadId)) +
      "\r\n";
  return text;
}

std::string NextScreenshotPath(const std::string& folder) {
  if (!platform::MakeFolders(folder))
    return "";
  int highest = 0;
  if (auto entries = platform::ListFolder(folder, "*.png")) {
    for (const platform::FolderEntry& entry : *entries) {
      int number = 0;
      // sscanf counts a name once its number is read, so any name beginning "image" followed by
      // digits takes part.
      if (std::sscanf(entry.name.c_str(), "image%d.png", &number) == 1 && number > highest)
        highest = number;
    }
  }
  // For example, with image3.png and image10.png present, the result is image11.png.
  return folder + "/image" + std::to_string(highest + 1) + ".png";
}

} // namespace Lark
