// The check box: two looks (separate images, or two rectangles of one image) and a checked
// state that every mouse press flips.
#pragma once

#include "lark/widgets/Widget.h"

namespace Lark {

class CheckboxListener;
class Image;

class Checkbox : public Widget {
public:
  // Neither the images nor the listener is owned; without a listener toggles go unheard.
  Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener);

  virtual void SetChecked(bool checked, bool notify = true);
  virtual bool IsChecked() { return mChecked; }
  void Draw(Graphics* g) override;
  // Any mouse button toggles.
  void MouseDown(int x, int y, int clickCode) override;

  CheckboxListener* mListener;
  int mId;
  bool mChecked = false;
  Image* mUncheckedImage;
  Image* mCheckedImage;
  // With a width, both looks are these rectangles of the unchecked image.
  Rect mCheckedRect;
  Rect mUncheckedRect;
};

} // namespace Lark
