/*
 * Builds a message box from a header, wrapped lines, a footer and up to two DialogButtons, which
 * are separate widgets in the same manager. The dialog is the buttons' listener: a press is passed
 * on to the application's dialog listener, and a release also records mResult, which AwaitResult
 * polls while it runs main-loop steps. Attach and detach add and remove the buttons together with
 * the dialog, ZOrderChanged keeps them above it, and SetBounds places them in the same coordinate
 * space as mX and mY. GetPreferredHeight and Draw follow the same vertical layout, so the box fits
 * its text.
 */
#include "lark/widgets/Dialog.h"

#include "lark/fonts/SysFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"

namespace Lark {

namespace {
const char* const kYes = "YES";
const char* const kNo = "NO";
const char* const kOk = "OK";
const char* const kCancel = "CANCEL";
} // namespace

Dialog::Dialog(WidgetHost* app, Image* componentImage, Image* buttonComponentImage, int id,
               bool isModal, const std::string& header, const std::string& lines,
               const std::string& footer, int buttonMode)
    : mApp(app), mDialogListener(app ? app->GetDialogListener() : nullptr),
      mComponentImage(componentImage), mHeader(header), mFooter(footer), mLines(lines),
      mButtonMode(buttonMode),
      mButtonHeight(buttonComponentImage ? buttonComponentImage->GetHeight() : 24), mId(id),
      mIsModal(isModal) {
  mPartlyTransparent = true;
  mRedrawsBelow = true;
  auto makeButton = [&](int buttonId, const std::string& label) {
    auto button = std::make_unique<DialogButton>(buttonComponentImage, buttonId, this);
    button->mLabel = label;
    return button;
  };
  // Both buttons report as ID_YES and ID_NO whatever their labels, so callers can tell OK from YES
  // only by the mode.
  if (buttonMode == 1) {
    mYesButton = makeButton(ID_YES, kYes);
    mNoButton = makeButton(ID_NO, kNo);
  } else if (buttonMode == 2) {
    mYesButton = makeButton(ID_YES, kOk);
    mNoButton = makeButton(ID_NO, kCancel);
  } else if (buttonMode == 3) {
    // In mode 3 the footer text becomes the button label, and neither Draw nor GetPreferredHeight
    // treats it as a footer line.
    mYesButton = makeButton(ID_YES, footer);
  }
  // Without a button image the buttons draw the grey bevel, which wants black labels.
  const int label = buttonComponentImage ? 255 : 0;
  // Colours: 0 header, 1 lines, 2 footer, 3 button label, 4 hovered button label, 5 box fill, 6
  // box outline; SetColor passes 3 and 4 on to the buttons.
  const int colors[][3] = {{255, 255, 255},       {255, 255, 0},         {255, 255, 255},
                           {label, label, label}, {label, label, label}, {80, 80, 80},
                           {255, 255, 255}};
  SetColorsRGB(colors, 7);
}

Dialog::~Dialog() {
  // A wait that outlives the dialog returns its last result.
  mWaitState->result = mResult;
  mWaitState->alive = false;
}

void Dialog::EnsureFonts() {
  if (!mHeaderFont)
    mHeaderFont = std::make_unique<SysFont>(nullptr, "SansSerif", 14);
  if (!mLinesFont)
    mLinesFont = std::make_unique<SysFont>(nullptr, "SansSerif", 12);
}

// Needs mLinesFont, so callers run EnsureFonts first.
int Dialog::LinesSpacing() { return mLinesFont->GetLineSpacing() + mExtraLineSpacing; }

void Dialog::SetButtonFont(Font* font) {
  if (mYesButton)
    mYesButton->SetFont(font);
  if (mNoButton)
    mNoButton->SetFont(font);
}

void Dialog::SetHeaderFont(Font* font) { mHeaderFont = font ? font->Clone() : nullptr; }

void Dialog::SetLinesFont(Font* font) { mLinesFont = font ? font->Clone() : nullptr; }

int Dialog::GetPreferredHeight(int width) {
  EnsureFonts();
  // Example with the default insets and no frame insets: 48 to start; a header of height 18 with
  // ascent padding 2 adds 16, then 10 of spacing, wrapped lines of 30, and two buttons of 24 add 8
  // + 24 + 8, giving 144.
  int height = mContentInsetTop + mContentInsetBottom + mFrameInsetTop + mFrameInsetBottom;
  bool placed = false;
  if (!mHeader.empty()) {
    height += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
    placed = true;
  }
  if (!mLines.empty()) {
    if (placed)
      height += mHeaderSpacing;
    // A Graphics over no image serves only to measure.
    Graphics measure(nullptr);
    measure.SetFont(mLinesFont.get());
    height += MeasureWrappedHeight(&measure,
                                   width - mContentInsetLeft - mContentInsetRight -
                                       mFrameInsetLeft - mFrameInsetRight - 4,
                                   mLines, LinesSpacing());
    placed = true;
  }
  if (!mFooter.empty() && mButtonMode != 3) {
    if (placed)
      height += 8;
    // The footer is measured with the header font because Draw writes it in that font.
    height += mHeaderFont->GetLineSpacing();
    placed = true;
  }
  if (mYesButton) {
    if (placed)
      height += 8;
    height += mButtonHeight + 8;
  }
  return height;
}

int Dialog::AwaitResult(bool autoRemove) {
  // Only copies are used once a step has run: the step may delete this dialog.
  const std::shared_ptr<WaitState> state = mWaitState;
  WidgetHost* app = mApp;
  const int id = mId;
  // The public result while the dialog lives, else the copy it left behind.
  auto result = [&] { return state->alive ? mResult : state->result; };
  // Without an app no steps can run, so the current result is returned at once.
  if (!app)
    return result();
  // Stops when a step reports that the loop should end, the dialog was deleted or detached, or a
  // button set the result.
  while (app->ProcessStep(nullptr)) {
    // alive is checked before mManager is read, so a deleted dialog is never touched.
    if (!state->alive || !mManager || result() != NO_RESULT)
      break;
  }
  // After the wait only the id is used; removal is skipped when the dialog is already gone.
  if (autoRemove && state->alive)
    app->RemoveDialog(id);
  return result();
}

void Dialog::AttachToManager(WidgetManager* manager) {
  Widget::AttachToManager(manager);
  // The buttons are siblings rather than children, so they join and leave the manager together
  // with the dialog.
  if (mYesButton)
    manager->AddWidget(mYesButton.get());
  if (mNoButton)
    manager->AddWidget(mNoButton.get());
}

void Dialog::DetachFromManager(WidgetManager* manager) {
  Widget::DetachFromManager(manager);
  if (mYesButton)
    manager->RemoveWidget(mYesButton.get());
  if (mNoButton)
    manager->RemoveWidget(mNoButton.get());
}

void Dialog::ZOrderChanged() {
  if (!mManager)
    return;
  // Restacks the buttons over the dialog after its z order changes, since otherwise the box would
  // cover them.
  if (mYesButton)
    mManager->PutAbove(mYesButton.get(), this);
  if (mNoButton)
    mManager->PutAbove(mNoButton.get(), this);
}

void Dialog::SetColor(int index, const Color& color) {
  Widget::SetColor(index, color);
  for (DialogButton* button : {mYesButton.get(), mNoButton.get()}) {
    if (!button)
      continue;
    // Dialog colour 3 maps to the button's resting label colour, and 4 to its hover colour.
    if (index == 3)
      button->SetColor(0, color);
    else if (index == 4)
      button->SetColor(1, color);
  }
}

void Dialog::SetBounds(int x, int y, int width, int height) {
  Widget::SetBounds(x, y, width, height);
  // The buttons hold positions in the dialog's own coordinate space, so they move whenever the
  // dialog does.
  LayoutButtons();
}

void Dialog::LayoutButtons() {
  // The buttons sit at the bottom of the content area.
  const int buttonY = mY + mHeight - mContentInsetBottom - mFrameInsetBottom - mButtonHeight;
  const int left = mX + mFrameInsetLeft + mContentInsetLeft;
  // Example: a width of 300, the default insets, a spacing of 8 and no side pad give each button
  // (300 - 48 - 8) / 2 = 122 pixels, at x + 24 and x + 154.
  if (mYesButton && mNoButton) {
    const int width = (mWidth - mContentInsetLeft - mContentInsetRight - mFrameInsetLeft -
                       mFrameInsetRight - mButtonSpacing - 2 * mButtonSidePad) /
                      2;
    mYesButton->SetBounds(left + mButtonSidePad, buttonY, width, mButtonHeight);
    mNoButton->SetBounds(left + mButtonSidePad + width + mButtonSpacing, buttonY, width,
                         mButtonHeight);
  } else if (mYesButton) {
    // A single button spans the whole content width.
    mYesButton->SetBounds(left, buttonY,
                          mWidth - mFrameInsetLeft - mContentInsetLeft - mFrameInsetRight -
                              mContentInsetRight,
                          mButtonHeight);
  }
}

void Dialog::Draw(Graphics* g) {
  EnsureFonts();
  if (mComponentImage) {
    // The component image is drawn as a tiled box over the area inside the frame insets.
    g->DrawTiledBox(Rect(mFrameInsetLeft, mFrameInsetTop,
                         mWidth - mFrameInsetLeft - mFrameInsetRight,
                         mHeight - mFrameInsetTop - mFrameInsetBottom),
                    mComponentImage);
  } else {
    // Without an image: a one-pixel outline 12 pixels in, a filled box inside it, and
    // half-transparent strips along the right and bottom edges as a drop shadow.
    g->SetColor(GetColorOrDefault(6, Color(255, 255, 255)));
    g->DrawRect(12, 12, mWidth - 25, mHeight - 25);
    g->SetColor(GetColorOrDefault(5, Color(80, 80, 80)));
    g->FillRect(13, 13, mWidth - 26, mHeight - 26);
    g->SetColor(Color(0, 0, 0, 128));
    g->FillRect(mWidth - 12, 24, 12, mHeight - 36);
    g->FillRect(24, mHeight - 12, mWidth - 24, 12);
  }
  int y = mContentInsetTop + mFrameInsetTop;
  if (!mHeader.empty()) {
    // y becomes the header baseline; the step after it moves past the descent and the header
    // spacing.
    y += mHeaderFont->GetAscent() - mHeaderFont->GetAscentPadding();
    g->SetFont(mHeaderFont.get());
    g->SetColor(GetColor(0));
    DrawCenteredString(g, y, mHeader);
    y += mHeaderFont->GetHeight() - mHeaderFont->GetAscent() + mHeaderSpacing;
  }
  g->SetFont(mLinesFont.get());
  g->SetColor(GetColor(1));
  // The wrapped lines get a zero-height rectangle and advance y by the height they used.
  y += DrawStringWrapped(
      g,
      Rect(mFrameInsetLeft + mContentInsetLeft + 2, y,
           mWidth - mFrameInsetLeft - mContentInsetLeft - mFrameInsetRight - mContentInsetRight - 4,
           0),
      mLines, LinesSpacing(), mLinesJustify);
  if (!mFooter.empty() && mButtonMode != 3) {
    // The footer sits one header line plus 8 pixels below the lines.
    y += mHeaderFont->GetLineSpacing() + 8;
    g->SetFont(mHeaderFont.get());
    g->SetColor(GetColor(2));
    DrawCenteredString(g, y, mFooter);
  }
}

void Dialog::ButtonPress(int buttonId) {
  // Other ids are ignored, so only the dialog's own buttons are reported.
  if ((buttonId == ID_YES || buttonId == ID_NO) && mDialogListener)
    mDialogListener->DialogButtonPress(mId, buttonId);
}

void Dialog::ButtonDepress(int buttonId) {
  if (buttonId != ID_YES && buttonId != ID_NO)
    return;
  // Recording the result is what ends AwaitResult's loop.
  mResult = buttonId;
  if (mDialogListener)
    mDialogListener->DialogButtonDepress(mId, buttonId);
}

} // namespace Lark
