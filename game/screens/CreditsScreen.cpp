/*
 * Builds the credits page from a definition: one back button, the fade-in music and the pages read
 * from the file. Draw shows only the front page over a black fill. Pressing back sets mLeaving,
 * and Continue sends the host back to the main menu.
 */
#include "game/screens/CreditsScreen.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "lark/graphics/Graphics.h"

// One button slot, which LoadDefinition fills under kBackButton.
CreditsScreen::CreditsScreen(GameHost* app) : PageScreen(app) { mButtons.assign(1, nullptr); }

bool CreditsScreen::LoadDefinition(const std::string& path) {
  const PageDefinition definition(mApp, path);
  MakeListButton(kBackButton, 3, definition.Setting("button_text_back"));
  mFadeIn.SetMusic(mApp, definition.Setting("music"));
  mFadeOut.mApp = mApp;
  mPages = ReadScreenPages(definition);
  return true;
}

void CreditsScreen::AttachToManager(Lark::WidgetManager* manager) {
  PageScreen::AttachToManager(manager);
  AddButtons(manager, mButtons);
}

void CreditsScreen::DetachFromManager(Lark::WidgetManager* manager) {
  PageScreen::DetachFromManager(manager);
  RemoveButtons(manager, mButtons);
}

void CreditsScreen::Draw(Lark::Graphics* g) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  // With no pages read, only the black fill and the fades are drawn.
  if (!mPages.empty())
    DrawPage(g, mPages.front(), Res::FONT_DEFAULT, Lark::Color(0, 0, 0, 255));
  DrawFades(g);
}

void CreditsScreen::ButtonMouseEnter(int /*id*/) { PlaySound(Res::SOUND_HIGHLIGHT); }

void CreditsScreen::ButtonDepress(int id) {
  // Presses are ignored while TakesClicks refuses them, and only the back id leaves.
  if (TakesClicks() && id == kBackButton)
    mLeaving = true;
}

void CreditsScreen::Continue() {
  if (mApp)
    mApp->BackToMainMenu();
}
