/*
 * Caches a block of wrapped text as one composed picture. DrawWrapped builds a Key from the
 * Graphics state and calls Build when Current says the cache is stale. Build replays
 * DrawStringWrapped onto a BlitRecorder through a copy of the Graphics. It then composes every
 * kept glyph blit into a MemoryImage sized to their joint bounds, and notes each glyph picture's
 * change count. A refused recording, or a font that does not draw by blits, sets mDirect, so every
 * later draw goes straight to DrawStringWrapped until the key changes.
 */
#include "lark/graphics/TextPicture.h"

#include "lark/graphics/ComposedPicture.h"
#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/Image.h"
#include "lark/graphics/ImageHost.h"
#include "lark/graphics/MemoryImage.h"

#include <algorithm>

namespace Lark {

namespace {

// A destination that keeps the blits drawn onto it instead of drawing them; any other draw,
// and a blit it could not replay (not of a memory image, or not in the normal mode), marks
// the recording as refused.
class BlitRecorder : public Image {
public:
  // One recorded glyph blit: its source picture (not owned), its corner in recording coordinates,
  // the part of the source used, and the colour to compose it with.
  struct Kept {
    MemoryImage* mSource;
    int mX, mY;
    Rect mSourceRect;
    Color mColor;
  };

  bool FillPolygonHardware(const Point*, int, const Rect&, const Color&, DrawMode, int,
                           int) override {
    mRefused = true;
    return false;
  }
  void FillRect(const Rect&, const Color&, DrawMode) override { mRefused = true; }
  void ClearRect(const Rect&) override { mRefused = true; }
  void DrawLine(double, double, double, double, const Color&, DrawMode) override {
    mRefused = true;
  }
  void Blit(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
            DrawMode mode) override {
    // Only memory-image sources in the normal mode are kept, since Build composes from a
    // MemoryImage; one other blit sends the whole block to direct drawing.
    auto* picture = dynamic_cast<MemoryImage*>(source);
    if (!picture || mode != DRAWMODE_NORMAL) {
      mRefused = true;
      return;
    }
    mKept.push_back({picture, x, y, sourceRect, color});
  }
  void BlitAtFloat(Image*, float, float, const Rect&, const Rect&, const Color&,
                   DrawMode) override {
    mRefused = true;
  }
  void BlitRotated(Image*, float, float, const Rect&, const Rect&, const Color&, DrawMode, double,
                   float, float) override {
    mRefused = true;
  }
  void BlitStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, DrawMode,
                     bool) override {
    mRefused = true;
  }
  void BlitTransformed(Image*, float, float, const Transform3x3&, const Rect&, const Color&,
                       DrawMode, const Rect&, bool) override {
    mRefused = true;
  }
  void BlitTriangles(Image*, const TriVertex (*)[3], int, const Rect&, const Color&, DrawMode,
                     float, float, bool) override {
    mRefused = true;
  }
  void BlitMirrored(Image*, int, int, const Rect&, const Color&, DrawMode) override {
    mRefused = true;
  }
  void BlitStretchedMirrored(Image*, const Rect&, const Rect&, const Rect&, const Color&, DrawMode,
                             bool) override {
    mRefused = true;
  }

  std::vector<Kept> mKept;
  bool mRefused = false;
};

} // namespace

// The revision is part of the key, so the same font object laying itself out anew also makes the
// picture stale.
bool TextPicture::Key::operator==(const Key& other) const {
  return mFont == other.mFont && mRevision == other.mRevision && mWidth == other.mWidth &&
         mLineSpacing == other.mLineSpacing && mJustification == other.mJustification &&
         mColor == other.mColor && mMode == other.mMode && mInlineCodes == other.mInlineCodes &&
         mText == other.mText;
}

TextPicture::TextPicture() = default;

TextPicture::~TextPicture() = default;

void TextPicture::Clear() {
  // mKey is left as it is; a false mValid alone makes Current fail.
  mValid = false;
  mDirect = false;
  mPicture.reset();
  mSources.clear();
}

bool TextPicture::Current(const Key& key) const {
  // The same font, unchanged, still holds the glyph pictures, so they can be looked at.
  if (!mValid || !(key == mKey))
    return false;
  for (const auto& [source, changeCount] : mSources)
    if (source->GetChangeCount() != changeCount)
      return false;
  if (mPicture) {
    ImageHost* host = mPicture->GetHost();
    // A missing host counts as not 5-6-5; a host switching this setting makes the composed pixels
    // stale.
    if ((host && host->DrawsOpaqueAs565()) != mOpaqueAs565)
      return false;
  }
  return true;
}

void TextPicture::Build(Graphics* g, const Key& key, const Rect& rect, const std::string& text,
                        int lineSpacing, int justification) {
  Clear();
  mValid = true;
  mKey = key;
  if (!key.mFont->DrawsByBlits()) {
    mDirect = true;
    return;
  }
  // The same state at the origin, drawing nowhere and clipped nowhere. A font may lay itself
  // out anew while drawing, after the block took its metrics: then it is drawn again.
  BlitRecorder recorder;
  // At most three recordings; the revision read after the last one is stored, so an unchanged font
  // matches it on the next draw.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const uint64_t revision = key.mFont->GetRevision();
    recorder.mKept.clear();
    recorder.mRefused = false;
    Graphics recording(*g);
    recording.mDestImage = &recorder;
    recording.mTransX = 0;
    recording.mTransY = 0;
    // Spans -2^28 to 2^28 on both axes, so no glyph is clipped away.
    recording.mClipRect = Rect(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);
    mHeight = recording.DrawStringWrapped(Rect(0, 0, rect.mWidth, rect.mHeight), text, lineSpacing,
                                          justification);
    mKey.mRevision = key.mFont->GetRevision();
    if (mKey.mRevision == revision)
      break;
  }
  // The recorder is reset before each attempt, so only the last recording's refusal counts.
  if (recorder.mRefused) {
    mDirect = true;
    return;
  }
  // No glyphs: no picture and not direct, so DrawWrapped just returns the height.
  if (recorder.mKept.empty())
    return;
  Rect bounds;
  for (const BlitRecorder::Kept& blit : recorder.mKept) {
    const Rect area(blit.mX, blit.mY, blit.mSourceRect.mWidth, blit.mSourceRect.mHeight);
    // Empty bounds take the first area as they are. Otherwise the union: bounds (2,3,4,5) with
    // area (0,6,3,4) gives right 6, bottom 10, hence (0,3,6,7).
    if (bounds.mWidth <= 0 || bounds.mHeight <= 0) {
      bounds = area;
      continue;
    }
    const int right = std::max(bounds.mX + bounds.mWidth, area.mX + area.mWidth);
    const int bottom = std::max(bounds.mY + bounds.mHeight, area.mY + area.mHeight);
    bounds.mX = std::min(bounds.mX, area.mX);
    bounds.mY = std::min(bounds.mY, area.mY);
    bounds.mWidth = right - bounds.mX;
    bounds.mHeight = bottom - bounds.mY;
  }
  // The picture is created on the host of the first kept glyph's picture.
  ImageHost* host = recorder.mKept.front().mSource->GetHost();
  mPicture = std::make_unique<MemoryImage>(host);
  mPicture->Create(bounds.mWidth, bounds.mHeight);
  // Full colour: the composed pixels are what the screen is to show.
  mPicture->mTextureHints = 8;
  // Each glyph lands at its recorded corner less the bounds' corner, so the bounds' top-left glyph
  // pixel is at (0,0).
  for (const BlitRecorder::Kept& blit : recorder.mKept)
    ComposeOver(*mPicture, blit.mX - bounds.mX, blit.mY - bounds.mY, *blit.mSource,
                blit.mSourceRect, blit.mColor);
  mOffset = Point(bounds.mX, bounds.mY);
  // Each glyph picture is listed once, however many blits used it.
  for (const BlitRecorder::Kept& blit : recorder.mKept) {
    const MemoryImage* source = blit.mSource;
    if (std::none_of(mSources.begin(), mSources.end(),
                     [source](const auto& kept) { return kept.first == source; }))
      mSources.emplace_back(source, source->GetChangeCount());
  }
  mOpaqueAs565 = host && host->DrawsOpaqueAs565();
}

int TextPicture::DrawWrapped(Graphics* g, const Rect& rect, const std::string& text,
                             int lineSpacing, int justification) {
  Font* font = g->GetFont();
  // Without a font there is nothing to key the cache on.
  if (!font)
    return g->DrawStringWrapped(rect, text, lineSpacing, justification);
  const Key key{font,          font->GetRevision(), text,         rect.mWidth,         lineSpacing,
                justification, g->GetColor(),       g->mDrawMode, g->mInlineColorCodes};
  if (!Current(key))
    Build(g, key, rect, text, lineSpacing, justification);
  if (mDirect)
    return g->DrawStringWrapped(rect, text, lineSpacing, justification);
  if (mPicture) {
    // The colour and mode are already composed into the picture, so tinting and the caller's mode
    // are turned off for this one blit and then restored.
    const bool tint = g->mTintImages;
    const DrawMode mode = g->mDrawMode;
    g->SetTintImages(false);
    g->SetDrawMode(DRAWMODE_NORMAL);
    // mOffset puts the picture where the glyphs would have been drawn relative to the box's
    // corner.
    g->DrawImage(mPicture.get(), rect.mX + mOffset.mX, rect.mY + mOffset.mY);
    g->SetTintImages(tint);
    g->SetDrawMode(mode);
  }
  return mHeight;
}

} // namespace Lark
