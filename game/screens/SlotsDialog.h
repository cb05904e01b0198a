// The saved-slots dialog: a column of ten slot buttons above its "Return" button, labelled
// with the current player's saved games. Opened from the main menu's play page, a click on
// one of the player's slots restores that game into the player's profile and makes the menu
// continue the career. Opened from a won day's end panel (store mode), a click stores the
// player's career in that slot, writes the players file and closes the end panel.
#pragma once

#include "game/data/SavedSlots.h"
#include "lark/widgets/Dialog.h"

#include <memory>
#include <string>
#include <vector>

class GameData;
class GameHost;
class PlayerProfile;

namespace Lark {
class DialogButton;
}

class SlotsDialog : public Lark::Dialog {
public:
  // The dialog id the saved-slots dialog is added under.
  static constexpr int kDialogId = 0;

  // Both texts are the openers' ("Saved slots", "Please select slot"); the dialog shows
  // neither.
  SlotsDialog(const std::string& title, const std::string& prompt, GameHost* app);
  ~SlotsDialog() override;

  // Reads every player's slots from the players file; the current player's slots label
  // the buttons. False (every button " --- ") when the file cannot be read.
  bool LoadSlots(const std::string& entryName);

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Draw(Lark::Graphics* g) override;
  // The slot buttons stand in a column directly above "Return", 5 pixels apart, as wide as
  // it and 4 pixels lower, leaving room for the title at the top.
  void SetBounds(int x, int y, int width, int height) override;
  void ButtonDepress(int id) override;

  std::vector<std::unique_ptr<Lark::DialogButton>> mSlotButtons;
  GameHost* mHost;
  SavedSlots mSlots;
  // Store mode: a slot click saves the current player's career into it.
  bool mStore = false;
  // Written in the display face above the slot buttons.
  std::string mTitle;

  // The label a stored slot gets: the day a restore continues with, lives and cash. Stored
  // before the current day is played, that day; after it, the next.
  static std::string StoreLabel(const GameData& data, const PlayerProfile& player,
                                bool beforeTheDay = false);

private:
  void Close();
  void Store(int id);
};
