/*
 * Loads customer kinds, gnome kinds and the shared hearts animation from a "Customers" XML file
 * into the catalog, and picks kinds by id, by guid or by weighted chance. Load reads the text
 * through ConfigSource, parses it, and walks the root's children in order. HeartAnimation elements
 * fill a working hearts row that each later Customer copies, while ReadCustomer and ReadGnome
 * build kinds whose Image strips come through ReadStrips and ReadStrip. New kinds are collected
 * locally and joined to mTypes and mGnomeTypes only when the whole file is accepted. SetChances
 * turns percentages into running totals for PickByChance and CloneRandom.
 */
#include "game/data/CustomerCatalog.h"

#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/SavePack.h"
#include "lark/base/Common.h"
#include "lark/graphics/Image.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// One state's strip as an "Image" element gives it, with the picture's name.
struct Strip : CustomerStrip {
  // These defaults give a strip with no picture id, a single cel and scale 1.
  Strip() {
    mImageId = -1;
    mCols = 1;
    mRows = 1;
    mScale = 1;
  }
  // The picture's name; gnomes store it per state.
  std::string name;
};

// A resource named by an attribute; the id's global is its object (null until fetched).
bool ReadResource(AttributeReader& reader, const char* name, ResourceId& id) {
  // An absent attribute reads as "" and is looked up like any other text, so it is refused as
  // naming no resource.
  std::string text = reader.Text(name);
  if (!FindResourceId(text, id)) {
    reader.Fail(std::string("\"") + name + "\" names no resource: \"" + text + "\"");
    return false;
  }
  return true;
}

// Reads the loader's state names ("ID_NORMAL"...) as an index; -1 for another word.
int StateIndex(const std::string& word, const char* const* names, int count) {
  // A linear scan with an exact, case-sensitive match; the first equal name wins.
  for (int i = 0; i < count; ++i)
    if (word == names[i])
      return i;
  return -1;
}

// The "Image" element of a state, with its "Timing" and "Sequence" children. Its attributes
// are all required. Reports through reader or a child's reader; false when refused.
bool ReadStrip(const std::string& file, const TiXmlElement& element, Strip& strip) {
  AttributeReader reader(file, element);
  const std::string picture = reader.RequiredText("img");
  // A picture beyond the ids is drawn by its name; it has no id.
  if (reader.Ok() && !IsPictureName(picture))
    reader.Fail("\"img\" names no picture: \"" + picture + "\"");
  if (reader.Ok()) {
    const ResourceId id = ResourceNameToId(picture);
    // RESOURCE_ID_MAX becomes -1, the strip's value for no id.
    strip.mImageId = id == RESOURCE_ID_MAX ? -1 : int(id);
    strip.mImage = ImageByName(picture);
    strip.name = picture;
  }
  strip.mCols = reader.RequiredInt("cols", 1, kMaxDataCount);
  strip.mRows = reader.RequiredInt("rows", 1, kMaxDataCount);
  // Offsets are read as whole pixels within ±kMaxDataCoordinate and stored as floats.
  strip.mOffset = {float(reader.RequiredInt("xdec", -kMaxDataCoordinate, kMaxDataCoordinate)),
                   float(reader.RequiredInt("ydec", -kMaxDataCoordinate, kMaxDataCoordinate))};
  // scale must be positive, from 0.0001 to 100.
  strip.mScale = reader.RequiredFloat("scale", 0.0001f, 100.0f);
  // The strip's own attributes are checked before any child is read, so a Sequence is only checked
  // against an accepted mRows.
  if (!reader.Ok()) {
    ReportDataError(reader.Error());
    return false;
  }
  for (const TiXmlElement* child = element.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    AttributeReader childReader(file, *child);
    std::string name = child->Value();
    if (name == "Timing") {
      FrameTiming timing;
      timing.mFrameStart = childReader.RequiredInt("framestart", 0, kMaxDataCount);
      timing.mFrameEnd = childReader.RequiredInt("frameend", 0, kMaxDataCount);
      float seconds = childReader.RequiredFloat("time", 0, float(kMaxDataSeconds));
      // frameend must be above framestart, so the division below never has a zero or negative
      // divisor.
      if (childReader.Ok() && timing.mFrameEnd <= timing.mFrameStart)
        childReader.Fail("\"frameend\" " + std::to_string(timing.mFrameEnd) +
                         " does not come after \"framestart\" " +
                         std::to_string(timing.mFrameStart));
      // The time covers the whole run: time 1.0 over frames 0 to 4 gives 0.25 seconds per frame.
      timing.mSecondsPerFrame =
          childReader.Ok() ? seconds / float(timing.mFrameEnd - timing.mFrameStart) : 0;
      strip.mTimings.push_back(timing);
    } else if (name == "Sequence") {
      // "frames" is a plain list: a ',' between cel numbers, each within the strip.
      std::string frames = childReader.RequiredText("frames");
      // A value "0, 2,1" splits at each comma into "0", " 2" and "1"; each piece is trimmed,
      // parsed, and must be at least 0 and below mRows.
      size_t start = 0;
      while (childReader.Ok()) {
        size_t comma = frames.find(',', start);
        // For the last piece comma is npos, which substr takes as running to the end.
        std::string piece =
            frames.substr(start, comma == std::string::npos ? comma : comma - start);
        int frame = 0;
        if (!Lark::StringToInt(Lark::Trim(piece), &frame) || frame < 0 || frame >= strip.mRows)
          childReader.Fail("\"frames\" entry \"" + piece + "\" is not a cel of the strip's " +
                           std::to_string(strip.mRows) + " rows");
        strip.mSequence.push_back(frame);
        if (comma == std::string::npos)
          break;
        start = comma + 1;
      }
    }
    // A bad Timing or Sequence refuses the whole strip; children with other names are passed over
    // unchecked.
    if (!childReader.Ok()) {
      ReportDataError(childReader.Error());
      return false;
    }
  }
  // Readers take the sequence from the back.
  std::reverse(strip.mSequence.begin(), strip.mSequence.end());
  // The grid is written onto the image object itself, so the last strip read for a picture sets
  // its cols and rows.
  if (strip.mImage) {
    strip.mImage->mNumCols = strip.mCols;
    strip.mImage->mNumRows = strip.mRows;
  }
  return true;
}

// Reads every "Image" child whose "id" is one of the state names into strips; each state
// must be given exactly once.
template <size_t N>
bool ReadStrips(const std::string& file, const TiXmlElement& element, const char* const (&names)[N],
                std::array<Strip, N>& strips) {
  // given marks each state seen; a second Image for a state refuses the kind, and so does any
  // state still unmarked at the end.
  std::array<bool, N> given{};
  for (const TiXmlElement* image = element.FirstChildElement("Image"); image;
       image = image->NextSiblingElement("Image")) {
    AttributeReader reader(file, *image);
    std::string word = reader.RequiredText("id");
    int state = StateIndex(word, names, int(N));
    if (reader.Ok() && state < 0) {
      // A picture of a state no kind has is skipped whole; the rest of the kind stands.
      std::string known;
      for (const char* n : names)
        known += std::string(known.empty() ? "" : ", ") + n;
      // A skipped picture is reported but does not fail the load; an "id" of "ID_SAD" on a
      // customer is reported with the five accepted names.
      reader.Fail("\"id\" is \"" + word + "\", not one of " + known + "; the picture is skipped");
      ReportDataError(reader.Error());
      continue;
    } else if (reader.Ok() && given[size_t(state)]) {
      reader.Fail("a second picture for " + word);
    }
    if (!reader.Ok()) {
      ReportDataError(reader.Error());
      return false;
    }
    // Marked before ReadStrip; a failing strip refuses the kind anyway.
    given[size_t(state)] = true;
    if (!ReadStrip(file, *image, strips[size_t(state)]))
      return false;
  }
  for (size_t i = 0; i < N; ++i) {
    if (!given[i]) {
      // A missing state is reported at the parent element's row.
      ReportDataError(DataErrorText(file, element.Row(), element.Value(),
                                    std::string("no Image for ") + names[i]));
      return false;
    }
  }
  return true;
}

// A name's position in these lists is its index in the kind's strip arrays, so the order matters.
const char* const kCustomerStateNames[] = {"ID_NORMAL", "ID_MENU", "ID_HAPPY", "ID_BORED",
                                           "ID_EATING"};
const char* const kGnomeStateNames[] = {"ID_LINE", "ID_SMACK"};
const char* const kHeartSlotNames[] = {"heart", "in", "out", "flyin", "flyout"};

// One "HeartAnimation" element into a slot of the working hearts row.
bool ReadHeartSlot(const std::string& file, const TiXmlElement& element, HeartAnimation& hearts) {
  AttributeReader reader(file, element);
  std::string word = reader.RequiredText("id");
  // img is read here only so that a missing value is reported as missing; ReadResource reads it
  // again below.
  reader.RequiredText("img");
  int count = reader.RequiredInt("count", 1, kMaxDataCount);
  int slot = StateIndex(word, kHeartSlotNames, HeartAnimation::kSlots);
  if (reader.Ok() && slot < 0)
    reader.Fail("\"id\" is \"" + word + "\", not one of heart, in, out, flyin, flyout");
  ResourceId id;
  if (reader.Ok() && ReadResource(reader, "img", id)) {
    Lark::Image* image = ResourceImage(id);
    if (image) {
      image->mNumCols = 1;
      // count sets the rows of a one-column image, one cel per row.
      image->mNumRows = count;
    }
    // A later HeartAnimation with the same id replaces this slot.
    hearts.mSlotImages[size_t(slot)] = image;
    hearts.mSlotPositions[size_t(slot)] = {
        float(reader.Int("x", 0, -kMaxDataCoordinate, kMaxDataCoordinate)),
        float(reader.Int("y", 0, -kMaxDataCoordinate, kMaxDataCoordinate))};
  }
  // A slot that cannot be used is skipped; the hearts row keeps the slots that can.
  if (!reader.Ok())
    ReportDataError(reader.Error() + "; the slot is skipped");
  // Always true, so the load never stops on a hearts slot.
  return true;
}

bool ReadSound(AttributeReader& reader, const char* name, int& sound) {
  // An absent or empty sound keeps the kind's default; only a named but unknown resource is
  // refused.
  if (!reader.Has(name))
    return true;
  ResourceId id;
  if (!ReadResource(reader, name, id))
    return false;
  sound = ResourceSound(id);
  return true;
}

std::unique_ptr<CustomerKind> ReadCustomer(const std::string& file, const TiXmlElement& element,
                                           const HeartAnimation& hearts) {
  // Strips come first, then the Animation and Message children, then the element's own attributes;
  // each stage returns null at its first problem.
  auto kind = std::make_unique<CustomerKind>();
  std::array<Strip, kCustomerStates> strips;
  if (!ReadStrips(file, element, kCustomerStateNames, strips))
    return nullptr;
  for (size_t s = 0; s < strips.size(); ++s)
    kind->mStrips[s] = static_cast<const CustomerStrip&>(strips[s]);
  for (const TiXmlElement* child = element.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    AttributeReader reader(file, *child);
    std::string name = child->Value();
    if (name == "Animation") {
      std::string problem;
      if (!ReadPointList(reader.RequiredText("curve"), kind->mCurve, problem) && reader.Ok())
        reader.Fail("\"curve\": " + problem);
      kind->mCurveTime = reader.RequiredFloat("time", 0, float(kMaxDataSeconds));
      kind->mCurveLength = 0;
      // mCurveLength is the polyline's length: points (0,0), (3,4) and (3,10) give 5 + 6 = 11.
      for (size_t i = 1; i < kind->mCurve.size(); ++i)
        kind->mCurveLength += std::hypot(kind->mCurve[i].first - kind->mCurve[i - 1].first,
                                         kind->mCurve[i].second - kind->mCurve[i - 1].second);
    } else if (name == "Message") {
      std::string xtime = reader.RequiredText("xtime");
      // xtime is a word or a number: "atstart" stores -1, "atserved" stores 0, and any other text
      // must be 1 to 86400 seconds.
      if (xtime == "atstart")
        kind->mMessageTime = -1;
      else if (xtime == "atserved")
        kind->mMessageTime = 0;
      else
        kind->mMessageTime = reader.RequiredInt("xtime", 1, kMaxDataSeconds);
    }
    if (!reader.Ok()) {
      ReportDataError(reader.Error());
      return nullptr;
    }
  }
  // The element's own attributes: an empty one keeps the default.
  AttributeReader reader(file, element);
  if (reader.Has("name"))
    kind->mName = reader.Text("name");
  // Each optional value falls back to the kind's current default when absent or refused; a refusal
  // still fails the kind below.
  kind->mStartHearts = reader.Int("start_hearts", kind->mStartHearts, 0, kMaxDataCount);
  kind->mMaxHearts = reader.Int("max_hearts", kind->mMaxHearts, 1, kMaxDataCount);
  kind->mPatience = reader.Int("patience", kind->mPatience, 0, kMaxDataSeconds);
  kind->mTip = reader.Int("tip", kind->mTip, 0, kMaxDataMoney);
  kind->mCookieHearts = reader.Int("cookie", kind->mCookieHearts, -kMaxDataCount, kMaxDataCount);
  kind->mMenuTime = reader.Float("menu", kind->mMenuTime, 0, float(kMaxDataSeconds));
  kind->mMenuHearts = reader.Int("menu_hearts", kind->mMenuHearts, -kMaxDataCount, kMaxDataCount);
  kind->mId = reader.RequiredInt("id", 0);
  kind->mGuid = reader.Text("guid");
  // max_layers is limited to 2 to 5.
  kind->mMaxLayers = reader.Int("max_layers", kind->mMaxLayers, 2, 5);
  std::string problem;
  // Both lists are read into mBonusRules, with a first argument of 0 for "tv" and 1 for
  // "xtrahearts".
  if (reader.Ok() && !ReadBonusRules(0, reader.Text("tv"), kind->mBonusRules, problem))
    reader.Fail("\"tv\": " + problem);
  if (reader.Ok() && !ReadBonusRules(1, reader.Text("xtrahearts"), kind->mBonusRules, problem))
    reader.Fail("\"xtrahearts\": " + problem);
  // The menu time counts down to 0 to bring the order bubble; at 0 it would never start.
  if (reader.Ok() && kind->mMenuTime <= 0)
    reader.Fail("\"menu\" is " + reader.Text("menu") + ", it must be above 0");
  if (reader.Ok() && kind->mStartHearts > kind->mMaxHearts)
    reader.Fail("\"start_hearts\" " + std::to_string(kind->mStartHearts) +
                " is above \"max_hearts\" " + std::to_string(kind->mMaxHearts));
  if (reader.Ok())
    ReadSound(reader, "sound_angry", kind->mAngrySound);
  if (reader.Ok())
    ReadSound(reader, "sound_happy", kind->mHappySound);
  if (!reader.Ok()) {
    ReportDataError(reader.Error());
    return nullptr;
  }
  // The hearts row is copied as it stands now, so only HeartAnimation elements above this Customer
  // in the file reach it.
  kind->mHearts = hearts;
  // Just below mStartHearts + 1 hearts.
  kind->mMood = kind->mPatience != 0
                    ? float(kind->mPatience) * float(kind->mStartHearts + 1) - 0.01f
                    : float(kind->mStartHearts + 1) * 100.0f - 0.01f;
  return kind;
}

std::unique_ptr<GnomeKind> ReadGnome(const std::string& file, const TiXmlElement& element) {
  auto gnome = std::make_unique<GnomeKind>();
  AttributeReader reader(file, element);
  // steal_frame and avatar_smack are checked before the strips are read; the guid is read last and
  // sets the target type.
  gnome->mStealFrame = reader.RequiredInt("steal_frame", 0, kMaxDataCount);
  gnome->mAvatarSmack =
      reader.RequiredFloat("avatar_smack", -float(kMaxDataCoordinate), float(kMaxDataCoordinate));
  if (!reader.Ok()) {
    ReportDataError(reader.Error());
    return nullptr;
  }
  std::array<Strip, GnomeKind::kStates> strips;
  if (!ReadStrips(file, element, kGnomeStateNames, strips))
    return nullptr;
  for (size_t s = 0; s < strips.size(); ++s) {
    gnome->mImage[s] = strips[s].mImage;
    gnome->mImageIds[s] = strips[s].mImageId;
    gnome->mImageNames[s] = strips[s].name;
    gnome->mCols[s] = strips[s].mCols;
    gnome->mRows[s] = strips[s].mRows;
    gnome->mOffset[s] = strips[s].mOffset;
    gnome->mScale[s] = strips[s].mScale;
    gnome->mTimings[s] = strips[s].mTimings;
    gnome->mSequences[s] = strips[s].mSequence;
  }
  gnome->mName = reader.Text("name");
  gnome->mId = reader.Int("id", 0);
  gnome->mGuid = reader.RequiredText("guid");
  // Only these three guids are accepted, each mapped to a fixed target type.
  if (gnome->mGuid == "froster")
    gnome->mTargetType = 1;
  else if (gnome->mGuid == "decorator")
    gnome->mTargetType = 2;
  else if (gnome->mGuid == "cakeoven")
    gnome->mTargetType = 6;
  else if (reader.Ok())
    reader.Fail("\"guid\" is \"" + gnome->mGuid + "\", not one of froster, decorator, cakeoven");
  // mRows[0] is the ID_LINE strip's rows; with 8 rows, steal_frame must be 0 to 7.
  if (reader.Ok() && gnome->mStealFrame >= gnome->mRows[0])
    reader.Fail("\"steal_frame\" " + std::to_string(gnome->mStealFrame) +
                " is past the raiding strip's " + std::to_string(gnome->mRows[0]) + " rows");
  if (!reader.Ok()) {
    ReportDataError(reader.Error());
    return nullptr;
  }
  return gnome;
}

} // namespace

CustomerCatalog::CustomerCatalog() = default;

CustomerCatalog::~CustomerCatalog() = default;

bool CustomerCatalog::Load(const ConfigSource& config, const std::string& fileName) {
  std::string text;
  if (!config.ReadText(fileName, text)) {
    ReportDataError(DataErrorText(fileName, 0, "", config.MissingText(fileName)));
    return false;
  }
  TiXmlDocument document;
  if (!ParseDataDocument(fileName, text, document))
    return false;
  const TiXmlElement* root = document.RootElement();
  if (!root || std::string(root->Value()) != "Customers") {
    ReportDataError(DataErrorText(fileName, root ? root->Row() : 0, root ? root->Value() : "",
                                  "the root element is not Customers"));
    return false;
  }
  HeartAnimation hearts;
  std::vector<std::unique_ptr<CustomerKind>> kinds;
  std::vector<std::unique_ptr<GnomeKind>> gnomes;
  std::set<int> ids;
  std::set<std::string> guids;
  // ids and guids start from kinds already loaded, so a later Load refuses a kind that repeats an
  // earlier file's id or guid.
  for (const auto& kind : mTypes) {
    ids.insert(kind->mId);
    if (!kind->mGuid.empty())
      guids.insert(kind->mGuid);
  }
  for (const TiXmlElement* element = root->FirstChildElement(); element;
       element = element->NextSiblingElement()) {
    std::string name = element->Value();
    if (name == "HeartAnimation") {
      if (!ReadHeartSlot(fileName, *element, hearts))
        return false;
    } else if (name == "Customer") {
      std::unique_ptr<CustomerKind> kind = ReadCustomer(fileName, *element, hearts);
      if (!kind)
        return false;
      // Lookups by id and by guid must name one kind.
      std::string twice = !ids.insert(kind->mId).second ? "the id " + std::to_string(kind->mId)
                          : !kind->mGuid.empty() && !guids.insert(kind->mGuid).second
                              ? "the guid \"" + kind->mGuid + "\""
                              : "";
      if (!twice.empty()) {
        ReportDataError(
            DataErrorText(fileName, element->Row(), name, "another customer already has " + twice));
        return false;
      }
      kinds.push_back(std::move(kind));
    } else if (name == "Gnome") {
      std::unique_ptr<GnomeKind> gnome = ReadGnome(fileName, *element);
      if (!gnome)
        return false;
      gnomes.push_back(std::move(gnome));
    }
  }
  // A file holding only hearts and gnomes is refused, and nothing it read is kept.
  if (kinds.empty()) {
    ReportDataError(DataErrorText(fileName, root->Row(), "Customers", "no Customer element"));
    return false;
  }
  for (auto& kind : kinds)
    mTypes.push_back(std::move(kind));
  for (auto& gnome : gnomes)
    mGnomeTypes.push_back(std::move(gnome));
  return true;
}

const CustomerKind* CustomerCatalog::FindById(int id) const {
  // Answers the first kind with the id; Load refuses a repeated id.
  for (const auto& kind : mTypes)
    if (kind->mId == id)
      return kind.get();
  return nullptr;
}

int CustomerCatalog::FindByGuid(const std::string& guid) const {
  // Searches from the back, so the latest kind with the guid wins; answers -1 when no kind has it.
  for (auto it = mTypes.rbegin(); it != mTypes.rend(); ++it)
    if ((*it)->mGuid == guid)
      return (*it)->mId;
  return -1;
}

const CustomerKind* CustomerCatalog::CloneById(int id) const {
  // Negative ids answer null without a search; the catalog's own kind is returned.
  return id < 0 ? nullptr : FindById(id);
}

const CustomerKind* CustomerCatalog::CloneRandom() const {
  if (mChances.empty())
    return nullptr;
  // rand() % 100 draws a value from 0 to 99, which is matched against the running totals.
  return PickByChance(std::rand() % 100);
}

const CustomerKind* CustomerCatalog::PickByChance(int r) const {
  if (mChances.empty())
    return nullptr;
  // The first entry keeps a draw up to its own total; past it, a draw equal to a running
  // total belongs to the entry that starts there. Above the last total: the last entry.
  size_t chosen = mChances.size() - 1;
  // With totals 30, 80 and 100, draws 0 to 30 pick the first entry, 31 to 79 the second, and 80 to
  // 100 the third.
  if (r <= mChances[0].second)
    chosen = 0;
  else
    for (size_t i = 1; i < mChances.size(); ++i)
      if (mChances[i - 1].second <= r && r <= mChances[i].second)
        chosen = i;
  // An entry whose id no kind has gives null.
  return CloneById(mChances[chosen].first);
}

void CustomerCatalog::SetChances(const std::vector<std::pair<int, int>>& pairs) {
  // Each pair is an id and a percent; the stored second value is the running total, so (4,30) and
  // (7,50) become (4,30) and (7,80).
  mChances.clear();
  int sum = 0;
  for (const auto& [id, percent] : pairs) {
    sum += percent;
    mChances.emplace_back(id, sum);
  }
}
