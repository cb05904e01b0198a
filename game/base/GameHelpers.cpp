/*
 * Shared helpers: hit tests, rounded interpolation, direction angles, lenient parsing of numbers
 * in data-file text, and drawing whole images or grid cells into a rectangle, scaling only when
 * needed.
 */
#include "game/base/GameHelpers.h"

#include "game/base/GameHost.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/graphics/MemoryImage.h"

#include <climits>
#include <cmath>
#include <cstdint>

bool PointInRect(int x, int y, int width, int height, float px, float py) {
  // Without an application there is no window to be in the background.
  const GameHost* host = GetGameHost();
  // Edges count as inside, so (10,10,5,5) contains (15,15). While the window is in the background,
  // no point is inside.
  if (host && !host->IsWindowActive())
    return false;
  // Summed wide: a rectangle read from a file may reach the edge of the int range.
  return float(x) <= px && px <= float(int64_t(x) + width) && float(y) <= py &&
         py <= float(int64_t(y) + height);
}

float LerpRounded(float x0, float x1, float y0, float y1, float x) {
  // Equal x values would divide by zero, so the result is then y0. The result is rounded to
  // hundredths: (0,10,0,1,5) gives 0.5.
  long double v = y0;
  if (x1 != x0)
    v = (long double)y0 + ((long double)y1 - y0) / ((long double)x1 - x0) * ((long double)x - x0);
  return float(std::floor(v * 100.0L + 0.5L) * 0.01L);
}

float DirectionAngle(float dx, float dy) {
  // Degrees in 0..360, or -1 for the zero vector. dx -1, dy 0 gives 180; dx 1, dy -1 gives -45 +
  // 360 = 315.
  if (dx == 0.0f) {
    if (dy > 0.0f)
      return 90.0f;
    if (dy < 0.0f)
      return 270.0f;
    return -1.0f;
  }
  const float a = std::atan(dy / dx) * 57.29578f;
  float angle = a + 180.0f;
  if (dx > 0.0f)
    angle = dy >= 0.0f ? a : a + 360.0f;
  // A tiny negative angle rounds up to 360, which is 0.
  return angle >= 360.0f ? 0.0f : angle;
}

int ParseDecimal(const std::string& text) {
  size_t i = 0;
  // Skips leading whitespace and takes one sign. It then reads digits up to the first other
  // character and yields 0 when there are none.
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at INT_MAX + 1 lets -2147483648 come out exact. A larger positive value returns
    // INT_MAX, and a larger negative one INT_MIN.
    if (value > (long long)INT_MAX + 1)
      value = (long long)INT_MAX + 1;
  }
  if (negative)
    value = -value;
  if (value > INT_MAX)
    return INT_MAX;
  return int(value);
}

std::pair<float, float> ParsePoint(const std::string& text) {
  // Splits at the last comma: "3,4" gives (3, 4), "1,2,3" gives (2, 3), and text without a comma
  // gives (-1, value).
  float first = -1.0f;
  std::string buffer;
  for (char c : text) {
    if (c == ',') {
      first = float(ParseDecimal(buffer));
      buffer.clear();
    } else {
      buffer += c;
    }
  }
  return {first, float(ParseDecimal(buffer))};
}

ParsedTriple ParseTriple(int value, const std::string& text) {
  ParsedTriple result;
  result.mValue = value;
  std::string buffer;
  // mText takes the segment before the last comma, or stays empty when there is none; mNumber
  // takes the digits after it.
  for (char c : text) {
    if (c == ',') {
      result.mText = buffer;
      buffer.clear();
    } else {
      buffer += c;
    }
  }
  result.mNumber = ParseDecimal(buffer);
  return result;
}

void DrawImageFitted(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& dest,
                     const Lark::Rect& source) {
  if (!g || !image)
    return;
  // Equal sizes with no tint other than white use the plain unscaled draw; anything else goes
  // through the stretching overload.
  const bool untinted = !g->mTintImages || g->GetColor() == Lark::Color::White;
  if (untinted && dest.mWidth == source.mWidth && dest.mHeight == source.mHeight)
    g->DrawImage(image, dest.mX, dest.mY, source);
  else
    g->DrawImage(image, dest, source);
}

bool CoversOpaquely(Lark::Image* image, int x, int y, int width, int height) {
  auto* picture = dynamic_cast<Lark::MemoryImage*>(image);
  // True only for a MemoryImage that starts at or above-left of the origin, reaches width and
  // height, and has no transparent or partly transparent pixel.
  if (!picture || x > 0 || y > 0 || x + picture->GetWidth() < width ||
      y + picture->GetHeight() < height)
    return false;
  picture->UpdateOpacityFlags();
  return !picture->mHasTransparency && !picture->mHasPartialAlpha;
}

void DrawImageCellFitted(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& dest, int cel) {
  if (!image || image->mNumCols <= 0 || image->mNumRows <= 0 || cel < 0 ||
      cel >= image->mNumCols * image->mNumRows)
    return;
  // Cells are numbered row by row, so with 4 columns, cel 5 is column 1, row 1.
  const int celWidth = image->GetWidth() / image->mNumCols;
  const int celHeight = image->GetHeight() / image->mNumRows;
  DrawImageFitted(g, image, dest,
                  Lark::Rect(cel % image->mNumCols * celWidth, cel / image->mNumCols * celHeight,
                             celWidth, celHeight));
}
