// SDL2's software paths as the benchmarks' reference: surfaces made from the shared pictures,
// the blended full-screen fill and the sprite blits.
#pragma once

#include "bench/BenchCommon.h"

#include <SDL.h>

#include <memory>

namespace bench {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The ARGB pixels on a surface of the given format; null when SDL refuses.
inline Surface MakeSurface(const std::vector<uint32_t>& pixels, int width, int height,
                           uint32_t format = SDL_PIXELFORMAT_ARGB8888) {
  Surface argb(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!argb)
    return nullptr;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                &pixels[size_t(y) * width], size_t(width) * 4);
  if (format == SDL_PIXELFORMAT_ARGB8888)
    return argb;
  return Surface(SDL_ConvertSurfaceFormat(argb.get(), format, 0));
}

// The translucent fill (200, 100, 50, 128) over a width x height background; SDL's blended
// fill lives in its software renderer.
inline void SdlFill(benchmark::State& state, int width, int height, uint32_t format) {
  Surface dest = MakeSurface(BackgroundPixels(width, height), width, height, format);
  SDL_Renderer* renderer = dest ? SDL_CreateSoftwareRenderer(dest.get()) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 200, 100, 50, 128);
  const SDL_Rect all{0, 0, width, height};
  for (auto _ : state) {
    SDL_RenderFillRect(renderer, &all);
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SetPixelRate(state, int64_t(width) * height);
}

// count sprites (the round one unless given) blitted at the shared places over a width x
// height background; with rle SDL encodes the sprite in its run-length form first; tint
// (0xAARRGGBB) modulates the sprite's colour and alpha.
inline void SdlSprites(benchmark::State& state, int width, int height, int count, uint32_t format,
                       SDL_BlendMode mode, bool rle = false,
                       const std::vector<uint32_t>& pixels = SpritePixels(),
                       uint32_t tint = 0xFFFFFFFF) {
  Surface dest = MakeSurface(BackgroundPixels(width, height), width, height, format);
  Surface sprite = MakeSurface(pixels, kSpriteSize, kSpriteSize);
  if (!dest || !sprite) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetSurfaceBlendMode(sprite.get(), mode);
  SDL_SetSurfaceColorMod(sprite.get(), Uint8(tint >> 16), Uint8(tint >> 8), Uint8(tint));
  SDL_SetSurfaceAlphaMod(sprite.get(), Uint8(tint >> 24));
  if (rle && SDL_SetSurfaceRLE(sprite.get(), 1) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const auto places = SpritePlaces(count, width, height);
  for (auto _ : state)
    for (const Place& place : places) {
      SDL_Rect to{place.x, place.y, kSpriteSize, kSpriteSize};
      SDL_BlitSurface(sprite.get(), nullptr, dest.get(), &to);
    }
  SetPixelRate(state, int64_t(count) * kSpriteSize * kSpriteSize);
}

} // namespace bench
