// The widget manager inside the application object: input records posted to the window go
// through the application's message queue to the widgets, and a frame repaints only the
// widgets that changed.
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/EditWidget.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/WidgetManager.h"
#include "tests/lark/app/AppFixture.h"
#include "tests/lark/widgets/WidgetTestSupport.h"
#include "tests/support/RecordingFont.h"

namespace Lark {
namespace {

// Adds its name to a shared log each time it is drawn.
template <class Base> class Drawn : public Base {
public:
  template <class... Args>
  Drawn(std::string name, std::shared_ptr<Log> log, Args&&... args)
      : Base(std::forward<Args>(args)...), mName(std::move(name)), mLog(std::move(log)) {}
  void Draw(Graphics* g) override {
    mLog->push_back(mName);
    Base::Draw(g);
  }
  std::string mName;
  std::shared_ptr<Log> mLog;
};

class Clicks : public ButtonListener {
public:
  void ButtonPress(int id) override { mLog.push_back("press " + std::to_string(id)); }
  void ButtonDepress(int id) override { mLog.push_back("click " + std::to_string(id)); }
  Log mLog;
};

int32_t At(int x, int y) { return int32_t(uint32_t(y) << 16 | uint32_t(x & 0xFFFF)); }

class WidgetsInAppTest : public larktest::AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    auto manager = std::make_unique<WidgetManager>(&mHost);
    mManager = manager.get();
    app->mWidgetManager = std::move(manager);
    app->Init();
    app->mInMainLoop = true;
    app->mLoadingComplete = true;
    mBackground.SetBounds(0, 0, 800, 600);
    mButton.SetBounds(100, 100, 120, 30);
    mButton.mLabel = "Go";
    mButton.SetFont(&mFont);
    mEdit.SetBounds(100, 200, 200, 30);
    mEdit.SetFont(&mFont);
    for (Widget* w : std::initializer_list<Widget*>{&mBackground, &mButton, &mEdit})
      mManager->AddWidget(w);
  }
  void TearDown() override {
    for (Widget* w : std::initializer_list<Widget*>{&mEdit, &mButton, &mBackground})
      mManager->RemoveWidget(w);
    AppFixture::TearDown();
  }
  // Runs loop steps over 200 ms of the fake clock: the queue drains, updates and draws run.
  void Pump() {
    for (int i = 0; i < 200; ++i) {
      fake.clock.AdvanceMs(1);
      app->ProcessStep(nullptr);
    }
  }
  void Click(int x, int y) {
    Post(platform::WM_MOUSEMOVE, 0, At(x, y));
    Post(platform::WM_LBUTTONDOWN, 1, At(x, y));
    Post(platform::WM_LBUTTONUP, 0, At(x, y));
  }

  FakeWidgetHost mHost;
  WidgetManager* mManager = nullptr;
  std::shared_ptr<Log> mDraws = std::make_shared<Log>();
  RecordingFont mFont;
  Clicks mClicks;
  Drawn<LogWidget> mBackground{"background", mDraws, "background", std::make_shared<Log>()};
  Drawn<ButtonWidget> mButton{"button", mDraws, 7, &mClicks};
  Drawn<EditWidget> mEdit{"edit", mDraws, 9, nullptr};
};

TEST_F(WidgetsInAppTest, QueuedInputReachesTheWidgetsAndOnlyChangesRedraw) {
  Pump();
  EXPECT_EQ(*mDraws, (Log{"background", "button", "edit"}));

  Click(150, 110);
  Pump();
  EXPECT_EQ(mClicks.mLog, (Log{"press 7", "click 7"}));

  Click(150, 210);
  mDraws->clear();
  for (char ch : std::string("hi")) {
    Post(platform::WM_KEYDOWN, uint32_t(std::toupper(ch)));
    Post(platform::WM_CHAR, uint32_t(ch));
    Post(platform::WM_KEYUP, uint32_t(std::toupper(ch)));
  }
  Post(platform::WM_KEYDOWN, 0x08); // Backspace
  Pump();
  EXPECT_EQ(mEdit.mText, "h");
  EXPECT_EQ(mManager->mFocusWidget, &mEdit);
  // Typing repaints the field alone: it is opaque, and nothing lies above it.
  ASSERT_FALSE(mDraws->empty());
  for (const std::string& drawn : *mDraws)
    EXPECT_EQ(drawn, "edit");
}

} // namespace
} // namespace Lark
