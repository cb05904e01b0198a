// The help pages, opened from the main menu: pages of text and pictures turned with a
// previous and a next button at the bottom, left with a back button to a new main menu.
#pragma once

#include "game/screens/PageScreen.h"

#include <string>
#include <vector>

class HelpScreen : public PageScreen {
public:
  enum ButtonId { kBackButton = 0, kPrevButton = 1, kNextButton = 2 };

  explicit HelpScreen(GameHost* app);

  // Creates the buttons, takes the labels and music from "Screens" and every "Screen" as a
  // page, in file order. Always true.
  bool LoadDefinition(const std::string& path);

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Draw(Lark::Graphics* g) override;
  void ButtonMouseEnter(int id) override;
  void ButtonDepress(int id) override;

  std::vector<ScreenPage> mPages;
  int mCurrentPage = 0;

protected:
  void Continue() override;

private:
  // Previous usable past the first page, next before the last.
  void UpdatePageButtons();
};
