// An interactive node of the widget tree: visibility, a colour table, a disabled state,
// keyboard focus and Tab neighbours, the clickable insets, the input handlers subclasses
// override, and helpers that draw text and numbers.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/Rect.h"
#include "lark/widgets/WidgetContainer.h"

#include <string>
#include <vector>

namespace Lark {

class Image;

class Widget : public WidgetContainer {
public:
  Widget() = default;
  ~Widget() override = default;

  virtual void ZOrderChanged() {}
  // Repaints, and re-tests the hover when attached.
  virtual void SetVisible(bool visible);
  // Rows of {red, green, blue, alpha} or {red, green, blue} (alpha 255) replace the table.
  virtual void SetColorsRGBA(const int (*rows)[4], int count);
  virtual void SetColorsRGB(const int (*rows)[3], int count);
  // Grows the table with opaque black as needed.
  virtual void SetColor(int index, const Color& color);
  virtual Color GetColorOrDefault(int index, const Color& defaultColor) const;
  // A shared opaque black for an index outside the table.
  virtual const Color& GetColor(int index) const;
  virtual void SetDisabled(bool disabled);
  // Shows the hand while on and the application is active, else the arrow.
  virtual void SetHandCursor(bool on);
  virtual void SetBoundsRect(const Rect& rect) {
    SetBounds(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
  }
  virtual void SetBounds(int x, int y, int width, int height);
  virtual void MoveTo(int x, int y) { SetBounds(x, y, mWidth, mHeight); }
  // Between this widget's own coordinates and the root's.
  virtual void ToAbsolute(int x, int y, int& outX, int& outY) const;
  virtual void ToRelative(int x, int y, int& outX, int& outY) const;
  virtual bool AcceptsFocus() { return false; }
  virtual void GotFocus() { mHasFocus = true; }
  virtual void LostFocus() { mHasFocus = false; }
  virtual void KeyChar(char ch) { (void)ch; }
  // Tab moves the focus to the next widget, Shift+Tab to the previous one.
  virtual void KeyDown(int key);
  virtual void KeyUp(int key) { (void)key; }
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseMove(int x, int y) { (void)x, (void)y; }
  // Buttons 0 left, 1 right, 2 middle.
  virtual void MouseButtonDown(int x, int y, int button, int clicks) {
    (void)x, (void)y, (void)button, (void)clicks;
  }
  // Click codes: n > 0 left with n clicks, -n right with n clicks, 3 middle.
  virtual void MouseDown(int x, int y, int clickCode);
  virtual void MouseButtonUp(int x, int y, int button, int clicks) {
    (void)x, (void)y, (void)button, (void)clicks;
  }
  // MouseRelease, then MouseButtonUp.
  virtual void MouseUp(int x, int y, int clickCode);
  virtual void MouseRelease(int x, int y) { (void)x, (void)y; }
  virtual void MouseDrag(int x, int y) { (void)x, (void)y; }
  virtual void MouseWheel(int delta) { (void)delta; }
  // In the widget's own coordinates; shaped widgets refuse points outside their shape.
  virtual bool HitTestPoint(int x, int y) {
    (void)x, (void)y;
    return true;
  }

  // Text helpers drawing with g's current font. The centred forms return the covered area.
  virtual Rect DrawCenteredStringShadowed(Graphics* g, int y, const std::string& text,
                                          const Color& textColor, const Color& shadowColor,
                                          const Point* shadowOffset);
  virtual Rect DrawCenteredString(Graphics* g, int y, const std::string& text);
  // These two always interpret inline colour codes.
  virtual int DrawStringAligned(Graphics* g, const std::string& text, int x, int y, int width,
                                int justification, bool draw, int offset = 0, int length = -1);
  virtual int DrawStringWrapped(Graphics* g, const Rect& rect, const std::string& text,
                                int lineSpacing = -1, int justification = -1);
  virtual int MeasureWrappedHeight(Graphics* g, int width, const std::string& text,
                                   int lineSpacing = -1);
  // Decimal digits of n; 1 for anything below 10.
  virtual int CountDigits(int n);
  // n drawn with digit cells cut from a strip of the ten digits 0 to 9; a negative n draws
  // nothing.
  virtual void DrawDigitStripNumber(Graphics* g, int n, int x, int y, Image* strip, int spacing);
  // In the parent's coordinates.
  virtual bool ContainsPoint(int x, int y) const {
    return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight;
  }
  virtual Rect GetInnerRect() const {
    return Rect(mX + mInsetLeft, mY + mInsetTop, mWidth - mInsetLeft - mInsetRight,
                mHeight - mInsetTop - mInsetBottom);
  }

  // Places and sizes this widget from another (see the layout bits below); one SetBounds.
  void Layout(int bits, const WidgetContainer* other, int padX, int padY, int padWidth,
              int padHeight);

  bool mVisible = true;
  bool mMouseVisible = true;
  bool mDisabled = false;
  bool mHasFocus = false;
  bool mIsDown = false;
  bool mIsOver = false;
  bool mPartlyTransparent = false;
  std::vector<Color> mColors;
  int mInsetLeft = 0;
  int mInsetTop = 0;
  int mInsetRight = 0;
  int mInsetBottom = 0;
  bool mWantsHandCursor = false;
  Widget* mTabPrev = nullptr;
  Widget* mTabNext = nullptr;
};

// Layout bits, applied from the lowest to the highest; halves round toward zero.
enum LayoutFlags {
  LAY_SameWidth = 0x1,        // W = ow + padWidth
  LAY_SameHeight = 0x2,       // H = oh + padHeight
  LAY_SetLeft = 0x10,         // X = padX
  LAY_SetTop = 0x20,          // Y = padY
  LAY_SetWidth = 0x40,        // W = padWidth
  LAY_SetHeight = 0x80,       // H = padHeight
  LAY_Above = 0x100,          // Y = oy - H + padY
  LAY_Below = 0x200,          // Y = oy + oh + padY
  LAY_Right = 0x400,          // X = ox + ow + padX
  LAY_Left = 0x800,           // X = ox - W + padX
  LAY_SameLeft = 0x1000,      // X = ox + padX
  LAY_SameRight = 0x2000,     // X = ox + ow - W + padX
  LAY_SameTop = 0x4000,       // Y = oy + padY
  LAY_SameBottom = 0x8000,    // Y = oy + oh - H + padY
  LAY_GrowToRight = 0x10000,  // W = ox + ow - X + padWidth
  LAY_GrowToLeft = 0x20000,   // W = ox - X + padWidth
  LAY_GrowToTop = 0x40000,    // H = oy - Y + padHeight
  LAY_GrowToBottom = 0x80000, // H = oy + oh - Y + padHeight
  LAY_HCenter = 0x100000,     // X = ox + (ow - W) / 2 + padX
  LAY_VCenter = 0x200000,     // Y = oy + (oh - H) / 2 + padY
};

} // namespace Lark
