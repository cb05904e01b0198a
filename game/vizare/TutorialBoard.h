// The scripted tutorial that comes before some career days: the bakery of a day (heroine,
// customers, machines, money) driven by a script of events that brings customers, shows
// text boxes and pulsing arrows, and waits for a timer, a click in a rectangle or a click on
// a customer. Only the clicks the script waits for reach the bakery (once the script has run
// out, every click does). The tutorial ends when the player collects a customer's payment:
// the board fades out and hands back to the application.
#pragma once

#include "game/base/FrameClock.h"
#include "game/base/ScreenFader.h"
#include "game/vizare/CustomerBoard.h"
#include "game/vizare/CustomerManager.h"
#include "game/vizare/Heroine.h"
#include "game/vizare/HeroineTasks.h"
#include "game/vizare/LevelEnvironment.h"
#include "game/vizare/MoneyCounter.h"
#include "game/vizare/PausableBoard.h"
#include "game/vizare/TutorialScript.h"
#include "lark/graphics/TextPicture.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/Widget.h"

#include <string>
#include <utility>
#include <vector>

class ConfigSource;
class GameHost;
class ZeriCatalog;
namespace Lark {
class ButtonWidget;
class Graphics;
class Image;
class XMLItem;
} // namespace Lark

// A text box or an arrow the script puts on the board; it fades in over mFadeTime, stays,
// and fades out when the script removes it.
class TutorialOverlay {
public:
  enum Kind { TEXT_BOX = 0, ARROW = 1 };
  enum State { FADING_IN = 0, SHOWN = 1, FADING_OUT = 2, FINISHED = 3 };

  // trunc(mElapsed / mFadeTime x 255).
  int Alpha() const;
  // A text box stretched into mRect with its text wrapped inside; an arrow drawn at the
  // rectangle's corner, rotated by mAngle about its own centre. With useOwnAlpha the
  // overlay's alpha tints it; without, the caller's tint applies.
  void Draw(Lark::Graphics* g, Lark::Widget* host, bool useOwnAlpha) const;

  float mFadeTime = 0.5f;
  float mElapsed = 0;
  Lark::Image* mImage = nullptr;
  Lark::Rect mRect;
  // Radians.
  float mAngle = 0;
  std::string mText;
  int mId = 0;
  int mKind = TEXT_BOX;
  int mState = FADING_IN;
  // The wrapped text as last drawn, drawn again while nothing of it changes.
  mutable Lark::TextPicture mTextPicture;
};

class TutorialBoard : public Lark::Widget,
                      public Lark::ButtonListener,
                      public CustomerBoard,
                      public PausableBoard {
public:
  // The walk-graph point the heroine goes to for every customer.
  static constexpr int kCustomerWalkPoint = 11;
  static constexpr float kNoTimer = -1000000.0f;

  explicit TutorialBoard(GameHost* app);
  // Deletes the overlays, the pause button, the cake in the heroine's hands and, through the
  // room and the customer manager, the machines, their cakes and the customers.
  ~TutorialBoard() override;

  // Reads the script of the tutorial with that id through the index; false (the script
  // empty) when there is none or it is refused.
  bool LoadScript(const std::string& indexFile, int id);
  bool LoadScript(const ConfigSource& config, const std::string& indexFile, int id);
  static TutorialEvent ParseEvent(const Lark::XMLItem& item) { return ParseTutorialEvent(item); }

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Update() override;
  void Draw(Lark::Graphics* g) override;
  // Escape pauses into the options dialog; other keys do nothing.
  void KeyDown(int key) override;
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y, int clickCode) override;
  void MouseUp(int x, int y, int clickCode) override;
  void ButtonDepress(int id) override;

  // The task rules on this board's bakery: she goes to kCustomerWalkPoint for every
  // customer, a payment brings no tip and no day statistics are kept.
  HeroineTasks& Tasks() { return mTasks; }
  // Applies the heroine's task when she arrives; a collected payment ends the tutorial.
  void OnHeroineArrived(HeroineTask task);
  // Slips the heroine in after layer 0 when she stands high in the room (y up to 420),
  // after layer 1 otherwise.
  void DrawBetweenLayers(int layer, Lark::Graphics* g);
  // Runs one event of the script.
  void RunEvent(const TutorialEvent& event);
  // The script has run out and waits for nothing: every click counts.
  bool ScriptDone() const { return mScript.empty() && mAdvance && !mStartPending; }

  // CustomerBoard
  std::vector<Zeri*> CollectDisplayedCakes() override;
  void OpenDoors() override;
  bool HasMachineOfType(int type) const override;
  void RefreshHover() override;
  std::vector<Equipment*> Machines() override { return mEnvironment.mObjects; }

  // PausableBoard
  void RestartClock() override;
  void SetOptionsOpen(bool open) override { mOptionsOpen = open; }
  void ShowMenuButton() override {}
  void SetQuitToMenu() override { mQuitToMenu = true; }
  void StartLeaving(int startAlpha) override;

  GameHost* mApp = nullptr;
  std::vector<Lark::Widget*> mFaderWidgets;
  // Clicks made while the heroine walks, oldest first.
  std::vector<QueuedClick> mClickQueue;
  FrameClock mClock;
  ZeriCatalog* mCatalog = nullptr;
  MoneyCounter mMoney;
  Heroine mHeroine;
  LevelEnvironment mEnvironment;
  CustomerManager mCustomers;
  std::vector<Zeri*> mCakesInPlay;

  bool mStartPending = true;
  bool mFinishing = false;
  int mMouseX = 0;
  int mMouseY = 0;
  bool mLeftHeld = false;
  bool mRightHeld = false;
  bool mMiddleHeld = false;
  float mFrameTime = 0;
  float mDayLength = 0;
  ScreenFadeOut mCloseFade;
  ScreenFadeIn mOpenFade;
  // Never shown; the tutorial pauses with Escape.
  Lark::ButtonWidget* mPauseButton = nullptr;
  std::string mMusic;
  // The remaining events; the next one is the last.
  std::vector<TutorialEvent> mScript;
  // Owned, in creation order.
  std::vector<TutorialOverlay*> mOverlays;
  bool mAdvance = false;
  float mTimer = kNoTimer;
  Lark::Rect mClickRect;
  int mAwaitedCustomer = -1;
  Lark::Image* mTextBoxImage = nullptr;
  Lark::Image* mArrowImage = nullptr;
  int mPulseAlpha = 255;
  float mPulseTime = 0;
  float mPulseStep = 0.03f;
  bool mPulseRising = false;
  // The options dialog is open: the clock stands and the application is muted.
  bool mOptionsOpen = false;
  // The player left for the main menu from the options dialog.
  bool mQuitToMenu = false;
  // The application has been told the tutorial is over.
  bool mHandedBack = false;
  // The script's last customer; it comes again when it left unpaid while the script still
  // needs a customer, so the tutorial can always end.
  TutorialEvent mLastCustomer;
  bool mHasLastCustomer = false;
  // After the parts they work on.
  HeroineTasks mTasks;

private:
  // Whether a click there is the one the script waits for.
  bool InAwaitedArea(float x, float y);
  void OpenOptions();
  void UpdateOverlays();
  void UpdatePulse();
};
