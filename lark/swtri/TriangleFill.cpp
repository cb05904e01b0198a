// Dispatch of one triangle to its filler, and the bilinear sample.
#include "lark/swtri/TriangleFill.h"

#include "lark/swtri/BilinearSample.h"
#include "lark/swtri/TriangleFillers.h"

namespace Lark {

// Ignores every argument. Besides the eight rows 0, 1, 4, 5, 16, 17, 20 and 21, GetTriangleFiller
// also returns it for a flag set outside 0..31 or an unknown format. A lookup therefore never
// yields null, and its result can be called without a check.
void NoFillTriangle(const FillVertex*, const FillTarget&, const FillTexture&, const FillColor&) {}

namespace {

// One column per format (0x888, 0x565, 0x555, 0x8888), one row per flag set.
constexpr TriangleFiller kFillers[32][4] = {
    /*  0 */ {NoFillTriangle, NoFillTriangle, NoFillTriangle, NoFillTriangle},
    /*  1 */ {NoFillTriangle, NoFillTriangle, NoFillTriangle, NoFillTriangle},
    /*  2 */
    {FillTriangle888Gouraud, FillTriangle565Gouraud, FillTriangle555Gouraud,
     FillTriangle8888Gouraud},
    /*  3 */
    {FillTriangle888GouraudModulated, FillTriangle565GouraudModulated,
     FillTriangle555GouraudModulated, FillTriangle8888GouraudModulated},
    /*  4 */ {NoFillTriangle, NoFillTriangle, NoFillTriangle, NoFillTriangle},
    /*  5 */ {NoFillTriangle, NoFillTriangle, NoFillTriangle, NoFillTriangle},
    /*  6 */
    {FillTriangle888Gouraud, FillTriangle565Gouraud, FillTriangle555Gouraud,
     FillTriangle8888Gouraud},
    /*  7 */
    {FillTriangle888GouraudModulated, FillTriangle565GouraudModulated,
     FillTriangle555GouraudModulated, FillTriangle8888GouraudModulated},
    /*  8 */
    {FillTriangle888Textured, FillTriangle565Textured, FillTriangle555Textured,
     FillTriangle888Textured},
    /*  9 */
    {FillTriangle888TexturedModulated, FillTriangle565TexturedModulated,
     FillTriangle555TexturedModulated, FillTriangle8888TexturedModulated},
    /* 10 */
    {FillTriangle888TexturedGouraud, FillTriangle565TexturedGouraud, FillTriangle555TexturedGouraud,
     FillTriangle8888TexturedGouraud},
    /* 11 */
    {FillTriangle888TexturedGouraudModulated, FillTriangle565TexturedGouraudModulated,
     FillTriangle555TexturedGouraudModulated, FillTriangle8888TexturedGouraudModulated},
    /* 12 */
    {FillTriangle888TexturedAlpha, FillTriangle565TexturedAlpha, FillTriangle555TexturedAlpha,
     FillTriangle8888TexturedAlpha},
    /* 13 */
    {FillTriangle888TexturedAlphaModulated, FillTriangle565TexturedAlphaModulated,
     FillTriangle555TexturedAlphaModulated, FillTriangle8888TexturedAlphaModulated},
    /* 14 */
    {FillTriangle888TexturedGouraudAlpha, FillTriangle565TexturedGouraudAlpha,
     FillTriangle555TexturedGouraudAlpha, FillTriangle8888TexturedGouraudAlpha},
    /* 15 */
    {FillTriangle888TexturedGouraudAlphaModulated, FillTriangle565TexturedGouraudAlphaModulated,
     FillTriangle555TexturedGouraudAlphaModulated, FillTriangle8888TexturedGouraudAlphaModulated},
    /* 16 */ {NoFillTriangle, NoFillTriangle, NoFillTriangle, NoFillTriangle},
    /* 17 */ {NoFillTriangle, NoFillTriangle, NoFillTriangle, NoFillTriangle},
    /* 18 */
    {FillTriangle888Gouraud, FillTriangle565Gouraud, FillTriangle555Gouraud,
     FillTriangle8888Gouraud},
    /* 19 */
    {FillTriangle888GouraudModulated, FillTriangle565GouraudModulated,
     FillTriangle555GouraudModulated, FillTriangle8888GouraudModulated},
    /* 20 */ {NoFillTriangle, NoFillTriangle, NoFillTriangle, NoFillTriangle},
    /* 21 */ {NoFillTriangle, NoFillTriangle, NoFillTriangle, NoFillTriangle},
    /* 22 */
    {FillTriangle888Gouraud, FillTriangle565Gouraud, FillTriangle555Gouraud,
     FillTriangle8888Gouraud},
    /* 23 */
    {FillTriangle888GouraudModulated, FillTriangle565GouraudModulated,
     FillTriangle555GouraudModulated, FillTriangle8888GouraudModulated},
    /* 24 */
    {FillTriangle888TexturedBilinear, FillTriangle565TexturedBilinear,
     FillTriangle555TexturedBilinear, FillTriangle888TexturedBilinear},
    /* 25 */
    {FillTriangle888TexturedModulatedBilinear, FillTriangle565TexturedModulatedBilinear,
     FillTriangle555TexturedModulatedBilinear, FillTriangle8888TexturedModulatedBilinear},
    /* 26 */
    {FillTriangle888TexturedGouraudBilinear, FillTriangle565TexturedGouraudBilinear,
     FillTriangle555TexturedGouraudBilinear, FillTriangle8888TexturedGouraudBilinear},
    /* 27 */
    {FillTriangle888TexturedGouraudModulatedBilinear,
     FillTriangle565TexturedGouraudModulatedBilinear,
     FillTriangle555TexturedGouraudModulatedBilinear,
     FillTriangle8888TexturedGouraudModulatedBilinear},
    /* 28 */
    {FillTriangle888TexturedAlphaBilinear, FillTriangle565TexturedAlphaBilinear,
     FillTriangle555TexturedAlphaBilinear, FillTriangle8888TexturedAlphaBilinear},
    /* 29 */
    {FillTriangle888TexturedAlphaModulatedBilinear, FillTriangle565TexturedAlphaModulatedBilinear,
     FillTriangle555TexturedAlphaModulatedBilinear, FillTriangle8888TexturedAlphaModulatedBilinear},
    /* 30 */
    {FillTriangle888TexturedGouraudAlphaBilinear, FillTriangle565TexturedGouraudAlphaBilinear,
     FillTriangle555TexturedGouraudAlphaBilinear, FillTriangle8888TexturedGouraudAlphaBilinear},
    /* 31 */
    {FillTriangle888TexturedGouraudAlphaModulatedBilinear,
     FillTriangle565TexturedGouraudAlphaModulatedBilinear,
     FillTriangle555TexturedGouraudAlphaModulatedBilinear,
     FillTriangle8888TexturedGouraudAlphaModulatedBilinear},
};

// Maps a format code to its kFillers column, in the table's column order: 0x888 to 0, 0x565 to 1,
// 0x555 to 2 and 0x8888 to 3. The codes are compared as whole ints, so the decimal value 565,
// which is not 0x565, falls to the default.
int FormatColumn(int pixelFormat) {
  switch (pixelFormat) {
  case kPixelFormat888:
    return 0;
  case kPixelFormat565:
    return 1;
  case kPixelFormat555:
    return 2;
  case kPixelFormat8888:
    return 3;
  default:
    // -1 marks an unknown format; GetTriangleFiller tests for it before it indexes the table.
    return -1;
  }
}

} // namespace

// Looks the filler up in two steps: the format picks the column and the flags pick the row.
// Example: flags 9 (kFillTextured | kFillModulate) with kPixelFormat8888 give column 3 of row 9,
// FillTriangle8888TexturedModulated. Flags 8 with the same format give FillTriangle888Textured.
TriangleFiller GetTriangleFiller(int flags, int pixelFormat) {
  const int column = FormatColumn(pixelFormat);
  // Both bounds guard the 32-row table. A negative value, or one with a bit above kFillBilinear
  // such as 32, draws nothing rather than reading past kFillers.
  if (column < 0 || flags < 0 || flags > 31)
    return NoFillTriangle;
  return kFillers[flags][column];
}

// The booleans come in a different order from the flag bits, with bilinear last, after the
// structs, so a caller must match them by name and not by bit position. Example: textured, gouraud
// and bilinear true give 8 | 2 | 16 = 26, which is FillTriangle888TexturedGouraudBilinear on a
// 0x888 target.
void DispatchTriangleFill(bool textured, bool alphaBlend, bool gouraud, bool modulate,
                          const FillVertex* vertices, const FillTarget& target,
                          const FillTexture& texture, const FillColor& colour, bool bilinear) {
  // The five bits are disjoint, so every mix of the booleans lands in 0..31 and the range check in
  // GetTriangleFiller never rejects it.
  const int flags = (textured ? kFillTextured : 0) | (alphaBlend ? kFillAlphaBlend : 0) |
                    (gouraud ? kFillGouraud : 0) | (modulate ? kFillModulate : 0) |
                    (bilinear ? kFillBilinear : 0);
  // The format comes only from the target. A target with an unknown pixelFormat draws nothing, and
  // nothing reports it.
  GetTriangleFiller(flags, target.pixelFormat)(vertices, target, texture, colour);
}

// Forwards its arguments unchanged and in the same order to SwTri::SampleBilinear and returns that
// result, so the filtering itself lives in BilinearSample.h.
uint32_t FetchBilinearTexel(const uint32_t* texels, int32_t width, uint32_t texelCount, int32_t u,
                            int32_t v) {
  return SwTri::SampleBilinear(texels, width, texelCount, u, v);
}

} // namespace Lark
