/*
 * Runs one customer of the bakery through the day and builds the cake it orders. Update advances
 * the customer's timers, turns mood into hearts, picks the animation state and plays the angry and
 * happy sounds. Arrange then places the order bubble, the hearts row and the figure, and steps the
 * animation frame. Draw and HitTest read the positions Arrange last set, moved along the optional
 * curve. MakeOrder fills mWantedZeri from a recipe, from a displayed cake or from weighted random
 * picks over the catalog's offered parts; BuildOutlineImage makes the outlined copies DrawOutlined
 * caches.
 */
#include "game/vizare/Customer.h"

#include "game/base/GameHelpers.h"
#include "game/base/GameHost.h"
#include "game/base/ResourceIds.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/CustomerBoard.h"
#include "game/vizare/CustomerManager.h"
#include "game/vizare/Zeri.h"
#include "lark/app/LarkAppBase.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// The equipment type of the decoration machine.
constexpr int kDecoratorType = 2;

// Where the hearts row starts, left of the figure's anchor, and how far above the top of
// the figure it stands: the row grows to the right from a little left of the head and, with
// five hearts, stays under the order bubble hanging above, clear of the bubble's tail at its
// lower left and of the next stool's bubble.
constexpr int kHeartsLeftOfFigure = 60;
constexpr int kHeartsAboveFigure = 20;

// Without a game host no sound plays.
void PlaySound(int sound) {
  if (GameHost* host = GetGameHost())
    host->PlaySample(sound);
}

// Images for the outlines register with the application when there is one.
Lark::ImageHost* OutlineHost() {
  // Without a host the outline images get a null image host.
  GameHost* host = GetGameHost();
  return host ? host->GetApp() : nullptr;
}

// A layer of the part: the full picture and heights on a cake's first tier, the small ones
// above it.
ZeriLayer* MakeLayer(const ZeriPart& part, LayerStage stage, bool full, int cakeKind) {
  ZeriLayer* layer = new ZeriLayer(stage);
  layer->SetImage(full ? part.mImage : part.mImageSm);
  layer->UpdateSize();
  layer->mHeight = full ? part.mHeight : part.mHeightSm;
  layer->mHeightD = full ? part.mHeightD : part.mHeightSmD;
  // The layer records the cake kind it belongs to, not the part.
  layer->mZeriId = cakeKind;
  return layer;
}

// The cake takes the layer only when AddLayer accepts it; a refused layer is deleted here so it is
// not left unowned.
void AddOrDelete(Zeri* cake, ZeriLayer* layer) {
  if (!cake->AddLayer(layer))
    delete layer;
}

} // namespace

Customer::Customer(const CustomerKind& kind) : CustomerKind(kind) {}

// The customer owns its ordered cake, which the bubble also points at; it is cleared before it is
// deleted.
Customer::~Customer() {
  if (mWantedZeri) {
    mWantedZeri->Clear();
    delete mWantedZeri;
  }
}

// A strip that gives 0 rows or columns counts as 1, so the size divisions in Arrange, FigureRect
// and HitTest never divide by zero.
int Customer::StateRows(int state) const { return std::max(mStrips[size_t(state)].mRows, 1); }

int Customer::StateCols(int state) const { return std::max(mStrips[size_t(state)].mCols, 1); }

void Customer::Update(float dt) {
  mFrameClock += dt;
  // Kept to compare with the new heart count below, which decides the angry and happy sounds.
  int heartsBefore = mHeartsShown;
  // Mood drains one unit per second only while the customer has a patience and is not yet served.
  if (mPatience != 0 && !mServed)
    mMood -= dt;
  // When the menu time runs out, the bubble assembles the order for one second per layer: a
  // 3-layer cake takes 3 seconds.
  if (mOrdered && mMenuTime != 0) {
    mMenuTime -= dt;
    if (mMenuTime < 0) {
      mMenuTime = 0;
      mBubble.mAssembleTimer = mWantedZeri ? float(mWantedZeri->mLayers.size()) : 0.0f;
      mState = ID_NORMAL;
    }
  }
  if (mServed)
    mEatTime -= dt;

  // The refuse blink counts updates, not seconds, and wraps after 60.
  if (mBubble.mRefuseTimer > 0) {
    mBubble.mRefuseTimer = std::max(mBubble.mRefuseTimer - dt, 0.0f);
    if (++mBubble.mBlinkCounter > 60)
      mBubble.mBlinkCounter = 0;
  }
  if (mBubble.mAssembleTimer > 0)
    mBubble.mAssembleTimer = std::max(mBubble.mAssembleTimer - dt, 0.0f);

  // The money animation cycles through 0.7 seconds.
  mMoney.mTimer += dt;
  if (mMoney.mTimer > 0.7f)
    mMoney.mTimer = 0;

  // Messages cheer the other customers of the same board.
  if (mManager && mManager->mBoard) {
    // A positive message time cheers the others every that many seconds; -1 cheers once at once, 0
    // once when served, and both then set -2 so no further bonus follows.
    if (mMessageTime > 0) {
      mMessageElapsed += dt;
      if (mMessageElapsed > float(mMessageTime)) {
        mManager->ApplyBonus(1, mGuid);
        mMessageElapsed = 0;
      }
    } else if (mMessageTime == -1 || (mMessageTime == 0 && mServed)) {
      mManager->ApplyBonus(1, mGuid);
      mMessageTime = -2;
    }
  }

  // Hearts are whole patience units of mood: patience 10 and mood 34.5 show 3 hearts; without a
  // patience the starting hearts stay, and the max caps both.
  mHeartsShown = mPatience != 0 ? int(mMood / float(mPatience)) : mStartHearts;
  mHeartsShown = std::min(mHeartsShown, mMaxHearts);

  // Eating and happy animations are left to finish; one heart makes the customer bored, a running
  // menu time overrides that with the menu state, and being served forces happy over all.
  if (mState != ID_EATING && mState != ID_HAPPY) {
    if (mHeartsShown == 1)
      mState = ID_BORED;
    if (mMenuTime > 0 && mOrdered)
      mState = ID_MENU;
  }
  if (mServed)
    mState = ID_HAPPY;

  // The angry sound plays only on the drop to exactly one heart; the happy sound on any rise or
  // when a happy sound is pending.
  if (mHeartsShown < heartsBefore && mHeartsShown == 1 && mAngrySound >= 0)
    PlaySound(mAngrySound);
  if ((mHeartsShown > heartsBefore || mHappySoundPending) && mHappySound >= 0) {
    PlaySound(mHappySound);
    mHappySoundPending = false;
  }

  mHearts.SetCount(mHeartsShown);
  mHearts.Update(dt);

  // The curve clock loops over the curve time; zero time leaves it still.
  if (mCurveTime != 0) {
    mCurveElapsed += dt;
    if (mCurveElapsed > mCurveTime)
      mCurveElapsed = 0;
  }
  // While leaving, the puff steps one frame down each frame time.
  if (mLeaving) {
    mPuff.mTimer += dt;
    if (mPuff.mTimer > mPuff.mFrameTime) {
      mPuff.mTimer = 0;
      mPuff.mFrame -= 1;
    }
  }
  // The box animation loops over the box image's columns; without that image there is one column
  // and the frame stays 0.
  if (mBubble.mWrapping) {
    mBubble.mBoxTimer += dt;
    if (mBubble.mBoxTimer > mBubble.mBoxFrameTime) {
      mBubble.mBoxTimer = 0;
      int columns = mBubble.mBoxTopImage ? std::max(mBubble.mBoxTopImage->mNumCols, 1) : 1;
      if (++mBubble.mBoxFrame >= columns)
        mBubble.mBoxFrame = 0;
    }
  }
}

// Frames play from the last cel backward: with 4 rows and no sequence, frame 0 is cel 3. With
// sequence {0,2,3}, frame 0 takes entry 2, value 3, giving cel 4-1-3 = 0; frame 1 gives cel 1.
int Customer::CelOfFrame(int state, int frame) const {
  const std::vector<int>& sequence = mStrips[size_t(state)].mSequence;
  int rows = StateRows(state);
  int last = sequence.empty() ? rows - 1 : int(sequence.size()) - 1;
  int cel = last - frame;
  if (!sequence.empty() && cel >= 0 && cel < int(sequence.size()))
    cel = rows - 1 - sequence[size_t(cel)];
  return cel;
}

void Customer::Arrange() {
  // A leaving customer is not laid out again; only its box wrapping stops once it is served and
  // has eaten.
  if (mLeaving) {
    if (mServed && mEatTime < 0)
      mBubble.mWrapping = false;
    return;
  }
  const int state = mState;
  Lark::Image* image = mStrips[size_t(state)].mImage;
  const float scale = mStrips[size_t(state)].mScale;
  const float depth = DepthScale();
  const float imageWidth = image ? float(image->GetWidth()) : 0.0f;
  const float imageHeight = image ? float(image->GetHeight()) : 0.0f;
  // The figure's size is the cel size times the strip scale and the depth scale; it stands with mX
  // at its centre and mY at its feet. A 400-pixel image of 4 columns at scale 1 and depth 0.5 is
  // 50 wide, so the left is mX - 25.
  const float w = imageWidth * scale / float(StateCols(state)) * depth;
  const float h = imageHeight * scale / float(StateRows(state)) * depth;
  mBubble.mTop = std::trunc(mY) - h;
  mBubble.mLeft = std::trunc(mX) - w / 2;
  mBubble.mCentreX = float(mMoney.mMoneyX);
  mBubble.mCentreY = float(mMoney.mMoneyY);
  mBubble.mHighlighted = mHighlighted;
  // A served customer shows the wrapping box for as long as eating time remains.
  if (mServed)
    mBubble.mWrapping = mEatTime >= 0;

  // The frame advances once its duration has passed on the frame clock Update adds to, and the
  // clock restarts.
  if (mEatTime >= 0) {
    if (FrameDuration(mState, mFrame) < mFrameClock) {
      mFrame += 1;
      mFrameClock = 0;
    }
    const std::vector<int>& sequence = mStrips[size_t(state)].mSequence;
    const int last = sequence.empty() ? StateRows(state) - 1 : int(sequence.size()) - 1;
    if (mFrame > last) {
      // A state's animation plays once; the update and the boards set the state again.
      mFrame = 0;
      mState = ID_NORMAL;
    }
    // The centre is taken from the figure as drawn, so it follows the curve and the strip offset.
    const Lark::Rect rect = FigureRect(state);
    mCentreX = float(rect.mX + rect.mWidth / 2);
    mCentreY = float(rect.mY + rect.mHeight / 2);
  }
  // The bubble is laid out while it is shown: while eating after being served, or once the menu
  // time is over before serving.
  if ((mServed && mEatTime >= 0) || (mMenuTime <= 0 && !mServed))
    mBubble.Arrange();

  // The hearts row stands over the customer's head, under the order bubble, so that it
  // stays with its customer wherever the seat is (a row placed by the seat's number alone
  // lands on the machines and the heroine once the seats are not in one line).
  mHearts.mRowX = int(std::trunc(mX)) - kHeartsLeftOfFigure;
  // A customer at x 300 whose figure top is 100 gets its hearts row from 240, 80.
  mHearts.mRowY = int(mBubble.mTop) - kHeartsAboveFigure;
}

// The rect starts from the left and top Arrange stored in the bubble, so it is only current after
// Arrange has run for this state.
Lark::Rect Customer::FigureRect(int state) const {
  Lark::Image* image = mStrips[size_t(state)].mImage;
  const float scale = mStrips[size_t(state)].mScale;
  const float depth = DepthScale();
  const float w = image ? float(image->GetWidth()) * scale / float(StateCols(state)) * depth : 0;
  const float h = image ? float(image->GetHeight()) * scale / float(StateRows(state)) * depth : 0;
  float x = mBubble.mLeft;
  float y = mBubble.mTop;
  CurvePosition(x, y);
  const std::pair<float, float>& offset = mStrips[size_t(state)].mOffset;
  return Lark::Rect(int(x + offset.first), int(y + offset.second), int(w), int(h));
}

void Customer::Draw(Lark::Graphics* g) {
  // A leaving customer shows only the puff, tinted to alpha 200, and the money once it is served
  // and has eaten.
  if (mLeaving) {
    if (Lark::Image* image = mPuff.mImage) {
      int rows = std::max(image->mNumRows, 1);
      g->SetTintImages(true);
      g->SetColor(Lark::Color(255, 255, 255, 200));
      g->DrawImageCell(image,
                       Lark::Rect(mPuff.mX, mPuff.mY, image->GetWidth(), image->GetHeight() / rows),
                       mPuff.mFrame);
      g->SetColor(Lark::Color(255, 255, 255, 255));
      g->SetTintImages(false);
    }
    if (mServed && mEatTime < 0)
      mMoney.Draw(g);
    return;
  }

  // Once served, the money shows after eating ends; the bubble, wrapping the box, shows while
  // eating.
  if (mServed) {
    if (mEatTime < 0)
      mMoney.Draw(g);
    else
      mBubble.Draw(g);
  }

  if (mEatTime >= 0) {
    const int state = mState;
    Lark::Image* image = mStrips[size_t(state)].mImage;
    const Lark::Rect rect = FigureRect(state);
    const int cel = CelOfFrame(state, mFrame);
    if (image) {
      // Outlines are skipped while the box wraps; the highlight wins over the bored outline, which
      // pulses with mPulseAlpha.
      if (!mBubble.mWrapping && mHighlighted)
        DrawOutlined(g, image, rect, cel, 254, 255, 186, 112);
      else if (!mBubble.mWrapping && state == ID_BORED)
        DrawOutlined(g, image, rect, cel, 255, 66, 0, mPulseAlpha);
      else
        DrawImageCellFitted(g, image, rect, cel);
    }
  }

  if (mMenuTime <= 0 && !mServed)
    mBubble.Draw(g);
  // The hearts disappear once the customer is served.
  if (!mServed)
    mHearts.Draw(g);
}

void Customer::DrawOutlined(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& rect, int cel,
                            int red, int green, int blue, int alpha) {
  // The cache key packs the colour as 0xRRGGBB; alpha is left out, so a pulsing alpha reuses one
  // outline image.
  int color = (red << 16) | (green << 8) | blue;
  auto found = std::find_if(mOutlines.begin(), mOutlines.end(), [&](const Outline& o) {
    return o.mImage == image && o.mCel == cel && o.mColor == color;
  });
  if (found == mOutlines.end()) {
    int cols = std::max(image->mNumCols, 1);
    int rows = std::max(image->mNumRows, 1);
    int celWidth = image->GetWidth() / cols;
    int celHeight = image->GetHeight() / rows;
    Outline outline;
    outline.mImage = image;
    outline.mCel = cel;
    outline.mColor = color;
    outline.mCelCopy = std::make_unique<Lark::MemoryImage>(OutlineHost());
    outline.mCelCopy->Create(celWidth, celHeight);
    Lark::Graphics copy(outline.mCelCopy.get());
    // The cel is copied by drawing the whole image shifted left by cel widths, or up by cel
    // heights when the strip has several rows.
    copy.DrawImage(image, cols > 1 ? -cel * celWidth : 0, rows > 1 ? -cel * celHeight : 0);
    outline.mOutline = std::make_unique<Lark::MemoryImage>(OutlineHost());
    // The outline image is 10 pixels larger than the cel, 5 on each side, matching the margin
    // passed below and the enlarged rect it is drawn into.
    outline.mOutline->Create(celWidth + 10, celHeight + 10);
    BuildOutlineImage(outline.mCelCopy.get(), outline.mOutline.get(), red, green, blue, 255, 5);
    mOutlines.push_back(std::move(outline));
    // The iterator is taken after the push, since push_back may move the vector's contents.
    found = mOutlines.end() - 1;
  }
  g->DrawImage(found->mOutline.get(), rect.mX - 5, rect.mY - 5, rect.mWidth + 10,
               rect.mHeight + 10);
  g->SetTintImages(true);
  g->SetColor(Lark::Color(255, 255, 255, alpha));
  g->DrawImage(found->mCelCopy.get(), rect.mX, rect.mY, rect.mWidth, rect.mHeight);
  g->SetColor(Lark::Color(255, 255, 255, 255));
  g->SetTintImages(false);
}

bool Customer::HitTest(float x, float y) const {
  // Nothing is clickable while the box wraps or after eating; the area uses the normal strip, so
  // it does not change with the animation.
  if (mBubble.mWrapping || mEatTime < 0)
    return false;
  Lark::Image* image = mStrips[ID_NORMAL].mImage;
  float scale = mStrips[ID_NORMAL].mScale;
  float depth = DepthScale();
  float w = image ? float(image->GetWidth()) * scale / float(StateCols(ID_NORMAL)) * depth : 0;
  float h = image ? float(image->GetHeight()) * scale / float(StateRows(ID_NORMAL)) * depth : 0;
  float left = mBubble.mLeft;
  float top = mBubble.mTop;
  CurvePosition(left, top);
  const std::pair<float, float>& offset = mStrips[ID_NORMAL].mOffset;
  bool hit = PointInRect(int(left + offset.first), int(top + offset.second), int(w), int(h), x, y);
  // The bubble counts as a hit under the same condition Draw shows it.
  if (!hit && mMenuTime <= 0 && !mServed)
    hit = mBubble.HitTest(x, y);
  return hit;
}

void Customer::AddMood(int hearts) {
  // Hearts are turned into mood by the patience; the cap keeps mood just under max + 1 hearts:
  // patience 10 and max 5 cap at 59.99, showing 5. Without a patience mood stays as it is.
  mMood += float(hearts * mPatience);
  if (mPatience != 0)
    mMood = std::min(mMood, float(mPatience * (mMaxHearts + 1)) - 0.01f);
}

void Customer::SetState(int state) {
  // A new state restarts its animation from its first frame.
  mState = state;
  mFrame = 0;
  mFrameClock = 0;
}

void Customer::GiveCookie() {
  mMood += float(mPatience * mCookieHearts);
  // Here the cap is a full max + 1 hearts of mood; Update still caps the shown hearts at the max.
  if (mPatience != 0)
    mMood = std::min(mMood, float(mPatience * (mMaxHearts + 1)));
  SetState(ID_EATING);
  PlaySound(Res::SOUND_CUSTOMER_EAT);
}

float Customer::DepthScale() const { return LerpRounded(600, 0, mScaleAt600, mScaleAt0, mY); }

// The offset runs out along the polyline and back, easing at the start: with period 2 and length
// 100, elapsed 0.5 gives 25, 1 gives 100 and 1.5 gives 25 again. A zero period stays at the first
// point.
void Customer::CurvePosition(float& x, float& y) const {
  if (mCurve.empty())
    return;
  float period = mCurveTime;
  float t = mCurveElapsed;
  float c = 0;
  if (period > 0) {
    if (t >= period / 2)
      t -= period;
    c = mCurveLength * t * t / (period * period / 4);
  }
  c = std::clamp(c, 0.0f, mCurveLength);
  float along = 0;
  std::pair<float, float> point = mCurve.front();
  for (size_t i = 1; i < mCurve.size(); ++i) {
    const auto& from = mCurve[i - 1];
    const auto& to = mCurve[i];
    float length = std::hypot(to.first - from.first, to.second - from.second);
    if (c >= along && c <= along + length) {
      float f = length > 0 ? (c - along) / length : 0;
      point = {from.first + f * (to.first - from.first),
               from.second + f * (to.second - from.second)};
      break;
    }
    along += length;
  }
  x += point.first;
  // The curve's y counts upward, so it is subtracted from the screen y.
  y -= point.second;
}

float Customer::FrameDuration(int state, int frame) const {
  // Frames take 0.1 seconds unless a timing covers them; later matching timings override earlier
  // ones, and each range includes its start but not its end.
  float seconds = 0.1f;
  for (const FrameTiming& timing : mStrips[size_t(state)].mTimings)
    if (timing.mFrameStart <= frame && frame < timing.mFrameEnd)
      seconds = timing.mSecondsPerFrame;
  return seconds;
}

void Customer::SetRecipe(const std::string& text) { mRecipe = ParseIdList(text); }

int Customer::PickAllowedId(const PointList& weights, int count, int stage,
                            const ZeriCatalog* catalog) const {
  // The roll is 0 to 99, matching the percentages PickAllowedIdAt builds.
  return PickAllowedIdAt(weights, count, stage, catalog, std::rand() % 100);
}

// Returns a position in the catalog's offered list for the stage. Named ids take their weight;
// what is left of 100 is shared evenly by the unnamed ones among the first count offered. Offered
// {7,8,9}, count 3, weights {8:50}: table 7:25, 8:75, 9:100; r 60 gives id 8, position 1. An r
// equal to a bound picks the lower entry, one above all picks the last.
int Customer::PickAllowedIdAt(const PointList& weights, int count, int stage,
                              const ZeriCatalog* catalog, int r) {
  static const std::vector<int> kNone;
  const std::vector<int>& offered = !catalog                   ? kNone
                                    : stage == ZERI_BASE       ? catalog->mOfferedCakes
                                    : stage == ZERI_FROST      ? catalog->mOfferedFrosts
                                    : stage == ZERI_DECORATION ? catalog->mOfferedDecorations
                                                               : kNone;
  int sum = 0;
  for (const auto& pair : weights)
    sum += int(pair.second);
  int named = int(weights.size());
  int share = count != named && sum < 100 ? (100 - sum) / (count - named) : 0;

  std::vector<std::pair<int, int>> table; // {id, cumulative weight}
  for (int f = 0; f < count && f < int(offered.size()); ++f) {
    int id = offered[size_t(f)];
    bool isNamed = false;
    for (const auto& pair : weights) {
      if (int(pair.first) != id)
        continue;
      isNamed = true;
      table.emplace_back(id, int(pair.second) + (table.empty() ? 0 : table.back().second));
    }
    if (!isNamed)
      table.emplace_back(id, share + (table.empty() ? 0 : table.back().second));
  }
  bool allZero = std::all_of(table.begin(), table.end(), [](auto& e) { return e.second == 0; });
  // An empty or all-zero table falls back to an even roll over count, or 0 when count is not
  // positive.
  if (table.empty() || allZero)
    return count > 0 ? std::rand() % count : 0;

  size_t chosen = table.size() - 1;
  if (r <= table[0].second) {
    chosen = 0;
  } else {
    for (size_t j = 1; j < table.size(); ++j) {
      if (table[j - 1].second <= r && r <= table[j].second) {
        chosen = j;
        break;
      }
    }
  }
  auto at = std::find(offered.begin(), offered.end(), table[chosen].first);
  return int(at - offered.begin());
}

void Customer::AddTier(Zeri* cake, const ZeriCatalog* catalog, int kind, int frostPosition,
                       bool full) const {
  // Missing base or frost parts are left out; the base always uses position 0 and the frost is
  // nudged 3 along mXDec.
  if (std::optional<ZeriPart> base = catalog->FindPart(kind, ZERI_BASE, 0))
    AddOrDelete(cake, MakeLayer(*base, STAGE_BASE, full, kind));
  if (std::optional<ZeriPart> frost = catalog->FindPart(kind, ZERI_FROST, frostPosition)) {
    ZeriLayer* layer = MakeLayer(*frost, STAGE_FROST, full, kind);
    layer->mXDec = 3.0f;
    AddOrDelete(cake, layer);
  }
}

void Customer::MakeOrder(const ZeriCatalog* catalog) {
  Zeri* cake = new Zeri;
  // A customer without an arrival entry orders by its kind's default size.
  OrderSpec fallback;
  fallback.mMaxLayers = mMaxLayers;
  const OrderSpec& spec = mOrderSpec ? *mOrderSpec : fallback;
  CustomerBoard* board = mManager ? mManager->mBoard : nullptr;

  // Without a recipe, a roll of at most mGetDisplay percent (so a value of 0 still gives 1 in 100)
  // orders from the displayed cakes. Each one not already wanted by another customer and of 2 or 4
  // layers, or 3 or 5 ending in a decoration, is stacked onto the order.
  if (mRecipe.empty() && std::rand() % 100 <= spec.mGetDisplay) {
    for (Zeri* shown : mDisplayedCakes) {
      bool taken = false;
      if (board)
        for (const Customer* other : mManager->mCustomers)
          if (other->mWantedZeri && other->mWantedZeri->SameLayersAs(*shown))
            taken = true;
      if (taken)
        continue;
      size_t n = shown->mLayers.size();
      bool acceptable = n == 2 || n == 4 ||
                        ((n == 3 || n == 5) && shown->mLayers.back()->mStage == STAGE_DECORATION);
      if (!acceptable)
        continue;
      shown->StackOnto(cake, catalog);
      mBubble.mDisplayOrder = true;
    }
  }

  // A fresh order is made only when no displayed cake was taken. A recipe lists cake and frost
  // positions per tier, then a decoration: {1,0,2,3,4} makes tiers 1/0 and 2/3 and decoration 4.
  if (cake->mLayers.empty() && catalog) {
    bool recipe = !mRecipe.empty();
    int tiers = recipe ? (mRecipe.size() >= 4 ? 2 : 1)
                       : (spec.mMaxLayers == 4 || spec.mMaxLayers == 5 ? 2 : 1);
    int kind = -1;
    for (int t = 0; t < tiers; ++t) {
      int position = recipe
                         ? mRecipe[size_t(2 * t)]
                         : PickAllowedId(spec.mZeriWeights, int(catalog->mOfferedCakes.size()) - 1,
                                         ZERI_BASE, catalog);
      if (position < 0 || position >= int(catalog->mOfferedCakes.size()))
        continue; // a recipe outside the offered kinds leaves the tier out
      kind = catalog->mOfferedCakes[size_t(position)];
      int frost = recipe && size_t(2 * t + 1) < mRecipe.size()
                      ? mRecipe[size_t(2 * t + 1)]
                      : PickAllowedId(spec.mFrostWeights, catalog->CountParts(kind, ZERI_FROST),
                                      ZERI_FROST, catalog);
      AddTier(cake, catalog, kind, frost, t == 0);
    }
    bool decorated = recipe ? (mRecipe.size() == 3 || mRecipe.size() == 5)
                            : (spec.mMaxLayers == 3 || spec.mMaxLayers == 5);
    // A decoration needs the board's decoration machine and, for random orders, decorations for
    // the top tier's kind; only a single-tier cake gets the full-size decoration picture.
    if (decorated && kind >= 0 && board && board->HasMachineOfType(kDecoratorType) &&
        (recipe || catalog->CountParts(kind, ZERI_DECORATION) > 0)) {
      int position =
          recipe ? mRecipe.back()
                 : PickAllowedId(spec.mDecorWeights, catalog->CountParts(kind, ZERI_DECORATION),
                                 ZERI_DECORATION, catalog);
      if (std::optional<ZeriPart> part = catalog->FindPart(kind, ZERI_DECORATION, position))
        AddOrDelete(cake, MakeLayer(*part, STAGE_DECORATION, tiers == 1, kind));
    }
  }
  // The order is set even when it ended up empty; the bubble draws the same cake.
  mWantedZeri = cake;
  mBubble.mZeri = cake;
}

// Each opaque source pixel gets the fill colour, or the dark edge colour on the image border; each
// transparent pixel whose left and right neighbours, or top and bottom ones, differ in opacity
// becomes edge. A row opaque from column 3 to 6 gets edges at 2 and 7. Pixels land shifted by the
// margin, those outside the target are skipped, and unwritten target pixels keep their value.
void BuildOutlineImage(Lark::MemoryImage* source, Lark::MemoryImage* target, int r, int g, int b,
                       int a, int margin) {
  const int width = source->GetWidth();
  const int height = source->GetHeight();
  const uint32_t* in = source->GetBits();
  uint32_t* out = target->GetBits();
  const int targetWidth = target->GetWidth();
  const int targetHeight = target->GetHeight();
  auto alpha = [&](int row, int col) -> uint32_t {
    if (row < 0 || col < 0 || row >= height || col >= width)
      return 0;
    return in[row * width + col] >> 24;
  };
  const uint32_t fill =
      (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
  const uint32_t edge = 0xFF000000u | (30u << 16) | (30u << 8) | 30u;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      int row = i + margin;
      int col = j + margin;
      if (row < 0 || col < 0 || row >= targetHeight || col >= targetWidth)
        continue;
      uint32_t& pixel = out[row * targetWidth + col];
      if (alpha(i, j) != 0) {
        bool border = i == 0 || j == 0 || i == height - 1 || j == width - 1;
        pixel = border ? edge : fill;
      } else {
        bool leftRight = (alpha(i, j - 1) != 0) != (alpha(i, j + 1) != 0);
        bool upDown = (alpha(i - 1, j) != 0) != (alpha(i + 1, j) != 0);
        if (leftRight || upDown)
          pixel = edge;
      }
    }
  }
  target->MarkBitsChanged();
}
