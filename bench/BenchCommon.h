// What the benchmarks share: the pictures and sprite places every contender draws, an image
// host that keeps nothing, the rate counter, memcpy as the reference, and the reporter that
// keeps each run's time for the ratio tables.
#pragma once

#include "lark/graphics/ImageHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

constexpr int kSpriteSize = 64;

// A round sprite: opaque middle, a soft rim of partial alpha, transparent corners.
inline std::vector<uint32_t> SpritePixels() {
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

// A sprite that is mostly partial alpha: a soft glow whose alpha falls off from the middle
// and ripples across it, with only a few fully opaque or fully clear pixels. Run-length data
// gains little on it.
inline std::vector<uint32_t> SoftSpritePixels() {
  std::vector<uint32_t> pixels(kSpriteSize * kSpriteSize);
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const double r = std::hypot(x - 31.5, y - 31.5);
      const double ripple = 24 * std::sin(x * 0.7) * std::cos(y * 0.5);
      const int alpha = std::clamp(int(235 - r * 5.5 + ripple), 1, 254);
      pixels[y * kSpriteSize + x] =
          uint32_t(alpha) << 24 | uint32_t(255 - x * 2) << 16 | uint32_t(y * 4) << 8 | 0xA0;
    }
  return pixels;
}

// An opaque picture with colour ramps in every channel.
inline std::vector<uint32_t> BackgroundPixels(int width, int height) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[size_t(y) * width + x] = 0xFF000000 | uint32_t(x & 0xFF) << 16 |
                                      uint32_t(y & 0xFF) << 8 | uint32_t((x + y) & 0xFF);
  return pixels;
}

struct Place {
  int x, y;
};

// Sprite positions inside a width x height screen, the same for every contender.
inline std::vector<Place> SpritePlaces(int count, int width, int height) {
  std::vector<Place> places;
  uint32_t seed = 12345;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245 + 12345;
    const int x = int((seed >> 8) % uint32_t(width - kSpriteSize));
    seed = seed * 1103515245 + 12345;
    const int y = int((seed >> 8) % uint32_t(height - kSpriteSize));
    places.push_back({x, y});
  }
  return places;
}

// Memory images register nowhere.
class NullImageHost : public Lark::ImageHost {
public:
  void AddMemoryImage(Lark::MemoryImage*) override {}
  void RemoveMemoryImage(Lark::MemoryImage*) override {}
};

inline void SetPixelRate(benchmark::State& state, int64_t pixels) {
  state.counters["Mpix/s"] =
      benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// memcpy over as many bytes as the case writes, counted as its pixels.
inline void Memcpy(benchmark::State& state, size_t bytes, int64_t pixels) {
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  SetPixelRate(state, pixels);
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
  // 0 when the run is missing or failed.
  double Seconds(const std::string& name) const {
    const auto found = mSeconds.find(name);
    return found == mSeconds.end() ? 0.0 : found->second;
  }
  std::map<std::string, double> mSeconds;
};

} // namespace bench
