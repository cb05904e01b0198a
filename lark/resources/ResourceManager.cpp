/*
 * Reads an XML resource manifest, from the images pack or from disk, into three id-keyed maps of
 * image, sound and font records, each tagged with its group. Groups are then loaded one resource
 * per step, using a cursor into each map. Errors follow a first-one-wins rule: mHasError and
 * mError keep the first message until LoadGroup clears them. mParser exists only while a manifest
 * is read, so only errors raised during that read get a line and file name. SetDefaults values
 * stay in force for every entry read after them. The pack the image library remembers must be
 * cleared before this object's pack goes away.
 */
#include "lark/resources/ResourceManager.h"

#include "lark/base/Common.h"
#include "lark/base/SFOperator.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/Font.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceHost.h"
#include "lark/resources/XMLParser.h"
#include "lark/sound/SoundManager.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Lark {

namespace {

// The sound manager holds ids 0..255; ids are never reused, so loads past them fail.
constexpr int kMaxSoundIds = 256;

// A decimal integer as the C library's atoi reads it: leading blanks, an optional sign,
// the digits after it; 0 without digits. Out-of-range values are held at the int limits.
int ParseDecimal(const std::string& text) {
  // "  -12abc" gives -12, "abc" and "" give 0, and "99999999999" gives INT_MAX. strtoll saturates
  // at the long long limits, and the clamp then brings the value into int.
  const char* p = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  long long value = std::strtoll(p, nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Comma-separated integers; an empty text gives one 0 and a trailing comma a final 0.
std::vector<int> ParseIntList(const std::string& text) {
  // Each value is parsed from the rest of the text, and the digits stop at the next comma. "1,,3,"
  // gives 1, 0, 3, 0.
  std::vector<int> values;
  size_t position = 0;
  for (;;) {
    values.push_back(ParseDecimal(text.substr(position)));
    size_t comma = text.find(',', position);
    if (comma == std::string::npos)
      break;
    position = comma + 1;
  }
  return values;
}

// An attribute that is present counts even when its value is empty; the flags below rely on this.
bool HasAttribute(const XMLItem& item, const char* name) {
  return item.attributes.find(name) != item.attributes.end();
}

// A missing attribute and an empty value both give the empty string.
std::string Attribute(const XMLItem& item, const char* name) {
  auto found = item.attributes.find(name);
  return found == item.attributes.end() ? std::string() : found->second;
}

} // namespace

ResourceManager::ImageRes::~ImageRes() = default;

// With mImage null again, the next load of this group loads the image afresh.
void ResourceManager::ImageRes::ReleaseObject() {
  delete mImage;
  mImage = nullptr;
}

// -1 marks the record unloaded, so a later load takes a fresh id.
void ResourceManager::SoundRes::ReleaseObject() {
  // The sound stays loaded in the sound manager under its id, and that id is never given out
  // again: a game that kept the id still plays this sound.
  mSoundId = -1;
}

ResourceManager::FontRes::~FontRes() = default;

void ResourceManager::FontRes::ReleaseObject() {
  delete mFont;
  mFont = nullptr;
  delete mFontPicture;
  mFontPicture = nullptr;
}

// The cursors start at the map ends, so LoadNextInGroup finds nothing until BeginGroupLoad has
// run.
ResourceManager::ResourceManager(ResourceHost* host)
    : mImageCursor(mImageMap.end()), mSoundCursor(mSoundMap.end()), mFontCursor(mFontMap.end()),
      mHost(host) {}

ResourceManager::~ResourceManager() {
  // The image library remembers the last pack it was handed; it must not outlive ours.
  if (mImagesPack)
    delete ImageLib::LoadImageWithPack(nullptr, std::string(), false);
}

// The pack opened when no file is named.
void ResourceManager::OpenImagesPack() { OpenImagesPack("data\\images.dat"); }

void ResourceManager::OpenImagesPack(const std::string& packFile) {
  // The image library may still remember the pack this one replaces.
  if (mImagesPack)
    delete ImageLib::LoadImageWithPack(nullptr, std::string(), false);
  mImagesPack = std::make_unique<SFOperator>();
  mImagesPackFile = packFile;
  mPackProblem.clear();
  // When loading fails, the pack is dropped and reads go to disk. mPackProblem keeps the reason
  // for messages about disk reads.
  if (!mImagesPack->LoadIndex(packFile)) {
    // A pack that is there but cannot be read is named in the errors that follow from it.
    if (platform::FileExists(packFile))
      mPackProblem = " (the pack " + packFile +
                     " is there but cannot be read: " + mImagesPack->GetLastError() + ")";
    mImagesPack.reset();
  }
}

// Builds the text added to a load error. For "images/hero" it tries "images/hero", then
// "images/hero.png" and so on; the first entry the pack has decides. A readable entry says where
// it was read from, and an unreadable one says the pack is damaged. With no pack, or no entry, it
// adds nothing.
std::string ResourceManager::PackNote(const std::string& path) {
  if (!mImagesPack)
    return "";
  // Pictures are looked up with and without the extensions the image loader tries.
  for (const char* extension : {"", ".png", ".jpg", ".gif", ".tga", ".ogg", ".wav"}) {
    const std::string name = path + extension;
    if (!mImagesPack->HasEntry(name))
      continue;
    if (mImagesPack->ReadEntry(name))
      return " (read from the pack " + mImagesPackFile + ")";
    const std::string fault = mImagesPack->GetLastError();
    return " (the pack " + mImagesPackFile + " is damaged: its entry for it cannot be read" +
           (fault.empty() ? "" : ", " + fault) + ")";
  }
  return "";
}

bool ResourceManager::RecordError(const std::string& message) {
  // Only the first error is kept. Always returns false, so callers can write return
  // RecordError(...).
  if (mHasError)
    return false;
  mHasError = true;
  mError = message;
  if (mParser) {
    if (mParser->line > 0)
      mError += FormatString(" on Line %d", mParser->line);
    if (!mParser->GetFileName().empty())
      mError += " in File '" + mParser->GetFileName() + "'";
  }
  return false;
}

// The size test runs first, so the lowercase copy is made only for 5-byte entries. "ERROR" counts
// as missing too.
bool ResourceManager::ReadPackEntry(const std::string& name, std::string* data) {
  std::optional<std::string> entry = mImagesPack->ReadEntry(name);
  if (!entry)
    return false;
  *data = std::move(*entry);
  // The pack's convention: an entry holding the text "error" counts as missing.
  return data->size() != 5 || StringToLower(*data) != "error";
}

bool ResourceManager::ReadManifestFile(const std::string& fileName) {
  mParser = std::make_unique<XMLParser>();
  std::string packData;
  // While a pack is open, the manifest is taken only from the pack, and disk is never tried.
  if (mImagesPack) {
    if (!ReadPackEntry(fileName, &packData)) {
      // A manifest missing from the pack is an error like any other: say which file, and
      // which pack, damaged or without it.
      const bool damaged = mImagesPack->HasEntry(fileName) && !mImagesPack->ReadEntry(fileName);
      const std::string fault = mImagesPack->GetLastError();
      RecordError("Resource file not found: " + fileName +
                  (damaged ? " (the pack " + mImagesPackFile +
                                 " is damaged: its entry for it "
                                 "cannot be read" +
                                 (fault.empty() ? "" : ", " + fault) + ")"
                           : " (the pack " + mImagesPackFile + " does not hold it)"));
      mParser.reset();
      return false;
    }
    if (!mParser->OpenBuffer(reinterpret_cast<const uint8_t*>(packData.data()),
                             static_cast<int>(packData.size()), fileName))
      RecordError("Resource file not found: " + fileName);
  } else if (!mParser->OpenFile(fileName)) {
    RecordError("Resource file not found: " + fileName + mPackProblem);
  }

  bool foundRoot = false;
  XMLItem item;
  // Items before the first start tag are skipped. That first start tag must be ResourceManifest.
  while (!mParser->failed) {
    if (!mParser->ReadElement(&item)) {
      if (mParser->failed)
        RecordError(mParser->GetErrorMessage());
      break;
    }
    if (item.type == XMLItem::TagStart) {
      foundRoot = item.value == "ResourceManifest";
      break;
    }
  }
  if (!foundRoot)
    RecordError("Expecting ResourceManifest tag");
  // Runs even after an error, so the parser is always released and the result reflects mHasError.
  return ReadSections();
}

bool ResourceManager::ReadSections() {
  // Each top-level start tag must be a Resources element with an id. Top-level text is an error.
  // The loop ends at the end of input or when the parser fails.
  if (!mParser->failed) {
    XMLItem item;
    while (mParser->ReadElement(&item)) {
      if (item.type == XMLItem::TagStart) {
        if (item.value != "Resources") {
          RecordError("Invalid Section '" + item.value + "'");
          break;
        }
        mCurGroup = Attribute(item, "id");
        if (mCurGroup.empty()) {
          RecordError("No id specified.");
          break;
        }
        if (!ReadGroupBody(item))
          break;
      } else if (item.type == XMLItem::Text) {
        RecordError("Element Not Expected '" + item.value + "'");
        break;
      }
    }
  }
  if (mParser->failed)
    RecordError(mParser->GetErrorMessage());
  // After this, RecordError adds no line or file to messages, such as those from loading.
  mParser.reset();
  return !mHasError;
}

// Reads the children up to the group's closing tag; each child must be followed straight away by
// its own end tag. False when the input ends first or an error is recorded. item is reused for
// each element.
bool ResourceManager::ReadGroupBody(XMLItem& item) {
  for (;;) {
    if (!mParser->ReadElement(&item))
      return false;
    if (item.type == XMLItem::TagStart) {
      bool read;
      if (item.value == "Image")
        read = ReadImageEntry(item);
      else if (item.value == "Sound")
        read = ReadSoundEntry(item);
      else if (item.value == "Font")
        read = ReadFontEntry(item);
      else if (item.value == "SetDefaults") {
        ReadDefaults(item);
        read = true;
      } else
        return RecordError("Invalid Section '" + item.value + "'");
      if (!read)
        return false;
      if (!mParser->ReadElement(&item))
        return false;
      if (item.type != XMLItem::TagEnd)
        return RecordError("Unexpected element found.");
    } else if (item.type == XMLItem::Text) {
      return RecordError("Element Not Expected '" + item.value + "'");
    } else if (item.type == XMLItem::TagEnd) {
      return true;
    }
  }
}

// The path ends with exactly one slash, so "images" and "images/" both become "images/". The id
// prefix keeps no trailing slash. Both hold for every later entry, across groups.
void ResourceManager::ReadDefaults(XMLItem& item) {
  if (HasAttribute(item, "path"))
    mDefaultPath = RemoveTrailingSlash(Attribute(item, "path")) + "/";
  if (HasAttribute(item, "idprefix"))
    mDefaultIdPrefix = RemoveTrailingSlash(Attribute(item, "idprefix"));
}

// A path starting with '!' is kept as written, without the default path. Only "!program" marks a
// record as coming from the program, and such records are skipped by group loads. With no id, the
// id comes from GetFileName of the full path. Either way it carries the id prefix.
bool ResourceManager::ReadCommonAttributes(XMLItem& item, BaseRes* res, std::string* id) {
  std::string path = Attribute(item, "path");
  if (path.empty())
    return RecordError("No path specified.");
  res->mFromProgram = false;
  if (path[0] == '!') {
    res->mPath = path;
    res->mFromProgram = path == "!program";
  } else {
    res->mPath = mDefaultPath + path;
  }
  if (HasAttribute(item, "id"))
    *id = mDefaultIdPrefix + Attribute(item, "id");
  else
    *id = mDefaultIdPrefix + GetFileName(res->mPath, true);
  res->mGroup = mCurGroup;
  return true;
}

// Emplacing a null first means a duplicate id leaves the existing record untouched; the new record
// is then freed along with res. *inserted stays valid because std::map nodes never move.
template <class Res>
bool ResourceManager::InsertRecord(std::map<std::string, std::unique_ptr<Res>>& map, XMLItem& item,
                                   std::unique_ptr<Res> res, Res** inserted) {
  std::string id;
  if (!ReadCommonAttributes(item, res.get(), &id))
    return false;
  auto [place, added] = map.emplace(id, nullptr);
  if (!added)
    return RecordError("Resource already defined.");
  place->second = std::move(res);
  *inserted = place->second.get();
  return true;
}

bool ResourceManager::ReadImageEntry(XMLItem& item) {
  ImageRes* res = nullptr;
  if (!InsertRecord(mImageMap, item, std::make_unique<ImageRes>(), &res))
    return false;

  // Only whether each flag is present matters; its value is ignored.
  res->mPalettize = !HasAttribute(item, "nopal");
  res->mA4R4G4B4 = HasAttribute(item, "a4r4g4b4");
  res->mA8R8G8B8 = HasAttribute(item, "a8r8g8b8");
  res->mDDSurface = HasAttribute(item, "ddsurface");
  // The 3D state is read when the manifest is read. A null host counts as not 3D.
  const bool is3D = mHost && mHost->Is3DAccelerated();
  res->mNoBits = HasAttribute(item, "nobits") || (is3D && HasAttribute(item, "nobits3d")) ||
                 (!is3D && HasAttribute(item, "nobits2d"));
  res->mMinSubdivide = HasAttribute(item, "minsubdivide");
  // Alpha paths always get the default path, even when they start with '!'. Naming either alpha
  // source, or noalpha, turns off the "_name" lookup.
  if (HasAttribute(item, "alphaimage"))
    res->mAlphaImage = mDefaultPath + Attribute(item, "alphaimage");
  if (HasAttribute(item, "alphagrid"))
    res->mAlphaGridImage = mDefaultPath + Attribute(item, "alphagrid");
  res->mLookForAlpha = !HasAttribute(item, "noalpha") && !HasAttribute(item, "alphaimage") &&
                       !HasAttribute(item, "alphagrid");
  if (HasAttribute(item, "rows"))
    res->mRows = ParseDecimal(Attribute(item, "rows"));
  if (HasAttribute(item, "cols"))
    res->mCols = ParseDecimal(Attribute(item, "cols"));

  AnimInfo& anim = res->mAnimInfo;
  anim.mAnimType = ANIMTYPE_NONE;
  // An unknown type fails the manifest, but the record is already in the map.
  if (HasAttribute(item, "anim")) {
    std::string type = StringToLower(Attribute(item, "anim"));
    if (type == "none")
      anim.mAnimType = ANIMTYPE_NONE;
    else if (type == "once")
      anim.mAnimType = ANIMTYPE_ONCE;
    else if (type == "pingpong")
      anim.mAnimType = ANIMTYPE_PINGPONG;
    else if (type == "loop")
      anim.mAnimType = ANIMTYPE_LOOP;
    else
      return RecordError("Invalid animation type.");
  }
  // Delays and maps are read only for animated images. Compute gets the larger of rows and cols.
  if (anim.mAnimType != ANIMTYPE_NONE) {
    int beginDelay = 0;
    int endDelay = 0;
    if (HasAttribute(item, "framedelay"))
      anim.mFrameDelay = ParseDecimal(Attribute(item, "framedelay"));
    if (HasAttribute(item, "begindelay"))
      beginDelay = ParseDecimal(Attribute(item, "begindelay"));
    if (HasAttribute(item, "enddelay"))
      endDelay = ParseDecimal(Attribute(item, "enddelay"));
    if (HasAttribute(item, "perframedelay"))
      anim.mPerFrameDelay = ParseIntList(Attribute(item, "perframedelay"));
    if (HasAttribute(item, "framemap"))
      anim.mFrameMap = ParseIntList(Attribute(item, "framemap"));
    anim.Compute(std::max(res->mRows, res->mCols), beginDelay, endDelay);
  }
  return true;
}

bool ResourceManager::ReadSoundEntry(XMLItem& item) {
  SoundRes* res = nullptr;
  if (!InsertRecord(mSoundMap, item, std::make_unique<SoundRes>(), &res))
    return false;
  // Text that does not scan as a number leaves the volume at its default.
  if (HasAttribute(item, "volume")) {
    double volume = 0.0;
    if (std::sscanf(Attribute(item, "volume").c_str(), "%lf", &volume) == 1)
      res->mVolume = volume;
  }
  if (HasAttribute(item, "pan")) {
    const std::string pan = Attribute(item, "pan");
    // pan is taken only when a digit begins it, after any blanks and one sign. " -20" gives -20,
    // while "+x" and "-" leave the default.
    const char* p = pan.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
      ++p;
    if (*p == '-' || *p == '+' ? std::isdigit(static_cast<unsigned char>(p[1]))
                               : std::isdigit(static_cast<unsigned char>(*p)))
      res->mPan = ParseDecimal(pan);
  }
  return true;
}

bool ResourceManager::ReadFontEntry(XMLItem& item) {
  FontRes* res = nullptr;
  if (!InsertRecord(mFontMap, item, std::make_unique<FontRes>(), &res))
    return false;
  res->mImagePath = Attribute(item, "image");
  res->mTags = Attribute(item, "tags");
  return true;
}

// Empty group means every group. Loads until nothing is left or an error stops it, and the error
// from the previous load is cleared first.
bool ResourceManager::LoadGroup(const std::string& group) {
  mError.clear();
  mHasError = false;
  BeginGroupLoad(group);
  while (LoadNextInGroup()) {
  }
  return !mHasError;
}

void ResourceManager::BeginGroupLoad(const std::string& group) {
  mCurGroup = group;
  mImageCursor = mImageMap.begin();
  mSoundCursor = mSoundMap.begin();
  mFontCursor = mFontMap.begin();
}

// Program-provided records are never loaded here. An empty mCurGroup matches every other record.
bool ResourceManager::InGroup(const BaseRes& res) const {
  return !res.mFromProgram && (mCurGroup.empty() || res.mGroup == mCurGroup);
}

// Loads at most one resource per call: images first, then sounds, then fonts. False once
// everything is loaded or after an error.
bool ResourceManager::LoadNextInGroup() {
  return LoadNextImage() || LoadNextSound() || LoadNextFont();
}

bool ResourceManager::LoadNextImage() {
  if (mHasError)
    return false;
  // The cursor is not advanced past a record it loads. The next call sees that record as loaded
  // and moves on. After a failure, mHasError stops all further steps.
  for (; mImageCursor != mImageMap.end(); ++mImageCursor) {
    ImageRes* res = mImageCursor->second.get();
    if (InGroup(*res) && !res->mImage)
      return LoadImageResource(res);
  }
  return false;
}

bool ResourceManager::LoadNextSound() {
  if (mHasError)
    return false;
  for (; mSoundCursor != mSoundMap.end(); ++mSoundCursor) {
    SoundRes* res = mSoundCursor->second.get();
    if (InGroup(*res) && res->mSoundId == -1)
      return LoadSoundResource(res);
  }
  return false;
}

bool ResourceManager::LoadNextFont() {
  if (mHasError)
    return false;
  for (; mFontCursor != mFontMap.end(); ++mFontCursor) {
    FontRes* res = mFontCursor->second.get();
    if (InGroup(*res) && !res->mFont)
      return LoadFontResource(res);
  }
  return false;
}

bool ResourceManager::LoadSoundResource(SoundRes* res) {
  SoundManager* sounds = mHost ? mHost->GetSoundManager() : nullptr;
  // The id is used up only on success, so a failed load leaves mNextSoundId for the next one. Ids
  // from 256 on always fail. When loaded is true, sounds is non-null.
  const int id = mNextSoundId;
  const unsigned soundId = static_cast<unsigned>(id);
  bool loaded = false;
  if (sounds && id < kMaxSoundIds)
    loaded = mImagesPack ? sounds->LoadSound(soundId, res->mPath, mImagesPack.get())
                         : sounds->LoadSound(soundId, res->mPath);
  if (!loaded)
    return RecordError(FormatString("Failed to load sound: %s", res->mPath.c_str()) +
                       PackNote(res->mPath));
  // Volume is applied only when it is zero or more, and pan only when it is non-zero; otherwise
  // the sound manager's defaults stay.
  if (res->mVolume >= 0.0)
    sounds->SetBaseVolume(soundId, res->mVolume);
  if (res->mPan != 0)
    sounds->SetBasePan(soundId, res->mPan);
  ++mNextSoundId;
  res->mSoundId = id;
  return true;
}

int ResourceManager::CountGroup(const std::string& group) {
  auto count = [&group](const auto& map) {
    int total = 0;
    // An empty group counts every record, program ones included. A named group leaves them out.
    for (const auto& [id, res] : map)
      if (group.empty() || (res->mGroup == group && !res->mFromProgram))
        ++total;
    return total;
  };
  return count(mImageMap) + count(mSoundMap) + count(mFontMap);
}

void ResourceManager::UnloadGroup(const std::string& group) {
  auto unload = [&group](const auto& map) {
    // Records from the program are released too; nothing here checks mFromProgram.
    for (const auto& [id, res] : map)
      if (group.empty() || res->mGroup == group)
        res->ReleaseObject();
  };
  unload(mImageMap);
  unload(mSoundMap);
  unload(mFontMap);
}

DDImage* ResourceManager::RequireImage(const std::string& id) {
  auto found = mImageMap.find(id);
  if (found != mImageMap.end() && found->second->mImage)
    return found->second->mImage;
  // RecordError keeps only the first error, so the exception carries mError. If an earlier error
  // was recorded since the last LoadGroup, that message is thrown instead.
  RecordError(FormatString("Image resource not found: %s", id.c_str()));
  throw ResourceManagerException(mError);
}

int ResourceManager::RequireSound(const std::string& id) {
  auto found = mSoundMap.find(id);
  // An id of -1 means the sound is not loaded.
  if (found != mSoundMap.end() && found->second->mSoundId != -1)
    return found->second->mSoundId;
  RecordError(FormatString("Sound resource not found: %s", id.c_str()));
  throw ResourceManagerException(mError);
}

Font* ResourceManager::RequireFont(const std::string& id) {
  auto found = mFontMap.find(id);
  if (found != mFontMap.end() && found->second->mFont)
    return found->second->mFont;
  RecordError(FormatString("Font resource not found: %s", id.c_str()));
  throw ResourceManagerException(mError);
}

} // namespace Lark
