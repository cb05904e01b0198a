// What the options and pause dialog acts on: a board of play (the career board, the tutorial
// board) that has paused itself into the dialog. The dialog resumes it, or sends it fading out
// to the main menu.
#pragma once

class PausableBoard {
public:
  virtual ~PausableBoard() = default;

  // Runs the board's clock again from the application's current active time, so the paused
  // time never counts as game time.
  virtual void RestartClock() = 0;
  // The board's options-dialog-open flag: while it is set the board opens no second dialog.
  virtual void SetOptionsOpen(bool open) = 0;
  // Enables the board's menu button and makes it visible (after "Resume").
  virtual void ShowMenuButton() = 0;
  // The player leaves the day for the main menu: once the board's leaving fade has run, the
  // board asks the application for the main menu instead of the next day.
  virtual void SetQuitToMenu() = 0;
  // Starts the board's leaving fade from the given overlay alpha (0..254).
  virtual void StartLeaving(int startAlpha) = 0;
};
