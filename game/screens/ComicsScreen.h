// The comic pages shown when a career begins: full-screen pictures of one level's story,
// each cross-fading in over the last, with the level's music; then on to the career.
#pragma once

#include "game/screens/PageScreen.h"

#include <string>
#include <vector>

class ComicsScreen : public TurnedPageScreen {
public:
  explicit ComicsScreen(GameHost* app);

  // Keeps the level (0..4; any other reads as 0), creates the buttons and takes the pages
  // and the music of that level from the definition, in file order. A page whose picture is
  // not loaded is left out (reported). Always true.
  bool LoadDefinition(const std::string& path, int level);
  int PageCount() const override { return int(mPages.size()); }

  void Draw(Lark::Graphics* g) override;

  std::string mMusic;
  std::vector<Lark::Image*> mPages; // resources, not owned
  int mLevelId = 0;

protected:
  void Continue() override;
};
