// The crash catcher: any fault or uncaught exception, on any thread, ends here. It writes a
// plain-text report ("crash.txt"), keeps the demo of a recorded run and shows the report in
// a window of its own. Submitting the report over HTTP is offered only when a report server
// address is set, and none is.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace platform {
struct CrashInfo;
}

namespace Lark {

class HTTPTransfer;

// What the catcher asks of the running application (all optional: without a host those
// parts of the report are left out).
class CrashHost {
public:
  virtual ~CrashHost() = default;
  // The application's text for the report (product, version, uptime...).
  virtual std::string GetCrashAppInfoText() = 0;
  virtual std::string GetCrashProductName() = 0;
  virtual std::string GetCrashProductVersion() = 0;
  // Extra fields of a submitted report; none by default.
  virtual void AddCrashReportFields(std::map<std::string, std::string>* /*fields*/) {}
  // A file to attach in place of the demo; "" for none.
  virtual std::string GetCrashAttachmentPath() { return ""; }
  // While a demo is recorded: ends it with a no-operation record, saves it and returns its
  // path; "" otherwise. Recording and playing stop either way.
  virtual std::string SaveDemoForCrash() { return ""; }
};

// Installs the catcher for the process (the first call; later calls only change nothing).
void InstallCrashCatcher();
void UninstallCrashCatcher();
// The host the catcher asks (not owned; nullptr for none). The application sets itself.
void SetCrashHost(CrashHost* host);

// The name of an exception code, or nullptr when the code has none.
const char* GetExceptionName(uint32_t code);
// The report text (lines end in CR LF) and its title "Exception at ssss:oooooooo".
std::string BuildCrashReport(const platform::CrashInfo& crash, CrashHost* host, std::string* title);
// Creates "crash.txt" in the working folder anew with the report and one line break.
bool WriteCrashFile(const std::string& report);
// Builds, stores and shows the report: what the installed catcher does with a crash.
void HandleCrash(const platform::CrashInfo& crash);
// The address reports are submitted to; empty, so no submission is offered.
const std::string& GetReportServerAddress();

// The fields of a submitted report.
struct CrashReportForm {
  std::map<std::string, std::string> extraFields;
  std::string product, version, userText, errorTitle, errorText;
  bool hasAttachment = false;
  std::string attachment; // the attached file's bytes
};
// The multipart form body and the complete POST request for server.
std::string BuildCrashReportBody(const CrashReportForm& form);
std::string BuildCrashReportRequest(const std::string& server, const CrashReportForm& form);
// Sends the report through transfer (which the caller polls).
void SubmitCrashReport(HTTPTransfer& transfer, const std::string& server,
                       const CrashReportForm& form);

} // namespace Lark
