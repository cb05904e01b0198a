/*
 * Runs the scripted tutorial board. Each Update steps the fades first. Unless the window is
 * inactive or the options dialog is open, it then ticks the clock and moves the overlays, the
 * script timer, the heroine, the customers, the money, the room and the arrow pulse, and works
 * through the queued clicks. It also runs at most one script event, popped from the back of
 * mScript, while mAdvance is set. Waiting events clear mAdvance, and MouseDown sets it again when
 * the awaited click comes; only such counted clicks reach Tasks().Click. A collected payment sets
 * mFinishing through OnHeroineArrived, and after the close fade the board hands back to the
 * application once.
 */
#include "game/vizare/TutorialBoard.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/CustomerCatalog.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/Customer.h"
#include "game/vizare/GameConfigSource.h"
#include "game/vizare/Zeri.h"
#include "game/vizare/machines/Equipment.h"
#include "game/vizare/machines/ZeriOven.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>

namespace {

constexpr int kEscape = 27;
// A text box's text stands this far in from its sides.
constexpr int kTextBoxSide = 24;

// Without a game host the sound is skipped.
void PlaySound(int sound) {
  if (GameHost* host = GetGameHost())
    host->PlaySample(sound);
}

} // namespace

// ---- overlays ----

int TutorialOverlay::Alpha() const {
  // A fade time of zero or less shows the overlay opaque at once and avoids dividing by zero; e.g.
  // mElapsed 0.25 of mFadeTime 0.5 gives int(0.5 x 255) = 127.
  if (mFadeTime <= 0)
    return 255;
  return int(mElapsed / mFadeTime * 255.0f);
}

void TutorialOverlay::Draw(Lark::Graphics* g, Lark::Widget* host, bool useOwnAlpha) const {
  const int alpha = Alpha();
  // The image tint uses white at the overlay's alpha and is reset to opaque white below, so later
  // drawing is untinted.
  if (useOwnAlpha) {
    g->SetTintImages(true);
    g->SetColor(Lark::Color(255, 255, 255, alpha));
  }
  if (mImage) {
    // Arrows keep their image size and use only the rectangle's corner; text boxes are stretched
    // to the whole rectangle.
    if (mKind == ARROW)
      g->DrawImageRotated(mImage, mRect.mX, mRect.mY, double(mAngle));
    else
      g->DrawImage(mImage, mRect.mX, mRect.mY, mRect.mWidth, mRect.mHeight);
  }
  // The text is drawn only when a host widget is passed.
  if (!mText.empty() && host) {
    Lark::Font* font = Res::FONT_DIALOG16;
    g->SetFont(font);
    // The text is always black at the overlay's own alpha, also when the caller's tint drives the
    // image.
    g->SetColor(Lark::Color(0, 0, 0, alpha));
    // The lines keep clear of the pins in the box's upper corners.
    const Lark::Rect inner(mRect.mX + kTextBoxSide, mRect.mY + 10, mRect.mWidth - 2 * kTextBoxSide,
                           mRect.mHeight - 14);
    // As the widget draws wrapped text: with inline colour codes.
    const bool codes = g->mInlineColorCodes;
    // The caller's inline-colour setting is saved above and restored after drawing.
    g->SetInlineColorCodes(true);
    // The font's line spacing is used, or -1 when the font resource is missing.
    mTextPicture.DrawWrapped(g, inner, mText, font ? font->GetLineSpacing() : -1, 0);
    g->SetInlineColorCodes(codes);
  }
  if (useOwnAlpha) {
    g->SetTintImages(false);
    g->SetColor(Lark::Color(255, 255, 255, 255));
  }
}

// ---- the board ----

TutorialBoard::TutorialBoard(GameHost* app)
    : mApp(app),
      mTasks(mHeroine, mEnvironment, mCustomers, mMoney, mCakesInPlay, mClickQueue, &mCatalog) {
  // Every customer is served from the same walk point, and payments bring no tips.
  mTasks.mCustomerWalkPoint = kCustomerWalkPoint;
  mTasks.mPaysTips = false;
  // The manager and the room point back at the board and the heroine, and the arrival callback
  // captures this; the destructor clears the callback.
  mCustomers.mBoard = this;
  mEnvironment.mHeroine = &mHeroine;
  mHeroine.mArrivalCallback = [this](HeroineTask task) { OnHeroineArrived(task); };
  // The ready dial image is cut into 16 rows in a single column.
  if (Lark::Image* dial = Res::IMAGE_READYCIRCLE) {
    dial->mNumRows = 16;
    dial->mNumCols = 1;
  }
  // Closing fades from 0 to 254 over one second, and StartLeaving may raise its start; opening
  // fades from 254 to 0 over 0.7 seconds.
  mCloseFade.mDuration = 1.0f;
  mCloseFade.mStartAlpha = 0;
  mCloseFade.mEndAlpha = 254;
  mCloseFade.mApp = app;
  mOpenFade.mDuration = 0.7f;
  mOpenFade.mStartAlpha = 254;
  mOpenFade.mEndAlpha = 0;
  mTextBoxImage = Res::IMAGE_RECTANGLE;
  mArrowImage = Res::IMAGE_ARROW;
}

TutorialBoard::~TutorialBoard() {
  for (TutorialOverlay* overlay : mOverlays)
    delete overlay;
  mOverlays.clear();
  delete mPauseButton;
  // The cake in her hands stands on no machine; the room deletes those.
  if (Zeri* held = mHeroine.mTask.mZeri) {
    // The pointer is cleared before the cake is removed, so the heroine never holds a deleted
    // cake.
    mHeroine.mTask.mZeri = nullptr;
    LevelEnvironment::RemoveZeri(mCakesInPlay, held);
  }
  mHeroine.mArrivalCallback = nullptr;
}

bool TutorialBoard::LoadScript(const std::string& indexFile, int id) {
  return LoadScript(GameConfigSource(), indexFile, id);
}

bool TutorialBoard::LoadScript(const ConfigSource& config, const std::string& indexFile, int id) {
  TutorialScript script;
  const bool ok = ReadTutorialScript(config, indexFile, id, script);
  // The events are taken even on failure, when ReadTutorialScript has left them empty; the music
  // may still have been read from a refused script.
  mScript = std::move(script.mEvents);
  mMusic = script.mMusic;
  return ok;
}

void TutorialBoard::AttachToManager(Lark::WidgetManager* manager) {
  Lark::Widget::AttachToManager(manager);
  // The button is made once and reused on each later attach. Its id 0 reaches ButtonDepress, and
  // it is placed at (720, 570) sized to the normal image, or 0 x 0 without it.
  if (!mPauseButton) {
    mPauseButton = new Lark::ButtonWidget(0, this);
    mPauseButton->SetFont(Res::FONT_DEFAULT);
    mPauseButton->mLabel = "PAUSE";
    mPauseButton->mButtonImage = Res::IMAGE_BUTTON_HS_NORMAL;
    mPauseButton->mOverImage = Res::IMAGE_BUTTON_HS_OVER;
    mPauseButton->mDownImage = Res::IMAGE_BUTTON_HS_OVER;
    mPauseButton->SetHandCursor(true);
    Lark::Image* image = Res::IMAGE_BUTTON_HS_NORMAL;
    mPauseButton->SetBounds(720, 570, image ? image->GetWidth() : 0,
                            image ? image->GetHeight() : 0);
    mPauseButton->SetVisible(false);
  }
  if (manager)
    manager->AddWidget(mPauseButton);
  // The fades step every widget in this list; DetachFromManager empties it.
  mFaderWidgets.push_back(mPauseButton);
  mEnvironment.SetDaylight(mDayLength);
}

void TutorialBoard::DetachFromManager(Lark::WidgetManager* manager) {
  Lark::Widget::DetachFromManager(manager);
  if (manager && mPauseButton)
    manager->RemoveWidget(mPauseButton);
  mFaderWidgets.clear();
}

void TutorialBoard::ButtonDepress(int id) {
  if (id == 0)
    OpenOptions();
}

void TutorialBoard::KeyDown(int key) {
  if (key == kEscape)
    OpenOptions();
}

void TutorialBoard::OpenOptions() {
  // Nothing happens while the dialog is already open, while leaving, or without an application.
  // When the dialog cannot be opened, the clock keeps running.
  if (mOptionsOpen || mFinishing || !mApp)
    return;
  // The 396 x 417 dialog is centred on the 800 x 600 screen: (800 - 396) / 2 = 202 and (600 - 417)
  // / 2 rounded down = 91.
  if (!mApp->OpenOptionsDialog(202, 91, 396, 417, this))
    return;
  mClock.Stop();
  mOptionsOpen = true;
  // The dialog unmutes once when it closes.
  if (Lark::LarkAppBase* app = mApp->GetApp())
    app->Mute(true);
}

void TutorialBoard::RestartClock() { mClock.Restart(); }

void TutorialBoard::StartLeaving(int startAlpha) {
  // The start is clamped to 0..254 against the end alpha of 254; e.g. 300 becomes 254, so the fade
  // shows no change.
  mCloseFade.mStartAlpha = std::clamp(startAlpha, 0, 254);
  mFinishing = true;
}

void TutorialBoard::UpdateOverlays() {
  // Fading in adds the frame time and stops at mFadeTime; e.g. with mFadeTime 0.5 and 0.2 s
  // frames, 0.2, 0.4, then 0.6 is held at 0.5 and the overlay is shown. Fading out counts down to
  // below zero, then the overlay is finished.
  for (TutorialOverlay* overlay : mOverlays) {
    if (overlay->mState == TutorialOverlay::FADING_IN) {
      overlay->mElapsed += mFrameTime;
      if (overlay->mElapsed > overlay->mFadeTime) {
        overlay->mElapsed = overlay->mFadeTime;
        overlay->mState = TutorialOverlay::SHOWN;
      }
    } else if (overlay->mState == TutorialOverlay::FADING_OUT) {
      overlay->mElapsed -= mFrameTime;
      if (overlay->mElapsed < 0) {
        overlay->mElapsed = 0;
        overlay->mState = TutorialOverlay::FINISHED;
      }
    }
  }
  // Only one finished overlay is deleted per call, because erase invalidates the iterator; any
  // others go on later updates.
  for (auto it = mOverlays.begin(); it != mOverlays.end(); ++it) {
    if ((*it)->mState == TutorialOverlay::FINISHED) {
      delete *it;
      mOverlays.erase(it);
      break;
    }
  }
}

void TutorialBoard::UpdatePulse() {
  // Each time more than mPulseStep has gathered, the alpha moves 25 and the leftover time is
  // dropped. From 255 falling: 230, 205 … 5, then -20 is held at 0 and the alpha rises again. That
  // is 11 steps each way.
  mPulseTime += mFrameTime;
  if (mPulseTime <= mPulseStep)
    return;
  mPulseTime = 0;
  mPulseAlpha += mPulseRising ? 25 : -25;
  if (mPulseAlpha > 255) {
    mPulseAlpha = 255;
    mPulseRising = false;
  } else if (mPulseAlpha < 0) {
    mPulseAlpha = 0;
    mPulseRising = true;
  }
}

void TutorialBoard::Update() {
  Lark::Widget::Update();
  // The board is redrawn every frame.
  Invalidate();
  // The fades step first, at the time the last update left, also while paused.
  if (!mOpenFade.IsExpired())
    mOpenFade.Step(&mFaderWidgets);
  if (mFinishing && !mCloseFade.IsExpired())
    mCloseFade.Step(&mFaderWidgets);
  GameHost* host = GetGameHost();
  // With the window inactive, only the fades move; clock, script and bakery stand still.
  if (host && !host->IsWindowActive())
    return;
  if (mOptionsOpen)
    return; // paused: the clock stands and nothing moves

  const bool idle = mHeroine.mTask.mWalkState == 0;
  // A held left button becomes a single floor walk to the last mouse position once she stands
  // idle; clearing the flag stops it repeating.
  if (mLeftHeld && idle) {
    Tasks().FloorWalk(float(mMouseX), float(mMouseY));
    mLeftHeld = false;
  }
  mHeroine.StepWalk();
  // The frame time is read after the walk step and drives everything below.
  mFrameTime = mClock.Tick();
  UpdateOverlays();

  if (mOpenFade.IsExpired()) {
    // Once the opening fade is over, the clock's elapsed time is held at zero each frame after the
    // tick.
    mClock.mElapsed = 0;
    // On the first frame after the fade, mAdvance is set, so the script's first event runs in this
    // same update.
    if (mStartPending) {
      mAdvance = true;
      // A cake burnt in an oven costs its price here as in the career.
      for (Equipment* machine : mEnvironment.mObjects)
        if (machine->mType == EquipmentType::ZeriOven)
          static_cast<ZeriOven*>(machine)->SetAccounts(&mMoney, nullptr);
    }
    mStartPending = false;
  }
  // The timer counts down only while the script is waiting; e.g. Timer 2 with 0.5 s frames gives
  // 1.5, 1.0, 0.5, 0.0, -0.5. The frame after that advances once and parks the timer at kNoTimer,
  // so it fires only once.
  if (!mAdvance && !mStartPending) {
    if (mTimer >= 0) {
      mTimer -= mFrameTime;
    } else if (mTimer != kNoTimer) {
      mAdvance = true;
      mTimer = kNoTimer;
    }
  }

  mHeroine.Update(mFrameTime);
  // Customers still on the board keep moving even after the day's time.
  if (mClock.mElapsed <= mDayLength || !mCustomers.mCustomers.empty())
    mCustomers.Update(mFrameTime, mCatalog, nullptr);
  mMoney.Update(mFrameTime);
  mEnvironment.Update(mFrameTime, mCakesInPlay);
  UpdatePulse();

  // Queued clicks are handled after everything has moved this frame.
  Tasks().StepQueue();

  if (mFinishing && mCloseFade.IsExpired()) {
    if (mApp && !mHandedBack) {
      mHandedBack = true;
      if (mQuitToMenu)
        mApp->BackToMainMenu();
      else
        mApp->OnTutorialDone();
    }
    // This returns at once on every update once the close fade is done, whether or not it handed
    // back.
    return; // the application may have let go of the board
  }

  // A customer who left angry would leave the tutorial without anyone to pay: the script's
  // last customer comes again while one is awaited or the script has run out.
  if (mHasLastCustomer && !mFinishing && mCustomers.mCustomers.empty() &&
      (mAwaitedCustomer != -1 || ScriptDone()))
    RunEvent(mLastCustomer);

  // At most one event runs per update. An event that does not wait leaves mAdvance set, so the
  // next one runs on the next update, in file order.
  if (mAdvance && !mScript.empty()) {
    const TutorialEvent event = mScript.back();
    mScript.pop_back();
    RunEvent(event);
  }
  mCustomers.Arrange();
  // The cursor is recomputed at the resting mouse position, since the board changes under a still
  // mouse.
  MouseMove(mMouseX, mMouseY);
}

void TutorialBoard::RunEvent(const TutorialEvent& event) {
  switch (event.mType) {
  case TUTORIAL_ADD_CUSTOMER: {
    // Without a catalog, or for an unknown kind, the event is skipped and the last customer is
    // kept.
    const CustomerKind* kind =
        mCustomers.mCatalog ? mCustomers.mCatalog->CloneById(event.mId) : nullptr;
    if (!kind)
      break;
    // After the push, the customer manager holds the customer.
    auto* customer = new Customer(*kind);
    customer->mManager = &mCustomers;
    customer->SetRecipe(event.mText);
    mLastCustomer = event;
    mHasLastCustomer = true;
    mCustomers.mCustomers.push_back(customer);
    PlaySound(Res::SOUND_CUSTOMER_ARRIVES);
    break;
  }
  case TUTORIAL_TIMER:
    mTimer = event.mValue;
    // The script stands until Update sees the timer below zero.
    mAdvance = false;
    break;
  case TUTORIAL_DRAW_RECT_TEXT:
  case TUTORIAL_DRAW_ARROW: {
    // A new overlay starts fading in; its id lets a later Remove event find it. The event's value
    // is an arrow's angle, and the text belongs only to boxes.
    auto* overlay = new TutorialOverlay;
    const bool arrow = event.mType == TUTORIAL_DRAW_ARROW;
    overlay->mKind = arrow ? TutorialOverlay::ARROW : TutorialOverlay::TEXT_BOX;
    overlay->mImage = arrow ? mArrowImage : mTextBoxImage;
    overlay->mRect = Lark::Rect(event.mX, event.mY, event.mW, event.mH);
    overlay->mId = event.mId;
    if (arrow)
      overlay->mAngle = event.mValue;
    else
      overlay->mText = event.mText;
    mOverlays.push_back(overlay);
    break;
  }
  case TUTORIAL_WAIT_FOR_CLICK:
    mClickRect = Lark::Rect(event.mX, event.mY, event.mW, event.mH);
    // The script stands until MouseDown sees a click in the area.
    mAdvance = false;
    break;
  case TUTORIAL_REMOVE_RECT_TEXT:
  case TUTORIAL_REMOVE_ARROW: {
    const int kind =
        event.mType == TUTORIAL_REMOVE_ARROW ? TutorialOverlay::ARROW : TutorialOverlay::TEXT_BOX;
    // Only the first match in creation order fades, even one already fading out; when nothing
    // matches, nothing happens.
    for (TutorialOverlay* overlay : mOverlays) {
      if (overlay->mId == event.mId && overlay->mKind == kind) {
        overlay->mState = TutorialOverlay::FADING_OUT;
        break;
      }
    }
    break;
  }
  case TUTORIAL_WAIT_FOR_CUSTOMER_CLICK:
    // The script stands until a customer of this kind is clicked.
    mAwaitedCustomer = event.mId;
    mAdvance = false;
    break;
  }
}

void TutorialBoard::Draw(Lark::Graphics* g) {
  // Black under a room that leaves anything of the board showing.
  if (!mEnvironment.CoversBoard(mWidth, mHeight)) {
    g->SetColor(Lark::Color(0, 0, 0, 255));
    g->FillRect(0, 0, mWidth, mHeight);
  }
  g->SetColor(Lark::Color(255, 255, 255, 255));
  mEnvironment.Draw(g, [this](int layer, Lark::Graphics* gg) { DrawBetweenLayers(layer, gg); });
  mCustomers.Draw(g);
  mEnvironment.DrawForeground(g);
  mEnvironment.DrawHeroineInFront(g, mCustomers.mCustomers);
  // The floating money in the font the career board's HUD leaves set for it.
  g->SetFont(Res::FONT_DEFAULT);
  g->SetColor(Lark::Color(255, 255, 255, 255));
  mMoney.Draw(g);
  g->SetColor(Lark::Color(255, 255, 255, 255));
  for (const TutorialOverlay* overlay : mOverlays) {
    // Arrows take the shared pulse alpha in place of their own fade alpha, so their fade-in and
    // fade-out do not show; text boxes use their own alpha.
    if (overlay->mKind == TutorialOverlay::ARROW) {
      g->SetTintImages(true);
      g->SetColor(Lark::Color(255, 255, 255, mPulseAlpha));
      overlay->Draw(g, this, false);
      g->SetTintImages(false);
      g->SetColor(Lark::Color(255, 255, 255, 255));
    } else {
      overlay->Draw(g, this, true);
    }
  }
  if (!mOpenFade.IsExpired())
    mOpenFade.Draw(g);
  if (mFinishing)
    mCloseFade.Draw(g);
}

void TutorialBoard::DrawBetweenLayers(int layer, Lark::Graphics* g) {
  if (mEnvironment.HeroineInFrontOfForeground())
    return;
  if ((layer == 0 && mHeroine.mY <= 420) || (layer == 1 && mHeroine.mY > 420))
    mHeroine.Draw(g);
}

void TutorialBoard::MouseMove(int x, int y) {
  mMouseX = x;
  mMouseY = y;
  const float px = float(x), py = float(y);
  // The last argument tells the task rules whether a click here would count: in the awaited area,
  // or anywhere once the script is done.
  const int cursor = Tasks().CursorAt(px, py, InAwaitedArea(px, py) || ScriptDone());
  if (mManager && mManager->mApp)
    mManager->mApp->SetCursor(cursor);
}

void TutorialBoard::MouseDown(int x, int y, int clickCode) {
  // Code 3 is the middle button, negative codes the right and positive codes the left; only left
  // clicks go past the check below, and not while paused or leaving.
  if (clickCode == 3)
    mMiddleHeld = true;
  else if (clickCode < 0)
    mRightHeld = true;
  Lark::Widget::MouseDown(x, y, clickCode);
  if (clickCode <= 0 || clickCode == 3 || mOptionsOpen || mFinishing)
    return;
  mMouseX = x;
  mMouseY = y;
  // Setting the held flag lets Update turn the press into a floor walk when she is idle.
  mLeftHeld = true;
  const float px = float(x), py = float(y);
  bool counted = false;
  if (InAwaitedArea(px, py)) {
    // The area is spent, so a second click there cannot advance the script again.
    mClickRect = Lark::Rect(-1, -1, 1, 1);
    mAdvance = true;
    counted = true;
  }
  Customer* customer = mCustomers.PickAt(px, py);
  // One click may match both the area and the awaited customer, and it still counts once.
  if (mAwaitedCustomer != -1 && customer && customer->mId == mAwaitedCustomer) {
    mAdvance = true;
    mAwaitedCustomer = -1;
    counted = true;
  }
  // Once the script has run out the bakery is the player's.
  if (!counted && ScriptDone())
    counted = GetGameHost() == nullptr || GetGameHost()->IsWindowActive();
  // Only counted clicks reach the bakery's task rules.
  if (counted)
    Tasks().Click(x, y);
}

bool TutorialBoard::InAwaitedArea(float x, float y) {
  const Lark::Rect& r = mClickRect;
  // E.g. for the area (100, 200, 40, 60), the centre is (120, 230); a click at (150, 180) outside
  // it still counts if it lands on the machine at the centre and in the same slot.
  if (PointInRect(r.mX, r.mY, r.mWidth, r.mHeight, x, y))
    return true;
  // The area stands for what lies at its centre: a click on the same machine and the same
  // slot (or on no slot of it) is what the player was asked for, such as the cake on a
  // machine's plate reaching out of an area drawn over the machine's frame. The spent and
  // the initial areas stand for nothing.
  const GameHost* host = GetGameHost();
  if (r.mWidth <= 1 || r.mHeight <= 1 || (host && !host->IsWindowActive()))
    return false;
  const float cx = float(r.mX) + float(r.mWidth) * 0.5f;
  const float cy = float(r.mY) + float(r.mHeight) * 0.5f;
  Equipment* machine = mEnvironment.ObjectAt(cx, cy);
  return machine && mEnvironment.ObjectAt(x, y) == machine &&
         LevelEnvironment::SlotAt(machine, x, y) == LevelEnvironment::SlotAt(machine, cx, cy);
}

void TutorialBoard::MouseUp(int x, int y, int clickCode) {
  Lark::Widget::MouseUp(x, y, clickCode);
  // Releasing a button clears its held flag; the cursor is refreshed unless the left button is
  // still held.
  if (clickCode == 3)
    mMiddleHeld = false;
  else if (clickCode > 0)
    mLeftHeld = false;
  else if (clickCode < 0)
    mRightHeld = false;
  if (!mLeftHeld)
    MouseMove(x, y);
}

void TutorialBoard::OnHeroineArrived(HeroineTask task) {
  // When Arrive reports a collected payment, the close fade starts on the next update.
  if (Tasks().Arrive(task))
    mFinishing = true;
}

std::vector<Zeri*> TutorialBoard::CollectDisplayedCakes() {
  return mEnvironment.CollectDisplayedCakes();
}

void TutorialBoard::OpenDoors() { mEnvironment.OpenDoors(); }

bool TutorialBoard::HasMachineOfType(int type) const { return mEnvironment.HasMachineOfType(type); }

// The cursor is re-evaluated at the last known mouse position.
void TutorialBoard::RefreshHover() { MouseMove(mMouseX, mMouseY); }
