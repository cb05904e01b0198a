/*
 * Exercises the behaviour shared by all machines, with Shelf standing in as a concrete machine,
 * together with the Form work timeline and the Trash and Shelf drawing. Forms owns a Shelf and
 * frees the raw Form pointers the tests give it. Draws land on a RecordingImage screen and are
 * compared as ShortDraws strings, so expected rectangles can be traced by hand from positions,
 * offsets and scales. FakeGameHost, MachineResources and the Res globals must be set up before the
 * machines that read them are drawn or updated.
 */
#include "game/vizare/machines/Equipment.h"

#include "game/vizare/machines/Form.h"
#include "game/vizare/machines/FormShelf.h"
#include "game/vizare/machines/Shelf.h"
#include "game/vizare/machines/Trash.h"
#include "tests/game/vizare/machines/MachineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using gametest::FakeGameHost;
using gametest::MachineResources;
using gametest::ShortDraws;
using Lark::RecordingImage;

// Builds a heap Form whose rectangle is relative to its machine; the Forms destructor deletes it.
Form* NewForm(int x, int y, int w, int h, int kind = 0) {
  Form* form = new Form;
  form->mRect = Lark::Rect(x, y, w, h);
  form->mKind = kind;
  return form;
}

// Frees each form in the shelf's list when a case ends.
struct Forms {
  ~Forms() {
    for (Form* form : machine.mForms)
      delete form;
  }
  Shelf machine;
};

// The machine sits at (100,200), so form 0 spans 110..130 by 210..230 and form 1 spans 115..145 by
// 215..245, both edges included. Point 131,231 therefore misses form 0 by one pixel. Point 146,246
// misses form 1 by one.
TEST(EquipmentTest, SelectFormAtPicksTheFirstFormInFileOrderEdgesIncluded) {
  FakeGameHost host;
  struct Case {
    float x, y;
    int selected; // index of the form selected, -1 for none
  };
  const Case cases[] = {
      {115, 215, 0},  // in both: the first wins
      {130, 230, 0},  // right and bottom edge of the first form
      {131, 231, 1},  // only in the second
      {110, 210, 0},  // top left corner
      {109, 215, -1}, // left of both
      {146, 246, -1}, // past the second
  };
  for (const Case& c : cases) {
    Forms f;
    f.machine.mGlobalRect = Lark::Rect(100, 200, 80, 80);
    f.machine.mForms = {NewForm(10, 10, 20, 20), NewForm(15, 15, 30, 30)};
    // The result is true exactly when some form ends up selected, and only that form's mSelected
    // is set.
    EXPECT_EQ(f.machine.SelectFormAt(c.x, c.y), c.selected >= 0) << c.x << "," << c.y;
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(f.machine.mForms[i]->mSelected, i == c.selected) << c.x << "," << c.y;
  }
  Forms f;
  f.machine.mForms = {NewForm(0, 0, 50, 50)};
  // With the fake host inactive, even a point inside the only form selects nothing.
  host.mActive = false;
  EXPECT_FALSE(f.machine.SelectFormAt(10, 10)) << "an inactive window hits nothing";
  EXPECT_FALSE(f.machine.mForms[0]->mSelected);
}

TEST(EquipmentTest, ApplyDefinitionTakesTheElementAndMakesItsSlots) {
  RecordingImage main(40, 40);
  RecordingImage anim(400, 100);
  Res::IMAGE_CAKEOVEN = &main;
  Res::IMAGE_CAKEOVEN_WORK = &anim;
  EquipmentDefinition definition;
  definition.mType = EquipmentType::Shelf;
  definition.mName = "shelf";
  definition.mMainImage = IMAGE_CAKEOVEN;
  definition.mGlobalRect = Lark::Rect(1, 2, 3, 4);
  definition.mMainRect = Lark::Rect(5, 6, 7, 8);
  definition.mWalkPoint = 9;
  definition.mTotalTime = 2.5f;
  definition.mGuid = "g";
  FormDefinition slot;
  slot.mKind = 3;
  slot.mPrice = 40;
  slot.mAnimImage = IMAGE_CAKEOVEN_WORK;
  slot.mAnimRows = 2;
  slot.mAnimColumns = 8;
  slot.mSound = SOUND_TV_NEWS;
  definition.mForms.push_back(slot);
  // Set only after the first push, so slot 0 stays a plain Form and slot 1 becomes a FormShelf.
  slot.mShelf = true;
  definition.mForms.push_back(slot);

  Forms f;
  f.machine.ApplyDefinition(definition);
  EXPECT_EQ(f.machine.mMainImage, &main);
  // No second image in the definition leaves it null.
  EXPECT_EQ(f.machine.mSecondImage, nullptr);
  EXPECT_EQ(f.machine.mGlobalRect, Lark::Rect(1, 2, 3, 4));
  EXPECT_EQ(f.machine.mWalkPoint, 9);
  EXPECT_FLOAT_EQ(f.machine.mTotalTime, 2.5f);
  // As in the factory test, the remaining time starts at 0 whatever the total.
  EXPECT_EQ(f.machine.mRemainingTime, 0);
  ASSERT_EQ(f.machine.mForms.size(), 2u);
  EXPECT_EQ(dynamic_cast<FormShelf*>(f.machine.mForms[0]), nullptr);
  EXPECT_NE(dynamic_cast<FormShelf*>(f.machine.mForms[1]), nullptr);
  EXPECT_EQ(f.machine.mForms[0]->mKind, 3);
  EXPECT_EQ(f.machine.mForms[0]->mPrice, 40);
  // The sound id is kept as the name of its resource.
  EXPECT_EQ(f.machine.mForms[0]->mSound, "SOUND_TV_NEWS");
  EXPECT_EQ(f.machine.mForms[0]->mAnimImage, &anim);
  // The slot's grid size is written onto the shared animation image: 2 rows by 8 columns of 50 px
  // square cels.
  EXPECT_EQ(anim.mNumRows, 2);
  EXPECT_EQ(anim.mNumCols, 8);
  Res::IMAGE_CAKEOVEN = nullptr;
  Res::IMAGE_CAKEOVEN_WORK = nullptr;
}

// Each call frees the cake it is given, so the test reads no pointer after passing it on; a null
// cake leaves the list as it is.
TEST(EquipmentTest, RemoveZeriTakesTheCakeOutOfTheListWhenThere) {
  std::vector<Zeri*> cakes = {new Zeri, new Zeri};
  Zeri* first = cakes[0];
  Equipment::RemoveZeri(cakes, first);
  EXPECT_EQ(cakes.size(), 1u);
  Equipment::RemoveZeri(cakes, new Zeri); // not listed: deleted, list unchanged
  EXPECT_EQ(cakes.size(), 1u);
  Equipment::RemoveZeri(cakes, nullptr);
  Equipment::RemoveZeri(cakes, cakes[0]);
  EXPECT_TRUE(cakes.empty());
}

TEST(FormTest, WorkTimelineHasItsPassesAndIsReusedForTheSameTime) {
  Form form;
  // Arguments are elapsed time, total time, strip frames, intro and outro frames, and the seconds
  // one pass of the middle takes.
  EXPECT_EQ(form.WorkFrameAt(0, 5, 40, 12, 14, 1.9f), 39) << "before the first update";
  EXPECT_EQ(form.WorkFrameAt(0.1f, 5, 40, 12, 14, 1.9f), 2);
  // 0.57 s of intro, five passes of 0.753 s, the outro from 4.335 s.
  ASSERT_EQ(form.mTimeline.size(), 12u);
  EXPECT_NEAR(form.mTimeline[1].first, 0.57f, 1e-4);
  EXPECT_NEAR(form.mTimeline[2].first, 0.57f + 0.753f, 1e-4);
  EXPECT_NEAR(form.mTimeline[10].first, 4.335f, 1e-4);
  EXPECT_EQ(form.mTimeline[10].second, 25);
  EXPECT_EQ(form.WorkFrameAt(0.57f + 0.753f / 2, 5, 40, 12, 14, 1.9f), 18);
  EXPECT_EQ(form.WorkFrameAt(4.9999f, 5, 40, 12, 14, 1.9f), 38);
  EXPECT_EQ(form.WorkFrameAt(5, 5, 40, 12, 14, 1.9f), 39) << "work done";
  // The timeline is cached per total time, so changing a point shows whether the next call rebuilt
  // it.
  form.mTimeline[1].second = 100; // marks the cached timeline
  form.WorkFrameAt(1, 5, 40, 12, 14, 1.9f);
  EXPECT_EQ(form.mTimeline[1].second, 100) << "same total: reused";
  form.WorkFrameAt(1, 6, 40, 12, 14, 1.9f);
  // Rebuilt for 6 s, point 1 again holds frame 12, the first frame after the 12 intro frames.
  EXPECT_EQ(form.mTimeline[1].second, 12) << "new total: rebuilt";
}

// Degenerate totals, strips and spans must still give a frame inside the strip at every sampled
// time. They must also keep the timeline to at most 1000 points and return the last frame once the
// total is reached.
TEST(FormTest, WorkFrameStaysInTheStripForShortTimesAndShortStrips) {
  struct Case {
    float total;
    int frames, intro, outro;
    float span;
  };
  const Case cases[] = {
      {0.5f, 40, 12, 14, 1.9f}, // shorter than intro and outro
      {5, 20, 12, 14, 1.9f},    // fewer frames than intro and outro
      {5, 40, 12, 14, 0},       // no span
      {5, 3, 1, 1, 1.8f},       // a middle of one frame
      {1e-6f, 40, 1, 1, 1.8f},  // far below one frame
  };
  for (const Case& c : cases) {
    Form form;
    for (int step = 1; step < 100; ++step) {
      const int frame =
          form.WorkFrameAt(c.total * step / 100, c.total, c.frames, c.intro, c.outro, c.span);
      EXPECT_GE(frame, 0) << c.total << " " << c.frames;
      EXPECT_LT(frame, c.frames) << c.total << " " << c.frames;
    }
    EXPECT_LE(form.mTimeline.size(), 1000u);
    EXPECT_EQ(form.WorkFrameAt(c.total, c.total, c.frames, c.intro, c.outro, c.span), c.frames - 1);
  }
}

TEST(FormTest, TimelineValueIsLinearBetweenPointsAndZeroOutside) {
  Form form;
  EXPECT_EQ(form.TimelineValueAt(1), 0) << "no points";
  form.mTimeline = {{0, 0}, {1, 10}, {1, 3}, {3, 7}};
  EXPECT_FLOAT_EQ(form.TimelineValueAt(0.5f), 5);
  EXPECT_FLOAT_EQ(form.TimelineValueAt(1), 10) << "the first pair holding x";
  EXPECT_FLOAT_EQ(form.TimelineValueAt(2), 5);
  EXPECT_FLOAT_EQ(form.TimelineValueAt(4), 0);
}

// The lid is 40×400 split into 10 rows of 40×40 cels. Draw uses offset 10,20 and scales 0.5 and 2,
// so x = 100 × 0.5 + 10 = 60, y = 200 × 2 + 20 = 420, and size 40 × 0.5 by 50 × 2.
struct TrashFixture {
  TrashFixture() : screen(800, 600), lid(40, 400), g(&screen) {
    lid.mNumRows = 10;
    resources.Name(screen);
    screen.SetName(&lid, "lid");
    trash.mMainImage = &lid;
    trash.mGlobalRect = Lark::Rect(100, 200, 40, 50);
    trash.mMainRect = trash.mGlobalRect;
    trash.mTotalTime = 0.9f;
  }
  std::vector<std::string> Draw() {
    // Cleared first so the result holds only this draw.
    screen.mCalls.clear();
    trash.Draw(&g, 10, 20, 0.5f, 2.0f);
    return ShortDraws(screen);
  }
  FakeGameHost host;
  MachineResources resources;
  RecordingImage screen;
  RecordingImage lid;
  Lark::Graphics g;
  Trash trash;
};

TEST(TrashTest, DisposesOfTheDroppedCakeAndPlaysItsLidOverTheTimer) {
  TrashFixture f;
  // At rest the lid shows cel 9, the source row at y 360.
  EXPECT_EQ(f.Draw(), std::vector<std::string>{"lid dst=60,420,20,100 src=0,360,40,40"})
      << "at rest: the last cel, scaled";
  std::vector<Zeri*> cakes = {new Zeri};
  f.trash.mZeri = cakes[0];
  f.trash.mRemainingTime = f.trash.mTotalTime;
  // A zero-time update with a dropped cake removes it from both the bin and the list and starts
  // the lid at cel 0.
  f.trash.Update(cakes, 0);
  EXPECT_EQ(f.trash.mZeri, nullptr);
  EXPECT_TRUE(cakes.empty());
  EXPECT_EQ(f.trash.LidCel(), 0) << "right after the drop";
  f.trash.Update(cakes, 0.45f);
  // Half of the 0.9 s work time gives cel 4.
  EXPECT_EQ(f.trash.LidCel(), 4);
  // Overrunning the timer clamps the remaining time to 0 and returns the lid to its last cel.
  f.trash.Update(cakes, 1.0f);
  EXPECT_EQ(f.trash.mRemainingTime, 0);
  EXPECT_EQ(f.trash.LidCel(), 9);
  f.trash.mTotalTime = 0;
  EXPECT_EQ(f.trash.LidCel(), 9) << "no work time: at rest, no division";
}

TEST(TrashTest, DimmingBlinkingAndTheClickMarker) {
  TrashFixture f;
  f.trash.mClicked = true;
  f.trash.mDimmed = true;
  // Dimming tints both draws with c=0,0,0,122. The marker is centred on the global rectangle at
  // its own size, unscaled: 120 − 15 = 105 and 225 − 15 = 210.
  EXPECT_EQ(f.Draw(), (std::vector<std::string>{
                          "lid dst=60,420,20,100 src=0,360,40,40 c=0,0,0,122",
                          "clicked dst=105,210,30,30 src=0,0,30,30 c=0,0,0,122",
                      }));
  f.screen.mCalls.clear();
  // A direct draw after Trash::Draw shows whether the tint was left on the graphics.
  f.g.DrawImage(&f.lid, 0, 0, 40, 40);
  EXPECT_EQ(ShortDraws(f.screen)[0], "lid dst=0,0,40,40 src=0,0,40,400")
      << "the graphics are left untinted and white";
  f.trash.mDimmed = false;
  f.trash.mFlash = true;
  f.trash.mBlinkPhase = true;
  EXPECT_EQ(f.Draw(), std::vector<std::string>{"clicked dst=105,210,30,30 src=0,0,30,30"})
      << "blinking hides the lid, not the marker";
}

// The held cake is centred across the 60 px shelf at x 100 + 30 = 130, and the marker is centred
// there too: 130 − 15 = 115.
TEST(ShelfTest, DrawsItsImageTheHeldCakeAndTheMarker) {
  FakeGameHost host;
  MachineResources resources;
  RecordingImage screen(800, 600), board(60, 20), base(20, 10);
  resources.Name(screen);
  screen.SetName(&board, "board");
  screen.SetName(&base, "base");
  Lark::Graphics g(&screen);
  Shelf shelf;
  shelf.mMainImage = &board;
  shelf.mGlobalRect = Lark::Rect(100, 200, 60, 20);
  shelf.mMainRect = shelf.mGlobalRect;
  shelf.mZeriPoint = Lark::FPoint(0, -10);
  shelf.mFlash = true;
  shelf.mBlinkPhase = true;
  shelf.mClicked = true;
  Zeri cake;
  ZeriLayer* layer = new ZeriLayer;
  layer->SetImage(&base);
  layer->UpdateSize();
  cake.AddLayer(layer);
  cake.mScaleAt600 = cake.mScaleAt0 = 1.0f;
  shelf.mZeri = &cake;
  shelf.Draw(&g, 0, 0, 1, 1);
  EXPECT_EQ(cake.mX, 130);
  EXPECT_EQ(cake.mY, 200);
  const auto draws = ShortDraws(screen);
  ASSERT_EQ(draws.size(), 2u) << "no shelf image while blinking";
  EXPECT_EQ(draws[0].substr(0, 4), "base");
  EXPECT_EQ(draws[1], "clicked dst=115,195,30,30 src=0,0,30,30");
  // Detached so the shelf holds no pointer to the stack cake once the test ends.
  shelf.mZeri = nullptr;
}

} // namespace
