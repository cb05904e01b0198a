// The items of page descriptions: pictures and word-wrapped texts placed on the 800x600
// screen, as the page screens, the high-score screen and the level panels read them from
// their definition files. Plain values; the images belong to the resources.
#pragma once

#include <string>
#include <vector>

namespace Lark {
class Image;
}

// A picture drawn stretched to (x, y, w, h) in screen pixels.
struct ScreenImage {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  Lark::Image* image = nullptr;
};

// A text word-wrapped into (x, y, w, h), each line centred in the width; spacing is added to
// the font's line spacing while the text is drawn (the level panels fill and apply it).
struct ScreenText {
  std::string text;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int spacing = 0;
};

// One page: all its images, then all its texts, each list in file order (the drawing order).
struct ScreenPage {
  std::vector<ScreenImage> images;
  std::vector<ScreenText> texts;
};
