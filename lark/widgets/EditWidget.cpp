/*
 * A single-line text field. Keys and characters go through ProcessKey, which edits the text,
 * cursor and selection anchor, applies the length and width limits, lets the listener veto the
 * result and keeps one undo snapshot. Mouse presses and drags place the cursor from pixel
 * positions, a double press selects a word, and Draw paints the background and text, then the
 * caret or selection with the text redrawn inside it. The cursor and anchor are character indices
 * into mText, and an anchor of -1 means no selection; Update blinks the caret while the field is
 * focused.
 */
#include "lark/widgets/EditWidget.h"

#include "lark/fonts/SysFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace Lark {

namespace {
constexpr int kKeyBackspace = 0x08;
constexpr int kKeyTab = 0x09;
constexpr int kKeyEnter = 0x0D;
constexpr int kKeyShift = 0x10;
constexpr int kKeyControl = 0x11;
constexpr int kKeyEnd = 0x23;
constexpr int kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDelete = 0x2E;
constexpr char kCtrlC = 0x03;
constexpr char kCtrlV = 0x16;
constexpr char kCtrlX = 0x18;
constexpr char kCtrlZ = 0x1A;
constexpr int kMargin = 8; // the text area is the width less this
} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener) {
  // Colours: 0 background, 1 border, 2 text, 3 selection and caret fill, 4 selected text.
  static const int colors[][3] = {
      {255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};
  SetColorsRGB(colors, 5);
}

EditWidget::~EditWidget() = default;

void EditWidget::EnsureFont() {
  if (!mFont)
    mFont = std::make_unique<SysFont>(nullptr, "SansSerif", 10);
}

// False when detached, since key state comes from the manager's key table.
bool EditWidget::IsKeyDown(int key) const { return mManager && mManager->IsKeyDown(key); }

void EditWidget::SetCursorKind(int kind) {
  if (mManager && mManager->mApp)
    mManager->mApp->SetCursor(kind);
}

// Width of the characters [from, to) of the text, both ends held inside it.
int EditWidget::Measure(int from, int to) {
  if (!mFont)
    return 0;
  // Clamping keeps substr in range: on a 10-character text Measure(5, 2) measures nothing and
  // Measure(-3, 4) measures the first four characters.
  const int length = static_cast<int>(mText.size());
  from = std::clamp(from, 0, length);
  to = std::clamp(to, from, length);
  return mFont->MeasureString(mText.substr(from, to - from));
}

// Where Draw puts the visible text: the whole text is centred in the field.
int EditWidget::TextX() { return mFont ? (mWidth - mFont->MeasureString(mText)) / 2 : 0; }

bool EditWidget::InZone(int x, int y) const {
  // The zone is the right quarter: a width of 100 gives x from 75 to 99 over the full height.
  const int quarter = mWidth / 4;
  const int left = 3 * mWidth / 4;
  return x >= left && x < left + quarter && y >= 0 && y < mHeight;
}

void EditWidget::SetFont(Font* font, Font* widthCheckFont) {
  // Replacing the font also drops every earlier width-check font; a given one is kept with -1, so
  // it checks against mMaxPixels.
  mFont = font ? font->Clone() : nullptr;
  ClearWidthCheckFonts();
  if (widthCheckFont)
    AddWidthCheckFont(widthCheckFont, -1);
}

Font* EditWidget::AddWidthCheckFont(Font* font, int maxWidth) {
  if (!font)
    return nullptr;
  mWidthCheckFonts.push_back({font->Clone(), maxWidth});
  return mWidthCheckFonts.back().mFont.get();
}

void EditWidget::ClearWidthCheckFonts() { mWidthCheckFonts.clear(); }

void EditWidget::SetText(const std::string& text, bool resetScroll) {
  mText = text;
  // The cursor goes to the end of the new text.
  mCursorPos = static_cast<int>(mText.size());
  mSelectionAnchor = 0;
  if (resetScroll)
    mScrollLeft = 0;
  else
    ScrollToCursor(true);
  Invalidate();
}

bool EditWidget::IsWordChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}

int EditWidget::GetCharIndexAt(int x, int) {
  // Measured from where Draw puts the first visible character, so a click lands on the
  // character under it.
  const int textX = TextX();
  int index = 0;
  const int length = static_cast<int>(mText.size());
  // A visible character counts when x lies past its midpoint: with 10-pixel characters and textX
  // 20, x 34 passes the first midpoint (25) but not the second (35), giving index 1.
  for (int i = mScrollLeft; i < length; ++i) {
    const int before = Measure(mScrollLeft, i);
    const int after = Measure(mScrollLeft, i + 1);
    if (x >= textX + (before + after) / 2)
      index = i + 1;
  }
  return index;
}

void EditWidget::ScrollToCursor(bool bigSteps) {
  // Big steps move the scroll 10 characters at a time, small steps one.
  const int step = bigSteps ? 10 : 1;
  const int length = static_cast<int>(mText.size());
  mScrollLeft = std::clamp(mScrollLeft, 0, length);
  // Scrolls left until the cursor is at or right of the first visible character, never below 0.
  while (mCursorPos < mScrollLeft) {
    mScrollLeft = std::max(mScrollLeft - step, 0);
    Invalidate();
  }
  if (!mFont)
    return;
  // Then scrolls right while the cursor lies at least width - 8 pixels past the first visible
  // character, never past the last character; a field no wider than the margin skips this.
  while (mWidth - kMargin > 0) {
    const int offset = Measure(0, mCursorPos) - Measure(0, mScrollLeft);
    // Example: width 108, cursor 120 pixels in, scroll 0; the offset 120 is not under 100, so the
    // scroll steps right until the offset drops under 100.
    if (offset < mWidth - kMargin || mScrollLeft >= length - 1)
      break;
    mScrollLeft = std::min(mScrollLeft + step, length - 1);
    Invalidate();
  }
}

void EditWidget::EnforceLimits() {
  if (mMaxPixels <= 0 && mWidthCheckFonts.empty())
    return;
  if (mWidthCheckFonts.empty()) {
    EnsureFont();
    // Characters are dropped from the end until the whole text fits the pixel limit in the field's
    // font.
    while (!mText.empty() && mFont->MeasureString(mText) > mMaxPixels)
      mText.pop_back();
    return;
  }
  for (WidthCheck& check : mWidthCheckFonts) {
    // Each width-check font trims against its own width, or against mMaxPixels when that width is
    // not positive; with neither limit it is skipped.
    const int limit = check.mMaxWidth > 0 ? check.mMaxWidth : mMaxPixels;
    if (limit <= 0)
      continue;
    while (!mText.empty() && check.mFont->MeasureString(mText) > limit)
      mText.pop_back();
  }
}

void EditWidget::ProcessKey(int key, char ch) {
  // Modifier keys alone change nothing.
  if (key == kKeyShift || key == kKeyControl)
    return;
  // Typing before the first draw needs the font the draw would make.
  EnsureFont();
  const bool shift = IsKeyDown(kKeyShift);
  const bool ctrl = IsKeyDown(kKeyControl);
  bool keepSelection = shift;
  bool changed = false;
  // Shift starts a selection at the cursor if none exists, so the move below extends it.
  if (shift && mSelectionAnchor == -1)
    mSelectionAnchor = mCursorPos;
  // The state before the key serves both the listener's veto and the undo snapshot.
  const std::string oldText = mText;
  const int oldCursor = mCursorPos;
  const int oldAnchor = mSelectionAnchor;
  const bool selection = HasSelection();
  const int selStart = std::min(mCursorPos, mSelectionAnchor);
  const int selEnd = std::max(mCursorPos, mSelectionAnchor);
  const int length = static_cast<int>(mText.size());
  auto deleteSelection = [&] {
    mText.erase(selStart, selEnd - selStart);
    mCursorPos = selStart;
    mSelectionAnchor = -1;
    changed = true;
  };
  WidgetHost* app = mManager ? mManager->mApp : nullptr;

  // Copy keeps the selection and cut deletes it after copying; without a selection both do
  // nothing.
  if (ch == kCtrlC || ch == kCtrlX) {
    if (selection) {
      if (app)
        app->CopyToClipboard(mText.substr(selStart, selEnd - selStart));
      if (ch == kCtrlC)
        keepSelection = true;
      else
        deleteSelection();
    }
  } else if (ch == kCtrlV) {
    std::string clip = app ? app->GetClipboardText() : std::string();
    if (!clip.empty()) {
      // Only the clipboard's first line is pasted, and characters the font gives no width or the
      // listener refuses are dropped.
      clip = clip.substr(0, clip.find_first_of("\r\n"));
      std::string kept;
      for (char c : clip)
        if (mFont->MeasureChar(c) != 0 && (!mListener || mListener->AllowChar(mId, c)))
          kept += c;
      if (selection)
        deleteSelection();
      mText.insert(mCursorPos, kept);
      mCursorPos += static_cast<int>(kept.size());
      changed = true;
    }
  } else if (ch == kCtrlZ) {
    mLastEditPos = -1;
    // Undo swaps with the snapshot, so a second Ctrl+Z redoes; resetting mLastEditPos makes the
    // next edit start a new snapshot.
    std::swap(mText, mUndoText);
    std::swap(mCursorPos, mUndoCursorPos);
    std::swap(mSelectionAnchor, mUndoSelectionAnchor);
    keepSelection = true;
  } else {
    switch (key) {
    case kKeyLeft:
      if (ctrl) {
        // Ctrl+Left skips non-word characters, then the word before them, and lands on the word's
        // start.
        while (mCursorPos > 0 && !IsWordChar(mText[mCursorPos - 1]))
          --mCursorPos;
        while (mCursorPos > 0 && IsWordChar(mText[mCursorPos - 1]))
          --mCursorPos;
      } else if (!shift && mSelectionAnchor != -1) {
        // Without Shift, Left on a selection collapses it to its left end.
        mCursorPos = std::min(mCursorPos, mSelectionAnchor);
      } else {
        // May reach -1; the clamp after the switch brings it back to 0.
        --mCursorPos;
      }
      break;
    case kKeyRight:
      if (ctrl) {
        while (mCursorPos < length - 1 && IsWordChar(mText[mCursorPos + 1]))
          ++mCursorPos;
        while (mCursorPos < length - 1 && !IsWordChar(mText[mCursorPos + 1]))
          ++mCursorPos;
      }
      // Right may likewise pass the end; the clamp below limits it to the length.
      if (!shift && mSelectionAnchor != -1)
        mCursorPos = std::max(mCursorPos, mSelectionAnchor);
      else
        ++mCursorPos;
      break;
    case kKeyBackspace:
      if (mText.empty())
        break;
      if (selection) {
        deleteSelection();
      } else if (mCursorPos > 0) {
        mText.erase(mCursorPos - 1, 1);
        --mCursorPos;
        mSelectionAnchor = -1;
        // Consecutive backspaces share one snapshot: from cursor 5 the erase leaves cursor 4 and
        // mLastEditPos 3, and the next backspace leaves cursor 3, equal to 3, so no new snapshot
        // is taken.
        changed = mCursorPos != mLastEditPos;
        mLastEditPos = mCursorPos - 1;
      }
      break;
    case kKeyDelete:
      if (mText.empty())
        break;
      if (selection) {
        deleteSelection();
      } else if (mCursorPos < length) {
        mText.erase(mCursorPos, 1);
        // Repeated deletes at one cursor share a snapshot, since the cursor stays put.
        changed = mCursorPos != mLastEditPos;
        mLastEditPos = mCursorPos;
      }
      break;
    case kKeyHome:
      mCursorPos = 0;
      break;
    case kKeyEnd:
      mCursorPos = length;
      break;
    case kKeyEnter:
      if (mListener)
        mListener->EditTextEntered(mId, mText);
      break;
    default:
      // Only printable ASCII is inserted, and only characters the font can draw and the listener
      // allows.
      if (ch >= 0x20 && ch <= 0x7E && mFont->MeasureChar(ch) > 0 &&
          (!mListener || mListener->AllowChar(mId, ch))) {
        if (selection) {
          deleteSelection();
        } else {
          // A run of typing shares one snapshot: after typing at 3 (mLastEditPos 3), the next
          // character at 4 matches 3 + 1, so no snapshot is taken; typing over a selection always
          // takes one.
          changed = mCursorPos != mLastEditPos + 1;
          mLastEditPos = mCursorPos;
        }
        mText.insert(mText.begin() + mCursorPos, ch);
        ++mCursorPos;
        mSelectionAnchor = -1;
        ScrollToCursor(false);
      } else {
        // Keys that insert nothing keep the selection.
        keepSelection = true;
      }
      break;
    }
  }

  // -1 means no character limit; otherwise the text is cut at the limit.
  if (mMaxChars != -1 && static_cast<int>(mText.size()) > mMaxChars)
    mText.resize(std::max(mMaxChars, 0));
  EnforceLimits();
  const int newLength = static_cast<int>(mText.size());
  // Limits and cursor moves may leave the cursor or anchor past the text, so both are pulled back
  // into range.
  mCursorPos = std::clamp(mCursorPos, 0, newLength);
  if (mSelectionAnchor > newLength)
    mSelectionAnchor = newLength;
  if (mCursorPos != oldCursor) {
    // Restarting the blink keeps the caret visible right after it moves.
    mBlinkCounter = 0;
    mCaretShown = true;
  }
  ScrollToCursor(true);
  if (!keepSelection)
    mSelectionAnchor = -1;
  // A veto restores the text, cursor and anchor from before the key and records no undo.
  if (mListener && !mListener->AllowText(mId, mText)) {
    mText = oldText;
    mCursorPos = oldCursor;
    mSelectionAnchor = oldAnchor;
    ScrollToCursor(true);
  } else if (changed) {
    mUndoText = oldText;
    mUndoCursorPos = oldCursor;
    mUndoSelectionAnchor = oldAnchor;
  }
  Invalidate();
}

void EditWidget::Invalidate() {
  // Before it has a parent the field only marks itself dirty.
  if (!mParent) {
    mDirty = true;
    return;
  }
  // An opaque background covers the old pixels, so only the field is redrawn; a see-through one
  // also needs what lies below it.
  if (GetColor(0).mAlpha == 255)
    mParent->InvalidateChild(this);
  else
    mParent->InvalidateChildAndBelow(this);
}

void EditWidget::Update() {
  Widget::Update();
  if (!mHasFocus)
    return;
  // The caret flips each time the counter passes mBlinkPeriod: with a period of 25 it toggles
  // every 26 updates.
  if (++mBlinkCounter > mBlinkPeriod) {
    Invalidate();
    mCaretShown = !mCaretShown;
    mBlinkCounter = 0;
  }
}

void EditWidget::SetBounds(int x, int y, int width, int height) {
  Widget::SetBounds(x, y, width, height);
  ScrollToCursor(false);
}

void EditWidget::GotFocus() {
  mHasFocus = true;
  // Focusing empties the field and arms the right-quarter zone; losing focus with no text leaves
  // "..." in it.
  mText.clear();
  mCursorPos = 0;
  mSelectionAnchor = -1;
  mScrollLeft = 0;
  mZoneArmed = true;
  mCaretShown = true;
  mBlinkCounter = 0;
  Invalidate();
}

void EditWidget::LostFocus() {
  mHasFocus = false;
  if (mText.empty())
    mText = "...";
  mZoneArmed = false;
  mZoneHover = false;
  mCaretShown = false;
  Invalidate();
}

void EditWidget::KeyChar(char ch) { ProcessKey(0, ch); }

void EditWidget::KeyDown(int key) {
  // Letters arrive as characters; only their key-downs are skipped.
  if ((key < 0x41 || key > 0x59) && (!mListener || mListener->AllowKey(mId, key)))
    ProcessKey(key, 0);
  if (key == kKeyTab && mManager) {
    // Tab moves focus after it is processed: Shift+Tab to mTabPrev and Tab to mTabNext, when set.
    Widget* target = IsKeyDown(kKeyShift) ? mTabPrev : mTabNext;
    if (target)
      mManager->SetFocus(target);
  }
}

void EditWidget::MouseEnter() { SetCursorKind(CURSOR_TEXT); }

void EditWidget::MouseLeave() {
  mZoneHover = false;
  SetCursorKind(CURSOR_POINTER);
}

void EditWidget::MouseMove(int x, int y) { mZoneHover = mZoneArmed && InZone(x, y); }

void EditWidget::MouseDown(int x, int y, int clickCode) {
  Widget::MouseDown(x, y, clickCode);
  // A press in the zone while it is armed is recorded in mZoneClicked.
  if (mZoneArmed && InZone(x, y))
    mZoneClicked = true;
  mSelectionAnchor = -1;
  EnsureFont();
  mCursorPos = GetCharIndexAt(x, y);
  const int length = static_cast<int>(mText.size());
  // Left double (2) and middle (3) presses select the word at the cursor: on "foo bar", a press at
  // index 1 sets the anchor to 0 and the cursor to 3, selecting "foo".
  if (clickCode > 1 && mCursorPos < length) {
    mSelectionAnchor = mCursorPos;
    while (mSelectionAnchor > 0 && IsWordChar(mText[mSelectionAnchor - 1]))
      --mSelectionAnchor;
    while (mCursorPos < length - 1 && IsWordChar(mText[mCursorPos + 1]))
      ++mCursorPos;
    if (mCursorPos < length)
      ++mCursorPos;
  }
  Invalidate();
  ScrollToCursor(false);
}

void EditWidget::MouseUp(int x, int y, int clickCode) {
  Widget::MouseUp(x, y, clickCode);
  // A press that selected nothing leaves no empty selection behind.
  if (mSelectionAnchor == mCursorPos)
    mSelectionAnchor = -1;
}

void EditWidget::MouseDrag(int x, int y) {
  // The first drag step anchors the selection at the press position.
  if (mSelectionAnchor == -1)
    mSelectionAnchor = mCursorPos;
  EnsureFont();
  mCursorPos = GetCharIndexAt(x, y);
  Invalidate();
  ScrollToCursor(false);
}

void EditWidget::Draw(Graphics* g) {
  EnsureFont();
  g->SetColor(GetColor(0));
  g->FillRect(0, 0, mWidth, mHeight);
  const int fontHeight = mFont->GetHeight();
  const int textX = TextX();
  const int textY = (mHeight - fontHeight) / 2 + mFont->GetAscent();
  // The visible text starts at the first scrolled character, held inside the text.
  const std::string visible =
      mText.substr(std::min(static_cast<size_t>(std::max(mScrollLeft, 0)), mText.size()));

  std::unique_ptr<Graphics> text = g->Create();
  text->SetFont(mFont.get());
  // The text is clipped to the area before the right margin.
  text->IntersectClip(textX, 0, mWidth - kMargin, mHeight);
  text->SetColor(GetColor(2));
  text->DrawString(visible, textX, textY);
  text.reset();

  std::unique_ptr<Graphics> caret = g->Create();
  caret->SetFont(mFont.get());
  const int scrolled = Measure(0, mScrollLeft);
  int c = Measure(0, mCursorPos) - scrolled;
  // With no selection the area is a 2-pixel caret after the cursor; hiding the caret makes c equal
  // e, an empty area.
  int e = mSelectionAnchor != -1 ? Measure(0, mSelectionAnchor) - scrolled : c + 2;
  if (!mCaretShown)
    c += 2;
  // Both ends stay within the text area, so a far selection is cut at its edge.
  c = std::clamp(c, 0, std::max(mWidth - kMargin, 0));
  e = std::clamp(e, 0, std::max(mWidth - kMargin, 0));
  const Rect area(textX + std::min(c, e), (mHeight - fontHeight) / 2, std::abs(e - c), fontHeight);
  caret->IntersectClip(area.mX, area.mY, area.mWidth, area.mHeight);
  // Inside the area the fill is drawn and the text redrawn in colour 4, so selected text shows
  // inverted; unfocused, it is redrawn in the normal text colour, so nothing shows.
  if (mHasFocus) {
    caret->SetColor(GetColor(3));
    caret->FillRect(area);
    caret->SetColor(GetColor(4));
  } else {
    caret->SetColor(GetColor(2));
  }
  caret->DrawString(visible, textX, textY);
  caret.reset();

  // The border is drawn last, over the text.
  g->SetColor(GetColor(1));
  g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

} // namespace Lark
