// The game's own small modal dialogs, all under dialog id 1 (adding one replaces the one
// open): a yes/no question (ConfirmDialog), a question with a name field (NameEntryDialog)
// and a message with a picture (PictureDialog). They share one look: the framework's dialog
// box with FONT_DEFAULT, a blank header, red body text and yellow button labels. Each
// closes itself through the application and gives the keyboard focus back to the board.
#pragma once

#include "game/data/PlayersFile.h"
#include "lark/widgets/Dialog.h"
#include "lark/widgets/Listeners.h"

#include <memory>
#include <string>

class GameHost;
class MainMenu;

namespace Lark {
class DialogButton;
class EditWidget;
class Image;
} // namespace Lark

// The dialog id the game's own dialogs are added under.
constexpr int kGameDialogId = 1;

// The shared look: insets, fonts, colours and the single button's label "Ok".
class GameDialog : public Lark::Dialog, public Lark::EditListener {
public:
  GameDialog(GameHost* app, Lark::Image* dialogImage, Lark::Image* buttonImage,
             const std::string& text, int headerSpacing, const Lark::Color& bodyColor);

  // Centres the dialog on the 800x600 screen at the size of its picture.
  void CenterOnScreen();

protected:
  // Takes the dialog off screen (deleted later by the application) and gives the keyboard
  // focus back to the board.
  void Close();
  // Labels and over picture of one of the dialog's buttons.
  static void StyleButton(Lark::DialogButton* button, const Lark::Color& normal,
                          const Lark::Color& over);

  GameHost* mHost;
};

class ConfirmDialog : public GameDialog {
public:
  ConfirmDialog(Lark::Image* dialogImage, Lark::Image* buttonImage, const std::string& title,
                const std::string& text, GameHost* app);
  ~ConfirmDialog() override;

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Draw(Lark::Graphics* g) override;
  // "Ok" and "No" stand side by side, centred on x 400 at y 315, wherever the dialog is.
  void SetBounds(int x, int y, int width, int height) override;
  void ButtonDepress(int id) override;

  std::unique_ptr<Lark::DialogButton> mNoButton;
  int mEntryId = -1;
  MainMenu* mMainMenu = nullptr;
};

class NameEntryDialog : public GameDialog {
public:
  static constexpr int kMaxNameLength = PlayersFile::kMaxPromptNameLength;

  NameEntryDialog(Lark::Image* dialogImage, Lark::Image* buttonImage, const std::string& title,
                  const std::string& text, GameHost* app);
  ~NameEntryDialog() override;

  // A name the menu can take: not empty and not one of ".", "..", "..." (the empty-slot
  // marker).
  static bool IsUsableName(const std::string& name);

  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  // Gives the name field the keyboard focus whenever it has lost it.
  void Update() override;
  void Draw(Lark::Graphics* g) override;
  void SetBounds(int x, int y, int width, int height) override;
  void ButtonDepress(int id) override;
  void EditTextEntered(int id, const std::string& text) override;
  // Takes the name when it is usable; otherwise the dialog stays open.
  void Accept();

  // The name field; it keeps what was typed when the window loses and regains the focus.
  std::unique_ptr<Lark::EditWidget> mEdit;
  MainMenu* mMainMenu = nullptr;
};

class PictureDialog : public GameDialog {
public:
  PictureDialog(Lark::Image* dialogImage, Lark::Image* buttonImage, const std::string& title,
                const std::string& text, GameHost* app);

  void Draw(Lark::Graphics* g) override;
  void SetBounds(int x, int y, int width, int height) override;
  void ButtonDepress(int id) override;

  Lark::Image* mPicture = nullptr; // not owned
  std::string mCaption;
};

// The hover sound of the buttons of several screens and dialogs.
void PlayHighlightSound(GameHost* app);
