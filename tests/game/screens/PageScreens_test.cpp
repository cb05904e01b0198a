#include "game/data/DataError.h"
#include "game/screens/ComicsScreen.h"
#include "lark/widgets/ButtonWidget.h"
#include "tests/game/screens/ScreenTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gametest {
namespace {

// Pages of three levels interleaved, with a page whose picture is not loaded and two music
// entries for level 1.
const char* kComics = R"(<?xml version="1.0"?>
<Screens button_text_prev="Prev" button_text_next="Next" button_text_back="Go">
  <Screen idlevel="1" img="IMAGE_COMICS_TUTORIAL_2"/>
  <Music idlevel="1" music="music/one.ogg"/>
  <Screen idlevel="0" img="IMAGE_COMICS_TUTORIAL_1"/>
  <Screen idlevel="1" img="IMAGE_NOT_THERE"/>
  <Screen idlevel="1" img="IMAGE_COMICS_FINAL"/>
  <Music idlevel="1" music="music/two.ogg"/>
  <Screen idlevel="1" img="IMAGE_COMICS_TUTORIAL_1"/>
  <Other idlevel="1" img="IMAGE_GAMEOVER"/>
  <Screen idlevel="2" img="IMAGE_GAMEOVER"/>
</Screens>
)";

class PageScreenTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    previousSink = SetDataErrorSink([this](const std::string& text) { reports.push_back(text); });
    page1 = MakeImage(IMAGE_COMICS_TUTORIAL_1, 800, 600);
    page2 = MakeImage(IMAGE_COMICS_TUTORIAL_2, 800, 600);
    final = MakeImage(IMAGE_COMICS_FINAL, 800, 600);
    gameover = MakeImage(IMAGE_GAMEOVER, 800, 600);
  }
  void TearDown() override {
    if (shown)
      app->GetWidgetTree()->RemoveWidget(shown.get());
    shown.reset();
    SetDataErrorSink(previousSink);
    ScreenFixture::TearDown();
  }
  ComicsScreen* ShowComics(const std::string& text, int level) {
    config.Write("ComicsScreen/comics_screen.xml", text);
    auto screen = std::make_unique<ComicsScreen>(&host);
    screen->LoadDefinition("ComicsScreen/comics_screen.xml", level);
    return static_cast<ComicsScreen*>(Show(std::move(screen)));
  }
  PageScreen* Show(std::unique_ptr<PageScreen> screen) {
    if (shown)
      app->GetWidgetTree()->RemoveWidget(shown.get());
    shown = std::move(screen);
    shown->mFadeOut.mApp = &host;
    shown->SetBounds(0, 0, 800, 600);
    app->GetWidgetTree()->AddWidget(shown.get());
    return shown.get();
  }
  // Draws and updates for the given time in steps of 50 ms.
  void Run(int milliseconds) {
    for (int t = 0; t < milliseconds; t += 50)
      Step(50);
  }
  bool InTree(Lark::Widget* widget) { return widget && widget->mParent == app->GetWidgetTree(); }
  int Count(const std::vector<int>& sounds, int id) {
    return int(std::count(sounds.begin(), sounds.end(), id));
  }

  std::vector<std::string> reports;
  DataErrorSink previousSink;
  Lark::Image* page1 = nullptr;
  Lark::Image* page2 = nullptr;
  Lark::Image* final = nullptr;
  Lark::Image* gameover = nullptr;
  std::unique_ptr<PageScreen> shown;
};

TEST_F(PageScreenTest, ComicsTakeTheLevelsPagesInFileOrderAndItsLastMusic) {
  const struct {
    int level;
    std::vector<Lark::Image*> pages;
    std::string music;
  } cases[] = {
      {1, {page2, final, page1}, "music/two.ogg"},
      {0, {page1}, ""},
      {2, {gameover}, ""},
      {7, {page1}, ""}, // outside 0..4: level 0
      {3, {}, ""},
  };
  for (const auto& c : cases) {
    reports.clear();
    ComicsScreen* screen = ShowComics(kComics, c.level);
    EXPECT_EQ(screen->mPages, c.pages) << c.level;
    EXPECT_EQ(screen->mMusic, c.music) << c.level;
    // The unloaded picture of level 1 is reported, as is a level without pages.
    EXPECT_EQ(reports.size(), (c.level == 1 || c.pages.empty()) ? 1u : 0u) << c.level;
    // One button at the bottom right: "next" with two pages or more, else "leave".
    auto* next = static_cast<Lark::ButtonWidget*>(screen->mButtons[1]);
    auto* leave = static_cast<Lark::ButtonWidget*>(screen->mButtons[2]);
    EXPECT_EQ(screen->mShownButton, c.pages.size() >= 2 ? next : leave) << c.level;
    EXPECT_TRUE(InTree(screen->mShownButton)) << c.level;
    EXPECT_FALSE(InTree(screen->mButtons[0]));
    EXPECT_EQ(next->mLabel, "Next");
    EXPECT_EQ(leave->mLabel, "Go");
    EXPECT_EQ(screen->mShownButton->mX, 730);
    EXPECT_EQ(screen->mShownButton->mY, 550);
  }
}

TEST_F(PageScreenTest, ComicsTurnPagesThenLeaveAndContinueOnceAfterTheFade) {
  ComicsScreen* screen = ShowComics(kComics, 1);
  // Clicks during the entering fade do nothing at all.
  Step(50);
  screen->MouseDown(10, 10, 1);
  screen->ButtonDepress(TurnedPageScreen::kNextButton);
  EXPECT_EQ(screen->mCurrentPage, 0);
  EXPECT_TRUE(host.mSounds.empty());
  Run(800);
  EXPECT_EQ(app->GetCursor(), 1); // the hand over the whole screen

  screen->MouseDown(10, 10, 1);
  EXPECT_EQ(screen->mCurrentPage, 1);
  EXPECT_EQ(screen->mPreviousPage, 0);
  EXPECT_FLOAT_EQ(screen->mPageFade, 1.0f);
  EXPECT_EQ(screen->mShownButton, screen->mButtons[1]);
  Run(600);
  EXPECT_EQ(screen->mPageFade, 0.0f); // half a second of cross-fade

  screen->ButtonDepress(TurnedPageScreen::kNextButton);
  EXPECT_EQ(screen->mCurrentPage, 2);
  // On the last page the leave button takes the next button's place.
  EXPECT_EQ(screen->mShownButton, screen->mButtons[2]);
  EXPECT_TRUE(InTree(screen->mButtons[2]));
  EXPECT_FALSE(InTree(screen->mButtons[1]));
  EXPECT_FALSE(screen->mLeaving);

  screen->MouseDown(10, 10, 1);
  EXPECT_TRUE(screen->mLeaving);
  EXPECT_EQ(app->GetCursor(), 0);
  EXPECT_EQ(Count(host.mSounds, Res::SOUND_SELECT), 3);
  // Nothing reacts once leaving.
  screen->MouseDown(10, 10, 1);
  screen->ButtonDepress(TurnedPageScreen::kLeaveButton);
  EXPECT_EQ(Count(host.mSounds, Res::SOUND_SELECT), 3);
  EXPECT_EQ(screen->mCurrentPage, 2);

  Run(900);
  EXPECT_TRUE(host.mFlow.empty());
  Run(400);
  EXPECT_EQ(host.mFlow, std::vector<std::string>{"ComicsDone"});
  EXPECT_EQ(screen->mParent, nullptr);
  EXPECT_FALSE(InTree(screen->mButtons[2]));
  screen->Update();
  EXPECT_EQ(host.mFlow.size(), 1u);
}

TEST_F(PageScreenTest, ComicsWithoutPagesOrWithABrokenFileDrawBlackAndLeaveOnTheFirstClick) {
  const std::string files[] = {
      R"(<Screens><Screen idlevel="4" img="IMAGE_GAMEOVER"/></Screens>)",
      R"(<Screens><Screen idlevel="0" img="IMAGE_GAMEOVER")",
      "",
  };
  for (const std::string& file : files) {
    reports.clear();
    host.mFlow.clear();
    ComicsScreen* screen = ShowComics(file, 0);
    EXPECT_TRUE(screen->mPages.empty()) << file;
    EXPECT_FALSE(reports.empty()) << file;
    EXPECT_EQ(screen->mShownButton, screen->mButtons[2]) << file;
    Run(800);
    screen->MouseDown(400, 300, 1);
    EXPECT_TRUE(screen->mLeaving) << file;
    Run(1200);
    EXPECT_EQ(host.mFlow, std::vector<std::string>{"ComicsDone"}) << file;
  }
}

} // namespace
} // namespace gametest
