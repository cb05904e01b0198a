/*
 * Runs one day of the career on a board widget. SetUpDay loads the heroine, customers, room and
 * upgrades from the game data. Update advances the clock, customers, machines and heroine each
 * frame, and Draw paints the room, customers, HUD, panels and fades. A day passes through an intro
 * countdown, the start panel and play, then ends either at the end panel or with a direct close.
 * CloseEndPanel and StartLeaving set mDayClosed, and once the close fade expires the host is told
 * exactly once, guarded by mHandedOver.
 */
#include "game/vizare/CareerBoard.h"

#include "game/data/DataError.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/GameData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/UpgradesFile.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/Customer.h"
#include "game/vizare/LevelEndPanel.h"
#include "game/vizare/LevelStartPanel.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/Equipment.h"
#include "game/vizare/machines/ZeriOven.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdio>

// Set by each constructor, and cleared only by the destructor of the board it points at.
CareerBoard* CareerBoard::sInstance = nullptr;

namespace {

constexpr int kEscape = 27;
constexpr int kOptionsDialog = 9;
const Lark::Color kOpaqueWhite(255, 255, 255, 255);

GameHost* Host() { return GetGameHost(); }

Lark::LarkAppBase* App() {
  GameHost* host = Host();
  return host ? host->GetApp() : nullptr;
}

GameData* Data() {
  GameHost* host = Host();
  return host ? host->GetGameData() : nullptr;
}

int GameMode() {
  GameData* data = Data();
  return data ? data->mMode : 0;
}

void DrawShadowedText(Lark::Graphics* g, const std::string& text, int x) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->DrawString(text, x + 1, 591);
  g->SetColor(kOpaqueWhite);
  g->DrawString(text, x, 590);
}

} // namespace

// mTasks dereferences mMoney and mHeroine, so both must come before it in the class's declaration
// order.
CareerBoard::CareerBoard()
    : mMoney(new MoneyCounter), mHeroine(new Heroine),
      mTasks(*mHeroine, mEnvironment, mCustomers, *mMoney, mCakesInPlay, mClickQueue, &mCatalog) {
  mTasks.mStats = &mDayStats;
  mHeroine->mArrivalCallback = [this](HeroineTask task) { OnHeroineArrived(task); };
  mGoalBanner = new GoalBanner;
  mEnvironment.mHeroine = mHeroine;
  mCustomers.mBoard = this;
  mClock.mHandFrozen = true;
  if (Res::IMAGE_READYCIRCLE) {
    Res::IMAGE_READYCIRCLE->mNumRows = 16;
    Res::IMAGE_READYCIRCLE->mNumCols = 1;
  }
  sInstance = this;
}

CareerBoard::~CareerBoard() {
  // A cake still in her hands belongs to nobody else.
  delete mHeroine->mTask.mZeri;
  mHeroine->mTask.mZeri = nullptr;
  mHeroine->ClearPathAndAnimations();
  delete mHeroine;
  delete mStartPanel;
  delete mEndPanel;
  // The panel buttons are owned by the board; each is taken off the manager before it is deleted.
  for (Lark::ButtonWidget* button : {mMenuButton, mPanelButton1, mPanelButton2}) {
    if (button && mManager)
      mManager->RemoveWidget(button);
    delete button;
  }
  mMoney->mTexts.clear();
  delete mMoney;
  delete mGoalBanner;
  for (Zeri* cake : mCakesInPlay)
    delete cake;
  mCakesInPlay.clear();
  if (sInstance == this)
    sInstance = nullptr;
}

PlayerProfile* CareerBoard::Player() const {
  GameData* data = Data();
  return data ? &data->GetCurrentPlayer() : nullptr;
}

void CareerBoard::PlaySound(int soundId) const {
  if (GameHost* host = Host())
    host->PlaySample(soundId);
}

// Must run before play: it sets the day length, the clock's turn period and the catalogues that
// Update and StartPlay read.
void CareerBoard::SetUpDay(GameData& data, GameHost* musicHost) {
  const SubLevel day = data.GetCurrentSubLevel();
  const CareerLevel* level = data.mLevel >= 0 && size_t(data.mLevel) < data.mCareerLevels.size()
                                 ? &data.mCareerLevels[size_t(data.mLevel)]
                                 : nullptr;
  PlayerProfile& player = data.GetCurrentPlayer();
  ConfigSource& config = data.GetConfig();

  mDayLength = float(day.mEndTime);
  mClock.mTurnPeriod = float(day.mEndTime);
  mSubLevelName = day.mName;
  mCatalog = &data.mZeriCatalog;
  // Each file the day is built from must be usable: one that is not ends the game with the
  // fatal box naming it, instead of a day played in an empty or half-read room.
  RequireDataFile(day.mHeroineFile,
                  [&] { return mHeroine->Load(config, day.mHeroineFile.c_str(), ""); });
  mEnvironment.mCatalog = &data.mZeriCatalog;
  mCustomers.mCatalog = &data.mCustomerCatalog;
  if (level) {
    RequireDataFile(level->mCustomersFile,
                    [&] { return mCustomers.LoadLevels(config, level->mCustomersFile); });
    // The arrival level is chosen by the day's id, after the level's customers file has been read.
    mCustomers.SelectLevelById(day.mId);
    RequireDataFile(level->mPathsFile,
                    [&] { return mCustomers.LoadSeats(config, level->mPathsFile); });
  }
  RequireDataFile(day.mEquipmentFile,
                  [&] { return mEnvironment.Load(config, day.mEquipmentFile, true); });
  // A level without an upgrades file applies the player's upgrades against a default-constructed
  // UpgradesFile.
  UpgradesFile upgrades;
  if (level && !level->mUpgradesFile.empty())
    RequireDataFile(level->mUpgradesFile,
                    [&] { return upgrades.Load(level->mUpgradesFile, config); });
  mEnvironment.ApplyUpgrades(player.mUpgrades, upgrades, true);
  mEnvironment.PruneUnavailable();
  // Each of the player's upgrades loses its flash mark once it has been applied here.
  for (OwnedUpgrade& upgrade : player.mUpgrades)
    upgrade.mFlash = false;
  mMoney->mMasterGoal = day.mMasterGoal;
  mMoney->mBakerGoal = day.mBakerGoal;
  mLives = player.mLives;
  // The open fade's music and the close fade's host are set only when a host is passed and the day
  // names a track.
  if (musicHost && !day.mMusic.empty()) {
    mOpenFade.SetMusic(musicHost, day.mMusic);
    mCloseFade.mApp = musicHost;
  }
  mEnvironment.MoveCasesAndTrashFirst();
}

// ---- widget ----

void CareerBoard::AttachToManager(Lark::WidgetManager* manager) {
  Lark::Widget::AttachToManager(manager);
  // The menu button is created on the first attach and added to every manager after that. It
  // starts hidden until StartPlay shows it.
  if (!mMenuButton) {
    mMenuButton = new Lark::ButtonWidget(0, this);
    mMenuButton->mLabel = "";
    mMenuButton->mButtonImage = Res::IMAGE_BUTTON_MENU;
    mMenuButton->mOverImage = Res::IMAGE_BUTTON_MENU_HL;
    mMenuButton->mDownImage = Res::IMAGE_BUTTON_MENU_HL;
    mMenuButton->SetColor(0, Lark::Color(25, 95, 255));
    mMenuButton->SetColor(1, Lark::Color(133, 170, 255));
    mMenuButton->SetHandCursor(true);
    const int w = Res::IMAGE_BUTTON_MENU ? Res::IMAGE_BUTTON_MENU->GetWidth() : 0;
    const int h = Res::IMAGE_BUTTON_MENU ? Res::IMAGE_BUTTON_MENU->GetHeight() : 0;
    // Centred on (67, 573) by the image's size; with no image it is a zero-size button at that
    // point.
    mMenuButton->SetBounds(67 - w / 2, 573 - h / 2, w, h);
    mMenuButton->SetVisible(false);
  }
  if (manager)
    manager->AddWidget(mMenuButton);
  // Listed so the fades step it; DetachFromManager empties the list.
  mFaderWidgets.push_back(mMenuButton);
}

void CareerBoard::DetachFromManager(Lark::WidgetManager* manager) {
  Lark::Widget::DetachFromManager(manager);
  if (manager)
    for (Lark::ButtonWidget* button : {mMenuButton, mPanelButton1, mPanelButton2})
      if (button)
        manager->RemoveWidget(button);
  mFaderWidgets.clear();
}

void CareerBoard::Update() {
  Lark::Widget::Update();
  Invalidate();
  StepScreenState();
  // Returning early skips the clock tick, so no day time is counted while paused.
  if (mPaused) {
    // Nobody walks, works or is served while the options dialog is open.
    mFrameTime = 0;
    mCustomers.Arrange();
    return;
  }

  // Once the day is settled she does no more work.
  const bool settled = mEndPanel || mDayClosed;
  // A held button walks her on toward the mouse once she is idle.
  if (mLeftHeld && HeroineIdle() && !settled) {
    FloorWalk(float(mMouseX), float(mMouseY));
    mLeftHeld = false;
  }
  if (!settled)
    mHeroine->StepWalk();

  // During the intro and the start panel, the tick feeds only mUiFrameTime, which drives the
  // pulse, the blink and the countdown.
  if (mIntroTimer == 0 && !mStartPanel)
    mFrameTime = mClock.Tick();
  else
    mUiFrameTime = mClock.Tick();

  // The intro pulse and blink show what the last purchases changed.
  if (mIntroTimer != 0) {
    mPulseTime += mUiFrameTime;
    if (mPulseTime > mPulsePeriod)
      mPulseTime = 0;
    // The alpha is the distance from mid-period, scaled so that the ends of the period give 255
    // and the middle gives 0. With a 1-second period at 0.1 s, the distance is 0.4 and 0.4 * 510 =
    // 204.
    const float half = 0.5f * mPulsePeriod;
    const float distance = half > mPulseTime ? half - mPulseTime : mPulseTime - half;
    mPulseAlpha = std::clamp(int(distance / mPulsePeriod * 510.0f), 0, 255);
    // The blink phase flips after every quarter second of UI time.
    if (mBlinkTimer < 0.25f) {
      mBlinkTimer += mUiFrameTime;
    } else {
      mBlinkPhase = !mBlinkPhase;
      mBlinkTimer = 0;
    }
  }

  // The intro counts down once the day has faded in; the start panel opens at a pulse peak.
  if (mOpenFade.IsExpired()) {
    // At exactly 2.0, the first countdown step after the fade also freezes the clock hand.
    if (mIntroTimer == 2.0f) {
      mIntroTimer -= mUiFrameTime;
      mClock.mHandFrozen = true;
    } else if (mIntroTimer != 0) {
      mIntroTimer -= mUiFrameTime;
      // A timer landing on exactly 0 would read as "intro over" without opening the panel, so it
      // is pushed to -1.
      if (mIntroTimer == 0)
        mIntroTimer -= 1.0f;
    }
    // The panel waits for a full-alpha pulse, so the timer may stay negative for several frames.
    if (mIntroTimer < 0 && mPulseAlpha == 255) {
      mIntroTimer = 0;
      mBlinkPhase = false;
      OpenStartPanel();
      mClock.mElapsed = 0;
      mEnvironment.PurgeRetiredAnimations();
    }
  }

  mHeroine->Update(mFrameTime);

  // Customers keep being updated after closing time until the last one leaves. Their losses are
  // added to the day's stats and taken off the cash.
  if (mClock.mElapsed <= mDayLength || !mCustomers.mCustomers.empty()) {
    const CustomerLosses losses = mCustomers.Update(mFrameTime, mCatalog, mMoney);
    mDayStats.mMoneyLost = int(float(mDayStats.mMoneyLost) + losses.mMoney);
    mDayStats.mCustomersLost = int(float(mDayStats.mCustomersLost) + losses.mCustomers);
    mMoney->Deduct(int(losses.mMoney));
  }
  mMoney->Update(mFrameTime);
  mEnvironment.Update(mFrameTime, mCakesInPlay);

  if (mGoalReached && mGoalBanner) {
    mGoalBanner->mElapsed += mFrameTime;
    if (!mGoalBanner->mSoundPlayed) {
      mGoalBanner->mSoundPlayed = true;
      PlaySound(Res::SOUND_BAKERGOALREACHED);
    }
  }
  // Once freed, the banner stays null for the board's life; the checks below treat a missing
  // banner as finished.
  if (mGoalBanner && mGoalBanner->mElapsed > mGoalBanner->mDuration) {
    delete mGoalBanner;
    mGoalBanner = nullptr;
  }

  // Clicks made during a walk, oldest first, once she is idle.
  Tasks().StepQueue(!settled);

  // Only mode 0 days settle here, and only after StartPlay. The inner settled shadows the outer
  // one and means the floating texts and the banner are done.
  if (GameMode() == 0 && !mStartPanel && mPlayStarted) {
    const bool bannerDone = !mGoalBanner || GoalBannerFinished();
    const bool settled = mMoney->HasNoFloatingTexts() && bannerDone;
    const bool goalBannerDue =
        mMoney->mCash >= mMoney->mBakerGoal && mGoalBanner && !mGoalBanner->mDone;
    // After closing time the steps run in order: a due banner plays first, arrivals stop while
    // customers remain, and the day is settled once only when the shop is empty.
    if (mDayLength < mClock.mElapsed) {
      if (settled) {
        if (goalBannerDue)
          mGoalReached = true;
        else if (!mCustomers.mCustomers.empty())
          mCustomers.mArrivalsOn = false;
        else if (!mEndPanel && !mDayClosed) {
          EndOfDay();
          mCustomers.mGnomesOn = false;
        }
      }
    } else {
      // Every scripted customer of the day has come and gone: the day ends early.
      const ArrivalLevel* level = mCustomers.CurrentLevel();
      if (mScriptedDay && level && level->mScripted.empty() && mCustomers.mCustomers.empty() &&
          settled) {
        if (goalBannerDue)
          mGoalReached = true;
        else if (!mEndPanel && !mDayClosed) {
          EndOfDay();
          mCustomers.mGnomesOn = false;
        }
      }
    }
  }

  // Losing the last life closes the day without an end panel.
  if (mLives < 1)
    mDayClosed = true;

  mCustomers.Arrange();

  // mHandedOver makes the handover happen once, however many frames the expired fade lasts.
  if (mCloseFade.IsExpired() && !mHandedOver) {
    mHandedOver = true;
    if (GameHost* host = Host()) {
      // The application takes the board out of play here; nothing of it may run after.
      if (!mQuitToMenu && GameMode() == 0)
        host->OnLevelEnded();
      else
        host->ShowGameOver(mQuitToMenu);
    }
  }
}

void CareerBoard::StepScreenState() {
  // First in the update, at the time the last update left: what the screen shows over the
  // day moves here, and the board's draw only draws it.
  if (mMoney->mCash >= mMoney->mBakerGoal)
    mGoalReached = true;
  if (mGoalReached && mGoalBanner && mGoalBanner->mElapsed >= mGoalBanner->mDuration)
    mGoalBanner->mDone = true;
  // The clock slide and the closing sound start once, guarded by mSliding.
  if (mDayLength < mClock.mElapsed && !mClock.mSliding && mPlayStarted) {
    mClock.StartSlide(0.5f);
    PlaySound(Res::SOUND_CLOSED);
  }
  if (mStartPanel)
    mStartPanel->Update(); // may start the day, which deletes the panel
  if (mEndPanel)
    mEndPanel->Update();
  if (!mOpenFade.IsExpired())
    mOpenFade.Step(&mFaderWidgets);
  if (mDayClosed && !mCloseFade.IsExpired())
    mCloseFade.Step(&mFaderWidgets);
}

void CareerBoard::Draw(Lark::Graphics* g) {
  // Black under a room that leaves anything of the board showing.
  if (!mEnvironment.CoversBoard(mWidth, mHeight)) {
    g->SetColor(Lark::Color(0, 0, 0, 255));
    g->FillRect(0, 0, mWidth, mHeight);
  }
  g->SetColor(kOpaqueWhite);

  // The heroine is drawn between room layers by DrawBetweenLayers, or after the foreground when
  // the room says she stands in front of it.
  mEnvironment.Draw(g, [this](int layer, Lark::Graphics* gr) { DrawBetweenLayers(layer, gr); });
  mCustomers.Draw(g);
  mEnvironment.DrawForeground(g);
  if (mIntroTimer == 0 && !mStartPanel)
    mEnvironment.DrawHeroineInFront(g, mCustomers.mCustomers);

  DrawHud(g);
  mClock.Draw(g);
  g->SetColor(kOpaqueWhite);
  mMoney->Draw(g);
  g->SetColor(kOpaqueWhite);

  if (mStartPanel)
    mStartPanel->Draw(g, this);
  if (mEndPanel)
    mEndPanel->Draw(g, this);

  if (!mOpenFade.IsExpired())
    mOpenFade.Draw(g);
  if (mDayClosed)
    mCloseFade.Draw(g);

  Lark::LarkAppBase* app = App();
  // An open options dialog darkens the whole board at alpha 150.
  if (app && app->GetDialog(kOptionsDialog)) {
    g->SetColor(Lark::Color(0, 0, 0, 150));
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(kOpaqueWhite);
  }
}

void CareerBoard::DrawBetweenLayers(int layer, Lark::Graphics* g) {
  if (mIntroTimer != 0 || mStartPanel || mEnvironment.HeroineInFrontOfForeground())
    return;
  // She is drawn after layer 0 when her y is at most 420, and after layer 1 otherwise.
  if ((layer == 0 && mHeroine->mY <= 420) || (layer == 1 && mHeroine->mY > 420))
    mHeroine->Draw(g);
}

void CareerBoard::DrawHud(Lark::Graphics* g) {
  g->SetColor(kOpaqueWhite);
  if (Res::IMAGE_HUD)
    g->DrawImage(Res::IMAGE_HUD, 0, 600 - Res::IMAGE_HUD->GetHeight());
  if (mGoalReached && mGoalBanner)
    DrawGoalBanner(g);

  g->SetFont(Res::FONT_DEFAULT);
  char text[64];
  DrawShadowedText(g, mSubLevelName, 150);
  std::snprintf(text, sizeof text, "Cash $%d", mMoney->mCash);
  DrawShadowedText(g, text, 285);
  if (mMoney->mCash < mMoney->mBakerGoal)
    std::snprintf(text, sizeof text, "Baker Goal $%d", mMoney->mBakerGoal);
  else
    std::snprintf(text, sizeof text, "Baker Goal Complete!");
  DrawShadowedText(g, text, 430);
  DrawShadowedText(g, "LIVES", 694);

  // The lives as a fan of stars, symmetric about the upright one, arched over the label's
  // box so that no star covers the word.
  PlayerProfile* player = Player();
  // The profile's lives are shown when there is a profile, otherwise the board's copy from
  // SetUpDay.
  const int lives = player ? player->mLives : mLives;
  // Stars are 0.349 radians apart and the fan is shifted back by half its span. With 3 lives the
  // angles are -0.349, 0 and 0.349.
  if (Res::IMAGE_HUD_STAR)
    for (int i = 1; i <= lives; ++i)
      g->DrawImageRotated(Res::IMAGE_HUD_STAR, 720, 526,
                          double(i - 1) * 0.349 - double(lives - 1) * 0.1745, 17, 100);
}

void CareerBoard::DrawGoalBanner(Lark::Graphics* g) {
  Lark::Image* image = Res::IMAGE_BAKERGOAL;
  const float d = mGoalBanner->mDuration;
  const float e = mGoalBanner->mElapsed;
  if (image) {
    const float w = float(image->GetWidth());
    const float h = float(image->GetHeight());
    // The banner grows from nothing over the first eighth of its duration, holds centred until
    // three quarters, then fades to alpha 0 at the end. At 7/8 of the duration the alpha is (4 -
    // 3.5) * 255 = 127.
    if (e < d / 8) {
      const float s = e / d * 8;
      g->DrawImage(image, int(400 - w * s * 0.5f), int(300 - h * s * 0.5f), int(w * s), int(h * s));
    } else if (e < 3 * d / 4) {
      g->DrawImage(image, 400 - int(w) / 2, 300 - int(h) / 2);
    } else {
      g->SetTintImages(true);
      g->SetColor(Lark::Color(255, 255, 255, std::clamp(int((4 - e / d * 4) * 255), 0, 255)));
      g->DrawImage(image, 400 - int(w) / 2, 300 - int(h) / 2);
      g->SetTintImages(false);
      g->SetColor(kOpaqueWhite);
    }
  }
}

// A missing banner counts as not finished, while a banner whose goal is not yet reached counts as
// finished.
bool CareerBoard::GoalBannerFinished() const {
  if (!mGoalBanner)
    return false;
  if (!mGoalReached)
    return true;
  return mGoalBanner->mElapsed > mGoalBanner->mDuration;
}

void CareerBoard::KeyDown(int key) {
  // Escape opens the options dialog unless a panel has the board, and leaves the menu button as it
  // is.
  if (key == kEscape && !mPanelOpen)
    OpenOptions(false);
}

void CareerBoard::MouseMove(int x, int y) {
  mMouseX = x;
  mMouseY = y;
  Lark::LarkAppBase* app = App();
  const bool overMenu = mMenuButton && mMenuButton->mVisible && mMenuButton->ContainsPoint(x, y);
  // During the intro, under a panel, or over the visible menu button, the tasks' cursor is not
  // asked; only the menu button sets the hand cursor.
  if (mIntroTimer != 0 || mPanelOpen || overMenu) {
    if (overMenu && app)
      app->SetCursor(CURSOR_HAND);
    return;
  }
  const int cursor = Tasks().CursorAt(float(x), float(y), true);
  if (app)
    app->SetCursor(cursor);
}

void CareerBoard::MouseDown(int x, int y, int clickCode) {
  // Nothing behind a level panel, nor in a settled day, takes clicks.
  if (mIntroTimer != 0 || mStartPanel || mEndPanel || mDayClosed)
    return;
  // Click code 3 is the middle button, a negative code the right and a positive code the left.
  // Only the left button reaches the tasks and records the point that Update walks her toward.
  if (clickCode == 3) {
    mMiddleHeld = true;
  } else if (clickCode < 0) {
    mRightHeld = true;
  } else if (clickCode > 0) {
    mMouseX = x;
    mMouseY = y;
    mLeftHeld = true;
    Tasks().Click(x, y);
  }
  Lark::LarkAppBase* app = App();
  // While the left button is held, a hand cursor becomes the click cursor.
  if (mLeftHeld && app && app->GetCursor() == CURSOR_HAND)
    app->SetCursor(CURSOR_CLICK);
  Lark::Widget::MouseDown(x, y, clickCode);
}

void CareerBoard::MouseUp(int x, int y, int clickCode) {
  Lark::Widget::MouseUp(x, y, clickCode);
  // Rerunning the hover logic picks the cursor again after the release.
  MouseMove(x, y);
  if (clickCode == 3)
    mMiddleHeld = false;
  else if (clickCode > 0)
    mLeftHeld = false;
  else if (clickCode < 0)
    mRightHeld = false;
}

void CareerBoard::ButtonDepress(int id) {
  PlaySound(Res::SOUND_SELECT);
  if (Lark::LarkAppBase* app = App())
    app->SetCursor(CURSOR_CLICK);
  // Button 1 is passed to the start panel's Leave or closes an open end panel. Button 2 opens the
  // slots dialog in store mode, and button 0 is the menu button.
  if (id == 1) {
    if (mStartPanel)
      mStartPanel->Leave();
    else if (mEndPanel)
      CloseEndPanel(0);
  } else if (id == 2 && (mEndPanel || (mStartPanel && mStartPanel->Showing()))) {
    // The saved-slots dialog stores the career, and then closes an end panel; a start panel
    // stays open for the day.
    if (GameHost* host = Host())
      host->OpenSavedSlots(true);
  } else if (id == 0 && !mPanelOpen) {
    OpenOptions(true);
  }
}

bool CareerBoard::OpenOptions(bool fromMenuButton) {
  GameHost* host = Host();
  // When the host refuses the dialog, nothing is paused and false is returned.
  if (!host || !host->OpenOptionsDialog(202, 91, 396, 417, this))
    return false;
  // Stopping the clock and zeroing its start tick is the same pause the panels use; RestartClock
  // undoes it.
  mClock.mStopped = true;
  mClock.mStartTick = 0;
  mPanelOpen = true;
  mPaused = true;
  if (Lark::LarkAppBase* app = App())
    app->Mute(true);
  if (fromMenuButton && mMenuButton)
    mMenuButton->SetVisible(false);
  return true;
}

// ---- clicks and tasks ----

// ---- the day ----

void CareerBoard::OpenStartPanel() {
  // Called from Update once the intro ends. The panel's text file comes from the first variant
  // level in mode 1, otherwise from the current career level, and its sub-level index counts from
  // 0.
  mStartPanel = new LevelStartPanel;
  mStartPanel->mMasterGoal = mMoney->mMasterGoal;
  mStartPanel->mBakerGoal = mMoney->mBakerGoal;
  GameData* data = Data();
  if (data) {
    mStartPanel->mLevel = data->mLevel;
    mStartPanel->mSubLevelIndex = data->mSubLevel - 1;
  }
  mStartPanel->mApp = Host();
  mStartPanel->mBoard = this;
  std::string file;
  if (data && data->mMode == 1) {
    if (!data->mVariantLevels.empty())
      file = data->mVariantLevels.front().mTextFile;
  } else if (data && data->mLevel >= 0 && size_t(data->mLevel) < data->mCareerLevels.size()) {
    file = data->mCareerLevels[size_t(data->mLevel)].mTextFile;
  }
  RequireDataFile(file, [&] { return mStartPanel->LoadDefinition(file); });
  // The panel gets the board's panel buttons; StartPlay takes the play button back from it.
  mStartPanel->mPlayButton = mPanelButton1;
  mStartPanel->mSaveButton = mPanelButton2;
  mClock.mStopped = true;
  mClock.mStartTick = 0;
  mPanelOpen = true;
  if (mMenuButton)
    mMenuButton->SetVisible(false);
}

void CareerBoard::StartPlay() {
  if (mStartPanel) {
    mPanelButton1 = mStartPanel->mPlayButton ? mStartPanel->mPlayButton : mPanelButton1;
    delete mStartPanel;
    mStartPanel = nullptr;
  }
  if (mPanelButton2)
    mPanelButton2->SetVisible(false);
  ShowMenuButton();
  mClock.mHandFrozen = false;
  mClock.mElapsed = 0;
  RestartClock();
  mPanelOpen = false;
  mEnvironment.EnableAll();
  // The ovens get the money counter and the wasted tally only once play starts.
  for (Equipment* machine : mEnvironment.mObjects)
    if (machine->mType == EquipmentType::ZeriOven)
      static_cast<ZeriOven*>(machine)->SetAccounts(mMoney, &mDayStats.mWasted);
  if (GameHost* host = Host())
    host->FocusBoard();
  mCustomers.mArrivalsOn = true;
  mCustomers.mGnomesOn = true;
  mEnvironment.SetDaylight(mDayLength);
  const ArrivalLevel* level = mCustomers.CurrentLevel();
  // A day whose arrival level has scripted customers can end early in Update once they are all
  // gone.
  mScriptedDay = level && !level->mScripted.empty();
  mPlayStarted = true;
}

void CareerBoard::EndOfDay() {
  // Each cake left in the room costs twice its price, in cash and in the wasted tally: a cake
  // priced 10 deducts 20.
  for (Zeri* cake : mEnvironment.CollectLeftoverCakes()) {
    const int price = MoneyCounter::ZeriPrice(cake);
    mDayStats.mWasted += 2 * price;
    mMoney->Deduct(2 * price);
  }
  if (mMenuButton)
    mMenuButton->SetVisible(false);
  // Clicks made before the settlement are not carried out after it.
  mClickQueue.clear();
  mLeftHeld = false;
  const int cash = mMoney->mCash;
  // The day's cash is booked to the profile now; CloseEndPanel takes it off again when the goal
  // was missed.
  mDayStats.mTotalCash += cash;
  mDayStats.mDayCash = cash;
  PlayerProfile* player = Player();
  if (player) {
    player->mPoints += mDayStats.mDayCash;
    player->mCash += mDayStats.mDayCash;
  }
  GameData* data = Data();
  const bool goalMet = cash >= mMoney->mBakerGoal;
  // Missing the goal on the last life closes the day at once with no end panel; the lives
  // themselves are not changed here.
  if (!goalMet && player && player->mLives == 1) {
    PlaySound(Res::SOUND_LOSELIFE);
    CloseEndPanel(0);
    return;
  }
  // On level index 2, sub-level 12, a met goal also skips the end panel.
  if (goalMet && data && data->mLevel == 2 && data->mSubLevel == 12) {
    PlaySound(Res::SOUND_WINLEVEL);
    CloseEndPanel(0);
    return;
  }
  mEndPanel = new LevelEndPanel;
  std::string file;
  if (data) {
    mEndPanel->mLevel = data->mLevel;
    mEndPanel->mSubLevelIndex = data->mSubLevel - 1;
    if (data->mLevel >= 0 && size_t(data->mLevel) < data->mCareerLevels.size())
      file = data->mCareerLevels[size_t(data->mLevel)].mTextFile;
  }
  mEndPanel->mApp = Host();
  mEndPanel->mBoard = this;
  RequireDataFile(file, [&] { return mEndPanel->LoadDefinition(file); });
  mClock.mStopped = true;
  mClock.mStartTick = 0;
  mPanelOpen = true;
  if (mPanelButton1)
    mPanelButton1->SetFont(Res::FONT_DEFAULT);
  if (mPanelButton2)
    mPanelButton2->SetFont(Res::FONT_DEFAULT);
  mEndPanel->mMoney = mMoney;
  // Only a met goal gets the save button.
  if (goalMet) {
    mEndPanel->mOutcome = LevelEndPanel::kSuccess;
    mEndPanel->mSaveButton = mPanelButton2;
    PlaySound(Res::SOUND_WINLEVEL);
  } else {
    mEndPanel->mOutcome = LevelEndPanel::kFailure;
    mEndPanel->mSaveButton = nullptr;
    PlaySound(Res::SOUND_LOSELIFE);
  }
  mEndPanel->mContinueButton = mPanelButton1;
  mEndPanel->mStats = &mDayStats;
}

void CareerBoard::CloseEndPanel(int /*choice*/) {
  delete mEndPanel;
  mEndPanel = nullptr;
  for (Lark::ButtonWidget* button : {mMenuButton, mPanelButton1, mPanelButton2})
    if (button)
      button->SetVisible(false);
  // A missed goal books nothing: the day's cash comes off the profile again.
  if (mMoney->mCash < mMoney->mBakerGoal)
    if (PlayerProfile* player = Player()) {
      player->mPoints -= mMoney->mCash;
      player->mCash -= mMoney->mCash;
    }
  // The clock runs again so that the remaining updates count time, and mDayClosed makes
  // StepScreenState step the close fade.
  RestartClock();
  mPanelOpen = false;
  if (GameHost* host = Host())
    host->FocusBoard();
  mDayClosed = true;
}

void CareerBoard::KeepPanelButton(int id, Lark::ButtonWidget* button) {
  // Any id other than 1 goes to the second slot. The old button is deleted only when a different
  // one replaces it, so passing the same button again keeps it.
  Lark::ButtonWidget*& slot = id == 1 ? mPanelButton1 : mPanelButton2;
  if (slot && slot != button) {
    if (mManager)
      mManager->RemoveWidget(slot);
    delete slot;
  }
  slot = button;
}

// ---- CustomerBoard ----

std::vector<Zeri*> CareerBoard::CollectDisplayedCakes() {
  return mEnvironment.CollectDisplayedCakes();
}

void CareerBoard::OpenDoors() { mEnvironment.OpenDoors(); }

bool CareerBoard::HasMachineOfType(int type) const { return mEnvironment.HasMachineOfType(type); }

// Applies the hover cursor again at the last known mouse point.
void CareerBoard::RefreshHover() { MouseMove(mMouseX, mMouseY); }

// ---- PausableBoard ----

void CareerBoard::RestartClock() {
  mClock.mStopped = false;
  // Undoes the pause set by the panels and by OpenOptions.
  mClock.mStartTick = GameUpdateTime();
}

void CareerBoard::ShowMenuButton() {
  if (mMenuButton) {
    mMenuButton->SetDisabled(false);
    mMenuButton->SetVisible(true);
  }
}

// Sets the close fade's starting alpha and closes the day; Update hands over to the host once that
// fade expires.
void CareerBoard::StartLeaving(int startAlpha) {
  mCloseFade.mStartAlpha = startAlpha;
  mDayClosed = true;
}
