// Integer and floating rectangles, points and spans: plain values, compared field by field.
#pragma once

#include <algorithm>

namespace Lark {

// Covers x .. x + width - 1 and y .. y + height - 1; a width or height of 0 or less covers
// nothing.
struct Rect {
  constexpr Rect() = default;
  constexpr Rect(int x, int y, int width, int height)
      : mX(x), mY(y), mWidth(width), mHeight(height) {}

  // The common part. Rectangles that only touch give a width or height of 0 at their
  // meeting edge; only a negative width or height turns the result into (0, 0, 0, 0).
  constexpr Rect Intersection(const Rect& other) const {
    const int x = std::max(mX, other.mX);
    const int y = std::max(mY, other.mY);
    // The far edges are summed wide: a huge size must not wrap around. The result is no
    // wider than either rectangle, so it fits.
    const long long width =
        std::min<long long>((long long)mX + mWidth, (long long)other.mX + other.mWidth) - x;
    const long long height =
        std::min<long long>((long long)mY + mHeight, (long long)other.mY + other.mHeight) - y;
    if (width < 0 || height < 0)
      return Rect();
    return Rect(x, y, int(width), int(height));
  }

  // The smallest rectangle covering both; one that covers nothing adds nothing.
  constexpr Rect Union(const Rect& other) const {
    if (other.mWidth <= 0 || other.mHeight <= 0)
      return mWidth <= 0 || mHeight <= 0 ? Rect() : *this;
    if (mWidth <= 0 || mHeight <= 0)
      return other;
    const int x = std::min(mX, other.mX);
    const int y = std::min(mY, other.mY);
    return Rect(x, y, std::max(mX + mWidth, other.mX + other.mWidth) - x,
                std::max(mY + mHeight, other.mY + other.mHeight) - y);
  }

  constexpr bool operator==(const Rect& other) const = default;

  int mX = 0;
  int mY = 0;
  int mWidth = 0;
  int mHeight = 0;
};

// A rectangle in fractional coordinates, used where stretched drawing clips.
struct FRect {
  constexpr FRect() = default;
  constexpr FRect(double x, double y, double width, double height)
      : mX(x), mY(y), mWidth(width), mHeight(height) {}

  // As Rect::Intersection; on ties the other rectangle's value is taken.
  constexpr FRect Intersection(const FRect& other) const {
    const double x = mX > other.mX ? mX : other.mX;
    const double y = mY > other.mY ? mY : other.mY;
    const double right =
        mX + mWidth < other.mX + other.mWidth ? mX + mWidth : other.mX + other.mWidth;
    const double bottom =
        mY + mHeight < other.mY + other.mHeight ? mY + mHeight : other.mY + other.mHeight;
    if (right - x < 0.0 || bottom - y < 0.0)
      return FRect();
    return FRect(x, y, right - x, bottom - y);
  }

  constexpr bool operator==(const FRect& other) const = default;

  double mX = 0.0;
  double mY = 0.0;
  double mWidth = 0.0;
  double mHeight = 0.0;
};

struct Point {
  constexpr Point() = default;
  constexpr Point(int x, int y) : mX(x), mY(y) {}
  constexpr bool operator==(const Point& other) const = default;

  int mX = 0;
  int mY = 0;
};

struct FPoint {
  constexpr FPoint() = default;
  constexpr FPoint(float x, float y) : mX(x), mY(y) {}
  constexpr bool operator==(const FPoint& other) const = default;

  float mX = 0.0f;
  float mY = 0.0f;
};

// One horizontal run of pixels on row y from column x; y comes first in the record.
struct Span {
  int mY = 0;
  int mX = 0;
  int mWidth = 0;
};

} // namespace Lark
