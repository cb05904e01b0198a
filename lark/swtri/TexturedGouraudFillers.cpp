// The textured fillers tinted by the interpolated vertex colour.
#include "lark/swtri/FillSteps.h"
#include "lark/swtri/TriangleFillers.h"

namespace Lark {

using namespace SwTri;

// Every filler in this file passes Factor::Vertex or Factor::VertexModulated, with the destination
// policy, sampler and flag, to FillTextured; the colour argument is forwarded in each.
void FillTriangle888TexturedGouraud(const FillVertex* vertices, const FillTarget& target,
                                    const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, NearestSampler, Factor::Vertex, false>>(vertices, target,
                                                                               texture, colour);
}

// WalkTriangle orders the three vertices by y through pointer swaps, so the caller may pass them
// in any order and its array is left as it was.
void FillTriangle565TexturedGouraud(const FillVertex* vertices, const FillTarget& target,
                                    const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, NearestSampler, Factor::Vertex, false>>(vertices, target,
                                                                               texture, colour);
}

// Rows run from ceil(top y) up to but not including ceil(bottom y): a top at 1.25 and a bottom at
// 4.0 give rows 2 and 3.
void FillTriangle555TexturedGouraud(const FillVertex* vertices, const FillTarget& target,
                                    const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, NearestSampler, Factor::Vertex, false>>(vertices, target,
                                                                               texture, colour);
}

void FillTriangle8888TexturedGouraud(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, NearestSampler, Factor::Vertex, false>>(vertices, target,
                                                                                texture, colour);
}

// The walk returns without drawing when no whole row is covered, or when the middle vertex's x
// equals the long edge's x at its y, which would make the width divisor zero.
void FillTriangle888TexturedGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                             const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, NearestSampler, Factor::VertexModulated, false>>(
      vertices, target, texture, colour);
}

// Attribute gradients across a row are found once per triangle, from the attribute's gap between
// the long edge and the middle vertex divided by that width, and reused on every row.
void FillTriangle565TexturedGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                             const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, NearestSampler, Factor::VertexModulated, false>>(
      vertices, target, texture, colour);
}

void FillTriangle555TexturedGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                             const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, NearestSampler, Factor::VertexModulated, false>>(
      vertices, target, texture, colour);
}

// The upper half pairs the long edge with the top-to-middle edge and the lower half with the
// middle-to-bottom edge; the long edge's x and attributes carry on from one half into the other.
void FillTriangle8888TexturedGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                              const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, NearestSampler, Factor::VertexModulated, false>>(
      vertices, target, texture, colour);
}

// Rows outside clipTop..clipBottom are skipped but their edges still advance, so the first visible
// row starts from the right place.
void FillTriangle888TexturedGouraudAlpha(const FillVertex* vertices, const FillTarget& target,
                                         const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, NearestSampler, Factor::Vertex, true>>(vertices, target,
                                                                              texture, colour);
}

// Spans are clamped to clipLeft..clipRight and to the vertices' bounding box; the first kept
// pixel's values add dpdx once per clipped pixel, so clipping does not shift the interpolation.
void FillTriangle565TexturedGouraudAlpha(const FillVertex* vertices, const FillTarget& target,
                                         const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, NearestSampler, Factor::Vertex, true>>(vertices, target,
                                                                              texture, colour);
}

// Rows are addressed with the pitch rounded down to a whole number of pixels: a pitch of 1283 with
// 16-bit pixels advances 1282 bytes per row.
void FillTriangle555TexturedGouraudAlpha(const FillVertex* vertices, const FillTarget& target,
                                         const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, NearestSampler, Factor::Vertex, true>>(vertices, target,
                                                                              texture, colour);
}

// A span's first values start from the long edge's running value plus dpdx times the offset from
// the long edge to the span's first whole column, so values line up with pixel positions.
void FillTriangle8888TexturedGouraudAlpha(const FillVertex* vertices, const FillTarget& target,
                                          const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, NearestSampler, Factor::Vertex, true>>(vertices, target,
                                                                               texture, colour);
}

// Additions in the walk wrap in 32 bits through Add32 and Sub32, so very long or steep edges wrap
// rather than overflow, and the span clamp keeps writes inside the clip rectangle.
void FillTriangle888TexturedGouraudAlphaModulated(const FillVertex* vertices,
                                                  const FillTarget& target,
                                                  const FillTexture& texture,
                                                  const FillColor& colour) {
  FillTextured<TexturedStep<Format888, NearestSampler, Factor::VertexModulated, true>>(
      vertices, target, texture, colour);
}

// Format565 has 16-bit pixels, so with this policy the walk advances two bytes per pixel.
void FillTriangle565TexturedGouraudAlphaModulated(const FillVertex* vertices,
                                                  const FillTarget& target,
                                                  const FillTexture& texture,
                                                  const FillColor& colour) {
  FillTextured<TexturedStep<Format565, NearestSampler, Factor::VertexModulated, true>>(
      vertices, target, texture, colour);
}

void FillTriangle555TexturedGouraudAlphaModulated(const FillVertex* vertices,
                                                  const FillTarget& target,
                                                  const FillTexture& texture,
                                                  const FillColor& colour) {
  FillTextured<TexturedStep<Format555, NearestSampler, Factor::VertexModulated, true>>(
      vertices, target, texture, colour);
}

void FillTriangle8888TexturedGouraudAlphaModulated(const FillVertex* vertices,
                                                   const FillTarget& target,
                                                   const FillTexture& texture,
                                                   const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, NearestSampler, Factor::VertexModulated, true>>(
      vertices, target, texture, colour);
}

// From here the filler set repeats with BilinearSampler in place of NearestSampler; format, factor
// and flag run in the same order as above.
void FillTriangle888TexturedGouraudBilinear(const FillVertex* vertices, const FillTarget& target,
                                            const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format888, BilinearSampler, Factor::Vertex, false>>(vertices, target,
                                                                                texture, colour);
}

// Format565 keeps 6 bits of green against 5 of red and blue, so in the 8-bit colour green reaches
// the pixel in steps of 4 and red or blue in steps of 8.
void FillTriangle565TexturedGouraudBilinear(const FillVertex* vertices, const FillTarget& target,
                                            const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format565, BilinearSampler, Factor::Vertex, false>>(vertices, target,
                                                                                texture, colour);
}

// Format555 drops the low 3 bits of each channel and stores no alpha.
void FillTriangle555TexturedGouraudBilinear(const FillVertex* vertices, const FillTarget& target,
                                            const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format555, BilinearSampler, Factor::Vertex, false>>(vertices, target,
                                                                                texture, colour);
}

// Format8888 and Format888 both store 32-bit pixels; they differ only in WriteWeighted and Blend.
void FillTriangle8888TexturedGouraudBilinear(const FillVertex* vertices, const FillTarget& target,
                                             const FillTexture& texture, const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, BilinearSampler, Factor::Vertex, false>>(vertices, target,
                                                                                 texture, colour);
}

// WeightChannels, used by Format888::Blend, multiplies red and blue in one product: a channel of
// 200 weighted by 127 gives 200 x 127 >> 8 = 99.
void FillTriangle888TexturedGouraudModulatedBilinear(const FillVertex* vertices,
                                                     const FillTarget& target,
                                                     const FillTexture& texture,
                                                     const FillColor& colour) {
  FillTextured<TexturedStep<Format888, BilinearSampler, Factor::VertexModulated, false>>(
      vertices, target, texture, colour);
}

void FillTriangle565TexturedGouraudModulatedBilinear(const FillVertex* vertices,
                                                     const FillTarget& target,
                                                     const FillTexture& texture,
                                                     const FillColor& colour) {
  FillTextured<TexturedStep<Format565, BilinearSampler, Factor::VertexModulated, false>>(
      vertices, target, texture, colour);
}

void FillTriangle555TexturedGouraudModulatedBilinear(const FillVertex* vertices,
                                                     const FillTarget& target,
                                                     const FillTexture& texture,
                                                     const FillColor& colour) {
  FillTextured<TexturedStep<Format555, BilinearSampler, Factor::VertexModulated, false>>(
      vertices, target, texture, colour);
}

// In the Format8888 variants the pixel is a full 32-bit word, and the alpha written by
// Format8888::Blend is its divisor minus one.
void FillTriangle8888TexturedGouraudModulatedBilinear(const FillVertex* vertices,
                                                      const FillTarget& target,
                                                      const FillTexture& texture,
                                                      const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, BilinearSampler, Factor::VertexModulated, false>>(
      vertices, target, texture, colour);
}

// With the flag set and Format888, Format888::Blend keeps only the low 24 bits of the source term
// and always writes 0xFF as alpha.
void FillTriangle888TexturedGouraudAlphaBilinear(const FillVertex* vertices,
                                                 const FillTarget& target,
                                                 const FillTexture& texture,
                                                 const FillColor& colour) {
  FillTextured<TexturedStep<Format888, BilinearSampler, Factor::Vertex, true>>(vertices, target,
                                                                               texture, colour);
}

// Format565 packs with PackTo565 for unblended and weighted writes alike; its WriteWeighted
// ignores w.
void FillTriangle565TexturedGouraudAlphaBilinear(const FillVertex* vertices,
                                                 const FillTarget& target,
                                                 const FillTexture& texture,
                                                 const FillColor& colour) {
  FillTextured<TexturedStep<Format565, BilinearSampler, Factor::Vertex, true>>(vertices, target,
                                                                               texture, colour);
}

// Format555::Blend uses k = (255 - w) >> 3, so weights 248 to 255 all give k = 0 and drop the
// destination entirely.
void FillTriangle555TexturedGouraudAlphaBilinear(const FillVertex* vertices,
                                                 const FillTarget& target,
                                                 const FillTexture& texture,
                                                 const FillColor& colour) {
  FillTextured<TexturedStep<Format555, BilinearSampler, Factor::Vertex, true>>(vertices, target,
                                                                               texture, colour);
}

void FillTriangle8888TexturedGouraudAlphaBilinear(const FillVertex* vertices,
                                                  const FillTarget& target,
                                                  const FillTexture& texture,
                                                  const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, BilinearSampler, Factor::Vertex, true>>(vertices, target,
                                                                                texture, colour);
}

void FillTriangle888TexturedGouraudAlphaModulatedBilinear(const FillVertex* vertices,
                                                          const FillTarget& target,
                                                          const FillTexture& texture,
                                                          const FillColor& colour) {
  FillTextured<TexturedStep<Format888, BilinearSampler, Factor::VertexModulated, true>>(
      vertices, target, texture, colour);
}

void FillTriangle565TexturedGouraudAlphaModulatedBilinear(const FillVertex* vertices,
                                                          const FillTarget& target,
                                                          const FillTexture& texture,
                                                          const FillColor& colour) {
  FillTextured<TexturedStep<Format565, BilinearSampler, Factor::VertexModulated, true>>(
      vertices, target, texture, colour);
}

void FillTriangle555TexturedGouraudAlphaModulatedBilinear(const FillVertex* vertices,
                                                          const FillTarget& target,
                                                          const FillTexture& texture,
                                                          const FillColor& colour) {
  FillTextured<TexturedStep<Format555, BilinearSampler, Factor::VertexModulated, true>>(
      vertices, target, texture, colour);
}

// Each row restarts its values from the long edge's running value, so the per-pixel dpdx steps of
// one row do not carry into the next.
void FillTriangle8888TexturedGouraudAlphaModulatedBilinear(const FillVertex* vertices,
                                                           const FillTarget& target,
                                                           const FillTexture& texture,
                                                           const FillColor& colour) {
  FillTextured<TexturedStep<Format8888, BilinearSampler, Factor::VertexModulated, true>>(
      vertices, target, texture, colour);
}

} // namespace Lark
