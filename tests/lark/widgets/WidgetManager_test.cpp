/*
 * Drives a WidgetManager through a FakeWidgetHost and judges it by what its children see. Each
 * LogWidget appends its events, in its own coordinates, to one shared log, and Take drains that
 * log step by step. The cases cover mouse capture and hover, modal layers and the focus they take
 * and give back, key routing, cursors and popups. The drawing cases check that only dirty
 * rectangles are repainted, that an inactive screen is dimmed once, and that a DDImage screen is
 * locked once per frame.
 */
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "tests/lark/graphics/SurfaceTestDisplay.h"
#include "tests/lark/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

constexpr int kTab = 0x09;
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;

class WidgetManagerTest : public testing::Test {
protected:
  // Every case starts with A at (0, 0) and B at (200, 0), each 100 square; the log is cleared
  // after the adds so no expectation sees what adding logged.
  WidgetManagerTest() : mManager(&mHost) {
    mManager.Resize(800, 600);
    mA = Make("A", Rect(0, 0, 100, 100));
    mB = Make("B", Rect(200, 0, 100, 100));
    mManager.AddWidget(mA);
    mManager.AddWidget(mB);
    mLog->clear();
  }
  // Only widgets still attached are removed, through the parent that holds them, so one a case
  // removed itself is not removed twice.
  ~WidgetManagerTest() override {
    for (auto& w : mWidgets)
      if (w->mParent)
        w->mParent->RemoveWidget(w.get());
  }
  LogWidget* Make(const std::string& name, Rect rect) {
    mWidgets.push_back(std::make_unique<LogWidget>(name, mLog, rect));
    return mWidgets.back().get();
  }
  // Hands back what was logged since the last Take and empties the log, so each expectation sees
  // only its own step's events.
  Log Take() {
    Log out = *mLog;
    mLog->clear();
    return out;
  }

  FakeWidgetHost mHost;
  WidgetManager mManager;
  std::shared_ptr<Log> mLog = std::make_shared<Log>();
  std::vector<std::unique_ptr<LogWidget>> mWidgets;
  LogWidget* mA;
  LogWidget* mB;
};

TEST_F(WidgetManagerTest, PressOnADragToBReleaseKeepsTheCaptureOnA) {
  mManager.MouseMove(10, 10);
  mManager.MouseDown(10, 10, 1);
  EXPECT_EQ(Take(), (Log{"A:Enter", "A:Move(10,10)", "A:Down(10,10)/1"}));
  EXPECT_TRUE(mA->mIsDown);
  mManager.MouseMove(50, 20);
  mManager.MouseMove(210, 20);
  mManager.MouseMove(220, 30);
  // A keeps the capture: every move is a drag to A, and the Leave comes after the first drag
  // outside it, yet B gets no Enter while the press lasts.
  EXPECT_EQ(Take(), (Log{"A:Drag(50,20)", "A:Drag(210,20)", "A:Leave", "A:Drag(220,30)"}));
  mManager.MouseUp(220, 30, 1);
  // Release ends the capture and the hover is settled anew: B enters and gets a move in its own
  // coordinates, 220 - 200 = 20.
  EXPECT_EQ(Take(), (Log{"A:Up(220,30)/1", "B:Enter", "B:Move(20,30)"}));
  EXPECT_FALSE(mA->mIsDown);
  EXPECT_EQ(mManager.mDownWidget, nullptr);
  EXPECT_EQ(mManager.mOverWidget, mB);
}

TEST_F(WidgetManagerTest, SecondButtonGoesToTheCapturingWidget) {
  mManager.MouseDown(10, 10, 1);
  Take();
  // The press moves the hover to B, but the press itself goes to A in A's coordinates.
  mManager.MouseDown(250, 50, -1);
  EXPECT_EQ(Take(), (Log{"A:Leave", "B:Enter", "B:Move(50,50)", "A:Down(250,50)/-1"}));
  // With both buttons held the value reads 3; the capture stays on A until the last of them is
  // released, as the next two ups show.
  EXPECT_EQ(mManager.mHeldButtons, 3);
  mManager.MouseUp(250, 50, 1);
  EXPECT_EQ(mManager.mDownWidget, mA);
  mManager.MouseUp(250, 50, -1);
  EXPECT_EQ(mManager.mDownWidget, nullptr);
  EXPECT_EQ(Take(), (Log{"A:Up(250,50)/1", "A:Up(250,50)/-1"}));
}

TEST_F(WidgetManagerTest, ModalLayerTakesHoverCaptureAndFocusAndGivesFocusBack) {
  mA->mAcceptsFocus = true;
  mManager.MouseDown(10, 10, 1); // A gets the focus and the capture
  LogWidget* dialog = Make("D", Rect(400, 400, 100, 100));
  mManager.AddWidget(dialog);
  Take();
  mManager.AddBaseModal(dialog);
  // Making the layer modal strips A of hover, of its held button with an Up at the press point,
  // and of the focus, which the layer remembers.
  EXPECT_EQ(Take(), (Log{"A:Leave", "A:Up(10,10)/1", "A:LostFocus"}));
  EXPECT_EQ(mManager.mFocusWidget, nullptr);
  // Below the dialog nothing can be hit; the walk still draws and updates it.
  mManager.MouseUp(10, 10, 1);
  mManager.MouseMove(20, 20);
  mManager.MouseDown(20, 20, 1);
  mManager.MouseUp(20, 20, 1);
  EXPECT_EQ(Take(), Log{});
  ModalFlags flags = mManager.MakeModalFlags();
  EXPECT_EQ(flags.mFlagsBelow, 0x0D);
  EXPECT_FALSE(flags.mAboveBase);

  mManager.RemoveBaseModal(mB); // not the top layer: nothing
  EXPECT_EQ(mManager.mBaseModalWidget, dialog);
  mManager.RemoveBaseModal(dialog);
  EXPECT_EQ(Take(), (Log{"A:GotFocus"}));
  EXPECT_EQ(mManager.mFocusWidget, mA);
  EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
  EXPECT_TRUE(mManager.mModalLayers.empty());
}

TEST_F(WidgetManagerTest, FocusTakenDuringTheModalLayerIsKept) {
  mA->mAcceptsFocus = true;
  mB->mAcceptsFocus = true;
  mManager.SetFocus(mA);
  LogWidget* dialog = Make("D", Rect(400, 400, 100, 100));
  mManager.AddWidget(dialog);
  mManager.AddBaseModal(dialog);
  dialog->mAcceptsFocus = true;
  mManager.SetFocus(dialog);
  mManager.RemoveWidget(dialog); // forgets it as focus and base-modal widget
  mManager.RemoveBaseModal(dialog);
  // The dialog was forgotten on removal, so ending the layer gives the focus back to A, the widget
  // focused when the layer began.
  EXPECT_EQ(mManager.mFocusWidget, mA);
  Take();
  // A removed widget remembered by a layer is not given the focus back.
  mManager.AddBaseModal(mB);
  mManager.RemoveWidget(mA);
  mManager.RemoveBaseModal(mB);
  EXPECT_EQ(mManager.mFocusWidget, nullptr);
}

TEST_F(WidgetManagerTest, InactiveApplicationHoversWithoutEnterOrHand) {
  mA->mWantsHandCursor = true;
  mHost.mActive = false;
  mHost.SetCursor(CURSOR_HAND);
  // While the host is inactive the hover is still tracked, but A gets no Enter and the cursor is
  // reset to the pointer although A wants the hand.
  mManager.MouseMove(10, 10);
  EXPECT_EQ(Take(), (Log{"A:Move(10,10)"}));
  EXPECT_EQ(mManager.mOverWidget, mA);
  EXPECT_FALSE(mA->mIsOver);
  EXPECT_EQ(mHost.GetCursor(), CURSOR_POINTER);
  mHost.mActive = true;
  // Leaving and coming back while active gives a real Enter, which shows the hand; a press over A
  // then turns it into the pressed hand.
  mManager.MouseMove(200, 10);
  mManager.MouseMove(10, 10);
  EXPECT_EQ(mHost.GetCursor(), CURSOR_HAND);
  mManager.MouseDown(10, 10, 1);
  EXPECT_EQ(mHost.GetCursor(), CURSOR_HAND_DOWN);
}

TEST_F(WidgetManagerTest, KeysGoToTheFocusAndCtrlTabToItsOwnWidget) {
  mManager.SetFocus(mA);
  mManager.KeyDown(0x41);
  mManager.KeyChar('a');
  mManager.KeyUp(0x41);
  mManager.MouseWheel(120);
  mManager.KeyDown(kControl);
  mManager.KeyChar(kTab); // no Ctrl+Tab widget: dropped
  mManager.mCtrlTabWidget = mB;
  // With B as the Ctrl+Tab widget the Tab character goes to B, though A keeps the focus and got
  // the Control key.
  mManager.KeyChar(kTab);
  EXPECT_EQ(Take(), (Log{"A:GotFocus", "A:KeyDown(65)", "A:KeyChar(97)", "A:KeyUp(65)",
                         "A:Wheel(120)", "A:KeyDown(17)", "B:KeyChar(9)"}));
  // Codes outside the table still reach the focus widget.
  mManager.KeyDown(300);
  EXPECT_EQ(Take(), (Log{"A:KeyDown(300)"}));
}

TEST_F(WidgetManagerTest, LosingTheAppFocusReleasesKeysButNotCtrlTab) {
  mManager.SetFocus(mA);
  mManager.KeyDown(kTab);
  mManager.KeyDown(kControl);
  mManager.KeyDown(0x41);
  Take();
  mManager.LostFocus();
  // Control and A get KeyUp and Tab does not, yet Tab no longer counts as down; the focus widget
  // is kept so GotFocus can notify A again.
  EXPECT_EQ(Take(), (Log{"A:KeyUp(17)", "A:KeyUp(65)", "A:LostFocus"}));
  EXPECT_FALSE(mManager.IsKeyDown(kTab));
  EXPECT_EQ(mManager.mFocusWidget, mA);
  mManager.GotFocus();
  EXPECT_EQ(Take(), (Log{"A:GotFocus"}));
}

TEST_F(WidgetManagerTest, TabMovesTheFocusThroughNeighbours) {
  mA->mTabNext = mB;
  mB->mTabPrev = mA;
  mManager.SetFocus(mA);
  mManager.KeyDown(kTab);
  EXPECT_EQ(mManager.mFocusWidget, mB);
  mManager.KeyDown(kShift);
  mManager.KeyDown(kTab);
  EXPECT_EQ(mManager.mFocusWidget, mA);
}

TEST_F(WidgetManagerTest, MouseBlockIgnoresButtonsButNotMoves) {
  mHost.mMouseBlocked = true;
  mManager.MouseDown(10, 10, 1);
  mManager.MouseUp(10, 10, 1);
  EXPECT_EQ(mManager.mPressedButtons, 0);
  mManager.MouseMove(20, 20);
  EXPECT_EQ(Take(), (Log{"A:Enter", "A:Move(20,20)"}));
}

TEST_F(WidgetManagerTest, ApplicationFocusLossReleasesHeldButtons) {
  mManager.MouseDown(10, 10, 3);
  Take();
  mManager.LostFocus();
  // After the app focus is lost, ReleaseHeldButtons sends A an Up with the code it was pressed
  // with, 3, at the press point, and clears the capture.
  mManager.ReleaseHeldButtons();
  EXPECT_EQ(Take(), (Log{"A:Up(10,10)/3"}));
  EXPECT_EQ(mManager.mDownWidget, nullptr);
  EXPECT_EQ(mManager.mHeldButtons, 0);
}

TEST_F(WidgetManagerTest, DisablingForgetsAndEnablingUnderThePointerHovers) {
  mManager.MouseMove(10, 10);
  mManager.SetFocus(mA);
  Take();
  // Disabling the hovered, focused widget makes the manager drop both, and a later move over it
  // finds nothing.
  mA->SetDisabled(true);
  EXPECT_EQ(Take(), (Log{"A:Leave", "A:LostFocus"}));
  mManager.MouseMove(11, 10);
  EXPECT_EQ(mManager.mOverWidget, nullptr);
  // Re-enabling looks under the last pointer position, (11, 10), so A is entered without any new
  // move.
  mA->SetDisabled(false);
  EXPECT_EQ(Take(), (Log{"A:Enter", "A:Move(11,10)"}));
}

TEST_F(WidgetManagerTest, PopupGoesAwayOnAPressOutsideIt) {
  LogWidget* popup = Make("P", Rect(500, 500, 50, 50));
  mManager.AddWidget(popup);
  mManager.mPopupWidget = popup;
  // A press inside the popup keeps it; one outside removes it from the manager and clears
  // mPopupWidget.
  mManager.MouseDown(520, 520, 1);
  EXPECT_TRUE(mManager.HasChild(popup));
  mManager.MouseUp(520, 520, 1);
  mManager.MouseDown(10, 10, 1);
  EXPECT_FALSE(mManager.HasChild(popup));
  EXPECT_EQ(mManager.mPopupWidget, nullptr);
}

class SolidWidget : public Widget {
public:
  void Draw(Graphics* g) override {
    g->SetColor(Color::White);
    g->FillRect(0, 0, mWidth, mHeight);
  }
};

TEST_F(WidgetManagerTest, InactiveScreenIsDimmedOnceNotOnEveryDraw) {
  MemoryImage screen(nullptr);
  screen.Create(4, 4);
  mManager.RemoveWidget(mA);
  mManager.RemoveWidget(mB);
  mManager.Resize(4, 4);
  SolidWidget solid;
  solid.SetBounds(0, 0, 4, 4);
  mManager.AddWidget(&solid);
  mManager.mScreenImage = &screen;
  // The first frame paints everything and reports true, the next, with nothing changed, false;
  // index 5 is pixel (1, 1).
  EXPECT_TRUE(mManager.DrawScreen());
  EXPECT_EQ(screen.GetBits()[5], 0xFFFFFFFFu);
  EXPECT_FALSE(mManager.DrawScreen());

  mHost.mActive = false;
  mManager.DrawScreen();
  const uint32_t dimmed = screen.GetBits()[5];
  // Dimming scales each channel by (256 - 150) / 256: white's 255 becomes 255 * 106 >> 8 = 105.
  EXPECT_EQ(dimmed & 0xFF, (255u * (256 - 150)) >> 8);
  // Staying inactive neither redraws nor dims again, so the pixel keeps its once-dimmed value.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(mManager.DrawScreen());
  EXPECT_EQ(screen.GetBits()[5], dimmed);
  // A change while inactive repaints the whole screen before dimming it once.
  solid.Invalidate();
  EXPECT_TRUE(mManager.DrawScreen());
  EXPECT_EQ(screen.GetBits()[5], dimmed);
  // Active again: the undimmed frame comes back.
  mHost.mActive = true;
  EXPECT_TRUE(mManager.DrawScreen());
  EXPECT_EQ(screen.GetBits()[5], 0xFFFFFFFFu);
  mManager.RemoveWidget(&solid);
}

// Fills itself with its colour; a translucent one blends over what is below.
class ColourWidget : public Widget {
public:
  void Draw(Graphics* g) override {
    ++mDraws;
    g->SetColor(mColour);
    g->FillRect(0, 0, mWidth, mHeight);
  }
  Color mColour = Color::White;
  int mDraws = 0;
};

TEST_F(WidgetManagerTest, ChangedRectangleIsDrawnAloneWithTheWidgetsCrossingIt) {
  mManager.RemoveWidget(mA);
  mManager.RemoveWidget(mB);
  mManager.Resize(8, 8);
  MemoryImage screen(nullptr), whole(nullptr);
  screen.Create(8, 8);
  whole.Create(8, 8);
  ColourWidget back, over, aside;
  back.SetBounds(0, 0, 8, 8);
  over.SetBounds(2, 2, 4, 4);
  over.mColour = Color(0, 0, 255, 128);
  aside.SetBounds(6, 6, 2, 2);
  for (ColourWidget* w : {&back, &over, &aside})
    mManager.AddWidget(w);
  mManager.mScreenImage = &screen;
  ASSERT_TRUE(mManager.DrawScreen());
  EXPECT_FALSE(mManager.DrawScreen());

  // The back widget changes in a rectangle under the translucent one: the screen outside it
  // keeps the old colour, inside it both are drawn again, the widget aside is not drawn.
  back.mColour = Color(255, 0, 0, 255);
  // Rect(1, 1, 3, 3) covers 1 to 3 on both axes: it crosses over at (2, 2) but not aside at (6,
  // 6), so over is blended again on back's new red.
  back.InvalidateRect(Rect(1, 1, 3, 3));
  EXPECT_TRUE(mManager.mDirty);
  ASSERT_TRUE(mManager.DrawScreen());
  EXPECT_EQ(back.mDraws, 2);
  EXPECT_EQ(over.mDraws, 2);
  EXPECT_EQ(aside.mDraws, 1);
  EXPECT_EQ(screen.GetBits()[0], 0xFFFFFFFFu);
  // A full repaint into a second image is the reference: inside the rectangle the partial frame
  // must match it, translucent blend included.
  mManager.mScreenImage = &whole;
  mManager.MarkAllDirty();
  ASSERT_TRUE(mManager.DrawScreen());
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 4; ++x)
      EXPECT_EQ(screen.GetBits()[y * 8 + x], whole.GetBits()[y * 8 + x]) << x << "," << y;
  EXPECT_FALSE(mManager.DrawScreen());

  // Two rectangles are drawn as their bounds; a widget dirty as a whole is drawn whole.
  mManager.mScreenImage = &screen;
  back.InvalidateRect(Rect(0, 0, 1, 1));
  back.InvalidateRect(Rect(4, 4, 1, 1));
  aside.Invalidate();
  // The two 1 by 1 rectangles merge into their bounds, 0 to 4 on both axes, the x < 5 && y < 5
  // region checked below; aside is redrawn over its own 2 by 2 square.
  ASSERT_TRUE(mManager.DrawScreen());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool drawn = (x < 5 && y < 5) || (x >= 6 && y >= 6);
      EXPECT_EQ(screen.GetBits()[y * 8 + x] == whole.GetBits()[y * 8 + x], drawn) << x << "," << y;
    }
  EXPECT_EQ(aside.mDraws, 3);
  // A rectangle off the screen, or of no area, draws nothing.
  back.InvalidateRect(Rect(20, 20, 4, 4));
  back.InvalidateRect(Rect(1, 1, 0, 5));
  EXPECT_FALSE(mManager.DrawScreen());
  for (ColourWidget* w : {&back, &over, &aside})
    mManager.RemoveWidget(w);
}

} // namespace
} // namespace Lark

namespace Lark {
namespace {

// Records, while it draws, how many locks its destination DDImage holds, or -1 when the
// destination is not a DDImage.
class LockProbe : public Widget {
public:
  void Draw(Graphics* g) override {
    auto* image = dynamic_cast<DDImage*>(g->mDestImage);
    mLocks = image ? image->GetLockCount() : -1;
  }
  int mLocks = -1;
};

class ScreenSurfaceTest : public SurfaceTest {};

TEST_F(ScreenSurfaceTest, DrawScreenDrawsUnderOneSurfaceLock) {
  Open(32);
  FakeWidgetHost host;
  WidgetManager manager(&host);
  manager.Resize(800, 600);
  manager.SetScreenImage(mScreen);
  LockProbe probe;
  probe.SetBounds(0, 0, 10, 10);
  manager.AddWidget(&probe);
  // Exactly one lock is held while widgets draw, and none once DrawScreen returns.
  EXPECT_TRUE(manager.DrawScreen());
  EXPECT_EQ(probe.mLocks, 1);
  EXPECT_EQ(mScreen->GetLockCount(), 0);
  manager.RemoveWidget(&probe);
}

} // namespace
} // namespace Lark
