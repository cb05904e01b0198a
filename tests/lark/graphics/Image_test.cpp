/*
 * Tests the Image base class and its AnimInfo record. A FillRecorder subclass overrides FillRect
 * to show how DrawRect and FillSpans break down into rectangle fills. Other tests cover the shared
 * empty image and how the copy constructor and CopyAttributes duplicate the animation record. The
 * last two check how AnimInfo::Compute builds frame maps, per-frame delays and total times, both
 * from a cel count and from a frame map supplied in advance.
 */
#include "lark/graphics/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lark {
namespace {

// Records the fills the base class builds its outlines and spans from.
class FillRecorder : public Image {
public:
  // Keeps each rectangle and mode in call order and drops the colour, so only geometry and mode
  // are checked.
  void FillRect(const Rect& rect, const Color&, DrawMode mode) override {
    mFills.push_back(rect);
    mModes.push_back(mode);
  }
  std::vector<Rect> mFills;
  std::vector<DrawMode> mModes;
};

TEST(ImageTest, DrawRectIsFourFillsReachingOnePixelOutside) {
  FillRecorder image;
  image.DrawRect(Rect(10, 20, 5, 3), Color::White, DRAWMODE_ADDITIVE);
  // For Rect(10, 20, 5, 3) the top and bottom rows are 6 wide and the bottom row sits at y 23. So
  // the bottom row and the right column at x 15 lie one pixel past the rectangle, and the side
  // columns cover only the inner rows 21 and 22.
  EXPECT_EQ(image.mFills,
            (std::vector<Rect>{{10, 20, 6, 1}, {10, 23, 6, 1}, {10, 21, 1, 2}, {15, 21, 1, 2}}));
  EXPECT_EQ(image.mModes, std::vector<DrawMode>(4, DRAWMODE_ADDITIVE));

  FillRecorder flat;
  flat.DrawRect(Rect(0, 0, 4, 0), Color::White, DRAWMODE_NORMAL);
  // With height 0 the side columns get height 0 - 1 = -1, and that value is passed on unclamped.
  EXPECT_EQ(flat.mFills[2].mHeight, -1);
  EXPECT_EQ(flat.mFills[3].mHeight, -1);
}

TEST(ImageTest, FillSpansFillsOneRowPerSpan) {
  FillRecorder image;
  const Span spans[] = {{4, 2, 7}, {5, 3, 1}};
  image.FillSpans(spans, 2, Color::Black, DRAWMODE_NORMAL);
  // Span {4, 2, 7} becomes row y 4, starting at x 2, 7 pixels wide and 1 high.
  EXPECT_EQ(image.mFills, (std::vector<Rect>{{2, 4, 7, 1}, {3, 5, 1, 1}}));
}

TEST(ImageTest, BaseOperationsDrawNothing) {
  Image& empty = Image::GetEmptyImage();
  // Each call returns the same object.
  EXPECT_EQ(&empty, &Image::GetEmptyImage());
  EXPECT_EQ(empty.GetWidth(), 0);
  EXPECT_EQ(empty.mNumRows, 1);
  EXPECT_EQ(empty.mNumCols, 1);
  const Point triangle[] = {{0, 0}, {5, 0}, {0, 5}};
  EXPECT_FALSE(empty.FillPolygonHardware(triangle, 3, Rect(0, 0, 9, 9), Color::White,
                                         DRAWMODE_NORMAL, 0, 0));
}

TEST(ImageTest, CopiesOwnTheirAnimationRecord) {
  Image original;
  original.mWidth = 40;
  original.mHeight = 20;
  original.mNumCols = 4;
  original.mAnimInfo = std::make_unique<AnimInfo>();
  original.mAnimInfo->mFrameMap = {0, 1, 2};

  Image copy(original);
  EXPECT_EQ(copy.GetWidth(), 40);
  EXPECT_EQ(copy.mNumCols, 4);
  ASSERT_TRUE(copy.mAnimInfo);
  // Writing through the copy leaves the original's entry at 0, so the record was duplicated, not
  // shared.
  copy.mAnimInfo->mFrameMap[0] = 7;
  EXPECT_EQ(original.mAnimInfo->mFrameMap[0], 0);

  Image other;
  other.mWidth = 3;
  other.CopyAttributes(original);
  // CopyAttributes takes the column count and the animation record but keeps the target's own
  // width.
  EXPECT_EQ(other.GetWidth(), 3);
  EXPECT_EQ(other.mNumCols, 4);
  ASSERT_TRUE(other.mAnimInfo);
  EXPECT_NE(other.mAnimInfo.get(), original.mAnimInfo.get());
  other.CopyAttributes(Image());
  // Copying from an image with no record drops the record the target had.
  EXPECT_FALSE(other.mAnimInfo);
}

TEST(AnimInfoTest, ComputeBuildsMapsAndTotals) {
  // Pingpong over n cels runs up and back without repeating the ends, so 4 cels give 6 frames, or
  // 60 at delay 10. Begin and end delays replace the first and last frames' delays, as in 100 +
  // 100 + 500 = 700. A frame delay of 0 becomes 1, and zero cels still count as one frame.
  const struct {
    const char* name;
    int type, frameDelay, cels, begin, end;
    std::vector<int> frameMap, delays;
    int numFrames, total, finalFrameDelay;
  } cases[] = {
      {"pingpong 1 cel", ANIMTYPE_PINGPONG, 10, 1, 0, 0, {}, {}, 1, 10, 10},
      {"pingpong 2 cels", ANIMTYPE_PINGPONG, 10, 2, 0, 0, {0, 1}, {}, 2, 20, 10},
      {"pingpong 4 cels", ANIMTYPE_PINGPONG, 10, 4, 0, 0, {0, 1, 2, 3, 2, 1}, {}, 6, 60, 10},
      {"loop end delay", ANIMTYPE_LOOP, 100, 3, 0, 500, {}, {100, 100, 500}, 3, 700, 100},
      {"begin delay", ANIMTYPE_ONCE, 50, 3, 200, 0, {}, {200, 50, 50}, 3, 300, 50},
      {"zero frame delay", ANIMTYPE_LOOP, 0, 5, 0, 0, {}, {}, 5, 5, 1},
      {"no cels", ANIMTYPE_NONE, 10, 0, 0, 0, {}, {}, 1, 10, 10},
  };
  for (const auto& c : cases) {
    AnimInfo info;
    info.mAnimType = c.type;
    info.mFrameDelay = c.frameDelay;
    info.Compute(c.cels, c.begin, c.end);
    EXPECT_EQ(info.mFrameMap, c.frameMap) << c.name;
    EXPECT_EQ(info.mPerFrameDelay, c.delays) << c.name;
    EXPECT_EQ(info.mNumFrames, c.numFrames) << c.name;
    EXPECT_EQ(info.mTotalAnimTime, c.total) << c.name;
    EXPECT_EQ(info.mFrameDelay, c.finalFrameDelay) << c.name;
  }
}

TEST(AnimInfoTest, GivenFrameMapAndDelaysFollowItsLength) {
  AnimInfo info;
  info.mFrameDelay = 10;
  info.mFrameMap = {3, 2, 1, 0};
  info.mPerFrameDelay = {5, 0};
  info.Compute(2, 0, 0);
  // The frame count follows the supplied map (4), not the cel count 2. The delay list is padded to
  // that length with the frame delay, and its 0 entry takes the frame delay too: 5 + 10 + 10 + 10
  // = 35.
  EXPECT_EQ(info.mNumFrames, 4);
  EXPECT_EQ(info.mPerFrameDelay, (std::vector<int>{5, 10, 10, 10}));
  EXPECT_EQ(info.mTotalAnimTime, 35);
}

} // namespace
} // namespace Lark
