// Reads arbitrary bytes as every configuration file of the game through its own readers:
// the cake and customer catalogues, the career list and a level file, a day's arrival
// tables and seats, an environment file, an upgrades file and a walk graph. Each reader
// must refuse or skip what it cannot use, report it, and never crash.
#include "fuzz/FuzzFolder.h"
#include "game/data/ArrivalLevelReader.h"
#include "game/data/CareerLevelReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/DataError.h"
#include "game/data/EnvironmentFile.h"
#include "game/data/UpgradesFile.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/WalkGraph.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kFileName = "MainConfig/fuzz.xml";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const DataErrorSink quiet = SetDataErrorSink([](const std::string&) {});
  static const std::filesystem::path folder = FuzzScratchFolder("config");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::filesystem::create_directories(folder / "MainConfig");
  std::ofstream(folder / kFileName, std::ios::binary | std::ios::trunc) << bytes;

  ConfigSource config;
  config.SetLooseFolder(folder.string());

  ZeriCatalog cakes;
  cakes.Load(config, kFileName);
  CustomerCatalog customers;
  customers.Load(config, kFileName);

  CareerLevelReader career(config);
  std::vector<CareerLevel> levels;
  career.ReadLevelFile(kFileName, levels);
  // A career list naming itself must not read forever.
  career.ReadCareer(kFileName, levels);

  ArrivalLevelReader arrivals(config, &customers);
  std::vector<ArrivalLevel> days;
  arrivals.ReadLevels(kFileName, days);
  std::vector<CustomerSeat> seats;
  arrivals.ReadSeats(kFileName, seats);

  EnvironmentFile environment;
  environment.LoadText(bytes, kFileName);
  UpgradesFile upgrades;
  if (upgrades.LoadText(bytes, kFileName))
    environment.ApplyUpgrades({}, upgrades, true, nullptr);

  WalkGraph graph;
  if (graph.Load(config, kFileName)) {
    graph.BuildDistances();
    if (graph.Nodes().size() >= 2)
      graph.FindPath(graph.Nodes().front(), graph.Nodes().back());
  }
  return 0;
}
