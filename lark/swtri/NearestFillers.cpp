// The nearest-texel textured fillers.
#include "lark/swtri/FillSteps.h"
#include "lark/swtri/TriangleFillers.h"

namespace Lark {

using namespace SwTri;

// Each filler here hands FillTextured a TexturedStep whose arguments pick the destination policy
// from PixelFormats.h, NearestSampler, a Factor and a flag; this call uses Factor::None and false.
void FillTriangle888Textured(const FillVertex* vertices, const FillTarget& target,
                             const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, NearestSampler, Factor::None, false>>(vertices, target,
                                                                             texture, colour);
}

// Format565 keeps the top 5, 6 and 5 bits of red, green and blue, so 0xFF8040 is stored as 0xFC08.
void FillTriangle565Textured(const FillVertex* vertices, const FillTarget& target,
                             const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, NearestSampler, Factor::None, false>>(vertices, target,
                                                                             texture, colour);
}

// Format555 packs 5 bits per channel and leaves bit 15 clear.
void FillTriangle555Textured(const FillVertex* vertices, const FillTarget& target,
                             const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, NearestSampler, Factor::None, false>>(vertices, target,
                                                                             texture, colour);
}

// The colour argument is passed on unchanged; these Constant variants differ from the ones above
// only in the Factor argument.
void FillTriangle888TexturedModulated(const FillVertex* vertices, const FillTarget& target,
                                      const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, NearestSampler, Factor::Constant, false>>(vertices, target,
                                                                                 texture, colour);
}

void FillTriangle565TexturedModulated(const FillVertex* vertices, const FillTarget& target,
                                      const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, NearestSampler, Factor::Constant, false>>(vertices, target,
                                                                                 texture, colour);
}

void FillTriangle555TexturedModulated(const FillVertex* vertices, const FillTarget& target,
                                      const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, NearestSampler, Factor::Constant, false>>(vertices, target,
                                                                                 texture, colour);
}

// Of the four policies only Format8888::WriteWeighted stores the weight w in the top byte; the
// other three ignore w there.
void FillTriangle8888TexturedModulated(const FillVertex* vertices, const FillTarget& target,
                                       const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, NearestSampler, Factor::Constant, false>>(vertices, target,
                                                                                  texture, colour);
}

// The flag is true from here on; with Format888, a write through Format888::Blend sets the top
// byte to 0xFF and weights the destination by 255 - w, so w = 255 leaves only the source term.
void FillTriangle888TexturedAlpha(const FillVertex* vertices, const FillTarget& target,
                                  const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, NearestSampler, Factor::None, true>>(vertices, target,
                                                                            texture, colour);
}

// Format565::Blend weights the destination at 5 bits, k = (255 - w) >> 3: w = 0 gives k = 31, so a
// full red field of 31 becomes 31 x 31 >> 5 = 30.
void FillTriangle565TexturedAlpha(const FillVertex* vertices, const FillTarget& target,
                                  const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, NearestSampler, Factor::None, true>>(vertices, target,
                                                                            texture, colour);
}

// Format555::Blend applies the same 5-bit weighting with the 5:5:5 masks.
void FillTriangle555TexturedAlpha(const FillVertex* vertices, const FillTarget& target,
                                  const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, NearestSampler, Factor::None, true>>(vertices, target,
                                                                            texture, colour);
}

// Format8888::Blend rebuilds straight alpha: over a transparent pixel with w = 128 the divisor is
// 128, alpha becomes 127, and a weighted source channel of 100 becomes 100 x 256 / 128 = 200.
void FillTriangle8888TexturedAlpha(const FillVertex* vertices, const FillTarget& target,
                                   const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, NearestSampler, Factor::None, true>>(vertices, target,
                                                                             texture, colour);
}

// Format888::Blend ignores the destination's top byte, since WeightChannels masks it away before
// the sum.
void FillTriangle888TexturedAlphaModulated(const FillVertex* vertices, const FillTarget& target,
                                           const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, NearestSampler, Factor::Constant, true>>(vertices, target,
                                                                                texture, colour);
}

void FillTriangle565TexturedAlphaModulated(const FillVertex* vertices, const FillTarget& target,
                                           const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, NearestSampler, Factor::Constant, true>>(vertices, target,
                                                                                texture, colour);
}

void FillTriangle555TexturedAlphaModulated(const FillVertex* vertices, const FillTarget& target,
                                           const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, NearestSampler, Factor::Constant, true>>(vertices, target,
                                                                                texture, colour);
}

// Over an opaque destination (alpha 255) Format8888::Blend keeps alpha 255 for w from 1 to 255,
// because the divisor stays 256; w = 0 gives a divisor of 255 and alpha 254.
void FillTriangle8888TexturedAlphaModulated(const FillVertex* vertices, const FillTarget& target,
                                            const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, NearestSampler, Factor::Constant, true>>(vertices, target,
                                                                                 texture, colour);
}

} // namespace Lark
