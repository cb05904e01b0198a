// Pictures composed once from draws of other pictures, so that draws repeated every frame
// (a cross-fade between two cels, a block of text) become one blit of the composed picture.
// The draws are composed as the screen blends them: the tint per channel (t x k + 127) / 255,
// then the source over the pixel per channel (s x a + d x (255 - a) + 127) / 255. The
// composed coverage stays in alpha, so the picture drawn over any background gives the pixels
// of the separate draws exactly where they fell on clear or opaque pixels of the picture, and
// within a step or two where part-covered pixels met.
#pragma once

#include "lark/graphics/Color.h"
#include "lark/graphics/Rect.h"

namespace Lark {

class MemoryImage;

// Draws the source rectangle of the picture, tinted, with its corner at (x, y) of the
// target's pixels, in the normal mode; the area is clipped to both pictures. Where the screen
// takes an opaque source from 5-6-5 textures (ImageHost::DrawsOpaqueAs565), its pixels are
// read as the screen reads them. The source keeps the forms it had.
void ComposeOver(MemoryImage& target, int x, int y, MemoryImage& source, const Rect& sourceRect,
                 const Color& tint);

} // namespace Lark
