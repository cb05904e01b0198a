// Free helpers shared by the game's data loaders, boards and screens.
#pragma once

#include <string>
#include <utility>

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
