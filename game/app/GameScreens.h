// The screens and boards the application creates, behind one interface: each operation makes
// a new screen set up as the screen flow needs it, or returns null when that screen is not
// part of the build, and the application then shows a MissingScreen naming it. Screens own
// nothing of the application; the application owns the widgets returned.
#pragma once

#include <string>
#include <vector>

class GameApp;
class PausableBoard;

namespace Lark {
class Dialog;
class Widget;
} // namespace Lark

class GameScreens {
public:
  virtual ~GameScreens() = default;

  // A main menu filled with the player names and the current player's name.
  virtual Lark::Widget* NewMainMenu(GameApp* /*app*/, const std::vector<std::string>& /*players*/,
                                    const std::string& /*currentName*/) {
    return nullptr;
  }
  // The name the player chose in the menu.
  virtual std::string MainMenuCurrentName(Lark::Widget* /*menu*/) { return std::string(); }
  // Help and credits pages from their definition files.
  virtual Lark::Widget* NewHelpScreen(GameApp* /*app*/, const std::string& /*definition*/) {
    return nullptr;
  }
  virtual Lark::Widget* NewCreditsScreen(GameApp* /*app*/, const std::string& /*definition*/) {
    return nullptr;
  }
  // The comic pages of a level (with their music); the shop tutorial pages; the career shop.
  virtual Lark::Widget* NewComicsScreen(GameApp* /*app*/, int /*level*/) { return nullptr; }
  virtual Lark::Widget* NewShopTutorial(GameApp* /*app*/) { return nullptr; }
  virtual Lark::Widget* NewCareerShop(GameApp* /*app*/) { return nullptr; }
  // Whether the tutorial index names a scripted tutorial.
  virtual bool HasTutorial(int /*tutorialIndex*/) { return false; }
  // The tutorial board of that index with its script, room, heroine and seats loaded.
  virtual Lark::Widget* NewTutorialBoard(GameApp* /*app*/, int /*tutorialIndex*/) {
    return nullptr;
  }
  // The options and pause dialog acting on the paused board.
  virtual Lark::Dialog* NewOptionsDialog(GameApp* /*app*/, PausableBoard* /*board*/) {
    return nullptr;
  }
};
