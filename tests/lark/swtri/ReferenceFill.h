// A slow reference of the triangle fillers, written channel by channel from the formulas,
// for the randomized comparison with the real fillers.
#pragma once

#include "lark/swtri/TriangleFill.h"

#include <cstdint>

namespace LarkTest {

// Fills the triangle as the filler of the flags (0..31) and the target's format does.
void ReferenceFillTriangle(int flags, const Lark::FillVertex* vertices,
                           const Lark::FillTarget& target, const Lark::FillTexture& texture,
                           const Lark::FillColor& colour);

// The bilinear sample, from the formulas.
uint32_t ReferenceBilinearSample(const Lark::FillTexture& texture, int32_t u, int32_t v);

} // namespace LarkTest
