// The panel over the career board at the end of a day: it dims the board and shows the
// day's result, the pictures and texts of the level's panel file for success or failure
// with the day's numbers put in, a continue button and, when the baker goal was reached, a
// save button. The board steps it in its update, draws it after everything else, listens to
// its buttons (the start panel's, reused) and deletes it when the player continues.
#pragma once

#include "game/vizare/LevelPanelFade.h"
#include "game/vizare/ScreenPage.h"

#include <array>
#include <string>
#include <vector>

class ConfigSource;
class GameHost;
class LevelPanelHost;
class MoneyCounter;
struct DayStats;
namespace Lark {
class ButtonWidget;
class Graphics;
class Widget;
} // namespace Lark

class LevelEndPanel {
public:
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = 1;

  LevelEndPanel();
  // Frees the labels and lists, not the buttons (the board's).
  ~LevelEndPanel();
  LevelEndPanel(const LevelEndPanel&) = delete;
  LevelEndPanel& operator=(const LevelEndPanel&) = delete;

  // The panel file of the panel's level (see FindPanelFile), with the application's
  // configuration files and game mode; "" when there is none.
  std::string FindLevelFile(const std::string& fileName) const;
  // Reads the "EndScreenSuccess" and "EndScreenFailed" of the panel's sub-level and the
  // button positions. False, with the panel unchanged, when the file cannot be read; a
  // syntax error ends the reading and keeps what came before it. After a read the dimming
  // in stops at alpha 125.
  bool LoadDefinition(const std::string& fileName);
  bool LoadDefinition(const std::string& fileName, const ConfigSource& config, int mode);

  // Relabels and places the continue button (id 1) and places the save button (id 2),
  // creating them when the board has none, and gives both to the board, hidden. Nothing
  // while the panel has no owner application.
  void CreateButtons();
  // One update of the board: dimming in (then the buttons), then showing.
  void Update();
  // The dimming, then the outcome's content.
  void Draw(Lark::Graphics* g, Lark::Widget* host) const;
  // The item's text with the day's numbers put in (as stored when there are no stats).
  std::string ShownText(const ScreenText& item) const;
  // The cash reached the baker goal: the save button shows.
  bool GoalReached() const;

  // Index kSuccess or kFailure.
  std::array<std::string, 2> mContinueLabels;
  std::string mSaveLabel;
  // The board's buttons (ids 1 and 2), not owned; no save button after a missed goal.
  Lark::ButtonWidget* mContinueButton = nullptr;
  Lark::ButtonWidget* mSaveButton = nullptr;
  // The board's record of the day, and its money counter (cash against the baker goal).
  const DayStats* mStats = nullptr;
  const MoneyCounter* mMoney = nullptr;
  // Dimming in, then showing; the board deletes the panel when the player continues.
  LevelPanelFade mFade;
  GameHost* mApp = nullptr;
  LevelPanelHost* mBoard = nullptr;
  float mSaveX;
  float mSaveY = 530.0f;
  float mContinueX;
  float mContinueY = 530.0f;
  int mLevel = 0;
  int mSubLevelIndex = 0;
  std::array<std::vector<ScreenImage>, 2> mImages;
  std::array<std::vector<ScreenText>, 2> mTexts;
  // kSuccess when the day's cash reached the baker goal, else kFailure.
  int mOutcome = kSuccess;
};
