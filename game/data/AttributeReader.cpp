/*
 * Reads and range-checks attribute values of one data-file element, taken from either a Lark
 * XMLItem or a TinyXML element, and keeps the first problem as a report. Lookup picks the source
 * by whichever pointer the constructor set, and Text and Has build on it. The numeric readers use
 * Has, Text and the Lark string parsers, and answer their fallback on a miss or a refusal. Fail
 * keeps only the first report, so a loader can read many attributes and check Ok once. The Checked
 * free functions wrap a single numeric read and pass any report to ReportDataRefusal.
 */
#include "game/data/AttributeReader.h"

#include "game/data/DataError.h"
#include "lark/base/Common.h"
#include "lark/resources/XMLParser.h"

#include <tinyxml.h>

#include <cmath>

AttributeReader::AttributeReader(const std::string& file, int line, const Lark::XMLItem& item)
    : mFile(file), mLine(line), mElement(item.value), mItem(&item) {}

AttributeReader::AttributeReader(const std::string& file, const TiXmlElement& element)
    : mFile(file), mLine(element.Row()), mElement(element.Value()), mTiElement(&element) {}

// Only one of mItem and mTiElement is set, by the constructor used. With mItem the map's stored
// string is returned, so the pointer lives only as long as the item's attribute stays unchanged.
const char* AttributeReader::Lookup(const char* name) const {
  if (mItem) {
    auto found = mItem->attributes.find(name);
    return found == mItem->attributes.end() ? nullptr : found->second.c_str();
  }
  return mTiElement->Attribute(name);
}

std::string AttributeReader::Text(const char* name) const {
  const char* value = Lookup(name);
  return value ? value : "";
}

bool AttributeReader::Has(const char* name) const {
  const char* value = Lookup(name);
  // An attribute given as an empty string counts as absent, so Int and Float answer their fallback
  // for it and the Required readers report it as missing.
  return value && *value;
}

// After a Fail the text is still returned, which is "" for an absent attribute.
std::string AttributeReader::RequiredText(const char* name) {
  if (!Has(name))
    Fail(std::string("\"") + name + "\" is missing");
  return Text(name);
}

int AttributeReader::Int(const char* name, int fallback, int min, int max) {
  if (!Has(name))
    return fallback;
  std::string text = Text(name);
  int value = 0;
  // Text that Lark::StringToInt refuses is reported and yields the fallback rather than any partly
  // parsed value.
  if (!Lark::StringToInt(text, &value)) {
    Fail(std::string("\"") + name + "\" is \"" + text + "\", not a whole number");
    return fallback;
  }
  if (value < min || value > max) {
    // The message names only the bounded side when the other is left at its default. With min 1
    // and max INT_MAX it reads "1 or more"; with 1 and 86400 it reads "1 to 86400".
    std::string range = max == INT_MAX   ? std::to_string(min) + " or more"
                        : min == INT_MIN ? std::to_string(max) + " or less"
                                         : std::to_string(min) + " to " + std::to_string(max);
    Fail(std::string("\"") + name + "\" is " + text + ", it must be " + range);
    return fallback;
  }
  return value;
}

int AttributeReader::RequiredInt(const char* name, int min, int max) {
  if (!Has(name)) {
    Fail(std::string("\"") + name + "\" is missing");
    return 0;
  }
  // A missing attribute is already reported above, so Int is reached only with a value present,
  // and its fallback 0 comes back only after Int itself reports.
  return Int(name, 0, min, max);
}

float AttributeReader::Float(const char* name, float fallback, float min, float max) {
  if (!Has(name))
    return fallback;
  std::string text = Text(name);
  double value = 0;
  // Parsing into a double lets the range check below see values too large for a float before
  // narrowing; infinities and NaN are refused as not a number.
  if (!Lark::StringToDouble(text, &value) || !std::isfinite(value)) {
    Fail(std::string("\"") + name + "\" is \"" + text + "\", not a number");
    return fallback;
  }
  if (value < min || value > max) {
    // The default bounds ±1e30 mean no bound, so a limit at or past them is left out of the
    // message; %g prints 0.0001 as "0.0001" and 86400 as "86400".
    std::string range = max >= 1e30f    ? Lark::FormatString("%g or more", double(min))
                        : min <= -1e30f ? Lark::FormatString("%g or less", double(max))
                                        : Lark::FormatString("%g to %g", double(min), double(max));
    Fail(std::string("\"") + name + "\" is " + text + ", it must be " + range);
    return fallback;
  }
  return static_cast<float>(value);
}

float AttributeReader::RequiredFloat(const char* name, float min, float max) {
  if (!Has(name)) {
    Fail(std::string("\"") + name + "\" is missing");
    return 0;
  }
  return Float(name, 0, min, max);
}

void AttributeReader::Fail(const std::string& problem) {
  // Later problems are dropped, so the report points at the earliest bad attribute read.
  if (mError.empty())
    mError = DataErrorText(mFile, mLine, mElement, problem);
}

namespace {

// The value is returned whether or not it was refused; after a refusal it is already the fallback,
// and the report is passed on once.
template <typename Value> Value Checked(AttributeReader reader, Value value) {
  if (!reader.Ok())
    ReportDataRefusal(reader.Error());
  return value;
}

} // namespace

int CheckedInt(const std::string& file, int line, const Lark::XMLItem& item, const char* name,
               int min, int max, int fallback) {
  // Each Checked function builds its own reader for a single attribute, so a report covers just
  // that one.
  AttributeReader reader(file, line, item);
  const int value = reader.Int(name, fallback, min, max);
  return Checked(reader, value);
}

float CheckedFloat(const std::string& file, int line, const Lark::XMLItem& item, const char* name,
                   float min, float max, float fallback) {
  AttributeReader reader(file, line, item);
  const float value = reader.Float(name, fallback, min, max);
  return Checked(reader, value);
}

int CheckedInt(const std::string& file, const TiXmlElement& element, const char* name, int min,
               int max, int fallback) {
  AttributeReader reader(file, element);
  const int value = reader.Int(name, fallback, min, max);
  return Checked(reader, value);
}

float CheckedFloat(const std::string& file, const TiXmlElement& element, const char* name,
                   float min, float max, float fallback) {
  AttributeReader reader(file, element);
  const float value = reader.Float(name, fallback, min, max);
  return Checked(reader, value);
}
