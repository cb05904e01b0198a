/*
 * Matrix operations on a row-major 3x3 float matrix. Translate, Rotate and Scale each build a step
 * matrix from the identity and multiply it on the left, so the newest step applies last to a
 * point.
 */
#include "lark/graphics/Transform3x3.h"

#include <cmath>

namespace Lark {

void Transform3x3::LoadIdentity() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      mMatrix[i][j] = i == j ? 1.0f : 0.0f;
}

// Row-by-column product: result[i][j] sums row i of this times column j of other.
Transform3x3 Transform3x3::Multiply(const Transform3x3& other) const {
  Transform3x3 result;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 3; ++k)
        sum += mMatrix[i][k] * other.mMatrix[k][j];
      result.mMatrix[i][j] = sum;
    }
  return result;
}

FPoint Transform3x3::TransformPoint(const FPoint& point) const {
  return FPoint(mMatrix[0][0] * point.mX + mMatrix[0][1] * point.mY + mMatrix[0][2],
                mMatrix[1][0] * point.mX + mMatrix[1][1] * point.mY + mMatrix[1][2]);
}

std::array<float, 3> Transform3x3::TransformVector(float x, float y, float z) const {
  std::array<float, 3> result;
  for (int i = 0; i < 3; ++i)
    result[i] = mMatrix[i][0] * x + mMatrix[i][1] * y + mMatrix[i][2] * z;
  return result;
}

// After Scale(2, 2), Translate(10, 0) maps (1, 0) to (12, 0).
void Transform3x3::Translate(float tx, float ty) {
  Transform3x3 step;
  step.mMatrix[0][2] = tx;
  step.mMatrix[1][2] = ty;
  *this = step.Multiply(*this);
}

// With angle pi/2, (1, 0) goes to (0, -1).
void Transform3x3::Rotate(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  Transform3x3 step;
  step.mMatrix[0][0] = c;
  step.mMatrix[0][1] = s;
  step.mMatrix[1][0] = -s;
  step.mMatrix[1][1] = c;
  *this = step.Multiply(*this);
}

void Transform3x3::Scale(float sx, float sy) {
  Transform3x3 step;
  step.mMatrix[0][0] = sx;
  step.mMatrix[1][1] = sy;
  *this = step.Multiply(*this);
}

} // namespace Lark
