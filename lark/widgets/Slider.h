// The horizontal slider: a track of a left cap, a tiled middle and a right cap, and a thumb
// dragged along it. The value runs from 0 (thumb at the left end) to 1 (at the right end).
#pragma once

#include "lark/widgets/Widget.h"

namespace Lark {

class Image;
class SliderListener;

class Slider : public Widget {
public:
  // Neither the images nor the listener is owned; a null listener drops the reports.
  Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);

  // Stores the value as given (no clamping, no report) and repaints.
  virtual void SetValue(double value);
  // Where the thumb's left edge is drawn.
  int GetThumbX() const;

  void Draw(Graphics* g) override;
  // Only a press on the thumb starts a drag.
  void MouseDown(int x, int y, int clickCode) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override;
  void MouseRelease(int x, int y) override;
  void MouseLeave() override;

  SliderListener* mListener;
  double mValue = 0.0;
  int mId;
  Image* mTrackImage;
  Image* mThumbImage;
  bool mDragging = false;
  int mDragOffset = 0;

private:
  int ThumbWidth() const;
  void SetCursorKind(int kind);
};

} // namespace Lark
