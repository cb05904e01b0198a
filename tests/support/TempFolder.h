// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes away.
#pragma once

#include <string>

namespace larktest {

class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, with no trailing separator.
  const std::string& Path() const { return mPath; }
  // Path() + "/" + name.
  std::string File(const std::string& name) const { return mPath + "/" + name; }
  // Writes a file below the folder (making sub-folders as needed); returns its path.
  std::string Write(const std::string& name, const std::string& contents) const;

private:
  std::string mPath;
};

// The whole contents of a file, or "" when it cannot be read.
std::string ReadFileText(const std::string& path);

} // namespace larktest
