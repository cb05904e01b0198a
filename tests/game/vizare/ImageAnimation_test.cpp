#include "game/vizare/ImageAnimation.h"

#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/ScaledImageCache.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A strip of `count` cels, each 10 wide and 20 high.
struct StripFixture {
  explicit StripFixture(int count) {
    strip.mWidth = 10;
    strip.mHeight = 20 * count;
    screen.SetName(&strip, "strip");
    animation.mImage = &strip;
    animation.mCount = count;
  }
  std::vector<std::string> Draw() {
    screen.mCalls.clear();
    Lark::Graphics g(&screen);
    animation.Draw(&g);
    return screen.mCalls;
  }

  Lark::Image strip;
  Lark::RecordingImage screen{800, 600};
  ImageAnimation animation;
};

bool Contains(const std::string& call, const std::string& part) {
  return call.find(part) != std::string::npos;
}

TEST(ImageAnimationTest, FramesCountUpFromTheBottomCelAndWrap) {
  StripFixture f(3);
  f.animation.mAnimKind = "curved";
  f.animation.mCurve = {{5, 7}, {5, 7}};
  f.animation.mPeriod = 100;
  f.animation.mTiming = 0.25f;
  // Cel source rows from the top: frame 0 is the bottom cel (y 40), then 20, then 0, then 0
  // again after the wrap.
  const char* expectedSource[] = {"src=0,40,10,20", "src=0,20,10,20", "src=0,0,10,20",
                                  "src=0,40,10,20"};
  for (int step = 0; step < 4; ++step) {
    auto calls = f.Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Contains(calls[0], expectedSource[step])) << step << ": " << calls[0];
    // A timer that only reaches the timing does not step; one past it does.
    f.animation.Update(0.25f);
    EXPECT_EQ(f.animation.mFrame, step % 3);
    f.animation.Update(0.01f);
  }
}

TEST(ImageAnimationTest, CurvedMovesAlongItsPathAndRestartsAfterItsPeriod) {
  StripFixture f(2);
  f.animation.mAnimKind = "curved";
  f.animation.mCurve = {{0, 0}, {40, 0}, {40, 60}};
  f.animation.mPathLength = 100;
  f.animation.mPeriod = 10;
  f.animation.mTiming = 100;
  f.animation.mElapsed = 2.5f;
  auto calls = f.Draw();
  ASSERT_EQ(calls.size(), 1u);
  // At its own size the cel is drawn with the plain blit.
  EXPECT_TRUE(Contains(calls[0], "Blit strip 25,0 src=0,20,10,20")) << calls[0];

  // Into the second segment, with the view's offset and scale.
  f.animation.mElapsed = 7;
  f.animation.mOffsetX = 100;
  f.animation.mOffsetY = 200;
  f.animation.mScaleX = 0.5f;
  f.animation.mScaleY = 2.0f;
  calls = f.Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(Contains(calls[0], "dst=120,260,5,40")) << calls[0];

  // Past the period the run starts again from 0, not from the excess.
  f.animation.mElapsed = 9.9f;
  f.animation.Update(0.5f);
  EXPECT_EQ(f.animation.mElapsed, 0.0f);

  // A path of two equal points stands at the point, rounded.
  f.animation.mCurve = {{3.6f, 4.4f}, {3.6f, 4.4f}};
  f.animation.mOffsetX = f.animation.mOffsetY = 0;
  f.animation.mScaleX = f.animation.mScaleY = 1;
  calls = f.Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(Contains(calls[0], "Blit strip 4,4 src=0,20,10,20")) << calls[0];

  // Past the end of the path, or with one point, nothing is drawn.
  f.animation.mCurve = {{0, 0}, {10, 0}};
  f.animation.mElapsed = 5;
  EXPECT_TRUE(f.Draw().empty());
  f.animation.mCurve = {{0, 0}};
  f.animation.mElapsed = 0;
  EXPECT_TRUE(f.Draw().empty());
}

TEST(ImageAnimationTest, RotatedSwingsThroughThreeArcs) {
  StripFixture f(1);
  f.animation.mAnimKind = "rotated";
  f.animation.mCurve = {{100, 50}, {7, 3}, {10, 0}};
  f.animation.mPeriod = 4;
  const double quarter = 10 * 0.017444444444444446 / 4;
  const struct {
    float elapsed;
    double angle;
  } cases[] = {{0, quarter}, {1, 0}, {2, -quarter}, {3, 0}};
  for (const auto& c : cases) {
    f.animation.mElapsed = c.elapsed;
    EXPECT_NEAR(f.animation.RotatedAngle(), c.angle, 1e-6) << c.elapsed;
  }
  f.animation.mElapsed = 0;
  auto calls = f.Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(Contains(calls[0], "BlitRotated strip 100,50 src=0,0,10,20")) << calls[0];
  EXPECT_TRUE(Contains(calls[0], "centre=7,3")) << calls[0];

  // The rest angle is added; two or four points draw nothing.
  f.animation.mCurve[2].mY = 90;
  EXPECT_NEAR(f.animation.RotatedAngle(), quarter + 90 * 0.017444444444444446, 1e-6);
  f.animation.mCurve = {{100, 50}, {7, 3}};
  EXPECT_TRUE(f.Draw().empty());
  f.animation.mCurve = {{100, 50}, {7, 3}, {10, 0}, {1, 1}};
  EXPECT_TRUE(f.Draw().empty());
}

TEST(ImageAnimationTest, DoorOpensAndClosesOncePerRun) {
  StripFixture f(5);
  f.animation.mAnimKind = "door";
  f.animation.mCurve = {{30, 40}};
  f.animation.mPeriod = 2;
  f.animation.mTiming = 0.2f;
  // At rest nothing moves.
  f.animation.Update(1);
  EXPECT_EQ(f.animation.mFrame, 0);

  f.animation.mElapsed = f.animation.mPeriod;
  int highest = 0;
  for (int step = 0; step < 210; ++step) {
    f.animation.Update(0.01f);
    highest = std::max(highest, f.animation.mFrame);
  }
  EXPECT_EQ(highest, 4);
  EXPECT_EQ(f.animation.mFrame, 0);
  EXPECT_EQ(f.animation.mElapsed, 0.0f);
  auto calls = f.Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(Contains(calls[0], "Blit strip 30,40 src=0,80,10,20")) << calls[0];
}

TEST(ImageAnimationTest, DaylightFadesTheNextCelInOverEachHalfOfTheDay) {
  StripFixture f(3);
  f.animation.mAnimKind = "daylight";
  f.animation.mCurve = {{0, 0}};
  f.animation.mPeriod = 120;
  f.animation.mTiming = 60;
  const struct {
    float until;
    const char* under;
    const char* over;
    int alpha;
  } cases[] = {{30, "src=0,40,10,20", "src=0,20,10,20", 127},
               {90, "src=0,20,10,20", "src=0,0,10,20", 127},
               {130, "src=0,20,10,20", "src=0,0,10,20", 254}};
  for (const auto& c : cases) {
    while (f.animation.mElapsed < c.until - 0.001f)
      f.animation.Update(5);
    auto calls = f.Draw();
    ASSERT_EQ(calls.size(), 2u) << c.until;
    EXPECT_TRUE(Contains(calls[0], c.under)) << calls[0];
    EXPECT_TRUE(Contains(calls[0], "c=255,255,255,255")) << calls[0];
    EXPECT_TRUE(Contains(calls[1], c.over)) << calls[1];
    EXPECT_TRUE(Contains(calls[1], "c=255,255,255," + std::to_string(c.alpha))) << calls[1];
  }
}

TEST(ImageAnimationTest, TintedDrawsTakeTheAlphaAndRestoreTheColour) {
  StripFixture f(1);
  f.animation.mAnimKind = "door";
  f.animation.mCurve = {{0, 0}};
  f.animation.mTinted = true;
  f.animation.mAlpha = 90;
  Lark::Graphics g(&f.screen);
  f.animation.Draw(&g);
  ASSERT_EQ(f.screen.mCalls.size(), 1u);
  EXPECT_TRUE(Contains(f.screen.mCalls[0], "c=255,255,255,90")) << f.screen.mCalls[0];
  EXPECT_FALSE(g.mTintImages);
  EXPECT_EQ(g.GetColor().mAlpha, 255);
}

TEST(ImageAnimationTest, EmptyStripsAndMissingPeriodsAreHarmless) {
  // No cels: updates keep frame 0 and nothing is drawn (no division by zero).
  for (const char* kind : {"curved", "door", "daylight"}) {
    StripFixture f(0);
    f.animation.mAnimKind = kind;
    f.animation.mCurve = {{0, 0}, {10, 0}};
    if (std::string(kind) != "curved")
      f.animation.mCurve.pop_back();
    f.animation.mPeriod = 1;
    f.animation.mElapsed = 0.5f;
    for (int i = 0; i < 5; ++i)
      f.animation.Update(0.3f);
    EXPECT_EQ(f.animation.mFrame, std::string(kind) == "daylight" ? 1 : 0) << kind;
    EXPECT_TRUE(f.Draw().empty()) << kind;
  }
  // A single cel has no next cel to fade in.
  StripFixture one(1);
  one.animation.mAnimKind = "daylight";
  one.animation.mCurve = {{0, 0}};
  EXPECT_EQ(one.Draw().size(), 1u);
  // No period: a curved image stays at its start, a rotated one at its rest angle.
  StripFixture still(1);
  still.animation.mAnimKind = "curved";
  still.animation.mCurve = {{4, 6}, {50, 6}};
  still.animation.mPathLength = 46;
  still.animation.mElapsed = 3;
  auto calls = still.Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(Contains(calls[0], "Blit strip 4,6 ")) << calls[0];
  still.animation.mAnimKind = "rotated";
  still.animation.mCurve = {{0, 0}, {0, 0}, {10, 45}};
  EXPECT_NEAR(still.animation.RotatedAngle(), 45 * 0.017444444444444446, 1e-9);
  // An unknown kind neither moves nor draws; no image draws nothing.
  still.animation.mAnimKind = "spinning";
  still.animation.Update(1);
  EXPECT_EQ(still.animation.mElapsed, 3.0f);
  EXPECT_TRUE(still.Draw().empty());
  still.animation.mAnimKind = "curved";
  still.animation.mImage = nullptr;
  EXPECT_TRUE(still.Draw().empty());
}

// Three 12 x 8 cels of clear, opaque and part-covered pixels.
std::vector<uint32_t> DaylightCels(uint32_t salt) {
  std::vector<uint32_t> pixels(12 * 24);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t alpha = i % 7 == 0 ? 0 : i % 5 == 0 ? 40 + uint32_t(i % 180) : 255;
    pixels[i] = alpha << 24 | ((uint32_t(i) * 2654435761u + salt * 977u) & 0xFFFFFF);
  }
  return pixels;
}

// The cross-fade is drawn from a picture composed once; after each change of what it shows
// the animation draws what a new animation in the same state draws, and unchanged it draws
// from the same picture without composing it again.
TEST(ImageAnimationTest, DaylightCrossFadeIsComposedAgainWhenWhatItShowsChanges) {
  Lark::MemoryImage strip(nullptr), other(nullptr);
  strip.SetBits(DaylightCels(1).data(), 12, 24);
  other.SetBits(DaylightCels(2).data(), 12, 24);
  ImageAnimation kept;
  kept.mImage = &strip;
  kept.mCount = 3;
  kept.mAnimKind = "daylight";
  kept.mCurve = {{5, 4}};
  kept.mPeriod = 100;
  kept.mTiming = 50;
  kept.mFrameTimer = 20;
  Lark::Color tint = Lark::Color::White;
  auto drawn = [&tint](const ImageAnimation& animation) {
    std::vector<uint32_t> pixels(30 * 20);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000u | uint32_t(i * 40503u);
    Lark::MemoryImage screen(nullptr);
    screen.SetBits(pixels.data(), 30, 20);
    // Scaled cels are stretched afresh each time, not from copies kept by earlier draws.
    Lark::ScaledImageCache::Shared().Clear();
    Lark::Graphics g(&screen);
    g.SetTintImages(!(tint == Lark::Color::White));
    g.SetColor(tint);
    animation.Draw(&g);
    EXPECT_FALSE(g.mTintImages);
    EXPECT_EQ(g.GetColor(), Lark::Color::White);
    const uint32_t* bits = screen.GetBits();
    return std::vector<uint32_t>(bits, bits + pixels.size());
  };
  auto fresh = [&kept] {
    auto animation = std::make_unique<ImageAnimation>();
    animation->mImage = kept.mImage;
    animation->mCount = kept.mCount;
    animation->mAnimKind = kept.mAnimKind;
    animation->mCurve = kept.mCurve;
    animation->mPeriod = kept.mPeriod;
    animation->mTiming = kept.mTiming;
    animation->mFrameTimer = kept.mFrameTimer;
    animation->mFrame = kept.mFrame;
    animation->mScaleX = kept.mScaleX;
    return animation;
  };

  drawn(kept);
  const Lark::MemoryImage* picture = kept.CrossFadePicture();
  ASSERT_NE(picture, nullptr);
  const int changeCount = picture->GetChangeCount();
  drawn(kept);
  EXPECT_EQ(kept.CrossFadePicture(), picture);
  EXPECT_EQ(picture->GetChangeCount(), changeCount) << "composed again without a change";

  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"alpha", [&] { kept.mFrameTimer = 41; }},
      {"frame", [&] { kept.mFrame = 1; }},
      {"tint as the colour stands", [&] { tint = Lark::Color(200, 120, 60, 170); }},
      {"no tint", [&] { tint = Lark::Color::White; }},
      {"pixels", [&] { strip.SetBits(DaylightCels(3).data(), 12, 24); }},
      {"picture", [&] { kept.mImage = &other; }},
      {"scaled cels", [&] { kept.mScaleX = 2; }},
      {"at its own size again", [&] { kept.mScaleX = 1; }},
  };
  for (const auto& c : changes) {
    const std::vector<uint32_t> before = drawn(kept);
    c.change();
    EXPECT_EQ(drawn(kept), drawn(*fresh())) << c.what;
    EXPECT_NE(drawn(kept), before) << c.what << " did not change the drawing";
  }

  // At alpha 0 the next cel shows nothing: the current cel alone is drawn.
  kept.mFrameTimer = 0;
  ImageAnimation under;
  under.mCount = 1;
  under.mAnimKind = "door";
  under.mCurve = kept.mCurve;
  Lark::MemoryImage cel(nullptr);
  cel.SetBits(DaylightCels(2).data() + 12 * 8 * (kept.mCount - 1 - kept.mFrame), 12, 8);
  under.mImage = &cel;
  EXPECT_EQ(drawn(kept), drawn(under));
}

} // namespace
