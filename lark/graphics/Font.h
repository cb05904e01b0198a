// The text interface: every piece of text is measured and drawn through a Font. Characters
// are single bytes. The base has zero metrics, measures everything as 0 and draws nothing;
// system fonts and image fonts supply the real work.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/Rect.h"

#include <memory>
#include <string>

namespace Lark {

class Graphics;

class Font {
public:
  virtual ~Font() = default;

  virtual int GetAscent() { return mAscent; }
  virtual int GetAscentPadding() { return mAscentPadding; }
  virtual int GetDescent() { return mHeight - mAscent; }
  virtual int GetHeight() { return mHeight; }
  virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
  virtual int GetLineSpacing() { return mHeight + mLineSpacingOffset; }

  virtual int MeasureString(const std::string& text) {
    (void)text;
    return 0;
  }
  virtual int MeasureChar(char ch) { return MeasureString(std::string(1, ch)); }
  // The previous character is ignored unless a font kerns.
  virtual int MeasureCharKerned(char ch, char previous) {
    (void)previous;
    return MeasureChar(ch);
  }
  // Draws the text with its baseline at y and its left edge at x, in g's (untranslated)
  // coordinates, in the colour and inside the clip rectangle g passes.
  virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                          const Rect& clip) {
    (void)g, (void)x, (void)y, (void)text, (void)color, (void)clip;
  }
  // A new font equal to this one; the caller owns it.
  virtual std::unique_ptr<Font> Clone() = 0;

  int mAscent = 0;
  int mAscentPadding = 0;
  int mHeight = 0;
  int mLineSpacingOffset = 0;
};

} // namespace Lark
