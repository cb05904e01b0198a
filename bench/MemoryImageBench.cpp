// Speed of the memory-image blitters on an 800x600 destination, measured in the same run
// against memcpy over the same destination bytes and against SDL2's own software blitter
// doing the same work on ARGB8888 surfaces. Prints megapixels per second and the ratios.
#include "bench/BenchSdl.h"
#include "lark/graphics/MemoryImage.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace bench;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSprites = 200;
NullImageHost gHost;

std::unique_ptr<Lark::MemoryImage> MakeImage(const std::vector<uint32_t>& pixels, int width,
                                             int height) {
  auto image = std::make_unique<Lark::MemoryImage>(&gHost);
  image->SetBits(pixels.data(), width, height);
  return image;
}

constexpr int64_t kScreenPixels = int64_t(kWidth) * kHeight;
constexpr int64_t kSpritePixels = int64_t(kSprites) * kSpriteSize * kSpriteSize;

void Fill_lark(benchmark::State& state) {
  auto dest = MakeImage(BackgroundPixels(kWidth, kHeight), kWidth, kHeight);
  for (auto _ : state)
    dest->FillRect(Lark::Rect(0, 0, kWidth, kHeight), Lark::Color(200, 100, 50, 128),
                   Lark::DRAWMODE_NORMAL);
  SetPixelRate(state, kScreenPixels);
}

void Fill_sdl(benchmark::State& state) {
  SdlFill(state, kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888);
}

void Fill_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kScreenPixels) * 4, kScreenPixels);
}

void SpriteBlits_lark(benchmark::State& state, Lark::DrawMode mode) {
  auto dest = MakeImage(BackgroundPixels(kWidth, kHeight), kWidth, kHeight);
  auto sprite = MakeImage(SpritePixels(), kSpriteSize, kSpriteSize);
  const auto places = SpritePlaces(kSprites, kWidth, kHeight);
  for (auto _ : state)
    for (const Place& place : places)
      dest->Blit(sprite.get(), place.x, place.y, Lark::Rect(0, 0, kSpriteSize, kSpriteSize),
                 Lark::Color::White, mode);
  SetPixelRate(state, kSpritePixels);
}

void SpriteBlits_sdl(benchmark::State& state, SDL_BlendMode mode) {
  SdlSprites(state, kWidth, kHeight, kSprites, SDL_PIXELFORMAT_ARGB8888, mode);
}

void AlphaSprites_lark(benchmark::State& state) { SpriteBlits_lark(state, Lark::DRAWMODE_NORMAL); }
void AlphaSprites_sdl(benchmark::State& state) { SpriteBlits_sdl(state, SDL_BLENDMODE_BLEND); }
void AlphaSprites_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kSpritePixels) * 4, kSpritePixels);
}
void AdditiveSprites_lark(benchmark::State& state) {
  SpriteBlits_lark(state, Lark::DRAWMODE_ADDITIVE);
}
void AdditiveSprites_sdl(benchmark::State& state) { SpriteBlits_sdl(state, SDL_BLENDMODE_ADD); }
void AdditiveSprites_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kSpritePixels) * 4, kSpritePixels);
}

// A 400x300 picture stretched twice over the screen.
void Stretch2x_lark(benchmark::State& state, bool unfiltered) {
  auto dest = MakeImage(BackgroundPixels(kWidth, kHeight), kWidth, kHeight);
  auto source = MakeImage(BackgroundPixels(kWidth / 2, kHeight / 2), kWidth / 2, kHeight / 2);
  const Lark::Rect screen(0, 0, kWidth, kHeight);
  for (auto _ : state)
    dest->BlitStretched(source.get(), screen, Lark::Rect(0, 0, kWidth / 2, kHeight / 2), screen,
                        Lark::Color::White, Lark::DRAWMODE_NORMAL, unfiltered);
  SetPixelRate(state, kScreenPixels);
}

void Stretch2x_sdl(benchmark::State& state) {
  Surface dest = MakeSurface(BackgroundPixels(kWidth, kHeight), kWidth, kHeight);
  Surface source = MakeSurface(BackgroundPixels(kWidth / 2, kHeight / 2), kWidth / 2, kHeight / 2);
  if (!dest || !source) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_Rect screen{0, 0, kWidth, kHeight};
    SDL_BlitScaled(source.get(), nullptr, dest.get(), &screen);
  }
  SetPixelRate(state, kScreenPixels);
}

void FilteredStretch2x_lark(benchmark::State& state) { Stretch2x_lark(state, false); }
void FilteredStretch2x_sdl(benchmark::State& state) { Stretch2x_sdl(state); }
void FilteredStretch2x_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kScreenPixels) * 4, kScreenPixels);
}
void UnfilteredStretch2x_lark(benchmark::State& state) { Stretch2x_lark(state, true); }
void UnfilteredStretch2x_sdl(benchmark::State& state) { Stretch2x_sdl(state); }
void UnfilteredStretch2x_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kScreenPixels) * 4, kScreenPixels);
}

const char* const kCases[] = {"Fill", "AlphaSprites", "AdditiveSprites", "FilteredStretch2x",
                              "UnfilteredStretch2x"};

#define LARK_BENCH_CASE(name)                                                                      \
  BENCHMARK(name##_lark)->Name(#name "/lark")->Unit(benchmark::kMicrosecond);                      \
  BENCHMARK(name##_sdl)->Name(#name "/sdl")->Unit(benchmark::kMicrosecond);                        \
  BENCHMARK(name##_memcpy)->Name(#name "/memcpy")->Unit(benchmark::kMicrosecond)

LARK_BENCH_CASE(Fill);
LARK_BENCH_CASE(AlphaSprites);
LARK_BENCH_CASE(AdditiveSprites);
LARK_BENCH_CASE(FilteredStretch2x);
LARK_BENCH_CASE(UnfilteredStretch2x);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-20s %12s %12s %12s %14s %14s\n", "case", "lark Mpix/s", "sdl Mpix/s",
              "memcpy Mpix/s", "lark/sdl", "lark/memcpy");
  for (const char* name : kCases) {
    const std::string base(name);
    const auto lark = reporter.mSeconds.find(base + "/lark");
    const auto sdl = reporter.mSeconds.find(base + "/sdl");
    const auto copy = reporter.mSeconds.find(base + "/memcpy");
    if (lark == reporter.mSeconds.end() || sdl == reporter.mSeconds.end() ||
        copy == reporter.mSeconds.end())
      continue;
    const double pixels = base == "AlphaSprites" || base == "AdditiveSprites"
                              ? double(kSpritePixels)
                              : double(kScreenPixels);
    auto rate = [pixels](double seconds) { return pixels / seconds / 1e6; };
    std::printf("%-20s %12.1f %12.1f %12.1f %13.2fx %13.2fx\n", name, rate(lark->second),
                rate(sdl->second), rate(copy->second), sdl->second / lark->second,
                copy->second / lark->second);
  }
  std::printf("(ratios above 1 mean the framework's blitter is faster; SDL's scaled blit "
              "samples the nearest pixel, also for the filtered case)\n");
  benchmark::Shutdown();
  return 0;
}
