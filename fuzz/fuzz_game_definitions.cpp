// Reads arbitrary bytes as the game's definitions through their own readers: a tutorial
// index and a tutorial script, the level start and end panels' text file and a page
// screen's definition. Each reader must refuse or skip what it cannot use, report it, and
// never crash.
#include "fuzz/FuzzFolder.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/screens/PageScreen.h"
#include "game/vizare/LevelEndPanel.h"
#include "game/vizare/LevelStartPanel.h"
#include "game/vizare/TutorialScript.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kFileName = "Definitions/fuzz.xml";
const char* const kIndexName = "Definitions/index.xml";

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const DataErrorSink quiet = SetDataErrorSink([](const std::string&) {});
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = FuzzScratchFolder("definitions");
    std::filesystem::create_directories(path / "Definitions");
    WriteFile(path / kIndexName,
              std::string("<Levels><Level id=\"0\" seq=\"") + kFileName + "\"/></Levels>");
    return path;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WriteFile(folder / kFileName, bytes);

  ConfigSource config;
  config.SetLooseFolder(folder.string());

  // The bytes as a tutorial index, and as the script a well-formed index names.
  FindLevelSequence(config, kFileName, 0);
  TutorialScript script;
  ReadTutorialScript(config, kIndexName, 0, script);

  // The bytes as a panel index (mode 0) and as a panel file (any other mode).
  for (const int mode : {0, 1}) {
    LevelStartPanel start;
    start.LoadDefinition(kFileName, config, mode);
    LevelEndPanel end;
    end.LoadDefinition(kFileName, config, mode);
  }

  // A page screen reads its loose definition from the path it is given.
  PageDefinition pages(nullptr, (folder / kFileName).string());
  ReadScreenPages(pages);
  return 0;
}
