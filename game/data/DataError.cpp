#include "game/data/DataError.h"

#include "lark/app/Diagnostics.h"

#include <utility>

namespace {

DataErrorSink& Sink() {
  static DataErrorSink sink;
  return sink;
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
