/*
 * Checks that CreateMachine turns an EquipmentDefinition into a machine of the right kind and that
 * upgrades bought in the shop reshape the definitions a room yields. Made holds each built machine
 * and frees the Form objects it lists. The first test covers every listed kind and one value
 * outside the list. The second points the Res image globals at local recording images, to see
 * which image, grid size and phase times each kind takes. The third loads kRoom and kUpgrades,
 * applies the owned steps, and builds a machine only for each bought definition.
 */
#include "game/vizare/machines/EquipmentFactory.h"

#include "game/data/EnvironmentFile.h"
#include "game/data/UpgradesFile.h"

#include "game/vizare/machines/Form.h"
#include "game/vizare/machines/TVSet.h"
#include "game/vizare/machines/Trash.h"
#include "game/vizare/machines/ZeriOven.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Lark::RecordingImage;

// Owns one machine built from a definition; CreateMachine may return null, and the tests compare
// machine against nullptr to catch that.
struct Made {
  explicit Made(const EquipmentDefinition& definition) : machine(CreateMachine(definition)) {}
  // The body frees each Form and empties mForms before the unique_ptr member is destroyed, so the
  // machine is never left listing freed pointers.
  ~Made() {
    // A null machine, as made for a kind outside the list, has no forms to free.
    if (!machine)
      return;
    for (Form* form : machine->mForms)
      delete form;
    machine->mForms.clear();
  }
  std::unique_ptr<Equipment> machine;
};

// Each kind should keep its type and its two forms, and start with no time remaining even though
// its total is 3 s; CookieOven and TVSet should wait for play, while every other kind starts
// running.
TEST(EquipmentFactoryTest, EachElementMakesItsKindRunningOrWaitingForPlay) {
  struct Case {
    EquipmentType type;
    bool running;
  };
  const Case cases[] = {
      {EquipmentType::Froster, true},     {EquipmentType::Decoration, true},
      {EquipmentType::Trash, true},       {EquipmentType::Shelf, true},
      {EquipmentType::CookieOven, false}, {EquipmentType::ZeriOven, true},
      {EquipmentType::DisplayCase, true}, {EquipmentType::TVSet, false},
  };
  for (const Case& c : cases) {
    EquipmentDefinition definition;
    definition.mType = c.type;
    definition.mTotalTime = 3;
    definition.mForms.resize(2);
    Made made(definition);
    ASSERT_NE(made.machine, nullptr);
    EXPECT_EQ(made.machine->mType, c.type);
    // The kind is printed as a number on failure to tell the cases apart.
    EXPECT_EQ(made.machine->mRunning, c.running) << static_cast<int>(c.type);
    EXPECT_EQ(made.machine->mForms.size(), 2u);
    EXPECT_EQ(made.machine->mRemainingTime, 0);
  }
  EquipmentDefinition unknown;
  // Zero is outside the listed kinds, and the factory is expected to build nothing for it.
  unknown.mType = static_cast<EquipmentType>(0);
  // The temporary Made is destroyed at the end of this statement, and its destructor returns early
  // on the null machine.
  EXPECT_EQ(Made(unknown).machine, nullptr);
}

TEST(EquipmentFactoryTest, KindsTakeTheirOwnImagesGridsAndPhases) {
  RecordingImage lid(96, 744), noise(96, 560), door(108, 64), trash(150, 26);
  Res::IMAGE_TRASH = &lid;
  Res::IMAGE_TV_NOISE = &noise;
  Res::IMAGE_CAKEOVEN_DOOR = &door;
  Res::IMAGE_CAKEOVEN_TRASH = &trash;

  EquipmentDefinition bin;
  bin.mType = EquipmentType::Trash;
  bin.mMainImage = IMAGE_TRASH;
  bin.mMainImageColumns = 1;
  bin.mMainImageRows = 6;
  Made madeBin(bin);
  // The factory writes the definition's row count onto the shared image itself, so the image's 744
  // px height becomes 6 cels of 124 px.
  EXPECT_EQ(lid.mNumRows, 6);

  EquipmentDefinition tv;
  tv.mType = EquipmentType::TVSet;
  tv.mSecondImage = IMAGE_TV_NOISE;
  tv.mSecondImageRows = 8;
  Made madeTV(tv);
  EXPECT_EQ(madeTV.machine->mSecondImage, &noise);
  EXPECT_EQ(noise.mNumRows, 8);

  EquipmentDefinition oven;
  oven.mType = EquipmentType::ZeriOven;
  oven.mTotalTime = 5;
  oven.mDoorImage = IMAGE_CAKEOVEN_DOOR;
  oven.mTrashImage = IMAGE_CAKEOVEN_TRASH;
  Made madeOven(oven);
  auto* zeriOven = dynamic_cast<ZeriOven*>(madeOven.machine.get());
  ASSERT_NE(zeriOven, nullptr);
  EXPECT_EQ(zeriOven->mDoorImage, &door);
  EXPECT_EQ(zeriOven->mTrashImage, &trash);
  // For a 5 s element the oven's fifth phase point lies at 4.6 s.
  EXPECT_FLOAT_EQ(zeriOven->mPhaseTime[4], 4.6f) << "phases from the element's time";

  Res::IMAGE_TRASH = Res::IMAGE_TV_NOISE = nullptr;
  Res::IMAGE_CAKEOVEN_DOOR = Res::IMAGE_CAKEOVEN_TRASH = nullptr;
}

} // namespace

namespace {

// A room with a cake oven and a cookie oven, and the steps the shop sells for them.
const char* kRoom = R"(<ZeriOvens>
  <ZeriOven name="oven" guid="cakeoven" upgr_step="1" time="5" x_global="10" y_global="20" width_global="150" height_global="130">
    <Form id="0" x="4" y="6" width="22" height="22"/>
  </ZeriOven>
</ZeriOvens>
<OtherStuff>
  <CookieOven guid="cookieoven" upgr_step="0" time="9" x_global="4" y_global="290" width_global="100" height_global="83" x_main="0" y_main="0" width_main="100" height_main="83">
    <FormShelf id="0" x="6" y="30" width="28" height="32"/>
    <FormShelf id="1" x="37" y="30" width="28" height="32"/>
  </CookieOven>
</OtherStuff>
)";
// Step 2 shortens the cake oven to 3 s. Cookie oven step 1 changes nothing but the step. Step 2
// sets 7 s and adds a third shelf slot.
const char* kUpgrades = R"(<LevelAddEnv>
  <ZeriOven guid="cakeoven" upgr_step="2" time="3"/>
  <CookieOven guid="cookieoven" upgr_step="1"/>
  <CookieOven guid="cookieoven" upgr_step="2" time="7">
    <FormShelf id="2" x="68" y="30" width="28" height="32"/>
  </CookieOven>
</LevelAddEnv>)";

// Owned steps go through ApplyUpgrades into room.mObjects. Only definitions whose step reaches 1
// become machines, and their times, first phase and slot counts are checked.
TEST(EquipmentUpgradeTest, OwnedStepsChangeTimesPhasesAndSlots) {
  struct Case {
    int ovenStep, cookieStep;
    float ovenTime, firstPhase;
    size_t machines, cookieSlots;
    float cookieTime;
  };
  // Row 1: cookie oven left at step 0, so only the 5 s oven with its first phase at 3 s. Row 2:
  // the oven drops to 3 s with its first phase at 1 s, and the cookie oven joins with kRoom's two
  // shelves and 9 s. Row 3: a third shelf and 7 s.
  const Case cases[] = {
      {1, 0, 5, 3, 1, 0, 0},
      {2, 1, 3, 1, 2, 2, 9},
      {2, 2, 3, 1, 2, 3, 7},
  };
  for (const Case& c : cases) {
    UpgradesFile upgrades;
    // Upgrades and room are reloaded for every case, so the steps applied in one case do not carry
    // into the next.
    ASSERT_TRUE(upgrades.LoadText(kUpgrades, "upgrades.xml"));
    EnvironmentFile room;
    room.LoadText(kRoom, "room.xml");
    std::vector<OwnedUpgrade> owned = {{"cakeoven", c.ovenStep, false}};
    if (c.cookieStep > 0)
      owned.push_back({"cookieoven", c.cookieStep, false});
    room.ApplyUpgrades(owned, upgrades, false, nullptr);
    std::vector<std::unique_ptr<Made>> machines;
    for (const EquipmentDefinition& definition : room.mObjects)
      if (definition.mUpgradeStep >= 1) // bought
        machines.push_back(std::make_unique<Made>(definition));
    ASSERT_EQ(machines.size(), c.machines) << "steps " << c.ovenStep << "," << c.cookieStep;
    // The oven is expected first, as it comes first in kRoom.
    auto* oven = dynamic_cast<ZeriOven*>(machines[0]->machine.get());
    ASSERT_NE(oven, nullptr);
    EXPECT_FLOAT_EQ(oven->mTotalTime, c.ovenTime);
    EXPECT_FLOAT_EQ(oven->mPhaseTime[0], c.firstPhase);
    if (c.machines > 1) {
      const Equipment& cookies = *machines[1]->machine;
      EXPECT_EQ(cookies.mType, EquipmentType::CookieOven);
      EXPECT_EQ(cookies.mForms.size(), c.cookieSlots);
      EXPECT_FLOAT_EQ(cookies.mTotalTime, c.cookieTime);
    }
  }
}

} // namespace
