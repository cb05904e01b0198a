// A customer in play: a copy of its kind from the catalogue that stands at a seat, loses mood
// (shown as hearts) while it waits, reads the menu once its order is taken, shows the wanted
// cake in its bubble, is served or given a cookie, leaves in a puff and leaves its payment at
// the seat until the heroine collects it. The customer manager creates, runs and removes it;
// the boards set mOrdered, mServed and mCollected.
#pragma once

#include "game/data/ArrivalLevel.h"
#include "game/data/CustomerKind.h"
#include "game/vizare/LeavePuff.h"
#include "game/vizare/MoneyIcon.h"
#include "game/vizare/OrderBubble.h"
#include "lark/graphics/Rect.h"

#include <memory>
#include <string>
#include <vector>

class CustomerManager;
class ZeriCatalog;
class Zeri;
namespace Lark {
class Graphics;
class Image;
class MemoryImage;
} // namespace Lark

class Customer : public CustomerKind {
public:
  explicit Customer(const CustomerKind& kind);
  // Deletes the wanted cake and the order spec.
  ~Customer();
  Customer(const Customer&) = delete;
  Customer& operator=(const Customer&) = delete;

  // One frame of the timers, mood, state, sounds and hearts.
  void Update(float dt);
  // After each update: the figure and bubble at the seat (for the hit tests and the draw),
  // the eating or state animation moved on by its frame clock, the cake in the bubble and
  // the hearts row over the head.
  void Arrange();
  // The customer with its bubble, payment, puff and hearts, as last arranged.
  void Draw(Lark::Graphics* g);
  // The point lies on the customer (its idle picture) or on its bubble; never while the
  // served cake is wrapped or after the customer has eaten.
  bool HitTest(float x, float y) const;

  // Adds hearts' worth of mood, at most just below one heart above the most.
  void AddMood(int hearts);
  void SetState(int state);
  // A cookie: hearts gained and the eating animation; the customer is not served by it.
  void GiveCookie();
  // The depth scale at the customer's feet, rounded to 0.01.
  float DepthScale() const;
  // Adds the idle motion's offset at this moment of its cycle (the curve's y points up).
  void CurvePosition(float& x, float& y) const;
  // Seconds the frame of the state's strip lasts: the last timing that covers it; 0.1 when
  // none does.
  float FrameDuration(int state, int frame) const;

  // Builds the wanted cake: a display-case cake, the tutorial's recipe, or a cake drawn from
  // the offered kinds by the order spec's weights.
  void MakeOrder(const ZeriCatalog* catalog);
  // A position in the offered list of the stage, drawn by the weights (modulo 100) with the
  // runtime library's generator; candidates the weights do not name share what is left.
  int PickAllowedId(const PointList& weights, int count, int stage,
                    const ZeriCatalog* catalog) const;
  // The same choice for a given draw r in 0..99.
  static int PickAllowedIdAt(const PointList& weights, int count, int stage,
                             const ZeriCatalog* catalog, int r);
  // The tutorial's explicit order: "kind,frost[,kind,frost][,decoration]," as positions.
  void SetRecipe(const std::string& text);

  // The cel of the state's strip that frame shows: frame 0 is the bottom cel; a sequence
  // picks the cel by the file's frame numbers.
  int CelOfFrame(int state, int frame) const;
  // The strip's cel grid (never below 1).
  int StateRows(int state) const;
  int StateCols(int state) const;
  // Outline pictures made so far (each is made once and kept).
  size_t CachedOutlines() const { return mOutlines.size(); }

  // Play fields.
  float mX = 0;
  float mY = 0;
  // Centre of the cel drawn last.
  float mCentreX = 0;
  float mCentreY = 0;
  // Position in the crowd times the seat step (the hearts row follows the figure instead).
  int mSeatShift = 0;
  // The ordered cake, owned.
  Zeri* mWantedZeri = nullptr;
  OrderBubble mBubble;
  MoneyIcon mMoney;
  bool mHappySoundPending = false;
  bool mOrdered = false;
  bool mServed = false;
  bool mCollected = false;
  bool mHighlighted = false;
  // The order spec of the customer's arrival entry, owned; null for none.
  std::unique_ptr<OrderSpec> mOrderSpec;
  // Working list while the order is made (not owned).
  std::vector<Zeri*> mDisplayedCakes;
  // The manager the customer plays in; null outside one.
  CustomerManager* mManager = nullptr;
  float mCurveElapsed = 0;
  int mPulseAlpha = 255;
  float mPulseElapsed = 0;
  LeavePuff mPuff;
  bool mLeaving = false;
  float mFrameClock = 0;
  int mFrame = 0;
  std::vector<int> mRecipe;
  float mMessageElapsed = 0;
  int mState = ID_NORMAL;
  int mHeartsShown = 0;

private:
  // Where the state's current cel is drawn: the arranged figure with the curve and the
  // state's offset.
  Lark::Rect FigureRect(int state) const;
  // The customer's cel with a coloured outline, and the cel itself at the given alpha.
  void DrawOutlined(Lark::Graphics* g, Lark::Image* image, const Lark::Rect& rect, int cel, int red,
                    int green, int blue, int alpha);
  // Adds a base and a frosting layer of one tier of the kind.
  void AddTier(Zeri* cake, const ZeriCatalog* catalog, int kind, int frostPosition,
               bool full) const;

  // Outlines made once per strip cel and colour, kept while the customer lives.
  struct Outline {
    Lark::Image* mImage = nullptr;
    int mCel = 0;
    int mColor = 0;
    std::unique_ptr<Lark::MemoryImage> mCelCopy;
    std::unique_ptr<Lark::MemoryImage> mOutline;
  };
  std::vector<Outline> mOutlines;
};

// Fills target with an outline of source moved by margin: opaque source pixels take the
// colour (a, r, g, b), and the source's border and the pixels just outside its shape take the
// dark edge colour.
void BuildOutlineImage(Lark::MemoryImage* source, Lark::MemoryImage* target, int r, int g, int b,
                       int a, int margin);
