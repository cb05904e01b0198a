// Owning pointers for SDL handles: each handle is freed by its own SDL call.
#pragma once

#include <SDL.h>

#include <memory>

namespace platform::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
};
struct CursorDeleter {
  void operator()(SDL_Cursor* p) const { SDL_FreeCursor(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, CursorDeleter>;

// Wraps a freshly made handle; an empty pointer means SDL failed (SDL_GetError says why).
template <typename Ptr, typename T> Ptr Own(T* raw) { return Ptr(raw); }

} // namespace platform::sdl
