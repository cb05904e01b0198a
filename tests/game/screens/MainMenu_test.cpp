/*
 * Checks MainMenu's loading of its layered definition, the placement of each layer's controls, and
 * moves between pages. It also covers choices handed to the host after the fade-out, Help's
 * browser launch and failure box, and the options sliders and checkboxes. The cell cycles of the
 * decorations and the dirty rectangles of an idle menu are tested too. The fixture gives the panel
 * and control images known sizes so positions can be computed, and it collects data-error reports
 * through a replaced sink. Show writes a definition, builds the menu with Setup and swaps out any
 * earlier menu.
 */
#include "game/screens/MainMenu.h"

#include "game/data/DataError.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/Checkbox.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/Slider.h"
#include "tests/game/screens/ScreenTestApp.h"
#include "tests/support/FakeUrlOpener.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace gametest {
namespace {

// Every page the menu knows, with panel pieces of known heights (see SetUp) and the players
// button as the last Button of the first page.
const char* kDefinition = R"(<?xml version="1.0"?>
<Layers>
  <Position x="490" music="music/menu.ogg" tooltipx="22" tooltipy="8" tooltipw="256" tooltiph="44"/>
  <Layer id="0" count="5" tip="Main tip" img_normal="IMAGE_BUTTON_MMENU_NORMAL" img_over="IMAGE_BUTTON_MMENU_OVER">
    <Image id="0" img_normal="IMAGE_BUTTON_MMENU_LAYER0"/>
    <Image id="1" img_normal="IMAGE_BUTTON_MMENU_LAYER1"/>
    <Image id="2" img_normal="IMAGE_BUTTON_MMENU_LAYER2"/>
    <Image id="3" img_normal="IMAGE_BUTTON_MMENU_LAYER3"/>
    <Image id="7" img_normal="IMAGE_BUTTON_MMENU_LAYER3"/>
    <Button id="0" text="Play" tip="Play tip"/>
    <Button id="1" text="High Scores"/>
    <Button id="2" text="Options"/>
    <Button id="3" text="Help"/>
    <Button id="4" text="Quit"/>
    <ImageAnimation id="0" img="IMAGE_MMENU_FIRE1" count="4" x="50" y="47" timing="0.15"/>
    <Button id="1000" text="Change Player" edit="1"/>
  </Layer>
  <Layer id="1" count="3" tip="Play page" img_normal="IMAGE_BUTTON_MMENU_NORMAL" img_over="IMAGE_BUTTON_MMENU_OVER">
    <Button id="0" text="New Game"/><Button id="1" text="Continue"/><Button id="2" text="Back"/>
  </Layer>
  <Layer id="6" count="2" img_normal="IMAGE_BUTTON_MMENU_NORMAL" img_over="IMAGE_BUTTON_MMENU_OVER">
    <Button id="0" text="Quit"/><Button id="1" text="Stay"/>
  </Layer>
  <Layer id="13" count="5" img_normal="IMAGE_BUTTON_MMENU_NORMAL" img_over="IMAGE_BUTTON_MMENU_OVER">
    <Slider id="0"/><Slider id="1"/><Check id="2"/><Check id="3"/><Button id="4" text="Back"/>
  </Layer>
  <Layer id="20" count="4" img_normal="IMAGE_BUTTON_MMENU_NORMAL" img_over="IMAGE_BUTTON_MMENU_OVER">
    <Button id="0" text="first"/>
    <Button id="2" text="third" edit="2"/>
    <Slider id="1"/><Button id="1" text="button beats slider"/>
    <Check id="3"/><Slider id="3"/><Button id="3" text="check beats both"/>
  </Layer>
  <Layer id="20" count="1" tip="later copy" img_normal="IMAGE_BUTTON_MMENU_NORMAL">
    <Button id="0" text="later"/>
  </Layer>
  <Layer id="999" count="7" img_normal="IMAGE_BUTTON_MMENU_NORMAL" img_over="IMAGE_BUTTON_MMENU_OVER">
    <Image id="0" img_normal="IMAGE_BUTTON_MMENU_LAYER0"/>
    <Image id="1" img_normal="IMAGE_BUTTON_MMENU_LAYER1"/>
    <Button id="0" text="..."/><Button id="1" text="..."/><Button id="2" text="..."/>
    <Button id="3" text="..."/><Button id="4" text="..."/><Button id="5" text="..."/>
    <Button id="6" text="Done"/>
  </Layer>
</Layers>
)";

class MainMenuTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Panel pieces 40, 50, 50 and 31 high; buttons 200 x 30; the players button 34 high.
    MakeImage(IMAGE_BUTTON_MMENU_LAYER0, 300, 40);
    MakeImage(IMAGE_BUTTON_MMENU_LAYER1, 300, 50);
    MakeImage(IMAGE_BUTTON_MMENU_LAYER2, 300, 50);
    MakeImage(IMAGE_BUTTON_MMENU_LAYER3, 300, 31);
    MakeImage(IMAGE_BUTTON_MMENU_NORMAL, 200, 30);
    MakeImage(IMAGE_BUTTON_MM_USER, 200, 34);
    MakeImage(IMAGE_MMENU_FIRE1, 80, 30);
    MakeImage(IMAGE_SLIDER_THUMB, 24, 22);
    MakeImage(IMAGE_CHECKBOX, 64, 32);
    host.mKeepHandedOver = true;
    // The previous sink is kept so that TearDown can put it back for later tests.
    previousSink = SetDataErrorSink([this](const std::string& text) { reports.push_back(text); });
  }
  void TearDown() override {
    if (shown)
      app->GetWidgetTree()->RemoveWidget(shown.get());
    shown.reset();
    SetDataErrorSink(previousSink);
    ScreenFixture::TearDown();
  }
  MainMenu* Show(const std::string& definition = kDefinition,
                 const std::vector<std::string>& players = {}) {
    config.Write("MainMenu/definition.xml", definition);
    // The earlier menu leaves the tree before the assignment below destroys it.
    if (shown)
      app->GetWidgetTree()->RemoveWidget(shown.get());
    shown = std::make_unique<MainMenu>(&host);
    shown->SetBounds(0, 0, 800, 600);
    shown->Setup(players);
    app->GetWidgetTree()->AddWidget(shown.get());
    return shown.get();
  }
  void EndFadeIn() {
    for (int i = 0; i < 20; ++i)
      Step(50);
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const Lark::ButtonWidget* button : shown->mLayerButtons)
      labels.push_back(button->mLabel);
    return labels;
  }
  Lark::ButtonWidget* ButtonLabelled(const std::string& label) const {
    for (Lark::ButtonWidget* button : shown->mLayerButtons)
      if (button->mLabel == label)
        return button;
    return nullptr;
  }

  std::unique_ptr<MainMenu> shown;
  std::vector<std::string> reports;
  DataErrorSink previousSink;
};

TEST_F(MainMenuTest, DefinitionGivesLayersControlsAndSettings) {
  MainMenu* menu = Show();
  EXPECT_EQ(menu->mPanelX, 490);
  // The panel is centred on layer 0's height, 40 + 5 x 50 + 31 = 321, so panelY is 300 - 160 =
  // 140.
  EXPECT_EQ(menu->mPanelY, 300 - (40 + 5 * 50 + 31) / 2); // centred on the shown layer 0
  EXPECT_EQ(menu->mTooltipRect, Lark::Rect(22, 8, 256, 44));
  EXPECT_EQ(menu->mFadeIn.mMusicName, "music/menu.ogg");
  EXPECT_EQ(menu->mTooltip, "Main tip");
  // Both copies of layer 20 are stored, which makes seven layers.
  ASSERT_EQ(menu->mLayers.size(), 7u);
  const MenuLayer& main = menu->mLayers[0];
  EXPECT_EQ(main.count, 5);
  // The players button is stored as one of layer 0's buttons, as its sixth button, the one marked
  // edit.
  EXPECT_EQ(main.buttons.size(), 6u);
  EXPECT_TRUE(main.buttons.back().edit);
  EXPECT_EQ(main.buttons[0].tip, "Play tip");
  EXPECT_EQ(main.panelImages[3], Res::IMAGE_BUTTON_MMENU_LAYER3);
  EXPECT_EQ(main.disabledImage, nullptr);
  ASSERT_EQ(main.animations.size(), 1u);
  EXPECT_FLOAT_EQ(main.animations[0].frameTime, 0.15f);
  // The animation's count becomes the column count of its image, with one row.
  EXPECT_EQ(Res::IMAGE_MMENU_FIRE1->mNumCols, 4);
  EXPECT_EQ(Res::IMAGE_MMENU_FIRE1->mNumRows, 1);
  // mLayers[3] is layer 13, the options page.
  EXPECT_EQ(menu->mLayers[3].sliders.size(), 2u);
  EXPECT_EQ(menu->mLayers[3].checks.size(), 2u);
  // The slot ids out of range are reported, not stored.
  EXPECT_EQ(reports.size(), 1u);
  // Without a Position element the defaults stay.
  MainMenu bare(&host);
  config.Write("bare.xml", "<Layers><Layer id=\"0\" count=\"1\"/></Layers>");
  EXPECT_TRUE(bare.LoadDefinition("bare.xml"));
  // A definition without a Position element keeps the default panel x and tooltip rectangle.
  EXPECT_EQ(bare.mPanelX, 15);
  EXPECT_EQ(bare.mTooltipRect, Lark::Rect(230, 115, 330, 60));
  // A file that does not exist makes LoadDefinition return false.
  EXPECT_FALSE(bare.LoadDefinition("missing.xml"));
}

TEST_F(MainMenuTest, LayersPlaceTheirRowsAndAlwaysAddThePlayersButton) {
  MainMenu* menu = Show();
  // Layer 0: five buttons one row pitch apart, then the players button.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Play", "High Scores", "Options", "Help", "Quit",
                                                "Change Player"}));
  const int panelY = 300 - (40 + 5 * 50 + 31) / 2;
  for (int row = 0; row < 5; ++row) {
    // Buttons are centred on the 300-wide panel: 490 + 150 - 100 = 540.
    EXPECT_EQ(menu->mLayerButtons[size_t(row)]->mX, 490 + 150 - 100);
    // Rows start below the 40-high top piece, one 50 pitch apart, each centred with its 30-high
    // button: the first is at 140 + 40 + 25 - 15 = 190.
    EXPECT_EQ(menu->mLayerButtons[size_t(row)]->mY, panelY + 25 + 40 + row * 50 - 15) << row;
  }
  Lark::ButtonWidget* players = menu->mLayerButtons.back();
  EXPECT_EQ(players->mId, MainMenu::kPlayersButton);
  // The players button sits at a fixed y of 500, whatever the layer's layout.
  EXPECT_EQ(players->mY, 500);
  EXPECT_EQ(players->mHeight, 34);

  // Without panel pieces rows advance by each widget's own height; an empty or edit slot
  // takes no room; a check beats a button, a button beats a slider; the later of two layers
  // of one id is the one shown... so the first copy of layer 20 is never shown.
  menu->CloseLayer();
  menu->ShowLayer(20);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"later", "Change Player"}));
  EXPECT_EQ(menu->mCurrentLayer.tip, "later copy");
  // Renaming the later copy makes the first copy of layer 20 reachable as 21.
  menu->mLayers[4].id = 21;
  menu->CloseLayer();
  menu->ShowLayer(21);
  // Slot 1 shows the button rather than the slider. Slot 2 is an edit and slot 3 a check, so
  // neither adds a label.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"first", "button beats slider", "Change Player"}));
  EXPECT_TRUE(menu->mLayerSliders.empty());
  ASSERT_EQ(menu->mLayerChecks.size(), 1u);
  EXPECT_EQ(menu->mPanelY, 300);
  // Without panel pieces the panel sits at 300. Rows start there, and each advances by the height
  // of the widget before it (30 for a button).
  EXPECT_EQ(menu->mLayerButtons[0]->mY, 300 - 15);
  EXPECT_EQ(menu->mLayerButtons[1]->mY, 300 + 30 - 15);
  // The check in the third position comes out at 300 + 60 - 15 + 5 = 350.
  EXPECT_EQ(menu->mLayerChecks[0]->mY, 300 + 60 - 15 + 5);

  // A layer id no layer has: only the players button, the current layer stays.
  menu->CloseLayer();
  menu->ShowLayer(77);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Change Player"}));
  // An unknown layer still gets the players button, and mCurrentLayerId keeps the last layer that
  // was found.
  EXPECT_EQ(menu->mCurrentLayerId, 21);
}

TEST_F(MainMenuTest, FirstLayerWithoutButtonIsReportedAndHasNoPlayersButton) {
  MainMenu* menu = Show(R"(<Layers><Layer id="0" count="1" img_normal="IMAGE_BUTTON_MMENU_NORMAL">
    <Slider id="0"/></Layer></Layers>)");
  // Layer 0 has no Button element, so no players button is made, though the slider is still built.
  EXPECT_TRUE(menu->mLayerButtons.empty());
  EXPECT_EQ(menu->mLayerSliders.size(), 1u);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("players button"), std::string::npos);
  menu->CloseLayer();
  menu->ShowLayer(0);
  // Showing the same layer again does not report a second time.
  EXPECT_EQ(reports.size(), 1u); // reported once
}

TEST_F(MainMenuTest, ButtonsMoveBetweenPagesAndHandOverOneChoice) {
  const struct {
    int layer;
    int id;
    int nextLayer;
  } moves[] = {{0, 0, 1},      {1, 2, 0},      {0, 2, 13},      {13, 4, 0}, {0, 4, 6}, {6, 1, 0},
               {1, 1000, 999}, {6, 1000, 999}, {13, 1000, 999}, {0, 7, 0},  {1, 1, 1}};
  MainMenu* menu = Show();
  // Clicks during the entering fade do nothing, not even a sound.
  Step(50);
  // During the entering fade a press neither changes the layer nor plays a sound.
  menu->ButtonDepress(0);
  EXPECT_EQ(menu->mCurrentLayerId, 0);
  EXPECT_TRUE(host.mSounds.empty());
  EndFadeIn();
  for (const auto& move : moves) {
    menu->CloseLayer();
    menu->ShowLayer(move.layer);
    menu->ButtonDepress(move.id);
    EXPECT_EQ(menu->mCurrentLayerId, move.nextLayer) << move.layer << "/" << move.id;
    EXPECT_EQ(menu->mPendingChoice, MainMenu::kNoChoice);
    EXPECT_EQ(host.mSounds.back(), Res::SOUND_SELECT);
    // The players page fills mEditedNames, so the list is cleared before the next move.
    menu->mEditedNames.clear();
  }
  // None of these moves switches the screen mode.
  EXPECT_TRUE(app->mModeSwitches.empty());

  // High scores: the layer stays, later clicks are ignored, the choice follows the fade once.
  menu->CloseLayer();
  menu->ShowLayer(0);
  // High Scores sets the pending choice but keeps the layer. The choice is handed over only after
  // the fade-out.
  menu->ButtonDepress(1);
  EXPECT_EQ(menu->mPendingChoice, MainMenu::kChoiceHighScores);
  const size_t sounds = host.mSounds.size();
  menu->ButtonDepress(0);
  EXPECT_EQ(menu->mCurrentLayerId, 0);
  // Once a choice is pending, later presses make no sound and change nothing.
  EXPECT_EQ(host.mSounds.size(), sounds);
  for (int i = 0; i < 40; ++i)
    Step(50);
  // Forty steps of 50 finish the fade. The host then receives the choice exactly once, and the
  // menu leaves the tree.
  EXPECT_EQ(host.mFlow, std::vector<std::string>{"OnMainMenuChoice 3"});
  EXPECT_EQ(menu->mParent, nullptr);
  menu->Update();
  EXPECT_EQ(host.mFlow.size(), 1u);
  // The host keeps the menu widget among the ones handed over to it.
  EXPECT_EQ(host.mHandedOver, std::vector<Lark::Widget*>{menu});
}

TEST_F(MainMenuTest, NewGameGivesTheCurrentPlayerAFreshProfile) {
  data.AddPlayer("Ann");
  data.mPlayers.back()->mLevel = 2;
  data.mPlayers.back()->mPoints = 900;
  data.mCurrentPlayerName = "Ann";
  data.mMode = 1;
  MainMenu* menu = Show();
  EndFadeIn();
  // The first press of 0 opens the play page, and the second presses New Game there.
  menu->ButtonDepress(0);
  menu->ButtonDepress(0);
  EXPECT_EQ(menu->mPendingChoice, MainMenu::kChoiceNewGame);
  // New Game resets the mode to 0 and replaces Ann's level and points with fresh values. The
  // player count stays at one.
  EXPECT_EQ(data.mMode, 0);
  ASSERT_EQ(data.mPlayers.size(), 1u);
  EXPECT_EQ(data.mPlayers[0]->mName, "Ann");
  EXPECT_EQ(data.mPlayers[0]->mLevel, 0);
  EXPECT_EQ(data.mPlayers[0]->mPoints, 0);
  for (int i = 0; i < 40; ++i)
    Step(50);
  EXPECT_EQ(host.mFlow, std::vector<std::string>{"OnMainMenuChoice 4"});
}

TEST_F(MainMenuTest, HelpLeavesFullScreenWithoutSwitchingTheDisplayPath) {
  MainMenu* menu = Show();
  EndFadeIn();
  app->mWindowed = false;
  larktest::FakeUrlOpener handler;
  // Opening Help in full screen first switches the app to windowed.
  menu->ButtonDepress(3);
  EXPECT_EQ(app->mModeSwitches, std::vector<std::string>{"windowed"});
  EXPECT_EQ(menu->mCurrentLayerId, 0);
  menu->ButtonDepress(3);
  // A second Help press while already windowed asks for no switch.
  EXPECT_EQ(app->mModeSwitches.size(), 1u); // already windowed
}

// Help where the desktop finds no browser, and says so only after a while: the menu goes on
// meanwhile, and the box comes when the failure does, naming the page with its path broken
// only after folder separators.
TEST_F(MainMenuTest, HelpWithoutABrowserShowsTheBoxWhenTheHandlerFails) {
  MainMenu* menu = Show();
  EndFadeIn();
  // A deep temporary folder makes the page path longer than a line of the box.
  larktest::TempFolder deep;
  const std::string folder =
      deep.File("a_rather_long_folder_name_for_the_game/another_quite_long_folder_name_below_it/"
                "yet_another_folder_of_the_installation/and_one_more_to_pass_the_width_of_the_box");
  std::filesystem::create_directories(folder);
  const std::filesystem::path before = std::filesystem::current_path();
  // The working directory is changed only around the press, and the page path is built from it.
  std::filesystem::current_path(folder);
  larktest::FakeUrlOpener handler;
  menu->ButtonDepress(3);
  std::filesystem::current_path(before);
  // The fake handler has not answered yet, so no box (dialog 8) exists, and the press did not
  // block.
  EXPECT_EQ(app->GetDialog(8), nullptr) << "no verdict yet";
  // Releasing the handler lets it report its failure.
  handler.Release();
  // The box comes only from polling the openers. This loop polls for up to 600 x 50 ms.
  for (int tries = 0; tries < 600 && !app->GetDialog(8); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    app->PollUrlOpeners();
  }
  Lark::Dialog* box = app->GetDialog(8);
  ASSERT_NE(box, nullptr);
  const std::string page = handler.Page();
  EXPECT_EQ(page, folder + "/help/introduction.htm");
  const std::string lead = "The page is the file\n";
  // The path shown is the text between the lead line and the closing advice.
  const size_t from = box->mLines.find(lead);
  const size_t to = box->mLines.find("\nOpen it with a browser.");
  ASSERT_NE(from, std::string::npos) << box->mLines;
  ASSERT_NE(to, std::string::npos) << box->mLines;
  std::string shown = box->mLines.substr(from + lead.size(), to - from - lead.size());
  ASSERT_NE(shown.find('\n'), std::string::npos) << "the path is longer than a line: " << shown;
  for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 1))
    EXPECT_EQ(shown[at - 1], '/') << shown;
  shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
  // Removing the breaks gives back exactly the page that was opened.
  EXPECT_EQ(shown, page);
  // The box is at least as tall as its wrapped text needs.
  EXPECT_GE(box->mHeight, box->GetPreferredHeight(box->mWidth));
}

TEST_F(MainMenuTest, OptionsApplyVolumesAndScreenModesAndShowTheModeTheAppHas) {
  MainMenu* menu = Show();
  EndFadeIn();
  menu->ButtonDepress(2);
  ASSERT_EQ(menu->mCurrentLayerId, MainMenu::kOptionsLayer);
  ASSERT_EQ(menu->mLayerSliders.size(), 2u);
  ASSERT_EQ(menu->mLayerChecks.size(), 2u);
  // The music slider never sounds; the sound slider plays a sample once the thumb is let go.
  host.mSounds.clear();
  // Slider 0 sets the music volume and never plays a sound.
  menu->SliderValueChanged(0, 0.25);
  menu->mLayerSliders[1]->mDragging = true;
  menu->SliderValueChanged(1, 0.5);
  // While the thumb of slider 1 is being dragged, changes set no sample.
  EXPECT_TRUE(host.mSounds.empty());
  menu->mLayerSliders[1]->mDragging = false;
  menu->SliderValueChanged(1, 0.75);
  // Letting the thumb go plays the timer sound once, and the last value, 0.75, becomes the effects
  // volume.
  EXPECT_EQ(host.mSounds, std::vector<int>{Res::SOUND_TIMER});
  EXPECT_DOUBLE_EQ(app->GetMusicVolume(), 0.25);
  EXPECT_DOUBLE_EQ(app->GetSfxVolume(), 0.75);

  const struct {
    int id;
    bool checked;
    bool windowedUnavailable;
    bool windowedBefore;
    std::vector<std::string> switches;
    bool fullScreenBox;
  } cases[] = {
      {2, true, false, true, {"full"}, true},
      {2, false, false, false, {"windowed"}, false},
      {2, false, true, false, {"windowed"}, true}, // the application refuses the window
      // The hardware test found no 3D here: the box clears itself and only 2D is asked for.
      {3, true, false, true, {"windowed"}, false},
  };
  for (const auto& c : cases) {
    app->mModeSwitches.clear();
    // The fake app can refuse the window and starts each case in the given mode.
    app->mWindowedUnavailable = c.windowedUnavailable;
    app->mWindowed = c.windowedBefore;
    menu->mLayerChecks[size_t(c.id - 2)]->SetChecked(c.checked, true);
    EXPECT_EQ(app->mModeSwitches, c.switches) << c.id << c.checked;
    // The page is built again with the boxes showing the application's mode.
    ASSERT_EQ(menu->mLayerChecks.size(), 2u);
    // After the rebuild, check 0 shows the mode the app actually has, not the value that was
    // clicked.
    EXPECT_EQ(menu->mLayerChecks[0]->mChecked, c.fullScreenBox) << c.id << c.checked;
    // Check 1 always ends unchecked, including when it was just checked.
    EXPECT_FALSE(menu->mLayerChecks[1]->mChecked);
  }
  // A mode switched outside the page (Alt+Enter) shows in the box at the next update.
  for (bool windowed : {false, true}) {
    app->SwitchScreenModeWindowed(windowed);
    Step(10);
    EXPECT_EQ(menu->mLayerChecks[0]->mChecked, !windowed);
  }
  // Outside the options page the controls do nothing.
  menu->ButtonDepress(4);
  app->mModeSwitches.clear();
  menu->CheckboxToggled(2, true);
  menu->SliderValueChanged(0, 1.0);
  EXPECT_TRUE(app->mModeSwitches.empty());
  // The volume set earlier, 0.25, is unchanged, so the slider call outside the page did nothing.
  EXPECT_DOUBLE_EQ(app->GetMusicVolume(), 0.25);
}

TEST_F(MainMenuTest, DecorationsRunTheirCycles) {
  MainMenu* menu = Show();
  EXPECT_EQ(menu->mTvCell, 122);
  EXPECT_EQ(menu->mEyesCell, 9);
  EXPECT_EQ(menu->mTvRect, Lark::Rect(326, 7, 40, 20 / 123));
  // 0.12 s a step: the television goes down one cell each step and wraps from 0 to 122.
  for (int i = 0; i < 123; ++i)
    Step(120);
  EXPECT_EQ(menu->mTvCell, 122);
  menu->mTvCell = 0;
  // Stepping down from cell 0 wraps to 122.
  Step(120);
  EXPECT_EQ(menu->mTvCell, 122);
  // The eyes start their 9 cells after 5 s and hide again at cell 9.
  MainMenu* fresh = Show();
  // 41 steps make 4.92 s, still before the eyes start.
  for (int i = 0; i < 41; ++i)
    Step(120);
  EXPECT_EQ(fresh->mEyesCell, 9);
  EXPECT_EQ(fresh->mBlinkCell, 7);
  Step(120); // 5.04 s
  EXPECT_LT(fresh->mEyesCell, 9);
  // Twelve more steps get through the eyes' cells, and the eyes are hidden again at 9.
  for (int i = 0; i < 12; ++i)
    Step(120);
  EXPECT_EQ(fresh->mEyesCell, 9);
  EXPECT_LT(fresh->mBlinkCell, 7); // the blink comes a second later
  // A layer animation of 4 columns at 0.15 s a cell.
  std::vector<int> cells;
  for (int i = 0; i < 5; ++i) {
    cells.push_back(fresh->mCurrentLayer.animations[0].cell);
    // Steps of 0.16 s are longer than the 0.15 s cell time, so the four-column animation moves one
    // cell per step.
    Step(160);
  }
  const int first = cells[0];
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(cells[size_t(i)], (first + i) % 4);
}

TEST_F(MainMenuTest, IdleMenuRedrawsOnlyTheCellsThatChange) {
  MainMenu* menu = Show();
  Lark::WidgetManager* tree = app->GetWidgetTree();
  EndFadeIn();
  struct Cells {
    int tv, eyes, blink, animation;
    bool operator==(const Cells&) const = default;
  };
  auto cells = [menu] {
    return Cells{menu->mTvCell, menu->mEyesCell, menu->mBlinkCell,
                 menu->mCurrentLayer.animations.at(0).cell};
  };
  Step(10);
  int tvChanges = 0, animationChanges = 0;
  for (int i = 0; i < 700; ++i) {
    // Both the menu's dirty flag and the tree's dirty rectangle are cleared before each step, so
    // each step is judged alone.
    menu->mDirty = false;
    tree->mDirtyRect = Lark::Rect();
    const Cells before = cells();
    Step(10);
    const Cells after = cells();
    // An idle step must never invalidate the whole menu.
    ASSERT_FALSE(menu->mDirty) << "whole menu invalidated at step " << i;
    const Lark::Rect dirty = tree->mDirtyRect;
    if (after == before) {
      // A step in which no cell changed must leave nothing to redraw.
      EXPECT_EQ(dirty, Lark::Rect()) << i;
      continue;
    }
    // The bounds of the rectangles of the cells that changed (those with an area).
    const MenuAnimation& animation = menu->mCurrentLayer.animations.at(0);
    // The animation's rectangle is offset from the panel, and its width is one column of the
    // image.
    const Lark::Rect animationRect(menu->mPanelX + animation.x, menu->mPanelY + animation.y,
                                   animation.image->GetWidth() / animation.image->mNumCols,
                                   animation.image->GetHeight());
    Lark::Rect expected;
    for (const auto& [moved, rect] :
         {std::pair{after.tv != before.tv, menu->mTvRect},
          std::pair{after.eyes != before.eyes, menu->mEyesRect},
          std::pair{after.blink != before.blink, menu->mBlinkRect},
          std::pair{after.animation != before.animation, animationRect}}) {
      // Cells that did not change, and rectangles without area, add nothing to the expected
      // bounds.
      if (!moved || rect.mWidth <= 0 || rect.mHeight <= 0)
        continue;
      if (expected.mWidth <= 0) {
        expected = rect;
        continue;
      }
      // Every other rectangle widens the expected bounds to the union of the two.
      const int left = std::min(expected.mX, rect.mX), top = std::min(expected.mY, rect.mY);
      expected = Lark::Rect(left, top,
                            std::max(expected.mX + expected.mWidth, rect.mX + rect.mWidth) - left,
                            std::max(expected.mY + expected.mHeight, rect.mY + rect.mHeight) - top);
    }
    EXPECT_EQ(dirty, expected) << i;
    tvChanges += after.tv != before.tv ? 1 : 0;
    animationChanges += after.animation != before.animation ? 1 : 0;
  }
  // Over 700 steps both the television and the animation must change often, so the checks above
  // did cover changed cells.
  EXPECT_GE(tvChanges, 60);
  EXPECT_GE(animationChanges, 20);
  // A new tooltip redraws the whole menu.
  menu->mDirty = false;
  // Entering the Play button brings up its own tip in place of the layer tip.
  menu->ButtonMouseEnter(0);
  ASSERT_NE(menu->mTooltip, "Main tip");
  Step(10);
  // A new tooltip marks the whole menu dirty, unlike the cell changes above.
  EXPECT_TRUE(menu->mDirty);
}

} // namespace
} // namespace gametest
