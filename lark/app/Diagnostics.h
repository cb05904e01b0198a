// The application's diagnostics that stand apart from its window and display: the error log
// "ScrError.txt", the text describing the running application in crash reports, and the
// numbering of screenshots.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace Lark {

// Appends one line "text HH:MM:SS tick" per error. The first error of a run starts the file
// anew; later ones are appended. A file that cannot be opened is skipped without a word.
class ErrorLog {
public:
  explicit ErrorLog(std::string path = "ScrError.txt") : mPath(std::move(path)) {}
  void Write(const std::string& text);

private:
  std::string mPath;
  bool mFirstError = true;
  std::mutex mLock;
};

// The log of the process, in the working folder.
ErrorLog& GetErrorLog();

// The application's part of a crash report: five lines ending in CR LF (product, version,
// time since start as hh:mm:ss, whether full screen was asked for, the main thread's id).
std::string FormatAppInfoText(const std::string& product, const std::string& version,
                              uint32_t msSinceStart, bool windowedRequested, uint64_t mainThreadId);

// The file the next screenshot goes to: folder + "/image" + (n + 1) + ".png", where n is the
// highest number among the folder's "image<n>.png" files (0 when there is none). Creates the
// folder; "" when it cannot be made.
std::string NextScreenshotPath(const std::string& folder = "_screenshots");

} // namespace Lark
