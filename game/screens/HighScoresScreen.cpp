/*
 * Shows the high-score lists. The constructor fetches the all-time list and falls back to the
 * local one when that fetch fails. LoadDefinition builds the buttons and reads labels, row layout
 * and one background page per list from XML; Draw paints the chosen list's background and the rows
 * of the current page. ShowGameResult submits a finished game's points and jumps to the page
 * holding the latest score. Update steps the fade-in, or the fade-out once back is pressed, and
 * hands over to the main menu once the fade-out has expired. The screen owns its buttons and
 * deletes them when destroyed.
 */
#include "game/screens/HighScoresScreen.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/GameData.h"
#include "game/data/PlayerProfile.h"
#include "lark/fonts/ImageFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/resources/XMLParser.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/WidgetManager.h"

namespace {

void ScaleFont(Lark::Font* font, double scale) {
  if (auto* imageFont = dynamic_cast<Lark::ImageFont*>(font))
    imageFont->SetScale(scale);
}

// The configuration file's text: the pack the game data reads from first, else the file.
bool ReadDefinition(GameHost* app, const std::string& path, std::string& text) {
  // With game data the text is read through its configuration. Otherwise a fresh source reads from
  // the host's config pack, or from a null pack when there is no host.
  if (GameData* data = app ? app->GetGameData() : nullptr)
    return data->GetConfig().ReadText(path, text);
  ConfigSource source;
  source.SetPack(app ? app->GetConfigPack() : nullptr);
  return source.ReadText(path, text);
}

std::string Attribute(Lark::XMLItem& item, const char* name) { return item.attributes[name]; }

// The file and line being read, for the messages of the number reader below.
std::string gReadingFile;
// Globals that LoadDefinition sets before each element, so only one definition is read at a time.
int gReadingLine = 0;

// A place or size of the screen; a bad one is refused, naming file and line.
int IntAttribute(Lark::XMLItem& item, const char* name) {
  return CheckedInt(gReadingFile, gReadingLine, item, name);
}

const Lark::Color kRowColor(0, 0, 200);
const Lark::Color kLastScoreColor(200, 0, 0);

} // namespace

HighScoresScreen::HighScoresScreen(GameHost* app) : mButtons(kButtonCount, nullptr), mApp(app) {
  if (app) {
    if (GameData* data = app->GetGameData())
      mScores.SetStore(&data->GetSaves());
    mScores.SetConfigPack(app->GetConfigPack());
  }
  mList = HighScores::kAllTime;
  // A failed all-time fetch marks the screen offline. The local list is then fetched without
  // checking the result.
  mOnline = mScores.FetchScores(mList);
  if (!mOnline) {
    mList = HighScores::kLocal;
    mScores.FetchScores(mList);
  }
  // The page count comes from whichever list was fetched last.
  mPageCount = mScores.GetPageCount();
  mCurrentPage = 0;
}

HighScoresScreen::~HighScoresScreen() {
  // The screen owns the buttons; each is deleted and its slot nulled.
  for (Lark::Widget*& button : mButtons) {
    delete button;
    button = nullptr;
  }
  mFadeOut.Reset();
  mFadeIn.Reset();
}

Lark::ButtonWidget* HighScoresScreen::Button(int id) const {
  return static_cast<Lark::ButtonWidget*>(mButtons[size_t(id)]);
}

void HighScoresScreen::CreateButtons() {
  Lark::Image* normal = Res::IMAGE_BUTTON_HS_NORMAL;
  const int w = normal ? normal->GetWidth() : 0;
  const int h = normal ? normal->GetHeight() : 0;
  for (int id = 0; id < kButtonCount; ++id) {
    // A reload deletes the previous button first; deleting null does nothing.
    delete mButtons[size_t(id)];
    auto* button = new Lark::ButtonWidget(id, this);
    if (Res::FONT_DEFAULT)
      button->SetFont(Res::FONT_DEFAULT);
    button->mButtonImage = normal;
    button->mOverImage = Res::IMAGE_BUTTON_HS_OVER;
    button->mDisabledImage = Res::IMAGE_BUTTON_HS_DIS;
    button->SetColor(0, Lark::Color(249, 239, 102));
    button->SetColor(1, Lark::Color(255, 252, 255));
    button->SetColor(2, Lark::Color(77, 72, 174));
    button->mWantsHandCursor = true;
    // Buttons are stacked down the left: id n sits at y 160 + n * (h + 5), so 40 px pictures put
    // id 2 at y 250.
    button->SetBounds(10, 160 + id * (h + 5), w, h);
    mButtons[size_t(id)] = button;
  }
}

bool HighScoresScreen::LoadDefinition(const std::string& path) {
  std::string text;
  const bool found = ReadDefinition(mApp, path, text);
  // The buttons take their own copy of the font at full size.
  ScaleFont(Res::FONT_DEFAULT, 1.0);
  CreateButtons();
  Lark::XMLParser parser;
  // A missing file still gets buttons, but parsing is skipped and false is returned after the
  // buttons are updated.
  if (found)
    parser.OpenString(text);
  Lark::XMLItem item;
  ScreenPage* page = nullptr;
  gReadingFile = path;
  while (found && parser.ReadElement(&item)) {
    if (item.type != Lark::XMLItem::TagStart)
      continue;
    // The line is kept for IntAttribute's messages.
    gReadingLine = parser.line;
    if (item.value == "Screens") {
      Button(kBackButton)->mLabel = Attribute(item, "button_text_back");
      Button(kAllTimeButton)->mLabel = Attribute(item, "button_text_all");
      Button(3)->mLabel = Attribute(item, "button_text_day");
      Button(4)->mLabel = Attribute(item, "button_text_week");
      Button(5)->mLabel = Attribute(item, "button_text_month");
      Button(kNextButton)->mLabel = Attribute(item, "button_text_next");
      Button(kPrevButton)->mLabel = Attribute(item, "button_text_prev");
      Button(kLocalButton)->mLabel = Attribute(item, "button_text_local");
      // The page labels are kept apart because UpdatePageButtons writes them back every frame.
      mPrevLabel = Button(kPrevButton)->mLabel;
      mNextLabel = Button(kNextButton)->mLabel;
      mRowX = IntAttribute(item, "x");
      // The row origin is raised 3 px here, and Draw raises every row another 3.
      mRowY = IntAttribute(item, "y") - 3;
      mRowWidth = IntAttribute(item, "width");
      mRowSpacing = IntAttribute(item, "spacing");
      mFadeIn.SetMusic(mApp, Attribute(item, "music"));
      mFadeOut.mApp = mApp;
    } else if (item.value == "Screen" && item.section == "Screens") {
      mPages.emplace_back();
      page = &mPages.back();
    } else if (page && item.section == "Screens/Screen" && item.value == "Text") {
      ScreenText pageText;
      pageText.text = Attribute(item, "text");
      pageText.x = IntAttribute(item, "x");
      pageText.y = IntAttribute(item, "y");
      pageText.w = IntAttribute(item, "w");
      pageText.h = IntAttribute(item, "h");
      page->texts.push_back(pageText);
    } else if (page && item.section == "Screens/Screen" && item.value == "Image") {
      ScreenImage image;
      image.image = ResourceImage(ResourceNameToId(Attribute(item, "img")));
      image.x = IntAttribute(item, "x");
      image.y = IntAttribute(item, "y");
      image.w = IntAttribute(item, "w");
      image.h = IntAttribute(item, "h");
      page->images.push_back(image);
    }
  }
  // This runs before the failure checks so the buttons are consistent even when false is returned.
  UpdatePageButtons();
  // The rows are drawn at 0.95 scale after the buttons have taken their full-size copy.
  ScaleFont(Res::FONT_DEFAULT, 0.95);
  if (!found) {
    ReportDataError(DataErrorText(path, 0, "", "the file is missing"));
    return false;
  }
  if (parser.failed) {
    ReportDataRefusal(DataErrorText(path, parser.line, "", parser.GetErrorMessage()));
    return false;
  }
  return true;
}

void HighScoresScreen::ShowGameResult(PlayerProfile& player) {
  // Zero points are not submitted. Points are zeroed after submitting so the same game is not sent
  // twice.
  if (player.mPoints != 0) {
    mScores.SubmitScore(player.mName, player.mPoints);
    player.mPoints = 0;
  }
  mScores.FetchScores(mList);
  mPageCount = mScores.GetPageCount();
  // The page shown is the one holding the latest score, not the first.
  mCurrentPage = mScores.FindLastScorePage();
  FetchRows();
}

void HighScoresScreen::UpdatePageButtons() {
  if (!Button(kNextButton))
    return;
  if (!mOnline) {
    // Offline, every list button from local to all-time is disabled and hidden, and nothing in
    // this screen shows them again.
    for (int id = kLocalButton; id <= kAllTimeButton; ++id) {
      Button(id)->SetDisabled(true);
      Button(id)->SetVisible(false);
    }
  }
  Button(kNextButton)->SetVisible(true);
  Button(kPrevButton)->SetVisible(true);
  Button(kNextButton)->mLabel = mNextLabel;
  Button(kPrevButton)->mLabel = mPrevLabel;
  // With 3 pages, page 0 shows only next and page 2 shows only previous. With 0 or 1 page neither
  // shows.
  if (mCurrentPage == 0)
    Button(kPrevButton)->SetVisible(false);
  if (mCurrentPage == mPageCount - 1)
    Button(kNextButton)->SetVisible(false);
  if (mPageCount < 2) {
    Button(kNextButton)->SetVisible(false);
    Button(kPrevButton)->SetVisible(false);
  }
}

void HighScoresScreen::FetchRows() {
  // Asks for rows from page * kPageSize up to the next page's start; with kPageSize 10, page 2
  // asks for 20..30.
  mRows = mScores.GetRange(mCurrentPage * HighScores::kPageSize,
                           mCurrentPage * HighScores::kPageSize + HighScores::kPageSize);
}

void HighScoresScreen::AttachToManager(Lark::WidgetManager* manager) {
  Lark::Widget::AttachToManager(manager);
  for (Lark::Widget* button : mButtons)
    if (button && manager)
      manager->AddWidget(button);
  // Rows are fetched when the screen is attached, so the first page is ready to draw.
  UpdatePageButtons();
  FetchRows();
}

void HighScoresScreen::DetachFromManager(Lark::WidgetManager* manager) {
  Lark::Widget::DetachFromManager(manager);
  for (Lark::Widget* button : mButtons)
    if (button && manager)
      manager->RemoveWidget(button);
}

void HighScoresScreen::ButtonMouseEnter(int /*id*/) {
  if (mApp)
    mApp->PlaySample(Res::SOUND_HIGHLIGHT);
}

void HighScoresScreen::ButtonDepress(int id) {
  // Presses are ignored while leaving or while the fade-in runs. FetchRows still runs on every
  // call.
  if (!mLeaving && mFadeIn.IsExpired() && id >= 0 && id < kButtonCount) {
    if (id == kNextButton) {
      if (mCurrentPage < mPageCount - 1)
        ++mCurrentPage;
      UpdatePageButtons();
    } else if (id == kPrevButton) {
      if (mCurrentPage > 0)
        --mCurrentPage;
      UpdatePageButtons();
    } else if (id == kBackButton) {
      mLeaving = true;
    } else {
      // Without the service the keeper falls back to the local list, shown under the chosen
      // list's background.
      mList = id - kLocalButton;
      mScores.FetchScores(mList);
      mPageCount = mScores.GetPageCount();
      // Switching lists jumps to the page holding the latest score in that list.
      mCurrentPage = mScores.FindLastScorePage();
      UpdatePageButtons();
    }
  }
  FetchRows();
}

void HighScoresScreen::Update() {
  Lark::Widget::Update();
  if (mLeaving) {
    if (!mFadeOut.IsExpired())
      mFadeOut.Step(&mButtons);
  } else if (!mFadeIn.IsExpired()) {
    mFadeIn.Step(&mButtons);
  }
  // Redrawn every frame because the fades change.
  Invalidate();
  // Once only: the screen then stays idle until the application deletes it.
  if (mFadeOut.IsExpired() && !mHandedOver) {
    mHandedOver = true;
    if (mManager)
      mManager->RemoveWidget(this);
    if (mApp)
      mApp->BackToMainMenu();
    return;
  }
  // The page buttons are refreshed every frame, which also writes back the page labels.
  UpdatePageButtons();
}

std::string HighScoresScreen::PaddedRowText(Lark::Font* font, int rank, const std::string& name,
                                            int widthBeforeScore) {
  // For example, rank 3 and name Baker start as "3. Baker ", and dots are added until the text is
  // at least widthBeforeScore wide.
  std::string left = std::to_string(rank) + ". " + name + " ";
  if (!font)
    return left;
  int width = font->MeasureString(left);
  while (width < widthBeforeScore) {
    left += '.';
    const int wider = font->MeasureString(left);
    // A dot the font draws with no width would never reach the score.
    if (wider <= width) {
      left.pop_back();
      break;
    }
    width = wider;
  }
  return left;
}

void HighScoresScreen::Draw(Lark::Graphics* g) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  // A definition with fewer pages than lists leaves the missing backgrounds black.
  if (mList >= 0 && size_t(mList) < mPages.size()) {
    const ScreenPage& page = mPages[size_t(mList)];
    g->SetColor(Lark::Color(255, 255, 255, 255));
    for (const ScreenImage& image : page.images)
      if (image.image)
        g->DrawImage(image.image, image.x, image.y, image.w, image.h);
    g->SetFont(Res::FONT_DIALOG16);
    g->SetColor(kRowColor);
    for (const ScreenText& text : page.texts)
      DrawStringWrapped(g, Lark::Rect(text.x, text.y, text.w, text.h), text.text, -1, 0);
  }
  Lark::Font* font = Res::FONT_DIALOG16;
  g->SetFont(font);
  bool lastShown = false;
  // Without FONT_DIALOG16, no rows are drawn.
  for (size_t row = 0; row < mRows.size() && font; ++row) {
    const ScoreEntry& entry = mRows[row];
    // Only the first row matching the latest score's name and count is red, so equal entries
    // further down stay blue.
    const bool isLast =
        !lastShown && entry.mName == mScores.mLast.mName && entry.mCount == mScores.mLast.mCount;
    lastShown = lastShown || isLast;
    g->SetColor(isLast ? kLastScoreColor : kRowColor);
    const std::string score = " " + std::to_string(entry.mCount);
    const int scoreWidth = font->MeasureString(score);
    const std::string left =
        PaddedRowText(font, mCurrentPage * HighScores::kPageSize + int(row) + 1, entry.mName,
                      mRowWidth - scoreWidth);
    const int y = mRowY + mRowSpacing * int(row) - 3;
    g->DrawString(left, mRowX, y);
    g->DrawString(score, mRowX + mRowWidth - scoreWidth, y);
  }
  // The fade is drawn last so it covers the rows and the background.
  if (mLeaving)
    mFadeOut.Draw(g);
  else if (!mFadeIn.IsExpired())
    mFadeIn.Draw(g);
}
