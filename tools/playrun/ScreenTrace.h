// The screens a run went through, as a player would name them: after each update, what is
// shown at the top of the tree (the title screen, the main menu, a dialog by its text, the
// day by its place in the career with its panel, its lives and cash), written down whenever
// it changes, with the update count. A replay that goes astray shows where in this list it
// left the recording; a renamed class leaves it as it was.
#pragma once

#include <string>

class GameApp;

namespace playrun {

class ScreenTrace {
public:
  // True when what is shown changed in this update.
  bool AfterUpdate(GameApp& app);
  std::string mText;

private:
  std::string mLast;
};

} // namespace playrun
