// Reads the attributes of one element of a data file and checks their values. The first
// problem is kept as a report naming the file, the line, the element and the attribute;
// later reads still answer (their fallback) so that a loader can read on and check Ok()
// once.
#pragma once

#include <climits>
#include <string>

class TiXmlElement;
namespace Lark {
class XMLItem;
}

// The ranges of the kinds of numbers the data files hold, shared by their readers so that a
// value no use allows is refused at the file rather than overflowing later.
constexpr int kMaxDataSeconds = 86400;     // a time in seconds: at most a day
constexpr int kMaxDataCoordinate = 100000; // a position, offset or size in pixels
constexpr int kMaxDataMoney = 10000000;    // a price, goal or amount of money
constexpr int kMaxDataCount = 100000;      // a count of frames, cels or items

class AttributeReader {
public:
  // The item's attributes; an empty value reads as absent. The item must outlive the reader.
  AttributeReader(const std::string& file, int line, const Lark::XMLItem& item);
  // The element's attributes; an empty value reads as absent. The line is the element's row.
  AttributeReader(const std::string& file, const TiXmlElement& element);

  // The text of the attribute, "" when absent.
  std::string Text(const char* name) const;
  // Whether the attribute is given with a value that is not empty.
  bool Has(const char* name) const;
  // The text; a missing one is a problem.
  std::string RequiredText(const char* name);

  // A decimal integer (optional sign, digits only) within [min, max]; fallback when absent.
  int Int(const char* name, int fallback, int min = INT_MIN, int max = INT_MAX);
  int RequiredInt(const char* name, int min = INT_MIN, int max = INT_MAX);
  // A decimal number within [min, max]; fallback when absent.
  float Float(const char* name, float fallback, float min = -1e30f, float max = 1e30f);
  float RequiredFloat(const char* name, float min = -1e30f, float max = 1e30f);

  // Records a problem of this element (only the first is kept).
  void Fail(const std::string& problem);
  bool Ok() const { return mError.empty(); }
  // The report of the first problem: "file: line n: Element: problem".
  const std::string& Error() const { return mError; }
  int Line() const { return mLine; }
  const std::string& ElementName() const { return mElement; }

private:
  const char* Lookup(const char* name) const;

  std::string mFile;
  int mLine = 0;
  std::string mElement;
  const Lark::XMLItem* mItem = nullptr;
  const TiXmlElement* mTiElement = nullptr;
  std::string mError;
};

// One number of an element, for the screen and panel readers that read on past a bad value:
// the value within [min, max]; the fallback when absent or refused. A refused value is
// reported with ReportDataRefusal (file, line, element and attribute), so that the file
// counts as unusable where it is required.
int CheckedInt(const std::string& file, int line, const Lark::XMLItem& item, const char* name,
               int min = -kMaxDataCoordinate, int max = kMaxDataCoordinate, int fallback = 0);
float CheckedFloat(const std::string& file, int line, const Lark::XMLItem& item, const char* name,
                   float min, float max, float fallback = 0.0f);
int CheckedInt(const std::string& file, const TiXmlElement& element, const char* name,
               int min = -kMaxDataCoordinate, int max = kMaxDataCoordinate, int fallback = 0);
float CheckedFloat(const std::string& file, const TiXmlElement& element, const char* name,
                   float min, float max, float fallback = 0.0f);
