/*
 * Builds the pause-and-options dialog on top of the framework dialog. It adds two volume sliders,
 * a back button and two check boxes, which it owns and adds to and removes from the widget manager
 * itself. SetBounds places these controls relative to the Resume button and to each other, and
 * Draw places its labels from those bounds, so the bounds must be set before the first draw.
 * Slider and check box callbacks push changes straight to the application. A full-screen toggle
 * switches the mode, closes this dialog and opens a fresh one at the fixed bounds. Both exits
 * restart the board's clock, clear its options flag and unmute the application.
 */
#include "game/screens/OptionsDialog.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/vizare/PausableBoard.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/sound/SoundManager.h"
#include "lark/widgets/Checkbox.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/Slider.h"
#include "lark/widgets/WidgetManager.h"

namespace {

const Lark::Color kTextColor(195, 32, 38);
const Lark::Color kLabelColor(249, 239, 102);
const Lark::Color kLabelOverColor(255, 252, 255);
const Lark::Color kTitleColor(247, 161, 187);

int Width(Lark::Image* image) { return image ? image->GetWidth() : 0; }
int Height(Lark::Image* image) { return image ? image->GetHeight() : 0; }

const char* const kNotSupported =
    "Hardware acceleration can not be enabled on this computer. \nYour\t\t\t\t\t\t\tvideo card "
    "does not meet the minimum requirements for this game.";
const char* const kWarning =
    "Your video card may not fully support this feature.\n\t\t\t\t\tIf you experience slower "
    "performance, please disable Hardware Acceleration.";
const char* const kNoWindowedMode =
    "Windowed mode is only available if your desktop is running in\n\t\t\teither 16 bit or 32 "
    "bit color mode, which it is not.";

} // namespace

OptionsDialog::OptionsDialog(const std::string& /*title*/, const std::string& text, GameHost* app,
                             PausableBoard* board)
    : Lark::Dialog(app ? app->GetApp() : nullptr, Res::IMAGE_DIALOG_BOX,
                   Res::IMAGE_BUTTON_MMENU_NORMAL, 9, true, " ", text, "Resume", 3),
      mHost(app), mBoard(board) {
  // SetBounds repeats the 23 and 40 as literals when it places the Resume button, so a change here
  // needs the same change there.
  mContentInsetLeft = 23;
  mContentInsetTop = 20;
  mContentInsetRight = 23;
  mContentInsetBottom = 40;
  // Lines 30 pixels below the header where the framework's dialog puts them 10 below.
  mHeaderSpacing = 30;
  // When a font is not loaded, the framework's own font stays in place.
  if (Res::FONT_DEFAULT) {
    SetHeaderFont(Res::FONT_DEFAULT);
    SetLinesFont(Res::FONT_DEFAULT);
    SetButtonFont(Res::FONT_DEFAULT);
  }
  // Slot 0 is set again below to the title colour when the display face is loaded.
  SetColor(0, kTextColor);
  SetColor(1, kTextColor);
  // The dialog's text is its title, in the outlined display face across the top.
  if (Res::FONT_CREAMPUFF) {
    SetHeaderFont(Res::FONT_CREAMPUFF);
    mHeader = text;
    mLines.clear();
    SetColor(0, kTitleColor);
  }
  // The framework's Resume button is used only when it exists.
  if (mYesButton) {
    mYesButton->mOverImage = Res::IMAGE_BUTTON_MMENU_OVER;
    mYesButton->SetColor(0, kLabelColor);
    mYesButton->SetColor(1, kLabelOverColor);
  }
  // With no host, both sliders start at 0.
  Lark::LarkAppBase* base = App();
  mMusicSlider = std::make_unique<Lark::Slider>(Res::IMAGE_SLIDER_TRACK, Res::IMAGE_SLIDER_THUMB,
                                                kMusicSlider, this);
  mMusicSlider->SetValue(base ? base->GetMusicVolume() : 0.0);
  mSoundSlider = std::make_unique<Lark::Slider>(Res::IMAGE_SLIDER_TRACK, Res::IMAGE_SLIDER_THUMB,
                                                kSoundSlider, this);
  mSoundSlider->SetValue(base ? base->GetSfxVolume() : 0.0);
  mBackButton =
      std::make_unique<Lark::DialogButton>(Res::IMAGE_BUTTON_MMENU_NORMAL, kBackButton, this);
  mBackButton->mOverImage = Res::IMAGE_BUTTON_MMENU_OVER;
  mBackButton->mLabel = "Back to Main Menu";
  if (Res::FONT_DEFAULT)
    mBackButton->SetFont(Res::FONT_DEFAULT);
  mBackButton->SetColor(0, kLabelColor);
  mBackButton->SetColor(1, kLabelOverColor);
  // Both states use one image; AttachToManager picks its left or right half for each state.
  mAccelCheckbox = std::make_unique<Lark::Checkbox>(Res::IMAGE_CHECKBOX, Res::IMAGE_CHECKBOX,
                                                    kAccelCheckbox, this);
  mFullScreenCheckbox = std::make_unique<Lark::Checkbox>(Res::IMAGE_CHECKBOX, Res::IMAGE_CHECKBOX,
                                                         kFullScreenCheckbox, this);
}

OptionsDialog::~OptionsDialog() = default;

Lark::LarkAppBase* OptionsDialog::App() const { return mHost ? mHost->GetApp() : nullptr; }

void OptionsDialog::SetBounds(int x, int y, int width, int height) {
  Lark::Dialog::SetBounds(x, y, width, height);
  // The helpers give 0 for a missing image, so the layout collapses instead of dereferencing null.
  const int thumbH = Height(Res::IMAGE_SLIDER_THUMB);
  const int boxW = Width(Res::IMAGE_CHECKBOX);
  const int boxH = Height(Res::IMAGE_CHECKBOX);
  const int buttonH = Height(Res::IMAGE_BUTTON_MMENU_NORMAL);
  // At the fixed bounds (202, 91, 396, 417) with a button height h, Resume sits at (225, 468 - h)
  // and is 350 wide.
  const Lark::Rect resume(x + 23, y + height - 40 - buttonH, width - 46, buttonH);
  if (mYesButton)
    mYesButton->SetBounds(resume.mX, resume.mY, resume.mWidth, resume.mHeight);
  // The title takes the top; the controls follow it closely so that the check boxes keep
  // clear of the buttons.
  mMusicSlider->SetBounds(x + 23, y + 116, width - 46, thumbH);
  // The sound slider sits 30 px below the bottom of the music slider; with the fixed y of 91, the
  // music slider is at 207.
  mSoundSlider->SetBounds(x + 23, mMusicSlider->mY + thumbH + 30, width - 46, thumbH);
  // Each box is half the image wide, because the image holds both states side by side.
  mAccelCheckbox->SetBounds(mSoundSlider->mX + 15, mSoundSlider->mY + thumbH + 10, boxW / 2, boxH);
  mFullScreenCheckbox->SetBounds(mAccelCheckbox->mX, mAccelCheckbox->mY + boxH + 10, boxW / 2,
                                 boxH);
  // Back sits 5 px above Resume and has the same size.
  mBackButton->SetBounds(resume.mX, resume.mY - 5 - resume.mHeight, resume.mWidth, resume.mHeight);
}

void OptionsDialog::AttachToManager(Lark::WidgetManager* manager) {
  // Every widget added here is removed again in DetachFromManager.
  Lark::Dialog::AttachToManager(manager);
  manager->AddWidget(mMusicSlider.get());
  manager->AddWidget(mSoundSlider.get());
  manager->AddWidget(mBackButton.get());
  const int boxW = Width(Res::IMAGE_CHECKBOX);
  const int boxH = Height(Res::IMAGE_CHECKBOX);
  for (Lark::Checkbox* box : {mAccelCheckbox.get(), mFullScreenCheckbox.get()}) {
    box->mUncheckedRect = Lark::Rect(0, 0, boxW / 2, boxH);
    box->mCheckedRect = Lark::Rect(boxW / 2, 0, boxW / 2, boxH);
  }
  // The boxes show the display as it is when the dialog is shown.
  Lark::LarkAppBase* base = App();
  // With false as the second argument, no toggle callback runs, so showing the current state
  // switches no screen mode.
  mAccelCheckbox->SetChecked(base && base->Is3DAccelerated(), false);
  // A checked box means full screen, the opposite of mWindowed.
  mFullScreenCheckbox->SetChecked(base && !base->mWindowed, false);
  manager->AddWidget(mAccelCheckbox.get());
  manager->AddWidget(mFullScreenCheckbox.get());
}

void FollowWindowMode(Lark::Checkbox* fullScreenBox, const Lark::LarkAppBase* app) {
  // The box is wrong exactly when its checked state equals mWindowed, for example checked while
  // windowed. Only then is it reset.
  if (fullScreenBox && app && fullScreenBox->mChecked == app->mWindowed)
    fullScreenBox->SetChecked(!app->mWindowed, false);
}

void OptionsDialog::Update() {
  Lark::Dialog::Update();
  // "Resume" applies the box's mode, so a stale box would also undo the switch.
  FollowWindowMode(mFullScreenCheckbox.get(), App());
}

void OptionsDialog::DetachFromManager(Lark::WidgetManager* manager) {
  Lark::Dialog::DetachFromManager(manager);
  manager->RemoveWidget(mMusicSlider.get());
  manager->RemoveWidget(mSoundSlider.get());
  manager->RemoveWidget(mBackButton.get());
  manager->RemoveWidget(mAccelCheckbox.get());
  manager->RemoveWidget(mFullScreenCheckbox.get());
}

void OptionsDialog::Draw(Lark::Graphics* g) {
  Lark::Dialog::Draw(g);
  if (!Res::FONT_DEFAULT)
    return;
  g->SetFont(Res::FONT_DEFAULT);
  g->SetColor(kTextColor);
  const int thumbH = Height(Res::IMAGE_SLIDER_THUMB);
  // The coordinates are relative to the dialog's origin. Each slider label sits thumbH - 10 px
  // above its slider.
  g->DrawString("Music volume:", mMusicSlider->mX - mX, mMusicSlider->mY - thumbH + 10 - mY);
  g->DrawString("Sound volume:", mSoundSlider->mX - mX, mSoundSlider->mY - thumbH + 10 - mY);
  // Check box labels start 20 px to the right of the box.
  g->DrawString("Hardware Acceleration", mAccelCheckbox->mX + mAccelCheckbox->mWidth + 20 - mX,
                mAccelCheckbox->mY + 17 - mY);
  g->DrawString("Full Screen", mFullScreenCheckbox->mX + mFullScreenCheckbox->mWidth + 20 - mX,
                mFullScreenCheckbox->mY + 17 - mY);
}

void OptionsDialog::ButtonMouseEnter(int id) {
  // Only Resume and Back play the highlight sound.
  if ((id == ID_YES || id == kBackButton) && mHost)
    mHost->PlaySample(Res::SOUND_HIGHLIGHT);
}

void OptionsDialog::SliderValueChanged(int id, double value) {
  Lark::LarkAppBase* base = App();
  if (!base)
    return;
  if (id == kMusicSlider) {
    // The value goes to the application unchanged; its range is the slider's own.
    base->SetMusicVolume(value);
  } else if (id == kSoundSlider) {
    base->SetSfxVolume(value);
    // While the thumb is dragged the volume follows silently; the release plays the sample.
    if (!mSoundSlider->mDragging && mHost)
      mHost->PlaySample(Res::SOUND_TIMER);
  }
}

void OptionsDialog::ShowMessage(const std::string& header, const std::string& text) {
  // Without an application, no message is shown.
  if (Lark::LarkAppBase* base = App())
    base->ShowDialog(8, true, header, text, "OK", 3);
}

void OptionsDialog::CheckboxToggled(int id, bool checked) {
  Lark::LarkAppBase* base = App();
  if (!base)
    return;
  if (id == kAccelCheckbox) {
    // The nested SetChecked comes back here with checked false, and the switch call below then
    // turns acceleration off. The message follows that reset.
    if (checked && !base->Is3DSupported()) {
      // Springs back: the nested call switches acceleration off.
      mAccelCheckbox->SetChecked(false, true);
      ShowMessage("Not Supported", kNotSupported);
      return;
    }
    // Only a warning: acceleration is still switched on.
    if (checked && !base->Is3DRecommended())
      ShowMessage("Warning", kWarning);
    // The window mode stays as it is; only acceleration changes.
    base->SwitchScreenMode(base->mWindowed, checked, false);
    return;
  }
  if (id != kFullScreenCheckbox)
    return;
  if (!checked && base->mWindowedUnavailable) {
    ShowMessage("No Windowed Mode", kNoWindowedMode);
    // The nested call keeps full screen and replaces this dialog.
    mFullScreenCheckbox->SetChecked(true, true);
    return;
  }
  // An unchecked box asks for windowed mode, so the window flag is !checked.
  base->SwitchScreenMode(!checked, base->Is3DAccelerated(), false);
  // The pause goes on in a new dialog that shows the new mode; this one goes.
  GameHost* host = mHost;
  PausableBoard* board = mBoard;
  Close();
  // The application owns the new dialog once AddDialog runs, under the same dialog id 9.
  auto* next = new OptionsDialog("Pause", "Sugar Loft Options", host, board);
  next->SetBounds(kX, kY, kWidth, kHeight);
  base->AddDialog(9, next);
}

void OptionsDialog::Close() {
  // Removal only; per the header, deletion waits until after the current step, so FocusBoard can
  // still use the members.
  if (Lark::LarkAppBase* base = App())
    base->RemoveDialogObj(this);
  FocusBoard();
}

void OptionsDialog::FocusBoard() {
  // The board that paused gets the keyboard back, also when it is the tutorial board.
  auto* widget = dynamic_cast<Lark::Widget*>(mBoard);
  Lark::LarkAppBase* base = App();
  if (widget && base && base->GetWidgetTree() && widget->mManager)
    base->GetWidgetTree()->SetFocus(widget);
  else if (mHost)
    mHost->FocusBoard();
}

void OptionsDialog::ButtonDepress(int id) {
  // The framework's handling runs first for every button.
  Lark::Dialog::ButtonDepress(id);
  Lark::LarkAppBase* base = App();
  if (id == kBackButton) {
    // Sounds are stopped before the board leaves for the menu.
    if (base && base->GetSoundManager())
      base->GetSoundManager()->StopAllSounds();
    PausableBoard* board = mBoard;
    // The board is copied before Close, as in CheckboxToggled.
    Close();
    if (board) {
      board->RestartClock();
      board->SetOptionsOpen(false);
      board->SetQuitToMenu();
      board->StartLeaving(150);
    }
    if (base)
      base->Unmute(true);
  } else if (id == ID_YES) {
    if (base)
      base->SwitchScreenMode(!mFullScreenCheckbox->IsChecked(), base->Is3DAccelerated(), false);
    if (mBoard) {
      mBoard->RestartClock();
      mBoard->SetOptionsOpen(false);
      mBoard->ShowMenuButton();
    }
    if (base) {
      // Removal comes before FocusBoard so that focus goes to the board and not to this dialog.
      base->RemoveDialogObj(this);
      base->Unmute(true);
    }
    FocusBoard();
  }
}
