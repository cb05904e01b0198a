#include "game/data/ConfigSource.h"

#include "lark/base/Common.h"
#include "lark/base/SFOperator.h"

#include "platform/Files.h"

#include <cstdlib>

bool ConfigSource::ReadText(const std::string& fileName, std::string& text) const {
  if (mPack) {
    static char kMissing[] = "error";
    char* buffer = kMissing;
    int length = 0;
    mPack->ReadEntry(buffer, length, fileName);
    if (buffer != kMissing) {
      bool found = Lark::StringToLower(buffer) != "error";
      if (found)
        text.assign(buffer, static_cast<size_t>(length > 0 ? length : 0));
      std::free(buffer);
      if (found)
        return true;
    }
  }
  std::optional<std::string> loose =
      platform::ReadWholeFile(mLooseFolder.empty() ? fileName : mLooseFolder + "/" + fileName);
  if (!loose)
    return false;
  text = std::move(*loose);
  return true;
}
