/*
 * Implements the recursive walks over a widget tree: dirty marking that climbs to the root and
 * spreads across overlapping siblings there, a once-per-frame update walk and a fraction-update
 * walk, drawing, mouse hit tests from the top child down, and adding, removing and reordering
 * children. Every walk carries one ModalFlags record; each node changes its words through
 * FlagsScope, and passing the base-modal widget switches the record to the above word. Update
 * walks keep a cursor in the container. RemoveWidget and PutAbove step that cursor off the entry
 * they erase or move, so a walk survives changes its own handlers make.
 */
#include "lark/widgets/WidgetContainer.h"

#include "lark/graphics/Graphics.h"
#include "lark/widgets/Widget.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>

namespace Lark {

bool WidgetContainer::Intersects(const WidgetContainer& other) const {
  const Rect common = GetRect().Intersection(other.GetRect());
  return common.mWidth > 0 && common.mHeight > 0;
}

bool WidgetContainer::HasChild(const Widget* widget) const {
  return std::find(mChildren.begin(), mChildren.end(), widget) != mChildren.end();
}

std::list<Widget*>::iterator WidgetContainer::Find(const Widget* widget) {
  return std::find(mChildren.begin(), mChildren.end(), widget);
}

bool WidgetContainer::IsBaseModal(const Widget* widget) const {
  return mManager && widget == mManager->mBaseModalWidget;
}

// Dirtiness travels upward: each parent handles its child, and only the node without a parent, the
// root, sets its own flag.
void WidgetContainer::Invalidate() {
  if (mParent)
    mParent->InvalidateChild(static_cast<Widget*>(this));
  else
    mDirty = true;
}

void WidgetContainer::InvalidateAndBelow() {
  if (mParent)
    mParent->InvalidateChildAndBelow(static_cast<Widget*>(this));
  else
    mDirty = true;
}

void WidgetContainer::InvalidateRect(const Rect& rect) {
  // A node that is already dirty is redrawn whole anyway, and an empty rect changes nothing. Each
  // step up adds this node's offset: a rect (2,3,10,10) in a node at (100,50) reaches the parent
  // as (102,53,10,10).
  if (mDirty || rect.mWidth <= 0 || rect.mHeight <= 0)
    return;
  if (mParent)
    mParent->InvalidateRect(Rect(rect.mX + mX, rect.mY + mY, rect.mWidth, rect.mHeight));
  else
    Invalidate();
}

void WidgetContainer::InvalidateChild(Widget* child) {
  // An already dirty child ends the call. This also stops the overlap spreading below from
  // bouncing forever between two widgets that intersect each other.
  if (child->mDirty)
    return;
  Invalidate();
  child->mDirty = true;
  // Only the root spreads to siblings, because an inner container's DrawTree draws all of its
  // visible children whenever it is drawn.
  if (mParent)
    return;
  // At the root: overlapping widgets above the child repaint too.
  if (child->mRedrawsBelow) {
    InvalidateChildAndBelow(child);
    return;
  }
  // Siblings after the child in the list are drawn over it, so each visible one that overlaps it
  // must repaint too; earlier siblings are left alone.
  bool passed = false;
  for (Widget* w : mChildren) {
    if (w == child)
      passed = true;
    else if (passed && w->mVisible && w->Intersects(*child))
      InvalidateChild(w);
  }
}

void WidgetContainer::InvalidateChildAndBelow(Widget* child) {
  InvalidateAndBelow();
  child->mDirty = true;
  if (mParent)
    return;
  // The child must still be in the list, because the walks below start at its position.
  auto at = Find(child);
  if (at == mChildren.end())
    return;
  // What of the child shows on the screen; a child wholly off screen covers nothing, so no
  // widget below can count as hiding it.
  const Rect onScreen = child->GetRect().Intersection(Rect(0, 0, mWidth, mHeight));
  const bool visibleArea = onScreen.mWidth > 0 && onScreen.mHeight > 0;
  // This walks downward from the sibling just below the child toward the first child. Each visible
  // sibling that overlaps the child is invalidated. The walk ends at the first opaque sibling that
  // redraws normally and covers both corners of the child's on-screen part.
  for (auto it = std::make_reverse_iterator(at); it != mChildren.rend(); ++it) {
    Widget* w = *it;
    if (!w->mVisible)
      continue;
    if (visibleArea && !w->mPartlyTransparent && !w->mRedrawsBelow &&
        w->ContainsPoint(onScreen.mX, onScreen.mY) &&
        w->ContainsPoint(onScreen.mX + onScreen.mWidth - 1, onScreen.mY + onScreen.mHeight - 1)) {
      // An opaque widget covers the area: nothing lower can show through.
      w->Invalidate();
      break;
    }
    if (w->Intersects(*child))
      InvalidateChild(w);
  }
  // This walks upward from the child itself, which is already dirty so InvalidateChild returns at
  // once for it, through every later visible sibling that overlaps it.
  for (auto it = at; it != mChildren.end(); ++it)
    if ((*it)->mVisible && (*it)->Intersects(*child))
      InvalidateChild(*it);
}

// Hands the manager down the whole subtree and marks this node dirty.
void WidgetContainer::AttachToManager(WidgetManager* manager) {
  for (Widget* child : mChildren) {
    child->mManager = manager;
    child->AttachToManager(manager);
    Invalidate();
  }
}

// Each child is forgotten by the manager before its own children are, which clears hover, capture,
// focus and base-modal references to it. The pointer is dropped last.
void WidgetContainer::DetachFromManager(WidgetManager* manager) {
  for (Widget* child : mChildren) {
    manager->ForgetWidget(child);
    child->DetachFromManager(manager);
    child->mManager = nullptr;
  }
  if (manager->mPopupWidget == this)
    manager->mPopupWidget = nullptr;
}

void WidgetContainer::UpdateTree(ModalFlags* flags) {
  FlagsScope scope(flags, mFlagsMod);
  const int f = flags->GetFlags();
  if (f & WIDGET_FLAG_MARK_DIRTY)
    Invalidate();
  // Guards against a second Update in one frame when a nested main-loop step walks the tree again.
  // A node without a manager sees frame 0, which equals the initial mLastUpdateFrame, so it does
  // not update.
  const int frame = mManager ? mManager->mUpdateCount : 0;
  if ((f & WIDGET_FLAG_UPDATE) && mLastUpdateFrame != frame) {
    mLastUpdateFrame = frame;
    Update();
  }
  // The cursor survives removals and moves made by the children's own updates. A nested
  // main-loop step (a modal wait inside an Update) walks this list again with the same
  // cursor and leaves it at the end: this walk then ends too, the nested frames having
  // updated the rest.
  for (mWalkCursor = mChildren.begin(); mWalkCursor != mChildren.end();) {
    mWalkCursorMoved = false;
    Widget* child = *mWalkCursor;
    // FlagsScope does not restore mAboveBase. Once the base-modal widget is reached, it and every
    // later sibling and subtree get the above word for the rest of the walk.
    if (IsBaseModal(child))
      flags->mAboveBase = true;
    child->UpdateTree(flags);
    // When StepCursorOff has already moved the cursor, it points at the entry after the removed or
    // moved one and must not advance again.
    if (!mWalkCursorMoved && mWalkCursor != mChildren.end())
      ++mWalkCursor;
  }
}

// Follows the same cursor protocol as UpdateTree, but without a once-per-frame guard:
// UpdateFraction runs on every call that allows updates.
void WidgetContainer::UpdateFractionTree(ModalFlags* flags, float fraction) {
  FlagsScope scope(flags, mFlagsMod);
  if (flags->GetFlags() & WIDGET_FLAG_UPDATE)
    UpdateFraction(fraction);
  for (mWalkCursor = mChildren.begin(); mWalkCursor != mChildren.end();) {
    mWalkCursorMoved = false;
    Widget* child = *mWalkCursor;
    if (IsBaseModal(child))
      flags->mAboveBase = true;
    child->UpdateFractionTree(flags, fraction);
    if (!mWalkCursorMoved && mWalkCursor != mChildren.end())
      ++mWalkCursor;
  }
}

void WidgetContainer::DrawTree(ModalFlags* flags, Graphics* g) {
  FlagsScope scope(flags, mFlagsMod);
  const int f = flags->GetFlags();
  // The clip is set on the g the caller made for this node, so it bounds this node's drawing and
  // every child's copy of g.
  if (mClips && (f & WIDGET_FLAG_CLIP))
    g->IntersectClip(0, 0, mWidth, mHeight);
  if (mChildren.empty()) {
    if (f & WIDGET_FLAG_DRAW)
      Draw(g);
    return;
  }
  // The push and pop keep this node's own drawing state from reaching the copies of g made for its
  // children.
  if (f & WIDGET_FLAG_DRAW) {
    g->PushState();
    Draw(g);
    g->PopState();
  }
  for (Widget* child : mChildren) {
    if (!child->mVisible)
      continue;
    if (IsBaseModal(child))
      flags->mAboveBase = true;
    Graphics childG(*g);
    childG.Translate(child->mX, child->mY);
    child->DrawTree(flags, &childG);
    // Clearing the child's flag here is enough for its whole subtree, since a drawn node always
    // draws all of its visible children.
    child->mDirty = false;
  }
}

void WidgetContainer::AddWidget(Widget* widget) {
  // A widget appears at most once in a list; null and duplicates are ignored.
  if (!widget || HasChild(widget))
    return;
  mChildren.push_back(widget);
  widget->mManager = mManager;
  widget->mParent = this;
  if (mManager) {
    widget->AttachToManager(mManager);
    // A new widget repaints along with what lies below it. The hover target is then checked again,
    // since the new widget may now be under the mouse.
    widget->InvalidateAndBelow();
    mManager->RecheckMouse();
  }
  Invalidate();
}

void WidgetContainer::StepCursorOff(std::list<Widget*>::iterator entry) {
  // Only the entry the current walk stands on matters. The flag tells the walk that the cursor
  // already points at the next entry.
  if (entry == mWalkCursor) {
    ++mWalkCursor;
    mWalkCursorMoved = true;
  }
}

void WidgetContainer::RemoveWidget(Widget* widget) {
  if (Find(widget) == mChildren.end())
    return;
  // The widget is repainted with what lies around it while it is still in the list, because
  // InvalidateChildAndBelow locates it there. Saved modal layers stop pointing at it so that
  // RemoveBaseModal cannot restore a removed widget.
  if (WidgetManager* manager = mManager) {
    manager->ForgetWidget(widget);
    for (WidgetManager::ModalLayer& layer : manager->mModalLayers) {
      if (layer.mPreviousBaseModal == widget)
        layer.mPreviousBaseModal = nullptr;
      if (layer.mPreviousFocus == widget)
        layer.mPreviousFocus = nullptr;
    }
    widget->DetachFromManager(manager);
    InvalidateChildAndBelow(widget);
  }
  widget->mManager = nullptr;
  widget->mParent = nullptr;
  // Looked up again: detaching may have changed the list (a dialog removes its buttons).
  auto at = Find(widget);
  if (at == mChildren.end())
    return;
  StepCursorOff(at);
  mChildren.erase(at);
}

void WidgetContainer::PutAbove(Widget* widget, Widget* reference) {
  auto at = Find(widget);
  if (at == mChildren.end())
    return;
  StepCursorOff(at);
  // A widget given as its own reference, or a reference that is not a child, goes to the end of
  // the list, which is the top. An iterator follows its node through splice, so the cursor had to
  // step off first.
  auto ref = reference == widget ? mChildren.end() : Find(reference);
  auto to = ref == mChildren.end() ? mChildren.end() : std::next(ref);
  mChildren.splice(to, mChildren, at);
  widget->ZOrderChanged();
}

// Searches depth first in drawing order, and whichever of the two is met first decides. Once found
// is set, every enclosing call returns at once.
bool WidgetContainer::IsBelow(Widget* widget, Widget* reference, bool& found) const {
  for (Widget* child : mChildren) {
    if (child == widget) {
      found = true;
      return true;
    }
    if (child == reference) {
      found = true;
      return false;
    }
    const bool below = child->IsBelow(widget, reference, found);
    if (found)
      return below;
  }
  return false;
}

Widget* WidgetContainer::FindWidgetAt(int x, int y, int flags, bool& found, int* localX,
                                      int* localY) {
  // Children are tried from the top, the last in the list, down. A child's subtree is searched
  // first, with the point in the child's own coordinates.
  int f = mFlagsMod.Apply(flags);
  for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
    Widget* k = *it;
    if ((f & WIDGET_FLAG_ALLOW_MOUSE) && k->mVisible) {
      bool foundBelow = false;
      Widget* hit = k->FindWidgetAt(x - k->mX, y - k->mY, f, foundBelow, localX, localY);
      // A subtree that reports found without a hit, for example because of a disabled widget,
      // hides everything below it.
      if (hit || foundBelow) {
        found = true;
        return hit;
      }
      // The point is compared against the child's inner rectangle in this node's coordinates. The
      // child's own HitTestPoint then receives the point in the child's coordinates.
      const Rect inner = k->GetInnerRect();
      if (k->mMouseVisible && x >= inner.mX && x < inner.mX + inner.mWidth && y >= inner.mY &&
          y < inner.mY + inner.mHeight) {
        found = true;
        if (k->mDisabled)
          return nullptr; // a disabled widget blocks what lies below it
        if (k->HitTestPoint(x - k->mX, y - k->mY)) {
          if (localX)
            *localX = x - k->mX;
          if (localY)
            *localY = y - k->mY;
          return k;
        }
      }
    }
    // Children below the base-modal widget, which are tried after it, are tested with the
    // below-modal modification. That modification may remove ALLOW_MOUSE for them.
    if (IsBaseModal(k))
      f = mManager->mBelowModalFlagsMod.Apply(f);
  }
  // With no hit here, found stays false so the caller goes on to lower siblings.
  found = false;
  return nullptr;
}

// Flags are set directly instead of through InvalidateChild, so no overlap spreading or early
// return on dirty children happens.
void WidgetContainer::MarkAllDirty() {
  Invalidate();
  for (Widget* child : mChildren) {
    child->mDirty = true;
    child->MarkAllDirty();
  }
}

} // namespace Lark
