// The customers of one working day: runs every customer in play, makes the orders of those
// whose order was just taken, sends customers away happy or angry and removes them, reports
// the customers and money lost in each step, brings new customers by the current arrival
// level's pace, mix and script, seats and draws them, and finds the customer under the mouse.
// The career board and the tutorial board each own one.
#pragma once

#include "game/data/ArrivalLevel.h"

#include <array>
#include <string>
#include <vector>

class ConfigSource;
class Customer;
class CustomerBoard;
class CustomerCatalog;
class MoneyCounter;
class Zeri;
class ZeriCatalog;
namespace Lark {
class Graphics;
}

// What one step of the day cost.
struct CustomerLosses {
  float mCustomers = 0;
  float mMoney = 0;
};

class CustomerManager {
public:
  CustomerManager();
  // Deletes every customer in play.
  ~CustomerManager();
  CustomerManager(const CustomerManager&) = delete;
  CustomerManager& operator=(const CustomerManager&) = delete;

  // One step of the day: the customers, their orders and departures, the arrivals.
  CustomerLosses Update(float dt, const ZeriCatalog* zeris, MoneyCounter* money);
  // At the end of the board's update: seats the customers and arranges each for the hit
  // tests and the draw.
  void Arrange();
  // Draws the customers as arranged, the earliest arrival on top.
  void Draw(Lark::Graphics* g);
  // The i-th customer takes seat i; customers beyond the last seat stay where they are.
  void AssignSeats();
  // The first customer under the point, highlighted (every other loses its highlight).
  Customer* PickAt(float x, float y);
  // The first served customer whose payment lies under the point.
  Customer* PickBubbleAt(float x, float y);
  // The customer a click with the held cake (or none) is meant for; a wrong cake offered to
  // a waiting customer is refused with its sound and the bubble's red blink.
  Customer* PickForServe(Zeri* held, float x, float y);
  // Cheers (or saddens) every customer with a bonus rule of that kind and name: kind 0 a TV
  // programme, kind 1 a customer's guid.
  void ApplyBonus(int kind, const std::string& name);

  // Brings a customer of the kind (-1: drawn by the chance table) with the current arrival
  // level's order spec for its kind; null when no customer comes.
  Customer* Spawn(int id);
  // The same with its own copy of the given spec.
  Customer* SpawnWithSpec(int id, const OrderSpec& spec);

  // Appends the arrival levels of a levels file; false, reported, when it is refused.
  bool LoadLevels(const ConfigSource& config, const std::string& fileName);
  // Makes current the level that governs that second of the day; answers the start of the
  // next level, -1 when none follows.
  float SelectLevelByTime(float seconds);
  // Makes the level with that id current and primes the first scripted arrival and gnome
  // visit; nothing for an unknown id.
  void SelectLevelById(int id);
  // Replaces the seats with those of a paths file; false, reported, when it is refused.
  bool LoadSeats(const ConfigSource& config, const std::string& fileName);
  // The current arrival level; null without levels.
  ArrivalLevel* CurrentLevel();

  std::vector<CustomerSeat> mSeats;
  // Customers in play, owned, in order of arrival.
  std::vector<Customer*> mCustomers;
  // The game data's customer catalogue, set when a level starts.
  CustomerCatalog* mCatalog = nullptr;
  std::vector<ArrivalLevel> mLevels;
  // Seconds since the last arrival, and the value past which the next customer comes.
  float mArrivalElapsed = 0;
  float mNextArrival = 0;
  bool mArrivalsOn = false;
  int mCurrentLevel = 0;
  // The board the customers play on, set by the owning board; null in a bare manager.
  CustomerBoard* mBoard = nullptr;
  bool mGnomesOn = false;
  // Gnomes waiting for a machine, by equipment type.
  std::array<int, 10> mPendingGnomes{};
  float mGnomeElapsed = 0;
  float mNextGnome = 0;

private:
  Customer* Enter(Customer* customer);
  // Starts the leaving puff with the image; the customer is then leaving.
  static void StartPuff(Customer* customer, Lark::Image* image);
  void UpdateArrivals(float dt);
  void UpdateGnomeVisits(float dt);
  // Puts a gnome of each pending visit on a machine of its kind that holds a cake and has
  // no gnome yet, in the room's order.
  void AttachPendingGnomes();
  // Points the catalogue at the level's chances and order specs.
  void InstallLevel(int position);
};
