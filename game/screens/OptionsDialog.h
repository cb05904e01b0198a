// The options and pause dialog of a day of play (dialog id 9): music and effect volume
// sliders, hardware acceleration and full screen check boxes, "Back to Main Menu" and
// "Resume". It acts on the board that paused itself into it (the career board or the tutorial
// board): "Resume" runs the board on, "Back to Main Menu" sends it fading out to the main
// menu. Each close unmutes the application once, matching the board's mute when it paused.
#pragma once

#include "lark/widgets/Dialog.h"
#include "lark/widgets/Listeners.h"

#include <memory>
#include <string>

class GameHost;
class PausableBoard;

namespace Lark {
class Checkbox;
class DialogButton;
class LarkAppBase;
class Slider;
} // namespace Lark

class OptionsDialog : public Lark::Dialog,
                      public Lark::SliderListener,
                      public Lark::CheckboxListener {
public:
  enum ControlId {
    kMusicSlider = 0,
    kSoundSlider = 1,
    kBackButton = 5,
    kFullScreenCheckbox = 6,
    kAccelCheckbox = 7,
  };
  // The bounds the career board opens it at, and a replacement after a screen-mode switch.
  static constexpr int kX = 202, kY = 91, kWidth = 396, kHeight = 417;

  // The title is not shown; the text is the dialog's line.
  OptionsDialog(const std::string& title, const std::string& text, GameHost* app,
                PausableBoard* board);
  ~OptionsDialog() override;

  void SetBounds(int x, int y, int width, int height) override;
  void AttachToManager(Lark::WidgetManager* manager) override;
  void DetachFromManager(Lark::WidgetManager* manager) override;
  void Draw(Lark::Graphics* g) override;
  // Keeps the full-screen box on the window mode the application has.
  void Update() override;
  // Keys do nothing while the dialog is open (Escape does not close it).
  void KeyDown(int) override {}
  void ButtonMouseEnter(int id) override;
  void ButtonDepress(int id) override;
  void SliderValueChanged(int id, double value) override;
  void CheckboxToggled(int id, bool checked) override;

  std::unique_ptr<Lark::Slider> mMusicSlider;
  std::unique_ptr<Lark::Slider> mSoundSlider;
  std::unique_ptr<Lark::DialogButton> mBackButton;
  GameHost* mHost;
  PausableBoard* mBoard;
  std::unique_ptr<Lark::Checkbox> mAccelCheckbox;
  std::unique_ptr<Lark::Checkbox> mFullScreenCheckbox;

private:
  Lark::LarkAppBase* App() const;
  // Removes this dialog (deleted after the current step) and gives the keyboard back to the
  // paused board.
  void Close();
  void FocusBoard();
  void ShowMessage(const std::string& header, const std::string& text);
};

// Sets a full-screen box to the window mode the application has, without telling its
// listener: the mode also changes outside the box (Alt+Enter, a switch the display refuses).
void FollowWindowMode(Lark::Checkbox* fullScreenBox, const Lark::LarkAppBase* app);
