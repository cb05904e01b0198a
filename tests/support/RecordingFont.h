// A font of fixed metrics that measures every character as mCharWidth pixels and records
// each draw with its position translated by the drawing context, its colour and its clip.
#pragma once

#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"

#include <memory>
#include <string>
#include <vector>

namespace Lark {

class RecordingFont : public Font {
public:
  struct Draw {
    std::string text;
    int x;
    int y;
    Color color;
    Rect clip;
    bool operator==(const Draw&) const = default;
  };

  // Ascent 8, height 10 and ten pixels a character unless a test sets otherwise.
  explicit RecordingFont(int charWidth = 10, int ascent = 8, int height = 10)
      : mCharWidth(charWidth) {
    mAscent = ascent;
    mHeight = height;
  }

  int MeasureString(const std::string& text) override {
    int width = 0;
    for (char ch : text)
      width += ch == mZeroWidthChar ? 0 : mCharWidth;
    return width;
  }
  void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                  const Rect& clip) override {
    mDraws->push_back(
        {text, static_cast<int>(x + g->mTransX), static_cast<int>(y + g->mTransY), color, clip});
  }
  // Clones share the draw log, so a test sees what a widget's own copy drew.
  std::unique_ptr<Font> Clone() override { return std::make_unique<RecordingFont>(*this); }

  int mCharWidth;
  char mZeroWidthChar = '\x01'; // a character the font cannot draw
  std::shared_ptr<std::vector<Draw>> mDraws = std::make_shared<std::vector<Draw>>();
};

} // namespace Lark
