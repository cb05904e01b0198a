#include "lark/swtri/TriangleClip.h"

#include <cstdint>

namespace Lark {

namespace {

// The intersection points of the triangle being clipped. Per thread, so threads may
// rasterize at once; one triangle needs at most 8 (two per bound).
thread_local TriVertex tPool[kClipListSize];
thread_local int tPoolUsed = 0;

TriVertex* NewPoolVertex() {
  // Unreachable past 8 per triangle; reuse the last slot rather than run off the pool.
  if (tPoolUsed >= kClipListSize)
    return &tPool[kClipListSize - 1];
  return &tPool[tPoolUsed++];
}

void Interpolate(const TriVertex& a, const TriVertex& b, float t, TriVertex& out) {
  out.mX = a.mX + t * (b.mX - a.mX);
  out.mY = a.mY + t * (b.mY - a.mY);
  out.mU = a.mU + t * (b.mU - a.mU);
  out.mV = a.mV + t * (b.mV - a.mV);
  uint32_t colour = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = static_cast<float>((a.mColor >> shift) & 0xFF);
    const float cb = static_cast<float>((b.mColor >> shift) & 0xFF);
    const float c = ca + t * (cb - ca);
    // Between two bytes for t in 0..1; held there should t stray (or be NaN).
    const uint32_t byte = !(c > 0.0f) ? 0u : c >= 255.0f ? 255u : static_cast<uint32_t>(c);
    colour |= byte << shift;
  }
  out.mColor = colour;
}

// One Sutherland-Hodgman pass; Inside tells whether a vertex is on the kept side, Cut makes
// the intersection from the outside vertex toward the inside one.
template <class Inside, class Cut>
int ClipPass(const TriVertex* const* in, const TriVertex** out, Inside inside, Cut cut) {
  int count = 0;
  if (in[0] != nullptr) {
    for (int i = 0; in[i] != nullptr && count < kClipListSize - 2; ++i) {
      const TriVertex* s = in[i];
      const TriVertex* next = in[i + 1] != nullptr ? in[i + 1] : in[0];
      const bool sInside = inside(*s);
      const bool nextInside = inside(*next);
      if (sInside)
        out[count++] = s;
      if (sInside != nextInside) {
        TriVertex* point = NewPoolVertex();
        if (sInside)
          cut(*next, *s, *point);
        else
          cut(*s, *next, *point);
        out[count++] = point;
      }
    }
  }
  out[count] = nullptr;
  return count;
}

} // namespace

void InterpolateVertexAtX(const TriVertex& a, const TriVertex& b, float x, TriVertex& out) {
  Interpolate(a, b, (x - a.mX) / (b.mX - a.mX), out);
}

void InterpolateVertexAtY(const TriVertex& a, const TriVertex& b, float y, TriVertex& out) {
  Interpolate(a, b, (y - a.mY) / (b.mY - a.mY), out);
}

int ClipPolygonLeft(const TriVertex* const* in, const TriVertex** out, float bound) {
  return ClipPass(
      in, out, [bound](const TriVertex& v) { return v.mX >= bound; },
      [bound](const TriVertex& a, const TriVertex& b, TriVertex& o) {
        InterpolateVertexAtX(a, b, bound, o);
      });
}

int ClipPolygonRight(const TriVertex* const* in, const TriVertex** out, float bound) {
  return ClipPass(
      in, out, [bound](const TriVertex& v) { return v.mX <= bound; },
      [bound](const TriVertex& a, const TriVertex& b, TriVertex& o) {
        InterpolateVertexAtX(a, b, bound, o);
      });
}

int ClipPolygonTop(const TriVertex* const* in, const TriVertex** out, float bound) {
  return ClipPass(
      in, out, [bound](const TriVertex& v) { return v.mY >= bound; },
      [bound](const TriVertex& a, const TriVertex& b, TriVertex& o) {
        InterpolateVertexAtY(a, b, bound, o);
      });
}

int ClipPolygonBottom(const TriVertex* const* in, const TriVertex** out, float bound) {
  return ClipPass(
      in, out, [bound](const TriVertex& v) { return v.mY <= bound; },
      [bound](const TriVertex& a, const TriVertex& b, TriVertex& o) {
        InterpolateVertexAtY(a, b, bound, o);
      });
}

int ClipPolygonToRect(const TriVertex* const triangle[3], const TriVertex** out, float left,
                      float right, float top, float bottom) {
  const TriVertex* input[4] = {triangle[0], triangle[1], triangle[2], nullptr};
  const TriVertex* local[kClipListSize];
  tPoolUsed = 0;
  if (ClipPolygonLeft(input, local, left) >= 3 && ClipPolygonRight(local, out, right) >= 3 &&
      ClipPolygonTop(out, local, top) >= 3)
    return ClipPolygonBottom(local, out, bottom);
  out[0] = nullptr;
  return 0;
}

} // namespace Lark
