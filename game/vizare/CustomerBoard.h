// What the customers and their manager ask of the board they play on: the career board and
// the tutorial board implement it and hand themselves to their customer manager.
#pragma once

#include <vector>

class Equipment;
class Zeri;

class CustomerBoard {
public:
  virtual ~CustomerBoard() = default;

  // The cakes standing on the display cases' shelves, in the room's order (not handed over).
  virtual std::vector<Zeri*> CollectDisplayedCakes() = 0;
  // Opens the room's doors: a customer comes in or leaves angry.
  virtual void OpenDoors() = 0;
  // True when a machine of that equipment type stands in the room.
  virtual bool HasMachineOfType(int type) const = 0;
  // Runs the board's mouse move again at its last mouse position, so hovering takes a
  // newcomer into account.
  virtual void RefreshHover() = 0;
  // The machines of the room in its order: the gnomes that come look for a cake there. A
  // board without a room has none.
  virtual std::vector<Equipment*> Machines() { return {}; }
};
