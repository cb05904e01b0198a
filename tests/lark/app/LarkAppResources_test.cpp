// The application's resource manager: the manifest read at start-up and the fatal message
// of a resource error.
#include "lark/resources/ResourceManager.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "tests/lark/app/AppFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/PackBuilder.h"

#include <gtest/gtest.h>

namespace larktest {
namespace {

using namespace platform;

// Defines one group, Init, whose defaults give each image the folder "images\" and the id prefix
// "IMAGE_". The image declared as ONE is therefore registered as IMAGE_ONE, and the group counts
// one entry.
const char* const kManifest = R"(<?xml version="1.0"?>
<ResourceManifest>
<Resources id="Init">
  <SetDefaults path="images\" idprefix="IMAGE_"/>
  <Image id="ONE" path="one.png"/>
</Resources>
</ResourceManifest>
)";

// Runs the test in a temporary working folder.
class AppResourcesTest : public AppFixture {
protected:
  // Moves the process into the temporary folder, so the relative manifest path
  // "properties/resources.xml" is looked up there. The previous folder is saved first so TearDown
  // can return to it; if the switch fails, ASSERT_TRUE stops SetUp.
  void SetUp() override {
    AppFixture::SetUp();
    mOldFolder = GetWorkingFolder();
    ASSERT_TRUE(SetWorkingFolder(mFolder.Path()));
  }
  // Restores the working folder before the base fixture tears down.
  void TearDown() override {
    SetWorkingFolder(mOldFolder);
    AppFixture::TearDown();
  }
  TempFolder mFolder;
  std::string mOldFolder;
};

TEST_F(AppResourcesTest, TheApplicationOwnsAManagerThatReadsTheLooseManifest) {
  ASSERT_NE(app->mResourceManager, nullptr);
  mFolder.Write("properties/resources.xml", kManifest);
  app->LoadResourceManifest();
  EXPECT_FALSE(app->mResourceManager->HasError());
  EXPECT_EQ(app->mResourceManager->GetImageMap().count("IMAGE_ONE"), 1u);
  EXPECT_EQ(app->mResourceManager->CountGroup("Init"), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The pack is built from a separate source folder, so no loose manifest exists in the working
// folder. Opening data/images.dat switches the manager to pack mode, and LoadResourceManifest then
// finds the manifest inside the pack.
TEST_F(AppResourcesTest, WithAnImagesPackTheManifestComesFromThePack) {
  TempFolder source;
  source.Write("properties/resources.xml", kManifest);
  std::string error;
  ASSERT_TRUE(MakeFolders(mFolder.File("data")));
  ASSERT_TRUE(packer::BuildPack(source.Path(), mFolder.File("data/images.dat"), &error)) << error;
  app->mResourceManager->OpenImagesPack();
  ASSERT_TRUE(app->mResourceManager->IsPackMode());
  app->LoadResourceManifest();
  EXPECT_EQ(app->mResourceManager->GetImageMap().count("IMAGE_ONE"), 1u);
}

// The body runs in a child process. Message boxes are replaced so the fatal text goes to stderr.
// The expected text is a regular expression, so its dot also matches the slash of the path.
TEST_F(AppResourcesTest, AMissingManifestEndsTheProgramWithTheManagersMessage) {
  EXPECT_EXIT(
      {
        NullMessageBoxes stderrBoxes;
        SetMessageBoxes(&stderrBoxes);
        app->LoadResourceManifest();
      },
      testing::ExitedWithCode(1), "FATAL ERROR: Resource file not found: properties.resources.xml");
}

// A missing image throws. With false, ShowResourceError only records one box; with true, the child
// exits with status 1 and the same text on stderr.
TEST_F(AppResourcesTest, AResourceErrorIsShownAndEndsTheProgramOnlyWhenAsked) {
  mFolder.Write("properties/resources.xml", kManifest);
  app->LoadResourceManifest();
  EXPECT_THROW(app->mResourceManager->RequireImage("IMAGE_TWO"), Lark::ResourceManagerException);
  app->ShowResourceError(false);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].title, "FATAL ERROR");
  EXPECT_EQ(boxes.Boxes()[0].text, "Image resource not found: IMAGE_TWO");
  EXPECT_EXIT(
      {
        NullMessageBoxes stderrBoxes;
        SetMessageBoxes(&stderrBoxes);
        app->ShowResourceError(true);
      },
      testing::ExitedWithCode(1), "FATAL ERROR: Image resource not found: IMAGE_TWO");
}

} // namespace
} // namespace larktest
