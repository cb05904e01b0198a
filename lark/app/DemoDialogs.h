// The developer dialogs of demo playback: a jump to a time before the demo's end and the
// list of the demo's markers. They live in a widget tree of their own that is drawn over
// the game's frame, and only the viewer's live input reaches them: the replayed run never
// sees them. While one is open the replay stands still, as under a modal window.
#pragma once

#include "lark/widgets/Dialog.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"
#include "platform/Messages.h"

#include <memory>
#include <string>
#include <vector>

namespace Lark {

class AppWidgetManager;
class DDImage;
class EditWidget;
class LarkAppBase;

// "Jump To Time": a field for the time before the demo's end ("h:mm:ss", "m:ss" or
// seconds), OK and CANCEL.
class JumpToTimeDialog : public Dialog {
public:
  JumpToTimeDialog(WidgetHost* host, int id, EditListener* listener);
  ~JumpToTimeDialog() override;

  int GetPreferredHeight(int width) override;
  void SetBounds(int x, int y, int width, int height) override;
  void AttachToManager(WidgetManager* manager) override;
  void DetachFromManager(WidgetManager* manager) override;
  void ZOrderChanged() override;

  std::unique_ptr<EditWidget> mEdit;
};

// "Marker List": the markers still ahead, each with the time from it to the demo's end. A
// click selects an entry, a double click jumps to its marker, the wheel scrolls.
class MarkerListDialog : public Dialog {
public:
  // Reported to the listener as the button of a double-clicked entry.
  static constexpr int ID_CHOSEN = 1002;

  struct Entry {
    std::string text;
    int update = 0;
  };

  MarkerListDialog(WidgetHost* host, int id, std::vector<Entry> entries);

  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int clickCode) override;
  void MouseWheel(int delta) override;
  // The list's area and the entry at a point, both in the dialog's coordinates (-1: none).
  Rect ListRect();
  int EntryAt(int x, int y);
  int RowHeight();
  int VisibleRows();

  std::vector<Entry> mEntries;
  int mSelected = -1;
  int mFirstRow = 0;
};

class DemoDialogs : public WidgetHost, public DialogListener, public EditListener {
public:
  static constexpr int JUMP_DIALOG = 1;
  static constexpr int MARKER_LIST_DIALOG = 2;

  // The application is not owned and outlives this.
  explicit DemoDialogs(LarkAppBase* app);
  ~DemoDialogs() override;
  DemoDialogs(const DemoDialogs&) = delete;
  DemoDialogs& operator=(const DemoDialogs&) = delete;

  // Each replaces a dialog already open.
  void OpenJumpDialog();
  void OpenMarkerList();
  void Close();
  bool IsOpen() const { return mDialog != nullptr; }
  Dialog* GetOpenDialog() const { return mDialog.get(); }
  // A live input message of the viewer (mouse, keys); Escape closes the dialog.
  void HandleMessage(const platform::Message& message);
  // Draws the game's widgets onto the screen and the open dialog over them; whether
  // anything was drawn.
  bool DrawScreen(AppWidgetManager* game, DDImage* screen);
  // The marker list's entries for the demo as it stands.
  std::vector<MarkerListDialog::Entry> MarkerEntries() const;

  // ---- WidgetHost: nothing here reaches the application's own state or its demo ----
  bool Is3DAccelerated() override;
  std::string GetClipboardText() override;
  bool RemoveDialog(int dialogId) override;
  DialogListener* GetDialogListener() override { return this; }

  void DialogButtonDepress(int dialogId, int buttonId) override;
  void EditTextEntered(int id, const std::string& text) override;
  // Times are digits and ':' only.
  bool AllowChar(int id, char ch) override;

  LarkAppBase* mApp;
  WidgetManager mManager;
  std::unique_ptr<Dialog> mDialog;
  // Closed from inside their own input handlers: deleted at the next entry.
  std::vector<std::unique_ptr<Dialog>> mClosed;
  bool mWasPaused = false;
  bool mNeedsDraw = false;

private:
  void Open(std::unique_ptr<Dialog> dialog, int x, int y, int width, int height);
  void DeleteClosed() { mClosed.clear(); }
};

} // namespace Lark
