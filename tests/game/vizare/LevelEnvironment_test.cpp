#include "game/vizare/LevelEnvironment.h"

#include "game/vizare/Heroine.h"
#include "game/vizare/ImageAnimation.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/CookieOven.h"
#include "game/vizare/machines/Equipment.h"
#include "game/vizare/machines/Form.h"
#include "game/vizare/machines/FormShelf.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/vizare/machines/MachineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using gametest::FakeGameHost;
using gametest::MachineResources;
using gametest::ShortDraws;
using gametest::TestCatalog;

// Three layers; a shelf drawn after layer 1, a display case and a trash after layer 0 and
// two frosters that overlap (the second one's slot lies inside the first one's rectangle).
const char* kRoom = R"(
<RenderBackground>
  <Image img="IMAGE_LEVEL1_BG1" x="0" y="0">
    <ImageAnimation img="IMAGE_DOOR_SIMPLE_ANIM" timing="0.1" count="5" time="2" curve="10,10;" type="door"/>
  </Image>
  <Image img="IMAGE_LEVEL1_BG2" x="5" y="6" flash="1"/>
  <Image img="IMAGE_LEVEL1_BG3" x="0" y="300"/>
</RenderBackground>
<Frosters>
  <Froster name="Wide" upgr_step="1" time="2" render_after="0"
           x_global="100" y_global="100" width_global="200" height_global="100">
    <Form id="0" x="0" y="0" width="10" height="10"/>
  </Froster>
  <Froster name="Inner" upgr_step="1" time="2" render_after="0"
           x_global="150" y_global="120" width_global="50" height_global="50">
    <Form id="1" x="10" y="10" width="20" height="20"/>
  </Froster>
</Frosters>
<Shelfs><Shelf name="Shelf" upgr_step="1" render_after="1" main_img="IMAGE_LEVEL1_RUG"
               x_global="400" y_global="400" width_global="40" height_global="30"/></Shelfs>
<OtherStuff>
  <DisplayCase name="Case" upgr_step="1" render_after="0"
               x_global="0" y_global="500" width_global="100" height_global="50">
    <FormShelf id="0" x="0" y="0" width="30" height="30"/>
    <FormShelf id="1" x="40" y="0" width="30" height="30"/>
  </DisplayCase>
  <Trash name="Bin" main_img="IMAGE_TRASH" wc="1" hc="2" time="0.5" upgr_step="1" render_after="0"
         x_global="700" y_global="300" width_global="80" height_global="100"/>
</OtherStuff>
)";

struct RoomFixture {
  RoomFixture() {
    folder.Write("room.xml", kRoom);
    Res::IMAGE_LEVEL1_BG1 = &bg1;
    Res::IMAGE_LEVEL1_BG2 = &bg2;
    Res::IMAGE_LEVEL1_BG3 = &bg3;
    Res::IMAGE_LEVEL1_RUG = &shelf;
    screen.SetName(&bg1, "bg1");
    screen.SetName(&bg2, "bg2");
    screen.SetName(&bg3, "bg3");
    screen.SetName(&shelf, "shelf");
    screen.SetName(&marker, "marker");
    room.mCatalog = &catalog.catalog;
    EXPECT_TRUE(room.Load(folder.Config(), "room.xml", false));
  }
  ~RoomFixture() {
    Res::IMAGE_LEVEL1_BG1 = nullptr;
    Res::IMAGE_LEVEL1_BG2 = nullptr;
    Res::IMAGE_LEVEL1_BG3 = nullptr;
    Res::IMAGE_LEVEL1_RUG = nullptr;
  }
  Equipment* Machine(const std::string& name) {
    for (Equipment* machine : room.mObjects)
      if (machine->mName == name)
        return machine;
    return nullptr;
  }
  std::vector<std::string> MachineNames() const {
    std::vector<std::string> names;
    for (const Equipment* machine : room.mObjects)
      names.push_back(machine->mName);
    return names;
  }
  // The draws of the room with a marker drawn after each layer, and of its foreground.
  std::vector<std::string> DrawAll() {
    screen.mCalls.clear();
    Lark::Graphics g(&screen);
    room.Draw(&g, [&](int layer, Lark::Graphics* gr) { gr->DrawImage(&marker, layer, 0); });
    room.DrawForeground(&g);
    std::vector<std::string> names;
    for (const std::string& line : ShortDraws(screen))
      names.push_back(line);
    return names;
  }

  FakeGameHost host;
  MachineResources resources;
  TestCatalog catalog;
  datatest::DataFolder folder;
  Lark::RecordingImage bg1{800, 600};
  Lark::RecordingImage bg2{400, 300};
  Lark::RecordingImage bg3{800, 300};
  Lark::RecordingImage shelf{40, 30};
  Lark::RecordingImage marker{1, 1};
  Lark::RecordingImage screen{800, 600};
  LevelEnvironment room;
};

bool StartsWith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

TEST(LevelEnvironmentTest, DrawsLayersInOrderWithTheirMachinesThenTheOwnersCallback) {
  RoomFixture f;
  auto draws = f.DrawAll();
  std::vector<std::string> order;
  for (const std::string& line : draws)
    for (const char* name : {"bg1 ", "bg2 ", "bg3 ", "shelf ", "marker "})
      if (StartsWith(line, name))
        order.push_back(line.substr(0, line.find(" src=")));
  const std::vector<std::string> expected = {
      "bg1 dst=0,0,800,600", "marker dst=0,0,1,1",
      // The flashing layer is tinted with the pulse alpha (255 without a board).
      "bg2 dst=5,6,400,300", "shelf dst=400,400,40,30", "marker dst=1,0,1,1",
      "bg3 dst=0,300,800,300", "marker dst=2,0,1,1",
      // The foreground: the last layer once more.
      "bg3 dst=0,300,800,300"};
  EXPECT_EQ(order, expected);

  // A shifted view (both offsets set) hides the flashing layer and scales the others.
  f.room.mOffsetX = 10;
  f.room.mOffsetY = 20;
  f.room.mScaleX = 0.5f;
  f.room.mScaleY = 0.5f;
  draws = f.DrawAll();
  bool flashingDrawn = false;
  bool scaledFirst = false;
  for (const std::string& line : draws) {
    flashingDrawn |= StartsWith(line, "bg2 ");
    scaledFirst |= StartsWith(line, "bg1 dst=10,20,400,300");
  }
  EXPECT_FALSE(flashingDrawn);
  EXPECT_TRUE(scaledFirst);
}

// In a room of floor and tables (the tables the last layer, drawn again as the foreground),
// a heroine below the line stands in front of the tables: what stands before her is drawn
// again from her feet down. Above the line, or with a layer of its own in front, nothing.
TEST(LevelEnvironmentTest, BelowTheLineTheTablesAreRedrawnOnlyFromTheHeroinesFeetDown) {
  RoomFixture f;
  f.folder.Write("two.xml", R"(<RenderBackground>
  <Image img="IMAGE_LEVEL1_BG1" x="0" y="0"/>
  <Image img="IMAGE_LEVEL1_BG3" x="0" y="300"/>
</RenderBackground>)");
  LevelEnvironment two;
  ASSERT_TRUE(two.Load(f.folder.Config(), "two.xml", false));
  Heroine heroine; // no strip: she draws nothing herself
  struct Case {
    LevelEnvironment* room;
    float y;
    const char* redrawn; // the part of the foreground drawn again, or "" for none
  } cases[] = {{&two, 430, "bg3 0,430 src=0,130,800,170"},
               {&two, 420, ""},
               {&two, 575, "bg3 0,575 src=0,275,800,25"},
               {&f.room, 430, ""}};
  for (const Case& c : cases) {
    c.room->mHeroine = &heroine;
    heroine.mY = c.y;
    f.screen.mCalls.clear();
    Lark::Graphics g(&f.screen);
    c.room->DrawHeroineInFront(&g, {});
    if (*c.redrawn == 0) {
      EXPECT_TRUE(f.screen.mCalls.empty()) << c.y;
      continue;
    }
    ASSERT_EQ(f.screen.mCalls.size(), 1u) << c.y;
    EXPECT_NE(f.screen.mCalls[0].find(c.redrawn), std::string::npos) << f.screen.mCalls[0];
  }
  two.mHeroine = nullptr;
  f.room.mHeroine = nullptr;
}

TEST(LevelEnvironmentTest, PointQuestionsIncludeEdgesPreferSlotsAndFindNothingWhenInactive) {
  RoomFixture f;
  Equipment* wide = f.Machine("Wide");
  Equipment* inner = f.Machine("Inner");
  Equipment* caseMachine = f.Machine("Case");
  ASSERT_TRUE(wide && inner && caseMachine);
  struct Case {
    float x, y;
    Equipment* object;
  };
  const Case cases[] = {
      {100, 100, wide},      // top-left corner of the first froster (its slot)
      {300, 200, wide},      // bottom-right edge
      {301, 200, nullptr},   // just outside
      {155, 125, wide},      // inside both, no slot of the second: the first wins
      {170, 140, inner},     // the second froster's slot: it wins over the first
      {180, 150, inner},     // the far corner of that slot (x 160..180, y 130..150)
      {190, 150, wide},      // beside the slot, inside both rectangles: the first again
      {0, 550, caseMachine}, // bottom-left edge of the case
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.room.ObjectAt(c.x, c.y), c.object) << c.x << "," << c.y;

  // Slots: a froster's only while it holds a cake; the case's shelves always.
  EXPECT_EQ(f.room.FormAt(170, 140), nullptr);
  Zeri cake;
  inner->mZeri = &cake;
  EXPECT_EQ(f.room.FormAt(180, 150), inner->mForms[0]);
  EXPECT_EQ(f.room.FormAt(40, 500), caseMachine->mForms[1]);
  EXPECT_EQ(f.room.FormAt(35, 500), nullptr);

  f.room.UpdateHover(165, 135);
  EXPECT_TRUE(inner->mForms[0]->mHover);
  inner->mForms[0]->mSelected = true;
  wide->mClicked = true;

  // Inactive window: nothing is found, hovering ends, selections stay.
  f.host.mActive = false;
  EXPECT_EQ(f.room.ObjectAt(170, 140), nullptr);
  EXPECT_EQ(f.room.FormAt(170, 140), nullptr);
  EXPECT_FALSE(f.room.StartAt(170, 140));
  f.room.UpdateHover(165, 135);
  EXPECT_FALSE(inner->mForms[0]->mHover);
  f.room.ClearSelectionAt(165, 135);
  f.room.ClearSelectionAt(120, 180);
  EXPECT_TRUE(inner->mForms[0]->mSelected);
  EXPECT_TRUE(wide->mClicked);

  // Active again: the slot's selection clears, and a point on no slot clears the machine.
  f.host.mActive = true;
  f.room.ClearSelectionAt(165, 135);
  EXPECT_FALSE(inner->mForms[0]->mSelected);
  f.room.ClearSelectionAt(120, 180);
  EXPECT_FALSE(wide->mClicked);
  inner->mZeri = nullptr;
}

TEST(LevelEnvironmentTest, LevelStartPrunesUnboughtMachinesAndPutsCasesAndTrashFirst) {
  FakeGameHost host;
  TestCatalog catalog;
  datatest::DataFolder folder;
  // Oven A not bought, oven B bought; the cookie oven's cookies come from the last type.
  folder.Write("ovens.xml", R"(
<ZeriOvens>
  <ZeriOven name="A" guid="a" upgr_step="0" time="6" render_after="0"><Form id="0"/></ZeriOven>
  <ZeriOven name="B" guid="b" upgr_step="1" time="6" render_after="0"><Form id="0"/></ZeriOven>
</ZeriOvens>
<OtherStuff>
  <Trash name="Bin" time="0.5" upgr_step="1" wc="1" hc="1" render_after="0"/>
  <DisplayCase name="Case" upgr_step="1" render_after="0"><FormShelf id="0"/></DisplayCase>
</OtherStuff>
<Shelfs><Shelf name="S" upgr_step="1" render_after="0"/></Shelfs>
)");
  catalog.catalog.ClearAvailable();
  LevelEnvironment room;
  room.mCatalog = &catalog.catalog;
  ASSERT_TRUE(room.Load(folder.Config(), "ovens.xml", true));
  EXPECT_EQ(catalog.catalog.mOfferedCakes, std::vector<int>({0}));
  ASSERT_EQ(room.mObjects.size(), 5u);

  room.PruneUnavailable();
  std::vector<std::string> names;
  for (const Equipment* machine : room.mObjects)
    names.push_back(machine->mName);
  EXPECT_EQ(names, std::vector<std::string>({"B", "Bin", "Case", "S"}));
  // B's kind, then the last cake type's id.
  EXPECT_EQ(catalog.catalog.mOfferedCakes, std::vector<int>({0, 1}));

  // [B, trash, case, S]: the trash goes first, then the case takes its place.
  room.MoveCasesAndTrashFirst();
  names.clear();
  for (const Equipment* machine : room.mObjects)
    names.push_back(machine->mName);
  EXPECT_EQ(names, std::vector<std::string>({"Case", "B", "Bin", "S"}));
}

TEST(LevelEnvironmentTest, ARoomLoadedForPlayReplacesTheOffersOfTheRoomBefore) {
  FakeGameHost host;
  // The catalogue still offers what a bigger room of an earlier day made: both cake types,
  // both frosts and both decorations.
  TestCatalog catalog;
  datatest::DataFolder folder;
  folder.Write("small.xml", R"(
<ZeriOvens><ZeriOven name="Oven" upgr_step="1" time="6" render_after="0"><Form id="0"/></ZeriOven></ZeriOvens>
<Frosters><Froster name="F" upgr_step="1" time="2" render_after="0"><Form id="1"/></Froster></Frosters>
)");
  folder.Write("other.xml", R"(
<Decorations><Decoration name="D" upgr_step="1" time="2" render_after="0"><Form id="0"/></Decoration></Decorations>
)");
  LevelEnvironment room;
  room.mCatalog = &catalog.catalog;
  ASSERT_TRUE(room.Load(folder.Config(), "small.xml", true));
  EXPECT_EQ(catalog.catalog.mOfferedCakes, std::vector<int>({0}));
  EXPECT_EQ(catalog.catalog.mOfferedFrosts, std::vector<int>({1}));
  EXPECT_TRUE(catalog.catalog.mOfferedDecorations.empty());
  EXPECT_EQ(catalog.catalog.CountParts(0, 3), 0) << "no decoration can be ordered";
  EXPECT_EQ(catalog.catalog.CountParts(1, 0), 0) << "nor the cake type no oven bakes";

  // A room read without registering, and a room that cannot be read, leave the offers alone.
  LevelEnvironment second;
  second.mCatalog = &catalog.catalog;
  EXPECT_TRUE(second.Load(folder.Config(), "other.xml", false));
  EXPECT_FALSE(second.Load(folder.Config(), "missing.xml", true));
  EXPECT_EQ(catalog.catalog.mOfferedCakes, std::vector<int>({0}));
  EXPECT_EQ(catalog.catalog.mOfferedFrosts, std::vector<int>({1}));
  EXPECT_TRUE(catalog.catalog.mOfferedDecorations.empty());
}

TEST(LevelEnvironmentTest, UpdateFinishesFreshCookiesAndAnimatesOnlyAnUnshiftedView) {
  RoomFixture f;
  // A cookie oven whose slot has just got a cake without layers.
  auto* oven = new CookieOven;
  oven->mName = "Cookies";
  auto* slot = new FormShelf;
  oven->mForms.push_back(slot);
  slot->mZeri = new Zeri;
  f.room.mObjects.push_back(oven);
  std::vector<Zeri*> cakes;
  f.room.Update(0.05f, cakes);
  EXPECT_EQ(slot->mZeri->mLayers.size(), 1u);

  // A door opens once per run; a second call during the run changes nothing.
  ImageAnimation* door = f.room.mLayers[0]->mAnimations[0];
  f.room.OpenDoors();
  EXPECT_FLOAT_EQ(door->mElapsed, 2.0f);
  EXPECT_FLOAT_EQ(door->mTiming, 0.2f);
  f.room.Update(0.5f, cakes);
  f.room.OpenDoors();
  EXPECT_FLOAT_EQ(door->mElapsed, 1.5f);

  // A shifted view does not advance the animations.
  f.room.mOffsetX = 10;
  f.room.mOffsetY = 20;
  f.room.Update(0.5f, cakes);
  EXPECT_FLOAT_EQ(door->mElapsed, 1.5f);
  // Nor does an offset on one axis only (though such a view still shows flashing layers).
  f.room.mOffsetX = 0;
  f.room.Update(0.5f, cakes);
  EXPECT_FLOAT_EQ(door->mElapsed, 1.5f);
  f.room.mOffsetY = 0;
  f.room.Update(0.5f, cakes);
  EXPECT_FLOAT_EQ(door->mElapsed, 1.0f);

  // Leftovers: the shelf of the case and a cake on a froster; cookie ovens give nothing.
  Zeri* onFroster = new Zeri;
  f.Machine("Wide")->mZeri = onFroster;
  auto* caseSlot = static_cast<FormShelf*>(f.Machine("Case")->mForms[1]);
  caseSlot->mZeri = new Zeri;
  EXPECT_EQ(f.room.CollectLeftoverCakes(), std::vector<Zeri*>({onFroster, caseSlot->mZeri}));
  EXPECT_EQ(f.room.CollectDisplayedCakes(), std::vector<Zeri*>({caseSlot->mZeri}));

  // Removing a cake the list does not hold deletes it and leaves the list alone.
  Zeri* kept = new Zeri;
  std::vector<Zeri*> list = {kept};
  LevelEnvironment::RemoveZeri(list, new Zeri);
  EXPECT_EQ(list, std::vector<Zeri*>({kept}));
  LevelEnvironment::RemoveZeri(list, kept);
  EXPECT_TRUE(list.empty());
}

} // namespace

namespace {

TEST(LevelEnvironmentTest, OwnedUpgradesRebuildTheRoomAndReachTheHeroine) {
  FakeGameHost host;
  TestCatalog catalog;
  datatest::DataFolder folder;
  folder.Write("room.xml", R"(
<RenderBackground><Image img="IMAGE_LEVEL1_BG1" x="0" y="0"/></RenderBackground>
<ZeriOvens>
  <ZeriOven name="Oven" guid="oven" upgr_step="1" time="6" render_after="0"><Form id="0"/></ZeriOven>
</ZeriOvens>
<Decorations>
  <Decoration name="Deco" guid="deco" upgr_step="0" time="3" render_after="0"><Form id="0"/></Decoration>
</Decorations>
)");
  UpgradesFile upgrades;
  ASSERT_TRUE(upgrades.LoadText(R"(<LevelAddEnv>
  <ZeriOven guid="oven" upgr_step="2" time="4"><Form id="1"/></ZeriOven>
  <Decoration guid="deco" upgr_step="1"/>
  <Avatar guid="shoes" upgr_step="1" speed="6"/>
</LevelAddEnv>)",
                                "upgrades.xml"));
  catalog.catalog.ClearAvailable();
  Heroine heroine;
  LevelEnvironment room;
  room.mCatalog = &catalog.catalog;
  room.mHeroine = &heroine;
  ASSERT_TRUE(room.Load(folder.Config(), "room.xml", true));
  ASSERT_EQ(room.mObjects.size(), 2u);

  // Without the decoration machine's purchase the start of the day drops it.
  room.ApplyUpgrades({{"oven", 2, true}, {"deco", 1, false}, {"shoes", 1, false}}, upgrades, true);
  room.PruneUnavailable();
  ASSERT_EQ(room.mObjects.size(), 2u);
  Equipment* oven = room.mObjects[0];
  EXPECT_FLOAT_EQ(oven->mTotalTime, 4.0f);
  ASSERT_EQ(oven->mForms.size(), 2u);
  EXPECT_EQ(oven->mForms[1]->mKind, 1);
  EXPECT_TRUE(oven->mFlash) << "a fresh purchase blinks through the intro";
  EXPECT_EQ(room.mObjects[1]->mName, "Deco");
  EXPECT_FLOAT_EQ(heroine.mSpeed, 6.0f);
  // The oven's two kinds (the last is also the cookies' type).
  EXPECT_EQ(catalog.catalog.mOfferedCakes, std::vector<int>({0, 1}));
  // The layer draws the rebuilt machines, not the ones read first.
  ASSERT_EQ(room.mLayers.size(), 1u);
  EXPECT_EQ(room.mLayers[0]->mObjects, room.mObjects);
}

} // namespace
