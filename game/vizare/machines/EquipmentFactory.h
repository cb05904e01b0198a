// Makes the machine of an environment file's element: the kind's object with the element's
// values and its slots. The caller owns the machine and its forms; null for a type that is
// no kind of machine.
#pragma once

#include "game/data/EquipmentDefinition.h"

class Equipment;

Equipment* CreateMachine(const EquipmentDefinition& definition);
