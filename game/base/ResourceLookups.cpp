// The lookups over the generated id tables, and the pictures drawn by name.
#include "game/base/ResourceIds.h"

#include "lark/app/Diagnostics.h"
#include "lark/graphics/DDImage.h"
#include "lark/resources/ResourceManager.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>

namespace {

// The unsigned cast turns a negative id into a huge value, so one comparison rejects both -1 and
// anything from RESOURCE_ID_MAX up.
bool IsResourceId(int id) { return unsigned(id) < unsigned(RESOURCE_ID_MAX); }

// Writes a name no resource answers to into the error log, once per name per run.
void ReportUnknownName(const std::string& name) {
  // Both statics live for the whole run; the mutex guards the set when two threads report at once.
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard guard(lock);
  // insert(...).second is true only the first time a name is seen, so repeats are not logged
  // again.
  if (reported.insert(name).second)
    Lark::GetErrorLog().Write("Unknown resource id in data file: " + name);
}

// The pictures beyond the ids, by name; filled by their group's fetch routine. Like the
// globals they only borrow what the manager owns.
std::map<std::string, Lark::Image*> gNamedPictures;
// IsPictureName checks the map only once this is set; before that it falls back to the spelling
// test.
bool gNamedPicturesFetched = false;

bool SpelledAsPictureName(const std::string& name) {
  // The length test rejects the bare prefix. "IMAGE_A1" passes; "IMAGE_" and "IMAGE_a" fail.
  return name.size() > 6 && name.rfind("IMAGE_", 0) == 0 &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
         });
}

} // namespace

ResourceKind ResourceKindOf(int id) {
  // An out-of-range id is read as 'I' instead of indexing past the name table, so it counts as an
  // image.
  const char first = IsResourceId(id) ? gResourceNames[id][0] : 'I';
  return first == 'F'   ? ResourceKind::Font
         : first == 'S' ? ResourceKind::Sound
                        : ResourceKind::Image;
}

void* ResourceById(int id) {
  if (!IsResourceId(id))
    return nullptr;
  // Each table entry points at the id's global. Fonts and images are dereferenced to the object
  // pointer, while a sound leaves the switch and its int is widened through intptr_t into the
  // returned pointer value.
  switch (ResourceKindOf(id)) {
  case ResourceKind::Font:
    return *static_cast<Lark::Font**>(gResourceTable[id]);
  case ResourceKind::Image:
    return *static_cast<Lark::Image**>(gResourceTable[id]);
  case ResourceKind::Sound:
    break;
  }
  return reinterpret_cast<void*>(intptr_t(*static_cast<int*>(gResourceTable[id])));
}

const char* ResourceIdToName(int id) { return IsResourceId(id) ? gResourceNames[id] : ""; }

ResourceId ResourceNameToId(const std::string& name) {
  // Built on first use; a function-local static is filled once even when two threads ask.
  static const std::map<std::string, ResourceId> gResourceNameMap = [] {
    std::map<std::string, ResourceId> map;
    for (int id = 0; id < RESOURCE_ID_MAX; ++id)
      map.emplace(ResourceIdToName(id), ResourceId(id));
    return map;
  }();
  const auto found = gResourceNameMap.find(name);
  // RESOURCE_ID_MAX doubles as the not-found value that every caller below tests.
  return found == gResourceNameMap.end() ? RESOURCE_ID_MAX : found->second;
}

ResourceId ResourceNameToId(const char* name) {
  return ResourceNameToId(std::string(name ? name : ""));
}

bool FindResourceId(const std::string& name, ResourceId& id) {
  id = ResourceNameToId(name);
  if (id != RESOURCE_ID_MAX)
    return true;
  // Only a miss is logged; a found id returns quietly.
  ReportUnknownName(name);
  return false;
}

Lark::Image* ImageByName(const std::string& name) {
  const ResourceId id = ResourceNameToId(name);
  // An id name wins over the named-picture map. If that id is a font or sound, ResourceImage gives
  // null rather than falling through.
  if (id != RESOURCE_ID_MAX)
    return ResourceImage(id);
  const auto found = gNamedPictures.find(name);
  return found == gNamedPictures.end() ? nullptr : found->second;
}

bool IsPictureName(const std::string& name) {
  const ResourceId id = ResourceNameToId(name);
  bool known;
  if (id != RESOURCE_ID_MAX)
    known = ResourceKindOf(id) == ResourceKind::Image;
  else if (gNamedPicturesFetched)
    known = gNamedPictures.count(name) != 0;
  else
    known = SpelledAsPictureName(name);
  if (!known)
    ReportUnknownName(name);
  return known;
}

void ForgetNamedPictures() {
  gNamedPictures.clear();
  gNamedPicturesFetched = false;
}

void FetchNamedPictures(Lark::ResourceManager* manager, const std::string& group) {
  // Clearing first drops the pictures of any previous group. The fetched flag is set only after
  // the map is full.
  gNamedPictures.clear();
  for (const auto& [name, record] : manager->GetImageMap())
    if (record->mGroup == group && record->mImage && ResourceNameToId(name) == RESOURCE_ID_MAX)
      gNamedPictures[name] = record->mImage;
  gNamedPicturesFetched = true;
}

Lark::Image* ResourceImage(int id) {
  // The kind check keeps a sound's int from being read as an image pointer; ResourceFont does the
  // same.
  return IsResourceId(id) && ResourceKindOf(id) == ResourceKind::Image
             ? *static_cast<Lark::Image**>(gResourceTable[id])
             : nullptr;
}

Lark::Font* ResourceFont(int id) {
  return IsResourceId(id) && ResourceKindOf(id) == ResourceKind::Font
             ? *static_cast<Lark::Font**>(gResourceTable[id])
             : nullptr;
}

int ResourceSound(int id) {
  return IsResourceId(id) && ResourceKindOf(id) == ResourceKind::Sound
             ? *static_cast<int*>(gResourceTable[id])
             : -1;
}
