/*
 * Loads the cake catalogue with Lark's streaming XML parser and answers part lookups for the level
 * being played. Load opens a ZeriType for each Zeri element under Cakes and hands the part
 * elements inside it to ReadPart, which checks ids as it goes. The types move into mTypes only
 * after the whole file has proved sound. A level fills the offered lists through the AddOffered
 * calls; FindPart and CountParts reach a cake type only through mOfferedCakes, and ids stay
 * offered until ClearAvailable empties the lists.
 */
#include "game/data/ZeriCatalog.h"

#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "lark/resources/XMLParser.h"

#include <algorithm>

namespace {

// Indexed by ZeriPartKind, so the order must match the enum; these are the kind names used in
// messages.
const char* const kKindNames[] = {"base", "fill", "frosting", "decoration", "cookie"};

// A picture attribute: it must name a resource id. Answers the id and the image the id's
// global holds (null until its group is fetched); -1 when the attribute is absent.
bool ReadPicture(AttributeReader& reader, const char* name, bool required, int& id,
                 Lark::Image*& image) {
  // Both outputs are reset first, so an absent optional picture leaves id -1 and a null image.
  id = -1;
  image = nullptr;
  if (!reader.Has(name)) {
    if (required)
      reader.Fail(std::string("\"") + name + "\" is missing");
    // An absent picture fails only when it is required. Both the missing-picture message and the
    // unknown-name message go to the reader, whose Ok the caller checks.
    return !required;
  }
  ResourceId resource;
  if (!FindResourceId(reader.Text(name), resource)) {
    reader.Fail(std::string("\"") + name + "\" names no resource: \"" + reader.Text(name) + "\"");
    return false;
  }
  id = int(resource);
  image = ResourceImage(resource);
  return true;
}

// Reads one part element of the given kind into type, checking its id's place.
void ReadPart(AttributeReader& reader, int kind, ZeriType& type) {
  ZeriPart part;
  std::vector<ZeriPart>& list = *type.Parts(kind);
  part.mId = reader.RequiredInt("id", 0);
  // Cookies carry no heights, and bases and cookies carry no xDec, which then stays 0. The picture
  // reads' results are seen only through reader.Ok.
  if (kind != ZERI_COOKIE) {
    part.mHeight = reader.Int("height", 0, 0);
    part.mHeightSm = reader.Int("height_sm", 0, 0);
    part.mHeightD = reader.Int("height_d", 0, -kMaxDataCoordinate, kMaxDataCoordinate);
    part.mHeightSmD = reader.Int("height_sm_d", 0, -kMaxDataCoordinate, kMaxDataCoordinate);
  }
  if (kind != ZERI_COOKIE && kind != ZERI_BASE)
    part.mXDec = reader.Int("xDec", 0, -kMaxDataCoordinate, kMaxDataCoordinate);
  ReadPicture(reader, "image", true, part.mImageId, part.mImage);
  ReadPicture(reader, "image_sm", false, part.mImageSmId, part.mImageSm);
  if (!reader.Ok())
    return;
  // Frosts and decorations are looked up by position: their ids are their positions.
  // Other parts are looked up by id: an id twice would hide the second part.
  if ((kind == ZERI_FROST || kind == ZERI_DECORATION) && part.mId != int(list.size())) {
    reader.Fail("a " + std::string(kKindNames[kind]) + " of cake type " + std::to_string(type.mId) +
                " has the id " + std::to_string(part.mId) + ", but its place in the list is " +
                std::to_string(list.size()));
    return;
  }
  // Frosts and decorations reach this check too, but their position check already rules out a
  // repeated id.
  for (const ZeriPart& other : list) {
    if (other.mId == part.mId) {
      reader.Fail("cake type " + std::to_string(type.mId) + " already has a " + kKindNames[kind] +
                  " with the id " + std::to_string(part.mId));
      return;
    }
  }
  list.push_back(part);
}

int PartKindOf(const std::string& element) {
  static const char* const kElements[] = {"ZeriBase", "ZeriFill", "ZeriFrost", "ZeriDecoration",
                                          "ZeriCookie"};
  // The element names are in enum order, so the index found is the kind. Any other element inside
  // a Zeri gives -1 and is skipped by Load.
  for (int kind = 0; kind < 5; ++kind)
    if (element == kElements[kind])
      return kind;
  return -1;
}

void AddOnce(std::vector<int>& list, int id) {
  // This is a linear search, so a repeated offer leaves the list unchanged and the list keeps the
  // order of first offers.
  if (std::find(list.begin(), list.end(), id) == list.end())
    list.push_back(id);
}

} // namespace

const std::vector<ZeriPart>* ZeriType::Parts(int kind) const {
  switch (kind) {
  case ZERI_BASE:
    return &mBases;
  case ZERI_FILL:
    return &mFills;
  case ZERI_FROST:
    return &mFrosts;
  case ZERI_DECORATION:
    return &mDecorations;
  case ZERI_COOKIE:
    return &mCookies;
  default:
    return nullptr;
  }
}

ZeriCatalog::ZeriCatalog() { ClearAvailable(); }

ZeriCatalog::~ZeriCatalog() = default;

bool ZeriCatalog::Load(const ConfigSource& config, const std::string& fileName) {
  std::string text;
  if (!config.ReadText(fileName, text)) {
    ReportDataError(DataErrorText(fileName, 0, "", config.MissingText(fileName)));
    return false;
  }
  Lark::XMLParser parser;
  parser.OpenString(text);
  Lark::XMLItem item;
  std::vector<std::unique_ptr<ZeriType>> read;
  while (parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart)
      continue;
    AttributeReader reader(fileName, parser.line, item);
    if (item.section == "Cakes" && item.value == "Zeri") {
      auto type = std::make_unique<ZeriType>();
      type->mId = reader.RequiredInt("id", 0);
      type->mName = reader.Text("name");
      // Lookups take an offered cake id as the type's position.
      size_t place = mTypes.size() + read.size();
      if (reader.Ok() && type->mId != int(place))
        reader.Fail("cake type \"" + type->mName + "\" has the id " + std::to_string(type->mId) +
                    ", but its place in the catalogue is " + std::to_string(place));
      read.push_back(std::move(type));
    } else if (item.section == "Cakes/Zeri") {
      int kind = PartKindOf(item.value);
      if (kind >= 0)
        ReadPart(reader, kind, *read.back());
    }
    // The first bad element ends the load with nothing appended, since read is discarded on
    // return.
    if (!reader.Ok()) {
      ReportDataError(reader.Error());
      return false;
    }
  }
  if (parser.failed) {
    ReportDataError(DataErrorText(fileName, parser.line, "", parser.GetErrorMessage()));
    return false;
  }
  if (read.empty()) {
    ReportDataError(DataErrorText(fileName, 0, "Cakes", "no Zeri element inside the root Cakes"));
    return false;
  }
  // Only a fully read file gets here, so mTypes gains either all of a file's types or none.
  for (auto& type : read)
    mTypes.push_back(std::move(type));
  return true;
}

void ZeriCatalog::ClearAvailable() {
  // Swapping with an empty vector also gives back each list's storage, which clear alone would
  // keep.
  std::vector<int>().swap(mOfferedCakes);
  std::vector<int>().swap(mOfferedFrosts);
  std::vector<int>().swap(mOfferedDecorations);
}

void ZeriCatalog::AddOfferedZeriId(int id) { AddOnce(mOfferedCakes, id); }

void ZeriCatalog::AddOfferedFrostId(int id) { AddOnce(mOfferedFrosts, id); }

void ZeriCatalog::AddOfferedDecorationId(int id) { AddOnce(mOfferedDecorations, id); }

const ZeriType* ZeriCatalog::FindOfferedType(int cakeId) const {
  for (int offered : mOfferedCakes) {
    // An offered id is used as an index into mTypes. The id comparison matches because Load makes
    // each type's id its position, and out-of-range offers are passed over.
    if (offered >= 0 && size_t(offered) < mTypes.size() && mTypes[size_t(offered)]->mId == cakeId)
      return mTypes[size_t(offered)].get();
  }
  return nullptr;
}

std::optional<ZeriPart> ZeriCatalog::FindPart(int cakeId, int kind, int part) const {
  const ZeriType* type = FindOfferedType(cakeId);
  const std::vector<ZeriPart>* parts = type ? type->Parts(kind) : nullptr;
  if (parts && (kind == ZERI_FROST || kind == ZERI_DECORATION)) {
    // The part argument is a position in the offered list; the part is the one whose id is
    // the offered id there.
    const std::vector<int>& offered = kind == ZERI_FROST ? mOfferedFrosts : mOfferedDecorations;
    if (part >= 0 && size_t(part) < offered.size()) {
      // Because a frost's or decoration's id equals its position, this returns the part at index
      // wanted when that index exists. For example, with offered frosts {4, 1} and part 1, wanted
      // is 1: f = 4 fails, and f = 1 finds the part with id 1.
      int wanted = offered[size_t(part)];
      for (int f : offered) {
        if (f >= 0 && size_t(f) < parts->size() && (*parts)[size_t(f)].mId == wanted)
          return (*parts)[size_t(f)];
      }
    }
  } else if (parts) {
    for (const ZeriPart& candidate : *parts)
      if (candidate.mId == part)
        return candidate;
  }
  // Reached for an unoffered type, an unknown kind, or an out-of-range position or id. Frosts are
  // named "frosting" in the message.
  std::string kindName =
      kind >= 0 && kind < 5 ? kKindNames[kind] : "part of kind " + std::to_string(kind);
  std::string where =
      kind == ZERI_FROST || kind == ZERI_DECORATION ? " at offered position " : " with the id ";
  std::string cake = type ? " (\"" + type->mName + "\")" : " (not offered)";
  ReportDataError("Cake part not found: the " + kindName + where + std::to_string(part) +
                  " of cake type " + std::to_string(cakeId) + cake);
  return std::nullopt;
}

int ZeriCatalog::CountParts(int cakeId, int kind) const {
  const ZeriType* type = FindOfferedType(cakeId);
  if (!type)
    return 0;
  switch (kind) {
  case ZERI_FROST:
    // Frosts and decorations count offered ids, not the type's own parts, to match FindPart's
    // position argument: offered frosts {4, 1} give 2, even if the type has five frosts.
    return int(mOfferedFrosts.size());
  case ZERI_DECORATION:
    return int(mOfferedDecorations.size());
  case ZERI_BASE:
  case ZERI_FILL:
  case ZERI_COOKIE:
    // These kinds are 0, 1 and 4, for which Parts never answers null.
    return int(type->Parts(kind)->size());
  default:
    return 0;
  }
}
