// The lookups over the resource ids. The ids themselves, their globals, names and fetch
// routines are written by the build from content/resources.list into ResourceIds.h, which
// includes this header: include that one.
#pragma once

#include <string>

namespace Lark {
class Font;
class Image;
class ResourceManager;
} // namespace Lark

enum ResourceId : int;

enum class ResourceKind { Font, Image, Sound };

// The id's kind, from the prefix of its name. Only for ids 0 to RESOURCE_ID_MAX - 1.
ResourceKind ResourceKindOf(int id);

// The current value of the id's global as an untyped pointer-sized value: a font or image
// pointer, or a sound id (cast back with int(reinterpret_cast<intptr_t>(...))). Null before
// the id's group is fetched, and null for any value outside 0 to RESOURCE_ID_MAX - 1.
void* ResourceById(int id);

// The id string; "" for any value outside 0 to RESOURCE_ID_MAX - 1.
const char* ResourceIdToName(int id);

// The id whose string equals the name exactly (case-sensitive); RESOURCE_ID_MAX when none
// does. A null name is treated as "".
ResourceId ResourceNameToId(const char* name);
ResourceId ResourceNameToId(const std::string& name);

// The lookup for names read from data files: true with the id when the name is an id;
// otherwise false with id = RESOURCE_ID_MAX, and the name is written to the error log (once
// per name per run); the caller treats it as a missing resource.
bool FindResourceId(const std::string& name, ResourceId& id);

// Pictures the manifest holds beyond the ids (a gnome's strips, the shop's sign; marked
// by-name in the list) have no id: the data files name them and the game draws them by those
// names. Their group's fetch routine takes them from the manager with the rest of the group;
// like the globals, they only borrow it.
//
// The picture a data file names: an image id's global, else the fetched picture of that name;
// null when there is neither, or before its group is fetched.
Lark::Image* ImageByName(const std::string& name);
// The lookup for picture names read from data files: true for an image id and for a fetched
// picture of that name; before the group "Game" is fetched (tests and tools that read data
// files on their own), for any name spelled as an image id. Otherwise false, and the name is
// written to the error log as FindResourceId does.
bool IsPictureName(const std::string& name);
// Forgets the pictures drawn by name, as when their group is unloaded; FetchGameGroup takes
// them anew.
void ForgetNamedPictures();
// Takes the group's loaded pictures that have no id from the manager; called by the group's
// fetch routine once its ids are fetched.
void FetchNamedPictures(Lark::ResourceManager* manager, const std::string& group);

// Typed reads of an id's global: null (or -1 for a sound) when the id is out of range or of
// another kind.
Lark::Image* ResourceImage(int id);
Lark::Font* ResourceFont(int id);
int ResourceSound(int id);
