/*
 * Checks the pieces a room's loader builds on: LoadForm and LoadFormShelf turn form attributes
 * into a FormDefinition, CreateEquipment builds a machine of a given EquipmentType from an
 * element's attributes, and ReadEquipment re-reads attributes onto an existing machine.
 * EquipmentProblem returns an empty text for a usable machine or a message naming the fault, and
 * EquipmentElementName and EquipmentTypeOfElement map between kinds and their XML element names.
 */
#include "game/data/EquipmentDefinition.h"

#include <gtest/gtest.h>

// An empty price counts as absent and gives the default, but an explicit 0 is kept; a form shelf
// ignores price altogether.
TEST(EquipmentDefinition, FormPriceDefaultsTo25UnlessGiven) {
  EXPECT_EQ(LoadForm({}).mPrice, 25);
  EXPECT_EQ(LoadForm({{"price", "0"}}).mPrice, 0);
  EXPECT_EQ(LoadForm({{"price", ""}}).mPrice, 25);
  EXPECT_EQ(LoadFormShelf({{"price", "3"}}).mPrice, 25);
}

TEST(EquipmentDefinition, FormAnimationGridDefaultsToOneByOne) {
  const FormDefinition plain =
      LoadForm({{"image_anim", "IMAGE_FROSTER_ANIM_0"}, {"pt_anim", "4,5"}});
  EXPECT_EQ(plain.mAnimImage, IMAGE_FROSTER_ANIM_0);
  EXPECT_EQ(plain.mAnimPoint, Lark::FPoint(4, 5));
  EXPECT_EQ(plain.mAnimRows, 1);
  EXPECT_EQ(plain.mAnimColumns, 1);
  const FormDefinition grid = LoadForm(
      {{"image_anim", "IMAGE_FROSTER_ANIM_0"}, {"count_anim", "3"}, {"count_anim_vert", "30"}});
  // count_anim sets the rows and count_anim_vert the columns.
  EXPECT_EQ(grid.mAnimRows, 3);
  EXPECT_EQ(grid.mAnimColumns, 30);
  // Without "image_anim" the animation attributes are not read.
  EXPECT_EQ(LoadForm({{"count_anim", "3"}}).mAnimRows, 1);
}

TEST(EquipmentDefinition, PointsKeepTheLastTwoNumbers) {
  // A single number becomes y with x at -1, and an empty text gives (-1, 0); with three numbers
  // the first is dropped.
  const std::pair<const char*, Lark::FPoint> cases[] = {
      {"12,-8", {12, -8}}, {"7", {-1, 7}}, {"", {-1, 0}}, {"1,2,3", {2, 3}}, {"3,4", {3, 4}}};
  for (const auto& [text, point] : cases)
    EXPECT_EQ(ParseEnvPoint(text), point) << text;
  // A shelf given no zeri_pt gets that same (-1, 0).
  EXPECT_EQ(CreateEquipment(EquipmentType::Shelf, {}).mZeriPoint, Lark::FPoint(-1, 0));
}

// The froster and the decoration machine read the same attributes, onto a new machine and
// onto one being upgraded.
TEST(EquipmentDefinition, ReReadChangesOnlyWhatTheElementGives) {
  const ElementAttributes element = {{"name", "Machine"},
                                     {"main_img", "IMAGE_FROSTER_LEVEL1"},
                                     {"x_global", "100"},
                                     {"y_global", "200"},
                                     {"width_global", "80"},
                                     {"height_global", "90"},
                                     {"x", "5"},
                                     {"y", "6"},
                                     {"width", "70"},
                                     {"height", "60"},
                                     {"time", "2.5"},
                                     {"zeri_pt", "3,-4"},
                                     {"guid", "g"},
                                     {"upgr_step", "2"},
                                     {"render_after", "1"},
                                     {"associate_point", "4"}};
  // Both kinds must fill name, both rectangles, zeri point, guid, step and render layer from one
  // attribute set.
  for (EquipmentType type : {EquipmentType::Froster, EquipmentType::Decoration}) {
    SCOPED_TRACE(EquipmentElementName(type));
    EquipmentDefinition machine = CreateEquipment(type, element);
    EXPECT_EQ(machine.mType, type);
    EXPECT_EQ(machine.mName, "Machine");
    EXPECT_EQ(machine.mGlobalRect, Lark::Rect(100, 200, 80, 90));
    EXPECT_EQ(machine.mMainRect, Lark::Rect(5, 6, 70, 60));
    EXPECT_EQ(machine.mZeriPoint, Lark::FPoint(3, -4));
    EXPECT_EQ(machine.mGuid, "g");
    EXPECT_EQ(machine.mUpgradeStep, 2);
    EXPECT_EQ(machine.mRenderAfter, 1);
    machine.mForms.push_back(LoadForm({{"id", "1"}}));
    EquipmentDefinition upgraded = machine;
    // Given only time, the re-read returns true, changes the time and leaves rectangles, image and
    // forms as they were.
    EXPECT_TRUE(ReadEquipment(type, {{"time", "1.5"}}, upgraded));
    EXPECT_FLOAT_EQ(upgraded.mTotalTime, 1.5f);
    upgraded.mTotalTime = machine.mTotalTime;
    EXPECT_EQ(upgraded.mGlobalRect, machine.mGlobalRect);
    EXPECT_EQ(upgraded.mMainRect, machine.mMainRect);
    EXPECT_EQ(upgraded.mMainImage, machine.mMainImage);
    EXPECT_EQ(upgraded.mForms.size(), 1u);

    // "x" without "y" keeps the y of the main rectangle; no "associate_point" keeps the walk
    // point.
    ReadEquipment(type, {{"x", "9"}}, upgraded);
    EXPECT_EQ(upgraded.mMainRect, Lark::Rect(9, 6, 70, 60));
    EXPECT_EQ(upgraded.mWalkPoint, 4);
  }
  // A shelf without "associate_point" walks to point 0.
  EXPECT_EQ(CreateEquipment(EquipmentType::Shelf, {{"name", "s"}}).mWalkPoint, 0);
}

// For the oven the main rectangle is the global one; a re-read giving only x_global and y_global
// rebuilds it with width and height 0, keeps both rectangles equal and leaves the time at 6.
TEST(EquipmentDefinition, CakeOvenMainPartIsItsWholeRectangle) {
  EquipmentDefinition oven = CreateEquipment(EquipmentType::ZeriOven, {{"x_global", "10"},
                                                                       {"y_global", "20"},
                                                                       {"width_global", "30"},
                                                                       {"height_global", "40"},
                                                                       {"time", "6"}});
  EXPECT_EQ(oven.mMainRect, Lark::Rect(10, 20, 30, 40));
  ReadEquipment(EquipmentType::ZeriOven, {{"x_global", "1"}, {"y_global", "2"}}, oven);
  EXPECT_EQ(oven.mGlobalRect, Lark::Rect(1, 2, 0, 0));
  EXPECT_EQ(oven.mMainRect, oven.mGlobalRect);
  EXPECT_FLOAT_EQ(oven.mTotalTime, 6.0f);
}

TEST(EquipmentDefinition, TrashAndShelfReadEverythingAtOnce) {
  const EquipmentDefinition trash =
      CreateEquipment(EquipmentType::Trash, {{"main_img", "IMAGE_CAKEOVEN_TRASH"},
                                             {"wc", "2"},
                                             {"hc", "5"},
                                             {"x_global", "3"},
                                             {"y_global", "4"},
                                             {"width_global", "50"},
                                             {"height_global", "60"},
                                             {"time", "0.5"},
                                             {"upgr_step", "1"}});
  EXPECT_EQ(trash.mType, EquipmentType::Trash);
  // wc becomes the columns and hc the rows of the main image's grid.
  EXPECT_EQ(trash.mMainImageColumns, 2);
  EXPECT_EQ(trash.mMainImageRows, 5);
  EXPECT_EQ(trash.mMainRect, trash.mGlobalRect);
  // An empty problem marks the trash as usable.
  EXPECT_EQ(EquipmentProblem(trash), "");
  // Trash and shelves have no re-reader.
  EquipmentDefinition copy = trash;
  // ReadEquipment returns false for trash and the copy keeps its time of 0.5.
  EXPECT_FALSE(ReadEquipment(EquipmentType::Trash, {{"time", "9"}}, copy));
  EXPECT_FLOAT_EQ(copy.mTotalTime, 0.5f);
}

TEST(EquipmentDefinition, MachinesThatCannotWorkAreNamedWithTheirFault) {
  // Attributes that let every kind pass; each case overrides some of them through with.
  const ElementAttributes good = {{"time", "3"}, {"upgr_step", "1"}, {"wc", "1"}, {"hc", "1"}};
  // Copies good and replaces or adds the given attributes, so each case changes only what it
  // names.
  auto with = [&](std::initializer_list<std::pair<const std::string, std::string>> changes) {
    ElementAttributes item = good;
    for (const auto& [name, value] : changes)
      item[name] = value;
    return item;
  };
  struct Case {
    const char* what;
    EquipmentDefinition machine;
    const char* problem; // a word of the message; "" for none
  };
  EquipmentDefinition tvWithForm = CreateEquipment(EquipmentType::TVSet, good);
  tvWithForm.mForms.push_back(LoadForm({{"id", "1"}}));
  EquipmentDefinition badForm = CreateEquipment(EquipmentType::Froster, good);
  badForm.mForms.push_back(
      LoadForm({{"image_anim", "IMAGE_FROSTER_ANIM_1"}, {"count_anim_vert", "0"}}));
  // Time is needed by froster, oven, decoration and trash but not by shelf or display case; a TV
  // needs a form; upgr_step 0 with a guid passes on a froster but is refused on a shelf.
  const Case cases[] = {
      {"good froster", CreateEquipment(EquipmentType::Froster, good), ""},
      {"time 0", CreateEquipment(EquipmentType::Froster, with({{"time", "0"}})), "time"},
      {"no time", CreateEquipment(EquipmentType::ZeriOven, with({{"time", ""}})), "time"},
      {"time nan", CreateEquipment(EquipmentType::Decoration, with({{"time", "nan"}})), "time"},
      {"trash time 0", CreateEquipment(EquipmentType::Trash, with({{"time", "0"}})), "time"},
      {"shelf needs no time", CreateEquipment(EquipmentType::Shelf, with({{"time", "0"}})), ""},
      {"display case needs no time",
       CreateEquipment(EquipmentType::DisplayCase, with({{"time", ""}})), ""},
      {"trash wc 0", CreateEquipment(EquipmentType::Trash, with({{"wc", "0"}})), "wc"},
      {"form cel count 0", badForm, "count_anim"},
      {"noise count 0",
       CreateEquipment(EquipmentType::TVSet,
                       with({{"noise_img", "IMAGE_FROSTER_ANIM_2"}, {"noise_anim_count", "0"}})),
       "noise"},
      {"tv without programme", CreateEquipment(EquipmentType::TVSet, good), "programme"},
      {"tv with programme", tvWithForm, ""},
      {"start machine without step",
       CreateEquipment(EquipmentType::Froster, with({{"upgr_step", ""}})), "upgr_step"},
      {"shelf step 0",
       CreateEquipment(EquipmentType::Shelf, with({{"upgr_step", "0"}, {"guid", "g"}})),
       "upgr_step"},
      {"purchasable machine",
       CreateEquipment(EquipmentType::Froster, with({{"upgr_step", "0"}, {"guid", "g"}})), ""},
  };
  for (const Case& c : cases) {
    const std::string problem = EquipmentProblem(c.machine);
    if (*c.problem == 0)
      EXPECT_EQ(problem, "") << c.what;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

TEST(EquipmentDefinition, EveryKindHasItsElementName) {
  // Values 1 to 8 must each map to a name that maps back to the same kind.
  for (int value = 1; value <= 8; ++value) {
    const EquipmentType type = static_cast<EquipmentType>(value);
    const std::string name = EquipmentElementName(type);
    EquipmentType back = EquipmentType::Shelf;
    ASSERT_TRUE(EquipmentTypeOfElement(name, back)) << value << " " << name;
    EXPECT_EQ(back, type) << name;
  }
  // Value 0 has no element name, and the lookup is case sensitive and knows no Form element.
  EXPECT_STREQ(EquipmentElementName(static_cast<EquipmentType>(0)), "");
  EquipmentType type;
  EXPECT_FALSE(EquipmentTypeOfElement("Form", type));
  EXPECT_FALSE(EquipmentTypeOfElement("froster", type));
}
