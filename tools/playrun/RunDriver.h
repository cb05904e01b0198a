// The scripted player of a recorded run. It plays the run's plan (tools/playrun/Runs.cpp
// lists the runs) for one game start: what it does on the main menu, at a day's start and
// end, in the tutorials and the shop. It looks at the game as a player looks at the screen
// and answers only through the window's message queue, so all it does reaches the game, and
// the recording, as a player's input.
#pragma once

#include "platform/Messages.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CareerBoard;
class GameApp;
class TutorialBoard;
namespace Lark {
class ButtonWidget;
class Widget;
class WidgetContainer;
} // namespace Lark
namespace platform {
class NullWindowSystem;
}
namespace balance {
class GoodPlayer;
}

namespace playrun {

class RunDriver {
public:
  // The plan is the run's name; start counts the run's game starts from 1.
  RunDriver(GameApp& app, platform::NullWindowSystem& windows, std::string plan, int start);
  ~RunDriver();
  RunDriver(const RunDriver&) = delete;
  RunDriver& operator=(const RunDriver&) = delete;

  // Looks at the game after each of its updates and queues the next input when one is due.
  void AfterUpdate();

  // The plan was played to its end (the window closed, or the game quit).
  bool Finished() const { return mFinished; }
  // The run gave up (an unknown plan, stuck, or past its time limit); the reason is in the
  // log.
  bool Failed() const { return mFailed; }
  // What it did, a line per step, stamped with the update count.
  std::string mLog;
  // Each line is also printed as it happens.
  bool mEcho = false;
  // Updates after which the run gives up.
  int mUpdateLimit = 200000;

private:
  // What the plan does at a day.
  enum class DayPlay {
    Win,      // the good player plays it
    Idle,     // nobody plays: the day is lost
    PauseOut, // played a moment, paused, left by Back to Main Menu
  };

  void SetUpPlan(const std::string& plan);
  void Decide();
  void DecideMainMenu(Lark::WidgetContainer* tree);
  void DecideShop();
  void DecideTutorial(TutorialBoard& tutorial);
  void DecideDay(CareerBoard& board);
  DayPlay PlayOfDay() const;
  bool Shown(const Lark::Widget* widget) const;
  // Moves to the point, presses and releases the left button there.
  void PostClick(int x, int y);
  // The same as a step of the run: noted, then a look before the next decision.
  void ClickAt(int x, int y, const std::string& what);
  void ClickButton(Lark::ButtonWidget* button, const std::string& what);
  // A visible, enabled button with that label anywhere under the root; null when none.
  Lark::ButtonWidget* FindButton(Lark::WidgetContainer* root, const std::string& label) const;
  void Type(const std::string& text);
  void PressKey(uint32_t key, const std::string& what);
  void Post(int delay, uint32_t message, uint32_t wParam, int32_t lParam);
  void Note(const std::string& text);
  void Fail(const std::string& why);
  // The plan's end: the window is closed.
  void Close();

  GameApp& mApp;
  platform::NullWindowSystem& mWindows;
  std::string mPlan;
  int mStart;
  std::string mPlayerName = "Tester";
  // Input waiting for its update, in order.
  std::deque<std::pair<int, platform::Message>> mQueue;
  // No new decision before this update.
  int mNextDecision = 0;
  bool mStarted = false;
  bool mClosed = false;
  bool mFinished = false;
  bool mFailed = false;

  // ---- the plan ----
  // The main menu's buttons, a list per visit of the menu, clicked in order; a visit's
  // last click leaves the menu, and the next visit waits for the menu to come back.
  std::deque<std::vector<std::string>> mMenuVisits;
  size_t mMenuStep = 0;
  bool mMenuLeft = false;
  // Tutorials played through before the ones left at once by Back to Main Menu.
  int mTutorialsToPlay = 99;
  // The day's start panel's Save is used on the first day of the run.
  bool mSaveAtStart = false;
  // Won days are saved into the first slot from their end panel.
  bool mSaveWonDays = false;
  // One purchase in the first shop visited.
  bool mBuyInShop = false;
  // How the days are played, by their number in the start (from 1); the last entry holds
  // for the days after it.
  std::deque<DayPlay> mDayPlays = {DayPlay::Win};
  // The start ends at the start panel of this day (counted from 1); 0: never.
  int mCloseAtDayStart = 0;
  // The start ends this many updates into the play of day mCloseInDayNumber.
  int mCloseInDayNumber = 0;
  int mCloseInDay = 0;

  // ---- what happened so far ----
  // Start panels shown, counted over the start: the day's number.
  int mDayNumber = 0;
  bool mAtStartPanel = false;
  int mTutorialsSeen = 0;
  bool mNameTyped = false;
  const Lark::Widget* mSlotsAnswered = nullptr;
  bool mSavedAtStart = false;
  bool mWonDaySaved = false;
  bool mBought = false;
  bool mBuyPressed = false;
  bool mLeavingDay = false;
  int mDayPlaySince = 0;
  const Lark::Widget* mHighScoresSeen = nullptr;
  int mHighScoresSince = 0;
  // The tutorial's present wait and the update it began.
  std::string mTutorialWait;
  int mTutorialWaitSince = 0;
  const TutorialBoard* mTutorialCounted = nullptr;
  const CareerBoard* mPlayerBoard = nullptr;
  const CareerBoard* mStartPanelBoard = nullptr;
  std::unique_ptr<balance::GoodPlayer> mPlayer;
};

} // namespace playrun
