/*
 * Tests the resource manager end to end against a recording host. Each test writes pictures and a
 * manifest into a temporary folder, reads the manifest into records, then loads groups and checks
 * the images, sounds and fonts that result. The fixture wires the test host to the surface display
 * before it builds the manager. The Read helper puts the folder in place of "$D", so manifests can
 * name real files. Errors are checked through GetErrorMessage, which keeps the first failure, and
 * through exceptions from the Require calls; the last test builds a pack with the packer tool and
 * checks loading from it and how absent or damaged packs are reported.
 */
#include "lark/resources/ResourceManager.h"

#include "lark/base/SFOperator.h"
#include "lark/fonts/ImageFont.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/Graphics.h"
#include "lark/imagelib/ImageLib.h"
#include "tests/lark/graphics/SurfaceTestDisplay.h"
#include "tests/lark/resources/ResourceTestHost.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/PackBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Lark {
namespace {

using larktest::TempFolder;

// A picture whose pixel (x, y) is fill(x, y).
void WritePicture(const std::string& path, int width, int height,
                  const std::function<uint32_t(int, int)>& fill) {
  // Pixels are stored row by row, so (x, y) sits at y * width + x; in a 3x2 picture, (2, 1) is
  // index 5.
  ImageLib::Image picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.GetBits()[y * width + x] = fill(x, y);
  // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on after a
  // failed write.
  ASSERT_TRUE(ImageLib::WritePNG(path, picture));
}

void WriteSolid(const std::string& path, int width, int height, uint32_t pixel) {
  WritePicture(path, width, height, [pixel](int, int) { return pixel; });
}

// Wraps the group sections in the XML declaration and the root element that the manifest reader
// expects; the error test shows that a wrong root is reported.
std::string Manifest(const std::string& groups) {
  return "<?xml version=\"1.0\"?>\n<ResourceManifest>\n" + groups + "</ResourceManifest>\n";
}

class ResourceManagerTest : public SurfaceTest {
protected:
  // The host must point at the display and the image host before the manager is built, because the
  // manager is handed only the host.
  void SetUp() override {
    SurfaceTest::SetUp();
    Open(32);
    mResHost.mDisplay = mDisplay.get();
    mResHost.mImageHost = &mHost;
    mManager = std::make_unique<ResourceManager>(&mResHost);
  }
  void TearDown() override {
    // An empty group name covers every group, as CountGroup("") shows below, so all loaded
    // resources are released before the manager is destroyed and the display is closed.
    mManager->UnloadGroup("");
    mManager.reset();
    SurfaceTest::TearDown();
  }

  // Writes the manifest into the temporary folder and reads it; "$D" in the text stands
  // for the folder.
  bool Read(std::string text) {
    // Replaces each "$D" in turn, searching again from the start on every pass.
    for (size_t at; (at = text.find("$D")) != std::string::npos;)
      text.replace(at, 2, mFolder.Path());
    // Write returns the full path of the written file, and the manager reads from that path.
    return mManager->ReadManifestFile(mFolder.Write("resources.xml", text));
  }

  TempFolder mFolder;
  larktest::TestResourceHost mResHost;
  std::unique_ptr<ResourceManager> mManager;
};

// Checks parsing only; nothing is loaded. SetDefaults prefixes the path and id of every later
// record, across group boundaries. An image without an id takes its file name stem, so
// "images/a.png" gets the id "a", with no prefix because it comes before SetDefaults.
TEST_F(ResourceManagerTest, RecordsTakeIdsPathsAndOptionsFromTheManifest) {
  ASSERT_TRUE(Read(Manifest(R"(<Resources id="Init">
  <Image path="images/a.png"/>
  <SetDefaults path="images\" idprefix="IMAGE_"/>
  <Image id="B" path="b.png" rows=" 2x" cols="3" anim="PingPong" framedelay="7"/>
  <Image id="C" path="c.png" cols="4" anim="loop" framedelay="9" perframedelay="100,200,,300"/>
  <Image id="D" path="d.png" anim="once" framemap="3,2,"/>
  <Image id="P" path="!program"/>
  <Image id="N" path="n.png" nopal="" noalpha="" nobits2d="" nobits3d="" a8r8g8b8="" />
  <Image id="G" path="g.png" alphagrid="g_alpha.png"/>
</Resources>
<Resources id="Game">
  <Sound id="CASH" path="cash.ogg" volume="0.5" pan="200"/>
  <Sound id="PLAIN" path="plain.ogg" volume="loud" pan="left"/>
  <Font id="MAIN" path="fonts/main.txt" image="fonts/main.png" tags="bold, small"/>
</Resources>
)")));
  const auto& images = mManager->GetImageMap();
  ASSERT_EQ(images.count("a"), 1u);
  EXPECT_EQ(images.at("a")->mPath, "images/a.png");
  EXPECT_EQ(images.at("a")->mGroup, "Init");
  // With no flags an image looks for alpha and is palettized.
  EXPECT_TRUE(images.at("a")->mLookForAlpha);
  EXPECT_TRUE(images.at("a")->mPalettize);

  const auto& b = *images.at("IMAGE_B");
  // The default path "images\" joins as "images/", so the separator is normalized.
  EXPECT_EQ(b.mPath, "images/b.png");
  // The rows value " 2x" still reads 2: a leading space and trailing characters are tolerated.
  EXPECT_EQ(b.mRows, 2);
  EXPECT_EQ(b.mCols, 3);
  EXPECT_EQ(b.mAnimInfo.mAnimType, ANIMTYPE_PINGPONG);
  EXPECT_EQ(b.mAnimInfo.mFrameDelay, 7);
  // For these settings the ping-pong map walks out and back without repeating the end frames.
  EXPECT_EQ(b.mAnimInfo.mFrameMap, (std::vector<int>{0, 1, 2, 1}));

  const auto& c = *images.at("IMAGE_C");
  EXPECT_EQ(c.mAnimInfo.mPerFrameDelay, (std::vector<int>{100, 200, 9, 300}))
      << "an empty item reads 0, which the frame delay then fills";
  // The framemap "3,2," keeps its trailing empty item as frame 0.
  EXPECT_EQ(images.at("IMAGE_D")->mAnimInfo.mFrameMap, (std::vector<int>{3, 2, 0}));

  // A "!program" path marks the image as supplied by the program and is kept as written, without
  // the default prefix.
  EXPECT_TRUE(images.at("IMAGE_P")->mFromProgram);
  EXPECT_EQ(images.at("IMAGE_P")->mPath, "!program");
  const auto& n = *images.at("IMAGE_N");
  EXPECT_FALSE(n.mPalettize);
  EXPECT_FALSE(n.mLookForAlpha);
  EXPECT_TRUE(n.mNoBits) << "nobits2d counts outside the 3D path";
  EXPECT_TRUE(n.mA8R8G8B8);
  // The alpha grid path gets the default prefix, and naming an alpha grid turns off the alpha
  // search.
  EXPECT_EQ(images.at("IMAGE_G")->mAlphaGridImage, "images/g_alpha.png");
  EXPECT_FALSE(images.at("IMAGE_G")->mLookForAlpha);

  // The defaults carry over into the next group.
  const auto& cash = *mManager->GetSoundMap().at("IMAGE_CASH");
  EXPECT_EQ(cash.mPath, "images/cash.ogg");
  EXPECT_EQ(cash.mGroup, "Game");
  EXPECT_DOUBLE_EQ(cash.mVolume, 0.5);
  EXPECT_EQ(cash.mPan, 200);
  // Values that do not parse fall back to the defaults: volume -1.0 and pan 0.
  EXPECT_DOUBLE_EQ(mManager->GetSoundMap().at("IMAGE_PLAIN")->mVolume, -1.0);
  EXPECT_EQ(mManager->GetSoundMap().at("IMAGE_PLAIN")->mPan, 0);
  const auto& font = *mManager->GetFontMap().at("IMAGE_MAIN");
  EXPECT_EQ(font.mImagePath, "fonts/main.png") << "taken as written, without the default path";
  EXPECT_EQ(font.mTags, "bold, small");

  EXPECT_EQ(mManager->CountGroup("Init"), 6) << "the program's own image is not loaded";
  EXPECT_EQ(mManager->CountGroup("Game"), 3);
  EXPECT_EQ(mManager->CountGroup(""), 10);
}

TEST_F(ResourceManagerTest, ManifestErrorsKeepTheFirstTextWithLineAndFile) {
  struct Case {
    const char* text;
    std::string error;
  };
  const std::string file = " in File '" + mFolder.File("resources.xml") + "'";
  // In the duplicate case, the id taken from the file name, "a", clashes with the explicit id "a".
  // A text node between elements, a child inside a resource element, a section without an id, a
  // resource without a path and an unknown anim value each stop the read.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<Manifest>\n<Resources id=\"G\"><Image path=\"a.png\"/>"
       "</Resources></Manifest>",
       "Expecting ResourceManifest tag on Line 2" + file},
      {"<!-- nothing but a comment -->", "Expecting ResourceManifest tag on Line 1" + file},
      {"<ResourceManifest><Resources id=\"G\"><Image path=\"a.png\"/><Image id=\"a\" "
       "path=\"b.png\"/></Resources></ResourceManifest>",
       "Resource already defined. on Line 1" + file},
      {"<ResourceManifest>\n<Resources id=\"G\">\n<Music path=\"a.ogg\"/>\n</Resources>\n"
       "</ResourceManifest>",
       "Invalid Section 'Music' on Line 3" + file},
      {"<ResourceManifest><Resources id=\"G\"><Image path=\"a.png\"/>stray<Image "
       "path=\"b.png\"/></Resources></ResourceManifest>",
       "Element Not Expected 'stray' on Line 1" + file},
      {"<ResourceManifest><Resources id=\"G\"><Image path=\"a.png\"><Sub/></Image>"
       "</Resources></ResourceManifest>",
       "Unexpected element found. on Line 1" + file},
      {"<ResourceManifest><Resources><Image path=\"a.png\"/></Resources></ResourceManifest>",
       "No id specified. on Line 1" + file},
      {"<ResourceManifest><Other/></ResourceManifest>", "Invalid Section 'Other' on Line 1" + file},
      {"<ResourceManifest><Resources id=\"G\"><Sound id=\"x\"/></Resources></ResourceManifest>",
       "No path specified. on Line 1" + file},
      {"<ResourceManifest><Resources id=\"G\"><Image path=\"a.png\" anim=\"bounce\"/>"
       "</Resources></ResourceManifest>",
       "Invalid animation type. on Line 1" + file},
  };
  for (const Case& c : cases) {
    ResourceManager manager(&mResHost);
    EXPECT_FALSE(manager.ReadManifestFile(mFolder.Write("resources.xml", c.text))) << c.text;
    EXPECT_TRUE(manager.HasError());
    EXPECT_EQ(manager.GetErrorMessage(), c.error) << c.text;
  }

  // After a wrong root the sections are still read; an invalid animation keeps its record.
  ResourceManager manager(&mResHost);
  manager.ReadManifestFile(mFolder.Write("resources.xml", cases[0].text));
  EXPECT_EQ(manager.GetImageMap().count("a"), 1u);

  // This manager already holds an error, so only the return value is checked here; the not-found
  // text is checked on a fresh manager, where it is the first error.
  EXPECT_FALSE(manager.ReadManifestFile(mFolder.File("missing.xml")));
  ResourceManager fresh(&mResHost);
  EXPECT_FALSE(fresh.ReadManifestFile(mFolder.File("missing.xml")));
  EXPECT_EQ(fresh.GetErrorMessage(), "Resource file not found: " + mFolder.File("missing.xml"));
}

// CountGroup gives the number of LoadNextInGroup steps. Here that is 4, because the "!program"
// image is counted out and never loaded.
TEST_F(ResourceManagerTest, GroupsLoadImagesThenSoundsInIdOrderStepByStep) {
  WriteSolid(mFolder.File("b.png"), 4, 4, 0xFF0000FF);
  WriteSolid(mFolder.File("a.png"), 2, 3, 0xFF00FF00);
  ASSERT_TRUE(Read(Manifest(R"(<Resources id="Init">
  <SetDefaults path="$D"/>
  <Image id="b" path="b.png"/>
  <Image id="a" path="a.png"/>
  <Image id="p" path="!program"/>
  <Sound id="z" path="z.ogg" volume="0.5" pan="200"/>
  <Sound id="y" path="y.ogg"/>
</Resources>
<Resources id="Other"><Image id="c" path="missing.png"/></Resources>
)")));
  const int total = mManager->CountGroup("Init");
  ASSERT_EQ(total, 4);
  mManager->BeginGroupLoad("Init");
  std::vector<std::string> loaded;
  int steps = 0;
  // Records each image the first time its mImage is set, which gives the order in which images are
  // loaded.
  auto note = [&] {
    for (const char* id : {"a", "b"})
      if (mManager->GetImageMap().at(id)->mImage &&
          std::find(loaded.begin(), loaded.end(), id) == loaded.end())
        loaded.push_back(id);
  };
  while (mManager->LoadNextInGroup()) {
    ++steps;
    note();
  }
  EXPECT_EQ(steps, total);
  EXPECT_FALSE(mManager->HasError());
  // Records load in sorted id order, so "a" comes before "b" even though the manifest lists b
  // first.
  EXPECT_EQ(loaded, (std::vector<std::string>{"a", "b"}));
  // Sounds take ids from 0 in id order, y and then z. Only z sets a volume and a pan, so only z
  // logs them.
  EXPECT_EQ(mResHost.mSounds.mLog, (std::vector<std::string>{"load 0 " + mFolder.Path() + "/y.ogg",
                                                             "load 1 " + mFolder.Path() + "/z.ogg",
                                                             "volume 1 0.500000", "pan 1 200"}));

  DDImage* a = mManager->RequireImage("a");
  EXPECT_EQ(a->GetWidth(), 2);
  EXPECT_EQ(a->GetBits()[0], 0xFF00FF00u);
  EXPECT_EQ(mManager->RequireSound("y"), 0);
  EXPECT_EQ(mManager->RequireSound("z"), 1);
  try {
    mManager->RequireImage("p");
    FAIL() << "the program's own image is never loaded";
  } catch (const ResourceManagerException& e) {
    EXPECT_EQ(e.mText, "Image resource not found: p");
  }

  // Unloading leaves the sounds loaded under their ids; reloading takes the next ids.
  mResHost.mSounds.mLog.clear();
  mManager->UnloadGroup("Init");
  EXPECT_EQ(mManager->GetImageMap().at("a")->mImage, nullptr);
  // Both ids stay loaded in the sound manager, and no release is logged.
  EXPECT_EQ(mResHost.mSounds.mLoaded, (std::set<unsigned>{0, 1}));
  EXPECT_TRUE(mResHost.mSounds.mLog.empty());
  ASSERT_TRUE(mManager->LoadGroup("Init"));
  // The reload takes fresh ids 2 and 3 rather than reusing 0 and 1.
  EXPECT_EQ(mManager->RequireSound("y"), 2);
  EXPECT_EQ(mManager->RequireSound("z"), 3);

  // A failed load ends the step-wise load; the next LoadGroup starts clean.
  EXPECT_FALSE(mManager->LoadGroup("Other"));
  // The missing path still carries the folder from Init's SetDefaults, because defaults carry over
  // into later groups.
  EXPECT_EQ(mManager->GetErrorMessage(),
            "Failed to load image: " + mFolder.Path() + "/missing.png");
  EXPECT_FALSE(mManager->LoadNextInGroup());
  // A new LoadGroup clears the earlier error and the ended step-wise load.
  EXPECT_TRUE(mManager->LoadGroup("Init"));
  EXPECT_FALSE(mManager->HasError());
}

// A game may keep a sound id: unloading its group never hands the id to another sound. The
// sound manager's 256 ids are then used up, and the next load fails with its message.
TEST_F(ResourceManagerTest, UnloadedSoundsKeepTheirIdsAndIdsAreNeverReused) {
  ASSERT_TRUE(Read(Manifest(R"(<Resources id="Game">
  <Sound id="s1" path="one.wav"/><Sound id="s2" path="two.wav"/><Sound id="s3" path="three.wav"/>
</Resources>
)")));
  ASSERT_TRUE(mManager->LoadGroup("Game"));
  const int kept = mManager->RequireSound("s2");
  // Each round unloads and reloads three sounds, which take three fresh ids: in round r, s1 gets
  // 3r, s2 gets 3r + 1 and s3 gets 3r + 2.
  for (int round = 1; round < 85; ++round) {
    mManager->UnloadGroup("Game");
    ASSERT_TRUE(mManager->LoadGroup("Game"))
        << "round " << round << ": " << mManager->GetErrorMessage();
    EXPECT_EQ(mManager->RequireSound("s1"), 3 * round);
  }
  EXPECT_EQ(kept, 1);
  // The first load plus 84 rounds make 85 loads of three sounds, using ids 0 to 254.
  EXPECT_EQ(mResHost.mSounds.mLoaded.size(), 255u) << "every sound stays loaded";
  EXPECT_EQ(mResHost.mSounds.mLoaded.count(kept), 1u);
  mManager->UnloadGroup("Game");
  // The last load gives s1 id 255, the highest the recording manager accepts, and gives s2 id 256,
  // which is refused, so the message names s2's file.
  EXPECT_FALSE(mManager->LoadGroup("Game"));
  // No SetDefaults applies in this manifest, so the path is the bare file name.
  EXPECT_EQ(mManager->GetErrorMessage(), "Failed to load sound: two.wav");
}

TEST_F(ResourceManagerTest, RequiringAnUnloadedResourceThrowsTheFirstError) {
  // mMissing makes the recording manager refuse gone.wav.
  mResHost.mSounds.mMissing.insert("gone.wav");
  ASSERT_TRUE(Read(Manifest(R"(<Resources id="Game"><Sound id="GONE" path="gone.wav"/>
<Sound id="LATER" path="later.wav"/></Resources>
)")));
  try {
    // Before any load the record exists but holds no sound, so Require throws the not-found text.
    mManager->RequireSound("LATER");
    FAIL();
  } catch (const ResourceManagerException& e) {
    EXPECT_EQ(e.mText, "Sound resource not found: LATER");
  }
  EXPECT_FALSE(mManager->LoadGroup("Game"));
  EXPECT_EQ(mManager->GetErrorMessage(), "Failed to load sound: gone.wav");
  try {
    // The font id does not exist, yet the throw carries the stored load error instead of its own
    // not-found text.
    mManager->RequireFont("NOFONT");
    FAIL();
  } catch (const ResourceManagerException& e) {
    EXPECT_EQ(e.mText, "Failed to load sound: gone.wav") << "the first error wins";
  }
}

// pic.png is 100x50, so 4 cols and 2 rows make eight 25x25 cels. The 25x25 grid picture supplies
// the alpha of every cel.
TEST_F(ResourceManagerTest, AlphaPicturesAndGridsFillTheAlpha) {
  WriteSolid(mFolder.File("pic.png"), 100, 50, 0xFF102030);
  WritePicture(mFolder.File("grid.png"), 25, 25,
               [](int x, int y) { return 0xFF000000u | uint32_t((x * 10 + y) & 0xFF); });
  // A width of 24 does not match the 25-pixel cel width.
  WriteSolid(mFolder.File("grid24.png"), 24, 25, 0xFF000080);
  // A width of 99 does not match pic.png's width of 100.
  WriteSolid(mFolder.File("narrow.png"), 99, 50, 0xFF000080);
  WritePicture(mFolder.File("alpha.png"), 100, 50, [](int x, int) { return 0xFF000000u | x; });
  ASSERT_TRUE(Read(Manifest(R"(<Resources id="Good">
  <SetDefaults path="$D"/>
  <Image id="GRID" path="pic.png" cols="4" rows="2" alphagrid="grid.png" nopal=""/>
  <Image id="ALPHA" path="pic.png" alphaimage="alpha.png" nopal=""/>
</Resources>
<Resources id="BadGrid"><Image id="BG" path="pic.png" cols="4" rows="2" alphagrid="grid24.png"/></Resources>
<Resources id="BadAlpha"><Image id="BA" path="pic.png" alphaimage="narrow.png"/></Resources>
)")));
  ASSERT_TRUE(mManager->LoadGroup("Good")) << mManager->GetErrorMessage();
  DDImage* grid = mManager->RequireImage("GRID");
  const uint32_t* bits = grid->GetBits();
  for (int cel = 0; cel < 8; ++cel)
    for (int y : {0, 7, 24})
      for (int x : {0, 13, 24}) {
        // For example, cel 5 at (13, 7) lies at px = 1*25 + 13 = 38 and py = 1*25 + 7 = 32, and
        // expects alpha (130 + 7) & 0xFF = 137 over the colour 0x102030.
        const int px = (cel % 4) * 25 + x, py = (cel / 4) * 25 + y;
        EXPECT_EQ(bits[py * 100 + px], uint32_t((x * 10 + y) & 0xFF) << 24 | 0x102030u)
            << "cel " << cel << " at " << x << "," << y;
      }
  // In alpha.png, column 77 has the low byte 77, which becomes the alpha of the matching pixel.
  EXPECT_EQ(mManager->RequireImage("ALPHA")->GetBits()[50 * 0 + 77], 77u << 24 | 0x102030u);

  const std::string pic = mFolder.Path() + "/pic.png";
  EXPECT_FALSE(mManager->LoadGroup("BadGrid"));
  EXPECT_EQ(mManager->GetErrorMessage(), "GridAlphaImage size mismatch between " + pic + " and " +
                                             mFolder.Path() + "/grid24.png");
  EXPECT_FALSE(mManager->LoadGroup("BadAlpha"));
  EXPECT_EQ(mManager->GetErrorMessage(),
            "AlphaImage size mismatch between " + pic + " and " + mFolder.Path() + "/narrow.png");
  // A failed alpha match leaves the record without an image.
  EXPECT_EQ(mManager->GetImageMap().at("BA")->mImage, nullptr);
}

TEST_F(ResourceManagerTest, ImageFlagsChoosePaletteSurfaceAndBits) {
  // The left four columns are fully clear and the rest are opaque grey.
  WritePicture(mFolder.File("keyed.png"), 8, 8,
               [](int x, int) { return x < 4 ? 0x00000000u : 0xFF808080u; });
  // Only column 0 is half transparent.
  WritePicture(mFolder.File("soft.png"), 8, 8,
               [](int x, int) { return x == 0 ? 0x80FFFFFFu : 0xFF808080u; });
  ASSERT_TRUE(Read(Manifest(R"(<Resources id="G">
  <SetDefaults path="$D"/>
  <Image id="PAL" path="keyed.png" anim="once" cols="2" framedelay="5" a4r4g4b4="" minsubdivide=""/>
  <Image id="NOPAL" path="keyed.png" nopal=""/>
  <Image id="SURF" path="keyed.png" nopal="" ddsurface=""/>
  <Image id="SOFT" path="soft.png" nopal="" ddsurface=""/>
  <Image id="NOBITS" path="soft.png" nopal="" nobits=""/>
</Resources>
)")));
  ASSERT_TRUE(mManager->LoadGroup("G")) << mManager->GetErrorMessage();
  DDImage* pal = mManager->RequireImage("PAL");
  // Once palettized, the image keeps a palette and drops its 32-bit bits.
  EXPECT_TRUE(pal->HasPalette());
  EXPECT_FALSE(pal->HasBits());
  // The two texture hint attributes together give the hint value 5. The column count comes from
  // cols, and the animation from anim and framedelay, with 2 frames.
  EXPECT_EQ(pal->mTextureHints, 5u);
  EXPECT_EQ(pal->mNumCols, 2);
  ASSERT_NE(pal->mAnimInfo, nullptr);
  EXPECT_EQ(pal->mAnimInfo->mFrameDelay, 5);
  EXPECT_EQ(pal->mAnimInfo->mNumFrames, 2);

  // Half of its pixels are clear: it is kept with its rows cut to their spans.
  DDImage* nopal = mManager->RequireImage("NOPAL");
  EXPECT_TRUE(nopal->HasCompactForm());
  EXPECT_FALSE(nopal->HasPalette());
  EXPECT_EQ(nopal->GetBits()[8 * 3 + 4], 0xFF808080u);
  EXPECT_EQ(nopal->GetBits()[8 * 3 + 3], 0u);
  // Without an anim attribute, no animation info is attached.
  EXPECT_EQ(nopal->mAnimInfo, nullptr);

  DDImage* surf = mManager->RequireImage("SURF");
  // With ddsurface and only fully clear or fully opaque pixels, the image keeps a surface and
  // drops its bits.
  EXPECT_TRUE(surf->HasSurface());
  EXPECT_FALSE(surf->HasBits());
  EXPECT_TRUE(surf->mWantSurface);

  DDImage* soft = mManager->RequireImage("SOFT");
  // A half-transparent pixel makes the image give up the surface and keep its bits.
  EXPECT_FALSE(soft->mWantSurface);
  EXPECT_FALSE(soft->mPurgePending);
  EXPECT_TRUE(soft->HasBits());
  // With nobits, the image is marked with a pending purge.
  EXPECT_TRUE(mManager->RequireImage("NOBITS")->mPurgePending);

  // The images draw onto the screen.
  Graphics g(mScreen);
  g.DrawImage(surf, 10, 20);
  g.DrawImage(pal, 30, 20);
  // Surf is drawn at (10, 20), so screen pixel (15, 20) is its column 5, opaque grey; (36, 27) is
  // column 6, row 7 of pal drawn at (30, 20); (11, 20) is surf's clear column 1.
  EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), 15, 20) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), 36, 27) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(SurfacePixel(mDisplay->mDrawSurface.get(), 11, 20) & 0xFFFFFF, 0u)
      << "transparent pixels leave the black screen alone";
}

TEST_F(ResourceManagerTest, FontsLoadFromDescriptorsPicturesAndReferences) {
  mFolder.Write("fonts/main.txt",
                "SetDefaultPointSize 10; CreateLayer Main;"
                "LayerSetImage Main 'glyphs.png';"
                "LayerSetImageMap Main ('A') ((0, 0, 8, 10));"
                "LayerSetCharWidths Main ('A') (8); LayerRequireTags Main ('bold')");
  mFolder.Write("fonts/widths.txt", "4 9 A 12 B 8");
  WriteSolid(mFolder.File("fonts/glyphs.png"), 20, 10, 0xFFFFFFFF);
  // This descriptor sets the ascent of a layer named Other, but only Main was created.
  mFolder.Write("fonts/broken.txt", "CreateLayer Main; LayerSetAscent Other 1;");
  ASSERT_TRUE(Read(Manifest(R"(<Resources id="Fonts">
  <SetDefaults path="$D/fonts" idprefix="FONT_"/>
  <Font id="MAIN" path="main.txt" tags="bold, small"/>
  <Font id="REF" path="!ref:FONT_MAIN" tags="	extra"/>
  <Font id="PIC" path="widths.txt" image="$D/fonts/glyphs.png"/>
</Resources>
<Resources id="Early"><Font id="A_EARLY" path="!ref:FONT_Z_LATE"/><Font id="Z_LATE" path="main.txt"/></Resources>
<Resources id="Broken"><Font id="BROKEN" path="broken.txt"/></Resources>
<Resources id="NoPicture"><Font id="NOPIC" path="widths.txt" image="$D/fonts/none.png"/></Resources>
)")));
  ASSERT_TRUE(mManager->LoadGroup("Fonts")) << mManager->GetErrorMessage();
  auto* main = dynamic_cast<ImageFont*>(mManager->RequireFont("FONT_MAIN"));
  ASSERT_NE(main, nullptr);
  // Tags match without regard to case.
  EXPECT_TRUE(main->HasTag("BOLD"));
  EXPECT_TRUE(main->HasTag("small"));
  // The bold tag selects the layer that requires bold, and 'A' is 8 wide there, so "AA" measures
  // 16.
  EXPECT_EQ(main->MeasureString("AA"), 16) << "the bold layer is active";
  auto* copy = dynamic_cast<ImageFont*>(mManager->RequireFont("FONT_REF"));
  ASSERT_NE(copy, nullptr);
  // REF copies MAIN through "!ref:", shares its font data and adds its own tag; the leading tab in
  // its tags is dropped.
  EXPECT_EQ(copy->GetFontData(), main->GetFontData()) << "references share the description";
  EXPECT_TRUE(copy->HasTag("EXTRA"));
  EXPECT_EQ(mManager->RequireFont("FONT_PIC")->MeasureString("ab"), 20);
  // The picture named by the image attribute is kept in mFontPicture.
  EXPECT_NE(mManager->GetFontMap().at("FONT_PIC")->mFontPicture, nullptr);

  // A_EARLY sorts before Z_LATE, so the reference is resolved before its target exists.
  EXPECT_FALSE(mManager->LoadGroup("Early"));
  EXPECT_EQ(mManager->GetErrorMessage(), "Ref font not found: FONT_Z_LATE")
      << "fonts load in id order";
  EXPECT_FALSE(mManager->LoadGroup("Broken"));
  EXPECT_EQ(mManager->GetErrorMessage(),
            "Failed to load font: " + mFolder.Path() + "/fonts/broken.txt");
  ASSERT_EQ(mResHost.mFatalMessages.size(), 2u) << "the descriptor shows its own error first";
  // Only the fixed 25-character prefix is compared, because the rest names the descriptor file.
  EXPECT_EQ(mResHost.mFatalMessages[0].substr(0, 25), "Font Descriptor Error in ");
  EXPECT_FALSE(mManager->LoadGroup("NoPicture"));
  EXPECT_EQ(mManager->GetErrorMessage(),
            "Failed to load image: " + mFolder.Path() + "/fonts/none.png");

  mManager->UnloadGroup("Fonts");
  // Unloading the group frees the font picture as well.
  EXPECT_EQ(mManager->GetFontMap().at("FONT_PIC")->mFontPicture, nullptr);
}

// Builds a pack from a content folder with the packer tool, then reads the manifest and loads
// groups through the pack.
TEST_F(ResourceManagerTest, GroupsLoadFromAnImagesPack) {
  TempFolder content;
  content.Write("properties/resources.xml", Manifest(R"(<Resources id="Init">
  <SetDefaults path="images" idprefix="IMAGE_"/>
  <Image path="logo.png" nopal=""/>
  <Sound id="CLICK" path="click.ogg"/>
  <SetDefaults path="fonts" idprefix="FONT_"/>
  <Font id="MAIN" path="main.txt"/>
</Resources>
<Resources id="Missing"><Font id="GONE" path="gone.txt"/></Resources>
)"));
  content.Write("fonts/main.txt", "CreateLayer Main; LayerSetImage Main 'glyphs.png';"
                                  "LayerSetImageMap Main ('A') ((0, 0, 3, 2));"
                                  "LayerSetCharWidths Main ('A') (3);");
  WriteSolid(content.File("fonts/glyphs.png"), 3, 2, 0xFFFFFFFF);
  content.Write("images/.keep", "");
  // This entry holds the text that the pack uses to mark a missing entry; a later check relies on
  // it.
  content.Write("properties/error.xml", "ERROR");
  WriteSolid(content.File("images/logo.png"), 3, 2, 0xFFABCDEF);
  std::string error;
  const std::string pack = mFolder.File("images.dat");
  ASSERT_TRUE(packer::BuildPack(content.Path(), pack, &error)) << error;
  // The loose logo is overwritten after packing, so the correct picture can only come from the
  // pack.
  content.Write("images/logo.png", "not a picture: the pack must be read");

  mManager->OpenImagesPack(pack);
  ASSERT_TRUE(mManager->IsPackMode());
  // The name uses a backslash while the pack stores "properties/resources.xml", so the lookup must
  // accept either separator.
  ASSERT_TRUE(mManager->ReadManifestFile("properties\\resources.xml"))
      << mManager->GetErrorMessage();
  ASSERT_TRUE(mManager->LoadGroup("Init")) << mManager->GetErrorMessage();
  // The image without an id takes its file stem after the IMAGE_ prefix.
  DDImage* logo = mManager->RequireImage("IMAGE_logo");
  ASSERT_EQ(logo->GetWidth(), 3);
  EXPECT_EQ(logo->GetBits()[5], 0xFFABCDEFu);
  // The sound is handed the pack, which the recording manager logs as " pack", and its path keeps
  // the relative images prefix.
  EXPECT_EQ(mResHost.mSounds.mLog, (std::vector<std::string>{"load 0 images/click.ogg pack"}));
  // Glyph 'A' is 3 wide, so "AA" measures 6.
  EXPECT_EQ(mManager->RequireFont("FONT_MAIN")->MeasureString("AA"), 6);
  EXPECT_FALSE(mManager->LoadGroup("Missing"));
  // gone.txt is in neither the pack nor the folder, and the message shows its relative path.
  EXPECT_EQ(mManager->GetErrorMessage(), "Failed to load font: fonts/gone.txt");

  // A manifest the pack does not hold is a reported error, not a silent one.
  ResourceManager other(&mResHost);
  other.OpenImagesPack(pack);
  EXPECT_FALSE(other.ReadManifestFile("properties\\missing.xml"));
  EXPECT_EQ(other.GetErrorMessage(), "Resource file not found: properties\\missing.xml (the pack " +
                                         pack + " does not hold it)");
  // So is an entry holding the text "error", the pack's mark of a missing entry.
  ResourceManager marked(&mResHost);
  marked.OpenImagesPack(pack);
  EXPECT_FALSE(marked.ReadManifestFile("properties/error.xml"));
  EXPECT_EQ(marked.GetErrorMessage(), "Resource file not found: properties/error.xml (the pack " +
                                          pack + " does not hold it)");

  // An entry the pack lists but cannot read names the pack as damaged, not the file as absent:
  // the manifest's, and a picture's.
  auto damagedCopy = [&](const std::string& copyName, const std::string& entryName) {
    const std::string copy = mFolder.File(copyName);
    std::filesystem::copy_file(pack, copy);
    SFOperator reader;
    EXPECT_TRUE(reader.LoadIndex(copy));
    int64_t offset = -1;
    int stored = 0;
    for (const SFOperator::FileEntry& candidate : reader.GetEntries())
      if (candidate.name == entryName) {
        offset = candidate.offset;
        stored = candidate.storedSize;
      }
    EXPECT_GE(offset, 0) << entryName;
    reader.CloseRead();
    std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.write(std::string(size_t(stored), '\x5A').data(), stored);
    return copy;
  };
  {
    const std::string copy = damagedCopy("images-damaged-manifest.dat", "properties/resources.xml");
    ResourceManager damagedEntry(&mResHost);
    damagedEntry.OpenImagesPack(copy);
    ASSERT_TRUE(damagedEntry.IsPackMode());
    EXPECT_FALSE(damagedEntry.ReadManifestFile("properties\\resources.xml"));
    // rfind(text, 0) returns 0 only when the message begins with text, so only the start is
    // compared and the reason after it may vary.
    EXPECT_EQ(damagedEntry.GetErrorMessage().rfind(
                  "Resource file not found: properties\\resources.xml (the pack " + copy +
                      " is damaged: its entry for it cannot be read",
                  0),
              0u)
        << damagedEntry.GetErrorMessage();
  }
  {
    const std::string copy = damagedCopy("images-damaged-picture.dat", "images/logo.png");
    ResourceManager damagedPicture(&mResHost);
    damagedPicture.OpenImagesPack(copy);
    ASSERT_TRUE(damagedPicture.ReadManifestFile("properties\\resources.xml"));
    EXPECT_FALSE(damagedPicture.LoadGroup("Init"));
    EXPECT_EQ(damagedPicture.GetErrorMessage().rfind(
                  "Failed to load image: images/logo.png (the pack " + copy +
                      " is damaged: its entry for it "
                      "cannot be read",
                  0),
              0u)
        << damagedPicture.GetErrorMessage();
  }

  ResourceManager noPack(&mResHost);
  // An absent pack leaves pack mode off, and the message carries no note about a pack.
  noPack.OpenImagesPack(mFolder.File("absent.dat"));
  EXPECT_FALSE(noPack.IsPackMode());
  EXPECT_FALSE(noPack.ReadManifestFile("properties\\absent.xml"));
  EXPECT_EQ(noPack.GetErrorMessage(), "Resource file not found: properties\\absent.xml");

  // A pack that is there but damaged is named, with why it could not be read.
  const std::string damaged = mFolder.Write("damaged.dat", "not a pack at all");
  ResourceManager broken(&mResHost);
  broken.OpenImagesPack(damaged);
  EXPECT_FALSE(broken.IsPackMode());
  EXPECT_FALSE(broken.ReadManifestFile("properties\\absent.xml"));
  EXPECT_EQ(broken.GetErrorMessage().rfind("Resource file not found: properties\\absent.xml (the "
                                           "pack " +
                                               damaged + " is there but cannot be read: ",
                                           0),
            0u)
      << broken.GetErrorMessage();

  // Opening another pack drops the first: pictures no longer come from it.
  mManager->OpenImagesPack(mFolder.File("absent.dat"));
  ASSERT_FALSE(mManager->IsPackMode());
  // These checks use the image library directly: the overwritten loose logo is not a picture,
  // while the loose glyph picture is.
  std::unique_ptr<ImageLib::Image> loose(
      ImageLib::LoadImageFile(content.File("images/logo.png"), false));
  EXPECT_EQ(loose, nullptr) << "the loose file is not a picture";
  loose.reset(ImageLib::LoadImageFile(content.File("fonts/glyphs.png"), false));
  EXPECT_NE(loose, nullptr);
}

} // namespace
} // namespace Lark
