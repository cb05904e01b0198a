/*
 * Tests the application's services: dialogs in the widget tree, deferred deletion, mute counts,
 * cursor and memory images, resource loading through the application, screen mode changes, the 3D
 * hardware verdict, judging a URL open, and keeping the 3D setting at exit. ServicesTest replaces
 * the fixture's application with an AnswerApp that has a real WidgetManager, so dialogs join the
 * tree and button answers are recorded. ScreenModeTest calls Init first, so the display interface
 * and the window exist. Timed checks advance the fake clock, post WM_TIMER through WindowProc and
 * then run ProcessDeferredMessages, the order one loop step follows.
 */
#include "lark/graphics/D3DInterface.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceManager.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/WidgetManager.h"
#include "tests/lark/app/AppFixture.h"
#include "tests/support/FakeUrlOpener.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

using namespace larktest;

namespace {

// Counts its deletions through a flag the test owns.
class TrackedDialog : public Lark::Dialog {
public:
  // The deleted flag must outlive the dialog, because the application may delete it at teardown;
  // the fixture's bool members exist for that.
  TrackedDialog(Lark::WidgetHost* app, int id, bool* deleted)
      : Dialog(app, nullptr, nullptr, id, true, "Header", "Some lines of text", "", 2),
        mDeleted(deleted) {}
  // Setting the flag is the only way the tests tell an immediate deletion from a deferred one.
  ~TrackedDialog() override { *mDeleted = true; }
  bool* mDeleted;
};

// Records the ids the application forwards. Depressed ids are stored negated, so the two lists
// cannot be confused.
class AnswerApp : public TestApp {
public:
  void ButtonPress(int id) override { presses.push_back(id); }
  void ButtonDepress(int id) override { depresses.push_back(-id); }
  std::vector<int> presses, depresses;
};

// Logs its id when destroyed. When given another object, its destructor queues that object through
// SafeDelete, so the deletion list grows while it is being walked.
class Tracked : public Lark::DeferredDeletable {
public:
  Tracked(std::vector<int>* log, int id, Tracked* queueOnDeletion = nullptr)
      : mLog(log), mId(id), mQueue(queueOnDeletion) {}
  ~Tracked() override {
    mLog->push_back(mId);
    if (mQueue)
      Lark::LarkAppBase::Get()->SafeDelete(mQueue);
  }
  std::vector<int>* mLog;
  int mId;
  Tracked* mQueue;
};

class ServicesTest : public AppFixture {
protected:
  // The fixture's application is replaced by an AnswerApp. answers is a non-owning view of it; app
  // owns it.
  void SetUp() override {
    AppFixture::SetUp();
    // The real widget tree, so dialogs join it and its modal layers.
    auto* answering = new AnswerApp();
    answering->mWidgetManager = std::make_unique<Lark::WidgetManager>(answering);
    // An 800 by 600 screen gives the dialog placement below: (800 - 400) / 2 = 200 for x.
    answering->mWidth = 800;
    answering->mHeight = 600;
    answering->mNoSound = true;
    answers = answering;
    app.reset(answering);
  }
  AnswerApp* answers = nullptr;
  // Outlive the application, whose teardown deletes the dialogs still shown.
  bool deleted = false, firstDeleted = false, secondDeleted = false;
};

} // namespace

// A dialog with no width is made 400 wide and as high as it prefers at that width. It becomes a
// child of the widget tree and can be found by its id.
TEST_F(ServicesTest, DialogOfWidthZeroIsPlacedAtTheTopCentre) {
  auto* dialog = new TrackedDialog(app.get(), 4, &deleted);
  app->AddDialog(4, dialog);
  EXPECT_EQ(dialog->mX, 200);
  EXPECT_EQ(dialog->mY, 120);
  EXPECT_EQ(dialog->mWidth, 400);
  EXPECT_EQ(dialog->mHeight, dialog->GetPreferredHeight(400));
  EXPECT_EQ(dialog->mParent, app->GetWidgetTree());
  EXPECT_EQ(app->GetDialog(4), dialog);
}

// A second dialog under id 7 takes the first one's place. The first keeps NO_RESULT and lives
// until ProcessSafeDeleteList runs. Removing the second returns true once, and false the second
// time. Its deletion is deferred in the same way.
TEST_F(ServicesTest, ReplacedDialogIsDeletedOnlyAfterTheStep) {
  auto* first = new TrackedDialog(app.get(), 7, &firstDeleted);
  app->AddDialog(7, first);
  auto* second = new TrackedDialog(app.get(), 7, &secondDeleted);
  app->AddDialog(7, second);
  EXPECT_FALSE(firstDeleted);
  EXPECT_EQ(app->GetDialog(7), second);
  EXPECT_EQ(app->GetDialogCount(), 1);
  EXPECT_EQ(first->mResult, Lark::Dialog::NO_RESULT); // taken away unanswered
  second->mResult = -1;
  app->ProcessSafeDeleteList();
  EXPECT_TRUE(firstDeleted);
  EXPECT_FALSE(secondDeleted);
  EXPECT_TRUE(app->RemoveDialog(7));
  EXPECT_EQ(second->mResult, 0); // only the answer -1 reads as 0
  EXPECT_FALSE(app->RemoveDialog(7));
  app->ProcessSafeDeleteList();
  EXPECT_TRUE(secondDeleted);
  EXPECT_EQ(app->GetDialogCount(), 0);
}

// Adding the object that is already shown must not queue it as a replaced dialog. The list keeps
// one entry, and only the application's teardown deletes it.
TEST_F(ServicesTest, AddingTheSameDialogTwiceKeepsItAlive) {
  auto* dialog = new TrackedDialog(app.get(), 9, &deleted);
  app->AddDialogObj(dialog);
  app->AddDialogObj(dialog);
  app->ProcessSafeDeleteList();
  EXPECT_FALSE(deleted);
  EXPECT_EQ(app->GetDialog(9), dialog);
  EXPECT_EQ(app->mDialogList.size(), 1u);
  app.reset(); // teardown deletes what is still shown
  EXPECT_TRUE(deleted);
}

// The expected values give 2000 plus the dialog id for ID_YES and 3000 plus the dialog id for
// ID_NO. For example, dialog 5 gives 2005 and 3005. Any other button id, such as 1002, forwards
// nothing. Depresses use the same mapping, negated by AnswerApp.
TEST_F(ServicesTest, DialogAnswersArriveAsButtonIds) {
  app->DialogButtonPress(5, Lark::Dialog::ID_YES);
  app->DialogButtonPress(5, Lark::Dialog::ID_NO);
  app->DialogButtonPress(5, 1002);
  app->DialogButtonDepress(6, Lark::Dialog::ID_YES);
  app->DialogButtonDepress(6, Lark::Dialog::ID_NO);
  EXPECT_EQ(answers->presses, (std::vector<int>{2005, 3005}));
  EXPECT_EQ(answers->depresses, (std::vector<int>{-2006, -3006}));
}

// Each entry keeps the step depth at which it was queued. The walk at depth 2 deletes only entry
// 2. At depth 1 it deletes entry 1, whose destructor queues entry 3 at depth 1, yet entry 3
// survives that walk. The walk at depth 0 then takes it, since a shallower walk also takes deeper
// entries.
TEST_F(ServicesTest, DeferredDeletionWaitsForItsOwnStepDepth) {
  std::vector<int> log;
  app->mStepDepth = 1;
  auto* third = new Tracked(&log, 3);
  app->SafeDelete(new Tracked(&log, 1, third)); // its destructor queues another
  app->mStepDepth = 2;                          // a nested loop
  app->SafeDelete(new Tracked(&log, 2));
  app->ProcessSafeDeleteList();
  EXPECT_EQ(log, (std::vector<int>{2}));
  app->mStepDepth = 1;
  app->ProcessSafeDeleteList();
  EXPECT_EQ(log, (std::vector<int>{2, 1}));
  app->mStepDepth = 0; // what a destructor queued goes with the next walk
  app->ProcessSafeDeleteList();
  EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(app->mSafeDeleteList.empty());
}

// Two mutes need two unmutes. An extra unmute leaves both counts at zero, never below.
TEST_F(ServicesTest, MuteCountsNest) {
  app->Mute(true);
  app->Mute(true);
  app->Unmute(true);
  EXPECT_TRUE(app->IsMuted());
  app->Unmute(true);
  EXPECT_FALSE(app->IsMuted());
  app->Unmute(true);
  EXPECT_EQ(app->mMuteCount, 0);
  EXPECT_EQ(app->mAutoMuteCount, 0);
}

// Only kinds 0 to 7 are stored. Kinds 8 and -1 leave every slot null, and kind 3 takes the
// picture.
TEST_F(ServicesTest, CursorImagesOutsideTheEightKindsAreIgnored) {
  Lark::MemoryImage picture(nullptr);
  app->SetCursorImage(8, &picture);
  app->SetCursorImage(-1, &picture);
  for (Lark::Image* image : app->mCursorImages)
    EXPECT_EQ(image, nullptr);
  app->SetCursorImage(3, &picture);
  EXPECT_EQ(app->mCursorImages[3], &picture);
}

// A MemoryImage given the application joins mMemoryImages on construction and leaves it on
// destruction. Copying the 2 by 2 rectangle at (1,1) of a 4 by 3 picture gives a 2 by 2 DDImage,
// which also joins, making two. Loading a missing file returns null.
TEST_F(ServicesTest, MemoryImagesJoinTheSetForTheirLifetime) {
  {
    Lark::MemoryImage picture(app.get());
    EXPECT_EQ(app->mMemoryImages.count(&picture), 1u);
    picture.Create(4, 3);
    std::unique_ptr<Lark::DDImage> copy(app->CopyImageRect(&picture, Lark::Rect(1, 1, 2, 2)));
    EXPECT_EQ(copy->GetWidth(), 2);
    EXPECT_EQ(copy->GetHeight(), 2);
    EXPECT_EQ(app->mMemoryImages.size(), 2u);
  }
  EXPECT_TRUE(app->mMemoryImages.empty());
  EXPECT_EQ(app->LoadImage("no such picture"), nullptr);
}

// The application is the resource manager's host: pictures it loads become display images
// that join the application's image set; with sound off, sounds fail to load.
TEST_F(ServicesTest, ResourceManagerLoadsThroughTheApplication) {
  larktest::TempFolder folder;
  ImageLib::Image picture(3, 2);
  // 3 by 2 makes six pixels, so index 5 below is the last one.
  std::fill_n(picture.GetBits(), 6, 0xFF112233u);
  ASSERT_TRUE(ImageLib::WritePNG(folder.File("p.png"), picture));
  // The default path is the temporary folder's full path, so p.png resolves without changing the
  // working folder.
  folder.Write("resources.xml",
               "<?xml version=\"1.0\"?>\n<ResourceManifest>\n"
               "<Resources id=\"Init\"><SetDefaults path=\"" +
                   folder.Path() +
                   "\"/><Image id=\"p\" path=\"p.png\"/></Resources>\n"
                   "<Resources id=\"Sounds\"><Sound id=\"s\" path=\"s.ogg\"/></Resources>\n"
                   "</ResourceManifest>\n");
  {
    Lark::ResourceManager manager(app.get());
    ASSERT_TRUE(manager.ReadManifestFile(folder.File("resources.xml")));
    ASSERT_TRUE(manager.LoadGroup("Init"));
    Lark::DDImage* image = manager.RequireImage("p");
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(image->GetBits()[5], 0xFF112233u);
    EXPECT_EQ(app->mMemoryImages.count(image), 1u);
    // Fails because SetUp set mNoSound.
    EXPECT_FALSE(manager.LoadGroup("Sounds"));
    // Called while the manager still exists; once it is gone, no image of the application remains
    // in the set.
    manager.UnloadGroup("");
  }
  EXPECT_TRUE(app->mMemoryImages.empty());
}

namespace {

// Init runs first, so mDDInterface and mWindow exist for the tests.
class ScreenModeTest : public AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    app->Init();
  }
};

} // namespace

TEST_F(ScreenModeTest, ModeChangesRebuildWhatImagesKeepForTheDisplay) {
  // Each change must drop the native data built for the old screen and apply a palette left
  // pending. The last case, turning 3D on, also marks the 3D setting as changed.
  const std::pair<const char*, std::function<void(Lark::LarkAppBase&)>> cases[] = {
      {"full screen", [](Lark::LarkAppBase& a) { a.SwitchScreenModeWindowed(false); }},
      {"reapplied", [](Lark::LarkAppBase& a) { a.ReapplyScreenMode(); }},
      {"3D on", [](Lark::LarkAppBase& a) { a.Set3DAcceleration(true, true); }},
  };
  for (const auto& [name, change] : cases) {
    Lark::MemoryImage picture(app.get());
    picture.Create(4, 4);
    picture.GetPremultipliedNativeData(app->mDDInterface.get());
    ASSERT_TRUE(picture.HasNativeData()) << name;
    // Set by hand so each change has a pending palette to apply.
    picture.mPalettePending = true;
    change(*app);
    EXPECT_FALSE(picture.HasNativeData()) << name; // built for the old screen
    EXPECT_TRUE(picture.HasPalette()) << name;     // the pending change was applied
  }
  EXPECT_TRUE(app->m3DSettingChanged);
}

// Both answers stay false until the hardware test has run. After that, a failure text makes 3D
// unsupported, a warning alone makes it supported but not recommended, and two empty texts make it
// both.
TEST_F(ScreenModeTest, HardwareTestOutcomeSaysWhether3DIsSupported) {
  EXPECT_FALSE(app->Is3DSupported()); // no test ran
  EXPECT_FALSE(app->Is3DRecommended());
  app->mDDInterface->mTestRan = true;
  const struct {
    const char* failure;
    const char* warning;
    bool supported, recommended;
  } cases[] = {
      {"", "", true, true}, {"", "old driver", true, false}, {"no memory", "", false, false}};
  for (const auto& c : cases) {
    app->mDDInterface->mTestResult = {c.failure, c.warning, false};
    EXPECT_EQ(app->Is3DSupported(), c.supported) << c.failure << c.warning;
    EXPECT_EQ(app->Is3DRecommended(), c.recommended) << c.failure << c.warning;
  }
}

// Steps are 100 ms apart. An inactive application is judged opened at 8100 ms. One still active
// fails at 12100 ms. In the third case the 1 s gap ends at 6000 ms, and the verdict comes at 11100
// ms instead of 8100.
TEST_F(ScreenModeTest, UrlOpenIsJudgedByTheActivationOrByTime) {
  app->mInMainLoop = true;
  const struct {
    bool active;
    int stallAtMs; // a 1 s gap between timer messages ending then (0: none)
    int decidedAtMs;
    bool opened;
  } cases[] = {
      {false, 0, 8100, true},     // inactive for 8 s: the browser came up
      {true, 0, 12100, false},    // still active after 12 s: it did not
      {false, 6000, 11100, true}, // a stall holds the judgement back for 5 s
  };
  for (const auto& c : cases) {
    app->mShutdown = false;
    app->mActive = c.active;
    app->mUrlOpenPending = true;
    app->mQuitWhenUrlOpened = true;
    app->mUrlToOpen = "https://example.org/";
    app->mUrlOpenTime = fake.clock.TickCount();
    app->mLastTimerTick = fake.clock.TickCount();
    // Puts the last stall 6 s in the past, so no stall counts at the start.
    app->mLastStallTime = fake.clock.TickCount() - 6000;
    int decided = -1;
    for (int elapsed = 0; elapsed < 13000 && decided < 0;) {
      // Only the step that would land on stallAtMs is 1000 ms wide. With stallAtMs 0 it never
      // matches, because elapsed + 1000 is at least 1000.
      const int step = elapsed + 1000 == c.stallAtMs ? 1000 : 100;
      elapsed += step;
      fake.clock.AdvanceMs(uint32_t(step));
      app->WindowProc({app->mWindow->Id(), platform::WM_TIMER, 100, 0});
      app->ProcessDeferredMessages(false);
      if (!app->mUrlOpenPending)
        decided = elapsed;
    }
    EXPECT_EQ(decided, c.decidedAtMs) << c.active << " " << c.stallAtMs;
    // mQuitWhenUrlOpened was set, so only a page judged opened shuts the application down.
    EXPECT_EQ(bool(app->mShutdown), c.opened); // quit once the page is up
  }
}

// A handler that finds no browser only after a while: the loop's steps go on meanwhile, and
// the failure reaches the caller when it comes, on every try.
TEST_F(ScreenModeTest, AHandlerFailingLateIsToldWithoutHoldingTheLoop) {
  const std::string page = "/games/help/introduction.htm";
  app->mInMainLoop = true;
  // One step's timer tasks.
  auto step = [this](uint32_t ms) {
    fake.clock.AdvanceMs(ms);
    app->WindowProc({app->mWindow->Id(), platform::WM_TIMER, 100, 0});
    app->ProcessDeferredMessages(false);
  };
  // Two attempts show that a failed open leaves nothing behind that would change the next try.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    FakeUrlOpener handler;
    std::vector<std::string> failures;
    EXPECT_TRUE(
        app->OpenUrl(page, false, [&](const std::string& url) { failures.push_back(url); }));
    EXPECT_TRUE(app->mUrlOpenPending);
    // The handler is still at work: the steps run and nothing is decided.
    for (int i = 0; i < 5; ++i)
      step(100);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(app->mUrlOpenPending);
    // Asked again meanwhile: no second handler, one answer.
    EXPECT_TRUE(
        app->OpenUrl(page, false, [&](const std::string& url) { failures.push_back(url); }));
    handler.Release();
    // Real sleeps give the handler time, up to 600 × 50 ms = 30 s. The step after each sleep lets
    // the loop pick up the failure.
    for (int tries = 0; tries < 600 && failures.empty(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      step(50);
    }
    // One failure, although OpenUrl was called twice.
    EXPECT_EQ(failures, std::vector<std::string>{page});
    EXPECT_FALSE(app->mUrlOpenPending);
    EXPECT_EQ(handler.Page(), page);
  }
}

// WM_ACTIVATEAPP with wParam 0 ends the pending open as opened. mQuitWhenUrlOpened was not set, so
// the application keeps running.
TEST_F(ScreenModeTest, LosingTheActivationMeansTheBrowserCameUp) {
  app->mUrlOpenPending = true;
  app->mUrlToOpen = "https://example.org/";
  app->mUrlOpenTime = fake.clock.TickCount();
  app->WindowProc({app->mWindow->Id(), platform::WM_ACTIVATEAPP, 0, 0});
  app->ProcessDeferredMessages(false);
  EXPECT_FALSE(app->mUrlOpenPending);
  EXPECT_FALSE(app->mShutdown); // not asked to quit
}

// Each case builds a fresh application over a chosen stored Is3D value, changes the 3D setting,
// then destroys the application to run its exit handling. Turning 3D on with nothing stored asks
// yes or no: no stores nothing, yes stores 1. Turning it off over a stored 1 writes 0 without
// asking.
TEST_F(ScreenModeTest, A3DSettingChangedDuringTheRunIsKeptOrAskedAboutAtExit) {
  const struct {
    int stored; // the "Is3D" value at exit (-1: none)
    bool on;    // the setting it was changed to
    int answer;
    bool asked;
    int kept; // afterwards (-1: none)
  } cases[] = {
      {-1, true, platform::IDNO, true, -1}, // not kept: the next start tests again
      {-1, true, platform::IDYES, true, 1},
      {1, false, 0, false, 0},
      {-1, false, 0, false, -1},
  };
  // A process-wide flag; it is cleared so every case starts from the same value.
  Lark::D3DInterface::RenderTargetFailed() = false;
  for (const auto& c : cases) {
    app.reset();
    registry.Erase("SOFTWARE\\Maker\\Game", "Is3D");
    if (c.stored >= 0) {
      ASSERT_TRUE(
          platform::WriteDword(registry, "SOFTWARE\\Maker\\Game", "Is3D", uint32_t(c.stored)));
    }
    // Recreates app, since the reset above ended the previous one.
    AppFixture::SetUp();
    app->Init();
    app->mRegKey = "Maker\\Game";
    // Starting from the opposite value makes Set3DAcceleration a real change.
    app->mDDInterface->mIs3D = !c.on;
    app->Set3DAcceleration(c.on, false);
    const size_t before = boxes.Boxes().size();
    if (c.answer)
      boxes.QueueAnswer(c.answer);
    // Destroying the application runs the exit check; the queued answer goes to its box.
    app.reset();
    ASSERT_EQ(boxes.Boxes().size(), before + (c.asked ? 1 : 0)) << c.stored << c.on;
    if (c.asked) {
      EXPECT_EQ(boxes.Boxes().back().buttons, platform::BoxButtons::YesNo);
    }
    uint32_t kept = 0;
    const bool present = platform::ReadDword(registry, "SOFTWARE\\Maker\\Game", "Is3D", &kept) ==
                         platform::RegStatus::Ok;
    EXPECT_EQ(present ? int(kept) : -1, c.kept) << c.stored << c.on;
  }
}
