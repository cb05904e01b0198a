/*
 * Implements the drawing context's calls. Each call moves its coordinates by the translation, cuts
 * them to mClipRect (which is already in destination pixels), and passes one operation to the
 * destination image. PushState and PopState copy the GraphicsState part by value. Stretched memory
 * images are looked up in the shared scaled-image cache before the destination is asked to stretch
 * them. Nine-slice boxes draw their edges and centre through copies of this context that have
 * narrower clips.
 */
#include "lark/graphics/Graphics.h"

#include "lark/graphics/Font.h"
#include "lark/graphics/Image.h"
#include "lark/graphics/MemoryImage.h"
#include "lark/graphics/ScaledImageCache.h"

namespace Lark {

Graphics::Graphics(Image* destImage) {
  mDestImage = destImage ? destImage : &Image::GetEmptyImage();
  mClipRect = Rect(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight());
}

// Only the GraphicsState base is copied, so the new context starts with an empty stack and cannot
// pop states that the original saved.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

std::unique_ptr<Graphics> Graphics::Create() const { return std::make_unique<Graphics>(*this); }

// Pushing *this stores only its GraphicsState part (the current state), not the stack itself.
void Graphics::PushState() { mStateStack.push_back(*this); }

void Graphics::PopState() {
  if (mStateStack.empty())
    return;
  // The whole state is restored, including the destination image and the font.
  CopyFrom(mStateStack.back());
  mStateStack.pop_back();
}

// The translation is kept as a float, and TranslateX truncates after adding it. For example,
// mTransX 2.5 and x 3 give 5.5, which becomes 5.
void Graphics::Translate(int dx, int dy) {
  mTransX += static_cast<float>(dx);
  mTransY += static_cast<float>(dy);
}

void Graphics::IntersectClip(int x, int y, int width, int height) {
  // The clip can only shrink; only the corner is translated, while the width and height are taken
  // as given.
  mClipRect = mClipRect.Intersection(Rect(TranslateX(x), TranslateY(y), width, height));
}

void Graphics::FillRect(int x, int y, int width, int height) {
  if (mColor.mAlpha == 0)
    return;
  const Rect clipped = Rect(TranslateX(x), TranslateY(y), width, height).Intersection(mClipRect);
  if (clipped.mWidth <= 0 || clipped.mHeight <= 0)
    return;
  mDestImage->FillRect(clipped, mColor, mDrawMode);
}

void Graphics::DrawRect(int x, int y, int width, int height) {
  if (mColor.mAlpha == 0)
    return;
  // When the whole width + 1 by height + 1 outline lies inside the clip, the destination draws it
  // in one call. Otherwise four clipped fills draw it. For width 10 and height 4, the top and
  // bottom rows are 11 pixels wide and the sides cover rows y + 1 to y + 3, so no corner is drawn
  // twice.
  const Rect outline(TranslateX(x), TranslateY(y), width + 1, height + 1);
  if (outline.Intersection(mClipRect) == outline) {
    mDestImage->DrawRect(Rect(outline.mX, outline.mY, width, height), mColor, mDrawMode);
    return;
  }
  FillRect(x, y, width + 1, 1);
  FillRect(x, y + height, width + 1, 1);
  FillRect(x, y + 1, 1, height - 1);
  FillRect(x + width, y + 1, 1, height - 1);
}

void Graphics::DrawImage(Image* image, int x, int y) {
  if (!image)
    return;
  DrawImage(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& sourceRect) {
  // A source rectangle must lie inside the image: a negative origin would read before the
  // pixels.
  if (!image || sourceRect.mX < 0 || sourceRect.mY < 0 ||
      sourceRect.mX + sourceRect.mWidth > image->GetWidth() ||
      sourceRect.mY + sourceRect.mHeight > image->GetHeight())
    return;
  const int tx = TranslateX(x);
  const int ty = TranslateY(y);
  const Rect clipped = Rect(tx, ty, sourceRect.mWidth, sourceRect.mHeight).Intersection(mClipRect);
  if (clipped.mWidth <= 0 || clipped.mHeight <= 0)
    return;
  // The source corner moves by as much as clipping cut from the left and top. For example, with tx
  // = -5 and a clip starting at 0, clipped.mX is 0 and the source x grows by 5.
  const Rect source(sourceRect.mX + clipped.mX - tx, sourceRect.mY + clipped.mY - ty,
                    clipped.mWidth, clipped.mHeight);
  mDestImage->Blit(image, clipped.mX, clipped.mY, source, ImageColor(), mDrawMode);
}

void Graphics::DrawImage(Image* image, int x, int y, int width, int height) {
  if (!image)
    return;
  DrawImage(image, Rect(x, y, width, height), Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& sourceRect) {
  if (!image)
    return;
  // The cache is tried only when the sizes differ and the image is a MemoryImage. The cached copy
  // is drawn untranslated here because DrawImage translates and clips it itself.
  // mUnfilteredStretch is passed as part of the lookup, so filtered and unfiltered copies are kept
  // apart.
  if ((destRect.mWidth != sourceRect.mWidth || destRect.mHeight != sourceRect.mHeight) &&
      destRect.mWidth > 0 && destRect.mHeight > 0)
    if (auto* picture = dynamic_cast<MemoryImage*>(image))
      if (MemoryImage* scaled = ScaledImageCache::Shared().Find(
              picture, sourceRect, destRect.mWidth, destRect.mHeight, mUnfilteredStretch)) {
        // A stretch drawn before: its copy at this size, blitted.
        DrawImage(scaled, destRect.mX, destRect.mY);
        return;
      }
  const Rect dest(TranslateX(destRect.mX), TranslateY(destRect.mY), destRect.mWidth,
                  destRect.mHeight);
  // On a cache miss, the destination stretches the image itself within the passed clip.
  mDestImage->BlitStretched(image, dest, sourceRect, mClipRect, ImageColor(), mDrawMode,
                            mUnfilteredStretch);
}

void Graphics::DrawImageAtFloat(Image* image, float x, float y) {
  if (!image)
    return;
  // Float positions add the float translation directly, so no truncation happens here.
  mDestImage->BlitAtFloat(image, x + mTransX, y + mTransY,
                          Rect(0, 0, image->GetWidth(), image->GetHeight()), mClipRect,
                          ImageColor(), mDrawMode);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, float centreX,
                                float centreY, const Rect* sourceRect) {
  if (!image)
    return;
  const Rect source = sourceRect ? *sourceRect : Rect(0, 0, image->GetWidth(), image->GetHeight());
  mDestImage->BlitRotated(image, x + mTransX, y + mTransY, source, mClipRect, ImageColor(),
                          mDrawMode, angle, centreX, centreY);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle,
                                const Rect* sourceRect) {
  if (!image)
    return;
  const int width = sourceRect ? sourceRect->mWidth : image->GetWidth();
  const int height = sourceRect ? sourceRect->mHeight : image->GetHeight();
  // The default centre uses integer halves; for example, a width of 7 gives a centre x of 3.0.
  DrawImageRotated(image, x, y, angle, static_cast<float>(width / 2),
                   static_cast<float>(height / 2), sourceRect);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, int centreX, int centreY,
                                const Rect* sourceRect) {
  DrawImageRotated(image, static_cast<float>(x), static_cast<float>(y), angle,
                   static_cast<float>(centreX), static_cast<float>(centreY), sourceRect);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, const Rect* sourceRect) {
  DrawImageRotated(image, static_cast<float>(x), static_cast<float>(y), angle, sourceRect);
}

void Graphics::DrawImageCell(Image* image, const Rect& destRect, int column, int row) {
  if (!image || image->mNumCols <= 0 || image->mNumRows <= 0)
    return;
  if (column < 0 || row < 0 || column >= image->mNumCols || row >= image->mNumRows)
    return;
  // Cel sizes come from integer division, so leftover pixels on the right and bottom belong to no
  // cel. For example, a width of 100 with 3 columns gives 33-pixel cels, and cel 2 starts at x 66.
  const int celWidth = image->GetWidth() / image->mNumCols;
  const int celHeight = image->GetHeight() / image->mNumRows;
  DrawImage(image, destRect, Rect(column * celWidth, row * celHeight, celWidth, celHeight));
}

void Graphics::DrawImageCell(Image* image, const Rect& destRect, int celIndex) {
  if (!image || image->mNumCols <= 0 || celIndex < 0)
    return;
  // Indices run along rows. With 4 columns, index 6 is column 2 of row 1, and a row past the grid
  // is rejected by the other overload.
  DrawImageCell(image, destRect, celIndex % image->mNumCols, celIndex / image->mNumCols);
}

void Graphics::DrawTiledBox(const Rect& s, const Rect& d, Image* image) {
  if (!image || s.mWidth < 1 || s.mHeight < 1)
    return;
  // Each corner takes a third of the source, and the middle takes what remains. Since the source
  // width is at least 1, mw and mh are at least 1, so the tile count never divides by zero. For
  // example, a width of 10 gives cw 3 and mw 4.
  const int cw = s.mWidth / 3;
  const int ch = s.mHeight / 3;
  const int mw = s.mWidth - 2 * cw;
  const int mh = s.mHeight - 2 * ch;
  const int right = d.mX + d.mWidth - cw;
  const int bottom = d.mY + d.mHeight - ch;
  const int sourceRight = s.mX + cw + mw;
  const int sourceBottom = s.mY + ch + mh;
  // Tiles needed to cover a length: ceil(length / tile), none for an empty length.
  auto tiles = [](int length, int tile) { return length > 0 ? (length + tile - 1) / tile : 0; };
  // For example, a destination width of 30 with cw 3 and mw 4 leaves 24 pixels, which need 6
  // columns.
  const int columns = tiles(d.mWidth - 2 * cw, mw);
  const int rows = tiles(d.mHeight - 2 * ch, mh);

  DrawImage(image, d.mX, d.mY, Rect(s.mX, s.mY, cw, ch));
  DrawImage(image, right, d.mY, Rect(sourceRight, s.mY, cw, ch));
  DrawImage(image, d.mX, bottom, Rect(s.mX, sourceBottom, cw, ch));
  DrawImage(image, right, bottom, Rect(sourceRight, sourceBottom, cw, ch));

  // The last tile may overhang the inner edge. This copy's clip stops it from covering a corner,
  // and this context's own clip stays unchanged.
  Graphics edges(*this);
  edges.IntersectClip(d.mX + cw, d.mY, d.mWidth - 2 * cw, d.mHeight);
  for (int i = 0; i < columns; ++i) {
    const int x = d.mX + cw + i * mw;
    edges.DrawImage(image, x, d.mY, Rect(s.mX + cw, s.mY, mw, ch));
    edges.DrawImage(image, x, bottom, Rect(s.mX + cw, sourceBottom, mw, ch));
  }

  Graphics sides(*this);
  sides.IntersectClip(d.mX, d.mY + ch, d.mWidth, d.mHeight - 2 * ch);
  for (int j = 0; j < rows; ++j) {
    const int y = d.mY + ch + j * mh;
    sides.DrawImage(image, d.mX, y, Rect(s.mX, s.mY + ch, cw, mh));
    sides.DrawImage(image, right, y, Rect(sourceRight, s.mY + ch, cw, mh));
  }

  Graphics centre(*this);
  centre.IntersectClip(d.mX + cw, d.mY + ch, d.mWidth - 2 * cw, d.mHeight - 2 * ch);
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j)
      centre.DrawImage(image, d.mX + cw + i * mw, d.mY + ch + j * mh,
                       Rect(s.mX + cw, s.mY + ch, mw, mh));
}

void Graphics::DrawTiledBox(const Rect& destRect, Image* image) {
  if (!image)
    return;
  DrawTiledBox(Rect(0, 0, image->GetWidth(), image->GetHeight()), destRect, image);
}

void Graphics::DrawString(const std::string& text, int x, int y) {
  if (!mFont)
    return;
  // Untranslated: the font draws back through this context, which translates.
  mFont->DrawString(this, x, y, text, mColor, mClipRect);
}

} // namespace Lark
