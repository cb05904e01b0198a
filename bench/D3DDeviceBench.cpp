// Speed of the Direct3D path over the software device: a full-screen opaque picture, then
// 200 round 64x64 sprites with soft rims blended normally and 200 additively, drawn through
// the screen image onto an 800x600 32-bit draw surface in 3D mode. In the same run the
// memory road draws the same workload into an 800x600 memory image. Prints megapixels per
// second and the ratio.
#include "bench/BenchCommon.h"
#include "bench/BenchDisplay.h"
#include "lark/graphics/D3DInterface.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/DDInterface.h"
#include "lark/graphics/MemoryImage.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessDisplayWindow.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
constexpr int kSprites = 200;
constexpr int64_t kPixels = int64_t(kWidth) * kHeight + 2LL * kSprites * kSpriteSize * kSpriteSize;

// The background, then the sprites at the shared places: the first half blended normally,
// the second additively.
void DrawWorkload(Lark::Image& target, Lark::Image* background, Lark::Image* sprite) {
  static const std::vector<Place> places = SpritePlaces(2 * kSprites, kWidth, kHeight);
  target.Blit(background, 0, 0, Lark::Rect(0, 0, kWidth, kHeight), Lark::Color::White,
              Lark::DRAWMODE_NORMAL);
  for (int i = 0; i < 2 * kSprites; ++i)
    target.Blit(sprite, places[i].x, places[i].y, Lark::Rect(0, 0, kSpriteSize, kSpriteSize),
                Lark::Color::White, i < kSprites ? Lark::DRAWMODE_NORMAL : Lark::DRAWMODE_ADDITIVE);
}

void BM_Device(benchmark::State& state) {
  platform::ResetDisplaySettings();
  BenchDisplayHost displayHost;
  BenchImageHost host;
  platform::HeadlessDisplayWindow window({0, 0, kWidth, kHeight});
  auto display =
      std::make_unique<Lark::DDInterface>(&displayHost, std::make_unique<Lark::D3DInterface>());
  display->mIs3D = true;
  if (display->Init(&window, true) != Lark::DDInterface::RESULT_OK) {
    state.SkipWithError("display");
    return;
  }
  host.mDisplay = display.get();
  auto* d3d = static_cast<Lark::D3DInterface*>(display->mD3D.get());
  {
    Lark::DDImage screen(display.get(), &host);
    screen.AttachSurface(display->mDrawSurface);
    screen.ForceOpacityFlags(false, false);
    Lark::DDImage background(display.get(), &host), sprite(display.get(), &host);
    std::vector<uint32_t> b = BackgroundPixels(kWidth, kHeight), s = SpritePixels();
    background.SetBits(b.data(), kWidth, kHeight);
    sprite.SetBits(s.data(), kSpriteSize, kSpriteSize);
    for (auto _ : state) {
      DrawWorkload(screen, &background, &sprite);
      d3d->EndScene();
    }
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}

void BM_MemoryRoad(benchmark::State& state) {
  Lark::MemoryImage target(nullptr), background(nullptr), sprite(nullptr);
  std::vector<uint32_t> b = BackgroundPixels(kWidth, kHeight), s = SpritePixels();
  target.Create(kWidth, kHeight);
  background.SetBits(b.data(), kWidth, kHeight);
  sprite.SetBits(s.data(), kSpriteSize, kSpriteSize);
  for (auto _ : state)
    DrawWorkload(target, &background, &sprite);
  state.SetItemsProcessed(state.iterations() * kPixels);
}

BENCHMARK(BM_MemoryRoad)->Name("Workload/memory")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Device)->Name("Workload/device")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double device = reporter.Seconds("Workload/device");
  const double memory = reporter.Seconds("Workload/memory");
  if (device > 0 && memory > 0)
    std::printf("software device %.1f Mpix/s, memory road %.1f Mpix/s, ratio %.3f "
                "(processor time per run)\n",
                double(kPixels) / device / 1e6, double(kPixels) / memory / 1e6, memory / device);
  benchmark::Shutdown();
  return 0;
}
