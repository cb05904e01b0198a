/*
 * Builds the game's modal dialogs on the framework Dialog. GameDialog sets the shared insets,
 * fonts and colours. Each subclass adds its own widgets, places its buttons in SetBounds and
 * reacts in ButtonDepress. Every press plays the select sound; a press that closes the dialog
 * removes it through the application and returns focus to the board through the host.
 * ConfirmDialog then deletes the entry mEntryId, and NameEntryDialog creates a player, both
 * through mMainMenu, which the caller sets beforehand; without it that step is skipped. Widgets
 * held by unique_ptr join and leave the widget manager alongside the dialog.
 */
#include "game/screens/GameDialogs.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/screens/MainMenu.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/EditWidget.h"
#include "lark/widgets/WidgetManager.h"

namespace {

const Lark::Color kWhite(255, 255, 255, 255);
const Lark::Color kBodyRed(195, 32, 38);
const Lark::Color kLabelYellow(249, 239, 102);
const Lark::Color kLabelOver(255, 252, 255);

// The host may be null; these helpers then return null or 0 instead of dereferencing.
Lark::LarkAppBase* AppOf(GameHost* host) { return host ? host->GetApp() : nullptr; }

int WidthOf(Lark::Image* image) { return image ? image->GetWidth() : 0; }
int HeightOf(Lark::Image* image) { return image ? image->GetHeight() : 0; }

// The name field of the name-entry dialog. Gaining the focus empties an edit field; here
// only the first time (the "..." it starts with), so that a name half typed survives the
// window losing and regaining the focus.
class NameField : public Lark::EditWidget {
public:
  NameField(int id, Lark::EditListener* listener) : Lark::EditWidget(id, listener) {}
  void GotFocus() override {
    // The text is saved before the base call empties it.
    const std::string typed = mText;
    Lark::EditWidget::GotFocus();
    // On the first focus, or while the text is still the empty-slot marker, the base's clearing
    // stands, so the placeholder vanishes once typing starts. Otherwise the typed text comes back
    // with the cursor at its end.
    if (mFocusedBefore && typed != MainMenu::kEmptySlot) {
      mText = typed;
      mCursorPos = int(mText.size());
    }
    mFocusedBefore = true;
  }
  bool mFocusedBefore = false;
};

} // namespace

// ---- the shared look ----

GameDialog::GameDialog(GameHost* app, Lark::Image* dialogImage, Lark::Image* buttonImage,
                       const std::string& text, int headerSpacing, const Lark::Color& bodyColor)
    : Lark::Dialog(AppOf(app), dialogImage, buttonImage, kGameDialogId, true, " ", text, "Ok", 3),
      mHost(app) {
  mContentInsetLeft = 23;
  mContentInsetTop = 20;
  mContentInsetRight = 23;
  mContentInsetBottom = 20;
  mHeaderSpacing = headerSpacing;
  // Fonts are set only when the resource is loaded; otherwise the framework's defaults stay.
  if (Res::FONT_DEFAULT) {
    SetHeaderFont(Res::FONT_DEFAULT);
    SetLinesFont(Res::FONT_DEFAULT);
    SetButtonFont(Res::FONT_DEFAULT);
  }
  SetColor(0, kWhite);
  SetColor(1, bodyColor);
  StyleButton(mYesButton.get(), kLabelYellow, kLabelOver);
}

void GameDialog::CenterOnScreen() {
  const int w = WidthOf(mComponentImage);
  const int h = HeightOf(mComponentImage);
  // The dialog is centred on (400, 300); for example, a 500x300 picture lands at x 150, y 150.
  // With no picture the dialog has zero size at the centre.
  SetBounds(400 - w / 2, 300 - h / 2, w, h);
}

void GameDialog::Close() {
  // Without an application nothing is removed and the dialog stays on screen.
  if (Lark::LarkAppBase* app = AppOf(mHost))
    app->RemoveDialogObj(this);
}

void GameDialog::StyleButton(Lark::DialogButton* button, const Lark::Color& normal,
                             const Lark::Color& over) {
  // Null is accepted, so callers can pass a button's get() without checking it.
  if (!button)
    return;
  button->SetColor(0, normal);
  button->SetColor(1, over);
}

// ---- ConfirmDialog ----

ConfirmDialog::ConfirmDialog(Lark::Image* dialogImage, Lark::Image* buttonImage,
                             const std::string& /*title*/, const std::string& text, GameHost* app)
    : GameDialog(app, dialogImage, buttonImage, text, 15, kBodyRed),
      mNoButton(std::make_unique<Lark::DialogButton>(buttonImage, 0, this)) {
  // The No button is created with id 0, which ButtonDepress treats as a refusal. Its label, font
  // and colours are set here because the base styles only the yes button.
  mNoButton->mLabel = "No";
  if (Res::FONT_DEFAULT)
    mNoButton->SetFont(Res::FONT_DEFAULT);
  StyleButton(mNoButton.get(), kLabelYellow, kLabelOver);
}

ConfirmDialog::~ConfirmDialog() = default;

void ConfirmDialog::AttachToManager(Lark::WidgetManager* manager) {
  GameDialog::AttachToManager(manager);
  // The No button is not one of the base dialog's widgets, so it is added here and removed in
  // DetachFromManager alongside the dialog.
  manager->AddWidget(mNoButton.get());
}

void ConfirmDialog::DetachFromManager(Lark::WidgetManager* manager) {
  GameDialog::DetachFromManager(manager);
  manager->RemoveWidget(mNoButton.get());
}

void ConfirmDialog::Draw(Lark::Graphics* g) {
  g->SetFont(Res::FONT_DEFAULT);
  g->SetColor(kWhite);
  GameDialog::Draw(g);
}

void ConfirmDialog::SetBounds(int x, int y, int width, int height) {
  GameDialog::SetBounds(x, y, width, height);
  for (Lark::DialogButton* button : {mYesButton.get(), mNoButton.get()}) {
    if (!button)
      continue;
    const int bw = WidthOf(button->mComponentImage);
    const int bh = HeightOf(button->mComponentImage);
    // Yes ends at x 395 and No starts at 405, leaving a 10 px gap centred on 400. For example, a
    // 120 px button puts Yes at 275..395. The x and y passed in are not used for these positions.
    button->SetBounds(button == mNoButton.get() ? 405 : 395 - bw, 315, bw, bh);
    button->mOverImage = Res::IMAGE_CONFIRM_BUTTON_OVER;
    StyleButton(button, kLabelYellow, kLabelOver);
  }
}

void ConfirmDialog::ButtonDepress(int id) {
  // The base handles the press first. The sound plays for any id, including ones that change
  // nothing.
  GameDialog::ButtonDepress(id);
  if (mHost)
    mHost->PlaySample(Res::SOUND_SELECT);
  // Id 0 (No) only closes. ID_YES also deletes the entry mEntryId through the main menu when one
  // is set.
  if (id == 0) {
    Close();
    if (mHost)
      mHost->FocusBoard();
  } else if (id == ID_YES) {
    Close();
    if (mMainMenu)
      mMainMenu->DeletePlayerEntry(mEntryId);
    if (mHost)
      mHost->FocusBoard();
  }
}

// ---- NameEntryDialog ----

NameEntryDialog::NameEntryDialog(Lark::Image* dialogImage, Lark::Image* buttonImage,
                                 const std::string& /*title*/, const std::string& text,
                                 GameHost* app)
    : GameDialog(app, dialogImage, buttonImage, text, 30, kBodyRed),
      mEdit(std::make_unique<NameField>(1, this)) {
  // The field starts as the empty-slot marker, which IsUsableName refuses, so Ok without typing
  // keeps the dialog open.
  mEdit->mText = MainMenu::kEmptySlot;
  if (Res::FONT_DEFAULT)
    mEdit->SetFont(Res::FONT_DEFAULT);
  mEdit->SetColor(0, Lark::Color(0, 0, 0, 0));
  mEdit->SetColor(1, Lark::Color(0, 0, 0, 0));
  mEdit->SetColor(2, kBodyRed);
  mEdit->SetColor(3, kWhite);
  mEdit->mWantsHandCursor = true;
  // The name is capped at the length the players file accepts for a prompted name.
  mEdit->mMaxChars = kMaxNameLength;
  mEdit->SetBounds(242, 274, 306, 36);
}

NameEntryDialog::~NameEntryDialog() = default;

bool NameEntryDialog::IsUsableName(const std::string& name) {
  // For example, "" and ".." are refused and "Baker" is accepted. A name of only spaces also
  // passes.
  return !name.empty() && name != "." && name != ".." && name != MainMenu::kEmptySlot;
}

void NameEntryDialog::AttachToManager(Lark::WidgetManager* manager) {
  GameDialog::AttachToManager(manager);
  manager->AddWidget(mEdit.get());
}

void NameEntryDialog::DetachFromManager(Lark::WidgetManager* manager) {
  GameDialog::DetachFromManager(manager);
  manager->RemoveWidget(mEdit.get());
}

void NameEntryDialog::Update() {
  // Runs every frame: while the application window has the focus but the field does not, the field
  // takes it back.
  if (!mEdit->mHasFocus && mManager && mManager->mHasAppFocus) {
    mEdit->GotFocus();
    // Beyond the end of any name that fits: the text cursor goes to the end.
    mEdit->MouseDown(400, 290, 2);
    mEdit->MouseUp(400, 290, 2);
    // Directly, so that the widget that had the focus is not told it lost it.
    mManager->mFocusWidget = mEdit.get();
  }
  GameDialog::Update();
}

void NameEntryDialog::Draw(Lark::Graphics* g) {
  g->SetFont(Res::FONT_DEFAULT);
  g->SetColor(kWhite);
  GameDialog::Draw(g);
}

void NameEntryDialog::SetBounds(int x, int y, int width, int height) {
  GameDialog::SetBounds(x, y, width, height);
  if (Lark::DialogButton* button = mYesButton.get()) {
    const int bw = WidthOf(button->mComponentImage);
    const int bh = HeightOf(button->mComponentImage);
    // One button centred on x 400 at y 340; a 120 px button gives x 340.
    button->SetBounds(400 - bw / 2, 340, bw, bh);
    StyleButton(button, kLabelYellow, kLabelOver);
    button->mOverImage = Res::IMAGE_CONFIRM_BUTTON_OVER;
  }
}

void NameEntryDialog::Accept() {
  // An unusable name does nothing, so Enter or Ok can be tried again.
  if (!IsUsableName(mEdit->mText))
    return;
  Close();
  if (mMainMenu)
    mMainMenu->CreatePlayer(std::string(mEdit->mText));
  if (mHost)
    mHost->FocusBoard();
}

void NameEntryDialog::ButtonDepress(int id) {
  GameDialog::ButtonDepress(id);
  if (mHost)
    mHost->PlaySample(Res::SOUND_SELECT);
  if (id == ID_YES)
    Accept();
}

// Enter in the field (id 1) goes through the same check as Ok.
void NameEntryDialog::EditTextEntered(int /*id*/, const std::string& /*text*/) { Accept(); }

// ---- PictureDialog ----

PictureDialog::PictureDialog(Lark::Image* dialogImage, Lark::Image* buttonImage,
                             const std::string& /*title*/, const std::string& text, GameHost* app)
    : GameDialog(app, dialogImage, buttonImage, text, 30, kWhite) {}

void PictureDialog::Draw(Lark::Graphics* g) {
  GameDialog::Draw(g);
  const int dh = HeightOf(mComponentImage);
  if (mPicture) {
    g->SetColor(kWhite);
    // The picture sits at x 50, with its top 75 above the middle of the dialog picture; a dialog
    // 300 high puts it at y 75.
    g->DrawImage(mPicture, 50, dh / 2 - 75);
  }
  g->SetFont(Res::FONT_DIALOG16);
  g->SetColor(kWhite);
  // The caption is drawn only when its font is loaded. Afterwards the graphics return to
  // FONT_DEFAULT in white.
  if (Res::FONT_DIALOG16)
    DrawStringWrapped(g, Lark::Rect(200, 100, 300, 190), mCaption, -1, 0);
  g->SetFont(Res::FONT_DEFAULT);
  g->SetColor(kWhite);
}

void PictureDialog::SetBounds(int x, int y, int width, int height) {
  GameDialog::SetBounds(x, y, width, height);
  if (Lark::DialogButton* button = mYesButton.get()) {
    const int dw = WidthOf(mComponentImage);
    const int dh = HeightOf(mComponentImage);
    const int bw = WidthOf(button->mComponentImage);
    const int bh = HeightOf(button->mComponentImage);
    // For example, a 500x300 dialog and a 120x40 button give x 250 - 60 + 350 = 540 and y 150 - 40
    // + 250 = 360. The width is half the picture's, int(120 * 0.5) = 60.
    button->SetBounds(dw / 2 - bw / 2 + 350, dh / 2 - bh + 250, int(bw * 0.5), bh);
    StyleButton(button, Lark::Color(253, 1, 6), Lark::Color(254, 254, 254));
    button->mTextShadow = true;
  }
}

void PictureDialog::ButtonDepress(int id) {
  GameDialog::ButtonDepress(id);
  if (mHost)
    mHost->PlaySample(Res::SOUND_SELECT);
  // Only ID_YES closes; any other id just plays the sound.
  if (id == ID_YES) {
    Close();
    if (mHost)
      mHost->FocusBoard();
  }
}

void PlayHighlightSound(GameHost* app) {
  if (app)
    app->PlaySample(Res::SOUND_HIGHLIGHT);
}
