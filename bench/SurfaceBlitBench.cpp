// Speed of the locked-surface blitters: the memory-image benchmark's workload (a translucent
// full-screen fill, 200 round 64x64 sprites with soft rims blended normally, then
// additively) drawn through the screen image onto the display's 800x600 draw surface at 32
// and at 16 bits. In the same run the memory road draws it into an 800x600 memory image,
// and SDL2's software blitter onto ARGB8888 and RGB565 surfaces. Prints megapixels per
// second and the ratios.
#include "bench/BenchSdl.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessDisplayWindow.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace bench;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// This is 200 sprites, against 1000 in the rasterizer benchmark's sprite scene.
constexpr int kSprites = 200;
constexpr int64_t kScreenPixels = int64_t(kWidth) * kHeight;
constexpr int64_t kSpritePixels = int64_t(kSprites) * kSpriteSize * kSpriteSize;
// The alpha of 128 makes the full-screen fill a blend, not a plain store.
const Lark::Color kFillColor(200, 100, 50, 128);

NullImageHost gHost;

// The host always reports 800x600 at 32 bits; the depth under test is set through the display
// settings instead.
class BenchDisplayHost : public Lark::DisplayHost {
public:
  int GetScreenWidth() const override { return kWidth; }
  int GetScreenHeight() const override { return kHeight; }
  int GetScreenBitCount() const override { return 32; }
};

// What one contender draws onto: a memory image, or the screen image of a display.
struct Target {
  BenchDisplayHost displayHost;
  platform::HeadlessDisplayWindow window{{0, 0, kWidth, kHeight}};
  std::unique_ptr<Lark::DDInterface> display;
  // image is either a plain memory image or the DDImage on the draw surface, and every benchmark
  // draws through this pointer.
  std::unique_ptr<Lark::MemoryImage> image;

  // bitCount 0: the memory road.
  explicit Target(int bitCount) {
    const auto background = BackgroundPixels(kWidth, kHeight);
    if (bitCount == 0) {
      image = std::make_unique<Lark::MemoryImage>(&gHost);
      image->SetBits(background.data(), kWidth, kHeight);
      return;
    }
    // The settings are reset and the depth chosen before the display is made. On a failed Init,
    // image stays null and the benchmark is skipped.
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
    // The DDImage goes into the MemoryImage pointer, so the draw calls are the same as on the
    // memory road.
    image = std::move(screen);
  }
  // The image is dropped before the display it uses, then the settings are reset so the next
  // Target starts from their defaults.
  ~Target() {
    image.reset();
    display.reset();
    platform::ResetDisplaySettings();
  }
};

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
  const auto places = SpritePlaces(kSprites, kWidth, kHeight);
  for (auto _ : state)
    for (const Place& place : places)
      target.image->Blit(&sprite, place.x, place.y, Lark::Rect(0, 0, kSpriteSize, kSpriteSize),
                         Lark::Color::White, mode);
  // The rate counts every sprite's full area per iteration, whatever the edges clip.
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
  add("Fill/sdl32", [](benchmark::State& s) { SdlFill(s, kWidth, kHeight, kSdl32); });
  add("Fill/sdl16", [](benchmark::State& s) { SdlFill(s, kWidth, kHeight, kSdl16); });
  for (const char* mode : {"AlphaSprites", "AdditiveSprites"}) {
    const bool additive = std::string(mode) == "AdditiveSprites";
    const Lark::DrawMode lark = additive ? Lark::DRAWMODE_ADDITIVE : Lark::DRAWMODE_NORMAL;
    const SDL_BlendMode sdl = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const std::string base(mode);
    // The mode is captured by value, so each registered benchmark keeps its own mode after the
    // loop ends.
    add(base + "/memory", [lark](benchmark::State& s) { LarkSprites(s, 0, lark); });
    add(base + "/surface32", [lark](benchmark::State& s) { LarkSprites(s, 32, lark); });
    add(base + "/surface16", [lark](benchmark::State& s) { LarkSprites(s, 16, lark); });
    add(base + "/sdl32",
        [sdl](benchmark::State& s) { SdlSprites(s, kWidth, kHeight, kSprites, kSdl32, sdl); });
    add(base + "/sdl16",
        [sdl](benchmark::State& s) { SdlSprites(s, kWidth, kHeight, kSprites, kSdl16, sdl); });
  }
}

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
      // it is read only while every lookup so far succeeded, so a missing contender never
      // dereferences end(). Once a result is missing, the rest are 0 and the row is skipped.
      seconds[i] = complete ? it->second : 0.0;
    }
    if (!complete)
      continue;
    // Fill rows count one screen per iteration, and sprite rows count the sprite area.
    const double pixels = base == "Fill" ? double(kScreenPixels) : double(kSpritePixels);
    std::printf("%-16s", name);
    for (double s : seconds)
      std::printf(" %10.1f", pixels / s / 1e6);
    // Each ratio is a time over a surface time, so above 1 means the surface is faster. Example:
    // memory 2 ms over surface32 1 ms gives 2.00x.
    std::printf(" | %8.2fx %8.2fx %8.2fx %8.2fx\n", seconds[0] / seconds[1],
                seconds[3] / seconds[1], seconds[0] / seconds[2], seconds[4] / seconds[2]);
  }
  std::printf("(ratios above 1 mean the surface blitter is faster than the memory road or SDL)\n");
  benchmark::Shutdown();
  return 0;
}
