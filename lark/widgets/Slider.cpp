/*
 * Turns pointer input into a slider value and paints the slider from a track image and a thumb
 * image. A press on the thumb records where inside the thumb it was grabbed. Drags then turn the
 * thumb's left edge into a value over the travel (width minus thumb width), clamp it, and report
 * each change. The release reports once more. GetThumbX turns the value back into pixels, so hit
 * tests and drawing share one formula.
 */
#include "lark/widgets/Slider.h"

#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"

#include <algorithm>

namespace Lark {

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : mListener(listener), mId(id), mTrackImage(trackImage), mThumbImage(thumbImage) {}

int Slider::ThumbWidth() const { return mThumbImage ? mThumbImage->GetWidth() : 0; }

int Slider::GetThumbX() const {
  // Truncates toward zero: width 200, thumb 20 and value 0.5 give 180 * 0.5 = 90.
  return static_cast<int>(static_cast<double>(mWidth - ThumbWidth()) * mValue);
}

void Slider::SetCursorKind(int kind) {
  if (mManager && mManager->mApp)
    mManager->mApp->SetCursor(kind);
}

void Slider::SetValue(double value) {
  mValue = value;
  InvalidateAndBelow();
}

void Slider::MouseDown(int x, int, int) {
  const int thumbX = GetThumbX();
  if (x >= thumbX && x < thumbX + ThumbWidth()) {
    SetCursorKind(CURSOR_DRAGGING);
    mDragging = true;
    // Keeping the grab point stops the thumb jumping under the pointer: a press at x 95 on a thumb
    // at 90 stores 5.
    mDragOffset = x - thumbX;
  }
}

void Slider::MouseMove(int x, int) {
  const int thumbX = GetThumbX();
  SetCursorKind(x >= thumbX && x < thumbX + ThumbWidth() ? CURSOR_DRAGGING : CURSOR_POINTER);
}

void Slider::MouseDrag(int x, int) {
  if (!mDragging)
    return;
  const int travel = mWidth - ThumbWidth();
  // A slider no wider than its thumb has no travel: its value stays at the left end.
  double value = travel > 0 ? static_cast<double>(x - mDragOffset) / travel : 0.0;
  value = std::clamp(value, 0.0, 1.0);
  // An unchanged value sends no report and no repaint.
  if (value == mValue)
    return;
  mValue = value;
  if (mListener)
    mListener->SliderValueChanged(mId, mValue);
  InvalidateAndBelow();
}

void Slider::MouseRelease(int, int) {
  mDragging = false;
  SetCursorKind(CURSOR_POINTER);
  // This report is sent on every release, whether or not a drag happened or the value changed.
  if (mListener)
    mListener->SliderValueChanged(mId, mValue);
}

void Slider::MouseLeave() {
  if (!mDragging)
    SetCursorKind(CURSOR_POINTER);
}

void Slider::Draw(Graphics* g) {
  if (mTrackImage) {
    // The track image is read as three equal thirds: left cap, middle tile and right cap.
    const int capWidth = mTrackImage->GetWidth() / 3;
    const int trackHeight = mTrackImage->GetHeight();
    const int trackY = (mHeight - trackHeight) / 2;
    g->DrawImage(mTrackImage, 0, trackY, Rect(0, 0, capWidth, trackHeight));
    if (capWidth > 0) {
      std::unique_ptr<Graphics> middle = g->Create();
      middle->IntersectClip(capWidth, trackY, mWidth - 2 * capWidth, trackHeight);
      // Width 100 and cap 10 give (100 - 10 - 1) / 10 = 8 tiles from x 10 to 90, clipped to the
      // middle span.
      const int pieces = (mWidth - capWidth - 1) / capWidth;
      for (int i = 0; i < pieces; ++i)
        middle->DrawImage(mTrackImage, capWidth + i * capWidth, trackY,
                          Rect(capWidth, 0, capWidth, trackHeight));
    }
    g->DrawImage(mTrackImage, mWidth - capWidth, trackY,
                 Rect(2 * capWidth, 0, capWidth, trackHeight));
  }
  if (mThumbImage)
    g->DrawImage(mThumbImage, GetThumbX(), (mHeight - mThumbImage->GetHeight()) / 2);
}

} // namespace Lark
