// The pixel steps of the filler family, as policies for the scanline walk: one for the
// untextured gouraud fills and one template for every textured fill. Internal to the
// rasterizer.
#pragma once

#include "lark/swtri/BilinearSample.h"
#include "lark/swtri/PixelFormats.h"
#include "lark/swtri/ScanlineWalk.h"
#include "lark/swtri/TriangleFill.h"

#include <array>
#include <cstdint>

namespace Lark::SwTri {

// Colour interpolated between the vertices; its alpha picks skip (8/65536 or less), blend or
// opaque write (above 240.0), compared unsigned so a value drifted below 0 writes opaque.
template <class Format> struct GouraudStep {
  using Pixel = typename Format::Pixel;
  static constexpr std::array kAttributes{&FillVertex::a, &FillVertex::r, &FillVertex::g,
                                          &FillVertex::b};

  void operator()(Pixel* pixel, const uint32_t* q) const {
    const uint32_t alpha = q[0];
    if (alpha <= 8)
      return;
    const uint32_t colour = (q[1] & 0xFF0000u) | ((q[2] >> 8) & 0xFF00u) | ((q[3] >> 16) & 0xFFu);
    if (alpha > 0x00F00000u) {
      Format::Write(pixel, 0xFF000000u | colour);
      return;
    }
    const uint32_t weight = alpha >> 16;
    Format::Blend(pixel, WeightChannels(colour, weight), weight);
  }
};

struct NearestSampler {
  static constexpr bool kPremultiplied = false;
  static uint32_t Fetch(const FillTexture& texture, uint32_t u, uint32_t v) {
    const uint32_t index = (v >> 16) * static_cast<uint32_t>(texture.width) + (u >> 16);
    return index < texture.texelCount ? texture.texels[index] : 0;
  }
};

struct BilinearSampler {
  static constexpr bool kPremultiplied = true;
  static uint32_t Fetch(const FillTexture& texture, uint32_t u, uint32_t v) {
    return SampleBilinear(texture.texels, texture.width, texture.texelCount,
                          static_cast<int32_t>(u), static_cast<int32_t>(v));
  }
};

// Where the per-pixel colour factor of a textured fill comes from.
enum class Factor {
  None,            // the texel as it is
  Constant,        // the modulate colour
  Vertex,          // the interpolated vertex colour
  VertexModulated, // the vertex colour scaled by the modulate colour
};

template <Factor kFactor> constexpr auto TexturedAttributes() {
  if constexpr (kFactor == Factor::Vertex || kFactor == Factor::VertexModulated)
    return std::array{&FillVertex::u, &FillVertex::v, &FillVertex::a,
                      &FillVertex::r, &FillVertex::g, &FillVertex::b};
  else
    return std::array{&FillVertex::u, &FillVertex::v};
}

// A textured fill. Without a factor the texel (or sample) is copied, or with kAlpha weighted
// by its own alpha; with a factor f it is tinted per channel (m_c = t_c x f_c >> 8) and
// weighted by f's alpha (and with kAlpha by the texel's alpha too). Texel alphas of 8 or less
// are skipped under kAlpha; weights of 240 and up write without blending.
template <class Format, class Sampler, Factor kFactor, bool kAlpha> struct TexturedStep {
  using Pixel = typename Format::Pixel;
  static constexpr auto kAttributes = TexturedAttributes<kFactor>();

  const FillTexture& texture;
  const FillColor& colour;

  void operator()(Pixel* pixel, const uint32_t* q) const {
    const uint32_t t = Sampler::Fetch(texture, q[0], q[1]);
    const uint32_t ta = t >> 24;
    if constexpr (kFactor == Factor::None) {
      if constexpr (!kAlpha) {
        Format::Write(pixel, t);
      } else {
        if (ta <= 8)
          return;
        if (ta >= 240) {
          Format::Write(pixel, t);
          return;
        }
        Format::Blend(pixel, Sampler::kPremultiplied ? t & 0xFFFFFFu : WeightChannels(t, ta), ta);
      }
    } else {
      if (kAlpha && ta <= 8)
        return;
      uint32_t fa, fr, fg, fb;
      if constexpr (kFactor == Factor::Constant) {
        fa = static_cast<uint32_t>(colour.alpha);
        fr = static_cast<uint32_t>(colour.red);
        fg = static_cast<uint32_t>(colour.green);
        fb = static_cast<uint32_t>(colour.blue);
      } else if constexpr (kFactor == Factor::Vertex) {
        fa = (q[2] >> 16) & 0xFF;
        fr = (q[3] >> 16) & 0xFF;
        fg = (q[4] >> 16) & 0xFF;
        fb = (q[5] >> 16) & 0xFF;
      } else {
        fa = (static_cast<uint32_t>(colour.alpha) * q[2]) >> 24;
        fr = (static_cast<uint32_t>(colour.red) * q[3]) >> 24;
        fg = (static_cast<uint32_t>(colour.green) * q[4]) >> 24;
        fb = (static_cast<uint32_t>(colour.blue) * q[5]) >> 24;
      }
      const uint32_t m = ((((t >> 16) & 0xFF) * fr >> 8) << 16) |
                         ((((t >> 8) & 0xFF) * fg >> 8) << 8) | ((t & 0xFF) * fb >> 8);
      const uint32_t w = ((kAlpha ? ta : 255) * fa) >> 8;
      if (w >= 240) {
        Format::WriteWeighted(pixel, m, w);
        return;
      }
      Format::Blend(pixel, SourceTerm(m, fa, w), w);
    }
  }

  // The blended source term, premultiplied by w. A premultiplied sample that already carries
  // its own alpha is weighted by the factor's alpha only, and held at w - 1 so that the 0x888
  // channels, the 16-bit fields and the 0x8888 quotient stay in range.
  static uint32_t SourceTerm(uint32_t m, uint32_t fa, uint32_t w) {
    if constexpr (kAlpha && Sampler::kPremultiplied) {
      if (w == 0)
        return 0;
      const uint32_t limit = w - 1;
      auto channel = [&](int shift) {
        const uint32_t c = (((m >> shift) & 0xFF) * fa) >> 8;
        return (c < limit ? c : limit) << shift;
      };
      return channel(16) | channel(8) | channel(0);
    } else {
      (void)fa;
      return WeightChannels(m, w);
    }
  }
};

// A textured filler: walks the triangle with its step made from the texture and the draw
// colour.
template <class Step>
void FillTextured(const FillVertex* vertices, const FillTarget& target, const FillTexture& texture,
                  const FillColor& colour) {
  WalkTriangle(vertices, target, Step{texture, colour});
}

} // namespace Lark::SwTri
