// The bilinear textured fillers.
#include "lark/swtri/FillSteps.h"
#include "lark/swtri/TriangleFillers.h"

namespace Lark {

using namespace SwTri;

// Each filler here walks the triangle with a TexturedStep over BilinearSampler, whose sample has
// its colour channels already weighted by the texels' alpha and an alpha of at most 254. Without a
// factor and without kAlpha, the sample is written as it is, whatever its alpha.
void FillTriangle888TexturedBilinear(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, BilinearSampler, Factor::None, false>>(vertices, target,
                                                                              texture, colour);
}

// The same copy into a 16-bit 0x565 target; only the Format policy differs.
void FillTriangle565TexturedBilinear(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, BilinearSampler, Factor::None, false>>(vertices, target,
                                                                              texture, colour);
}

// The 0x555 form of the plain copy.
void FillTriangle555TexturedBilinear(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, BilinearSampler, Factor::None, false>>(vertices, target,
                                                                              texture, colour);
}

// Tinted by the draw colour: each channel becomes t_c x f_c >> 8, and the weight is 255 x alpha >>
// 8. So alpha 255 gives 254 and writes without blending, while alpha 128 gives 127 and blends the
// channels weighted by 127.
void FillTriangle888TexturedModulatedBilinear(const FillVertex* vertices, const FillTarget& target,
                                              const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, BilinearSampler, Factor::Constant, false>>(vertices, target,
                                                                                  texture, colour);
}

// The tinted copy into 0x565; the threshold of 240 for a plain write is the same in every format.
void FillTriangle565TexturedModulatedBilinear(const FillVertex* vertices, const FillTarget& target,
                                              const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, BilinearSampler, Factor::Constant, false>>(vertices, target,
                                                                                  texture, colour);
}

// The 0x555 form of the tinted copy.
void FillTriangle555TexturedModulatedBilinear(const FillVertex* vertices, const FillTarget& target,
                                              const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, BilinearSampler, Factor::Constant, false>>(vertices, target,
                                                                                  texture, colour);
}

// Tinting into a 0x8888 target, with the same weight rules as the 32-bit 0x888 form.
void FillTriangle8888TexturedModulatedBilinear(const FillVertex* vertices, const FillTarget& target,
                                               const FillTexture& texture,
                                               const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, BilinearSampler, Factor::Constant, false>>(vertices, target,
                                                                                   texture, colour);
}

// Weighted by the sample's own alpha: 8 or less skips the pixel, 240 and up writes it, and between
// them the channels go to Blend unchanged, since they already carry that alpha. Example: a sample
// of alpha 100 blends its channels with weight 100.
void FillTriangle888TexturedAlphaBilinear(const FillVertex* vertices, const FillTarget& target,
                                          const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, BilinearSampler, Factor::None, true>>(vertices, target,
                                                                             texture, colour);
}

// The alpha-weighted sample into 0x565.
void FillTriangle565TexturedAlphaBilinear(const FillVertex* vertices, const FillTarget& target,
                                          const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, BilinearSampler, Factor::None, true>>(vertices, target,
                                                                             texture, colour);
}

// The alpha-weighted sample into 0x555.
void FillTriangle555TexturedAlphaBilinear(const FillVertex* vertices, const FillTarget& target,
                                          const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, BilinearSampler, Factor::None, true>>(vertices, target,
                                                                             texture, colour);
}

// The alpha-weighted sample into 0x8888.
void FillTriangle8888TexturedAlphaBilinear(const FillVertex* vertices, const FillTarget& target,
                                           const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, BilinearSampler, Factor::None, true>>(vertices, target,
                                                                              texture, colour);
}

// Both weights at once: w is the sample alpha x the draw alpha >> 8, and the source channels are
// scaled by the draw alpha alone, then held at w - 1. Example: with sample alpha 200 and draw
// alpha 128, w is 100, and a tinted channel of 180 becomes 180 x 128 >> 8 = 90, below the limit of
// 99.
void FillTriangle888TexturedAlphaModulatedBilinear(const FillVertex* vertices,
                                                   const FillTarget& target,
                                                   const FillTexture& texture,
                                                   const FillColor& colour) {
  FillTextured<TexturedStep<Format888, BilinearSampler, Factor::Constant, true>>(vertices, target,
                                                                                 texture, colour);
}

// The doubly weighted fill into 0x565.
void FillTriangle565TexturedAlphaModulatedBilinear(const FillVertex* vertices,
                                                   const FillTarget& target,
                                                   const FillTexture& texture,
                                                   const FillColor& colour) {
  FillTextured<TexturedStep<Format565, BilinearSampler, Factor::Constant, true>>(vertices, target,
                                                                                 texture, colour);
}

// The doubly weighted fill into 0x555.
void FillTriangle555TexturedAlphaModulatedBilinear(const FillVertex* vertices,
                                                   const FillTarget& target,
                                                   const FillTexture& texture,
                                                   const FillColor& colour) {
  FillTextured<TexturedStep<Format555, BilinearSampler, Factor::Constant, true>>(vertices, target,
                                                                                 texture, colour);
}

// The doubly weighted fill into 0x8888.
void FillTriangle8888TexturedAlphaModulatedBilinear(const FillVertex* vertices,
                                                    const FillTarget& target,
                                                    const FillTexture& texture,
                                                    const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, BilinearSampler, Factor::Constant, true>>(vertices, target,
                                                                                  texture, colour);
}

} // namespace Lark
