/*
 * Loads one level's comic pages and music from a page definition and draws the current page,
 * blending it over the previous one while a fade runs. LoadDefinition clears the pages and both
 * page indices, then keeps only the children whose idlevel matches mLevelId. Draw reads
 * mCurrentPage, mPreviousPage and mPageFade to choose what to blend. Continue hands control back
 * through the host's ComicsDone.
 */
#include "game/screens/ComicsScreen.h"

#include "game/base/GameHost.h"
#include "game/data/DataError.h"
#include "lark/graphics/Graphics.h"

#include <tinyxml.h>

ComicsScreen::ComicsScreen(GameHost* app) : TurnedPageScreen(app) {}

bool ComicsScreen::LoadDefinition(const std::string& path, int level) {
  // A level outside 0..4 leaves mLevelId as it was, which is 0 on a new screen, so a second load
  // with level 7 shows the previous level's pages.
  if (level >= 0 && level <= 4)
    mLevelId = level;
  const PageDefinition definition(mApp, path);
  CreateButtons(definition.Setting("button_text_prev"), definition.Setting("button_text_next"),
                definition.Setting("button_text_back"));
  // Cleared before reading so a second load replaces the pages instead of appending. The indices
  // return to the first page because the old ones may be past the new count.
  mPages.clear();
  mMusic.clear();
  mCurrentPage = 0;
  mPreviousPage = 0;
  for (const TiXmlElement* child = definition.Screens() ? definition.Screens()->FirstChildElement()
                                                        : nullptr;
       child; child = child->NextSiblingElement()) {
    const std::string name = child->Value();
    // The same filter applies to Music, so only the chosen level's music is kept. A later matching
    // Music replaces an earlier one.
    if (PageIntAttribute(*child, "idlevel", path) != mLevelId)
      continue;
    if (name == "Screen") {
      if (Lark::Image* image = PageImage(*child, path))
        mPages.push_back(image);
    } else if (name == "Music") {
      mMusic = PageAttribute(*child, "music");
    }
  }
  // An empty list is only reported and the method still returns true. Draw then shows just the
  // black fill, since 0 is not below a count of 0.
  if (mPages.empty())
    ReportDataRefusal(
        DataErrorText(path, 0, "Screen", "no comic page for level " + std::to_string(mLevelId)));
  ChooseShownButton();
  return true;
}

void ComicsScreen::Draw(Lark::Graphics* g) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  const int count = PageCount();
  g->SetColor(Lark::Color(255, 255, 255, 255));
  if (mCurrentPage < count) {
    // With no fade running, or with a previous index that is no longer valid, the current page is
    // drawn alone.
    if (mPageFade == 0.0f || mPreviousPage >= count) {
      g->DrawImage(mPages[size_t(mCurrentPage)], 0, 0);
    } else {
      g->DrawImage(mPages[size_t(mPreviousPage)], 0, 0);
      const bool tinted = g->mTintImages;
      g->mTintImages = true;
      // Alpha is (1 - fade) * 254: a fade of 1 gives 0 (only the previous page shows) and a fade
      // of 0.5 gives 127.
      g->SetColor(Lark::Color(255, 255, 255, int((1.0f - mPageFade) * 254.0f)));
      g->DrawImage(mPages[size_t(mCurrentPage)], 0, 0);
      // The caller's tint flag and opaque white are restored so later drawing is unaffected.
      g->mTintImages = tinted;
      g->SetColor(Lark::Color(255, 255, 255, 255));
    }
  }
  DrawFades(g);
}

void ComicsScreen::Continue() {
  if (mApp)
    mApp->ComicsDone();
}
