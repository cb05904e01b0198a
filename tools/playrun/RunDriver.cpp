#include "tools/playrun/RunDriver.h"

#include "game/app/GameApp.h"
#include "game/screens/GameDialogs.h"
#include "game/screens/SlotsDialog.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/Customer.h"
#include "game/vizare/LevelEndPanel.h"
#include "game/vizare/LevelStartPanel.h"
#include "game/vizare/TutorialBoard.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Keys.h"
#include "platform/null/NullBackend.h"
#include "tools/balance/GoodPlayer.h"

#include <algorithm>
#include <vector>

namespace playrun {

namespace {

// A player's pace: a look at the screen before each click, and a press that lasts a moment.
constexpr int kLookUpdates = 40;
constexpr int kPressUpdates = 6;
// Seconds between the day's clicks once the heroine stands idle.
constexpr float kReactionSeconds = 0.3f;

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
T* FindUnder(Lark::WidgetContainer* root, Test test = [](const T&) { return true; }) {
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

RunDriver::RunDriver(GameApp& app, platform::NullWindowSystem& windows, std::string playerName)
    : mApp(app), mWindows(windows), mPlayerName(std::move(playerName)) {}

RunDriver::~RunDriver() = default;

void RunDriver::Note(const std::string& text) {
  mLog += "[" + std::to_string(mApp.mUpdateCount) + "] " + text + "\n";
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
      mWindows.SetCursorPosition(mApp.mWindow->ClientToScreen(
          {platform::SignedLow(point), platform::SignedHigh(point)}));
    }
    mWindows.Post(message);
    mQueue.pop_front();
  }
  if (mClosed)
    return;
  if (mApp.mUpdateCount > mUpdateLimit) {
    Fail("the run took longer than " + std::to_string(mUpdateLimit) + " updates");
    return;
  }
  // The day's player keeps its own pace while the heroine works.
  if (mPlayer && Shown(mApp.mBoard) && mApp.mBoard == mPlayerBoard)
    mPlayer->Step(0.01f);
  if (mQueue.empty() && mApp.mUpdateCount >= mNextDecision && !mApp.IsMouseBlocked())
    Decide();
}

void RunDriver::Decide() {
  Lark::WidgetManager* tree = mApp.GetWidgetTree();
  // The name prompt of a first start.
  if (FindUnder<NameEntryDialog>(tree)) {
    if (!mNameTyped) {
      mNameTyped = true;
      Type(mPlayerName);
    }
    return;
  }
  // The saved-slots dialog the end panel's Save opened: the first slot.
  if (auto* slots = FindUnder<SlotsDialog>(tree)) {
    if (!mSaved && !slots->mSlotButtons.empty()) {
      mSaved = true;
      ClickButton(slots->mSlotButtons[0].get(), "the first saved slot");
    }
    return;
  }
  // A message dialog (the store's confirmation, for one) is closed with its button.
  if (auto* message = FindUnder<PictureDialog>(tree)) {
    if (auto* button = FindUnder<Lark::DialogButton>(message))
      ClickButton(button, "the message's button");
    return;
  }
  if (Shown(mApp.mCareerShop)) {
    // The day is won and kept: the shop opens the next one. The run ends here.
    if (mShopSeen < 0) {
      mShopSeen = mApp.mUpdateCount;
      Note("the shop is open");
    } else if (mApp.mUpdateCount - mShopSeen > 200) {
      Note("close the window");
      Close();
    }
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
  // Pages (the comics, the shop's pages) turn with a click, after a moment to look at them.
  if (Shown(mApp.mShopTutorial) || Shown(mApp.mComicsScreen)) {
    ClickAt(400, 300, "the page");
    mNextDecision += 120;
    return;
  }
  if (Shown(mApp.mMainMenu)) {
    if (!mPlayChosen) {
      if (Lark::ButtonWidget* play = FindButton(tree, "Play")) {
        mPlayChosen = true;
        ClickButton(play, "Play");
      }
    } else if (Lark::ButtonWidget* newGame = FindButton(tree, "New Game")) {
      ClickButton(newGame, "New Game");
    }
    return;
  }
}

void RunDriver::DecideDay(CareerBoard& board) {
  if (board.mStartPanel && board.mStartPanel->mPlayButton &&
      Shown(board.mStartPanel->mPlayButton)) {
    ClickButton(board.mStartPanel->mPlayButton, "the day's start button");
    return;
  }
  if (board.mEndPanel) {
    if (!mSaveAsked && board.mEndPanel->mSaveButton && Shown(board.mEndPanel->mSaveButton)) {
      mSaveAsked = true;
      Note("the day is over: cash " + std::to_string(board.mMoney ? board.mMoney->mCash : 0));
      ClickButton(board.mEndPanel->mSaveButton, "Save");
    } else if (mSaved && board.mEndPanel->mContinueButton &&
               Shown(board.mEndPanel->mContinueButton)) {
      ClickButton(board.mEndPanel->mContinueButton, "Continue");
    }
    return;
  }
  if (board.mPlayStarted && mPlayerBoard != &board) {
    Note("the day starts");
    mPlayerBoard = &board;
    mPlayer = std::make_unique<balance::GoodPlayer>(board, kReactionSeconds);
    mPlayer->mClickSink = [this](int x, int y) { PostClick(x, y); };
  }
}

void RunDriver::DecideTutorial(TutorialBoard& tutorial) {
  if (tutorial.mFinishing || tutorial.mStartPending)
    return;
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
