#include "game/app/BuiltScreens.h"

#include "game/app/GameApp.h"
#include "game/screens/ComicsScreen.h"

Lark::Widget* BuiltScreens::NewComicsScreen(GameApp* app, int level) {
  auto* screen = new ComicsScreen(app);
  screen->LoadDefinition("ComicsScreen/comics_screen.xml", level);
  screen->mFadeIn.SetMusic(app, screen->mMusic);
  screen->mFadeOut.mApp = app;
  return screen;
}
