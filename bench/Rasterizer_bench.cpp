// Speed of the software triangle rasterizer, measured in the same run against memcpy over the
// same destination bytes, SDL2's own software renderer (SDL_RenderGeometry on an SDL surface
// of the same format) drawing the same triangles and, for the sprites, the memory image's
// plain alpha blit of the same pixels. Prints the rates and the ratios.
#include "bench/BenchCommon.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/TriangleStrip.h"
#include "lark/swtri/DrawTriangleStrip.h"
#include "lark/swtri/TriangleFill.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bench;

// Every contender in this file draws onto the same 800x600 target, so the pixel and triangle
// counts below apply to all of them.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTextureSize = 256;
constexpr int kSprites = 1000;
// Example: 800 × 600 = 480,000 pixels, counted once per full-screen draw in every quad benchmark
// and in the printed Mpix/s.
constexpr int64_t kScreenPixels = int64_t(kWidth) * kHeight;
// This is the area the sprites cover if drawn unrotated and unclipped; Sprites_memcpy copies this
// many 32-bit pixels per iteration.
constexpr int64_t kSpritePixels = int64_t(kSprites) * kSpriteSize * kSpriteSize;

// This is the one host handed to every memory image built in this file.
NullImageHost gHost;

// A colourful texture; with `alpha` a quarter of it is transparent and a quarter partly so.
std::vector<uint32_t> TexturePixels(bool alpha) {
  std::vector<uint32_t> pixels(kTextureSize * kTextureSize);
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x) {
      uint32_t a = 255;
      if (alpha)
        a = ((x >> 4) + (y >> 4)) % 4 == 0 ? 0 : ((x >> 4) + (y >> 4)) % 4 == 1 ? 128 : 255;
      // Pixels are packed as alpha, red, green, blue from the top byte down; x and y stay below
      // 256, so each fits its own byte.
      pixels[y * kTextureSize + x] = a << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x60;
    }
  return pixels;
}

// This pairs the rasterizer's format code with the matching SDL surface format. bytesPerPixel sets
// both the screen buffer size and the row pitch handed to each contender.
struct Format {
  const char* name;
  int code;
  uint32_t sdlFormat;
  int bytesPerPixel;
};
const Format kFormats[] = {{"8888", Lark::kPixelFormat8888, SDL_PIXELFORMAT_ARGB8888, 4},
                           {"888", Lark::kPixelFormat888, SDL_PIXELFORMAT_RGB888, 4},
                           {"565", Lark::kPixelFormat565, SDL_PIXELFORMAT_RGB565, 2}};

// The draw of each flag set: transparent texture, tint, filtering.
struct FlagSet {
  int flags;
  bool alpha;
  bool tinted;
  bool bilinear;
};
// The flags number only names the benchmark and the printed row; the three booleans alone decide
// what the contenders draw.
const FlagSet kFlagSets[] = {{8, false, false, false}, {9, false, true, false},
                             {12, true, false, false}, {13, true, true, false},
                             {28, false, false, true}, {29, false, true, true}};
// Its alpha of 200 is below 255, which makes Quad_sdl turn on blending for every tinted set.
const Lark::Color kTint(255, 200, 150, 200);

// The screen-covering quad as a strip (top-left, top-right, bottom-left, bottom-right).
std::vector<Lark::TriVertex> ScreenQuad() {
  // Corners sit half a pixel up and left of the screen edges, and ToSdl adds the half pixel back.
  // The UVs span the whole texture, 0 to 1.
  return {{-0.5f, -0.5f, 0, 0, 0xFFFFFFFF},
          {kWidth - 0.5f, -0.5f, 1, 0, 0xFFFFFFFF},
          {-0.5f, kHeight - 0.5f, 0, 1, 0xFFFFFFFF},
          {kWidth - 0.5f, kHeight - 0.5f, 1, 1, 0xFFFFFFFF}};
}

// Rotated sprite quads at fixed pseudo-random places and angles, the same for every contender.
std::vector<Lark::TriVertex> SpriteQuads() {
  std::vector<Lark::TriVertex> quads;
  // The fixed seed makes every contender, in every run, draw the same sprites.
  uint32_t seed = 12345;
  auto next = [&seed] {
    // This is a linear congruential step that wraps modulo 2^32; next() keeps bits 8 to 23, giving
    // 0 to 65535.
    seed = seed * 1103515245 + 12345;
    return (seed >> 8) & 0xFFFF;
  };
  for (int i = 0; i < kSprites; ++i) {
    // Centres fall in [32, kWidth − 32). A corner rotated 45° lies about 45 pixels from its
    // centre, so a sprite can poke up to about 13 pixels past the edge; each draw clips it to the
    // screen.
    const float cx = 32.0f + float(next() % (kWidth - 64));
    const float cy = 32.0f + float(next() % (kHeight - 64));
    // The angle is next() / 65536 scaled by 2π, so it falls in [0, 2π).
    const float angle = float(next()) / 65536.0f * 6.2831853f;
    const float c = std::cos(angle), s = std::sin(angle);
    const float corners[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
      const float x = corners[k][0], y = corners[k][1];
      // The corner is rotated by the angle about the centre, with the same half-pixel offset as
      // ScreenQuad. Corners keep the strip order top-left, top-right, bottom-left, bottom-right.
      quads.push_back(
          {cx + c * x + s * y - 0.5f, cy - s * x + c * y - 0.5f, uv[k][0], uv[k][1], 0xFFFFFFFF});
    }
  }
  return quads;
}

std::vector<uint8_t> Screen(const Format& format) {
  std::vector<uint8_t> bytes(size_t(kWidth) * kHeight * format.bytesPerPixel);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = uint8_t(i * 7);
  return bytes;
}

void Quad_lark(benchmark::State& state, Format format, FlagSet set) {
  // The texture, screen and colour are built before the timed loop, so only RasterizeTriangleStrip
  // is measured.
  const std::vector<uint32_t> texels = TexturePixels(set.alpha);
  Lark::StripTexture texture;
  texture.texels = texels.data();
  texture.width = texture.height = kTextureSize;
  // With alpha, the texture really holds both fully transparent (0) and half-transparent (128)
  // texels, so both flags follow set.alpha.
  texture.hasTransparency = texture.hasPartialAlpha = set.alpha;
  std::vector<uint8_t> screen = Screen(format);
  const auto quad = ScreenQuad();
  const Lark::Color tint = set.tinted ? kTint : Lark::Color::White;
  const Lark::StripColor colour{tint.mRed, tint.mGreen, tint.mBlue, tint.mAlpha};
  for (auto _ : state) {
    // Each iteration redraws the same buffer, so blended sets blend onto the previous iteration's
    // result. The pitch is kWidth × bytesPerPixel, for example 1600 bytes for 565.
    Lark::RasterizeTriangleStrip(quad.data(), 4, &texture, colour,
                                 Lark::StripClip{0, 0, kWidth, kHeight}, screen.data(),
                                 kWidth * format.bytesPerPixel, format.code, set.bilinear);
    // This keeps the compiler from discarding the writes into screen.
    benchmark::ClobberMemory();
  }
  SetPixelRate(state, kScreenPixels);
}

// Overloads for each SDL type let one deleter serve SdlPtr<T> for surface, renderer and texture
// alike.
struct SdlDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
template <class T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL's software renderer on a surface of the destination's format, with the texture.
struct SdlTarget {
  // Members are destroyed in reverse order, so the texture goes first, then the renderer, then the
  // surface it draws on.
  SdlPtr<SDL_Surface> surface;
  SdlPtr<SDL_Renderer> renderer;
  SdlPtr<SDL_Texture> texture;

  // This returns false at the first failing SDL call and leaves the members made so far; callers
  // report SDL_GetError. The texture is always ARGB8888 with a row pitch of size × 4 bytes.
  bool Create(const Format& format, const std::vector<uint32_t>& texels, int size,
              SDL_BlendMode blend, bool linear) {
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, format.bytesPerPixel * 8,
                                                 format.sdlFormat));
    if (!surface)
      return false;
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
      return false;
    texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, size, size));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, texels.data(), size * 4) != 0)
      return false;
    SDL_SetTextureBlendMode(texture.get(), blend);
    SDL_SetTextureScaleMode(texture.get(), linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return true;
  }
};

// Adding 0.5 undoes the strip's half-pixel offset, so the screen quad reaches SDL as 0..800 ×
// 0..600. The colour becomes each vertex's modulation colour.
std::vector<SDL_Vertex> ToSdl(const std::vector<Lark::TriVertex>& strip, const Lark::Color& c) {
  std::vector<SDL_Vertex> out;
  for (const Lark::TriVertex& v : strip)
    out.push_back({{v.mX + 0.5f, v.mY + 0.5f},
                   {Uint8(c.mRed), Uint8(c.mGreen), Uint8(c.mBlue), Uint8(c.mAlpha)},
                   {v.mU, v.mV}});
  return out;
}

// Two triangles per quad of four strip vertices, in the strip's order.
std::vector<int> QuadIndices(int quads) {
  std::vector<int> indices;
  for (int q = 0; q < quads; ++q)
    for (int k : {0, 1, 2, 1, 3, 2})
      indices.push_back(q * 4 + k);
  return indices;
}

void Quad_sdl(benchmark::State& state, Format format, FlagSet set) {
  const Lark::Color colour = set.tinted ? kTint : Lark::Color::White;
  // Blending is on for alpha textures, filtering or a translucent tint. Of the six sets, only
  // flags 8 draws with SDL_BLENDMODE_NONE.
  const bool blend = set.alpha || set.bilinear || colour.mAlpha != 255;
  SdlTarget target;
  if (!target.Create(format, TexturePixels(set.alpha), kTextureSize,
                     blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, set.bilinear)) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const auto vertices = ToSdl(ScreenQuad(), colour);
  const auto indices = QuadIndices(1);
  for (auto _ : state) {
    SDL_RenderGeometry(target.renderer.get(), target.texture.get(), vertices.data(),
                       int(vertices.size()), indices.data(), int(indices.size()));
    // SDL batches geometry, so the flush makes the draw happen inside the timed iteration.
    SDL_RenderFlush(target.renderer.get());
  }
  SetPixelRate(state, kScreenPixels);
}

void Quad_memcpy(benchmark::State& state, Format format, FlagSet) {
  // The FlagSet is ignored. This copies one screen's bytes in the format, for example 480,000 × 2
  // = 960,000 for 565, and counts the same pixels as the quads for comparison.
  Memcpy(state, size_t(kScreenPixels) * format.bytesPerPixel, kScreenPixels);
}

void SetTriangleRate(benchmark::State& state) {
  // Two triangles per sprite gives 2000 per iteration. kIsIterationInvariantRate multiplies that
  // by the iteration count and divides by the elapsed time.
  state.counters["tri/s"] =
      benchmark::Counter(2.0 * kSprites, benchmark::Counter::kIsIterationInvariantRate);
}

void Sprites_lark(benchmark::State& state) {
  Lark::MemoryImage sprite(&gHost);
  const auto pixels = SpritePixels();
  sprite.SetBits(pixels.data(), kSpriteSize, kSpriteSize);
  std::vector<uint8_t> screen = Screen(kFormats[0]);
  const auto quads = SpriteQuads();
  for (auto _ : state) {
    // Each sprite is its own four-vertex strip call into an 8888 screen with a 3200-byte pitch.
    for (int i = 0; i < kSprites; ++i)
      Lark::DrawTriangleStrip(&quads[size_t(i) * 4], 4, &sprite, Lark::Color::White, 0,
                              Lark::Rect(0, 0, kWidth, kHeight), screen.data(), kWidth * 4,
                              Lark::kPixelFormat8888, false);
    benchmark::ClobberMemory();
  }
  SetTriangleRate(state);
}

void Sprites_sdl(benchmark::State& state) {
  SdlTarget target;
  if (!target.Create(kFormats[0], SpritePixels(), kSpriteSize, SDL_BLENDMODE_BLEND, false)) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const auto vertices = ToSdl(SpriteQuads(), Lark::Color::White);
  const auto indices = QuadIndices(kSprites);
  for (auto _ : state) {
    // A single call draws all 1000 quads through 6000 indices, with nearest sampling and alpha
    // blending.
    SDL_RenderGeometry(target.renderer.get(), target.texture.get(), vertices.data(),
                       int(vertices.size()), indices.data(), int(indices.size()));
    SDL_RenderFlush(target.renderer.get());
  }
  SetTriangleRate(state);
}

// The same sprites unrotated through the memory image's alpha blit.
void Sprites_blit(benchmark::State& state) {
  Lark::MemoryImage sprite(&gHost);
  const auto pixels = SpritePixels();
  sprite.SetBits(pixels.data(), kSpriteSize, kSpriteSize);
  Lark::MemoryImage screen(&gHost);
  screen.Create(kWidth, kHeight);
  const auto quads = SpriteQuads();
  for (auto _ : state)
    for (int i = 0; i < kSprites; ++i) {
      const Lark::TriVertex* quad = &quads[size_t(i) * 4];
      // Averaging the diagonal corners 0 and 3 gives the sprite centre. The + 0.5 undoes the
      // offset, and subtracting half the sprite size gives the top-left of an unrotated sprite on
      // that centre.
      const float x = (quad[0].mX + quad[3].mX) / 2 + 0.5f - kSpriteSize / 2;
      const float y = (quad[0].mY + quad[3].mY) / 2 + 0.5f - kSpriteSize / 2;
      screen.Blit(&sprite, int(x), int(y), Lark::Rect(0, 0, kSpriteSize, kSpriteSize),
                  Lark::Color::White, Lark::DRAWMODE_NORMAL);
    }
  SetTriangleRate(state);
}

void Sprites_memcpy(benchmark::State& state) {
  Memcpy(state, size_t(kSpritePixels) * 4, kSpritePixels);
  // This is the same tri/s count as the drawing contenders, so the printed ratio compares against
  // copying the sprites' bytes.
  SetTriangleRate(state);
}

std::string QuadName(const Format& format, const FlagSet& set) {
  // Example: "Quad/565/flags28". main prints it from the sixth character on, dropping "Quad/".
  return "Quad/" + std::string(format.name) + "/flags" + std::to_string(set.flags);
}

void RegisterAll() {
  // That is 3 formats × 6 flag sets × 3 contenders = 54 quad benchmarks; the Format and FlagSet
  // are passed by value to each.
  for (const Format& format : kFormats)
    for (const FlagSet& set : kFlagSets) {
      const std::string base = QuadName(format, set);
      benchmark::RegisterBenchmark((base + "/lark").c_str(), Quad_lark, format, set)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark((base + "/sdl").c_str(), Quad_sdl, format, set)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark((base + "/memcpy").c_str(), Quad_memcpy, format, set)
          ->Unit(benchmark::kMicrosecond);
    }
  benchmark::RegisterBenchmark("Sprites/lark", Sprites_lark)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Sprites/sdl", Sprites_sdl)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Sprites/blit", Sprites_blit)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Sprites/memcpy", Sprites_memcpy)->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // Both arguments are times, so reference / ours is a speed ratio. Example: sdl 4 ms and lark 2
  // ms give 2.00x. A non-positive time gives 0 instead of dividing by it.
  auto ratio = [](double reference, double ours) { return ours > 0 ? reference / ours : 0.0; };
  std::printf("\n%-22s %12s %12s %14s %10s %12s\n", "full-screen quad", "lark Mpix/s", "sdl Mpix/s",
              "memcpy Mpix/s", "lark/sdl", "lark/memcpy");
  for (const Format& format : kFormats)
    for (const FlagSet& set : kFlagSets) {
      const std::string base = QuadName(format, set);
      const double lark = reporter.Seconds(base + "/lark");
      const double sdl = reporter.Seconds(base + "/sdl");
      const double copy = reporter.Seconds(base + "/memcpy");
      // Rows whose lark time reads 0 are left out.
      if (lark == 0)
        continue;
      // Example: 480,000 pixels in 1 ms is 480 Mpix/s.
      auto rate = [](double s) { return s > 0 ? double(kScreenPixels) / s / 1e6 : 0.0; };
      std::printf("%-22s %12.1f %12.1f %14.1f %9.2fx %11.3fx\n", base.c_str() + 5, rate(lark),
                  rate(sdl), rate(copy), ratio(sdl, lark), ratio(copy, lark));
    }
  const double lark = reporter.Seconds("Sprites/lark");
  // The sprite line is printed only when the lark sprite time is above 0.
  if (lark > 0) {
    auto triangles = [](double s) { return s > 0 ? 2.0 * kSprites / s : 0.0; };
    std::printf("\n%d rotated %dx%d sprites (8888): lark %.0f tri/s, sdl %.0f tri/s; "
                "lark/sdl %.2fx, lark/plain alpha blit %.2fx, lark/memcpy %.3fx\n",
                kSprites, kSpriteSize, kSpriteSize, triangles(lark),
                triangles(reporter.Seconds("Sprites/sdl")),
                ratio(reporter.Seconds("Sprites/sdl"), lark),
                ratio(reporter.Seconds("Sprites/blit"), lark),
                ratio(reporter.Seconds("Sprites/memcpy"), lark));
  }
  std::printf("(ratios are speed ratios: above 1 means the rasterizer is faster; SDL's software "
              "geometry samples the nearest texel even where linear filtering is asked)\n");
  benchmark::Shutdown();
  return 0;
}
