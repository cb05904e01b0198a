/*
 * Drives the root of the widget tree: frame updates, drawing the root's children to the screen
 * image with partial repaint and dimming while inactive, and routing of mouse, keyboard and focus
 * events. It tracks the hover, capture (with its held-button bits), focus and base-modal widgets,
 * and clears each pointer before calling the handler that may remove widgets. Base-modal widgets
 * stack as ModalLayer records holding the previous base-modal widget, focus and below-modal
 * modification, which RemoveBaseModal restores. A widget leaving the tree goes through
 * ForgetWidget so no tracked pointer outlives it.
 */
#include "lark/widgets/WidgetManager.h"

#include "lark/graphics/DDImage.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/Widget.h"
#include "lark/widgets/WidgetHost.h"

#include <algorithm>

namespace Lark {

namespace {
constexpr int kKeyTab = 0x09;
constexpr int kKeyControl = 0x11;
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kButtonMiddle = 4;
} // namespace

// The manager is the manager of its own root, so AddWidget hands it to every child.
WidgetManager::WidgetManager(WidgetHost* app) : mApp(app) { mManager = this; }

// A negative code is the right button and 3 is the middle button; every other code is the left
// button. For example -1 gives 2, 3 gives 4 and 1 gives 1.
int WidgetManager::ButtonBit(int clickCode) {
  if (clickCode < 0)
    return kButtonRight;
  return clickCode == 3 ? kButtonMiddle : kButtonLeft;
}

// While the application lacks focus, the lost-focus modification applies to the default word.
int WidgetManager::GetCurrentFlags() const {
  return mHasAppFocus ? mDefaultFlags : mLostFocusFlagsMod.Apply(mDefaultFlags);
}

ModalFlags WidgetManager::MakeModalFlags() const {
  ModalFlags flags;
  // With no base-modal widget, every widget gets the above word from the start.
  flags.mAboveBase = mBaseModalWidget == nullptr;
  flags.mFlagsAbove = GetCurrentFlags();
  flags.mFlagsBelow = mBelowModalFlagsMod.Apply(flags.mFlagsAbove);
  return flags;
}

Widget* WidgetManager::HitTest(int x, int y, int* localX, int* localY) {
  bool found = false;
  return FindWidgetAt(x, y, GetCurrentFlags(), found, localX, localY);
}

void WidgetManager::Resize(int width, int height) {
  mScreenWidth = width;
  mScreenHeight = height;
  // The root covers the screen: invalidation measures what of a widget shows against it.
  mWidth = width;
  mHeight = height;
}

void WidgetManager::UpdateFrame() {
  ++mUpdateCount;
  mLastUpdateFrame = mUpdateCount; // the root's own Update never runs
  ModalFlags flags = MakeModalFlags();
  UpdateTree(&flags);
}

void WidgetManager::SetScreenImage(DDImage* image) { mScreenImage = image; }

// Returns the root's dirty flag, which any invalidation reaching the root sets and DrawScreen
// clears.
bool WidgetManager::UpdateFrameF(float fraction) {
  ModalFlags flags = MakeModalFlags();
  UpdateFractionTree(&flags, fraction);
  return mDirty;
}

bool WidgetManager::DrawScreen() {
  ModalFlags flags = MakeModalFlags();
  const bool active = !mApp || mApp->IsActive();
  // Dimming darkens what the back buffer holds, so it must fall on a freshly drawn frame
  // exactly once: while inactive, a frame that changes is redrawn whole before it is
  // dimmed, and an unchanged dimmed frame is left alone. Becoming active again repaints.
  bool anyDirty = false;
  for (Widget* w : mChildren)
    anyDirty = anyDirty || w->mDirty;
  // Inactive with nothing dirty and already dimmed: nothing is drawn. Inactive with a dirty widget
  // or not yet dimmed: everything is redrawn, then dimmed. Active after dimming: everything is
  // redrawn without dimming.
  const bool repaintAll = (!active && (anyDirty || !mScreenDimmed)) || (active && mScreenDimmed);
  if (repaintAll) {
    for (Widget* w : mChildren)
      w->mDirty = true;
    // After a forced repaint, anyDirty only has to mean there is a child to draw.
    anyDirty = !mChildren.empty();
  }

  Graphics g(mScreenImage);
  // All software drawing of the frame happens under one lock of the screen's surface.
  auto* surfaceImage = dynamic_cast<DDImage*>(mScreenImage);
  const bool locked = surfaceImage && surfaceImage->LockSurface();
  bool drewAny = false;
  const bool accelerated = mApp && mApp->Is3DAccelerated();
  // The changed part: every widget crossing it is drawn again there, in order, clipped, so
  // those below and above a changed animation cell keep their pixels.
  const Rect screen(0, 0, mScreenWidth, mScreenHeight);
  const Rect part = mDirtyRect.Intersection(screen);
  // A full repaint already covers the dirty rectangle, so the rectangle is then ignored. It is
  // cleared in every case.
  const bool partDirty = !repaintAll && part.mWidth > 0 && part.mHeight > 0;
  mDirtyRect = Rect();
  Rect drawn;
  if (anyDirty || partDirty) {
    for (Widget* w : mChildren) {
      // The above word starts at the base-modal widget even when that widget is hidden.
      if (w == mBaseModalWidget)
        flags.mAboveBase = true;
      if (!w->mVisible)
        continue;
      // A widget that is not dirty is drawn only when it crosses the changed part with positive
      // area, and then only inside it.
      const bool whole = w->mDirty;
      if (!whole && !(partDirty && w->GetRect().Intersection(part).mWidth > 0 &&
                      w->GetRect().Intersection(part).mHeight > 0))
        continue;
      Graphics widgetG(g);
      widgetG.SetUnfilteredStretch(!accelerated);
      widgetG.SetHardwareHint(accelerated);
      if (!whole)
        widgetG.IntersectClip(part.mX, part.mY, part.mWidth, part.mHeight);
      // A widget drawn whole that does not clip to itself may draw anywhere.
      const bool clips =
          w->mClips && (w->mFlagsMod.Apply(flags.GetFlags()) & WIDGET_FLAG_CLIP) != 0;
      // The drawn area grows by the widget's crossing with the part for a partial redraw. A whole
      // redraw adds its on-screen rect when it clips, otherwise the whole screen.
      drawn = drawn.Union(!whole ? w->GetRect().Intersection(part)
                                 : (clips ? w->GetRect().Intersection(screen) : screen));
      widgetG.Translate(w->mX, w->mY);
      w->DrawTree(&flags, &widgetG);
      w->mDirty = false;
      drewAny = true;
    }
  }
  mDirty = false;
  if (locked)
    surfaceImage->UnlockSurface();

  // Dimming lands only on a frame that was just drawn in full, so repeated frames never darken it
  // twice.
  if (!active && repaintAll) {
    Graphics dim(g);
    dim.SetUnfilteredStretch(!accelerated);
    dim.SetHardwareHint(accelerated);
    dim.SetTintImages(true);
    dim.SetColor(Color(0, 0, 0, 150));
    dim.FillRect(0, 0, mScreenWidth, mScreenHeight);
    drawn = screen;
    mScreenDimmed = true;
  } else if (active) {
    mScreenDimmed = false;
  }
  // mDrawnRect is the screen area this frame changed. The return value reports whether any widget
  // drew, and dimming alone does not count.
  mDrawnRect = drawn;
  return drewAny;
}

void WidgetManager::InvalidateRect(const Rect& rect) {
  // Empty rects are dropped. The rest grow the union that the next DrawScreen repaints clipped.
  if (rect.mWidth <= 0 || rect.mHeight <= 0)
    return;
  mDirtyRect = mDirtyRect.Union(rect);
  mDirty = true;
}

void WidgetManager::DoMouseEnter(Widget* widget) {
  // While the window is inactive the widget is not marked as under the mouse and gets no
  // MouseEnter; only the hand cursor is turned off.
  if (mApp && !mApp->IsActive()) {
    widget->SetHandCursor(false);
    return;
  }
  widget->mIsOver = true;
  widget->MouseEnter();
  if (widget->mWantsHandCursor)
    widget->SetHandCursor(true);
}

void WidgetManager::DoMouseLeave(Widget* widget) {
  widget->mIsOver = false;
  widget->MouseLeave();
  if (widget->mWantsHandCursor)
    widget->SetHandCursor(false);
}

void WidgetManager::SetMousePos(int x, int y) {
  const int oldX = mLastMouseX;
  const int oldY = mLastMouseY;
  mLastMouseX = x;
  mLastMouseY = y;
  int localX = 0, localY = 0;
  Widget* hit = HitTest(x, y, &localX, &localY);
  if (hit != mOverWidget) {
    // The hover pointer is cleared before MouseLeave, so a handler that changes the tree no longer
    // sees the widget as hovered.
    if (Widget* old = mOverWidget) {
      mOverWidget = nullptr;
      DoMouseLeave(old);
    }
    mOverWidget = hit;
    if (hit) {
      DoMouseEnter(hit);
      hit->MouseMove(localX, localY);
    }
  } else if (hit && (x != oldX || y != oldY)) {
    hit->MouseMove(localX, localY);
  }
}

void WidgetManager::RecheckMouse() {
  // While a widget holds the capture, hover is only dropped when the point no longer hits it. It
  // never moves to another widget until the release.
  if (mDownWidget) {
    if (mOverWidget && HitTest(mLastMouseX, mLastMouseY) != mDownWidget) {
      Widget* old = mOverWidget;
      mOverWidget = nullptr;
      DoMouseLeave(old);
    }
  } else if (mMouseInWindow) {
    SetMousePos(mLastMouseX, mLastMouseY);
  }
}

void WidgetManager::MouseMove(int x, int y) {
  RecordInput();
  // With any button held, a move becomes a drag sent to the captured widget.
  if (mHeldButtons != 0) {
    MouseDrag(x, y);
    return;
  }
  mMouseInWindow = true;
  SetMousePos(x, y);
}

void WidgetManager::MouseDrag(int x, int y) {
  if (mApp && mApp->IsMouseBlocked())
    return;
  RecordInput();
  mMouseInWindow = true;
  mLastMouseX = x;
  mLastMouseY = y;
  // During a drag only the captured widget may be the hover widget.
  if (mOverWidget && mOverWidget != mDownWidget) {
    Widget* old = mOverWidget;
    mOverWidget = nullptr;
    DoMouseLeave(old);
  }
  if (Widget* down = mDownWidget) {
    int localX, localY;
    down->ToRelative(x, y, localX, localY);
    down->MouseDrag(localX, localY);
    // The drag handler may have removed the widget or released the capture.
    if (mDownWidget != down)
      return;
    // Hover follows whether the captured widget is still under the point.
    if (HitTest(x, y) == down) {
      if (!mOverWidget) {
        mOverWidget = down;
        DoMouseEnter(down);
      }
    } else if (Widget* old = mOverWidget) {
      mOverWidget = nullptr;
      DoMouseLeave(old);
    }
  }
}

void WidgetManager::MouseDown(int x, int y, int clickCode) {
  if (mApp && mApp->IsMouseBlocked())
    return;
  RecordInput();
  const int bit = ButtonBit(clickCode);
  mPressedButtons |= bit;
  SetMousePos(x, y);
  // A press outside the popup removes it before the hit test, so the press reaches whatever lay
  // under it.
  if (mPopupWidget && !mPopupWidget->ContainsPoint(x, y)) {
    Widget* popup = mPopupWidget;
    mPopupWidget = nullptr;
    RemoveWidget(popup);
  }
  // A second button pressed while one is held goes to the widget that already has the capture.
  Widget* target = mDownWidget ? mDownWidget : HitTest(x, y);
  mHeldButtons |= bit;
  // Right gives -1, middle gives 2 and left gives 1.
  mLastDownButton = clickCode < 0 ? -1 : clickCode == 3 ? 2 : 1;
  mDownWidget = target;
  if (target) {
    if (target->AcceptsFocus())
      SetFocus(target);
    target->mIsDown = true;
    int localX, localY;
    target->ToRelative(x, y, localX, localY);
    target->MouseDown(localX, localY, clickCode);
  }
  if ((mPressedButtons & kButtonLeft) && mApp && mApp->GetCursor() == CURSOR_HAND)
    mApp->SetCursor(CURSOR_HAND_DOWN);
}

void WidgetManager::MouseUp(int x, int y, int clickCode) {
  if (mApp && mApp->IsMouseBlocked())
    return;
  RecordInput();
  const int bit = ButtonBit(clickCode);
  mPressedButtons &= ~bit;
  // Only a button held on the captured widget is released to it. The capture ends before MouseUp
  // runs, once the last held button goes up.
  if (mDownWidget && (mHeldButtons & bit)) {
    mHeldButtons &= ~bit;
    Widget* down = mDownWidget;
    if (mHeldButtons == 0)
      mDownWidget = nullptr;
    down->mIsDown = false;
    int localX, localY;
    down->ToRelative(x, y, localX, localY);
    down->MouseUp(localX, localY, clickCode);
  } else {
    mHeldButtons &= ~bit;
  }
  // Hover is checked again, because it stayed frozen while the capture lasted.
  SetMousePos(x, y);
}

void WidgetManager::MouseExit(int, int) {
  RecordInput();
  mMouseInWindow = false;
  if (Widget* old = mOverWidget) {
    mOverWidget = nullptr;
    DoMouseLeave(old);
  }
}

void WidgetManager::MouseWheel(int delta) {
  RecordInput();
  if (mFocusWidget)
    mFocusWidget->MouseWheel(delta);
}

void WidgetManager::KeyDown(int key) {
  RecordInput();
  // Only codes 0 to 254 are tracked in mKeyDown; other codes still reach the focus widget.
  if (key >= 0 && key < 255)
    mKeyDown[key] = true;
  if (mFocusWidget)
    mFocusWidget->KeyDown(key);
}

void WidgetManager::KeyUp(int key) {
  RecordInput();
  if (key >= 0 && key < 255)
    mKeyDown[key] = false;
  // The Ctrl+Tab release is swallowed, like the Ctrl+Tab character, which goes only to
  // mCtrlTabWidget.
  if (key == kKeyTab && mKeyDown[kKeyControl])
    return;
  if (mFocusWidget)
    mFocusWidget->KeyUp(key);
}

void WidgetManager::KeyChar(char ch) {
  RecordInput();
  if (ch == kKeyTab && mKeyDown[kKeyControl]) {
    if (mCtrlTabWidget)
      mCtrlTabWidget->KeyChar(ch);
    return;
  }
  if (mFocusWidget)
    mFocusWidget->KeyChar(ch);
}

void WidgetManager::SetFocus(Widget* widget) {
  if (widget == mFocusWidget)
    return;
  if (Widget* old = mFocusWidget) {
    mFocusWidget = nullptr;
    old->LostFocus();
  }
  // A widget outside this manager's tree cannot take the focus, and the focus is then empty. While
  // the application lacks focus, GotFocus waits until the manager itself gets focus.
  if (widget && widget->mManager == this) {
    mFocusWidget = widget;
    if (mHasAppFocus)
      widget->GotFocus();
  } else {
    mFocusWidget = nullptr;
  }
}

void WidgetManager::GotFocus() {
  if (mHasAppFocus)
    return;
  mHasAppFocus = true;
  if (mFocusWidget)
    mFocusWidget->GotFocus();
}

void WidgetManager::LostFocus() {
  if (!mHasAppFocus)
    return;
  // Every tracked key still down gets a KeyUp, so the focus widget is not left believing keys are
  // held. Ctrl+Tab stays silent as in KeyUp.
  mPressedButtons = 0;
  for (int key = 0; key < 255; ++key) {
    if (!mKeyDown[key])
      continue;
    RecordInput();
    mKeyDown[key] = false;
    if (key == kKeyTab && mKeyDown[kKeyControl])
      continue;
    if (mFocusWidget)
      mFocusWidget->KeyUp(key);
  }
  mHasAppFocus = false;
  if (mFocusWidget)
    mFocusWidget->LostFocus();
}

// Clears the capture before sending the releases, so MouseUp handlers see no widget holding it.
void WidgetManager::ReleaseHeldButtons() {
  if (mDownWidget && mHeldButtons != 0) {
    Widget* down = mDownWidget;
    const int held = mHeldButtons;
    mHeldButtons = 0;
    mDownWidget = nullptr;
    SendButtonUps(down, held);
  }
}

// Sends one MouseUp per set bit in a fixed order (left, right, middle), at the last known mouse
// position.
void WidgetManager::SendButtonUps(Widget* widget, int buttons) {
  const struct {
    int bit;
    int code;
  } order[] = {{kButtonLeft, 1}, {kButtonRight, -1}, {kButtonMiddle, 3}};
  for (const auto& button : order) {
    if (!(buttons & button.bit))
      continue;
    widget->mIsDown = false;
    int localX, localY;
    widget->ToRelative(mLastMouseX, mLastMouseY, localX, localY);
    widget->MouseUp(localX, localY, button.code);
  }
}

// Each reference is cleared before its handler runs. Losing the base-modal widget here does not
// restore its layer; RemoveBaseModal later skips layers whose previous widget is gone.
void WidgetManager::ForgetWidget(Widget* widget) {
  if (widget == mOverWidget) {
    mOverWidget = nullptr;
    DoMouseLeave(widget);
  }
  if (widget == mDownWidget) {
    mDownWidget = nullptr;
    const int held = mHeldButtons;
    mHeldButtons = 0;
    SendButtonUps(widget, held);
  }
  if (widget == mFocusWidget) {
    mFocusWidget = nullptr;
    widget->LostFocus();
  }
  if (widget == mBaseModalWidget)
    mBaseModalWidget = nullptr;
}

void WidgetManager::AddBaseModal(Widget* widget) {
  AddBaseModalFlags(widget, &mDefaultBelowModalFlagsMod);
}

void WidgetManager::AddBaseModalFlags(Widget* widget, const FlagsMod* mod) {
  // The layer saves what RemoveBaseModal restores: the previous base-modal widget, focus and
  // below-modal modification.
  mModalLayers.push_back({widget, mBaseModalWidget, mFocusWidget, mBelowModalFlagsMod});
  SetBaseModal(widget, mod);
}

void WidgetManager::SetBaseModal(Widget* widget, const FlagsMod* mod) {
  // A null modification changes nothing for widgets below.
  const FlagsMod change = mod ? *mod : FlagsMod();
  mBaseModalWidget = widget;
  mBelowModalFlagsMod = change;
  auto below = [&](Widget* w) {
    bool found = false;
    return w && IsBelow(w, widget, found);
  };
  // When the new modification removes mouse or focus rights, the hover, capture and focus widgets
  // drawn before the new base-modal widget lose them at once.
  if ((change.mRemoveFlags & WIDGET_FLAG_ALLOW_MOUSE) && below(mOverWidget)) {
    Widget* old = mOverWidget;
    mOverWidget = nullptr;
    DoMouseLeave(old);
  }
  if ((change.mRemoveFlags & WIDGET_FLAG_ALLOW_MOUSE) && below(mDownWidget)) {
    Widget* down = mDownWidget;
    const int held = mHeldButtons;
    mHeldButtons = 0;
    mDownWidget = nullptr;
    SendButtonUps(down, held);
  }
  if ((change.mRemoveFlags & WIDGET_FLAG_ALLOW_FOCUS) && below(mFocusWidget)) {
    Widget* old = mFocusWidget;
    mFocusWidget = nullptr;
    old->LostFocus();
  }
}

void WidgetManager::RemoveBaseModal(Widget* widget) {
  // Only the top layer can be removed; any other widget is ignored.
  if (mModalLayers.empty() || mModalLayers.back().mWidget != widget)
    return;
  for (;;) {
    const ModalLayer layer = mModalLayers.back();
    SetBaseModal(layer.mPreviousBaseModal, &layer.mPreviousFlagsMod);
    // Focus returns to the saved widget only when nothing holds the focus after the restore.
    if (!mFocusWidget) {
      mFocusWidget = layer.mPreviousFocus;
      if (mFocusWidget)
        mFocusWidget->GotFocus();
    }
    mModalLayers.pop_back();
    // A layer without a previous base-modal widget sits on stale layers whose widgets are
    // gone; those go as well.
    if (layer.mPreviousBaseModal || mModalLayers.empty())
      break;
  }
}

} // namespace Lark
