// What surface images ask of the Direct3D path when they draw onto the display's draw surface
// in 3D mode. The Direct3D path implements it beside its set-up interface (D3DPath); tests
// record the calls with a fake. Every operation draws nothing by default.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/DrawMode.h"
#include "lark/graphics/Rect.h"
#include "lark/graphics/Transform3x3.h"
#include "lark/swtri/TriVertex.h"

namespace Lark {

class Image;

class D3DDrawPath {
public:
  virtual ~D3DDrawPath() = default;

  virtual void FillRect(const Rect&, const Color&, DrawMode) {}
  virtual void DrawLine(double, double, double, double, const Color&, DrawMode) {}
  // The points are moved by the offset; a null clip means none.
  virtual void FillPoly(const Point*, int, const Rect*, const Color&, DrawMode, int, int) {}
  virtual void Blit(Image*, float, float, const Rect&, const Color&, DrawMode, bool /*linear*/) {}
  virtual void BlitAtFloat(Image*, float, float, const Rect&, const Color&, const Rect& /*clip*/,
                           DrawMode) {}
  virtual void BlitMirrored(Image*, float, float, const Rect&, const Color&, DrawMode,
                            bool /*linear*/) {}
  virtual void BlitStretched(Image*, const Rect& /*dest*/, const Rect& /*source*/,
                             const Rect& /*clip*/, const Color&, DrawMode, bool /*unfiltered*/,
                             bool /*mirrored*/) {}
  virtual void BlitRotated(Image*, float, float, const Rect& /*clip*/, const Color&, DrawMode,
                           double /*angle*/, float, float, const Rect& /*source*/) {}
  virtual void BlitTransformed(Image*, const Rect* /*clip*/, const Color&, DrawMode,
                               const Rect& /*source*/, const Transform3x3&, bool /*linear*/, float,
                               float, bool /*centred*/) {}
  virtual void BlitTriangles(const TriVertex (*)[3], int, const Color&, DrawMode, Image*, float,
                             float, bool /*linear*/) {}
};

} // namespace Lark
