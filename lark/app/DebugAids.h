// Developer aids, inert in normal play: a profiler on the high-resolution counter, an
// allocation tracker that can report unfreed memory, and re-reading of tweakable numeric
// values (M(), M1()..M9()) from changed source files.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Lark {

// Profiler. Sections are opened and closed by name; nested opens of one section count once.
void ProfilerStart(bool resetOnly = false);
void ProfilerStop();
void ProfilerBeginSection(const char* name);
void ProfilerEndSection(const char* name);
void ProfilerFlush();
std::string ProfilerReport();
bool ProfilerIsActive();
// Adds one to the pause depth, or with resume takes one away while above 0; the new depth.
int ProfilerPause(bool resume = false);
// Counter ticks per second (measured once per process).
int64_t MeasureCpuTicksPerSecond();

// Pauses the profiler for the lifetime of the object.
class ProfilerPauser {
public:
  ProfilerPauser() { ProfilerPause(); }
  ~ProfilerPauser() { ProfilerPause(true); }
};

// Records live allocations by address with their source position; writes "mem_leaks.txt"
// at exit when a report is wanted (nothing in this system asks for one).
class AllocationTracker {
public:
  AllocationTracker();
  ~AllocationTracker();
  void Add(const void* address, size_t size, const char* file, int line);
  void Remove(const void* address);
  // Writes the report to the file; false when it cannot be written.
  bool WriteLeakReport(const std::string& path = "mem_leaks.txt");
  void SetReportWanted(bool wanted) { mReportWanted = wanted; }
  size_t LiveCount();

private:
  struct Record {
    size_t size;
    std::string file;
    int line;
  };
  std::recursive_mutex mLock;
  std::map<const void*, Record> mAllocations;
  bool mAlive = false;
  bool mReportWanted = false;
};
AllocationTracker& GetAllocationTracker();

// Tweakable values. Row 0 holds M(), rows 1..9 hold M1()..M9(); entries by line number.
struct ModValEntry {
  bool set = false;
  int intValue = 0;
  double doubleValue = 0.0;
};
using ModValTable = std::vector<std::vector<ModValEntry>>; // [row][line]

// Registers a source file (once) and returns its table.
ModValTable* ModValRegister(const std::string& sourcePath);
// Sets the entry at (line, row) of the file's table.
void ModValStore(int line, int row, const std::string& sourcePath, int intValue,
                 double doubleValue);
// Re-reads every registered file; true when at least one changed since the last re-read
// (the first baseline is the executable's own time). Problems show the system's boxes.
bool ModValReparse();
// Forgets every registered file and the baseline (tests).
void ModValReset();

} // namespace Lark
