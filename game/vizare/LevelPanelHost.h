// What the level start and end panels ask of the board that opens them: the listener of
// their buttons, a home for those buttons (the board keeps and deletes them, and the end
// panel reuses the start panel's), and the start of the day once the start panel is gone.
#pragma once

namespace Lark {
class ButtonListener;
class ButtonWidget;
} // namespace Lark

class LevelPanelHost {
public:
  virtual ~LevelPanelHost() = default;
  // Listens to the panel buttons: id 1 play or continue, id 2 save. Null drops the presses.
  virtual Lark::ButtonListener* GetPanelButtonListener() = 0;
  // Keeps the button under its id (1 or 2). A different button kept under that id before
  // is taken out of the widget manager and deleted.
  virtual void KeepPanelButton(int id, Lark::ButtonWidget* button) = 0;
  // The start panel has dimmed out: the board deletes the panel and begins the day.
  virtual void StartPlay() = 0;
};
