// The panel over the career board before a day begins: it dims the board, shows the day's
// goals with the pictures and texts of the level's panel file and waits for its play button;
// after that is pressed it brightens the board again and hands over to the board, which
// starts the day and deletes the panel. Not a widget: the board steps it in its update,
// draws it after everything else and listens to its buttons, which it keeps after the panel
// is gone.
#pragma once

#include "game/base/ScreenFader.h"
#include "game/vizare/LevelPanelFade.h"
#include "game/vizare/ScreenPage.h"

#include <string>
#include <vector>

class ConfigSource;
class GameHost;
class LevelPanelHost;
namespace Lark {
class ButtonWidget;
class Graphics;
class Widget;
} // namespace Lark

class LevelStartPanel {
public:
  LevelStartPanel();
  // Releases the texts, pictures, labels and fades; the buttons are the board's.
  ~LevelStartPanel();
  LevelStartPanel(const LevelStartPanel&) = delete;
  LevelStartPanel& operator=(const LevelStartPanel&) = delete;

  // Reads the "StartScreen" of the panel's level (mLevel) and sub-level (mSubLevelIndex)
  // from the level's panel file, which the given file names (see FindPanelFile), with the
  // application's configuration files and game mode. A missing or broken file leaves an
  // empty panel, with a report. The dimming in then stops at alpha 125 and the dim-out
  // starts there. Always true.
  bool LoadDefinition(const std::string& fileName);
  bool LoadDefinition(const std::string& fileName, const ConfigSource& config, int mode);

  // Creates the play button (id 1, replacing the one the board kept) at the play position
  // and the save button (id 2) at the save position, both hidden until the panel shows, and
  // gives both to the board. Nothing while the panel has no owner application.
  void CreateButtons();
  // One update of the board: dimming in (then the buttons), showing, or dimming out (then
  // the day starts, and the board deletes the panel).
  void Update();
  // The play button was pressed: the buttons go and the dim-out begins.
  void Leave() { mFade.mState = LevelPanelFade::kLeaving; }
  // The buttons show: the dimming in is over and play was not pressed yet.
  bool Showing() const { return mFade.mState == LevelPanelFade::kShowing; }
  // The dimming, and the pictures and texts while showing; the host widget draws the text
  // lines.
  void Draw(Lark::Graphics* g, Lark::Widget* host) const;
  // The item's text with "[%BAKER_GOAL]" and then "[%MASTER_BAKER_GOAL]" replaced (the first
  // of each).
  std::string ShownText(const ScreenText& item) const;

  std::string mPlayLabel;
  std::string mSaveLabel;
  // The board's buttons (ids 1 and 2), not owned.
  Lark::ButtonWidget* mPlayButton = nullptr;
  Lark::ButtonWidget* mSaveButton = nullptr;
  LevelPanelFade mFade;
  // Brightens the board from 125 as the panel leaves.
  ScreenFadeIn mDimOut;
  GameHost* mApp = nullptr;
  // The board that opened the panel: it keeps the buttons and starts the day.
  LevelPanelHost* mBoard = nullptr;
  float mPlayX;
  float mPlayY = 530.0f;
  // Where the save button stands: a fixed place under the panel's texts, whatever the level
  // file says ("x_save" and "y_save" place the end panel's).
  float mSaveX;
  float mSaveY = 480.0f;
  int mMasterGoal = 0;
  int mBakerGoal = 0;
  // The level index, and the sub-level counted from 0, whose screen is shown.
  int mLevel = 0;
  int mSubLevelIndex = 0;
  std::vector<ScreenImage> mImages;
  std::vector<ScreenText> mTexts;
};
