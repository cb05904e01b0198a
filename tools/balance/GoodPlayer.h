// The scripted player of the balance simulation. Each step it looks at the board as a
// player sees it and, once the heroine stands idle and the time a click takes has passed
// since the last one, makes one click through the board's own click handling: save a cake from a
// gnome by taking it off its machine, collect a payment, take an order, serve a finished cake, move
// a cake on to the machine its order needs next, or bake the base an order still lacks. Cakes
// nobody wants go to the trash. A player model makes it a person: slower hands, orders read only
// once their bubble is complete, and now and then a cake made wrong and thrown away.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

class CareerBoard;
class Customer;
class Equipment;
class Zeri;

namespace balance {

// How a kind of player plays.
struct PlayerModel {
  std::string mName;
  // Seconds the player takes for each click: the next click comes that long after the one
  // before, once the heroine stands idle (never more than one click ahead of her).
  float mReaction = 0.3f;
  // An order is acted on only once its bubble shows the whole cake.
  bool mReadsWholeBubble = false;
  // Chance that a cake is made wrong: it is found out after one of its steps and thrown
  // away.
  double mWrongCake = 0;
  // Buys upgrades in the shop between days (the cheapest useful step first).
  bool mShops = true;
};

// The players the balance is tuned for: "first-time", "casual", "good" and "expert".
const std::vector<PlayerModel>& PlayerModels();
// The model of that name; null when there is none.
const PlayerModel* FindPlayerModel(const std::string& name);

class GoodPlayer {
public:
  GoodPlayer(CareerBoard& board, float reactionSeconds);
  // seed drives the model's own chances (wrong cakes); the game's draws are not touched.
  GoodPlayer(CareerBoard& board, const PlayerModel& model, unsigned seed);

  // Called after every board update of dt seconds.
  void Step(float dt);

  int mClicks = 0;
  // Cakes made wrong and thrown away.
  int mWrongCakes = 0;
  // Prints each click and its reason to stderr.
  bool mTrace = false;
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
  // why names the decision, for the trace.
  void Click(float x, float y, const char* why);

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
  // The order is readable: its customer reads the menu no more and, for a model that waits
  // for it, the bubble shows the whole cake.
  bool OrderShown(const Customer* customer) const;
  // The cake was made wrong and is found out now (it has reached the step where the
  // mistake shows); decided once per cake, by the model's chance.
  bool FoundWrong(const Zeri* cake, size_t wantedLayers);
  // Drops the judgements of cakes that are no longer held or on a machine.
  void ForgetGoneCakes();

  CareerBoard& mBoard;
  PlayerModel mModel;
  float mReaction;
  std::mt19937 mRandom;
  // Cakes in the room judged so far: the layer count at which the mistake shows, 0 for a
  // good cake.
  std::map<const Zeri*, size_t> mJudged;
  float mWait = 0;
  // Seconds the held cake has found no place.
  float mStuck = 0;
  std::map<const Equipment*, std::pair<float, float>> mFreePoints;
  // A cake taken off a machine because no order wanted it: it goes to the trash even when
  // an order comes to want it on the way.
  const Zeri* mDiscard = nullptr;
};

} // namespace balance
