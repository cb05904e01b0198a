// While it lives, "xdg-open" is a script of the test's: it notes the page it was given, waits
// until the test lets it go (at most 30 seconds), then ends with the status it was made with
// (3, the status of a desktop without a browser, unless told otherwise).
#pragma once

#include "tests/support/TempFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace larktest {

class FakeUrlOpener {
public:
  explicit FakeUrlOpener(int status = 3) {
    const std::string script = "#!/bin/sh\n"
                               "echo \"$1\" > \"" +
                               mFolder.File("page") +
                               "\"\n"
                               "i=0\n"
                               "while [ ! -e \"" +
                               mFolder.File("release") +
                               "\" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n"
                               "exit " +
                               std::to_string(status) + "\n";
    chmod(mFolder.Write("bin/xdg-open", script).c_str(), 0755);
    const char* path = std::getenv("PATH");
    mOldPath = path ? path : "";
    const std::string ours = mFolder.File("bin") + (mOldPath.empty() ? "" : ":" + mOldPath);
    setenv("PATH", ours.c_str(), 1);
  }
  ~FakeUrlOpener() {
    Release();
    setenv("PATH", mOldPath.c_str(), 1);
  }
  FakeUrlOpener(const FakeUrlOpener&) = delete;
  FakeUrlOpener& operator=(const FakeUrlOpener&) = delete;

  // Lets the script end.
  void Release() { mFolder.Write("release", ""); }
  // The page the script was given, once it has started.
  std::string Page() const {
    std::string text = ReadFileText(mFolder.File("page"));
    if (!text.empty() && text.back() == '\n')
      text.pop_back();
    return text;
  }

private:
  TempFolder mFolder;
  std::string mOldPath;
};

} // namespace larktest
