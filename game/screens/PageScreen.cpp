/*
 * Reads the XML definition files of page screens into pages, and provides the base for screens
 * made of pages. PageDefinition loads and parses a file; ReadScreenPages walks its "Screen"
 * elements, and ReadScreenPage turns each one's "Text" and "Image" children into page entries.
 * PageScreen owns its buttons in mButtons, indexed by id, steps its fades in Update, and calls the
 * subclass's Continue once after fading out. TurnedPageScreen keeps one of its three buttons in
 * the manager at a time (mShownButton). CreateButtons must run before ChooseShownButton, NextPage
 * or a click that turns a page, because until then the button slots are null.
 */
#include "game/screens/PageScreen.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/GameData.h"
#include "game/data/SavePack.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/WidgetManager.h"

#include <tinyxml.h>

namespace {

// The file's text: through the game data's configuration source when there is one (pack
// first), else through the host's pack and the loose file.
bool ReadDefinitionText(GameHost* app, const std::string& path, std::string& text) {
  // With game data, its configuration source reads the file. Otherwise a temporary source uses the
  // host's pack, or no pack when there is no host.
  if (GameData* data = app ? app->GetGameData() : nullptr)
    return data->GetConfig().ReadText(path, text);
  ConfigSource source;
  source.SetPack(app ? app->GetConfigPack() : nullptr);
  return source.ReadText(path, text);
}

// The turned pages' buttons stand at the bottom right.
constexpr int kTurnButtonX = 730;
constexpr int kTurnButtonY = 550;

} // namespace

PageDefinition::PageDefinition(GameHost* app, const std::string& path)
    : mPath(path), mDocument(std::make_unique<TiXmlDocument>()) {
  std::string text;
  // mScreens stays null on every failure, so Screens() gives null and Setting gives "".
  if (!ReadDefinitionText(app, path, text)) {
    ReportDataRefusal(DataErrorText(path, 0, "", "the screen definition is missing"));
    return;
  }
  // A parse failure is reported as an error, not a refusal, and has the same empty result.
  if (!ParseDataDocument(path, text, *mDocument)) {
    ReportDataError(DataErrorText(path, 0, "", "the screen is empty"));
    return;
  }
  // Only the first "Screens" element counts; any later ones are ignored.
  mScreens = mDocument->FirstChildElement("Screens");
  if (!mScreens)
    ReportDataRefusal(DataErrorText(path, 0, "Screens", "no \"Screens\" element"));
}

PageDefinition::~PageDefinition() = default;

std::string PageDefinition::Setting(const char* name) const {
  return mScreens ? PageAttribute(*mScreens, name) : std::string();
}

std::string PageAttribute(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? std::string(value) : std::string();
}

int PageIntAttribute(const TiXmlElement& element, const char* name, const std::string& file) {
  // CheckedInt sets the range and does the reporting.
  return CheckedInt(file, element, name);
}

Lark::Image* PageImage(const TiXmlElement& element, const std::string& file) {
  const std::string name = PageAttribute(element, "img");
  // A missing image is reported with the element's row and tag, and null is still returned to the
  // caller.
  Lark::Image* image = ResourceImage(ResourceNameToId(name));
  if (!image)
    ReportDataError(
        DataErrorText(file, element.Row(), element.Value(), "no loaded image \"" + name + "\""));
  return image;
}

ScreenPage ReadScreenPage(const TiXmlElement& screen, const std::string& file) {
  ScreenPage page;
  for (const TiXmlElement* item = screen.FirstChildElement(); item;
       item = item->NextSiblingElement()) {
    const std::string name = item->Value();
    // Children with any other name are skipped without a report.
    if (name == "Text") {
      // In brace initialisation the arguments are read left to right, so bad attributes are
      // reported in x, y, w, h order.
      page.texts.push_back(
          ScreenText{PageAttribute(*item, "text"), PageIntAttribute(*item, "x", file),
                     PageIntAttribute(*item, "y", file), PageIntAttribute(*item, "w", file),
                     PageIntAttribute(*item, "h", file), 0});
    } else if (name == "Image") {
      page.images.push_back(
          ScreenImage{PageIntAttribute(*item, "x", file), PageIntAttribute(*item, "y", file),
                      PageIntAttribute(*item, "w", file), PageIntAttribute(*item, "h", file),
                      PageImage(*item, file)});
    }
  }
  return page;
}

std::vector<ScreenPage> ReadScreenPages(const PageDefinition& definition) {
  std::vector<ScreenPage> pages;
  const TiXmlElement* screens = definition.Screens();
  // With no "Screens" element the loop never runs, and the result is empty.
  for (const TiXmlElement* child = screens ? screens->FirstChildElement("Screen") : nullptr; child;
       child = child->NextSiblingElement("Screen"))
    pages.push_back(ReadScreenPage(*child, definition.Path()));
  return pages;
}

// ---------------------------------------------------------------------------- PageScreen

PageScreen::PageScreen(GameHost* app) : mApp(app) {}

PageScreen::~PageScreen() {
  // Buttons are taken out of their parent and deleted before the fades are reset.
  DeleteButtons();
  mFadeOut.Reset();
  mFadeIn.Reset();
}

void PageScreen::Update() {
  Lark::Widget::Update();
  // The fades get the button list, so the buttons dim with the screen.
  if (mLeaving) {
    if (!mFadeOut.IsExpired())
      mFadeOut.Step(&mButtons);
  } else if (!mFadeIn.IsExpired()) {
    mFadeIn.Step(&mButtons);
  }
  // The screen redraws every frame, even when no fade runs.
  Invalidate();
  if (mFadeOut.IsExpired() && !mHandedOver) {
    // The flag is set before RemoveWidget and Continue, so later updates cannot hand over a second
    // time.
    mHandedOver = true;
    if (mManager)
      mManager->RemoveWidget(this);
    Continue();
  }
}

void PageScreen::DrawFades(Lark::Graphics* g) {
  if (mLeaving)
    mFadeOut.Draw(g);
  else if (!mFadeIn.IsExpired())
    mFadeIn.Draw(g);
}

void PageScreen::PlaySound(int soundId) {
  if (mApp)
    mApp->PlaySample(soundId);
}

void PageScreen::SetCursor(int kind) {
  if (Lark::LarkAppBase* app = mApp ? mApp->GetApp() : nullptr)
    app->SetCursor(kind);
}

int PageScreen::GetCursor() const {
  Lark::LarkAppBase* app = mApp ? mApp->GetApp() : nullptr;
  return app ? app->GetCursor() : 0;
}

void PageScreen::ReleasePressedHand() {
  if (GetCursor() == 6)
    SetCursor(1);
}

Lark::ButtonWidget* PageScreen::Button(int id) const {
  // A negative or too-large id, or an empty slot, gives null. The cast relies on MakeButton
  // filling every slot.
  return id >= 0 && size_t(id) < mButtons.size()
             ? static_cast<Lark::ButtonWidget*>(mButtons[size_t(id)])
             : nullptr;
}

Lark::ButtonWidget* PageScreen::MakeButton(int id, Lark::Image* normal, Lark::Image* over,
                                           Lark::Image* down, int x, int y,
                                           const std::string& label) {
  // The list grows with null slots; for example, id 2 on an empty list gives size 3, with slots 0
  // and 1 null.
  if (size_t(id) >= mButtons.size())
    mButtons.resize(size_t(id) + 1, nullptr);
  // The old button of that id leaves the manager and is deleted. The new one is not added to any
  // manager here; AddButtons or ShowButton does that.
  if (mButtons[size_t(id)]) {
    if (mManager)
      mManager->RemoveWidget(mButtons[size_t(id)]);
    delete mButtons[size_t(id)];
  }
  // Drawn after the screen, above its fade overlay: the fades darken its pictures too.
  auto* button = new Lark::ButtonWidget(id, this);
  if (Res::FONT_DEFAULT)
    button->SetFont(Res::FONT_DEFAULT);
  button->mButtonImage = normal;
  button->mOverImage = over;
  button->mDownImage = down;
  button->mLabel = label;
  button->mWantsHandCursor = true;
  // Without a normal image the button gets zero size.
  button->SetBounds(x, y, normal ? normal->GetWidth() : 0, normal ? normal->GetHeight() : 0);
  mButtons[size_t(id)] = button;
  return button;
}

Lark::ButtonWidget* PageScreen::MakeListButton(int id, int x, const std::string& label) {
  Lark::ButtonWidget* button =
      MakeButton(id, Res::IMAGE_BUTTON_HS_NORMAL, Res::IMAGE_BUTTON_HS_OVER,
                 Res::IMAGE_BUTTON_HS_OVER, x, 550, label);
  button->mDisabledImage = Res::IMAGE_BUTTON_HS_DIS;
  button->SetColor(0, Lark::Color(249, 239, 102));
  button->SetColor(1, Lark::Color(255, 252, 255));
  button->SetColor(2, Lark::Color(77, 72, 174));
  return button;
}

void PageScreen::DeleteButtons() {
  // Each slot is nulled through the reference, so a later call, or the destructor, deletes nothing
  // twice.
  for (Lark::Widget*& button : mButtons) {
    if (button && button->mParent)
      button->mParent->RemoveWidget(button);
    delete button;
    button = nullptr;
  }
}

void PageScreen::AddButtons(Lark::WidgetManager* manager,
                            const std::vector<Lark::Widget*>& buttons) {
  // A null manager makes both AddButtons and RemoveButtons do nothing.
  if (!manager)
    return;
  for (Lark::Widget* button : buttons)
    if (button)
      manager->AddWidget(button);
}

void PageScreen::RemoveButtons(Lark::WidgetManager* manager,
                               const std::vector<Lark::Widget*>& buttons) {
  if (!manager)
    return;
  for (Lark::Widget* button : buttons)
    if (button)
      manager->RemoveWidget(button);
}

void PageScreen::DrawPage(Lark::Graphics* g, const ScreenPage& page, Lark::Font* font,
                          const Lark::Color& textColor) {
  DrawPageImages(g, page);
  DrawPageTexts(g, page, font, textColor);
}

void PageScreen::DrawPageImages(Lark::Graphics* g, const ScreenPage& page) {
  g->SetColor(Lark::Color(255, 255, 255, 255));
  for (const ScreenImage& image : page.images)
    if (image.image)
      g->DrawImage(image.image, image.x, image.y, image.w, image.h);
}

void PageScreen::DrawPageTexts(Lark::Graphics* g, const ScreenPage& page, Lark::Font* font,
                               const Lark::Color& textColor) {
  // Without a font, only the images of a page are drawn.
  if (!font)
    return;
  g->SetFont(font);
  g->SetColor(textColor);
  for (const ScreenText& text : page.texts)
    DrawStringWrapped(g, Lark::Rect(text.x, text.y, text.w, text.h), text.text, -1, 0);
}

// ---------------------------------------------------------------------- TurnedPageScreen

TurnedPageScreen::TurnedPageScreen(GameHost* app) : PageScreen(app) { mButtons.assign(3, nullptr); }

void TurnedPageScreen::CreateButtons(const std::string& prevLabel, const std::string& nextLabel,
                                     const std::string& leaveLabel) {
  // The shown button leaves the manager first, because MakeButton is about to delete it.
  if (mShownButton && mManager)
    mManager->RemoveWidget(mShownButton);
  mShownButton = nullptr;
  const std::string labels[3] = {prevLabel, nextLabel, leaveLabel};
  // All three buttons share one spot; labels[id] holds because the ids run from 0 to 2.
  for (int id = kPrevButton; id <= kLeaveButton; ++id)
    MakeButton(id, Res::IMAGE_COMICS_BUTTON, Res::IMAGE_COMICS_BUTTON_OVER,
               Res::IMAGE_COMICS_BUTTON_OVER, kTurnButtonX, kTurnButtonY, labels[id]);
  Button(kPrevButton)->SetDisabled(true);
  Button(kPrevButton)->SetVisible(false);
}

void TurnedPageScreen::ChooseShownButton() {
  // One page hides "next" and shows "leave"; three pages hide "leave" and show "next".
  const bool several = PageCount() >= 2;
  Lark::ButtonWidget* hidden = Button(several ? kLeaveButton : kNextButton);
  hidden->SetDisabled(true);
  hidden->SetVisible(false);
  ShowButton(Button(several ? kNextButton : kLeaveButton));
}

void TurnedPageScreen::ShowButton(Lark::ButtonWidget* button) {
  // Showing the same button again would add it to the manager twice.
  if (mShownButton == button)
    return;
  if (mShownButton && mManager)
    mManager->RemoveWidget(mShownButton);
  mShownButton = button;
  button->SetDisabled(false);
  button->SetVisible(true);
  if (mManager)
    mManager->AddWidget(button);
}

void TurnedPageScreen::NextPage() {
  const int count = PageCount();
  // With 3 pages on page 1, it turns to page 2, then swaps "next" for "leave". With 1 page,
  // nothing turns and "leave" is shown.
  if (mCurrentPage < count - 1) {
    mPreviousPage = mCurrentPage;
    ++mCurrentPage;
    // Starting at 1 and falling by 2 per second, the cross-fade takes half a second.
    mPageFade = 1.0f;
  }
  if (mCurrentPage >= count - 1) {
    Button(kNextButton)->SetDisabled(true);
    Button(kNextButton)->SetVisible(false);
    ShowButton(Button(kLeaveButton));
  } else {
    Button(kNextButton)->SetDisabled(false);
  }
}

void TurnedPageScreen::AdvancePageFade() {
  // The clock ticks on every update, even when the fade is 0, so the first turn's dt is one frame
  // and not the idle time. For example, dt 0.1 lowers 1 to 0.8.
  const float dt = mClock.Tick();
  if (mPageFade != 0.0f) {
    mPageFade -= 2.0f * dt;
    if (mPageFade < 0.0f)
      mPageFade = 0.0f;
  }
}

void TurnedPageScreen::AttachToManager(Lark::WidgetManager* manager) {
  PageScreen::AttachToManager(manager);
  // Only the shown button enters the manager; the other two stay out.
  if (mShownButton)
    AddButtons(manager, {mShownButton});
}

void TurnedPageScreen::DetachFromManager(Lark::WidgetManager* manager) {
  PageScreen::DetachFromManager(manager);
  if (mShownButton)
    RemoveButtons(manager, {mShownButton});
}

void TurnedPageScreen::Update() {
  PageScreen::Update();
  AdvancePageFade();
  // Cursor kind 1 is forced every frame while the screen is active, except while the pressed kind
  // 6 is set.
  if (!mLeaving && !mHandedOver && GetCursor() != 6)
    SetCursor(1);
}

void TurnedPageScreen::MouseDown(int /*x*/, int /*y*/, int /*clickCount*/) {
  // Clicks during the entering fade or after leaving was asked for are ignored.
  if (!TakesClicks())
    return;
  PlaySound(Res::SOUND_SELECT);
  // With no pages, PageCount() - 1 is -1, so a click leaves at once.
  if (mCurrentPage >= PageCount() - 1) {
    mLeaving = true;
    SetCursor(0);
  } else {
    NextPage();
  }
}

void TurnedPageScreen::MouseUp(int /*x*/, int /*y*/, int /*clickCount*/) { ReleasePressedHand(); }

void TurnedPageScreen::ButtonDepress(int id) {
  if (!TakesClicks())
    return;
  PlaySound(Res::SOUND_SELECT);
  // kPrevButton plays the sound and does nothing else.
  if (id == kNextButton)
    NextPage();
  else if (id == kLeaveButton)
    mLeaving = true;
}
