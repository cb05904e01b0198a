/*
 * Tests Dialog: which buttons each mode makes and what they say, their layout as top-level widgets
 * above the dialog, the preferred height, the drawn text and frame, button colours, and the
 * AwaitResult loop. AwaitResult repeatedly calls the fake host's mStep until the dialog is
 * answered, is removed, or the step returns false. Button events reach a DialogLog through the
 * host's mDialogListener as "Press id,button" and "Depress id,button". Show adds the dialog as
 * widget and base modal before setting bounds; Hide undoes both, and every test shows and hides in
 * pairs.
 */
#include "lark/widgets/Dialog.h"
#include "lark/widgets/DialogButton.h"
#include "tests/lark/widgets/WidgetTestSupport.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

// Records each dialog button press and release with the dialog id and button id.
class DialogLog : public DialogListener {
public:
  void DialogButtonPress(int dialogId, int buttonId) override {
    mLog.push_back("Press " + std::to_string(dialogId) + "," + std::to_string(buttonId));
  }
  void DialogButtonDepress(int dialogId, int buttonId) override {
    mLog.push_back("Depress " + std::to_string(dialogId) + "," + std::to_string(buttonId));
  }
  Log mLog;
};

// Fonts of 10 pixels a character, ascent 8, height 10 for every part of the dialog.
class DialogTest : public testing::Test {
protected:
  DialogTest() : mManager(&mHost) {
    mManager.Resize(800, 600);
    // Dialogs are built without a listener of their own, yet their button events arrive here
    // through the host.
    mHost.mDialogListener = &mListener;
    mButtonImage.mWidth = 30;
    mButtonImage.mHeight = 30;
  }
  // Every dialog gets id 42 and the same font for header, lines and buttons, so all sizes below
  // follow from that font.
  std::unique_ptr<Dialog> Make(int mode, const std::string& header = "Title",
                               const std::string& lines = "Some text",
                               const std::string& footer = "Footer", Image* buttonImage = nullptr) {
    auto dialog = std::make_unique<Dialog>(&mHost, nullptr, buttonImage, 42, true, header, lines,
                                           footer, mode);
    dialog->SetHeaderFont(&mFont);
    dialog->SetLinesFont(&mFont);
    dialog->SetButtonFont(&mFont);
    return dialog;
  }
  void Show(Dialog* dialog) {
    mManager.AddWidget(dialog);
    mManager.AddBaseModal(dialog);
    dialog->SetBounds(100, 100, 400, 200);
  }
  void Hide(Dialog* dialog) {
    mManager.RemoveBaseModal(dialog);
    mManager.RemoveWidget(dialog);
  }

  FakeWidgetHost mHost;
  WidgetManager mManager;
  DialogLog mListener;
  RecordingFont mFont;
  Image mButtonImage;
};

TEST_F(DialogTest, ButtonModesAndLayout) {
  const struct {
    int mode;
    const char* yes;
    const char* no;
  } cases[] = {{1, "YES", "NO"},
               {2, "OK", "CANCEL"},
               {3, "Footer", nullptr},
               {0, nullptr, nullptr},
               {4, nullptr, nullptr}};
  for (const auto& c : cases) {
    // Mode 3 makes one button labelled with the footer text; modes 0 and 4 make none.
    auto dialog = Make(c.mode);
    EXPECT_EQ(dialog->mYesButton != nullptr, c.yes != nullptr) << c.mode;
    EXPECT_EQ(dialog->mNoButton != nullptr, c.no != nullptr) << c.mode;
    if (c.yes) {
      EXPECT_EQ(dialog->mYesButton->mLabel, c.yes);
    }
    if (c.no) {
      EXPECT_EQ(dialog->mNoButton->mLabel, c.no);
    }
  }
  auto two = Make(1);
  Show(two.get());
  // (400 - 48 - 8) / 2 = 172 wide, at the bottom inside the content insets.
  EXPECT_EQ(two->mYesButton->GetRect(), Rect(124, 252, 172, 24));
  EXPECT_EQ(two->mNoButton->GetRect(), Rect(304, 252, 172, 24));
  // The buttons are top-level widgets directly above the dialog.
  EXPECT_EQ(mManager.mChildren,
            (std::list<Widget*>{two.get(), two->mYesButton.get(), two->mNoButton.get()}));
  // Afterwards NO comes before YES in the list.
  two->ZOrderChanged();
  EXPECT_EQ(mManager.mChildren,
            (std::list<Widget*>{two.get(), two->mNoButton.get(), two->mYesButton.get()}));
  Hide(two.get());
  // Removing the dialog takes its buttons out as well.
  EXPECT_TRUE(mManager.mChildren.empty());

  auto one = Make(3);
  Show(one.get());
  // A single button spans the whole inner width, 400 - 48 = 352.
  EXPECT_EQ(one->mYesButton->GetRect(), Rect(124, 252, 352, 24));
  Hide(one.get());
}

TEST_F(DialogTest, ReleaseOverNoAnswers1001) {
  auto dialog = Make(1);
  Show(dialog.get());
  // (310, 260) lies inside the NO button at 304..476 across and 252..276 down.
  mManager.MouseDown(310, 260, 1);
  mManager.MouseUp(310, 260, 1);
  EXPECT_EQ(dialog->mResult, 1001);
  EXPECT_EQ(mListener.mLog, (Log{"Press 42,1001", "Depress 42,1001"}));
  // A right-button click on YES also reports and answers.
  mListener.mLog.clear();
  // (130, 260) lies inside the YES button at 124..296.
  mManager.MouseDown(130, 260, -1);
  mManager.MouseUp(130, 260, -1);
  EXPECT_EQ(mListener.mLog, (Log{"Press 42,1000", "Depress 42,1000"}));
  // Other ids reaching the listener operations are ignored.
  dialog->ButtonDepress(7);
  EXPECT_EQ(dialog->mResult, 1000);
  Hide(dialog.get());
}

TEST_F(DialogTest, PreferredHeight) {
  auto empty = Make(0, "", "", "");
  // With no text and no buttons, only the 48 pixels of insets remain.
  EXPECT_EQ(empty->GetPreferredHeight(400), 48);
  empty->mFrameInsetTop = 5;
  empty->mFrameInsetBottom = 7;
  // The frame insets add 5 + 7 = 12 to the 48.
  EXPECT_EQ(empty->GetPreferredHeight(400), 60);

  // Header 10, spacing 10, lines wrapped in 400 - 48 - 4 = 348 (35 characters a line):
  // "Some text" is one line of 8 + 2, footer 8 + 10, buttons 8 + 24 + 8.
  auto full = Make(1);
  EXPECT_EQ(full->GetPreferredHeight(400), 48 + 10 + 10 + 10 + 18 + 40);
  auto noButtons = Make(4);
  EXPECT_EQ(noButtons->GetPreferredHeight(400), 48 + 10 + 10 + 10 + 18);
  // Mode 3 draws no footer line.
  auto single = Make(3);
  EXPECT_EQ(single->GetPreferredHeight(400), 48 + 10 + 10 + 10 + 40);
  // Two lines of text with extra spacing.
  auto lines = Make(0, "", std::string(40, 'x'), "");
  // 40 characters at 35 a line wrap to two lines: 8 for the first baseline, 10 + 3 for the second
  // line, then 2.
  lines->mExtraLineSpacing = 3;
  EXPECT_EQ(lines->GetPreferredHeight(400), 48 + 8 + 13 + 2);
}

TEST_F(DialogTest, DrawsHeaderLinesAndFooter) {
  RecordingImage screen(800, 600);
  auto dialog = Make(2, "Head", "Body", "Foot");
  dialog->SetBounds(0, 0, 400, 200);
  Graphics g(&screen);
  dialog->Draw(&g);
  ASSERT_EQ(mFont.mDraws->size(), 3u);
  const auto& draws = *mFont.mDraws;
  EXPECT_EQ(draws[0].text, "Head");
  // "Head" is 40 wide, centred at (400 - 40) / 2 = 180.
  EXPECT_EQ(draws[0].x, 180);
  EXPECT_EQ(draws[0].y, 32); // 24 + ascent 8
  EXPECT_EQ(draws[0].color, Color(255, 255, 255));
  EXPECT_EQ(draws[1].text, "Body");
  // Body text is yellow, unlike the white header.
  EXPECT_EQ(draws[1].color, Color(255, 255, 0));
  EXPECT_EQ(draws[1].y, 52); // 32 + 2 + 10, then the baseline of the first line
  EXPECT_EQ(draws[2].text, "Foot");
  EXPECT_EQ(draws[2].y, 44 + 10 + 10 + 8);
  // The plain frame: outline, fill, two shadow strips.
  EXPECT_EQ(screen.mCalls, (std::vector<std::string>{
                               "DrawRect 12,12,375,175 c=255,255,255,255 m=0",
                               "FillRect 13,13,374,174 c=80,80,80,255 m=0",
                               "FillRect 388,24,12,164 c=0,0,0,128 m=0",
                               "FillRect 24,188,376,12 c=0,0,0,128 m=0",
                           }));
}

TEST_F(DialogTest, ButtonColoursFollowTheButtonImageAndSetColor) {
  auto plain = Make(1);
  // Without a button image, the button's colour 0 is black.
  EXPECT_EQ(plain->mYesButton->GetColor(0), Color(0, 0, 0));
  auto imaged = Make(1, "h", "l", "f", &mButtonImage);
  EXPECT_EQ(imaged->mYesButton->GetColor(0), Color(255, 255, 255));
  // The button height comes from the 30-pixel image height.
  EXPECT_EQ(imaged->mButtonHeight, 30);
  // Building the imaged dialog leaves the plain dialog's buttons as they were.
  EXPECT_EQ(plain->mYesButton->GetColor(0), Color(0, 0, 0));
  // Dialog colours 3 and 4 become colours 0 and 1 of both buttons.
  plain->SetColor(3, Color(1, 2, 3));
  plain->SetColor(4, Color(4, 5, 6));
  for (DialogButton* button : {plain->mYesButton.get(), plain->mNoButton.get()}) {
    EXPECT_EQ(button->GetColor(0), Color(1, 2, 3));
    EXPECT_EQ(button->GetColor(1), Color(4, 5, 6));
  }
}

TEST_F(DialogTest, AwaitResultRunsStepsUntilAnswered) {
  auto dialog = Make(1);
  Show(dialog.get());
  int step = 0;
  // The step gets no update flag; the third step clicks YES.
  mHost.mStep = [&](bool* updated) {
    EXPECT_EQ(updated, nullptr);
    if (++step == 3) {
      mManager.MouseDown(130, 260, 1);
      mManager.MouseUp(130, 260, 1);
    }
    return true;
  };
  EXPECT_EQ(dialog->AwaitResult(true), 1000);
  EXPECT_EQ(step, 3);
  // With AwaitResult(true), the answered dialog's id is passed to the host's removal list.
  EXPECT_EQ(mHost.mRemovedDialogs, (std::vector<int>{42}));
  Hide(dialog.get());
}

TEST_F(DialogTest, AwaitResultEndsWhenTheDialogLeavesOrTheAppStops) {
  auto dialog = Make(1);
  Show(dialog.get());
  mHost.mStep = [&](bool*) {
    // Removing the dialog during the wait ends it with NO_RESULT, and nothing is passed for
    // removal.
    Hide(dialog.get());
    return true;
  };
  EXPECT_EQ(dialog->AwaitResult(false), Dialog::NO_RESULT);
  EXPECT_TRUE(mHost.mRemovedDialogs.empty());

  Show(dialog.get());
  // A step returning false ends the wait unanswered.
  mHost.mStep = [](bool*) { return false; }; // shutting down
  EXPECT_EQ(dialog->AwaitResult(false), Dialog::NO_RESULT);
  Hide(dialog.get());
}

TEST_F(DialogTest, DialogDeletedDuringItsOwnWaitIsNotTouchedAgain) {
  std::unique_ptr<Dialog> dialog = Make(1);
  Show(dialog.get());
  Dialog* raw = dialog.get();
  mHost.mStep = [&](bool*) {
    mManager.MouseDown(130, 260, 1);
    mManager.MouseUp(130, 260, 1);
    Hide(raw);
    dialog.reset();
    return true;
  };
  // The result of 1000 set by the click is returned although the dialog was deleted in the same
  // step, and no removal is requested for it.
  EXPECT_EQ(raw->AwaitResult(true), 1000);
  EXPECT_TRUE(mHost.mRemovedDialogs.empty());
}

// The wait reads the public result: a result set there ends it, and a dialog deleted during
// the wait leaves the result it had then, whoever set it.
TEST_F(DialogTest, AwaitResultAgreesWithThePublicResult) {
  auto dialog = Make(1);
  Show(dialog.get());
  int steps = 0;
  mHost.mStep = [&](bool*) {
    // The result is set in the first step, so the wait stops after one step even though the step
    // returns true.
    dialog->mResult = 7;
    return ++steps < 3;
  };
  EXPECT_EQ(dialog->AwaitResult(false), 7);
  EXPECT_EQ(steps, 1);

  auto other = Make(1);
  Show(other.get());
  Dialog* raw = other.get();
  mHost.mStep = [&](bool*) {
    // The result of -1 set just before deletion is the one returned.
    raw->mResult = -1;
    Hide(raw);
    other.reset();
    return true;
  };
  EXPECT_EQ(raw->AwaitResult(false), -1);
  Hide(dialog.get());
}

} // namespace
} // namespace Lark
