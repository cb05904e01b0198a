// What the application object calls of its widget manager: updates, drawing and the input
// it hands on. This base does nothing (no widgets); the widget toolkit's manager derives
// from it, and tests record through it.
#pragma once

#include "lark/graphics/Rect.h"

#include <optional>

namespace Lark {

class DDImage;

class AppWidgetManager {
public:
  virtual ~AppWidgetManager() = default;
  // One logical update of the widget tree.
  virtual void UpdateFrame() {}
  // Draws the dirty widgets onto the screen image; true when anything was drawn.
  virtual bool DrawScreen() { return false; }
  // The bounds of what the last DrawScreen changed on the screen image (empty when nothing);
  // none when not known, so the whole screen may have changed.
  virtual std::optional<Rect> DrawnPart() const { return std::nullopt; }
  // The size of the game screen.
  virtual void Resize(int /*width*/, int /*height*/) {}
  // The image frames are drawn onto (none while the display is rebuilt).
  virtual void SetScreenImage(DDImage* /*image*/) {}
  virtual void MarkAllDirty() {}
  virtual void MouseMove(int /*x*/, int /*y*/) {}
  // Click counts: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
  virtual void MouseDown(int /*x*/, int /*y*/, int /*clickCount*/) {}
  virtual void MouseUp(int /*x*/, int /*y*/, int /*clickCount*/) {}
  virtual void MouseWheel(int /*delta*/) {}
  virtual void MouseExit(int /*x*/, int /*y*/) {}
  virtual void KeyDown(int /*key*/) {}
  virtual void KeyUp(int /*key*/) {}
  virtual void KeyChar(char /*c*/) {}
  virtual void GotFocus() {}
  virtual void LostFocus() {}
  virtual void ReleaseHeldButtons() {}
  // True while any mouse button is held down over a widget.
  virtual bool HasHeldButton() const { return false; }
  // Forgets every held key (all 255 entries of the key-down table).
  virtual void ClearKeyTable() {}
  // Whether the key-down table holds the key (a virtual-key code) as held.
  virtual bool IsKeyDown(int /*key*/) const { return false; }
  // The last pointer position the widgets were given.
  virtual void GetLastMousePos(int* x, int* y) const { *x = *y = 0; }
};

} // namespace Lark
