/*
 * Loads and draws the shop tutorial's pages. LoadDefinition fills mPages from the definition's
 * "Screen" children. Draw paints a white board, the goal banner and the current page. Continue
 * hands control back to the host through ShopTutorialDone.
 */
#include "game/screens/ShopTutorialScreen.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/DataError.h"
#include "lark/graphics/Graphics.h"

#include <tinyxml.h>

ShopTutorialScreen::ShopTutorialScreen(GameHost* app) : TurnedPageScreen(app) {}

bool ShopTutorialScreen::LoadDefinition(const std::string& path) {
  const PageDefinition definition(mApp, path);
  CreateButtons("", "", "");
  mPages.clear();
  mCurrentPage = 0;
  mPreviousPage = 0;
  for (const TiXmlElement* child = definition.Screens() ? definition.Screens()->FirstChildElement()
                                                        : nullptr;
       child; child = child->NextSiblingElement()) {
    if (std::string(child->Value()) == "Screen")
      mPages.push_back(ReadScreenPage(*child, path));
  }
  // A definition that has a Screens element but no Screen child is reported as refused data, yet
  // the load still returns true with zero pages.
  if (mPages.empty() && definition.Screens())
    ReportDataRefusal(DataErrorText(path, 0, "Screen", "no page"));
  ChooseShownButton();
  return true;
}

void ShopTutorialScreen::Draw(Lark::Graphics* g) {
  g->SetColor(Lark::Color(255, 255, 255, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  if (Res::IMAGE_BAKERGOAL)
    g->DrawImage(Res::IMAGE_BAKERGOAL, 0, 0);
  if (mCurrentPage >= 0 && mCurrentPage < PageCount())
    DrawPage(g, mPages[size_t(mCurrentPage)], Res::FONT_DIALOG14, Lark::Color(255, 255, 255, 255));
  DrawFades(g);
}

void ShopTutorialScreen::Continue() {
  if (mApp)
    mApp->ShopTutorialDone();
}
