// The software picture: 32-bit 0xAARRGGBB pixels (not premultiplied) in main memory, drawn
// onto by the software blitters and used as the source of every blit. Around the pixels it
// keeps derived forms, each built on first use and dropped when the pixels change: an exact
// 256-colour palette form and a compact form (see Compact), either of which can replace the
// pixels, premultiplied pixels in the display's format, run tables for skipping transparent
// or black runs, the opacity flags, and the 3D path's texture data (owned by that path; this
// image only asks for it to be dropped).
#pragma once

#include "lark/graphics/Image.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Lark {

class ImageHost;
class NativeDisplay;
class TextureData;

// Builds an exact palette of at most 256 colours (alpha included) in order of first
// appearance and the index of every pixel. False when a 257th colour appears; palette
// entries past the last used one are left unwritten.
bool QuantizeToPalette(const uint32_t* pixels, int width, int height, uint8_t* indices,
                       uint32_t* palette);

// An opaque 0xAARRGGBB pixel as 5-6-5 (the top bits of each channel), and back with the
// low bits 0 and alpha 255: the round trip of a 5-6-5 pixel is exact.
inline uint16_t ToRgb565(uint32_t c) {
  return uint16_t(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F));
}
inline uint32_t FromRgb565(uint16_t p) {
  return 0xFF000000u | uint32_t(p >> 11) << 19 | uint32_t((p >> 5) & 63) << 10 |
         uint32_t(p & 31) << 3;
}

class MemoryImage : public Image {
public:
  // Follows the last pixel of the bits, never part of the picture.
  static constexpr uint32_t GUARD_WORD = 0x4BEEFADE;

  // Registers with the host's image set; a null host (no application) registers nowhere.
  explicit MemoryImage(ImageHost* host);
  // Copies every buffer that exists, builds the other's bits for the copy when it has only
  // derived forms (and releases them again), then registers the copy.
  MemoryImage(const MemoryImage& other);
  ~MemoryImage() override;

  // Sets the rectangle's pixels to 0, clipped to the image.
  void ClearRect(const Rect& rect) override;

  // The software blitters. Each works on GetBits and ends with MarkBitsChanged; a source
  // must be a memory image (anything else draws nothing) and is read from its palette form
  // when it has one. Areas are clipped to the source and destination images, so a caller's
  // mistake never writes outside the pixels.

  // Always blends normally; the draw mode is not used.
  void FillRect(const Rect& rect, const Color& color, DrawMode mode) override;
  // Horizontal and vertical lines become a FillRect; others walk Bresenham's algorithm.
  void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                DrawMode mode) override;
  virtual void DrawLineNormal(double startX, double startY, double endX, double endY,
                              const Color& color);
  virtual void DrawLineAdditive(double startX, double startY, double endX, double endY,
                                const Color& color);
  // Mode 0 BlitNormal, mode 1 BlitAdditive, any other mode draws nothing.
  void Blit(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
            DrawMode mode) override;
  virtual void BlitNormal(Image* source, int x, int y, const Rect& sourceRect, const Color& color);
  // The destination's alpha never changes.
  virtual void BlitAdditive(Image* source, int x, int y, const Rect& sourceRect,
                            const Color& color);
  // The rotated blit with angle 0 about the source rectangle's corner.
  void BlitAtFloat(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                   const Color& color, DrawMode mode) override;
  // Bilinear, about the centre (relative to the source rectangle). Draws in the normal mode
  // with the white colour and in the additive mode with any colour; the normal mode with
  // another colour draws nothing.
  void BlitRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                   const Color& color, DrawMode mode, double angle, float centreX,
                   float centreY) override;
  // The bounding box of the turned source rectangle (each edge held within +-10,000,000)
  // cut to the clip; false when nothing of it is left.
  static bool RotatedBounds(float x, float y, const Rect& sourceRect, const Rect& clip,
                            double angle, FRect& bounds, float centreX, float centreY);
  // The source rectangle, centred on the origin, through the matrix and moved to (x, y),
  // filled by the software triangle rasterizer into the own bits.
  void BlitTransformed(Image* source, float x, float y, const Transform3x3& transform,
                       const Rect& clip, const Color& color, DrawMode mode, const Rect& sourceRect,
                       bool bilinear) override;
  // Each triangle moved by the offset; a vertex colour of 0 takes the call's colour.
  void BlitTriangles(Image* source, const TriVertex (*triangles)[3], int count, const Rect& clip,
                     const Color& color, DrawMode mode, float offsetX, float offsetY,
                     bool bilinear) override;
  // The same draws into any destination pixels (format code 0x8888, 0x888, 0x565 or 0x555),
  // so a surface image can hand over its locked surface. The clip must lie inside them.
  virtual void BlitTransformedSoftware(Image* source, float x, float y,
                                       const Transform3x3& transform, const Rect& clip,
                                       const Color& color, DrawMode mode, const Rect& sourceRect,
                                       bool bilinear, void* destBits, int destPitch,
                                       int pixelFormat);
  virtual void BlitTrianglesSoftware(Image* source, const TriVertex (*triangles)[3], int count,
                                     const Rect& clip, const Color& color, DrawMode mode,
                                     float offsetX, float offsetY, bool bilinear, void* destBits,
                                     int destPitch, int pixelFormat);
  // Clips, then point-samples (unfiltered) or resamples with a box and linear filter.
  void BlitStretched(Image* source, const Rect& destRect, const Rect& sourceRect, const Rect& clip,
                     const Color& color, DrawMode mode, bool unfiltered) override;
  // The part of the destination left by the clip and the matching fractional source
  // window; false when nothing is left to draw.
  static bool ClipStretch(const Rect& sourceRect, const Rect& clip, const Rect& destRect,
                          FRect& sourceWindow, Rect& clippedDest);
  // Draws only with the white colour; the draw mode is not used.
  virtual void BlitStretchedUnfiltered(Image* source, const Rect& clippedDest,
                                       const FRect& sourceWindow, const Color& color,
                                       DrawMode mode);
  // Colour and draw mode are not used.
  virtual void BlitStretchedFiltered(Image* source, const Rect& clippedDest,
                                     const FRect& sourceWindow, const Color& color, DrawMode mode);

  // Premultiplied pixels in the display's format (256 entries in palette form, else one
  // per pixel); the source alpha stays in the top byte.
  virtual uint32_t* GetPremultipliedNativeData(const NativeDisplay* display);
  // One byte per pixel: pixels left to the end of the run of equal alpha class
  // (transparent, opaque, partial) within the row, capped at 255.
  virtual const uint8_t* GetAlphaRunData();
  // The same for black (adds nothing) and non-black native pixels.
  virtual const uint8_t* GetAdditiveRunData(const NativeDisplay* display);
  // Marks the bits for release and releases them when a derived form can stand in.
  virtual void ReleaseBits();
  virtual void FreeDerivedData();
  virtual void FreeTextureData();
  virtual void FreeDerivedAndTextureData();
  virtual void ApplyPendingChanges();
  // Every drawing operation ends with this: raises the change count and drops the derived
  // buffers (not the texture data, which compares the change count itself).
  virtual void MarkBitsChanged();
  virtual void UpdateOpacityFlags();
  // Drops the display-format buffers only; the alpha runs do not depend on the display.
  virtual void FreeNativeData();
  virtual void Clear();
  virtual void SetBits(const uint32_t* bits, int width, int height);
  // A new size without pixels; the next GetBits gives an all-zero picture.
  virtual void Create(int width, int height);
  // The 32-bit pixels, built from the palette form, the native data or the textures when
  // missing. Every drawing operation starts with this.
  virtual uint32_t* GetBits();
  virtual void ForceOpacityFlags(bool hasTransparency, bool hasPartialAlpha);
  virtual void SetDrawFromBits(bool drawFromBits);
  // Replaces the bits by the palette form; false (bits kept) above 256 colours.
  virtual bool ConvertToPalette();
  // Replaces the bits by a compact form of the same picture, for pictures kept but not yet
  // drawn: an opaque picture whose textures would be 5-6-5 (ImageHost::DrawsOpaqueAs565)
  // keeps its 5-6-5 pixels, exactly what its textures and the screen get (reads then answer
  // them, as they do from such textures); any other keeps each row cut to the span between
  // its first and last pixel that is not 0 (clear black). False (bits kept) when there are
  // no bits or this would not save at least an eighth of them. GetBits gives the bits back.
  virtual bool Compact();
  // Writes w pixels of row y from column x on, as 0xAARRGGBB, from the compact form.
  void ReadCompactRow(int x, int y, int w, uint32_t* out) const;

  bool HasBits() const { return !mBits.empty(); }
  bool HasPalette() const { return !mPalette.empty(); }
  bool HasCompactForm() const { return !mCompactRows.empty() || !mCompact565.empty(); }
  // Bits, palette form or compact form: the picture is in memory.
  bool HasPixels() const { return HasBits() || HasPalette() || HasCompactForm(); }
  bool HasNativeData() const { return !mNativeData.empty(); }
  bool HasAlphaRunData() const { return !mAlphaRunData.empty(); }
  bool HasAdditiveRunData() const { return !mAdditiveRunData.empty(); }
  const uint32_t* GetPalette() const { return HasPalette() ? mPalette.data() : nullptr; }
  const uint8_t* GetPaletteIndices() const {
    return HasPalette() ? mPaletteIndices.data() : nullptr;
  }
  int GetChangeCount() const { return mChangeCount; }
  // The bytes its buffers hold in memory (bits, palette form, display form, run tables);
  // the textures are the 3D path's.
  size_t GetHeldBytes() const;
  ImageHost* GetHost() const { return mHost; }

  // Some pixel has alpha 0 / an alpha between 1 and 254, as last computed.
  bool mHasTransparency = false;
  bool mHasPartialAlpha = false;
  bool mOpacityForced = false;
  bool mDrawFromBits = false;
  bool mPurgePending = false;
  bool mPalettePending = false;
  // 1 minimum subdivision, 4 A4R4G4B4 allowed, 8 A8R8G8B8 required; read by the 3D path.
  uint32_t mTextureHints = 0;
  // Created, owned and freed by the 3D path.
  TextureData* mTextureData = nullptr;

protected:
  // For derived images that keep the picture in a form of their own: allocate all-zero
  // bits with the guard word, free the bits, free the palette form (with native data built
  // from it), free the native data and both run tables.
  void AllocateBits();
  void FreeBits();
  void FreePaletteForm();
  void FreeCompactForm();
  void FreeNativeAndRunData();
  // Cleared pixels are transparent: hasTransparency is set unless the flags are forced.
  void NoteClearedPixels();

private:
  // The pixel format the native data was built in, so it converts back exactly even after
  // the display changed its format.
  struct NativeFormat {
    uint32_t mMask[3] = {};
    int mBits[3] = {};
    int mShift[3] = {};
    bool operator==(const NativeFormat&) const = default;
  };
  static NativeFormat FormatOf(const NativeDisplay* display);

  const NativeDisplay* HostDisplay() const;

  ImageHost* mHost = nullptr;
  std::vector<uint32_t> mBits; // width x height + the guard word, or empty
  int mChangeCount = 0;
  std::vector<uint32_t> mPalette; // 256 entries, or empty
  std::vector<uint8_t> mPaletteIndices;
  // The compact form: 5-6-5 pixels of a whole opaque picture, or rows cut to their spans.
  struct CompactRow {
    uint32_t mOffset; // of the span's first pixel in mCompactPixels
    uint16_t mFirst;  // column of the span's first pixel
    uint16_t mCount;
  };
  std::vector<uint16_t> mCompact565;
  std::vector<CompactRow> mCompactRows;
  std::vector<uint32_t> mCompactPixels;
  // Buffers that are written whole as soon as they are sized: sizing leaves them unzeroed.
  template <class T> struct Unzeroed : std::allocator<T> {
    template <class U> struct rebind { using other = Unzeroed<U>; };
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
      ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
  };
  std::vector<uint32_t, Unzeroed<uint32_t>> mNativeData;
  NativeFormat mNativeFormat;
  std::vector<uint8_t, Unzeroed<uint8_t>> mAlphaRunData;
  std::vector<uint8_t, Unzeroed<uint8_t>> mAdditiveRunData;
  bool mOpacityStale = false;
};

} // namespace Lark
