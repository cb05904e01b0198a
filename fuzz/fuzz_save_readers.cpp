// Reads arbitrary bytes as every save file: the players document and its slots, the scores
// document, and both as plain files and as save packs through the game's loaders (which
// keep damaged files aside and start new ones).
#include "fuzz/FuzzFolder.h"
#include "game/data/DataError.h"
#include "game/data/HighScores.h"
#include "game/data/PlayersFile.h"
#include "game/data/SaveStore.h"
#include "game/data/SavedSlots.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void ReadEverything(const std::string& folder, bool packs) {
  SaveStore store(folder + "/", packs, folder);
  const SaveStore::Creator empty = [&store](const std::string& path) {
    PlayersFile::Save(store, PlayersFile::kEntryName, path, PlayersFile::Contents{});
  };
  PlayersFile::Contents contents;
  if (PlayersFile::Open(store, PlayersFile::kEntryName, empty, empty, contents))
    PlayersFile::Print(contents, !packs);
  SavedSlots slots;
  slots.LoadSlots(store, PlayersFile::kEntryName, contents.mCurrent);
  HighScores scores;
  scores.SetStore(&store);
  scores.SetClock([] { return UtcDate{1, 2, 2026}; });
  for (int period = 0; period <= 4; ++period)
    scores.FetchScores(period);
  scores.GetRange(0, 10);
  scores.FindLastScorePage();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Reports of damaged files are expected here by the thousand; they stay out of the log.
  static const DataErrorSink quiet = SetDataErrorSink([](const std::string&) {});
  static const std::filesystem::path folder = FuzzScratchFolder("saves");
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  PlayersFile::Contents contents;
  if (PlayersFile::Parse(bytes, contents))
    PlayersFile::Print(contents, false);

  std::filesystem::remove_all(folder);
  WriteFile(folder / "saved/playerslots.xml", bytes);
  WriteFile(folder / "saved/highscores.xml", bytes);
  ReadEverything(folder.string(), false);

  std::filesystem::remove_all(folder);
  WriteFile(folder / "players.sav", bytes);
  WriteFile(folder / "scores.sav", bytes);
  ReadEverything(folder.string(), true);
  std::filesystem::remove_all(folder);
  return 0;
}
