/*
 * Exercises a WidgetManager, driven by a FakeWidgetHost, through its update, fraction,
 * invalidation, hit-test and draw walks. It also covers the Widget helpers for bounds, colours,
 * layout, mouse codes, text and digit strips. The fixture owns every LogWidget that Make creates,
 * in creation order, and all of them append to one shared log. Most tests therefore compare the
 * exact order of calls. CleanAll and Dirty clear and then read the dirty flags, so the spread of a
 * single Invalidate reads as a string of names.
 */
#include "lark/graphics/Graphics.h"
#include "tests/lark/widgets/WidgetTestSupport.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

class WidgetTreeTest : public testing::Test {
protected:
  // The 800x600 size is what the layout test centres against, and what puts the dialog at x 2000
  // off screen.
  WidgetTreeTest() : mManager(&mHost) { mManager.Resize(800, 600); }

  // The fixture keeps ownership; the manager and any parent get only the raw pointer through
  // AddWidget.
  LogWidget* Make(const std::string& name, Rect rect = Rect(0, 0, 10, 10)) {
    mWidgets.push_back(std::make_unique<LogWidget>(name, mLog, rect));
    return mWidgets.back().get();
  }
  // Clears the manager and every widget made by Make, so a following Invalidate shows only what it
  // marked itself; widgets built elsewhere are untouched.
  void CleanAll() {
    mManager.mDirty = false;
    for (auto& w : mWidgets)
      w->mDirty = false;
  }
  // Names are joined in creation order, so "MT" means M and T are dirty and every other made
  // widget is clean.
  std::string Dirty() const {
    std::string out;
    for (auto& w : mWidgets)
      if (w->mDirty)
        out += w->mName;
    return out;
  }

  FakeWidgetHost mHost;
  WidgetManager mManager;
  std::shared_ptr<Log> mLog = std::make_shared<Log>();
  std::vector<std::unique_ptr<LogWidget>> mWidgets;
};

TEST_F(WidgetTreeTest, WidgetRemovingItselfInUpdateDoesNotStopTheWalk) {
  LogWidget* a = Make("a");
  LogWidget* b = Make("b");
  LogWidget* c = Make("c");
  for (LogWidget* w : {a, b, c})
    mManager.AddWidget(w);
  // The hook runs inside a's Update, while the manager is still walking its children.
  a->mOnUpdate = [&] { mManager.RemoveWidget(a); };
  mManager.UpdateFrame();
  EXPECT_EQ(*mLog, (Log{"a:Update", "b:Update", "c:Update"}));
  EXPECT_FALSE(mManager.HasChild(a));
  EXPECT_EQ(a->mParent, nullptr);

  // Removing a later sibling skips it; removing an earlier one changes nothing ahead.
  mLog->clear();
  // c goes before the walk reaches it, so only b logs. a is no longer a child, so its own hook
  // never runs again.
  b->mOnUpdate = [&] { mManager.RemoveWidget(c); };
  mManager.UpdateFrame();
  EXPECT_EQ(*mLog, (Log{"b:Update"}));
}

TEST_F(WidgetTreeTest, WidgetMovedDuringTheWalkUpdatesOncePerFrame) {
  LogWidget* a = Make("a");
  LogWidget* b = Make("b");
  LogWidget* holder = Make("holder");
  mManager.AddWidget(a);
  mManager.AddWidget(holder);
  mManager.AddWidget(b);
  // a moves itself into a container that is walked after it.
  a->mOnUpdate = [&] {
    mManager.RemoveWidget(a);
    holder->AddWidget(a);
  };
  // b moves itself directly above a sibling that comes later: skipped-over entries stay.
  mManager.UpdateFrame();
  // a updates once even though it now sits inside holder, which the walk reaches after it.
  EXPECT_EQ(*mLog, (Log{"a:Update", "holder:Update", "b:Update"}));
  mLog->clear();
  a->mOnUpdate = nullptr;
  // b reorders itself while it is being updated; each widget still logs exactly once, with a
  // walked as holder's child.
  b->mOnUpdate = [&] { mManager.PutAbove(b, holder); };
  mManager.UpdateFrame();
  EXPECT_EQ(*mLog, (Log{"holder:Update", "a:Update", "b:Update"}));
}

TEST_F(WidgetTreeTest, NestedFrameInsideAnUpdateEndsTheOuterWalkCleanly) {
  // A modal wait inside an Update runs whole frames from within the walk.
  LogWidget* a = Make("a");
  LogWidget* b = Make("b");
  LogWidget* c = Make("c");
  for (LogWidget* w : {a, b, c})
    mManager.AddWidget(w);
  bool nested = false;
  b->mOnUpdate = [&] {
    if (nested)
      return;
    nested = true;
    // Runs a whole frame and then a fraction walk from inside b's Update; b's hook returns at once
    // in the nested frame.
    mManager.UpdateFrame();
    mManager.UpdateFrameF(0.5f);
  };
  mManager.UpdateFrame();
  // Outer a and b, then the nested frame's a, b and c; the outer walk then stops instead of
  // updating c a second time.
  EXPECT_EQ(*mLog, (Log{"a:Update", "b:Update", "a:Update", "b:Update", "c:Update"}));
  mLog->clear();
  mManager.UpdateFrame();
  EXPECT_EQ(*mLog, (Log{"a:Update", "b:Update", "c:Update"}));
}

TEST_F(WidgetTreeTest, FractionWalkRunsOnEveryCallWithoutInvalidating) {
  struct FractionLog : public LogWidget {
    using LogWidget::LogWidget;
    // int(0.25f * 100) gives 25, so each fraction call logs a whole percentage.
    void UpdateFraction(float f) override { Add("Fraction(" + std::to_string(int(f * 100)) + ")"); }
  };
  FractionLog a("a", mLog), b("b", mLog), child("c", mLog);
  mManager.AddWidget(&a);
  mManager.AddWidget(&b);
  a.AddWidget(&child);
  // b loses the update flag, so no Fraction entries appear for it.
  b.mFlagsMod.mRemoveFlags = WIDGET_FLAG_UPDATE;
  // Updating a widget should now mark it dirty; the assertions below show that only UpdateFrame
  // applies this.
  mManager.mDefaultFlags |= WIDGET_FLAG_MARK_DIRTY;
  // Cleared by hand because CleanAll covers only widgets made by Make.
  for (WidgetContainer* w : std::initializer_list<WidgetContainer*>{&mManager, &a, &b, &child})
    w->mDirty = false;
  // Expected to report false even though a and c received the fraction.
  EXPECT_FALSE(mManager.UpdateFrameF(0.25f));
  mManager.UpdateFrameF(0.5f);
  // No once-per-frame limit, no Update, and the mark-dirty flag is left to the update walk.
  EXPECT_EQ(*mLog, (Log{"a:Fraction(25)", "c:Fraction(25)", "a:Fraction(50)", "c:Fraction(50)"}));
  EXPECT_FALSE(a.mDirty);
  mManager.UpdateFrame();
  EXPECT_TRUE(a.mDirty);
  // Removed before the locals go out of scope so the manager keeps no pointers to them; child
  // leaves with a.
  mManager.RemoveWidget(&a);
  mManager.RemoveWidget(&b);
}

TEST_F(WidgetTreeTest, InvalidationMarksOverlappingWidgetsAboveOnly) {
  LogWidget* bottom = Make("B", Rect(0, 0, 100, 100));
  LogWidget* middle = Make("M", Rect(50, 50, 100, 100));
  LogWidget* apart = Make("X", Rect(300, 300, 10, 10));
  LogWidget* top = Make("T", Rect(100, 100, 100, 100));
  for (LogWidget* w : {bottom, middle, apart, top})
    mManager.AddWidget(w);
  CleanAll();
  middle->Invalidate();
  // M is marked, and so is T, which is added later and overlaps M from (100,100) to (150,150). B
  // lies below M and X lies apart, so both stay clean.
  EXPECT_EQ(Dirty(), "MT");
  EXPECT_TRUE(mManager.mDirty);

  // Touching edges do not overlap.
  CleanAll();
  LogWidget* touching = Make("E", Rect(150, 0, 10, 10));
  mManager.AddWidget(touching);
  // Adding E may mark widgets, so the flags are cleared again before the invalidation being
  // checked.
  CleanAll();
  middle->Invalidate();
  EXPECT_EQ(Dirty(), "MT");
}

TEST_F(WidgetTreeTest, RedrawsBelowMarksDownToTheFirstOpaqueCover) {
  LogWidget* lowest = Make("L", Rect(0, 0, 800, 600));
  LogWidget* cover = Make("C", Rect(0, 0, 400, 400));
  LogWidget* glass = Make("G", Rect(0, 0, 400, 400));
  LogWidget* dialog = Make("D", Rect(100, 100, 50, 50));
  // G alone is transparent, so it does not stop the downward marking.
  glass->mPartlyTransparent = true;
  // A widget flagged this way marks the widgets under it too, working downward until one covers
  // it.
  dialog->mRedrawsBelow = true;
  for (LogWidget* w : {lowest, cover, glass, dialog})
    mManager.AddWidget(w);
  CleanAll();
  dialog->Invalidate();
  EXPECT_EQ(Dirty(), "CGD"); // the cover hides the lowest widget

  // A dialog partly outside the cover reaches the lowest widget.
  dialog->mX = 380;
  CleanAll();
  dialog->Invalidate();
  EXPECT_EQ(Dirty(), "LCGD");

  // Wholly off screen: nothing can cover it, and nothing breaks.
  dialog->mX = 2000;
  CleanAll();
  dialog->Invalidate();
  EXPECT_EQ(Dirty(), "D");
}

TEST_F(WidgetTreeTest, HitTestSkipsHiddenStopsAtDisabledAndFallsThroughShapes) {
  LogWidget* below = Make("below", Rect(0, 0, 100, 100));
  LogWidget* above = Make("above", Rect(10, 10, 50, 50));
  LogWidget* child = Make("child", Rect(5, 5, 10, 10));
  mManager.AddWidget(below);
  mManager.AddWidget(above);
  above->AddWidget(child);
  auto hit = [&](int x, int y) {
    bool found = false;
    int lx = -1, ly = -1;
    // 0x3D is passed through unchanged; lx and ly receive the point in the found widget's own
    // coordinates.
    Widget* w = mManager.FindWidgetAt(x, y, 0x3D, found, &lx, &ly);
    return w ? static_cast<LogWidget*>(w)->mName + "@" + std::to_string(lx) + "," +
                   std::to_string(ly)
             : std::string("none");
  };
  // child sits at (5,5) inside above at (10,10), so screen (16,17) is local (1,2).
  EXPECT_EQ(hit(16, 17), "child@1,2");
  EXPECT_EQ(hit(30, 30), "above@20,20");
  above->mInsetLeft = 30; // insets shrink the clickable area
  // Local x 20 falls inside the 30-pixel inset, so the search falls through to the widget below.
  EXPECT_EQ(hit(30, 30), "below@30,30");
  above->mInsetLeft = 0;
  // The shape test gets local coordinates: (30,30) is local x 20 and fails, while (40,30) is local
  // x 30 and passes.
  above->mHitTest = [](int x, int) { return x >= 25; };
  EXPECT_EQ(hit(30, 30), "below@30,30");
  EXPECT_EQ(hit(40, 30), "above@30,20");
  above->mDisabled = true;
  // A disabled widget ends the search at itself; below is not tried.
  EXPECT_EQ(hit(40, 30), "none");
  EXPECT_EQ(hit(16, 17), "child@1,2"); // the subtree is searched first
  above->mVisible = false;
  // Hiding above removes it and its child from the search together.
  EXPECT_EQ(hit(16, 17), "below@16,17");
}

TEST_F(WidgetTreeTest, IsBelowFollowsDrawingOrder) {
  LogWidget* a = Make("a");
  LogWidget* inner = Make("inner");
  LogWidget* b = Make("b");
  LogWidget* stranger = Make("stranger");
  mManager.AddWidget(a);
  a->AddWidget(inner);
  mManager.AddWidget(b);
  // found is reset before each call, so each check stands alone.
  bool found = false;
  EXPECT_TRUE(mManager.IsBelow(inner, b, found));
  EXPECT_TRUE(found);
  found = false;
  EXPECT_FALSE(mManager.IsBelow(b, inner, found));
  EXPECT_TRUE(found);
  found = false;
  // stranger was never added: the answer is false and found stays false.
  EXPECT_FALSE(mManager.IsBelow(stranger, stranger, found));
  EXPECT_FALSE(found);
}

TEST_F(WidgetTreeTest, DrawWalkClipsTranslatesAndHonoursTheFlags) {
  RecordingImage screen(800, 600);
  LogWidget* panel = Make("panel", Rect(100, 50, 200, 100));
  LogWidget* child = Make("child", Rect(190, 10, 50, 50));
  LogWidget* hidden = Make("hidden", Rect(0, 0, 10, 10));
  hidden->mVisible = false;
  mManager.AddWidget(panel);
  panel->AddWidget(child);
  panel->AddWidget(hidden);
  mManager.mScreenImage = &screen;
  // Everything is marked so the first DrawScreen has work to do; it reports true when it drew.
  mManager.MarkAllDirty();
  EXPECT_TRUE(mManager.DrawScreen());
  EXPECT_EQ(*mLog, (Log{"panel:Draw", "child:Draw"}));
  EXPECT_FALSE(panel->mDirty);
  EXPECT_FALSE(child->mDirty);

  // The draw flag removed for a subtree keeps its own drawing out, not the walk.
  mLog->clear();
  panel->mFlagsMod.mRemoveFlags = WIDGET_FLAG_DRAW;
  mManager.MarkAllDirty();
  mManager.DrawScreen();
  // Neither the panel nor its child logs a draw.
  EXPECT_TRUE(mLog->empty());
  // The previous pass cleared the marks, so this call draws nothing and reports false.
  EXPECT_FALSE(mManager.DrawScreen()); // nothing dirty: nothing drawn
}

TEST_F(WidgetTreeTest, ChildDrawingIsClippedToEachAncestor) {
  RecordingImage screen(800, 600);
  struct Filler : public LogWidget {
    using LogWidget::LogWidget;
    void Draw(Graphics* g) override {
      g->SetColor(Color::White);
      g->FillRect(-1000, -1000, 5000, 5000);
      g->Translate(1000, 1000); // must not reach the children
    }
  };
  Filler panel("panel", mLog, Rect(100, 50, 200, 100));
  Filler child("child", mLog, Rect(190, 10, 50, 50));
  mManager.AddWidget(&panel);
  panel.AddWidget(&child);
  mManager.mScreenImage = &screen;
  mManager.DrawScreen();
  // The panel's huge fill is clipped to its own rect. The child at screen (290,60,50,50) is
  // clipped to the panel's right edge at 300, leaving width 10. The panel's Translate does not
  // move the child.
  EXPECT_EQ(screen.mCalls, (std::vector<std::string>{
                               "FillRect 100,50,200,100 c=255,255,255,255 m=0",
                               "FillRect 290,60,10,50 c=255,255,255,255 m=0",
                           }));
  // The child's own clip is now off, so its fill still stops at the panel's rect and repeats the
  // panel's fill.
  child.mClips = false; // an unclipped child still lies inside its parent's clip
  screen.mCalls.clear();
  mManager.MarkAllDirty();
  mManager.DrawScreen();
  EXPECT_EQ(screen.mCalls.back(), "FillRect 100,50,200,100 c=255,255,255,255 m=0");
  // Removed before the locals are destroyed; the child goes with the panel.
  mManager.RemoveWidget(&panel);
}

TEST_F(WidgetTreeTest, BoundsColoursAndLayout) {
  LogWidget* w = Make("w", Rect(10, 10, 20, 20));
  mManager.AddWidget(w);
  CleanAll();
  w->SetBounds(10, 10, 20, 20);
  // Setting identical bounds leaves the widget clean; any change marks it.
  EXPECT_FALSE(w->mDirty);
  w->SetBounds(11, 10, 20, 20);
  EXPECT_TRUE(w->mDirty);

  w->SetColor(5, Color(1, 2, 3, 4));
  // Setting index 5 grows the table to six entries, and the new entries read as black.
  ASSERT_EQ(w->mColors.size(), 6u);
  EXPECT_EQ(w->mColors[0], Color::Black);
  EXPECT_EQ(w->GetColor(5), Color(1, 2, 3, 4));
  // Indexes past the table read as black; GetColorOrDefault returns the given default instead.
  EXPECT_EQ(w->GetColor(6), Color::Black);
  EXPECT_EQ(w->GetColorOrDefault(-1, Color::White), Color::White);

  LogWidget* other = Make("other", Rect(100, 200, 50, 40));
  w->Layout(LAY_SameWidth | LAY_HCenter, other, 0, 0, 10, 0);
  // SameWidth with 10 added gives 50 + 10 = 60, and HCenter on other's centre at 125 gives x 95; y
  // and height are unchanged.
  EXPECT_EQ(w->GetRect(), Rect(95, 10, 60, 20));
  w->Layout(LAY_Below | LAY_SameLeft | LAY_SetHeight, other, 2, 3, 0, 7);
  // SameLeft plus 2 gives 102; Below puts the top under other's bottom at 240, plus 3, giving 243;
  // SetHeight gives 7.
  EXPECT_EQ(w->GetRect(), Rect(102, 243, 60, 7));
  // The parent counts from its own origin.
  w->Layout(LAY_SetLeft | LAY_GrowToRight | LAY_VCenter, &mManager, 5, 0, -5, 0);
  // x 5; GrowToRight fills the 800 width less 5 on each side, giving 790; VCenter gives (600 - 7)
  // / 2 = 296 by integer division.
  EXPECT_EQ(w->GetRect(), Rect(5, 296, 790, 7));
}

TEST_F(WidgetTreeTest, ClickCodesMapToButtonsAndReleaseComesFirst) {
  struct ButtonLog : public Widget {
    void MouseButtonDown(int x, int y, int button, int clicks) override {
      mCalls.push_back("down " + Args(x, y, button, clicks));
    }
    void MouseButtonUp(int x, int y, int button, int clicks) override {
      mCalls.push_back("up " + Args(x, y, button, clicks));
    }
    void MouseRelease(int x, int y) override {
      mCalls.push_back("release " + std::to_string(x) + "," + std::to_string(y));
    }
    static std::string Args(int x, int y, int button, int clicks) {
      return std::to_string(x) + "," + std::to_string(y) + " b" + std::to_string(button) + " x" +
             std::to_string(clicks);
    }
    Log mCalls;
  };
  const struct {
    int code;
    const char* button; // button and clicks
  } cases[] = {{1, "b0 x1"}, {2, "b0 x2"}, {-1, "b1 x1"}, {-2, "b1 x2"}, {3, "b2 x1"}};
  for (const auto& c : cases) {
    ButtonLog w;
    w.MouseDown(4, 5, c.code);
    w.MouseUp(6, 7, c.code);
    // MouseUp calls MouseRelease before MouseButtonUp.
    EXPECT_EQ(w.mCalls, (Log{std::string("down 4,5 ") + c.button, "release 6,7",
                             std::string("up 6,7 ") + c.button}))
        << c.code;
  }
}

TEST_F(WidgetTreeTest, TextHelpersCentreShadowAndAlwaysReadColourCodes) {
  RecordingImage screen(800, 600);
  RecordingFont font; // ten pixels a character, ascent 8, height 10
  Graphics g(&screen);
  g.SetFont(&font);
  LogWidget w("w", mLog, Rect(0, 0, 100, 40));

  // The three characters measure 30 wide, so x = (100 - 30) / 2 = 35. The rect top is the baseline
  // 30 less the ascent 8.
  EXPECT_EQ(w.DrawCenteredString(&g, 30, "abc"), Rect(35, 22, 30, 10));
  const Point offset(-2, 3);
  EXPECT_EQ(w.DrawCenteredStringShadowed(&g, 30, "abc", Color::White, Color::Black, &offset),
            Rect(33, 22, 32, 13));
  EXPECT_EQ(g.mColor, Color::White);
  using Draw = RecordingFont::Draw;
  const Rect clip(0, 0, 800, 600);
  // The first draw comes from the plain call above. The shadowed call draws the shadow first and
  // the text last, leaving the text colour set.
  EXPECT_EQ(*font.mDraws, (std::vector<Draw>{{"abc", 35, 30, Color::Black, clip},
                                             {"abc", 33, 33, Color::Black, clip},
                                             {"abc", 35, 30, Color::White, clip}}));

  // Widget text reads colour codes even when the context has them off, and leaves the
  // context's setting as it was.
  g.SetInlineColorCodes(false);
  // Only the two visible letters are measured, giving 20, and the wrapped text takes one 10-pixel
  // line.
  EXPECT_EQ(w.DrawStringAligned(&g, "^FF0000^ab", 0, 0, 100, -1, false), 20);
  EXPECT_EQ(w.DrawStringWrapped(&g, Rect(0, 0, 100, 0), "^FF0000^ab"), 10);
  EXPECT_FALSE(g.mInlineColorCodes);
  // The context's own call reads all ten characters literally, giving 100.
  EXPECT_EQ(g.DrawStringAligned("^FF0000^ab", 0, 0, 100, -1, false), 100);
}

TEST_F(WidgetTreeTest, DigitsCountAndDrawFromTheStrip) {
  LogWidget w("w", mLog);
  const struct {
    int n;
    int digits;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {-5, 1}, {999999999, 9}, {2147483647, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(w.CountDigits(c.n), c.digits) << c.n;

  RecordingImage screen(800, 600);
  Image strip;
  strip.mWidth = 100;
  strip.mHeight = 12;
  // Names the strip so the recorded blits can refer to it.
  screen.SetName(&strip, "strip");
  Graphics g(&screen);
  w.DrawDigitStripNumber(&g, 0, 5, 5, &strip, 2);
  w.DrawDigitStripNumber(&g, 307, 5, 5, &strip, 2);
  w.DrawDigitStripNumber(&g, -7, 5, 5, &strip, 2);
  // Each digit is a 10-pixel cell of the 100-pixel strip: digit d comes from x 10*d. The digits of
  // 307 step right by 10 + 2 = 12. The call with -7 adds no blits.
  EXPECT_EQ(screen.mCalls, (std::vector<std::string>{
                               "Blit strip 5,5 src=0,0,10,12 c=255,255,255,255 m=0",
                               "Blit strip 5,5 src=30,0,10,12 c=255,255,255,255 m=0",
                               "Blit strip 17,5 src=0,0,10,12 c=255,255,255,255 m=0",
                               "Blit strip 29,5 src=70,0,10,12 c=255,255,255,255 m=0",
                           }));
}

} // namespace
} // namespace Lark
