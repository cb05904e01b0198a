// The machines of a level and their clickable slots as the environment file and the
// upgrades file define them: one record per machine element ("Froster", "Decoration",
// "Trash", "Shelf", "CookieOven", "ZeriOven", "DisplayCase", "TVSet") with its "Form" and
// "FormShelf" slots. The boards build their machines from these records; an upgrade re-reads
// an element onto the record of the machine it changes.
//
// Images and sounds are kept by their resource ids (RESOURCE_ID_MAX for none); the machine
// built from a record takes the loaded image of that id and gives it the cel grid the
// record asks for. A name that is no resource id reads as none and is listed in the
// record's mUnknownNames, for the loader to report.
#pragma once

#include "game/base/ResourceIds.h"
#include "lark/graphics/Rect.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

enum class EquipmentType {
  Froster = 1,
  Decoration = 2,
  Trash = 3,
  Shelf = 4,
  CookieOven = 5,
  ZeriOven = 6,
  DisplayCase = 7,
  TVSet = 8,
};

// The attributes of one element, by name (an empty value counts as absent).
using ElementAttributes = std::map<std::string, std::string>;

// A "Form" (a slot of a froster, decoration machine, cake oven or TV set) or a "FormShelf"
// (a shelf place of a cookie oven or display case).
struct FormDefinition {
  bool mShelf = false;
  std::string mName;
  // Cake type, frost or decoration kind, or TV channel.
  int mKind = 0;
  // A TV programme's bonus name.
  std::string mGuid;
  ResourceId mImage = RESOURCE_ID_MAX;
  ResourceId mHighlightImage = RESOURCE_ID_MAX;
  bool mFlash = false;
  int mPrice = 25;
  // The work animation, its place and its cel grid (rows by columns).
  ResourceId mAnimImage = RESOURCE_ID_MAX;
  Lark::FPoint mAnimPoint;
  int mAnimRows = 1;
  int mAnimColumns = 1;
  // A TV programme's sound.
  ResourceId mSound = RESOURCE_ID_MAX;
  int mPurchasePoints = 0;
  // Relative to the machine's global rectangle.
  Lark::Rect mRect;
  std::vector<std::string> mUnknownNames;
};

struct EquipmentDefinition {
  EquipmentType mType = EquipmentType::Shelf;
  std::string mName;
  std::string mDescription;
  std::string mExtDescription;
  ResourceId mMainImage = RESOURCE_ID_MAX;
  // The second image; a TV set's noise strip.
  ResourceId mSecondImage = RESOURCE_ID_MAX;
  ResourceId mThirdImage = RESOURCE_ID_MAX;
  // The cake oven's trash and door images.
  ResourceId mTrashImage = RESOURCE_ID_MAX;
  ResourceId mDoorImage = RESOURCE_ID_MAX;
  ResourceId mIcon = RESOURCE_ID_MAX;
  // Cel grids set on the images: the trash's main image ("wc" columns, "hc" rows) and
  // the TV set's noise strip ("noise_anim_count" rows, one column; absent: the image's
  // own grid).
  int mMainImageColumns = 0;
  int mMainImageRows = 0;
  std::optional<int> mSecondImageRows;
  Lark::Rect mGlobalRect;
  // Relative to the global rectangle for the kinds that read it apart; for trash, shelf
  // and cake oven equal to the global rectangle.
  Lark::Rect mMainRect;
  // The walk-graph point where the heroine stands to use the machine.
  int mWalkPoint = 0;
  // Seconds of one work cycle.
  float mTotalTime = 0.0f;
  Lark::FPoint mZeriPoint;
  int mPurchasePoints = 0;
  // The render layer after which the machine is drawn.
  int mRenderAfter = 0;
  bool mFlash = false;
  std::string mGuid;
  // Below 1: not bought yet.
  int mUpgradeStep = 0;
  std::vector<FormDefinition> mForms;
  // Image names of the machine's elements that are no resource id.
  std::vector<std::string> mUnknownNames;
};

// The resource id an attribute names: RESOURCE_ID_MAX when it is absent; a name that is
// no id is added to unknownNames.
ResourceId ReadResourceName(const std::string& name, std::vector<std::string>& unknownNames);

// The machine kind an element name stands for; false for other names.
bool EquipmentTypeOfElement(const std::string& elementName, EquipmentType& type);
// The element name of a machine kind ("" for a value that is no kind).
const char* EquipmentElementName(EquipmentType type);
// "3,4" gives (3, 4); without a comma x is -1 and y the whole value; with several commas
// x is the number between the last two.
// Each field must be a whole number (an empty one reads as 0); name is the attribute a bad one
// is noted under.
Lark::FPoint ParseEnvPoint(const std::string& text, const char* name = "point");

// The numbers of machines and rooms are places, sizes, prices and kinds of an 800 x 600
// screen. A value beyond this bound is damaged; it is kept at the bound, so that sums and
// scalings of such numbers stay far inside the int range.
constexpr int kMaxMachineNumber = 1000000;
inline int ClampMachineNumber(int value) {
  return value < -kMaxMachineNumber  ? -kMaxMachineNumber
         : value > kMaxMachineNumber ? kMaxMachineNumber
                                     : value;
}

// Collects, while it lives, the numbers the machine, room and upgrade readers refuse: text
// that is no number, or one past kMaxMachineNumber. The readers go on with the value held at
// the bound (0 for no number); whoever made the check reports each problem with its file
// and line. Checks nest: the innermost gets the problems.
class MachineNumberCheck {
public:
  MachineNumberCheck();
  ~MachineNumberCheck();
  MachineNumberCheck(const MachineNumberCheck&) = delete;
  MachineNumberCheck& operator=(const MachineNumberCheck&) = delete;
  // The problems noted so far ("\"x_global\" is \"12px\", not a whole number"); taking
  // them empties the list.
  std::vector<std::string> Take();
  void Note(const std::string& problem) { mProblems.push_back(problem); }

private:
  std::vector<std::string> mProblems;
  MachineNumberCheck* mOuter;
};

// The attribute's text as a whole number or a real of these files, held in the bound; a bad
// one is noted in the live check. An empty text reads as 0 and is no problem.
int ReadMachineInt(const std::string& text, const char* name);
float ReadMachineFloat(const std::string& text, const char* name);

FormDefinition LoadForm(const ElementAttributes& item);
FormDefinition LoadFormShelf(const ElementAttributes& item);

// A new machine from its element, for any of the eight kinds.
EquipmentDefinition CreateEquipment(EquipmentType type, const ElementAttributes& item);
// Re-reads an element onto an existing machine: every attribute given replaces the
// machine's value, every other keeps it. False for trash and shelf, which are only ever
// read whole.
bool ReadEquipment(EquipmentType type, const ElementAttributes& item, EquipmentDefinition& machine);

// Why a machine cannot be used in play ("" when it can): a work time that is not
// positive where the machine divides by it, a cel count that is not positive, a machine
// that no upgrade can make available, a TV set without a programme.
std::string EquipmentProblem(const EquipmentDefinition& machine);
