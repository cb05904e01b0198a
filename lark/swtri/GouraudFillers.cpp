// The untextured gouraud fillers.
#include "lark/swtri/FillSteps.h"
#include "lark/swtri/TriangleFillers.h"

namespace Lark {

using namespace SwTri;

namespace {

// Scales copies of the vertex colours by the modulate colour (unsigned 32-bit, >> 8); every
// triangle of a fan is scaled from the caller's values, never twice.
void ModulateVertices(const FillVertex* vertices, const FillColor& colour, FillVertex* out) {
  // The product is taken in unsigned 32 bits and shifted right by 8, so a channel of 128 halves
  // the value: 0x10000 x 128 >> 8 = 0x8000. A negative value is first reinterpreted as a large
  // unsigned number.
  auto scale = [](int32_t value, int channel) {
    return static_cast<int32_t>((static_cast<uint32_t>(value) * static_cast<uint32_t>(channel)) >>
                                8);
  };
  for (int i = 0; i < 3; ++i) {
    // Copying the whole vertex first keeps x, y and every field other than a, r, g and b, so the
    // walk sees the caller's geometry unchanged.
    out[i] = vertices[i];
    out[i].a = scale(vertices[i].a, colour.alpha);
    out[i].r = scale(vertices[i].r, colour.red);
    out[i].g = scale(vertices[i].g, colour.green);
    out[i].b = scale(vertices[i].b, colour.blue);
  }
}

// WalkTriangle draws nothing when the triangle covers no whole row or its middle vertex lies on
// the long edge, so the step is never called for such input.
template <class Format> void FillGouraud(const FillVertex* vertices, const FillTarget& target) {
  WalkTriangle(vertices, target, GouraudStep<Format>{});
}

template <class Format>
void FillGouraudModulated(const FillVertex* vertices, const FillTarget& target,
                          const FillColor& colour) {
  // The scaled copy lives on the stack for this one call, which leaves the caller's array read
  // only.
  FillVertex scaled[3];
  ModulateVertices(vertices, colour, scaled);
  WalkTriangle(scaled, target, GouraudStep<Format>{});
}

} // namespace

// The texture and colour arguments are ignored; they are taken only to share one signature with
// the textured and modulated fillers.
void FillTriangle888Gouraud(const FillVertex* vertices, const FillTarget& target,
                            const FillTexture&, const FillColor&) {
  FillGouraud<Format888>(vertices, target);
}

void FillTriangle565Gouraud(const FillVertex* vertices, const FillTarget& target,
                            const FillTexture&, const FillColor&) {
  FillGouraud<Format565>(vertices, target);
}

void FillTriangle555Gouraud(const FillVertex* vertices, const FillTarget& target,
                            const FillTexture&, const FillColor&) {
  FillGouraud<Format555>(vertices, target);
}

void FillTriangle8888Gouraud(const FillVertex* vertices, const FillTarget& target,
                             const FillTexture&, const FillColor&) {
  FillGouraud<Format8888>(vertices, target);
}

// The colour is applied to the three vertices once per triangle, before the walk, rather than to
// each pixel.
void FillTriangle888GouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture&, const FillColor& colour) {
  FillGouraudModulated<Format888>(vertices, target, colour);
}

void FillTriangle565GouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture&, const FillColor& colour) {
  FillGouraudModulated<Format565>(vertices, target, colour);
}

void FillTriangle555GouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                     const FillTexture&, const FillColor& colour) {
  FillGouraudModulated<Format555>(vertices, target, colour);
}

void FillTriangle8888GouraudModulated(const FillVertex* vertices, const FillTarget& target,
                                      const FillTexture&, const FillColor& colour) {
  FillGouraudModulated<Format8888>(vertices, target, colour);
}

} // namespace Lark
