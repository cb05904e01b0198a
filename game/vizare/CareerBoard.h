// The widget on which one working day of the career is played. It owns the heroine, the room
// with its machines, the customers, the money counter and the day clock, turns the player's
// clicks into tasks for the heroine and applies a task when she arrives, keeps the day's
// money and statistics, draws the scene and the HUD, opens the level start and end panels
// and decides when the day ends. The application fills it for the current day and takes
// over again when its closing fade has run.
#pragma once

#include "game/base/FrameClock.h"
#include "game/base/ScreenFader.h"
#include "game/vizare/CustomerBoard.h"
#include "game/vizare/CustomerManager.h"
#include "game/vizare/DayStats.h"
#include "game/vizare/Heroine.h"
#include "game/vizare/HeroineTasks.h"
#include "game/vizare/LevelEnvironment.h"
#include "game/vizare/LevelPanelHost.h"
#include "game/vizare/MoneyCounter.h"
#include "game/vizare/PausableBoard.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/Widget.h"

#include <string>
#include <utility>
#include <vector>

class Customer;
class CustomerCatalog;
class Equipment;
class GameData;
class GameHost;
class Gnome;
class LevelEndPanel;
class LevelStartPanel;
class PlayerProfile;
class Zeri;
class ZeriCatalog;
namespace Lark {
class ButtonWidget;
class Graphics;
class WidgetManager;
} // namespace Lark

// The "Baker Goal" picture that grows, stays and fades out once the day's goal is reached.
struct GoalBanner {
  bool mSoundPlayed = false;
  bool mDone = false;
  float mDuration = 2.0f;
  float mElapsed = 0.0f;
};

class CareerBoard : public Lark::Widget,
                    public Lark::ButtonListener,
                    public CustomerBoard,
                    public PausableBoard,
                    public LevelPanelHost {
public:
  // The last board constructed.
  static CareerBoard* sInstance;

  CareerBoard();
  ~CareerBoard() override;
  CareerBoard(const CareerBoard&) = delete;
  CareerBoard& operator=(const CareerBoard&) = delete;

  // Fills the board for the game data's current day and player: the heroine, the room with
  // the player's upgrades, the arrivals and seats, the goals and lives. The host (optional)
  // plays the day's music. The application and the balance simulation both set a day up
  // through this, so both play the same day.
  void SetUpDay(GameData& data, GameHost* musicHost);

  // ---- widget ----
  // The first attach creates the menu button; every attach adds it to the manager.
  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  // One step of the day.
  void Update() override;
  void Draw(Lark::Graphics* g) override;
  // Escape opens the pause dialog; every other key is ignored.
  void KeyDown(int key) override;
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y, int clickCode) override;
  void MouseUp(int x, int y, int clickCode) override;
  // Id 0 the menu button, 1 the panels' play or continue button, 2 the save button.
  void ButtonDepress(int id) override;

  // ---- clicks and tasks (the rules are HeroineTasks') ----
  // The task rules on this board's bakery, keeping the day's statistics.
  HeroineTasks& Tasks() { return mTasks; }
  // Turns a click into a task for the idle heroine.
  void DispatchClick(int x, int y) { Tasks().Dispatch(x, y); }
  // Applies the task she has arrived with.
  virtual void OnHeroineArrived(HeroineTask task) { Tasks().Arrive(task); }
  // Sends her to the first node within 70 pixels of the point; none in range, no walk.
  void FloorWalk(float x, float y) { Tasks().FloorWalk(x, y); }
  bool HeroineIdle() const { return mHeroine->mTask.mWalkState == 0; }

  // ---- the day ----
  void DrawBetweenLayers(int layer, Lark::Graphics* g);
  // The goal banner's end, the closing sign, the panels and the fades: stepped first in each
  // update (also while paused), drawn by Draw.
  void StepScreenState();
  void DrawHud(Lark::Graphics* g);
  void DrawGoalBanner(Lark::Graphics* g);
  // False when there is no banner; true when the goal is not reached, or the banner has run.
  bool GoalBannerFinished() const;
  void OpenStartPanel();
  // Settles the day (leftover cakes, the day's cash) and opens the end panel.
  void EndOfDay();
  void CloseEndPanel(int choice = 0);
  // Opens the pause dialog; false when none could be opened.
  bool OpenOptions(bool fromMenuButton);

  // ---- LevelPanelHost ----
  Lark::ButtonListener* GetPanelButtonListener() override { return this; }
  void KeepPanelButton(int id, Lark::ButtonWidget* button) override;
  void StartPlay() override;

  // ---- CustomerBoard ----
  std::vector<Zeri*> CollectDisplayedCakes() override;
  void OpenDoors() override;
  bool HasMachineOfType(int type) const override;
  void RefreshHover() override;
  // The gnomes of the day's visits look for a cake on the room's machines.
  std::vector<Equipment*> Machines() override { return mEnvironment.mObjects; }

  // ---- PausableBoard ----
  void RestartClock() override;
  void SetOptionsOpen(bool open) override {
    mPanelOpen = open;
    mPaused = open;
  }
  void ShowMenuButton() override;
  void SetQuitToMenu() override { mQuitToMenu = true; }
  void StartLeaving(int startAlpha) override;

  std::vector<Lark::Widget*> mFaderWidgets;
  // A click made while she walks; one on a customer or her payment moves with her.
  using QueuedClick = ::QueuedClick;
  // The queued click's point now: moved as far as its customer has moved, while she is still
  // in the room.
  std::pair<float, float> ClickPoint(const QueuedClick& click) { return Tasks().ClickPoint(click); }
  std::vector<QueuedClick> mClickQueue;
  FrameClock mClock;
  ZeriCatalog* mCatalog = nullptr;
  MoneyCounter* mMoney = nullptr;
  Heroine* mHeroine = nullptr;
  LevelEnvironment mEnvironment;
  CustomerManager mCustomers;
  std::vector<Zeri*> mCakesInPlay;
  LevelStartPanel* mStartPanel = nullptr;
  LevelEndPanel* mEndPanel = nullptr;
  GoalBanner* mGoalBanner = nullptr;
  bool mPanelOpen = true;
  bool mQuitToMenu = false;
  int mMouseX = 0;
  int mMouseY = 0;
  bool mLeftHeld = false;
  bool mRightHeld = false;
  bool mMiddleHeld = false;
  float mFrameTime = 0;
  float mUiFrameTime = 0;
  float mDayLength = 0;
  DayStats mDayStats;
  int mLives = 0;
  ScreenFadeOut mCloseFade;
  ScreenFadeIn mOpenFade;
  float mIntroTimer = 2.0f;
  bool mBlinkPhase = true;
  float mBlinkTimer = 0;
  bool mDayClosed = false;
  Lark::ButtonWidget* mPanelButton1 = nullptr;
  Lark::ButtonWidget* mPanelButton2 = nullptr;
  Lark::ButtonWidget* mMenuButton = nullptr;
  std::string mSubLevelName;
  bool mGoalReached = false;
  float mPulsePeriod = 1.0f;
  float mPulseTime = 0;
  int mPulseAlpha = 255;
  // The day's end has been handed to the application (once).
  bool mHandedOver = false;
  // The start panel has closed and the day runs; and the arrival level then had scripted
  // customers (only such a day ends early, once they have all come and gone).
  bool mPlayStarted = false;
  bool mScriptedDay = false;
  // The options dialog is open: the whole board stands still until it closes.
  bool mPaused = false;
  // After the parts they work on.
  HeroineTasks mTasks;

protected:
  // The current player's profile values the board books the day into; null without game
  // data.
  PlayerProfile* Player() const;
  void PlaySound(int soundId) const;
};
