/*
 * Draws a push button, either as a grey bevel with a text label or from state images, and turns
 * mouse events into listener calls under the button's id. Draw picks the look from the held,
 * hovered, disabled and inverted flags, which the Widget base keeps, and draws the label on top of
 * every look. Mouse enter and leave request a redraw only when the look can change, and a release
 * fires ButtonDepress only while the pointer is still over the button.
 */
#include "lark/widgets/ButtonWidget.h"

#include "lark/fonts/SysFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/widgets/Listeners.h"
#include "lark/widgets/WidgetHost.h"
#include "lark/widgets/WidgetManager.h"

namespace Lark {

namespace {
const Color kNoColor(-1, -1, -1, 255); // colour 2 left unset: the disabled label uses colour 0
} // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener) {
  mRedrawsBelow = true;
  // Colour 0 labels the resting button, colour 1 the hovered button and the pressed image look,
  // and colour 2 the disabled button.
  static const int colors[][3] = {{0, 0, 0}, {0, 0, 0}, {-1, -1, -1}};
  SetColorsRGB(colors, 3);
}

ButtonWidget::~ButtonWidget() = default;

// Null while the button is not attached to a manager, so callers check before use.
WidgetHost* ButtonWidget::App() const { return mManager ? mManager->mApp : nullptr; }

void ButtonWidget::SetFont(Font* font) { mFont = font ? font->Clone() : nullptr; }

void ButtonWidget::EnsureFont(int pointSize, int charSet) {
  // An empty label gets no font, so Draw leaves the label position at 0,0.
  if (!mFont && !mLabel.empty())
    mFont = std::make_unique<SysFont>(nullptr, "SansSerif", pointSize, charSet);
}

void ButtonWidget::DrawButtonImage(Graphics* g, Image* image, const Rect& sourceRect, int x,
                                   int y) {
  // A fade of 55 gives a tint of 200, so the image is drawn tinted with Color(200, 200, 200, 200);
  // a fade of 255 draws it untinted.
  const bool fading = mImageFade != 255;
  if (fading) {
    const int tint = 255 - mImageFade;
    g->SetTintImages(true);
    g->SetColor(Color(tint, tint, tint, tint));
  }
  if (sourceRect.mWidth != 0)
    g->DrawImage(mButtonImage, x, y, sourceRect);
  else
    g->DrawImage(image, x, y);
  // Tinting and colour are reset so the label drawn afterwards is not tinted.
  if (fading) {
    g->SetTintImages(false);
    g->SetColor(Color::White);
  }
}

void ButtonWidget::Update() {
  Widget::Update();
  // Called on every update while the button is held over, so the listener can act for as long as
  // it stays held.
  if (mIsDown && mIsOver && mListener)
    mListener->ButtonDownTick(mId);
}

void ButtonWidget::Draw(Graphics* g) {
  if (mNoDraw)
    return;
  EnsureFont(10, 0);
  // mInverted flips the look, so an inverted button shows as pressed at rest and raised while
  // held.
  const bool pressed = (mIsDown && mIsOver && !mDisabled) != mInverted;
  int labelX = 0, labelY = 0;
  if (mFont) {
    const int width = mFont->MeasureString(mLabel);
    const int ascent = mFont->GetAscent();
    // With a width of 100 and a 40-pixel label, centred gives x 30 and right-justified gives x 60.
    labelX = mLabelJustify == 0 ? (mWidth - width) / 2 : mLabelJustify == 1 ? mWidth - width : 0;
    // Baseline example: height 24 and ascent 12 give (24 - 2 + 12 - 1) / 2 = 16.
    labelY = (mHeight - ascent / 6 + ascent - 1) / 2;
    g->SetFont(mFont.get());
  }
  auto label = [&](const Color& color, int x, int y) {
    g->SetColor(color);
    g->DrawString(mLabel, x, y);
  };
  // Hover wins over disabled, and the disabled colour applies only when colour 2 differs from
  // kNoColor.
  const Color restingLabel = mIsOver                                ? GetColor(1)
                             : mDisabled && GetColor(2) != kNoColor ? GetColor(2)
                                                                    : GetColor(0);
  const Color white = Color::White, black = Color::Black, grey(132, 132, 132);

  // With neither a normal nor a down image, the grey bevel look is drawn.
  if (!mButtonImage && !mDownImage) {
    if (!mNoFrame) {
      g->SetColor(Color(212, 212, 212));
      g->FillRect(0, 0, mWidth, mHeight);
    }
    // Pressed bevel: dark top and left edges, light bottom and right edges, a grey inner line, and
    // the label moved one pixel down and right.
    if (pressed) {
      if (!mNoFrame) {
        g->SetColor(black);
        g->FillRect(0, 0, mWidth - 1, 1);
        g->FillRect(0, 0, 1, mHeight - 1);
        g->SetColor(white);
        g->FillRect(0, mHeight - 1, mWidth, 1);
        g->FillRect(mWidth - 1, 0, 1, mHeight);
        g->SetColor(grey);
        g->FillRect(1, 1, mWidth - 3, 1);
        g->FillRect(1, 1, 1, mHeight - 3);
      }
      if (mTextShadow) {
        label(black, labelX + 2, labelY + 2);
        label(white, labelX + 1, labelY + 1);
      } else {
        label(black, labelX + 1, labelY + 1);
      }
    } else {
      // Raised bevel: light top and left edges, dark bottom and right edges, and a grey inner
      // shadow.
      if (!mNoFrame) {
        g->SetColor(white);
        g->FillRect(0, 0, mWidth - 1, 1);
        g->FillRect(0, 0, 1, mHeight - 1);
        g->SetColor(black);
        g->FillRect(0, mHeight - 1, mWidth, 1);
        g->FillRect(mWidth - 1, 0, 1, mHeight);
        g->SetColor(grey);
        g->FillRect(1, mHeight - 2, mWidth - 2, 1);
        g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
      }
      if (mTextShadow)
        label(black, labelX + 1, labelY + 1);
      label(restingLabel, labelX, labelY);
    }
    return;
  }

  // A down look is drawn in place; without one, the over or normal look is shifted one pixel so it
  // looks pushed.
  if (pressed) {
    if (HasDownLook())
      DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
    else if (HasOverLook())
      DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
    else
      DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
    if (mTextShadow)
      label(black, labelX + 2, labelY + 2);
    label(GetColor(1), labelX + 1, labelY + 1);
  } else {
    // If no look matches, only the label is drawn.
    if (mDisabled && HasDisabledLook())
      DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
    else if ((mIsOver || mIsDown) && HasOverLook())
      DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
    else if (HasNormalLook())
      DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
    if (mTextShadow)
      label(black, labelX + 1, labelY + 1);
    label(restingLabel, labelX, labelY);
  }
}

void ButtonWidget::SetDisabled(bool disabled) {
  Widget::SetDisabled(disabled);
  if (HasDisabledLook())
    Invalidate();
}

void ButtonWidget::MouseEnter() {
  // Redraws only when hovering changes what is drawn: while held (the pressed look depends on
  // being over), with an over look, or with a hover colour that differs.
  if (mIsDown || HasOverLook() || GetColor(1) != GetColor(0))
    Invalidate();
  if (mListener)
    mListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave() {
  if (mIsDown || HasOverLook() || GetColor(1) != GetColor(0))
    Invalidate();
  if (mListener)
    mListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y) {
  if (mListener)
    mListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseDown(int x, int y, int clickCode) {
  Widget::MouseDown(x, y, clickCode);
  // The listener gets the raw click code, as listed for the widget manager's MouseDown.
  if (mListener)
    mListener->ButtonPressClicks(mId, clickCode);
  Invalidate();
}

void ButtonWidget::MouseRelease(int, int) {
  WidgetHost* app = App();
  if (app)
    app->SetCursor(CURSOR_HAND);
  // Depress fires only while the pointer is still over the button and the app has focus, so
  // releasing outside the button cancels the press.
  if (mIsOver && mManager && mManager->mHasAppFocus && mListener)
    mListener->ButtonDepress(mId);
  Invalidate();
}

} // namespace Lark
