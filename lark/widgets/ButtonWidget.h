// The push button: a grey bevel with a text label, or up to four state images (normal,
// hovered, pressed, disabled), either separate or as rectangles of one image. It reports
// presses, clicks and hovering to its listener under its id.
#pragma once

#include "lark/widgets/Widget.h"

#include <memory>
#include <string>

namespace Lark {

class ButtonListener;
class WidgetHost;
class Font;
class Graphics;
class Image;

class ButtonWidget : public Widget {
public:
  // The listener is not owned; a null listener drops the events.
  ButtonWidget(int id, ButtonListener* listener);
  ~ButtonWidget() override;

  // Draws the rectangle of the normal image when it has a width, else the whole image,
  // tinted while the button fades.
  virtual void DrawButtonImage(Graphics* g, Image* image, const Rect& sourceRect, int x, int y);
  // Keeps a copy of the font; the caller keeps its own.
  virtual void SetFont(Font* font);
  virtual bool IsButtonDown() { return mIsDown && mIsOver && !mDisabled; }

  void Update() override;
  void Draw(Graphics* g) override;
  void SetDisabled(bool disabled) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y, int clickCode) override;
  void MouseRelease(int x, int y) override;

  int mId;
  std::string mLabel;
  int mLabelJustify = 0; // 0 centred, 1 right, else left
  std::unique_ptr<Font> mFont;
  Image* mButtonImage = nullptr;
  Image* mOverImage = nullptr;
  Image* mDownImage = nullptr;
  Image* mDisabledImage = nullptr;
  Rect mNormalRect;
  Rect mOverRect;
  Rect mDownRect;
  Rect mDisabledRect;
  bool mInverted = false;
  bool mNoDraw = false;
  bool mNoFrame = false;
  bool mTextShadow = false;
  ButtonListener* mListener;
  int mImageFade = 255; // anything but 255 tints the images by 255 - fade

protected:
  // The default font when none was given: a system font of that face and size.
  void EnsureFont(int pointSize, int charSet);
  bool HasOverLook() const { return mOverImage || mOverRect.mWidth != 0; }
  bool HasDownLook() const { return mDownImage || mDownRect.mWidth != 0; }
  bool HasDisabledLook() const { return mDisabledImage || mDisabledRect.mWidth != 0; }
  bool HasNormalLook() const { return mButtonImage || mNormalRect.mWidth != 0; }
  WidgetHost* App() const;
};

} // namespace Lark
