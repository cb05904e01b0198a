/*
 * Runs the end-of-game page. It loads a definition's pages and image animations. Each Update ticks
 * one frame clock whose dt drives the thunder timer, the two built-in strips and every loaded
 * animation. Draw layers the page pictures, the strips on page 0, the page texts and the fades.
 * mPageIndex is set before LoadDefinition, because it chooses the button's pictures and position
 * and the page drawn. A click anywhere or on the button sets mLeaving, and Continue moves the host
 * on to the high scores.
 */
#include "game/screens/GameOverScreen.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/AttributeReader.h"
#include "game/data/DataError.h"
#include "game/data/ListFormats.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"

#include <cmath>
#include <cstdlib>
#include <tinyxml.h>

namespace {

// Gives the picture a grid of one column with rows cels; a null picture is skipped.
void SetCelRows(Lark::Image* image, int rows) {
  if (image) {
    image->mNumRows = rows;
    image->mNumCols = 1;
  }
}

int Width(Lark::Image* image) { return image ? image->GetWidth() : 0; }
int Height(Lark::Image* image) { return image ? image->GetHeight() : 0; }

} // namespace

void GameOverScreen::Strip::Advance(float dt) {
  runTimer += dt;
  // Example for the first strip (12 cels, 0.07 s, 5 s period): once runTimer passes 5 s,
  // celCounter drops to 0 and a cel advances each time celTimer passes 0.07 s. A run therefore
  // lasts about 12 x 0.07 = 0.84 s.
  if (runTimer > period) {
    celCounter = 0;
    runTimer = 0.0f;
  }
  // At cels the counter stops, and Cel reads that as idle (-1) until the next period.
  if (celCounter < cels) {
    celTimer += dt;
    if (celTimer > celTime) {
      ++celCounter;
      celTimer = 0.0f;
    }
  }
}

GameOverScreen::GameOverScreen(GameHost* app) : PageScreen(app) {
  mButtons.assign(1, nullptr);
  Lark::Image* slyder = Res::IMAGE_GAMEOVER_SLYDER;
  Lark::Image* water = Res::IMAGE_GAMEOVER_WATER;
  SetCelRows(slyder, 12);
  SetCelRows(water, 10);
  // Fields in order: slot, cels, place, cel time, period, runTimer, celCounter. Each place is one
  // cel high (picture height / cels). Both strips start idle. The second begins at runTimer -1, so
  // its first run comes after 5 s against its 4 s period.
  mStrips[0] = Strip{&Res::IMAGE_GAMEOVER_SLYDER,
                     12,
                     Lark::Rect(751, 455, Width(slyder), Height(slyder) / 12),
                     0.07f,
                     5.0f,
                     0.0f,
                     12};
  mStrips[1] = Strip{&Res::IMAGE_GAMEOVER_WATER,
                     10,
                     Lark::Rect(716, 252, Width(water), Height(water) / 10),
                     0.05f,
                     4.0f,
                     -1.0f,
                     10};
}

bool GameOverScreen::LoadDefinition(const std::string& path) {
  const PageDefinition definition(mApp, path);
  const std::string label = definition.Setting("button_text_back");
  // The button's look and place are fixed here from mPageIndex, so changing the index after
  // loading leaves the other button.
  if (mPageIndex == 0)
    MakeButton(kBackButton, Res::IMAGE_COMICS_BUTTON, Res::IMAGE_COMICS_BUTTON_OVER,
               Res::IMAGE_COMICS_BUTTON, 730, 550, label);
  else
    MakeButton(kBackButton, Res::IMAGE_COMICS_BUTTON_END, Res::IMAGE_COMICS_BUTTON_END_OVER,
               Res::IMAGE_COMICS_BUTTON_END, 560, 530, label);
  mFadeIn.SetMusic(mApp, definition.Setting("music"));
  mFadeOut.mApp = mApp;
  // Cleared so that a reload replaces pages and animations.
  mPages.clear();
  mAnimations.clear();
  for (const TiXmlElement* child = definition.Screens() ? definition.Screens()->FirstChildElement()
                                                        : nullptr;
       child; child = child->NextSiblingElement()) {
    if (std::string(child->Value()) != "Screen")
      continue;
    mPages.push_back(ReadScreenPage(*child, path));
    // Animations nested in any Screen go into one list, whichever page they belong to.
    for (const TiXmlElement* item = child->FirstChildElement("ImageAnimation"); item;
         item = item->NextSiblingElement("ImageAnimation"))
      LoadImageAnimation(*item, path);
  }
  // An index out of range is only reported and true is still returned; Draw then skips the page
  // pictures and texts.
  if (mPageIndex < 0 || mPageIndex >= int(mPages.size()))
    ReportDataError(
        DataErrorText(path, 0, "Screen", "no page " + std::to_string(mPageIndex) + " to show"));
  return true;
}

void GameOverScreen::LoadImageAnimation(const TiXmlElement& element, const std::string& file) {
  auto animation = std::make_unique<ImageAnimation>();
  animation->mImage = PageImage(element, file);
  const float kMaxSeconds = float(kMaxDataSeconds);
  animation->mTiming = CheckedFloat(file, element, "timing", 0.0f, kMaxSeconds);
  const int count = CheckedInt(file, element, "count", 1, kMaxDataCount, 1);
  animation->mCount = count;
  SetCelRows(animation->mImage, count);
  animation->mPeriod = CheckedFloat(file, element, "time", 0.0f, kMaxSeconds);
  // Started that many seconds late.
  animation->mElapsed = -CheckedFloat(file, element, "starttime", 0.0f, kMaxSeconds);
  PointList curve;
  std::string problem;
  // A bad curve is reported, and whatever points curve holds afterwards are still used.
  if (!ReadPointList(PageAttribute(element, "curve"), curve, problem))
    ReportDataRefusal(
        DataErrorText(file, element.Row(), "ImageAnimation", "\"curve\": " + problem));
  for (const auto& point : curve)
    animation->mCurve.push_back(Lark::FPoint{point.first, point.second});
  animation->mAnimKind = PageAttribute(element, "type");
  float length = 0.0f;
  // The length is the sum of segment lengths; for example, (0,0),(3,4),(3,10) give 5 + 6 = 11.
  // Fewer than two points give 0.
  for (size_t i = 1; i < animation->mCurve.size(); ++i)
    length += std::hypot(animation->mCurve[i].mX - animation->mCurve[i - 1].mX,
                         animation->mCurve[i].mY - animation->mCurve[i - 1].mY);
  animation->mPathLength = length;
  mAnimations.push_back(std::move(animation));
}

void GameOverScreen::AttachToManager(Lark::WidgetManager* manager) {
  PageScreen::AttachToManager(manager);
  AddButtons(manager, mButtons);
}

void GameOverScreen::DetachFromManager(Lark::WidgetManager* manager) {
  PageScreen::DetachFromManager(manager);
  RemoveButtons(manager, mButtons);
}

void GameOverScreen::Update() {
  PageScreen::Update();
  // After the hand-over nothing advances, so the thunder, strips and animations stop.
  if (mHandedOver)
    return;
  // The clock ticks once per frame, and the same dt feeds every timer.
  const float dt = mClock.Tick();
  mThunderTimer += dt;
  if (mThunderTimer > mThunderPeriod) {
    mThunderTimer = 0.0f;
    // The timer runs on every page, but thunder sounds only on page 0, every 5 s with the default
    // period.
    if (mPageIndex == 0)
      PlaySound(Res::SOUND_THUNDER);
  }
  for (Strip& strip : mStrips)
    strip.Advance(dt);
  for (auto& animation : mAnimations)
    animation->Update(dt);
}

void GameOverScreen::Draw(Lark::Graphics* g) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  const bool hasPage = mPageIndex >= 0 && mPageIndex < int(mPages.size());
  if (hasPage)
    DrawPageImages(g, mPages[size_t(mPageIndex)]);
  if (mPageIndex == 0) {
    g->SetColor(Lark::Color(255, 255, 255, 255));
    // Cut by the strip's own cel count: an animation of the definition may give the shared
    // image another grid.
    for (const Strip& strip : mStrips) {
      Lark::Image* image = *strip.image;
      const int cel = strip.Cel();
      // An empty slot or an idle strip (-1) draws nothing.
      if (!image || cel < 0)
        continue;
      // For example, a 600 px picture with 12 cels gives 50 px cels, and cel 11 is source rows
      // 550..599.
      const int celHeight = image->GetHeight() / strip.cels;
      g->DrawImage(image, strip.place,
                   Lark::Rect(0, cel * celHeight, image->GetWidth(), celHeight));
    }
  }
  // Texts come after the strips so they stay on top.
  if (hasPage)
    DrawPageTexts(g, mPages[size_t(mPageIndex)], Res::FONT_DEFAULT, Lark::Color(0, 0, 0, 255));
  DrawFades(g);
}

void GameOverScreen::MouseMove(int /*x*/, int /*y*/) {
  // Sets cursor 1 whenever the pointer is not over the back button.
  Lark::Widget* button = mButtons.empty() ? nullptr : mButtons[kBackButton];
  if (button && !button->mIsOver)
    SetCursor(1);
}

void GameOverScreen::MouseDown(int /*x*/, int /*y*/, int /*clickCount*/) {
  // Once clicks are accepted, a click anywhere leaves, just as the button does.
  if (!TakesClicks())
    return;
  PlaySound(Res::SOUND_SELECT);
  mLeaving = true;
  SetCursor(1);
}

void GameOverScreen::MouseUp(int /*x*/, int /*y*/, int /*clickCount*/) { ReleasePressedHand(); }

void GameOverScreen::ButtonDepress(int id) {
  if (!TakesClicks())
    return;
  PlaySound(Res::SOUND_SELECT);
  // The sound plays for any id; only kBackButton leaves.
  if (id == kBackButton)
    mLeaving = true;
}

void GameOverScreen::Continue() {
  if (mApp)
    mApp->ShowHighScoresAfterGame();
}
