// What the widgets need of the application object: whether the window is active, the
// switch that blocks mouse buttons, the cursor kind, the 3D flag, the clipboard, dialog
// removal and one step of the main loop for nested waits. The application implements it;
// tests use a fake. Every hook has a harmless default.
#pragma once

#include <string>

namespace Lark {

class DialogListener;

// Cursor kinds the widgets ask for.
enum CursorKind {
  CURSOR_POINTER = 0,
  CURSOR_HAND = 1,
  CURSOR_DRAGGING = 2,
  CURSOR_TEXT = 3,
  CURSOR_HAND_DOWN = 6, // the hand while a button is held
};

class WidgetHost {
public:
  virtual ~WidgetHost() = default;

  // The application window is the active one.
  virtual bool IsActive() { return true; }
  // A derived application sets this while it wants mouse buttons ignored.
  virtual bool IsMouseBlocked() { return false; }
  virtual void SetCursor(int kind) { mCursor = kind; }
  virtual int GetCursor() { return mCursor; }
  virtual bool Is3DAccelerated() { return false; }
  virtual void CopyToClipboard(const std::string& text) { (void)text; }
  virtual std::string GetClipboardText() { return std::string(); }
  // One pass of the main loop (messages, an update or a draw); updated, when given, tells
  // whether an update ran. False once the loop must be left (shutdown).
  virtual bool ProcessStep(bool* updated) {
    (void)updated;
    return false;
  }
  // Removes the dialog with that id from the manager and deletes it, at once or later.
  // False when no dialog has that id.
  virtual bool RemoveDialog(int dialogId) {
    (void)dialogId;
    return false;
  }
  // Where dialogs report their buttons: the application object.
  virtual DialogListener* GetDialogListener() { return nullptr; }

private:
  int mCursor = CURSOR_POINTER;
};

} // namespace Lark
