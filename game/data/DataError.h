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
