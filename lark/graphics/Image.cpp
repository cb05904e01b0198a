/*
 * Supplies the base drawing behaviour that every image inherits. Outlines and spans are reduced to
 * FillRect calls, so a derived image that overrides FillRect gets both for free. The remaining
 * operations are empty, and the hardware polygon fill reports false. Copying takes the size, the
 * cel grid and a separate animation record.
 */
#include "lark/graphics/Image.h"

namespace Lark {

// The animation record is cloned rather than shared, so the copy and the original each own and
// free their own record.
Image::Image(const Image& other)
    : mWidth(other.mWidth), mHeight(other.mHeight), mNumRows(other.mNumRows),
      mNumCols(other.mNumCols),
      mAnimInfo(other.mAnimInfo ? std::make_unique<AnimInfo>(*other.mAnimInfo) : nullptr) {}

Image& Image::GetEmptyImage() {
  // A function-local static: it is built on the first call, and every caller receives the same
  // object.
  static Image empty;
  return empty;
}

void Image::CopyAttributes(const Image& other) {
  mNumRows = other.mNumRows;
  mNumCols = other.mNumCols;
  // When the other image has no record, this image's own record is released as well.
  mAnimInfo = other.mAnimInfo ? std::make_unique<AnimInfo>(*other.mAnimInfo) : nullptr;
}

bool Image::FillPolygonHardware(const Point*, int, const Rect&, const Color&, DrawMode, int, int) {
  return false;
}

void Image::FillRect(const Rect&, const Color&, DrawMode) {}

void Image::DrawRect(const Rect& rect, const Color& color, DrawMode mode) {
  // Corners are drawn only by the top and bottom edges, and the sides start one row lower, so no
  // pixel is filled twice. For rect (10,20,5,3): the top edge covers x 10–15 at y 20, the bottom
  // edge does the same at y 23, and the sides cover x 10 and x 15 at y 21–22.
  FillRect(Rect(rect.mX, rect.mY, rect.mWidth + 1, 1), color, mode);
  FillRect(Rect(rect.mX, rect.mY + rect.mHeight, rect.mWidth + 1, 1), color, mode);
  FillRect(Rect(rect.mX, rect.mY + 1, 1, rect.mHeight - 1), color, mode);
  FillRect(Rect(rect.mX + rect.mWidth, rect.mY + 1, 1, rect.mHeight - 1), color, mode);
}

void Image::ClearRect(const Rect&) {}

void Image::DrawLine(double, double, double, double, const Color&, DrawMode) {}

void Image::FillSpans(const Span* spans, int count, const Color& color, DrawMode mode) {
  // A count of zero or less draws nothing.
  for (int i = 0; i < count; ++i)
    FillRect(Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1), color, mode);
}

void Image::Blit(Image*, int, int, const Rect&, const Color&, DrawMode) {}

void Image::BlitAtFloat(Image*, float, float, const Rect&, const Rect&, const Color&, DrawMode) {}

void Image::BlitRotated(Image*, float, float, const Rect&, const Rect&, const Color&, DrawMode,
                        double, float, float) {}

void Image::BlitStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, DrawMode,
                          bool) {}

void Image::BlitTransformed(Image*, float, float, const Transform3x3&, const Rect&, const Color&,
                            DrawMode, const Rect&, bool) {}

void Image::BlitTriangles(Image*, const TriVertex (*)[3], int, const Rect&, const Color&, DrawMode,
                          float, float, bool) {}

void Image::BlitMirrored(Image*, int, int, const Rect&, const Color&, DrawMode) {}

void Image::BlitStretchedMirrored(Image*, const Rect&, const Rect&, const Rect&, const Color&,
                                  DrawMode, bool) {}

} // namespace Lark
