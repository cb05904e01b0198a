/*
 * Measures and draws text with an image font. Every ImageFont shares one FontData through its
 * reference count and keeps its own list of active layers: those whose point range and tags match
 * the font's point size and tags, each with a picture rescaled when the font's scale or the
 * layer's point size calls for it. Setting the point size, scale or tags marks that list stale,
 * and EnsureActiveLayers rebuilds it before the next measure or draw. Drawing turns each character
 * of each active layer into a command from a process-wide pool, sorts the commands into 256 order
 * buckets, then draws the buckets lowest first.
 */
#include "lark/fonts/ImageFont.h"

#include "lark/base/Common.h"
#include "lark/fonts/FontData.h"
#include "lark/fonts/FontHost.h"
#include "lark/graphics/Graphics.h"
#include "lark/graphics/MemoryImage.h"

#include <algorithm>
#include <mutex>

namespace Lark {

namespace {

// One glyph of one layer waiting to be drawn.
struct FontDrawCommand {
  MemoryImage* mImage = nullptr;
  int mX = 0;
  int mY = 0;
  Rect mSourceRect;
  int mDrawMode = -1; // -1 leaves the context's mode
  Color mColor;
  // Links the commands of one order bucket in the order they were added.
  FontDrawCommand* mNext = nullptr;
};

// The process-wide draw pool: fixed commands and 256 order buckets, reused by every draw
// under the lock. The lock is a namespace-scope object, made during static initialisation
// before main runs, and re-entrant like every critical section of the framework.
std::recursive_mutex gDrawPoolLock;
// The pool holds kMaxDrawCommands commands; heads and tails let each bucket append in constant
// time.
FontDrawCommand gDrawCommands[ImageFont::kMaxDrawCommands];
FontDrawCommand* gBucketHeads[256];
FontDrawCommand* gBucketTails[256];

// Truncates toward zero: 7.9 gives 7 and -2.5 gives -2.
int ScaledDown(double value) { return static_cast<int>(value); }

// One channel of a layer's colour for a draw colour, held within 0..255.
int LayerChannel(int mult, int value, int add) {
  // Mult 128, draw channel 200 and add 10 give 128 * 200 / 255 = 100 in integer division, plus 10,
  // so 110; the default mult 255 and add 0 leave the channel unchanged.
  return std::clamp(mult * value / 255 + add, 0, 255);
}

} // namespace

// A scaled picture owned by the source is duplicated, through the host when there is one, so each
// copy owns and frees its own picture and mScaledImage points at that copy; otherwise both keep
// pointing at the layer's shared picture.
ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mBaseFontLayer(other.mBaseFontLayer), mScaledImage(other.mScaledImage) {
  std::copy(std::begin(other.mScaledCharImageRects), std::end(other.mScaledCharImageRects),
            mScaledCharImageRects);
  if (other.mOwnedImage) {
    FontHost* host = mBaseFontLayer->mFontData->mHost;
    mOwnedImage.reset(host ? host->CopyImage(other.mOwnedImage.get())
                           : new MemoryImage(*other.mOwnedImage));
    mScaledImage = mOwnedImage.get();
  }
}

// The new data starts with one reference, held by this font.
ImageFont::ImageFont(FontHost* host) : mFontData(new FontData()) {
  mFontData->mRefCount = 1;
  mFontData->mHost = host;
}

// If loading fails, mInitialized stays false, BuildActiveLayers does nothing, and the font
// measures every character as zero wide and draws nothing.
ImageFont::ImageFont(FontHost* host, const std::string& descriptorFile) : ImageFont(host) {
  mFontData->Load(host, descriptorFile);
  mPointSize = mFontData->mDefaultPointSize;
  BuildActiveLayers();
  mActiveListValid = true;
}

ImageFont::ImageFont(FontHost* host, const std::string& descriptorText,
                     const std::string& displayName)
    : ImageFont(host) {
  mFontData->Load(host, descriptorText, displayName);
  mPointSize = mFontData->mDefaultPointSize;
  BuildActiveLayers();
  mActiveListValid = true;
}

ImageFont::ImageFont(MemoryImage* picture, const std::string& widthsFile, FontHost* host)
    : ImageFont(host) {
  mFontData->LoadImageWidths(picture, widthsFile);
  mPointSize = mFontData->mDefaultPointSize;
  BuildActiveLayers();
  mActiveListValid = true;
}

ImageFont::ImageFont(MemoryImage* picture, const std::string& widthsText,
                     const std::string& displayName, FontHost* host)
    : ImageFont(host) {
  mFontData->LoadImageWidths(picture, widthsText, displayName);
  mPointSize = mFontData->mDefaultPointSize;
  BuildActiveLayers();
  mActiveListValid = true;
}

// Shares the data and adds a reference; active layers are copied only when current, and a stale
// list is rebuilt on first use.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mFontData(other.mFontData), mPointSize(other.mPointSize),
      mTagVector(other.mTagVector), mActiveListValid(other.mActiveListValid), mScale(other.mScale) {
  ++mFontData->mRefCount;
  if (mActiveListValid)
    mActiveLayerList = std::list<ActiveFontLayer>(other.mActiveLayerList);
}

// Active layers point into the shared data's layers, so they are cleared before the last reference
// deletes the data.
ImageFont::~ImageFont() {
  mActiveLayerList.clear();
  if (--mFontData->mRefCount == 0)
    delete mFontData;
}

std::unique_ptr<Font> ImageFont::Clone() { return std::make_unique<ImageFont>(*this); }

bool ImageFont::IsLoaded() const { return mFontData->mInitialized; }

MemoryImage* ImageFont::NewScaledImage() const {
  FontHost* host = mFontData->mHost;
  return new MemoryImage(host ? host->GetImageHost() : nullptr);
}

// Layers are tried in descriptor order; the font's metrics are reset and rebuilt from the layers
// that pass.
void ImageFont::BuildActiveLayers() {
  if (!mFontData->mInitialized)
    return;
  Revise();
  mActiveLayerList.clear();
  mAscent = 0;
  mAscentPadding = 0;
  mHeight = 0;
  mLineSpacingOffset = 0;
  bool first = true;

  for (FontLayer& layer : mFontData->mFontLayerList) {
    // A minimum of -1 never exceeds a non-negative point size, and a maximum of -1 means no upper
    // limit.
    if (layer.mMinPointSize > mPointSize ||
        (layer.mMaxPointSize != -1 && layer.mMaxPointSize < mPointSize))
      continue;
    // Every required tag must be among the font's tags, and none of the font's tags may be among
    // the layer's excluded tags.
    bool active = true;
    for (const std::string& tag : layer.mRequiredTags)
      active = active && std::find(mTagVector.begin(), mTagVector.end(), tag) != mTagVector.end();
    for (const std::string& tag : mTagVector)
      active = active && std::find(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), tag) ==
                             layer.mExcludedTags.end();
    if (!active)
      continue;

    ActiveFontLayer& activeLayer = mActiveLayerList.emplace_back();
    activeLayer.mBaseFontLayer = &layer;
    // With scale 1, font point size 12 and a layer made for 24, the factor is 0.5; a layer with
    // point size 0 uses the scale alone.
    const bool rescale = mScale != 1.0 || (layer.mPointSize != 0 && layer.mPointSize != mPointSize);
    double factor = 1.0;
    if (rescale)
      factor = layer.mPointSize != 0 ? mScale * mPointSize / layer.mPointSize : mScale;

    if (!rescale) {
      activeLayer.mScaledImage = layer.mImage;
      for (int c = 0; c < 256; ++c)
        activeLayer.mScaledCharImageRects[c] = layer.mCharData[c].mImageRect;
    } else {
      activeLayer.mOwnedImage.reset(NewScaledImage());
      activeLayer.mScaledImage = activeLayer.mOwnedImage.get();
      // Scaled glyphs are packed in one row in character-code order, so the picture is as wide as
      // all scaled widths together and as tall as the tallest; a 20 by 30 glyph at factor 0.5
      // takes 10 by 15.
      int x = 0;
      int height = 0;
      for (int c = 0; c < 256; ++c) {
        const Rect& source = layer.mCharData[c].mImageRect;
        const int w = ScaledDown(source.mWidth * factor);
        const int h = ScaledDown(source.mHeight * factor);
        activeLayer.mScaledCharImageRects[c] = Rect(x, 0, w, h);
        x += w;
        height = std::max(height, h);
      }
      MemoryImage* picture = activeLayer.mOwnedImage.get();
      picture->Create(x, height);
      // Without a source picture the scaled one keeps its size but is left undrawn.
      if (layer.mImage) {
        Graphics g(picture);
        for (int c = 0; c < 256; ++c)
          g.DrawImage(layer.mImage, activeLayer.mScaledCharImageRects[c],
                      layer.mCharData[c].mImageRect);
      }
      picture->ConvertToPalette();
    }

    const int ascent = ScaledDown(layer.mAscent * factor);
    const int height = ScaledDown(layer.mHeight * factor);
    const int padding = ScaledDown(layer.mAscentPadding * factor);
    const int spacing = ScaledDown(layer.mLineSpacingOffset * factor);
    // Ascent and height take the largest layer value, ascent padding the smallest and line spacing
    // offset the largest; the first active layer seeds padding and spacing so the starting zeros
    // do not count.
    mAscent = std::max(mAscent, ascent);
    mHeight = std::max(mHeight, height);
    mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
    mLineSpacingOffset = first ? spacing : std::max(mLineSpacingOffset, spacing);
    first = false;
  }
}

// Always returns true.
bool ImageFont::EnsureActiveLayers() {
  if (!mActiveListValid) {
    BuildActiveLayers();
    mActiveListValid = true;
  }
  return true;
}

// Only marks the list stale; it is rebuilt on the next measure or draw.
void ImageFont::SetPointSize(int pointSize) {
  mPointSize = pointSize;
  mActiveListValid = false;
  Revise();
}

int ImageFont::GetPointSize() { return mPointSize; }

void ImageFont::SetScale(double scale) {
  mScale = scale;
  mActiveListValid = false;
  Revise();
}

int ImageFont::GetDefaultPointSize() { return mFontData->mDefaultPointSize; }

// Tags are stored upper-cased, so tag tests ignore case; a tag already present is not added again
// and false is returned.
bool ImageFont::AddTag(const std::string& tag) {
  if (HasTag(tag))
    return false;
  mTagVector.push_back(StringToUpper(tag));
  mActiveListValid = false;
  Revise();
  return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
  auto found = std::find(mTagVector.begin(), mTagVector.end(), StringToUpper(tag));
  if (found == mTagVector.end())
    return false;
  mTagVector.erase(found);
  mActiveListValid = false;
  Revise();
  return true;
}

bool ImageFont::HasTag(const std::string& tag) {
  return std::find(mTagVector.begin(), mTagVector.end(), StringToUpper(tag)) != mTagVector.end();
}

// Empty when the name has no define.
std::string ImageFont::GetDefinedValue(const std::string& name) {
  DataElement* define = mFontData->LookupDefine(name);
  return define ? DescParser::ValueToText(define) : std::string();
}

int ImageFont::MeasureChar(char ch) { return MeasureCharKerned(ch, 0); }

// Both characters pass through the character map first. Kerning comes from the previous
// character's entry for this one, plus layer spacing, and applies only when the mapped previous
// character is nonzero. The result is the widest over the active layers: width 10 on a layer of
// point size 24, drawn at 12 with scale 1, gives 5.
int ImageFont::MeasureCharKerned(char ch, char previous) {
  EnsureActiveLayers();
  const uint8_t m = mFontData->mCharMap[static_cast<uint8_t>(ch)];
  const uint8_t q = previous ? mFontData->mCharMap[static_cast<uint8_t>(previous)] : 0;
  int widest = 0;
  for (const ActiveFontLayer& active : mActiveLayerList) {
    const FontLayer& layer = *active.mBaseFontLayer;
    const int kerning = q ? layer.mCharData[q].mKerning[m] + layer.mSpacing : 0;
    const int width = layer.mCharData[m].mWidth;
    int w, kern;
    if (layer.mPointSize == 0) {
      w = ScaledDown(width * mScale);
      kern = ScaledDown(kerning * mScale);
    } else {
      w = ScaledDown(double(width) * mPointSize * mScale / layer.mPointSize);
      kern = ScaledDown(double(kerning) * mPointSize * mScale / layer.mPointSize);
    }
    widest = std::max(widest, w + kern);
  }
  return widest;
}

// Each character is measured with its predecessor, the first with none.
int ImageFont::MeasureString(const std::string& text) {
  int width = 0;
  char previous = 0;
  for (char ch : text) {
    width += MeasureCharKerned(ch, previous);
    previous = ch;
  }
  return width;
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const Rect& clip) {
  DrawStringLayout(g, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawStringLayout(Graphics* g, int x0, int y0, const std::string& text,
                                 const Color& color, const Rect& clip, std::vector<Rect>* rects,
                                 int* width) {
  (void)clip; // the context clips
  // Held for the whole call because the pool and buckets are shared by every font; the buckets are
  // emptied on every draw.
  std::lock_guard<std::recursive_mutex> lock(gDrawPoolLock);
  std::fill(std::begin(gBucketHeads), std::end(gBucketHeads), nullptr);
  std::fill(std::begin(gBucketTails), std::end(gBucketTails), nullptr);
  if (rects)
    rects->clear();
  if (!mFontData->mInitialized) {
    if (width)
      *width = 0;
    return;
  }
  EnsureActiveLayers();
  // Tinting is switched on so each glyph takes its layer's colour; the caller's setting is
  // restored at the end.
  const bool tintImages = g->mTintImages;
  g->SetTintImages(true);

  int used = 0;
  int penX = x0;
  // Stops once the pool is full; later characters are neither drawn nor counted in width.
  for (size_t i = 0; i < text.size() && used < kMaxDrawCommands; ++i) {
    const uint8_t f = mFontData->mCharMap[static_cast<uint8_t>(text[i])];
    // The next mapped character selects the kerning, the same pair that MeasureString uses; the
    // last character has none.
    const uint8_t n =
        i + 1 < text.size() ? mFontData->mCharMap[static_cast<uint8_t>(text[i + 1])] : 0;
    int advance = penX;
    for (const ActiveFontLayer& active : mActiveLayerList) {
      if (used == kMaxDrawCommands)
        break;
      const FontLayer& layer = *active.mBaseFontLayer;
      const CharData& data = layer.mCharData[f];
      // Equals the factor BuildActiveLayers used for this layer: exactly 1 whenever that layer was
      // not rescaled.
      const double h = layer.mPointSize != 0 ? mScale * mPointSize / layer.mPointSize : mScale;
      int gx, gy, w, kern;
      if (h == 1.0) {
        gx = data.mOffset.mX + layer.mOffset.mX + penX;
        // y0 is the baseline: the glyph's top sits the ascent above it, moved by the character and
        // layer offsets.
        gy = y0 - layer.mAscent + data.mOffset.mY + layer.mOffset.mY;
        w = data.mWidth;
        kern = n ? data.mKerning[n] + layer.mSpacing : 0;
      } else {
        gx = ScaledDown((data.mOffset.mX + layer.mOffset.mX) * h) + penX;
        // In the scaled path the offsets are combined first and truncated once.
        gy = y0 - ScaledDown((layer.mAscent - data.mOffset.mY - layer.mOffset.mY) * h);
        w = ScaledDown(data.mWidth * h);
        kern = n ? ScaledDown((data.mKerning[n] + layer.mSpacing) * h) : 0;
      }
      const Color tint(LayerChannel(layer.mColorMult.mRed, color.mRed, layer.mColorAdd.mRed),
                       LayerChannel(layer.mColorMult.mGreen, color.mGreen, layer.mColorAdd.mGreen),
                       LayerChannel(layer.mColorMult.mBlue, color.mBlue, layer.mColorAdd.mBlue),
                       LayerChannel(layer.mColorMult.mAlpha, color.mAlpha, layer.mColorAdd.mAlpha));
      // Orders shift by 128 into 0..255: base order 0 with character order -5 lands in bucket 123,
      // and any sum past 127 lands in 255.
      const int bucket = std::clamp(layer.mBaseOrder + data.mOrder + 128, 0, 255);

      FontDrawCommand& command = gDrawCommands[used++];
      command.mImage = active.mScaledImage;
      command.mX = gx;
      command.mY = gy;
      command.mSourceRect = active.mScaledCharImageRects[f];
      command.mDrawMode = layer.mDrawMode;
      command.mColor = tint;
      command.mNext = nullptr;
      // Appending at the tail keeps text order within a bucket.
      if (gBucketTails[bucket])
        gBucketTails[bucket]->mNext = &command;
      else
        gBucketHeads[bucket] = &command;
      gBucketTails[bucket] = &command;
      // One rectangle per glyph per layer, sized from the scaled source rectangle.
      if (rects)
        rects->push_back(Rect(gx, gy, command.mSourceRect.mWidth, command.mSourceRect.mHeight));
      // The pen moves by the widest layer's advance plus its kerning for this character.
      advance = std::max(advance, kern + w + penX);
    }
    penX = advance;
  }
  if (width)
    *width = penX - x0;

  const Color oldColor = g->GetColor();
  // Buckets are drawn from 0 upward, so lower orders end up beneath higher ones.
  for (FontDrawCommand* head : gBucketHeads)
    for (FontDrawCommand* command = head; command; command = command->mNext) {
      const DrawMode oldMode = g->mDrawMode;
      // -1 keeps the context's mode; the previous mode is restored after each glyph so one layer's
      // mode does not carry over to the next.
      if (command->mDrawMode != -1)
        g->SetDrawMode(static_cast<DrawMode>(command->mDrawMode));
      g->SetColor(command->mColor);
      if (command->mImage)
        g->DrawImage(command->mImage, command->mX, command->mY, command->mSourceRect);
      g->SetDrawMode(oldMode);
    }
  g->SetColor(oldColor);
  g->SetTintImages(tintImages);
}

} // namespace Lark
