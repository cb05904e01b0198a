// Free helpers shared by the game's data loaders, boards and screens.
#pragma once

#include <string>
#include <utility>

namespace Lark {
class Graphics;
class Image;
struct Rect;
} // namespace Lark

// Draws the source part of the image into the destination rectangle, as
// Graphics::DrawImage(image, dest, source) does. When the rectangle has the source's size and
// the image is drawn untinted there is nothing to resample: the plain blit draws it, at a
// fraction of the stretching blitter's cost (the room's layers and machines are drawn at
// their own size every frame).
void DrawImageFitted(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& dest,
                     const Lark::Rect& source);
// True when the image drawn untinted at its own size with its corner at (x, y) hides the
// whole width x height area from (0, 0): an opaque memory image reaching over all of it.
// A screen drawn from such a picture needs no fill beneath it.
bool CoversOpaquely(Lark::Image* image, int x, int y, int width, int height);
// The cel (counted along the rows of the image's cel grid) into the rectangle, as
// Graphics::DrawImageCell does, by way of DrawImageFitted. Nothing for a cel outside the grid.
void DrawImageCellFitted(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& dest, int cel);

// True when (px, py) lies in the rectangle, all four edges included; always false while the
// application's window is inactive, so hovering and clicking do nothing in the background.
bool PointInRect(int x, int y, int width, int height, float px, float py);

// The value at x on the line through (x0, y0) and (x1, y1), rounded half up to two
// decimals (the depth scale of objects between y = 600 and y = 0). y0 when x0 == x1.
float LerpRounded(float x0, float x1, float y0, float y1, float x);

// The direction of (dx, dy) in screen coordinates (y down) in degrees, 0 <= angle < 360;
// -1 for the zero vector.
float DirectionAngle(float dx, float dy);

// "x,y" as two whole numbers: each comma reads the text before it into the first value
// (so the last comma wins), the rest is the second value. No comma gives (-1, value).
std::pair<float, float> ParsePoint(const std::string& text);

struct ParsedTriple {
  int mValue = 0;    // the caller's value
  std::string mText; // the text between the last two commas
  int mNumber = 0;   // the whole number after the last comma
};

// "a,text,n": the text field is the part before the last comma (after the one before it),
// the number what follows the last comma; the first field is the caller's value.
ParsedTriple ParseTriple(int value, const std::string& text);

// A decimal integer as the C runtime reads one: leading blanks, an optional sign, the
// leading digits; 0 when there are none. Values beyond int saturate.
int ParseDecimal(const std::string& text);
