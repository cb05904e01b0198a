// The pages that show how the career shop works, before the shop of the first level's second
// day: text and pictures over the goal banner, turned like the comics. It leaves the running
// music alone.
#pragma once

#include "game/screens/PageScreen.h"

#include <string>
#include <vector>

class ShopTutorialScreen : public TurnedPageScreen {
public:
  explicit ShopTutorialScreen(GameHost* app);

  // Creates the unlabelled buttons and reads every "Screen" as a page, in file order.
  // Always true.
  bool LoadDefinition(const std::string& path);
  int PageCount() const override { return int(mPages.size()); }

  void Draw(Lark::Graphics* g) override;

  std::vector<ScreenPage> mPages;

protected:
  void Continue() override;
};
