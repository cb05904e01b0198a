/*
 * Holds three separate developer tools, each kept in function-local static state. The profiler
 * buffers begin and end records with counter ticks and folds them into per-name section totals on
 * ProfilerFlush. ProfilerStop converts those ticks to milliseconds, and ProfilerReport reads only
 * the millisecond values that ProfilerStop fills. The allocation tracker keeps a lock-guarded map
 * from address to size and source position, and can write that map out as a leak report. The
 * tweakable-value part keeps a table per source file of numbers found after M( or M1( to M9(, and
 * ModValReparse refills it by re-reading the files.
 */
#include "lark/app/DebugAids.h"

#include "lark/base/Common.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <cctype>
#include <cstring>
#include <sstream>

namespace Lark {

// ---- profiler -------------------------------------------------------------------------------

namespace {

// One buffered begin mark (start true) or end mark for a named section, with the counter value
// read when it was recorded.
struct ProfilerRecord {
  std::string name;
  int64_t tick;
  bool start;
};

// Per-name totals built by ProcessRecord: calls counts every begin, depth tracks nesting so only
// the outermost begin/end pair is timed, and startTick is that outer begin's tick.
struct SectionStats {
  int calls = 0;
  int depth = 0;
  int64_t startTick = 0;
  int64_t totalTicks = 0;
  double longest = 0; // ticks, then milliseconds after ProfilerStop
  double totalMs = 0;
};

// pending holds records not yet folded into sections, overhead adds up the ticks spent inside
// ProfilerFlush so ProfilerStop can subtract them, and runMs is set only by ProfilerStop.
struct ProfilerState {
  bool active = false;
  int pauseDepth = 0;
  std::vector<ProfilerRecord> pending;
  std::map<std::string, SectionStats> sections; // byte-wise order of names
  int64_t startTick = 0;
  int64_t overhead = 0;
  double runMs = 0;
};

ProfilerState& Profiler() {
  static ProfilerState state;
  return state;
}

int64_t Now() { return platform::GetClock().PerformanceCounter(); }

// Example for one name: begin at 100, begin at 150, end at 200, end at 300 gives calls 2 and a
// single span of 300 - 100 = 200 added to totalTicks; the inner pair adds no time.
void ProcessRecord(ProfilerState& p, const ProfilerRecord& record) {
  if (record.start) {
    SectionStats& s = p.sections[record.name];
    ++s.calls;
    if (s.depth == 0)
      s.startTick = record.tick;
    ++s.depth;
    return;
  }
  // An end for a name never begun, or one arriving at depth 0, is dropped without creating or
  // changing a section.
  auto it = p.sections.find(record.name);
  if (it == p.sections.end())
    return;
  SectionStats& s = it->second;
  if (s.depth > 0 && --s.depth == 0) {
    const int64_t span = record.tick - s.startTick;
    s.totalTicks += span;
    if (double(span) > s.longest)
      s.longest = double(span);
  }
}

} // namespace

// Clears all results and buffered records; with resetOnly the active flag is left as it was, so a
// running profiler keeps running and a stopped one stays stopped.
void ProfilerStart(bool resetOnly) {
  ProfilerState& p = Profiler();
  p.sections.clear();
  p.pending.clear();
  p.overhead = 0;
  p.runMs = 0;
  p.pauseDepth = 0;
  if (!resetOnly)
    p.active = true;
  p.startTick = Now();
}

// Only pushes a record while active and at pause depth 0; the nesting and span arithmetic happens
// later, in ProfilerFlush.
void ProfilerBeginSection(const char* name) {
  ProfilerState& p = Profiler();
  if (p.active && p.pauseDepth == 0)
    p.pending.push_back({name, Now(), true});
}

void ProfilerEndSection(const char* name) {
  ProfilerState& p = Profiler();
  if (p.active && p.pauseDepth == 0)
    p.pending.push_back({name, Now(), false});
}

void ProfilerFlush() {
  ProfilerState& p = Profiler();
  const int64_t begin = Now();
  for (const ProfilerRecord& record : p.pending)
    ProcessRecord(p, record);
  p.pending.clear();
  // The flush's own duration is added to overhead so that ProfilerStop takes it out of the run
  // time.
  p.overhead += Now() - begin;
}

void ProfilerStop() {
  ProfilerState& p = Profiler();
  const int64_t stop = Now();
  ProfilerFlush();
  p.active = false;
  // A zero frequency is replaced by 1 so the divisions below cannot divide by zero.
  int64_t perSecond = MeasureCpuTicksPerSecond();
  if (perSecond == 0)
    perSecond = 1;
  // Example: at 1,000,000 ticks per second, a run of 2,600,000 ticks with 100,000 ticks of flush
  // overhead gives 2500 ms.
  p.runMs = double(stop - p.overhead - p.startTick) * 1000.0 / double(perSecond);
  for (auto& [name, s] : p.sections) {
    s.totalMs = double(s.totalTicks) * 1000.0 / double(perSecond);
    // longest was kept in ticks by ProcessRecord and becomes milliseconds here.
    s.longest = s.longest * 1000.0 / double(perSecond);
  }
}

std::string ProfilerReport() {
  ProfilerState& p = Profiler();
  // Sections are listed in the map's byte-wise name order; percent is guarded against a zero run
  // time and the average against zero calls.
  std::string report = FormatString("Total Time: %.2f\n", p.runMs);
  for (const auto& [name, s] : p.sections) {
    const double percent = p.runMs > 0 ? s.totalMs * 100.0 / p.runMs : 0.0;
    // %%%.2f prints a literal percent sign before the number, so a section taking 250 ms of a 1000
    // ms run shows "%25.00 time".
    report +=
        FormatString("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n", name.c_str(),
                     s.calls, percent, s.totalMs, s.calls ? s.totalMs / s.calls : 0.0, s.longest);
  }
  return report;
}

bool ProfilerIsActive() { return Profiler().active; }

// A resume at depth 0 leaves the depth at 0, so an unmatched resume cannot make it negative.
int ProfilerPause(bool resume) {
  ProfilerState& p = Profiler();
  if (!resume)
    ++p.pauseDepth;
  else if (p.pauseDepth > 0)
    --p.pauseDepth;
  return p.pauseDepth;
}

int64_t MeasureCpuTicksPerSecond() {
  // The counter's frequency is known exactly here; nothing needs to be measured.
  static const int64_t perSecond = platform::GetClock().PerformanceFrequency();
  return perSecond;
}

// ---- allocation tracker ---------------------------------------------------------------------

AllocationTracker::AllocationTracker() : mAlive(true) {}

// The report goes to the default path before mAlive is cleared, because WriteLeakReport returns
// false once mAlive is false.
AllocationTracker::~AllocationTracker() {
  if (mReportWanted)
    WriteLeakReport();
  mAlive = false;
}

// Adding an address that is still live replaces its record; a null file is stored as an empty
// string.
void AllocationTracker::Add(const void* address, size_t size, const char* file, int line) {
  std::lock_guard guard(mLock);
  mAllocations[address] = {size, file ? file : "", line};
}

void AllocationTracker::Remove(const void* address) {
  std::lock_guard guard(mLock);
  mAllocations.erase(address);
}

size_t AllocationTracker::LiveCount() {
  std::lock_guard guard(mLock);
  return mAllocations.size();
}

bool AllocationTracker::WriteLeakReport(const std::string& path) {
  if (!mAlive)
    return false;
  // The lock is held for the whole report so the map cannot change while the report is written;
  // because the mutex is recursive, a thread that already holds it does not deadlock.
  std::lock_guard guard(mLock);
  platform::LocalTime t = platform::GetClock().Now();
  // weekday is reduced modulo 7, and month, taken as 1 to 12, maps through (month + 11) % 12, so
  // month 1 gives index 0 and month 12 gives index 11.
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The asctime form, with its own line end.
  std::string text =
      FormatString("Memory Leak Report for %s %s %2d %02d:%02d:%02d %d\n\n", kDays[t.weekday % 7],
                   kMonths[(t.month + 11) % 12], t.day, t.hour, t.minute, t.second, t.year);
  size_t total = 0;
  for (const auto& [address, r] : mAllocations) {
    text += FormatString("%s(%d) : Leak %d byte%s\n", r.file.c_str(), r.line, int(r.size),
                         r.size > 1 ? "s" : "");
    total += r.size;
  }
  text += std::string(59, '-') + "\n";
  text += FormatString("Total Unfreed: %d bytes\n\n", int(total));
  return platform::WriteFileAtomic(path, text);
}

// Built on the first call and destroyed at program exit, which is when the destructor writes any
// wanted report.
AllocationTracker& GetAllocationTracker() {
  static AllocationTracker tracker;
  return tracker;
}

// ---- tweakable values -----------------------------------------------------------------------

namespace {

// baseline is the newest modification time seen so far; before the first reparse it is 0.
struct ModValState {
  std::map<std::string, ModValTable> files; // by path
  int64_t baseline = 0;
};

ModValState& ModVals() {
  static ModValState state;
  return state;
}

} // namespace

// std::map::operator[] creates an empty table for a new path, which then gets its 10 rows once;
// the returned pointer stays valid across later registrations because map nodes do not move, until
// ModValReset clears the map.
ModValTable* ModValRegister(const std::string& sourcePath) {
  ModValTable& table = ModVals().files[sourcePath];
  if (table.empty())
    table.resize(10);
  return &table;
}

void ModValStore(int line, int row, const std::string& sourcePath, int intValue,
                 double doubleValue) {
  if (row < 0 || row > 9 || line < 0)
    return;
  ModValTable* table = ModValRegister(sourcePath);
  std::vector<ModValEntry>& entries = (*table)[row];
  if (entries.size() < size_t(line) + 1)
    entries.resize(size_t(line) + 1);
  entries[line] = {true, intValue, doubleValue};
}

void ModValReset() {
  ModVals().files.clear();
  ModVals().baseline = 0;
}

bool ModValReparse() {
  ModValState& state = ModVals();
  // The executable's time is read only while the baseline is 0, so the first reparse compares the
  // sources against the build; a file whose time cannot be read counts as 0.
  if (state.baseline == 0)
    state.baseline = platform::FileModificationTime(platform::ExecutablePath()).value_or(0);
  bool changed = false;
  std::string parsed;
  std::vector<std::string> paths;
  // The paths are copied out first, because ModValStore below reaches the same map through
  // ModValRegister while the files are processed.
  for (auto& [path, table] : state.files)
    paths.push_back(path);
  for (const std::string& path : paths) {
    ModValTable& table = state.files[path];
    // Rows are emptied before the file is read, so a value removed from the source no longer has a
    // set entry.
    for (auto& row : table)
      row.clear();
    const int64_t time = platform::FileModificationTime(path).value_or(0);
    // Any file newer than the baseline marks a change and raises the baseline, so the next reparse
    // reports only edits made after this one.
    if (time > state.baseline) {
      state.baseline = time;
      changed = true;
    }
    if (!parsed.empty())
      parsed += "\r\n  ";
    parsed += path;
    std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
      platform::GetMessageBoxes().Show("MODVAL ERROR!",
                                       "ERROR: Unable to open " + path + " for reparsing.",
                                       platform::BoxButtons::Ok, platform::BoxIcon::Error);
      // An unreadable file stops the whole reparse: files before it have already been refilled,
      // and files after it are left untouched.
      return false;
    }
    std::istringstream in(*text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
      // Lines longer than 511 characters are cut, so macros past that point are not seen.
      if (line.size() > 511)
        line.resize(511);
      bool rowUsed[10] = {};
      for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '(')
          continue;
        int row = -1;
        auto isAlpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
        // Example: in "x = M3(2.5)" the '(' follows '3' and 'M', with a space before them, so row
        // is 3; in "SUM(" the M follows a letter and is skipped.
        if (i >= 1 && line[i - 1] == 'M' && (i < 2 || !isAlpha(line[i - 2])))
          row = 0;
        else if (i >= 2 && line[i - 2] == 'M' && line[i - 1] >= '1' && line[i - 1] <= '9' &&
                 (i < 3 || !isAlpha(line[i - 3])))
          row = line[i - 1] - '0';
        if (row < 0)
          continue;
        const char* number = line.c_str() + i + 1;
        int intValue = 0;
        double doubleValue = 0;
        // Integer parsing is tried first and its result is copied into the double; otherwise a
        // double is parsed and truncated into intValue, and text that is neither is skipped.
        if (CStringToInt(number, &intValue))
          doubleValue = intValue;
        else if (CStringToDouble(number, &doubleValue))
          intValue = int(doubleValue);
        else
          continue;
        // A second use of the same row on one line would overwrite that line's entry, so it stops
        // the reparse with an error; M() and M1() on one line are different rows and are allowed.
        if (rowUsed[row]) {
          platform::GetMessageBoxes().Show(
              "MODVAL ERROR",
              FormatString("ERROR in %s on line %d: If you want to use more than one M() value "
                           "per line, you must use the numbered macros (ie: M1(), M2(), M3(), "
                           "etc), using each one a maximum of once per line.  Alternatively, you "
                           "may split up your statement into multiple lines.",
                           path.c_str(), lineNo),
              platform::BoxButtons::Ok, platform::BoxIcon::Error);
          return false;
        }
        rowUsed[row] = true;
        ModValStore(lineNo, row, path, intValue, doubleValue);
      }
    }
  }
  // With no newer file, the parsed paths are shown in a warning and false is returned, even though
  // the tables were refilled.
  if (changed)
    return true;
  platform::GetMessageBoxes().Show("MODVAL WARNING!",
                                   "WARNING: No file changes detected.  Files parsed: \r\n  " +
                                       (parsed.empty() ? "none" : parsed),
                                   platform::BoxButtons::Ok, platform::BoxIcon::Warning);
  return false;
}

} // namespace Lark
