/*
 * Tests how a Zeri stacks ZeriLayers, sizes itself and draws them, and how StackOnto copies one
 * onto another using a ZeriCatalog. AddLayer accepts a layer only where the stacking rules allow,
 * and then owns it; a refused layer stays the caller's to delete. Each picture is drawn above the
 * stacking heights of the layers below it, scaled by depth from the Y position. StackOnto adds to
 * an empty target or one topped by frosting, refuses one topped by a base or decoration, and skips
 * parts the catalog no longer offers.
 */
#include "game/vizare/Zeri.h"

#include "game/data/ZeriCatalog.h"
#include "lark/graphics/Graphics.h"
#include "tests/support/RecordingImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Lark::RecordingImage;

// Allocates on the heap because an accepted layer becomes the cake's. The stacking height and
// displacement are set after the image, so each test picks them apart from the picture's size.
ZeriLayer* Layer(LayerStage stage, Lark::Image* image, int height, int heightD = 0) {
  ZeriLayer* layer = new ZeriLayer(stage);
  layer->SetImage(image);
  layer->UpdateSize();
  layer->mHeight = height;
  layer->mHeightD = heightD;
  return layer;
}

TEST(ZeriTest, DepthScaleRunsFromTheFloorLineToTheTop) {
  // Scale grows linearly with y, from 0.4 at y 0 to 0.6 at y 600: 450 gives 0.4 + 450 / 3000 =
  // 0.55.
  const std::pair<float, float> cases[] = {{600, 0.6f}, {0, 0.4f}, {300, 0.5f}, {450, 0.55f}};
  for (auto [y, scale] : cases) {
    Zeri cake;
    cake.mY = y;
    EXPECT_FLOAT_EQ(cake.DepthScale(), scale) << "y=" << y;
  }
}

TEST(ZeriTest, StackingRulesDecideWhichLayerGoesOnWhich) {
  struct Case {
    LayerStage below;
    LayerStage added;
    bool taken;
  };
  // In these cases a stage never takes itself, and base and frost take each other. Decoration goes
  // on either but takes neither, fill goes only on cookie, and an empty cake takes frosting.
  const Case cases[] = {
      {STAGE_FROST, STAGE_FROST, false},    {STAGE_DECORATION, STAGE_FROST, false},
      {STAGE_FILL, STAGE_FROST, false},     {STAGE_BASE, STAGE_BASE, false},
      {STAGE_FILL, STAGE_FILL, false},      {STAGE_DECORATION, STAGE_BASE, false},
      {STAGE_BASE, STAGE_FROST, true},      {STAGE_FROST, STAGE_BASE, true},
      {STAGE_BASE, STAGE_DECORATION, true}, {STAGE_FROST, STAGE_DECORATION, true},
      {STAGE_COOKIE, STAGE_FILL, true},     {STAGE_COOKIE, STAGE_FROST, false},
  };
  RecordingImage picture(10, 10);
  for (const Case& c : cases) {
    Zeri cake;
    ASSERT_TRUE(cake.AddLayer(Layer(c.below, &picture, 5)));
    ZeriLayer* added = Layer(c.added, &picture, 5);
    bool taken = cake.AddLayer(added);
    EXPECT_EQ(taken, c.taken) << c.below << " then " << c.added;
    if (!taken)
      delete added; // a refused layer stays with the caller
  }
  Zeri empty;
  EXPECT_TRUE(empty.AddLayer(Layer(STAGE_FROST, &picture, 5)));
}

TEST(ZeriTest, SizeFollowsTheFirstPictureAndTheStackingHeights) {
  RecordingImage wide100(100, 40), wide120(120, 20);
  Zeri cake;
  cake.AddLayer(Layer(STAGE_BASE, &wide100, 30));
  EXPECT_EQ(cake.mWidth, 100);
  // Height is the first picture's 40. The added layer then adds its stacking height of 12, giving
  // 52, while the width becomes the new picture's 120.
  EXPECT_EQ(cake.mHeight, 40);
  cake.AddLayer(Layer(STAGE_FROST, &wide120, 12));
  EXPECT_EQ(cake.mWidth, 120);
  EXPECT_EQ(cake.mHeight, 52);

  cake.mX = 400;
  cake.mY = 600; // scale 0.6
  Lark::Rect rect;
  cake.ScreenRect(rect);
  // Scaled by 0.6, the cake is 72 by 31.2. It is centred on x, so 400 - 36 = 364, and its bottom
  // sits on y, so 600 - 31.2 = 568.8, kept as 568.
  EXPECT_EQ(RecordingImage::Str(rect), "364,568,72,31");
}

TEST(ZeriTest, DrawStacksLayersAndLeavesOutTopLayers) {
  RecordingImage screen(800, 600), base(100, 40), frost(100, 30), deco(40, 40);
  screen.SetName(&base, "base");
  screen.SetName(&frost, "frost");
  screen.SetName(&deco, "deco");
  Zeri cake;
  cake.mX = 400;
  cake.mY = 600;
  // A scale of 1 at y 600 makes screen sizes equal picture sizes, so the checks read directly.
  cake.mScaleAt600 = 1.0f;
  cake.AddLayer(Layer(STAGE_BASE, &base, 30));
  cake.AddLayer(Layer(STAGE_FROST, &frost, 10, -5)); // picture 5 up, and raises the rest by 5
  cake.AddLayer(Layer(STAGE_DECORATION, &deco, 0));
  Lark::Graphics g(&screen);

  // The number passed is how many top layers to leave out: 3 skips all of them, 1 skips only the
  // decoration.
  cake.Draw(&g, 3);
  EXPECT_TRUE(screen.mCalls.empty());
  cake.Draw(&g, 1);
  ASSERT_EQ(screen.mCalls.size(), 2u);
  EXPECT_NE(screen.mCalls[0].find("base dst=350,560,100,40"), std::string::npos)
      << screen.mCalls[0];
  // Raised by the base's 30 and moved up by its own displacement of 5.
  EXPECT_NE(screen.mCalls[1].find("frost dst=350,535,100,30"), std::string::npos)
      << screen.mCalls[1];
  screen.mCalls.clear();
  cake.Draw(&g, 0);
  ASSERT_EQ(screen.mCalls.size(), 3u);
  // 30 + 10 + 5 above the floor line.
  EXPECT_NE(screen.mCalls[2].find("deco dst=380,515,40,40"), std::string::npos) << screen.mCalls[2];
}

class StackOntoTest : public ::testing::Test {
protected:
  // Sets up one catalog type, id 0, with a base, a frost and a decoration part, each in a full and
  // a small picture, all offered.
  void SetUp() override {
    auto type = std::make_unique<ZeriType>();
    type->mId = 0;
    type->mName = "egg";
    type->mBases.push_back(Part(&base, &baseSm, 0, 20, 12));
    type->mFrosts.push_back(Part(&frost, &frostSm, 0, 10, 6));
    type->mDecorations.push_back(Part(&deco, &decoSm, 0, 0, 0));
    catalog.mTypes.push_back(std::move(type));
    catalog.AddOfferedZeriId(0);
    catalog.AddOfferedFrostId(0);
    catalog.AddOfferedDecorationId(0);
  }
  static ZeriPart Part(Lark::Image* full, Lark::Image* small, int id, int height, int heightSm) {
    ZeriPart part;
    part.mImage = full;
    part.mImageSm = small;
    part.mId = id;
    part.mHeight = height;
    part.mHeightSm = heightSm;
    return part;
  }
  // A finished one-tier cake made of the full pictures, priced 5 a layer.
  void MakeSource(Zeri& cake) {
    for (auto [stage, image] :
         {std::pair{STAGE_BASE, &base}, {STAGE_FROST, &frost}, {STAGE_DECORATION, &deco}}) {
      ZeriLayer* layer = Layer(stage, image, 10);
      layer->mPrice = 5;
      cake.AddLayer(layer);
    }
  }
  RecordingImage base{100, 40}, baseSm{60, 24}, frost{100, 30}, frostSm{60, 18}, deco{40, 40},
      decoSm{24, 24};
  ZeriCatalog catalog;
};

TEST_F(StackOntoTest, EmptyTargetGetsTheFullTierAndAFrostedOneTheSmallTier) {
  Zeri source;
  MakeSource(source);
  Zeri target;
  ASSERT_TRUE(source.StackOnto(&target, &catalog));
  ASSERT_EQ(target.mLayers.size(), 3u);
  EXPECT_EQ(target.mLayers[0]->mImage, &base);
  EXPECT_EQ(target.mLayers[1]->mImage, &frost);
  EXPECT_EQ(target.mLayers[2]->mImage, &deco);
  EXPECT_EQ(target.mLayers[2]->mPrice, 5);
  EXPECT_EQ(source.mLayers.size(), 3u);

  Zeri twoTier;
  twoTier.AddLayer(Layer(STAGE_BASE, &base, 20));
  twoTier.AddLayer(Layer(STAGE_FROST, &frost, 10));
  ASSERT_TRUE(source.StackOnto(&twoTier, &catalog));
  ASSERT_EQ(twoTier.mLayers.size(), 5u);
  // Onto a cake that already has a tier, the catalog's small pictures and small heights are used:
  // 12, the part's small height, rather than the source layer's 10 or the part's 20.
  EXPECT_EQ(twoTier.mLayers[2]->mImage, &baseSm);
  EXPECT_EQ(twoTier.mLayers[2]->mHeight, 12);
  EXPECT_EQ(twoTier.mLayers[3]->mImage, &frostSm);
  EXPECT_EQ(twoTier.mLayers[4]->mImage, &decoSm);
}

TEST_F(StackOntoTest, TargetWhoseTopIsNotFrostingIsLeftAlone) {
  Zeri source;
  MakeSource(source);
  for (LayerStage top : {STAGE_BASE, STAGE_DECORATION}) {
    Zeri target;
    target.AddLayer(Layer(STAGE_BASE, &base, 20));
    if (top == STAGE_DECORATION)
      target.AddLayer(Layer(STAGE_DECORATION, &deco, 0));
    size_t before = target.mLayers.size();
    EXPECT_FALSE(source.StackOnto(&target, &catalog));
    // A refused stack leaves the target as it was.
    EXPECT_EQ(target.mLayers.size(), before);
  }
}

TEST_F(StackOntoTest, PartsOutsideTheOfferedListsAreSkipped) {
  Zeri source;
  MakeSource(source);
  catalog.ClearAvailable();
  catalog.AddOfferedZeriId(0); // frosts and decorations no longer offered
  Zeri target;
  // The base is still added while frost and decoration are skipped, and the call reports false.
  EXPECT_FALSE(source.StackOnto(&target, &catalog));
  ASSERT_EQ(target.mLayers.size(), 1u);
  EXPECT_EQ(target.mLayers[0]->mStage, STAGE_BASE);
}

} // namespace
