/*
 * Tests the page screens (comics, shop tutorial, help, credits and game over), each of which loads
 * an XML definition that the test first writes into the fake config. The fixture routes data error
 * reports into a vector so each case can count them, and keeps one screen at a time in the widget
 * tree. Tests then drive frames with Step or Run and check the pages read, which buttons are shown
 * and enabled, the sounds played, and that exactly one flow step reaches the host once the leaving
 * fade has run out.
 */
#include "game/data/DataError.h"
#include "game/screens/ComicsScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/ShopTutorialScreen.h"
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

// Shared by every page screen test; the screen under test is owned here, not by the widget tree.
class PageScreenTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // The fixture's own sink is swapped in so tests can count reports; TearDown puts the previous
    // one back so later tests keep their sink.
    previousSink = SetDataErrorSink([this](const std::string& text) { reports.push_back(text); });
    // The image pointers are kept so that expected page lists can be compared by pointer with a
    // screen's mPages.
    page1 = MakeImage(IMAGE_COMICS_TUTORIAL_1, 800, 600);
    page2 = MakeImage(IMAGE_COMICS_TUTORIAL_2, 800, 600);
    final = MakeImage(IMAGE_COMICS_FINAL, 800, 600);
    gameover = MakeImage(IMAGE_GAMEOVER, 800, 600);
  }
  void TearDown() override {
    // The widget leaves the tree before it is destroyed, so the tree never holds a dangling
    // pointer.
    if (shown)
      app->GetWidgetTree()->RemoveWidget(shown.get());
    shown.reset();
    SetDataErrorSink(previousSink);
    ScreenFixture::TearDown();
  }
  // Writes the text to the comics path and loads it for one level. An empty or broken text still
  // yields a screen, which the broken-file test relies on.
  ComicsScreen* ShowComics(const std::string& text, int level) {
    config.Write("ComicsScreen/comics_screen.xml", text);
    auto screen = std::make_unique<ComicsScreen>(&host);
    screen->LoadDefinition("ComicsScreen/comics_screen.xml", level);
    return static_cast<ComicsScreen*>(Show(std::move(screen)));
  }
  PageScreen* Show(std::unique_ptr<PageScreen> screen) {
    // The old screen leaves the tree before the assignment below destroys it.
    if (shown)
      app->GetWidgetTree()->RemoveWidget(shown.get());
    shown = std::move(screen);
    // The fade-out reports to the recording host, which is where the flow steps checked by the
    // tests come from.
    shown->mFadeOut.mApp = &host;
    shown->SetBounds(0, 0, 800, 600);
    app->GetWidgetTree()->AddWidget(shown.get());
    return shown.get();
  }
  // Draws and updates for the given time in steps of 50 ms.
  void Run(int milliseconds) {
    // A duration that is not a multiple of 50 rounds up: Run(10) takes one 50 ms step, and Run(0)
    // takes none.
    for (int t = 0; t < milliseconds; t += 50)
      Step(50);
  }
  // Only a direct child of the tree counts, and a null widget is never in the tree.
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

// Each case loads the same file for a different level and checks the pages picked, the music, the
// reports and the single shown button.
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
    // ShowComics replaces the previous case's screen, so the cases do not share state.
    ComicsScreen* screen = ShowComics(kComics, c.level);
    EXPECT_EQ(screen->mPages, c.pages) << c.level;
    EXPECT_EQ(screen->mMusic, c.music) << c.level;
    // The unloaded picture of level 1 is reported, as is a level without pages.
    EXPECT_EQ(reports.size(), (c.level == 1 || c.pages.empty()) ? 1u : 0u) << c.level;
    // One button at the bottom right: "next" with two pages or more, else "leave".
    auto* next = static_cast<Lark::ButtonWidget*>(screen->mButtons[1]);
    // Index 1 is the next button and index 2 the leave button; index 0 is expected to stay out of
    // the tree.
    auto* leave = static_cast<Lark::ButtonWidget*>(screen->mButtons[2]);
    EXPECT_EQ(screen->mShownButton, c.pages.size() >= 2 ? next : leave) << c.level;
    EXPECT_TRUE(InTree(screen->mShownButton)) << c.level;
    EXPECT_FALSE(InTree(screen->mButtons[0]));
    EXPECT_EQ(next->mLabel, "Next");
    EXPECT_EQ(leave->mLabel, "Go");
    // The one shown button keeps the same place, bottom right, whichever it is.
    EXPECT_EQ(screen->mShownButton->mX, 730);
    EXPECT_EQ(screen->mShownButton->mY, 550);
  }
}

// Walks level 1's three pages: a click and a button each turn a page, and the last click leaves.
TEST_F(PageScreenTest, ComicsTurnPagesThenLeaveAndContinueOnceAfterTheFade) {
  ComicsScreen* screen = ShowComics(kComics, 1);
  // Clicks during the entering fade do nothing at all.
  Step(50);
  screen->MouseDown(10, 10, 1);
  screen->ButtonDepress(TurnedPageScreen::kNextButton);
  EXPECT_EQ(screen->mCurrentPage, 0);
  EXPECT_TRUE(host.mSounds.empty());
  // 800 ms is past the entering fade; later tests wait the same time before their first click.
  Run(800);
  EXPECT_EQ(app->GetCursor(), 1); // the hand over the whole screen
  auto* shownButton = static_cast<Lark::ButtonWidget*>(screen->mShownButton);
  EXPECT_EQ(shownButton->mImageFade, 255); // out of the entering fade: drawn plain again

  screen->MouseDown(10, 10, 1);
  EXPECT_EQ(screen->mCurrentPage, 1);
  EXPECT_EQ(screen->mPreviousPage, 0);
  // A turn starts the cross-fade at 1; after Run(600) it is expected to have reached 0.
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
  // The cursor goes back to 0 once leaving, having been the hand (1) while pages could be turned.
  EXPECT_EQ(app->GetCursor(), 0);
  // Three select sounds: two page turns plus the click that started leaving.
  EXPECT_EQ(Count(host.mSounds, Res::SOUND_SELECT), 3);
  // Nothing reacts once leaving.
  screen->MouseDown(10, 10, 1);
  screen->ButtonDepress(TurnedPageScreen::kLeaveButton);
  EXPECT_EQ(Count(host.mSounds, Res::SOUND_SELECT), 3);
  EXPECT_EQ(screen->mCurrentPage, 2);

  // The flow step is not taken 900 ms into the fade but is taken by 1300 ms, and the screen has
  // left the tree by then.
  Run(900);
  EXPECT_TRUE(host.mFlow.empty());
  // The button darkens with the screen.
  EXPECT_GT(static_cast<Lark::ButtonWidget*>(screen->mShownButton)->mImageFade, 200);
  Run(400);
  EXPECT_EQ(host.mFlow, std::vector<std::string>{"ComicsDone"});
  EXPECT_EQ(screen->mParent, nullptr);
  EXPECT_FALSE(InTree(screen->mButtons[2]));
  // Another update after the fade must not repeat the flow step.
  screen->Update();
  EXPECT_EQ(host.mFlow.size(), 1u);
}

// Concatenates count copies of part; a count of zero or less gives an empty string.
std::string Repeat(const std::string& part, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += part;
  return text;
}

TEST_F(PageScreenTest, ComicsWithoutPagesOrWithABrokenFileDrawBlackAndLeaveOnTheFirstClick) {
  // Level 0 gets no pages in each file: the first has only a level 4 page, the second is cut off,
  // the third is empty, and the last is nested 5000 deep and never closed.
  const std::string files[] = {
      R"(<Screens><Screen idlevel="4" img="IMAGE_GAMEOVER"/></Screens>)",
      R"(<Screens><Screen idlevel="0" img="IMAGE_GAMEOVER")",
      "",
      // Nested far deeper than a recursive parser's stack allows.
      "<Screens>" + Repeat("<Screen idlevel=\"0\">", 5000),
  };
  for (const std::string& file : files) {
    reports.clear();
    host.mFlow.clear();
    ComicsScreen* screen = ShowComics(file, 0);
    EXPECT_TRUE(screen->mPages.empty()) << file;
    EXPECT_FALSE(reports.empty()) << file;
    EXPECT_EQ(screen->mShownButton, screen->mButtons[2]) << file;
    Run(800);
    // With no pages, the first click anywhere after the entering fade starts leaving.
    screen->MouseDown(400, 300, 1);
    EXPECT_TRUE(screen->mLeaving) << file;
    Run(1200);
    EXPECT_EQ(host.mFlow, std::vector<std::string>{"ComicsDone"}) << file;
  }
}

const char* kShopTutorial = R"(<?xml version="1.0"?>
<Screens button_text_back="Back" button_text_next="Next" music="music/no.ogg">
  <Screen>
    <Image img="IMAGE_COMICS_TUTORIAL_1" x="1" y="2" w="3" h="4"/>
    <Text text="First" x="10" y="20" w="300" h="40"/>
    <Image img="IMAGE_NOT_THERE" x="5" y="6" w="7" h="8"/>
    <Other text="skipped"/>
    <Text text="Second" x="-5" y="12" w="" h=""/>
  </Screen>
  <Music idlevel="0" music="music/no.ogg"/>
  <Screen><Text text="Page two"/></Screen>
  <Screen/>
</Screens>
)";

// The shop tutorial takes every page regardless of level, and each page can hold images and texts
// with their own rectangles.
TEST_F(PageScreenTest, ShopTutorialReadsEveryPageInFileOrderAndLeavesTheMusicAlone) {
  config.Write("ShopTutorialScreen/screens.xml", kShopTutorial);
  auto owned = std::make_unique<ShopTutorialScreen>(&host);
  owned->LoadDefinition("ShopTutorialScreen/screens.xml");
  auto* screen = static_cast<ShopTutorialScreen*>(Show(std::move(owned)));
  // With no app on the fade-out, the leave below must still reach the flow step.
  screen->mFadeOut.mApp = nullptr; // as the application shows it
  ASSERT_EQ(screen->mPages.size(), 3u);
  const ScreenPage& first = screen->mPages[0];
  ASSERT_EQ(first.images.size(), 2u);
  EXPECT_EQ(first.images[0].image, page1);
  EXPECT_EQ((std::vector<int>{first.images[0].x, first.images[0].y, first.images[0].w,
                              first.images[0].h}),
            (std::vector<int>{1, 2, 3, 4}));
  // An image that fails to load stays in the page with a null image, so the indexes of the other
  // images do not shift.
  EXPECT_EQ(first.images[1].image, nullptr); // kept, draws nothing
  ASSERT_EQ(first.texts.size(), 2u);
  EXPECT_EQ(first.texts[0].text, "First");
  EXPECT_EQ(
      (std::vector<int>{first.texts[1].x, first.texts[1].y, first.texts[1].w, first.texts[1].h}),
      (std::vector<int>{-5, 12, 0, 0}));
  EXPECT_EQ(screen->mPages[1].texts[0].text, "Page two");
  EXPECT_TRUE(screen->mPages[2].texts.empty());
  // The unknown Other element and the empty third page raise no report; only the missing picture
  // does.
  EXPECT_EQ(reports.size(), 1u); // the unknown picture
  for (Lark::Widget* button : screen->mButtons)
    EXPECT_EQ(static_cast<Lark::ButtonWidget*>(button)->mLabel, "");
  // The music attribute is ignored, so the fade-in neither names music nor has an app.
  EXPECT_EQ(screen->mFadeIn.mMusicName, "");
  EXPECT_EQ(screen->mFadeIn.mApp, nullptr);

  // The page's texts are drawn white over the goal banner.
  Run(800);
  font.mDraws->clear();
  Step(10);
  ASSERT_FALSE(font.mDraws->empty());
  EXPECT_EQ(font.mDraws->front().text, "First");
  EXPECT_EQ(font.mDraws->front().color, Lark::Color(255, 255, 255, 255));

  // Two clicks take it from page 0 to the last page, where leave replaces next.
  screen->MouseDown(1, 1, 1);
  screen->MouseDown(1, 1, 1);
  EXPECT_EQ(screen->mCurrentPage, 2);
  EXPECT_EQ(screen->mShownButton, screen->mButtons[2]);
  screen->ButtonDepress(TurnedPageScreen::kLeaveButton);
  Run(1300);
  EXPECT_EQ(host.mFlow, std::vector<std::string>{"ShopTutorialDone"});
}

const char* kHelp = R"(<?xml version="1.0"?>
<Screens button_text_back="Menu" button_text_prev="Prev" button_text_next="Next" music="music/help.ogg">
  <Screen><Text text="one" w="300" h="40"/></Screen>
  <Screen><Text text="two" w="300" h="40"/></Screen>
  <Screen><Text text="three" w="300" h="40"/></Screen>
</Screens>
)";

TEST_F(PageScreenTest, HelpPageButtonsFollowThePageAndOnlyBackLeaves) {
  // The 180 pixel button image spaces the three buttons 180 apart: x = 3, 183, 363.
  MakeImage(IMAGE_BUTTON_HS_NORMAL, 180, 40);
  for (int pages : {1, 3}) {
    std::string text = kHelp;
    if (pages == 1)
      text =
          R"(<Screens button_text_back="Menu"><Screen><Text text="one" w="300" h="40"/></Screen></Screens>)";
    config.Write("HelpScreen/help_screen.xml", text);
    auto owned = std::make_unique<HelpScreen>(&host);
    owned->LoadDefinition("HelpScreen/help_screen.xml");
    auto* screen = static_cast<HelpScreen*>(Show(std::move(owned)));
    ASSERT_EQ(int(screen->mPages.size()), pages);
    std::vector<int> xs;
    for (Lark::Widget* button : screen->mButtons) {
      xs.push_back(button->mX);
      EXPECT_TRUE(InTree(button));
      EXPECT_EQ(button->mY, 550);
    }
    EXPECT_EQ(xs, (std::vector<int>{3, 183, 363}));
    // (previous usable, next usable) after each press.
    auto state = [&] {
      return std::make_pair(!screen->mButtons[1]->mDisabled, !screen->mButtons[2]->mDisabled);
    };
    // On page 0, previous is disabled; next is usable only when there is a second page.
    EXPECT_EQ(state(), std::make_pair(false, pages > 1)) << pages;
    Run(800);
    host.mSounds.clear();
    screen->ButtonMouseEnter(HelpScreen::kNextButton);
    EXPECT_EQ(host.mSounds, std::vector<int>{Res::SOUND_HIGHLIGHT});
    if (pages == 3) {
      const struct {
        int button;
        int page;
        std::pair<bool, bool> state;
      } presses[] = {
          {HelpScreen::kNextButton, 1, {true, true}},  {HelpScreen::kNextButton, 2, {true, false}},
          {HelpScreen::kNextButton, 2, {true, false}}, {HelpScreen::kPrevButton, 1, {true, true}},
          {HelpScreen::kPrevButton, 0, {false, true}}, {HelpScreen::kPrevButton, 0, {false, true}}};
      for (const auto& press : presses) {
        screen->ButtonDepress(press.button);
        EXPECT_EQ(screen->mCurrentPage, press.page);
        EXPECT_EQ(state(), press.state);
      }
      // The press back to page 1 shows that the drawn text follows the current page.
      screen->ButtonDepress(HelpScreen::kNextButton);
      font.mDraws->clear();
      Step(10);
      ASSERT_FALSE(font.mDraws->empty());
      EXPECT_EQ(font.mDraws->front().text, "two");
    }
    // Only the earlier highlight sound is recorded: page presses play nothing.
    EXPECT_EQ(host.mSounds, std::vector<int>{Res::SOUND_HIGHLIGHT}); // clicks play nothing
    // Only back leaves; the flow step comes after the 1300 ms fade.
    screen->ButtonDepress(HelpScreen::kBackButton);
    host.mFlow.clear();
    Run(1300);
    EXPECT_EQ(host.mFlow, std::vector<std::string>{"BackToMainMenu"});
    EXPECT_FALSE(InTree(screen->mButtons[0]));
  }
}

// Credits read the same three-page help file but show only page 0, with a single back button.
TEST_F(PageScreenTest, CreditsShowOnlyTheFirstPage) {
  config.Write("CreditsScreen/credits_screen.xml", kHelp);
  auto owned = std::make_unique<CreditsScreen>(&host);
  owned->LoadDefinition("CreditsScreen/credits_screen.xml");
  auto* screen = static_cast<CreditsScreen*>(Show(std::move(owned)));
  EXPECT_EQ(screen->mPages.size(), 3u);
  EXPECT_EQ(screen->mFadeIn.mMusicName, "music/help.ogg");
  ASSERT_EQ(screen->mButtons.size(), 1u);
  EXPECT_EQ(static_cast<Lark::ButtonWidget*>(screen->mButtons[0])->mLabel, "Menu");
  Run(800);
  font.mDraws->clear();
  Step(10);
  std::vector<std::string> texts;
  for (const auto& draw : *font.mDraws)
    texts.push_back(draw.text);
  // Exactly one draw of page 0's text and none from page 1 within the drawn frame.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "one"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "two"), 0);
  screen->ButtonDepress(CreditsScreen::kBackButton);
  Run(1300);
  EXPECT_EQ(host.mFlow, std::vector<std::string>{"BackToMainMenu"});
}

const char* kGameOver = R"(<?xml version="1.0"?>
<Screens button_text_back="On" music="music/gameover.ogg">
  <Screen>
    <Image img="IMAGE_GAMEOVER" x="0" y="0" w="800" h="600"/>
    <ImageAnimation img="IMAGE_GAMEOVER_WATER" timing="0.25" count="0" time="2.5" starttime="1.5"
                    curve="0,0;3,4;3,10;" type="curved"/>
    <ImageAnimation img="IMAGE_GAMEOVER_SLYDER" count="3"/>
  </Screen>
  <Screen><Image img="IMAGE_COMICS_FINAL" x="0" y="0" w="800" h="600"/></Screen>
</Screens>
)";

// Each case shows a different page of the game over file and checks the button, the animations
// read, the cel strip, the thunder count and leaving.
TEST_F(PageScreenTest, GameOverPagesStripsThunderAndLeaving) {
  MakeImage(IMAGE_COMICS_BUTTON, 64, 44);
  MakeImage(IMAGE_COMICS_BUTTON_END, 220, 56);
  MakeImage(IMAGE_GAMEOVER_SLYDER, 48, 1152);
  MakeImage(IMAGE_GAMEOVER_WATER, 84, 700);
  config.Write("GameOverScreen/gameover_screen.xml", kGameOver);
  const struct {
    int page;
    Lark::Rect button;
    int thunders;
    bool strips;
  } cases[] = {{0, Lark::Rect(730, 550, 64, 44), 2, true},
               {1, Lark::Rect(560, 530, 220, 56), 0, false},
               {5, Lark::Rect(560, 530, 220, 56), 0, false}}; // no such page: black
  for (const auto& c : cases) {
    reports.clear();
    host.mSounds.clear();
    host.mFlow.clear();
    auto owned = std::make_unique<GameOverScreen>(&host);
    owned->mPageIndex = c.page;
    owned->LoadDefinition("GameOverScreen/gameover_screen.xml");
    auto* gs = static_cast<GameOverScreen*>(Show(std::move(owned)));
    EXPECT_EQ(gs->mButtons[0]->GetRect(), c.button) << c.page;
    EXPECT_EQ(gs->mFadeIn.mMusicName, "music/gameover.ogg");
    // The count of 0 reads as 1 (reported), as does a page past the last.
    EXPECT_EQ(reports.size(), c.page == 5 ? 2u : 1u) << c.page;
    ASSERT_EQ(gs->mAnimations.size(), 2u);
    const ImageAnimation& water = *gs->mAnimations[0];
    EXPECT_EQ(water.mCount, 1);
    EXPECT_FLOAT_EQ(water.mTiming, 0.25f);
    EXPECT_FLOAT_EQ(water.mPeriod, 2.5f);
    EXPECT_EQ(water.mCurve.size(), 3u);
    // The curve points (0,0), (3,4) and (3,10) give segments of 5 and 6, so the path is 11 long.
    EXPECT_FLOAT_EQ(water.mPathLength, 11.0f);
    EXPECT_EQ(water.mAnimKind, "curved");
    // An animation with no curve attribute has an empty curve and a zero-length path.
    EXPECT_EQ(gs->mAnimations[1]->mPathLength, 0.0f);
    EXPECT_TRUE(gs->mAnimations[1]->mCurve.empty());

    // The cel strip 1 draws over 6.5 seconds, each change recorded once.
    std::vector<int> cels{gs->mStrips[0].Cel()};
    // 130 steps of 50 ms cover 6.5 seconds; a cel is appended only when it changes.
    for (int i = 0; i < 130; ++i) {
      Step(50);
      if (gs->mStrips[0].Cel() != cels.back())
        cels.push_back(gs->mStrips[0].Cel());
    }
    // The 1152 pixel strip cut into 96 pixel cels gives 12 cels, played from 11 down to 0 with -1
    // before and after.
    EXPECT_EQ(cels, (std::vector<int>{-1, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1}));
    // Its cels are drawn only on page 0, cut by its own count even though an animation of
    // the definition gave the image another grid.
    gs->mStrips[0].celCounter = 0;
    this->screen.mCalls.clear();
    Lark::Graphics g(&this->screen);
    gs->Draw(&g);
    int stripCels = 0;
    for (const std::string& call : this->screen.mCalls)
      if (call.find("IMAGE_GAMEOVER_SLYDER dst=751,455,48,96 src=0,1056,48,96") !=
          std::string::npos)
        ++stripCels;
    EXPECT_EQ(stripCels, c.strips ? 1 : 0) << c.page;
    Run(5000);
    // The thunder count covers the 6.5 s above plus these 5 s, 11.5 s in all.
    EXPECT_EQ(Count(host.mSounds, Res::SOUND_THUNDER), c.thunders) << c.page; // 11.5 s
    EXPECT_TRUE(host.mFlow.empty());
    gs->MouseDown(100, 100, 1);
    EXPECT_TRUE(gs->mLeaving);
    // Unlike the comics, the game over screen keeps cursor 1 after leaving starts.
    EXPECT_EQ(app->GetCursor(), 1);
    Run(1300);
    EXPECT_EQ(host.mFlow, std::vector<std::string>{"ShowHighScoresAfterGame"}) << c.page;
  }
}

} // namespace
} // namespace gametest
