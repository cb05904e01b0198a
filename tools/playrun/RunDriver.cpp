#include "tools/playrun/RunDriver.h"

#include "game/app/GameApp.h"
#include "game/screens/GameDialogs.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HighScoresScreen.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/ShopCareerScreen.h"
#include "game/screens/SlotsDialog.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/Customer.h"
#include "game/vizare/LevelEndPanel.h"
#include "game/vizare/LevelStartPanel.h"
#include "game/vizare/TutorialBoard.h"
#include "game/vizare/machines/Equipment.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Keys.h"
#include "platform/null/NullBackend.h"
#include "tools/balance/GoodPlayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace playrun {

namespace {

// A player's pace: a look at the screen before each click, and a press that lasts a moment.
constexpr int kLookUpdates = 40;
constexpr int kPressUpdates = 6;
// Seconds between the day's clicks once the heroine stands idle.
constexpr float kReactionSeconds = 0.3f;
// Updates of play before a day is paused and left.
constexpr int kPlayBeforePause = 1200;

// The widget's rectangle in window coordinates.
Lark::Rect WindowRect(const Lark::WidgetContainer* widget) {
  int x = 0, y = 0;
  for (const Lark::WidgetContainer* node = widget; node; node = node->mParent) {
    x += node->mX;
    y += node->mY;
  }
  return Lark::Rect(x, y, widget->mWidth, widget->mHeight);
}

// The first visible widget of type T under the root (depth first) that the test accepts.
template <class T, class Test = bool (*)(const T&)>
T* FindUnder(
    Lark::WidgetContainer* root, Test test = [](const T&) { return true; }) {
  for (Lark::Widget* child : root->GetChildren()) {
    if (!child->mVisible)
      continue;
    if (T* found = dynamic_cast<T*>(child); found && test(*found))
      return found;
    if (T* found = FindUnder<T>(child, test))
      return found;
  }
  return nullptr;
}

} // namespace

RunDriver::RunDriver(GameApp& app, platform::NullWindowSystem& windows, std::string plan, int start)
    : mApp(app), mWindows(windows), mPlan(std::move(plan)), mStart(start) {
  SetUpPlan(mPlan);
}

RunDriver::~RunDriver() = default;

void RunDriver::SetUpPlan(const std::string& plan) {
  if (plan == "career_day" && mStart == 1) {
    // A won first day saved into a slot, the shop's pages, a purchase, and the next day,
    // played a while in the room with it, so its orders are there to be checked.
    mMenuVisits = {{"Play", "New Game"}};
    mSaveWonDays = true;
    mBuyInShop = true;
    mCloseInDayNumber = 2;
    mCloseInDay = 1500;
  } else if (plan == "menus" && mStart == 1) {
    // Day 1 saved at its start panel, paused and left; Continue of the slot, the day paused
    // and left again; New Game and its tutorial left at once; the players page; Quit.
    mMenuVisits = {{"Play", "New Game"},
                   {"Play", "Continue"},
                   {"Play", "New Game"},
                   {"Change Player", mPlayerName, "Quit", "Yes, quit"}};
    mSaveAtStart = true;
    mDayPlays = {DayPlay::PauseOut};
    mTutorialsToPlay = 1;
  } else if (plan == "menus" && mStart == 2) {
    // A restart: the saved slot is still there; Quit from the main menu.
    mMenuVisits = {{"Quit", "Yes, quit"}};
  } else if (plan == "lost_career" && mStart == 1) {
    // The first day lost and tried again, then won, its cash making the career's score (a
    // lost day books nothing); then the second day lost three times: "Try again" twice, the
    // last life lost, the game-over pages and the high scores; back to the menu and New
    // Game, whose first day is played a while.
    mMenuVisits = {{"Play", "New Game"}, {"Play", "New Game"}};
    mDayPlays = {DayPlay::Idle, DayPlay::Win,  DayPlay::Idle,
                 DayPlay::Idle, DayPlay::Idle, DayPlay::Win};
    mCloseInDayNumber = 6;
    mCloseInDay = 1500;
  } else if (plan == "tutorials" && mStart == 1) {
    // Four won days with the second and third tutorials before days 3 and 5; the fifth day
    // is played a while, so its orders show what the third tutorial brought.
    mMenuVisits = {{"Play", "New Game"}};
    mCloseInDayNumber = 5;
    mCloseInDay = 1500;
  } else {
    Fail("no plan for start " + std::to_string(mStart) + " of the run \"" + plan + "\"");
  }
}

void RunDriver::Note(const std::string& text) {
  const std::string line = "[" + std::to_string(mApp.mUpdateCount) + "] " + text + "\n";
  mLog += line;
  if (mEcho) {
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }
}

void RunDriver::Fail(const std::string& why) {
  Note("gave up: " + why);
  mFailed = true;
  Close();
}

void RunDriver::Close() {
  if (mClosed)
    return;
  mClosed = true;
  mFinished = !mFailed;
  Post(kLookUpdates, platform::WM_CLOSE, 0, 0);
}

void RunDriver::Post(int delay, uint32_t message, uint32_t wParam, int32_t lParam) {
  int due = mApp.mUpdateCount + delay;
  if (!mQueue.empty())
    due = std::max(due, mQueue.back().first);
  mQueue.push_back({due, platform::Message{mApp.mWindow->Id(), message, wParam, lParam}});
}

void RunDriver::PostClick(int x, int y) {
  const int32_t point = platform::MakeLParam(x, y);
  Post(0, platform::WM_MOUSEMOVE, 0, point);
  Post(1, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, point);
  Post(1 + kPressUpdates, platform::WM_LBUTTONUP, 0, point);
}

void RunDriver::ClickAt(int x, int y, const std::string& what) {
  Note("click " + what + " at " + std::to_string(x) + "," + std::to_string(y));
  PostClick(x, y);
  mNextDecision = mApp.mUpdateCount + kPressUpdates + kLookUpdates;
}

void RunDriver::ClickButton(Lark::ButtonWidget* button, const std::string& what) {
  const Lark::Rect r = WindowRect(button);
  ClickAt(r.mX + r.mWidth / 2, r.mY + r.mHeight / 2, what);
}

void RunDriver::Type(const std::string& text) {
  Note("type \"" + text + "\" and Enter");
  for (const char ch : text)
    Post(4, platform::WM_CHAR, uint32_t(uint8_t(ch)), 0);
  Post(4, platform::WM_KEYDOWN, platform::VK_RETURN, 0);
  Post(4, platform::WM_KEYUP, platform::VK_RETURN, 0);
  mNextDecision = mApp.mUpdateCount + 4 * int(text.size() + 1) + kLookUpdates;
}

void RunDriver::PressKey(uint32_t key, const std::string& what) {
  Note("press " + what);
  Post(0, platform::WM_KEYDOWN, key, 0);
  Post(4, platform::WM_KEYUP, key, 0);
  mNextDecision = mApp.mUpdateCount + 4 + kLookUpdates;
}

Lark::ButtonWidget* RunDriver::FindButton(Lark::WidgetContainer* root,
                                          const std::string& label) const {
  return FindUnder<Lark::ButtonWidget>(root, [&label](const Lark::ButtonWidget& button) {
    return !button.mDisabled && button.mLabel == label;
  });
}

bool RunDriver::Shown(const Lark::Widget* widget) const {
  return widget && widget->mManager && widget->mVisible;
}

void RunDriver::AfterUpdate() {
  if (!mStarted) {
    // The window manager hands the new window the focus, as a desktop does.
    mStarted = true;
    Note("the window gets the focus");
    Post(0, platform::WM_ACTIVATEAPP, 1, 0);
  }
  while (!mQueue.empty() && mQueue.front().first <= mApp.mUpdateCount) {
    const platform::Message& message = mQueue.front().second;
    // The pointer is where the mouse messages say, as on a desktop.
    if (message.message >= platform::WM_MOUSEMOVE &&
        message.message <= platform::WM_MBUTTONDBLCLK) {
      const uint32_t point = uint32_t(message.lParam);
      mWindows.SetCursorPosition(
          mApp.mWindow->ClientToScreen({platform::SignedLow(point), platform::SignedHigh(point)}));
    }
    mWindows.Post(message);
    mQueue.pop_front();
  }
  if (mClosed || mFinished)
    return;
  if (mApp.mUpdateCount > mUpdateLimit) {
    Fail("the run took longer than " + std::to_string(mUpdateLimit) + " updates");
    return;
  }
  // The day's player keeps its own pace while the heroine works, on its own day only.
  if (mPlayerBoard && mApp.mBoard != mPlayerBoard) {
    mPlayer.reset();
    mPlayerBoard = nullptr;
  }
  if (mPlayer && Shown(mApp.mBoard))
    mPlayer->Step(0.01f);
  if (mQueue.empty() && mApp.mUpdateCount >= mNextDecision && !mApp.IsMouseBlocked())
    Decide();
}

void RunDriver::Decide() {
  Lark::WidgetManager* tree = mApp.GetWidgetTree();
  // A screen or dialog gone is forgotten: the next one may come at the same address.
  if (!FindUnder<SlotsDialog>(tree))
    mSlotsAnswered = nullptr;
  if (!Shown(mApp.mTutorialBoard))
    mTutorialCounted = nullptr;
  if (!Shown(mApp.mHighScoresScreen))
    mHighScoresSeen = nullptr;
  if (!Shown(mApp.mMainMenu))
    mMenuLeft = false;
  // The name prompt of a first start.
  if (FindUnder<NameEntryDialog>(tree)) {
    if (!mNameTyped) {
      mNameTyped = true;
      Type(mPlayerName);
    }
    return;
  }
  // The pause dialog: the day or tutorial is left for the main menu.
  if (FindUnder<OptionsDialog>(tree)) {
    if (Lark::ButtonWidget* back = FindButton(tree, "Back to Main Menu"))
      ClickButton(back, "Back to Main Menu");
    return;
  }
  // The saved-slots dialog, to store the career or to continue one: the first slot.
  if (auto* slots = FindUnder<SlotsDialog>(tree)) {
    if (slots != mSlotsAnswered && !slots->mSlotButtons.empty()) {
      mSlotsAnswered = slots;
      ClickButton(slots->mSlotButtons[0].get(),
                  slots->mStore ? "the first saved slot, to save" : "the first saved slot");
    }
    return;
  }
  // A question is answered yes; a message (the store's confirmation, for one) is closed
  // with its button.
  if (auto* dialog = FindUnder<GameDialog>(tree)) {
    if (Lark::DialogButton* yes = dialog->mYesButton.get(); yes && Shown(yes))
      ClickButton(yes, "the dialog's \"" + yes->mLabel + "\"");
    return;
  }
  if (Shown(mApp.mCareerShop)) {
    DecideShop();
    return;
  }
  if (auto* board = dynamic_cast<CareerBoard*>(mApp.mBoard); board && Shown(board)) {
    DecideDay(*board);
    return;
  }
  if (auto* tutorial = dynamic_cast<TutorialBoard*>(mApp.mTutorialBoard);
      tutorial && Shown(tutorial)) {
    DecideTutorial(*tutorial);
    return;
  }
  // The scores after a lost career: a moment to read them, then back to the menu.
  if (auto* scores = dynamic_cast<HighScoresScreen*>(mApp.mHighScoresScreen);
      scores && Shown(scores)) {
    if (mHighScoresSeen != scores) {
      mHighScoresSeen = scores;
      mHighScoresSince = mApp.mUpdateCount;
      Note("the high scores show");
    } else if (mApp.mUpdateCount - mHighScoresSince > 200) {
      // The screen's buttons sit beside it in the window's tree, not under it.
      if (Lark::ButtonWidget* back = FindButton(tree, "Main Menu"))
        ClickButton(back, "Main Menu");
    }
    return;
  }
  // The game-over page is left by its button, after a moment to look at it.
  if (auto* gameOver = dynamic_cast<GameOverScreen*>(mApp.mGameOverScreen);
      gameOver && Shown(gameOver)) {
    for (Lark::Widget* widget : gameOver->mButtons)
      if (auto* button = dynamic_cast<Lark::ButtonWidget*>(widget); button && Shown(button)) {
        ClickButton(button, "the game-over page's button");
        mNextDecision += 120;
        return;
      }
    return;
  }
  // Pages (the comics, the shop's pages) turn with a click, after a moment to look at them.
  if (Shown(mApp.mShopTutorial) || Shown(mApp.mComicsScreen)) {
    ClickAt(400, 300, "the page");
    mNextDecision += 120;
    return;
  }
  if (Shown(mApp.mMainMenu))
    DecideMainMenu(tree);
}

void RunDriver::DecideMainMenu(Lark::WidgetContainer* tree) {
  if (mMenuLeft || mMenuVisits.empty())
    return;
  const std::vector<std::string>& visit = mMenuVisits.front();
  const std::string label = visit[mMenuStep];
  Lark::ButtonWidget* button = FindButton(tree, label);
  if (!button && mMenuStep > 0) {
    // The click before came while the menu took none (a fade): it is made again.
    if (Lark::ButtonWidget* before = FindButton(tree, visit[mMenuStep - 1]))
      ClickButton(before, visit[mMenuStep - 1] + ", again");
    return;
  }
  if (!button)
    return;
  ClickButton(button, label);
  if (++mMenuStep == visit.size()) {
    mMenuVisits.pop_front();
    mMenuStep = 0;
    mMenuLeft = true;
  }
  if (label == "Yes, quit") {
    // The game ends itself; nothing follows.
    mFinished = true;
    mClosed = true;
  }
}

void RunDriver::DecideShop() {
  auto* shop = dynamic_cast<ShopCareerScreen*>(mApp.mCareerShop);
  if (!shop || !shop->TakesInput())
    return;
  if (mBuyInShop && !mBought) {
    Lark::ButtonWidget* buy = shop->Button(ShopCareerScreen::kBuyButton);
    if (mBuyPressed) {
      mBought = true;
    } else if (shop->mSelectedPreview && buy && Shown(buy) && !buy->mDisabled) {
      mBuyPressed = true;
      Note("buy " + shop->mSelectedPreview->mName + " step " +
           std::to_string(shop->mSelectedPreview->mUpgradeStep) + " for " +
           std::to_string(shop->mSelectedPreview->mPurchasePoints));
      ClickButton(buy, "Buy");
      return;
    } else {
      // The cheapest step on sale the player can pay for, picked by a click on its machine.
      const PlayerProfile& player = mApp.mGameData.GetCurrentPlayer();
      Equipment* pick = nullptr;
      const Equipment* pickPreview = nullptr;
      for (Equipment* owned : shop->mEnvironment.Objects())
        for (const Equipment* preview : shop->mPreviewEnvironment.Objects())
          if (preview->mGuid == owned->mGuid && preview->mUpgradeStep > owned->mUpgradeStep &&
              preview->mPurchasePoints <= player.mCash &&
              (!pickPreview || preview->mPurchasePoints < pickPreview->mPurchasePoints)) {
            pick = owned;
            pickPreview = preview;
          }
      if (!pick) {
        Note("nothing on sale can be paid for");
        mBought = true;
        return;
      }
      std::vector<std::pair<int, int>> hits;
      for (int y = 0; y < 600; y += 4)
        for (int x = 0; x < 800; x += 4)
          if (shop->mEnvironment.ObjectAt(float(x), float(y)) == pick)
            hits.emplace_back(x, y);
      if (hits.empty()) {
        Fail("the machine on sale cannot be clicked: " + pick->mName);
        return;
      }
      const auto [x, y] = hits[hits.size() / 2];
      ClickAt(x, y, "the " + pick->mName + " on sale");
      return;
    }
  }
  if (Lark::ButtonWidget* finish = shop->Button(ShopCareerScreen::kFinishButton);
      finish && Shown(finish) && !finish->mDisabled)
    ClickButton(finish, "the shop's way out");
}

RunDriver::DayPlay RunDriver::PlayOfDay() const {
  const size_t index = size_t(std::max(mDayNumber, 1) - 1);
  return mDayPlays[std::min(index, mDayPlays.size() - 1)];
}

void RunDriver::DecideDay(CareerBoard& board) {
  const bool startPanel =
      board.mStartPanel && board.mStartPanel->mPlayButton && Shown(board.mStartPanel->mPlayButton);
  if (startPanel && !mAtStartPanel) {
    mAtStartPanel = true;
    ++mDayNumber;
    mLeavingDay = false;
    Note("day " + std::to_string(mDayNumber) + " of this start shows its start panel: level " +
         std::to_string(mApp.mGameData.mLevel) + ", day " +
         std::to_string(mApp.mGameData.mSubLevel));
    if (mDayNumber == mCloseAtDayStart) {
      Note("the plan ends here");
      Close();
      return;
    }
  }
  if (startPanel) {
    mPlayer.reset();
    mPlayerBoard = nullptr;
    if (mSaveAtStart && !mSavedAtStart && board.mStartPanel->mSaveButton &&
        Shown(board.mStartPanel->mSaveButton)) {
      mSavedAtStart = true;
      ClickButton(board.mStartPanel->mSaveButton, "the start panel's Save");
      return;
    }
    ClickButton(board.mStartPanel->mPlayButton, "the day's start button");
    return;
  }
  mAtStartPanel = false;
  if (board.mEndPanel) {
    mPlayer.reset();
    mPlayerBoard = nullptr;
    const bool won = board.mEndPanel->mOutcome == LevelEndPanel::kSuccess;
    if (won && mSaveWonDays && !mWonDaySaved && board.mEndPanel->mSaveButton &&
        Shown(board.mEndPanel->mSaveButton)) {
      mWonDaySaved = true;
      Note("the day is won: cash " + std::to_string(board.mMoney ? board.mMoney->mCash : 0));
      ClickButton(board.mEndPanel->mSaveButton, "Save");
    } else if (board.mEndPanel->mContinueButton && Shown(board.mEndPanel->mContinueButton)) {
      if (!won)
        Note("the day is lost: cash " + std::to_string(board.mMoney ? board.mMoney->mCash : 0));
      ClickButton(board.mEndPanel->mContinueButton,
                  "\"" + board.mEndPanel->mContinueButton->mLabel + "\"");
    }
    return;
  }
  // Before play and once the day is settled there is nothing to do on the board.
  if (!board.mPlayStarted || board.mDayClosed)
    return;
  if (mPlayerBoard != &board) {
    Note("the day starts");
    mPlayerBoard = &board;
    mDayPlaySince = mApp.mUpdateCount;
    if (PlayOfDay() != DayPlay::Idle) {
      mPlayer = std::make_unique<balance::GoodPlayer>(board, kReactionSeconds);
      mPlayer->mClickSink = [this](int x, int y) { PostClick(x, y); };
    }
  }
  if (mCloseInDayNumber == mDayNumber && mApp.mUpdateCount - mDayPlaySince >= mCloseInDay) {
    Note("the plan ends here");
    Close();
    return;
  }
  if (PlayOfDay() == DayPlay::PauseOut && !mLeavingDay &&
      mApp.mUpdateCount - mDayPlaySince >= kPlayBeforePause && board.mMenuButton &&
      Shown(board.mMenuButton)) {
    mLeavingDay = true;
    mPlayer.reset();
    ClickButton(board.mMenuButton, "the day's menu button, to pause");
  }
}

void RunDriver::DecideTutorial(TutorialBoard& tutorial) {
  if (tutorial.mFinishing || tutorial.mStartPending)
    return;
  if (mTutorialCounted != &tutorial) {
    mTutorialCounted = &tutorial;
    ++mTutorialsSeen;
    Note("tutorial " + std::to_string(mTutorialsSeen) + " of this start");
  }
  if (mTutorialsSeen > mTutorialsToPlay) {
    // Left at once: Escape pauses it (its pause button is not shown).
    if (!tutorial.mOptionsOpen)
      PressKey(platform::VK_ESCAPE, "Escape, to pause");
    return;
  }
  const Lark::Rect& rect = tutorial.mClickRect;
  const bool rectWait = rect.mWidth > 1 && rect.mX >= 0;
  const bool anywhere = rectWait && rect.mWidth >= 800 && rect.mHeight >= 600;
  std::string wait = "none";
  if (tutorial.mAwaitedCustomer != -1)
    wait = "customer " + std::to_string(tutorial.mAwaitedCustomer);
  else if (rectWait)
    wait = "rect " + std::to_string(rect.mX) + "," + std::to_string(rect.mY) + " " +
           std::to_string(rect.mWidth) + "x" + std::to_string(rect.mHeight);
  if (wait != mTutorialWait) {
    mTutorialWait = wait;
    mTutorialWaitSince = mApp.mUpdateCount;
    Note("the tutorial waits for " + wait);
  }
  // A moment to read the text box before answering it.
  if (mApp.mUpdateCount - mTutorialWaitSince < 150)
    return;
  if (tutorial.mHeroine.mTask.mWalkState != 0)
    return;
  if (tutorial.mAwaitedCustomer != -1) {
    for (Customer* customer : tutorial.mCustomers.mCustomers) {
      if (customer->mId != tutorial.mAwaitedCustomer)
        continue;
      // The middle of the points that pick this customer.
      std::vector<std::pair<int, int>> hits;
      for (int y = int(customer->mY) - 260; y <= int(customer->mY) + 10; y += 4)
        for (int x = int(customer->mX) - 120; x <= int(customer->mX) + 160; x += 4)
          if (tutorial.mCustomers.PickAt(float(x), float(y)) == customer)
            hits.emplace_back(x, y);
      if (!hits.empty()) {
        const auto [x, y] = hits[hits.size() / 2];
        ClickAt(x, y, "the customer");
      }
    }
    return;
  }
  if (rectWait && !anywhere) {
    ClickAt(rect.mX + rect.mWidth / 2, rect.mY + rect.mHeight / 2, "the tutorial's mark");
    return;
  }
  if (anywhere || tutorial.ScriptDone()) {
    // The coins a customer left once it has eaten.
    for (Customer* customer : tutorial.mCustomers.mCustomers) {
      const MoneyIcon& money = customer->mMoney;
      if (customer->mServed && customer->mEatTime < 0 && !customer->mCollected && money.mImage) {
        ClickAt(money.Left() + money.mImage->GetWidth() / 2,
                money.Top() + money.mImage->GetHeight() / 2, "the coins");
        return;
      }
    }
  }
}

} // namespace playrun
