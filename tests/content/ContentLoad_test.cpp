// The staged data folder as the game reads it: every resource of the manifest loads through
// the framework's resource manager, from loose files and from the images pack, and every pack
// reads back entry for entry as the loose files it was made from. Resources not made yet
// are listed; they fail only in the strict build (LARK_CONTENT_STRICT).
#include "game/base/ResourceIds.h"
#include "lark/base/SFOperator.h"
#include "lark/graphics/DDImage.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceHost.h"
#include "lark/resources/ResourceManager.h"
#include "lark/sound/DSoundManager.h"
#include "platform/audio/AudioOutput.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kData = LARK_DATA_DIR;
const std::string kDataSources = LARK_CONTENT_DATA_SOURCES;
constexpr bool kStrict = LARK_CONTENT_STRICT;
const char* const kGroups[] = {"Init", "TitleScreen", "MainMenu", "Game"};
int gWindow; // any non-null window handle: the sound manager decodes into silent buffers

struct Resource {
  std::string group, kind, id, path;
  std::string file() const { return kind == "Sound" ? path + ".ogg" : path; }
  std::string element; // the manifest line
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<Resource> ReadManifest() {
  std::vector<Resource> out;
  TiXmlDocument doc;
  if (!doc.LoadFile((kData + "/properties/resources.xml").c_str()))
    return out;
  for (TiXmlElement* g = doc.RootElement()->FirstChildElement("Resources"); g;
       g = g->NextSiblingElement("Resources"))
    for (TiXmlElement* e = g->FirstChildElement(); e; e = e->NextSiblingElement()) {
      Resource r{g->Attribute("id"), e->Value(), e->Attribute("id"), e->Attribute("path"), ""};
      TiXmlPrinter printer;
      e->Accept(&printer);
      r.element = printer.CStr();
      out.push_back(r);
    }
  return out;
}

// The application as the resource manager needs it, without a display: images stay in
// memory, font pictures come from the images pack when one is given.
class ContentHost : public Lark::ResourceHost {
public:
  ContentHost() : mSounds(&gWindow, false) {}
  Lark::MemoryImage* LoadImage(const std::string& fileName) override {
    std::unique_ptr<ImageLib::Image> picture(ImageLib::LoadImageWithPack(mPack, fileName, true));
    if (!picture)
      return nullptr;
    auto* image = new Lark::DDImage(nullptr, nullptr);
    image->SetBits(picture->GetBits(), picture->GetWidth(), picture->GetHeight());
    return image;
  }
  Lark::MemoryImage* CopyImage(Lark::MemoryImage* image) override {
    auto* copy = new Lark::DDImage(nullptr, nullptr);
    copy->SetBits(image->GetBits(), image->GetWidth(), image->GetHeight());
    copy->CopyAttributes(*image);
    return copy;
  }
  Lark::ImageHost* GetImageHost() override { return nullptr; }
  void FatalMessage(const std::string& text) override { mMessages += text + "\n"; }
  Lark::DDInterface* GetDisplay() override { return nullptr; }
  bool Is3DAccelerated() override { return false; }
  Lark::SoundManager* GetSoundManager() override { return &mSounds; }

  SFOperator* mPack = nullptr;
  Lark::DSoundManager mSounds;
  std::string mMessages;
};

// Runs in the data folder, as the game does.
class ContentTest : public testing::Test {
protected:
  void SetUp() override {
    platform::SelectAudioOutput(platform::AudioOutputKind::None);
    mOldDir = fs::current_path();
    fs::current_path(kData);
    mResources = ReadManifest();
    ASSERT_FALSE(mResources.empty()) << kData << "/properties/resources.xml has no resources";
    for (const Resource& r : mResources)
      if (!fs::is_regular_file(r.file()))
        mMissing.push_back(r.id + " (" + r.file() + ")");
  }
  void TearDown() override { fs::current_path(mOldDir); }

  // Asks the manager for a loaded resource by its kind; empty when it hands it out.
  static std::string Require(Lark::ResourceManager& rm, const Resource& r) {
    try {
      if (r.kind == "Image")
        return rm.RequireImage(r.id) ? "" : "null image";
      if (r.kind == "Font")
        return rm.RequireFont(r.id) ? "" : "null font";
      return rm.RequireSound(r.id) >= 0 ? "" : "no sound id";
    } catch (const Lark::ResourceManagerException& e) {
      return e.mText;
    }
  }

  // Loads every group of the manifest the manager has read and asks for each resource.
  std::string LoadAll(Lark::ResourceManager& rm, ContentHost& host) {
    std::string failures;
    for (const char* group : kGroups)
      if (!rm.LoadGroup(group))
        failures += std::string(group) + ": " + rm.GetErrorMessage() + "\n";
    for (const Resource& r : mResources) {
      std::string problem = Require(rm, r);
      if (!problem.empty())
        failures += r.id + ": " + problem + "\n";
    }
    for (const char* group : kGroups)
      rm.UnloadGroup(group);
    return failures + host.mMessages;
  }

  std::string MissingList() const {
    std::string text;
    for (const std::string& m : mMissing)
      text += "  " + m + "\n";
    return text;
  }

  fs::path mOldDir;
  std::vector<Resource> mResources;
  std::vector<std::string> mMissing;
};

// The game names resources by number: the manifest must declare exactly its ids, in id order;
// after them only pictures of "Game" that the game draws by name.
TEST_F(ContentTest, ManifestDeclaresTheGameIdsInIdOrder) {
  ASSERT_GE(mResources.size(), size_t(RESOURCE_ID_MAX));
  std::string wrong;
  for (int i = 0; i < RESOURCE_ID_MAX; ++i)
    if (mResources[size_t(i)].id != ResourceIdToName(i))
      wrong += std::to_string(i) + ": manifest " + mResources[size_t(i)].id + ", game " +
               ResourceIdToName(i) + "\n";
  for (size_t i = size_t(RESOURCE_ID_MAX); i < mResources.size(); ++i) {
    const Resource& r = mResources[i];
    if (r.group != "Game" || r.kind != "Image" || ResourceNameToId(r.id) != RESOURCE_ID_MAX)
      wrong += r.id + ": after the ids, a " + r.kind + " of " + r.group + "\n";
  }
  EXPECT_EQ(wrong, "");
}

TEST_F(ContentTest, EveryPresentResourceLoadsFromLooseFiles) {
  // One manager per resource, so every failure is listed, not only the first.
  larktest::TempFolder temp;
  std::string failures;
  for (const Resource& r : mResources) {
    if (!fs::is_regular_file(r.file()))
      continue;
    std::string manifest =
        temp.Write("one.xml", "<ResourceManifest><Resources id=\"" + r.group + "\">" + r.element +
                                  "</Resources></ResourceManifest>");
    ContentHost host;
    Lark::ResourceManager rm(&host);
    if (!rm.ReadManifestFile(manifest) || !rm.LoadGroup(r.group))
      failures += r.id + ": " + rm.GetErrorMessage() + "\n" + host.mMessages;
    else if (std::string problem = Require(rm, r); !problem.empty())
      failures += r.id + ": " + problem + "\n";
    rm.UnloadGroup(r.group); // the manager leaves loaded objects to their group's unload
  }
  EXPECT_EQ(failures, "");
  if (!mMissing.empty())
    std::printf("%zu resources not made yet:\n%s", mMissing.size(), MissingList().c_str());
  if (kStrict) {
    EXPECT_TRUE(mMissing.empty()) << "missing:\n" << MissingList();
  }
}

TEST_F(ContentTest, WholeManifestLoadsGroupByGroupLooseAndFromTheImagesPack) {
  if (!mMissing.empty()) {
    EXPECT_FALSE(kStrict) << "missing:\n" << MissingList();
    if (kStrict)
      return;
    GTEST_SKIP() << mMissing.size() << " resources not made yet";
  }
  {
    ContentHost host;
    Lark::ResourceManager rm(&host);
    ASSERT_TRUE(rm.ReadManifestFile("properties/resources.xml")) << rm.GetErrorMessage();
    EXPECT_EQ(LoadAll(rm, host), "");
  }
  if (!fs::exists("data/images.dat"))
    GTEST_SKIP() << "no images pack (loose-file build)";
  // The pack alone: the loose files are not consulted for anything the pack has.
  ContentHost host;
  SFOperator fontPack;
  ASSERT_TRUE(fontPack.LoadIndex("data/images.dat"));
  host.mPack = &fontPack;
  Lark::ResourceManager rm(&host);
  rm.OpenImagesPack();
  ASSERT_TRUE(rm.IsPackMode());
  ASSERT_TRUE(rm.ReadManifestFile("properties/resources.xml")) << rm.GetErrorMessage();
  EXPECT_EQ(LoadAll(rm, host), "");
  ImageLib::LoadImageWithPack(nullptr, "", false); // forget the pack for later reads
}

// Every entry of every pack equals its loose file, fits a pack entry, and each pack holds
// what it must: the images pack the manifest and every present file it names, the
// configuration pack every data source file.
TEST_F(ContentTest, PacksReadBackEntryForEntry) {
  struct Pack {
    const char* file;
    std::vector<std::string> required;
  };
  std::vector<std::string> images = {"properties/resources.xml"};
  for (const Resource& r : mResources)
    if (fs::is_regular_file(r.file()))
      images.push_back(r.file());
  std::vector<std::string> config;
  if (fs::is_directory(kDataSources))
    for (const auto& e : fs::recursive_directory_iterator(kDataSources))
      if (e.is_regular_file() && e.path().filename().string().rfind("README", 0) != 0)
        config.push_back(fs::relative(e.path(), kDataSources).generic_string());
  const Pack packs[] = {
      {"data/images.dat", images}, {"data/config_eng.dat", config}, {"data/music.dat", {}}};
  int found = 0;
  std::string failures;
  for (const Pack& pack : packs) {
    if (!fs::exists(pack.file))
      continue;
    ++found;
    SFOperator op;
    if (!op.LoadIndex(pack.file)) {
      failures += std::string(pack.file) + ": index unreadable: " + op.GetLastError() + "\n";
      continue;
    }
    std::set<std::string> names;
    for (const SFOperator::FileEntry& entry : op.GetEntries()) {
      names.insert(entry.name);
      const std::optional<std::string> data = op.ReadEntry(entry.name);
      if (!data) {
        failures += entry.name + ": cannot be read back: " + op.GetLastError() + "\n";
        continue;
      }
      if (data->size() >= size_t(SFOperator::kMaxBlockSize))
        failures += entry.name + ": larger than a pack entry may be\n";
      if (*data != ReadFile(entry.name))
        failures += entry.name + ": differs from the loose file\n";
    }
    for (const std::string& name : pack.required)
      if (!names.count(name))
        failures += std::string(pack.file) + ": lacks " + name + "\n";
  }
  EXPECT_EQ(failures, "");
  if (found == 0)
    GTEST_SKIP() << "no packs (loose-file build)";
}

} // namespace
