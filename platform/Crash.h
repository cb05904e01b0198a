// Stands in for the system's unhandled-exception filter, stack walk and symbol lookup, and
// for the window that shows a crash report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Exception codes as the system numbers them; faults are mapped onto these.
enum : uint32_t {
  kExceptionAccessViolation = 0xC0000005,
  kExceptionInPageError = 0xC0000006,
  kExceptionMisalignment = 0x80000002,
  kExceptionIllegalInstruction = 0xC000001D,
  kExceptionPrivilegedInstruction = 0xC0000096,
  kExceptionIntDivideByZero = 0xC0000094,
  kExceptionIntOverflow = 0xC0000095,
  kExceptionFloatDivideByZero = 0xC000008E,
  kExceptionFloatInexact = 0xC000008F,
  kExceptionFloatInvalid = 0xC0000090,
  kExceptionFloatOverflow = 0xC0000091,
  kExceptionFloatUnderflow = 0xC0000093,
  kExceptionArrayBounds = 0xC000008C,
  kExceptionAbort = 0x40000015,            // abort(): a fatal application exit
  kExceptionLanguageException = 0xE06D7363 // an exception nobody caught
};

// Where a code address lies: the module file, and the 1-based number of the module's loaded
// segment that holds it with the offset into that segment.
struct CodeLocation {
  std::string module; // full path; "" when unknown
  int section = 0;
  uint64_t offset = 0;
  std::string symbol; // demangled; "" when unknown
  uint64_t displacement = 0;
  std::string sourceFile; // "" when the build carries no line table for the address
  int sourceLine = 0;
};

struct CrashRegister {
  const char* name;
  uint64_t value;
};

// What the handler learns about a crash.
struct CrashInfo {
  int signal = 0; // 0 for an uncaught language exception
  uint32_t code = 0;
  uint64_t address = 0; // the instruction that faulted
  uint64_t threadId = 0;
  CodeLocation location;                // of address
  std::vector<uint64_t> frames;         // return addresses, innermost first
  std::vector<CrashRegister> registers; // in report order; empty when unknown
};

using CrashHandler = void (*)(const CrashInfo& crash);

// Sends faults (segmentation fault, bus error, arithmetic fault, illegal instruction, abort)
// and uncaught exceptions to handler; the process then ends with the original signal. The
// handler runs on the faulting thread, on a stack of its own for the installing thread (so
// a stack overflow can still be reported there). A second crash while one is being handled
// ends the process at once on that thread, or waits for the first on another. The whole
// report is bounded in time: should it hang, the process ends anyway.
void InstallCrashHandler(CrashHandler handler);
// Puts the previous handlers back.
void UninstallCrashHandler();

// The system's id of the calling thread, as crash reports name threads.
uint64_t CurrentThreadId();

// Module, segment, symbol and source line of a code address (best effort). The symbol
// comes from the dynamic symbol table, else from the module's full symbol table; the line
// from its debug information. A return address is looked up at the call before it.
CodeLocation LocateCode(uint64_t address, bool returnAddress = false);

// Shows the report in a window of its own that needs nothing of the program's windows, with
// one button labelled closeLabel; returns when it is closed. Without a screen the report goes
// to the standard error stream.
void ShowCrashWindow(const std::string& title, const std::string& heading,
                     const std::string& report, const std::string& closeLabel);

} // namespace platform
