/*
 * Makes the screens of this build for the application's screen flow. Each screen that reads a
 * definition is created first, then loaded inside RequireDataFile under that file's name, so a
 * definition that cannot be used is reported by its name; the screen is returned either way. The
 * main menu reads no file: it is sized to the application, or to 800 by 600 when there is none,
 * and handed the player names.
 */
#include "game/app/BuiltScreens.h"

#include "game/app/GameApp.h"
#include "game/data/DataError.h"
#include "game/screens/ComicsScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/ShopCareerScreen.h"
#include "game/screens/ShopTutorialScreen.h"

Lark::Widget* BuiltScreens::NewHelpScreen(GameApp* app, const std::string& definition) {
  auto* screen = new HelpScreen(app);
  RequireDataFile(definition, [&] { return screen->LoadDefinition(definition); });
  return screen;
}

Lark::Widget* BuiltScreens::NewCreditsScreen(GameApp* app, const std::string& definition) {
  auto* screen = new CreditsScreen(app);
  RequireDataFile(definition, [&] { return screen->LoadDefinition(definition); });
  return screen;
}

Lark::Widget* BuiltScreens::NewComicsScreen(GameApp* app, int level) {
  auto* screen = new ComicsScreen(app);
  const std::string file = "ComicsScreen/comics_screen.xml";
  RequireDataFile(file, [&] { return screen->LoadDefinition(file, level); });
  // The fades are wired only after loading: the opening one takes the screen's music and the
  // application, the closing one just the application.
  screen->mFadeIn.SetMusic(app, screen->mMusic);
  screen->mFadeOut.mApp = app;
  return screen;
}

Lark::Widget* BuiltScreens::NewCareerShop(GameApp* app) {
  auto* shop = new ShopCareerScreen(app);
  const std::string file = "ShopCareerScreen/shop_env.xml";
  RequireDataFile(file, [&] { return shop->LoadDefinition(file); });
  // This runs after the definition is read, so the day is set up on a loaded shop.
  shop->SetUpForCurrentDay();
  return shop;
}

Lark::Widget* BuiltScreens::NewMainMenu(GameApp* app, const std::vector<std::string>& players,
                                        const std::string& currentName) {
  auto* menu = new MainMenu(app);
  menu->SetBounds(0, 0, app ? app->mWidth : 800, app ? app->mHeight : 600);
  menu->Setup(players);
  menu->mCurrentPlayerName = currentName;
  return menu;
}

std::string BuiltScreens::MainMenuCurrentName(Lark::Widget* menu) {
  auto* mainMenu = dynamic_cast<MainMenu*>(menu);
  // Any widget that is not a MainMenu, null included, yields an empty name.
  return mainMenu ? mainMenu->mCurrentPlayerName : std::string();
}

Lark::Dialog* BuiltScreens::NewOptionsDialog(GameApp* app, PausableBoard* board) {
  return new OptionsDialog("Pause", "Sugar Loft Options", app, board);
}

// Its fades have no application: the shop's music plays on under it.
Lark::Widget* BuiltScreens::NewShopTutorial(GameApp* app) {
  auto* screen = new ShopTutorialScreen(app);
  const std::string file = "ShopTutorialScreen/screens.xml";
  RequireDataFile(file, [&] { return screen->LoadDefinition(file); });
  return screen;
}
