// Walks the start elements of a configuration file, read from the pack first and then the
// loose file. The visitor gets each start element with its line and answers false to stop;
// a missing file or a syntax error is reported here. True when the whole file was walked.
#pragma once

#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "lark/resources/XMLParser.h"

#include <string>

template <typename Visitor>
bool WalkStartElements(const ConfigSource& config, const std::string& fileName, Visitor visit) {
  std::string text;
  if (!config.ReadText(fileName, text)) {
    ReportDataError(DataErrorText(fileName, 0, "", config.MissingText(fileName)));
    return false;
  }
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  while (parser.ReadElement(&item)) {
    if (item.type == Lark::XMLItem::TagStart && !visit(item, parser.line))
      return false;
  }
  if (parser.failed) {
    ReportDataRefusal(DataErrorText(fileName, parser.line, "", parser.GetErrorMessage()));
    return false;
  }
  return true;
}
