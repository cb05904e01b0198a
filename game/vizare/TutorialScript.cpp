/*
 * Finds a tutorial's script file through the index and parses its Event elements into
 * TutorialEvents, checking numbers against their ranges. It then checks the whole script before
 * handing it to the caller. Only the first problem is kept, with its line; a refusal is reported
 * and returns false. The accepted events are stored in reverse, so the board pops the next one
 * from the back.
 */
#include "game/vizare/TutorialScript.h"

#include "game/base/GameHelpers.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/ListFormats.h"
#include "lark/base/Common.h"
#include "lark/resources/XMLParser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Each name's position is its TutorialEventType code, so this order must match the enum's values 0
// to 7.
const char* const kEventNames[] = {
    "AddCustomer",  "Timer",          "DrawRectText", "DrawArrow",
    "WaitForClick", "RemoveRectText", "RemoveArrow",  "WaitForCustomerClick"};

// The attribute's value; empty when absent.
std::string Attribute(const Lark::XMLItem& item, const char* name) {
  const auto found = item.attributes.find(name);
  return found == item.attributes.end() ? std::string() : found->second;
}

} // namespace

std::string FindLevelSequence(const ConfigSource& config, const std::string& indexFile, int id) {
  std::string text;
  // An unreadable index is reported here, so callers see only "".
  if (!config.ReadText(indexFile, text)) {
    ReportDataRefusal(DataErrorText(indexFile, 0, "", config.MissingText(indexFile)));
    return "";
  }
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  std::string found;
  while (parser.ReadElement(&item)) {
    // There is no break: a later matching Level replaces an earlier seq.
    if (item.type == Lark::XMLItem::TagStart && item.section == "Levels" && item.value == "Level" &&
        CheckedInt(indexFile, parser.line, item, "id") == id)
      found = Attribute(item, "seq");
  }
  // A parse error discards any entry already found.
  if (parser.failed) {
    ReportDataRefusal(DataErrorText(indexFile, parser.line, "", parser.GetErrorMessage()));
    return "";
  }
  return found;
}

// Places and sizes lie on or near the 800 x 600 screen, and times are seconds of a day.
constexpr int kMaxCoordinate = 100000;
constexpr float kMaxValue = 86400.0f;

TutorialEvent ParseTutorialEvent(const Lark::XMLItem& item, std::string* problem) {
  // Only the first problem is recorded; later ones are dropped.
  auto refuse = [&](const char* name, const std::string& value, const std::string& why) {
    if (problem && problem->empty())
      *problem = std::string("\"") + name + "\" is \"" + value + "\", " + why;
  };
  TutorialEvent event;
  const std::string type = Attribute(item, "type");
  for (int code = 0; code < int(std::size(kEventNames)); ++code)
    if (type == kEventNames[code])
      event.mType = TutorialEventType(code);
  // Each attribute is bound to its field; id is exempt from the coordinate range.
  for (auto [name, field] : {std::pair{"x", &event.mX},
                             {"y", &event.mY},
                             {"w", &event.mW},
                             {"h", &event.mH},
                             {"id", &event.mId}}) {
    const std::string value = Attribute(item, name);
    if (value.empty())
      continue;
    int number = 0;
    if (!Lark::StringToInt(value, &number)) {
      refuse(name, value, "not a whole number");
      continue;
    }
    // E.g. x="150000" records a problem and sets x to 100000.
    if (field != &event.mId && (number < -kMaxCoordinate || number > kMaxCoordinate)) {
      refuse(name, value,
             "it must be " + std::to_string(-kMaxCoordinate) + " to " +
                 std::to_string(kMaxCoordinate));
      number = std::clamp(number, -kMaxCoordinate, kMaxCoordinate);
    }
    *field = number;
  }
  const std::string value = Attribute(item, "float");
  if (!value.empty()) {
    double number = 0;
    // A float out of range, or one that is not a number, is refused and mValue stays 0; unlike the
    // whole numbers, it is not clamped.
    if (!Lark::StringToDouble(value, &number))
      refuse("float", value, "not a number");
    else if (!(number >= -kMaxValue && number <= kMaxValue))
      refuse("float", value,
             "it must be " + std::to_string(int(-kMaxValue)) + " to " +
                 std::to_string(int(kMaxValue)));
    else
      event.mValue = float(number);
  }
  event.mText = Attribute(item, "text");
  return event;
}

bool ReadTutorialScript(const ConfigSource& config, const std::string& indexFile, int id,
                        TutorialScript& script) {
  // The events are cleared first, so every false return leaves them empty.
  script.mEvents.clear();
  const std::string fileName = FindLevelSequence(config, indexFile, id);
  // A missing entry returns false here without a report of its own.
  if (fileName.empty())
    return false;
  std::string text;
  if (!config.ReadText(fileName, text)) {
    ReportDataRefusal(DataErrorText(fileName, 0, "", "the tutorial script is missing"));
    return false;
  }
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  std::vector<TutorialEvent> events;
  std::vector<int> brought;
  std::string problem;
  int problemLine = 0;
  while (parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart)
      continue;
    // A Sequence tag at any depth sets the music; only Events directly inside a Sequence are read.
    if (item.value == "Sequence") {
      script.mMusic = Attribute(item, "music");
    } else if (item.section == "Sequence" && item.value == "Event") {
      std::string numberProblem;
      TutorialEvent event = ParseTutorialEvent(item, &numberProblem);
      // Once a problem is set, the later checks are skipped; parsing continues, but the script is
      // refused.
      if (problem.empty() && !numberProblem.empty())
        problem = numberProblem;
      if (problem.empty() && event.mType == TUTORIAL_ADD_CUSTOMER && event.mText.empty())
        problem = "AddCustomer " + std::to_string(event.mId) + " has no recipe \"text\"";
      std::vector<int> recipe;
      std::string recipeProblem;
      if (problem.empty() && event.mType == TUTORIAL_ADD_CUSTOMER &&
          !ReadIdList(event.mText, recipe, recipeProblem))
        problem = "AddCustomer " + std::to_string(event.mId) + " has the recipe \"text\" \"" +
                  event.mText + "\": " + recipeProblem;
      // The list is checked before this event's own id is added, so the AddCustomer must come
      // earlier in the file.
      if (problem.empty() && event.mType == TUTORIAL_WAIT_FOR_CUSTOMER_CLICK &&
          std::find(brought.begin(), brought.end(), event.mId) == brought.end())
        problem = "WaitForCustomerClick " + std::to_string(event.mId) +
                  " waits for a customer that no AddCustomer before it brings";
      if (!problem.empty() && problemLine == 0)
        problemLine = parser.line;
      // An AddCustomer's id counts as brought even when that event had a problem.
      if (event.mType == TUTORIAL_ADD_CUSTOMER)
        brought.push_back(event.mId);
      events.push_back(event);
    }
  }
  if (parser.failed) {
    // A parse error replaces any earlier problem and its line.
    problem = parser.GetErrorMessage();
    problemLine = parser.line;
  } else if (problem.empty() && brought.empty()) {
    problem = "no AddCustomer: without a customer to pay, the tutorial never ends";
  }
  if (!problem.empty()) {
    ReportDataRefusal(DataErrorText(fileName, problemLine, "Event", problem));
    return false;
  }
  // E.g. events A, B, C in the file are stored as C, B, A, and the board pops A first.
  script.mEvents.assign(events.rbegin(), events.rend());
  return true;
}
