// packer: builds, lists and extracts the game's stream-file packs.
#include "tools/packer/PackBuilder.h"

#include <cstdio>
#include <cstring>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: packer pack FOLDER PACK [PART ...]\n"
                       "                                   pack every file below FOLDER, or only\n"
                       "                                   the files and folders PART below it\n"
                       "       packer list PACK            list the entries of PACK\n"
                       "       packer extract PACK FOLDER  write the entries of PACK below "
                       "FOLDER\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  // Every command needs a command word and at least one path.
  if (argc < 3)
    return Usage();
  std::string error;
  if (std::strcmp(argv[1], "pack") == 0 && argc >= 4) {
    // Arguments after FOLDER and PACK become the parts; the vector is empty when there are none,
    // which packs the whole folder.
    std::vector<std::string> parts(argv + 4, argv + argc);
    if (!packer::BuildPack(argv[2], argv[3], &error, parts)) {
      std::fprintf(stderr, "packer: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (std::strcmp(argv[1], "list") == 0 && argc == 3) {
    std::vector<SFOperator::FileEntry> entries;
    if (!packer::ListPack(argv[2], &entries, &error)) {
      std::fprintf(stderr, "packer: %s\n", error.c_str());
      return 1;
    }
    // Columns are 10 wide: the original size, the stored size, then the entry name.
    std::printf("%10s %10s  %s\n", "size", "stored", "name");
    for (const SFOperator::FileEntry& e : entries)
      std::printf("%10d %10d  %s\n", e.realSize, e.storedSize, e.name.c_str());
    return 0;
  }
  if (std::strcmp(argv[1], "extract") == 0 && argc == 4) {
    if (!packer::ExtractPack(argv[2], argv[3], &error)) {
      std::fprintf(stderr, "packer: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  // An unknown command or a wrong argument count falls through to usage and exit status 2.
  return Usage();
}
