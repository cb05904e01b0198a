/*
 * Builds and runs the saved-slots dialog on top of the Lark dialog. The constructor makes one
 * styled button per slot, LoadSlots labels them from the players file, and SetBounds stacks them
 * above the Return button. ButtonDepress either restores the clicked slot into the current player
 * and tells the main menu to continue, or, in store mode, passes the click to Store. Store writes
 * the slot, saves the players file and closes the board's end panel. Every path that acts on a
 * click ends in Close, which removes the dialog and gives the board focus again.
 */
#include "game/screens/SlotsDialog.h"

#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/GameData.h"
#include "game/screens/MainMenu.h"
#include "game/vizare/CareerBoard.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Graphics.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>

namespace {

Lark::LarkAppBase* AppOf(GameHost* host) { return host ? host->GetApp() : nullptr; }

const Lark::Color kTitleColor(247, 161, 187);

void StyleSlotButton(Lark::DialogButton* button) {
  if (Res::FONT_DEFAULT)
    button->SetFont(Res::FONT_DEFAULT);
  button->SetColor(0, Lark::Color(249, 239, 102));
  button->SetColor(1, Lark::Color(255, 252, 255));
  button->mOverImage = Res::IMAGE_BUTTON_MMENU_OVER;
  button->mDownImage = Res::IMAGE_BUTTON_MMENU_OVER;
}

} // namespace

SlotsDialog::SlotsDialog(const std::string& title, const std::string& /*prompt*/, GameHost* app)
    : Lark::Dialog(AppOf(app), Res::IMAGE_DIALOG_BOX, Res::IMAGE_BUTTON_MMENU_NORMAL, kDialogId,
                   true, "", "", "Return", 3),
      mHost(app), mTitle(title) {
  mContentInsetLeft = 23;
  mContentInsetTop = 20;
  mContentInsetRight = 23;
  mContentInsetBottom = 40;
  mHeaderSpacing = 0;
  if (Res::FONT_DEFAULT) {
    SetHeaderFont(Res::FONT_DEFAULT);
    SetLinesFont(Res::FONT_DEFAULT);
    SetButtonFont(Res::FONT_DEFAULT);
  }
  SetColor(0, Lark::Color(0, 0, 255));
  SetColor(1, Lark::Color(255, 255, 255));
  for (int id = 0; id < SavedSlots::kSlotCount; ++id) {
    // Each slot button's id is its slot index. ButtonDepress relies on this to tell slot clicks (0
    // to kSlotCount - 1) from the dialog's own buttons.
    auto button = std::make_unique<Lark::DialogButton>(Res::IMAGE_BUTTON_MMENU_NORMAL, id, this);
    button->mLabel = SavedSlots::kEmptyLabel;
    StyleSlotButton(button.get());
    mSlotButtons.push_back(std::move(button));
  }
  // The base dialog's yes button gets the same look as the slot buttons.
  if (mYesButton)
    StyleSlotButton(mYesButton.get());
}

SlotsDialog::~SlotsDialog() = default;

bool SlotsDialog::LoadSlots(const std::string& entryName) {
  GameData* data = mHost ? mHost->GetGameData() : nullptr;
  if (!data)
    return false;
  // The labels are refreshed even when loading fails, so the buttons show whatever mSlots then
  // holds.
  const bool loaded = mSlots.LoadSlots(data->GetSaves(), entryName, data->GetCurrentPlayer().mName);
  for (int id = 0; id < SavedSlots::kSlotCount; ++id)
    mSlotButtons[size_t(id)]->mLabel = mSlots.GetLabel(id);
  return loaded;
}

void SlotsDialog::AttachToManager(Lark::WidgetManager* manager) {
  Lark::Dialog::AttachToManager(manager);
  for (auto& button : mSlotButtons)
    manager->AddWidget(button.get());
}

void SlotsDialog::DetachFromManager(Lark::WidgetManager* manager) {
  Lark::Dialog::DetachFromManager(manager);
  for (auto& button : mSlotButtons)
    manager->RemoveWidget(button.get());
}

void SlotsDialog::Draw(Lark::Graphics* g) {
  Lark::Dialog::Draw(g);
  // The title, centred in the room between the frame and the topmost slot button.
  Lark::Font* titleFont = Res::FONT_CREAMPUFF;
  if (titleFont && !mTitle.empty() && !mSlotButtons.empty()) {
    const int top = 14;
    // bottom is the top slot button's offset from the dialog's top edge, and the baseline sits
    // halfway through the gap plus half the cap height. For example, with top 14, bottom 60 and
    // cap height 20, the baseline is 14 + (46 + 20) / 2 = 47.
    const int bottom = mSlotButtons.front()->mY - mY;
    const int capHeight = titleFont->GetAscent() * 3 / 4;
    if (bottom - top > capHeight) {
      g->SetFont(titleFont);
      g->SetColor(kTitleColor);
      g->DrawString(mTitle, (mWidth - titleFont->MeasureString(mTitle)) / 2,
                    top + (bottom - top + capHeight) / 2);
    }
  }
  // Leaves the default font and black set for whatever draws after the dialog.
  g->SetFont(Res::FONT_DEFAULT);
  g->SetColor(Lark::Color(0, 0, 0, 255));
}

void SlotsDialog::SetBounds(int x, int y, int width, int height) {
  Lark::Dialog::SetBounds(x, y, width, height);
  // The slot buttons are a little lower than "Return" so the title has room above them.
  Lark::Widget* below = mYesButton.get();
  // Every slot gets one height, 4 pixels less than Return and never under 1, and the slots are
  // stacked upward from the last one, 5 pixels apart. With a 30-pixel Return at y 400, the last
  // slot is 26 tall at y 369 and the one above it is at y 338.
  const int slotHeight = below ? std::max(below->mHeight - 4, 1) : 0;
  for (auto it = mSlotButtons.rbegin(); it != mSlotButtons.rend() && below; ++it) {
    Lark::DialogButton* button = it->get();
    button->SetBounds(below->mX, below->mY - 5 - slotHeight, below->mWidth, slotHeight);
    below = button;
  }
}

void SlotsDialog::Close() {
  if (Lark::LarkAppBase* app = AppOf(mHost))
    app->RemoveDialogObj(this);
  if (mHost)
    mHost->FocusBoard();
}

void SlotsDialog::ButtonDepress(int id) {
  if (mHost)
    mHost->PlaySample(Res::SOUND_SELECT);
  // The base dialog sees the click first; Return then only closes this dialog.
  Lark::Dialog::ButtonDepress(id);
  if (id == ID_YES) {
    Close();
    return;
  }
  GameData* data = mHost ? mHost->GetGameData() : nullptr;
  if (id < 0 || id >= SavedSlots::kSlotCount || !data)
    return;
  // In store mode any slot click saves, whether or not the slot already holds a game.
  if (mStore)
    return Store(id);
  PlayerProfile& player = data->GetCurrentPlayer();
  const SavedSlot* slot = mSlots.FindSlot(player.mName, id);
  if (!slot)
    return;
  // The restore only happens when the host's main menu is a MainMenu; otherwise the click just
  // closes the dialog.
  if (auto* menu = dynamic_cast<MainMenu*>(mHost->GetMainMenu())) {
    slot->RestoreInto(player);
    data->mMode = 0;
    int level = data->mLevel;
    int subLevel = data->mSubLevel;
    if (SavedSlots::RestoredPosition(player, level, subLevel)) {
      // The open cell's index counts from 0, the game's sub-level from 1.
      data->mLevel = level;
      data->mSubLevel = subLevel + 1;
    }
    menu->SetPendingChoice(MainMenu::kChoiceContinue);
  }
  Close();
}

std::string SlotsDialog::StoreLabel(const GameData& data, const PlayerProfile& player,
                                    bool beforeTheDay) {
  std::string levelName;
  std::string dayName;
  int level = 0;
  int dayIndex = 0;
  // The label names the day a restore plays: after a day the next one, before it that day.
  const int subLevel = beforeTheDay ? data.mSubLevel - 1 : data.mSubLevel;
  // When the position cannot be labelled, or falls outside the career tables, both names stay
  // empty and the label carries only lives and cash.
  if (SavedSlots::LabelPosition(data.mLevel, subLevel, level, dayIndex) && level >= 0 &&
      size_t(level) < data.mCareerLevels.size()) {
    const CareerLevel& career = data.mCareerLevels[size_t(level)];
    if (dayIndex >= 0 && size_t(dayIndex) < career.mSubLevels.size()) {
      levelName = career.mName;
      dayName = career.mSubLevels[size_t(dayIndex)].mName;
    }
  }
  return SavedSlots::MakeLabel(levelName, dayName, player.mLives, player.mCash);
}

void SlotsDialog::Store(int id) {
  GameData* data = mHost->GetGameData();
  const PlayerProfile& player = data->GetCurrentPlayer();
  CareerBoard* board = mHost->GetCurrentBoard();
  // A board still showing its start panel means the day has not been played yet.
  const bool beforeTheDay = board && board->mStartPanel;
  mSlots.StoreSlot(id, player, StoreLabel(*data, player, beforeTheDay), beforeTheDay);
  mSlotButtons[size_t(id)]->mLabel = mSlots.GetLabel(id);
  // The player's slots are reloaded only when the file was written.
  if (mSlots.SaveSlots(data->GetSaves(), PlayersFile::kEntryName, player.mName,
                       data->GetPlayerNames()))
    data->ReloadCurrentPlayerSlots(PlayersFile::kEntryName);
  Close();
  // The day is saved: its end panel closes as its own button would. Saved before the day,
  // the start panel stays for it.
  if (board && board->mEndPanel)
    board->CloseEndPanel(125);
}
