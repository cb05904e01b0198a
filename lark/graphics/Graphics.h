// The drawing context through which all drawing goes: a destination image plus a current
// state (translation, clip, colour, font, draw mode and flags) that every call applies
// before it hands the work to one drawing operation of the destination. Widgets push the
// state before changing it for their children and pop it afterwards.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/DrawMode.h"
#include "lark/graphics/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace Lark {

class Font;
class Image;

// The state of a drawing context, copied whole by the state stack.
struct GraphicsState {
  void CopyFrom(const GraphicsState& other) { *this = other; }

  Image* mDestImage = nullptr; // not owned; never null (the shared empty image stands in)
  float mTransX = 0.0f;
  float mTransY = 0.0f;
  Rect mClipRect;             // in destination pixels, already translated
  Color mColor{0, 0, 0, 255}; // fills, outlines, text, and image tint when mTintImages
  Font* mFont = nullptr;      // not owned; may be null
  DrawMode mDrawMode = DRAWMODE_NORMAL;
  bool mTintImages = false;
  bool mUnfilteredStretch = false; // stretched images use point sampling
  bool mInlineColorCodes = true;   // text interprets ^RRGGBB? codes
  bool mHardwareHint = false;      // set while 3D acceleration is on; not read here
};

class Graphics : public GraphicsState {
public:
  // A null destination stands for the shared empty image: the clip is empty and nothing is
  // ever drawn, which text measurement relies on.
  explicit Graphics(Image* destImage = nullptr);
  // The other context's current state, with an empty saved-state stack.
  Graphics(const Graphics& other);
  Graphics& operator=(const Graphics&) = delete;
  virtual ~Graphics() = default;

  // A new context copied from this one.
  std::unique_ptr<Graphics> Create() const;

  void PushState();
  // Restores the last pushed state; nothing on an empty stack.
  void PopState();

  void Translate(int dx, int dy);
  void IntersectClip(int x, int y, int width, int height);
  void SetColor(const Color& color) { mColor = color; }
  const Color& GetColor() const { return mColor; }
  void SetFont(Font* font) { mFont = font; }
  Font* GetFont() const { return mFont; }
  void SetDrawMode(DrawMode mode) { mDrawMode = mode; }
  void SetTintImages(bool tint) { mTintImages = tint; }
  void SetUnfilteredStretch(bool unfiltered) { mUnfilteredStretch = unfiltered; }
  void SetInlineColorCodes(bool on) { mInlineColorCodes = on; }
  void SetHardwareHint(bool hint) { mHardwareHint = hint; }

  // Nothing when the colour's alpha is 0.
  void FillRect(int x, int y, int width, int height);
  void FillRect(const Rect& rect) { FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
  // The outline covers width + 1 by height + 1 pixels.
  void DrawRect(int x, int y, int width, int height);
  void DrawRect(const Rect& rect) { DrawRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

  void DrawImage(Image* image, int x, int y);
  // Nothing when the source rectangle does not lie inside the image.
  void DrawImage(Image* image, int x, int y, const Rect& sourceRect);
  // Stretched to width x height.
  void DrawImage(Image* image, int x, int y, int width, int height);
  void DrawImage(Image* image, const Rect& destRect, const Rect& sourceRect);
  void DrawImageAtFloat(Image* image, float x, float y);
  // Rotated by angle radians (positive turns counter-clockwise on the screen) about a centre
  // relative to the source rectangle's corner; no source rectangle means the whole image,
  // and no centre means the middle of the source (integer halves).
  void DrawImageRotated(Image* image, float x, float y, double angle, float centreX, float centreY,
                        const Rect* sourceRect = nullptr);
  void DrawImageRotated(Image* image, float x, float y, double angle,
                        const Rect* sourceRect = nullptr);
  void DrawImageRotated(Image* image, int x, int y, double angle, int centreX, int centreY,
                        const Rect* sourceRect = nullptr);
  void DrawImageRotated(Image* image, int x, int y, double angle, const Rect* sourceRect = nullptr);
  // One cel of the image's grid stretched into destRect; a cel outside the grid draws
  // nothing.
  void DrawImageCell(Image* image, const Rect& destRect, int column, int row);
  void DrawImageCell(Image* image, const Rect& destRect, int celIndex);
  // A nine-slice box: corners unscaled, edges and centre tiled, never stretched.
  void DrawTiledBox(const Rect& sourceRect, const Rect& destRect, Image* image);
  void DrawTiledBox(const Rect& destRect, Image* image);

  // Baseline at y; nothing without a font.
  void DrawString(const std::string& text, int x, int y);

  // Text layout with inline colour codes ('^RRGGBB' plus one closing character sets the
  // colour, '^^' is a literal caret). Justification: -1 left, 0 centred, 1 right. All three
  // need a font; without one they draw nothing and return 0.

  // Draws (when draw is set) or measures the characters [offset, offset + length) in one
  // line; a negative length or one past the end means up to the end. Returns the width.
  int DrawStringAligned(const std::string& text, int x, int y, int width, int justification,
                        bool draw, int offset = 0, int length = -1);
  // Draws the text wrapped into the rectangle's width; returns the block's height. A line
  // spacing of -1 means the font's own. The colour is the same after the call as before.
  int DrawStringWrapped(const Rect& rect, const std::string& text, int lineSpacing = -1,
                        int justification = -1, int* maxLineWidth = nullptr);
  // What DrawStringWrapped would return for the width, without drawing.
  int MeasureWrappedHeight(int width, const std::string& text, int lineSpacing = -1,
                           int* maxLineWidth = nullptr) const;

private:
  // The image colour: the tint when images are tinted, else untinted white.
  Color ImageColor() const { return mTintImages ? mColor : Color::White; }
  int TranslateX(int x) const { return static_cast<int>(static_cast<float>(x) + mTransX); }
  int TranslateY(int y) const { return static_cast<int>(static_cast<float>(y) + mTransY); }

  std::vector<GraphicsState> mStateStack;
};

} // namespace Lark
