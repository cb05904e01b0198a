// The framework's picture: a size, a cel grid for sprite sheets, optional animation, and the
// drawing operations through which everything is drawn onto it. Drawing always goes into
// this image (the destination); the source is an argument. The base class builds outlines
// and spans from FillRect; every other operation does nothing until a derived class
// supplies it, so a plain Image is a valid, empty destination.
#pragma once

#include "lark/graphics/AnimInfo.h"
#include "lark/graphics/Color.h"
#include "lark/graphics/DrawMode.h"
#include "lark/graphics/Rect.h"
#include "lark/graphics/Transform3x3.h"
#include "lark/swtri/TriVertex.h"

#include <memory>

namespace Lark {

class Image {
public:
  Image() = default;
  // Copies the size and cel grid and deep-copies the animation record.
  Image(const Image& other);
  Image& operator=(const Image&) = delete;
  virtual ~Image() = default;

  // The system's shared empty image (0 x 0): drawing into it does nothing.
  static Image& GetEmptyImage();

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  // Takes the cel grid and a deep copy of the animation record (or none); size and pixels
  // stay.
  void CopyAttributes(const Image& other);

  // False: no hardware fill took place.
  virtual bool FillPolygonHardware(const Point* vertices, int count, const Rect& clip,
                                   const Color& color, DrawMode mode, int offsetX, int offsetY);
  virtual void FillRect(const Rect& rect, const Color& color, DrawMode mode);
  // Outline covering width + 1 by height + 1 pixels, as four FillRect calls.
  virtual void DrawRect(const Rect& rect, const Color& color, DrawMode mode);
  virtual void ClearRect(const Rect& rect);
  virtual void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                        DrawMode mode);
  // One FillRect per span.
  virtual void FillSpans(const Span* spans, int count, const Color& color, DrawMode mode);
  virtual void Blit(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                    DrawMode mode);
  virtual void BlitAtFloat(Image* source, float x, float y, const Rect& sourceRect,
                           const Rect& clip, const Color& color, DrawMode mode);
  // The centre is relative to the source rectangle and lands at (x + centreX, y + centreY).
  virtual void BlitRotated(Image* source, float x, float y, const Rect& sourceRect,
                           const Rect& clip, const Color& color, DrawMode mode, double angle,
                           float centreX, float centreY);
  virtual void BlitStretched(Image* source, const Rect& destRect, const Rect& sourceRect,
                             const Rect& clip, const Color& color, DrawMode mode, bool unfiltered);
  virtual void BlitTransformed(Image* source, float x, float y, const Transform3x3& transform,
                               const Rect& clip, const Color& color, DrawMode mode,
                               const Rect& sourceRect, bool bilinear);
  virtual void BlitTriangles(Image* source, const TriVertex (*triangles)[3], int count,
                             const Rect& clip, const Color& color, DrawMode mode, float offsetX,
                             float offsetY, bool bilinear);
  virtual void BlitMirrored(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                            DrawMode mode);
  virtual void BlitStretchedMirrored(Image* source, const Rect& destRect, const Rect& sourceRect,
                                     const Rect& clip, const Color& color, DrawMode mode,
                                     bool unfiltered);

  int mWidth = 0;
  int mHeight = 0;
  int mNumRows = 1;
  int mNumCols = 1;
  std::unique_ptr<AnimInfo> mAnimInfo; // present only for animated images
};

} // namespace Lark
