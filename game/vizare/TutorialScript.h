// The scripted tutorial's files: the index "TutorialScreen/levels.xml", which names the script
// of each career position's tutorial, and the script itself, a "Sequence" of "Event" elements
// that the tutorial board runs one by one.
#pragma once

#include <string>
#include <vector>

class ConfigSource;
namespace Lark {
class XMLItem;
}

enum TutorialEventType {
  TUTORIAL_ADD_CUSTOMER = 0,           // "AddCustomer": id the kind, text its recipe
  TUTORIAL_TIMER = 1,                  // "Timer": value the seconds to wait
  TUTORIAL_DRAW_RECT_TEXT = 2,         // "DrawRectText": the box x, y, w, h, its text and id
  TUTORIAL_DRAW_ARROW = 3,             // "DrawArrow": at x, y, rotated by value, named id
  TUTORIAL_WAIT_FOR_CLICK = 4,         // "WaitForClick": a left click inside x, y, w, h
  TUTORIAL_REMOVE_RECT_TEXT = 5,       // "RemoveRectText": fades out the box id
  TUTORIAL_REMOVE_ARROW = 6,           // "RemoveArrow": fades out the arrow id
  TUTORIAL_WAIT_FOR_CUSTOMER_CLICK = 7 // "WaitForCustomerClick": a click on a customer of kind id
};

struct TutorialEvent {
  int mX = 0;
  int mY = 0;
  int mW = 0;
  int mH = 0;
  float mValue = 0;
  // 0 when the element gives none.
  int mId = 0;
  std::string mText;
  TutorialEventType mType = TUTORIAL_TIMER;
};

// The tutorial id of a career position: level (from 0) x 12 + sub-level (from 1) - 1.
inline int TutorialIndex(int level, int subLevel) { return level * 12 + subLevel - 1; }

// The "seq" of the index's last "Level" (directly inside "Levels") whose "id" is id; "" when
// none is, or the index cannot be read.
std::string FindLevelSequence(const ConfigSource& config, const std::string& indexFile, int id);

// One "Event" start tag: an unknown or missing "type" is a Timer; an empty attribute counts
// as absent. A number that is not one, or out of its range, is described in problem (when
// given); the event keeps its default for it (a number out of range is brought into it).
TutorialEvent ParseTutorialEvent(const Lark::XMLItem& item, std::string* problem = nullptr);

// A tutorial script as the board runs it.
struct TutorialScript {
  // The remaining events, the next one last.
  std::vector<TutorialEvent> mEvents;
  // The music entry of the "Sequence"; the last one read wins.
  std::string mMusic;
};

// Reads the script of the tutorial with that id through the index. False, with the script
// left empty, when the index names none, the file cannot be read, or the script could never
// be finished: it brings no customer (only a customer's payment ends a tutorial), brings one
// without a recipe, or waits for a click on a kind it has not brought by then. Every refusal
// but a missing entry is reported.
bool ReadTutorialScript(const ConfigSource& config, const std::string& indexFile, int id,
                        TutorialScript& script);
