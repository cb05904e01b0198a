// A cake in play: a place on the floor, two depth scales and a stack of layers from the
// bottom up. Whoever holds the pointer owns the cake and destroys it with Clear and delete.
#pragma once

#include "game/vizare/ZeriLayer.h"
#include "lark/graphics/Rect.h"

#include <vector>

class ZeriCatalog;
namespace Lark {
class Graphics;
}

// The small base that puts a one-layer cake on top of a frosted one as its upper tier: the
// cake's base picture at the upper tier's size. Null when the catalogue has no such base.
// The price is the caller's to set.
ZeriLayer* NewUpperTierBase(const ZeriCatalog& catalog, const ZeriLayer& top);

class Zeri {
public:
  Zeri() = default;
  ~Zeri();
  Zeri(const Zeri&) = delete;
  Zeri& operator=(const Zeri&) = delete;

  // Deletes every layer; the size is left as it is.
  void Clear();
  // Stacks the layer under the stacking rules; true when the cake took it (and owns it).
  bool AddLayer(ZeriLayer* layer);
  // Copies this cake's layers onto the target, as its first tier or as a tier above its
  // frosting; this cake is not changed. False when the target's top is not frosting (nothing
  // is added) or when a layer could not be copied (the layers copied before stay).
  bool StackOnto(Zeri* target, const ZeriCatalog* catalog) const;

  // The depth scale at the cake's place, rounded to 0.01.
  float DepthScale() const;
  // The rectangle the cake covers on screen.
  void ScreenRect(Lark::Rect& rect) const;
  // The cake's size at its depth scale (the position is 0, 0).
  Lark::Rect ScaledRect() const;
  // True when the other cake has as many layers with the same picture on each, bottom up:
  // the cake a customer ordered and the one brought to it.
  bool SameLayersAs(const Zeri& other) const;

  // Draws the stack without its count top layers.
  void Draw(Lark::Graphics* g, int leaveOut = 0) const;
  // Draws the whole stack, the scale rounded to steps of 0.00001.
  void DrawFixed(Lark::Graphics* g) const;
  // Draws the stack with its top layer at the given opacity.
  void DrawGhost(Lark::Graphics* g, float factor, float alpha) const;

  float mX = 0;
  float mY = 0;
  float mScaleAt600 = 0.6f;
  float mScaleAt0 = 0.4f;
  // 0 an ordinary cake, 1 a cookie item.
  int mItemKind = 0;
  int mWidth = 0;
  int mHeight = 0;
  std::vector<ZeriLayer*> mLayers;

private:
  // Draws layers [0, end) with picture scale p and offset scale q.
  void DrawLayers(Lark::Graphics* g, size_t end, double p, double q, int& offset) const;
  void DrawLayer(Lark::Graphics* g, const ZeriLayer* layer, double p, double q, int& offset) const;
};
