// The single-line text field: keyboard editing with a blinking caret, selection by Shift,
// dragging and double clicks, word moves with Ctrl, the application's clipboard, a one-step
// undo, limits on length and on width in one or more fonts, and horizontal scrolling. The
// field empties when it gains the focus and shows "..." when it loses it empty; its right
// quarter is a zone whose hover and clicks the owner can watch.
#pragma once

#include "lark/widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace Lark {

class EditListener;
class Font;

class EditWidget : public Widget {
public:
  // The listener is not owned; without one every key, character and text is allowed.
  EditWidget(int id, EditListener* listener);
  ~EditWidget() override;

  // key is a key-down code (ch 0) or 0 for a typed character ch.
  virtual void ProcessKey(int key, char ch);
  // Keeps copies of both fonts; the width-check font (none: no check) has no own limit.
  virtual void SetFont(Font* font, Font* widthCheckFont = nullptr);
  // Selects the whole new text with the caret at its end.
  virtual void SetText(const std::string& text, bool resetScroll = true);
  virtual bool IsWordChar(char ch);
  // The caret position for a point in the field, measured from where the text is drawn.
  virtual int GetCharIndexAt(int x, int y);
  virtual void ScrollToCursor(bool bigSteps);

  // Appends a copy of the font with its own limit (<= 0: the field's pixel limit).
  Font* AddWidthCheckFont(Font* font, int maxWidth);
  void ClearWidthCheckFonts();
  // Drops characters from the end until every width limit holds.
  void EnforceLimits();
  bool HasSelection() const { return mSelectionAnchor != -1 && mSelectionAnchor != mCursorPos; }

  void Invalidate() override;
  void Update() override;
  void Draw(Graphics* g) override;
  void SetBounds(int x, int y, int width, int height) override;
  bool AcceptsFocus() override { return true; }
  void GotFocus() override;
  void LostFocus() override;
  void KeyChar(char ch) override;
  void KeyDown(int key) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y, int clickCode) override;
  void MouseUp(int x, int y, int clickCode) override;
  void MouseDrag(int x, int y) override;

  struct WidthCheck {
    std::unique_ptr<Font> mFont;
    int mMaxWidth = -1;
  };

  int mId;
  std::string mText;
  std::unique_ptr<Font> mFont;
  std::vector<WidthCheck> mWidthCheckFonts;
  EditListener* mListener;
  bool mCaretShown = false;
  bool mZoneArmed = false;
  int mCursorPos = 0;
  int mSelectionAnchor = -1; // the selection's other end; -1 none
  int mBlinkCounter = 0;
  int mBlinkPeriod = 40; // updates per blink phase
  int mScrollLeft = 0;   // first visible character
  int mMaxChars = -1;    // -1: no limit
  int mMaxPixels = -1;   // <= 0: no limit
  std::string mUndoText;
  int mUndoCursorPos = 0;
  int mUndoSelectionAnchor = 0;
  int mLastEditPos = 0;
  bool mZoneClicked = false; // latched until the owner clears it
  bool mZoneHover = false;

private:
  void EnsureFont();
  int Measure(int from, int to);
  int TextX();
  bool InZone(int x, int y) const;
  void SetCursorKind(int kind);
  bool IsKeyDown(int key) const;
};

} // namespace Lark
