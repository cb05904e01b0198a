// The heroine's task rules, the one home of what the career board and the tutorial board
// share: what a click on the bakery means (a task: a target, an action code, a walk), the
// clicks queued while she walks, the cursor over the bakery, and what a task does when she
// arrives with it. The rules work on the parts a board hands over (they hold no state of their
// own); each board keeps one set, made with the board, and sets the few things in which the
// boards differ: where she goes for a customer, whether a payment brings its tip and whether
// the day's statistics are kept.
#pragma once

#include "game/vizare/Heroine.h"

#include <utility>
#include <vector>

class Customer;
class CustomerManager;
class Equipment;
class LevelEnvironment;
class MoneyCounter;
class Zeri;
class ZeriCatalog;
struct DayStats;

// The application's cursors over a board.
enum BoardCursor { CURSOR_ARROW = 0, CURSOR_HAND = 1, CURSOR_CLICK = 6 };

// The placement rule: false for a base on a decoration machine, and for a decorated cake on
// a froster or a decoration machine.
bool CanPlaceZeri(const HeroineTask& task);

// A click made while she walks. A click on a customer or her payment keeps to that
// customer: when she steps along to another place before the click is carried out, the click
// moves with her.
struct QueuedClick {
  QueuedClick(float x, float y, const Customer* customer = nullptr, float customerX = 0,
              float customerY = 0)
      : mX(x), mY(y), mCustomer(customer), mCustomerX(customerX), mCustomerY(customerY) {}
  float mX;
  float mY;
  const Customer* mCustomer;
  // Where the customer stood when the click was made.
  float mCustomerX;
  float mCustomerY;
};

class HeroineTasks {
public:
  // The parts of the board the rules work on. catalog is where the board keeps its cake
  // catalogue, read at each use since the board sets it with its day; the catalogue builds
  // upper tiers and stacks (null: neither can be made).
  HeroineTasks(Heroine& heroine, LevelEnvironment& room, CustomerManager& customers,
               MoneyCounter& money, std::vector<Zeri*>& cakesInPlay,
               std::vector<QueuedClick>& clickQueue, ZeriCatalog* const* catalog);
  HeroineTasks(const HeroineTasks&) = delete;
  HeroineTasks& operator=(const HeroineTasks&) = delete;

  // The walk-graph node she goes to for every customer; -1: the node nearest the customer.
  int mCustomerWalkPoint = -1;
  // A collected payment brings the customer's tip for the hearts she has left.
  bool mPaysTips = true;
  // The day's statistics the board keeps (waste, sales, tips); null: none kept.
  DayStats* mStats = nullptr;

  bool Idle() const { return mHeroine.mTask.mWalkState == 0; }

  // ---- clicks ----
  // A left click that reaches the bakery. While she is idle it is dispatched, unless clicks
  // are queued: then the oldest of them is dispatched instead and this one is dropped. While
  // she walks the machine under the point shows it was clicked and the click is queued.
  void Click(int x, int y);
  // Once she is idle, the oldest queued click is dispatched (unless carryOut is false: the
  // clicks then wait); when it starts nothing she walks the floor toward it, and when that
  // starts nothing either the whole queue is dropped. The selections are cleared once she is
  // idle with nothing queued.
  void StepQueue(bool carryOut = true);
  // The queued click's point now: moved as far as its customer has moved, while she is still
  // in the room.
  std::pair<float, float> ClickPoint(const QueuedClick& click) const;
  // Turns a click into a task for the idle heroine: a machine, a customer, a payment or a
  // gnome under the point. A later match changes the task but not where she already walks.
  void Dispatch(int x, int y);
  // The cursor over the point: the hand over a customer, a payment or (when the machines
  // take clicks) a machine, else the arrow. Hovers the machine under the point, or none.
  int CursorAt(float x, float y, bool machinesTakeClicks);

  // ---- walks ----
  // Sends her to the machine's walk point for the action (the target and click point set);
  // a walk point that is no node of the graph leaves her where she is.
  void SendTo(Equipment* machine, float x, float y, int action);
  // Sends her to the first node within 70 pixels of the point; none in range, no walk.
  void FloorWalk(float x, float y);
  // The walk-graph node nearest to the customer (the lowest index wins ties; 0 when none is
  // within 1024 pixels).
  int NearestWalkPoint(const Customer* customer) const;

  // ---- arrival ----
  // Applies the task she has arrived with (nothing for a walk still under way), then clears
  // the selection at its click point and leaves her idle. True when a payment was collected.
  bool Arrive(const HeroineTask& task);

private:
  // A click while she walks: the machine under the point shows it was clicked.
  void MarkClickedObject(int x, int y);
  bool Apply(const HeroineTask& task);
  void WalkToCustomer(const Customer* customer);
  bool InPlay(const Customer* customer) const;
  void EmptyHands() { mHeroine.mTask.mZeri = nullptr; }
  ZeriCatalog* Catalog() const { return mCatalog ? *mCatalog : nullptr; }
  void RemoveHeld(Zeri* held);

  Heroine& mHeroine;
  LevelEnvironment& mRoom;
  CustomerManager& mCustomers;
  MoneyCounter& mMoney;
  std::vector<Zeri*>& mCakesInPlay;
  std::vector<QueuedClick>& mClickQueue;
  ZeriCatalog* const* mCatalog;
};
