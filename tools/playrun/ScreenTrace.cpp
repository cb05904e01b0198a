/*
 * Names what the top of the widget tree shows after each update and appends a stamped line to the
 * trace whenever that list of names changes. Shown names each visible direct child of the tree.
 * The app's known screens are matched by pointer, the career day is named through DayShown, slot
 * dialogs by their buttons and other dialogs by the first line of their text. Buttons, fields,
 * sliders and check boxes are left out.
 */
#include "tools/playrun/ScreenTrace.h"

#include "game/app/GameApp.h"
#include "game/app/TitleScreen.h"
#include "game/screens/SlotsDialog.h"
#include "game/vizare/CareerBoard.h"
#include "game/vizare/LevelEndPanel.h"
#include "lark/widgets/ButtonWidget.h"
#include "lark/widgets/Checkbox.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/DialogButton.h"
#include "lark/widgets/EditWidget.h"
#include "lark/widgets/Slider.h"
#include "lark/widgets/WidgetManager.h"

namespace playrun {

namespace {

// The first line of a dialog's text, without the blanks around it.
std::string FirstLine(const std::string& text) {
  // Example: "  Save game?\r\nYes" gives "Save game?".
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos)
    return std::string();
  const size_t end = text.find_first_of("\r\n", begin);
  // With no line break, npos as the length takes the rest of the text.
  std::string line = text.substr(begin, end == std::string::npos ? end : end - begin);
  // The line starts with a non-blank character, so the trailing trim never empties it.
  line.erase(line.find_last_not_of(" \t") + 1);
  return line;
}

// The day on the board: its place in the career and the saved slot's name for it, and
// what the player sees of it (its start panel, the open day, its end with the day's cash).
std::string DayShown(GameApp& app, const CareerBoard& board) {
  GameData& data = app.mGameData;
  std::string text =
      "level " + std::to_string(data.mLevel + 1) + ", day " + std::to_string(data.mSubLevel);
  if (!data.mCurrentPlayerName.empty())
    text += " (" + SlotsDialog::StoreLabel(data, data.GetCurrentPlayer(), true) + ")";
  // The panels are checked before the closed and open states, so a day with its end panel shown
  // reads as won or lost. Its cash reads 0 when the board has no money.
  if (board.mStartPanel)
    return text + ": start panel";
  if (board.mEndPanel)
    return text +
           (board.mEndPanel->mOutcome == LevelEndPanel::kSuccess ? ": day won" : ": day lost") +
           ", cash " + std::to_string(board.mMoney ? board.mMoney->mCash : 0);
  if (board.mDayClosed)
    return text + ": closed";
  return text + (board.mPlayStarted ? ": open" : "");
}

// What a player calls the widget; empty for the parts of a screen (buttons, fields,
// sliders, check boxes).
std::string Shown(GameApp& app, const Lark::Widget& widget) {
  const std::pair<const Lark::Widget*, const char*> screens[] = {
      {app.mTitleScreen, "title screen"},
      {app.mMainMenu, "main menu"},
      {app.mComicsScreen, "comics"},
      {app.mShopTutorial, "shop's pages"},
      {app.mCareerShop, "shop"},
      {app.mGameOverScreen, "game over"},
      {app.mHighScoresScreen, "high scores"},
      {app.mHelpScreen, "help"},
      {app.mCreditsScreen, "credits"},
      {app.mTutorialBoard, "tutorial"},
  };
  // An entry that is null matches no widget here.
  for (const auto& [screen, name] : screens)
    if (screen == &widget)
      return name;
  if (&widget == app.mBoard) {
    if (const auto* board = dynamic_cast<const CareerBoard*>(&widget))
      return DayShown(app, *board);
    return "day";
  }
  if (const auto* slots = dynamic_cast<const SlotsDialog*>(&widget)) {
    std::string text = "saved slots \"" + slots->mTitle + "\":";
    for (size_t i = 0; i < slots->mSlotButtons.size(); ++i)
      text += (i ? " | " : " ") + slots->mSlotButtons[i]->mLabel;
    return text;
  }
  if (const auto* dialog = dynamic_cast<const Lark::Dialog*>(&widget)) {
    std::string text = FirstLine(dialog->mHeader);
    if (text.empty())
      text = FirstLine(dialog->mLines);
    return "dialog \"" + text + "\"";
  }
  if (dynamic_cast<const Lark::ButtonWidget*>(&widget) ||
      dynamic_cast<const Lark::EditWidget*>(&widget) ||
      dynamic_cast<const Lark::Slider*>(&widget) || dynamic_cast<const Lark::Checkbox*>(&widget))
    return std::string();
  return "a screen without a name";
}

} // namespace

bool ScreenTrace::AfterUpdate(GameApp& app) {
  Lark::WidgetManager* tree = app.GetWidgetTree();
  // With no tree there is nothing to compare, and mLast keeps the previous list.
  if (!tree)
    return false;
  std::string now;
  for (const Lark::Widget* widget : tree->GetChildren()) {
    if (!widget->mVisible)
      continue;
    const std::string name = Shown(app, *widget);
    if (!name.empty())
      now += (now.empty() ? "" : ", ") + name;
  }
  // mLast starts empty, so nothing is written until something named is shown. An empty list after
  // a named one is written as -.
  if (now == mLast)
    return false;
  mLast = now;
  mText += "update " + std::to_string(app.mUpdateCount) + ": " + (now.empty() ? "-" : now) + "\n";
  return true;
}

} // namespace playrun
