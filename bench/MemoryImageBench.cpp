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
// All the images share one host, which registers nothing.
NullImageHost gHost;

std::unique_ptr<Lark::MemoryImage> MakeImage(const std::vector<uint32_t>& pixels, int width,
                                             int height) {
  auto image = std::make_unique<Lark::MemoryImage>(&gHost);
  image->SetBits(pixels.data(), width, height);
  return image;
}

// 800 * 600 = 480000 pixels for the fill and the stretches, and 200 * 64 * 64 = 819200 for the
// sprite cases.
constexpr int64_t kScreenPixels = int64_t(kWidth) * kHeight;
constexpr int64_t kSpritePixels = int64_t(kSprites) * kSpriteSize * kSpriteSize;

// The same destination is filled again on every iteration, so later fills blend over earlier ones.
// Each iteration counts 480000 pixels.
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

// This copies 480000 * 4 = 1920000 bytes, the bytes a full-screen fill writes.
void Fill_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kScreenPixels) * 4, kScreenPixels);
}

void SpriteBlits_lark(benchmark::State& state, Lark::DrawMode mode,
                      const std::vector<uint32_t>& pixels, const Lark::Color& color) {
  auto dest = MakeImage(BackgroundPixels(kWidth, kHeight), kWidth, kHeight);
  auto sprite = MakeImage(pixels, kSpriteSize, kSpriteSize);
  // The places come from a fixed seed, so every contender draws at the same spots. Each x lies in
  // [0, 736) and each y in [0, 536), so every sprite fits whole on the screen.
  const auto places = SpritePlaces(kSprites, kWidth, kHeight);
  for (auto _ : state)
    for (const Place& place : places)
      dest->Blit(sprite.get(), place.x, place.y, Lark::Rect(0, 0, kSpriteSize, kSpriteSize), color,
                 mode);
  SetPixelRate(state, kSpritePixels);
}

void SpriteBlits_sdl(benchmark::State& state, SDL_BlendMode mode, bool rle,
                     const std::vector<uint32_t>& pixels, uint32_t tint) {
  SdlSprites(state, kWidth, kHeight, kSprites, SDL_PIXELFORMAT_ARGB8888, mode, rle, pixels, tint);
}

// This copies 819200 * 4 = 3276800 bytes, the bytes that 200 sprites cover.
void SpriteMemcpy(benchmark::State& state) {
  Memcpy(state, size_t(kSpritePixels) * 4, kSpritePixels);
}

// The sprite cases: the round sprite (opaque middle, clear corners) and the soft one (mostly
// partial alpha), each blended normally and additively, and the round one tinted; SDL with
// and without its run-length form.
void RegisterSpriteCases() {
  // The tint defaults to opaque white, which leaves the sprite unchanged. Only TintedSprites sets
  // its own.
  struct Case {
    const char* name;
    Lark::DrawMode lark;
    SDL_BlendMode sdl;
    bool soft;
    uint32_t tint = 0xFFFFFFFF;
  };
  static const Case cases[] = {
      {"AlphaSprites", Lark::DRAWMODE_NORMAL, SDL_BLENDMODE_BLEND, false},
      {"AlphaSoftSprites", Lark::DRAWMODE_NORMAL, SDL_BLENDMODE_BLEND, true},
      {"AdditiveSprites", Lark::DRAWMODE_ADDITIVE, SDL_BLENDMODE_ADD, false},
      {"AdditiveSoftSprites", Lark::DRAWMODE_ADDITIVE, SDL_BLENDMODE_ADD, true},
      {"TintedSprites", Lark::DRAWMODE_NORMAL, SDL_BLENDMODE_BLEND, false, 0xC0FFA060}};
  for (const Case& c : cases) {
    const std::string base(c.name);
    // The sprite is built inside each run rather than at registration, and each contender builds
    // its own copy.
    auto pixels = [soft = c.soft] { return soft ? SoftSpritePixels() : SpritePixels(); };
    benchmark::RegisterBenchmark((base + "/lark").c_str(), [c, pixels](benchmark::State& s) {
      // The tint is split from 0xAARRGGBB into a colour. For example, 0xC0FFA060 gives red 255,
      // green 160, blue 96 and alpha 192, the same values that SDL gets as its colour and alpha
      // mods.
      const Lark::Color color(int(c.tint >> 16 & 0xFF), int(c.tint >> 8 & 0xFF), int(c.tint & 0xFF),
                              int(c.tint >> 24));
      SpriteBlits_lark(s, c.lark, pixels(), color);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "/sdl").c_str(), [c, pixels](benchmark::State& s) {
      SpriteBlits_sdl(s, c.sdl, false, pixels(), c.tint);
    })->Unit(benchmark::kMicrosecond);
    // Only the sprite cases register a run-length contender. The fill and stretch rows find none
    // and print "-" in those columns.
    benchmark::RegisterBenchmark((base + "/sdlrle").c_str(), [c, pixels](benchmark::State& s) {
      SpriteBlits_sdl(s, c.sdl, true, pixels(), c.tint);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "/memcpy").c_str(), SpriteMemcpy)
        ->Unit(benchmark::kMicrosecond);
  }
}

// A 400x300 picture stretched twice over the screen.
void Stretch2x_lark(benchmark::State& state, bool unfiltered) {
  // The whole 400x300 source is mapped onto the 800x600 screen, so each source pixel covers 2x2
  // destination pixels. The rate counts the 480000 destination pixels.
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
  // The source is fully opaque, so blending gives the same picture that a normal draw over the
  // opaque background gives.
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    // The rectangle is built again on each iteration because SDL writes the clipped rectangle back
    // into it.
    SDL_Rect screen{0, 0, kWidth, kHeight};
    SDL_BlitScaled(source.get(), nullptr, dest.get(), &screen);
  }
  SetPixelRate(state, kScreenPixels);
}

void FilteredStretch2x_lark(benchmark::State& state) { Stretch2x_lark(state, false); }
// The filtered and unfiltered cases run the same SDL call, since SDL's scaled blit has no
// filtering to choose.
void FilteredStretch2x_sdl(benchmark::State& state) { Stretch2x_sdl(state); }
void FilteredStretch2x_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kScreenPixels) * 4, kScreenPixels);
}
void UnfilteredStretch2x_lark(benchmark::State& state) { Stretch2x_lark(state, true); }
void UnfilteredStretch2x_sdl(benchmark::State& state) { Stretch2x_sdl(state); }
void UnfilteredStretch2x_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kScreenPixels) * 4, kScreenPixels);
}

// These names set the order of the table rows and must match the registered base names. Any name
// containing "Sprites" is counted with the sprite pixel total.
const char* const kCases[] = {"Fill",
                              "AlphaSprites",
                              "AlphaSoftSprites",
                              "AdditiveSprites",
                              "AdditiveSoftSprites",
                              "TintedSprites",
                              "FilteredStretch2x",
                              "UnfilteredStretch2x"};

// Each use needs three functions, name_lark, name_sdl and name_memcpy, and registers them as
// name/lark, name/sdl and name/memcpy.
#define LARK_BENCH_CASE(name)                                                                      \
  BENCHMARK(name##_lark)->Name(#name "/lark")->Unit(benchmark::kMicrosecond);                      \
  BENCHMARK(name##_sdl)->Name(#name "/sdl")->Unit(benchmark::kMicrosecond);                        \
  BENCHMARK(name##_memcpy)->Name(#name "/memcpy")->Unit(benchmark::kMicrosecond)

LARK_BENCH_CASE(Fill);
LARK_BENCH_CASE(FilteredStretch2x);
LARK_BENCH_CASE(UnfilteredStretch2x);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The sprite cases must be registered before the run starts, so the filter and the reporter see
  // them.
  RegisterSpriteCases();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-20s %10s %10s %10s %10s %9s %9s %11s\n", "case (Mpix/s)", "lark", "sdl",
              "sdl rle", "memcpy", "lark/sdl", "lark/rle", "lark/memcpy");
  for (const char* name : kCases) {
    const std::string base(name);
    const double lark = reporter.Seconds(base + "/lark");
    const double sdl = reporter.Seconds(base + "/sdl");
    const double rle = reporter.Seconds(base + "/sdlrle");
    const double copy = reporter.Seconds(base + "/memcpy");
    // A row needs the lark, SDL and memcpy times. The run-length time is optional.
    if (lark <= 0 || sdl <= 0 || copy <= 0)
      continue;
    // For example, sprites drawn in 2 ms give 819200 / 0.002 / 1e6 = 409.6 Mpix/s.
    const double pixels =
        base.find("Sprites") != std::string::npos ? double(kSpritePixels) : double(kScreenPixels);
    auto rate = [pixels](double seconds) { return pixels / seconds / 1e6; };
    std::printf("%-20s %10.1f %10.1f ", name, rate(lark), rate(sdl));
    if (rle > 0)
      std::printf("%10.1f", rate(rle));
    else
      std::printf("%10s", "-");
    // The ratios divide times, so SDL at 3 ms against lark at 2 ms prints 1.50x, meaning lark is
    // faster.
    std::printf(" %10.1f %8.2fx ", rate(copy), sdl / lark);
    if (rle > 0)
      std::printf("%8.2fx", rle / lark);
    else
      std::printf("%9s", "-");
    std::printf(" %10.2fx\n", copy / lark);
  }
  std::printf("(processor time per run; ratios above 1 mean the framework's blitter is faster; "
              "SDL's scaled blit samples the nearest pixel, also for the filtered case)\n");
  benchmark::Shutdown();
  return 0;
}
