// The root of the widget tree and the only way input reaches widgets: it keeps the pointer
// and key state, decides which widget is hovered, which one holds the mouse capture and
// which one has the keyboard focus, keeps the stack of modal layers, and draws the dirty
// top-level widgets, dimming the screen while the application is inactive.
#pragma once

#include "lark/widgets/AppWidgetManager.h"
#include "lark/widgets/WidgetContainer.h"

#include <array>
#include <vector>

namespace Lark {

class Graphics;
class Image;
class Widget;
class WidgetHost;

// The application reaches it through AppWidgetManager.
class WidgetManager : public WidgetContainer, public AppWidgetManager {
public:
  // The host is not owned and outlives the manager.
  explicit WidgetManager(WidgetHost* app);
  // Deletes no widget.
  ~WidgetManager() override = default;

  void Resize(int width, int height) override;
  // One update of the tree; afterwards mDirty tells whether something asked for a redraw.
  void UpdateFrame() override;
  bool UpdateFrameF(float fraction);
  // Draws the dirty top-level widgets onto the screen image, then, clipped to the dirty
  // rectangle, the others that cross it; true when anything was drawn.
  bool DrawScreen() override;
  std::optional<Rect> DrawnPart() const override { return mDrawnRect; }
  // Records a changed part of the screen: the bounds of all such parts are drawn again at
  // the next frame.
  void InvalidateRect(const Rect& rect) override;
  void SetScreenImage(DDImage* image) override;
  void MarkAllDirty() override { WidgetContainer::MarkAllDirty(); }
  bool HasHeldButton() const override { return mHeldButtons != 0; }
  void ClearKeyTable() override { mKeyDown.fill(false); }

  // Input in the root's coordinates.
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y);
  void MouseDown(int x, int y, int clickCode) override;
  void MouseUp(int x, int y, int clickCode) override;
  void MouseExit(int x, int y) override;
  void MouseWheel(int delta) override;
  void KeyChar(char ch) override;
  void KeyDown(int key) override;
  void KeyUp(int key) override;
  // The application window gained or lost the focus.
  void GotFocus() override;
  void LostFocus() override;
  void ReleaseHeldButtons() override;

  void SetFocus(Widget* widget);
  void SetMousePos(int x, int y);
  void RecheckMouse();
  // Drops hover, capture, focus and base-modal references to a widget leaving the tree or
  // becoming disabled.
  void ForgetWidget(Widget* widget);
  // Releases the given buttons (1 left, 2 right, 4 middle) on the widget.
  void SendButtonUps(Widget* widget, int buttons);
  void DoMouseEnter(Widget* widget);
  void DoMouseLeave(Widget* widget);
  void AddBaseModal(Widget* widget);
  void AddBaseModalFlags(Widget* widget, const FlagsMod* mod);
  void SetBaseModal(Widget* widget, const FlagsMod* mod);
  // Nothing unless the top layer belongs to the widget.
  void RemoveBaseModal(Widget* widget);

  bool IsKeyDown(int key) const override { return key >= 0 && key < 255 && mKeyDown[key]; }
  void GetLastMousePos(int* x, int* y) const override {
    *x = mLastMouseX;
    *y = mLastMouseY;
  }
  // The flag word of the tree now: the default word, changed while the app lacks focus.
  int GetCurrentFlags() const;
  ModalFlags MakeModalFlags() const;

  struct ModalLayer {
    Widget* mWidget = nullptr;
    Widget* mPreviousBaseModal = nullptr;
    Widget* mPreviousFocus = nullptr;
    FlagsMod mPreviousFlagsMod;
  };

  Widget* mCtrlTabWidget = nullptr;
  WidgetHost* mApp;
  Image* mScreenImage = nullptr;
  int mScreenWidth = 0;
  int mScreenHeight = 0;
  Widget* mPopupWidget = nullptr;
  bool mHasAppFocus = true;
  Widget* mFocusWidget = nullptr;
  Widget* mDownWidget = nullptr;
  Widget* mOverWidget = nullptr;
  Widget* mBaseModalWidget = nullptr;
  FlagsMod mLostFocusFlagsMod;
  FlagsMod mBelowModalFlagsMod;
  FlagsMod mDefaultBelowModalFlagsMod{0, WIDGET_FLAG_ALLOW_MOUSE | WIDGET_FLAG_ALLOW_FOCUS};
  std::vector<ModalLayer> mModalLayers;
  bool mMouseInWindow = false;
  int mLastMouseX = 0;
  int mLastMouseY = 0;
  int mHeldButtons = 0;
  int mPressedButtons = 0;
  int mLastInputFrame = 0;
  std::array<bool, 255> mKeyDown{};
  int mLastDownButton = 0;
  int mDefaultFlags = 0x3D;
  // The back buffer holds a dimmed frame that has not been redrawn since.
  bool mScreenDimmed = false;
  // The bounds of the parts of the screen to draw again; empty when none.
  Rect mDirtyRect;
  // The bounds of what the last DrawScreen changed on the screen; empty when nothing.
  Rect mDrawnRect;

private:
  void RecordInput() { mLastInputFrame = mUpdateCount; }
  // Button bit of a click code: 2 right, 4 middle, 1 left.
  static int ButtonBit(int clickCode);
  Widget* HitTest(int x, int y, int* localX = nullptr, int* localY = nullptr);
};

} // namespace Lark
