/*
 * Builds, lists and extracts stream-file packs through SFOperator. BuildPack walks the folder,
 * keeps the files the parts select and rejects names that clash when case is ignored. It then
 * reads and size-checks each file and builds an XML index of offsets and sizes. The pack is
 * written to a staged ".new" file, every entry is read back and compared, and only then is the
 * pack renamed over the target. Files sit in a map sorted by name, and CheckReadBack relies on the
 * entries vector having been filled in that same order. ExtractPack reports each bad entry and
 * keeps going rather than stopping at the first.
 */
#include "tools/packer/PackBuilder.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace packer {
namespace {

// Stores the message only when error is non-null and always returns false, so callers can write
// "return Fail(...)".
bool Fail(std::string* error, const std::string& message) {
  if (error)
    *error = message;
  return false;
}

bool ReadFile(const fs::path& path, std::string* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::ostringstream out;
  out << in.rdbuf();
  *data = out.str();
  // The whole file is the result; a stream that went bad while being copied counts as a failed
  // read.
  return !in.bad();
}

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Whether a block holding data (and its zero byte) can be read back by the pack reader.
std::string CheckBlockLimits(SFOperator& op, const std::string& name, const std::string& data) {
  // One extra byte for the terminating zero. If kMaxBlockSize were 1000, a 1000-byte file gives
  // 1001 and is refused, so the message quotes 999 as the limit.
  int64_t bytes = int64_t(data.size()) + 1;
  if (bytes > SFOperator::kMaxBlockSize)
    return name + ": larger than the " + std::to_string(SFOperator::kMaxBlockSize - 1) +
           " bytes a pack entry may hold";
  if (op.CompressedSize(data) <= 0)
    return name + ": cannot be compressed";
  return std::string();
}

// The relative name of an entry when it is safe to write below a folder.
bool SafeRelativeName(const std::string& name, fs::path* relative) {
  std::string slashed = name;
  // Backslashes become slashes first, so ".." parts in names written with backslashes are caught
  // as well.
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  fs::path path(slashed);
  // Empty, absolute and trailing-slash names are refused; a trailing slash would name a folder
  // rather than a file.
  if (slashed.empty() || path.is_absolute() || slashed.back() == '/')
    return false;
  // Any "." or ".." part refuses the name, for example "a/../../b".
  for (const fs::path& part : path)
    if (part == ".." || part == ".")
      return false;
  *relative = path;
  return true;
}

// Reads every entry back through the same reader the game uses; empty when all match, else
// what is wrong.
std::string CheckReadBack(const std::string& packFile, const std::map<std::string, fs::path>& files,
                          const std::vector<std::string>& entries) {
  SFOperator reader;
  if (!reader.LoadIndex(packFile))
    return packFile + ": written but unreadable: " + reader.GetLastError();
  // i walks entries in step with the sorted files map, the same order BuildPack pushed them in.
  size_t i = 0;
  for (const auto& file : files) {
    // An empty optional from a failed read compares unequal to any string, so a read failure is
    // also reported as a mismatch.
    if (reader.ReadEntry(file.first) != entries[i])
      return file.first + ": does not read back as written";
    ++i;
  }
  return std::string();
}

} // namespace

bool BuildPack(const std::string& folder, const std::string& packFile, std::string* error,
               const std::vector<std::string>& parts) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return Fail(error, folder + ": not a folder");
  std::vector<std::string> wanted;
  for (std::string part : parts) {
    std::replace(part.begin(), part.end(), '\\', '/');
    // Trailing slashes are dropped, so "music/" acts as "music". A part made only of slashes ends
    // up empty and is refused.
    while (!part.empty() && part.back() == '/')
      part.pop_back();
    if (part.empty())
      return Fail(error, "an empty part would pack the whole folder; leave the parts out instead");
    wanted.push_back(part);
  }
  // Marks which parts matched at least one file, checked after the walk.
  std::vector<bool> used(wanted.size(), false);

  std::map<std::string, fs::path> files;
  std::map<std::string, std::string> lowerNames;
  // The walk stops at its first error; ec is examined once the loop ends.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A file that another build step renames away during the walk (a pack being staged
    // beside this one) is passed over; it must not stop the walk.
    std::error_code gone;
    if (!it->is_regular_file(gone))
      continue;
    const fs::path relative = fs::relative(it->path(), folder, gone);
    if (gone)
      continue;
    std::string name = relative.generic_string();
    if (!wanted.empty()) {
      bool keep = false;
      // Every part is tested with no early break, so overlapping parts such as "a" and "a/b" are
      // both marked used.
      for (size_t i = 0; i < wanted.size(); ++i)
        if (name == wanted[i] || name.starts_with(wanted[i] + "/"))
          keep = used[i] = true;
      if (!keep)
        continue;
    }
    // Keyed by the lowered name, holding the first spelling seen, so "A.txt" after "a.txt" is
    // refused.
    auto [previous, inserted] = lowerNames.emplace(Lower(name), name);
    if (!inserted)
      return Fail(error, name + ": same name as " + previous->second +
                             " when case is ignored, as the pack reader does");
    files.emplace(name, it->path());
  }
  if (ec)
    return Fail(error, folder + ": " + ec.message());
  for (size_t i = 0; i < wanted.size(); ++i)
    if (!used[i])
      return Fail(error, folder + "/" + wanted[i] + ": no such file or folder to pack");

  SFOperator op;
  SFOperator::PackContents contents;
  // Written beside the target and checked there first: a pack that does not read back never
  // replaces the one already in place.
  const std::string staged = packFile + ".new";
  contents.fileName = staged;
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  TiXmlElement* root = new TiXmlElement("root");
  document.LinkEndChild(root);
  // Offset of each entry's stored bytes, a running sum of compressed sizes: sizes 100 then 50 give
  // positions 0 and 100.
  int64_t position = 0;
  for (const auto& [name, path] : files) {
    std::string data;
    if (!ReadFile(path, &data))
      return Fail(error, name + ": cannot be read");
    std::string problem = CheckBlockLimits(op, name, data);
    if (!problem.empty())
      return Fail(error, problem);
    int stored = op.CompressedSize(data);
    // Checked before position is narrowed to int for the index attribute.
    if (position + stored > INT32_MAX)
      return Fail(error, "the pack would pass 2 GiB");
    // "music/a.ogg" splits into path "music/" and name "a.ogg"; a top-level file gets an empty
    // path.
    size_t slash = name.rfind('/');
    TiXmlElement* entry = new TiXmlElement("file");
    entry->SetAttribute("size", stored);
    entry->SetAttribute("position", static_cast<int>(position));
    entry->SetAttribute("path", slash == std::string::npos ? "" : name.substr(0, slash + 1));
    entry->SetAttribute("name", slash == std::string::npos ? name : name.substr(slash + 1));
    entry->SetAttribute("real_size", static_cast<int>(data.size()));
    root->LinkEndChild(entry);
    position += stored;
    contents.entries.push_back(std::move(data));
  }
  contents.index = SFOperator::XmlNodeToString(&document);
  // The index is held to the same block limits as the entries.
  std::string problem = CheckBlockLimits(op, "the index", contents.index);
  if (!problem.empty())
    return Fail(error, problem);
  if (!op.WritePack(contents))
    return Fail(error, packFile + ": " + op.GetLastError());
  // Reads back from the staged file, never from the target.
  problem = CheckReadBack(staged, files, contents.entries);
  if (!problem.empty()) {
    // Removing the staged file reuses ec, and the outcome of that removal is not reported.
    fs::remove(staged, ec);
    return Fail(error, problem);
  }
  // Only here is the previous pack replaced, after the read-back has succeeded.
  fs::rename(staged, packFile, ec);
  if (ec) {
    fs::remove(staged, ec);
    return Fail(error, packFile + ": " + ec.message());
  }
  return true;
}

bool ListPack(const std::string& packFile, std::vector<SFOperator::FileEntry>* entries,
              std::string* error) {
  SFOperator op;
  if (!op.LoadIndex(packFile))
    return Fail(error, packFile + ": " + op.GetLastError());
  *entries = op.GetEntries();
  return true;
}

bool ExtractPack(const std::string& packFile, const std::string& folder, std::string* error) {
  SFOperator op;
  if (!op.LoadIndex(packFile))
    return Fail(error, packFile + ": " + op.GetLastError());
  // Collects one line per bad entry, so a single bad entry does not stop the rest from being
  // extracted.
  std::string problems;
  for (const SFOperator::FileEntry& entry : op.GetEntries()) {
    fs::path relative;
    if (!SafeRelativeName(entry.name, &relative)) {
      problems += entry.name + ": refused, the name leaves the folder\n";
      continue;
    }
    const std::optional<std::string> data = op.ReadEntry(entry.name);
    if (!data) {
      problems += entry.name + ": cannot be read: " + op.GetLastError() + "\n";
      continue;
    }
    fs::path target = fs::path(folder) / relative;
    std::error_code ec;
    // An error creating folders is not checked here; it surfaces when opening or flushing the file
    // fails.
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(data->data(), std::streamsize(data->size()));
    // The flush result is false if the open or the write failed.
    if (!out.flush())
      problems += entry.name + ": cannot be written to " + target.string() + "\n";
  }
  if (!problems.empty()) {
    // Drops the final newline so the joined message ends cleanly.
    problems.pop_back();
    return Fail(error, problems);
  }
  return true;
}

} // namespace packer
