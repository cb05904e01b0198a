// Turns a folder into a stream-file pack, and lists or extracts a pack.
#pragma once

#include "lark/base/SFOperator.h"

#include <string>
#include <vector>

namespace packer {

// Packs every file below folder under its path relative to folder ('/' between parts),
// in byte order of those names. Each entry is read back and compared before the call
// succeeds; on failure error says why (a failed write leaves any previous pack intact).
bool BuildPack(const std::string& folder, const std::string& packFile, std::string* error);

// The pack's index entries, in index order.
bool ListPack(const std::string& packFile, std::vector<SFOperator::FileEntry>* entries,
              std::string* error);

// Writes every entry below folder. Names that would leave the folder are refused.
bool ExtractPack(const std::string& packFile, const std::string& folder, std::string* error);

} // namespace packer
