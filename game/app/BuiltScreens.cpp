#include "game/app/BuiltScreens.h"

#include "game/app/GameApp.h"
