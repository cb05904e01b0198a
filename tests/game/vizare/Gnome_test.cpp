/*
 * Tests a gnome that sits on a machine holding a cake, plays its raiding strip, takes the cake at
 * its steal frame and leaves, or turns to its smacked strip once hit. GnomeImages supplies the two
 * strips and builds a GnomeKind from them; NewCake makes a one-layer cake listed among the cakes
 * in play. A gnome is made with new and handed to a machine with AttachTo; from then on the
 * machine's Update moves it and its Draw shows it, and once it has left the machine deletes it.
 * Further tests cover frame timings and cels, hit testing, the room's lookup of a raided machine
 * and the customer manager's timed visits.
 */
#include "game/vizare/Gnome.h"

#include "game/data/CustomerCatalog.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/CustomerManager.h"
#include "game/vizare/LevelEnvironment.h"
#include "game/vizare/machines/Decoration.h"
#include "game/vizare/machines/Froster.h"
#include "game/vizare/machines/ZeriOven.h"
#include "tests/game/vizare/CustomerFixture.h"
#include "tests/game/vizare/machines/MachineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gametest::FakeGameHost;
using gametest::MachineResources;
using gametest::ShortDraws;
using Lark::RecordingImage;

// A raiding strip of 12 cels, 40 x 10 each, and a smacked strip of 6 cels, 50 x 20 each.
struct GnomeImages {
  // With 12 and 6 rows in 120-pixel-high images the cels come out 10 and 20 pixels high, matching
  // the 40 x 10 and 50 x 20 rects checked below.
  GnomeImages() {
    raid.mNumRows = 12;
    smack.mNumRows = 6;
  }
  // Both strips use the same offset from the machine's main part; the tests pair target type 1
  // with frosters and 6 with ovens.
  GnomeKind Kind(int targetType, int stealFrame) {
    GnomeKind kind;
    kind.mImage = {&raid, &smack};
    kind.mOffset = {std::pair{35.0f, 2.5f}, std::pair{35.0f, 2.5f}};
    kind.mTargetType = targetType;
    kind.mStealFrame = stealFrame;
    return kind;
  }
  RecordingImage raid{40, 120};
  RecordingImage smack{50, 120};
};

// A cake of one layer, listed among the cakes in play.
Zeri* NewCake(std::vector<Zeri*>& cakes) {
  // The caller owns the cake; a stolen one is taken off the list, so the caller frees only cakes
  // that were not stolen.
  Zeri* cake = new Zeri;
  cake->AddLayer(new ZeriLayer);
  cakes.push_back(cake);
  return cake;
}

TEST(GnomeTest, StealsAtItsFrameUnlessTheHeroineTookTheCakeFirst) {
  struct Case {
    const char* name;
    int stealFrame;
    int takeAtFrame; // -1: the cake stays on the machine
    float secondsPerFrame;
    int stolenAtFrame; // -1: never stolen
    int leftAtFrame;
    float leftAfterAtLeast;
  };
  // Every strip has 12 cels, so at 0.1 seconds a frame the gnome leaves at frame 12 after at least
  // 12 x 0.1 = 1.2 seconds.
  const Case cases[] = {
      {"steals at frame 5", 5, -1, 0.1f, 5, 12, 1.2f},
      {"steals at once", 0, -1, 0.1f, 0, 12, 1.2f},
      {"cake taken at frame 3", 5, 3, 0.1f, -1, 12, 1.2f},
      {"cake taken at the steal frame before the update", 5, 5, 0.1f, -1, 12, 1.2f},
      // Frames of 20 seconds: the gnome gives up after ten seconds, the cake untouched.
      {"gives up after ten seconds", 5, -1, 20.0f, -1, 0, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGameHost host;
    MachineResources resources;
    GnomeImages images;
    RecordingImage screen(800, 600);
    Lark::Graphics g(&screen);
    std::vector<Zeri*> cakes;
    Zeri* cake = NewCake(cakes);
    Froster froster;
    froster.mZeri = cake;
    GnomeKind kind = images.Kind(1, c.stealFrame);
    kind.mTimings[0].push_back({0, 12, c.secondsPerFrame});
    Gnome* gnome = new Gnome(kind);
    gnome->AttachTo(&froster);

    int stolenAtFrame = -1, leftAtFrame = -1;
    float elapsed = 0, leftAfter = 0;
    bool taken = false;
    // The loop ends as soon as the machine drops its gnome; the 1000-tick bound stops a gnome that
    // never leaves from hanging the test.
    for (int tick = 0; tick < 1000 && froster.mGnome; ++tick) {
      // Taking the cake is checked before the update, so at the steal frame itself the heroine is
      // first and nothing is stolen.
      if (gnome->mFrame == c.takeAtFrame && froster.mZeri) {
        froster.mZeri = nullptr; // into the heroine's hands; still in play
        taken = true;
      }
      // Cake and frame are read before the update, so a steal is credited to the frame the gnome
      // was on when the update ran.
      const bool hadCake = froster.mZeri != nullptr;
      const int frame = gnome->mFrame;
      froster.Update(cakes, 0.06f);
      elapsed += 0.06f;
      // The gnome has just been deleted, so the pointer must not be read again.
      if (!froster.mGnome)
        break; // deleted by the machine after it left
      if (hadCake && !froster.mZeri)
        stolenAtFrame = frame;
      if (gnome->mLeaving && leftAtFrame < 0) {
        leftAtFrame = gnome->mFrame;
        leftAfter = elapsed;
      }
      gnome->Draw(&g);
    }
    EXPECT_EQ(froster.mGnome, nullptr) << "the machine deletes the gnome once it left";
    EXPECT_EQ(stolenAtFrame, c.stolenAtFrame);
    EXPECT_EQ(leftAtFrame, c.leftAtFrame);
    EXPECT_GE(leftAfter, c.leftAfterAtLeast);
    const bool stolen = c.stolenAtFrame >= 0;
    // A stolen cake is gone from the cakes in play too, so nothing points at it afterwards.
    EXPECT_EQ(std::count(cakes.begin(), cakes.end(), cake), stolen ? 0 : 1);
    EXPECT_EQ(taken, c.takeAtFrame >= 0);
    // A cake that was not stolen still belongs to the test and is released here; the machine's
    // pointer is cleared first.
    if (!stolen) {
      EXPECT_EQ(froster.mZeri, taken ? nullptr : cake);
      froster.mZeri = nullptr;
      cake->Clear();
      delete cake;
    }
  }
}

TEST(GnomeTest, FrameDurationsFollowTheLastMatchingTiming) {
  GnomeImages images;
  Gnome gnome(images.Kind(1, 5));
  // The two timings overlap on frames 2 and 3, where the later one wins; frames 2 to 5 take 0.05,
  // frames 6 and 7 fall back to 0.1.
  gnome.mTimings[0] = {{0, 4, 0.2f}, {2, 6, 0.05f}};
  const float expected[] = {0.2f, 0.2f, 0.05f, 0.05f, 0.05f, 0.05f, 0.1f, 0.1f};
  for (int frame = 0; frame < 8; ++frame)
    EXPECT_FLOAT_EQ(gnome.FrameDuration(0, frame), expected[frame]) << "frame " << frame;
  // A state with no timings gives the default 0.1, while a state outside the kind's strips, 5 or
  // -1, gives 0.
  EXPECT_FLOAT_EQ(gnome.FrameDuration(1, 3), 0.1f);
  EXPECT_EQ(gnome.FrameDuration(5, 0), 0.0f);
  EXPECT_EQ(gnome.FrameDuration(-1, 0), 0.0f);
}

TEST(GnomeTest, FramesShowTheBottomCelFirstOrFollowTheSequenceAndStayInTheStrip) {
  struct Case {
    int rows;
    std::vector<int> sequenceAsWritten;
    std::vector<int> cels; // for frames 0, 1, 2...
  };
  // Without a sequence frame f shows cel rows - 1 - f, held at 0 past the top; with one, each
  // entry counts down from the bottom cel and the last entry holds past the end: 12 rows and 0, 0,
  // 5 give 11, 11, 6, 6.
  const Case cases[] = {
      {4, {}, {3, 2, 1, 0, 0, 0}},
      {4, {3, 2, 1}, {0, 1, 2, 2}},
      {12, {0, 0, 5}, {11, 11, 6, 6}},
      {0, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    GnomeImages images;
    images.raid.mNumRows = c.rows;
    Gnome gnome(images.Kind(1, 5));
    // Sequences are stored last entry first, so the written order is copied in reverse.
    gnome.mSequences[0].assign(c.sequenceAsWritten.rbegin(), c.sequenceAsWritten.rend());
    for (size_t frame = 0; frame < c.cels.size(); ++frame) {
      gnome.mFrame = int(frame);
      EXPECT_EQ(gnome.CurrentCel(), c.cels[frame]) << "rows " << c.rows << " frame " << frame;
    }
  }
}

TEST(GnomeTest, AttachesAtTheMachineOffsetOnceAndIsDrawnByTheMachine) {
  FakeGameHost host;
  MachineResources resources;
  GnomeImages images;
  Froster froster;
  froster.mGlobalRect = Lark::Rect(100, 200, 100, 80);
  froster.mMainRect = Lark::Rect(10, 20, 80, 60);
  ZeriOven oven;
  oven.mGlobalRect = oven.mMainRect = Lark::Rect(300, 100, 120, 60);

  Gnome* onFroster = new Gnome(images.Kind(1, 5));
  onFroster->AttachTo(&froster);
  Gnome* onOven = new Gnome(images.Kind(6, 5));
  onOven->AttachTo(&oven);
  // x + main x + 35, y + main y + 2.5 (truncated); the oven's main part is not added twice.
  EXPECT_EQ(RecordingImage::Str(onFroster->mRect), "145,222,40,10");
  // Froster: 100 + 10 + 35 = 145 and 200 + 20 + 2.5 = 222.5, truncated to 222; the oven's global
  // and main rects coincide, giving 300 + 35 and 100 + 2.5.
  EXPECT_EQ(RecordingImage::Str(onOven->mRect), "335,102,40,10");
  EXPECT_EQ(froster.mGnome, onFroster);
  EXPECT_EQ(onFroster->mMachine, &froster);

  // A second gnome on the same machine leaves both as they were.
  Gnome second(images.Kind(1, 5));
  second.AttachTo(&froster);
  EXPECT_EQ(froster.mGnome, onFroster);
  EXPECT_EQ(second.mMachine, nullptr);
  EXPECT_EQ(RecordingImage::Str(second.mRect), "0,0,0,0");

  // The froster draws its gnome: frame 0 is the strip's bottom cel.
  RecordingImage screen(800, 600);
  screen.SetName(&images.raid, "raid");
  Lark::Graphics g(&screen);
  // Frame 0 shows the bottom of 12 cels, 11 x 10 = 110 pixels down the strip.
  froster.Draw(&g, 0, 0, 1, 1);
  const auto draws = ShortDraws(screen);
  EXPECT_NE(std::find(draws.begin(), draws.end(), "raid dst=145,222,40,10 src=0,110,40,10"),
            draws.end());
}

TEST(GnomeTest, HitTestTakesTheEdgesAndNothingWhileTheWindowIsInactive) {
  FakeGameHost host;
  GnomeImages images;
  Gnome gnome(images.Kind(1, 5));
  gnome.mRect = Lark::Rect(10, 20, 40, 10);
  struct Case {
    float x, y;
    bool hit;
  };
  // The rect 10, 20, 40, 10 spans x 10 to 50 and y 20 to 30 with edges included; half a pixel
  // outside either side misses.
  for (const Case& c : {Case{10, 20, true}, Case{50, 30, true}, Case{30, 25, true},
                        Case{50.5f, 25, false}, Case{9.5f, 25, false}, Case{30, 31, false}})
    EXPECT_EQ(gnome.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  host.mActive = false;
  EXPECT_FALSE(gnome.HitTest(30, 25));
}

TEST(GnomeTest, TheRoomFindsTheMachineOfAGnomeUnderThePointUnlessSmacked) {
  FakeGameHost host;
  GnomeImages images;
  LevelEnvironment room;
  auto* plain = new Froster;
  auto* raided = new Froster;
  raided->mGlobalRect = Lark::Rect(100, 200, 100, 80);
  room.mObjects = {plain, raided};
  Zeri cake;
  cake.AddLayer(new ZeriLayer);
  raided->mZeri = &cake;
  (new Gnome(images.Kind(1, 11)))->AttachTo(raided); // drawn at 135,202, 40 x 10
  std::vector<Zeri*> cakes;
  // The room lists a gnome only when it updates, so right after attaching it finds none.
  EXPECT_EQ(room.GnomeOwnerAt(150, 205), nullptr) << "listed from the room's next update on";
  room.Update(0.01f, cakes);
  ASSERT_EQ(room.mGnomes.size(), 1u);
  EXPECT_EQ(room.GnomeOwnerAt(135, 212), raided);
  // The gnome spans x 135 to 175, so 176 is one pixel past its right edge.
  EXPECT_EQ(room.GnomeOwnerAt(176, 205), nullptr);
  host.mActive = false;
  EXPECT_EQ(room.GnomeOwnerAt(150, 205), nullptr);
  host.mActive = true;
  // A smacked gnome is no longer reported, even though it still sits on the machine.
  raided->mGnome->mSmacked = true;
  EXPECT_EQ(room.GnomeOwnerAt(150, 205), nullptr);
  raided->mZeri = nullptr;
}

TEST(GnomeTest, SmackedGnomeTurnsToItsSecondStripAndNeitherStealsNorLeaves) {
  FakeGameHost host;
  GnomeImages images;
  std::vector<Zeri*> cakes;
  Zeri* cake = NewCake(cakes);
  Froster froster;
  froster.mZeri = cake;
  Gnome* gnome = new Gnome(images.Kind(1, 0));
  gnome->AttachTo(&froster);
  gnome->mSmacked = true;
  // With steal frame 0 and 30 seconds of updates, an unsmacked gnome would have taken the cake and
  // left long before.
  for (int i = 0; i < 300; ++i)
    froster.Update(cakes, 0.1f);
  ASSERT_EQ(froster.mGnome, gnome);
  EXPECT_EQ(gnome->mState, 1);
  // The rect takes the size of a smacked cel, 50 x 20.
  EXPECT_EQ(gnome->mRect.mWidth, 50);
  EXPECT_EQ(gnome->mRect.mHeight, 20);
  EXPECT_FALSE(gnome->mLeaving);
  EXPECT_EQ(froster.mZeri, cake);
  froster.mZeri = nullptr;
  cake->Clear();
  delete cake;
}

TEST(GnomeTest, VisitsPutGnomesOnMachinesOfTheirKindThatHoldACake) {
  FakeGameHost host;
  GnomeImages images;
  CustomerCatalog catalog;
  catalog.mGnomeTypes.push_back(std::make_unique<GnomeKind>(images.Kind(2, 4)));
  catalog.mGnomeTypes.push_back(std::make_unique<GnomeKind>(images.Kind(1, 6)));
  catalog.mGnomeTypes.back()->mName = "froster gnome";
  catalog.mGnomeTypes.push_back(std::make_unique<GnomeKind>(images.Kind(1, 7)));

  Zeri cakeA, cakeB, cakeC;
  Froster empty, holding, later;
  ZeriOven oven;
  holding.mZeri = &cakeA;
  oven.mZeri = &cakeC;
  customertest::FakeBoard board;
  board.mMachines = {&empty, &oven, &holding, &later};

  CustomerManager manager;
  manager.mCatalog = &catalog;
  manager.mBoard = &board;
  ArrivalLevel level;
  // Stored last entry first: the froster visit comes after 1 second, the oven's 1 later.
  level.mGnomeVisits = {{1, "cakeoven", 1}, {1, "froster", 2}};
  manager.mLevels.push_back(level);
  manager.SelectLevelById(0);
  manager.mGnomesOn = true;

  // Only the holding froster has a cake, so one froster gnome is placed there and the other waits
  // as pending for type 1.
  manager.Update(1.5f, nullptr, nullptr);
  EXPECT_EQ(empty.mGnome, nullptr);
  ASSERT_NE(holding.mGnome, nullptr);
  // The first catalogue kind with target 1 is used, the named one with steal frame 6.
  EXPECT_EQ(holding.mGnome->mName, "froster gnome");
  EXPECT_EQ(holding.mGnome->mStealFrame, 6);
  EXPECT_EQ(manager.mPendingGnomes[1], 1);
  EXPECT_EQ(board.mHoverRefreshes, 1);

  // The second froster gnome waits for a froster with a cake and no gnome.
  later.mZeri = &cakeB;
  manager.Update(0.5f, nullptr, nullptr);
  ASSERT_NE(later.mGnome, nullptr);
  EXPECT_EQ(manager.mPendingGnomes[1], 0);
  // The waiting gnome goes to the froster that now holds a cake, not to the one already raided.
  EXPECT_NE(later.mGnome, holding.mGnome);

  // The oven's visit has no gnome kind for ovens in the catalogue: it stays pending.
  manager.Update(1.5f, nullptr, nullptr);
  // No catalogue kind targets type 6, so the oven gnome stays pending.
  EXPECT_EQ(manager.mPendingGnomes[6], 1);
  EXPECT_EQ(oven.mGnome, nullptr);
  EXPECT_EQ(board.mHoverRefreshes, 2);

  // Switched off, no visit comes and no gnome is placed.
  manager.mGnomesOn = false;
  // With gnomes switched off, even an oven kind added now does not bring the pending oven gnome.
  catalog.mGnomeTypes.push_back(std::make_unique<GnomeKind>(images.Kind(6, 1)));
  manager.Update(5, nullptr, nullptr);
  EXPECT_EQ(oven.mGnome, nullptr);
  for (Froster* f : {&empty, &holding, &later})
    f->mZeri = nullptr;
  oven.mZeri = nullptr;
}

TEST(GnomeTest, ACareerDaysVisitsRaidTheMachinesOfItsRoom) {
  FakeGameHost host;
  GnomeImages images;
  CustomerCatalog catalog;
  catalog.mGnomeTypes.push_back(std::make_unique<GnomeKind>(images.Kind(2, 4)));
  CareerBoard board;
  auto* decorator = new Decoration;
  Zeri cake;
  decorator->mZeri = &cake;
  board.mEnvironment.mObjects.push_back(decorator);
  board.mCustomers.mCatalog = &catalog;
  ArrivalLevel level;
  level.mGnomeVisits = {{3, "decorator", 1}};
  board.mCustomers.mLevels.push_back(level);
  board.mCustomers.SelectLevelById(0);
  board.mCustomers.mGnomesOn = true;
  // The career board's manager finds the machines in the board's own room; 4 seconds passes the
  // decorator visit due at 3.
  board.mCustomers.Update(4, nullptr, nullptr);
  ASSERT_NE(decorator->mGnome, nullptr);
  EXPECT_EQ(decorator->mGnome->mMachine, decorator);
  decorator->mZeri = nullptr;
}

} // namespace
