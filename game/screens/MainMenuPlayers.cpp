// The main menu's players: the name prompt when there is no current player, and the
// players layer (999) with six slots, a "Delete" button beside each named slot, an edit
// field in each empty one and the apply button.
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/GameData.h"
#include "game/data/PlayersFile.h"
#include "game/screens/GameDialogs.h"
#include "game/screens/MainMenu.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Font.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/EditWidget.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>

namespace {

// The name made on apply when the game data has no player left; CreatePlayer removes a player of
// this name before adding the entered one.
const char* const kNewPlayer = "New Player";
const char* const kDeleteLabel = "Delete";
// Centred in the slot's button, this label puts "Ok" over the edit field's OK area.
const std::string kOkLabel = std::string(30, ' ') + "Ok";
// White is for named slot labels. Dim white is for empty slots and a resting "Delete". Cyan is for
// a hovered "Delete" or a hovered "Ok" area.
const Lark::Color kWhite(255, 255, 255, 255);
const Lark::Color kDimWhite(255, 255, 255, 200);
const Lark::Color kCyan(0, 255, 255, 255);

// A null image measures zero, so the layout below still computes when the definition names no
// image.
int WidthOf(Lark::Image* image) { return image ? image->GetWidth() : 0; }
int HeightOf(Lark::Image* image) { return image ? image->GetHeight() : 0; }

// Half-open rectangle test on the widget's bounds. An edit field and its slot button share the
// same bounds, so testing the field's corner finds the button under it.
bool Contains(const Lark::Widget* widget, int x, int y) {
  return widget->mX <= x && x < widget->mX + widget->mWidth && widget->mY <= y &&
         y < widget->mY + widget->mHeight;
}

} // namespace

// Builds a slot button, registers it with the manager and with mLayerButtons, and uses the over
// image for the pressed state too. The label lookups below search mLayerButtons by id and label.
Lark::ButtonWidget* MainMenu::NewSlotButton(int id, const std::string& label,
                                            const Lark::Rect& bounds, Lark::Image* image,
                                            Lark::Image* over) {
  auto* button = new Lark::ButtonWidget(id, this);
  if (Res::FONT_DIALOG14)
    button->SetFont(Res::FONT_DIALOG14);
  button->mLabel = label;
  button->SetColor(0, kWhite);
  button->SetColor(1, kWhite);
  button->mButtonImage = image;
  button->mOverImage = over;
  button->mDownImage = over;
  button->mWantsHandCursor = true;
  button->SetBounds(bounds.mX, bounds.mY, bounds.mWidth, bounds.mHeight);
  AddToManager(button);
  mLayerButtons.push_back(button);
  return button;
}

// The id is the slot's id plus 2000, so slot 3 gets 2003. The button is frameless and sized to its
// measured label, then placed 15 px left of rightEdge: with rightEdge 300 and a 40 px label, x is
// 245. Without a font its width is 0.
Lark::ButtonWidget* MainMenu::NewDeleteButton(int slotId, int rightEdge, int y, int height) {
  auto* button = new Lark::ButtonWidget(slotId + kDeleteOffset, this);
  if (Res::FONT_DIALOG14)
    button->SetFont(Res::FONT_DIALOG14);
  button->mLabel = kDeleteLabel;
  button->mLabelJustify = -1;
  button->mNoFrame = true;
  button->SetColor(0, kDimWhite);
  button->SetColor(1, kCyan);
  button->mWantsHandCursor = true;
  const int width = button->mFont ? button->mFont->MeasureString(kDeleteLabel) : 0;
  button->SetBounds(rightEdge - width - 15, y, width, height);
  AddToManager(button);
  mLayerButtons.push_back(button);
  return button;
}

// Rebuilds the players layer from the working name list mEditedNames. An empty list is refilled
// from the game data, then padded with the empty-slot marker up to six entries.
void MainMenu::ShowPlayersLayer(int layerId) {
  const MenuLayer* layer = FindLayer(layerId);
  if (!layer)
    return;
  mCurrentLayerId = layerId;
  mCurrentLayer = *layer;
  if (mEditedNames.empty()) {
    if (GameData* data = mApp ? mApp->GetGameData() : nullptr)
      mEditedNames = data->GetPlayerNames();
  }
  while (mEditedNames.size() < size_t(kSlotCount))
    mEditedNames.push_back(kEmptySlot);

  Lark::Image* const* panel = mCurrentLayer.panelImages;
  const int h0 = HeightOf(panel[0]);
  const int h1 = HeightOf(panel[1]);
  // Centres the panel on y = 300. With a top of 40, 7 rows of 30 and a bottom of 20, the panel is
  // 270 high, so mPanelY is 165.
  mPanelY = 300 - (h0 + mCurrentLayer.count * h1 + HeightOf(panel[3])) / 2;
  const int cx = mPanelX + WidthOf(panel[0]) / 2;
  const int hr = h1 / 2;
  const int wB = WidthOf(mCurrentLayer.buttonImage);
  const int hB = HeightOf(mCurrentLayer.buttonImage);
  const std::vector<MenuButton>& entries = mCurrentLayer.buttons;
  for (size_t i = 0; i < entries.size(); ++i) {
    const MenuButton& entry = entries[i];
    // Row i is centred at mPanelY + h0 + h1/2 + i*h1. With the numbers above, row 2 is centred at
    // 165 + 40 + 15 + 60 = 280, and the button's top is 280 - hB/2.
    const Lark::Rect bounds(cx - wB / 2, mPanelY + h0 + hr + int(i) * h1 - hB / 2, wB, hB);
    const bool last = i + 1 == entries.size();
    // The last entry, the apply button, and every named slot get a plain button. An empty slot
    // gets a dimmed button with an edit field of the same bounds laid over it.
    if (last || (i < mEditedNames.size() && mEditedNames[i] != kEmptySlot)) {
      NewSlotButton(entry.id, entry.text, bounds, mCurrentLayer.buttonImage,
                    mCurrentLayer.overImage);
      continue;
    }
    Lark::ButtonWidget* button = NewSlotButton(entry.id, kEmptySlot, bounds,
                                               mCurrentLayer.buttonImage, mCurrentLayer.overImage);
    button->SetColor(0, kDimWhite);
    button->SetColor(1, Lark::Color(255, 255, 255, 100));
    // The field takes the entry's id, and EditTextEntered and UpdatePlayersLayer use that id as
    // the index into mEditedNames. Entry ids therefore need to match slot indices.
    auto* edit = new Lark::EditWidget(entry.id, this);
    edit->mText = kEmptySlot;
    if (Res::FONT_DIALOG14)
      edit->SetFont(Res::FONT_DIALOG14);
    // The first two colours are fully transparent, so only the white text is drawn over the button
    // beneath.
    edit->SetColor(0, Lark::Color(0, 0, 0, 0));
    edit->SetColor(1, Lark::Color(0, 0, 0, 0));
    edit->SetColor(2, kWhite);
    edit->SetColor(3, kWhite);
    edit->mMaxChars = PlayersFile::kMaxNameLength;
    edit->mWantsHandCursor = true;
    edit->SetBounds(bounds.mX, bounds.mY, bounds.mWidth, bounds.mHeight);
    AddToManager(edit);
    mLayerEdits.push_back(edit);
  }
  // Slots show the names (or "..."); the apply button keeps its own text. A list longer
  // than the slots has no place for the rest.
  for (size_t k = 0; k < mLayerButtons.size() && k < mEditedNames.size(); ++k)
    if (k + 1 < entries.size())
      mLayerButtons[k]->mLabel = mEditedNames[k];
  // The button count is taken before the loop, because NewDeleteButton appends to mLayerButtons.
  // The k + 1 bound leaves out the last counted button.
  const size_t slotButtons = mLayerButtons.size();
  for (size_t k = 0; k + 1 < slotButtons; ++k) {
    Lark::ButtonWidget* slot = mLayerButtons[k];
    if (slot->mLabel != kEmptySlot)
      NewDeleteButton(slot->mId, cx + wB / 2, slot->mY, hB);
  }
}

// Runs each update on the players layer: it keeps each field's button label in step with the
// editing and turns a finished name into a named slot.
void MainMenu::UpdatePlayersLayer() {
  for (Lark::EditWidget* edit : mLayerEdits) {
    // A click in the field's OK area moves focus to the menu, which ends the editing.
    if (edit->mZoneClicked) {
      edit->mZoneClicked = false;
      // "Ok" ends the editing; on an empty field it cancels it (the field shows "..."
      // again), so the page's buttons work again without a key press.
      if (mManager)
        mManager->SetFocus(this);
    }
    // While a field has focus, the button under it reads "Ok", in cyan when the OK area is
    // hovered. Once focus is gone and the field is still empty, the marker is shown again.
    for (Lark::ButtonWidget* button : mLayerButtons) {
      if (!Contains(button, edit->mX, edit->mY))
        continue;
      if (edit->mHasFocus) {
        button->mLabel = kOkLabel;
        button->SetColor(0, edit->mZoneHover ? kCyan : kDimWhite);
      } else if (edit->mText == kEmptySlot && button->mLabel == kOkLabel) {
        button->mLabel = kEmptySlot;
      }
    }
  }
  // At most one finished name per update.
  for (Lark::EditWidget* edit : mLayerEdits) {
    // A name is finished when its field has lost focus and holds text other than the marker.
    if (edit->mHasFocus || edit->mText.empty() || edit->mText == kEmptySlot)
      continue;
    const std::string name = edit->mText;
    const bool duplicate =
        std::any_of(mLayerButtons.begin(), mLayerButtons.end(),
                    [&](const Lark::ButtonWidget* button) { return button->mLabel == name; });
    // The name is checked against every button label, apply and "Delete" included. On a match the
    // field is reset and the layer is rebuilt, and the method returns because the widget lists
    // have been rebuilt.
    if (duplicate) {
      edit->mText = kEmptySlot;
      CloseLayer();
      ShowPlayersLayer(kPlayersLayer);
      return;
    }
    const int id = edit->mId;
    if (id >= 0 && size_t(id) < mEditedNames.size())
      mEditedNames[size_t(id)] = name;
    const Lark::Rect bounds(edit->mX, edit->mY, edit->mWidth, edit->mHeight);
    auto slot = std::find_if(
        mLayerButtons.begin(), mLayerButtons.end(),
        [&](const Lark::ButtonWidget* button) { return Contains(button, edit->mX, edit->mY); });
    // The dimmed slot button and the field are taken off screen and replaced by a named button and
    // its "Delete". The method returns because both lists were just changed.
    if (slot != mLayerButtons.end()) {
      TakeOffScreen(*slot);
      mLayerButtons.erase(slot);
    }
    mLayerEdits.erase(std::find(mLayerEdits.begin(), mLayerEdits.end(), edit));
    TakeOffScreen(edit);
    CreateDeleteButtons(name, bounds, id);
    return;
  }
}

// Takes its images from the first layer in the definition, not from the shown one. "Delete" is
// aligned to the right edge of that image, and the new name also becomes the current player.
void MainMenu::CreateDeleteButtons(const std::string& name, const Lark::Rect& bounds, int id) {
  Lark::Image* image = mLayers.empty() ? nullptr : mLayers.front().buttonImage;
  Lark::Image* over = mLayers.empty() ? nullptr : mLayers.front().overImage;
  NewSlotButton(id, name, bounds, image, over);
  NewDeleteButton(id, bounds.mX + WidthOf(image), bounds.mY, HeightOf(image));
  mCurrentPlayerName = name;
}

// An out-of-range id is ignored and empty text clears the slot. A name already in the list leaves
// the slot unchanged, though the layer is rebuilt in every in-range case.
void MainMenu::EditTextEntered(int id, const std::string& text) {
  if (id < 0 || size_t(id) >= mEditedNames.size())
    return;
  if (text.empty()) {
    mEditedNames[size_t(id)] = kEmptySlot;
  } else if (std::find(mEditedNames.begin(), mEditedNames.end(), text) == mEditedNames.end()) {
    mEditedNames[size_t(id)] = text;
    mCurrentPlayerName = text;
  }
  CloseLayer();
  ShowPlayersLayer(kPlayersLayer);
}

// Adds every non-marker entry to the game data. Whether a name already there is added again is up
// to AddPlayer.
void MainMenu::AddEditedPlayers() {
  GameData* data = mApp ? mApp->GetGameData() : nullptr;
  if (!data)
    return;
  for (const std::string& name : mEditedNames)
    if (name != kEmptySlot)
      data->AddPlayer(name);
}

// Copies the chosen player's level into the game data along with the name.
void MainMenu::TakeCurrentPlayer() {
  GameData* data = mApp ? mApp->GetGameData() : nullptr;
  if (!data)
    return;
  data->mCurrentPlayerName = mCurrentPlayerName;
  data->mLevel = data->GetCurrentPlayer().mLevel;
  // GetCurrentPlayer turns an empty name into "New Player": the menu shows the same.
  mCurrentPlayerName = data->mCurrentPlayerName;
}

// Clicks do nothing while any field still has focus.
void MainMenu::OnPlayersLayerButton(int id) {
  for (const Lark::EditWidget* edit : mLayerEdits)
    if (edit->mHasFocus)
      return;
  GameData* data = mApp ? mApp->GetGameData() : nullptr;
  // Apply makes sure at least one player exists. If the current name is no longer in the list, for
  // example after its slot was deleted, the game data's first player becomes current.
  if (id == kApplyButton) {
    AddEditedPlayers();
    if (data && data->mPlayers.empty()) {
      data->AddPlayer(kNewPlayer);
      mEditedNames.push_back(kNewPlayer);
      mCurrentPlayerName = kNewPlayer;
    }
    if (data && std::find(mEditedNames.begin(), mEditedNames.end(), mCurrentPlayerName) ==
                    mEditedNames.end())
      mCurrentPlayerName = data->mPlayers.front()->mName;
    TakeCurrentPlayer();
  } else if (id >= 0 && id < kApplyButton) {
    auto named = std::find_if(mLayerButtons.begin(), mLayerButtons.end(),
                              [&](const Lark::ButtonWidget* button) {
                                return button->mId == id && button->mLabel != kEmptySlot;
                              });
    if (named == mLayerButtons.end())
      return;
    AddEditedPlayers();
    mCurrentPlayerName = (*named)->mLabel;
    TakeCurrentPlayer();
  } else if (id > kApplyButton) {
    const bool named = std::any_of(
        mLayerButtons.begin(), mLayerButtons.end(), [&](const Lark::ButtonWidget* button) {
          return button->mId == id - kDeleteOffset && button->mLabel != kEmptySlot;
        });
    if (!named)
      return;
    auto* dialog = new ConfirmDialog(Res::IMAGE_DIALOG_BOX_CONFIRM, Res::IMAGE_CONFIRM_BUTTON, "",
                                     "Are you sure to delete player?", mApp);
    dialog->CenterOnScreen();
    dialog->mEntryId = id;
    dialog->mMainMenu = this;
    if (Lark::LarkAppBase* app = mApp ? mApp->GetApp() : nullptr)
      app->AddDialog(kGameDialogId, dialog);
    else
      delete dialog;
    return;
  } else {
    return;
  }
  // After apply or a pick, the working list is cleared so the next opening reloads it from the
  // game data. The profiles are then saved and the main layer is shown.
  mEditedNames.clear();
  SaveProfiles();
  CloseLayer();
  ShowLayer(kMainLayer);
}

// Saves nothing when there is no game data or no application.
void MainMenu::SaveProfiles() {
  GameData* data = mApp ? mApp->GetGameData() : nullptr;
  if (!data || !mApp->GetApp())
    return;
  data->SaveProfiles(PlayersFile::kEntryName, data->ChoosePlayersPack());
}

// Maps the "Delete" id back to its slot (2003 to 3) and removes the player whose name that slot
// shows.
void MainMenu::DeletePlayerEntry(int id) {
  const int slot = id - kDeleteOffset;
  auto named = std::find_if(mLayerButtons.begin(), mLayerButtons.end(),
                            [&](const Lark::ButtonWidget* button) {
                              return button->mId == slot && button->mLabel != kEmptySlot;
                            });
  if (named == mLayerButtons.end())
    return;
  const std::string name = (*named)->mLabel;
  if (GameData* data = mApp ? mApp->GetGameData() : nullptr)
    data->RemovePlayer(name);
  // The slot is marked empty before the rebuild, so it comes back as an edit field.
  if (slot >= 0 && size_t(slot) < mEditedNames.size())
    mEditedNames[size_t(slot)] = kEmptySlot;
  CloseLayer();
  ShowPlayersLayer(kPlayersLayer);
  // The first named slot becomes the current player; with none left, no one is (apply then
  // makes "New Player"). The empty-slot marker is never a name.
  auto first = std::find_if(mEditedNames.begin(), mEditedNames.end(),
                            [](const std::string& entry) { return entry != kEmptySlot; });
  mCurrentPlayerName = first != mEditedNames.end() ? *first : std::string();
}

// The dialog goes to the application and is deleted here when there is none.
void MainMenu::AskPlayerName() {
  Lark::Image* image = Res::IMAGE_NEWPLAYERDIALOG;
  auto* dialog =
      new NameEntryDialog(image, Res::IMAGE_CONFIRM_BUTTON, "", "Please enter player name", mApp);
  dialog->CenterOnScreen();
  dialog->mMainMenu = this;
  if (Lark::LarkAppBase* app = mApp ? mApp->GetApp() : nullptr)
    app->AddDialog(kGameDialogId, dialog);
  else
    delete dialog;
}

// Called when a name is entered at the prompt. mPlayerNames grows only when AddPlayer reports a
// new player.
void MainMenu::CreatePlayer(const std::string& name) {
  mNamePromptPending = false;
  GameData* data = mApp ? mApp->GetGameData() : nullptr;
  if (data) {
    data->RemovePlayer(kNewPlayer);
    if (data->AddPlayer(name))
      mPlayerNames.push_back(name);
    // A name that is already a player's picks that player.
    mCurrentPlayerName = name;
    data->mCurrentPlayerName = name;
    data->mLevel = data->GetCurrentPlayer().mLevel;
  }
  // The main layer is shown before mNoPlayer is cleared, and the profiles are saved at once.
  ShowLayer(kMainLayer);
  if (data)
    data->mNoPlayer = false;
  // The new player is kept at once, not only after the next pick in the players layer.
  SaveProfiles();
}
