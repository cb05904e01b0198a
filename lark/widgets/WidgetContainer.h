// A node of the widget tree: an ordered list of children (first drawn first), a rectangle in
// the parent's coordinates, a dirty flag, and the recursive walks that update, draw,
// invalidate and hit-test the tree. A container does not own its children: whoever created
// a widget removes and deletes it.
#pragma once

#include "lark/graphics/Rect.h"

#include <list>

namespace Lark {

class Graphics;
class Widget;
class WidgetManager;

// Bits of the flag word a walk carries: which services a widget receives.
enum WidgetFlags {
  WIDGET_FLAG_UPDATE = 0x01,      // Update (once per frame) and UpdateFraction run
  WIDGET_FLAG_MARK_DIRTY = 0x02,  // invalidated on every update walk
  WIDGET_FLAG_DRAW = 0x04,        // the widget's own Draw runs
  WIDGET_FLAG_CLIP = 0x08,        // drawing is clipped to the rectangle (when it clips)
  WIDGET_FLAG_ALLOW_MOUSE = 0x10, // the subtree takes part in hit tests
  WIDGET_FLAG_ALLOW_FOCUS = 0x20, // may keep the focus below a base-modal widget
};

struct FlagsMod {
  int Apply(int flags) const { return (flags | mAddFlags) & ~mRemoveFlags; }
  bool operator==(const FlagsMod&) const = default;

  int mAddFlags = 0;
  int mRemoveFlags = 0;
};

// The words of a walk: widgets before the base-modal widget get mFlagsBelow, the base-modal
// widget and everything visited after it mFlagsAbove.
struct ModalFlags {
  int GetFlags() const { return mAboveBase ? mFlagsAbove : mFlagsBelow; }

  int mFlagsAbove = 0;
  int mFlagsBelow = 0;
  bool mAboveBase = true;
};

class WidgetContainer {
public:
  WidgetContainer() = default;
  WidgetContainer(const WidgetContainer&) = delete;
  WidgetContainer& operator=(const WidgetContainer&) = delete;
  // Neither removes this node from its parent nor deletes its children.
  virtual ~WidgetContainer() = default;

  virtual Rect GetRect() const { return Rect(mX, mY, mWidth, mHeight); }
  // The rectangles overlap with positive area (touching does not count).
  virtual bool Intersects(const WidgetContainer& other) const;
  virtual void InvalidateChild(Widget* child);
  virtual void Invalidate();
  virtual void InvalidateChildAndBelow(Widget* child);
  virtual void InvalidateAndBelow();
  // Only this part of the node (in its own coordinates) changed: at the root it is drawn
  // again alone, clipped, unless the node is redrawn whole anyway.
  virtual void InvalidateRect(const Rect& rect);
  virtual void AttachToManager(WidgetManager* manager);
  virtual void DetachFromManager(WidgetManager* manager);
  // Counts; overrides call it first.
  virtual void Update() { ++mUpdateCount; }
  virtual void UpdateTree(ModalFlags* flags);
  virtual void UpdateFraction(float fraction) { (void)fraction; }
  virtual void UpdateFractionTree(ModalFlags* flags, float fraction);
  virtual void Draw(Graphics* g) { (void)g; }
  // g is already translated to this node's origin.
  virtual void DrawTree(ModalFlags* flags, Graphics* g);

  // Adds on top; nothing when already a child.
  void AddWidget(Widget* widget);
  // Nothing when not a child. Safe during an update walk over this list.
  void RemoveWidget(Widget* widget);
  // Moves a child directly above the reference (on top when the reference is not a child).
  void PutAbove(Widget* widget, Widget* reference);
  // Whether widget is drawn before the reference in this subtree; found tells whether
  // either was met.
  bool IsBelow(Widget* widget, Widget* reference, bool& found) const;
  // The mouse hit test at (x, y) in this node's coordinates with the flag word; localX and
  // localY receive the point in the hit widget's coordinates.
  Widget* FindWidgetAt(int x, int y, int flags, bool& found, int* localX = nullptr,
                       int* localY = nullptr);
  void MarkAllDirty();

  bool HasChild(const Widget* widget) const;
  const std::list<Widget*>& GetChildren() const { return mChildren; }

  std::list<Widget*> mChildren;
  WidgetManager* mManager = nullptr; // the tree's manager; null while detached
  WidgetContainer* mParent = nullptr;
  bool mWalkCursorMoved = false;
  std::list<Widget*>::iterator mWalkCursor = mChildren.end();
  int mLastUpdateFrame = 0;
  int mUpdateCount = 0;
  bool mDirty = false;
  int mX = 0;
  int mY = 0;
  int mWidth = 0;
  int mHeight = 0;
  bool mRedrawsBelow = false;
  bool mClips = true;
  FlagsMod mFlagsMod;

protected:
  // Saves both words of a walk's record and applies this node's modification; restores
  // the words on every exit, also when a handler throws.
  class FlagsScope {
  public:
    FlagsScope(ModalFlags* flags, const FlagsMod& mod)
        : mFlags(flags), mAbove(flags->mFlagsAbove), mBelow(flags->mFlagsBelow) {
      flags->mFlagsAbove = mod.Apply(mAbove);
      flags->mFlagsBelow = mod.Apply(mBelow);
    }
    ~FlagsScope() {
      mFlags->mFlagsAbove = mAbove;
      mFlags->mFlagsBelow = mBelow;
    }
    FlagsScope(const FlagsScope&) = delete;
    FlagsScope& operator=(const FlagsScope&) = delete;

  private:
    ModalFlags* mFlags;
    int mAbove;
    int mBelow;
  };

private:
  std::list<Widget*>::iterator Find(const Widget* widget);
  // Moves the walk cursor off an entry that is about to leave the list.
  void StepCursorOff(std::list<Widget*>::iterator entry);
  bool IsBaseModal(const Widget* widget) const;
};

} // namespace Lark
