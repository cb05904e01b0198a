// Turns a folder into a stream-file pack, and lists or extracts a pack.
#pragma once

#include "lark/base/SFOperator.h"

#include <string>
#include <vector>

namespace packer {

// Packs every file below folder under its path relative to folder ('/' between parts),
// in byte order of those names. Each entry is read back and compared before the call
// succeeds; on failure error says why (a failed write leaves any previous pack intact).
// When parts is not empty only the files whose relative name is one of them, or lies below
// one of them, are packed (one data folder holds the files of several packs); a part that
// names nothing is an error, since the pack would silently lack it.
bool BuildPack(const std::string& folder, const std::string& packFile, std::string* error,
               const std::vector<std::string>& parts = {});

// The pack's index entries, in index order.
bool ListPack(const std::string& packFile, std::vector<SFOperator::FileEntry>* entries,
              std::string* error);

// Writes every entry below folder. Names that would leave the folder are refused.
bool ExtractPack(const std::string& packFile, const std::string& folder, std::string* error);

} // namespace packer
