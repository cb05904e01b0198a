// The screens this build has: each override makes its screen as the screen flow needs it;
// what is not overridden here is not part of the build (the application shows a
// MissingScreen naming it).
#pragma once

#include "game/app/GameScreens.h"

class BuiltScreens : public GameScreens {
public:
  Lark::Widget* NewHelpScreen(GameApp* app, const std::string& definition) override;
  Lark::Widget* NewCreditsScreen(GameApp* app, const std::string& definition) override;
  Lark::Widget* NewComicsScreen(GameApp* app, int level) override;
  // The shop for the current sub-level, with the current player's bakery and heroine.
  Lark::Widget* NewCareerShop(GameApp* app) override;
  Lark::Widget* NewMainMenu(GameApp* app, const std::vector<std::string>& players,
                            const std::string& currentName) override;
  std::string MainMenuCurrentName(Lark::Widget* menu) override;
  // The pause dialog acting on the board that paused.
  Lark::Dialog* NewOptionsDialog(GameApp* app, PausableBoard* board) override;
  Lark::Widget* NewShopTutorial(GameApp* app) override;
  // A tutorial whose script can be read and played to its end.
  bool HasTutorial(int tutorialIndex) override;
  Lark::Widget* NewTutorialBoard(GameApp* app, int tutorialIndex) override;
};
