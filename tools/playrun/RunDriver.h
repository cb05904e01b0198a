// The scripted player of a recorded run: from start-up through the main menu (a new player
// named by typing), New Game, the comics and the first tutorial to a career day played to
// its end, saved into a slot and continued into the shop, where it closes the window. It
// looks at the game as a player looks at the screen and answers only through the window's
// message queue, so all it does reaches the game, and the recording, as a player's input.
#pragma once

#include "platform/Messages.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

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
  RunDriver(GameApp& app, platform::NullWindowSystem& windows, std::string playerName);
  ~RunDriver();
  RunDriver(const RunDriver&) = delete;
  RunDriver& operator=(const RunDriver&) = delete;

  // Looks at the game after each of its updates and queues the next input when one is due.
  void AfterUpdate();

  // The window has been closed after the shop was reached.
  bool Finished() const { return mClosed; }
  // The run gave up (stuck, or past its time limit); the reason is in the log.
  bool Failed() const { return mFailed; }
  // What it did, a line per step, stamped with the update count.
  std::string mLog;
  // Updates after which the run gives up.
  int mUpdateLimit = 100000;

private:
  void Decide();
  void DecideTutorial(TutorialBoard& tutorial);
  void DecideDay(CareerBoard& board);
  bool Shown(const Lark::Widget* widget) const;
  // Moves to the point, presses and releases the left button there.
  void PostClick(int x, int y);
  // The same as a step of the run: noted, then a look before the next decision.
  void ClickAt(int x, int y, const std::string& what);
  void ClickButton(Lark::ButtonWidget* button, const std::string& what);
  // A visible, enabled button with that label anywhere under the root; null when none.
  Lark::ButtonWidget* FindButton(Lark::WidgetContainer* root, const std::string& label) const;
  void Type(const std::string& text);
  void Post(int delay, uint32_t message, uint32_t wParam, int32_t lParam);
  void Note(const std::string& text);
  void Fail(const std::string& why);
  void Close();

  GameApp& mApp;
  platform::NullWindowSystem& mWindows;
  std::string mPlayerName;
  // Input waiting for its update, in order.
  std::deque<std::pair<int, platform::Message>> mQueue;
  // No new decision before this update.
  int mNextDecision = 0;
  bool mStarted = false;
  bool mNameTyped = false;
  bool mPlayChosen = false;
  bool mSaveAsked = false;
  bool mSaved = false;
  bool mClosed = false;
  bool mFailed = false;
  int mShopSeen = -1;
  // The tutorial's present wait and the update it began.
  std::string mTutorialWait;
  int mTutorialWaitSince = 0;
  const CareerBoard* mPlayerBoard = nullptr;
  std::unique_ptr<balance::GoodPlayer> mPlayer;
};

} // namespace playrun
