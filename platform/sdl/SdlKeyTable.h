// The one translation from SDL keys to the virtual-key codes of key messages.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// The virtual-key code of an SDL key; 0 for keys that have none.
uint32_t VirtualKeyFromSdl(SDL_Keycode key);

} // namespace platform::sdl
