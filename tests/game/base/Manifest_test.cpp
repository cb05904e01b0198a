// The game's resource manifest, as the build stages it beside the executable, declares
// the resource ids, each in its group with the kind of its name, and besides them only
// pictures of "Game" that the game draws by name.
#include "game/base/ResourceIds.h"

#include "lark/resources/ResourceManager.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* GroupOf(int id) {
  return id <= 13 ? "Init" : id <= 20 ? "TitleScreen" : id <= 47 ? "MainMenu" : "Game";
}

TEST(ManifestTest, TheStagedManifestDeclaresExactlyTheResourceIds) {
  const std::string path = std::string(LARK_GAME_DATA_DIR) + "/properties/resources.xml";
  if (!platform::FileExists(path))
    GTEST_SKIP() << "no staged manifest at " << path;
  Lark::ResourceManager manager(nullptr);
  ASSERT_TRUE(manager.ReadManifestFile(path)) << manager.GetErrorMessage();
  for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
    const std::string name = ResourceIdToName(id);
    const Lark::ResourceManager::BaseRes* res = nullptr;
    switch (ResourceKindOf(id)) {
    case ResourceKind::Font:
      if (auto it = manager.GetFontMap().find(name); it != manager.GetFontMap().end())
        res = it->second.get();
      break;
    case ResourceKind::Image:
      if (auto it = manager.GetImageMap().find(name); it != manager.GetImageMap().end())
        res = it->second.get();
      break;
    case ResourceKind::Sound:
      if (auto it = manager.GetSoundMap().find(name); it != manager.GetSoundMap().end())
        res = it->second.get();
      break;
    }
    ASSERT_NE(res, nullptr) << name << " is not declared as its kind";
    EXPECT_EQ(res->mGroup, GroupOf(id)) << name;
  }
  // Beyond the ids only pictures of "Game", which the game draws by their names.
  size_t named = 0;
  for (const auto& [name, res] : manager.GetImageMap())
    if (ResourceNameToId(name) == RESOURCE_ID_MAX) {
      ++named;
      EXPECT_EQ(res->mGroup, "Game") << name;
    }
  const size_t declared =
      manager.GetFontMap().size() + manager.GetImageMap().size() + manager.GetSoundMap().size();
  EXPECT_EQ(declared, size_t(RESOURCE_ID_MAX) + named)
      << "the manifest declares fonts or sounds with no id";
}

} // namespace
