#include "lark/graphics/Color.h"
#include "lark/graphics/Rect.h"
#include "lark/graphics/Transform3x3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Lark {
namespace {

TEST(ColorTest, PackedValuesTreatAlphaZeroAsOpaque) {
  EXPECT_EQ(Color(0x80102030u), Color(16, 32, 48, 128));
  EXPECT_EQ(Color(0x00102030u), Color(16, 32, 48, 255));
  EXPECT_EQ(Color(0u), Color::Black);
  EXPECT_EQ(Color(), Color::Black);
  EXPECT_EQ(Color(1, 2, 3).mAlpha, 255);
  EXPECT_EQ(Color(16, 32, 48, 128).ToInt(), 0x80102030u);
}

TEST(ColorTest, CopiesKeepAlphaAndOpaqueDropsIt) {
  const Color translucent(10, 20, 30, 40);
  const Color copy = translucent;
  EXPECT_EQ(copy, translucent);
  EXPECT_EQ(Color::Opaque(translucent), Color(10, 20, 30, 255));
}

TEST(ColorTest, WhiteComparesAllFourChannels) {
  EXPECT_EQ(Color(255, 255, 255), Color::White);
  EXPECT_NE(Color(255, 255, 255, 254), Color::White);
  EXPECT_NE(Color(255, 255, 254, 255), Color::White);
}

TEST(RectTest, IntersectionKeepsTouchingEdgesAndZeroesNegativeSizes) {
  const struct {
    Rect a, b, expected;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
      {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},
      {{5, 5, 10, 10}, {0, 0, 8, 100}, {5, 5, 3, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{0, 0, 10, 10}, {0, 12, 10, 10}, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {3, 3, -1, 4}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Intersection(c.b), c.expected) << c.b.mX << "," << c.b.mY;
    EXPECT_EQ(c.b.Intersection(c.a), c.expected) << c.b.mX << "," << c.b.mY;
  }
}

TEST(RectTest, FloatIntersectionFollowsTheSameRules) {
  EXPECT_EQ(FRect(0, 0, 10, 10).Intersection(FRect(2.5, 0, 20, 5)), FRect(2.5, 0, 7.5, 5));
  EXPECT_EQ(FRect(0, 0, 10, 10).Intersection(FRect(10, 0, 5, 5)), FRect(10, 0, 0, 5));
  EXPECT_EQ(FRect(0, 0, 10, 10).Intersection(FRect(10.5, 0, 5, 5)), FRect());
}

void ExpectPoint(const FPoint& actual, float x, float y) {
  EXPECT_NEAR(actual.mX, x, 1e-6f);
  EXPECT_NEAR(actual.mY, y, 1e-6f);
}

TEST(Transform3x3Test, RotateTurnsCounterClockwiseOnScreen) {
  Transform3x3 rotate;
  rotate.Rotate(std::numbers::pi_v<float> / 2);
  ExpectPoint(rotate.TransformPoint(FPoint(1, 0)), 0, -1);
  ExpectPoint(rotate.TransformPoint(FPoint(0, 1)), 1, 0);

  Transform3x3 small;
  small.Rotate(0.3f);
  ExpectPoint(small.TransformPoint(FPoint(1, 0)), std::cos(0.3f), -std::sin(0.3f));
}

TEST(Transform3x3Test, StepsActAfterWhatTheMatrixAlreadyDoes) {
  // Turn about (10, 20) by a quarter, then move that centre to (100, 50).
  Transform3x3 m;
  m.Translate(-10, -20);
  m.Rotate(std::numbers::pi_v<float> / 2);
  m.Translate(100, 50);
  ExpectPoint(m.TransformPoint(FPoint(10, 20)), 100, 50);
  ExpectPoint(m.TransformPoint(FPoint(11, 20)), 100, 49);

  Transform3x3 scaled;
  scaled.Translate(1, 2);
  scaled.Scale(2, 3);
  ExpectPoint(scaled.TransformPoint(FPoint(0, 0)), 2, 6);
}

TEST(Transform3x3Test, MultiplyAndTheThirdRow) {
  Transform3x3 a;
  Transform3x3 b;
  float value = 1;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      a.mMatrix[i][j] = value;
      b.mMatrix[i][j] = 10 - value;
      value += 1;
    }
  const Transform3x3 p = a.Multiply(b);
  EXPECT_EQ(p.mMatrix[0][0], 1 * 9 + 2 * 6 + 3 * 3);
  EXPECT_EQ(p.mMatrix[1][2], 4 * 7 + 5 * 4 + 6 * 1);
  EXPECT_EQ(p.mMatrix[2][1], 7 * 8 + 8 * 5 + 9 * 2);

  // TransformPoint ignores the third row; TransformVector uses it.
  a.mMatrix[2][0] = a.mMatrix[2][1] = a.mMatrix[2][2] = 1;
  ExpectPoint(a.TransformPoint(FPoint(2, 3)), 1 * 2 + 2 * 3 + 3, 4 * 2 + 5 * 3 + 6);
  const auto v = a.TransformVector(2, 3, 1);
  EXPECT_EQ(v[0], 11);
  EXPECT_EQ(v[1], 29);
  EXPECT_EQ(v[2], 6);
}

} // namespace
} // namespace Lark
