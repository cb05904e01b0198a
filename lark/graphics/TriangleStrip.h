// A memory image drawn as a strip of triangles through the software rasterizer.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/Rect.h"
#include "lark/swtri/TriVertex.h"

namespace Lark {

class MemoryImage;

// Fills the strip's triangles (see RasterizeTriangleStrip) into the pixel buffer, textured
// with the image (its opacity flags brought up to date first) or, with no image, in the
// vertex colours. The draw mode is not read: additive draws fill like normal ones.
void DrawTriangleStrip(const TriVertex* vertices, int count, MemoryImage* texture,
                       const Color& colour, int drawMode, const Rect& clip, void* destBits,
                       int destPitch, int pixelFormat, bool bilinear);

} // namespace Lark
