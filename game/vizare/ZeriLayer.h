// One layer of a cake in play: its picture (borrowed from the resources), how far it raises
// the layers above, the displacement of its own picture, its price and its kind.
#pragma once

namespace Lark {
class Image;
}

// A layer's kind; the same codes index a cake type's part lists.
enum LayerStage {
  STAGE_BASE = 0,
  STAGE_FILL = 1,
  STAGE_FROST = 2,
  STAGE_DECORATION = 3,
  STAGE_COOKIE = 4
};

class ZeriLayer {
public:
  // A base layer; the frost and decoration makers pass their stage.
  ZeriLayer() = default;
  explicit ZeriLayer(LayerStage stage) : mStage(stage) {}
  virtual ~ZeriLayer() = default;

  virtual void SetImage(Lark::Image* image) { mImage = image; }
  // Takes the picture's size; makers call it right after SetImage.
  void UpdateSize();

  Lark::Image* mImage = nullptr;
  int mHeight = 0;
  // Positive moves this layer's picture down; a negative value also raises every layer above.
  int mHeightD = 0;
  float mImageWidth = 0;
  float mImageHeight = 0;
  float mXDec = 0;
  int mPrice = 0;
  // The cake type; decoration layers and the frost under them carry the decoration's
  // position in the offered list instead.
  int mZeriId = 0;
  LayerStage mStage = STAGE_BASE;
};
