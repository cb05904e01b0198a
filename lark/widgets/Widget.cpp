/*
 * Gives widgets their shared base behaviour. Setters repaint, and the ones that change visibility,
 * bounds or the disabled state make the manager re-test the pointer. It also keeps a colour table
 * that grows on demand and converts points through the parent chain. It handles Tab focus moves
 * and decodes click codes into a button and a click count. Text and digit-strip drawing helpers
 * and a bit-driven Layout complete it; Layout ends in a single SetBounds.
 */
#include "lark/widgets/Widget.h"

#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace Lark {

namespace {
constexpr int kKeyTab = 0x09;
constexpr int kKeyShift = 0x10;
} // namespace

void Widget::SetVisible(bool visible) {
  if (visible == mVisible)
    return;
  mVisible = visible;
  // A hidden widget no longer draws itself, so the area below it must repaint instead.
  if (visible)
    Invalidate();
  else
    InvalidateAndBelow();
  if (mManager)
    mManager->RecheckMouse();
}

void Widget::SetColorsRGBA(const int (*rows)[4], int count) {
  // SetColor regrows the cleared table one row at a time, and each call also invalidates.
  mColors.clear();
  for (int i = 0; i < count; ++i)
    SetColor(i, Color(rows[i][0], rows[i][1], rows[i][2], rows[i][3]));
  Invalidate();
}

void Widget::SetColorsRGB(const int (*rows)[3], int count) {
  mColors.clear();
  for (int i = 0; i < count; ++i)
    SetColor(i, Color(rows[i][0], rows[i][1], rows[i][2], 255));
  Invalidate();
}

void Widget::SetColor(int index, const Color& color) {
  if (index < 0)
    return;
  // Setting index 5 on a two-entry table grows it to six, leaving entries 2 to 4 opaque black.
  if (static_cast<size_t>(index) >= mColors.size())
    mColors.resize(index + 1, Color::Black);
  mColors[index] = color;
  Invalidate();
}

Color Widget::GetColorOrDefault(int index, const Color& defaultColor) const {
  if (index >= 0 && static_cast<size_t>(index) < mColors.size())
    return mColors[index];
  return defaultColor;
}

const Color& Widget::GetColor(int index) const {
  // A static object, so the returned reference stays valid after the call.
  static const Color black = Color::Black;
  if (index >= 0 && static_cast<size_t>(index) < mColors.size())
    return mColors[index];
  return black;
}

void Widget::SetDisabled(bool disabled) {
  if (disabled == mDisabled)
    return;
  mDisabled = disabled;
  if (disabled && mManager)
    mManager->ForgetWidget(this);
  Invalidate();
  // On enabling, replaying the last known pointer position restores the hover if the pointer
  // already lies inside.
  if (!disabled && mManager && ContainsPoint(mManager->mLastMouseX, mManager->mLastMouseY))
    mManager->SetMousePos(mManager->mLastMouseX, mManager->mLastMouseY);
}

void Widget::SetHandCursor(bool on) {
  WidgetHost* app = mManager ? mManager->mApp : nullptr;
  if (!app)
    return;
  app->SetCursor(on && app->IsActive() ? CURSOR_HAND : CURSOR_POINTER);
}

void Widget::SetBounds(int x, int y, int width, int height) {
  if (x == mX && y == mY && width == mWidth && height == mHeight)
    return;
  // The old area is repainted from below before the move so that uncovered pixels refresh, then
  // the new area is invalidated.
  InvalidateAndBelow();
  mX = x;
  mY = y;
  mWidth = width;
  mHeight = height;
  Invalidate();
  if (mManager)
    mManager->RecheckMouse();
}

void Widget::ToAbsolute(int x, int y, int& outX, int& outY) const {
  outX = x;
  outY = y;
  // Adds the offsets of this node and every ancestor; ToRelative subtracts the same sum. A widget
  // at (10, 5) in a parent at (100, 50) maps local (3, 4) to (113, 59).
  for (const WidgetContainer* node = this; node; node = node->mParent) {
    outX += node->mX;
    outY += node->mY;
  }
}

void Widget::ToRelative(int x, int y, int& outX, int& outY) const {
  outX = x;
  outY = y;
  for (const WidgetContainer* node = this; node; node = node->mParent) {
    outX -= node->mX;
    outY -= node->mY;
  }
}

void Widget::KeyDown(int key) {
  if (key != kKeyTab || !mManager)
    return;
  // With Shift held the previous neighbour is chosen; a null neighbour leaves the focus where it
  // is.
  Widget* target = mManager->IsKeyDown(kKeyShift) ? mTabPrev : mTabNext;
  if (target)
    mManager->SetFocus(target);
}

void Widget::MouseDown(int x, int y, int clickCode) {
  // Code 2 is a left double click and -2 a right double click. Code 3 always means the middle
  // button with one click, never three left clicks.
  if (clickCode == 3)
    MouseButtonDown(x, y, 2, 1);
  else if (clickCode >= 0)
    MouseButtonDown(x, y, 0, clickCode);
  else
    MouseButtonDown(x, y, 1, -clickCode);
}

void Widget::MouseUp(int x, int y, int clickCode) {
  // MouseRelease runs for every release, before the decoded button handler.
  MouseRelease(x, y);
  if (clickCode == 3)
    MouseButtonUp(x, y, 2, 1);
  else if (clickCode >= 0)
    MouseButtonUp(x, y, 0, clickCode);
  else
    MouseButtonUp(x, y, 1, -clickCode);
}

Rect Widget::DrawCenteredStringShadowed(Graphics* g, int y, const std::string& text,
                                        const Color& textColor, const Color& shadowColor,
                                        const Point* shadowOffset) {
  Font* font = g->GetFont();
  if (!font)
    return Rect();
  // The shadow is drawn first so the text covers it. The returned rect is the union of both:
  // offset (-2, 3) widens it by 2 to the left and adds 3 to its height.
  const Point offset = shadowOffset ? *shadowOffset : Point(0, 0);
  const int width = font->MeasureString(text);
  const int x = (mWidth - width) / 2;
  g->SetColor(shadowColor);
  g->DrawString(text, x + offset.mX, y + offset.mY);
  g->SetColor(textColor);
  g->DrawString(text, x, y);
  // y is treated as the baseline, so the rect's top is y minus the ascent.
  return Rect(x + std::min(offset.mX, 0), y + std::min(offset.mY, 0) - font->GetAscent(),
              width + std::abs(offset.mX), font->GetHeight() + std::abs(offset.mY));
}

Rect Widget::DrawCenteredString(Graphics* g, int y, const std::string& text) {
  Font* font = g->GetFont();
  if (!font)
    return Rect();
  const int width = font->MeasureString(text);
  const int x = (mWidth - width) / 2;
  g->DrawString(text, x, y);
  return Rect(x, y - font->GetAscent(), width, font->GetHeight());
}

int Widget::DrawStringAligned(Graphics* g, const std::string& text, int x, int y, int width,
                              int justification, bool draw, int offset, int length) {
  // The caller's colour-code setting is saved and restored around the call.
  const bool codes = g->mInlineColorCodes;
  g->SetInlineColorCodes(true);
  const int result = g->DrawStringAligned(text, x, y, width, justification, draw, offset, length);
  g->SetInlineColorCodes(codes);
  return result;
}

int Widget::DrawStringWrapped(Graphics* g, const Rect& rect, const std::string& text,
                              int lineSpacing, int justification) {
  const bool codes = g->mInlineColorCodes;
  g->SetInlineColorCodes(true);
  const int result = g->DrawStringWrapped(rect, text, lineSpacing, justification);
  g->SetInlineColorCodes(codes);
  return result;
}

int Widget::MeasureWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing) {
  return g->MeasureWrappedHeight(width, text, lineSpacing);
}

int Widget::CountDigits(int n) {
  int digits = 1;
  // The limit is a long long so it can pass the int maximum without overflow: 2147483647 gives 10.
  // Any negative n gives 1.
  for (long long limit = 10; n >= limit; limit *= 10)
    ++digits;
  return digits;
}

void Widget::DrawDigitStripNumber(Graphics* g, int n, int x, int y, Image* strip, int spacing) {
  // Digit cells exist only for numbers of 0 and above.
  if (!strip || n < 0)
    return;
  // Cells are a tenth of the strip's width. The divisor starts at 10 to the power (digits - 1), so
  // digits come out most significant first: 407 yields 4, 0 and 7.
  const int cellWidth = strip->GetWidth() / 10;
  const int digits = CountDigits(n);
  int divisor = 1;
  for (int i = 1; i < digits; ++i)
    divisor *= 10;
  for (int j = 0; j < digits; ++j, divisor /= 10) {
    const int digit = (n / divisor) % 10;
    const int cellX = x + j * (cellWidth + spacing);
    // Each cell gets its own clipped Graphics. The strip is shifted left by digit * cellWidth so
    // that only that digit shows through the clip.
    std::unique_ptr<Graphics> cell = g->Create();
    cell->IntersectClip(cellX, y, cellWidth, strip->GetHeight());
    cell->DrawImage(strip, cellX - digit * cellWidth, y);
  }
}

void Widget::Layout(int bits, const WidgetContainer* other, int padX, int padY, int padWidth,
                    int padHeight) {
  int x = mX, y = mY, w = mWidth, h = mHeight;
  // When the reference is the parent, its origin counts as (0, 0), because this widget's position
  // is in the parent's coordinates. Siblings use their own x and y.
  const bool isParent = other == mParent;
  const int ox = isParent ? 0 : other->mX;
  const int oy = isParent ? 0 : other->mY;
  const int ow = other->mWidth;
  const int oh = other->mHeight;
  // Bits run from low to high, so later bits see earlier results: LAY_SameWidth sets W before
  // LAY_HCenter uses it. With another widget at x 100, width 80, and W 40, HCenter gives 100 + 20
  // = 120. Bits 0x4 and 0x8 fall through to default.
  for (int bit = 1; bit <= LAY_VCenter; bit <<= 1) {
    if (!(bits & bit))
      continue;
    switch (bit) {
    case LAY_SameWidth:
      w = ow + padWidth;
      break;
    case LAY_SameHeight:
      h = oh + padHeight;
      break;
    case LAY_SetLeft:
      x = padX;
      break;
    case LAY_SetTop:
      y = padY;
      break;
    case LAY_SetWidth:
      w = padWidth;
      break;
    case LAY_SetHeight:
      h = padHeight;
      break;
    case LAY_Above:
      y = oy - h + padY;
      break;
    case LAY_Below:
      y = oy + oh + padY;
      break;
    case LAY_Right:
      x = ox + ow + padX;
      break;
    case LAY_Left:
      x = ox - w + padX;
      break;
    case LAY_SameLeft:
      x = ox + padX;
      break;
    case LAY_SameRight:
      x = ox + ow - w + padX;
      break;
    case LAY_SameTop:
      y = oy + padY;
      break;
    case LAY_SameBottom:
      y = oy + oh - h + padY;
      break;
    case LAY_GrowToRight:
      w = ox + ow - x + padWidth;
      break;
    case LAY_GrowToLeft:
      w = ox - x + padWidth;
      break;
    case LAY_GrowToTop:
      h = oy - y + padHeight;
      break;
    case LAY_GrowToBottom:
      h = oy + oh - y + padHeight;
      break;
    case LAY_HCenter:
      x = ox + (ow - w) / 2 + padX;
      break;
    case LAY_VCenter:
      y = oy + (oh - h) / 2 + padY;
      break;
    default:
      break;
    }
  }
  // One SetBounds call means one invalidation and one pointer re-test, however many bits are set.
  SetBounds(x, y, w, h);
}

} // namespace Lark
