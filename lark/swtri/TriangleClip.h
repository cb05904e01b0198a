// Sutherland-Hodgman clipping of one triangle against a rectangle, in floating point, on
// lists of vertex pointers. New vertices come from a pool of the calling thread that every
// ClipPolygonToRect empties, so they stay valid until that thread's next call.
#pragma once

#include "lark/swtri/TriVertex.h"

namespace Lark {

// Room of a clip list (vertex pointers ended by a null pointer) and of the vertex pool.
constexpr int kClipListSize = 64;

// Writes the polygon of the triangle inside left <= x <= right, top <= y <= bottom (bounds
// inclusive) into out, ended by a null pointer; returns its vertex count, 0 when nothing is
// left (else 3 to 7).
int ClipPolygonToRect(const TriVertex* const triangle[3], const TriVertex** out, float left,
                      float right, float top, float bottom);

// One pass each: the polygon of the null-ended list in, cut at the bound, into out (ended by
// a null pointer). A point on the bound is inside. Returns the number of vertices written.
int ClipPolygonLeft(const TriVertex* const* in, const TriVertex** out, float bound);
int ClipPolygonRight(const TriVertex* const* in, const TriVertex** out, float bound);
int ClipPolygonTop(const TriVertex* const* in, const TriVertex** out, float bound);
int ClipPolygonBottom(const TriVertex* const* in, const TriVertex** out, float bound);

// The point of the segment a-b at the given x (or y): every float field interpolated, each
// colour byte interpolated and truncated toward zero. Not snapped onto the bound.
void InterpolateVertexAtX(const TriVertex& a, const TriVertex& b, float x, TriVertex& out);
void InterpolateVertexAtY(const TriVertex& a, const TriVertex& b, float y, TriVertex& out);

} // namespace Lark
