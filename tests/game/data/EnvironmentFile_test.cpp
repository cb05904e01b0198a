/*
 * Checks how EnvironmentFile reads a room description: background layers with their animations,
 * machines grouped by element, the layer each machine is drawn with, and the cake, frost and
 * decoration kinds the room offers. Refused elements are left out and reported in mMessages with
 * file and line, and the same texts reach the data error sink that datatest::Reports captures.
 * Later tests load kUpgrades into an UpgradesFile and apply owned upgrade steps to a loaded room,
 * checking which machine changes, which forms blink, and how offers and the avatar follow.
 */
#include "game/data/EnvironmentFile.h"

#include "tests/game/data/DataTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Two layers, machines of every place, forms, an animation, and elements at wrong paths.
const char* kRoom = R"(
<RenderBackground>
  <Image img="IMAGE_LEVEL1_BG1" x="0" y="0">
    <ImageAnimation img="IMAGE_CLOCK" timing="0.1" count="4" time="2" starttime="0.5"
                    curve="0,0;3,4;3,10;" type="curved" flash="2"/>
    <ImageAnimation img="IMAGE_DOOR_SIMPLE_ANIM" count="1" time="1" curve="1,1;" type="door" flash="0"/>
  </Image>
  <ImageAnimation img="IMAGE_LEVEL1_RUG" count="1" time="1" curve="1,1;"/>
  <Image img="IMAGE_LEVEL1_WALL_1" x="5" y="6" flash="1"/>
</RenderBackground>
<Image img="IMAGE_LEVEL1_FLOOR"/>
<ZeriOvens>
  <ZeriOven name="Oven" guid="oven" upgr_step="1" time="6" render_after="1"
            x_global="10" y_global="20" width_global="30" height_global="40">
    <Form name="Sponge" id="3"/>
    <Form name="Choc" id="4"/>
    <Form name="Lemon" id="5"/>
  </ZeriOven>
  <ZeriOven name="Spare" guid="oven" upgr_step="1" time="6" render_after="0">
    <Form name="Sponge again" id="3"/>
  </ZeriOven>
</ZeriOvens>
<Frosters>
  <Froster name="Frost" upgr_step="1" time="2" render_after="2"><Form id="7"/></Froster>
</Frosters>
<OtherStuff>
  <Trash name="Bin" main_img="IMAGE_CAKEOVEN_LEVEL1_TRASH" wc="1" hc="4" time="0.5" upgr_step="1" render_after="-1"/>
  <DisplayCase name="Case" upgr_step="1"><FormShelf id="0"/><FormShelf id="1"/></DisplayCase>
  <TVSet name="TV" upgr_step="1" time="30"><Form id="2" guid="news"/></TVSet>
  <Froster name="Misplaced" upgr_step="1" time="2"/>
</OtherStuff>
<Shelfs><Shelf name="Shelf" upgr_step="1" render_after="0"/></Shelfs>
<Decorations><Decoration name="Deco" guid="deco" upgr_step="0" time="3"><Form id="9"/></Decoration></Decorations>
)";

// Machine names in mObjects order, so a test can see which machines were kept and in what order.
std::vector<std::string> MachineNames(const EnvironmentFile& room) {
  std::vector<std::string> names;
  for (const EquipmentDefinition& machine : room.mObjects)
    names.push_back(machine.mName);
  return names;
}

// The mKind of each form in the machine's order; in these fixtures it equals the form's id
// attribute.
std::vector<int> FormKinds(const EquipmentDefinition& machine) {
  std::vector<int> kinds;
  for (const FormDefinition& form : machine.mForms)
    kinds.push_back(form.mKind);
  return kinds;
}

// Upgrade steps keyed by guid: three oven steps, an "OVEN" entry that differs only in case, deco
// steps with stray attributes, two avatar steps, and a froster step for a guid no machine in kRoom
// has; the Other child is not read as a form.
const char* kUpgrades = R"(<?xml version="1.0"?>
<!-- the level's upgrades -->
<LevelAddEnv>
  <ZeriOven guid="oven" upgr_step="1" time="5"/>
  <ZeriOven guid="oven" upgr_step="2" time="4"><Form name="Better choc" id="4"/><Other id="8"/></ZeriOven>
  <ZeriOven guid="oven" upgr_step="3" time="3"/>
  <ZeriOven guid="OVEN" upgr_step="1" time="1"/>
  <Decoration guid="deco" upgr_step="1" upgr_step_note="bought"><Form id="10" flash="1"/></Decoration>
  <Decoration guid="deco" upgr_step="1" upgr_step_="x" upgr_step2="y"/>
  <Decoration guid="deco" upgr_step="2" time="0"/>
  <Avatar guid="shoes" upgr_step="2" speed="1.5" name="Shoes"/>
  <Avatar guid="shoes" upgr_step="3" speed="3"/>
  <Froster guid="ghost" upgr_step="1" time="1"><Form id="11"/></Froster>
</LevelAddEnv>)";

} // namespace

// The Image outside RenderBackground, the ImageAnimation placed straight under RenderBackground
// and the Froster under OtherStuff are all skipped, so two layers and eight machines remain.
TEST(EnvironmentFile, ReadsLayersAndMachinesAtTheirOwnPaths) {
  EnvironmentFile room;
  room.LoadText(kRoom, "room.xml");
  ASSERT_EQ(room.mLayers.size(), 2u);
  EXPECT_EQ(room.mLayers[0].mImage, IMAGE_LEVEL1_BG1);
  EXPECT_FALSE(room.mLayers[0].mFlash);
  EXPECT_EQ(room.mLayers[1].mX, 5);
  EXPECT_TRUE(room.mLayers[1].mFlash);

  // Only the animations inside an "Image" count.
  ASSERT_EQ(room.mLayers[0].mAnimations.size(), 2u);
  EXPECT_TRUE(room.mLayers[1].mAnimations.empty());
  const ImageAnimationDefinition& clock = room.mLayers[0].mAnimations[0];
  EXPECT_EQ(clock.mCount, 4);
  EXPECT_FLOAT_EQ(clock.mStartTime, 0.5f);
  EXPECT_EQ(clock.mCurve.size(), 3u);
  // The curve runs 0,0 to 3,4 to 3,10, whose segments measure 5 and 6, and 5 + 6 gives the
  // expected 11.
  EXPECT_FLOAT_EQ(clock.mPathLength, 11.0f);
  // The clock's flash="2" shows up as mTinted; the second animation, of type door, is the one
  // marked retired.
  EXPECT_TRUE(clock.mTinted);
  EXPECT_FALSE(clock.mRetired);
  EXPECT_TRUE(room.mLayers[0].mAnimations[1].mRetired);

  // Machines keep the order their elements have in the file, across all groups.
  EXPECT_EQ(MachineNames(room), (std::vector<std::string>{"Oven", "Spare", "Frost", "Bin", "Case",
                                                          "TV", "Shelf", "Deco"}));
  EXPECT_EQ(FormKinds(room.mObjects[0]), (std::vector<int>{3, 4, 5}));
  // The display case's forms come from FormShelf ids and are flagged mShelf.
  EXPECT_EQ(FormKinds(room.mObjects[4]), (std::vector<int>{0, 1}));
  EXPECT_TRUE(room.mObjects[4].mForms[0].mShelf);
  // Layer lists: render_after 1 and 0 join layers read so far; 2 and -1 join none.
  EXPECT_EQ(room.mLayers[0].mObjects, (std::vector<int>{1, 4, 5, 6, 7}));
  // Oven's render_after 1 puts index 0 alone on layer 1; Case, TV and Deco give no render_after
  // and land on layer 0 with Spare and Shelf.
  EXPECT_EQ(room.mLayers[1].mObjects, (std::vector<int>{0}));
  // Each kind registered once, in first-read order; TV channels are no offer.
  EXPECT_EQ(room.mOfferedCakes, (std::vector<int>{3, 4, 5}));
  // Like the TV's form, the display case's shelf ids 0 and 1 stay out of the cake offer.
  EXPECT_EQ(room.mOfferedFrosts, (std::vector<int>{7}));
  EXPECT_EQ(room.mOfferedDecorations, (std::vector<int>{9}));
  EXPECT_TRUE(room.mMessages.empty()) << room.mMessages[0];
}

// render_after only reaches layers already read, so a shelf read before RenderBackground is kept
// as a machine but is listed on no layer, even once layer 0 exists.
TEST(EnvironmentFile, MachinesBeforeTheLayersJoinNoLayer) {
  EnvironmentFile room;
  room.LoadText(R"(<Shelfs><Shelf name="early" upgr_step="1" render_after="0"/></Shelfs>
                   <RenderBackground><Image img="IMAGE_LEVEL1_BG1"/></RenderBackground>)",
                "early.xml");
  ASSERT_EQ(room.mObjects.size(), 1u);
  EXPECT_TRUE(room.mLayers[0].mObjects.empty());
}

// Each refused element is dropped while its siblings still load: the animation with count 0, the
// one whose curve lacks its closing semicolon, the oven with no time, the trash with wc 0 and the
// cookie oven without upgr_step.
TEST(EnvironmentFile, UnusableMachinesAndAnimationsAreRefusedNamingFileAndElement) {
  datatest::Reports reports;
  EnvironmentFile room;
  room.LoadText(R"(<RenderBackground><Image img="IMAGE_LEVEL1_BG1">
  <ImageAnimation img="IMAGE_LEVEL1_WINDOW_1" count="0" time="1" curve="1,1;"/>
  <ImageAnimation img="IMAGE_LEVEL1_WALL_2" count="2" time="1" curve="1,1"/>
</Image></RenderBackground>
<Shelfs><Shelf name="Kept" upgr_step="1" render_after="0"/></Shelfs>
<ZeriOvens>
<ZeriOven name="Timeless" upgr_step="1" render_after="0"><Form id="3"/></ZeriOven>
</ZeriOvens>
<OtherStuff><Trash name="Flat" wc="0" hc="2" time="1" upgr_step="1"/>
<CookieOven name="Unbought" time="4" render_after="0"/></OtherStuff>
<Shelfs><Shelf name="Also kept" upgr_step="1" render_after="0"/></Shelfs>)",
                "TutorialScreen/level_env.xml");
  EXPECT_EQ(MachineNames(room), (std::vector<std::string>{"Kept", "Also kept"}));
  // Layer lists hold indices into the kept machines, so the second shelf is index 1, not its
  // position among all the elements read.
  EXPECT_EQ(room.mLayers[0].mObjects, (std::vector<int>{0, 1}));
  EXPECT_TRUE(room.mLayers[0].mAnimations.empty());
  // A refused oven offers nothing.
  EXPECT_TRUE(room.mOfferedCakes.empty());
  // Each pair holds the element part and the fault word of one message, in the order the elements
  // appear in the file.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {": ImageAnimation \"IMAGE_LEVEL1_WINDOW_1\": ", "count"},
      {": ImageAnimation \"IMAGE_LEVEL1_WALL_2\": ", "curve"},
      {": ZeriOven \"Timeless\": ", "time"},
      {": Trash \"Flat\": ", "wc"},
      {": CookieOven \"Unbought\": ", "upgr_step=\"1\""},
  };
  ASSERT_EQ(room.mMessages.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const std::string& message = room.mMessages[i];
    // rfind at position 0 checks that every message starts with the file path and a line number.
    EXPECT_EQ(message.rfind("TutorialScreen/level_env.xml: line ", 0), 0u) << message;
    EXPECT_NE(message.find(expected[i].first), std::string::npos) << message;
    EXPECT_NE(message.find(expected[i].second), std::string::npos) << message;
  }
  // The same texts reach the error log.
  EXPECT_EQ(reports.Texts(), room.mMessages);
}

// Numbers that are none or past their bound are refused, each with the file and line, and
// make the file unusable; the values read meanwhile stay at the bound.
TEST(EnvironmentFile, HugeNumbersAreRefusedAndKeptAtTheirBound) {
  datatest::Reports reports;
  EnvironmentFile room;
  // The loader itself returns true, yet RequireDataFile reports the file unusable because reports
  // were made while it ran.
  const bool usable = RequireDataFile("MainConfig/env.xml", [&] {
    room.LoadText(
        R"(<RenderBackground><Image img="IMAGE_LEVEL1_BG1" x="2147483647" y="-99999999999">
  <ImageAnimation img="IMAGE_LEVEL1_WINDOW_1" count="2" time="1e40" curve="1,1;"/>
  <ImageAnimation img="IMAGE_LEVEL1_WINDOW_1" count="2" time="1" timing="nan" curve="1,1;"/>
  <ImageAnimation img="IMAGE_LEVEL1_WINDOW_1" count="2" time="1" starttime="-5" curve="1,1;"/>
  <ImageAnimation img="IMAGE_LEVEL1_WINDOW_1" count="2147483647" time="1" curve="1,1;"/>
  <ImageAnimation img="IMAGE_LEVEL1_WALL_2" count="2" time="1" type="door"
                  curve="2147483647,-2147483648;"/>
</Image></RenderBackground>
<Shelfs><Shelf name="Far" upgr_step="1" render_after="0" x_global="2147483647"
               width_global="2147483647" time="1e300"/></Shelfs>)",
        "MainConfig/env.xml");
    return true;
  });
  EXPECT_FALSE(usable);
  ASSERT_EQ(room.mLayers.size(), 1u);
  // x past the bound and a y too large for an int both end at the bound, keeping their sign.
  EXPECT_EQ(room.mLayers[0].mX, kMaxMachineNumber);
  EXPECT_EQ(room.mLayers[0].mY, -kMaxMachineNumber);
  ASSERT_FALSE(room.mLayers[0].mAnimations.empty());
  const ImageAnimationDefinition& last = room.mLayers[0].mAnimations.back();
  EXPECT_EQ(last.mCurve[0].mX, kMaxMachineNumber);
  EXPECT_EQ(last.mCurve[0].mY, -kMaxMachineNumber);
  for (const std::string& message : room.mMessages)
    EXPECT_EQ(message.rfind("MainConfig/env.xml: line ", 0), 0u) << message;
  // Each fragment only has to occur in some message, in any order; a value beyond int range is
  // called not a whole number, while one inside it but past the bound is shown with its number.
  const char* const refused[] = {
      "line 1: Image: \"x\" is 2147483647, it must be -1000000 to 1000000",
      "line 1: Image: \"y\" is \"-99999999999\", not a whole number",
      "line 2: ImageAnimation: \"time\" is \"1e40\", not a number",
      "line 3: ImageAnimation: \"timing\" is \"nan\", not a number",
      "line 5: ImageAnimation: \"count\" is 2147483647",
      "\"curve\" is -2147483648",
      "Shelf: \"x_global\" is 2147483647",
      "Shelf: \"width_global\" is 2147483647",
  };
  for (const char* text : refused)
    EXPECT_TRUE(
        std::any_of(room.mMessages.begin(), room.mMessages.end(),
                    [&](const std::string& m) { return m.find(text) != std::string::npos; }))
        << text;
  // The shelf is still kept as a machine despite its refused fields, each held at the bound.
  ASSERT_EQ(room.mObjects.size(), 1u);
  EXPECT_EQ(room.mObjects[0].mGlobalRect.mX, kMaxMachineNumber);
  EXPECT_EQ(room.mObjects[0].mGlobalRect.mWidth, kMaxMachineNumber);
  EXPECT_LE(room.mObjects[0].mTotalTime, kMaxMachineNumber);
}

// An unknown image name becomes RESOURCE_ID_MAX with one message, while a known name on the same
// element, here icon, still resolves.
TEST(EnvironmentFile, NamesThatAreNoResourceAreReportedAndDrawNothing) {
  datatest::Reports reports;
  EnvironmentFile room;
  room.LoadText(R"(<RenderBackground><Image img="IMAGE_NO_SUCH_ROOM"/></RenderBackground>
<Shelfs><Shelf name="Odd" main_img="IMAGE_NO_SUCH_SHELF" upgr_step="1" icon="IMAGE_CLOCK"/></Shelfs>)",
                "odd.xml");
  ASSERT_EQ(room.mLayers.size(), 1u);
  EXPECT_EQ(room.mLayers[0].mImage, RESOURCE_ID_MAX);
  ASSERT_EQ(room.mObjects.size(), 1u);
  EXPECT_EQ(room.mObjects[0].mMainImage, RESOURCE_ID_MAX);
  EXPECT_EQ(room.mObjects[0].mIcon, IMAGE_CLOCK);
  ASSERT_EQ(room.mMessages.size(), 2u);
  EXPECT_NE(room.mMessages[0].find("IMAGE_NO_SUCH_ROOM"), std::string::npos);
  EXPECT_NE(room.mMessages[1].find("odd.xml: line 2: Shelf \"Odd\": "), std::string::npos);
  EXPECT_NE(room.mMessages[1].find("IMAGE_NO_SUCH_SHELF"), std::string::npos);
}

// Load adds to what the room already holds, so two loads of one file give two shelves; loading a
// missing file returns false, adds nothing and makes exactly one report.
TEST(EnvironmentFile, LoadAppendsAndReportsAMissingFile) {
  larktest::TempFolder folder;
  const std::string path =
      folder.Write("room.xml", R"(<Shelfs><Shelf name="a" upgr_step="1"/></Shelfs>)");
  EnvironmentFile room;
  ConfigSource config;
  ASSERT_TRUE(room.Load(path, config));
  ASSERT_TRUE(room.Load(path, config));
  EXPECT_EQ(room.mObjects.size(), 2u);
  datatest::Reports reports;
  EXPECT_FALSE(room.Load(folder.File("missing.xml"), config));
  EXPECT_EQ(room.mObjects.size(), 2u);
  EXPECT_EQ(reports.Only(), folder.File("missing.xml") + ": the file is missing");
}

// Each owned entry gives a guid and the step reached; steps up to it apply in file order, the
// "shoes" entry fills the AvatarUpgrade passed in, and the true before it adds new forms to the
// offers.
TEST(EnvironmentFile, OwnedUpgradesApplyTheirStepsInFileOrder) {
  datatest::Reports reports;
  EnvironmentFile room;
  room.LoadText(kRoom, "room.xml");
  UpgradesFile upgrades;
  ASSERT_TRUE(upgrades.LoadText(kUpgrades, "upgrades.xml"));
  AvatarUpgrade avatar;
  room.ApplyUpgrades(
      {{"oven", 2, true}, {"deco", 2, false}, {"shoes", 2, false}, {"ghost", 5, false}}, upgrades,
      true, &avatar);

  // The last machine of the guid is the target; both blink.
  const EquipmentDefinition& oven = room.mObjects[0];
  const EquipmentDefinition& spare = room.mObjects[1];
  EXPECT_FLOAT_EQ(oven.mTotalTime, 6.0f);
  // Spare ends at 4, the time of step 2; step 3 lies past the owned step and "OVEN" differs in
  // case, so neither applies, and Oven itself keeps 6.
  EXPECT_FLOAT_EQ(spare.mTotalTime, 4.0f);
  EXPECT_TRUE(oven.mFlash);
  EXPECT_TRUE(oven.mForms[0].mFlash);
  // The new form replaces the one of its kind, at the end.
  EXPECT_EQ(FormKinds(spare), (std::vector<int>{3, 4}));
  EXPECT_EQ(spare.mForms[1].mName, "Better choc");
  EXPECT_TRUE(spare.mForms[1].mFlash);

  // Step 2 of "deco" brings a form but its time 0 is refused with a message.
  const EquipmentDefinition& deco = room.mObjects[7];
  // Step 2's time 0 is refused, so the time stays at 3, while step 1 still adds form id 10 with
  // its flash.
  EXPECT_FLOAT_EQ(deco.mTotalTime, 3.0f);
  EXPECT_EQ(FormKinds(deco), (std::vector<int>{9, 10}));
  EXPECT_TRUE(deco.mForms[1].mFlash);
  ASSERT_EQ(room.mMessages.size(), 1u);
  EXPECT_EQ(room.mMessages[0].rfind("upgrades.xml: ", 0), 0u) << room.mMessages[0];
  // The message starts with the upgrades file's name and names the refused guid and step.
  EXPECT_NE(room.mMessages[0].find("\"deco\" step 2"), std::string::npos);

  // Only shoes step 2 applies, since step 3 lies past the owned step; no icon is given, so mIcon
  // stays false.
  EXPECT_EQ(avatar.mSpeed, 1.5f);
  EXPECT_EQ(avatar.mName, "Shoes");
  EXPECT_EQ(avatar.mUpgradeStep, 2);
  EXPECT_FALSE(avatar.mIcon);

  EXPECT_EQ(room.mOfferedCakes, (std::vector<int>{3, 4, 5}));
  // Registering adds decoration kind 10; the oven's new form is kind 4, already offered, so the
  // cakes stay as they were.
  EXPECT_EQ(room.mOfferedDecorations, (std::vector<int>{9, 10}));
  // No machine has the guid "ghost": nothing is added anywhere.
  EXPECT_EQ(room.mOfferedFrosts, (std::vector<int>{7}));
}

// Owning step 0 applies no oven entry, while owning deco step 1 still brings form 10.
TEST(EnvironmentFile, StepZeroAndUnregisteredUpgrades) {
  EnvironmentFile room;
  room.LoadText(kRoom, "room.xml");
  UpgradesFile upgrades;
  ASSERT_TRUE(upgrades.LoadText(kUpgrades, "upgrades.xml"));
  room.ApplyUpgrade({"oven", 0, false}, upgrades, false, nullptr);
  EXPECT_FLOAT_EQ(room.mObjects[1].mTotalTime, 6.0f);
  room.ApplyUpgrade({"deco", 1, false}, upgrades, false, nullptr);
  EXPECT_EQ(FormKinds(room.mObjects[7]), (std::vector<int>{9, 10}));
  // Without registering, the offer stays as the file made it.
  EXPECT_EQ(room.mOfferedDecorations, (std::vector<int>{9}));
  EXPECT_FALSE(room.mObjects[7].mFlash);
}

// A truncated document and a path with no file both fail and leave no entries; applying from the
// empty file changes no time, yet the machine still ends up with mFlash set.
TEST(EnvironmentFile, UnreadableUpgradesFileAppliesNothing) {
  UpgradesFile upgrades;
  EXPECT_FALSE(upgrades.LoadText("<LevelAddEnv><ZeriOven", "broken.xml"));
  EXPECT_TRUE(upgrades.mEntries.empty());
  EXPECT_FALSE(upgrades.Load("/nonexistent/upgrades.xml", ConfigSource()));
  EnvironmentFile room;
  room.LoadText(kRoom, "room.xml");
  room.ApplyUpgrade({"oven", 3, true}, upgrades, true, nullptr);
  EXPECT_FLOAT_EQ(room.mObjects[1].mTotalTime, 6.0f);
  EXPECT_TRUE(room.mObjects[1].mFlash);
}
