#include "game/base/GameHelpers.h"

#include "tests/game/base/FakeGameHost.h"

#include <gtest/gtest.h>

namespace {

TEST(PointInRectTest, AllFourEdgesBelongToTheRectangle) {
  struct Case {
    float px, py;
    bool inside;
  } cases[] = {
      {10.0f, 10.0f, true},  {15.0f, 15.0f, true},   {15.0f, 10.0f, true},
      {10.0f, 15.0f, true},  {12.5f, 12.5f, true},   {15.01f, 12.0f, false},
      {9.99f, 12.0f, false}, {12.0f, 15.01f, false}, {12.0f, 9.99f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointInRect(10, 10, 5, 5, c.px, c.py), c.inside) << c.px << "," << c.py;
}

TEST(PointInRectTest, FindsNothingWhileTheWindowIsInactive) {
  gametest::FakeGameHost host;
  EXPECT_TRUE(PointInRect(10, 10, 5, 5, 12.0f, 12.0f));
  host.mActive = false;
  EXPECT_FALSE(PointInRect(10, 10, 5, 5, 12.0f, 12.0f));
  host.mActive = true;
  EXPECT_TRUE(PointInRect(10, 10, 5, 5, 15.0f, 15.0f));
}

TEST(LerpRoundedTest, RoundsHalfUpToTwoDecimals) {
  EXPECT_FLOAT_EQ(LerpRounded(0, 600, 0.5f, 1.0f, 300), 0.75f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 1, 0, 1, 0.745f), 0.75f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 1, 0, 1, 0.744f), 0.74f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 600, 0.5f, 1.0f, 0), 0.5f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 600, 0.5f, 1.0f, 600), 1.0f);
  EXPECT_FLOAT_EQ(LerpRounded(0, 10, 1, 0, 5), 0.5f);
  // A degenerate line gives its one value instead of a division by zero.
  EXPECT_FLOAT_EQ(LerpRounded(5, 5, 0.3f, 0.9f, 7), 0.3f);
}

TEST(DirectionAngleTest, ScreenDirectionsInDegrees) {
  struct Case {
    float dx, dy, angle;
  } cases[] = {
      {0, 0, -1}, {1, 0, 0},    {0, 1, 90},    {-1, 0, 180}, {0, -1, 270},
      {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DirectionAngle(c.dx, c.dy), c.angle, 1e-3) << c.dx << "," << c.dy;
  const float almostFull = DirectionAngle(1.0f, -1e-7f);
  EXPECT_GE(almostFull, 0.0f);
  EXPECT_LT(almostFull, 360.0f);
}

TEST(ParsePointTest, CommaSeparatedWholeNumbers) {
  struct Case {
    const char* text;
    float first, second;
  } cases[] = {
      {"12,34", 12, 34}, {"5,x", 5, 0},
      {"12", -1, 12},    {"1,2,3", 2, 3},
      {"1.5,2", 1, 2},   {"-7, 8", -7, 8},
      {"", -1, 0},       {",", 0, 0},
      {"+3,-4", 3, -4},  {"99999999999,1", 2147483647.0f, 1},
  };
  for (const Case& c : cases) {
    const auto [first, second] = ParsePoint(c.text);
    EXPECT_FLOAT_EQ(first, c.first) << c.text;
    EXPECT_FLOAT_EQ(second, c.second) << c.text;
  }
}

TEST(ParseTripleTest, KeepsTheCallersValueTheLastTextAndTheNumber) {
  ParsedTriple t = ParseTriple(7, "3,Hello,15");
  EXPECT_EQ(t.mValue, 7);
  EXPECT_EQ(t.mText, "Hello");
  EXPECT_EQ(t.mNumber, 15);

  t = ParseTriple(1, "Name,x");
  EXPECT_EQ(t.mText, "Name");
  EXPECT_EQ(t.mNumber, 0);

  t = ParseTriple(2, "a,b,c,-4");
  EXPECT_EQ(t.mText, "c");
  EXPECT_EQ(t.mNumber, -4);
}

TEST(ParseDecimalTest, ReadsLikeTheRuntime) {
  EXPECT_EQ(ParseDecimal("  42abc"), 42);
  EXPECT_EQ(ParseDecimal("-0012"), -12);
  EXPECT_EQ(ParseDecimal("abc"), 0);
  EXPECT_EQ(ParseDecimal("-"), 0);
  EXPECT_EQ(ParseDecimal("-99999999999"), -2147483647 - 1);
}

} // namespace
