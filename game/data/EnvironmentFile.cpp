/*
 * Parses an environment file start element by start element, matching each by its parent path and
 * tag. Layers are appended, animations attach to the last layer, machines are built from their
 * attributes, and forms go to the last machine. After parsing, each machine this load added is
 * checked; unusable ones are reported and dropped, and every layer's machine indexes are remapped
 * through newIndex so they stay valid. Upgrades later change machines already read, applying an
 * entry only when the changed copy stays usable. Report and Refuse both keep their text in
 * mMessages; only Refuse makes a required file unusable.
 */
#include "game/data/EnvironmentFile.h"

#include "game/data/DataError.h"
#include "game/data/SaveFormats.h"
#include "lark/resources/XMLParser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A missing attribute yields the static empty string, so the returned reference stays valid after
// the call.
const std::string& Text(const ElementAttributes& item, const char* name) {
  static const std::string kEmpty;
  auto it = item.find(name);
  return it == item.end() ? kEmpty : it->second;
}

float Float(const ElementAttributes& item, const char* name) {
  return ReadMachineFloat(Text(item, name), name);
}

int Int(const ElementAttributes& item, const char* name) {
  return ReadMachineInt(Text(item, name), name);
}

// Points each ended by ";", x and y separated by ","; text after the last ";" is ignored.
std::vector<Lark::Point> ParseCurve(const std::string& text) {
  std::vector<Lark::Point> points;
  size_t start = 0;
  // Example: "1,2;3,4;5" gives (1,2) and (3,4); the trailing "5" has no ";" and is dropped. The
  // int cast truncates fractional coordinates toward zero.
  for (size_t end = text.find(';'); end != std::string::npos; end = text.find(';', start)) {
    const Lark::FPoint point = ParseEnvPoint(text.substr(start, end - start), "curve");
    points.push_back({static_cast<int>(point.mX), static_cast<int>(point.mY)});
    start = end + 1;
  }
  return points;
}

// The machine kind an element stands for at its path.
bool MachineAt(const std::string& path, const std::string& name, EquipmentType& type) {
  // Only these path and tag pairs are machines, so a Froster anywhere but directly under Frosters
  // is ignored; the type comes from EquipmentTypeOfElement.
  static const std::pair<const char*, const char*> kPlaces[] = {
      {"Frosters", "Froster"},      {"Decorations", "Decoration"}, {"OtherStuff", "Trash"},
      {"OtherStuff", "CookieOven"}, {"OtherStuff", "DisplayCase"}, {"OtherStuff", "TVSet"},
      {"Shelfs", "Shelf"},          {"ZeriOvens", "ZeriOven"},
  };
  for (const auto& [where, what] : kPlaces)
    if (path == where && name == what)
      return EquipmentTypeOfElement(name, type);
  return false;
}

// Whether a "Form" or "FormShelf" element belongs to a machine at its path.
bool FormAt(const std::string& path, const std::string& name) {
  // A CookieOven or DisplayCase takes FormShelf children, the other listed machines take Form.
  static const std::pair<const char*, const char*> kPlaces[] = {
      {"Frosters/Froster", "Form"},           {"Decorations/Decoration", "Form"},
      {"OtherStuff/CookieOven", "FormShelf"}, {"OtherStuff/DisplayCase", "FormShelf"},
      {"OtherStuff/TVSet", "Form"},           {"ZeriOvens/ZeriOven", "Form"},
  };
  for (const auto& [where, what] : kPlaces)
    if (path == where && name == what)
      return true;
  return false;
}

constexpr float kMaxAnimationSeconds = 86400.0f;

// The checks run in order and the first failing one is returned; "" means usable. The time test is
// written as a negated range so that a NaN time fails too.
std::string AnimationProblem(const ImageAnimationDefinition& animation) {
  if (animation.mCount < 1)
    return "needs a positive cel \"count\"";
  if (animation.mCurve.empty())
    return "needs at least one point in its \"curve\"";
  // Times are seconds; a damaged one would run the animation's clocks out of range.
  for (float time : {animation.mTiming, animation.mTime, animation.mStartTime})
    if (!(time >= 0.0f && time <= kMaxAnimationSeconds))
      return "needs \"timing\", \"time\" and \"starttime\" of 0 to " +
             std::to_string(static_cast<int>(kMaxAnimationSeconds)) + " seconds";
  if (animation.mCount > kMaxMachineNumber)
    return "has a cel \"count\" beyond " + std::to_string(kMaxMachineNumber);
  // The moving kinds divide by their period.
  if (animation.mType != "daylight" && !(std::isfinite(animation.mTime) && animation.mTime > 0.0f))
    return "needs a positive period \"time\"";
  return "";
}

// The element as a report names it: its tag, and the name or image that tells it apart.
std::string Element(const std::string& element, const std::string& name) {
  // Example: ("Froster", "big") gives Froster "big"; an empty name gives only the tag.
  return name.empty() ? element : element + " \"" + name + "\"";
}

// Keeps first-read order and ignores a kind already listed.
void AddUnique(std::vector<int>& list, int kind) {
  if (std::find(list.begin(), list.end(), kind) == list.end())
    list.push_back(kind);
}

} // namespace

bool EnvironmentFile::Load(const std::string& fileName, const ConfigSource& config) {
  std::string text;
  if (!config.ReadText(fileName, text)) {
    Report(fileName, 0, "", config.MissingText(fileName));
    return false;
  }
  LoadText(text, fileName);
  return true;
}

void EnvironmentFile::LoadText(const std::string& text, const std::string& fileName) {
  // Only the offers are reset; layers, machines and messages accumulate across loads, and firstNew
  // marks where this load's machines begin.
  mOfferedCakes.clear();
  mOfferedFrosts.clear();
  mOfferedDecorations.clear();
  const size_t firstNew = mObjects.size();
  // lines[i] is the source line of mObjects[firstNew + i], kept for the reports made after
  // parsing.
  std::vector<int> lines;

  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  while (parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart)
      continue;
    const std::string& path = item.section;
    const std::string& name = item.value;
    EquipmentType type;
    // A fresh check for each element; the problems Take returns after the element is read become
    // refusals naming that element.
    MachineNumberCheck numbers;
    if (path == "RenderBackground" && name == "Image") {
      BackgroundImageDefinition layer;
      std::vector<std::string> unknown;
      layer.mImage = ReadResourceName(Text(item.attributes, "img"), unknown);
      for (const std::string& bad : unknown)
        Report(fileName, parser.line, name, "\"" + bad + "\" is no image; nothing is drawn for it");
      layer.mX = Int(item.attributes, "x");
      layer.mY = Int(item.attributes, "y");
      // The layer's flash is set only when the attribute is given, so an absent one keeps the
      // default.
      if (!Text(item.attributes, "flash").empty())
        layer.mFlash = Int(item.attributes, "flash") != 0;
      mLayers.push_back(std::move(layer));
    } else if (path == "RenderBackground/Image" && name == "ImageAnimation") {
      ImageAnimationDefinition animation;
      std::vector<std::string> unknown;
      const std::string& imageName = Text(item.attributes, "img");
      animation.mImage = ReadResourceName(imageName, unknown);
      animation.mTiming = Float(item.attributes, "timing");
      animation.mCount = Int(item.attributes, "count");
      animation.mTime = Float(item.attributes, "time");
      animation.mStartTime = Float(item.attributes, "starttime");
      animation.mCurve = ParseCurve(Text(item.attributes, "curve"));
      animation.mType = Text(item.attributes, "type");
      // Sums each segment's straight length in doubles; example: points (0,0), (3,4), (3,10) give
      // 5 + 6 = 11.
      for (size_t i = 1; i < animation.mCurve.size(); ++i) {
        const double dx = animation.mCurve[i].mX - animation.mCurve[i - 1].mX;
        const double dy = animation.mCurve[i].mY - animation.mCurve[i - 1].mY;
        animation.mPathLength += static_cast<float>(std::sqrt(dx * dx + dy * dy));
      }
      const std::string& flash = Text(item.attributes, "flash");
      // A flash of 1 or more tints the animation and any other given value retires it; without the
      // attribute both stay false.
      if (!flash.empty()) {
        animation.mTinted = Int(item.attributes, "flash") >= 1;
        animation.mRetired = !animation.mTinted;
      }
      std::string problem = AnimationProblem(animation);
      // An unknown image name is the problem only when the animation is otherwise sound, so the
      // first problem found is the one reported.
      if (problem.empty() && !unknown.empty())
        problem = "names no image";
      if (!problem.empty())
        Report(fileName, parser.line, Element(name, imageName), problem + "; it was left out");
      else if (!mLayers.empty())
        mLayers.back().mAnimations.push_back(std::move(animation));
    } else if (MachineAt(path, name, type)) {
      mObjects.push_back(CreateEquipment(type, item.attributes));
      lines.push_back(parser.line);
      // The machine is listed in the layer its mRenderAfter index names, counted over all layers
      // read so far; an out-of-range index leaves it in no layer.
      const int layer = mObjects.back().mRenderAfter;
      if (layer >= 0 && layer < static_cast<int>(mLayers.size()))
        mLayers[static_cast<size_t>(layer)].mObjects.push_back(static_cast<int>(mObjects.size()) -
                                                               1);
    } else if (FormAt(path, name) && !mObjects.empty()) {
      // FormAt matches only the machine paths, and the form goes to the last machine in mObjects;
      // with none, the form is dropped.
      mObjects.back().mForms.push_back(name == "Form" ? LoadForm(item.attributes)
                                                      : LoadFormShelf(item.attributes));
    }
    for (const std::string& problem : numbers.Take())
      Refuse(fileName, parser.line, name, problem);
  }
  // A syntax error ends the loop; what was read before it is still checked and kept, and the
  // refusal makes the file unusable under RequireDataFile.
  if (parser.failed)
    Refuse(fileName, parser.line, "", parser.GetErrorMessage());

  // Leave out the machines that cannot be used, keeping the layers' lists in step.
  std::vector<int> newIndex(mObjects.size());
  // Machines from earlier loads are kept unchecked at their old indexes; only this load's machines
  // are checked.
  std::vector<EquipmentDefinition> kept(std::make_move_iterator(mObjects.begin()),
                                        std::make_move_iterator(mObjects.begin() + firstNew));
  for (size_t i = 0; i < firstNew; ++i)
    newIndex[i] = static_cast<int>(i);
  for (size_t i = firstNew; i < mObjects.size(); ++i) {
    EquipmentDefinition& machine = mObjects[i];
    const std::string problem = EquipmentProblem(machine);
    if (!problem.empty()) {
      Report(fileName, lines[i - firstNew],
             Element(EquipmentElementName(machine.mType), machine.mName),
             problem + "; it was left out");
      // -1 makes the layer lists forget the machine; kept ones map to their new position, e.g.
      // with one earlier machine and the first new one dropped, the second new one moves from
      // index 2 to 1.
      newIndex[i] = -1;
      continue;
    }
    ReportUnknownNames(machine, fileName, lines[i - firstNew],
                       Element(EquipmentElementName(machine.mType), machine.mName));
    // Only machines that are kept register their form kinds as offers.
    for (const FormDefinition& form : machine.mForms)
      Register(machine.mType, form.mKind);
    newIndex[i] = static_cast<int>(kept.size());
    kept.push_back(std::move(machine));
  }
  mObjects = std::move(kept);
  // Every layer is rewritten, those of earlier loads too, whose indexes map to themselves.
  for (BackgroundImageDefinition& layer : mLayers) {
    std::vector<int> objects;
    for (int index : layer.mObjects)
      if (newIndex[static_cast<size_t>(index)] >= 0)
        objects.push_back(newIndex[static_cast<size_t>(index)]);
    layer.mObjects = std::move(objects);
  }
}

void EnvironmentFile::ApplyUpgrades(const std::vector<OwnedUpgrade>& upgrades,
                                    const UpgradesFile& file, bool registerOffers,
                                    AvatarUpgrade* avatar) {
  for (const OwnedUpgrade& upgrade : upgrades)
    ApplyUpgrade(upgrade, file, registerOffers, avatar);
}

void EnvironmentFile::ApplyUpgrade(const OwnedUpgrade& upgrade, const UpgradesFile& file,
                                   bool registerOffers, AvatarUpgrade* avatar) {
  // Every machine with the guid gets the upgrade's blink, but target ends on the last of them, and
  // only that one receives the entries.
  EquipmentDefinition* target = nullptr;
  for (EquipmentDefinition& machine : mObjects) {
    if (machine.mGuid != upgrade.mGuid)
      continue;
    // The machine's flash follows the upgrade either way, while its forms are only ever switched
    // on here.
    machine.mFlash = upgrade.mFlash;
    if (upgrade.mFlash)
      for (FormDefinition& form : machine.mForms)
        form.mFlash = true;
    target = &machine;
  }
  for (const UpgradeEntry& entry : file.mEntries) {
    // Entries above the owned step are skipped; the others apply in file order, so a later entry
    // overwrites what an earlier one set.
    if (entry.mGuid != upgrade.mGuid || entry.mStep > upgrade.mStep)
      continue;
    EquipmentType type;
    const bool machineKind = EquipmentTypeOfElement(entry.mKind, type);
    // Avatar entries apply even when no machine has the guid.
    if (entry.mKind == "Avatar" && avatar)
      ReadAvatarUpgrade(entry.mAttributes, *avatar);
    if (!target)
      continue;
    // Changes go to a copy so that an entry that would make the machine unusable can be discarded.
    EquipmentDefinition changed = *target;
    std::vector<int> newKinds;
    if (machineKind)
      ReadEquipment(type, entry.mAttributes, changed);
    for (const UpgradeEntry::Child& child : entry.mChildren) {
      if (child.mKind == "FormShelf") {
        changed.mForms.push_back(LoadFormShelf(child.mAttributes));
        continue;
      }
      // A Form child replaces any form of its kind and takes the upgrade's blink when it has none
      // of its own; FormShelf children are appended and replace nothing.
      FormDefinition form = LoadForm(child.mAttributes);
      if (!form.mFlash)
        form.mFlash = upgrade.mFlash;
      std::erase_if(changed.mForms,
                    [&](const FormDefinition& old) { return old.mKind == form.mKind; });
      changed.mForms.push_back(form);
      newKinds.push_back(form.mKind);
    }
    const std::string problem = EquipmentProblem(changed);
    // An entry is refused only when it would break a machine that was usable; a machine that
    // already fails its check takes the change.
    if (!problem.empty() && EquipmentProblem(*target).empty()) {
      Report(file.mFileName, 0,
             entry.mKind + " of upgrade \"" + upgrade.mGuid + "\" step " +
                 std::to_string(entry.mStep),
             problem + "; it was not applied");
      continue;
    }
    *target = std::move(changed);
    ReportUnknownNames(*target, file.mFileName, 0,
                       entry.mKind + " of upgrade \"" + upgrade.mGuid + "\"");
    // Only the kinds of the machines that offer them: a TV set's channels are no orders.
    EquipmentType offering;
    // Offers are registered by the entry's own kind, and only for the Form kinds this entry added.
    if (registerOffers && EquipmentTypeOfElement(entry.mKind, offering))
      for (int kind : newKinds)
        Register(offering, kind);
  }
}

void EnvironmentFile::Report(const std::string& file, int line, const std::string& element,
                             const std::string& problem) {
  mMessages.push_back(DataErrorText(file, line, element, problem));
  ReportDataError(mMessages.back());
}

void EnvironmentFile::Refuse(const std::string& file, int line, const std::string& element,
                             const std::string& problem) {
  mMessages.push_back(DataErrorText(file, line, element, problem));
  // Unlike Report, this counts the file unusable when a RequireDataFile is running around the
  // load.
  ReportDataRefusal(mMessages.back());
}

void EnvironmentFile::ReportUnknownNames(EquipmentDefinition& machine, const std::string& file,
                                         int line, const std::string& element) {
  // The names are moved out and the vector cleared, since a moved-from vector has unspecified
  // contents; a second call then reports nothing again.
  std::vector<std::string> names = std::move(machine.mUnknownNames);
  machine.mUnknownNames.clear();
  for (FormDefinition& form : machine.mForms) {
    names.insert(names.end(), form.mUnknownNames.begin(), form.mUnknownNames.end());
    form.mUnknownNames.clear();
  }
  for (const std::string& name : names)
    Report(file, line, element,
           "\"" + name + "\" is no resource; nothing is drawn or played for it");
}

// Other machine kinds offer nothing; AddUnique keeps each kind once per list.
void EnvironmentFile::Register(EquipmentType type, int kind) {
  if (type == EquipmentType::ZeriOven)
    AddUnique(mOfferedCakes, kind);
  else if (type == EquipmentType::Froster)
    AddUnique(mOfferedFrosts, kind);
  else if (type == EquipmentType::Decoration)
    AddUnique(mOfferedDecorations, kind);
}
