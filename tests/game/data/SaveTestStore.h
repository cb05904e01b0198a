// A save store in a test folder that can play a shared pack owned by another account, and
// a guard that makes every file write fail once the file passes a size.
#pragma once

#include "game/data/SaveStore.h"
#include "tests/game/data/DataTestSupport.h"

#include <set>
#include <string>

class SaveTestStore : public SaveStore {
public:
  SaveTestStore(const std::string& folder, bool packs) : SaveStore(folder + "/", packs, folder) {}

  bool CanWriteFile(const std::string& path) override {
    for (const std::string& name : mReadOnly)
      if (path.size() >= name.size() &&
          path.compare(path.size() - name.size(), name.size(), name) == 0)
        return false;
    return SaveStore::CanWriteFile(path);
  }

  // File names (ends of paths) this account cannot open for update.
  std::set<std::string> mReadOnly;
  // The store's reports, kept from the error log.
  datatest::Reports mReports;
};

// While it lives, writing a file beyond maxBytes fails part-way (as on a full disk).
class FileSizeLimit {
public:
  explicit FileSizeLimit(long maxBytes);
  ~FileSizeLimit();

private:
  long mOldSoft;
  void* mOldHandler;
};
