/*
 * A two-state check box: each mouse press flips the state and tells the listener, while SetChecked
 * sets the state directly and can skip the notification.
 */
#include "lark/widgets/Checkbox.h"

#include "lark/graphics/Graphics.h"
#include "lark/widgets/Listeners.h"

namespace Lark {

Checkbox::Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener)
    : mListener(listener), mId(id), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
  mWantsHandCursor = true;
}

void Checkbox::SetChecked(bool checked, bool notify) {
  mChecked = checked;
  if (notify && mListener)
    mListener->CheckboxToggled(mId, checked);
  Invalidate();
}

void Checkbox::Draw(Graphics* g) {
  // A zero-width checked rectangle selects the two-image mode.
  if (mCheckedRect.mWidth == 0)
    g->DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
  else
    g->DrawImage(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
}

void Checkbox::MouseDown(int x, int y, int clickCode) {
  Widget::MouseDown(x, y, clickCode);
  // Any button, including right and double clicks, flips the state once per press.
  mChecked = !mChecked;
  if (mListener)
    mListener->CheckboxToggled(mId, mChecked);
  Invalidate();
}

} // namespace Lark
