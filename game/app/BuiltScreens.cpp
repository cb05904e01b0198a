#include "game/app/BuiltScreens.h"

#include "game/app/GameApp.h"
#include "game/screens/ComicsScreen.h"
#include "game/screens/ShopCareerScreen.h"

Lark::Widget* BuiltScreens::NewComicsScreen(GameApp* app, int level) {
  auto* screen = new ComicsScreen(app);
  screen->LoadDefinition("ComicsScreen/comics_screen.xml", level);
  screen->mFadeIn.SetMusic(app, screen->mMusic);
  screen->mFadeOut.mApp = app;
  return screen;
}

Lark::Widget* BuiltScreens::NewCareerShop(GameApp* app) {
  auto* shop = new ShopCareerScreen(app);
  shop->LoadDefinition("ShopCareerScreen/shop_env.xml");
  shop->SetUpForCurrentDay();
  return shop;
}
