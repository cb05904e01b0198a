/*
 * Checks the generated resource id table: names round-trip through ids, kinds lie in fixed blocks,
 * typed lookups behave, unknown names are logged once, and each group fetch routine asks for its
 * names. FakeManager stands in for the resource manager; it records each requested name and throws
 * for names put in mMissing, so a test sees which names a fetch asked for and in what order. The
 * fetches write into globals reached through gResourceTable, so ClearGlobals runs around each test
 * and between fetches. ReadResourceList parses the list the ids come from, so the table can be
 * compared with it.
 */
#include "game/base/ResourceIds.h"

#include "lark/graphics/DDImage.h"
#include "lark/graphics/Font.h"
#include "lark/resources/ResourceManager.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/TempFolder.h" // ReadFileText

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A manager that hands out a fresh object for every id it is asked for, records the order
// of the requests, and throws for the ids it is told are missing.
class FakeManager : public Lark::ResourceManager {
public:
  FakeManager() : Lark::ResourceManager(nullptr) {}

  Lark::DDImage* RequireImage(const std::string& id) override {
    Ask(id);
    // Each name keeps one image for the life of the fake, so a repeated request returns the same
    // pointer and a test can compare a Res global with mImages.
    auto& image = mImages[id];
    if (!image)
      image = std::make_unique<Lark::DDImage>(nullptr);
    return image.get();
  }
  int RequireSound(const std::string& id) override {
    Ask(id);
    // Ask has already pushed the name, so the value is at least 101 and is never the 0 that
    // ClearGlobals leaves behind.
    return 100 + int(mAsked.size());
  }
  Lark::Font* RequireFont(const std::string& id) override {
    Ask(id);
    auto& font = mFonts[id];
    if (!font)
      font = std::make_unique<Lark::RecordingFont>();
    return font.get();
  }

  std::vector<std::string> mAsked;
  std::set<std::string> mMissing;
  std::map<std::string, std::unique_ptr<Lark::DDImage>> mImages;
  std::map<std::string, std::unique_ptr<Lark::Font>> mFonts;

private:
  void Ask(const std::string& id) {
    mAsked.push_back(id);
    // The name is recorded before the missing check, so the name that throws is still the last
    // entry of mAsked.
    if (mMissing.count(id))
      throw Lark::ResourceManagerException("Image resource not found: " + id);
  }
};

void ClearGlobals() {
  for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
    // Each gResourceTable entry is the address of the global that id fills. The pointee type
    // follows the kind, so the entry is cast to int, Font* or Image* before being reset.
    if (ResourceKindOf(id) == ResourceKind::Sound)
      *static_cast<int*>(gResourceTable[id]) = 0;
    else if (ResourceKindOf(id) == ResourceKind::Font)
      *static_cast<Lark::Font**>(gResourceTable[id]) = nullptr;
    else
      *static_cast<Lark::Image**>(gResourceTable[id]) = nullptr;
  }
}

class ResourceIdsTest : public testing::Test {
protected:
  // Clearing before and after each test keeps values fetched by one test from passing the null
  // checks of another.
  void SetUp() override { ClearGlobals(); }
  void TearDown() override { ClearGlobals(); }
};

TEST_F(ResourceIdsTest, EveryIdRoundTripsThroughItsName) {
  // Pins 631 ids, numbered 0 to 630.
  EXPECT_EQ(RESOURCE_ID_MAX, 631);
  std::set<std::string> names;
  for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
    const std::string name = ResourceIdToName(id);
    ASSERT_FALSE(name.empty()) << id;
    EXPECT_EQ(ResourceNameToId(name), id) << name;
    // Both the std::string and the const char* overloads are checked.
    EXPECT_EQ(ResourceNameToId(name.c_str()), id) << name;
    names.insert(name);
    const ResourceKind kind = ResourceKindOf(id);
    const std::string prefix = kind == ResourceKind::Font    ? "FONT_"
                               : kind == ResourceKind::Image ? "IMAGE_"
                                                             : "SOUND_";
    // rfind at position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
  }
  // A set of 631 names means no two ids share a name.
  EXPECT_EQ(names.size(), 631u);
}

TEST_F(ResourceIdsTest, LookupEdgeCases) {
  EXPECT_EQ(ResourceNameToId("FONT_DEFAULT"), 0);
  EXPECT_EQ(ResourceNameToId("IMAGE_SHOP_TUTORIAL_BG"), 630);
  // Pictures the manifest holds beyond the ids have none: the game draws them by name.
  EXPECT_EQ(ResourceNameToId("IMAGE_GNOME_RAID"), RESOURCE_ID_MAX);
  EXPECT_EQ(ResourceNameToId("IMAGE_SHOPSCREEN_SIGN"), RESOURCE_ID_MAX);
  // Lookup is exact and case-sensitive: lower case and a trailing space both miss.
  EXPECT_EQ(ResourceNameToId("image_hud"), RESOURCE_ID_MAX);
  EXPECT_EQ(ResourceNameToId(""), RESOURCE_ID_MAX);
  EXPECT_EQ(ResourceNameToId(static_cast<const char*>(nullptr)), RESOURCE_ID_MAX);
  EXPECT_EQ(ResourceNameToId("IMAGE_HUD "), RESOURCE_ID_MAX);
  // Ids outside the table on either side give an empty name.
  EXPECT_STREQ(ResourceIdToName(631), "");
  EXPECT_STREQ(ResourceIdToName(630), "IMAGE_SHOP_TUTORIAL_BG");
  EXPECT_STREQ(ResourceIdToName(-1), "");
  EXPECT_STREQ(ResourceIdToName(20), "SOUND_CAKEREADY");
  EXPECT_EQ(IMAGE_HUD, ResourceNameToId("IMAGE_HUD"));
  EXPECT_EQ(SOUND_CAKEREADY, 20);
}

TEST_F(ResourceIdsTest, GroupsAndKindsLieInTheirBlocks) {
  struct Block {
    int first, last;
    ResourceKind kind;
  } blocks[] = {{0, 8, ResourceKind::Font},    {9, 19, ResourceKind::Image},
                {20, 20, ResourceKind::Sound}, {21, 47, ResourceKind::Image},
                {48, 92, ResourceKind::Sound}, {93, 630, ResourceKind::Image}};
  for (const Block& b : blocks)
    for (int id = b.first; id <= b.last; ++id)
      EXPECT_EQ(ResourceKindOf(id), b.kind) << ResourceIdToName(id);
}

TEST_F(ResourceIdsTest, ByIdIsNullBeforeTheFetchAndOutsideTheTable) {
  // After ClearGlobals every slot is empty, and ids past either end give null instead of reading
  // outside the table.
  EXPECT_EQ(ResourceById(IMAGE_HUD), nullptr);
  EXPECT_EQ(ResourceById(FONT_DEFAULT), nullptr);
  EXPECT_EQ(ResourceById(RESOURCE_ID_MAX), nullptr);
  EXPECT_EQ(ResourceById(-1), nullptr);
  EXPECT_EQ(ResourceImage(RESOURCE_ID_MAX), nullptr);
  // -1 is the typed sound read's answer for an id it does not serve.
  EXPECT_EQ(ResourceSound(RESOURCE_ID_MAX), -1);
  Res::SOUND_CASH = 17;
  // A sound's global is an int, so ResourceById hands back its value in the pointer: the 17
  // written to Res::SOUND_CASH comes back as 17.
  EXPECT_EQ(int(reinterpret_cast<intptr_t>(ResourceById(SOUND_CASH))), 17);
  EXPECT_EQ(ResourceSound(SOUND_CASH), 17);
  // A typed read of the wrong kind finds nothing.
  EXPECT_EQ(ResourceImage(SOUND_CASH), nullptr);
  EXPECT_EQ(ResourceSound(IMAGE_HUD), -1);
}

TEST_F(ResourceIdsTest, FindResourceIdReportsAnUnknownNameOnce) {
  // id starts at another valid value so that the successful call is seen to write it.
  ResourceId id = FONT_DEFAULT;
  EXPECT_TRUE(FindResourceId("IMAGE_HUD", id));
  EXPECT_EQ(id, IMAGE_HUD);
  EXPECT_FALSE(FindResourceId("IMAGE_NO_SUCH_PICTURE", id));
  // On failure id becomes RESOURCE_ID_MAX, which ResourceById maps to null.
  EXPECT_EQ(id, RESOURCE_ID_MAX);
  EXPECT_EQ(ResourceById(id), nullptr);
  // The same unknown name is looked up a second time, yet the log must hold its line only once.
  EXPECT_FALSE(FindResourceId("IMAGE_NO_SUCH_PICTURE", id));
  const std::string log = larktest::ReadFileText("ScrError.txt");
  const std::string line = "Unknown resource id in data file: IMAGE_NO_SUCH_PICTURE";
  const size_t first = log.find(line);
  ASSERT_NE(first, std::string::npos) << log;
  // A second search starting just past the first match must find nothing.
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

TEST_F(ResourceIdsTest, EachFetchAsksForItsGroupInByteOrderOfNames) {
  struct Group {
    bool (*fetch)(Lark::ResourceManager*);
    int first, last;
  } groups[] = {{FetchInitGroup, 0, 13},
                {FetchTitleScreenGroup, 14, 20},
                {FetchMainMenuGroup, 21, 47},
                {FetchGameGroup, 48, RESOURCE_ID_MAX - 1}};
  // Groups cover consecutive id ranges: Init 0-13, TitleScreen 14-20, MainMenu 21-47, and Game
  // from 48 to the last id.
  for (const Group& g : groups) {
    FakeManager manager;
    ASSERT_TRUE(g.fetch(&manager));
    std::vector<std::string> expected;
    for (int id = g.first; id <= g.last; ++id)
      expected.push_back(ResourceIdToName(id));
    // The expected order is the group's names as std::string sorts them, byte by byte.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(manager.mAsked, expected);
    for (int id = g.first; id <= g.last; ++id) {
      // Only fonts and images are checked as non-null pointers, because a sound's slot holds a
      // number.
      if (ResourceKindOf(id) != ResourceKind::Sound) {
        EXPECT_NE(ResourceById(id), nullptr) << ResourceIdToName(id);
      }
    }
    // The manager owns what it handed out and dies at the end of the iteration, so the globals are
    // cleared before they would point at freed objects.
    ClearGlobals();
  }
  FakeManager game;
  ASSERT_TRUE(FetchGameGroup(&game));
  // In byte order the Game group starts with IMAGE_ARROW and ends with SOUND_WRONG_ZERI.
  EXPECT_EQ(game.mAsked.front(), "IMAGE_ARROW");
  EXPECT_EQ(game.mAsked.back(), "SOUND_WRONG_ZERI");
  // The global holds the very object the manager handed out.
  EXPECT_EQ(Res::IMAGE_HUD, game.mImages["IMAGE_HUD"].get());
  // Cleared before init is built, so the Init checks start from empty slots.
  ClearGlobals();
  FakeManager init;
  ASSERT_TRUE(FetchInitGroup(&init));
  EXPECT_EQ(init.mAsked.front(), "FONT_CONTINUUM12");
  EXPECT_EQ(Res::FONT_DEFAULT, init.mFonts["FONT_DEFAULT"].get());
  EXPECT_EQ(ResourceFont(FONT_DEFAULT), Res::FONT_DEFAULT);
}

// The resource list the ids are generated from: the ids in list order with their groups, and
// the pictures marked by-name.
struct ResourceList {
  std::vector<std::pair<std::string, std::string>> ids; // (group, id string)
  std::vector<std::string> byName;
};

// Text after '#' is dropped. A first word in brackets starts a group, and any other first word is
// a name. A later word "by-name" marks that name as drawn by name instead of given an id.
ResourceList ReadResourceList(const std::string& path) {
  ResourceList list;
  std::ifstream in(path);
  // An unreadable file leaves the list empty, so the caller's size check also fails.
  EXPECT_TRUE(in) << "cannot read " << path;
  std::string raw, group;
  while (std::getline(in, raw)) {
    std::istringstream words(raw.substr(0, raw.find('#')));
    std::string first, word;
    if (!(words >> first))
      continue;
    if (first.front() == '[') {
      // Strips the first and last characters, so "[Game]" gives "Game".
      group = first.substr(1, first.size() - 2);
      continue;
    }
    bool byName = false;
    // Every remaining word is scanned, so "by-name" may stand anywhere after the name.
    while (words >> word)
      byName = byName || word == "by-name";
    if (byName)
      list.byName.push_back(first);
    else
      list.ids.emplace_back(group, first);
  }
  return list;
}

TEST_F(ResourceIdsTest, IdsNamesAndFetchOrderFollowTheResourceList) {
  const ResourceList list = ReadResourceList(LARK_RESOURCE_LIST);
  // This is an assertion because list.ids is indexed by id below.
  ASSERT_EQ(list.ids.size(), size_t(RESOURCE_ID_MAX));
  std::map<std::string, std::vector<std::string>> groups;
  for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
    const auto& [group, name] = list.ids[id];
    EXPECT_STREQ(ResourceIdToName(id), name.c_str()) << id;
    EXPECT_EQ(ResourceNameToId(name), id) << name;
    groups[group].push_back(name);
  }
  EXPECT_EQ(list.byName, (std::vector<std::string>{"IMAGE_GNOME_RAID", "IMAGE_GNOME_SMACKED",
                                                   "IMAGE_SHOPSCREEN_SIGN"}));
  for (const std::string& name : list.byName)
    EXPECT_EQ(ResourceNameToId(name), RESOURCE_ID_MAX) << name;

  // Each group's routine asks for exactly the group's ids of the list, in byte order.
  const std::map<std::string, bool (*)(Lark::ResourceManager*)> fetches = {
      {"Init", FetchInitGroup},
      {"TitleScreen", FetchTitleScreenGroup},
      {"MainMenu", FetchMainMenuGroup},
      {"Game", FetchGameGroup}};
  // Equal counts, plus a match for each list group below, mean that the list names exactly the
  // four fetch groups.
  ASSERT_EQ(groups.size(), fetches.size());
  for (auto& [group, names] : groups) {
    ASSERT_EQ(fetches.count(group), 1u) << group;
    FakeManager manager;
    ASSERT_TRUE(fetches.at(group)(&manager)) << group;
    // Sorting the list's names gives the byte order the fetch must follow.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(manager.mAsked, names) << group;
    ClearGlobals();
  }
}

TEST_F(ResourceIdsTest, FetchStopsAtAMissingImageKeepingTheGlobalsBeforeIt) {
  FakeManager manager;
  // With IMAGE_HUD missing, the Game fetch throws when it reaches that name and returns false.
  manager.mMissing.insert("IMAGE_HUD");
  Lark::DDImage earlier(nullptr);
  Res::IMAGE_HUD_STAR = &earlier; // sorts after IMAGE_HUD: keeps its previous value
  EXPECT_FALSE(FetchGameGroup(&manager));
  EXPECT_EQ(manager.mAsked.back(), "IMAGE_HUD");
  // Ids 48 to 630 are the Game group.
  for (int id = 48; id <= 630; ++id) {
    const std::string name = ResourceIdToName(id);
    if (ResourceKindOf(id) == ResourceKind::Sound) {
      EXPECT_EQ(ResourceSound(id), 0) << name; // every sound sorts after the images
    } else if (name < "IMAGE_HUD") {
      EXPECT_NE(ResourceImage(id), nullptr) << name;
    } else if (id != IMAGE_HUD_STAR) {
      EXPECT_EQ(ResourceImage(id), nullptr) << name;
    }
  }
  EXPECT_EQ(Res::IMAGE_HUD_STAR, &earlier);
}

} // namespace
