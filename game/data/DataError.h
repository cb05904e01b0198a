// How the data loaders report what they refuse: one line per problem, naming the file, the
// line and the element, so that whoever edits the data can find it.
#pragma once

#include <functional>
#include <string>

// The text of one report: "file: line n: Element: problem" (the line is left out when 0,
// the element when empty).
std::string DataErrorText(const std::string& file, int line, const std::string& element,
                          const std::string& problem);

// Writes one report into the error log ("ScrError.txt"), or hands it to the installed sink.
void ReportDataError(const std::string& text);

// Tests and tools collect the reports instead of the error log. Returns the sink it
// replaces; an empty sink restores the error log.
using DataErrorSink = std::function<void(const std::string&)>;
DataErrorSink SetDataErrorSink(DataErrorSink sink);

// Collects the first report made while it lives; every report still goes where it went
// before (the sink this one replaced, or the error log).
class DataErrorCapture {
public:
  DataErrorCapture();
  ~DataErrorCapture();
  DataErrorCapture(const DataErrorCapture&) = delete;
  DataErrorCapture& operator=(const DataErrorCapture&) = delete;
  // The first report, "" when there was none.
  const std::string& First() const { return mFirst; }

private:
  std::string mFirst;
  DataErrorSink mPrevious;
};

// A file the game cannot go on without could not be used. The installed handler is told
// (the application shows the FATAL ERROR box naming the file and ends); without one the
// report goes to the error log. The handler gets the file and the first problem found.
using UnusableFileHandler =
    std::function<void(const std::string& file, const std::string& problem)>;
UnusableFileHandler SetUnusableFileHandler(UnusableFileHandler handler);
void ReportUnusableFile(const std::string& file, const std::string& problem);

// Reports a value the file cannot be used with (a number out of its range, a missing
// attribute) where the reader has no way to answer false: like ReportDataError, and a
// RequireDataFile around the reading then counts the file unusable.
void ReportDataRefusal(const std::string& text);

// Runs load, which reads the file and answers whether it can be used; when it cannot, the
// file is reported as unusable with the first problem reported while load ran. Returns what
// load answered.
bool RequireDataFile(const std::string& file, const std::function<bool()>& load);
