// Speed of the locked-surface blitters: the memory-image benchmark's workload (a translucent
// full-screen fill, 200 round 64x64 sprites with soft rims blended normally, then
// additively) drawn through the screen image onto the display's 800x600 draw surface at 32
// and at 16 bits. In the same run the memory road draws it into an 800x600 memory image,
// and SDL2's software blitter onto ARGB8888 and RGB565 surfaces. Prints megapixels per
// second and the ratios.
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/ImageHost.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessDisplayWindow.h"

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
constexpr int64_t kScreenPixels = int64_t(kWidth) * kHeight;
constexpr int64_t kSpritePixels = int64_t(kSprites) * kSpriteSize * kSpriteSize;
const Lark::Color kFillColor(200, 100, 50, 128);

class BenchHost : public Lark::ImageHost {
public:
  void AddMemoryImage(Lark::MemoryImage*) override {}
  void RemoveMemoryImage(Lark::MemoryImage*) override {}
};
BenchHost gHost;

class BenchDisplayHost : public Lark::DisplayHost {
public:
  int GetScreenWidth() const override { return kWidth; }
  int GetScreenHeight() const override { return kHeight; }
  int GetScreenBitCount() const override { return 32; }
};

// The same pictures and places as the memory-image benchmark.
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

// What one contender draws onto: a memory image, or the screen image of a display.
struct Target {
  BenchDisplayHost displayHost;
  platform::HeadlessDisplayWindow window{{0, 0, kWidth, kHeight}};
  std::unique_ptr<Lark::DDInterface> display;
  std::unique_ptr<Lark::MemoryImage> image;

  // bitCount 0: the memory road.
  explicit Target(int bitCount) {
    const auto background = BackgroundPixels(kWidth, kHeight);
    if (bitCount == 0) {
      image = std::make_unique<Lark::MemoryImage>(&gHost);
      image->SetBits(background.data(), kWidth, kHeight);
      return;
    }
    platform::ResetDisplaySettings();
    platform::GetDisplaySettings().desktopBitCount = bitCount;
    display = std::make_unique<Lark::DDInterface>(&displayHost);
    if (display->Init(&window, true) != Lark::DDInterface::RESULT_OK) {
      display.reset();
      return;
    }
    auto screen = std::make_unique<Lark::DDImage>(display.get(), &gHost);
    screen->AttachSurface(display->mDrawSurface);
    screen->ForceOpacityFlags(false, false);
    screen->SetBits(background.data(), kWidth, kHeight); // written onto the surface
    screen->DiscardMemoryData();
    image = std::move(screen);
  }
  ~Target() {
    image.reset();
    display.reset();
    platform::ResetDisplaySettings();
  }
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface MakeSurface(const std::vector<uint32_t>& pixels, int width, int height, uint32_t format) {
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

void SetPixelRate(benchmark::State& state, int64_t pixels) {
  state.counters["Mpix/s"] =
      benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void LarkFill(benchmark::State& state, int bitCount) {
  Target target(bitCount);
  if (!target.image) {
    state.SkipWithError("display could not be made");
    return;
  }
  for (auto _ : state)
    target.image->FillRect(Lark::Rect(0, 0, kWidth, kHeight), kFillColor, Lark::DRAWMODE_NORMAL);
  SetPixelRate(state, kScreenPixels);
}

void LarkSprites(benchmark::State& state, int bitCount, Lark::DrawMode mode) {
  Target target(bitCount);
  if (!target.image) {
    state.SkipWithError("display could not be made");
    return;
  }
  Lark::MemoryImage sprite(&gHost);
  const auto pixels = SpritePixels();
  sprite.SetBits(pixels.data(), kSpriteSize, kSpriteSize);
  const auto places = SpritePlaces();
  for (auto _ : state)
    for (const SDL_Rect& place : places)
      target.image->Blit(&sprite, place.x, place.y, Lark::Rect(0, 0, kSpriteSize, kSpriteSize),
                         Lark::Color::White, mode);
  SetPixelRate(state, kSpritePixels);
}

void SdlFill(benchmark::State& state, uint32_t format) {
  Surface dest = MakeSurface(BackgroundPixels(kWidth, kHeight), kWidth, kHeight, format);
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

void SdlSprites(benchmark::State& state, uint32_t format, SDL_BlendMode mode) {
  Surface dest = MakeSurface(BackgroundPixels(kWidth, kHeight), kWidth, kHeight, format);
  Surface sprite = MakeSurface(SpritePixels(), kSpriteSize, kSpriteSize, SDL_PIXELFORMAT_ARGB8888);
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

constexpr uint32_t kSdl32 = SDL_PIXELFORMAT_ARGB8888;
constexpr uint32_t kSdl16 = SDL_PIXELFORMAT_RGB565;

void Register() {
  auto add = [](const std::string& name, auto fn) {
    benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMicrosecond);
  };
  add("Fill/memory", [](benchmark::State& s) { LarkFill(s, 0); });
  add("Fill/surface32", [](benchmark::State& s) { LarkFill(s, 32); });
  add("Fill/surface16", [](benchmark::State& s) { LarkFill(s, 16); });
  add("Fill/sdl32", [](benchmark::State& s) { SdlFill(s, kSdl32); });
  add("Fill/sdl16", [](benchmark::State& s) { SdlFill(s, kSdl16); });
  for (const char* mode : {"AlphaSprites", "AdditiveSprites"}) {
    const bool additive = std::string(mode) == "AdditiveSprites";
    const Lark::DrawMode lark = additive ? Lark::DRAWMODE_ADDITIVE : Lark::DRAWMODE_NORMAL;
    const SDL_BlendMode sdl = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const std::string base(mode);
    add(base + "/memory", [lark](benchmark::State& s) { LarkSprites(s, 0, lark); });
    add(base + "/surface32", [lark](benchmark::State& s) { LarkSprites(s, 32, lark); });
    add(base + "/surface16", [lark](benchmark::State& s) { LarkSprites(s, 16, lark); });
    add(base + "/sdl32", [sdl](benchmark::State& s) { SdlSprites(s, kSdl32, sdl); });
    add(base + "/sdl16", [sdl](benchmark::State& s) { SdlSprites(s, kSdl16, sdl); });
  }
}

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
  Register();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-16s %10s %10s %10s %10s %10s | %9s %9s %9s %9s\n", "Mpix/s", "memory",
              "surface32", "surface16", "sdl32", "sdl16", "32/memory", "32/sdl32", "16/memory",
              "16/sdl16");
  for (const char* name : {"Fill", "AlphaSprites", "AdditiveSprites"}) {
    const std::string base(name);
    const char* const contenders[] = {"memory", "surface32", "surface16", "sdl32", "sdl16"};
    double seconds[5];
    bool complete = true;
    for (int i = 0; i < 5; ++i) {
      const auto it = reporter.mSeconds.find(base + "/" + contenders[i]);
      complete = complete && it != reporter.mSeconds.end();
      seconds[i] = complete ? it->second : 0.0;
    }
    if (!complete)
      continue;
    const double pixels = base == "Fill" ? double(kScreenPixels) : double(kSpritePixels);
    std::printf("%-16s", name);
    for (double s : seconds)
      std::printf(" %10.1f", pixels / s / 1e6);
    std::printf(" | %8.2fx %8.2fx %8.2fx %8.2fx\n", seconds[0] / seconds[1],
                seconds[3] / seconds[1], seconds[0] / seconds[2], seconds[4] / seconds[2]);
  }
  std::printf("(ratios above 1 mean the surface blitter is faster than the memory road or SDL)\n");
  benchmark::Shutdown();
  return 0;
}
