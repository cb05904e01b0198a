// Speed of the memory-image blitters on an 800x600 destination, measured in the same run
// against memcpy over the same destination bytes and against SDL2's own software blitter
// doing the same work on ARGB8888 surfaces. Prints megapixels per second and the ratios.
#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSprites = 200;
constexpr int kSpriteSize = 64;

class BenchHost : public Lark::ImageHost {
public:
  void AddMemoryImage(Lark::MemoryImage*) override {}
  void RemoveMemoryImage(Lark::MemoryImage*) override {}
};
BenchHost gHost;

// A round sprite: opaque middle, a soft rim of partial alpha, transparent corners.
std::vector<uint32_t> SpritePixels() {
  std::vector<uint32_t> pixels(kSpriteSize * kSpriteSize);
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const double r = std::hypot(x - 31.5, y - 31.5);
      const int alpha = r < 24 ? 255 : r < 32 ? int(255 * (32 - r) / 8) : 0;
      pixels[y * kSpriteSize + x] =
          uint32_t(alpha) << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x60;
    }
  return pixels;
}

std::vector<uint32_t> BackgroundPixels(int width, int height) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[size_t(y) * width + x] = 0xFF000000 | uint32_t(x & 0xFF) << 16 |
                                      uint32_t(y & 0xFF) << 8 | uint32_t((x + y) & 0xFF);
  return pixels;
}

// Sprite positions, the same for every contender.
std::vector<SDL_Rect> SpritePlaces() {
  std::vector<SDL_Rect> places;
  uint32_t seed = 12345;
  for (int i = 0; i < kSprites; ++i) {
    seed = seed * 1103515245 + 12345;
    const int x = int((seed >> 8) % (kWidth - kSpriteSize));
    seed = seed * 1103515245 + 12345;
    const int y = int((seed >> 8) % (kHeight - kSpriteSize));
    places.push_back({x, y, kSpriteSize, kSpriteSize});
  }
  return places;
}

std::unique_ptr<Lark::MemoryImage> MakeImage(const std::vector<uint32_t>& pixels, int width,
                                             int height) {
  auto image = std::make_unique<Lark::MemoryImage>(&gHost);
  image->SetBits(pixels.data(), width, height);
  return image;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface MakeSurface(const std::vector<uint32_t>& pixels, int width, int height) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface)
    return nullptr;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch,
                &pixels[size_t(y) * width], size_t(width) * 4);
  return surface;
}

void SetPixelRate(benchmark::State& state, int64_t pixels) {
  state.counters["Mpix/s"] =
      benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// memcpy over as many bytes as the case writes.
void Memcpy(benchmark::State& state, int64_t pixels) {
  std::vector<uint32_t> from(pixels, 0x80402010), to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), size_t(pixels) * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  SetPixelRate(state, pixels);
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
  // SDL's blended fill lives in its software renderer.
  Surface dest = MakeSurface(BackgroundPixels(kWidth, kHeight), kWidth, kHeight);
  SDL_Renderer* renderer = dest ? SDL_CreateSoftwareRenderer(dest.get()) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 200, 100, 50, 128);
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    SDL_RenderFillRect(renderer, &all);
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SetPixelRate(state, kScreenPixels);
}

void Fill_memcpy(benchmark::State& state) { Memcpy(state, kScreenPixels); }

void SpriteBlits_lark(benchmark::State& state, Lark::DrawMode mode) {
  auto dest = MakeImage(BackgroundPixels(kWidth, kHeight), kWidth, kHeight);
  auto sprite = MakeImage(SpritePixels(), kSpriteSize, kSpriteSize);
  const auto places = SpritePlaces();
  for (auto _ : state)
    for (const SDL_Rect& place : places)
      dest->Blit(sprite.get(), place.x, place.y, Lark::Rect(0, 0, kSpriteSize, kSpriteSize),
                 Lark::Color::White, mode);
  SetPixelRate(state, kSpritePixels);
}

void SpriteBlits_sdl(benchmark::State& state, SDL_BlendMode mode) {
  Surface dest = MakeSurface(BackgroundPixels(kWidth, kHeight), kWidth, kHeight);
  Surface sprite = MakeSurface(SpritePixels(), kSpriteSize, kSpriteSize);
  if (!dest || !sprite) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetSurfaceBlendMode(sprite.get(), mode);
  auto places = SpritePlaces();
  for (auto _ : state)
    for (SDL_Rect place : places)
      SDL_BlitSurface(sprite.get(), nullptr, dest.get(), &place);
  SetPixelRate(state, kSpritePixels);
}

void AlphaSprites_lark(benchmark::State& state) { SpriteBlits_lark(state, Lark::DRAWMODE_NORMAL); }
void AlphaSprites_sdl(benchmark::State& state) { SpriteBlits_sdl(state, SDL_BLENDMODE_BLEND); }
void AlphaSprites_memcpy(benchmark::State& state) { Memcpy(state, kSpritePixels); }
void AdditiveSprites_lark(benchmark::State& state) {
  SpriteBlits_lark(state, Lark::DRAWMODE_ADDITIVE);
}
void AdditiveSprites_sdl(benchmark::State& state) { SpriteBlits_sdl(state, SDL_BLENDMODE_ADD); }
void AdditiveSprites_memcpy(benchmark::State& state) { Memcpy(state, kSpritePixels); }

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
void FilteredStretch2x_memcpy(benchmark::State& state) { Memcpy(state, kScreenPixels); }
void UnfilteredStretch2x_lark(benchmark::State& state) { Stretch2x_lark(state, true); }
void UnfilteredStretch2x_sdl(benchmark::State& state) { Stretch2x_sdl(state); }
void UnfilteredStretch2x_memcpy(benchmark::State& state) { Memcpy(state, kScreenPixels); }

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

// Keeps the processor time per iteration of every run for the ratio table: on a busy machine
// the wall-clock time mostly measures waiting for a core.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
        mSeconds[run.benchmark_name()] = run.cpu_accumulated_time / double(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> mSeconds;
};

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
