/*
 * Makes a uniquely named folder under the system's temporary folder, writes files into it, and
 * deletes the whole tree in the destructor; ReadFileText reads a file back whole for comparison.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace larktest {

TempFolder::TempFolder() {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer that
  // ends with those six characters.
  std::string pattern = (std::filesystem::temp_directory_path() / "larktest-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temporary folder");
  mPath = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Owner permissions are added back first so that files a test made unreadable can still be
  // deleted. Errors go to an ignored code so the destructor never throws.
  std::filesystem::permissions(mPath, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(mPath, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& contents) const {
  std::filesystem::path path = std::filesystem::path(mPath) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << contents;
  return path.string();
}

std::string ReadFileText(const std::string& path) {
  // When the file cannot be opened nothing is copied, so the result is empty.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

} // namespace larktest
