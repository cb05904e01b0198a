/*
 * Draws a dialog button from one image as a tiled box, or from one rectangle of that image per
 * state, and falls back to the plain bevel button when it has no image. The label is centred with
 * the font's ascent padding taken into account and is drawn with image tinting on.
 */
#include "lark/widgets/DialogButton.h"

#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"

namespace Lark {

DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(componentImage) {
  mWantsHandCursor = true;
  static const int colors[][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0}};
  SetColorsRGB(colors, 3);
}

void DialogButton::Draw(Graphics* g) {
  if (!mComponentImage) {
    ButtonWidget::Draw(g);
    return;
  }
  // The default font here is 12 points with character set 1.
  EnsureFont(12, 1);
  const bool pressed = IsButtonDown();
  const Rect box(0, 0, mWidth, mHeight);
  if (mNormalRect.mWidth == 0) {
    // Translating first moves the whole face and the label by the pressed offset.
    if (pressed)
      g->Translate(mPressedOffsetX, mPressedOffsetY);
    // Separate down and over images are used when present; otherwise the component image serves
    // every state.
    Image* image = pressed && mDownImage   ? mDownImage
                   : mIsOver && mOverImage ? mOverImage
                                           : mComponentImage;
    g->DrawTiledBox(box, image);
  } else {
    const Rect& source = pressed ? mDownRect : mIsOver ? mOverRect : mNormalRect;
    g->DrawTiledBox(source, box, mComponentImage);
    // With rectangles the box stays in place and only the label moves.
    if (pressed)
      g->Translate(mPressedOffsetX, mPressedOffsetY);
  }
  g->SetTintImages(true);
  if (mFont) {
    g->SetFont(mFont.get());
    const int ascent = mFont->GetAscent();
    const int labelX = (mWidth - mFont->MeasureString(mLabel)) / 2;
    const int labelY = (mHeight - ascent / 6 - mFont->GetAscentPadding() + ascent - 1) / 2;
    if (mTextShadow) {
      g->SetColor(Color::Black);
      g->DrawString(mLabel, mLabelOffsetX + labelX + 1, mLabelOffsetY + labelY + 1);
    }
    g->SetColor(mIsOver ? GetColor(1) : GetColor(0));
    g->DrawString(mLabel, mLabelOffsetX + labelX, mLabelOffsetY + labelY);
  }
  g->SetTintImages(false);
  // Undo the pressed offset: the widget draws between a push and a pop of the context
  // only when it has children, so the translation must not outlive this call.
  if (pressed)
    g->Translate(-mPressedOffsetX, -mPressedOffsetY);
}

} // namespace Lark
