/*
 * Opens at most one developer dialog at a time in a WidgetManager that DemoDialogs owns and hosts,
 * and feeds that dialog messages and drawing separately from the game's widgets. Open closes any
 * current dialog, saves and sets the app's pause flag, sizes the manager to the app and adds the
 * dialog. Close restores the flag and parks the dialog in mClosed, because it can run inside that
 * dialog's own handlers; HandleMessage or DrawScreen delete it on their next entry. Button presses
 * and entered text come back through the DialogListener and EditListener methods, which turn them
 * into a jump target or a DemoJumpToTime call.
 */
#include "lark/app/DemoDialogs.h"

#include "lark/app/ClickCode.h"
#include "lark/app/LarkAppBase.h"
#include "lark/base/Common.h"
#include "lark/fonts/SysFont.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/Graphics.h"
#include "lark/widgets/EditWidget.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "platform/Registry.h"
#include "platform/Services.h"

#include <algorithm>
#include <cctype>

namespace Lark {

using namespace platform;

namespace {

constexpr int kEditHeight = 24;
// Where the dialogs open: near the top-left corner, clear of the window's edge.
constexpr int kLeft = 15;
constexpr int kTop = 16;
constexpr int kJumpWidth = 300;
constexpr int kListWidth = 300;
constexpr int kListHeight = 325;
constexpr int kRowsPerWheelStep = 3;

} // namespace

// ---- jump to time ----

JumpToTimeDialog::JumpToTimeDialog(WidgetHost* host, int id, EditListener* listener)
    : Dialog(host, nullptr, nullptr, id, false, "Jump To Time", "", "", 2),
      mEdit(std::make_unique<EditWidget>(100, listener)) {}

// Defined here, where EditWidget is a complete type, so the unique_ptr can delete it.
JumpToTimeDialog::~JumpToTimeDialog() = default;

// Adds the field's height and an 8-pixel gap to the base dialog's height.
int JumpToTimeDialog::GetPreferredHeight(int width) {
  return Dialog::GetPreferredHeight(width) + kEditHeight + 8;
}

// The field is a separate widget in the manager, so its bounds are in the manager's coordinates:
// the offsets are computed inside the dialog and then shifted by mX and mY.
void JumpToTimeDialog::SetBounds(int x, int y, int width, int height) {
  Dialog::SetBounds(x, y, width, height);
  // The field sits just above the buttons.
  const int left = mFrameInsetLeft + mContentInsetLeft;
  const int right = mFrameInsetRight + mContentInsetRight;
  const int bottom = mHeight - mContentInsetBottom - mFrameInsetBottom - mButtonHeight - 8;
  mEdit->SetBounds(mX + left, mY + bottom - kEditHeight, mWidth - left - right, kEditHeight);
}

// The edit field is added to the manager beside the dialog rather than inside it, so attaching and
// detaching must mirror each other.
void JumpToTimeDialog::AttachToManager(WidgetManager* manager) {
  Dialog::AttachToManager(manager);
  manager->AddWidget(mEdit.get());
}

void JumpToTimeDialog::DetachFromManager(WidgetManager* manager) {
  Dialog::DetachFromManager(manager);
  manager->RemoveWidget(mEdit.get());
}

// Putting the field back above the dialog after every z-order change keeps it visible and
// clickable; without a manager there is nothing to reorder.
void JumpToTimeDialog::ZOrderChanged() {
  Dialog::ZOrderChanged();
  if (mManager)
    mManager->PutAbove(mEdit.get(), this);
}

// ---- marker list ----

MarkerListDialog::MarkerListDialog(WidgetHost* host, int id, std::vector<Entry> entries)
    : Dialog(host, nullptr, nullptr, id, false, "Marker List", "", "Close", 3),
      mEntries(std::move(entries)) {
  SysFont header(nullptr, "SansSerif", 14);
  SysFont lines(nullptr, "SansSerif", 12);
  SetHeaderFont(&header);
  SetLinesFont(&lines);
}

// At least 1, so VisibleRows and EntryAt never divide by zero.
int MarkerListDialog::RowHeight() { return std::max(mLinesFont->GetHeight(), 1); }

// The area between the header text and the button row, in the dialog's coordinates; its height is
// clamped to 0 when the dialog is too short.
Rect MarkerListDialog::ListRect() {
  const int left = mFrameInsetLeft + mContentInsetLeft;
  const int top = mFrameInsetTop + mContentInsetTop + mHeaderFont->GetHeight() -
                  mHeaderFont->GetAscentPadding() + mHeaderSpacing;
  const int bottom = mHeight - mContentInsetBottom - mFrameInsetBottom - mButtonHeight - 8;
  return Rect(left, top, mWidth - left - mFrameInsetRight - mContentInsetRight,
              std::max(bottom - top, 0));
}

// At least 1 even when the list area is shorter than one row.
int MarkerListDialog::VisibleRows() { return std::max(ListRect().mHeight / RowHeight(), 1); }

int MarkerListDialog::EntryAt(int x, int y) {
  const Rect list = ListRect();
  if (x < list.mX || y < list.mY || x >= list.mX + list.mWidth || y >= list.mY + list.mHeight)
    return -1;
  // Example: 14-pixel rows, the list top at 40, y = 75 and mFirstRow 2 give row 2 + 35 / 14 = 4; a
  // row past the last entry returns -1.
  const int row = mFirstRow + (y - list.mY) / RowHeight();
  return row < int(mEntries.size()) ? row : -1;
}

void MarkerListDialog::Draw(Graphics* g) {
  Dialog::Draw(g);
  const Rect list = ListRect();
  g->SetColor(Color(255, 255, 255));
  g->FillRect(list);
  g->PushState();
  g->IntersectClip(list.mX, list.mY, list.mWidth, list.mHeight);
  g->SetFont(mLinesFont.get());
  const int rowHeight = RowHeight();
  // Rows are drawn from mFirstRow downward until the entries run out or the list's bottom is
  // passed; the clip cuts off a partly visible last row.
  for (int row = mFirstRow, y = list.mY; row < int(mEntries.size()) && y < list.mY + list.mHeight;
       ++row, y += rowHeight) {
    const bool selected = row == mSelected;
    if (selected) {
      g->SetColor(Color(0, 0, 128));
      g->FillRect(list.mX, y, list.mWidth, rowHeight);
    }
    g->SetColor(selected ? Color(255, 255, 255) : Color(0, 0, 0));
    // Text is placed at its baseline, the row's top plus the font's ascent, with a 3-pixel left
    // margin.
    g->DrawString(mEntries[size_t(row)].text, list.mX + 3, y + mLinesFont->GetAscent());
  }
  g->PopState();
}

// The selection is set before the listener is told, so DialogButtonDepress reads the chosen row;
// click code 2 also reports ID_CHOSEN, while clicks outside the list or with a negative code
// change nothing.
void MarkerListDialog::MouseDown(int x, int y, int clickCode) {
  const int row = EntryAt(x, y);
  if (row < 0 || clickCode < 0)
    return;
  mSelected = row;
  if (clickCode == 2 && mDialogListener)
    mDialogListener->DialogButtonDepress(mId, ID_CHOSEN);
}

// A positive delta scrolls up, three rows per step. Example: 20 entries with 10 visible give a
// last first row of 10; at mFirstRow 9 a delta of -1 gives 12, which is clamped to 10.
void MarkerListDialog::MouseWheel(int delta) {
  const int last = std::max(int(mEntries.size()) - VisibleRows(), 0);
  mFirstRow = std::clamp(mFirstRow - delta * kRowsPerWheelStep, 0, last);
}

// ---- the dialogs' own widget tree ----

DemoDialogs::DemoDialogs(LarkAppBase* app) : mApp(app), mManager(this) {}

// The manager drops its pointer here, because mDialog is destroyed before mManager.
DemoDialogs::~DemoDialogs() {
  if (mDialog)
    mManager.RemoveWidget(mDialog.get());
}

void DemoDialogs::Open(std::unique_ptr<Dialog> dialog, int x, int y, int width, int height) {
  // Closing first restores the flag that the previous dialog saved, so mWasPaused records the
  // app's own state rather than a pause set by a dialog.
  Close();
  mWasPaused = mApp->mPaused;
  mApp->mPaused = true;
  // The manager is resized on every open, so it follows any change in the app's size between
  // dialogs.
  mManager.Resize(mApp->mWidth, mApp->mHeight);
  dialog->SetBounds(x, y, width, height);
  mManager.AddWidget(dialog.get());
  mDialog = std::move(dialog);
  mNeedsDraw = true;
}

void DemoDialogs::OpenJumpDialog() {
  auto dialog = std::make_unique<JumpToTimeDialog>(this, JUMP_DIALOG, this);
  JumpToTimeDialog* jump = dialog.get();
  Open(std::move(dialog), kLeft, kTop, kJumpWidth, jump->GetPreferredHeight(kJumpWidth));
  // The last time asked for, read from the store itself: the demo's registry records belong
  // to the replayed run.
  std::string text;
  // Without a registry key no store is read and the field starts empty; a failed read also leaves
  // it empty.
  Registry* registry = mApp->mRegKey.empty() ? nullptr : mApp->GetRegistry();
  if (registry &&
      ReadString(*registry, mApp->GetRegistryKey(), "DemoJumpTime", &text) != RegStatus::Ok)
    text.clear();
  mManager.SetFocus(jump->mEdit.get()); // the field empties when it gains the focus
  jump->mEdit->SetText(text);
}

void DemoDialogs::OpenMarkerList() {
  auto dialog = std::make_unique<MarkerListDialog>(this, MARKER_LIST_DIALOG, MarkerEntries());
  MarkerListDialog* list = dialog.get();
  Open(std::move(dialog), kLeft, kTop, kListWidth, kListHeight);
  mManager.SetFocus(list);
}

std::vector<MarkerListDialog::Entry> DemoDialogs::MarkerEntries() const {
  std::vector<MarkerListDialog::Entry> entries;
  for (const DemoMarker& marker : mApp->mDemoMarkers) {
    // Markers at or before the current update have already been passed and are left out, matching
    // DialogButtonDepress, which jumps only forward.
    if (marker.update <= mApp->mUpdateCount)
      continue;
    // Example: an interval of 10, 400,000 total updates and a marker at 27,700 give t = 10 *
    // 372,300 = 3,723,000, shown as 01:02:03; t is clamped at 0.
    const long long t =
        std::max(0LL, (long long)mApp->mUpdateInterval * (mApp->mDemoTotalUpdates - marker.update));
    entries.push_back({FormatString("%s (%02d:%02d:%02d)", marker.name.c_str(), int(t / 3600000),
                                    int(t / 60000 % 60), int(t / 1000 % 60)),
                       marker.update});
  }
  return entries;
}

void DemoDialogs::Close() {
  if (!mDialog)
    return;
  mManager.RemoveWidget(mDialog.get());
  // Not deleted yet: Close is reached from inside the dialog's own call chain, such as
  // DialogButtonDepress from MouseDown, so the object must outlive that chain; DeleteClosed frees
  // it on the next entry.
  mClosed.push_back(std::move(mDialog));
  mApp->mPaused = mWasPaused;
  mApp->ResetAccumulator();
  // What the dialog covered is drawn again.
  if (mApp->mWidgetManager)
    mApp->mWidgetManager->MarkAllDirty();
}

void DemoDialogs::HandleMessage(const Message& message) {
  // No dialog code is on the stack at this entry point, so closed dialogs can be freed here.
  DeleteClosed();
  if (!mDialog)
    return;
  mNeedsDraw = true;
  switch (message.message) {
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    if (message.wParam == VK_ESCAPE)
      Close();
    else
      mManager.KeyDown(int(message.wParam));
    return;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    mManager.KeyUp(int(message.wParam));
    return;
  case WM_CHAR:
    mManager.KeyChar(char(message.wParam));
    return;
  case WM_MOUSEWHEEL:
    // One wheel notch is WHEEL_DELTA in the high word, so 240 becomes 2 and -120 becomes -1.
    mManager.MouseWheel(int8_t(SignedHigh(message.wParam) / WHEEL_DELTA));
    return;
  default:
    break;
  }
  // Only the mouse messages from move to middle double-click go on; anything else is dropped.
  if (message.message < WM_MOUSEMOVE || message.message > WM_MBUTTONDBLCLK)
    return;
  // The coordinates are signed, so positions left of or above the window stay negative.
  const int x = SignedLow(uint32_t(message.lParam));
  const int y = SignedHigh(uint32_t(message.lParam));
  // Every mouse message moves the pointer first; a non-zero ClickCode with down is a press and
  // without down a release, while a plain move gets no further call.
  mManager.MouseMove(x, y);
  bool down = false;
  if (const int click = ClickCode(message.message, &down); click && down)
    mManager.MouseDown(x, y, click);
  else if (click)
    mManager.MouseUp(x, y, click);
}

bool DemoDialogs::DrawScreen(AppWidgetManager* game, DDImage* screen) {
  DeleteClosed();
  if (!mDialog)
    return game->DrawScreen();
  mManager.UpdateFrame();
  if (mManager.mDirty)
    mNeedsDraw = true;
  // A dialog that changes is drawn over a fresh frame, so its translucent parts do not pile
  // up; one that does not is drawn again over whatever the game drew.
  if (mNeedsDraw)
    game->MarkAllDirty();
  // The game draws first; if it drew nothing and the dialog is unchanged, or there is no screen
  // image, that result is returned without drawing the dialog over it.
  const bool drew = game->DrawScreen();
  if ((!drew && !mNeedsDraw) || !screen)
    return drew;
  mManager.SetScreenImage(screen);
  // The whole dialog layer is repainted, because the game's frame beneath it was just redrawn.
  mManager.MarkAllDirty();
  mManager.DrawScreen();
  mNeedsDraw = false;
  return true;
}

bool DemoDialogs::Is3DAccelerated() { return mApp->Is3DAccelerated(); }

std::string DemoDialogs::GetClipboardText() {
  // The viewer's own clipboard; the demo's recorded text belongs to the replayed run.
  return GetClipboard().GetText().value_or(std::string());
}

bool DemoDialogs::RemoveDialog(int dialogId) {
  // Only the open dialog can be removed; a stale or different id returns false.
  if (!mDialog || mDialog->mId != dialogId)
    return false;
  Close();
  return true;
}

void DemoDialogs::DialogButtonDepress(int dialogId, int buttonId) {
  // Presses from a dialog that is no longer the open one are ignored.
  if (!mDialog || mDialog->mId != dialogId)
    return;
  if (dialogId == JUMP_DIALOG) {
    // ID_YES submits the field's text by the same path as pressing Enter in it; ID_NO only closes
    // the dialog.
    if (buttonId == Dialog::ID_YES)
      EditTextEntered(100, static_cast<JumpToTimeDialog*>(mDialog.get())->mEdit->mText);
    else if (buttonId == Dialog::ID_NO)
      Close();
    return;
  }
  auto* list = static_cast<MarkerListDialog*>(mDialog.get());
  if (buttonId == Dialog::ID_YES) {
    Close();
  } else if (buttonId == MarkerListDialog::ID_CHOSEN && list->mSelected >= 0 &&
             list->mSelected < int(list->mEntries.size())) {
    const int update = list->mEntries[size_t(list->mSelected)].update;
    // A marker that playback has already passed is ignored and the list stays open; otherwise the
    // list is closed first, which restores the pause flag, and then the target is set.
    if (update > mApp->mUpdateCount) {
      Close();
      mApp->mDemoJumpTarget = update;
    }
  }
}

void DemoDialogs::EditTextEntered(int /*id*/, const std::string& text) {
  if (!mDialog || mDialog->mId != JUMP_DIALOG)
    return;
  const std::string time = text; // the dialog goes with Close
  // Close runs before the jump, so the app's pause flag is already restored when DemoJumpToTime
  // starts.
  Close();
  mApp->DemoJumpToTime(time);
}

bool DemoDialogs::AllowChar(int /*id*/, char ch) {
  return std::isdigit(static_cast<unsigned char>(ch)) || ch == ':';
}

} // namespace Lark
