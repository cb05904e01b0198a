/*
 * Tests that CreateMachine turns an EquipmentDefinition into a machine of the requested kind, with
 * its running state, forms, images and phase times taken from the definition. The Made helper
 * holds each machine and frees the Form objects it lists before the machine itself goes, so every
 * case cleans up after itself. The second test points the global Res image slots at local
 * RecordingImage objects, checks that the factory sets their row counts and hands them to the
 * machine, then sets the slots back to null.
 */
#include "game/vizare/EquipmentFactory.h"

#include "game/vizare/Form.h"
#include "game/vizare/TVSet.h"
#include "game/vizare/Trash.h"
#include "game/vizare/ZeriOven.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Lark::RecordingImage;

struct Made {
  explicit Made(const EquipmentDefinition& definition) : machine(CreateMachine(definition)) {}
  // Deletes every Form the machine lists and empties the list before the unique_ptr destroys the
  // machine; a null machine skips this.
  ~Made() {
    if (!machine)
      return;
    for (Form* form : machine->mForms)
      delete form;
    machine->mForms.clear();
  }
  std::unique_ptr<Equipment> machine;
};

TEST(EquipmentFactoryTest, EachElementMakesItsKindRunningOrWaitingForPlay) {
  struct Case {
    EquipmentType type;
    bool running;
  };
  // CookieOven and TVSet are the two kinds here that start with mRunning false; every other kind
  // runs from creation.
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
    EXPECT_EQ(made.machine->mRunning, c.running) << static_cast<int>(c.type);
    EXPECT_EQ(made.machine->mForms.size(), 2u);
    // The definition's mTotalTime of 3 does not become the remaining time: each kind starts at 0.
    EXPECT_EQ(made.machine->mRemainingTime, 0);
  }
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
  EXPECT_FLOAT_EQ(zeriOven->mPhaseTime[4], 4.6f) << "phases from the element's time";

  // The slots pointed at images local to this test, so they are cleared before those images go out
  // of scope.
  Res::IMAGE_TRASH = Res::IMAGE_TV_NOISE = nullptr;
  Res::IMAGE_CAKEOVEN_DOOR = Res::IMAGE_CAKEOVEN_TRASH = nullptr;
}

} // namespace
