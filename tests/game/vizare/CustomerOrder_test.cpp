/*
 * Tests how a customer decides what to order: the weighted draw of an allowed id, the layer stages
 * an order gets from its max layers and the room's decorator, a recipe string that fixes every
 * layer, the fallback to the kind's own max layers, and the offer of display-case cakes. Each test
 * builds CustomerResources, a Cakes catalogue and a kind from MakeKind, and checks an order
 * through the names of its layer pictures (Layers). Orders that look at the room reach a FakeBoard
 * through a CustomerManager set as the customer's manager.
 */
#include "game/vizare/Customer.h"
#include "game/vizare/CustomerManager.h"
#include "tests/game/vizare/CustomerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace customertest;

// The draw value r is passed in directly, so each case is fixed; position is an index into the
// offered list. Only the first count offered ids are candidates. With no weights, two candidates
// share 100 as 50 each: r 0 to 50 gives position 0 and r 51 gives position 1.
TEST(CustomerOrderTest, PickAllowedIdSharesWhatTheWeightsLeaveAmongTheOtherCandidates) {
  CustomerResources res;
  struct Case {
    std::vector<int> offered;
    PointList weights;
    int count;
    int r;
    int position;
  };
  const Case cases[] = {
      // No weights: the first two of {4, 7, 9} share 50 each; the last is never a candidate.
      {{4, 7, 9}, {}, 2, 0, 0},
      {{4, 7, 9}, {}, 2, 50, 0},
      {{4, 7, 9}, {}, 2, 51, 1},
      {{4, 7, 9}, {}, 2, 99, 1},
      {{4, 7}, {}, 1, 99, 0},
      {{4}, {}, 0, 30, 0},
      // Kind 7 weighs 100: kind 4's share is 0, so it is drawn only by r = 0.
      {{4, 7, 9}, {{7, 100}}, 2, 0, 0},
      {{4, 7, 9}, {{7, 100}}, 2, 1, 1},
      {{4, 7, 9}, {{7, 100}}, 2, 99, 1},
      // Weights below 100: r above the table's last sum takes the last entry.
      {{4, 7, 9}, {{4, 10}, {7, 10}}, 2, 10, 0},
      {{4, 7, 9}, {{4, 10}, {7, 10}}, 2, 11, 1},
      {{4, 7, 9}, {{4, 10}, {7, 10}}, 2, 80, 1},
  };
  for (const Case& c : cases) {
    // The catalogue is built for ids 0 to 2 or just 0, then its offered list is replaced by the
    // case's ids, so positions index the case's list.
    Cakes cakes(res.mPictures,
                c.offered.size() == 3 ? std::vector<int>{0, 1, 2} : std::vector<int>{0});
    cakes.mCatalog.mOfferedCakes = c.offered;
    EXPECT_EQ(Customer::PickAllowedIdAt(c.weights, c.count, ZERI_BASE, &cakes.mCatalog, c.r),
              c.position)
        << "offered " << c.offered.size() << " r " << c.r;
  }
}

TEST(CustomerOrderTest, OrderSizeFollowsMaxLayersAndTheDecoratorInTheRoom) {
  CustomerResources res;
  Cakes cakes(res.mPictures);
  CustomerKind kind = MakeKind(res.mPictures);
  struct Case {
    int maxLayers;
    bool decorator;
    std::vector<LayerStage> stages;
  };
  // Stages by max layers: 2 gives base and frosting; 3 adds a decoration only with a decorator in
  // the room; 4 and 5 stack a second tier; 7 is expected to give only the two-layer cake.
  const Case cases[] = {
      {2, true, {STAGE_BASE, STAGE_FROST}},
      {3, true, {STAGE_BASE, STAGE_FROST, STAGE_DECORATION}},
      {3, false, {STAGE_BASE, STAGE_FROST}},
      {4, true, {STAGE_BASE, STAGE_FROST, STAGE_BASE, STAGE_FROST}},
      {5, true, {STAGE_BASE, STAGE_FROST, STAGE_BASE, STAGE_FROST, STAGE_DECORATION}},
      {7, true, {STAGE_BASE, STAGE_FROST}},
  };
  // A fixed seed makes any std::rand draws inside MakeOrder the same from run to run.
  std::srand(5);
  for (const Case& c : cases) {
    // A fresh board and manager for each case, so mHasDecorator affects only that case's order.
    FakeBoard board;
    board.mHasDecorator = c.decorator;
    CustomerManager manager;
    manager.mBoard = &board;
    Customer customer(kind);
    customer.mManager = &manager;
    customer.mOrderSpec = std::make_unique<OrderSpec>();
    customer.mOrderSpec->mMaxLayers = c.maxLayers;
    customer.mOrderSpec->mGetDisplay = -1; // never a display cake
    customer.MakeOrder(&cakes.mCatalog);
    ASSERT_NE(customer.mWantedZeri, nullptr);
    EXPECT_EQ(customer.mBubble.mZeri, customer.mWantedZeri);
    std::vector<LayerStage> stages;
    for (const ZeriLayer* layer : customer.mWantedZeri->mLayers)
      stages.push_back(layer->mStage);
    EXPECT_EQ(stages, c.stages) << "max_layers " << c.maxLayers;
    // The last offered kind (the cookie oven's) is never ordered; the second tier is small.
    std::string layers = Layers(res.mPictures, customer.mWantedZeri);
    EXPECT_EQ(layers.find("c2"), std::string::npos) << layers;
    // Four and five layers hold a second tier, which is expected to use a small picture (the "_sm"
    // copies that Cakes::Part makes).
    if (c.maxLayers == 4 || c.maxLayers == 5) {
      EXPECT_NE(layers.find("base_sm"), std::string::npos) << layers;
    }
  }
}

TEST(CustomerOrderTest, ARecipeDictatesKindFrostingAndDecoration) {
  CustomerResources res;
  Cakes cakes(res.mPictures);
  CustomerKind kind = MakeKind(res.mPictures);
  FakeBoard board;
  CustomerManager manager;
  manager.mBoard = &board;
  struct Case {
    const char* recipe;
    const char* layers;
  };
  // A recipe lists positions separated by commas: type, frosting, decoration, then a second tier
  // drawn small. For example, "1,0,0,2," gives type 1 with frosting 0, then a small type 0 with
  // frosting 2.
  const Case cases[] = {
      {"0,2,1,", "c0base c0frost2 c0deco1"},
      {"1,0,", "c1base c1frost0"},
      {"1,0,0,2,", "c1base c1frost0 c0base_sm c0frost2_sm"},
      {"1,0,0,2,1,", "c1base c1frost0 c0base_sm c0frost2_sm c0deco1_sm"},
      // Positions outside the offered lists leave their layers out.
      {"5,0,", ""},
      {"0,9,", "c0base"},
  };
  for (const Case& c : cases) {
    Customer customer(kind);
    customer.mManager = &manager;
    customer.SetRecipe(c.recipe);
    customer.MakeOrder(&cakes.mCatalog);
    EXPECT_EQ(Layers(res.mPictures, customer.mWantedZeri), c.layers) << c.recipe;
  }
}

TEST(CustomerOrderTest, ACustomerWithoutOrderSpecOrdersByItsKind) {
  CustomerResources res;
  Cakes cakes(res.mPictures);
  CustomerKind kind = MakeKind(res.mPictures);
  kind.mMaxLayers = 4;
  Customer customer(kind);
  customer.MakeOrder(&cakes.mCatalog);
  ASSERT_NE(customer.mWantedZeri, nullptr);
  EXPECT_EQ(customer.mWantedZeri->mLayers.size(), 4u);
}

// A display-case cake of the fixture's kind 1 made of these layers: base, frosting 2,
// decoration 0.
Zeri* DisplayCake(Cakes& cakes, std::vector<LayerStage> stages) {
  // Frosting takes position 2 and other stages position 0 of type 1's parts. Every layer is priced
  // 7, so the display tests can recognise a taken display cake by that price.
  Zeri* cake = new Zeri;
  const ZeriCatalog& catalog = cakes.mCatalog;
  for (LayerStage stage : stages) {
    int position = stage == STAGE_FROST ? 2 : 0;
    ZeriPart part = *catalog.FindPart(1, stage, position);
    auto* layer = new ZeriLayer(stage);
    layer->SetImage(part.mImage);
    layer->UpdateSize();
    layer->mHeight = part.mHeight;
    layer->mZeriId = 1;
    layer->mPrice = 7;
    EXPECT_TRUE(cake->AddLayer(layer));
  }
  return cake;
}

TEST(CustomerOrderTest, DisplayCakesAreOfferedWhenWholeAndNotWantedByAnother) {
  CustomerResources res;
  Cakes cakes(res.mPictures);
  CustomerKind kind = MakeKind(res.mPictures);
  std::unique_ptr<Zeri> plain(DisplayCake(cakes, {STAGE_BASE, STAGE_FROST}));
  std::unique_ptr<Zeri> decorated(DisplayCake(cakes, {STAGE_BASE, STAGE_FROST, STAGE_DECORATION}));
  std::unique_ptr<Zeri> unfinished(DisplayCake(cakes, {STAGE_BASE, STAGE_FROST, STAGE_BASE}));
  std::unique_ptr<Zeri> bare(DisplayCake(cakes, {STAGE_BASE}));
  FakeBoard board;
  CustomerManager manager;
  manager.mBoard = &board;
  manager.mCatalog = nullptr;
  OrderSpec always;
  // A mGetDisplay of 100 here makes the tests expect a whole displayed cake to be offered every
  // time.
  always.mGetDisplay = 100;
  always.mZeriWeights = {{0, 100}}; // a generated order is of kind 0

  struct Case {
    std::vector<Zeri*> shown;
    const char* layers; // "" : the order is generated
  };
  // A three-layer cake must end in a decoration; a lone base is no cake to offer. A later
  // whole cake is still offered after a refused one.
  const Case cases[] = {
      {{plain.get()}, "c1base c1frost2"},
      {{decorated.get()}, "c1base c1frost2 c1deco0"},
      {{unfinished.get()}, ""},
      {{bare.get()}, ""},
      {{bare.get(), plain.get()}, "c1base c1frost2"},
  };
  for (const Case& c : cases) {
    Customer customer(kind);
    customer.mManager = &manager;
    customer.mOrderSpec = std::make_unique<OrderSpec>(always);
    customer.mDisplayedCakes = c.shown;
    customer.MakeOrder(&cakes.mCatalog);
    std::string layers = Layers(res.mPictures, customer.mWantedZeri);
    // An empty expectation marks a generated order: with the weights it starts with type 0's base,
    // and its bubble is not marked as a display order.
    if (*c.layers) {
      EXPECT_EQ(layers, c.layers);
      EXPECT_TRUE(customer.mBubble.mDisplayOrder);
      EXPECT_EQ(customer.mWantedZeri->mLayers[0]->mPrice, 7);
    } else {
      EXPECT_EQ(layers.substr(0, 6), "c0base") << layers;
      EXPECT_FALSE(customer.mBubble.mDisplayOrder);
    }
  }

  // A display cake another customer in play already wants is not offered again.
  auto* first = new Customer(kind);
  first->mManager = &manager;
  first->mOrderSpec = std::make_unique<OrderSpec>(always);
  first->mDisplayedCakes = {plain.get()};
  first->MakeOrder(&cakes.mCatalog);
  // Putting the first customer into the manager's list puts it in play, so the second customer
  // sees that the plain cake is already wanted.
  manager.mCustomers.push_back(first);
  Customer second(kind);
  second.mManager = &manager;
  second.mOrderSpec = std::make_unique<OrderSpec>(always);
  second.mDisplayedCakes = {plain.get()};
  second.MakeOrder(&cakes.mCatalog);
  EXPECT_FALSE(second.mBubble.mDisplayOrder);
  // The second customer's order is generated instead, so its layers do not match the displayed
  // cake.
  EXPECT_FALSE(second.mWantedZeri->SameLayersAs(*plain));
}

} // namespace
