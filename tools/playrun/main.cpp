// Records the played runs kept with the tests (tools/playrun/Runs.cpp lists them): each run
// starts from an empty home, without a screen; its scripted player plays the run's plan and
// the framework's recorder writes every input into the demo of each game start. What each
// start left behind goes next to its demo as "<demo>.end"; a replay must leave the same.
//   playrun record <runs folder> <data folder> [run]
// Each game start is a process of its own, as the test replays it:
//   playrun start record|replay <run> <start> <demo> <home> <data folder> <outcome file>
#include "platform/Shell.h"
#include "tools/playrun/PlayStart.h"
#include "tools/playrun/Runs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::fprintf(stderr, "usage: playrun record <runs folder> <data folder> [run]\n"
                       "       playrun start record|replay <run> <start> <demo> <home> "
                       "<data folder> <outcome file>\n");
  return 2;
}

std::string Folder(const std::string& path) {
  std::string folder = fs::absolute(path).string();
  if (folder.empty() || folder.back() != '/')
    folder += '/';
  return folder;
}

// Records every start of the run from a fresh home; false when a start went wrong.
bool RecordRun(const playrun::PlayedRun& run, const std::string& runsDir,
               const std::string& dataDir) {
  const fs::path home = fs::temp_directory_path() /
                        ("playrun-" + std::to_string(platform::ProcessId()) + "-" + run.name);
  fs::remove_all(home);
  fs::create_directories(home);
  bool good = true;
  for (int start = 1; start <= run.starts && good; ++start) {
    playrun::StartSetup setup;
    setup.record = true;
    setup.run = run.name;
    setup.start = start;
    setup.demo = runsDir + playrun::DemoFileName(run, start);
    setup.home = home.string();
    setup.dataDir = dataDir;
    setup.outFile = (home / ("outcome-" + std::to_string(start) + ".txt")).string();
    std::printf("-- %s, start %d of %d: %s\n", run.name.c_str(), start, run.starts,
                setup.demo.c_str());
    std::fflush(stdout);
    const platform::ChildEnd end = playrun::SpawnStart(platform::ExecutablePath(), setup);
    const playrun::StartOutcome outcome = playrun::ReadStartOutcome(setup.outFile);
    if (!end.started) {
      std::fprintf(stderr, "playrun: %s start %d could not be started\n", run.name.c_str(), start);
      good = false;
    } else if (!end.exited || end.code != 0) {
      std::fprintf(stderr, "playrun: %s start %d ended %s %d\n", run.name.c_str(), start,
                   end.exited ? "with status" : "by signal", end.code);
      good = false;
    } else if (!outcome.read || outcome.firstLine != "recorded: finished") {
      std::fprintf(stderr, "playrun: %s start %d: %s\n", run.name.c_str(), start,
                   outcome.read ? outcome.firstLine.c_str() : "no outcome");
      good = false;
    }
    if (outcome.read) {
      std::ofstream(setup.demo + ".end") << outcome.endText;
      std::printf("-- end of %s start %d:\n%s", run.name.c_str(), start, outcome.endText.c_str());
    }
  }
  fs::remove_all(home);
  return good;
}

} // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "start") {
    if (argc != 9)
      return Usage();
    playrun::StartSetup setup;
    const std::string mode = argv[2];
    if (mode != "record" && mode != "replay")
      return Usage();
    setup.record = mode == "record";
    setup.run = argv[3];
    setup.start = std::atoi(argv[4]);
    setup.demo = fs::absolute(argv[5]).string();
    setup.home = fs::absolute(argv[6]).string();
    setup.dataDir = Folder(argv[7]);
    setup.outFile = fs::absolute(argv[8]).string();
    return playrun::PlayStart(setup);
  }
  if (argc < 4 || argc > 5 || std::string(argv[1]) != "record")
    return Usage();
  const std::string runsDir = Folder(argv[2]);
  const std::string dataDir = Folder(argv[3]);
  if (!fs::is_directory(dataDir)) {
    std::fprintf(stderr, "playrun: no game data in %s (build the game first)\n", dataDir.c_str());
    return 2;
  }
  bool good = true;
  bool found = false;
  for (const playrun::PlayedRun& run : playrun::PlayedRuns()) {
    if (argc == 5 && run.name != argv[4])
      continue;
    found = true;
    good = RecordRun(run, runsDir, dataDir) && good;
  }
  if (!found) {
    std::fprintf(stderr, "playrun: no run named %s\n", argv[4]);
    return 2;
  }
  return good ? 0 : 1;
}
