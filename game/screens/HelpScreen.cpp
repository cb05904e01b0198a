/*
 * Shows help pages one at a time. LoadDefinition makes three list buttons side by side and reads
 * the music and the pages; Draw paints the current page over black. Previous and next move
 * mCurrentPage inside the page range, and UpdatePageButtons disables whichever cannot go further.
 * Back sets mLeaving, and Continue returns to the main menu.
 */
#include "game/screens/HelpScreen.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"

HelpScreen::HelpScreen(GameHost* app) : PageScreen(app) { mButtons.assign(3, nullptr); }

bool HelpScreen::LoadDefinition(const std::string& path) {
  const PageDefinition definition(mApp, path);
  Lark::Image* normal = Res::IMAGE_BUTTON_HS_NORMAL;
  const int width = normal ? normal->GetWidth() : 0;
  const char* labels[3] = {"button_text_back", "button_text_prev", "button_text_next"};
  // Buttons sit one picture width apart from x 3, in id order back, previous, next; a 100 px
  // picture puts them at 3, 103 and 203. The labels array is indexed by id, so it must follow the
  // enum's order.
  for (int id = kBackButton; id <= kNextButton; ++id)
    MakeListButton(id, 3 + id * width, definition.Setting(labels[id]));
  mFadeIn.SetMusic(mApp, definition.Setting("music"));
  mFadeOut.mApp = mApp;
  mPages = ReadScreenPages(definition);
  // Every load starts on the first page and then sets the buttons to match.
  mCurrentPage = 0;
  UpdatePageButtons();
  return true;
}

void HelpScreen::UpdatePageButtons() {
  const int count = int(mPages.size());
  // With one page both buttons are disabled; with none, count - 1 is -1, so both are disabled too.
  Button(kPrevButton)->SetDisabled(mCurrentPage <= 0);
  Button(kNextButton)->SetDisabled(mCurrentPage >= count - 1);
}

void HelpScreen::AttachToManager(Lark::WidgetManager* manager) {
  PageScreen::AttachToManager(manager);
  AddButtons(manager, mButtons);
}

void HelpScreen::DetachFromManager(Lark::WidgetManager* manager) {
  PageScreen::DetachFromManager(manager);
  RemoveButtons(manager, mButtons);
}

void HelpScreen::Draw(Lark::Graphics* g) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  if (mCurrentPage >= 0 && mCurrentPage < int(mPages.size()))
    DrawPage(g, mPages[size_t(mCurrentPage)], Res::FONT_DEFAULT, Lark::Color(0, 0, 0, 255));
  DrawFades(g);
}

void HelpScreen::ButtonMouseEnter(int /*id*/) { PlaySound(Res::SOUND_HIGHLIGHT); }

void HelpScreen::ButtonDepress(int id) {
  if (!TakesClicks())
    return;
  if (id == kBackButton) {
    mLeaving = true;
    return;
  }
  // The range checks hold even if a press arrives from a button meant to be disabled.
  if (id == kPrevButton && mCurrentPage > 0)
    --mCurrentPage;
  else if (id == kNextButton && mCurrentPage < int(mPages.size()) - 1)
    ++mCurrentPage;
  UpdatePageButtons();
}

void HelpScreen::Continue() {
  if (mApp)
    mApp->BackToMainMenu();
}
