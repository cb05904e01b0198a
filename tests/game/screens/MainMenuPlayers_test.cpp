/*
 * Checks MainMenu's players page. Named slots get Delete buttons and empty "..." slots get edit
 * fields. Typed names become slots, deletions ask for confirmation, and a name dialog appears when
 * there is no player. The tests also check that the players file keeps every saved game. Open
 * registers players in GameData, builds the menu, runs the entering fade and presses the players
 * button unless there is no player. Saved and savedSlots read the players file back into a fresh
 * GameData, so the tests check what is actually on disk.
 */
#include "game/data/GameData.h"
#include "game/data/PlayersFile.h"
#include "game/screens/GameDialogs.h"
#include "game/screens/MainMenu.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/EditWidget.h"
#include "tests/game/screens/ScreenTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace gametest {
namespace {

// This key code is passed to KeyDown to finish editing a field.
constexpr int kEnter = 0x0D;

// Layer 0 holds Play and the players button (id 1000, edit="1"), and layer 1 is the play page.
// Layer 999 is the players page, with two panel pieces and seven rows: six "..." slots and Done
// with id 6.
const char* kDefinition = R"(<?xml version="1.0"?>
<Layers>
  <Position x="490" y="10"/>
  <Layer id="0" count="1" img_normal="IMAGE_BUTTON_MMENU_NORMAL" img_over="IMAGE_BUTTON_MMENU_OVER">
    <Button id="0" text="Play"/>
    <Button id="1000" text="Change Player" edit="1"/>
  </Layer>
  <Layer id="1" count="2" img_normal="IMAGE_BUTTON_MMENU_NORMAL" img_over="IMAGE_BUTTON_MMENU_OVER">
    <Button id="0" text="New Game"/>
    <Button id="1" text="Continue"/>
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

// The menu on the players page with the given players, after its entering fade.
class MainMenuPlayersTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // The image sizes fix the layout the tests compute. The panel pieces are 40 and 50 high, and
    // buttons are 200 x 30. The name dialog is 420 x 240, which is what centres it at (190, 180).
    MakeImage(IMAGE_BUTTON_MMENU_LAYER0, 300, 40);
    MakeImage(IMAGE_BUTTON_MMENU_LAYER1, 300, 50);
    MakeImage(IMAGE_BUTTON_MMENU_NORMAL, 200, 30);
    MakeImage(IMAGE_DIALOG_BOX_CONFIRM, 360, 210);
    MakeImage(IMAGE_NEWPLAYERDIALOG, 420, 240);
    MakeImage(IMAGE_CONFIRM_BUTTON, 120, 42);
    config.Write("MainMenu/definition.xml", kDefinition);
    host.mKeepHandedOver = true;
  }
  void TearDown() override {
    if (menu)
      app->GetWidgetTree()->RemoveWidget(menu.get());
    // Dialogs opened by the menu are deleted before the menu itself is destroyed.
    app->DeleteDialogs();
    menu.reset();
    ScreenFixture::TearDown();
  }
  MainMenu* Open(const std::vector<std::string>& players, const std::string& current) {
    // Players are added to the game data before Setup so that Setup receives their names.
    for (const std::string& name : players)
      data.AddPlayer(name);
    data.mCurrentPlayerName = current;
    menu = std::make_unique<MainMenu>(&host);
    menu->SetBounds(0, 0, 800, 600);
    menu->Setup(data.GetPlayerNames());
    // The menu keeps its own current-player name, separate from the one in the game data.
    menu->mCurrentPlayerName = current;
    app->GetWidgetTree()->AddWidget(menu.get());
    // Twenty steps of 50 get past the entering fade, during which presses are ignored.
    for (int i = 0; i < 20; ++i)
      Step(50);
    // With no player the menu opens the name dialog instead, so the players page is not opened.
    if (!data.mNoPlayer)
      menu->ButtonDepress(MainMenu::kPlayersButton);
    return menu.get();
  }
  // One update of the whole tree, which copes with the menu rebuilding its page.
  void UpdateOnce() {
    // Host time moves forward before the tree update so that time-based behaviour sees progress.
    host.mTime += 10;
    app->GetWidgetTree()->UpdateFrame();
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    // Buttons are listed in creation order, so the slot rows and Done come before the Delete
    // buttons.
    for (const Lark::ButtonWidget* button : menu->mLayerButtons)
      labels.push_back(button->mLabel);
    return labels;
  }
  // Edit fields carry their slot index as mId. Named slots have no field, so the result is null
  // for them.
  Lark::EditWidget* EditOfSlot(int slot) const {
    for (Lark::EditWidget* edit : menu->mLayerEdits)
      if (edit->mId == slot)
        return edit;
    return nullptr;
  }
  // Clicks into the slot's field and types the text.
  Lark::EditWidget* Type(int slot, const std::string& text) {
    Lark::EditWidget* edit = EditOfSlot(slot);
    // The field is focused first, as a click would do, so the typed characters reach it.
    app->GetWidgetTree()->SetFocus(edit);
    for (char ch : text)
      edit->KeyChar(ch);
    return edit;
  }
  // The players file as a fresh game would read it.
  std::pair<std::vector<std::string>, std::string> Saved() {
    GameData reread;
    // The store points at the same folder as the fixture's saves, which is why the reread sees the
    // file the menu wrote.
    reread.SetSaves(std::make_unique<SaveStore>(saves.Path() + "/", false, saves.Path()));
    // Reading has to succeed, otherwise the returned names would say nothing about the file.
    EXPECT_TRUE(reread.LoadSavedProfiles());
    return {reread.GetPlayerNames(), reread.mCurrentPlayerName};
  }

  std::unique_ptr<MainMenu> menu;
};

using Names = std::vector<std::string>;

TEST_F(MainMenuPlayersTest, NamedSlotsHaveDeleteButtonsAndEmptySlotsEditFields) {
  MainMenu* shown = Open({"Ann", "Bob", "Cid"}, "Bob");
  EXPECT_EQ(shown->mCurrentLayerId, MainMenu::kPlayersLayer);
  // Three named slots, three empty ones and Done, followed by one Delete button for each name.
  EXPECT_EQ(Labels(), (Names{"Ann", "Bob", "Cid", "...", "...", "...", "Done", "Delete", "Delete",
                             "Delete"}));
  for (size_t k = 7; k < 10; ++k) {
    // Each Delete id is 2000 plus its slot, and the button sits on that slot's row.
    EXPECT_EQ(shown->mLayerButtons[k]->mId, 2000 + int(k) - 7);
    EXPECT_EQ(shown->mLayerButtons[k]->mY, shown->mLayerButtons[k - 7]->mY);
  }
  // Only the empty slots get edit fields, each placed exactly over its slot button.
  ASSERT_EQ(shown->mLayerEdits.size(), 3u);
  for (int slot = 3; slot < 6; ++slot) {
    Lark::EditWidget* edit = EditOfSlot(slot);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->mText, "...");
    EXPECT_EQ(edit->mX, shown->mLayerButtons[size_t(slot)]->mX);
    EXPECT_EQ(edit->mY, shown->mLayerButtons[size_t(slot)]->mY);
  }
  // Rows one pitch apart below the top piece, the panel centred on y 300.
  const int panelY = 300 - (40 + 7 * 50) / 2;
  // Row 0 is centred in its 50-high pitch below the top piece, and the 30-high button is shifted
  // up by 15: 105 + 40 + 25 - 15 = 155.
  EXPECT_EQ(shown->mLayerButtons[0]->mY, panelY + 40 + 25 - 15);
  // Row 6 is six pitches lower, at 455.
  EXPECT_EQ(shown->mLayerButtons[6]->mY, panelY + 40 + 25 + 6 * 50 - 15);
}

TEST_F(MainMenuPlayersTest, TypedNameBecomesANamedSlotAndIsKeptOnPick) {
  MainMenu* shown = Open({"Ann"}, "Ann");
  Lark::EditWidget* edit = Type(1, "Dan");
  EXPECT_EQ(edit->mText, "Dan");
  // Setting mZoneHover stands for the mouse resting on the field's Ok zone.
  edit->mZoneHover = true;
  UpdateOnce();
  // The slot's button shows "Ok" over the field's right quarter, lit under the mouse.
  Lark::ButtonWidget* slot = shown->mLayerButtons[1];
  EXPECT_EQ(slot->mLabel, std::string(30, ' ') + "Ok");
  // The cyan colour marks the Ok zone as lit.
  EXPECT_EQ(slot->GetColor(0), Lark::Color(0, 255, 255, 255));
  // While a field is being edited, the page's buttons do nothing.
  shown->ButtonDepress(0);
  // Neither the slot pick nor Done does anything while the field is being edited, so the layer
  // does not change.
  shown->ButtonDepress(6);
  EXPECT_EQ(shown->mCurrentLayerId, MainMenu::kPlayersLayer);
  // A click on the Ok zone commits the name. Two updates let the menu rebuild the page.
  edit->mZoneClicked = true;
  UpdateOnce();
  UpdateOnce();
  EXPECT_EQ(Labels(),
            (Names{"Ann", "...", "...", "...", "...", "Done", "Delete", "Dan", "Delete"}));
  EXPECT_EQ(shown->mCurrentPlayerName, "Dan");
  // The typed name lives only in the menu until a slot is picked or the page is applied.
  EXPECT_EQ(data.GetPlayerNames(), Names{"Ann"}); // not before a pick or apply
  // Picking the new slot keeps both players and makes Dan current, on disk too.
  shown->ButtonDepress(1);
  // Picking a slot returns to the main layer, copies the edited names into the game data and
  // clears mEditedNames.
  EXPECT_EQ(shown->mCurrentLayerId, MainMenu::kMainLayer);
  EXPECT_EQ(data.GetPlayerNames(), (Names{"Ann", "Dan"}));
  EXPECT_EQ(data.mCurrentPlayerName, "Dan");
  EXPECT_TRUE(shown->mEditedNames.empty());
  EXPECT_EQ(Saved(), std::make_pair(Names{"Ann", "Dan"}, std::string("Dan")));
}

TEST_F(MainMenuPlayersTest, ANewGameThenAnyChoiceOnThePlayersPageKeepsEverySavedGame) {
  // Every player's saved slots as the players file holds them.
  const auto savedSlots = [this] {
    GameData reread;
    reread.SetSaves(std::make_unique<SaveStore>(saves.Path() + "/", false, saves.Path()));
    EXPECT_TRUE(reread.LoadSavedProfiles());
    std::map<std::string, std::vector<std::string>> slots;
    for (const auto& player : reread.mPlayers)
      slots[player->mName] = player->mSlotXml;
    return slots;
  };
  const struct {
    const char* what;
    std::function<void(MainMenu*)> choose;
  } cases[] = {
      {"the same player picked", [](MainMenu* m) { m->ButtonDepress(0); }},
      {"another player picked", [](MainMenu* m) { m->ButtonDepress(1); }},
      {"applied", [](MainMenu* m) { m->ButtonDepress(MainMenu::kApplyButton); }},
      {"a new player picked",
       [this](MainMenu* m) {
         Type(2, "Dan")->mZoneClicked = true;
         UpdateOnce();
         UpdateOnce();
         m->ButtonDepress(2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Players are rebuilt from scratch in every case: Ann with two saved slots and Bob with one.
    data.mPlayers.clear();
    data.AddPlayer("Ann");
    data.AddPlayer("Bob");
    data.mPlayers[0]->mSlotXml = {
        R"(<Slot id="0" name="Day 3" cash="40" lives="3" career_level="3" points="90" tutorial="0," upgrades="" />)",
        R"(<Slot id="4" name="Day 7" cash="10" lives="2" career_level="7" points="300" tutorial="0,1," upgrades="oven,1;" />)"};
    data.mPlayers[1]->mSlotXml = {
        R"(<Slot id="1" name="Day 2" cash="5" lives="4" career_level="2" points="20" tutorial="" upgrades="" />)"};
    data.mCurrentPlayerName = "Ann";
    // Writes the players file that savedSlots reads back as the baseline.
    data.SaveProfiles(PlayersFile::kEntryName, data.ChoosePlayersPack());
    const auto before = savedSlots();
    ASSERT_EQ(before.at("Ann").size(), 2u);
    ASSERT_EQ(before.at("Bob").size(), 1u);

    // New Game on the play page starts Ann's career again...
    MainMenu* first = Open({}, "Ann");
    first->CloseLayer();
    first->ShowLayer(MainMenu::kPlayLayer);
    // New Game on the play page resets Ann's profile: her points must be 0 afterwards.
    first->ButtonDepress(0);
    EXPECT_EQ(first->mPendingChoice, MainMenu::kChoiceNewGame);
    EXPECT_EQ(data.GetCurrentPlayer().mPoints, 0);
    // The first menu leaves the tree and is destroyed before Open builds the second one.
    app->GetWidgetTree()->RemoveWidget(first);
    menu.reset();
    // ...and back in the menu, the players page writes the players file.
    c.choose(Open({}, "Ann"));
    EXPECT_EQ(menu->mCurrentLayerId, MainMenu::kMainLayer);
    auto after = savedSlots();
    // Whatever is chosen, neither Ann's nor Bob's saved slots may differ from the baseline.
    EXPECT_EQ(after["Ann"], before.at("Ann"));
    EXPECT_EQ(after["Bob"], before.at("Bob"));
    app->GetWidgetTree()->RemoveWidget(menu.get());
    menu.reset();
    app->ProcessSafeDeleteList();
  }
}

TEST_F(MainMenuPlayersTest, OkOnAnEmptyFieldCancelsTheEditing) {
  MainMenu* shown = Open({"Ann"}, "Ann");
  // Typing nothing still puts the field into editing, so the slot shows the Ok label.
  Lark::EditWidget* edit = Type(3, "");
  UpdateOnce();
  EXPECT_EQ(shown->mLayerButtons[3]->mLabel, std::string(30, ' ') + "Ok");
  edit->mZoneClicked = true;
  // Ok on an empty field gives up the focus and puts "..." back in both the field and the button.
  UpdateOnce();
  EXPECT_FALSE(edit->mHasFocus);
  EXPECT_EQ(edit->mText, "...");
  EXPECT_EQ(shown->mLayerButtons[3]->mLabel, "...");
  // The page's buttons work again.
  shown->ButtonDepress(MainMenu::kApplyButton);
  EXPECT_EQ(shown->mCurrentLayerId, MainMenu::kMainLayer);
  EXPECT_EQ(data.GetPlayerNames(), Names{"Ann"});
}

TEST_F(MainMenuPlayersTest, DuplicateOrEmptyNamesLeaveTheSlotEmpty) {
  const struct {
    const char* typed;
    bool enter;
    const char* slotAfter;
    const char* current;
  } cases[] = {
      {"Ann", false, "...", "Bob"}, // finished by leaving the field: thrown away
      {"Ann", true, "...", "Bob"},  // Enter: an existing name is not stored
      {"", true, "...", "Bob"},     // Enter on an empty field stores the empty marker
      {"...", true, "...", "Bob"},  // the marker is never a name
      {"Eve", true, "Eve", "Eve"},
  };
  for (const auto& c : cases) {
    // No players are added, so the game data is empty and only the menu's own list matters.
    MainMenu* shown = Open({}, "Bob");
    // The edited names are set directly, and the page is rebuilt so that the slot labels follow
    // them.
    shown->mEditedNames = {"Ann", "Bob", "...", "...", "...", "..."};
    shown->CloseLayer();
    shown->ShowPlayersLayer(MainMenu::kPlayersLayer);
    Lark::EditWidget* edit = Type(2, c.typed);
    // Enter finishes the edit in some cases. In the others the focus moves to the menu, which
    // stands for leaving the field.
    if (c.enter)
      edit->KeyDown(kEnter);
    else
      app->GetWidgetTree()->SetFocus(shown);
    UpdateOnce();
    UpdateOnce();
    // Only "Eve" is stored. An existing name, an empty field or the "..." marker all leave the
    // slot empty and the current player unchanged.
    EXPECT_EQ(shown->mEditedNames[2], c.slotAfter) << c.typed;
    EXPECT_EQ(shown->mLayerButtons[2]->mLabel, c.slotAfter) << c.typed;
    EXPECT_EQ(shown->mCurrentPlayerName, c.current) << c.typed;
    // The other slots are never touched by editing slot 2.
    EXPECT_EQ(shown->mEditedNames[0], "Ann");
    app->GetWidgetTree()->RemoveWidget(shown);
    menu.reset();
    // Players are cleared between cases, so each case starts with the same empty data.
    data.mPlayers.clear();
  }
}

TEST_F(MainMenuPlayersTest, DeleteAsksFirstAndNeverLeavesTheMarkerAsCurrentPlayer) {
  MainMenu* shown = Open({"Ann", "Bob"}, "Bob");
  // "No": nothing is deleted.
  shown->ButtonDepress(2001);
  auto* confirm = dynamic_cast<ConfirmDialog*>(app->GetDialog(kGameDialogId));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->mEntryId, 2001);
  // Button 0 answers No. The dialog closes and both players remain.
  confirm->ButtonDepress(0);
  EXPECT_EQ(app->GetDialog(kGameDialogId), nullptr);
  EXPECT_EQ(data.GetPlayerNames(), (Names{"Ann", "Bob"}));
  // "Ok" on Ann's Delete: gone from the game data at once; the first named slot is current.
  shown->ButtonDepress(2000);
  // Button 1000 answers Ok. Ann is removed from the game data at once, not only from the page.
  dynamic_cast<ConfirmDialog*>(app->GetDialog(kGameDialogId))->ButtonDepress(1000);
  EXPECT_EQ(data.GetPlayerNames(), Names{"Bob"});
  // Slot 0 becomes empty, and Bob's Delete is the only one left.
  EXPECT_EQ(Labels(), (Names{"...", "Bob", "...", "...", "...", "...", "Done", "Delete"}));
  EXPECT_EQ(shown->mCurrentPlayerName, "Bob");
  // Deleting the last player leaves no current player, never the empty-slot marker...
  shown->ButtonDepress(2001);
  dynamic_cast<ConfirmDialog*>(app->GetDialog(kGameDialogId))->ButtonDepress(1000);
  EXPECT_TRUE(data.mPlayers.empty());
  // The current name is left empty rather than set to "...".
  EXPECT_EQ(shown->mCurrentPlayerName, "");
  // ...and apply then makes exactly one player, "New Player", current and saved.
  shown->ButtonDepress(MainMenu::kApplyButton);
  EXPECT_EQ(data.GetPlayerNames(), Names{"New Player"});
  EXPECT_EQ(data.mCurrentPlayerName, "New Player");
  EXPECT_EQ(shown->mCurrentPlayerName, "New Player");
  EXPECT_EQ(Saved(), std::make_pair(Names{"New Player"}, std::string("New Player")));
  app->ProcessSafeDeleteList();
}

TEST_F(MainMenuPlayersTest, WithoutPlayerTheMenuAsksForANameFirst) {
  // With mNoPlayer set, Open does not press the players button.
  data.mNoPlayer = true;
  MainMenu* shown = Open({"New Player"}, "New Player");
  EXPECT_TRUE(shown->mLayerButtons.empty());
  auto* dialog = dynamic_cast<NameEntryDialog*>(app->GetDialog(kGameDialogId));
  ASSERT_NE(dialog, nullptr);
  // The 420 x 240 dialog is centred on the 800 x 600 screen: 400 - 210 and 300 - 120.
  EXPECT_EQ(dialog->mX, 400 - 210);
  EXPECT_EQ(dialog->mY, 300 - 120);
  UpdateOnce(); // the field takes the focus itself
  ASSERT_TRUE(dialog->mEdit->mHasFocus);
  for (char ch : std::string("Zoe"))
    dialog->mEdit->KeyChar(ch);
  // Button 1000 confirms the name, after which the dialog closes.
  dialog->ButtonDepress(1000);
  EXPECT_EQ(app->GetDialog(kGameDialogId), nullptr);
  EXPECT_EQ(data.GetPlayerNames(), Names{"Zoe"});
  EXPECT_EQ(data.mCurrentPlayerName, "Zoe");
  EXPECT_FALSE(data.mNoPlayer);
  // Confirming also clears mNoPlayer and shows the main layer with its buttons.
  EXPECT_EQ(shown->mCurrentLayerId, MainMenu::kMainLayer);
  EXPECT_FALSE(shown->mLayerButtons.empty());
  EXPECT_EQ(Saved(), std::make_pair(Names{"Zoe"}, std::string("Zoe")));
  app->ProcessSafeDeleteList();
}

} // namespace
} // namespace gametest
