// The scripted player of the balance simulation. Each step it looks at the board as a
// player sees it and, once the heroine stands idle and a reaction time has passed, makes
// one click through the board's own click handling: save a cake from a gnome by taking it
// off its machine, collect a payment, take an order, serve a finished cake, move a cake on to the
// machine its order needs next, or bake the base an order still lacks. Cakes nobody wants
// go to the trash.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>

class CareerBoard;
class Customer;
class Equipment;
class Zeri;

namespace balance {

class GoodPlayer {
public:
  GoodPlayer(CareerBoard& board, float reactionSeconds);

  // Called after every board update of dt seconds.
  void Step(float dt);

  int mClicks = 0;
  // Where the clicks go; unset, straight into the board's click handling.
  std::function<void(int x, int y)> mClickSink;

private:
  // A cake in the room: in her hands, on a machine, or still baking in an oven (then only
  // its kind is known).
  struct Piece {
    Zeri* mCake = nullptr;
    Equipment* mMachine = nullptr;
    bool mHeld = false;
    int mBakingKind = -1;
    // The order it goes to and whether it is that order's upper-tier base.
    Customer* mFor = nullptr;
    bool mTopBase = false;
  };
  struct Plan {
    Customer* mCustomer = nullptr;
    Piece* mMain = nullptr;
    Piece* mTop = nullptr;
  };

  bool Decide();
  void Click(float x, float y);

  // The layers the piece already has that start the wanted cake; -1 when it is no start of
  // it.
  int PrefixLength(const Piece& piece, const Zeri& wanted) const;
  bool IsBaseOfKind(const Piece& piece, int kind) const;

  // Click points.
  bool CustomerPoint(const Customer* customer, float& x, float& y) const;
  bool MoneyPoint(const Customer* customer, float& x, float& y) const;
  bool FreePoint(Equipment* machine, float& x, float& y);
  static void FormCentre(const Equipment* machine, int formIndex, float& x, float& y);
  // The froster form that frosts the top of the cake as the wanted layer; -1 when none.
  int FrostForm(const Equipment* froster, int baseKind, bool firstTier, const Zeri& wanted,
                size_t layer) const;
  int DecorForm(const Equipment* decorator, int baseKind, bool firstTier, const Zeri& wanted,
                size_t layer) const;
  int OvenForm(const Equipment* oven, int kind) const;

  bool MachineFree(const Equipment* machine) const;

  CareerBoard& mBoard;
  float mReaction;
  float mWait = 0;
  // Seconds the held cake has found no place.
  float mStuck = 0;
  std::map<const Equipment*, std::pair<float, float>> mFreePoints;
  // A cake taken off a machine because no order wanted it: it goes to the trash even when
  // an order comes to want it on the way.
  const Zeri* mDiscard = nullptr;
};

} // namespace balance
