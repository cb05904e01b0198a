/*
 * Fetches a configuration file's text from the open pack, falling back to the loose file on disk.
 * It also explains a failed fetch and names a file's origin for messages. All three methods ask
 * the pack first when one is set.
 */
#include "game/data/ConfigSource.h"

#include "lark/base/Common.h"
#include "lark/base/SFOperator.h"

#include "platform/Files.h"

#include <cstdlib>

bool ConfigSource::ReadText(const std::string& fileName, std::string& text) const {
  if (mPack) {
    std::optional<std::string> entry = mPack->ReadEntry(fileName);
    // An entry holding the text "error" counts as missing.
    if (entry && Lark::StringToLower(entry->c_str()) != "error") {
      text = std::move(*entry);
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

std::string ConfigSource::MissingText(const std::string& fileName) const {
  // A pack entry that reads back as "error" leads here to "missing"; only a listed entry whose
  // read fails is called damaged.
  if (mPack && mPack->HasEntry(fileName)) {
    std::optional<std::string> entry = mPack->ReadEntry(fileName);
    if (!entry) {
      const std::string fault = mPack->GetLastError();
      return "the pack " + mPackName + " is damaged: its entry for this file cannot be read" +
             (fault.empty() ? "" : " (" + fault + ")");
    }
  }
  return "the file is missing";
}

std::string ConfigSource::Describe(const std::string& fileName) const {
  if (mPack && mPack->HasEntry(fileName))
    return fileName + " (in the pack " + mPackName + ")";
  return fileName;
}
