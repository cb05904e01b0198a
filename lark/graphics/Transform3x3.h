// A row-major 3x3 matrix applied to column vectors. Translate, Rotate and Scale each act
// after what the matrix already does; the third row is carried along but never divides.
#pragma once

#include "lark/graphics/Rect.h"

#include <array>

namespace Lark {

class Transform3x3 {
public:
  // The identity.
  Transform3x3() { LoadIdentity(); }

  void LoadIdentity();
  // this x other.
  Transform3x3 Multiply(const Transform3x3& other) const;
  // (m00 x + m01 y + m02, m10 x + m11 y + m12).
  FPoint TransformPoint(const FPoint& point) const;
  // The three row products of (x, y, z).
  std::array<float, 3> TransformVector(float x, float y, float z) const;

  void Translate(float tx, float ty);
  // Radians; with y growing downwards a positive angle turns counter-clockwise on screen.
  void Rotate(float angle);
  void Scale(float sx, float sy);

  float mMatrix[3][3];
};

} // namespace Lark
