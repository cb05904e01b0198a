// The crash catcher's system side over POSIX: signal handlers on an alternate stack, the
// terminate handler, backtrace, dladdr and demangling.
#include "platform/Crash.h"

#include "platform/Termination.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <elfutils/libdwfl.h>
#include <exception>
#include <execinfo.h>
#include <link.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
// Seconds the report may take before the process is ended regardless (a lock held by the
// crashed thread, or a second fault, must never leave the program hanging).
constexpr unsigned kReportDeadlineSeconds = 30;
constexpr int kMaxFrames = 64;

std::atomic<CrashHandler> gHandler{nullptr};
std::atomic<long> gCrashingThread{0};
struct sigaction gPrevious[kSignalCount];
std::terminate_handler gPreviousTerminate = nullptr;
stack_t gPreviousStack{};
bool gInstalled = false;
// The alternate stack; static so that installing it allocates nothing.
alignas(16) char gAltStack[256 * 1024];

uint32_t CodeOfSignal(int signal, int code) {
  switch (signal) {
  case SIGSEGV:
    return kExceptionAccessViolation;
  case SIGBUS:
    return code == BUS_ADRALN ? kExceptionMisalignment : kExceptionInPageError;
  case SIGFPE:
    switch (code) {
    case FPE_INTDIV:
      return kExceptionIntDivideByZero;
    case FPE_INTOVF:
      return kExceptionIntOverflow;
    case FPE_FLTDIV:
      return kExceptionFloatDivideByZero;
    case FPE_FLTOVF:
      return kExceptionFloatOverflow;
    case FPE_FLTUND:
      return kExceptionFloatUnderflow;
    case FPE_FLTRES:
      return kExceptionFloatInexact;
    case FPE_FLTSUB:
      return kExceptionArrayBounds;
    default:
      return kExceptionFloatInvalid;
    }
  case SIGILL:
    return (code == ILL_PRVOPC || code == ILL_PRVREG) ? kExceptionPrivilegedInstruction
                                                      : kExceptionIllegalInstruction;
  default:
    return kExceptionAbort;
  }
}

void ReadRegisters(const ucontext_t* context, CrashInfo* crash) {
#if defined(__x86_64__)
  const greg_t* g = context->uc_mcontext.gregs;
  const uint64_t csgsfs = uint64_t(g[REG_CSGSFS]);
  crash->registers = {
      {"RAX", uint64_t(g[REG_RAX])},   {"RBX", uint64_t(g[REG_RBX])},
      {"RCX", uint64_t(g[REG_RCX])},   {"RDX", uint64_t(g[REG_RDX])},
      {"RSI", uint64_t(g[REG_RSI])},   {"RDI", uint64_t(g[REG_RDI])},
      {"RBP", uint64_t(g[REG_RBP])},   {"RSP", uint64_t(g[REG_RSP])},
      {"R8", uint64_t(g[REG_R8])},     {"R9", uint64_t(g[REG_R9])},
      {"R10", uint64_t(g[REG_R10])},   {"R11", uint64_t(g[REG_R11])},
      {"R12", uint64_t(g[REG_R12])},   {"R13", uint64_t(g[REG_R13])},
      {"R14", uint64_t(g[REG_R14])},   {"R15", uint64_t(g[REG_R15])},
      {"RIP", uint64_t(g[REG_RIP])},   {"EFlags", uint64_t(g[REG_EFL])},
      {"CS", csgsfs & 0xFFFF},         {"GS", (csgsfs >> 16) & 0xFFFF},
      {"FS", (csgsfs >> 32) & 0xFFFF},
  };
  crash->address = uint64_t(g[REG_RIP]);
#else
  (void)context;
  (void)crash;
#endif
}

// The return addresses of the stack, from the faulting instruction outwards when it is found
// among them (the frames of the handler itself are left out).
void ReadFrames(CrashInfo* crash) {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  int first = 0;
  for (int i = 0; i < count; ++i) {
    if (uint64_t(reinterpret_cast<uintptr_t>(frames[i])) == crash->address) {
      first = i;
      break;
    }
  }
  for (int i = first; i < count; ++i)
    crash->frames.push_back(uint64_t(reinterpret_cast<uintptr_t>(frames[i])));
}

void Report(CrashInfo& crash) {
  crash.threadId = CurrentThreadId();
  ReadFrames(&crash);
  if (crash.address == 0 && !crash.frames.empty())
    crash.address = crash.frames.front();
  crash.location = LocateCode(crash.address);
  if (CrashHandler handler = gHandler.load())
    handler(crash);
}

// Whether this thread may report: the first crash reports; a crash of the reporting thread
// itself ends the process; another thread that crashes meanwhile waits for the end.
bool ClaimReport() {
  long expected = 0;
  const long self = long(CurrentThreadId());
  if (gCrashingThread.compare_exchange_strong(expected, self))
    return true;
  if (expected == self)
    return false;
  for (;;)
    pause();
}

void EndWithSignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);
}

void OnSignal(int signal, siginfo_t* info, void* context) {
  if (!ClaimReport())
    EndWithSignal(signal);
  alarm(kReportDeadlineSeconds);
  CrashInfo crash;
  crash.signal = signal;
  crash.code = CodeOfSignal(signal, info ? info->si_code : 0);
  ReadRegisters(static_cast<const ucontext_t*>(context), &crash);
  Report(crash);
  EndWithSignal(signal);
}

[[noreturn]] void OnTerminate() {
  if (ClaimReport()) {
    alarm(kReportDeadlineSeconds);
    CrashInfo crash;
    crash.code = kExceptionLanguageException;
    ucontext_t context;
    if (getcontext(&context) == 0)
      ReadRegisters(&context, &crash);
    crash.address = 0; // not a fault: the report starts at the innermost frame
    Report(crash);
  }
  EndWithSignal(SIGABRT);
  std::abort();
}

struct FindSegment {
  uintptr_t address;
  CodeLocation* location;
  bool found;
};

int VisitObject(dl_phdr_info* info, size_t, void* data) {
  auto* find = static_cast<FindSegment*>(data);
  int loadIndex = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD)
      continue;
    ++loadIndex;
    const uintptr_t start = info->dlpi_addr + header.p_vaddr;
    if (find->address >= start && find->address <= start + header.p_memsz) {
      find->location->section = loadIndex;
      find->location->offset = find->address - start;
      find->found = true;
      return 1;
    }
  }
  return 0;
}

} // namespace

uint64_t CurrentThreadId() { return uint64_t(syscall(SYS_gettid)); }

namespace {

// The modules of the process as elfutils sees them, made on first use.
Dwfl* ProcessModules() {
  static Dwfl* modules = [] {
    static char* debuginfoPath = nullptr;
    static const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo,
                                             nullptr, &debuginfoPath};
    Dwfl* dwfl = dwfl_begin(&callbacks);
    if (dwfl && (dwfl_linux_proc_report(dwfl, getpid()) != 0 ||
                 dwfl_report_end(dwfl, nullptr, nullptr) != 0)) {
      dwfl_end(dwfl);
      dwfl = nullptr;
    }
    return dwfl;
  }();
  return modules;
}

std::string Demangled(const char* name) {
  int status = -1;
  char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && demangled ? demangled : name;
  std::free(demangled);
  return result;
}

} // namespace

CodeLocation LocateCode(uint64_t address, bool returnAddress) {
  CodeLocation location;
  FindSegment find{uintptr_t(address), &location, false};
  dl_iterate_phdr(VisitObject, &find);
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(uintptr_t(address)), &info) != 0) {
    if (info.dli_fname)
      location.module = info.dli_fname;
    if (info.dli_sname) {
      location.symbol = Demangled(info.dli_sname);
      location.displacement = address - uint64_t(reinterpret_cast<uintptr_t>(info.dli_saddr));
    }
  }
  if (Dwfl* modules = ProcessModules()) {
    const Dwarf_Addr at = Dwarf_Addr(address) - (returnAddress ? 1 : 0);
    if (Dwfl_Module* module = dwfl_addrmodule(modules, at)) {
      if (location.symbol.empty()) {
        // Functions the dynamic table leaves out (internal linkage) are in the full one.
        GElf_Off offset = 0;
        GElf_Sym symbol;
        if (const char* name = dwfl_module_addrinfo(module, Dwarf_Addr(address), &offset, &symbol,
                                                    nullptr, nullptr, nullptr)) {
          location.symbol = Demangled(name);
          location.displacement = offset;
        }
      }
      if (Dwfl_Line* line = dwfl_module_getsrc(module, at)) {
        int number = 0;
        if (const char* file = dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr)) {
          location.sourceFile = file;
          location.sourceLine = number;
        }
      }
    }
  }
  if (location.module.empty() && find.found)
    location.module = "?";
  return location;
}

void InstallCrashHandler(CrashHandler handler) {
  gHandler = handler;
  if (gInstalled)
    return;
  gInstalled = true;
  // backtrace loads its unwinder on first use; do that now rather than inside a crash.
  void* warmUp[1];
  backtrace(warmUp, 1);

  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof(gAltStack);
  sigaltstack(&stack, &gPreviousStack);
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], &action, &gPrevious[i]);
  }
  gPreviousTerminate = std::set_terminate(OnTerminate);
  // A crash window up when the program is asked to end closes at once.
  InstallTerminationHandler();
}

void UninstallCrashHandler() {
  if (!gInstalled)
    return;
  gInstalled = false;
  for (int i = 0; i < kSignalCount; ++i)
    sigaction(kSignals[i], &gPrevious[i], nullptr);
  std::set_terminate(gPreviousTerminate);
  sigaltstack(&gPreviousStack, nullptr);
  gHandler = nullptr;
}

} // namespace platform
