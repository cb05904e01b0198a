/*
 * Builds the machine for an equipment definition. The concrete class is chosen by the definition's
 * type, then the definition is applied to it. A type without a case gives null, and no definition
 * is applied then.
 */
#include "game/vizare/EquipmentFactory.h"

#include "game/vizare/CookieOven.h"
#include "game/vizare/Decoration.h"
#include "game/vizare/DisplayCase.h"
#include "game/vizare/Froster.h"
#include "game/vizare/Shelf.h"
#include "game/vizare/TVSet.h"
#include "game/vizare/Trash.h"
#include "game/vizare/ZeriOven.h"

Equipment* CreateMachine(const EquipmentDefinition& definition) {
  Equipment* machine = nullptr;
  switch (definition.mType) {
  case EquipmentType::Froster:
    machine = new Froster;
    break;
  case EquipmentType::Decoration:
    machine = new Decoration;
    break;
  case EquipmentType::Trash:
    machine = new Trash;
    break;
  case EquipmentType::Shelf:
    machine = new Shelf;
    break;
  case EquipmentType::CookieOven:
    machine = new CookieOven;
    break;
  case EquipmentType::ZeriOven:
    machine = new ZeriOven;
    break;
  case EquipmentType::DisplayCase:
    machine = new DisplayCase;
    break;
  case EquipmentType::TVSet:
    machine = new TVSet;
    break;
  }
  if (machine)
    machine->ApplyDefinition(definition);
  return machine;
}
