// The filler family of the software triangle rasterizer, one member per feature set and
// destination format (FillTriangle, the format digits, the feature words). Every member has
// the TriangleFiller arguments; GetTriangleFiller picks them by flags and format. The 0x8888
// cells of the plain textured rows (flags 8 and 24) use the 0x888 members.
#pragma once

#include "lark/swtri/TriangleFill.h"

namespace Lark {

// Untextured: the vertex colours interpolated; the modulated members scale them first.
void FillTriangle888Gouraud(const FillVertex* vertices, const FillTarget& target,
                            const FillTexture& texture, const FillColor& colour);
// Column 1 of rows 2, 6, 18 and 22. These are the gouraud bit alone, with alpha blend (4), with
// bilinear (16) or with both. All four reach this member, so for an untextured 0x565 fill those
// two bits change nothing.
void FillTriangle565Gouraud(const FillVertex* vertices, const FillTarget& target,
                            const FillTexture& texture, const FillColor& colour);
// Column 2 of the same rows 2, 6, 18 and 22. A 0x555 target with gouraud set and texture and
// modulate clear gets this member whatever the alpha-blend and bilinear bits say.
void FillTriangle555Gouraud(const FillVertex* vertices, const FillTarget& target,
                            const FillTexture& texture, const FillColor& colour);
// Column 3 of rows 2, 6, 18 and 22. The 0x8888 format carries alpha, yet flag 6 (gouraud plus
// alpha blend) selects this same member as flag 2.
void FillTriangle8888Gouraud(const FillVertex* vertices, const FillTarget& target,
                             const FillTexture& texture, const FillColor& colour);
// Column 0 of rows 3, 7, 19 and 23. These are kFillGouraud | kFillModulate = 3 plus any mix of
// alpha blend and bilinear: 3 + 4 = 7, 3 + 16 = 19, 3 + 20 = 23.
void FillTriangle888GouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour);
// Column 1 of rows 3, 7, 19 and 23. In the table it is set apart from FillTriangle565Gouraud only
// by the kFillModulate bit.
void FillTriangle565GouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour);
// Column 2 of rows 3, 7, 19 and 23, for a 0x555 target with gouraud and modulate set and texture
// clear.
void FillTriangle555GouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour);
// Column 3 of rows 3, 7, 19 and 23. Each modulated untextured row sits one above its unmodulated
// gouraud row.
void FillTriangle8888GouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                      const FillTexture& texture, const FillColor& colour);

// Nearest texel (flags 8, 9, 12, 13).
void FillTriangle888Textured(const FillVertex* vertices, const FillTarget& target,
                             const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 8, kFillTextured alone. Unlike the untextured rows, here alpha blend (12) and
// modulate (9) each select a different member.
void FillTriangle565Textured(const FillVertex* vertices, const FillTarget& target,
                             const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 8; reached when DispatchTriangleFill gets textured true and the other four
// booleans false on a 0x555 target.
void FillTriangle555Textured(const FillVertex* vertices, const FillTarget& target,
                             const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 9 = kFillTextured | kFillModulate. Row 9 has its own 0x8888 member, so this
// 0x888 member serves only column 0.
void FillTriangle888TexturedModulated(const FillVertex* vertices, const FillTarget& target,
                                      const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 9 (8 + 1), the 0x565 cell of textured, modulated, unfiltered fills.
void FillTriangle565TexturedModulated(const FillVertex* vertices, const FillTarget& target,
                                      const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 9 (8 + 1), the 0x555 cell of the same row.
void FillTriangle555TexturedModulated(const FillVertex* vertices, const FillTarget& target,
                                      const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 9. DispatchTriangleFill reaches it with textured and modulate true and gouraud,
// alphaBlend and bilinear false.
void FillTriangle8888TexturedModulated(const FillVertex* vertices, const FillTarget& target,
                                       const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 12 = kFillTextured | kFillAlphaBlend (8 + 4).
void FillTriangle888TexturedAlpha(const FillVertex* vertices, const FillTarget& target,
                                  const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 12, the 0x565 cell of alpha-blended nearest-texel fills.
void FillTriangle565TexturedAlpha(const FillVertex* vertices, const FillTarget& target,
                                  const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 12, the 0x555 cell of the same row.
void FillTriangle555TexturedAlpha(const FillVertex* vertices, const FillTarget& target,
                                  const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 12. Setting alpha blend gives a 0x8888 target its own member, where flag 8
// shares the 0x888 one.
void FillTriangle8888TexturedAlpha(const FillVertex* vertices, const FillTarget& target,
                                   const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 13 = 8 + 4 + 1: textured, alpha blend and modulate, without gouraud or
// bilinear.
void FillTriangle888TexturedAlphaModulated(const FillVertex* vertices, const FillTarget& target,
                                           const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 13, for 0x565 targets.
void FillTriangle565TexturedAlphaModulated(const FillVertex* vertices, const FillTarget& target,
                                           const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 13, for 0x555 targets.
void FillTriangle555TexturedAlphaModulated(const FillVertex* vertices, const FillTarget& target,
                                           const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 13, the last nearest-texel cell of the table; GetTriangleFiller(13,
// kPixelFormat8888) returns it.
void FillTriangle8888TexturedAlphaModulated(const FillVertex* vertices, const FillTarget& target,
                                            const FillTexture& texture, const FillColor& colour);

// Bilinear sample (flags 24, 25, 28, 29).
void FillTriangle888TexturedBilinear(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 24 = kFillTextured | kFillBilinear. Flag 16 alone, bilinear without texture,
// draws nothing instead.
void FillTriangle565TexturedBilinear(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 24 (8 + 16), the 0x555 cell of plain bilinear fills.
void FillTriangle555TexturedBilinear(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 25 = 8 + 16 + 1: textured, bilinear and modulated.
void FillTriangle888TexturedModulatedBilinear(const FillVertex* vertices, const FillTarget& target,
                                              const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 25, for 0x565 targets.
void FillTriangle565TexturedModulatedBilinear(const FillVertex* vertices, const FillTarget& target,
                                              const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 25, for 0x555 targets.
void FillTriangle555TexturedModulatedBilinear(const FillVertex* vertices, const FillTarget& target,
                                              const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 25. Unlike row 24, this bilinear row has a 0x8888 member of its own.
void FillTriangle8888TexturedModulatedBilinear(const FillVertex* vertices, const FillTarget& target,
                                               const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 28 = 8 + 16 + 4: textured, bilinear and alpha blended.
void FillTriangle888TexturedAlphaBilinear(const FillVertex* vertices, const FillTarget& target,
                                          const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 28, the 0x565 cell.
void FillTriangle565TexturedAlphaBilinear(const FillVertex* vertices, const FillTarget& target,
                                          const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 28, the 0x555 cell.
void FillTriangle555TexturedAlphaBilinear(const FillVertex* vertices, const FillTarget& target,
                                          const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 28, selected with textured, alphaBlend and bilinear true on a 0x8888 target.
void FillTriangle8888TexturedAlphaBilinear(const FillVertex* vertices, const FillTarget& target,
                                           const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 29 = 8 + 16 + 4 + 1, every bit except gouraud.
void FillTriangle888TexturedAlphaModulatedBilinear(const FillVertex* vertices,
                                                   const FillTarget& target,
                                                   const FillTexture& texture,
                                                   const FillColor& colour);
// Column 1 of flag 29, for 0x565 targets.
void FillTriangle565TexturedAlphaModulatedBilinear(const FillVertex* vertices,
                                                   const FillTarget& target,
                                                   const FillTexture& texture,
                                                   const FillColor& colour);
// Column 2 of flag 29, for 0x555 targets.
void FillTriangle555TexturedAlphaModulatedBilinear(const FillVertex* vertices,
                                                   const FillTarget& target,
                                                   const FillTexture& texture,
                                                   const FillColor& colour);
// Column 3 of flag 29; dropping kFillBilinear from these flags gives 13 and
// FillTriangle8888TexturedAlphaModulated.
void FillTriangle8888TexturedAlphaModulatedBilinear(const FillVertex* vertices,
                                                    const FillTarget& target,
                                                    const FillTexture& texture,
                                                    const FillColor& colour);

// Texel tinted by the interpolated vertex colour (flags 10, 11, 14, 15, 26, 27, 30, 31).
void FillTriangle888TexturedGouraud(const FillVertex* vertices, const FillTarget& target,
                                    const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 10 = kFillTextured | kFillGouraud (8 + 2).
void FillTriangle565TexturedGouraud(const FillVertex* vertices, const FillTarget& target,
                                    const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 10, the 0x555 cell.
void FillTriangle555TexturedGouraud(const FillVertex* vertices, const FillTarget& target,
                                    const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 10. Unlike flag 8, row 10 has a 0x8888 member of its own.
void FillTriangle8888TexturedGouraud(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 11 = 8 + 2 + 1: textured, gouraud and modulated.
void FillTriangle888TexturedGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                             const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 11, for 0x565 targets.
void FillTriangle565TexturedGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                             const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 11, for 0x555 targets.
void FillTriangle555TexturedGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                             const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 11, for 0x8888 targets.
void FillTriangle8888TexturedGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                              const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 14 = 8 + 4 + 2: textured, gouraud and alpha blended.
void FillTriangle888TexturedGouraudAlpha(const FillVertex* vertices, const FillTarget& target,
                                         const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 14, the 0x565 cell.
void FillTriangle565TexturedGouraudAlpha(const FillVertex* vertices, const FillTarget& target,
                                         const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 14, the 0x555 cell.
void FillTriangle555TexturedGouraudAlpha(const FillVertex* vertices, const FillTarget& target,
                                         const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 14, the 0x8888 cell.
void FillTriangle8888TexturedGouraudAlpha(const FillVertex* vertices, const FillTarget& target,
                                          const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 15 = 8 + 4 + 2 + 1, every bit except bilinear.
void FillTriangle888TexturedGouraudAlphaModulated(const FillVertex* vertices,
                                                  const FillTarget& target,
                                                  const FillTexture& texture,
                                                  const FillColor& colour);
// Column 1 of flag 15, for 0x565 targets.
void FillTriangle565TexturedGouraudAlphaModulated(const FillVertex* vertices,
                                                  const FillTarget& target,
                                                  const FillTexture& texture,
                                                  const FillColor& colour);
// Column 2 of flag 15, for 0x555 targets.
void FillTriangle555TexturedGouraudAlphaModulated(const FillVertex* vertices,
                                                  const FillTarget& target,
                                                  const FillTexture& texture,
                                                  const FillColor& colour);
// Column 3 of flag 15; adding kFillBilinear to these flags gives 31 and
// FillTriangle8888TexturedGouraudAlphaModulatedBilinear.
void FillTriangle8888TexturedGouraudAlphaModulated(const FillVertex* vertices,
                                                   const FillTarget& target,
                                                   const FillTexture& texture,
                                                   const FillColor& colour);
// Column 0 of flag 26 = 8 + 16 + 2: textured, gouraud and bilinear.
void FillTriangle888TexturedGouraudBilinear(const FillVertex* vertices, const FillTarget& target,
                                            const FillTexture& texture, const FillColor& colour);
// Column 1 of flag 26, the 0x565 cell.
void FillTriangle565TexturedGouraudBilinear(const FillVertex* vertices, const FillTarget& target,
                                            const FillTexture& texture, const FillColor& colour);
// Column 2 of flag 26, the 0x555 cell.
void FillTriangle555TexturedGouraudBilinear(const FillVertex* vertices, const FillTarget& target,
                                            const FillTexture& texture, const FillColor& colour);
// Column 3 of flag 26, the 0x8888 cell.
void FillTriangle8888TexturedGouraudBilinear(const FillVertex* vertices, const FillTarget& target,
                                             const FillTexture& texture, const FillColor& colour);
// Column 0 of flag 27 = 8 + 16 + 2 + 1: textured, gouraud, bilinear and modulated.
void FillTriangle888TexturedGouraudModulatedBilinear(const FillVertex* vertices,
                                                     const FillTarget& target,
                                                     const FillTexture& texture,
                                                     const FillColor& colour);
// Column 1 of flag 27, for 0x565 targets.
void FillTriangle565TexturedGouraudModulatedBilinear(const FillVertex* vertices,
                                                     const FillTarget& target,
                                                     const FillTexture& texture,
                                                     const FillColor& colour);
// Column 2 of flag 27, for 0x555 targets.
void FillTriangle555TexturedGouraudModulatedBilinear(const FillVertex* vertices,
                                                     const FillTarget& target,
                                                     const FillTexture& texture,
                                                     const FillColor& colour);
// Column 3 of flag 27, for 0x8888 targets.
void FillTriangle8888TexturedGouraudModulatedBilinear(const FillVertex* vertices,
                                                      const FillTarget& target,
                                                      const FillTexture& texture,
                                                      const FillColor& colour);
// Column 0 of flag 30 = 8 + 16 + 4 + 2, every bit except modulate.
void FillTriangle888TexturedGouraudAlphaBilinear(const FillVertex* vertices,
                                                 const FillTarget& target,
                                                 const FillTexture& texture,
                                                 const FillColor& colour);
// Column 1 of flag 30, the 0x565 cell.
void FillTriangle565TexturedGouraudAlphaBilinear(const FillVertex* vertices,
                                                 const FillTarget& target,
                                                 const FillTexture& texture,
                                                 const FillColor& colour);
// Column 2 of flag 30, the 0x555 cell.
void FillTriangle555TexturedGouraudAlphaBilinear(const FillVertex* vertices,
                                                 const FillTarget& target,
                                                 const FillTexture& texture,
                                                 const FillColor& colour);
// Column 3 of flag 30, the 0x8888 cell.
void FillTriangle8888TexturedGouraudAlphaBilinear(const FillVertex* vertices,
                                                  const FillTarget& target,
                                                  const FillTexture& texture,
                                                  const FillColor& colour);
// Column 0 of flag 31, all five bits set; DispatchTriangleFill reaches it with every boolean true
// on a 0x888 target.
void FillTriangle888TexturedGouraudAlphaModulatedBilinear(const FillVertex* vertices,
                                                          const FillTarget& target,
                                                          const FillTexture& texture,
                                                          const FillColor& colour);
// Column 1 of flag 31, for 0x565 targets.
void FillTriangle565TexturedGouraudAlphaModulatedBilinear(const FillVertex* vertices,
                                                          const FillTarget& target,
                                                          const FillTexture& texture,
                                                          const FillColor& colour);
// Column 2 of flag 31, for 0x555 targets.
void FillTriangle555TexturedGouraudAlphaModulatedBilinear(const FillVertex* vertices,
                                                          const FillTarget& target,
                                                          const FillTexture& texture,
                                                          const FillColor& colour);
// Column 3 of flag 31, kFillers[31][3], the last cell of the table; GetTriangleFiller(31,
// kPixelFormat8888) returns it.
void FillTriangle8888TexturedGouraudAlphaModulatedBilinear(const FillVertex* vertices,
                                                           const FillTarget& target,
                                                           const FillTexture& texture,
                                                           const FillColor& colour);

} // namespace Lark
