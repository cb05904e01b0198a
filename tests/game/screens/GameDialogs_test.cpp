/*
 * Drives the game's confirm, name-entry and picture dialogs through a test app. It checks the
 * button layout, which player names the name entry accepts, the focus and typing in its field, and
 * how confirming closes a dialog and hands the focus back to the board.
 */
#include "game/screens/GameDialogs.h"

#include "lark/widgets/DialogButton.h"
#include "lark/widgets/EditWidget.h"
#include "tests/game/screens/ScreenTestApp.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

// Key code passed to KeyDown for the Enter key.
constexpr int kEnter = 0x0D;

class GameDialogsTest : public ScreenFixture {
protected:
  // The image sizes matter: the layouts checked below come from the 360×210 confirm box, the
  // 420×240 name dialog and the 120×42 button.
  void SetUp() override {
    ScreenFixture::SetUp();
    MakeImage(IMAGE_DIALOG_BOX_CONFIRM, 360, 210);
    MakeImage(IMAGE_NEWPLAYERDIALOG, 420, 240);
    MakeImage(IMAGE_CONFIRM_BUTTON, 120, 42);
  }
  NameEntryDialog* OpenNameEntry() {
    auto* dialog = new NameEntryDialog(Res::IMAGE_NEWPLAYERDIALOG, Res::IMAGE_CONFIRM_BUTTON, "",
                                       "Please enter player name", &host);
    dialog->CenterOnScreen();
    app->AddDialog(kGameDialogId, dialog);
    // Ten updates let the dialog's first update hand the name field the focus before a test types
    // into it.
    Step(10);
    return dialog;
  }
  bool Open() { return app->GetDialog(kGameDialogId) != nullptr; }
};

TEST_F(GameDialogsTest, ConfirmButtonsStandCentredOnTheScreenWhateverTheBounds) {
  const Lark::Rect bounds[] = {{220, 195, 360, 210}, {0, 0, 100, 80}, {500, 400, 300, 150}};
  for (const Lark::Rect& b : bounds) {
    ConfirmDialog dialog(Res::IMAGE_DIALOG_BOX_CONFIRM, Res::IMAGE_CONFIRM_BUTTON, "title",
                         "Are you sure to delete player?", &host);
    dialog.SetBounds(b.mX, b.mY, b.mWidth, b.mHeight);
    // The buttons stand at fixed screen places whatever bounds are set: Ok ends at 395 and No
    // starts at 405, leaving a 10-pixel gap.
    EXPECT_EQ(dialog.mYesButton->mX, 395 - 120);
    EXPECT_EQ(dialog.mYesButton->mY, 315);
    EXPECT_EQ(dialog.mNoButton->mX, 405);
    EXPECT_EQ(dialog.mNoButton->mWidth, 120);
    EXPECT_EQ(dialog.mNoButton->mHeight, 42);
    EXPECT_EQ(dialog.mYesButton->mLabel, "Ok");
    EXPECT_EQ(dialog.mNoButton->mLabel, "No");
    EXPECT_EQ(dialog.mHeader, " ");
    EXPECT_EQ(dialog.GetColor(1), Lark::Color(195, 32, 38));
    EXPECT_EQ(dialog.mNoButton->GetColor(0), Lark::Color(249, 239, 102));
  }
}

TEST_F(GameDialogsTest, NameEntryRefusesTheEmptySlotMarkerAndDots) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {{"", false},   {"...", false}, {".", false},
               {"..", false}, {"....", true}, {" ", true}};
  // An empty name or one of one to three dots is refused and the dialog stays open; four dots or a
  // single space pass. Each press plays the select sound once either way.
  for (const auto& c : cases) {
    NameEntryDialog* dialog = OpenNameEntry();
    host.mSounds.clear();
    dialog->mEdit->mText = c.name;
    dialog->ButtonDepress(Lark::Dialog::ID_YES);
    EXPECT_EQ(Open(), !c.accepted) << '"' << c.name << '"';
    EXPECT_EQ(host.mSounds, std::vector<int>{Res::SOUND_SELECT});
    // Removed each time so that the next case opens a fresh dialog with its preset text.
    app->RemoveDialog(kGameDialogId);
  }
  // Opened and confirmed at once: the preset "..." is refused.
  NameEntryDialog* dialog = OpenNameEntry();
  dialog->ButtonDepress(Lark::Dialog::ID_YES);
  EXPECT_TRUE(Open());
}

TEST_F(GameDialogsTest, NameFieldTakesTheFocusKeepsEightCharactersAndEnterConfirms) {
  NameEntryDialog* dialog = OpenNameEntry();
  Lark::EditWidget* field = dialog->mEdit.get();
  EXPECT_EQ(field->mX, 242);
  EXPECT_EQ(field->mY, 274);
  EXPECT_EQ(dialog->mYesButton->mX, 400 - 60);
  EXPECT_EQ(dialog->mYesButton->mY, 340);
  // The first update gave the field the focus: the preset is gone, the cursor at the end.
  EXPECT_TRUE(field->mHasFocus);
  EXPECT_EQ(app->GetWidgetTree()->mFocusWidget, field);
  EXPECT_EQ(field->mText, "");
  // Ten characters are typed and eight are kept.
  for (char ch : std::string("Abcdefghij"))
    field->KeyChar(ch);
  EXPECT_EQ(field->mText, "Abcdefgh");
  // The window loses and regains the focus: the half-typed name stays.
  app->GetWidgetTree()->LostFocus();
  Step(10);
  app->GetWidgetTree()->GotFocus();
  Step(10);
  EXPECT_EQ(field->mText, "Abcdefgh");
  EXPECT_EQ(field->mCursorPos, 8);
  // Enter confirms like Ok: the dialog closes and the board gets the focus once.
  field->KeyDown(kEnter);
  EXPECT_FALSE(Open());
  EXPECT_EQ(host.mFocusBoardCalls, 1);
}

TEST_F(GameDialogsTest, PictureDialogOkClosesAndGivesTheFocusBack) {
  auto* dialog = new PictureDialog(Res::IMAGE_DIALOG_BOX_CONFIRM, Res::IMAGE_CONFIRM_BUTTON, "",
                                   "Bought!", &host);
  dialog->CenterOnScreen();
  // 350 and 250 are the centred box's left and top edges. The 60-wide Ok button is centred across
  // the box's 360 width, and its top stands 42 pixels above the vertical middle at 105.
  EXPECT_EQ(dialog->mYesButton->mX, 180 - 60 + 350);
  EXPECT_EQ(dialog->mYesButton->mY, 105 - 42 + 250);
  EXPECT_EQ(dialog->mYesButton->mWidth, 60);
  EXPECT_TRUE(dialog->mYesButton->mTextShadow);
  app->AddDialog(kGameDialogId, dialog);
  Step(10); // draws without a picture
  dialog->ButtonDepress(Lark::Dialog::ID_YES);
  EXPECT_FALSE(Open());
  EXPECT_EQ(host.mFocusBoardCalls, 1);
}

} // namespace
} // namespace gametest
