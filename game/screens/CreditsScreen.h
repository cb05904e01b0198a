// The credits, opened from the main menu: one page of text and pictures with a back button to
// a new main menu. Only the first page of the definition is shown.
#pragma once

#include "game/screens/PageScreen.h"

#include <string>
#include <vector>

class CreditsScreen : public PageScreen {
public:
  enum ButtonId { kBackButton = 0 };

  explicit CreditsScreen(GameHost* app);

  // Creates the back button, takes its label and the music from "Screens" and every "Screen"
  // as a page. Always true.
  bool LoadDefinition(const std::string& path);

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Draw(Lark::Graphics* g) override;
  void ButtonMouseEnter(int id) override;
  void ButtonDepress(int id) override;

  std::vector<ScreenPage> mPages;
  const int mCurrentPage = 0;

protected:
  void Continue() override;
};
