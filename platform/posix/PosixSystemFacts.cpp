/*
 * Describes the running system: the kernel from uname as "sysname release machine", and the
 * distribution from an os-release file, taking PRETTY_NAME and falling back to NAME when that is
 * absent or empty.
 */
#include "platform/SystemFacts.h"

#include <sys/utsname.h>

#include <fstream>
#include <map>
#include <sstream>

namespace platform {

std::string KernelDescription() {
  utsname name{};
  if (uname(&name) != 0)
    return std::string();
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string OsReleaseName(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t equals = line.find('=');
    // Blank lines, comment lines and lines without '=' are skipped; a key seen twice keeps its
    // last value.
    if (line.empty() || line[0] == '#' || equals == std::string::npos)
      continue;
    std::string value = line.substr(equals + 1);
    // Values may be quoted, with backslash escapes inside the quotes.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
      std::string unquoted;
      for (size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash takes the next character literally, so "a\"b" yields a"b; a backslash just
        // before the closing quote is kept.
        if (value[i] == '\\' && i + 2 < value.size())
          ++i;
        unquoted += value[i];
      }
      value = unquoted;
    }
    values[line.substr(0, equals)] = value;
  }
  for (const char* key : {"PRETTY_NAME", "NAME"}) {
    auto it = values.find(key);
    if (it != values.end() && !it->second.empty())
      return it->second;
  }
  return std::string();
}

std::string DistributionDescription() {
  // The first file that opens is used even when it yields no name; the second is then not tried.
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path);
    if (!file)
      continue;
    std::stringstream text;
    text << file.rdbuf();
    return OsReleaseName(text.str());
  }
  return std::string();
}

} // namespace platform
