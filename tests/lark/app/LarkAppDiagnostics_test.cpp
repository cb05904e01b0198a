/*
 * Exercises the application's diagnostic paths from a fresh temporary working folder: popups in
 * full screen, message boxes and the screen-saver log, developer keys for the overlay, speed and
 * stepping, screenshots during playback, the video and profiler reports, the frame-rate overlay,
 * and the image dump report. Each test drives the app through the fixture's fakes (clock, message
 * boxes, recorded widget keys) and checks the app's own fields or the files it writes. Most tests
 * call Start first so Init has run and the app is flagged as inside its main loop; the message-box
 * and dump tests work without it.
 */
#include "tests/lark/app/AppFixture.h"

#include "lark/app/DebugAids.h"
#include "lark/graphics/Graphics.h"
#include "lark/imagelib/ImageLib.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <climits>
#include <memory>

#include <unistd.h>

using namespace larktest;
using namespace platform;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The key header is used for VK_F1 and VK_F10; the other function keys needed here are derived as
// offsets from VK_F1, so F8 is F1 + 7.
constexpr int VK_F2 = VK_F1 + 1, VK_F3 = VK_F1 + 2, VK_F8 = VK_F1 + 7, VK_F11 = VK_F1 + 10;

// The application in a fresh working folder, so its files ("ScrError.txt", "_screenshots",
// "_dump") land there.
class DiagnosticsTest : public AppFixture {
protected:
  // Saves the current directory and moves into the temp folder before the base fixture builds the
  // app, so relative paths the app writes land inside mFolder. A failed ASSERT here returns from
  // SetUp early, and the test body is then skipped.
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mOldFolder = cwd;
    ASSERT_EQ(chdir(mFolder.Path().c_str()), 0);
    AppFixture::SetUp();
  }
  // The app is torn down while still in the temp folder, and the original directory is restored
  // only afterwards, so later tests start where they began.
  void TearDown() override {
    AppFixture::TearDown();
    ASSERT_EQ(chdir(mOldFolder.c_str()), 0);
  }
  // Puts the app in the state the main loop would: initialised and flagged as running the loop.
  void Start() {
    app->Init();
    app->mInMainLoop = true;
  }
  // Reads one 32-bit pixel from the screen image, row-major with the width as stride; for example
  // (12, 22) on an 800-wide screen is index 22 * 800 + 12 = 17612.
  uint32_t Pixel(int x, int y) {
    Lark::DDImage* screen = app->mDDInterface->GetScreenImage();
    return screen->GetBits()[y * screen->GetWidth() + x];
  }

  // A member, so it exists before SetUp and is destroyed only after TearDown.
  TempFolder mFolder;
  std::string mOldFolder;
};

} // namespace

// BeginPopup sets mShowingPopup only in full screen; while it is set, key messages stay out of the
// queue, and EndPopup releases held keys, clears the owed time and resets the time base.
TEST_F(DiagnosticsTest, PopupInFullScreenHoldsInputBackAndEndReleasesKeysAndOwedTime) {
  Start();
  // In a window the box needs no care: input still queues.
  app->BeginPopup();
  EXPECT_FALSE(app->mShowingPopup);

  app->SwitchScreenModeWindowed(false);
  ASSERT_FALSE(app->mWindowed);
  // Shift is held before the box opens, so EndPopup has a key to release.
  widgets->held[VK_SHIFT] = true;
  app->BeginPopup();
  EXPECT_TRUE(app->mShowingPopup);
  app->WindowProc({app->mWindow->Id(), WM_KEYDOWN, 'A', 0});
  EXPECT_TRUE(app->mMessageQueue.empty());

  // Pretend 150 ms of updates are owed, then let 5 s pass while the box is up.
  app->mAccumulator = 150;
  fake.clock.AdvanceMs(5000); // the box stayed up for a while
  app->EndPopup();
  EXPECT_FALSE(app->mShowingPopup);
  EXPECT_FALSE(widgets->IsKeyDown(VK_SHIFT));
  EXPECT_EQ(app->mAccumulator, 0);
  // Accumulating right after EndPopup still gives 0, so EndPopup reset the last-time mark as well
  // as the accumulator.
  app->AccumulateElapsedTime();
  EXPECT_EQ(app->mAccumulator, 0) << "the time the box was up is not owed to the game";
}

// ShowMessage maps the MB_ flags onto the box's button and icon values and returns the queued
// answer; FatalMessage uses the fixed title FATAL ERROR with the error icon.
TEST_F(DiagnosticsTest, MessageBoxesAnswerAndScreenSaverModeOnlyLogs) {
  boxes.QueueAnswer(IDNO);
  EXPECT_EQ(app->ShowMessage("Quit?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].title, "Question");
  EXPECT_EQ(boxes.Boxes()[0].text, "Quit?");
  EXPECT_EQ(boxes.Boxes()[0].buttons, BoxButtons::YesNo);
  EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Question);

  app->FatalMessage("broken");
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].title, "FATAL ERROR");
  EXPECT_EQ(boxes.Boxes()[1].icon, BoxIcon::Error);

  // In screen-saver mode no box is shown: ShowMessage returns 1 at once, and both calls append
  // their text followed by a space to ScrError.txt in the working folder, so the box count stays
  // at 2.
  app->mScreenSaverMode = true;
  EXPECT_EQ(app->ShowMessage("saver text", "Title", MB_YESNO), 1);
  app->FatalMessage("saver fatal");
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  const std::string log = ReadFileText(mFolder.File("ScrError.txt"));
  EXPECT_THAT(log, HasSubstr("saver text "));
  EXPECT_THAT(log, HasSubstr("saver fatal "));

  // mShutdown alone suppresses the fatal box, with screen-saver mode off.
  app->mScreenSaverMode = false;
  app->mShutdown = true;
  app->FatalMessage("after shutdown");
  EXPECT_EQ(boxes.Boxes().size(), 2u) << "nothing is shown once shut down";
}

TEST_F(DiagnosticsTest, DeveloperKeysChangeOverlaySpeedAndStepMode) {
  Start();
  // Each row is one key press with its modifiers and the expected state afterwards; rows run in
  // order and depend on one another, because overlay, speed and step state carry over between
  // them.
  struct Case {
    int key;
    bool shift, ctrl;
    bool used;
    bool overlayOn;
    int overlayKind;
    double speed;
    int stepMode;
  } cases[] = {
      {VK_F3, false, false, false, true, 0, 1.0, 0},  // overlay on: frame rate
      {VK_F3, true, false, false, true, 1, 1.0, 0},   // Shift: next kind, mouse position
      {VK_F3, true, false, false, true, 0, 1.0, 0},   // and back to the frame rate
      {VK_F3, false, false, false, false, 0, 1.0, 0}, // overlay off
      {VK_F3, true, false, false, true, 1, 1.0, 0},   // Shift turns it on as well
      {VK_F10, false, true, true, true, 1, 0.25, 0},  // Ctrl: quarter speed
      {VK_F10, false, true, true, true, 1, 1.0, 0},   // and back
      {VK_F10, false, false, true, true, 1, 1.0, 1},  // one update, then frozen
      {VK_F10, true, false, true, true, 1, 1.0, 0},   // Shift: running again
      {'Q', false, false, false, true, 1, 1.0, 0},    // not a developer key
  };
  for (const Case& c : cases) {
    // The replayed run holds the opposite modifiers; only the live ones count.
    widgets->held.fill(false);
    // The widget keys are set to the opposite of the row's modifiers, so reading modifiers from
    // the wrong place shows up as a failed row.
    widgets->held[VK_SHIFT] = !c.shift;
    widgets->held[VK_CONTROL] = !c.ctrl;
    app->mShiftDown = c.shift;
    app->mCtrlDown = c.ctrl;
    // Seeded so the Shift+F10 row can show the accumulator being cleared when running resumes.
    app->mAccumulator = 50;
    // The return value says whether the key was consumed: F3 reports false even though it changes
    // the overlay, while every F10 row reports true.
    EXPECT_EQ(app->DebugKeyDown(c.key), c.used) << c.key;
    EXPECT_EQ(app->mOverlayOn, c.overlayOn) << c.key;
    EXPECT_EQ(app->mOverlayKind, c.overlayKind) << c.key;
    EXPECT_EQ(app->mSpeed, c.speed) << c.key;
    EXPECT_EQ(app->mStepMode, c.stepMode) << c.key;
    if (c.key == VK_F10 && c.shift) {
      EXPECT_EQ(app->mAccumulator, 0);
    }
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DiagnosticsTest, F11DuringPlaybackWritesTheScreenAsTheNextPng) {
  Start();
  // image7.png already exists, so the screenshot must be numbered after it, as image8.
  mFolder.Write("_screenshots/image7.png", "x");
  // A 5x5 block at (10, 20) gives the screenshot a known non-black area; (12, 22) lies inside it.
  Lark::Graphics g(app->mDDInterface->GetScreenImage());
  g.SetColor(Lark::Color(200, 100, 50));
  g.FillRect(10, 20, 5, 5);

  // Live play leaves the developer keys alone.
  app->WindowProc({app->mWindow->Id(), WM_KEYDOWN, uint32_t(VK_F11), 0});
  EXPECT_FALSE(FileExists(mFolder.File("_screenshots/image8.png")));

  // With mPlayingDemo set, the same F11 message reaches the developer keys.
  app->mPlayingDemo = true;
  app->mAccumulator = 50;
  app->WindowProc({app->mWindow->Id(), WM_KEYDOWN, uint32_t(VK_F11), 0});
  std::unique_ptr<ImageLib::Image> shot(ImageLib::ReadPNG(mFolder.File("_screenshots/image8.png")));
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->GetWidth(), 800);
  ASSERT_EQ(shot->GetHeight(), 600);
  // The file must match the live screen inside the block and at the corner, and the block pixel's
  // low 24 bits must be non-zero, so an all-black image fails.
  EXPECT_EQ(shot->GetBits()[22 * 800 + 12], Pixel(12, 22));
  EXPECT_NE(shot->GetBits()[22 * 800 + 12] & 0xFFFFFF, 0u);
  EXPECT_EQ(shot->GetBits()[0], Pixel(0, 0));
  // Taking the shot also clears the owed update time.
  EXPECT_EQ(app->mAccumulator, 0);
  // The display still draws and presents through its surface afterwards.
  ASSERT_TRUE(app->mDDInterface->mDrawSurface);
  EXPECT_TRUE(app->mDDInterface->Redraw());
}

TEST_F(DiagnosticsTest, KeysThatReportInBoxes) {
  Start();
  // F8 is consumed and reports video memory in a box with CRLF line breaks; with 3D unsupported
  // every texture format row reads zero.
  EXPECT_TRUE(app->DebugKeyDown(VK_F8));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].title, "Video Stats");
  EXPECT_THAT(
      boxes.Boxes()[0].text,
      StartsWith("3D-Mode is Off (3D is Unsupported on this system)\r\n\r\nVideo Memory: "));
  EXPECT_THAT(boxes.Boxes()[0].text,
              HasSubstr(" KB\r\n\r\nTexture Memory: 0 KB\r\nA8R8G8B8: 0 - 0 KB\r\n"
                        "A4R4G4B4: 0 - 0 KB\r\nR5G6B5: 0 - 0 KB\r\nPalette8: 0 - 0 KB\r\n"));

  // F2 toggles the profiler and reports false both times; only the second press, which stops it,
  // opens the Perf Results box.
  EXPECT_FALSE(app->DebugKeyDown(VK_F2));
  EXPECT_TRUE(Lark::ProfilerIsActive());
  EXPECT_FALSE(app->DebugKeyDown(VK_F2));
  EXPECT_FALSE(Lark::ProfilerIsActive());
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].title, "Perf Results");
  EXPECT_THAT(boxes.Boxes()[1].text, StartsWith("Total Time: "));

  // Alt+R re-reads the tweakable values; with nothing changed the held keys are released.
  Lark::ModValReset();
  widgets->held[VK_MENU] = true;
  app->mAltDown = true;
  EXPECT_FALSE(app->DebugKeyDown('R'));
  EXPECT_FALSE(widgets->IsKeyDown(VK_MENU));
}

TEST_F(DiagnosticsTest, FrameRateOverlayShowsZeroForTheFirstSecondInTheLowerRightCorner) {
  Start();
  app->mLoadingComplete = true;
  app->DebugKeyDown(VK_F3);
  ASSERT_TRUE(app->mOverlayOn);
  // The counter stays 0 until a whole second of frames has passed: draws 20 ms apart reach 1000 ms
  // on the fiftieth step after this one, and mFps becomes 50 there.
  app->DrawIfDirty();
  EXPECT_EQ(app->mFps, 0);
  // Forty-nine steps of 20 ms reach 980 ms, still short of a second.
  for (int i = 0; i < 49; ++i) {
    fake.clock.AdvanceMs(20);
    app->DrawIfDirty();
    EXPECT_EQ(app->mFps, 0) << i;
  }
  fake.clock.AdvanceMs(20); // a whole second of 50 frames
  app->DrawIfDirty();
  EXPECT_EQ(app->mFps, 50);

  // The overlay lies 10 pixels from the right and bottom edges: black with white text.
  ASSERT_TRUE(app->mOverlayImage);
  const int w = app->mOverlayImage->GetWidth(), h = app->mOverlayImage->GetHeight();
  EXPECT_EQ(w, 50);
  // With w = 50 on the 800x600 screen the box starts at x = 740; top follows from the image's
  // height the same way.
  const int left = 800 - w - 10, top = 600 - h - 10;
  EXPECT_EQ(Pixel(left, top) & 0xFFFFFF, 0u);
  // A pixel counts as lit when its low byte is above 128.
  int lit = 0;
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x)
      lit += (Pixel(x, y) & 0xFF) > 128;
  EXPECT_GT(lit, 10) << "the frame rate is written in white";
}

TEST_F(DiagnosticsTest, DumpImagesWritesEveryImageAndTheReport) {
  // A fixed clock makes the report's heading line predictable.
  fake.clock.SetNow({2026, 12, 12, 9, 5, 7, 0, 6});
  // A leftover file shows the dump clears the folder before writing.
  mFolder.Write("_dump/stale.txt", "old");
  Lark::MemoryImage small(app.get());
  // A 2x2 image of 32-bit pixels, 2 * 2 * 4 = 16 bytes; its second pixel has alpha 0, which the
  // report marks as HasTrans.
  const uint32_t smallPixels[4] = {0xFF0000FF, 0x00000000, 0xFF00FF00, 0xFFFF0000};
  small.SetBits(smallPixels, 2, 2);
  Lark::MemoryImage strip(app.get());
  const uint32_t stripPixels[3] = {0xFF102030, 0xFF405060, 0xFF708090};
  strip.SetBits(stripPixels, 3, 1);
  // After conversion the strip holds only its palette form, 1,027 bytes in the report, so the
  // total is 1,027 + 16 = 1,043.
  ASSERT_TRUE(strip.ConvertToPalette());

  // Images are listed largest first, so the strip becomes img0000 and the small image img0001,
  // each with a PNG and a 64x64 JPEG thumbnail.
  app->DumpImages();
  const std::string blank = "<TD>&nbsp;</TD>\n";
  std::string expected =
      "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>Sat Dec 12 09:05:07 2026\n"
      "</B></FONT><BR>\n"
      "Total Image Allocation: 1,043 bytes<BR>\n"
      "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n"
      // The largest first: the palette form holds 3 + 1024 bytes.
      "<TR>\n"
      "<TD><A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=64 HEIGHT=64></A></TD>\n"
      "<TD ALIGN=RIGHT>3 x 1<BR>1,027 bytes</TD>\n" +
      blank + "<TD>Palletized<BR>1,027</TD>\n";
  // Each image row has 13 cells in all, the same as the Totals row, so every size lines up under
  // its column.
  for (int i = 0; i < 9; ++i)
    expected += blank;
  expected += "</TR>\n"
              "<TR>\n"
              "<TD><A HREF=img0001.png><IMG SRC=thumb0001.jpg WIDTH=64 HEIGHT=64></A></TD>\n"
              "<TD ALIGN=RIGHT>2 x 2<BR>16 bytes</TD>\n"
              "<TD>mBits<BR>16</TD>\n" +
              blank + blank + blank + blank + blank + blank + "<TD>HasTrans</TD>\n" + blank +
              blank + blank +
              "</TR>\n"
              "<TR>\n"
              "<TD>Totals</TD>\n"
              "<TD>1,043</TD>\n<TD>16</TD>\n<TD>1,027</TD>\n<TD>0</TD>\n<TD>0</TD>\n" +
              blank + blank + blank + blank + "<TD>0</TD>\n<TD>0</TD>\n<TD>0</TD>\n" +
              "</TR>\n"
              "</TABLE></CENTER></BODY></HTML>\n";
  EXPECT_EQ(ReadFileText(mFolder.File("_dump/imagelist.html")), expected);
  EXPECT_FALSE(FileExists(mFolder.File("_dump/stale.txt")));

  // Reading the PNG back gives the strip's original colours, so the file holds expanded pixels,
  // not palette indices.
  std::unique_ptr<ImageLib::Image> png(ImageLib::ReadPNG(mFolder.File("_dump/img0000.png")));
  ASSERT_TRUE(png);
  ASSERT_EQ(png->GetWidth(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(png->GetBits()[i], stripPixels[i]) << i;
  png.reset(ImageLib::ReadPNG(mFolder.File("_dump/img0001.png")));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->GetBits()[3], smallPixels[3]);
  std::unique_ptr<ImageLib::Image> thumb(ImageLib::ReadJPEG(mFolder.File("_dump/thumb0001.jpg")));
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->GetWidth(), 64);
  EXPECT_EQ(thumb->GetHeight(), 64);
  // The image itself keeps only the forms it had.
  EXPECT_TRUE(strip.HasPalette());
  EXPECT_FALSE(strip.HasBits());
}
