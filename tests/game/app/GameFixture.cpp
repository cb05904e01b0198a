/*
 * Builds the data folder the test application loads and installs the fake platform services around
 * each test. WriteDataFolder writes two PNG pictures, a font description with its glyph picture,
 * and a resource manifest that lists every resource id under a group chosen by its number.
 * PackDataFolder then moves the manifest and pictures into "data/images.dat" and adds
 * configuration and music packs. SetUp installs the null services and makes the data folder the
 * working folder, and TearDown undoes this. MakeApp and then LoadGame run between them.
 */
#include "tests/game/app/GameFixture.h"

#include "game/base/ResourceIds.h"
#include "lark/imagelib/ImageLib.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "tools/packer/PackBuilder.h"

#include <cstdlib>

namespace gametest {

namespace {

// Groups follow contiguous id ranges: 0–13 Init, 14–20 TitleScreen, 21–47 MainMenu, everything
// above Game. For example, id 15 goes under TitleScreen. Because the ranges rise with the id, the
// ascending loop below opens each group exactly once.
const char* GroupOf(int id) {
  return id <= 13 ? "Init" : id <= 20 ? "TitleScreen" : id <= 47 ? "MainMenu" : "Game";
}

} // namespace

void WriteDataFolder(const larktest::TempFolder& folder, const std::set<std::string>& omit) {
  platform::MakeFolders(folder.File("images"));
  // A 4 by 2 picture has 8 pixels, so the loop bound must stay equal to width times height.
  ImageLib::Image picture(4, 2);
  for (int i = 0; i < 8; ++i)
    picture.GetBits()[i] = 0xFF336699;
  ImageLib::WritePNG(folder.File("images/pixel.png"), picture);
  // 400 by 10 gives the 4000 pixels filled below. Only IMAGE_LOADER_BAR points at this picture;
  // every other image shares pixel.png.
  ImageLib::Image bar(400, 10);
  for (int i = 0; i < 4000; ++i)
    bar.GetBits()[i] = 0xFFFFFFFF;
  ImageLib::WritePNG(folder.File("images/bar.png"), bar);
  platform::MakeFolders(folder.File("fonts"));
  folder.Write("fonts/main.txt", "4 9 A 12 B 8");
  ImageLib::Image glyphs(20, 10);
  // The glyph picture is written as constructed, with its pixels untouched.
  ImageLib::WritePNG(folder.File("fonts/main.png"), glyphs);

  std::string manifest = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n";
  std::string group;
  for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
    // A Resources element opens whenever the group changes, so the previous one must be closed
    // first.
    if (group != GroupOf(id)) {
      if (!group.empty())
        manifest += "</Resources>\n";
      group = GroupOf(id);
      manifest += "<Resources id=\"" + group + "\">\n";
    }
    const std::string name = ResourceIdToName(id);
    // The group element is opened before the omit check, so a group whose ids are all omitted is
    // still written, empty.
    if (omit.count(name))
      continue;
    switch (ResourceKindOf(id)) {
    case ResourceKind::Font:
      // Fonts load in byte order of their ids: the first one is the real font.
      manifest +=
          name == "FONT_CONTINUUM12"
              ? "  <Font id=\"" + name + "\" path=\"fonts/main.txt\" image=\"fonts/main.png\"/>\n"
              : "  <Font id=\"" + name + "\" path=\"!ref:FONT_CONTINUUM12\"/>\n";
      break;
    case ResourceKind::Image:
      manifest += "  <Image id=\"" + name + "\" path=\"images/" +
                  (id == IMAGE_LOADER_BAR ? "bar" : "pixel") + ".png\"/>\n";
      break;
    case ResourceKind::Sound:
      manifest += "  <Sound id=\"" + name + "\" path=\"sounds/silence\"/>\n";
      break;
    }
  }
  // Closes the last group opened in the loop as well as the manifest.
  manifest += "</Resources>\n</ResourceManifest>\n";
  folder.Write("properties/resources.xml", manifest);
}

void PackDataFolder(const larktest::TempFolder& folder) {
  // A separate folder holds only the manifest and the four files, so nothing else in the data
  // folder goes into images.dat.
  larktest::TempFolder images;
  images.Write("properties/resources.xml",
               larktest::ReadFileText(folder.File("properties/resources.xml")));
  platform::MakeFolders(images.File("images"));
  platform::MakeFolders(images.File("fonts"));
  for (const char* name :
       {"images/pixel.png", "images/bar.png", "fonts/main.txt", "fonts/main.png"})
    images.Write(name, larktest::ReadFileText(folder.File(name)));
  platform::MakeFolders(folder.File("data"));
  std::string error;
  // ASSERT_TRUE in a void helper returns from it on failure, so no later pack is built.
  ASSERT_TRUE(packer::BuildPack(images.Path(), folder.File("data/images.dat"), &error)) << error;
  // The loose copies are deleted so the application can only find these resources inside the pack.
  platform::DeleteFile(folder.File("properties/resources.xml"));
  platform::DeleteFile(folder.File("images/pixel.png"));
  platform::DeleteFile(folder.File("images/bar.png"));
  platform::DeleteFile(folder.File("fonts/main.txt"));
  platform::DeleteFile(folder.File("fonts/main.png"));
  larktest::TempFolder config;
  config.Write("MainConfig/cakes.xml", "<Cakes/>");
  ASSERT_TRUE(packer::BuildPack(config.Path(), folder.File("data/config_eng.dat"), &error))
      << error;
  larktest::TempFolder music;
  music.Write("music/menu.ogg", "not really music");
  ASSERT_TRUE(packer::BuildPack(music.Path(), folder.File("data/music.dat"), &error)) << error;
}

void GameFixture::SetUp() {
  // The services go in before any application is made, and TearDown resets them to null.
  platform::SetWindowSystem(&windows);
  platform::SetCursors(&cursors);
  platform::SetMessageBoxes(&boxes);
  platform::SetClipboard(&clipboard);
  // Saved so that TearDown can return to the folder the test started in.
  oldFolder = platform::GetWorkingFolder();
  ASSERT_TRUE(platform::SetWorkingFolder(data.Path()));
  // The third argument 1 overwrites any existing value, so user data always goes to the test's own
  // temporary folder.
  setenv("XDG_DATA_HOME", userData.Path().c_str(), 1);
}

void GameFixture::TearDown() {
  // The application is destroyed first, while the services and working folder it was created with
  // are still in place.
  app.reset();
  unsetenv("XDG_DATA_HOME");
  platform::SetWorkingFolder(oldFolder);
  platform::SetWindowSystem(nullptr);
  platform::SetCursors(nullptr);
  platform::SetMessageBoxes(nullptr);
  platform::SetClipboard(nullptr);
}

void GameFixture::MakeApp() {
  app = std::make_unique<TestGameApp>();
  app->mNoSound = true;
  app->mSingleInstanceCheck = false;
  app->mCommandLineParsed = true;
  // Loading is not started during initialisation; LoadGame runs it explicitly.
  app->mStartLoadingThread = false;
  app->SetRegistry(&registry);
  // The trailing slash makes the folder a prefix that file names can be appended to.
  app->mExeFolder = data.Path() + "/";
}

void GameFixture::LoadGame() {
  // Waits for the loading thread and then sets the completion flag and calls LoadingCompleted
  // itself, as the main thread would, so the game is fully loaded when this returns.
  app->StartLoadingThread();
  app->WaitForLoadingThread();
  app->mLoadingComplete = true;
  app->LoadingCompleted();
}

} // namespace gametest
