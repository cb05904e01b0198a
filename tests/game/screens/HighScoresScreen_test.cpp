/*
 * Checks HighScoresScreen through ScreenFixture. Each test can write a local scores file, then
 * builds the screen from a fixed two-page definition with Show and steps the widget tree. It then
 * inspects the screen's fields, which buttons are visible, the font's recorded draws and colours,
 * and what the host was asked to do. The rows are already there when Show returns, so any scores
 * file has to be written before Show is called.
 */
#include "game/screens/HighScoresScreen.h"

#include "lark/widgets/ButtonWidget.h"
#include "tests/game/screens/ScreenTestApp.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

// Holds two Screen pages and an Other element that is not counted as a page. The button_text
// attributes give the labels in button-id order, from Next to Back. The tests expect mRowY to come
// out 3 above the y attribute.
const char* kDefinition = R"(<?xml version="1.0"?>
<Screens x="260" y="160" width="400" height="400" spacing="40" music="music/highscores.ogg"
   button_text_next="Next" button_text_prev="Prev" button_text_local="Here"
   button_text_day="Day" button_text_week="Week" button_text_month="Month"
   button_text_all="All" button_text_back="Back">
  <Screen><Image img="IMAGE_HS_BGR" x="0" y="0" w="800" h="600"/><Text text="Local" x="1" y="2" w="3" h="4"/></Screen>
  <Screen><Text text="Day"/></Screen>
  <Other/>
</Screens>
)";

// Keeps the screen in shown so that TearDown can take it out of the widget tree before destroying
// it.
class HighScoresScreenTest : public ScreenFixture {
protected:
  // A local list of count entries named "P<i>" scoring i x 10.
  void WriteScores(int count, const std::string& extra = "") {
    // Entries are written from the lowest score up, P1 scoring 10. The screen still puts P<count>
    // in its first row.
    std::string text = "<?xml version=\"1.0\"?><Scores>";
    for (int i = 1; i <= count; ++i)
      text += "<Score name=\"P" + std::to_string(i) + "\" count=\"" + std::to_string(i * 10) +
              "\" day=\"1\" month=\"1\" year=\"2026\"/>";
    // Text in extra goes after the generated entries, so a test can add hand-written Score
    // elements, such as ones without a date.
    text += extra + "</Scores>";
    saves.Write("saved/highscores.xml", text);
  }
  HighScoresScreen* Show() {
    // The definition goes into the config store first, because LoadDefinition reads it from there.
    config.Write("HighScoresScreen/hscores_screen.xml", kDefinition);
    shown = std::make_unique<HighScoresScreen>(&host);
    shown->LoadDefinition("HighScoresScreen/hscores_screen.xml");
    shown->SetBounds(0, 0, 800, 600);
    // The screen has to be in the tree for Step to draw and update it.
    app->GetWidgetTree()->AddWidget(shown.get());
    return shown.get();
  }
  // Draws and updates until the entering fade is over.
  void EndFadeIn() {
    // Runs twenty steps of 50 each.
    for (int i = 0; i < 20; ++i)
      Step(50);
  }
  // The button index is the button id, so this works with the kXxxButton constants.
  bool Visible(int id) { return shown->mButtons[size_t(id)]->mVisible; }
  std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    // mDraws holds every text draw the recording font has seen since it was last cleared.
    for (const auto& draw : *font.mDraws)
      texts.push_back(draw.text);
    return texts;
  }
  void TearDown() override {
    // The screen comes out of the tree before reset destroys it, so the tree never points at a
    // freed widget.
    if (shown)
      app->GetWidgetTree()->RemoveWidget(shown.get());
    shown.reset();
    ScreenFixture::TearDown();
  }
  std::unique_ptr<HighScoresScreen> shown;
};

TEST_F(HighScoresScreenTest, DefinitionGivesLabelsRowsPagesAndButtonColumn) {
  HighScoresScreen* screen = Show();
  // Row x, width and spacing are taken straight from the Screens attributes, while y is shifted to
  // 157.
  EXPECT_EQ(screen->mRowX, 260);
  EXPECT_EQ(screen->mRowY, 157);
  EXPECT_EQ(screen->mRowWidth, 400);
  EXPECT_EQ(screen->mRowSpacing, 40);
  EXPECT_EQ(screen->mFadeIn.mMusicName, "music/highscores.ogg");
  ASSERT_EQ(screen->mPages.size(), 2u);
  EXPECT_EQ(screen->mPages[0].images.size(), 1u);
  EXPECT_EQ(screen->mPages[0].texts.size(), 1u);
  EXPECT_EQ(screen->mPages[1].texts[0].text, "Day");
  // The labels are indexed by button id in the same order as the attributes, which pins down the
  // id of each button.
  const char* labels[] = {"Next", "Prev", "Here", "Day", "Week", "Month", "All", "Back"};
  for (int id = 0; id < HighScoresScreen::kButtonCount; ++id) {
    auto* button = static_cast<Lark::ButtonWidget*>(screen->mButtons[size_t(id)]);
    EXPECT_EQ(button->mLabel, labels[id]);
    EXPECT_EQ(button->mY, 160 + id * 25) << id; // the picture is 20 high, 5 apart
    // The buttons hang on the widget tree itself, not on the screen.
    EXPECT_EQ(button->mParent, app->GetWidgetTree());
  }
}

TEST_F(HighScoresScreenTest, WithoutTheServiceOnlyTheLocalListShows) {
  WriteScores(3);
  HighScoresScreen* screen = Show();
  // Without the online service the screen stays on list 0, the local one.
  EXPECT_FALSE(screen->mOnline);
  EXPECT_EQ(screen->mList, 0);
  // Every button from Local through All Time is both hidden and disabled, not only one or the
  // other.
  for (int id = HighScoresScreen::kLocalButton; id <= HighScoresScreen::kAllTimeButton; ++id) {
    EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(screen->mButtons[size_t(id)]->mDisabled) << id;
  }
  EXPECT_TRUE(Visible(HighScoresScreen::kBackButton));
  ASSERT_EQ(screen->mRows.size(), 3u);
  // Rows run from the highest score down, so P3 (30 points) comes first.
  EXPECT_EQ(screen->mRows[0].mName, "P3");
}

TEST_F(HighScoresScreenTest, PagesAndTheirButtonsFollowTheEntryCount) {
  const struct {
    int entries;
    int pages;
  } cases[] = {{0, 0}, {10, 1}, {11, 2}, {120, 10}};
  for (const auto& c : cases) {
    // Each case rewrites the scores file and builds a fresh screen with Show.
    WriteScores(c.entries);
    HighScoresScreen* screen = Show();
    EndFadeIn();
    EXPECT_EQ(screen->mPageCount, c.pages) << c.entries;
    EXPECT_FALSE(Visible(HighScoresScreen::kPrevButton)) << c.entries;
    // Next is shown only when there is a page after the current one, and Prev never shows on page
    // 0.
    EXPECT_EQ(Visible(HighScoresScreen::kNextButton), c.pages > 1) << c.entries;
    if (c.pages > 1) {
      screen->ButtonDepress(HighScoresScreen::kNextButton);
      EXPECT_EQ(screen->mCurrentPage, 1);
      EXPECT_TRUE(Visible(HighScoresScreen::kPrevButton));
      EXPECT_EQ(Visible(HighScoresScreen::kNextButton), c.pages > 2) << c.entries;
      // Ranks go on across pages.
      font.mDraws->clear();
      // Clearing the draws and taking one step leaves only the second page's texts. Its first row
      // must begin "11. ".
      Step(10);
      const std::vector<std::string> texts = DrawnTexts();
      // rfind at position 0 is a prefix test.
      EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                             [](const std::string& t) { return t.rfind("11. ", 0) == 0; }),
                texts.end());
    }
    // The screen leaves the tree before the next Show replaces and destroys it.
    app->GetWidgetTree()->RemoveWidget(screen);
  }
}

TEST_F(HighScoresScreenTest, ButtonsDoNothingDuringTheEnteringFade) {
  WriteScores(25);
  HighScoresScreen* screen = Show();
  // After a single step of 50 the screen is still fading in. Next and Back are then ignored: the
  // page stays 0 and no leaving starts.
  Step(50);
  screen->ButtonDepress(HighScoresScreen::kNextButton);
  screen->ButtonDepress(HighScoresScreen::kBackButton);
  EXPECT_EQ(screen->mCurrentPage, 0);
  EXPECT_FALSE(screen->mLeaving);
}

TEST_F(HighScoresScreenTest, BackFadesOutOnceThenAsksForTheMainMenuOnce) {
  HighScoresScreen* screen = Show();
  EndFadeIn();
  screen->ButtonDepress(HighScoresScreen::kBackButton);
  // The second Back has no further effect. Only one fade-out runs and only one flow request is
  // made.
  screen->ButtonDepress(HighScoresScreen::kBackButton);
  EXPECT_TRUE(screen->mLeaving);
  // Forty steps of 50 cover the fade-out. After them the screen and its buttons have been detached
  // from their parents.
  for (int i = 0; i < 40; ++i)
    Step(50);
  EXPECT_EQ(host.mFlow, std::vector<std::string>{"BackToMainMenu"});
  EXPECT_EQ(screen->mParent, nullptr);
  EXPECT_EQ(screen->mButtons[0]->mParent, nullptr);
  // Another update after leaving adds nothing to mFlow.
  screen->Update();
  EXPECT_EQ(host.mFlow.size(), 1u);
}

TEST_F(HighScoresScreenTest, GameResultIsSubmittedShownOnItsPageInRedAndCleared) {
  WriteScores(30);
  HighScoresScreen* screen = Show();
  PlayerProfile& player = data.GetCurrentPlayer();
  player.mName = "Ann";
  // Ann's 105 points sit under P11's 110, giving rank 21. That makes 31 entries and 4 pages, shown
  // on page index 2 (ranks 21 to 30).
  player.mPoints = 105; // between P10 and P11: rank 21, the third page
  screen->ShowGameResult(player);
  // ShowGameResult uses up the player's points, leaving them at zero.
  EXPECT_EQ(player.mPoints, 0);
  EXPECT_EQ(screen->mPageCount, 4);
  EXPECT_EQ(screen->mCurrentPage, 2);
  // Kept in the local file for the next screen.
  HighScores reread;
  // A separate HighScores on the same save store reads list 0 back from the file, so the entry was
  // saved and not only held in memory.
  reread.SetStore(&data.GetSaves());
  reread.FetchScores(0);
  EXPECT_EQ(reread.mEntries.size(), 31u);
  // A second game with no points submits nothing.
  screen->ShowGameResult(player);
  EXPECT_EQ(screen->mScores.mEntries.size(), 31u);

  font.mDraws->clear();
  Step(10);
  int red = 0;
  for (const auto& draw : *font.mDraws)
    if (draw.color == Lark::Color(200, 0, 0))
      ++red;
  // The result row is drawn in red (200, 0, 0). Its two texts are the only red draws on the page.
  EXPECT_EQ(red, 2); // the row's left text and its score
}

TEST_F(HighScoresScreenTest, OnlyTheFirstRowEqualToTheLastScoreIsRed) {
  // Passing zero generated entries with two hand-written Bo entries gives two identical rows.
  WriteScores(0, "<Score name=\"Bo\" count=\"50\"/><Score name=\"Bo\" count=\"50\"/>");
  HighScoresScreen* screen = Show();
  // Setting mLast directly marks Bo at 50 as the latest result without any submission.
  screen->mScores.mLast.mName = "Bo";
  screen->mScores.mLast.mCount = 50;
  font.mDraws->clear();
  Step(10);
  std::vector<Lark::Color> colors;
  for (const auto& draw : *font.mDraws)
    if (draw.text.find("Bo") != std::string::npos)
      colors.push_back(draw.color);
  // Only the first matching row is red. The duplicate keeps the row colour (0, 0, 200).
  EXPECT_EQ(colors, (std::vector<Lark::Color>{Lark::Color(200, 0, 0), Lark::Color(0, 0, 200)}));
}

TEST_F(HighScoresScreenTest, AListWithoutItsBackgroundPageDrawsRowsOnBlack) {
  WriteScores(2);
  HighScoresScreen* screen = Show();
  EndFadeIn();
  // List 4 has no page of its own in the definition, yet its rows must still be drawn.
  screen->mList = 4; // the file has two pages
  font.mDraws->clear();
  Step(10);
  int rowTexts = 0;
  for (const auto& draw : *font.mDraws)
    if (draw.color == Lark::Color(0, 0, 200))
      ++rowTexts;
  // Two rows, each with a left text and a score drawn in the row colour, give four draws.
  EXPECT_EQ(rowTexts, 4);
}

TEST_F(HighScoresScreenTest, DotsLeadToTheScoreAndStopWhereADotHasNoWidth) {
  Lark::RecordingFont narrow(10);
  // "1. Al " is 60 wide: four dots reach 100.
  EXPECT_EQ(HighScoresScreen::PaddedRowText(&narrow, 1, "Al", 100), "1. Al ....");
  // Already wider than the room: no dots.
  EXPECT_EQ(HighScoresScreen::PaddedRowText(&narrow, 12, "Bartholomew", 50), "12. Bartholomew ");
  // Once a dot has no width, padding could never reach the room. The function stops without dots
  // even with 500 to fill.
  narrow.mZeroWidthChar = '.';
  EXPECT_EQ(HighScoresScreen::PaddedRowText(&narrow, 1, "Al", 500), "1. Al ");
}

} // namespace
} // namespace gametest
