/*
 * Turns the platform's record of a crash into a text report: the exception and its module
 * location, one or two lines per stack frame, the registers, the system information and the host's
 * text. HandleCrash builds that report, writes it to "crash.txt", lets the host save its demo or
 * name an attachment, and shows the crash window. The host is set through an atomic, so a crash on
 * any thread reads what another thread stored. The rest builds a multipart POST request from a
 * CrashReportForm, with each part opened by "--" and kBoundary.
 */
#include "lark/app/CrashCatcher.h"

#include "lark/app/HTTPTransfer.h"
#include "lark/base/Common.h"
#include "lark/base/SysInfo.h"
#include "platform/Crash.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace Lark {

namespace {

struct ExceptionNameEntry {
  uint32_t code;
  const char* name;
};

// Scanned in order by GetExceptionName; a code that is not listed is reported as unknown.
constexpr ExceptionNameEntry kExceptionNames[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
};

// The same string goes into the request's Content-Type header and into every part's delimiter, so
// the two must match.
const char kBoundary[] = "---------------------------7d3e1f30eec";

std::atomic<CrashHost*> gHost{nullptr};
// Written once by the crashing thread; kept for a submission.
std::string gErrorTitle;
// gErrorText, gErrorTitle and gAttachmentPath hold what a submission needs once the crash window
// is open.
std::string gErrorText;
std::string gAttachmentPath;

using ULL = unsigned long long;

// One frame: the function and its source line where the build has them, else the module's
// segment and offset.
std::string FrameLine(uint64_t pc, bool returnAddress) {
  const platform::CodeLocation where = platform::LocateCode(pc, returnAddress);
  // Without a symbol, a line reads as the address, section:offset and the module's file name; with
  // one, as the address and symbol+displacement.
  std::string line =
      where.symbol.empty()
          ? FormatString("%016llX %04X:%08llX %s\r\n", ULL(pc), unsigned(where.section),
                         ULL(where.offset), PathFileName(where.module).c_str())
          : FormatString("%016llX %s+%llX\r\n", ULL(pc), where.symbol.c_str(),
                         ULL(where.displacement));
  // The source file and line go on a second, indented line.
  if (!where.sourceFile.empty())
    line += FormatString("    %s line %d\r\n", where.sourceFile.c_str(), where.sourceLine);
  return line;
}

// General registers four to a line under their own names, then the flags and segments.
std::string RegisterText(const platform::CrashInfo& crash) {
  std::string general, flags, segments;
  int onLine = 0;
  for (const platform::CrashRegister& reg : crash.registers) {
    // The flags are collected apart and come last.
    if (std::strcmp(reg.name, "EFlags") == 0) {
      flags = FormatString("Flags:%08llX\r\n", ULL(reg.value));
    } else if (std::strlen(reg.name) == 2 && reg.name[1] == 'S') {
      segments +=
          FormatString("%s%s:%04llX", segments.empty() ? "" : " ", reg.name, ULL(reg.value));
    } else {
      // Six general registers give a line of four and then a line of two, which is closed below.
      general += FormatString("%s%s:%016llX", onLine ? " " : "", reg.name, ULL(reg.value));
      if (++onLine == 4) {
        general += "\r\n";
        onLine = 0;
      }
    }
  }
  if (onLine)
    general += "\r\n";
  if (!segments.empty())
    segments += "\r\n";
  return general + segments + flags;
}

// The header passed in must begin and end with CR LF; the CR LF added here makes the blank line
// before the value.
void AppendField(std::string* body, const char* header, const std::string& value) {
  *body += "--";
  *body += kBoundary;
  *body += header;
  *body += "\r\n";
  *body += value;
  *body += "\r\n";
}

} // namespace

const char* GetExceptionName(uint32_t code) {
  for (const ExceptionNameEntry& entry : kExceptionNames)
    if (entry.code == code)
      return entry.name;
  return nullptr;
}

const std::string& GetReportServerAddress() {
  // A static object, so the returned reference stays valid.
  static const std::string server;
  return server;
}

void SetCrashHost(CrashHost* host) { gHost.store(host); }

std::string BuildCrashReport(const platform::CrashInfo& crash, CrashHost* host,
                             std::string* title) {
  std::string report;
  // The code is printed in hex in both forms; only known codes get a name.
  if (const char* name = GetExceptionName(crash.code))
    report = FormatString("Exception: %s (code 0x%x) at address %08llX in thread %llX\r\n", name,
                          crash.code, ULL(crash.address), ULL(crash.threadId));
  else
    report = FormatString("Unknown exception: (code 0x%x) at address %08llX in thread %llX\r\n",
                          crash.code, ULL(crash.address), ULL(crash.threadId));

  const platform::CodeLocation& where = crash.location;
  report += "Module: " + PathFileName(where.module) + "\r\n";
  report += FormatString("Logical Address: %04X:%08llX\r\n\r\n", unsigned(where.section),
                         ULL(where.offset));
  // The title shows only the logical address, with no exception name.
  if (title)
    *title = FormatString("Exception at %04X:%08llX", unsigned(where.section), ULL(where.offset));

  // Every frame but the faulting instruction's holds a return address.
  for (uint64_t pc : crash.frames)
    report += FrameLine(pc, pc != crash.address || &pc != &crash.frames.front());
  report += "\r\n";
  // The registers section appears only when the platform gave registers.
  if (!crash.registers.empty())
    report += RegisterText(crash) + "\r\n";
  report += GetSystemInfoText();
  // The host's text follows a blank line, and only when it is not empty.
  if (host) {
    const std::string appText = host->GetCrashAppInfoText();
    if (!appText.empty())
      report += "\r\n" + appText;
  }
  return report;
}

bool WriteCrashFile(const std::string& report) {
  // Mode "w" creates the file anew in the working folder, losing any earlier report.
  std::FILE* file = std::fopen("crash.txt", "w");
  if (!file)
    return false;
  const bool written = std::fwrite(report.data(), 1, report.size(), file) == report.size() &&
                       std::fputs("\n", file) >= 0;
  // fclose comes first in the test, so the file is closed even after a failed write; success needs
  // the full write, the line break and the close.
  return std::fclose(file) == 0 && written;
}

// The crash path touches only what the crashed thread cannot be holding: no display, no
// clipboard, no window of the program (each takes locks a faulting draw or present may
// hold). The report box opens its own window.
void HandleCrash(const platform::CrashInfo& crash) {
  // The host is loaded once, so the whole crash is handled with one host.
  CrashHost* host = gHost.load();
  gErrorText = BuildCrashReport(crash, host, &gErrorTitle);
  // The report is on disk before the host is asked to save its demo.
  WriteCrashFile(gErrorText);
  if (host) {
    // Saving the demo also stops recording and playing; a non-empty attachment path from the host
    // replaces the demo's path.
    gAttachmentPath = host->SaveDemoForCrash();
    const std::string attachment = host->GetCrashAttachmentPath();
    if (!attachment.empty())
      gAttachmentPath = attachment;
  }
  // Without a report server there is nothing to submit: the window offers "Close Now" alone.
  platform::ShowCrashWindow("Fatal Error!", "An unexpected error has occured!", gErrorText,
                            "Close Now");
}

void InstallCrashCatcher() { platform::InstallCrashHandler(&HandleCrash); }

void UninstallCrashCatcher() { platform::UninstallCrashHandler(); }

std::string BuildCrashReportBody(const CrashReportForm& form) {
  std::string body;
  for (const auto& [name, value] : form.extraFields) {
    body += "--";
    body += kBoundary;
    // Extra fields come first, laid out as AppendField lays them out.
    body += "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  }
  AppendField(&body, "\r\nContent-Disposition: form-data; name=\"prod\"\r\n", form.product);
  AppendField(&body, "\r\nContent-Disposition: form-data; name=\"version\"\r\n", form.version);
  AppendField(&body, "\r\nContent-Disposition: form-data; name=\"usertext\"\r\n", form.userText);
  AppendField(&body, "\r\nContent-Disposition: form-data; name=\"errortitle\"\r\n",
              form.errorTitle);
  AppendField(&body, "\r\nContent-Disposition: form-data; name=\"errortext\"\r\n", form.errorText);
  // The attached file's bytes go in raw, under the fixed file name, as an octet stream.
  if (form.hasAttachment) {
    body += "--";
    body += kBoundary;
    body += "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"tinsel.dmo\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n";
    body += form.attachment;
    body += "\r\n";
  }
  // The closing delimiter ends in "--".
  body += "--";
  body += kBoundary;
  body += "--\r\n";
  return body;
}

std::string BuildCrashReportRequest(const std::string& server, const CrashReportForm& form) {
  const std::string body = BuildCrashReportBody(form);
  std::string request = "POST /velvet_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; "
                        "boundary=";
  request += kBoundary;
  request += "\r\nUser-Agent: Mozilla/4.0 (compatible; tinsel)\r\n";
  request += "Host: " + server + "\r\n";
  // Content-Length is taken from the built body, so it matches the bytes sent.
  request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  request += "Connection: close\r\n\r\n";
  return request + body;
}

void SubmitCrashReport(HTTPTransfer& transfer, const std::string& server,
                       const CrashReportForm& form) {
  // The transfer gets the server and the complete request; the caller polls it.
  transfer.StartTransfer(server, BuildCrashReportRequest(server, form));
}

} // namespace Lark
