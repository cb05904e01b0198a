/*
 * Builds, copies, sizes and draws cakes made of stacked layers. AddLayer keeps the stacking order
 * and the cake's size in step. StackOnto rebuilds another cake's layers from catalogue parts. The
 * draw methods walk the layers bottom up and pass a running vertical offset from each layer to the
 * next. The depth scale is interpolated from mY between the two scale fields and is used both for
 * sizes and for drawing, and the cake deletes its layers in Clear and its destructor.
 */
#include "game/vizare/Zeri.h"

#include "game/data/ZeriCatalog.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"

#include <cmath>
#include <optional>

void ZeriLayer::UpdateSize() {
  // A layer without a picture has size 0, so it never widens the cake.
  mImageWidth = mImage ? static_cast<float>(mImage->GetWidth()) : 0.0f;
  mImageHeight = mImage ? static_cast<float>(mImage->GetHeight()) : 0.0f;
}

Zeri::~Zeri() { Clear(); }

// mWidth and mHeight are left stale here; the next AddLayer on the now empty cake resets them.
void Zeri::Clear() {
  for (ZeriLayer* layer : mLayers)
    delete layer;
  mLayers.clear();
}

bool Zeri::AddLayer(ZeriLayer* layer) {
  if (!mLayers.empty()) {
    LayerStage top = mLayers.back()->mStage;
    LayerStage stage = layer->mStage;
    // Refuses anything on a decoration, a base on a base, a fill on a fill, and frost on anything
    // but a base. A refused layer is not taken, so the caller still owns it.
    if (top == STAGE_DECORATION || (top == STAGE_BASE && stage == STAGE_BASE) ||
        (top == STAGE_FILL && stage == STAGE_FILL) || (stage == STAGE_FROST && top != STAGE_BASE))
      return false;
  }
  // The first layer's picture gives the whole size. Each later layer adds its raise mHeight, not
  // its picture height, and widens the cake only when its picture is wider. A base 120 high
  // followed by a layer raising 20 gives mHeight 140.
  if (mLayers.empty()) {
    mHeight = static_cast<int>(layer->mImageHeight);
    mWidth = static_cast<int>(layer->mImageWidth);
  } else {
    mHeight += layer->mHeight;
    if (static_cast<int>(layer->mImageWidth) > mWidth)
      mWidth = static_cast<int>(layer->mImageWidth);
  }
  mLayers.push_back(layer);
  return true;
}

bool Zeri::StackOnto(Zeri* target, const ZeriCatalog* catalog) const {
  if (!target->mLayers.empty() && target->mLayers.back()->mStage != STAGE_FROST)
    return false;
  if (mLayers.empty())
    return true;
  bool answer = true;
  int cakeType = 0;
  // Non-base copies carry the top layer's id, which for decorated cakes is the decoration's list
  // position.
  int topId = mLayers.back()->mZeriId;
  for (const ZeriLayer* source : mLayers) {
    std::optional<ZeriPart> part;
    bool full = false;
    LayerStage stage = source->mStage;
    if (stage == STAGE_BASE) {
      cakeType = source->mZeriId;
      // The base's id is the cake type under which the later frost and decoration parts are looked
      // up.
      part = catalog ? catalog->FindPart(cakeType, ZERI_BASE, 0) : std::nullopt;
      // full selects the large picture when the copy lands in a first-tier place: a base on an
      // empty target, frost over one layer, or a decoration over two.
      full = target->mLayers.empty();
    } else if (stage == STAGE_FROST || stage == STAGE_DECORATION) {
      int kind = stage == STAGE_FROST ? ZERI_FROST : ZERI_DECORATION;
      // A null catalogue gives a count of 0, so FindPart is never reached on it.
      int count = catalog ? catalog->CountParts(cakeType, kind) : 0;
      for (int k = 0; k < count; ++k) {
        std::optional<ZeriPart> candidate = catalog->FindPart(cakeType, kind, k);
        // Either picture may match, since the source may itself be an upper tier; the last
        // matching part is kept.
        if (candidate &&
            (candidate->mImage == source->mImage || candidate->mImageSm == source->mImage))
          part = candidate;
      }
      if (part && !part->mImageSm)
        part.reset();
      full = target->mLayers.size() == (stage == STAGE_FROST ? 1u : 2u);
    } else {
      continue; // fills and cookies are not copied
    }
    if (!part) {
      // A part outside the offered lists cannot be copied; a base without its part is
      // skipped too rather than drawn without a picture.
      answer = false;
      continue;
    }
    ZeriLayer* layer = new ZeriLayer(stage);
    layer->SetImage(full ? part->mImage : part->mImageSm);
    layer->UpdateSize();
    layer->mHeight = full ? part->mHeight : part->mHeightSm;
    layer->mHeightD = full ? part->mHeightD : part->mHeightSmD;
    layer->mXDec = static_cast<float>(part->mXDec);
    layer->mPrice = source->mPrice;
    layer->mZeriId = stage == STAGE_BASE ? source->mZeriId : topId;
    answer = target->AddLayer(layer);
    if (!answer)
      delete layer;
  }
  return answer;
}

float Zeri::DepthScale() const {
  // Interpolates from mScaleAt0 at mY 0 to mScaleAt600 at mY 600, then rounds to 0.01. With the
  // defaults and mY 300: 0.6 + (-0.2)(300/600) = 0.5.
  double s = mScaleAt600 + (mScaleAt0 - mScaleAt600) * (600.0 - mY) / 600.0;
  return static_cast<float>(std::floor(s * 100.0 + 0.5) / 100.0);
}

void Zeri::ScreenRect(Lark::Rect& rect) const {
  // The same interpolation, kept in double. The rect is centred on mX with its bottom at mY: width
  // 100, scale 0.5 and mX 400 give x 375 and width 50.
  double s = mScaleAt600 + (mScaleAt0 - mScaleAt600) * (-0.0016666667) * (mY - 600.0);
  s = std::floor(s * 100.0 + 0.5) / 100.0;
  rect.mX = static_cast<int>(mX - mWidth * s * 0.5);
  rect.mY = static_cast<int>(mY - mHeight * s);
  rect.mWidth = static_cast<int>(mWidth * s);
  rect.mHeight = static_cast<int>(mHeight * s);
}

Lark::Rect Zeri::ScaledRect() const {
  double s = DepthScale();
  return Lark::Rect(0, 0, static_cast<int>(mWidth * s), static_cast<int>(mHeight * s));
}

bool Zeri::SameLayersAs(const Zeri& other) const {
  if (mLayers.size() != other.mLayers.size())
    return false;
  for (size_t i = 0; i < mLayers.size(); ++i)
    if (mLayers[i]->mImage != other.mLayers[i]->mImage)
      return false;
  return true;
}

void Zeri::DrawLayer(Lark::Graphics* g, const ZeriLayer* layer, double p, double q,
                     int& offset) const {
  // p scales the picture and q the running offset. The picture's bottom sits at mY, moved down by
  // mHeightD and up by the layers below. Height 80, p 0.5, mHeightD 4, and offset -30 with q 0.5
  // give y = mY - 40 + 2 - 15.
  float w = static_cast<float>(p * layer->mImageWidth);
  double h = p * layer->mImageHeight;
  int x = static_cast<int>(mX - w * 0.5);
  int y = static_cast<int>(mY - h + p * layer->mHeightD + q * offset);
  if (layer->mImage)
    g->DrawImage(layer->mImage, x, y, static_cast<int>(w), static_cast<int>(h));
  // The next layer goes higher by this layer's raise, and also by a negative displacement.
  offset -= layer->mHeight;
  if (layer->mHeightD < 0)
    offset += layer->mHeightD;
}

void Zeri::DrawLayers(Lark::Graphics* g, size_t end, double p, double q, int& offset) const {
  for (size_t i = 0; i < end && i < mLayers.size(); ++i)
    DrawLayer(g, mLayers[i], p, q, offset);
}

void Zeri::Draw(Lark::Graphics* g, int leaveOut) const {
  // Also returns for an empty cake, since 0 >= 0, so any drawing that happens draws at least one
  // layer.
  if (leaveOut < 0 || leaveOut >= static_cast<int>(mLayers.size()))
    return;
  double s = DepthScale();
  int offset = 0;
  DrawLayers(g, mLayers.size() - leaveOut, s, s, offset);
}

void Zeri::DrawFixed(Lark::Graphics* g) const {
  double s = DepthScale();
  s = std::floor(s * 99999.99999999999 + 0.5) * 0.00001;
  int offset = 0;
  DrawLayers(g, mLayers.size(), s, s, offset);
}

void Zeri::DrawGhost(Lark::Graphics* g, float factor, float alpha) const {
  if (mLayers.empty())
    return;
  double s = DepthScale();
  // factor changes only the picture sizes; offsets stay at the depth scale, so the stack keeps its
  // spacing.
  double p = s * factor;
  int offset = 0;
  DrawLayers(g, mLayers.size() - 1, p, s, offset);
  // The top layer is drawn tinted with alpha as its opacity, then the colour and tint go back to
  // opaque, untinted drawing.
  g->SetTintImages(true);
  g->SetColor(Lark::Color(255, 255, 255, static_cast<int>(alpha)));
  DrawLayer(g, mLayers.back(), p, s, offset);
  g->SetColor(Lark::Color(255, 255, 255, 255));
  g->SetTintImages(false);
}

ZeriLayer* NewUpperTierBase(const ZeriCatalog& catalog, const ZeriLayer& top) {
  // Looks up the base under the top layer's id, treated here as the cake type.
  const std::optional<ZeriPart> part = catalog.FindPart(top.mZeriId, ZERI_BASE, 0);
  if (!part)
    return nullptr;
  auto* layer = new ZeriLayer;
  // The small picture and sizes make this an upper-tier base; the stage stays the default base.
  layer->SetImage(part->mImageSm);
  layer->UpdateSize();
  layer->mHeight = part->mHeightSm;
  layer->mHeightD = part->mHeightSmD;
  layer->mZeriId = top.mZeriId;
  layer->mXDec = float(part->mXDec);
  return layer;
}
