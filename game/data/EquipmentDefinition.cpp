/*
 * Turns the attribute maps of machine, "Form" and "FormShelf" elements into EquipmentDefinition
 * and FormDefinition records, and checks a finished record for values that play cannot use. A
 * table links each element name to its EquipmentType and to either a reader that fills a record or
 * a loader that builds one whole; CreateEquipment and ReadEquipment pick the entry by type. Every
 * number goes through ReadMachineInt or ReadMachineFloat, which hold it to ±kMaxMachineNumber and
 * report bad text to the innermost live MachineNumberCheck. Every image or sound name goes through
 * ReadResourceName, which adds names it cannot resolve to the record's own mUnknownNames.
 */
#include "game/data/EquipmentDefinition.h"

#include "game/data/SaveFormats.h"
#include "lark/base/Common.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// An absent attribute yields a reference to one static empty string rather than a temporary, so
// the returned reference stays valid after the call; absent and empty therefore read the same
// everywhere below.
const std::string& Text(const ElementAttributes& item, const char* name) {
  static const std::string kEmpty;
  auto it = item.find(name);
  return it == item.end() ? kEmpty : it->second;
}

bool Given(const ElementAttributes& item, const char* name) { return !Text(item, name).empty(); }

// The head of a chain of nested checks, linked through each check's mOuter; null while no check
// lives. The chain stays right only when checks end in the reverse order of their making, as
// scoped objects do.
MachineNumberCheck*& LiveCheck() {
  static MachineNumberCheck* check = nullptr;
  return check;
}

void NoteProblem(const std::string& problem);

// An absent attribute reaches ReadMachineInt as "" and so reads as 0 without a problem being
// noted.
int Int(const ElementAttributes& item, const char* name) {
  return ReadMachineInt(Text(item, name), name);
}

float Float(const ElementAttributes& item, const char* name) {
  return ReadMachineFloat(Text(item, name), name);
}

// Setters that change their field only when the attribute is given.
void IfGiven(const ElementAttributes& item, const char* name, std::string& field) {
  if (Given(item, name))
    field = Text(item, name);
}
// Works for both record types, since each keeps its own mUnknownNames; an unresolved name is
// listed in the record passed, not in a shared list.
template <typename Record>
void IfGivenId(const ElementAttributes& item, const char* name, ResourceId& field, Record& record) {
  if (Given(item, name))
    field = ReadResourceName(Text(item, name), record.mUnknownNames);
}
template <typename Record>
ResourceId Id(const ElementAttributes& item, const char* name, Record& record) {
  return ReadResourceName(Text(item, name), record.mUnknownNames);
}
void IfGiven(const ElementAttributes& item, const char* name, int& field) {
  if (Given(item, name))
    field = Int(item, name);
}
void IfGivenFlag(const ElementAttributes& item, const char* name, bool& field) {
  if (Given(item, name))
    field = Int(item, name) != 0;
}
void IfGivenTime(const ElementAttributes& item, EquipmentDefinition& machine) {
  if (Given(item, "time"))
    machine.mTotalTime = Float(item, "time");
}
void IfGivenPoint(const ElementAttributes& item, const char* name, Lark::FPoint& field) {
  if (Given(item, name))
    field = ParseEnvPoint(Text(item, name), name);
}

// Each of the four attributes is read on its own, so any that is absent becomes 0.
Lark::Rect GlobalRect(const ElementAttributes& item) {
  return {Int(item, "x_global"), Int(item, "y_global"), Int(item, "width_global"),
          Int(item, "height_global")};
}

// The global group: all four when "x_global" is given.
void GlobalGroup(const ElementAttributes& item, EquipmentDefinition& machine) {
  if (Given(item, "x_global"))
    machine.mGlobalRect = GlobalRect(item);
}

void MainGroup(const ElementAttributes& item, EquipmentDefinition& machine) {
  if (Given(item, "x_main"))
    machine.mMainRect = {Int(item, "x_main"), Int(item, "y_main"), Int(item, "width_main"),
                         Int(item, "height_main")};
}

void ShopTexts(const ElementAttributes& item, EquipmentDefinition& machine) {
  IfGiven(item, "name", machine.mName);
  IfGiven(item, "description", machine.mDescription);
  IfGiven(item, "ext_description", machine.mExtDescription);
  IfGivenId(item, "main_img", machine.mMainImage, machine);
}

// "guid", "upgr_step", "icon": the attributes every kind reads last, when given.
void Ownership(const ElementAttributes& item, EquipmentDefinition& machine) {
  IfGiven(item, "guid", machine.mGuid);
  IfGiven(item, "upgr_step", machine.mUpgradeStep);
  IfGivenId(item, "icon", machine.mIcon, machine);
}

// Every field other than mType keeps the default that EquipmentDefinition declares.
EquipmentDefinition Blank(EquipmentType type) {
  EquipmentDefinition machine;
  machine.mType = type;
  return machine;
}

} // namespace

// An empty name gives RESOURCE_ID_MAX with nothing listed. Every unresolved name is appended again
// on each call, so a name read twice appears twice in unknownNames.
ResourceId ReadResourceName(const std::string& name, std::vector<std::string>& unknownNames) {
  if (name.empty())
    return RESOURCE_ID_MAX;
  ResourceId id;
  if (!FindResourceId(name, id))
    unknownNames.push_back(name);
  return id;
}

// std::exchange stores the check that was live in mOuter and makes this one live; the destructor
// puts the outer one back.
MachineNumberCheck::MachineNumberCheck() : mOuter(std::exchange(LiveCheck(), this)) {}

MachineNumberCheck::~MachineNumberCheck() { LiveCheck() = mOuter; }

// Moves the list out and leaves an empty one, so a second Take returns only problems noted after
// the first.
std::vector<std::string> MachineNumberCheck::Take() { return std::exchange(mProblems, {}); }

namespace {

// With no live check the problem is dropped and the reader goes on with its held value.
void NoteProblem(const std::string& problem) {
  if (MachineNumberCheck* check = LiveCheck())
    check->Note(problem);
}

// With kMaxMachineNumber at 1000000 this reads "it must be -1000000 to 1000000".
std::string Bound() {
  return "it must be " + std::to_string(-kMaxMachineNumber) + " to " +
         std::to_string(kMaxMachineNumber);
}

} // namespace

// Text that StringToInt accepts is clamped: "2000000" is noted and gives 1000000. Text it refuses
// is noted, and the value comes from ReadSaveInt, clamped the same way.
int ReadMachineInt(const std::string& text, const char* name) {
  if (text.empty())
    return 0;
  int value = 0;
  if (!Lark::StringToInt(text, &value)) {
    NoteProblem(std::string("\"") + name + "\" is \"" + text + "\", not a whole number");
    return ClampMachineNumber(ReadSaveInt(text));
  }
  if (value != ClampMachineNumber(value))
    NoteProblem(std::string("\"") + name + "\" is " + text + ", " + Bound());
  return ClampMachineNumber(value);
}

// The range test runs on the double before the cast, so a value too large for a float is still
// noted and held at the bound. Should parsing yield NaN, both comparisons fail and std::clamp
// returns it unchanged; EquipmentProblem's isfinite test rejects such a work time.
float ReadMachineFloat(const std::string& text, const char* name) {
  if (text.empty())
    return 0.0f;
  double value = 0;
  if (!Lark::StringToDouble(text, &value)) {
    NoteProblem(std::string("\"") + name + "\" is \"" + text + "\", not a number");
    return 0.0f;
  }
  if (value < -kMaxMachineNumber || value > kMaxMachineNumber)
    NoteProblem(std::string("\"") + name + "\" is " + text + ", " + Bound());
  return static_cast<float>(std::clamp<double>(value, -kMaxMachineNumber, kMaxMachineNumber));
}

// Each comma closes a field, and a field left empty reads as 0: "" gives (-1, 0) and ",5" gives
// (0, 5).
Lark::FPoint ParseEnvPoint(const std::string& text, const char* name) {
  int x = -1;
  std::string number;
  for (char c : text) {
    if (c == ',') {
      x = ReadMachineInt(number, name);
      number.clear();
    } else {
      number += c;
    }
  }
  return {static_cast<float>(x), static_cast<float>(ReadMachineInt(number, name))};
}

// Name, id, both images, purchase points and the rectangle are always assigned, an absent one
// becoming ""/0/RESOURCE_ID_MAX; guid, flash and price keep their defaults (price 25) when absent.
// The animation group is read only with "image_anim": then an absent "pt_anim" gives (-1, 0) and
// absent counts give 1.
FormDefinition LoadForm(const ElementAttributes& item) {
  FormDefinition form;
  form.mName = Text(item, "name");
  form.mKind = Int(item, "id");
  IfGiven(item, "guid", form.mGuid);
  form.mImage = Id(item, "image", form);
  form.mHighlightImage = Id(item, "image_hl", form);
  IfGivenFlag(item, "flash", form.mFlash);
  IfGiven(item, "price", form.mPrice);
  if (Given(item, "image_anim")) {
    form.mAnimImage = Id(item, "image_anim", form);
    form.mAnimPoint = ParseEnvPoint(Text(item, "pt_anim"), "pt_anim");
    form.mAnimRows = Given(item, "count_anim") ? Int(item, "count_anim") : 1;
    form.mAnimColumns = Given(item, "count_anim_vert") ? Int(item, "count_anim_vert") : 1;
  }
  IfGivenId(item, "sfx", form.mSound, form);
  form.mPurchasePoints = Int(item, "purchase_points");
  form.mRect = {Int(item, "x"), Int(item, "y"), Int(item, "width"), Int(item, "height")};
  return form;
}

// Reads only the name, id, points and rectangle; every image stays RESOURCE_ID_MAX and the price
// stays 25.
FormDefinition LoadFormShelf(const ElementAttributes& item) {
  FormDefinition form;
  form.mShelf = true;
  form.mName = Text(item, "name");
  form.mKind = Int(item, "id");
  form.mPurchasePoints = Int(item, "purchase_points");
  form.mRect = {Int(item, "x"), Int(item, "y"), Int(item, "width"), Int(item, "height")};
  return form;
}

namespace {

// "Froster" and "Decoration": the machines that add a layer on one of their trays read the
// same attributes.
void ReadLayerMachine(const ElementAttributes& item, EquipmentDefinition& machine) {
  ShopTexts(item, machine);
  GlobalGroup(item, machine);
  IfGivenTime(item, machine);
  IfGivenPoint(item, "zeri_pt", machine.mZeriPoint);
  IfGiven(item, "purchase_points", machine.mPurchasePoints);
  IfGivenFlag(item, "flash", machine.mFlash);
  IfGiven(item, "guid", machine.mGuid);
  IfGiven(item, "upgr_step", machine.mUpgradeStep);
  // The main rectangle is set one edge at a time, not through MainGroup, so a re-read giving only
  // "x" moves the machine and keeps its y, width and height.
  IfGiven(item, "x", machine.mMainRect.mX);
  IfGiven(item, "y", machine.mMainRect.mY);
  IfGiven(item, "height", machine.mMainRect.mHeight);
  IfGiven(item, "width", machine.mMainRect.mWidth);
  IfGiven(item, "associate_point", machine.mWalkPoint);
  IfGiven(item, "render_after", machine.mRenderAfter);
  IfGivenId(item, "icon", machine.mIcon, machine);
}

void ReadCookieOven(const ElementAttributes& item, EquipmentDefinition& machine) {
  ShopTexts(item, machine);
  IfGivenId(item, "main_sec_img", machine.mSecondImage, machine);
  IfGivenId(item, "main_thrd_img", machine.mThirdImage, machine);
  GlobalGroup(item, machine);
  MainGroup(item, machine);
  IfGiven(item, "associate_point", machine.mWalkPoint);
  IfGivenTime(item, machine);
  IfGiven(item, "purchase_points", machine.mPurchasePoints);
  IfGiven(item, "render_after", machine.mRenderAfter);
  IfGivenFlag(item, "flash", machine.mFlash);
  // Ownership runs last, so guid, upgrade step and icon follow the same when-given rule as every
  // other attribute of the oven.
  Ownership(item, machine);
}

void ReadDisplayCase(const ElementAttributes& item, EquipmentDefinition& machine) {
  ShopTexts(item, machine);
  IfGivenId(item, "main_sec_img", machine.mSecondImage, machine);
  GlobalGroup(item, machine);
  MainGroup(item, machine);
  IfGiven(item, "associate_point", machine.mWalkPoint);
  IfGivenTime(item, machine);
  IfGiven(item, "purchase_points", machine.mPurchasePoints);
  IfGiven(item, "render_after", machine.mRenderAfter);
  IfGivenFlag(item, "flash", machine.mFlash);
  Ownership(item, machine);
}

void ReadZeriOven(const ElementAttributes& item, EquipmentDefinition& machine) {
  ShopTexts(item, machine);
  IfGivenId(item, "main_sec_img", machine.mSecondImage, machine);
  IfGivenId(item, "main_thrd_img", machine.mThirdImage, machine);
  IfGivenId(item, "main_trash_img", machine.mTrashImage, machine);
  IfGivenId(item, "main_door_img", machine.mDoorImage, machine);
  GlobalGroup(item, machine);
  // The oven's main part is its whole rectangle.
  machine.mMainRect = machine.mGlobalRect;
  IfGiven(item, "associate_point", machine.mWalkPoint);
  IfGivenTime(item, machine);
  IfGivenPoint(item, "zeri_pt", machine.mZeriPoint);
  IfGiven(item, "purchase_points", machine.mPurchasePoints);
  IfGiven(item, "render_after", machine.mRenderAfter);
  IfGivenFlag(item, "flash", machine.mFlash);
  Ownership(item, machine);
}

void ReadTVSet(const ElementAttributes& item, EquipmentDefinition& machine) {
  ShopTexts(item, machine);
  if (Given(item, "noise_img")) {
    machine.mSecondImage = Id(item, "noise_img", machine);
    // "noise_anim_count" counts only together with "noise_img"; without both, mSecondImageRows
    // keeps its value (nullopt for a new set), and the image's own grid is used.
    if (Given(item, "noise_anim_count"))
      machine.mSecondImageRows = Int(item, "noise_anim_count");
  }
  GlobalGroup(item, machine);
  MainGroup(item, machine);
  IfGiven(item, "associate_point", machine.mWalkPoint);
  IfGivenTime(item, machine);
  IfGivenPoint(item, "zeri_pt", machine.mZeriPoint);
  IfGiven(item, "purchase_points", machine.mPurchasePoints);
  IfGiven(item, "render_after", machine.mRenderAfter);
  IfGivenFlag(item, "flash", machine.mFlash);
  Ownership(item, machine);
}

// Every field is assigned whether given or not, so an absent "time", "wc" or "hc" becomes 0, which
// EquipmentProblem then reports.
EquipmentDefinition LoadTrash(const ElementAttributes& item) {
  EquipmentDefinition machine = Blank(EquipmentType::Trash);
  machine.mName = Text(item, "name");
  machine.mMainImage = Id(item, "main_img", machine);
  machine.mMainImageColumns = Int(item, "wc");
  machine.mMainImageRows = Int(item, "hc");
  machine.mGlobalRect = GlobalRect(item);
  machine.mMainRect = machine.mGlobalRect;
  machine.mWalkPoint = Int(item, "associate_point");
  machine.mPurchasePoints = Int(item, "purchase_points");
  machine.mTotalTime = Float(item, "time");
  machine.mFlash = Int(item, "flash") != 0;
  Ownership(item, machine);
  machine.mRenderAfter = Int(item, "render_after");
  return machine;
}

// An absent "zeri_pt" gives the point (-1, 0), since ParseEnvPoint of "" finds no comma.
EquipmentDefinition LoadShelf(const ElementAttributes& item) {
  EquipmentDefinition machine = Blank(EquipmentType::Shelf);
  machine.mName = Text(item, "name");
  machine.mMainImage = Id(item, "main_img", machine);
  machine.mGlobalRect = GlobalRect(item);
  machine.mMainRect = machine.mGlobalRect;
  machine.mWalkPoint = Int(item, "associate_point");
  machine.mPurchasePoints = Int(item, "purchase_points");
  machine.mZeriPoint = ParseEnvPoint(Text(item, "zeri_pt"), "zeri_pt");
  machine.mFlash = Int(item, "flash") != 0;
  Ownership(item, machine);
  machine.mRenderAfter = Int(item, "render_after");
  return machine;
}

// Every kind of machine: its element, and how it is read. Most kinds start blank and read
// what their element gives, the same reader serving a re-read onto an existing machine;
// trash and shelves are only ever made whole from their element.
struct EquipmentKind {
  const char* element;
  EquipmentType type;
  // In each table entry exactly one of read and load is set; CreateEquipment prefers load, and
  // ReadEquipment needs read.
  void (*read)(const ElementAttributes& item, EquipmentDefinition& machine);
  EquipmentDefinition (*load)(const ElementAttributes& item);
};

// Each of the eight EquipmentType values has exactly one entry, so the lookups by type and by
// element name never meet a duplicate.
const EquipmentKind kEquipmentKinds[] = {
    {"Froster", EquipmentType::Froster, ReadLayerMachine, nullptr},
    {"Decoration", EquipmentType::Decoration, ReadLayerMachine, nullptr},
    {"Trash", EquipmentType::Trash, nullptr, LoadTrash},
    {"Shelf", EquipmentType::Shelf, nullptr, LoadShelf},
    {"CookieOven", EquipmentType::CookieOven, ReadCookieOven, nullptr},
    {"ZeriOven", EquipmentType::ZeriOven, ReadZeriOven, nullptr},
    {"DisplayCase", EquipmentType::DisplayCase, ReadDisplayCase, nullptr},
    {"TVSet", EquipmentType::TVSet, ReadTVSet, nullptr},
};

// A linear search; a value outside the enum, such as static_cast<EquipmentType>(0), gives null.
const EquipmentKind* KindOf(EquipmentType type) {
  for (const EquipmentKind& kind : kEquipmentKinds)
    if (kind.type == type)
      return &kind;
  return nullptr;
}

} // namespace

// The name must match exactly, case included; on false, type is left untouched.
bool EquipmentTypeOfElement(const std::string& elementName, EquipmentType& type) {
  for (const EquipmentKind& kind : kEquipmentKinds) {
    if (elementName == kind.element) {
      type = kind.type;
      return true;
    }
  }
  return false;
}

const char* EquipmentElementName(EquipmentType type) {
  const EquipmentKind* kind = KindOf(type);
  return kind ? kind->element : "";
}

// A type with no table entry yields a blank record of that type with no attribute read.
EquipmentDefinition CreateEquipment(EquipmentType type, const ElementAttributes& item) {
  const EquipmentKind* kind = KindOf(type);
  if (kind && kind->load)
    return kind->load(item);
  EquipmentDefinition machine = Blank(type);
  if (kind && kind->read)
    kind->read(item, machine);
  return machine;
}

// The machine is left untouched when false is returned; the type passed is not compared with
// machine.mType.
bool ReadEquipment(EquipmentType type, const ElementAttributes& item,
                   EquipmentDefinition& machine) {
  const EquipmentKind* kind = KindOf(type);
  if (!kind || !kind->read)
    return false;
  kind->read(item, machine);
  return true;
}

// Checks run in a fixed order and the first failure is the only one returned. The time test is
// written as a negation so that a NaN time fails it too.
std::string EquipmentProblem(const EquipmentDefinition& machine) {
  const EquipmentType type = machine.mType;
  // Shelves and display cases never run a work cycle; every other machine divides by it.
  const bool timed = type != EquipmentType::Shelf && type != EquipmentType::DisplayCase;
  if (timed && !(std::isfinite(machine.mTotalTime) && machine.mTotalTime > 0.0f))
    return "has no positive work \"time\"";
  if (type == EquipmentType::Trash && (machine.mMainImageColumns < 1 || machine.mMainImageRows < 1))
    return "needs positive cel counts \"wc\" and \"hc\"";
  // Tested only when "noise_anim_count" was read, that is when mSecondImageRows holds a value.
  if (machine.mSecondImageRows && *machine.mSecondImageRows < 1)
    return "needs a positive \"noise_anim_count\"";
  for (const FormDefinition& form : machine.mForms)
    if (form.mAnimImage != RESOURCE_ID_MAX && (form.mAnimRows < 1 || form.mAnimColumns < 1))
      return "has a form \"" + form.mName +
             "\" whose \"count_anim\" and \"count_anim_vert\" are not positive";
  // Machines that no upgrade can raise are never bought: at a career day's start they
  // would be taken away.
  const bool upgradable =
      type != EquipmentType::Trash && type != EquipmentType::Shelf && !machine.mGuid.empty();
  // Example: a Froster with a guid and step 0 passes as upgradable; a Trash or Shelf with step 0
  // fails whatever its guid.
  if (machine.mUpgradeStep < 1 && !upgradable)
    return "is present from the start but lacks upgr_step=\"1\"";
  if (type == EquipmentType::TVSet && machine.mForms.empty())
    return "has no programme (\"Form\")";
  return "";
}
