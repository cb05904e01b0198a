/*
 * Builds machines from their definitions: a table pairs each machine type with a function that
 * creates that kind, and CreateMachine takes the first matching entry, creates the machine and
 * loads the definition into it.
 */
#include "game/vizare/machines/EquipmentFactory.h"

#include "game/vizare/machines/CookieOven.h"
#include "game/vizare/machines/Decoration.h"
#include "game/vizare/machines/DisplayCase.h"
#include "game/vizare/machines/Froster.h"
#include "game/vizare/machines/Shelf.h"
#include "game/vizare/machines/TVSet.h"
#include "game/vizare/machines/Trash.h"
#include "game/vizare/machines/ZeriOven.h"

namespace {

template <class Machine> Equipment* Make() { return new Machine; }

// The class of every kind of machine.
struct MachineKind {
  EquipmentType type;
  Equipment* (*make)();
};

// One entry per kind; a type not listed here makes CreateMachine return null.
const MachineKind kMachineKinds[] = {
    {EquipmentType::Froster, Make<Froster>},
    {EquipmentType::Decoration, Make<Decoration>},
    {EquipmentType::Trash, Make<Trash>},
    {EquipmentType::Shelf, Make<Shelf>},
    {EquipmentType::CookieOven, Make<CookieOven>},
    {EquipmentType::ZeriOven, Make<ZeriOven>},
    {EquipmentType::DisplayCase, Make<DisplayCase>},
    {EquipmentType::TVSet, Make<TVSet>},
};

} // namespace

Equipment* CreateMachine(const EquipmentDefinition& definition) {
  for (const MachineKind& kind : kMachineKinds) {
    if (kind.type != definition.mType)
      continue;
    Equipment* machine = kind.make();
    // Called on the finished object, so a kind's own ApplyDefinition, such as the TV set's, runs.
    machine->ApplyDefinition(definition);
    return machine;
  }
  return nullptr;
}
