#include "game/vizare/CareerBoard.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/GameData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/UpgradesFile.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/CookieOven.h"
#include "game/vizare/Customer.h"
#include "game/vizare/Equipment.h"
#include "game/vizare/FormShelf.h"
#include "game/vizare/LevelEndPanel.h"
#include "game/vizare/LevelStartPanel.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/ZeriLayer.h"
#include "game/vizare/ZeriOven.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

CareerBoard* CareerBoard::sInstance = nullptr;

namespace {

constexpr int kEscape = 27;
constexpr int kArrowCursor = 0;
constexpr int kHandCursor = 1;
constexpr int kClickCursor = 6;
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

bool IsFrosterLike(const Equipment* machine) {
  return machine->mType == EquipmentType::Froster || machine->mType == EquipmentType::Decoration;
}

bool IsSpecial(const Zeri* cake) { return cake && cake->mItemKind == 1; }

// The shelf slot of a cookie oven or display case under the point.
FormShelf* ShelfAt(LevelEnvironment& room, float x, float y) {
  return dynamic_cast<FormShelf*>(room.FormAt(x, y));
}

void StartMachine(Equipment* machine) { machine->mRemainingTime = machine->mTotalTime; }

void DrawShadowedText(Lark::Graphics* g, const std::string& text, int x) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->DrawString(text, x + 1, 591);
  g->SetColor(kOpaqueWhite);
  g->DrawString(text, x, 590);
}

} // namespace

bool CanPlaceZeri(const HeroineTask& task) {
  if (!task.mZeri || task.mZeri->mLayers.empty() || !task.mTarget)
    return true;
  const LayerStage stage = task.mZeri->mLayers.back()->mStage;
  const EquipmentType type = task.mTarget->mType;
  if (stage == STAGE_BASE && type == EquipmentType::Decoration)
    return false;
  if (stage == STAGE_DECORATION &&
      (type == EquipmentType::Decoration || type == EquipmentType::Froster))
    return false;
  return true;
}

CareerBoard::CareerBoard() {
  mHeroine = new Heroine;
  mHeroine->mArrivalCallback = [this](HeroineTask task) { OnHeroineArrived(task); };
  mMoney = new MoneyCounter;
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
  mHeroine->Load(config, day.mHeroineFile.c_str(), "");
  mEnvironment.mCatalog = &data.mZeriCatalog;
  mCustomers.mCatalog = &data.mCustomerCatalog;
  if (level) {
    mCustomers.LoadLevels(config, level->mCustomersFile);
    mCustomers.SelectLevelById(day.mId);
    mCustomers.LoadSeats(config, level->mPathsFile);
  }
  mEnvironment.Load(config, day.mEquipmentFile, true);
  UpgradesFile upgrades;
  if (level && !level->mUpgradesFile.empty())
    upgrades.Load(level->mUpgradesFile, config);
  mEnvironment.ApplyUpgrades(player.mUpgrades, upgrades, true);
  mEnvironment.PruneUnavailable();
  for (OwnedUpgrade& upgrade : player.mUpgrades)
    upgrade.mFlash = false;
  mMoney->mMasterGoal = day.mMasterGoal;
  mMoney->mBakerGoal = day.mBakerGoal;
  mLives = player.mLives;
  if (musicHost && !day.mMusic.empty()) {
    mOpenFade.SetMusic(musicHost, day.mMusic);
    mCloseFade.mApp = musicHost;
  }
  mEnvironment.MoveCasesAndTrashFirst();
}

// ---- widget ----

void CareerBoard::AttachToManager(Lark::WidgetManager* manager) {
  Lark::Widget::AttachToManager(manager);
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
    mMenuButton->SetBounds(67 - w / 2, 573 - h / 2, w, h);
    mMenuButton->SetVisible(false);
  }
  if (manager)
    manager->AddWidget(mMenuButton);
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
  if (mPaused) {
    // Nobody walks, works or is served while the options dialog is open.
    mFrameTime = 0;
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

  if (mIntroTimer == 0 && !mStartPanel)
    mFrameTime = mClock.Tick();
  else
    mUiFrameTime = mClock.Tick();

  // The intro pulse and blink show what the last purchases changed.
  if (mIntroTimer != 0) {
    mPulseTime += mUiFrameTime;
    if (mPulseTime > mPulsePeriod)
      mPulseTime = 0;
    const float half = 0.5f * mPulsePeriod;
    const float distance = half > mPulseTime ? half - mPulseTime : mPulseTime - half;
    mPulseAlpha = std::clamp(int(distance / mPulsePeriod * 510.0f), 0, 255);
    if (mBlinkTimer < 0.25f) {
      mBlinkTimer += mUiFrameTime;
    } else {
      mBlinkPhase = !mBlinkPhase;
      mBlinkTimer = 0;
    }
  }

  // The intro counts down once the day has faded in; the start panel opens at a pulse peak.
  if (mOpenFade.IsExpired()) {
    if (mIntroTimer == 2.0f) {
      mIntroTimer -= mUiFrameTime;
      mClock.mHandFrozen = true;
    } else if (mIntroTimer != 0) {
      mIntroTimer -= mUiFrameTime;
      if (mIntroTimer == 0)
        mIntroTimer -= 1.0f;
    }
    if (mIntroTimer < 0 && mPulseAlpha == 255) {
      mIntroTimer = 0;
      mBlinkPhase = false;
      OpenStartPanel();
      mClock.mElapsed = 0;
      mEnvironment.PurgeRetiredAnimations();
    }
  }

  mHeroine->Update(mFrameTime);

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
  if (mGoalBanner && mGoalBanner->mElapsed > mGoalBanner->mDuration) {
    delete mGoalBanner;
    mGoalBanner = nullptr;
  }

  // Clicks made during a walk, oldest first, once she is idle.
  if (!mClickQueue.empty() && HeroineIdle() && !settled) {
    const auto [x, y] = ClickPoint(mClickQueue.front());
    DispatchClick(int(x), int(y));
    if (HeroineIdle())
      FloorWalk(x, y);
    if (HeroineIdle())
      mClickQueue.clear();
    else
      mClickQueue.erase(mClickQueue.begin());
  }
  if (HeroineIdle() && mClickQueue.empty())
    mEnvironment.ClearAllSelections();

  if (GameMode() == 0 && !mStartPanel && mPlayStarted) {
    const bool bannerDone = !mGoalBanner || GoalBannerFinished();
    const bool settled = mMoney->HasNoFloatingTexts() && bannerDone;
    const bool goalBannerDue =
        mMoney->mCash >= mMoney->mBakerGoal && mGoalBanner && !mGoalBanner->mDone;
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

  if (mLives < 1)
    mDayClosed = true;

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

void CareerBoard::Draw(Lark::Graphics* g) {
  // Black under a room that leaves anything of the board showing.
  if (!mEnvironment.CoversBoard(mWidth, mHeight)) {
    g->SetColor(Lark::Color(0, 0, 0, 255));
    g->FillRect(0, 0, mWidth, mHeight);
  }
  g->SetColor(kOpaqueWhite);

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

  if (mDayLength < mClock.mElapsed && !mClock.mSliding && mPlayStarted) {
    mClock.StartSlide(0.5f);
    PlaySound(Res::SOUND_CLOSED);
  }

  // The panel may start the day and delete itself inside its draw.
  if (mStartPanel)
    mStartPanel->Draw(g, this);
  if (mEndPanel)
    mEndPanel->Draw(g, this);

  if (!mOpenFade.IsExpired())
    mOpenFade.Draw(g, &mFaderWidgets);
  if (mDayClosed)
    mCloseFade.Draw(g, &mFaderWidgets);

  Lark::LarkAppBase* app = App();
  if (app && app->GetDialog(kOptionsDialog)) {
    g->SetColor(Lark::Color(0, 0, 0, 150));
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(kOpaqueWhite);
  }
}

void CareerBoard::DrawBetweenLayers(int layer, Lark::Graphics* g) {
  if (mIntroTimer != 0 || mStartPanel || mEnvironment.HeroineInFrontOfForeground())
    return;
  if ((layer == 0 && mHeroine->mY <= 420) || (layer == 1 && mHeroine->mY > 420))
    mHeroine->Draw(g);
}

void CareerBoard::DrawHud(Lark::Graphics* g) {
  g->SetColor(kOpaqueWhite);
  if (Res::IMAGE_HUD)
    g->DrawImage(Res::IMAGE_HUD, 0, 600 - Res::IMAGE_HUD->GetHeight());
  if (mMoney->mCash >= mMoney->mBakerGoal)
    mGoalReached = true;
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

  // The lives as a fan of stars, symmetric about the upright one.
  PlayerProfile* player = Player();
  const int lives = player ? player->mLives : mLives;
  if (Res::IMAGE_HUD_STAR)
    for (int i = 1; i <= lives; ++i)
      g->DrawImageRotated(Res::IMAGE_HUD_STAR, 720, 550,
                          double(i - 1) * 0.349 - double(lives - 1) * 0.1745, 17, 100);
}

void CareerBoard::DrawGoalBanner(Lark::Graphics* g) {
  Lark::Image* image = Res::IMAGE_BAKERGOAL;
  const float d = mGoalBanner->mDuration;
  const float e = mGoalBanner->mElapsed;
  if (image) {
    const float w = float(image->GetWidth());
    const float h = float(image->GetHeight());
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
  if (e >= d)
    mGoalBanner->mDone = true;
}

bool CareerBoard::GoalBannerFinished() const {
  if (!mGoalBanner)
    return false;
  if (!mGoalReached)
    return true;
  return mGoalBanner->mElapsed > mGoalBanner->mDuration;
}

void CareerBoard::KeyDown(int key) {
  if (key == kEscape && !mPanelOpen)
    OpenOptions(false);
}

void CareerBoard::MouseMove(int x, int y) {
  mMouseX = x;
  mMouseY = y;
  Lark::LarkAppBase* app = App();
  const bool overMenu = mMenuButton && mMenuButton->mVisible && mMenuButton->ContainsPoint(x, y);
  if (mIntroTimer != 0 || mPanelOpen || overMenu) {
    if (overMenu && app)
      app->SetCursor(kHandCursor);
    return;
  }
  const float px = float(x);
  const float py = float(y);
  const bool onObject = mEnvironment.ObjectAt(px, py) != nullptr;
  const bool onCustomer = mCustomers.PickAt(px, py) != nullptr;
  const bool onPayment = mCustomers.PickBubbleAt(px, py) != nullptr;
  mEnvironment.UpdateHover(px, py);
  if (app)
    app->SetCursor(onObject || onCustomer || onPayment ? kHandCursor : kArrowCursor);
}

void CareerBoard::MouseDown(int x, int y, int clickCode) {
  // Nothing behind a level panel, nor in a settled day, takes clicks.
  if (mIntroTimer != 0 || mStartPanel || mEndPanel || mDayClosed)
    return;
  if (clickCode == 3) {
    mMiddleHeld = true;
  } else if (clickCode < 0) {
    mRightHeld = true;
  } else if (clickCode > 0) {
    mMouseX = x;
    mMouseY = y;
    mLeftHeld = true;
    if (HeroineIdle() && !mClickQueue.empty()) {
      // The oldest queued click goes first; this one is not kept.
      const auto [qx, qy] = ClickPoint(mClickQueue.front());
      mClickQueue.erase(mClickQueue.begin());
      DispatchClick(int(qx), int(qy));
    } else if (HeroineIdle()) {
      DispatchClick(x, y);
    } else {
      MarkClickedObject(x, y);
      const Customer* customer = mCustomers.PickAt(float(x), float(y));
      if (!customer)
        customer = mCustomers.PickBubbleAt(float(x), float(y));
      if (customer)
        mClickQueue.emplace_back(float(x), float(y), customer, customer->mX, customer->mY);
      else
        mClickQueue.emplace_back(float(x), float(y));
    }
  }
  Lark::LarkAppBase* app = App();
  if (mLeftHeld && app && app->GetCursor() == kHandCursor)
    app->SetCursor(kClickCursor);
  Lark::Widget::MouseDown(x, y, clickCode);
}

void CareerBoard::MouseUp(int x, int y, int clickCode) {
  Lark::Widget::MouseUp(x, y, clickCode);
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
    app->SetCursor(kClickCursor);
  if (id == 1) {
    if (mStartPanel)
      mStartPanel->mState = 2;
    else if (mEndPanel)
      CloseEndPanel(0);
  } else if (id == 2 && (mEndPanel || (mStartPanel && mStartPanel->mState == 1))) {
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
  if (!host || !host->OpenOptionsDialog(202, 91, 396, 417, this))
    return false;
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

void CareerBoard::SendTo(Equipment* machine, float x, float y, int action) {
  HeroineTask& task = mHeroine->mTask;
  task.mTarget = machine;
  task.mClickX = x;
  task.mClickY = y;
  task.mAction = action;
  const auto& nodes = mHeroine->mWalkGraph.Nodes();
  // A walk point that is no node of the graph leaves her where she is.
  if (machine->mWalkPoint >= 0 && size_t(machine->mWalkPoint) < nodes.size())
    mHeroine->WalkTo(nodes[size_t(machine->mWalkPoint)]);
}

void CareerBoard::DispatchClick(int x, int y) {
  const float px = float(x);
  const float py = float(y);
  HeroineTask& task = mHeroine->mTask;
  Zeri* held = task.mZeri;
  const bool special = IsSpecial(held);

  if (Equipment* m = mEnvironment.ObjectAt(px, py)) {
    const bool hit = m->ClickForm(px, py);
    task.mClickX = px;
    task.mClickY = py;
    if (!hit)
      m->mClicked = true;
    if (m->mType == EquipmentType::ZeriOven && hit && m->mRemainingTime == 0)
      SendTo(m, px, py, ACTION_START_OVEN);
    if (held) {
      if (hit && IsFrosterLike(m) && !special)
        SendTo(m, px, py, ACTION_PUT_ON_MACHINE);
      if (!hit && IsFrosterLike(m) && !special && m->mZeri && task.mAction == ACTION_NONE)
        SendTo(m, px, py, ACTION_STACK);
      if (m->mType == EquipmentType::DisplayCase && !special && task.mAction == ACTION_NONE) {
        FormShelf* slot = ShelfAt(mEnvironment, px, py);
        if (slot && slot->mZeri)
          SendTo(m, px, py, ACTION_STACK);
      }
      if (m->mType != EquipmentType::CookieOven && !m->mZeri && task.mAction == ACTION_NONE &&
          (m->mType != EquipmentType::ZeriOven || m->mRemainingTime <= 0))
        SendTo(m, px, py, ACTION_PUT_INTO);
    } else {
      if (!hit)
        SendTo(m, px, py, ACTION_TAKE);
      else if (m->mType == EquipmentType::CookieOven || m->mType == EquipmentType::DisplayCase)
        SendTo(m, px, py, ACTION_TAKE);
      else if (m->mZeri && IsFrosterLike(m))
        SendTo(m, px, py, ACTION_START_MACHINE);
    }
  }

  Customer* customer = mCustomers.PickForServe(held, px, py);
  task.mCustomer = customer;
  if (customer) {
    task.mClickX = px;
    task.mClickY = py;
    if (special)
      task.mAction = ACTION_GIVE_SPECIAL;
    else if (!customer->mOrdered)
      task.mAction = ACTION_TAKE_ORDER;
    else if (held)
      task.mAction = ACTION_SERVE;
    const auto& nodes = mHeroine->mWalkGraph.Nodes();
    if (!nodes.empty())
      mHeroine->WalkTo(nodes[size_t(NearestWalkPoint(customer))]);
  } else {
    customer = mCustomers.PickBubbleAt(px, py);
    task.mCustomer = customer;
    if (customer) {
      task.mAction = ACTION_COLLECT;
      const auto& nodes = mHeroine->mWalkGraph.Nodes();
      if (!nodes.empty())
        mHeroine->WalkTo(nodes[size_t(NearestWalkPoint(customer))]);
    }
  }

  if (Equipment* raided = mEnvironment.GnomeOwnerAt(px, py))
    SendTo(raided, px, py, ACTION_GNOME);
}

std::pair<float, float> CareerBoard::ClickPoint(const QueuedClick& click) const {
  const auto& inRoom = mCustomers.mCustomers;
  if (click.mCustomer && std::find(inRoom.begin(), inRoom.end(), click.mCustomer) != inRoom.end())
    return {click.mX + click.mCustomer->mX - click.mCustomerX,
            click.mY + click.mCustomer->mY - click.mCustomerY};
  return {click.mX, click.mY};
}

bool CareerBoard::MarkClickedObject(int x, int y) {
  if (Equipment* m = mEnvironment.ObjectAt(float(x), float(y)))
    if (!m->ClickForm(float(x), float(y)))
      m->mClicked = true;
  return true;
}

int CareerBoard::NearestWalkPoint(const Customer* customer) const {
  const auto& nodes = mHeroine->mWalkGraph.Nodes();
  int best = 0;
  float bestDistance = 1024.0f;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const float dx = nodes[i].mX - customer->mX;
    const float dy = nodes[i].mY - customer->mY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = int(i);
    }
  }
  return best;
}

void CareerBoard::FloorWalk(float x, float y) {
  for (const Lark::FPoint& node : mHeroine->mWalkGraph.Nodes()) {
    const float dx = node.mX - x;
    const float dy = node.mY - y;
    if (std::sqrt(dx * dx + dy * dy) < 70.0f) {
      mHeroine->WalkTo(node);
      return;
    }
  }
}

void CareerBoard::OnHeroineArrived(HeroineTask task) {
  if (task.mWalkState != 1)
    ApplyTask(task);
  mEnvironment.ClearSelectionAt(task.mClickX, task.mClickY);
  mHeroine->mTask.mAction = ACTION_NONE;
  mHeroine->mTask.mWalkState = 0;
}

void CareerBoard::ApplyTask(const HeroineTask& task) {
  Zeri* held = task.mZeri;
  Equipment* m = task.mTarget;
  const float px = task.mClickX;
  const float py = task.mClickY;
  // The customer may have left and been removed during the walk: only one still in play
  // counts.
  Customer* customer = task.mCustomer;
  if (customer && std::find(mCustomers.mCustomers.begin(), mCustomers.mCustomers.end(), customer) ==
                      mCustomers.mCustomers.end())
    customer = nullptr;
  auto emptyHands = [this] { mHeroine->mTask.mZeri = nullptr; };
  auto removeHeld = [this, held] { LevelEnvironment::RemoveZeri(mCakesInPlay, held); };

  switch (task.mAction) {
  case ACTION_PUT_ON_MACHINE: {
    if (!m || !held || m->mRemainingTime != 0)
      break;
    if (m->mZeri && m->mZeri->mLayers.size() < 4) {
      // A one-layer cake on a frosted one becomes its upper tier's base.
      if (held->mLayers.size() != 1 || m->mType != EquipmentType::Froster || !mCatalog)
        break;
      ZeriLayer* layer = NewUpperTierBase(*mCatalog, *held->mLayers.back());
      if (!layer)
        break;
      layer->mPrice = held->mLayers.back()->mPrice;
      if (!m->mZeri->AddLayer(layer)) {
        delete layer;
        break;
      }
      removeHeld();
      emptyHands();
      StartMachine(m);
      mEnvironment.StartAt(px, py);
      PlaySound(Res::SOUND_PLACEDOWN);
    } else if (!CanPlaceZeri(task)) {
      PlaySound(Res::SOUND_WRONG_ZERI);
    } else if (!m->mZeri) {
      m->mZeri = held;
      emptyHands();
      StartMachine(m);
      mEnvironment.StartAt(px, py);
      PlaySound(Res::SOUND_PLACEDOWN);
    }
    break;
  }
  case ACTION_PUT_INTO: {
    if (!m || !held)
      break;
    const bool special = IsSpecial(held);
    if (m->mType == EquipmentType::DisplayCase) {
      FormShelf* slot = ShelfAt(mEnvironment, px, py);
      if (slot && !slot->mZeri && !special) {
        slot->mZeri = held;
        emptyHands();
        PlaySound(Res::SOUND_PLACEDOWN);
      } else {
        PlaySound(Res::SOUND_WRONG_ZERI);
      }
      break;
    }
    if (m->mZeri || m->mType == EquipmentType::TVSet)
      break;
    if (!special && m->mType != EquipmentType::ZeriOven) {
      if (CanPlaceZeri(task)) {
        m->mZeri = held;
        emptyHands();
        PlaySound(Res::SOUND_PLACEDOWN);
      } else {
        PlaySound(Res::SOUND_WRONG_ZERI);
      }
    } else if (m->mType == EquipmentType::Trash) {
      m->mZeri = held;
      emptyHands();
    } else if (m->mType == EquipmentType::ZeriOven && held->mLayers.size() == 1 && !special) {
      m->mZeri = held;
      emptyHands();
      PlaySound(Res::SOUND_PLACEDOWN);
    }
    if (m->mType == EquipmentType::Trash && m->mZeri == held) {
      PlaySound(Res::SOUND_TRASH);
      StartMachine(m);
      if (!special) {
        mDayStats.mWasted += MoneyCounter::ZeriPrice(held);
        mMoney->ChargeForZeri(held,
                              int(float(m->mGlobalRect.mX) + float(m->mGlobalRect.mWidth) * 0.5f),
                              m->mGlobalRect.mY);
      }
    }
    break;
  }
  case ACTION_SERVE: {
    if (!held || (task.mCustomer && !customer))
      break;
    if (!customer || !customer->mLeaving)
      customer = mCustomers.PickForServe(held, px, py);
    if (!customer || customer->mLeaving)
      break;
    if (IsSpecial(held)) {
      customer->GiveCookie();
    } else {
      customer->mMoney.mPrice = MoneyCounter::ZeriPrice(held);
      customer->mServed = true;
      customer->SetState(ID_HAPPY);
      PlaySound(Res::SOUND_CUSTOMER_HAPPY);
    }
    emptyHands();
    removeHeld();
    PlaySound(Res::SOUND_PLACEDOWN);
    break;
  }
  case ACTION_TAKE: {
    if (!m || mHeroine->mTask.mZeri)
      break;
    if (m->mZeri) {
      bool takeable = m->mRemainingTime == 0;
      if (m->mType == EquipmentType::ZeriOven) {
        const auto* oven = static_cast<const ZeriOven*>(m);
        takeable = takeable || m->mTotalTime - m->mRemainingTime < oven->mPhaseTime[0];
      }
      if (takeable) {
        mHeroine->mTask.mZeri = m->mZeri;
        m->mZeri = nullptr;
        PlaySound(Res::SOUND_PICKUP);
        if (m->mType == EquipmentType::CookieOven) {
          PlaySound(Res::SOUND_COOKIE_DOOROPEN);
          static_cast<CookieOven*>(m)->mReadyDelay = 1.0f;
        }
      }
    }
    if ((m->mType == EquipmentType::CookieOven || m->mType == EquipmentType::DisplayCase) &&
        !mHeroine->mTask.mZeri) {
      FormShelf* slot = ShelfAt(mEnvironment, px, py);
      if (slot && slot->mZeri) {
        mHeroine->mTask.mZeri = slot->mZeri;
        slot->mZeri = nullptr;
        PlaySound(Res::SOUND_PICKUP);
      }
    }
    break;
  }
  case ACTION_TAKE_ORDER:
    if (customer) {
      customer->mOrdered = true;
      customer->AddMood(customer->mMenuHearts);
      PlaySound(Res::SOUND_PAPER);
    }
    break;
  case ACTION_START_OVEN:
    if (m)
      StartMachine(m);
    break;
  case ACTION_GIVE_SPECIAL: {
    if (!held || (task.mCustomer && !customer))
      break;
    if (!customer || !customer->mLeaving)
      customer = mCustomers.PickForServe(held, px, py);
    if (!customer)
      break;
    if (IsSpecial(held))
      customer->GiveCookie();
    emptyHands();
    removeHeld();
    break;
  }
  case ACTION_STACK: {
    if (!m || !held || held->mLayers.empty() || held->mLayers.size() > 3)
      break;
    Zeri* target = m->mZeri;
    if (m->mType == EquipmentType::DisplayCase) {
      FormShelf* slot = ShelfAt(mEnvironment, px, py);
      target = slot ? slot->mZeri : nullptr;
    }
    if (target && target->mLayers.size() < 4 && m->mRemainingTime == 0 &&
        held->StackOnto(target, mCatalog)) {
      removeHeld();
      emptyHands();
      PlaySound(Res::SOUND_PLACEDOWN);
    }
    break;
  }
  case ACTION_START_MACHINE:
    if (m && m->mZeri && m->mRemainingTime == 0) {
      StartMachine(m);
      mEnvironment.StartAt(px, py);
    }
    break;
  case ACTION_COLLECT: {
    if (!customer || !customer->mServed || customer->mEatTime >= 0 || customer->mCollected)
      break;
    int hearts = customer->mPatience != 0 ? int(customer->mMood / float(customer->mPatience))
                                          : customer->mStartHearts;
    hearts = std::clamp(hearts, 0, customer->mMaxHearts);
    const int tip = customer->mTip * hearts;
    mMoney->AddMoney(customer->mMoney.mPrice + tip, customer->mMoney.mMoneyX,
                     customer->mMoney.mMoneyY);
    customer->mCollected = true;
    mDayStats.mTips += tip;
    mDayStats.mSales += customer->mMoney.mPrice;
    break;
  }
  default:
    break;
  }
}

// ---- the day ----

void CareerBoard::OpenStartPanel() {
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
  mStartPanel->LoadDefinition(file);
  mStartPanel->mPlayButton = mPanelButton1;
  mStartPanel->mSaveButton = mPanelButton2;
  mStartPanel->mDimIn.mApp = Host();
  mStartPanel->mDimIn.mMusic = false;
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
  for (Equipment* machine : mEnvironment.mObjects)
    if (machine->mType == EquipmentType::ZeriOven)
      static_cast<ZeriOven*>(machine)->SetAccounts(mMoney, &mDayStats.mWasted);
  if (GameHost* host = Host())
    host->FocusBoard();
  mCustomers.mArrivalsOn = true;
  mCustomers.mGnomesOn = true;
  mEnvironment.SetDaylight(mDayLength);
  const ArrivalLevel* level = mCustomers.CurrentLevel();
  mScriptedDay = level && !level->mScripted.empty();
  mPlayStarted = true;
}

void CareerBoard::EndOfDay() {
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
  mDayStats.mTotalCash += cash;
  mDayStats.mDayCash = cash;
  PlayerProfile* player = Player();
  if (player) {
    player->mPoints += mDayStats.mDayCash;
    player->mCash += mDayStats.mDayCash;
  }
  GameData* data = Data();
  const bool goalMet = cash >= mMoney->mBakerGoal;
  if (!goalMet && player && player->mLives == 1) {
    PlaySound(Res::SOUND_LOSELIFE);
    CloseEndPanel(0);
    return;
  }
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
  mEndPanel->LoadDefinition(file);
  mEndPanel->mDimIn.mApp = Host();
  mEndPanel->mDimIn.mMusic = false;
  mClock.mStopped = true;
  mClock.mStartTick = 0;
  mPanelOpen = true;
  if (mPanelButton1)
    mPanelButton1->SetFont(Res::FONT_DEFAULT);
  if (mPanelButton2)
    mPanelButton2->SetFont(Res::FONT_DEFAULT);
  mEndPanel->mMoney = mMoney;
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
  RestartClock();
  mPanelOpen = false;
  if (GameHost* host = Host())
    host->FocusBoard();
  mDayClosed = true;
}

void CareerBoard::KeepPanelButton(int id, Lark::ButtonWidget* button) {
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

void CareerBoard::RefreshHover() { MouseMove(mMouseX, mMouseY); }

// ---- PausableBoard ----

void CareerBoard::RestartClock() {
  mClock.mStopped = false;
  mClock.mStartTick = GameUpdateTime();
}

void CareerBoard::ShowMenuButton() {
  if (mMenuButton) {
    mMenuButton->SetDisabled(false);
    mMenuButton->SetVisible(true);
  }
}

void CareerBoard::StartLeaving(int startAlpha) {
  mCloseFade.mStartAlpha = startAlpha;
  mDayClosed = true;
}
