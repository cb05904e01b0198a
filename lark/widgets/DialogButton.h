// A push button drawn as a nine-slice box of one image (the buttons of dialogs), whose
// face moves by the pressed offset while held.
#pragma once

#include "lark/widgets/ButtonWidget.h"

namespace Lark {

class DialogButton : public ButtonWidget {
public:
  // Neither the image nor the listener is owned; without an image the button draws as a
  // plain button.
  DialogButton(Image* componentImage, int id, ButtonListener* listener);

  void Draw(Graphics* g) override;

  Image* mComponentImage;
  int mPressedOffsetX = 1;
  int mPressedOffsetY = 1;
  int mLabelOffsetX = 0;
  int mLabelOffsetY = 0;
};

} // namespace Lark
