/*
 * Sends data-loading reports through three function-local statics: a replaceable sink for every
 * report, a slot where the innermost RequireDataFile keeps the first refusal, and a handler for
 * unusable files. DataErrorCapture installs itself as the sink while it lives and forwards each
 * report to the sink it replaced, so captures nest. RequireDataFile uses both: a refusal, or false
 * from load, makes the file unusable, reported with the refusal or else the first captured report.
 */
#include "game/data/DataError.h"

#include "lark/app/Diagnostics.h"

#include <utility>

namespace {

DataErrorSink& Sink() {
  static DataErrorSink sink;
  return sink;
}

// The first refusal of the innermost RequireDataFile running; null when none runs.
std::string*& RefusalSlot() {
  static std::string* slot = nullptr;
  return slot;
}

UnusableFileHandler& UnusableHandler() {
  static UnusableFileHandler handler;
  return handler;
}

} // namespace

std::string DataErrorText(const std::string& file, int line, const std::string& element,
                          const std::string& problem) {
  std::string text = file;
  if (line > 0)
    text += ": line " + std::to_string(line);
  if (!element.empty())
    text += ": " + element;
  return text + ": " + problem;
}

void ReportDataError(const std::string& text) {
  if (Sink())
    Sink()(text);
  else
    Lark::GetErrorLog().Write(text);
}

DataErrorSink SetDataErrorSink(DataErrorSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

DataErrorCapture::DataErrorCapture() {
  mPrevious = SetDataErrorSink([this](const std::string& text) {
    if (mFirst.empty())
      mFirst = text;
    if (mPrevious)
      mPrevious(text);
    else
      Lark::GetErrorLog().Write(text);
  });
}

DataErrorCapture::~DataErrorCapture() { SetDataErrorSink(std::move(mPrevious)); }

UnusableFileHandler SetUnusableFileHandler(UnusableFileHandler handler) {
  return std::exchange(UnusableHandler(), std::move(handler));
}

void ReportUnusableFile(const std::string& file, const std::string& problem) {
  if (UnusableHandler())
    UnusableHandler()(file, problem);
  else
    Lark::GetErrorLog().Write("The data file " + file + " cannot be used: " + problem);
}

void ReportDataRefusal(const std::string& text) {
  if (RefusalSlot() && RefusalSlot()->empty())
    *RefusalSlot() = text;
  ReportDataError(text);
}

bool RequireDataFile(const std::string& file, const std::function<bool()>& load) {
  std::string problem;
  std::string refusal;
  // The enclosing call's slot is saved and put back after load, so nested RequireDataFile calls
  // each keep their own first refusal.
  std::string* outer = std::exchange(RefusalSlot(), &refusal);
  bool loaded;
  {
    DataErrorCapture capture;
    loaded = load();
    problem = capture.First();
  }
  RefusalSlot() = outer;
  // A refusal overrides load's answer, because a reader that cannot answer false may still let
  // load return true.
  if (!refusal.empty()) {
    loaded = false;
    problem = refusal;
  }
  if (!loaded)
    ReportUnusableFile(file, problem.empty() ? file + ": it could not be read" : problem);
  return loaded;
}
